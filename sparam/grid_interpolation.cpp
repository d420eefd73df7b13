#include "sparam/grid_interpolation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "library/complex.h"
#include "library/runtime_failure.h"
#include "library/seams.h"
#include "sparam/interpolation.h"

namespace rafton::sparam {

namespace {

// Polar magnitudes beyond this are held at it, so that extrapolated values
// stay within reach of the displays' scales.
constexpr double kMagnitudeLimit = 1000000.0;

// The line through two points of one interval, evaluated at f: a failure of
// the line is a failure of the run. The abscissae's terms are formed once
// for all the values of a grid point, and a value is taken plainly wherever
// InterpolateLinear would give it without a failure (the same value).
struct Segment {
  LineAtX at;
  bool devMode = false;

  Segment(double x1, double x2, double f, bool dev) : at(x1, x2, f), devMode(dev) {}

  float operator()(float y1, float y2) const {
    if (float y = 0.0f; at.At(y1, y2, y)) return y;
    int failure = 0;
    const float y = InterpolateLinear(at.x1(), y1, at.x2(), y2, at.x(), true, &failure, devMode);
    if (failure != 0) throw RuntimeFailure(failure);
    return y;
  }
};

// chk::ToSingle without its call where the value is in range (then it is the
// plain narrowing); beyond the range, or not a number, it names the failure.
float NarrowToSingle(double v) {
  if (std::fabs(v) <= static_cast<double>(FLT_MAX)) return static_cast<float>(v);
  return chk::ToSingle(v);
}

// The bracket index through a run of searches of one table: the plain walk
// where the table allows it (the same answers), BracketValueX otherwise.
class GridBrackets {
 public:
  GridBrackets(const CheckedArray<double>& freqs, long last, bool devMode)
      : freqs_(freqs), last_(last), devMode_(devMode), walk_(freqs, last) {
    if (walk_.usable()) plainWalks.fetch_add(1, std::memory_order_relaxed);
  }
  bool plain() const { return walk_.usable(); }
  void Next(double f, long& jlo) const {
    if (walk_.usable()) {
      jlo = walk_.Next(f, jlo);
      return;
    }
    const int failure = BracketValueX(freqs_, last_, f, jlo, devMode_);
    if (failure != 0) throw RuntimeFailure(failure);
  }
  static inline std::atomic<std::size_t> plainWalks{0};
  static inline std::atomic<std::size_t> plainRiPoints{0};

 private:
  const CheckedArray<double>& freqs_;
  long last_;
  bool devMode_;
  AscendingBrackets walk_;
};

// The interval k ... k + 1 that the bracket index stands for; the search
// gives the last index for a value at or above the end.
long IntervalStart(long jlo, long last) {
  long k = jlo;
  if (k == last) k = last - 1;
  if (k == -1) k = 0;
  return k;
}

// The angles of an interval as the line between them should see them: the
// second moved by whole turns to within half a turn of the first, so the
// angle takes the shorter arc (a turn exactly in half counts as +180).
std::pair<float, float> ShorterArc(double a1, double a2) {
  const float from = chk::ToSingle(a1);
  double d = std::fmod(static_cast<double>(chk::ToSingle(a2)) - from, 360.0);
  if (d > 180.0) {
    d -= 360.0;
  } else if (d <= -180.0) {
    d += 360.0;
  }
  return {from, chk::ToSingle(from + d)};
}

// The rectangular form of a polar pair in degrees. PolarToRect rewrites its
// argument, so it gets a scratch copy.
CplxNum RectOfPolar(double magnitude, double angleDeg) {
  CplxNum scratch{magnitude, angleDeg};
  return PolarToRect(scratch);
}

enum class Format { RI, MA, DB };

Format FormatOf(const SnpDataSet& set) {
  if (set.Format == "RI") return Format::RI;
  if (set.Format == "MA") return Format::MA;
  if (set.Format == "DB") return Format::DB;
  // The reader stores only these three; anything else must not pass as data.
  throw RuntimeFailure(kInvalidArgument);
}

double LinearMagnitude(Format format, double value) {
  return format == Format::DB ? chk::Pow(10.0, value / 20.0) : value;
}

// The "RI" values of grid point p at frequency f in one go, where that is
// what the element-by-element step gives: the walk is plain, every port
// pair's search lands on one interval (the search from its own answer gives
// it back), the interval's points and frequencies exist, and every operand
// and value is in the single range and its line plain. Then the values are
// the very ones of the step (the same narrowing, the same line), written to
// the point's pairs, and jlo is the step's. False, with nothing written and
// jlo as it came, anywhere else: the step then works the point pair by pair
// and meets what fails in its order.
//
// The pairs of every point of a table lie in one run, point by point and
// within a point port pair by port pair (S11, S12, S21, S22): `rawPairs` and
// `outPairs` are the first pairs of the file's and the grid's tables.
bool PlainRiPoint(const SnpDataSet& set, const SParamTable& raw, const CplxNum* rawPairs,
                  const GridBrackets& brackets, double f, long p, long& jlo, SParamTable& out, CplxNum* outPairs) {
  const long last = set.SLast;
  const int ports = set.NumPorts;
  const int pairs = ports * ports;
  if (!brackets.plain() || last < 1 || ports < 1 || ports > 2) return false;
  long first = jlo;
  brackets.Next(f, first);
  long again = first;
  if (pairs > 1) brackets.Next(f, again);
  if (again != first) return false;
  const long k = IntervalStart(first, last);
  if (k < 0 || k + 1 >= raw.Points() || k + 1 >= set.SFreq.size() || p < 0 || p >= out.Points() ||
      raw.NumPorts() != ports || out.NumPorts() != ports)
    return false;
  const LineAtX line(set.SFreq[k], set.SFreq[k + 1], f);
  if (!line.plain()) return false;
  const CplxNum* from = rawPairs + static_cast<std::size_t>(k) * static_cast<std::size_t>(pairs);
  const CplxNum* to = from + pairs;
  constexpr double kMax = FLT_MAX;
  std::array<float, 8> y1{}, y2{};
  bool inRange = true;
  for (int e = 0; e < pairs; ++e) {
    const std::size_t re = static_cast<std::size_t>(2 * e), im = re + 1;
    inRange &= std::fabs(from[e].Re) <= kMax && std::fabs(from[e].Im) <= kMax && std::fabs(to[e].Re) <= kMax &&
               std::fabs(to[e].Im) <= kMax;
    y1[re] = static_cast<float>(from[e].Re);
    y1[im] = static_cast<float>(from[e].Im);
    y2[re] = static_cast<float>(to[e].Re);
    y2[im] = static_cast<float>(to[e].Im);
  }
  if (!inRange) return false;
  std::array<float, 8> v{};
  for (std::size_t e = 0; e < static_cast<std::size_t>(2 * pairs); ++e) {
    const double value = line.Value(y1[e], y2[e]);
    inRange &= std::fabs(value) <= kMax;
    v[e] = static_cast<float>(value);
  }
  if (!inRange) return false;
  CplxNum* results = outPairs + static_cast<std::size_t>(p) * static_cast<std::size_t>(pairs);
  for (int e = 0; e < pairs; ++e) {
    const std::size_t re = static_cast<std::size_t>(2 * e);
    results[e].Re = v[re];
    results[e].Im = v[re + 1];
  }
  jlo = first;
  return true;
}

void InterpolateSParams(const SnpDataSet& set, const SParamTable& raw, const FrequencyGrid& grid,
                        long& jlo, SParamTable& out, bool devMode) {
  const Format format = FormatOf(set);
  const long last = set.SLast;
  const long gridLast = grid.GridLast;
  const int ports = set.NumPorts;
  const GridBrackets brackets(set.SFreq, last, devMode);
  // The line of the interval the last element of this grid point used: the
  // port pairs of a point mostly share it.
  std::optional<Segment> line;
  long lineStart = -1;
  // The pairs of file points k and k + 1, and of grid point p: a point's
  // pairs lie together, port pair by port pair (S11, S12, S21, S22), so
  // each point's place is looked up once.
  const CplxNum* here = nullptr;
  const CplxNum* next = nullptr;
  long rowsAt = -1;
  const bool wholeRi = format == Format::RI && ports >= 1 && ports <= 2 && raw.Points() > 1 &&
                       raw.NumPorts() == ports && out.Points() > 0 && out.NumPorts() == ports;
  const CplxNum* rawPairs = wholeRi ? &raw(0, 1, 1) : nullptr;
  CplxNum* outPairs = wholeRi ? &out(0, 1, 1) : nullptr;
  std::size_t plainPoints = 0;
  for (long p = 0; p <= gridLast; ++p) {
    const double f = grid.GridFreq[p];
    if (wholeRi && PlainRiPoint(set, raw, rawPairs, brackets, f, p, jlo, out, outPairs)) {
      ++plainPoints;
      continue;
    }
    line.reset();
    CplxNum* results = nullptr;
    // A search is a function of the frequency and its guess alone: once it
    // gives back its guess, every later search of this point does.
    bool settled = false;
    for (int i = 1; i <= ports; ++i) {
      for (int j = 1; j <= ports; ++j) {
        if (!settled) {
          const long guess = jlo;
          brackets.Next(f, jlo);
          settled = jlo == guess;
        }
        const long k = IntervalStart(jlo, last);
        if (k != rowsAt) {
          here = &raw(k, 1, 1);
          next = nullptr;
          rowsAt = k;
        }
        const std::size_t pair = static_cast<std::size_t>((i - 1) * ports + (j - 1));
        const CplxNum P = here[pair];
        if (!results) results = &out(p, 1, 1);
        CplxNum& result = results[pair];

        if (last == 0) {
          // One file point: its value at every frequency.
          result = format == Format::RI ? P : RectOfPolar(std::clamp(LinearMagnitude(format, P.Re),
                                                                     -kMagnitudeLimit, kMagnitudeLimit),
                                                          P.Im);
          continue;
        }
        if (!next) next = &raw(k + 1, 1, 1);
        const CplxNum Q = next[pair];
        if (!line || lineStart != k) {
          line.emplace(set.SFreq[k], set.SFreq[k + 1], f, devMode);
          lineStart = k;
        }
        const Segment& at = *line;
        if (format == Format::RI) {
          result.Re = at(NarrowToSingle(P.Re), NarrowToSingle(Q.Re));
          result.Im = at(NarrowToSingle(P.Im), NarrowToSingle(Q.Im));
          continue;
        }
        // Magnitude in linear terms, never in dB.
        double magnitude = at(NarrowToSingle(LinearMagnitude(format, P.Re)), NarrowToSingle(LinearMagnitude(format, Q.Re)));
        const auto [aP, aQ] = ShorterArc(P.Im, Q.Im);
        const double angle = at(aP, aQ);
        magnitude = std::clamp(magnitude, -kMagnitudeLimit, kMagnitudeLimit);
        // An extrapolated negative magnitude points opposite to the angle.
        result = RectOfPolar(magnitude, angle);
      }
    }
  }
  GridBrackets::plainRiPoints.fetch_add(plainPoints, std::memory_order_relaxed);
}

void InterpolateNoise(const SnpDataSet& set, const NoiseData& raw, const FrequencyGrid& grid,
                      long& jlo, NoiseData& out, CheckedArray<CplxNum>& gammaOut, bool devMode) {
  const long last = set.NoiseLast;
  const long gridLast = grid.GridLast;
  const GridBrackets brackets(set.NoiseFreq, last, devMode);
  for (long p = 0; p <= gridLast; ++p) {
    const double f = grid.GridFreq[p];
    double magnitude = 0.0;
    double angle = 0.0;
    float nfMin = 0.0f;
    float rn = 0.0f;
    // Outside the noise range the end point is held: noise parameters do not
    // follow a straight line far beyond their measurement.
    const auto hold = [&](long k) {
      magnitude = raw.GammaOpt[k].Re;
      angle = raw.GammaOpt[k].Im;
      nfMin = raw.NFmin[k];
      rn = raw.Rn[k];
    };
    if (f < set.NoiseFreq[0]) {
      hold(0);
    } else if (f > set.NoiseFreq[last]) {
      hold(last);
    } else {
      brackets.Next(f, jlo);
      const long k = IntervalStart(jlo, last);
      if (last == 0) {
        hold(0);
      } else {
        const Segment line{set.NoiseFreq[k], set.NoiseFreq[k + 1], f, devMode};
        const CplxNum& g1 = raw.GammaOpt[k];
        const CplxNum& g2 = raw.GammaOpt[k + 1];
        magnitude = line(NarrowToSingle(g1.Re), NarrowToSingle(g2.Re));
        const auto [a1, a2] = ShorterArc(g1.Im, g2.Im);
        angle = line(a1, a2);
        nfMin = line(raw.NFmin[k], raw.NFmin[k + 1]);
        rn = line(raw.Rn[k], raw.Rn[k + 1]);
      }
    }
    out.NFmin[p] = nfMin;
    out.Rn[p] = rn;
    gammaOut[p] = RectOfPolar(magnitude, angle);
  }
}

}  // namespace

InterpolationOutcome InterpolateDataSets(const GridRequest& request, SnpSlots& slots,
                                         AnalysisGridData& data, bool devMode) {
  InterpolationOutcome outcome;
  GridBuild build = BuildAnalysisGrid(request);
  if (!build.check) {
    outcome.refusal = std::move(build.check);
    outcome.box = build.box;
    return outcome;
  }

  // Everything is built aside and swapped in only when every set is on the
  // new grid: a failure part-way must not leave some sets on the new grid and
  // the rest on the old one.
  struct SetOnGrid {
    int n = 0;
    bool hasNoise = false;
    SParamTable s;
    NoiseData noise;
    CheckedArray<CplxNum> gammaOpt;
  };
  const FrequencyGrid& grid = build.grid;
  const long points = static_cast<long>(grid.GridLast) + 1;
  std::vector<SetOnGrid> built;

  long jlo = 0;  // one bracket index for the whole run: neighbouring searches are short
  const int numSets = NumDataSets;
  for (int n = 1; n <= numSets; ++n) {
    if (!IsUsable(slots, n)) continue;
    const SnpDataSet& set = slots.DataSets[n];
    SetOnGrid out;
    out.n = n;
    out.hasNoise = set.HasNoise == kFlagTrue;
    try {
      out.s = SParamTable(points, set.NumPorts);
      if (out.hasNoise) {
        out.noise.NFmin = CheckedArray<float>(points);
        out.noise.Rn = CheckedArray<float>(points);
        out.gammaOpt = CheckedArray<CplxNum>(points);
      }
      InterpolateSParams(set, slots.RawS[n], grid, jlo, out.s, devMode);
      if (out.hasNoise) InterpolateNoise(set, slots.RawNoise[n], grid, jlo, out.noise, out.gammaOpt, devMode);
    } catch (const RuntimeFailure& failure) {
      outcome.failedSet = n;
      outcome.failureNumber = failure.number();
      outcome.errorText = ErrorText("Error SP08 - ", failure.number());
      if (devMode) MsgBox(outcome.errorText);
      return outcome;
    }
    built.push_back(std::move(out));
  }

  data.Grid = std::move(build.grid);
  for (SetOnGrid& out : built) {
    data.GridS[out.n] = std::move(out.s);
    if (out.hasNoise) {
      data.GridNoise[out.n] = std::move(out.noise);
      data.GridGammaOpt[out.n] = std::move(out.gammaOpt);
    }
  }
  slots.NeedInterpolation = kFlagFalse;
  outcome.complete = true;
  return outcome;
}

namespace interpolation_testing {
std::size_t PlainBracketWalks() { return GridBrackets::plainWalks; }
std::size_t PlainRiPoints() { return GridBrackets::plainRiPoints; }
}  // namespace interpolation_testing

}  // namespace rafton::sparam

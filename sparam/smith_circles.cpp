#include "sparam/smith_circles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

namespace rafton::sparam {
namespace {

// Thin lines for the source-plane families, thick for the load plane.
constexpr int kThinLine = 0;
constexpr int kThickLine = 6;
// Marker kinds of the labels: the gain peaks and the noise optimum.
constexpr int kInputGainMarker = 13;
constexpr int kOutputGainMarker = 14;
constexpr int kNoiseMarker = 17;

// The circle of a result, or the failure the chart reports for it: no
// finite centre is a division by zero, a level beyond reach an invalid
// argument, a circle or its terms beyond the number range an overflow.
Circle CircleOf(const two_port::CircleResult& result) {
  if (!result.circle) {
    if (result.reason == two_port::NoCircle::BeyondRange) throw RuntimeFailure(kOverflow);
    throw RuntimeFailure(result.reason == two_port::NoCircle::Unreachable ? kInvalidArgument : kDivisionByZero);
  }
  const Circle& c = *result.circle;
  if (!std::isfinite(c.centre.real()) || !std::isfinite(c.centre.imag()) || !std::isfinite(c.radius))
    throw RuntimeFailure(kOverflow);
  return c;
}

two_port::Port PortOf(bool input) { return input ? two_port::Port::In : two_port::Port::Out; }

// A stability circle that misses the chart leaves the whole chart on the
// side of its centre G = 0, stable exactly when the other port's |S| is
// below 1.
StabilityRegion OffChartRegion(double otherPortMagnitude) {
  return otherPortMagnitude < 1.0 ? StabilityRegion::WholeChartStable : StabilityRegion::WholeChartUnstable;
}

// The stability circle of a plane as the chart takes it, with where the
// chart is stable. A passive two-port's chart is stable all over, whatever
// rounding says of a circle that at most touches it; a lossless one's circle
// is the rim, drawn or listed as rounding puts it. Any other two-port's
// circle (its straight line where the denominator is 0) crosses the chart
// where its contour's foot lies on it or within it; one that misses it (its
// foot beyond the rim, or no line within reach) leaves the chart on the side
// of G = 0.
struct StabilityPlace {
  StabilityRegion region;
  two_port::CircleResult circle;
};
StabilityPlace PlaceOfStability(const SMatrix2& s, two_port::Port port) {
  // The source plane's circle bounds |Gout| = 1, so its centre G = 0 is
  // stable with |S22| < 1; the load plane's likewise with |S11|.
  const double other = port == two_port::Port::In ? std::abs(s.s22) : std::abs(s.s11);
  const two_port::CircleResult result = two_port::StabilityCircle(s, port);
  if (!two_port::LosslessWithinRounding(s) && two_port::PassiveWithinRounding(s)) {
    return {StabilityRegion::WholeChartStable, {}};
  }
  if (!result.contour) {
    if (result.reason == two_port::NoCircle::AtInfinity) return {OffChartRegion(other), {}};
    return {RegionOf(CircleOf(result), other), result};
  }
  const double clearance = std::abs(result.contour->distance);
  if (std::isnan(clearance)) throw RuntimeFailure(kOverflow);
  if (clearance > 1.0) return {OffChartRegion(other), {}};
  return {StabilityRegion::CircleOnChart, result};
}

// The gain circle of a level, or none where the device cannot reach the
// level: that circle does not exist, a gap in the chart rather than a failure.
// A level whose denominator is 0 has its straight line.
std::optional<two_port::CircleResult> ReachableGainCircle(const SMatrix2& s, bool input, double levelDb) {
  const two_port::CircleResult r = two_port::GainCircleDb(s, PortOf(input), levelDb);
  if (!r.circle && r.reason == two_port::NoCircle::Unreachable) return std::nullopt;
  if (!r.circle && !r.contour) CircleOf(r);
  return r;
}

// The centre of a drawn gain circle, or where a circle is held by its
// contour alone (a straight line), its point nearest the chart's centre.
std::optional<Complex> CentreOfDrawn(const two_port::CircleResult& r) {
  if (r.circle && std::isfinite(r.circle->centre.real()) && std::isfinite(r.circle->centre.imag()))
    return r.circle->centre;
  if (r.contour) return r.contour->foot;
  return std::nullopt;
}

// A circle up to this radius goes to the chart as its 181 points every 2
// degrees: their chords keep within r·(1 − cos 1°) of the circle, 0.91 px at
// the radius of 6 on a chart 1,000 px in radius (a full screen's). A larger
// circle goes as its arc within the chart, from its contour, so that every
// point of it is where the circle is however large it grows.
constexpr double kKeptRadius = 6.0;

// The normalised impedance of a reflection coefficient as the chart takes
// it; G = 1 (and any z beyond the float range) is the open circuit.
std::pair<double, double> ChartPosition(const Complex& g) {
  const Complex den = 1.0 - g;
  if (den == Complex(0.0, 0.0)) return {std::numeric_limits<double>::infinity(), 0.0};
  const Complex z = (1.0 + g) / den;
  if (std::isnan(z.real()) || std::isnan(z.imag())) throw RuntimeFailure(kInvalidArgument);
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return {std::numeric_limits<double>::infinity(), 0.0};
  return {z.real(), z.imag()};
}

PlotPoint CirclePoint(const Complex& g) {
  const auto [x, y] = ChartPosition(g);
  PlotPoint pt;
  pt.kind = PointKind::Value;
  pt.x = static_cast<float>(x);
  pt.y = static_cast<float>(y);
  if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) {
    pt.x = std::numeric_limits<float>::infinity();
    pt.y = 0.0f;
  }
  return pt;
}

// " 3": the data-set number in the labels, a blank in the place of its sign.
std::string SetNumber(int n) { return " " + std::to_string(n); }

class CirclesBuilder {
 public:
  CirclesBuilder(const DisplayRun& run, const CircleSettings& settings) : run_(run), st_(settings) {}

  CirclesPlan Build() {
    plan_.outcome = StartDisplay(run_);
    // The chart reads grid point 0 alone: a grid of one point, which the
    // window takes over.
    plan_.outcome.GridLast = 1;
    if (run_.Grid) {
      grid_ = *run_.Grid;
      grid_.Grid.GridLast = 1;
    }
    long circleCount = 0;
    const int gainCount = LimitedCircleCount(st_.numGainCircles);
    const int noiseCount = LimitedCircleCount(st_.numNoiseCircles);
    for (std::size_t p = 0; p < run_.ParamKeys.size() && static_cast<int>(p) <= run_.NumParams; ++p) {
      const std::string& key = run_.ParamKeys[p];
      if (key == kGainCirclesInKey || key == kGainCirclesOutKey) circleCount += gainCount;
      if (key == kStabilityCircleInKey || key == kStabilityCircleOutKey) circleCount += 1;
      if (key == kNoiseCirclesKey) circleCount += noiseCount;
    }
    plan_.numCurves = static_cast<int>(std::max<long>(0, run_.NumCurves) * circleCount);

    for (std::size_t p = 0; p < run_.ParamKeys.size() && static_cast<int>(p) <= run_.NumParams; ++p) {
      const std::string& key = run_.ParamKeys[p];
      if (key == kGainCirclesInKey) GainFamily(true, gainCount);
      if (key == kGainCirclesOutKey) GainFamily(false, gainCount);
      if (key == kStabilityCircleInKey) StabilityFamily(true);
      if (key == kStabilityCircleOutKey) StabilityFamily(false);
      if (key == kNoiseCirclesKey) NoiseFamily(noiseCount);
    }
    plan_.numCurves = std::max(plan_.numCurves, static_cast<int>(plan_.curves.size()));
    // The chart runs the status procedure itself at its end.
    plan_.outcome.UpdateStatus = plan_.outcome.Status.SkipStatusUpdate != kFlagTrue;
    return std::move(plan_);
  }

 private:
  void Fail(const RuntimeFailure& f) {
    plan_.failed = true;
    plan_.errorText = ErrorText(kCirclesErrorPrefix, f.number());
    plan_.outcome.Fail(plan_.errorText);
  }

  bool Shown(int n) const { return plan_.outcome.Shown(n); }

  // S of data set n at the chart's frequency.
  SMatrix2 SAt(int n) const {
    if (!run_.Slots) throw RuntimeFailure(kSubscriptOutOfRange);
    const std::optional<Network> net = NetworkFromGrid(*run_.Slots, grid_, n);
    if (!net || net->s.empty()) throw RuntimeFailure(kSubscriptOutOfRange);
    return net->s[0];
  }

  CircleAnnotation& Annotate(int n) {
    CircleAnnotation a;
    a.color = st_.dataSetColor[n];
    if (pendingKind_) {
      a.kind = pendingKind_;
      pendingKind_.reset();
    }
    plan_.annotations.push_back(a);
    return plan_.annotations.back();
  }
  void Message(int n, const char* text) {
    CircleAnnotation& a = Annotate(n);
    a.position = std::make_pair(0.0, 0.0);
    a.text = text;
  }

  PlotCurve& Subset(int n, int lineType) {
    if (plan_.curves.size() <= static_cast<std::size_t>(subset_)) plan_.curves.resize(subset_ + 1);
    PlotCurve& c = plan_.curves[subset_];
    c.lineType = lineType;
    c.color = st_.dataSetColor[n];
    c.dataSet = n;
    return c;
  }
  // The current subset shows nothing (the next circle may fill it).
  void Blank(int n, int lineType) {
    PlotCurve& c = Subset(n, lineType);
    c.points.assign(kCirclePoints, PlotPoint{PointKind::Empty, 0.0f, 0.0f});
  }
  // Fills the current subset with the circle and moves on to the next.
  void Draw(int n, int lineType, const Circle& circle) {
    Draw(n, lineType, two_port::CircleResult{circle, two_port::NoCircle::None, std::nullopt});
  }
  void Draw(int n, int lineType, const two_port::CircleResult& circle) {
    Subset(n, lineType).points = CircleChartPoints(circle);
    ++subset_;
  }

  // S12 or S21 of magnitude 0: no circles of any family.
  bool TransferMissing(int n, const SMatrix2& s, int lineType) {
    if (std::abs(s.s12) != 0.0 && std::abs(s.s21) != 0.0) return false;
    Blank(n, lineType);
    Message(n, kCirclesNotDefined);
    return true;
  }

  void GainFamily(bool input, int count) {
    const int lineType = input ? kThinLine : kThickLine;
    const two_port::Port port = PortOf(input);
    pendingKind_ = input ? kInputGainMarker : kOutputGainMarker;
    for (int n = 1; n <= NumDataSets; ++n) {
      if (!Shown(n)) continue;
      std::optional<double> top;
      std::optional<Complex> peak;
      const char* word = "MAG";
      const char* message = nullptr;
      try {
        const SMatrix2 s = SAt(n);
        if (TransferMissing(n, s, lineType)) continue;
        // Entries whose squares (or |Δ|²) leave the double range have no
        // K, B1 or circle: the overflow the stability circles report too.
        if (!two_port::CircleTermsWithinRange(s, port)) throw RuntimeFailure(kOverflow);
        const StabilityTerms t = TermsOf(s);
        if (t.kAboveOne && t.b1 > 0.0f) {
          top = MaxAvailableGainDb(s);
          try {
            const Reflection m = input ? GammaMs(s) : GammaMl(s);
            if (m.kind == PointKind::Value) peak = m.gamma;
          } catch (const RuntimeFailure& f) {
            Fail(f);
          }
          // A plane lossless to within rounding has B and C of rounding and
          // no match from them; the circle of MAG, worked in twice the
          // precision, is the point the circles close in on.
          if (!peak) peak = two_port::GainCircleCentreDb(s, port, *top);
        } else if (!t.kAboveOne && t.b1 > 0.0f) {
          word = "MSG";
          top = MaxStableGainDb(s);
          // The label stands at the centre of the circle of MSG (a lossless
          // two-port's is the whole plane, with no centre).
          peak = two_port::GainCircleCentreDb(s, port, *top);
        } else if (t.b1 == 0.0f) {
          // B1 within what the entries' own rounding can move it by (a
          // lossless two-port): the data do not tell which case the device
          // is.
          message = kGainCirclesUndecided;
        } else {
          // B1 < 0: no maximum gain, so no circles, and the chart says so
          // in the words every family uses for circles a frequency does not
          // define.
          if (t.kAboveOne) Blank(n, lineType);
          message = kCirclesNotDefined;
        }
        if (top) {
          // Where the top level has no point for the label, the label
          // stands at the centre of the first circle drawn, so that no
          // family's circles go without it.
          std::optional<Complex> drawnCentre;
          double level = *top - st_.gainCircleStep;
          for (int c = 0; c < count; ++c) {
            plan_.subtitle = kCirclesSubtitle;
            try {
              if (const std::optional<two_port::CircleResult> circle = ReachableGainCircle(s, input, level)) {
                Draw(n, lineType, *circle);
                if (!drawnCentre) drawnCentre = CentreOfDrawn(*circle);
              }
            } catch (const RuntimeFailure& f) {
              Fail(f);
            }
            level -= st_.gainCircleStep;
          }
          if (!peak) peak = drawnCentre;
        }
      } catch (const RuntimeFailure& f) {
        Fail(f);
        top.reset();
        message = nullptr;
      }
      // Where no maximum gain was found the label keeps its place unshown.
      CircleAnnotation& a = Annotate(n);
      if (top && peak) {
        a.position = ChartPosition(*peak);
        a.text = word + SetNumber(n) + "= " + FormatValue(*top, "##0.00", run_.DecimalSep);
      } else if (message) {
        a.position = std::make_pair(0.0, 0.0);
        a.text = message;
      }
    }
    pendingKind_.reset();
  }

  void StabilityFamily(bool input) {
    const int lineType = input ? kThinLine : kThickLine;
    for (int n = 1; n <= NumDataSets; ++n) {
      if (!Shown(n)) continue;
      plan_.subtitle = kCirclesSubtitle;
      try {
        const SMatrix2 s = SAt(n);
        if (TransferMissing(n, s, lineType)) continue;
        const StabilityPlace place = PlaceOfStability(s, PortOf(input));
        switch (place.region) {
          case StabilityRegion::CircleOnChart: {
            Draw(n, lineType, place.circle);
            CircleAnnotation& a = Annotate(n);
            const double y = input ? n / 10.0 - 0.05 : -(n / 10.0 + 0.05);
            a.position = std::make_pair(0.65, y);
            a.text = input ? "Input Stable" : "Output Stable";
            break;
          }
          case StabilityRegion::WholeChartStable: {
            Status& st = plan_.outcome.Status;
            st.CautionFlag = kFlagTrue;
            const std::string tail = input ? " : Input  " : " : Output  ";
            if (!st.CautionText.empty() && st.CautionText[0] == 'D') {
              st.CautionText += ", " + SetNumber(n) + tail;
            } else {
              st.CautionText = std::string(input ? "Data sets unconditionally stable:   "
                                                 : "Data sets unconditionally stable:  ") +
                               SetNumber(n) + tail;
            }
            Blank(n, lineType);
            ++subset_;
            break;
          }
          case StabilityRegion::WholeChartUnstable:
            Blank(n, lineType);
            Message(n, kCirclesOutOfBounds);
            ++subset_;
            break;
        }
      } catch (const RuntimeFailure& f) {
        Fail(f);
      }
    }
  }

  void NoiseFamily(int count) {
    for (int n = 1; n <= NumDataSets; ++n) {
      if (!Shown(n)) continue;
      try {
        const SMatrix2 s = SAt(n);
        if (TransferMissing(n, s, kThinLine)) continue;
        const std::optional<Network> net = NetworkFromGrid(*run_.Slots, grid_, n);
        if (!net->noise || net->noise->points.empty()) throw RuntimeFailure(kSubscriptOutOfRange);
        const NoisePoint noise = net->noise->points[0];
        double nf = noise.nfMinDb + st_.noiseCircleStep;
        for (int c = 0; c < count; ++c) {
          try {
            Draw(n, kThinLine, NoiseCircle(noise, nf));
          } catch (const RuntimeFailure& f) {
            Fail(f);
          }
          nf += st_.noiseCircleStep;
        }
        CircleAnnotation& a = Annotate(n);
        a.kind = kNoiseMarker;
        a.position = ChartPosition(noise.gammaOpt);
        a.text = "NFmin" + SetNumber(n) + "= " + FormatValue(noise.nfMinDb, "##0.00", run_.DecimalSep);
      } catch (const RuntimeFailure& f) {
        Fail(f);
      }
    }
  }

  using Status = AnalyserStatus;

  const DisplayRun& run_;
  AnalysisGridData grid_;
  const CircleSettings& st_;
  CirclesPlan plan_;
  int subset_ = 0;
  std::optional<int> pendingKind_;
};

}  // namespace

int LimitedCircleCount(int count) { return std::clamp(count, kMinCircleCount, kMaxCircleCount); }

double MaxStableGainDb(const SMatrix2& s) {
  const std::optional<double> db = two_port::MaxStableGainDb(s);
  if (!db || !std::isfinite(*db)) throw RuntimeFailure(kDivisionByZero);
  return *db;
}

double MaxAvailableGainDb(const SMatrix2& s) {
  const std::optional<double> db = two_port::MaxAvailableGainDb(s);
  if (!db || !std::isfinite(*db)) throw RuntimeFailure(kInvalidArgument);
  return *db;
}

std::vector<PlotPoint> CircleChartPoints(const two_port::CircleResult& circle) {
  std::vector<PlotPoint> points;
  points.reserve(kCirclePoints);
  const std::optional<Circle>& c = circle.circle;
  if (c && std::isfinite(c->centre.real()) && std::isfinite(c->centre.imag()) && c->radius <= kKeptRadius) {
    for (int p = 0; p < kCirclePoints; ++p) {
      const double theta = p * 2.0 * kPi / 180.0;
      points.push_back(CirclePoint(c->centre + std::polar(c->radius, theta)));
    }
    return points;
  }
  if (!circle.contour) {
    CircleOf(circle);  // the failure the circle has
    throw RuntimeFailure(kOverflow);
  }
  const two_port::Contour& k = *circle.contour;
  const Complex tangent = Complex(0.0, 1.0) * k.normal;
  // The foot's signed distance f along the normal; a point a chord a from
  // the foot lies at |G|² = f² + a²(1 + f·k) from the chart's centre.
  const double f = k.distance;
  const double spread = 1.0 + f * k.curvature;
  if (!std::isfinite(f) || !std::isfinite(k.curvature) || !std::isfinite(tangent.real()) ||
      !std::isfinite(tangent.imag()) || !(spread > 0.0)) {
    throw RuntimeFailure(kOverflow);
  }
  if (!(std::abs(f) <= 1.0)) {
    points.assign(kCirclePoints, PlotPoint{PointKind::Empty, 0.0f, 0.0f});
    return points;
  }
  // The arc from rim to rim through the foot, at chords a evenly spaced:
  // G = foot + normal·a·sin(ψ/2) + tangent·a·cos(ψ/2) with sin(ψ/2) = a·k/2,
  // ψ the angle the chord subtends at the centre (a line: k = 0).
  double reach = std::sqrt((1.0 - std::abs(f)) * (1.0 + std::abs(f)) / spread);
  if (k.curvature != 0.0) reach = std::min(reach, 2.0 / std::abs(k.curvature));
  for (int p = 0; p < kCirclePoints; ++p) {
    const double a = reach * (2.0 * p - (kCirclePoints - 1)) / (kCirclePoints - 1);
    const double half = std::clamp(a * k.curvature / 2.0, -1.0, 1.0);
    const double along = a * std::sqrt((1.0 - half) * (1.0 + half));
    points.push_back(CirclePoint(k.foot + k.normal * (a * half) + tangent * along));
  }
  return points;
}

StabilityRegion RegionOf(const Circle& circle, double otherPortMagnitude) {
  const double t = std::abs(std::abs(circle.centre) - std::abs(circle.radius));
  if (t <= 1.0) return StabilityRegion::CircleOnChart;
  return OffChartRegion(otherPortMagnitude);
}

Circle NoiseCircle(const NoisePoint& noise, double nfDb) {
  if (noise.rn == 0.0) throw RuntimeFailure(kDivisionByZero);
  chk::Pow(10.0, noise.nfMinDb / 10.0);  // an NFmin beyond the number range fails here, as the figure does
  return CircleOf(two_port::NoiseCircle(noise, chk::Pow(10.0, nfDb / 10.0)));
}

CirclesPlan PlanSmithCircles(const DisplayRun& run, const CircleSettings& settings) {
  return CirclesBuilder(run, settings).Build();
}

}  // namespace rafton::sparam

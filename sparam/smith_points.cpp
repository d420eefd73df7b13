#include "sparam/smith_points.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/parallel.h"
#include "library/plain_division.h"
#include "library/runtime_failure.h"
#include "sparam/derived_params.h"
#include "sparam/two_port.h"

namespace rafton::sparam {
namespace {

// Whether a simultaneous match exists at the point, from K and B1 as the
// charts test them: Value where it does (the match is worked next), Empty or
// NoValue where the curve has none. Throws where K or B1 is not a number.
PointKind MatchTest(const SMatrix2& s) {
  // A magnitude is 0 exactly when both parts are (never by underflow).
  if (s.s12 == Complex(0.0, 0.0) || s.s21 == Complex(0.0, 0.0)) return PointKind::Empty;
  const StabilityTerms t = TermsOf(s);
  if (t.k < 1.0f) return PointKind::Empty;
  if (t.b1 <= 0.0f) return PointKind::NoValue;
  return PointKind::Value;
}

// The match of a point that passed MatchTest.
Reflection MatchOfPassed(const SMatrix2& s, bool source) {
  const std::optional<Complex> g = two_port::SimultaneousMatch(s, source ? two_port::Port::In : two_port::Port::Out);
  if (!g) return {PointKind::Empty, {}};
  if (!std::isfinite(g->real()) || !std::isfinite(g->imag())) throw RuntimeFailure(kInvalidArgument);
  return {PointKind::Value, *g};
}

Reflection Match(const SMatrix2& s, bool source) {
  const PointKind test = MatchTest(s);
  if (test != PointKind::Value) return {test, {}};
  return MatchOfPassed(s, source);
}

const ChartParam kSmithParams[] = {
    {"2key S2P-to-Differential Port", "Diff Z", ChartQuantity::DiffZ},
    {"2key SGamma ms", "Gamma Ms", ChartQuantity::GammaMs},
    {"2key SGamma ml", "Gamma Ml", ChartQuantity::GammaMl},
    {"1key S11*", "S11*", ChartQuantity::S11Conj},
    {"2key S22*", "S22*", ChartQuantity::S22Conj},
    {"2key SnGamma Opt", "Gamma Opt", ChartQuantity::GammaOpt},
    {"1key S11", "S11", ChartQuantity::S11},
    {"2key S22", "S22", ChartQuantity::S22},
};

const ChartParam kPolarParams[] = {
    {"2key SGamma ms", "Gamma Ms", ChartQuantity::GammaMs},
    {"2key SGamma ml", "Gamma Ml", ChartQuantity::GammaMl},
    {"1key S11*", "S11*", ChartQuantity::S11Conj},
    {"2key S22*", "S22*", ChartQuantity::S22Conj},
    {"2key SnGamma Opt", "Gamma Opt", ChartQuantity::GammaOpt},
    {"1key S11", "S11", ChartQuantity::S11},
    {"2key S22", "S22", ChartQuantity::S22},
    {"2key S12", "S12", ChartQuantity::S12},
    {"2key S21", "S21", ChartQuantity::S21},
};

template <std::size_t N>
std::optional<ChartParam> Find(const ChartParam (&params)[N], const std::string& key) {
  for (const ChartParam& p : params)
    if (key == p.key) return p;
  return std::nullopt;
}

// The normalised impedance of a reflection coefficient as the Smith chart
// takes it; G = 1 (and any z beyond single precision) is the open circuit.
PlotPoint SmithPoint(const Complex& g) {
  PlotPoint pt;
  pt.kind = PointKind::Value;
  const Complex den = 1.0 - g;
  if (den == Complex(0.0, 0.0)) {
    pt.x = std::numeric_limits<float>::infinity();
    return pt;
  }
  Complex z;
  if (!PlainImpedanceOf(g, z)) z = (1.0 + g) / den;
  pt.x = static_cast<float>(z.real());
  pt.y = static_cast<float>(z.imag());
  if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) {
    if (std::isnan(z.real()) || std::isnan(z.imag())) throw RuntimeFailure(kInvalidArgument);
    pt.x = std::numeric_limits<float>::infinity();
    pt.y = 0.0f;
  }
  return pt;
}

// atan2(y, x) to within a relative 1e-14, or not a number where it is not
// worked (an operand zero, below 2^-500, above 2^500 or not finite). The
// ratio of the smaller operand to the larger is taken to within 1/8 of a
// quarter k/4, the arc tangent's addition rule leaves a remainder of at
// most 1/8, and the series to its 15th power is within 2e-16 there. It is
// odd in y, as atan2 is.
double ApproxTurn(double y, double x) {
  static const std::array<double, 5> kAtanOfQuarter = {0.0, std::atan(0.25), std::atan(0.5), std::atan(0.75),
                                                       std::atan(1.0)};
  constexpr double kHalfTurn = 3.141592653589793;  // the double nearest pi, atan2's own
  constexpr double kQuarterTurn = 1.5707963267948966;
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (!(ax >= 0x1p-500 && ax <= 0x1p500 && ay >= 0x1p-500 && ay <= 0x1p500))
    return std::numeric_limits<double>::quiet_NaN();
  const bool steep = ay > ax;
  const double u = steep ? ax / ay : ay / ax;
  const int k = static_cast<int>(u * 4.0 + 0.5);
  const double c = 0.25 * k;
  const double v = (u - c) / (1.0 + u * c);
  const double v2 = v * v;
  const double series =
      v * (1.0 +
           v2 * (-1.0 / 3 +
                 v2 * (1.0 / 5 + v2 * (-1.0 / 7 + v2 * (1.0 / 9 + v2 * (-1.0 / 11 + v2 * (1.0 / 13 - v2 / 15)))))));
  double t = kAtanOfQuarter[static_cast<std::size_t>(k)] + series;
  if (steep) t = kQuarterTurn - t;
  if (x < 0.0) t = kHalfTurn - t;
  return y < 0.0 ? -t : t;
}

// The single angle in degrees of an approximate turn, where every turn
// within 1e-12 of it gives the same (the careful turn lies far closer),
// and away from -180 degrees, where the careful one adds a whole turn.
bool PlainAngleOfTurn(double approxTurn, float& degrees) {
  const double angle = approxTurn * 180.0 / kPi;
  if (!(std::fabs(angle + 180.0) > 1e-6)) return false;  // not a number, too
  const float single = static_cast<float>(angle);
  if (static_cast<float>(angle * (1.0 - 1e-12)) != single || static_cast<float>(angle * (1.0 + 1e-12)) != single)
    return false;
  degrees = single;
  return true;
}

// Angle in degrees above -180 up to 180 (0 for G = 0) and magnitude;
// `approxTurn` is ApproxTurn(g.imag(), g.real()) (or its negation for the
// conjugate of the value it was worked for). Where it does not settle the
// single angle, std::atan2 does.
PlotPoint PolarPoint(const Complex& g, double approxTurn) {
  PlotPoint pt;
  pt.kind = PointKind::Value;
  const float mag = SingleMagnitude(g);
  if (float degrees = 0.0f; PlainAngleOfTurn(approxTurn, degrees)) {
    if (std::isnan(mag)) throw RuntimeFailure(kInvalidArgument);
    pt.x = degrees;
  } else {
    double angle = std::atan2(g.imag(), g.real()) * 180.0 / kPi;
    if (angle <= -180.0) angle += 360.0;
    if (g == Complex(0.0, 0.0)) angle = 0.0;
    if (std::isnan(angle) || std::isnan(mag)) throw RuntimeFailure(kInvalidArgument);
    pt.x = static_cast<float>(angle);
  }
  pt.y = mag;
  if (!std::isfinite(pt.y)) throw RuntimeFailure(kOverflow);
  return pt;
}

// A point of S11 or S22 as both curves of it take it (the value's and its
// conjugate's): where `plain`, the point (x, y) that PolarPoint or SmithPoint
// gives the value, whose mirror the conjugate's is; the approximate turn
// (polar chart) for the points worked per curve.
struct MirrorPoint {
  double turn = 0.0;
  float x = 0.0f;
  float y = 0.0f;
  bool plain = false;
};

// Polar: where the plain angle settles both the value's single angle and its
// conjugate's (the negated one: the turn, the angle and their rounding are
// all odd) and the magnitude is finite, the conjugate's point is (-x, y).
MirrorPoint PolarMirrorPointOf(const Complex& e) {
  MirrorPoint m;
  m.turn = ApproxTurn(e.imag(), e.real());
  float degrees = 0.0f, negated = 0.0f;
  if (!PlainAngleOfTurn(m.turn, degrees) || !PlainAngleOfTurn(-m.turn, negated)) return m;
  m.y = SingleMagnitude(e);
  m.x = degrees;
  m.plain = std::isfinite(m.y);
  return m;
}

// Smith: where the plain quotient gives the impedance, both its parts are
// not 0 and both fit in single precision, the conjugate's point is (x, -y):
// its quotient takes the same steps on operands of opposite sign, which
// round alike wherever no sum cancels to 0 (whose sign would not follow).
MirrorPoint SmithMirrorPointOf(const Complex& e) {
  MirrorPoint m;
  Complex z;
  if (!PlainImpedanceOf(e, z) || z.real() == 0.0 || z.imag() == 0.0) return m;
  m.x = static_cast<float>(z.real());
  m.y = static_cast<float>(z.imag());
  m.plain = std::isfinite(m.x) && std::isfinite(m.y);
  return m;
}

std::atomic<std::size_t> sharedMirrorPoints{0};

// MatchTest at one point: its outcome, or the failure number it threw.
struct MatchTestAt {
  PointKind kind = PointKind::Empty;
  int failure = 0;
};

// What the curves of one data set share, worked once in a part of its own:
// its network, the mirror points of its S11 and S22, and the match
// test of each point when both match curves are drawn. A failure to build
// them is kept for the set's first curve to meet.
struct SetWork {
  bool used = false;
  std::array<int, 2> mirrorCurves{};  // of S11 (S11 or S11*), of S22
  int matchCurves = 0;
  std::optional<Network> net;
  std::array<std::vector<MirrorPoint>, 2> mirrors;
  std::vector<MatchTestAt> matchTests;
  std::exception_ptr failure;
};

// One curve of the plan, in the order of the loops over the parameters and
// the data sets, worked in a part of its own; a failure ends its points
// where the loop would have stopped.
struct CurveWork {
  std::size_t paramIndex = 0;
  ChartQuantity quantity = ChartQuantity::S11;
  bool legend = false;  // the parameter's first curve
  PlotCurve curve;
  std::exception_ptr failure;
};

// S11* is S11 mirrored: its angle is S11's negated (atan2 and ApproxTurn
// are odd in their first argument, signed zeros included), so one turn
// serves both curves of a data set; likewise S22* and S22. -1 for the other
// quantities.
int MirrorOf(ChartQuantity q) {
  if (q == ChartQuantity::S11 || q == ChartQuantity::S11Conj) return 0;
  if (q == ChartQuantity::S22 || q == ChartQuantity::S22Conj) return 1;
  return -1;
}

bool IsMatch(ChartQuantity q) { return q == ChartQuantity::GammaMs || q == ChartQuantity::GammaMl; }

void WorkSet(SetWork& w, const DisplayRun& run, int n, bool smith, int points) {
  w.net = NetworkFromGrid(*run.Slots, *run.Grid, n);
  if (!w.net) return;
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(0, points)), w.net->s.size());
  for (int mirror = 0; mirror < 2; ++mirror) {
    // A point is worked for both curves only where two take it; a lone
    // curve works its own (on the polar chart from the turn worked here).
    const int curves = w.mirrorCurves[static_cast<std::size_t>(mirror)];
    if (curves == 0 || (smith && curves < 2)) continue;
    std::vector<MirrorPoint>& m = w.mirrors[static_cast<std::size_t>(mirror)];
    m.resize(w.net->s.size());
    Complex SMatrix2::*element = mirror == 0 ? &SMatrix2::s11 : &SMatrix2::s22;
    const auto fill = [&](auto of) {
      for (std::size_t k = 0; k < m.size(); ++k) m[k] = of(w.net->s[k].*element);
    };
    if (smith)
      fill(SmithMirrorPointOf);
    else if (curves >= 2)
      fill(PolarMirrorPointOf);
    else
      fill([](const Complex& e) { return MirrorPoint{ApproxTurn(e.imag(), e.real())}; });
  }
  // Γms and Γml test the same K and B1: once a point serves both.
  if (w.matchCurves == 2) {
    w.matchTests.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      try {
        w.matchTests[k].kind = MatchTest(w.net->s[k]);
      } catch (const RuntimeFailure& f) {
        w.matchTests[k].failure = f.number();
      }
    }
  }
}

void WorkCurve(CurveWork& c, const SetWork& w, bool smith, int points) {
  const std::optional<Network>& net = w.net;
  PlotCurve& curve = c.curve;
  curve.points.resize(static_cast<std::size_t>(std::max(0, points)));
  if (!net) return;
  const int mirror = MirrorOf(c.quantity);
  const bool conjugate = c.quantity == ChartQuantity::S11Conj || c.quantity == ChartQuantity::S22Conj;
  const bool tested = IsMatch(c.quantity) && !w.matchTests.empty();
  const int count = std::min(points, static_cast<int>(net->s.size()));
  // A scattering parameter or its conjugate has a value at every point:
  // QuantityAt's value, taken straight from the point.
  Complex SMatrix2::*element = nullptr;
  switch (c.quantity) {
    case ChartQuantity::S11:
    case ChartQuantity::S11Conj: element = &SMatrix2::s11; break;
    case ChartQuantity::S22:
    case ChartQuantity::S22Conj: element = &SMatrix2::s22; break;
    case ChartQuantity::S12: element = &SMatrix2::s12; break;
    case ChartQuantity::S21: element = &SMatrix2::s21; break;
    default: break;
  }
  if (element) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, count));
    const auto value = [&](std::size_t i) {
      const Complex& e = net->s[i].*element;
      return conjugate ? std::conj(e) : e;
    };
    if (mirror >= 0 && !w.mirrors[static_cast<std::size_t>(mirror)].empty()) {
      const std::vector<MirrorPoint>& mirrors = w.mirrors[static_cast<std::size_t>(mirror)];
      std::size_t shared = 0;
      // The chart's form is chosen once, not at every point.
      const auto take = [&](auto onSmith) {
        for (std::size_t i = 0; i < n; ++i) {
          const MirrorPoint& m = mirrors[i];
          if (m.plain) {
            curve.points[i] = onSmith ? PlotPoint{PointKind::Value, m.x, conjugate ? -m.y : m.y}
                                      : PlotPoint{PointKind::Value, conjugate ? -m.x : m.x, m.y};
            ++shared;
          } else {
            curve.points[i] = onSmith ? SmithPoint(value(i)) : PolarPoint(value(i), conjugate ? -m.turn : m.turn);
          }
        }
      };
      if (smith)
        take(std::true_type{});
      else
        take(std::false_type{});
      sharedMirrorPoints.fetch_add(shared, std::memory_order_relaxed);
    } else if (smith) {
      for (std::size_t i = 0; i < n; ++i) curve.points[i] = SmithPoint(value(i));
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        const Complex g = value(i);
        curve.points[i] = PolarPoint(g, ApproxTurn(g.imag(), g.real()));
      }
    }
    return;
  }
  for (int k = 0; k < count; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    Reflection g;
    if (tested) {
      const MatchTestAt& test = w.matchTests[i];
      if (test.failure != 0) throw RuntimeFailure(test.failure);
      g = test.kind == PointKind::Value ? MatchOfPassed(net->s[i], c.quantity == ChartQuantity::GammaMs)
                                        : Reflection{test.kind, {}};
    } else {
      const Complex gammaOpt =
          net->noise && k < static_cast<int>(net->noise->points.size()) ? net->noise->points[i].gammaOpt : Complex();
      g = QuantityAt(c.quantity, net->s[i], gammaOpt);
    }
    PlotPoint& pt = curve.points[i];
    if (g.kind == PointKind::Value) {
      if (smith) {
        pt = SmithPoint(g.gamma);
      } else if (mirror >= 0) {
        const double turn = w.mirrors[static_cast<std::size_t>(mirror)][i].turn;
        pt = PolarPoint(g.gamma, conjugate ? -turn : turn);
      } else {
        pt = PolarPoint(g.gamma, ApproxTurn(g.gamma.imag(), g.gamma.real()));
      }
    } else {
      pt.kind = g.kind;
    }
  }
}

ChartPlan Plan(const DisplayRun& run, const ChartSettings& settings, bool smith) {
  ChartPlan plan;
  plan.outcome = StartDisplay(run);
  const FrequencyGrid& grid = run.Grid->Grid;
  plan.method = grid.SingleFreqGrid == kFlagTrue ? SmithPlotCode(PlotMethod::LineAndPoints) : settings.smithPlotMethod;
  plan.numCurves = run.NumCurves;
  plan.pointsPerCurve = grid.GridLast;
  for (int n = 1; n <= NumDataSets; ++n) {
    if (run.Checked[n] && run.Slots->DataSets[n].RefZ > 0.0f) {
      plan.z0Ohm = run.Slots->DataSets[n].RefZ;
      break;
    }
  }
  const char* prefix = smith ? "Error SP04 - " : "Error SP05 - ";
  const int points = grid.GridLast;
  // Every curve labels its points with the same grid frequencies, whose
  // texts are made where a label is looked up.
  if (settings.pointLabels) {
    const std::vector<double>& mhz = grid.GridFreq.values();
    plan.labelMHz.assign(mhz.begin(), mhz.begin() + std::min<std::ptrdiff_t>(std::max(0, points), std::ssize(mhz)));
  }
  std::vector<ChartParam> params;
  std::vector<CurveWork> work;
  std::array<SetWork, NumDataSets + 1> sets;
  try {
    // The parameters in order, and the curves of each, set by set.
    for (std::size_t p = 0; p < run.ParamKeys.size() && static_cast<int>(p) <= run.NumParams; ++p) {
      const std::optional<ChartParam> param = smith ? SmithParam(run.ParamKeys[p]) : PolarParam(run.ParamKeys[p]);
      if (!param) continue;
      const int lineType = p < settings.lineTypes.size() ? settings.lineTypes[p] : 0;
      bool first = true;
      for (int n = 1; n <= NumDataSets; ++n) {
        const SnpDataSet& set = run.Slots->DataSets[n];
        if (!plan.outcome.Shown(n)) continue;
        if (param->quantity == ChartQuantity::GammaOpt && set.HasNoise != kFlagTrue) continue;
        CurveWork c;
        c.paramIndex = params.size();
        c.quantity = param->quantity;
        c.curve.lineType = lineType;
        c.curve.color = settings.dataSetColor[n];
        c.curve.dataSet = n;
        if (first) {
          c.curve.label = param->label;
          c.legend = true;
          first = false;
        }
        SetWork& w = sets[static_cast<std::size_t>(n)];
        w.used = true;
        if (const int mirror = MirrorOf(param->quantity); mirror >= 0)
          ++w.mirrorCurves[static_cast<std::size_t>(mirror)];
        if (IsMatch(param->quantity)) ++w.matchCurves;
        work.push_back(std::move(c));
      }
      params.push_back(*param);
    }
    // Each data set's shared work, then each curve, on every core: a part
    // writes only its own set or curve, and reads the sets' work when done.
    const PointsOfWork amount{work.size() * static_cast<std::size_t>(std::max(0, points))};
    ForEachInParallel(sets.size(), amount, [&](std::size_t n) {
      if (!sets[n].used) return;
      try {
        WorkSet(sets[n], run, static_cast<int>(n), smith, points);
      } catch (...) {
        sets[n].failure = std::current_exception();
      }
    });
    ForEachInParallel(work.size(), amount, [&](std::size_t i) {
      CurveWork& c = work[i];
      const SetWork& w = sets[static_cast<std::size_t>(c.curve.dataSet)];
      if (w.failure) {
        c.failure = w.failure;
        return;
      }
      try {
        WorkCurve(c, w, smith, points);
      } catch (...) {
        c.failure = std::current_exception();
      }
    });
    // The curves in the loops' order, up to the first that failed.
    std::size_t next = 0;
    for (std::size_t p = 0; p < params.size(); ++p) {
      if (params[p].quantity == ChartQuantity::S12 || params[p].quantity == ChartQuantity::S21)
        plan.radialAutomatic = true;
      for (; next < work.size() && work[next].paramIndex == p; ++next) {
        CurveWork& c = work[next];
        if (c.legend) plan.legend.push_back(static_cast<int>(plan.curves.size()));
        if (c.failure) std::rethrow_exception(c.failure);
        plan.curves.push_back(std::move(c.curve));
      }
    }
  } catch (const RuntimeFailure& f) {
    plan.failed = true;
    plan.errorText = ErrorText(prefix, f.number());
    plan.outcome.Fail(plan.errorText);
  }
  return plan;
}

}  // namespace

StabilityTerms TermsOf(const SMatrix2& s) {
  // K grows without bound as S12·S21 vanishes: a K beyond the single range
  // (S12·S21 below about 1e-39, or underflowed to 0) is tested as the
  // infinity it tends to, which leaves a near-unilateral device its match.
  const DisplayedK k = KAsDisplayed(s);
  const double b1 = two_port::B1(s);
  if (!k.single || std::isnan(*k.single) || std::isnan(b1)) throw RuntimeFailure(kInvalidArgument);
  StabilityTerms t;
  t.delta = two_port::Delta(s);
  t.k = *k.single;
  t.b1 = ToSingleOrInfinite(b1);
  t.kAboveOne = k.aboveOne;
  return t;
}

Reflection GammaMs(const SMatrix2& s) { return Match(s, true); }
Reflection GammaMl(const SMatrix2& s) { return Match(s, false); }

std::optional<ChartParam> SmithParam(const std::string& key) { return Find(kSmithParams, key); }
std::optional<ChartParam> PolarParam(const std::string& key) { return Find(kPolarParams, key); }

Reflection QuantityAt(ChartQuantity quantity, const SMatrix2& s, const Complex& gammaOpt) {
  switch (quantity) {
    case ChartQuantity::DiffZ: {
      const std::optional<Complex> g = DifferentialPortGamma(s);
      if (!g) return {PointKind::Empty, {}};
      return {PointKind::Value, *g};
    }
    case ChartQuantity::GammaMs: return GammaMs(s);
    case ChartQuantity::GammaMl: return GammaMl(s);
    case ChartQuantity::S11Conj: return {PointKind::Value, std::conj(s.s11)};
    case ChartQuantity::S22Conj: return {PointKind::Value, std::conj(s.s22)};
    case ChartQuantity::GammaOpt: return {PointKind::Value, gammaOpt};
    case ChartQuantity::S11: return {PointKind::Value, s.s11};
    case ChartQuantity::S22: return {PointKind::Value, s.s22};
    case ChartQuantity::S12: return {PointKind::Value, s.s12};
    case ChartQuantity::S21: return {PointKind::Value, s.s21};
  }
  return {PointKind::Empty, {}};
}

bool PlainImpedanceOf(const Complex& g, Complex& z) {
  // (a + ib) / (c + id) as the complex division works it
  // (library/plain_division.h). With b, c and d from 2^-200 to 2^200 and a
  // zero or so, the ratio lies from 2^-400 to 1, the divisor's scale from
  // |c| or |d| to twice that, each product from 2^-600 to 2^200 or zero,
  // each sum zero or above 2^-653, and the quotients from 2^-854 to 2^401:
  // every step a normal number.
  const double a = 1.0 + g.real(), b = g.imag();
  const double c = 1.0 - g.real(), d = -g.imag();
  if (!(InPlainRange(b) && InPlainRange(c) && (a == 0.0 || InPlainRange(a)))) return false;
  z = PlainQuotient(a, b, c, d);
  return true;
}

bool PlainPolarAngle(const Complex& g, float& degrees) {
  return PlainAngleOfTurn(ApproxTurn(g.imag(), g.real()), degrees);
}

float SingleMagnitude(const Complex& g) {
  const double a = std::abs(g.real()), b = std::abs(g.imag());
  // In this range the squares neither overflow nor lose the larger one's
  // digits, so the root is within a few units in the last place of the
  // true magnitude, and so is std::abs. Every number within 1e-14 of the
  // root, far wider than both errors, rounding to one single value, both
  // round to it (rounding keeps the order).
  const double larger = std::max(a, b);
  if (larger >= 1e-150 && larger <= 1e150) {
    const double root = std::sqrt(a * a + b * b);
    const float single = static_cast<float>(root);
    if (static_cast<float>(root * (1.0 - 1e-14)) == single && static_cast<float>(root * (1.0 + 1e-14)) == single)
      return single;
  }
  return static_cast<float>(std::abs(g));
}

bool PlainFrequencyLabel(double mhz, std::string& text) {
  // Seven significant digits of the single value, rounded half to even as
  // the decimal conversion rounds it: the single times the power of ten that
  // leaves seven digits before the point is exact in a double (24 bits times
  // at most 20), so rounding it to an integer is the decimal rounding. That
  // value's plain text has the same digits (a double holds seven digits
  // exactly), at most seven of them before the point, none in exponent form.
  const float single = static_cast<float>(mhz);
  if (!(single >= 1.0f && single < 1e7f)) return false;
  const double f = static_cast<double>(single);
  int exponent = 0;
  double scale = 1e6;
  for (double power = 10.0; exponent < 6 && f >= power; power *= 10.0) {
    ++exponent;
    scale /= 10.0;
  }
  auto n = static_cast<std::uint32_t>(std::nearbyint(f * scale));
  if (n >= 10000000u) {
    // Rounded up to the next power of ten.
    n /= 10u;
    ++exponent;
  }
  char digits[8];
  for (int k = 6; k >= 0; --k) {
    digits[k] = static_cast<char>('0' + n % 10u);
    n /= 10u;
  }
  int count = 7;
  while (count > 1 && digits[count - 1] == '0') --count;
  std::string made = " ";
  if (count <= exponent + 1) {
    made.append(digits, static_cast<std::size_t>(count));
    made.append(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    made.append(digits, static_cast<std::size_t>(exponent + 1));
    made += '.';
    made.append(digits + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
  }
  text = std::move(made);
  return true;
}

std::string FrequencyLabel(double mhz) {
  if (std::string text; PlainFrequencyLabel(mhz, text)) return text;
  // Seven significant digits first, then the plain text of that value.
  double shown = 0.0;
  const std::string seven = SingleText(static_cast<float>(mhz), ".");
  if (!ReadGeneralText(seven, ".", shown)) shown = mhz;
  return PlainNumberText(shown);
}

std::string ChartPlan::PointLabel(std::size_t curve, std::size_t point) const {
  if (curve >= curves.size() || point >= curves[curve].points.size() || point >= labelMHz.size()) return {};
  return curves[curve].points[point].kind == PointKind::Value ? FrequencyLabel(labelMHz[point]) : std::string();
}

ChartPlan PlanSmith(const DisplayRun& run, const ChartSettings& settings) { return Plan(run, settings, true); }
ChartPlan PlanPolar(const DisplayRun& run, const ChartSettings& settings) { return Plan(run, settings, false); }

ReadoutTexts SmithReadout(double r, double x, double z0Ohm, const std::string& decimalSep) {
  ReadoutTexts t;
  if (std::isnan(r) || std::isnan(x) || r < 0.0) return t;
  if (z0Ohm <= 0.0 || !std::isfinite(z0Ohm)) z0Ohm = 50.0;
  const Complex z(r, x);
  if (!std::isfinite(r) || !std::isfinite(x)) {
    // The open circuit: G = 1, no finite impedance, no admittance.
    t.inside = true;
    t.gamma = "G = " + FormatValue(1.0, "#0.###", decimalSep) + "   \xC3\x90 " + FormatValue(0.0, "#0.#", decimalSep) +
              "\xC2\xB0";
    t.yn = "Yn = " + FormatValue(0.0, "#0.#####", decimalSep) + "   " + FormatValue(0.0, "#0.#####", decimalSep);
    return t;
  }
  const Complex g = (z - 1.0) / (z + 1.0);
  const double mag = std::abs(g);
  if (!(mag <= 1.0)) return t;
  double angle = std::atan2(g.imag(), g.real()) * 180.0 / kPi;
  if (angle <= -180.0) angle += 360.0;
  if (g == Complex(0.0, 0.0)) angle = 0.0;
  t.inside = true;
  t.gamma = "G = " + FormatValue(mag, "#0.###", decimalSep) + "   \xC3\x90 " + FormatValue(angle, "#0.#", decimalSep) +
            "\xC2\xB0";
  t.zn = "Zn = " + FormatValue(r, "#0.###", decimalSep) + "   " + FormatValue(x, "#0.###", decimalSep);
  // A short circuit has no finite admittance: the box keeps its bare caption.
  if (z != Complex(0.0, 0.0)) {
    const Complex y = 1.0 / z / z0Ohm;
    t.yn =
        "Yn = " + FormatValue(y.real(), "#0.#####", decimalSep) + "   " + FormatValue(y.imag(), "#0.#####", decimalSep);
  }
  return t;
}

namespace smith_points_testing {
std::size_t SharedMirrorPoints() { return sharedMirrorPoints; }
}  // namespace smith_points_testing

}  // namespace rafton::sparam

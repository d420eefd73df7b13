#include "sparam/smith_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "sparam/derived_params.h"
#include "sparam/two_port.h"

namespace rafton::sparam {
namespace {

Reflection Match(const SMatrix2& s, bool source) {
  // A magnitude is 0 exactly when both parts are (never by underflow).
  if (s.s12 == Complex(0.0, 0.0) || s.s21 == Complex(0.0, 0.0)) return {PointKind::Empty, {}};
  const StabilityTerms t = TermsOf(s);
  if (t.k < 1.0f) return {PointKind::Empty, {}};
  if (t.b1 <= 0.0f) return {PointKind::NoValue, {}};
  const std::optional<Complex> g = two_port::SimultaneousMatch(s, source ? two_port::Port::In : two_port::Port::Out);
  if (!g) return {PointKind::Empty, {}};
  if (!std::isfinite(g->real()) || !std::isfinite(g->imag())) throw RuntimeFailure(kInvalidArgument);
  return {PointKind::Value, *g};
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
  const Complex z = (1.0 + g) / den;
  pt.x = static_cast<float>(z.real());
  pt.y = static_cast<float>(z.imag());
  if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) {
    if (std::isnan(z.real()) || std::isnan(z.imag())) throw RuntimeFailure(kInvalidArgument);
    pt.x = std::numeric_limits<float>::infinity();
    pt.y = 0.0f;
  }
  return pt;
}

// Angle in degrees above -180 up to 180 (0 for G = 0) and magnitude;
// `turn` is std::atan2(g.imag(), g.real()).
PlotPoint PolarPoint(const Complex& g, double turn) {
  PlotPoint pt;
  pt.kind = PointKind::Value;
  double angle = turn * 180.0 / kPi;
  if (angle <= -180.0) angle += 360.0;
  if (g == Complex(0.0, 0.0)) angle = 0.0;
  const float mag = SingleMagnitude(g);
  if (std::isnan(angle) || std::isnan(mag)) throw RuntimeFailure(kInvalidArgument);
  pt.x = static_cast<float>(angle);
  pt.y = mag;
  if (!std::isfinite(pt.y)) throw RuntimeFailure(kOverflow);
  return pt;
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
  // Every curve labels its points with the same grid frequencies: each text
  // is made once, at its first use.
  if (settings.pointLabels) plan.pointLabels.resize(static_cast<std::size_t>(std::max(0, grid.GridLast)));
  // Every parameter of a data set reads the same network: each is built
  // once, at its first use.
  std::array<std::optional<std::optional<Network>>, NumDataSets + 1> networks;
  // The atan2 of each data set's S11 and S22, made at their first use.
  std::array<std::array<std::vector<double>, 2>, NumDataSets + 1> turns;
  try {
    for (std::size_t p = 0; p < run.ParamKeys.size() && static_cast<int>(p) <= run.NumParams; ++p) {
      const std::optional<ChartParam> param = smith ? SmithParam(run.ParamKeys[p]) : PolarParam(run.ParamKeys[p]);
      if (!param) continue;
      const int lineType = p < settings.lineTypes.size() ? settings.lineTypes[p] : 0;
      const bool transmission = param->quantity == ChartQuantity::S12 || param->quantity == ChartQuantity::S21;
      if (transmission) plan.radialAutomatic = true;
      bool first = true;
      for (int n = 1; n <= NumDataSets; ++n) {
        const SnpDataSet& set = run.Slots->DataSets[n];
        if (!plan.outcome.Shown(n)) continue;
        if (param->quantity == ChartQuantity::GammaOpt && set.HasNoise != kFlagTrue) continue;
        PlotCurve curve;
        curve.lineType = lineType;
        curve.color = settings.dataSetColor[n];
        curve.dataSet = n;
        if (first) {
          curve.label = param->label;
          plan.legend.push_back(static_cast<int>(plan.curves.size()));
          first = false;
        }
        if (!networks[n]) networks[n] = NetworkFromGrid(*run.Slots, *run.Grid, n);
        const std::optional<Network>& net = *networks[n];
        curve.points.resize(static_cast<std::size_t>(std::max(0, grid.GridLast)));
        // S11* is S11 mirrored: its angle is S11's negated (atan2 is odd in
        // its first argument, signed zeros included), so one atan2 serves
        // both curves of a data set; likewise S22* and S22.
        const int mirror = smith || !net ? -1
                           : param->quantity == ChartQuantity::S11 || param->quantity == ChartQuantity::S11Conj ? 0
                           : param->quantity == ChartQuantity::S22 || param->quantity == ChartQuantity::S22Conj ? 1
                                                                                                                : -1;
        const bool conjugate =
            param->quantity == ChartQuantity::S11Conj || param->quantity == ChartQuantity::S22Conj;
        if (mirror >= 0 && turns[n][mirror].empty()) {
          std::vector<double>& t = turns[n][mirror];
          t.resize(net->s.size());
          for (std::size_t k = 0; k < t.size(); ++k) {
            const Complex& e = mirror == 0 ? net->s[k].s11 : net->s[k].s22;
            t[k] = std::atan2(e.imag(), e.real());
          }
        }
        for (int k = 0; net && k < grid.GridLast && k < static_cast<int>(net->s.size()); ++k) {
          const Complex gammaOpt = net->noise && k < static_cast<int>(net->noise->points.size())
                                       ? net->noise->points[k].gammaOpt
                                       : Complex();
          const Reflection g = QuantityAt(param->quantity, net->s[k], gammaOpt);
          PlotPoint& pt = curve.points[k];
          if (g.kind == PointKind::Value) {
            if (smith) {
              pt = SmithPoint(g.gamma);
            } else if (mirror >= 0) {
              const double turn = turns[n][mirror][static_cast<std::size_t>(k)];
              pt = PolarPoint(g.gamma, conjugate ? -turn : turn);
            } else {
              pt = PolarPoint(g.gamma, std::atan2(g.gamma.imag(), g.gamma.real()));
            }
            if (settings.pointLabels) {
              std::string& text = plan.pointLabels[static_cast<std::size_t>(k)];
              if (text.empty()) text = FrequencyLabel(grid.GridFreq[k]);
            }
          } else {
            pt.kind = g.kind;
          }
        }
        plan.curves.push_back(std::move(curve));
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

std::string FrequencyLabel(double mhz) {
  // Seven significant digits first, then the plain text of that value.
  double shown = 0.0;
  const std::string seven = SingleText(static_cast<float>(mhz), ".");
  if (!ReadGeneralText(seven, ".", shown)) shown = mhz;
  return PlainNumberText(shown);
}

const std::string& ChartPlan::PointLabel(std::size_t curve, std::size_t point) const {
  static const std::string none;
  if (curve >= curves.size() || point >= curves[curve].points.size() || point >= pointLabels.size()) return none;
  return curves[curve].points[point].kind == PointKind::Value ? pointLabels[point] : none;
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

}  // namespace rafton::sparam

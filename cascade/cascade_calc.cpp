#include "cascade/cascade_calc.h"

#include <algorithm>
#include <cmath>

#include "library/constants.h"
#include "library/failure_watch.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/validation.h"

namespace rafton::cascade {

namespace {

// A value a step needed was left empty by an earlier failed step.
struct MissingValue {};

double Need(const Value& v) {
  if (!v) throw MissingValue{};
  return *v;
}

// Runs one assignment of the cascade: a failure is recorded (the last one
// wins) and leaves the value empty; so does a missing input, without a
// failure of its own. The inputs named after the step are looked at before
// it runs: past a failed stage of a long chain every later stage misses
// one, and skipping those steps costs nothing where a thrown miss costs
// more than the stage's whole arithmetic.
template <class Step, class... Inputs>
Value Trap(std::optional<int>& failure, Step step, const Inputs&... inputs) {
  if (!(inputs.has_value() && ...)) return std::nullopt;
  try {
    return step();
  } catch (const RuntimeFailure& f) {
    failure = f.number();
  } catch (const MissingValue&) {
  }
  return std::nullopt;
}

// 10^(dB / 10) and back, the way every step of the chain converts.
double Ratio(double dB) { return chk::Pow(10.0, dB / 10.0); }
double Decibels(double ratio) { return chk::Mul(chk::Mul(chk::Ln(ratio), kLogE), 10.0); }

double CorrectedNF(const StageData& s, double dT) {
  const double nf = chk::Add(chk::Mul(dT, s.nfTempco), s.nf);
  return nf >= 0.0 ? nf : 0.0;
}
double CorrectedGain(const StageData& s, double dT) { return chk::Add(chk::Mul(dT, s.gainTempco), s.gain); }

// A stage's excess noise F - 1 = 10^(NF / 10) - 1, taken without forming F,
// so that a noise figure of a hair above 0 dB keeps its digits.
double ExcessNoise(double nfDb) { return chk::Finite(std::expm1(nfDb * std::log(10.0) / 10.0)); }

// The excess noise of the stages behind stage i, seen at its input, from that
// of the stages behind stage i + 1:
//   T(i) = ((F(i+1) - 1) + T(i+1)) / G(i),   T(N) = 0,   F(i..N) = F(i) + T(i)
// which is Friis's series F1 + (F2 - 1)/G1 + (F3 - 1)/(G1 G2) + ... summed
// from the output end. Every term is an excess, never below 0, and no 1 is
// added and taken away again: the nested form (F(i+1..N) - 1)/G(i) + F(i)
// loses the noise of a stage behind a noiseless one after a large loss, as
// 1 + 1e-16 rounds to 1.
double ExcessBehind(double nextExcess, double nextBehind, double gainRatio) {
  return chk::Div(chk::Add(nextExcess, nextBehind), gainRatio);
}

// The system output intercept point of the chain, recomputed.
double RecomputedOIP3(const std::vector<StageData>& stages, double dT) {
  double cascMw = Ratio(stages[0].ip3);
  double casc = Decibels(cascMw);
  for (size_t j = 1; j < stages.size(); ++j) {
    const double gainRatio = Ratio(CorrectedGain(stages[j], dT));
    const double ownMw = Ratio(stages[j].ip3);
    cascMw = chk::Div(1.0, chk::Add(chk::Div(1.0, chk::Mul(gainRatio, cascMw)), chk::Div(1.0, ownMw)));
    casc = Decibels(cascMw);
  }
  return casc;
}

double NeedOrOverflow(const Value& v) {
  if (!v) throw RuntimeFailure(kOverflow);
  return *v;
}

std::string Shown(const Value& v, const char* pattern, const std::string& decimalSep) {
  return v ? FormatValue(*v, pattern, decimalSep) : std::string();
}

bool ReadCell(const std::string& text, const std::string& decimalSep, double& value) {
  return ReadBoxNumber(text, decimalSep, value);
}

}  // namespace

// ---------------------------------------------------------------- cascade

CascadeState CalcCascade(std::vector<StageData> stages, const SystemParams& sys, bool ip3AtOutput) {
  CascadeState st;
  const size_t n = stages.size();
  auto sized = [n] { return std::vector<Value>(n); };
  st.StageNFCorr = sized();
  st.StageGainCorr = sized();
  st.StageNoiseFactor = sized();
  st.StageGainRatio = sized();
  st.CascNoiseFactor = sized();
  st.CascNF = sized();
  st.CascGain = sized();
  st.CascOIP3mW = sized();
  st.CascOIP3 = sized();
  st.StageInPower = sized();
  st.StageOutPower = sized();
  std::optional<int>& failure = st.failure;
  if (n == 0) {
    st.stages = std::move(stages);
    return st;
  }

  const double dT = sys.analysisTemp - sys.refTemp;
  std::vector<Value> ownOIP3(n);
  for (size_t i = 0; i < n; ++i) {
    StageData& s = stages[i];
    // Input-referred points go to the output with the gain as typed.
    if (!ip3AtOutput) s.ip3 = s.ip3 + s.gain;
    st.StageNFCorr[i] = Trap(failure, [&] { return CorrectedNF(s, dT); });
    st.StageGainCorr[i] = Trap(failure, [&] { return CorrectedGain(s, dT); });
    st.StageNoiseFactor[i] = Trap(failure, [&] { return Ratio(Need(st.StageNFCorr[i])); }, st.StageNFCorr[i]);
    st.StageGainRatio[i] = Trap(failure, [&] { return Ratio(Need(st.StageGainCorr[i])); }, st.StageGainCorr[i]);
    ownOIP3[i] = Trap(failure, [&] { return Ratio(s.ip3); });
  }
  st.CascOIP3mW = ownOIP3;

  st.StageInPower[0] = 0.0;
  st.StageOutPower[0] = Trap(failure, [&] { return chk::Add(sys.inputPower, Need(st.StageGainCorr[0])); });
  st.CascOIP3[0] = stages[0].ip3;
  st.CascNoiseFactor[n - 1] = st.StageNoiseFactor[n - 1];
  st.CascGain[n - 1] = st.StageGainCorr[n - 1];
  Value behind = 0.0;  // T(i+1) of ExcessBehind
  for (size_t i = n - 1; i-- > 0;) {
    const Value nextExcess =
        Trap(failure, [&] { return ExcessNoise(Need(st.StageNFCorr[i + 1])); }, st.StageNoiseFactor[i + 1]);
    behind = Trap(
        failure, [&] { return ExcessBehind(Need(nextExcess), Need(behind), Need(st.StageGainRatio[i])); }, nextExcess,
        behind, st.StageGainRatio[i]);
    st.CascNoiseFactor[i] = Trap(
        failure, [&] { return chk::Add(Need(st.StageNoiseFactor[i]), Need(behind)); }, st.StageNoiseFactor[i],
        behind);
    st.CascGain[i] = Trap(
        failure, [&] { return chk::Add(Need(st.CascGain[i + 1]), Need(st.StageGainCorr[i])); }, st.CascGain[i + 1],
        st.StageGainCorr[i]);
  }
  for (size_t i = 0; i < n; ++i)
    st.CascNF[i] = Trap(failure, [&] { return Decibels(Need(st.CascNoiseFactor[i])); }, st.CascNoiseFactor[i]);
  for (size_t i = 1; i < n; ++i) {
    st.StageInPower[i] = st.StageOutPower[i - 1];
    st.StageOutPower[i] = Trap(
        failure, [&] { return chk::Add(Need(st.StageOutPower[i - 1]), Need(st.StageGainCorr[i])); },
        st.StageOutPower[i - 1], st.StageGainCorr[i]);
    st.CascOIP3mW[i] = Trap(
        failure,
        [&] {
          const double through = chk::Mul(Need(st.CascOIP3mW[i - 1]), Need(st.StageGainRatio[i]));
          return chk::Div(1.0, chk::Add(chk::Div(1.0, through), chk::Div(1.0, Need(ownOIP3[i]))));
        },
        st.CascOIP3mW[i - 1], st.StageGainRatio[i], ownOIP3[i]);
    st.CascOIP3[i] = Trap(failure, [&] { return Decibels(Need(st.CascOIP3mW[i])); }, st.CascOIP3mW[i]);
  }

  st.KT = Trap(failure, [&] { return 10.0 * chk::Ln(kBoltzmann1986 * sys.sourceTemp * 1000.0) / std::log(10.0); });
  const double bandwidthDb = kLogE * std::log(sys.noiseBW) * 10.0;
  st.SystemOIP3 = st.CascOIP3[n - 1];
  st.SystemIIP3 = Trap(failure, [&] { return chk::Sub(Need(st.CascOIP3[n - 1]), Need(st.CascGain[0])); });
  st.SystemMDS = Trap(failure, [&] { return chk::Add(Need(st.KT) + 60.0 + Need(st.CascNF[0]), bandwidthDb); });
  st.SystemNoiseTemp = Trap(failure, [&] { return chk::Mul(Need(st.CascNoiseFactor[0]) - 1.0, sys.sourceTemp); });
  st.SystemSFDR = Trap(failure, [&] {
    return chk::Mul(2.0 / 3.0, chk::Sub(Need(st.SystemIIP3) - (Need(st.KT) + 60.0) - Need(st.CascNF[0]), bandwidthDb));
  });
  st.OutputIMLevel = Trap(failure, [&] {
    return chk::Sub(chk::Mul(3.0, Need(st.StageOutPower[n - 1])), chk::Mul(2.0, Need(st.SystemOIP3)));
  });
  st.SystemSNR = Trap(failure, [&] { return chk::Sub(sys.inputPower, Need(st.SystemMDS)); });
  st.stages = std::move(stages);
  return st;
}

// ---------------------------------------------------------------- sensitivity

namespace {

// A positive or negative number as mantissa x 2^exponent, so that a product
// of many stage ratios (a long lossy chain) neither overflows nor underflows
// before it meets the small or large difference it scales.
class Scaled {
 public:
  // this / g, g a finite positive ratio.
  void DivideBy(double g) {
    int eg = 0;
    const double mg = std::frexp(g, &eg);
    Normalise(m_ / mg, e_ - eg);
  }
  // this x x as a double: infinite when it leaves the range of doubles.
  double Times(double x) const {
    int ex = 0;
    const double mx = std::frexp(x, &ex);
    const long e = std::clamp<long>(e_ + ex, -100000, 100000);
    return std::ldexp(m_ * mx, static_cast<int>(e));
  }

 private:
  void Normalise(double m, long e) {
    int em = 0;
    m_ = std::frexp(m, &em);
    e_ = e + em;
  }
  double m_ = 0.5;
  long e_ = 1;
};

// The chain's noise and intercept cascades as the cascade builds them, kept
// per stage so that one raised stage needs only its own terms. A raise at
// stage i changes the system noise factor by what it changes at stage i,
// carried to the input by 1 / (G_1 ... G_(i-1)): by dE_i for its noise
// figure, and by T(i) (G_i / G'_i - 1) for its gain. It changes the
// reciprocal intercept point at stage i by dR, and the system's by
// dR / (G_(i+1) ... G_N).
struct ChainTerms {
  std::vector<double> excess, gainRatio, behind;   // E_j, G_j, T(j)
  double system = 0.0;                             // F(1..N)
  std::vector<double> ownMw, cascMw, cascInverse;  // o_j, OIP3(1..j) mW, its reciprocal sum
};

ChainTerms NoiseTerms(const std::vector<StageData>& stages, double dT) {
  const size_t n = stages.size();
  ChainTerms t;
  t.excess.resize(n);
  t.gainRatio.resize(n);
  t.behind.assign(n, 0.0);
  for (size_t j = n; j-- > 0;) {
    t.excess[j] = ExcessNoise(CorrectedNF(stages[j], dT));
    if (j + 1 < n) {
      t.gainRatio[j] = Ratio(CorrectedGain(stages[j], dT));
      t.behind[j] = ExcessBehind(t.excess[j + 1], t.behind[j + 1], t.gainRatio[j]);
    }
  }
  t.system = chk::Add(Ratio(CorrectedNF(stages[0], dT)), t.behind[0]);
  return t;
}

void InterceptTerms(const std::vector<StageData>& stages, double dT, ChainTerms& t) {
  const size_t n = stages.size();
  t.gainRatio.assign(n, 0.0);
  t.ownMw.resize(n);
  t.cascMw.resize(n);
  t.cascInverse.resize(n);
  t.ownMw[0] = Ratio(stages[0].ip3);
  t.cascMw[0] = t.ownMw[0];
  for (size_t j = 1; j < n; ++j) {
    t.gainRatio[j] = Ratio(CorrectedGain(stages[j], dT));
    t.ownMw[j] = Ratio(stages[j].ip3);
    t.cascInverse[j] = chk::Add(chk::Div(1.0, chk::Mul(t.gainRatio[j], t.cascMw[j - 1])), chk::Div(1.0, t.ownMw[j]));
    t.cascMw[j] = chk::Div(1.0, t.cascInverse[j]);
  }
}

}  // namespace

// One pass over the stages: the cascades are built once, and each raised
// stage changes the system figure through its own term alone, carried to the
// input (noise) or the output (intercept) by the running product of the
// stage gains. A noise change that leaves the range of doubles is the
// system's own overflow; where the intercept shortcut does, the stage is
// recomputed whole, so an overflow is reported as the full recomputation
// meets it.
SensitivityResult CalcSensitivity(const std::vector<StageData>& stages, const SystemParams& sys,
                                  const Value& baseNF, const Value& baseOIP3) {
  SensitivityResult r;
  const size_t n = stages.size();
  r.dNFdNF.assign(n, std::nullopt);
  r.dNFdGain.assign(n, std::nullopt);
  r.dIP3dIP3.assign(n, std::nullopt);
  if (n == 0) return r;
  const double dT = sys.analysisTemp - sys.refTemp;
  std::vector<StageData> s = stages;
  try {
    const double nf0 = NeedOrOverflow(baseNF);
    ChainTerms t = NoiseTerms(stages, dT);
    // toInput is 1 / (G_1 ... G_(i-1)) at stage i.
    auto raised = [&](const Scaled& toInput, double changeAtStage) {
      return chk::Sub(Decibels(chk::Add(t.system, chk::Finite(toInput.Times(changeAtStage)))), nf0);
    };
    Scaled toInput;
    for (size_t i = 0; i < n; ++i) {
      s[i].nf += 1.0;
      r.dNFdNF[i] = raised(toInput, ExcessNoise(CorrectedNF(s[i], dT)) - t.excess[i]);
      s[i].nf = stages[i].nf;
      if (i + 1 < n) toInput.DivideBy(t.gainRatio[i]);
    }
    toInput = Scaled();
    for (size_t i = 0; i < n; ++i) {
      // The last stage's gain reaches no noise contribution behind it.
      if (i + 1 == n) {
        r.dNFdGain[i] = chk::Sub(Decibels(t.system), nf0);
        break;
      }
      s[i].gain += 1.0;
      r.dNFdGain[i] = raised(toInput, t.behind[i] * (t.gainRatio[i] / Ratio(CorrectedGain(s[i], dT)) - 1.0));
      s[i].gain = stages[i].gain;
      toInput.DivideBy(t.gainRatio[i]);
    }

    const double ip0 = NeedOrOverflow(baseOIP3);
    InterceptTerms(stages, dT, t);
    // toOutput[i] = 1 / (G_(i+1) ... G_N)
    std::vector<Scaled> toOutput(n);
    for (size_t i = n - 1; i-- > 0;) {
      toOutput[i] = toOutput[i + 1];
      toOutput[i].DivideBy(t.gainRatio[i + 1]);
    }
    for (size_t i = 0; i < n; ++i) {
      s[i].ip3 += 1.0;
      const double own = Ratio(s[i].ip3);
      double mw = own;
      bool recomputed = false;
      if (n > 1) {
        // The first stage the raise changes a reciprocal sum of, built as
        // the recomputation builds it.
        const size_t k = i > 0 ? i : 1;
        const double before = i > 0 ? t.cascMw[i - 1] : own;
        const double ownK = i > 0 ? own : t.ownMw[1];
        const double inverse =
            chk::Add(chk::Div(1.0, chk::Mul(t.gainRatio[k], before)), chk::Div(1.0, ownK));
        if (k + 1 == n) {
          mw = chk::Div(1.0, inverse);
        } else {
          const double system = t.cascInverse[n - 1] + toOutput[k].Times(inverse - t.cascInverse[k]);
          recomputed = !(std::isfinite(system) && system > 0.0);
          if (!recomputed) mw = chk::Div(1.0, system);
        }
      }
      r.dIP3dIP3[i] = chk::Sub(recomputed ? RecomputedOIP3(s, dT) : Decibels(mw), ip0);
      s[i].ip3 = stages[i].ip3;
    }
  } catch (const RuntimeFailure& f) {
    r.failure = f.number();
  }
  return r;
}

// ---------------------------------------------------------------- tints

int TintValue(double c) {
  // The factor is held in single precision; the product is taken in double,
  // so 0.9 x 255 stays just below 229.5.
  const double v = std::nearbyint(static_cast<double>(static_cast<float>(c)) * 255.0);  // halves to even
  if (!(v < 255.0)) return 255;
  if (!(v > 0.0)) return 0;
  return static_cast<int>(v);
}

Rgb SensitivityTint(double delta, float intensity, TintHue hue) {
  const int v = TintValue(std::fabs(1.0 - std::fabs(delta) * static_cast<double>(intensity)));
  switch (hue) {
    case TintHue::Blue: return {v, v, 255};
    case TintHue::Green: return {v, 255, v};
    case TintHue::Red: break;
  }
  return {255, v, v};
}

Rgb TemperatureTint(double analysisTemp, float intensity) {
  const double c = std::fabs(1.0 - static_cast<double>(intensity) * 0.2 * std::fabs(analysisTemp - 25.0) / 25.0);
  const int v = TintValue(c);
  if (analysisTemp >= 25.0) return {255, v, v};
  return {v, v, 255};
}

// ---------------------------------------------------------------- the run

const RangeRule& SystemRule(int row) {
  static const RangeRule rules[kInputRows] = {
      {-1000, 1000, "Allowable Input Power range is \u00B11000 dBm"},
      {-273, 300, "Allowable range for Analysis Temperature is absolute zero to +300 \u00B0C"},
      {0.0000001, 1000000, "Allowable range for Noise Bandwidth is 0.1 Hz to 1000 GHz"},
      {-273, 300, "Allowable range for Reference Temperature is absolute zero to +300 \u00B0C"},
      {0, 1000, "Allowable range for SNR is 0 to 1000 dB"},
      {0.0001, 1000, "Allowable range for Tsource is 0.0001 to 1000\u00B0K "},
  };
  return rules[row];
}

const RangeRule& StageRule(int row) {
  static const RangeRule rules[5] = {
      {0, 1000, "Allowable NF range is 0 to 1000 dB"},
      {-1000, 1000, "Allowable Gain range is \u00B11000 dB"},
      {-1000, 1000, "Allowable IP3 range is \u00B11000 dBm"},
      {-10, 10, "Allowable NF Tempco range is \u00B110 dB/\u00B0C"},
      {-10, 10, "Allowable Gain Tempco range is \u00B110 dB/\u00B0C"},
  };
  return rules[row - kRowNF];
}

namespace {

CascadeDisplay CascadeRunSteps(const CascadeTexts& texts, bool ip3AtOutput, int numberOfStages, int maxStages,
                               float intensity, CascadeFields& fields) {
  CascadeDisplay d;
  d.stageCountExceeded = numberOfStages > maxStages;

  fields.ErrorFlag = fields.ErrorFlag2 = fields.CautionFlag = fields.WarningFlag = false;
  fields.ErrorText.clear();
  fields.CautionText.clear();
  fields.WarningText.clear();

  // The checks, in the order the user reads the grids.
  SystemParams sys;
  double* sysValues[kInputRows] = {&sys.inputPower, &sys.analysisTemp, &sys.noiseBW,
                                   &sys.refTemp,    &sys.requiredSNR,  &sys.sourceTemp};
  for (int row = 0; row < kInputRows; ++row) {
    const RangeRule& rule = SystemRule(row);
    double v = 0.0;
    if (!ReadCell(texts.system[row], texts.decimalSep, v)) {
      d.bad = BadCell{CascadeGrid::Input, row, 1, kNumericMessage};
      return d;
    }
    if (v < rule.minimum || v > rule.maximum) {
      d.bad = BadCell{CascadeGrid::Input, row, 1, rule.message};
      return d;
    }
    *sysValues[row] = v;
  }
  std::vector<StageData> stages(texts.stages.size());
  for (size_t i = 0; i < texts.stages.size(); ++i) {
    double* values[5] = {&stages[i].nf, &stages[i].gain, &stages[i].ip3, &stages[i].nfTempco,
                         &stages[i].gainTempco};
    for (int row = kRowNF; row <= kRowGainTempco; ++row) {
      const std::string& text = texts.stages[i][row - kRowNF];
      const RangeRule& rule = StageRule(row);
      const int col = kFirstStageCol + static_cast<int>(i);
      double v = 0.0;
      // An empty cell is no bad number, but it has no value to pass the range.
      if (IsBlankText(text)) {
        d.bad = BadCell{CascadeGrid::Stages, row, col, rule.message};
        return d;
      }
      if (!ReadCell(text, texts.decimalSep, v)) {
        d.bad = BadCell{CascadeGrid::Stages, row, col, kNumericMessage};
        return d;
      }
      if (v < rule.minimum || v > rule.maximum) {
        d.bad = BadCell{CascadeGrid::Stages, row, col, rule.message};
        return d;
      }
      *values[row - kRowNF] = v;
    }
  }

  CascadeState& st = fields.state;
  st = CalcCascade(std::move(stages), sys, ip3AtOutput);
  std::optional<int> failure = st.failure;
  const size_t n = st.stages.size();

  // The derived cells of the analysis grid are steps of their own.
  auto step = [&failure](auto fn) { return Trap(failure, fn); };
  Value lastOut;
  if (n) lastOut = st.StageOutPower[n - 1];
  const Value gain = n ? st.CascGain[0] : Value();
  const Value nf = n ? st.CascNF[0] : Value();
  const Value sensitivity = step([&] { return chk::Add(Need(st.SystemMDS), sys.requiredSNR); });
  const Value noiseFloor = step([&] { return chk::Add(Need(st.KT), Need(nf)); });
  const Value inputIM = step([&] { return chk::Sub(Need(st.OutputIMLevel), Need(gain)); });
  const Value inputIMdBc = step([&] { return chk::Sub(Need(inputIM), sys.inputPower); });
  const Value outputIMdBc = step([&] { return chk::Sub(Need(st.OutputIMLevel), Need(lastOut)); });

  d.stageResults.resize(n);
  for (size_t i = 0; i < n; ++i) {
    StageResults& r = d.stageResults[i];
    r.rows10to13 = {Shown(st.StageNFCorr[i], "##0.00", texts.decimalSep),
                    Shown(st.StageGainCorr[i], "##0.00", texts.decimalSep),
                    Shown(i == 0 ? Value(sys.inputPower) : st.StageInPower[i], "##0.00", texts.decimalSep),
                    Shown(st.StageOutPower[i], "##0.00", texts.decimalSep)};
  }
  d.analysis = {{
      {Shown(gain, "###0.00", texts.decimalSep), Shown(st.SystemIIP3, "###0.00", texts.decimalSep)},
      {Shown(nf, "###0.00", texts.decimalSep), Shown(st.SystemOIP3, "###0.00", texts.decimalSep)},
      {Shown(st.SystemNoiseTemp, "###0.00", texts.decimalSep), Shown(inputIM, "###0.00", texts.decimalSep)},
      {Shown(st.SystemSNR, "###0.00", texts.decimalSep), Shown(inputIMdBc, "###0.00", texts.decimalSep)},
      {Shown(st.SystemMDS, "###0.00", texts.decimalSep), Shown(st.OutputIMLevel, "###0.00", texts.decimalSep)},
      {Shown(sensitivity, "###0.00", texts.decimalSep), Shown(outputIMdBc, "###0.00", texts.decimalSep)},
      {Shown(noiseFloor, "###.00", texts.decimalSep), Shown(st.SystemSFDR, "###0.00", texts.decimalSep)},
  }};

  // The sensitivity rows; a stage the analysis did not reach shows nothing.
  fields.sensitivity = CalcSensitivity(st.stages, sys, nf, n ? st.CascOIP3[n - 1] : Value());
  const SensitivityResult& sens = fields.sensitivity;
  for (size_t i = 0; i < n; ++i) {
    StageResults& r = d.stageResults[i];
    const Value* rows[3] = {&sens.dNFdNF[i], &sens.dNFdGain[i], &sens.dIP3dIP3[i]};
    const TintHue hues[3] = {TintHue::Blue, TintHue::Green, TintHue::Red};
    for (int k = 0; k < 3; ++k) {
      r.sensitivity[k] = Shown(*rows[k], "##0.00", texts.decimalSep);
      r.sensitivityBack[k] = *rows[k] ? SensitivityTint(**rows[k], intensity, hues[k]) : kWhite;
    }
  }
  if (sens.failure) d.sensitivityErrorBox = ErrorText(kSensitivityErrorCode, *sens.failure);

  d.analysisTempBack = TemperatureTint(sys.analysisTemp, intensity);

  if (failure) {
    fields.ErrorFlag = true;
    fields.ErrorText = ErrorText(kCalcErrorCode, *failure);
    d.failure = failure;
    d.errorText = fields.ErrorText;
  }
  if (!fields.ErrorFlag) {
    d.panel1 = {true, kNormal, "grn"};
    d.bannerVisible = true;
  } else {
    d.sounds.push_back("laser.wav");
    d.panel3 = {true, fields.ErrorText + "   ", "red"};
    d.bannerVisible = false;
  }
  return d;
}

}  // namespace

CascadeDisplay RunCascade(const CascadeTexts& texts, bool ip3AtOutput, int numberOfStages, int maxStages,
                          float intensity, CascadeFields& fields) {
  const FailureWatch watch;
  CascadeDisplay d = CascadeRunSteps(texts, ip3AtOutput, numberOfStages, maxStages, intensity, fields);
  AppendFailureText(d.panel3, watch);
  return d;
}

}  // namespace rafton::cascade

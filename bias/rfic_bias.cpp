#include "bias/rfic_bias.h"

#include <algorithm>
#include <cstdint>

#include "bias/bias_steps.h"
#include "library/math_error.h"
#include "library/math_real.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/reactance.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/std_values.h"
#include "library/units.h"
#include "library/units_error.h"
#include "library/validation.h"

namespace rafton::bias {

namespace {

constexpr double kHuge = 1e300;
constexpr std::int16_t kToSI = -1;
constexpr std::int16_t kFromSI = 0;

// A standard value as plain text and its unit; throws when the tolerance
// code names no series.
std::string StdText(double value, const char* unit, std::int16_t tolerance) {
  const auto shown = StdPrefixedValue(value, unit, tolerance, false);
  if (!shown) throw RuntimeFailure(kInvalidArgument);
  return GeneralText(*shown, DecimalSep);
}

double StdValue(double value, std::int16_t tolerance) {
  const auto v = NearestStdValue(value, tolerance);
  if (!v) throw RuntimeFailure(kInvalidArgument);
  return *v;
}

// The loss of one coupling capacitor C at f in a Z0 line.
double CapLoss(double fHz, double C, double Z0) { return SeriesXInsertionLoss(ReactanceC(fHz, C), Z0); }

double Square(double x) { return chk::Mul(x, x); }

BiasStatus MathErrorStatus() {
  BiasStatus s;
  s.sounds.push_back("ding.wav");
  ShowPanel(s.panel2, kMathError, "red");
  return s;
}

}  // namespace

const std::array<float, 4>& LossPerElementTable() {
  static const std::array<float, 4> table = {0.1f, 0.25f, 0.5f, 0.01f};
  return table;
}

const std::array<const char*, 4>& FreqUnitNames() {
  static const std::array<const char*, 4> names = {"GHz", "MHz", "kHz", "Hz"};
  return names;
}

std::string TjCautionText(const std::string& limitText) { return "Caution: Tj > " + limitText + " \u00B0C. "; }

const char* const kCbNoteText =
    "While the value of bypass capacitor, Cb, shown is completely adequate for this RF operating frequency, "
    "maximizing Third Order Incercept Point (IP3, TOI) may require additional bypassing with large value "
    "capacitors to suppress low frequency intermodulation (IM) components.";

// ------------------------------------------------------------ voltage biased

VBiasRun RunVoltageBias(const VBiasInputs& in, const BiasSettings& settings, VBiasFields& f) {
  VBiasRun run;
  f.ErrorFlag = false;

  // F2 is needed for band 2: a blank one is refused like a blank F1.
  struct Check {
    VBox box;
    const std::string& text;
    std::optional<double> minimum, maximum;
    bool zeroAllowed;
  };
  const Check checks[] = {
      {VBox::FreqLow, in.freqLow, 0.0, kHuge, false},
      {VBox::FreqHigh, in.freqHigh, Bound(in.freqLow), kHuge, false},
      {VBox::Z0, in.z0, 0.0, kHuge, false},
      {VBox::StageGain, in.stageGain, -10000.0, 10000.0, true},
  };
  for (const Check& c : checks) {
    const FieldCheck verdict = CheckBox(c.text, c.minimum, c.maximum, c.zeroAllowed);
    if (!verdict) {
      run.bad = BadBox<VBox>{c.box, verdict.message};
      return run;
    }
  }

  f.FreqLow = BoxValue(in.freqLow);
  f.FreqHigh = BoxValue(in.freqHigh);
  f.Z0Value = BoxValue(in.z0);
  const double gain = BoxValue(in.stageGain);
  if (in.lossOption >= 0 && in.lossOption < 4) f.LossPerElement = LossPerElementTable()[in.lossOption];

  const LibraryFailures failures;
  VBiasCaptions& out = run.captions;
  try {
    f.FreqLowHz = ConvertUnit(f.FreqLow, in.freqUnitCode, kToSI);
    f.FreqHighHz = ConvertUnit(f.FreqHigh, in.freqUnitCode, kToSI);
    const double L = f.LossPerElement;
    const double Z0 = f.Z0Value;
    const double F1 = f.FreqLowHz;
    const double F2 = f.FreqHighHz;

    // Every element costs L at F1.
    double Cin = CapacitanceFromX(SeriesXForLoss(L, Z0), F1);
    double Rfc = InductanceFromX(ShuntXForLoss(L, Z0), F1);
    const double Cb = CapacitanceFromX(chk::Div(Z0, settings.bypassRatio), F1);

    const bool useStd = settings.useStdValues;
    const std::int16_t T = settings.tolerance;
    if (useStd) {
      out.Cin = StdText(Cin, "F", T);
      out.CinUnits = StdPrefixedUnit(Cin, "F", T, false);
      out.RFC = StdText(Rfc, "H", T);
      out.RfcUnits = StdPrefixedUnit(Rfc, "H", T, false);
      // From here on the losses are those of the parts that are fitted.
      Cin = StdValue(Cin, T);
      Rfc = StdValue(Rfc, T);
      out.Cbypass = StdText(Cb, "F", T);
      out.CbUnits = StdPrefixedUnit(Cb, "F", T, false);
    } else {
      out.Cin = PrefixedValueText(Cin, "F", "  0.00");
      out.CinUnits = PrefixedUnitText(Cin, "F", "  0.00");
      out.RFC = PrefixedValueText(Rfc, "H", "  0.00");
      out.RfcUnits = PrefixedUnitText(Rfc, "H", "  0.00");
      out.Cbypass = PrefixedValueText(Cb, "F", "  0.0");
      out.CbUnits = PrefixedUnitText(Cb, "F", "  0.0");
    }
    out.Cout = out.Cin;
    out.CoutUnits = out.CinUnits;

    const bool anyCap = in.cinIncluded || in.coutIncluded;
    auto band = [&](double fHz, std::string& capText, std::string& rfcText, std::string& totalText,
                    std::string& gainText) {
      const double one = CapLoss(fHz, Cin, Z0);
      const double lossCin = in.cinIncluded ? one : 0.0;
      const double lossCout = in.coutIncluded ? one : 0.0;
      if (anyCap) {
        capText = FormatValue(chk::Add(lossCin, lossCout), "  0.00");
      } else {
        capText = useStd ? FormatValue(0.0, "  0.00") : std::string();
      }
      const double XL = ReactanceL(fHz, Rfc);
      const double ratio = chk::Div(Z0, chk::Mul(2.0, XL));
      const double rfcLoss = chk::Mul(10.0, Log10(chk::Add(1.0, Square(ratio))));
      rfcText = FormatValue(rfcLoss, "  0.00");
      totalText = FormatValue(chk::Add(chk::Add(rfcLoss, lossCout), lossCin), "  0.00");
      gainText = FormatValue(chk::Sub(chk::Sub(chk::Sub(gain, lossCin), lossCout), rfcLoss), "  0.00");
    };
    band(F1, out.F1CapLoss, out.F1rfcLoss, out.F1TotalLoss, out.F1OverallGain);
    band(F2, out.F2CapLoss, out.F2rfcLoss, out.F2TotalLoss, out.F2OverallGain);

    // The 3 dB are shared equally among the elements in the signal path; the
    // choke's frequency for its share stands for the network's.
    const int n = (in.cinIncluded ? 1 : 0) + (in.coutIncluded ? 1 : 0);
    const double share = n == 0 ? 3.0 : (n == 1 ? 1.5 : 1.0);
    const double f3 = InductanceFromFX(Rfc, ShuntXForLoss(share, Z0));
    out.F3dB = PrefixedValueText(f3, "Hz", "  0.00");
    out.F3dBUnits = PrefixedUnitText(f3, "Hz", "  0.00");
    for (const std::string* text : {&out.Cin, &out.RFC, &out.Cbypass, &out.F1CapLoss, &out.F1rfcLoss, &out.F2rfcLoss,
                                    &out.F1OverallGain, &out.F2OverallGain, &out.F3dB}) {
      // A formatting routine that could not show its value gave the empty text.
      if (text->empty() && text != &out.F1CapLoss) throw RuntimeFailure(kOverflow);
    }
  } catch (const RuntimeFailure&) {
    f.ErrorFlag = true;
  }
  if (f.ErrorFlag || failures.Any()) {
    f.ErrorFlag = true;
    run.captions = VBiasCaptions{};
    run.status = MathErrorStatus();
    return run;
  }

  ShowPanel(run.status.panel1, kNormal, "grn");
  run.status.bannerVisible = true;
  return run;
}

// ------------------------------------------------------------ current biased

IBiasRun RunCurrentBias(const IBiasInputs& in, const BiasSettings& settings, double tjMaxTrip,
                        const std::function<std::string()>& limitText, IBiasFields& f) {
  IBiasRun run;
  f.ErrorFlag = false;
  f.TjOverTripLow = f.TjOverTrip25 = f.TjOverTripHigh = false;

  struct Check {
    IBox box;
    const std::string& text;
    std::optional<double> minimum, maximum;
    bool zeroAllowed;
  };
  // The bounds read from other boxes are formed as each check comes up, so
  // that a box holding no number is reported by its own check.
  const Check checks[] = {
      {IBox::FreqLow, in.freqLow, 0.0, kHuge, false},
      {IBox::RFC, in.rfc, 0.0, kHuge, true},
      {IBox::Theta, in.theta, 0.0, kHuge, true},
      {IBox::dVdT, in.dVdT, -kHuge, kHuge, true},
      {IBox::VdTyp, in.vdTyp, 0.0, Bound(in.vs, 0.95), true},
      {IBox::Vs, in.vs, Bound(in.vdMax), kHuge, true},
      {IBox::VdMax, in.vdMax, Bound(in.vdTyp), Bound(in.vs), false},
      {IBox::VdMin, in.vdMin, 0.0, Bound(in.vdTyp), true},
      {IBox::TempLow, in.tempLow, -273.0, 25.0, true},
      {IBox::TempHigh, in.tempHigh, 25.0, kHuge, false},
      {IBox::IdTyp25, in.idTyp25, 0.0, kHuge, false},
      {IBox::Z0, in.z0, 0.0, kHuge, false},
  };
  for (const Check& c : checks) {
    const FieldCheck verdict = CheckBox(c.text, c.minimum, c.maximum, c.zeroAllowed);
    if (!verdict) {
      run.bad = BadBox<IBox>{c.box, verdict.message};
      return run;
    }
  }

  f.FreqLow = BoxValue(in.freqLow);
  f.Z0Value = BoxValue(in.z0);
  const double vs = BoxValue(in.vs);
  const double theta = BoxValue(in.theta);
  const double vd[3] = {BoxValue(in.vdMin), BoxValue(in.vdTyp), BoxValue(in.vdMax)};
  const double tLow = BoxValue(in.tempLow);
  const double tHigh = BoxValue(in.tempHigh);
  if (in.lossOption >= 0 && in.lossOption < 4) f.LossPerElement = LossPerElementTable()[in.lossOption];

  const LibraryFailures failures;
  IBiasCaptions& out = run.captions;
  bool outOfRegulation = false;
  bool tjCaution = false;
  try {
    double L = ConvertUnit(BoxValue(in.rfc), in.rfcUnitCode, kToSI);
    f.FreqLowHz = ConvertUnit(f.FreqLow, in.freqUnitCode, kToSI);
    const double k = chk::Div(BoxValue(in.dVdT), 1000.0);
    const double id = ConvertUnit(BoxValue(in.idTyp25), "mA", kToSI);
    const double F = f.FreqLowHz;
    const double Z0 = f.Z0Value;

    double C = CapacitanceFromX(SeriesXForLoss(f.LossPerElement, Z0), F);
    const double Cb = CapacitanceFromX(chk::Div(Z0, settings.bypassRatio), F);
    double rbias = chk::Div(chk::Sub(vs, vd[1]), id);

    const std::int16_t T = settings.tolerance;
    if (settings.useStdValues) {
      out.RfcUsed = StdText(L, "H", T);
      out.RfcUsedUnits = StdPrefixedUnit(L, "H", T, false);
      out.Rbias = StdText(rbias, "Ohm", T);
      out.RbiasUnits = StdPrefixedUnit(rbias, "Ohm", T, false);
      out.Cin = StdText(C, "F", T);
      out.CinUnits = StdPrefixedUnit(C, "F", T, false);
      out.Cbypass = StdText(Cb, "F", T);
      out.CbUnits = StdPrefixedUnit(Cb, "F", T, false);
      // The rest of the design uses the parts that are fitted.
      L = StdValue(L, T);
      rbias = StdValue(rbias, T);
      C = StdValue(C, T);
    } else {
      out.RfcUsed = PrefixedValueText(L, "H", " 0.00");
      out.RfcUsedUnits = PrefixedUnitText(L, "H", " 0.00");
      out.Rbias = PrefixedValueText(rbias, "Ohm", " 0.00");
      out.RbiasUnits = PrefixedUnitText(rbias, "Ohm", " 0.00");
      out.Cin = PrefixedValueText(C, "F", "  0.00");
      out.CinUnits = PrefixedUnitText(C, "F", "  0.00");
      out.Cbypass = PrefixedValueText(Cb, "F", "  0.0");
      out.CbUnits = PrefixedUnitText(Cb, "F", "  0.0");
    }
    out.Cout = out.Cin;
    out.CoutUnits = out.CinUnits;

    const double one = CapLoss(F, C, Z0);
    const double lossCin = in.cinIncluded ? one : 0.0;
    const double lossCout = in.coutIncluded ? one : 0.0;
    // The branch Rbias + jX across the line: |1 + Z0 / (2 (Rbias + jX))|^2.
    const double X = ReactanceL(F, L);
    const double d = chk::Mul(2.0, chk::Add(Square(X), Square(rbias)));
    const double re = chk::Add(1.0, chk::Div(chk::Mul(rbias, Z0), d));
    const double im = chk::Div(chk::Mul(X, Z0), d);
    const double biasLoss = chk::Mul(10.0, Log10(chk::Add(Square(re), Square(im))));
    out.BiasLoss = FormatValue(chk::Add(chk::Add(lossCin, lossCout), biasLoss), "  0.00");

    // Columns: T low, 25 °C, T high. A current below zero means the supply
    // cannot hold the device: it draws nothing, and nothing is dissipated.
    const double temps[3] = {tLow, 25.0, tHigh};
    bool* overTrip[3] = {&f.TjOverTripLow, &f.TjOverTrip25, &f.TjOverTripHigh};
    double pdRbias = 0.0;
    for (int col : {1, 0, 2}) {
      const double t = temps[col];
      double pd = 0.0;
      bool first = true;
      // Rows 3, 4, 5: the currents at Vd min, typ, max.
      for (int v = 0; v < 3; ++v) {
        const double drop = chk::Add(chk::Sub(vs, vd[v]), chk::Mul(chk::Sub(25.0, t), k));
        const double current = std::max(0.0, chk::Div(drop, rbias));
        const int row = 3 + v;
        std::string text = FormatValue(ConvertUnit(current, "mA", kFromSI), "  0.0");
        double shown = 0.0;
        if (!ReadBoxNumber(text, shown) || !(shown > 0.0)) {
          outOfRegulation = true;
          text = FormatValue(0.0, "  0.0");
          run.outlines[row][col] = CellOutline::Cyan;
        }
        out.grid[row][col] = text;
        const double devicePd = chk::Mul(vd[v], current);
        pd = first ? devicePd : std::max(pd, devicePd);
        first = false;
        pdRbias = std::max(pdRbias, chk::Mul(Square(current), rbias));
      }
      const double tj = chk::Add(t, chk::Mul(pd, theta));
      out.grid[1][col] = FormatValue(tj, " 0.0");
      double shownTj = 0.0;
      if (ReadBoxNumber(out.grid[1][col], shownTj) && shownTj > tjMaxTrip) {
        tjCaution = true;
        *overTrip[col] = true;
        run.outlines[1][col] = CellOutline::Red;
      }
      out.grid[2][col] = FormatValue(chk::Mul(pd, 1000.0), " 0.0");
    }
    out.PdRbias = FormatValue(chk::Mul(pdRbias, 1000.0), " 0.0");
    out.grid[0] = {in.tempLow + " \u00B0C", in.temp25 + " \u00B0C", in.tempHigh + " \u00B0C"};
    if (run.outlines[4][1] == CellOutline::None) run.outlines[4][1] = CellOutline::Blue;
    run.regulationLine = true;
    for (const std::string* text : {&out.RfcUsed, &out.Rbias, &out.Cin, &out.Cbypass, &out.BiasLoss, &out.PdRbias}) {
      if (text->empty()) throw RuntimeFailure(kOverflow);
    }
  } catch (const RuntimeFailure&) {
    f.ErrorFlag = true;
  }
  if (f.ErrorFlag || failures.Any()) {
    f.ErrorFlag = true;
    f.TjOverTripLow = f.TjOverTrip25 = f.TjOverTripHigh = false;
    IBiasRun failed;
    failed.status = MathErrorStatus();
    return failed;
  }

  BiasStatus& s = run.status;
  if (!outOfRegulation && !tjCaution) {
    ShowPanel(s.panel1, kNormal, "grn");
    s.bannerVisible = true;
  }
  if (outOfRegulation) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel1, kOutOfRegulation, "orn");
  }
  if (tjCaution) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, TjCautionText(limitText ? limitText() : GeneralText(tjMaxTrip, DecimalSep)), "yel");
  }
  return run;
}

}  // namespace rafton::bias

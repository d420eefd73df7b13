#include "bias/rfic_bias.h"

#include <algorithm>
#include <cstdint>

#include "bias/bias_steps.h"
#include "library/constants.h"
#include "library/failure_watch.h"
#include "library/math_error.h"
#include "library/math_real.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/reactance.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/std_values.h"
#include "library/tj_caution.h"
#include "library/units.h"
#include "library/units_error.h"
#include "library/validation.h"

namespace rafton::bias {

namespace {

// A standard value as plain text; throws when the tolerance code names no
// series.
std::string StdText(double value, const char* unit, const BiasSettings& settings) {
  const auto shown = StdPrefixedValue(value, unit, settings.tolerance, false);
  if (!shown) throw RuntimeFailure(kInvalidArgument);
  return GeneralText(*shown, settings.decimalSep);
}

double StdValue(double value, std::int16_t tolerance) {
  const auto v = NearestStdValue(value, tolerance);
  if (!v) throw RuntimeFailure(kInvalidArgument);
  return *v;
}

// The loss of one coupling capacitor C at f in a Z0 line.
double CapLoss(double fHz, double C, double Z0) { return SeriesXInsertionLoss(ReactanceC(fHz, C), Z0); }

double Square(double x) { return chk::Mul(x, x); }

BiasStatus RficMathErrorStatus() {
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

const char* const kCbNoteText =
    "While the value of bypass capacitor, Cb, shown is completely adequate for this RF operating frequency, "
    "maximizing Third Order Incercept Point (IP3, TOI) may require additional bypassing with large value "
    "capacitors to suppress low frequency intermodulation (IM) components.";

// ------------------------------------------------------------ voltage biased

std::span<const BoxRow<VBox, VBiasInputs>> VBoxes() {
  using In = VBiasInputs;
  static constexpr BoxRow<VBox, In> rows[] = {
      {VBox::FreqLow, "txtFreqLow", {0.0, kNoBound, false}, BoxField<&In::freqLow>},
      {VBox::FreqHigh, "txtFreqHigh", {0.0, kNoBound, false}, BoxField<&In::freqHigh>},  // from F1 up
      {VBox::Z0, "txtZ0", {0.0, kNoBound, false}, BoxField<&In::z0>},
      {VBox::StageGain, "txtStageGain", {-10000.0, 10000.0, true}, BoxField<&In::stageGain>},
  };
  return rows;
}

VBiasRun RunVoltageBias(const VBiasInputs& in, const BiasSettings& settings, VBiasFields& f) {
  const std::string& decimalSep = settings.decimalSep;
  VBiasRun run;
  f.ErrorFlag = false;

  // F2 is needed for band 2: a blank one is refused like a blank F1.
  BoxNumbers<VBox> numbers;
  const auto range = [&numbers](const BoxRow<VBox, VBiasInputs>& row) -> std::optional<BoxCheck> {
    if (row.box == VBox::FreqHigh) return Bounded(row.check, numbers.Find(VBox::FreqLow), row.check.maximum);
    return row.check;
  };
  run.bad = ReadBoxes(VBoxes(), in, numbers, range, decimalSep);
  if (run.bad) return run;

  f.FreqLow = numbers[VBox::FreqLow];
  f.FreqHigh = numbers[VBox::FreqHigh];
  f.Z0Value = numbers[VBox::Z0];
  const double gain = numbers[VBox::StageGain];
  if (in.lossOption >= 0 && in.lossOption < 4) f.LossPerElement = LossPerElementTable()[in.lossOption];

  VBiasCaptions& out = run.captions;
  const bool clean = RanWithoutFailure([&] {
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
        out.Cin = StdText(Cin, "F", settings);
        out.CinUnits = StdPrefixedUnit(Cin, "F", T, false);
        out.RFC = StdText(Rfc, "H", settings);
        out.RfcUnits = StdPrefixedUnit(Rfc, "H", T, false);
        // From here on the losses are those of the parts that are fitted.
        Cin = StdValue(Cin, T);
        Rfc = StdValue(Rfc, T);
        out.Cbypass = StdText(Cb, "F", settings);
        out.CbUnits = StdPrefixedUnit(Cb, "F", T, false);
      } else {
        out.Cin = PrefixedValueText(Cin, "F", "  0.00", decimalSep);
        out.CinUnits = PrefixedUnitText(Cin, "F", "  0.00");
        out.RFC = PrefixedValueText(Rfc, "H", "  0.00", decimalSep);
        out.RfcUnits = PrefixedUnitText(Rfc, "H", "  0.00");
        out.Cbypass = PrefixedValueText(Cb, "F", "  0.0", decimalSep);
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
          capText = FormatValue(chk::Add(lossCin, lossCout), "  0.00", decimalSep);
        } else {
          capText = useStd ? FormatValue(0.0, "  0.00", decimalSep) : std::string();
        }
        const double XL = ReactanceL(fHz, Rfc);
        const double ratio = chk::Div(Z0, chk::Mul(2.0, XL));
        const double rfcLoss = chk::Mul(10.0, Log10(chk::Add(1.0, Square(ratio))));
        rfcText = FormatValue(rfcLoss, "  0.00", decimalSep);
        totalText = FormatValue(chk::Add(chk::Add(rfcLoss, lossCout), lossCin), "  0.00", decimalSep);
        gainText = FormatValue(chk::Sub(chk::Sub(chk::Sub(gain, lossCin), lossCout), rfcLoss), "  0.00", decimalSep);
      };
      band(F1, out.F1CapLoss, out.F1rfcLoss, out.F1TotalLoss, out.F1OverallGain);
      band(F2, out.F2CapLoss, out.F2rfcLoss, out.F2TotalLoss, out.F2OverallGain);

      // The 3 dB are shared equally among the elements in the signal path; the
      // choke's frequency for its share stands for the network's.
      const int n = (in.cinIncluded ? 1 : 0) + (in.coutIncluded ? 1 : 0);
      const double share = n == 0 ? 3.0 : (n == 1 ? 1.5 : 1.0);
      const double f3 = InductanceFromFX(Rfc, ShuntXForLoss(share, Z0));
      out.F3dB = PrefixedValueText(f3, "Hz", "  0.00", decimalSep);
      out.F3dBUnits = PrefixedUnitText(f3, "Hz", "  0.00");
      for (const std::string* text : {&out.Cin, &out.RFC, &out.Cbypass, &out.F1CapLoss, &out.F1rfcLoss, &out.F2rfcLoss,
                                      &out.F1OverallGain, &out.F2OverallGain, &out.F3dB}) {
        // A formatting routine that could not show its value gave the empty text.
        if (text->empty() && text != &out.F1CapLoss) throw RuntimeFailure(kOverflow);
      }
    } catch (const RuntimeFailure&) {
      f.ErrorFlag = true;
    }
  });
  if (f.ErrorFlag || !clean) {
    f.ErrorFlag = true;
    run.captions = VBiasCaptions{};
    run.status = RficMathErrorStatus();
    return run;
  }

  ShowPanel(run.status.panel1, kNormal, "grn");
  run.status.bannerVisible = true;
  return run;
}

// ------------------------------------------------------------ current biased

std::span<const BoxRow<IBox, IBiasInputs>> IBoxes() {
  // The bounds of the drain voltages come from each other's boxes as each
  // check comes up; the figures here are the fixed ones.
  using In = IBiasInputs;
  static constexpr BoxRow<IBox, In> rows[] = {
      {IBox::FreqLow, "txtFreqLow", {0.0, kNoBound, false}, BoxField<&In::freqLow>},
      {IBox::RFC, "txtRFC", {0.0, kNoBound, true}, BoxField<&In::rfc>},
      {IBox::Theta, "txtTheta", {0.0, kNoBound, true}, BoxField<&In::theta>},
      {IBox::dVdT, "txtdVdT", {-kNoBound, kNoBound, true}, BoxField<&In::dVdT>},
      {IBox::VdTyp, "txtVdTyp", {0.0, kNoBound, true}, BoxField<&In::vdTyp>},
      {IBox::Vs, "txtVs", {0.0, kNoBound, true}, BoxField<&In::vs>},
      {IBox::VdMax, "txtVdMax", {0.0, kNoBound, false}, BoxField<&In::vdMax>},
      {IBox::VdMin, "txtVdMin", {0.0, kNoBound, true}, BoxField<&In::vdMin>},
      {IBox::TempLow, "txtTempLow", {-273.0, 25.0, true}, BoxField<&In::tempLow>},
      {IBox::TempHigh, "txtTempHigh", {25.0, kNoBound, false}, BoxField<&In::tempHigh>},
      {IBox::IdTyp25, "txtIdTyp25", {0.0, kNoBound, false}, BoxField<&In::idTyp25>},
      {IBox::Z0, "txtZ0", {0.0, kNoBound, false}, BoxField<&In::z0>},
  };
  return rows;
}

namespace {

// The bounds the drain voltages and the supply take from each other's boxes:
// Vd typ at most 95 % of the supply, the supply at least Vd max, Vd max
// between Vd typ and the supply, and Vd min at most Vd typ.
constexpr BoundRule<IBox> kCurrentBiasBounds[] = {
    {IBox::VdTyp, BoundEnd::Maximum, IBox::Vs, 0.95},
    {IBox::Vs, BoundEnd::Minimum, IBox::VdMax},
    {IBox::VdMax, BoundEnd::Minimum, IBox::VdTyp},
    {IBox::VdMax, BoundEnd::Maximum, IBox::Vs},
    {IBox::VdMin, BoundEnd::Maximum, IBox::VdTyp},
};

// The boxes in order: the first that fails ends the run, and those that pass
// leave their numbers. A bound read from another box is formed as its check
// comes up: from the number of a box checked before, or from the text of one
// still to come, so that a box holding no number is reported by its own check.
std::optional<BadBox<IBox>> CheckCurrentBiasBoxes(const IBiasInputs& in, BoxNumbers<IBox>& numbers,
                                                  const std::string& decimalSep) {
  const auto range = [&in, &numbers, &decimalSep](const BoxRow<IBox, IBiasInputs>& row) {
    return RuleBounded(row, kCurrentBiasBounds, IBoxes(), in, numbers, decimalSep);
  };
  return ReadBoxes(IBoxes(), in, numbers, range, decimalSep);
}

// The boxes that passed their checks, as the run uses them: volts, °C, K/W,
// the choke in the RFC box's unit, the current in mA and the drift in mV/°C.
struct CurrentBiasData {
  double vs = 0.0;
  double theta = 0.0;
  double vd[3] = {};  // Vd min, typ, max
  double tLow = 0.0;
  double tHigh = 0.0;
  double rfc = 0.0;
  double idTyp25 = 0.0;
  double dVdT = 0.0;
};

CurrentBiasData ReadCurrentBias(const IBiasInputs& in, const BoxNumbers<IBox>& numbers, IBiasFields& f) {
  f.FreqLow = numbers[IBox::FreqLow];
  f.Z0Value = numbers[IBox::Z0];
  CurrentBiasData data;
  data.vs = numbers[IBox::Vs];
  data.theta = numbers[IBox::Theta];
  data.vd[0] = numbers[IBox::VdMin];
  data.vd[1] = numbers[IBox::VdTyp];
  data.vd[2] = numbers[IBox::VdMax];
  data.tLow = numbers[IBox::TempLow];
  data.tHigh = numbers[IBox::TempHigh];
  data.rfc = numbers[IBox::RFC];
  data.idTyp25 = numbers[IBox::IdTyp25];
  data.dVdT = numbers[IBox::dVdT];
  if (in.lossOption >= 0 && in.lossOption < 4) f.LossPerElement = LossPerElementTable()[in.lossOption];
  return data;
}

// The parts of the design as the rest of the run uses them: the fitted
// standard values in standard-value mode, the designed ones otherwise.
struct CurrentBiasParts {
  double L = 0.0;      // H
  double C = 0.0;      // F, each coupling capacitor
  double rbias = 0.0;  // ohms
};

// The choke, the bias resistor and the capacitors, and their captions.
CurrentBiasParts DesignCurrentBias(const IBiasInputs& in, const BiasSettings& settings, const CurrentBiasData& data,
                                   IBiasFields& f, IBiasCaptions& out) {
  const std::string& decimalSep = settings.decimalSep;
  CurrentBiasParts p;
  p.L = ConvertUnit(data.rfc, in.rfcUnitCode, kToSI);
  f.FreqLowHz = ConvertUnit(f.FreqLow, in.freqUnitCode, kToSI);
  const double id = ConvertUnit(data.idTyp25, "mA", kToSI);
  const double F = f.FreqLowHz;
  const double Z0 = f.Z0Value;

  p.C = CapacitanceFromX(SeriesXForLoss(f.LossPerElement, Z0), F);
  const double Cb = CapacitanceFromX(chk::Div(Z0, settings.bypassRatio), F);
  p.rbias = chk::Div(chk::Sub(data.vs, data.vd[1]), id);

  const std::int16_t T = settings.tolerance;
  if (settings.useStdValues) {
    out.RfcUsed = StdText(p.L, "H", settings);
    out.RfcUsedUnits = StdPrefixedUnit(p.L, "H", T, false);
    out.Rbias = StdText(p.rbias, "Ohm", settings);
    out.RbiasUnits = StdPrefixedUnit(p.rbias, "Ohm", T, false);
    out.Cin = StdText(p.C, "F", settings);
    out.CinUnits = StdPrefixedUnit(p.C, "F", T, false);
    out.Cbypass = StdText(Cb, "F", settings);
    out.CbUnits = StdPrefixedUnit(Cb, "F", T, false);
    // The rest of the design uses the parts that are fitted.
    p.L = StdValue(p.L, T);
    p.rbias = StdValue(p.rbias, T);
    p.C = StdValue(p.C, T);
  } else {
    out.RfcUsed = PrefixedValueText(p.L, "H", " 0.00", decimalSep);
    out.RfcUsedUnits = PrefixedUnitText(p.L, "H", " 0.00");
    out.Rbias = PrefixedValueText(p.rbias, "Ohm", " 0.00", decimalSep);
    out.RbiasUnits = PrefixedUnitText(p.rbias, "Ohm", " 0.00");
    out.Cin = PrefixedValueText(p.C, "F", "  0.00", decimalSep);
    out.CinUnits = PrefixedUnitText(p.C, "F", "  0.00");
    out.Cbypass = PrefixedValueText(Cb, "F", "  0.0", decimalSep);
    out.CbUnits = PrefixedUnitText(Cb, "F", "  0.0");
  }
  out.Cout = out.Cin;
  out.CoutUnits = out.CinUnits;
  return p;
}

// The insertion loss of the capacitors in the path and of the bias branch
// Rbias + jX across the line: |1 + Z0 / (2 (Rbias + jX))|^2.
void ShowBiasLoss(const IBiasInputs& in, const CurrentBiasParts& p, const IBiasFields& f, IBiasCaptions& out,
                  const std::string& decimalSep) {
  const double F = f.FreqLowHz;
  const double Z0 = f.Z0Value;
  const double one = CapLoss(F, p.C, Z0);
  const double lossCin = in.cinIncluded ? one : 0.0;
  const double lossCout = in.coutIncluded ? one : 0.0;
  const double X = ReactanceL(F, p.L);
  const double d = chk::Mul(2.0, chk::Add(Square(X), Square(p.rbias)));
  const double re = chk::Add(1.0, chk::Div(chk::Mul(p.rbias, Z0), d));
  const double im = chk::Div(chk::Mul(X, Z0), d);
  const double biasLoss = chk::Mul(10.0, Log10(chk::Add(Square(re), Square(im))));
  out.BiasLoss = FormatValue(chk::Add(chk::Add(lossCin, lossCout), biasLoss), "  0.00", decimalSep);
}

// What the temperature table found.
struct CurrentBiasTable {
  bool outOfRegulation = false;
  bool tjCaution = false;
};

// Columns T low, 25 °C, T high; rows Tj, Pd and the currents at Vd min, typ
// and max. A current below zero means the supply cannot hold the device: it
// draws nothing, and nothing is dissipated.
CurrentBiasTable AnalyseCurrentBias(const IBiasInputs& in, const CurrentBiasData& data, const CurrentBiasParts& p,
                                    double tjMaxTrip, IBiasFields& f, IBiasRun& run, const std::string& decimalSep) {
  IBiasCaptions& out = run.captions;
  CurrentBiasTable table;
  const double k = chk::Div(data.dVdT, 1000.0);
  const double temps[3] = {data.tLow, 25.0, data.tHigh};
  bool* overTrip[3] = {&f.TjOverTripLow, &f.TjOverTrip25, &f.TjOverTripHigh};
  double pdRbias = 0.0;
  for (int col : {1, 0, 2}) {
    const double t = temps[col];
    double pd = 0.0;
    bool first = true;
    // Rows 3, 4, 5: the currents at Vd min, typ, max.
    for (int v = 0; v < 3; ++v) {
      const double drop = chk::Add(chk::Sub(data.vs, data.vd[v]), chk::Mul(chk::Sub(25.0, t), k));
      const double current = std::max(0.0, chk::Div(drop, p.rbias));
      const int row = 3 + v;
      std::string text = FormatValue(ConvertUnit(current, "mA", kFromSI), "  0.0", decimalSep);
      double shown = 0.0;
      if (!ReadBoxNumber(text, decimalSep, shown) || !(shown > 0.0)) {
        table.outOfRegulation = true;
        text = FormatValue(0.0, "  0.0", decimalSep);
        run.outlines[row][col] = CellOutline::Cyan;
      }
      out.grid[row][col] = text;
      const double devicePd = chk::Mul(data.vd[v], current);
      pd = first ? devicePd : std::max(pd, devicePd);
      first = false;
      pdRbias = std::max(pdRbias, chk::Mul(Square(current), p.rbias));
    }
    const double tj = chk::Add(t, chk::Mul(pd, data.theta));
    out.grid[1][col] = FormatValue(tj, " 0.0", decimalSep);
    double shownTj = 0.0;
    if (ReadBoxNumber(out.grid[1][col], decimalSep, shownTj) && shownTj > tjMaxTrip) {
      table.tjCaution = true;
      *overTrip[col] = true;
      run.outlines[1][col] = CellOutline::Red;
    }
    out.grid[2][col] = FormatValue(chk::Mul(pd, 1000.0), " 0.0", decimalSep);
  }
  out.PdRbias = FormatValue(chk::Mul(pdRbias, 1000.0), " 0.0", decimalSep);
  out.grid[0] = {in.tempLow + " \u00B0C", in.temp25 + " \u00B0C", in.tempHigh + " \u00B0C"};
  if (run.outlines[4][1] == CellOutline::None) run.outlines[4][1] = CellOutline::Blue;
  run.regulationLine = true;
  return table;
}

// The status of a run that went through: "Normal" with the banner, the
// out-of-regulation warning, the Tj caution.
BiasStatus CurrentBiasStatus(const CurrentBiasTable& table, const std::string& limitText) {
  BiasStatus s;
  if (!table.outOfRegulation && !table.tjCaution) {
    ShowPanel(s.panel1, kNormal, "grn");
    s.bannerVisible = true;
  }
  if (table.outOfRegulation) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel1, kOutOfRegulation, "orn");
  }
  if (table.tjCaution) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, TjCaution(limitText), "yel");
  }
  return s;
}

}  // namespace

IBiasRun RunCurrentBias(const IBiasInputs& in, const BiasSettings& settings, double tjMaxTrip,
                        const std::function<std::string()>& limitText, IBiasFields& f) {
  IBiasRun run;
  f.ErrorFlag = false;
  f.TjOverTripLow = f.TjOverTrip25 = f.TjOverTripHigh = false;
  BoxNumbers<IBox> numbers;
  run.bad = CheckCurrentBiasBoxes(in, numbers, settings.decimalSep);
  if (run.bad) return run;

  const CurrentBiasData data = ReadCurrentBias(in, numbers, f);
  CurrentBiasTable table;
  const bool clean = RanWithoutFailure([&] {
    try {
      const CurrentBiasParts parts = DesignCurrentBias(in, settings, data, f, run.captions);
      ShowBiasLoss(in, parts, f, run.captions, settings.decimalSep);
      table = AnalyseCurrentBias(in, data, parts, tjMaxTrip, f, run, settings.decimalSep);
      const IBiasCaptions& out = run.captions;
      for (const std::string* text : {&out.RfcUsed, &out.Rbias, &out.Cin, &out.Cbypass, &out.BiasLoss, &out.PdRbias}) {
        // A formatting routine that could not show its value gave the empty text.
        if (text->empty()) throw RuntimeFailure(kOverflow);
      }
    } catch (const RuntimeFailure&) {
      f.ErrorFlag = true;
    }
  });
  if (f.ErrorFlag || !clean) {
    f.ErrorFlag = true;
    f.TjOverTripLow = f.TjOverTrip25 = f.TjOverTripHigh = false;
    IBiasRun failed;
    failed.status = RficMathErrorStatus();
    return failed;
  }
  run.status = CurrentBiasStatus(table, table.tjCaution ? (limitText ? limitText() : GeneralText(tjMaxTrip, settings.decimalSep))
                                                        : std::string());
  return run;
}

}  // namespace rafton::bias

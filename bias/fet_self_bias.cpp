#include "bias/fet_self_bias.h"

#include <algorithm>
#include <cmath>

#include "bias/bias_steps.h"
#include "library/failure_watch.h"
#include "library/math_error.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/std_values.h"
#include "library/tj_caution.h"
#include "library/units.h"
#include "library/units_error.h"
#include "library/validation.h"

namespace rafton::bias {

namespace {

constexpr const char* kDegC = " \u00B0C";

// The single-precision step the design's numbers are held at.
float Single(double x) { return chk::ToSingle(x); }

FieldCheck TooHigh(double bound) { return FieldCheck::Fail("Input value too high.  Must be < " + PlainNumberText(bound)); }

// Idss of a device at a case temperature: the data sheet value holds at the
// nominal case temperature and moves linearly with the tempco.
float IdssAt(float idssNominal, float tempco, float caseTemp, float nominalTemp) {
  return Single(static_cast<double>(idssNominal) *
                (1.0 + static_cast<double>(tempco) * (static_cast<double>(caseTemp) - nominalTemp)));
}

// A resistor as the window shows it and the value the analysis then uses:
// the nearest standard value (its prefixed number and unit) when the
// settings ask for it, else the exact value in ohms.
struct ShownResistor {
  std::string text, units;
  float used = 0;
};

ShownResistor ShowResistor(float R, const FetBiasSettings& settings) {
  const std::string& decimalSep = settings.decimalSep;
  ShownResistor shown;
  if (!settings.useStdValues) {
    shown.text = FormatValue(R, "0.0", decimalSep);
    shown.units = "Ohms";
    shown.used = R;
    return shown;
  }
  const auto value = StdPrefixedValue(R, "Ohm", settings.tolerance, false);
  if (!value) throw RuntimeFailure(kInvalidArgument);
  shown.text = GeneralText(*value, settings.decimalSep);
  shown.units = StdPrefixedUnit(R, "Ohm", settings.tolerance, false);
  shown.used = Single(ConvertUnit(*value, shown.units, kToSI));
  return shown;
}

FetBiasStatus FetMathErrorStatus() {
  FetBiasStatus s;
  s.sounds.push_back("ding.wav");
  s.panel2 = {true, kFetMathError, "red"};
  return s;
}

// A run that ended in a failure shows nothing of the design.
void ClearResults(FetBiasRun& run) {
  run.captions = FetBiasCaptions{};
  run.tjOutlined = {};
  run.design = FetBiasDesign{};
  run.analysed = false;
}

}  // namespace

double SelfBiasCurrent(double R, double Vp, double Idss) {
  if (!(Vp < 0.0) || !(Idss > 0.0)) throw RuntimeFailure(kInvalidArgument);
  const double minusVp = -Vp;
  const double B = chk::Add(chk::Div(chk::Mul(2.0, R), minusVp), chk::Div(1.0, Idss));
  const double root =
      chk::Sqrt(chk::Add(chk::Div(1.0, chk::Mul(Idss, Idss)), chk::Div(chk::Mul(4.0, R), chk::Mul(minusVp, Idss))));
  return chk::Div(chk::Mul(chk::Sub(B, root), chk::Mul(Vp, Vp)), chk::Mul(2.0, chk::Mul(R, R)));
}

FetBiasStatus UpdateStatusPanels(const FetBiasFlags& f, const std::string& libraryErrorText) {
  FetBiasStatus s;
  if (!f.ErrorFlag && !f.ErrorFlag2 && !f.CautionFlag && !f.WarningFlag) {
    s.panel1 = {true, kFetNormal, "grn"};
    s.bannerVisible = true;
  }
  if (f.CautionFlag) {
    s.sounds.push_back("ding.wav");
    s.panel1 = {true, f.CautionText, "yel"};
  }
  if (f.WarningFlag) {
    s.sounds.push_back("ding.wav");
    s.panel2 = {true, f.WarningText, "orn"};
  }
  if (f.ErrorFlag || f.ErrorFlag2) {
    s.sounds.push_back("laser.wav");
    s.panel3 = {true, f.ErrorText + "   " + libraryErrorText, "red"};
  }
  return s;
}

namespace {

// Idss and Vp of the three devices (minimum, typical, maximum) at the three
// case temperatures.
void DeviceOverTemperature(const FetBiasData& d, FetBiasDesign& x) {
  const float nominal = d.CaseTemp[1];
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) x.IdssCase[i][j] = IdssAt(d.IdssNominal[i], d.IdssTempco, d.CaseTemp[j], nominal);
  }
  for (int j = 0; j < 3; ++j) {
    const double drift = (static_cast<double>(d.CaseTemp[j]) - nominal) * d.VpTempco;
    for (int k = 0; k < 3; ++k) {
      const double r = d.VpSpecMode ? chk::Div(d.VpSpecPoint, x.IdssCase[k][j]) : static_cast<double>(d.VpSpecPoint);
      x.VpCase[k][j] = Single(chk::Add(chk::Div(d.VpPrime[k], chk::Sub(1.0, chk::Sqrt(r))), drift));
    }
  }
}

// Source resistor for the target current of the typical device.
float DesignRs(const FetBiasData& d, const FetBiasDesign& x) {
  return Single(chk::Div(chk::Mul(chk::Sub(1.0, chk::Sqrt(chk::Div(d.IdTarget, x.IdssCase[1][1]))),
                                  -static_cast<double>(x.VpCase[1][1])),
                         d.IdTarget));
}

// The design point with the fitted Rs (Vgs, the drain resistor and Vds), with
// their captions and the cautions and warnings they raise. Returns the
// design current in amperes.
double DesignPoint(const FetBiasData& d, const FetBiasSettings& settings, float Rs, FetBiasRun& run) {
  const std::string& decimalSep = settings.decimalSep;
  FetBiasFlags& f = run.flags;
  FetBiasCaptions& out = run.captions;
  FetBiasDesign& x = run.design;
  const ShownResistor rs = ShowResistor(Rs, settings);
  out.Rs = rs.text;
  out.RsUnits = rs.units;
  x.RsDesign = rs.used;

  const double id = SelfBiasCurrent(x.RsDesign, x.VpCase[1][1], x.IdssCase[1][1]);
  x.IdCase[1][1][1] = id;
  x.VgsDesign = Single(chk::Mul(-id, x.RsDesign));
  if (x.VgsDesign > 0) {
    f.CautionFlag = true;
    f.CautionText = kVgsPositive;
  }
  out.Vgs = FormatValue(x.VgsDesign, "0.000", decimalSep);

  // Drain resistor: what the supply has left above the source, less the
  // target Vds, is dropped across Rd.
  const float S = Single(static_cast<double>(d.Vdd) + x.VgsDesign);
  x.RdDesign = 0;
  if (!d.RdIncluded) {
    out.RdUnits.reset();
    x.VdsDesign = S;
    if (S <= 0) {
      f.CautionFlag = true;
      f.CautionText = kVdsLowNoRd;
    }
  } else if (S >= d.VdsTarget) {
    const float Rd = Single(chk::Div(static_cast<double>(S) - d.VdsTarget, id));
    if (Rd < 0) {
      f.WarningFlag = true;
      f.WarningText = kRdNegative;
      x.RdDesign = Rd;
      out.RdUnits = "";
    } else {
      const ShownResistor rd = ShowResistor(Rd, settings);
      out.Rd = rd.text;
      out.RdUnits = rd.units;
      x.RdDesign = rd.used;
    }
    x.VdsDesign = Single(chk::Sub(S, chk::Mul(x.RdDesign, id)));
  } else {
    out.Rd = FormatValue(0.0, "0.0", decimalSep);
    out.RdUnits = "Ohms";
    x.VdsDesign = S;
    if (S > 0) {
      f.CautionFlag = true;
      f.CautionText = kVddTooLowForVds;
    } else {
      f.WarningFlag = true;
      f.WarningText = kVdsLowRdZero;
    }
  }
  out.VdsCalc = FormatValue(x.VdsDesign, "0.00", decimalSep);
  return id;
}

// The fitted resistors over the 27 corners of device and case temperature,
// and the least Vds among them.
void AnalyseCorners(const FetBiasData& d, FetBiasDesign& x) {
  x.WorstVds = 0;
  bool first = true;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) {
        const double current = SelfBiasCurrent(x.RsDesign, x.VpCase[k][j], x.IdssCase[i][j]);
        x.IdCase[j][i][k] = current;
        x.VdsCase[j][i][k] =
            Single(chk::Sub(chk::Sub(d.Vdd, chk::Mul(current, x.RsDesign)), chk::Mul(x.RdDesign, current)));
        x.WorstVds = first ? x.VdsCase[j][i][k] : std::min(x.WorstVds, x.VdsCase[j][i][k]);
        first = false;
      }
    }
  }
}

// The typical device over case temperature: Id, Pd and Tj in the grid, each
// Tj at or above the limit outlined, and the caution naming the limit.
void ShowTemperatureTable(const FetBiasData& d, const FetBiasSettings& settings,
                          const std::function<std::string()>& limitText, FetBiasRun& run) {
  const std::string& decimalSep = settings.decimalSep;
  const FetBiasDesign& x = run.design;
  FetBiasCaptions& out = run.captions;
  for (int k = 0; k < 3; ++k) out.VpCalc[k] = FormatValue(x.VpCase[k][1], "0.00", decimalSep);
  bool tjCaution = false;
  for (int j = 0; j < 3; ++j) {
    const double id1 = x.IdCase[j][1][1];
    const double pd = std::fabs(chk::Mul(x.VdsCase[j][1][1], id1));
    const double tj = chk::Add(d.CaseTemp[j], chk::Mul(d.ThetaJc, pd));
    out.grid[0][j] = d.CaseTempTexts[j] + kDegC;
    out.grid[1][j] = FormatValue(chk::Mul(id1, 1000.0), "0.0", decimalSep);
    out.grid[2][j] = FormatValue(chk::Mul(pd, 1000.0), "0", decimalSep);
    out.grid[3][j] = FormatValue(tj, "0", decimalSep);
    if (tj >= settings.tjMaxTrip) {
      tjCaution = true;
      run.tjOutlined[j] = true;
    }
  }
  if (tjCaution) {
    run.flags.CautionFlag = true;
    run.flags.CautionText += TjCaution(limitText ? limitText() : GeneralText(settings.tjMaxTrip, settings.decimalSep));
  }
}

}  // namespace

FetBiasRun DesignFetBias(const FetBiasData& d, const FetBiasSettings& settings,
                         const std::function<std::string()>& limitText) {
  const std::string& decimalSep = settings.decimalSep;
  FetBiasRun run;
  FetBiasFlags& f = run.flags;
  FetBiasCaptions& out = run.captions;
  bool rsNegative = false;
  const bool clean = RanWithoutFailure([&] {
    try {
      DeviceOverTemperature(d, run.design);
      const float Rs = DesignRs(d, run.design);
      if (Rs < 0) {
        rsNegative = true;
      } else {
        const double id = DesignPoint(d, settings, Rs, run);
        AnalyseCorners(d, run.design);
        ShowTemperatureTable(d, settings, limitText, run);
        out.IdCalc = FormatValue(chk::Mul(id, 1000.0), "0.0", decimalSep);
        // The worst corner is whichever of the 27 leaves the least Vds, not one
        // fixed corner: which one it is depends on the signs of the tempcos.
        if (run.design.WorstVds < 0) {
          f.WarningFlag = true;
          f.WarningText = kWorstVdsNegative;
        }
        for (const std::string* text : {&out.Rs, &out.Vgs, &out.VdsCalc, &out.IdCalc}) {
          // A formatting routine that could not show its value gave the empty text.
          if (text->empty()) throw RuntimeFailure(kOverflow);
        }
        run.analysed = true;
      }
    } catch (const RuntimeFailure&) {
      f.SkipStatusUpdate = true;
    }
  });
  if (f.SkipStatusUpdate || !clean) {
    f.SkipStatusUpdate = true;
    ClearResults(run);
    run.status = FetMathErrorStatus();
    return run;
  }
  if (rsNegative) {
    // A negative Rs cannot be fitted: nothing after it has a meaning.
    f = FetBiasFlags{};
    f.ErrorFlag = true;
    f.ErrorText = kRsNegative;
    ClearResults(run);
  }
  run.status = UpdateStatusPanels(f);
  return run;
}

std::span<const BoxRow<FetBox, FetBiasInputs>> FetBoxes() {
  // The bounds named by other boxes are read as each check comes up; the
  // figures here are the fixed ones.
  using In = FetBiasInputs;
  static constexpr BoxRow<FetBox, In> rows[] = {
      {FetBox::Vdd, "txtVdd", {0.0, 1000.0, false}, BoxField<&In::vdd>},
      {FetBox::VdsTarget, "txtVdsTarget", {0.0, 1000.0, false}, BoxField<&In::vdsTarget>},
      {FetBox::Vp0, "txtVp(0)", {-100.0, 0.0, false}, BoxElement<&In::vp, 0>},
      {FetBox::Vp1, "txtVp(1)", {-100.0, 0.0, false}, BoxElement<&In::vp, 1>},
      {FetBox::Vp2, "txtVp(2)", {-100.0, 0.0, false}, BoxElement<&In::vp, 2>},
      {FetBox::VpSpec, "txtVpSpec", {0.0, 1000.0, true}, BoxField<&In::vpSpec>},
      {FetBox::VpTempco, "txtVpTempco", {-1000.0, 1000.0, true}, BoxField<&In::vpTempco>},
      {FetBox::Idss0, "txtIdss(0)", {0.0, 10000.0, false}, BoxElement<&In::idss, 0>},
      {FetBox::Idss1, "txtIdss(1)", {0.0, 10000.0, false}, BoxElement<&In::idss, 1>},
      {FetBox::Idss2, "txtIdss(2)", {0.0, 10000.0, false}, BoxElement<&In::idss, 2>},
      {FetBox::IdssTempco, "txtIdssTempco", {-10000.0, 10000.0, true}, BoxField<&In::idssTempco>},
      {FetBox::IdTarget, "txtIdTarget", {0.0, 10000.0, false}, BoxField<&In::idTarget>},
      {FetBox::Theta, "txtTheta", {0.0, 5000.0, true}, BoxField<&In::theta>},
      {FetBox::Tcase0, "txtTcase(0)", {-273.0, 200.0, true}, BoxElement<&In::tcase, 0>},
      {FetBox::Tcase2, "txtTcase(2)", {-273.0, 200.0, false}, BoxElement<&In::tcase, 2>},
  };
  return rows;
}

namespace {

// The bounds one box takes from another: the Vds target at least 1 mV below
// the supply, the three pinch-off voltages and the three Idss in order, the
// Id target at most 99.99 % of the typical Idss, and the case temperatures
// either side of the nominal one, which has no row and so gives no bound when
// it holds no number.
constexpr BoundRule<FetBox> kFetBounds[] = {
    {FetBox::VdsTarget, BoundEnd::Maximum, FetBox::Vdd, 1.0, -0.001},
    {FetBox::Vp0, BoundEnd::Maximum, FetBox::Vp1},
    {FetBox::Vp1, BoundEnd::Minimum, FetBox::Vp0},
    {FetBox::Vp1, BoundEnd::Maximum, FetBox::Vp2},
    {FetBox::Vp2, BoundEnd::Minimum, FetBox::Vp1},
    {FetBox::Idss1, BoundEnd::Minimum, FetBox::Idss0},
    {FetBox::Idss1, BoundEnd::Maximum, FetBox::Idss2},
    {FetBox::Idss2, BoundEnd::Minimum, FetBox::Idss1},
    {FetBox::IdTarget, BoundEnd::Maximum, FetBox::Idss1, 0.9999},
    {FetBox::Tcase0, BoundEnd::Maximum, FetBox::Tcase1},
    {FetBox::Tcase2, BoundEnd::Minimum, FetBox::Tcase1},
};

FetBiasRun FetRunSteps(const FetBiasInputs& in, const FetBiasSettings& settings,
                       const std::function<std::string()>& limitText) {
  const std::string& decimalSep = settings.decimalSep;
  FetBiasRun run;
  auto fail = [&run](FetBox box, const FieldCheck& verdict) {
    run.bad = BadBox<FetBox>{box, verdict.message};
    return run;
  };

  // The nominal case temperature, which the window keeps fixed, is not
  // checked: it is read once, before the checks, and its number stands with
  // theirs for the bounds of the other two and for the design.
  BoxNumbers<FetBox> numbers;
  if (const std::optional<double> nominalTemp = Bound(in.tcase[1], decimalSep))
    numbers.Set(FetBox::Tcase1, *nominalTemp);
  const auto range = [&in, &decimalSep, &numbers](const BoxRow<FetBox, FetBiasInputs>& row) {
    return RuleBounded(row, kFetBounds, FetBoxes(), in, numbers, decimalSep);
  };
  // A hidden Vds target (Rd out of the circuit) is neither checked nor read.
  std::vector<BoxRow<FetBox, FetBiasInputs>> rows;
  for (const BoxRow<FetBox, FetBiasInputs>& row : FetBoxes())
    if (row.box != FetBox::VdsTarget || in.rdIncluded) rows.push_back(row);
  // The test point of V'p is checked as soon as its own box has passed: at
  // 100 % of Idss the data-sheet test point is Idss itself, where V'p would be
  // the pinch-off voltage divided by zero.
  const auto afterVpSpec =
      std::find_if(rows.begin(), rows.end(), [](const BoxRow<FetBox, FetBiasInputs>& row) {
        return row.box == FetBox::VpSpec;
      }) + 1;
  if (auto bad = ReadBoxes<FetBox, FetBiasInputs>({rows.begin(), afterVpSpec}, in, numbers, range, decimalSep))
    return fail(bad->box, {false, bad->message});
  if (!in.vpSpecMode && Single(Single(numbers[FetBox::VpSpec]) / 100.0) >= 1.0f)
    return fail(FetBox::VpSpec, TooHigh(100.0));
  if (auto bad = ReadBoxes<FetBox, FetBiasInputs>({afterVpSpec, rows.end()}, in, numbers, range, decimalSep))
    return fail(bad->box, {false, bad->message});

  constexpr FetBox kVp[] = {FetBox::Vp0, FetBox::Vp1, FetBox::Vp2};
  constexpr FetBox kIdss[] = {FetBox::Idss0, FetBox::Idss1, FetBox::Idss2};
  constexpr FetBox kTcase[] = {FetBox::Tcase0, FetBox::Tcase1, FetBox::Tcase2};
  FetBiasData d;
  try {
    for (int i = 0; i < 3; ++i) {
      d.VpPrime[i] = Single(numbers[kVp[i]]);
      d.IdssNominal[i] = Single(numbers[kIdss[i]]);
      d.CaseTemp[i] = Single(numbers[kTcase[i]]);
      d.CaseTempTexts[i] = in.tcase[i];
    }
    d.VpSpecPoint = Single(numbers[FetBox::VpSpec]);
    d.VpTempco = Single(numbers[FetBox::VpTempco]);
    d.IdssTempco = Single(numbers[FetBox::IdssTempco]);
    d.ThetaJc = Single(numbers[FetBox::Theta]);
    d.Vdd = Single(numbers[FetBox::Vdd]);
    d.VdsTarget = in.rdIncluded ? Single(numbers[FetBox::VdsTarget]) : 0.0f;
    d.IdTarget = Single(numbers[FetBox::IdTarget]);
  } catch (const RuntimeFailure& failure) {
    // Only the nominal case temperature goes unchecked; without a number in
    // it there is nothing to design.
    run.flags.ErrorFlag = true;
    run.flags.ErrorText = ErrorText("Error B6/0-", failure.number());
    run.status = UpdateStatusPanels(run.flags);
    return run;
  }
  d.RdIncluded = in.rdIncluded;
  d.VpSpecMode = in.vpSpecMode;
  d.VpTempco = Single(d.VpTempco / 1000.0);
  d.IdTarget = Single(d.IdTarget / 1000.0);
  d.IdssTempco = Single(d.IdssTempco / 100.0);
  for (float& idss : d.IdssNominal) idss = Single(idss / 1000.0);
  d.VpSpecPoint = Single(d.VpSpecPoint / (d.VpSpecMode ? 1000.0 : 100.0));

  if (d.VpSpecMode) {
    // A test-point current at or above the Idss of any device at any
    // analysis temperature puts V'p at or past Idss there; its bound is the
    // lowest of those Idss, in mA.
    float lowest = 0;
    double lowestMa = 0;
    bool first = true;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const float idss = IdssAt(d.IdssNominal[i], d.IdssTempco, d.CaseTemp[j], d.CaseTemp[1]);
        const double shownMa =
            numbers[kIdss[i]] * (1.0 + numbers[FetBox::IdssTempco] / 100.0 *
                                           (numbers[kTcase[j]] - numbers[FetBox::Tcase1]));
        if (first || idss < lowest) {
          lowest = idss;
          lowestMa = shownMa;
        }
        first = false;
      }
    }
    if (d.VpSpecPoint >= lowest) return fail(FetBox::VpSpec, TooHigh(lowestMa));
  }
  return DesignFetBias(d, settings, limitText);
}

}  // namespace

FetBiasRun RunFetBias(const FetBiasInputs& in, const FetBiasSettings& settings,
                      const std::function<std::string()>& limitText) {
  const FailureWatch watch;
  FetBiasRun run = FetRunSteps(in, settings, limitText);
  if (run.status) AppendFailureText(run.status->panel3, watch);
  return run;
}

}  // namespace rafton::bias

#include "bias/bjt_bias_analysis.h"

#include <algorithm>
#include <cstdint>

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

// The kelvin offset of the bias model: every drift is referenced to 298 K,
// so that all of them vanish at a junction temperature of 25 °C.
constexpr double kKelvinOffset = 273.0;
constexpr double kReferenceK = 298.0;
// 1 / 25 mV: the junction's incremental resistance is 1 / (40·IB).
constexpr double kInverseThermalVoltage = 40.0;

struct Check {
  BjtBox box;
  // The bounds are formed as the check comes up; a bound box that holds no
  // number gives none.
  std::function<std::optional<double>()> minimum, maximum;
  bool zeroAllowed;
};

std::function<std::optional<double>()> Fixed(double v) {
  return [v] { return std::optional<double>(v); };
}

// The number a box that passed earlier holds, plus offset; none when it
// holds no number.
std::function<std::optional<double>()> ValueOf(const BoxNumbers<BjtBox>& numbers, BjtBox box, double offset = 0.0) {
  return [&numbers, box, offset]() -> std::optional<double> {
    const std::optional<double> v = numbers.Find(box);
    if (!v) return std::nullopt;
    return *v + offset;
  };
}

// The checks in the order the user meets them. The maximum hFE is checked
// against the minimum before the typical value is tested between the two, so
// that a minimum above the maximum is reported at the maximum rather than as
// a typical value that fits nowhere.
std::vector<Check> ChecksOf(const BoxNumbers<BjtBox>& numbers, const BjtNetwork& net) {
  std::vector<Check> checks = {
      {BjtBox::Vcc, Fixed(0), Fixed(1000), false},
      {BjtBox::Ic, Fixed(0), Fixed(5000), false},
      {BjtBox::Vce, Fixed(0), ValueOf(numbers, BjtBox::Vcc, -0.001), false},
      {BjtBox::HfeMin, Fixed(1), Fixed(10000), false},
      {BjtBox::HfeMax, ValueOf(numbers, BjtBox::HfeMin), Fixed(10000), false},
      {BjtBox::HfeTyp, ValueOf(numbers, BjtBox::HfeMin), ValueOf(numbers, BjtBox::HfeMax), false},
      {BjtBox::HfeMax, ValueOf(numbers, BjtBox::HfeTyp), Fixed(10000), false},
      {BjtBox::Icbo, Fixed(0), Fixed(1000000), true},
      {BjtBox::Theta, Fixed(0), Fixed(5000), true},
      {BjtBox::TcaseMin, Fixed(-273), Fixed(25), true},
      {BjtBox::TcaseMax, Fixed(25), Fixed(200), false},
  };
  for (const ExtraCheck& e : net.extraChecks) checks.push_back({e.box, Fixed(e.minimum), Fixed(e.maximum), e.zeroAllowed});
  const std::vector<Check> rules = {
      {BjtBox::Vbe, Fixed(0), Fixed(5), false},
      // A factor of 0 would make Icbo vanish above 25 °C and 0 to a negative
      // power below it: the leakage grows, it never disappears.
      {BjtBox::IcboFactor, Fixed(0), Fixed(500), false},
      {BjtBox::VbeTempCo, Fixed(-10000), Fixed(10000), true},
      {BjtBox::HfeTempCo, Fixed(-1000), Fixed(1000), true},
  };
  checks.insert(checks.end(), rules.begin(), rules.end());
  return checks;
}

// The four independent tests of the status procedure. The red text ends in
// three blanks, after which the window adds the library's error text.
BjtStatus StatusOf(const BjtStatusFields& f) {
  BjtStatus s;
  if (!f.ErrorFlag && !f.CautionFlag && !f.WarningFlag) {
    ShowPanel(s.panel1, "Normal", "grn");
    s.bannerVisible = true;
  }
  if (f.CautionFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel1, f.CautionText, "yel");
  }
  if (f.WarningFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, f.WarningText, "orn");
  }
  if (f.ErrorFlag) {
    s.sounds.push_back("laser.wav");
    ShowPanel(s.panel3, f.ErrorText + "   ", "red");
  }
  return s;
}

// A grid text read back as the number it shows.
double Shown(const std::string& text, const std::string& decimalSep) { return BoxValue(text, decimalSep); }

std::string Fixed2(double v, const std::string& decimalSep) { return FormatValue(v, "0.00", decimalSep); }

}  // namespace

std::span<const BoxRow<BjtBox, BjtBiasInputs>> BjtBoxes() {
  using In = BjtBiasInputs;
  static constexpr BoxRow<BjtBox, In> rows[] = {
      {BjtBox::Vcc, "txtVcc", {}, BoxField<&In::vcc>},
      {BjtBox::Ic, "txtIc", {}, BoxField<&In::ic>},
      {BjtBox::Vce, "txtVce", {}, BoxField<&In::vce>},
      {BjtBox::HfeMin, "txtHFE(0)", {}, BoxElement<&In::hfe, 0>},
      {BjtBox::HfeTyp, "txtHFE(1)", {}, BoxElement<&In::hfe, 1>},
      {BjtBox::HfeMax, "txtHFE(2)", {}, BoxElement<&In::hfe, 2>},
      {BjtBox::Icbo, "txtICBO", {}, BoxField<&In::icbo>},
      {BjtBox::Theta, "txtTheta", {}, BoxField<&In::theta>},
      {BjtBox::TcaseMin, "txtTcase(0)", {}, BoxElement<&In::tcase, 0>},
      {BjtBox::TcaseTyp, "txtTcase(1)", {}, BoxElement<&In::tcase, 1>},
      {BjtBox::TcaseMax, "txtTcase(2)", {}, BoxElement<&In::tcase, 2>},
      {BjtBox::VRB2Mult, "txtVRB2Mult", {}, BoxField<&In::vrb2Mult>},
      {BjtBox::IRB2Mult, "txtIRB2Mult", {}, BoxField<&In::irb2Mult>},
      {BjtBox::Vbe, "txtVBE", {}, BoxField<&In::vbe>},
      {BjtBox::IcboFactor, "txtIcboFactor", {}, BoxField<&In::icboFactor>},
      {BjtBox::VbeTempCo, "txtVbeTempCo", {}, BoxField<&In::vbeTempCo>},
      {BjtBox::HfeTempCo, "txtHfeTempCo", {}, BoxField<&In::hfeTempCo>},
  };
  return rows;
}

std::string CalcErrorCode(int network) { return "Error B" + std::to_string(network) + "/0-"; }
std::string NetworkIcErrorCode(int network) { return "Error B" + std::to_string(network) + "/1-"; }

std::string ResistorNotPositiveText(const std::string& name, double ohms, const std::string& decimalSep) {
  return "No bias design: " + name + " would be " + FormatValue(ohms, "0.", decimalSep) +
         " Ohms, a resistor must be above 0 Ohms";
}

std::string ResistorNegativeText(const std::string& name, double ohms, const std::string& decimalSep) {
  return "No bias design: " + name + " would be " + FormatValue(ohms, "0.", decimalSep) +
         " Ohms, a resistor cannot be below 0 Ohms";
}

namespace {

// The boxes in order: the first that fails ends the run, and those that pass
// leave their numbers. A bound that could not be read is recorded in the
// fields and its box passes; the bound's own box is checked in its turn.
std::optional<BadBox<BjtBox>> CheckBjtBoxes(const BjtBiasInputs& in, const BjtNetwork& net, BjtStatusFields& f,
                                            BoxNumbers<BjtBox>& numbers, const std::string& decimalSep) {
  const std::vector<Check> checks = ChecksOf(numbers, net);
  std::vector<BoxRow<BjtBox, BjtBiasInputs>> rows;
  for (const Check& c : checks) {
    BoxRow<BjtBox, BjtBiasInputs> row = RowOf(BjtBoxes(), c.box);
    row.check = {0.0, 0.0, c.zeroAllowed};
    rows.push_back(row);
  }
  // A box may come up twice with other bounds (the maximum hFE): each row's
  // bounds are those of the check at its own place.
  const auto range = [&](const BoxRow<BjtBox, BjtBiasInputs>& row) {
    const Check& c = checks[static_cast<std::size_t>(&row - rows.data())];
    const std::optional<BoxCheck> bounded = Bounded(row.check, c.minimum(), c.maximum());
    if (!bounded) {
      f.ErrorFlag = true;
      f.ErrorText = ErrorText(CalcErrorCode(net.number), kTypeMismatch);
    }
    return bounded;
  };
  return ReadBoxes<BjtBox, BjtBiasInputs>(rows, in, numbers, range, decimalSep);
}

// The boxes as numbers in SI (A, K), with the grid's headers as typed, and
// the device model at the design point with the typical hFE. The typical case
// temperature is not checked and is read here.
BjtDesign ReadBjtDesign(const BjtBiasInputs& in, const BjtNetwork& net, const BoxNumbers<BjtBox>& numbers,
                        BjtBiasCaptions& out, const std::string& decimalSep) {
  constexpr BjtBox kHfe[] = {BjtBox::HfeMin, BjtBox::HfeTyp, BjtBox::HfeMax};
  BjtDesign d;
  d.Vcc = numbers[BjtBox::Vcc];
  d.Vce = numbers[BjtBox::Vce];
  d.Ic = chk::Div(numbers[BjtBox::Ic], 1000.0);
  d.Icbo = chk::Div(numbers[BjtBox::Icbo], 1000000.0);
  const double tcase[] = {numbers[BjtBox::TcaseMin], BoxValue(in.tcase[1], decimalSep), numbers[BjtBox::TcaseMax]};
  for (std::size_t i = 0; i < 3; ++i) {
    d.HfeValues[i] = numbers[kHfe[i]];
    d.CaseTempK[i] = chk::Add(tcase[i], kKelvinOffset);
    out.hfeHeaders[i] = in.hfe[i];
    out.tcaseHeaders[i] = in.tcase[i] + " \u00B0C";
  }
  d.Theta = numbers[BjtBox::Theta];
  for (const ExtraCheck& e : net.extraChecks) {
    if (e.box == BjtBox::VRB2Mult) d.VRB2Mult = numbers[BjtBox::VRB2Mult];
    if (e.box == BjtBox::IRB2Mult) d.IRB2Mult = numbers[BjtBox::IRB2Mult];
  }
  d.Vbe = numbers[BjtBox::Vbe];
  d.HfeTempCo = numbers[BjtBox::HfeTempCo];
  d.VbeTempCo = numbers[BjtBox::VbeTempCo];
  d.IcboFactor = numbers[BjtBox::IcboFactor];

  const double h = d.HfeTyp();
  d.IbTyp = chk::Div(chk::Sub(d.Ic, chk::Mul(chk::Add(h, 1.0), d.Icbo)), h);
  d.RbDyn = chk::Div(1.0, chk::Mul(kInverseThermalVoltage, d.IbTyp));
  d.V0 = chk::Sub(d.Vbe, chk::Mul(d.IbTyp, d.RbDyn));
  return d;
}

std::string ResistorName(const BjtNetwork& net, std::size_t i) {
  return i < net.resistorNames.size() ? net.resistorNames[i] : "R";
}

bool WireAllowed(const BjtNetwork& net, const std::string& name) {
  return std::find(net.wiresAllowed.begin(), net.wiresAllowed.end(), name) != net.wiresAllowed.end();
}

// The index of the first designed resistor that is no design: below zero ohms
// (leakage above the design current, a voltage the network cannot drop), or
// exactly zero where the network allows no wire. Such a design is neither
// rounded to a standard value nor analysed.
std::optional<std::size_t> FirstResistorRefused(const BjtNetwork& net, const std::vector<float>& R) {
  for (std::size_t i = 0; i < R.size(); ++i) {
    if (WireAllowed(net, ResistorName(net, i)) ? !(R[i] >= 0.0f) : !(R[i] > 0.0f)) return i;
  }
  return std::nullopt;
}

// The resistors' captions. In standard-value mode the fitted parts replace
// the designed ones for the rest of the analysis.
void ShowResistors(std::vector<float>& R, const BjtSettings& settings, BjtBiasCaptions& out) {
  const std::int16_t T = settings.tolerance;
  const std::string& decimalSep = settings.decimalSep;
  out.resistors.resize(R.size());
  if (!settings.useStdValues) {
    for (std::size_t i = 0; i < R.size(); ++i) {
      out.resistors[i].value = FormatValue(R[i], "0.", decimalSep);
      out.resistors[i].units = "Ohms";
    }
    return;
  }
  std::vector<double> shown(R.size());
  for (std::size_t i = 0; i < R.size(); ++i) {
    const std::optional<double> v = StdPrefixedValue(R[i], "Ohm", T, false);
    if (!v) throw RuntimeFailure(kInvalidArgument);
    shown[i] = *v;
    out.resistors[i].value = GeneralText(*v, settings.decimalSep);
    out.resistors[i].units = StdPrefixedUnit(R[i], "Ohm", T, false);
  }
  for (std::size_t i = 0; i < R.size(); ++i) {
    R[i] = chk::ToSingle(ConvertUnit(shown[i], out.resistors[i].units, kToSI));
  }
}

// The collector current over case temperature (rows) and hFE (columns): the
// network's own Ic plus the drifts of Icbo, Vbe and hFE through the stability
// factors, and the highest junction temperature of the table.
void AnalyseIcTable(const BjtNetwork& net, BjtWorking& w, BjtBiasCaptions& out, BjtStatusFields& f,
                    const std::string& decimalSep) {
  const BjtDesign& d = w.design;
  const std::vector<float>& R = w.resistors;
  const StabilityFactors& S = w.factors;
  const double selfHeating = chk::Mul(chk::Mul(d.Theta, d.Ic), d.Vce);
  for (std::size_t t = 0; t < 3; ++t) {
    for (std::size_t hi = 0; hi < 3; ++hi) {
      const double hfe = d.HfeValues[hi];
      const double junctionK = chk::Add(selfHeating, d.CaseTempK[t]);
      const double rise = chk::Sub(junctionK, kReferenceK);
      const double deltaIcbo = chk::Sub(chk::Mul(chk::Pow(d.IcboFactor, chk::Div(rise, 10.0)), d.Icbo), d.Icbo);
      const double junction = chk::Mul(d.IbTyp, d.RbDyn);
      const double deltaVbe = chk::Sub(chk::Sub(chk::Add(d.Vbe, chk::Div(chk::Mul(rise, d.VbeTempCo), 1000.0)), junction),
                                       chk::Sub(d.Vbe, junction));
      const double deltaHfe = chk::Mul(chk::Mul(chk::Div(d.HfeTempCo, 100.0), rise), hfe);

      const NetworkIcResult closed = net.networkIc(d, hfe, R);
      if (closed.failure != 0) {
        f.ErrorFlag = true;
        f.ErrorText = ErrorText(NetworkIcErrorCode(net.number), closed.failure);
      }
      const double byIcbo = chk::Mul(deltaIcbo, S.SIcbo);
      const double byVbe = chk::Mul(deltaVbe, S.SVbe);
      const double byHfe = chk::Mul(deltaHfe, S.SHfe);
      const double drift = chk::Add(chk::Add(byIcbo, byVbe), byHfe);
      const double ic = chk::Add(drift, closed.amperes);
      w.IcTable[t][hi] = ic;
      out.icCells[t][hi] = Fixed2(chk::Mul(ic, 1000.0), decimalSep);
      if (ic <= 0.0) {
        f.WarningFlag = true;
        f.WarningText = kOutOfRegulationIc;
      }
      if (hi == 1) {
        // Written at each case temperature: the maximum's stays.
        out.deltaIc = {FormatValue(chk::Mul(byIcbo, 1000.0), "0.000", decimalSep),
                       FormatValue(chk::Mul(byVbe, 1000.0), "0.000", decimalSep),
                       FormatValue(chk::Mul(byHfe, 1000.0), "0.000", decimalSep),
                       FormatValue(chk::Mul(drift, 1000.0), "0.000", decimalSep)};
      }
      const double tj = chk::Add(chk::Sub(d.CaseTempK[t], kKelvinOffset), chk::Mul(chk::Mul(d.Theta, ic), d.Vce));
      if (tj > w.TjMax) w.TjMax = tj;
    }
  }
}

// The captions after the table: the Tj caution, the stability factors, Tj
// max, the current ratio, the supply current and the divider results.
void ShowBjtSummary(const BjtNetwork& net, const BjtSettings& settings, const BjtWorking& w, BjtBiasCaptions& out,
                    BjtStatusFields& f) {
  const BjtDesign& d = w.design;
  const std::vector<float>& R = w.resistors;
  const std::string& decimalSep = settings.decimalSep;
  // The caution names the limit it was compared with.
  if (w.TjMax >= settings.tjMaxTrip) {
    f.CautionFlag = true;
    f.CautionText +=
        TjCaution(settings.tjLimitText.empty() ? GeneralText(settings.tjMaxTrip, settings.decimalSep) : settings.tjLimitText);
  }

  out.stabilityFactors = {FormatValue(w.factors.SIcbo, "Scientific", decimalSep),
                          FormatValue(w.factors.SVbe, "Scientific", decimalSep),
                          FormatValue(w.factors.SHfe, "Scientific", decimalSep)};
  out.tjMax = FormatValue(w.TjMax, "0.0", decimalSep);

  // The ratio of the currents as the grid shows them; a current that is not
  // above zero has no ratio (the out-of-regulation warning says why).
  const double top = Shown(out.icCells[2][2], decimalSep);
  const double bottom = Shown(out.icCells[0][0], decimalSep);
  out.icMaxMin = (top > 0.0 && bottom > 0.0) ? FormatValue(chk::Div(top, bottom), "0.0", decimalSep) : kNoRatio;

  out.icc = Fixed2(net.supplyCurrentMa(d, R, Shown(out.icCells[1][1], decimalSep)), decimalSep);
  if (net.extraResults) out.extra = net.extraResults(d, R, decimalSep);

  for (const std::string* text : {&out.tjMax, &out.icc}) {
    // A formatting routine that could not show its value gave the empty text.
    if (text->empty()) throw RuntimeFailure(kOverflow);
  }
}

// The last resort after a failure of the arithmetic: every result cleared,
// only its own panel shown.
void ShowBjtMathError(BjtBiasRun& run) {
  run.fields.SkipStatusUpdate = true;
  run.captions = BjtBiasCaptions{};
  run.status = BjtStatus{};
  run.status.sounds.push_back("ding.wav");
  ShowPanel(run.status.panel2, kBjtMathError, "red");
}

BjtBiasRun BjtRunSteps(const BjtBiasInputs& in, const BjtNetwork& net, const BjtSettings& settings) {
  BjtBiasRun run;
  BjtStatusFields& f = run.fields;
  BoxNumbers<BjtBox> numbers;
  run.bad = CheckBjtBoxes(in, net, f, numbers, settings.decimalSep);
  if (run.bad) return run;

  BjtWorking& w = run.working;
  // A refused resistor ends the run with its own message; a trapped step or a
  // failure a library routine reported ends it in the math error.
  std::optional<BjtBiasRun> refused;
  bool trapped = false;
  const bool clean = RanWithoutFailure([&] {
    try {
      w.design = ReadBjtDesign(in, net, numbers, run.captions, settings.decimalSep);
      std::vector<float> R = net.design(w.design);
      if (const std::optional<std::size_t> bad = FirstResistorRefused(net, R)) {
        const std::string name = ResistorName(net, *bad);
        refused.emplace();
        refused->fields.ErrorFlag = true;
        refused->fields.ErrorText = WireAllowed(net, name)
                                        ? ResistorNegativeText(name, R[*bad], settings.decimalSep)
                                        : ResistorNotPositiveText(name, R[*bad], settings.decimalSep);
        refused->working.design = w.design;
        refused->working.resistors = R;
        refused->status = StatusOf(refused->fields);
        return;
      }
      ShowResistors(R, settings, run.captions);
      w.resistors = R;
      w.factors = net.stability(w.design, R);
      AnalyseIcTable(net, w, run.captions, f, settings.decimalSep);
      ShowBjtSummary(net, settings, w, run.captions, f);
    } catch (const RuntimeFailure&) {
      trapped = true;
    }
  });
  if (refused) return *std::move(refused);
  if (trapped || !clean) {
    ShowBjtMathError(run);
    return run;
  }
  run.status = StatusOf(f);
  return run;
}

}  // namespace

BjtBiasRun RunBjtBias(const BjtBiasInputs& in, const BjtNetwork& net, const BjtSettings& settings) {
  const FailureWatch watch;
  BjtBiasRun run = BjtRunSteps(in, net, settings);
  AppendFailureText(run.status.panel3, watch);
  return run;
}

}  // namespace rafton::bias

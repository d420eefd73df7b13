/*
 * Turns the texts of the amplifier window's boxes into duty cycle, DC power, dissipation,
 * efficiencies and junction temperature, with the panels and sounds that go with them.
 * RunEfficiencyCalc drives the rest: the mode picks the boxes to check, the checks fill one table
 * of numbers, and the power missing from that table is computed and put back before the steps that
 * need it. Results go into the record as they are reached, so a failing step leaves the earlier
 * ones in place. The two flags in EffFields are cleared at the start of a run and choose the
 * panels at its end.
 */
#include "devices/amp_efficiency.h"

#include <cmath>
#include <cstdint>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/tj_caution.h"
#include "library/units.h"
#include "library/validation.h"

namespace rafton::devices {

namespace {

// A float, so that the duty cycle times 100 stays a single-precision product; a double here would
// widen it first and could change the last digit shown.
constexpr float kPercent = 100.0f;

constexpr const char* kPatternDutyCycle = "0.000";
constexpr const char* kPatternDissipation = "0.00";
constexpr const char* kPatternEfficiency = "0.0%";

// A dBm power as the average power in milliwatts at duty cycle d. The
// converter reports an overflow of its own (its box) and gives 0; that 0 is
// no power the user typed, so it fails the step rather than showing as a
// result.
double AverageMw(float d, double dbm) {
  // 30 dBm converts to 1 W, which at d = 0.1 averages 100 mW.
  const std::optional<double> watts = TryConvertUnit(dbm, "dBm", kToSI);
  if (!watts) throw RuntimeFailure(kOverflow);
  return chk::Mul(chk::Mul(static_cast<double>(d), *watts), kMilliwattsPerWatt);
}

EffStatus MathErrorStatus() {
  EffStatus s;
  s.sounds.push_back("ding.wav");
  ShowPanel(s.panel2, kEffMathError, "red");
  return s;
}

}  // namespace

EffBox ComputedBox(EffMode mode) {
  switch (mode) {
    case EffMode::PoPiCalcGain: return EffBox::Gain;
    case EffMode::PoGainCalcPi: return EffBox::Pin;
    // Leaves the switch for the return below, so the function has a value on every path.
    case EffMode::PiGainCalcPo: break;
  }
  return EffBox::Pout;
}

std::optional<EffMode> EffModeAt(int index) {
  switch (index) {
    case 0: return EffMode::PoPiCalcGain;
    case 1: return EffMode::PoGainCalcPi;
    case 2: return EffMode::PiGainCalcPo;
    default: return std::nullopt;
  }
}

std::span<const BoxRow<EffBox, EffTexts>> EffBoxes() {
  using In = EffTexts;
  // A level in dBm may well be negative (-10 dBm is 0.1 mW), so the powers carry no bounds.
  static constexpr BoxCheck kPower{-kNoBound, kNoBound, true};
  // Static, because the returned span only points at the rows and must outlive the call. The
  // period has to stay ahead of the width, whose upper bound is read from it.
  static constexpr BoxRow<EffBox, In> rows[] = {
      {EffBox::PulsePeriod, "txtPulsePeriod", {0.0, kNoBound, false}, BoxField<&In::pulsePeriod>},
      // A pulse as long as its period is continuous operation; a longer one is refused.
      {EffBox::PulseWidth, "txtPulseWidth", {0.0, kNoBound, false}, BoxField<&In::pulseWidth>},
      // Supplies count by magnitude, so either sign is taken.
      {EffBox::V1, "txtV1", {-kNoBound, kNoBound, false}, BoxField<&In::v1>},
      {EffBox::I1, "txtI1", {-kNoBound, kNoBound, false}, BoxField<&In::i1>},
      {EffBox::V2, "txtV2", {-kNoBound, kNoBound, true, true}, BoxField<&In::v2>},
      {EffBox::I2, "txtI2", {-kNoBound, kNoBound, true, true}, BoxField<&In::i2>},
      {EffBox::Theta, "txtTheta", {0.0, kNoBound, true}, BoxField<&In::theta>},
      {EffBox::Tcase, "txtTcase", {kLowestTemperature, kNoBound, true}, BoxField<&In::tcase>},
      {EffBox::Pout, "txtPout", kPower, BoxField<&In::pout>},
      {EffBox::Pin, "txtPin", kPower, BoxField<&In::pin>},
      {EffBox::Gain, "txtGain", kPower, BoxField<&In::gain>},
  };
  return rows;
}

std::vector<BoxRow<EffBox, EffTexts>> EfficiencyChecks(EffMode mode) {
  // The computed box is left out so that whatever text stands in it can neither fail the run nor
  // be used; RunEfficiencyCalc supplies its number later.
  std::vector<BoxRow<EffBox, EffTexts>> checks;
  for (const BoxRow<EffBox, EffTexts>& row : EffBoxes())
    if (row.box != ComputedBox(mode)) checks.push_back(row);
  return checks;
}

const std::vector<TimeUnitRow>& TimeUnitRows() {
  static const std::vector<TimeUnitRow> rows = {
      {"second (s)", "s"},           {"millisecond (ms)", "ms"}, {"microsecond (us)", "us"},
      {"nanosecond (ns)", "ns"},     {"picosecond (ps)", "ps"},
  };
  return rows;
}

std::optional<std::string> TimeUnitCodeAt(int row) {
  const auto& rows = TimeUnitRows();
  // The negative test comes before the cast to size_t, which would turn -1 into a huge index.
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  return std::string(rows[static_cast<std::size_t>(row)].code);
}

EffRun RunEfficiencyCalc(EffMode mode, const EffTexts& texts, double tjMaxTrip, EffFields& f,
                         const std::string& limitText) {
  EffRun run;
  run.computedBox = ComputedBox(mode);
  // Cleared ahead of the checks, so a run that stops at a bad box leaves both flags off.
  // WarningText is not touched.
  f.CautionFlag = false;
  f.WarningFlag = false;

  BoxNumbers<EffBox> numbers;
  const auto range = [&numbers](const BoxRow<EffBox, EffTexts>& row) {
    BoxCheck check = row.check;
    // The table leaves this bound open; the period is already in numbers because its row is read
    // first.
    if (row.box == EffBox::PulseWidth) check.maximum = numbers[EffBox::PulsePeriod];
    return check;
  };
  run.bad = ReadBoxes<EffBox, EffTexts>(EfficiencyChecks(mode), texts, numbers, range, texts.decimalSep);
  if (run.bad) return run;

  // A supply box that may be blank counts as 0 then.
  const auto orZero = [&numbers](EffBox box) { return numbers.Find(box).value_or(0.0); };
  try {
    // The duty cycle is a single-precision figure, and so is its percentage.
    const float d = chk::ToSingle(chk::Div(numbers[EffBox::PulseWidth], numbers[EffBox::PulsePeriod]));
    // A width of 1 in a period of 8 gives d = 0.125 and the text 12.500. The ratio needs both
    // times in one unit, and EffTexts names none.
    run.DutyCycle = FormatValue(static_cast<double>(d * kPercent), kPatternDutyCycle, texts.decimalSep);

    // The box the mode leaves to be computed; what follows reads it as written.
    double completed = 0.0;
    // Powers in dBm and gains in dB add and subtract: 40 dBm out with 10 dBm in is a gain of 30
    // dB.
    switch (mode) {
      case EffMode::PoPiCalcGain:
        completed = chk::Sub(numbers[EffBox::Pout], numbers[EffBox::Pin]);
        break;
      case EffMode::PoGainCalcPi:
        completed = chk::Sub(numbers[EffBox::Pout], numbers[EffBox::Gain]);
        break;
      case EffMode::PiGainCalcPo:
        completed = chk::Add(numbers[EffBox::Pin], numbers[EffBox::Gain]);
        break;
    }
    run.computed = GeneralText(completed, texts.decimalSep);
    // Has to come before the AverageMw calls, which read both Pout and Pin whatever the mode. A
    // computed gain is not read again.
    numbers.Set(run.computedBox, BoxValue(*run.computed, texts.decimalSep));

    const double pv1 = chk::Mul(std::fabs(numbers[EffBox::V1]), std::fabs(numbers[EffBox::I1]));
    run.Pv1 = GeneralText(pv1, texts.decimalSep);
    // One blank box of the second supply makes this product 0, which leaves Pdc to the first
    // supply alone.
    const double pv2 = chk::Mul(std::fabs(orZero(EffBox::V2)), std::fabs(orZero(EffBox::I2)));
    run.Pv2 = GeneralText(pv2, texts.decimalSep);
    const double pdc = chk::Add(pv1, pv2);
    run.Pdc = GeneralText(pdc, texts.decimalSep);

    const double poAvg = AverageMw(d, numbers[EffBox::Pout]);
    const double pinAvg = AverageMw(d, numbers[EffBox::Pin]);
    // Energy balance in mW: 1000 of DC and 10 of drive less 400 of output leaves 610 as heat.
    const double pdiss = chk::Sub(chk::Add(pdc, pinAvg), poAvg);
    run.Pdiss = FormatValue(pdiss, kPatternDissipation, texts.decimalSep);
    // More RF comes out than DC and drive put in. That is a warning and no failure, so the
    // remaining results are still computed.
    if (pdiss < 0.0) {
      f.WarningText = kEffEnergyWarning;
      f.WarningFlag = true;
    }
    // Stays a ratio, unlike the duty cycle, because the percent pattern does the scaling: 400 /
    // 1000 shows as 40.0%, and the PAE with 10 mW of drive as 39.0%.
    run.SimpleEfficiency = FormatValue(chk::Div(poAvg, pdc), kPatternEfficiency, texts.decimalSep);
    run.PAE = FormatValue(chk::Div(chk::Sub(poAvg, pinAvg), pdc), kPatternEfficiency, texts.decimalSep);

    // Uses the unrounded dissipation, brought to watts because theta is in degrees per watt: 25 +
    // 50 x 0.61 = 55.5.
    const double tj =
        chk::Add(numbers[EffBox::Tcase], chk::Mul(numbers[EffBox::Theta], chk::Div(pdiss, kMilliwattsPerWatt)));
    run.Tjn = FormatValue(tj, kPatternTemperature, texts.decimalSep);
    // The limit is compared with the whole degrees shown, so that the caution
    // agrees with the box: 150.4 shows 150 and passes a limit of 150.
    double shownTj = tj;
    // 150.6 shows as 151 and so exceeds a limit of 150. If the text does not read back as a
    // number, the unrounded value is compared.
    if (!ReadBoxNumber(*run.Tjn, texts.decimalSep, shownTj)) shownTj = tj;
    f.CautionFlag = shownTj > tjMaxTrip;
  } catch (const RuntimeFailure&) {
    // Replaces the whole status, so panel 2 holds the math error even if the energy warning was
    // raised before the step that failed.
    run.status = MathErrorStatus();
    return run;
  }

  EffStatus s;
  if (!f.CautionFlag && !f.WarningFlag) {
    ShowPanel(s.panel1, kEffNormal, "grn");
    s.bannerVisible = true;
  }
  if (f.CautionFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel1, TjCaution(limitText.empty() ? GeneralText(tjMaxTrip, texts.decimalSep) : limitText), "yel");
  }
  // Independent of the caution: a case hotter than the limit can trip it even with negative
  // dissipation. Both panels then show and the sound is queued twice.
  if (f.WarningFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, f.WarningText, "orn");
  }
  run.status = s;
  return run;
}

}  // namespace rafton::devices

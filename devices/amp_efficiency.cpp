#include "devices/amp_efficiency.h"

#include <cmath>
#include <cstdint>

#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/tj_caution.h"
#include "library/units.h"
#include "library/validation.h"

namespace rafton::devices {

namespace {

constexpr double kEffBoxLimit = 1e300;
constexpr double kMwPerW = 1000.0;
constexpr float kPercent = 100.0f;

constexpr const char* kPatternDutyCycle = "0.000";
constexpr const char* kPatternDissipation = "0.00";
constexpr const char* kPatternEfficiency = "0.0%";

std::string EffTexts::*MemberOf(EffBox box) {
  switch (box) {
    case EffBox::PulsePeriod: return &EffTexts::pulsePeriod;
    case EffBox::PulseWidth: return &EffTexts::pulseWidth;
    case EffBox::V1: return &EffTexts::v1;
    case EffBox::I1: return &EffTexts::i1;
    case EffBox::V2: return &EffTexts::v2;
    case EffBox::I2: return &EffTexts::i2;
    case EffBox::Theta: return &EffTexts::theta;
    case EffBox::Tcase: return &EffTexts::tcase;
    case EffBox::Pout: return &EffTexts::pout;
    case EffBox::Pin: return &EffTexts::pin;
    case EffBox::Gain: break;
  }
  return &EffTexts::gain;
}

// A box that may be blank reads as 0 then.
double ValueOrZero(const std::string& text, const std::string& decimalSep) {
  return IsBlankText(text) ? 0.0 : BoxValue(text, decimalSep);
}

// A dBm power as the average power in milliwatts at duty cycle d. The
// converter reports an overflow of its own (its box) and gives 0; that 0 is
// no power the user typed, so it fails the step rather than showing as a
// result.
double AverageMw(float d, double dbm) {
  const std::optional<double> watts = TryConvertUnit(dbm, "dBm", kToSI);
  if (!watts) throw RuntimeFailure(kOverflow);
  return chk::Mul(chk::Mul(static_cast<double>(d), *watts), kMwPerW);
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

const std::string& BoxText(const EffTexts& texts, EffBox box) { return texts.*MemberOf(box); }

std::span<const BoxRow<EffBox>> EffBoxes() {
  static constexpr BoxCheck kPower{-kEffBoxLimit, kEffBoxLimit, true};
  static constexpr BoxRow<EffBox> rows[] = {
      {EffBox::PulsePeriod, "txtPulsePeriod", {0.0, kEffBoxLimit, false}},
      // A pulse as long as its period is continuous operation; a longer one is refused.
      {EffBox::PulseWidth, "txtPulseWidth", {0.0, kEffBoxLimit, false}},
      // Supplies count by magnitude, so either sign is taken.
      {EffBox::V1, "txtV1", {-kEffBoxLimit, kEffBoxLimit, false}},
      {EffBox::I1, "txtI1", {-kEffBoxLimit, kEffBoxLimit, false}},
      {EffBox::V2, "txtV2", {-kEffBoxLimit, kEffBoxLimit, true, true}},
      {EffBox::I2, "txtI2", {-kEffBoxLimit, kEffBoxLimit, true, true}},
      {EffBox::Theta, "txtTheta", {0.0, kEffBoxLimit, true}},
      {EffBox::Tcase, "txtTcase", {kLowestTemperature, kEffBoxLimit, true}},
      {EffBox::Pout, "txtPout", kPower},
      {EffBox::Pin, "txtPin", kPower},
      {EffBox::Gain, "txtGain", kPower},
  };
  return rows;
}

std::vector<BoxRow<EffBox>> EfficiencyChecks(EffMode mode) {
  std::vector<BoxRow<EffBox>> checks;
  for (const BoxRow<EffBox>& row : EffBoxes())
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
  if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
  return std::string(rows[static_cast<std::size_t>(row)].code);
}

EffRun RunEfficiencyCalc(EffMode mode, const EffTexts& given, double tjMaxTrip, EffFields& f,
                         const std::string& limitText) {
  EffRun run;
  run.computedBox = ComputedBox(mode);
  f.CautionFlag = false;
  f.WarningFlag = false;

  const auto range = [&given](const BoxRow<EffBox>& row) {
    BoxCheck check = row.check;
    if (row.box == EffBox::PulseWidth) check.maximum = BoxValue(given.pulsePeriod, given.decimalSep);
    return check;
  };
  run.bad = FirstBadBox<EffBox>(
      EfficiencyChecks(mode), [&given](EffBox box) -> const std::string& { return BoxText(given, box); }, range,
      given.decimalSep);
  if (run.bad) return run;

  EffTexts texts = given;
  try {
    // The duty cycle is a single-precision figure, and so is its percentage.
    const float d = chk::ToSingle(
        chk::Div(BoxValue(texts.pulseWidth, texts.decimalSep), BoxValue(texts.pulsePeriod, texts.decimalSep)));
    run.DutyCycle = FormatValue(static_cast<double>(d * kPercent), kPatternDutyCycle, texts.decimalSep);

    // The box the mode leaves to be computed; what follows reads it as written.
    double completed = 0.0;
    switch (mode) {
      case EffMode::PoPiCalcGain:
        completed = chk::Sub(BoxValue(texts.pout, texts.decimalSep), BoxValue(texts.pin, texts.decimalSep));
        break;
      case EffMode::PoGainCalcPi:
        completed = chk::Sub(BoxValue(texts.pout, texts.decimalSep), BoxValue(texts.gain, texts.decimalSep));
        break;
      case EffMode::PiGainCalcPo:
        completed = chk::Add(BoxValue(texts.pin, texts.decimalSep), BoxValue(texts.gain, texts.decimalSep));
        break;
    }
    run.computed = GeneralText(completed, texts.decimalSep);
    texts.*MemberOf(run.computedBox) = *run.computed;

    const double pv1 =
        chk::Mul(std::fabs(BoxValue(texts.v1, texts.decimalSep)), std::fabs(BoxValue(texts.i1, texts.decimalSep)));
    run.Pv1 = GeneralText(pv1, texts.decimalSep);
    const double pv2 = chk::Mul(std::fabs(ValueOrZero(texts.v2, texts.decimalSep)),
                                std::fabs(ValueOrZero(texts.i2, texts.decimalSep)));
    run.Pv2 = GeneralText(pv2, texts.decimalSep);
    const double pdc = chk::Add(pv1, pv2);
    run.Pdc = GeneralText(pdc, texts.decimalSep);

    const double poAvg = AverageMw(d, BoxValue(texts.pout, texts.decimalSep));
    const double pinAvg = AverageMw(d, BoxValue(texts.pin, texts.decimalSep));
    const double pdiss = chk::Sub(chk::Add(pdc, pinAvg), poAvg);
    run.Pdiss = FormatValue(pdiss, kPatternDissipation, texts.decimalSep);
    if (pdiss < 0.0) {
      f.WarningText = kEffEnergyWarning;
      f.WarningFlag = true;
    }
    run.SimpleEfficiency = FormatValue(chk::Div(poAvg, pdc), kPatternEfficiency, texts.decimalSep);
    run.PAE = FormatValue(chk::Div(chk::Sub(poAvg, pinAvg), pdc), kPatternEfficiency, texts.decimalSep);

    const double tj = chk::Add(BoxValue(texts.tcase, texts.decimalSep),
                               chk::Mul(BoxValue(texts.theta, texts.decimalSep), chk::Div(pdiss, kMwPerW)));
    run.Tjn = FormatValue(tj, kPatternTemperature, texts.decimalSep);
    // The limit is compared with the whole degrees shown, so that the caution
    // agrees with the box: 150.4 shows 150 and passes a limit of 150.
    double shownTj = tj;
    if (!ReadBoxNumber(*run.Tjn, texts.decimalSep, shownTj)) shownTj = tj;
    f.CautionFlag = shownTj > tjMaxTrip;
  } catch (const RuntimeFailure&) {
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
    ShowPanel(s.panel1, TjCaution(limitText.empty() ? GeneralText(tjMaxTrip, given.decimalSep) : limitText), "yel");
  }
  if (f.WarningFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, f.WarningText, "orn");
  }
  run.status = s;
  return run;
}

}  // namespace rafton::devices

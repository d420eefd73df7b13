#include "devices/thermal_calc.h"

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

constexpr double kThermalBoxLimit = 1e300;
constexpr double kThermalMwPerW = 1000.0;

constexpr const char* kPatternPower = "0.0";

using Maybe = std::optional<double>;

// One step of the arithmetic: its value, or none when it cannot give a finite
// number (or reads a box that holds no number).
template <class Body>
Maybe Step(Body&& body) {
  try {
    return body();
  } catch (const RuntimeFailure&) {
    return std::nullopt;
  }
}

// A dBm text in milliwatts, through the converter; none when the converter
// reported a failure of its own (it has shown its box then and given 0).
Maybe DbmToMw(double dbm) {
  const std::optional<double> watts = TryConvertUnit(dbm, "dBm", kToSI);
  if (!watts) return std::nullopt;
  return Step([&] { return chk::Mul(*watts, kThermalMwPerW); });
}

std::string ThermalTexts::*MemberOf(ThermalBox box) {
  switch (box) {
    case ThermalBox::Vs: return &ThermalTexts::vs;
    case ThermalBox::Is: return &ThermalTexts::is;
    case ThermalBox::Pin: return &ThermalTexts::pin;
    case ThermalBox::Pout: return &ThermalTexts::pout;
    case ThermalBox::ThetaJc: return &ThermalTexts::thetaJc;
    case ThermalBox::ThetaCa: return &ThermalTexts::thetaCa;
    case ThermalBox::Tjn: return &ThermalTexts::tjn;
    case ThermalBox::Tcase: return &ThermalTexts::tcase;
    case ThermalBox::Ta: break;
  }
  return &ThermalTexts::ta;
}

}  // namespace

ThermalBox SourceBox(ThermalSource source) {
  switch (source) {
    case ThermalSource::Ta:
      return ThermalBox::Ta;
    case ThermalSource::Tcase:
      return ThermalBox::Tcase;
    case ThermalSource::Tjn:
      break;
  }
  return ThermalBox::Tjn;
}

const std::string& BoxText(const ThermalTexts& texts, ThermalBox box) { return texts.*MemberOf(box); }

std::span<const BoxRow<ThermalBox>> ThermalBoxes() {
  static constexpr BoxCheck kTemperature{kLowestTemperature, kThermalBoxLimit, true};
  static constexpr BoxRow<ThermalBox> rows[] = {
      {ThermalBox::Vs, "txtVs", {-kThermalBoxLimit, kThermalBoxLimit, true}},  // a negative supply counts by its magnitude
      {ThermalBox::Is, "txtIs", {0.0, kThermalBoxLimit, true}},
      {ThermalBox::Pin, "txtPin", {-kThermalBoxLimit, kThermalBoxLimit, true}},
      {ThermalBox::Pout, "txtPout", {-kThermalBoxLimit, kThermalBoxLimit, true}},
      {ThermalBox::ThetaJc, "txtThetaJc", {0.0, kThermalBoxLimit, true, true}},  // blank: no rise from case to junction
      {ThermalBox::ThetaCa, "txtThetaCa", {0.0, kThermalBoxLimit, true, true}},  // blank: the case sits on the heatsink
      {ThermalBox::Tjn, "txtTjn", kTemperature},
      {ThermalBox::Tcase, "txtTcase", kTemperature},
      {ThermalBox::Ta, "txtTa", kTemperature},
  };
  return rows;
}

std::span<const BoxRow<ThermalBox>> PowerChecks() { return ThermalBoxes().first(6); }

const BoxRow<ThermalBox>& TemperatureCheck(ThermalSource source) {
  return ThermalBoxes()[static_cast<std::size_t>(SourceBox(source))];
}

PowerRun RunCalcPower(const ThermalTexts& given, ThermalFields& f) {
  PowerRun run;
  f.CautionFlag = false;
  f.WarningFlag = false;
  f.ErrorFlag = false;

  ThermalTexts texts = given;
  run.bad = FirstBadBox(
      PowerChecks(), [&texts](ThermalBox box) -> const std::string& { return BoxText(texts, box); }, texts.decimalSep);
  f.InputValid = !run.bad;
  if (run.bad) return run;
  // An empty theta box counts as no resistance and says so; a box of blanks
  // keeps its text and fails where it is read.
  for (ThermalBox box : {ThermalBox::ThetaJc, ThermalBox::ThetaCa}) {
    std::string& text = texts.*MemberOf(box);
    if (text.empty()) {
      text = "0";
      (box == ThermalBox::ThetaJc ? run.thetaJc : run.thetaCa) = text;
    }
  }

  // The texts passed their checks, so every one of them reads.
  const double vs = BoxValue(texts.vs, texts.decimalSep);
  const double is = BoxValue(texts.is, texts.decimalSep);
  const Maybe pdc = Step([&] { return chk::Mul(std::fabs(vs), std::fabs(is)); });
  const Maybe pout = DbmToMw(BoxValue(texts.pout, texts.decimalSep));
  const Maybe pin = DbmToMw(BoxValue(texts.pin, texts.decimalSep));
  const Maybe prf = (pout && pin) ? Step([&] { return chk::Sub(*pout, *pin); }) : std::nullopt;
  const Maybe pdiss = (pdc && pin && pout) ? Step([&] { return chk::Sub(chk::Add(*pdc, *pin), *pout); })
                                           : std::nullopt;
  if (pdc) f.PdcMw = *pdc;
  if (pout) f.PoutMw = *pout;
  if (pin) f.PinMw = *pin;
  if (pdiss) f.PdissMw = *pdiss;
  run.powerKnown = pdiss.has_value();

  run.Pdc = pdc ? GeneralText(*pdc, texts.decimalSep) : std::string();
  run.Prf = ShownText(prf, kPatternPower, texts.decimalSep);
  run.Pdiss = ShownText(pdiss, kPatternPower, texts.decimalSep);

  if (!pdc || !prf || !pdiss) {
    f.ErrorFlag = true;
  } else if (!(f.PdissMw >= 0.0)) {
    f.WarningText = kEnergyWarning;
    f.WarningFlag = true;
  }
  return run;
}

ThermalStatus ErrMessage(const ThermalFields& f, double tjMaxTrip, const std::function<std::string()>& limitText,
                         const std::string& decimalSep) {
  ThermalStatus s;
  if (!f.ErrorFlag && !f.CautionFlag && !f.WarningFlag) {
    ShowPanel(s.panel1, kThermalNormal, "grn");
    s.bannerVisible = true;
    return s;
  }
  if (f.CautionFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel1, TjCaution(limitText ? limitText() : GeneralText(tjMaxTrip, decimalSep)), "yel");
  }
  if (f.WarningFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, f.WarningText, "orn");
  }
  if (f.ErrorFlag) {
    s.sounds.push_back("laser.wav");
    ShowPanel(s.panel3, kUnexpectedResult, "red");
  }
  return s;
}

ThermalRun RunThermalCalc(ThermalSource source, const ThermalTexts& given, double tjMaxTrip,
                          const std::function<std::string()>& limitText, ThermalFields& f) {
  ThermalRun run;
  run.power = RunCalcPower(given, f);
  // Nothing is computed from the power of an earlier run: a bad power or
  // theta box ends the calculation as a bad temperature box does.
  if (run.power.bad) {
    run.bad = run.power.bad;
    return run;
  }
  ThermalTexts texts = given;
  if (run.power.thetaJc) texts.thetaJc = *run.power.thetaJc;
  if (run.power.thetaCa) texts.thetaCa = *run.power.thetaCa;

  const BoxRow<ThermalBox>& start = TemperatureCheck(source);
  run.bad = CheckOneBox(start.box, BoxText(texts, start.box), start.check, texts.decimalSep);
  f.InputValid = !run.bad;
  if (run.bad) return run;

  // Watts from this run's own power, or none when it could not be computed.
  const Maybe watts = run.power.powerKnown ? Step([&] { return chk::Div(f.PdissMw, kThermalMwPerW); }) : std::nullopt;
  // The rise across a theta box; a box of blanks does not read.
  auto rise = [&](const std::string& thetaText) -> Maybe {
    if (!watts) return std::nullopt;
    return Step([&] { return chk::Mul(BoxValue(thetaText, texts.decimalSep), *watts); });
  };
  const Maybe riseJc = rise(texts.thetaJc);
  const Maybe riseCa = rise(texts.thetaCa);
  const double typed = BoxValue(BoxText(texts, SourceBox(source)), texts.decimalSep);
  auto plus = [](const Maybe& t, const Maybe& r) -> Maybe {
    return (t && r) ? Step([&] { return chk::Add(*t, *r); }) : std::nullopt;
  };
  auto minus = [](const Maybe& t, const Maybe& r) -> Maybe {
    return (t && r) ? Step([&] { return chk::Sub(*t, *r); }) : std::nullopt;
  };

  Maybe tj, tcase, ta;
  switch (source) {
    case ThermalSource::Ta:
      ta = typed;
      tcase = plus(ta, riseCa);
      tj = plus(tcase, riseJc);
      run.Tcase = ShownText(tcase, kPatternTemperature, texts.decimalSep);
      run.Tjn = ShownText(tj, kPatternTemperature, texts.decimalSep);
      break;
    case ThermalSource::Tcase:
      tcase = typed;
      tj = plus(tcase, riseJc);
      ta = minus(tcase, riseCa);
      run.Tjn = ShownText(tj, kPatternTemperature, texts.decimalSep);
      run.Ta = ShownText(ta, kPatternTemperature, texts.decimalSep);
      break;
    case ThermalSource::Tjn:
      tj = typed;
      tcase = minus(tj, riseJc);
      ta = minus(tcase, riseCa);
      run.Tcase = ShownText(tcase, kPatternTemperature, texts.decimalSep);
      run.Ta = ShownText(ta, kPatternTemperature, texts.decimalSep);
      break;
  }
  if (!tj || !tcase || !ta) f.ErrorFlag = true;

  // The caution needs a junction temperature to compare: without one the
  // red error says enough.
  f.CautionFlag = tj && *tj > tjMaxTrip;

  run.status = ErrMessage(f, tjMaxTrip, limitText, given.decimalSep);
  return run;
}

}  // namespace rafton::devices

#include "devices/thermal_calc.h"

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
  return Step([&] { return chk::Mul(*watts, kMilliwattsPerWatt); });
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

const std::string& BoxText(const ThermalTexts& texts, ThermalBox box) {
  return RowOf(ThermalBoxes(), box).text(texts);
}

std::span<const BoxRow<ThermalBox, ThermalTexts>> ThermalBoxes() {
  using In = ThermalTexts;
  static constexpr BoxCheck kTemperature{kLowestTemperature, kNoBound, true};
  static constexpr BoxRow<ThermalBox, In> rows[] = {
      // a negative supply counts by its magnitude
      {ThermalBox::Vs, "txtVs", {-kNoBound, kNoBound, true}, BoxField<&In::vs>},
      {ThermalBox::Is, "txtIs", {0.0, kNoBound, true}, BoxField<&In::is>},
      {ThermalBox::Pin, "txtPin", {-kNoBound, kNoBound, true}, BoxField<&In::pin>},
      {ThermalBox::Pout, "txtPout", {-kNoBound, kNoBound, true}, BoxField<&In::pout>},
      // blank: no rise from case to junction
      {ThermalBox::ThetaJc, "txtThetaJc", {0.0, kNoBound, true, true}, BoxField<&In::thetaJc>},
      // blank: the case sits on the heatsink
      {ThermalBox::ThetaCa, "txtThetaCa", {0.0, kNoBound, true, true}, BoxField<&In::thetaCa>},
      {ThermalBox::Tjn, "txtTjn", kTemperature, BoxField<&In::tjn>},
      {ThermalBox::Tcase, "txtTcase", kTemperature, BoxField<&In::tcase>},
      {ThermalBox::Ta, "txtTa", kTemperature, BoxField<&In::ta>},
  };
  return rows;
}

std::span<const BoxRow<ThermalBox, ThermalTexts>> PowerChecks() { return ThermalBoxes().first(6); }

const BoxRow<ThermalBox, ThermalTexts>& TemperatureCheck(ThermalSource source) {
  return ThermalBoxes()[static_cast<std::size_t>(SourceBox(source))];
}

namespace {

// The power step, keeping the numbers of the boxes it read for the
// temperatures.
PowerRun CalcPower(const ThermalTexts& texts, ThermalFields& f, BoxNumbers<ThermalBox>& numbers) {
  PowerRun run;
  f.CautionFlag = false;
  f.WarningFlag = false;
  f.ErrorFlag = false;

  run.bad = ReadBoxes(PowerChecks(), texts, numbers, texts.decimalSep);
  f.InputValid = !run.bad;
  if (run.bad) return run;
  // An empty theta box counts as no resistance and says so; a box of blanks
  // keeps its text, holds no number and fails where it is read.
  for (ThermalBox box : {ThermalBox::ThetaJc, ThermalBox::ThetaCa}) {
    if (BoxText(texts, box).empty()) {
      numbers.Set(box, 0.0);
      (box == ThermalBox::ThetaJc ? run.thetaJc : run.thetaCa) = "0";
    }
  }

  const double vs = numbers[ThermalBox::Vs];
  const double is = numbers[ThermalBox::Is];
  const Maybe pdc = Step([&] { return chk::Mul(std::fabs(vs), std::fabs(is)); });
  const Maybe pout = DbmToMw(numbers[ThermalBox::Pout]);
  const Maybe pin = DbmToMw(numbers[ThermalBox::Pin]);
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

}  // namespace

PowerRun RunCalcPower(const ThermalTexts& texts, ThermalFields& f) {
  BoxNumbers<ThermalBox> numbers;
  return CalcPower(texts, f, numbers);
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

ThermalRun RunThermalCalc(ThermalSource source, const ThermalTexts& texts, double tjMaxTrip,
                          const std::function<std::string()>& limitText, ThermalFields& f) {
  ThermalRun run;
  BoxNumbers<ThermalBox> numbers;
  run.power = CalcPower(texts, f, numbers);
  // Nothing is computed from the power of an earlier run: a bad power or
  // theta box ends the calculation as a bad temperature box does.
  if (run.power.bad) {
    run.bad = run.power.bad;
    return run;
  }
  run.bad = ReadBoxes(std::span(&TemperatureCheck(source), 1), texts, numbers, texts.decimalSep);
  f.InputValid = !run.bad;
  if (run.bad) return run;

  // Watts from this run's own power, or none when it could not be computed.
  const Maybe watts =
      run.power.powerKnown ? Step([&] { return chk::Div(f.PdissMw, kMilliwattsPerWatt); }) : std::nullopt;
  // The rise across a theta box; a box of blanks holds no number.
  auto rise = [&](ThermalBox theta) -> Maybe {
    const Maybe thetaValue = numbers.Find(theta);
    if (!watts || !thetaValue) return std::nullopt;
    return Step([&] { return chk::Mul(*thetaValue, *watts); });
  };
  const Maybe riseJc = rise(ThermalBox::ThetaJc);
  const Maybe riseCa = rise(ThermalBox::ThetaCa);
  const double typed = numbers[SourceBox(source)];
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

  run.status = ErrMessage(f, tjMaxTrip, limitText, texts.decimalSep);
  return run;
}

}  // namespace rafton::devices

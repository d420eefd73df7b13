#include "library/units.h"

#include <algorithm>
#include <array>

#include "library/constants.h"
#include "library/math_real.h"
#include "library/runtime_failure.h"
#include "library/units_error.h"

namespace rafton {

namespace {

constexpr const char* kUnknownUnitText = "System Error 101 (Unit misspelled or out of range)";

// The reference impedance of "dBmV", ohms.
constexpr double kDbmvOhms = 75.0;

// Energy units in joules: International Table Btu and calorie.
constexpr double kBtuJ = 1055.05585262;
constexpr double kCalJ = 4.1868;
constexpr double kElectronVoltJ = kElectronChargeExact;
constexpr double kFootM = 12 * 0.0254;
constexpr double kKelvinPerDegF = 5.0 / 9.0;

constexpr UnitCode F(std::string_view code, double factor) {
  return {code, UnitKind::Factor, factor, UnitFormula::None};
}
constexpr UnitCode X(std::string_view code, UnitFormula formula) {
  return {code, UnitKind::Formula, 0.0, formula};
}
constexpr UnitCode N(std::string_view code) { return {code, UnitKind::NoValue, 0.0, UnitFormula::None}; }

using enum UnitFormula;

constexpr std::array kUnitTable = {
    // No quantity.
    N("nodim"), N(""),

    // Frequency (base "Hz").
    F("Hz", 1), F("kHz", 1e3), F("MHz", 1e6), F("GHz", 1e9), F("THz", 1e12), F("PHz", 1e15),
    F("EHz", 1e18), F("ZHz", 1e21), F("YHz", 1e24),
    // One radian per second is 1 / (2 pi) hertz: the factor counts hertz per
    // unit like every other frequency code.
    F("rad/s", 1.0 / kTwoPi),

    // Impedance (base "Ohm").
    F("yOhm", 1e-24), F("zOhm", 1e-21), F("aOhm", 1e-18), F("fOhm", 1e-15), F("pOhm", 1e-12),
    F("nOhm", 1e-9), F("uOhm", 1e-6), F("mOhm", 1e-3), F("Ohm", 1), F("kOhm", 1e3), F("MOhm", 1e6),
    F("GOhm", 1e9), F("TOhm", 1e12), F("POhm", 1e15), F("EOhm", 1e18), F("ZOhm", 1e21),
    F("YOhm", 1e24),

    // Conductance (base "S").
    F("yS", 1e-24), F("zS", 1e-21), F("aS", 1e-18), F("fS", 1e-15), F("pS", 1e-12), F("nS", 1e-9),
    F("uS", 1e-6), F("mS", 1e-3), F("cS", 1e-2), F("dS", 1e-1), F("S", 1),

    // Current (base "A").
    F("yA", 1e-24), F("zA", 1e-21), F("aA", 1e-18), F("fA", 1e-15), F("pA", 1e-12), F("nA", 1e-9),
    F("uA", 1e-6), F("mA", 1e-3), F("cA", 1e-2), F("dA", 1e-1), F("A", 1), F("kA", 1e3),
    F("MA", 1e6), F("GA", 1e9),

    // Voltage (base "V").
    F("yV", 1e-24), F("zV", 1e-21), F("aV", 1e-18), F("fV", 1e-15), F("pV", 1e-12), F("nV", 1e-9),
    F("uV", 1e-6), F("mV", 1e-3), F("cV", 1e-2), F("dV", 1e-1), F("V", 1), F("kV", 1e3),
    F("MV", 1e6), F("GV", 1e9),

    // Inductance (base "H").
    F("yH", 1e-24), F("zH", 1e-21), F("aH", 1e-18), F("fH", 1e-15), F("pH", 1e-12), F("nH", 1e-9),
    F("uH", 1e-6), F("mH", 1e-3), F("cH", 1e-2), F("dH", 1e-1), F("H", 1), F("kH", 1e3),
    F("MH", 1e6), F("GH", 1e9), F("TH", 1e12), F("PH", 1e15), F("EH", 1e18), F("ZH", 1e21),
    F("YH", 1e24),

    // Capacitance (base "F").
    F("yF", 1e-24), F("zF", 1e-21), F("aF", 1e-18), F("fF", 1e-15), F("pF", 1e-12), F("nF", 1e-9),
    F("uF", 1e-6), F("mF", 1e-3), F("cF", 1e-2), F("dF", 1e-1), F("F", 1), F("kF", 1e3),
    F("MF", 1e6), F("GF", 1e9), F("TF", 1e12), F("PF", 1e15), F("EF", 1e18), F("ZF", 1e21),
    F("YF", 1e24),

    // Time (base "s"); a month is a twelfth of the year.
    F("ys", 1e-24), F("zs", 1e-21), F("as", 1e-18), F("fs", 1e-15), F("ps", 1e-12), F("ns", 1e-9),
    F("us", 1e-6), F("ms", 1e-3), F("cs", 1e-2), F("ds", 1e-1), F("s", 1), F("min", 60),
    F("h", 3600), F("d", 86400), F("wk", 604800), F("mo", 2629743.831225), F("yr", 31556925.9747),

    // Power (base "W").
    F("yW", 1e-24), F("zW", 1e-21), F("aW", 1e-18), F("fW", 1e-15), F("pW", 1e-12), F("nW", 1e-9),
    F("uW", 1e-6), F("mW", 1e-3), F("cW", 1e-2), F("dW", 1e-1), F("W", 1), F("kW", 1e3),
    F("MW", 1e6), F("GW", 1e9), F("hp", 745.699871582),
    X("dBm", DBm), X("dBW", DBW), X("dBmV", DBmV),

    // Length (base "m").
    F("Angstrom", 1e-10), F("um", 1e-6), F("mm", 1e-3), F("cm", 1e-2), F("m", 1), F("km", 1e3),
    X("mil", Mil), X("in", Inch), X("ft", Foot), X("yard", Yard), X("miUS", MileUS), X("mi", Mile),
    X("nmi", NauticalMile),

    // Temperature (base "degK"); a rankine degree is a fahrenheit degree from
    // absolute zero.
    F("degK", 1), X("degC", DegC), X("degF", DegF), F("degR", kKelvinPerDegF),

    // Angle (base "rad"), from the program's 15-digit pi; "cir mil" is a
    // thousandth of a circle.
    F("deg", kPi / 180), F("rad", 1), F("grad", 2 * kPi / 400), F("cir mil", 2 * kPi / 1000),

    // Amplitude ratio (base: the voltage or current ratio).
    F("Av", 1), F("Ai", 1), X("B", Bel), X("dB", Decibel), X("Np", Neper), X("Ap", PowerRatio),

    // Energy (base "J"); "bev ??" is the billion electron volts of old texts.
    F("J", 1), F("Btu", kBtuJ), F("cal", kCalJ), F("erg", 1e-7), F("eV", kElectronVoltJ),
    F("GeV", 1e9 * kElectronVoltJ), F("bev ??", 1e9 * kElectronVoltJ),

    // Force (base newton).
    F("dyn", 1e-5),

    // Thermal conductivity (base W/(m K)) and thermal resistance (base K/W).
    F("(Btu-ft)/hr-sq ft-degF)", kBtuJ * kFootM / (3600 * kFootM * kFootM * kKelvinPerDegF)),
    F("(cal-cm)/(sec-sq cm-degC)", kCalJ * 0.01 / (0.01 * 0.01)), F("degC/W", 1),

    // Mass (base "kg"); the pound is exactly 16 of these ounces.
    F("ug", 1e-9), F("mg", 1e-6), F("g", 1e-3), F("kg", 1), F("grain", 6.479891e-05),
    F("oz", 0.028349523195), F("p", 0.45359237112), F("slug", 14.5939029372),
    F("u", 1.66053906660e-27), F("amu", 1.66053906660e-27),
};

// The formula of a code in the direction asked (toward the base or from it).
// Each operation is checked and runs in the order written, so the failing one
// is the one reported.
// A decibel step that failed reported itself and gave 0; failed tells the
// caller.
double ApplyFormula(UnitFormula formula, double v, bool toward, bool& failed) {
  using namespace chk;
  auto Log10 = [&failed](double x) {
    const std::optional<double> r = TryLog10(x);
    if (!r) failed = true;
    return r.value_or(0.0);
  };
  auto Alog10 = [&failed](double x) {
    const std::optional<double> r = TryAlog10(x);
    if (!r) failed = true;
    return r.value_or(0.0);
  };
  switch (formula) {
    case Mil: return toward ? Mul(Div(v, 1000), 0.0254) : Mul(Div(v, 0.0254), 1000);
    case Inch: return toward ? Mul(v, 0.0254) : Div(v, 0.0254);
    case Foot: return toward ? Mul(Mul(v, 12), 0.0254) : Div(Div(v, 0.0254), 12);
    case Yard: return toward ? Mul(Mul(v, 36), 0.0254) : Div(Div(v, 0.0254), 36);
    case MileUS: return toward ? Mul(v, 1609.34721869) : Div(v, 1609.34721869);
    case Mile:
      return toward ? Mul(Mul(Mul(v, 12), 5280), 0.0254) : Div(Div(Div(v, 0.0254), 12), 5280);
    case NauticalMile: return toward ? Mul(v, 1852) : Div(v, 1852);
    case DegC: return toward ? Add(v, 273.15) : Sub(v, 273.15);
    case DegF:
      return toward ? Add(Mul(Sub(v, 32), 5.0 / 9.0), 273.15) : Add(Mul(Sub(v, 273.15), 9.0 / 5.0), 32);
    case DBm: return toward ? Div(Alog10(Div(v, 10)), 1000) : Mul(10, Log10(Mul(v, 1000)));
    case DBW: return toward ? Alog10(Div(v, 10)) : Mul(10, Log10(v));
    case DBmV:
      return toward ? Mul(Pow(Alog10(Div(v, 20)), 2), Div(1e-6, kDbmvOhms))
                    : Mul(20, Log10(Div(Pow(Mul(v, kDbmvOhms), 0.5), 0.001)));
    case Bel: return toward ? Alog10(Div(v, 2)) : Mul(2, Log10(v));
    case Decibel: return toward ? Alog10(Div(v, 20)) : Mul(20, Log10(v));
    case Neper: return toward ? Exp(v) : Ln(v);
    case PowerRatio: return toward ? Sqrt(v) : Mul(v, v);
    case None: break;
  }
  return 0.0;
}

const UnitCode* FindUnitCode(std::string_view code) {
  const auto row = std::find_if(kUnitTable.begin(), kUnitTable.end(),
                                [code](const UnitCode& entry) { return entry.code == code; });
  return row == kUnitTable.end() ? nullptr : &*row;
}

}  // namespace

std::span<const UnitCode> UnitCodes() { return kUnitTable; }

bool IsUnitCode(std::string_view code) { return FindUnitCode(code) != nullptr; }

double ConvertUnit(double value, std::string_view unit, std::int16_t toBase) {
  return TryConvertUnit(value, unit, toBase).value_or(0.0);
}

std::optional<double> TryConvertUnit(double value, std::string_view unit, std::int16_t toBase) {
  const UnitCode* row = FindUnitCode(unit);
  if (row != nullptr && row->kind == UnitKind::NoValue) return 0.0;

  double factor = 0.0;
  bool failed = false;
  if (row == nullptr) {
    // An unknown code goes on with the factor 0: from the base that is the
    // division by zero, reported as a second box.
    ReportUnitsMessage(kUnknownUnitText);
    failed = true;
  } else if (row->kind == UnitKind::Factor) {
    factor = row->factor;
  }

  const bool toward = toBase == -1;
  if (!toward && toBase != 0) return failed ? std::nullopt : std::optional<double>(0.0);

  // A failed step gives no value, never the infinite or undefined one the
  // step would have left: the box has told the user, and no window can show
  // a non-finite number.
  try {
    const double result = row != nullptr && row->kind == UnitKind::Formula
                              ? ApplyFormula(row->formula, value, toward, failed)
                              : (toward ? chk::Mul(value, factor) : chk::Div(value, factor));
    if (failed) return std::nullopt;
    return result;
  } catch (const RuntimeFailure& failure) {
    ReportUnitsError(kSvConvertUnit, failure.number());
    return std::nullopt;
  }
}

}  // namespace rafton

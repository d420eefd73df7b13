#include "tools/std_value_finder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "library/failure_watch.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/std_values.h"
#include "library/validation.h"

namespace rafton::tools {

namespace {

constexpr double kRawMinimum = 1e-24;
constexpr double kRawMaximum = 1e24;

// A decimal number as a whole number of units of 10^exponent.
struct Decimal {
  std::int64_t units = 0;
  int exponent = 0;
};

// The 15-significant-digit decimal form of x: at most 15 digits, so the
// units always fit.
Decimal DecimalOf(double x) {
  const Digits15 d = ToDigits15(x);
  Decimal out;
  for (char c : d.digits) out.units = out.units * 10 + (c - '0');
  if (d.negative) out.units = -out.units;
  out.exponent = d.exponent - static_cast<int>(d.digits.size()) + 1;
  return out;
}

// The nearest double to units x 10^exponent, read from its decimal text so
// that the one rounding is the reader's.
double ToDouble(std::int64_t units, int exponent) {
  if (units == 0) return 0.0;
  const std::string text = std::to_string(units) + "e" + std::to_string(exponent);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Whole numbers up to this size are exact as doubles.
constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;

// units x 10^shift, or none beyond kExactLimit.
std::optional<std::int64_t> Shifted(std::int64_t units, int shift) {
  for (int i = 0; i < shift; ++i) {
    if (units > kExactLimit / 10 || units < -kExactLimit / 10) return std::nullopt;
    units *= 10;
  }
  return units;
}

// The steps after the checks; a step whose routine fails sets errorFlag and
// the next one still runs.
void RunSteps(double raw, std::int16_t code, const std::string& unit, const std::string& decimalSep,
              StdValueOutputs& out, bool& errorFlag) {
  const std::optional<double> standard = NearestStdValue(raw, code);
  if (!standard || !std::isfinite(*standard)) errorFlag = true;

  if (standard) {
    const std::optional<double> shown = StdPrefixedValue(raw, unit, code, false);
    if (shown && std::isfinite(*shown))
      out.PrefValue = GeneralText(*shown, decimalSep);
    else
      errorFlag = true;
    const std::string prefixedUnit = StdPrefixedUnit(raw, unit, code, false);
    out.PrefUnits = UnitLongName(prefixedUnit, unit, false) + "   (" + prefixedUnit + ")";

    // The differences of the decimal values the user typed and reads, so a
    // value that is already standard shows exactly zero.
    const DecimalDifference delta = DifferenceOfDecimals(raw, *standard);
    out.DeltaNumeric = FormatValue(delta.absolute, "scientific", decimalSep);
    out.DeltaPercent = FormatValue(delta.relative, "Percent", decimalSep);
  }
}

}  // namespace

const char* ComponentUnit(Component component) {
  switch (component) {
    case Component::Resistor: return "Ohm";
    case Component::Capacitor: return "F";
    case Component::Inductor: break;
  }
  return "H";
}

DecimalDifference DifferenceOfDecimals(double raw, double standard) {
  const Decimal r = DecimalOf(raw);
  const Decimal s = DecimalOf(standard);
  DecimalDifference out;
  if (r.units == 0) return out;
  // Both on the finer of the two exponents. A standard value lies within a
  // decade of the raw value, so the aligned numbers keep at most 16 digits.
  const int exponent = std::min(r.exponent, s.exponent);
  const std::optional<std::int64_t> rawUnits = Shifted(r.units, r.exponent - exponent);
  const std::optional<std::int64_t> standardUnits = Shifted(s.units, s.exponent - exponent);
  if (!rawUnits || !standardUnits) {
    // Numbers decades apart: the ordinary difference is as good.
    out.absolute = raw - standard;
    out.relative = out.absolute / raw;
    return out;
  }
  const std::int64_t difference = *rawUnits - *standardUnits;
  out.absolute = ToDouble(difference, exponent);
  // Whole numbers below 2^53 are exact as doubles: the quotient has one
  // rounding.
  out.relative = static_cast<double>(difference) / static_cast<double>(*rawUnits);
  return out;
}

StdValueRun RunStdValueCalc(const std::string& rawText, int toleranceIndex, Component component,
                            const std::string& decimalSep) {
  StdValueRun run;
  StdValueOutputs& out = run.out;

  std::optional<double> raw;
  FieldCheck verdict = ValidateInput(rawText, false, decimalSep, raw);
  if (verdict) verdict = CheckRange(*raw, kRawMinimum, kRawMaximum, true);
  if (!verdict) {
    run.badMessage = verdict.message;
    return run;
  }

  // A failed library routine shows its own box; the steps after it still run.
  bool errorFlag = false;

  if (toleranceIndex >= 0 && toleranceIndex < static_cast<int>(kToleranceOptions.size()))
    run.toleranceCode = kToleranceOptions[static_cast<std::size_t>(toleranceIndex)].code;
  else
    errorFlag = true;
  try {
    const bool clean = RanWithoutFailure([&] {
      RunSteps(*raw, run.toleranceCode, ComponentUnit(component), decimalSep, out, errorFlag);
    });
    if (!clean) errorFlag = true;
  } catch (const RuntimeFailure&) {
    errorFlag = true;
  }

  if (errorFlag) {
    ++out.dings;
    out.statusPanel = 2;
    out.statusText = kStdValueFailureText;
    out.statusLight = "yel";
    out.bannerVisible = false;
    return run;
  }
  out.statusPanel = 1;
  out.statusText = "Normal";
  out.statusLight = "grn";
  out.bannerVisible = true;
  out.focusToNumber = true;
  return run;
}

}  // namespace rafton::tools

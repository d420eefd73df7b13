#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Unit codes and the conversion of values between a unit and the SI base unit
// of its quantity. Codes are matched whole and case-sensitively: "mS" is
// millisiemens, "ms" milliseconds, and " GHz" or "ghz" are no codes.
//
// Base units: "Hz", "Ohm", "S", "A", "V", "H", "F", "m", "degK", "rad", "s",
// "W", "J", "kg", and for the ratio codes an amplitude (voltage or current)
// ratio between equal resistances, so 20 "dB" is the ratio 10.
namespace rafton {

// How a code converts.
enum class UnitKind : std::uint8_t {
  NoValue,  // "nodim" and the empty code: the result is always 0
  Factor,   // toward the base value * factor, from it value / factor
  Formula,  // an offset, a chain of factors or a logarithmic scale
};

enum class UnitFormula : std::uint8_t {
  None,
  Mil,           // v / 1000 * 0.0254 m
  Inch,          // v * 0.0254 m
  Foot,          // v * 12 * 0.0254 m
  Yard,          // v * 36 * 0.0254 m
  MileUS,        // US statute mile, v * 1609.34721869 m
  Mile,          // international mile, v * 12 * 5280 * 0.0254 m
  NauticalMile,  // v * 1852 m
  DegC,          // v + 273.15 K
  DegF,          // (v - 32) * (5 / 9) + 273.15 K
  DBm,           // 10^(v / 10) / 1000 W
  DBW,           // 10^(v / 10) W
  DBmV,          // (10^(v / 20))^2 * (1e-6 / 75) W: an rms level in mV across 75 ohms
  Bel,           // amplitude ratio 10^(v / 2)
  Decibel,       // amplitude ratio 10^(v / 20)
  Neper,         // amplitude ratio e^v
  PowerRatio,    // amplitude ratio sqrt(v)
};

struct UnitCode {
  std::string_view code;
  UnitKind kind;
  double factor;        // base units in one unit (Factor rows only)
  UnitFormula formula;  // Formula rows only
};

// Every unit code the program knows, each exactly once.
std::span<const UnitCode> UnitCodes();
bool IsUnitCode(std::string_view code);

// Converts value from unit to the base unit (toBase -1) or from the base unit
// to unit (toBase 0); any other toBase gives 0. "nodim" and the empty code
// give 0 without a message.
//
// Failures show their box and the call still returns a finite number:
// - an unknown code shows "System Error 101 (Unit misspelled or out of range)"
//   and converts with the factor 0, so that from the base the division by zero
//   follows as a second box;
// - a failed step of the routine's own arithmetic (overflow, division by zero,
//   the root or natural logarithm of a number outside its domain) shows
//   "Error SV9-" with the failure number and description and gives 0, never an
//   infinite or undefined quotient;
// - the decibel and bel steps use Log10 and Alog10, which report through the
//   math error scheme and give 0 (a base value of 0 W converts to 0 "dBm").
// TryConvertUnit tells the caller whether its own conversion failed.
//
// "dBmV" is referred to 75 ohms.
double ConvertUnit(double value, std::string_view unit, std::int16_t toBase);

// The two directions of toBase, named for the callers.
inline constexpr std::int16_t kToSI = -1;
inline constexpr std::int16_t kFromSI = 0;

// ConvertUnit with the same boxes and reports, giving no value when any of
// them was shown (or a decibel step failed quietly).
std::optional<double> TryConvertUnit(double value, std::string_view unit, std::int16_t toBase);

}  // namespace rafton

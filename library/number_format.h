#pragma once

#include <optional>
#include <string>

// The display texts of results: numbers in display patterns and engineering
// notation (a number between 1 and 1000 beside an SI-prefixed unit, 470 with
// "pF"). The low-level conversions they rest on are in number_text.h.
namespace rafton {

// value shown in a display pattern:
// - "0" a digit position that always shows a digit, "#" one that shows only a
//   significant digit; integer digits are never cut ("##0.00" shows 1234.5 as
//   "1234.50"), "###.00" shows 0.5 as ".50";
// - "." the decimal separator decimalSep ("." when it is empty), shown even when no digit
//   follows ("0." shows 13.4 as "13."); the digit positions after it are the
//   decimals, and the value is taken to 15 significant digits and then rounded
//   to them halves away from zero (1.005 with "0.00" is "1.01");
// - "%" multiplies by 100 and shows the sign ("0.0%": 0.1234 is "12.3%");
// - "E+" / "E-" (also "e") after the digit positions: scientific form, the
//   exponent's sign always / only when negative, and as many exponent digits
//   as "0" positions follow it (none: a zero exponent shows no digit, so the
//   split pattern "#.####E+" shows 1.5 as "1.5E+");
// - any other character is shown unchanged; a minus sign stands right before
//   the number's first position ("  0.00" shows -3.14 as "  -3.14"), and a
//   value that shows only zeros carries none.
// A value whose fixed-pattern text would need more than 15 integer digits (a
// double carries no more) shows in scientific form with the pattern's
// decimals and literals: "  0.000" shows 1.18e304 as "  1.180E+304". No text
// rounds past the largest double, so every text reads back.
// The named patterns, in any letter case: "Scientific" is "0.00E+00" and
// "Percent" is "0.00%". No pattern groups thousands. An empty pattern gives
// the ordinary number text (GeneralText with decimalSep).
// A value that is not a finite number shows the box "Error SV0-" with its
// failure (6 overflow for an infinity, 13 type mismatch for a non-number) and
// gives the empty text.
std::string FormatValue(double value, const std::string& pattern, const std::string& decimalSep);

// The text of a result that a failed step may have left without a value:
// FormatValue of the value, or the empty text (a blanked caption).
std::string ShownText(const std::optional<double>& value, const std::string& pattern, const std::string& decimalSep);

// The engineering mantissa of value (SplitEng): 4.7e-10 gives 470, 2200 gives
// 2.2; for unit "F" an exponent of -3 gives the mantissa in thousands, so that
// millifarads show as microfarads (0.0047 gives 4700). A value whose
// engineering exponent lies outside the prefixes (beyond 1e+-24) gives value
// itself, so that it reads back unchanged against PrefixedUnit's bare unit. A
// value that is not finite comes back unchanged for the display to report.
// dBmFlag is not read.
double PrefixedValue(double value, const std::string& unit, bool dBmFlag);

// The SI prefix of value's engineering exponent followed by unit ("kOhm",
// "pF"; exponent 0 gives unit alone); millifarads give "uF", and a true
// dBmFlag with unit "W" gives "dBm". An exponent outside the prefixes shows
// "Error 201: Internal math over/underflow on Units" (exclamation icon, title
// "Math error") and gives unit alone. A value that is not finite gives unit
// alone without a box.
std::string PrefixedUnit(double value, const std::string& unit, bool dBmFlag);

// The text of a result box beside PrefixedUnit's label:
// FormatValue(PrefixedValue(value, unit), pattern, decimalSep), except that a value beyond
// the prefixes shows in the "Scientific" pattern (1e-27 "F" shows "1.00E-27"
// beside "F"), so the number shown is always the value itself. No box of its
// own beyond FormatValue's.
// The prefix is chosen after the rounding to the pattern's decimals: 999.9996
// ps in "0.000" shows "1.000" (beside "ns"), never "1000.000".
std::string PrefixedValueText(double value, const std::string& unit, const std::string& pattern,
                              const std::string& decimalSep);

// The unit label beside PrefixedValueText's text: PrefixedUnit of the value
// as that text shows it, so the two always agree.
std::string PrefixedUnitText(double value, const std::string& unit, const std::string& pattern,
                             bool dBmFlag = false);

// The long name of a prefixed unit: "kOhm" with base "Ohm" is "kilohm",
// "MOhm" "megohm", "MA" with "A" "megampere", "uF" with "F" "microfarad"; a
// prefixedUnit equal to baseUnit gives SIUnitName(baseUnit). A first letter
// that is no prefix shows "Error 201a: No match for Units" (exclamation icon,
// title "Conversion error") and gives the base unit's name alone. nameFlag is
// not read.
std::string UnitLongName(const std::string& prefixedUnit, const std::string& baseUnit, bool nameFlag);

// The long name of a base unit ("Hz" is "hertz"); "nodim" and the empty text
// give the empty text. Any other unit shows "Error 201b: No match for SI
// Units" (exclamation icon, title "Conversion error") and gives the empty
// text. nameFlag is not read.
std::string SIUnitName(const std::string& baseUnit, bool nameFlag);

namespace detail {
// The steps of PrefixedValue and PrefixedUnit reporting their run-time
// failures under the given units routine number, so that the standard-value
// pair shares them under its own codes.
double PrefixedValueAs(int routine, double value, const std::string& unit);
std::string PrefixedUnitAs(int routine, double value, const std::string& unit, bool dBmFlag);
}  // namespace detail

}  // namespace rafton

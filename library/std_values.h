#pragma once

#include <optional>
#include <span>
#include <string>

// Standard component values: a value rounded to the nearest preferred number
// of an IEC 60063 series, chosen by a tolerance code, and shown in engineering
// notation.
//
// Tolerance codes: 0 (0.1 %, E192), 1 (1 %, E96), 5 (E24), 10 (E12), 20 (E6).
// Only these exact numbers select a series.
namespace rafton {

// The series of a tolerance code for one decade, t[0] = 1 to t[n-1] (9.88 in
// E192, 9.76 in E96, 9.1 in E24, 8.2 in E12, 6.8 in E6), followed by t[n] = 10,
// the first value of the next decade. Empty for a code outside the table.
std::span<const double> StdSeries(double tolerance);

// The standard value nearest to value. With the mantissa m and decimal
// exponent e of SplitSci, the result is t[k] * 10^e for the entry whose
// boundaries b[k] = (t[k-1] + t[k]) * 0.5 (arithmetic means, in double) hold
// b[k] <= m < b[k+1]; a mantissa on a boundary goes to the larger entry, and
// from b[n] on the result is 10 * 10^e. So 4900 at code 5 is 5100 and 9550 is
// 10000.
// - Zero gives 0 at every code, even one outside the table.
// - A negative value rounds its magnitude and keeps its sign (-4700 at code 5
//   is -4700).
// - A code outside the table gives no value, without a box.
// - A result beyond the range of doubles shows "Error SV6-6  Overflow" and
//   gives no value.
// - A value that is not finite comes back unchanged, for the display to
//   report.
std::optional<double> NearestStdValue(double value, double tolerance);

// PrefixedValue (number_format.h) of NearestStdValue(value, tolerance), with
// its failures reported under "Error SV7-"; no value for a code outside the
// table. dBmFlag is not read.
std::optional<double> StdPrefixedValue(double value, const std::string& unit, double tolerance,
                                       bool dBmFlag);

// PrefixedUnit of NearestStdValue(value, tolerance) under "Error SV8-"
// ("kOhm", "pF", millifarads as "uF"); the empty text for a code outside the
// table.
std::string StdPrefixedUnit(double value, const std::string& unit, double tolerance, bool dBmFlag);

// The text of the result box beside StdPrefixedUnit's label, as
// PrefixedValueText shows it for the standard value; the empty text for a code
// outside the table.
std::string StdPrefixedValueText(double value, const std::string& unit, double tolerance, const std::string& pattern,
                                 const std::string& decimalSep);

}  // namespace rafton

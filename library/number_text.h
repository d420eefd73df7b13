#pragma once

#include <string>

// The program's number texts. Every text a window shows or a message carries is
// made here, so that rounding and separators agree everywhere.
namespace rafton {

// A finite number rounded to 15 significant digits: sign, the digits without
// trailing zeros ("12345" for 1234.5) and the decimal exponent of the first
// digit (3 for 1234.5). Zero has the digits "0" and exponent 0.
struct Digits15 {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};
Digits15 ToDigits15(double x);

// Whether the decimal number digits[0].digits[1...] x 10^exponent lies beyond
// the largest double, so that no reader could take it back. Rounding a value
// near the largest double to fewer digits can end there; the texts round such
// a value toward zero instead.
bool BeyondDoubleRange(const std::string& digits, int exponent);

// The ordinary number-to-text conversion: up to 15 significant digits, the
// given decimal separator, a zero before the separator, exponent form
// ("1.5E-07", "1E+15") below 1e-4 and from 1e15 on. Every text of a finite
// number reads back (ReadGeneralText) to a finite number.
std::string GeneralText(double x, const std::string& decimalSep);

// The text of a single-precision number in a list column or an input box: as
// GeneralText with at most seven significant digits, so the float nearest to
// 1.001 is "1.001", not "1.00100004673" ("2.2", "600", "1E+07").
std::string SingleText(float x, const std::string& decimalSep);

// The plain number text of messages: "." whatever the locale, a leading blank
// for zero and positive numbers, no zero before the point, up to 15 significant
// digits and exponent form for extreme magnitudes: " 15", " .001", "-273",
// " 1E+300".
std::string PlainNumberText(double x);

// A number that the program writes with "." as its decimal point (a list
// entry, a starting text: "0.5") as a box shows it under the locale, the
// point replaced by decimalSep ("0,5"), so that it reads back with the
// separator every box is read with.
std::string LocaleNumberText(const std::string& plain, const std::string& decimalSep);

// Reads a number written by GeneralText: optional sign, digits with at most one
// decimalSep, optional exponent. Returns false for anything else.
bool ReadGeneralText(const std::string& text, const std::string& decimalSep, double& value);

}  // namespace rafton

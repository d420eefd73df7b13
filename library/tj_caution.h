#pragma once

#include <string>

// The junction-temperature caution of the calculators that compare a device's
// Tj with the user's limit (FET and bipolar bias, current-biased RFIC,
// device thermal, amplifier efficiency).
namespace rafton {

// "Caution: Tj > " + limitText + " °C. "
std::string TjCaution(const std::string& limitText);

// The limit's text as the preferences show it: acceptedText, the text they
// last accepted, while it still reads as the limit in force, and otherwise
// the limit's own text form with the given separator, so that a caution never
// names a value other than the one it was compared with.
std::string TjLimitText(double limit, const std::string& acceptedText, const std::string& decimalSep);

}  // namespace rafton

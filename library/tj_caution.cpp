/*
 * Builds the junction-temperature warning and chooses how its limit is written.
 */
#include "library/tj_caution.h"

#include "library/number_text.h"

namespace rafton {

std::string TjCaution(const std::string& limitText) { return "Caution: Tj > " + limitText + " \u00B0C. "; }

std::string TjLimitText(double limit, const std::string& acceptedText, const std::string& decimalSep) {
  double accepted = 0.0;
  // Equality is exact: an accepted "150" fails against a limit of 150.4, which is then formatted
  // anew.
  if (!acceptedText.empty() && ReadGeneralText(acceptedText, decimalSep, accepted) && accepted == limit)
    return acceptedText;
  return GeneralText(limit, decimalSep);
}

}  // namespace rafton

#include "library/tj_caution.h"

#include "library/number_text.h"
#include "library/shared_state.h"

namespace rafton {

std::string TjCaution(const std::string& limitText) { return "Caution: Tj > " + limitText + " \u00B0C. "; }

std::string TjLimitText(double limit, const std::string& decimalSep) {
  double accepted = 0.0;
  if (!TjMaxTripText.empty() && ReadGeneralText(TjMaxTripText, decimalSep, accepted) && accepted == limit)
    return TjMaxTripText;
  return GeneralText(limit, decimalSep);
}

}  // namespace rafton

/*
 * Parses a box's text and scales it, keeping an unreadable bound distinct from zero.
 */
#include "bias/bias_steps.h"

namespace rafton::bias {

std::optional<double> Bound(const std::string& text, const std::string& decimalSep, double scale) {
  double v = 0.0;
  if (!ReadBoxNumber(text, decimalSep, v)) return std::nullopt;
  return v * scale;
}

}  // namespace rafton::bias

#include "bias/bias_steps.h"

#include "library/math_error.h"
#include "library/units_error.h"

namespace rafton::bias {

LibraryFailures::LibraryFailures() : math_(MathFailureCount()), units_(UnitsFailureCount()) {}

bool LibraryFailures::Any() const { return MathFailureCount() != math_ || UnitsFailureCount() != units_; }

std::optional<double> Bound(const std::string& text, double scale) {
  double v = 0.0;
  if (!ReadBoxNumber(text, v)) return std::nullopt;
  return v * scale;
}

void ShowPanel(PanelShown& panel, const std::string& text, const char* light) {
  panel.visible = true;
  panel.text = text;
  panel.light = light;
}

}  // namespace rafton::bias

#pragma once

#include <optional>
#include <string>

#include "bias/rfic_bias.h"
#include "library/validation.h"

// Small steps the bias calculators' runs share: reading a box's bounds,
// checking a box against them and filling a status panel.
namespace rafton::bias {

// The number a bound box holds, times scale; none when it holds no number.
std::optional<double> Bound(const std::string& text, const std::string& decimalSep, double scale = 1.0);

using rafton::ShowPanel;

}  // namespace rafton::bias

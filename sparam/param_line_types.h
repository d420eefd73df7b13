#pragma once

#include <array>
#include <cstddef>

namespace rafton::sparam {

// ParamLineType: the chart line-type code of each parameter, by its 0-based
// position in the trees, positions 0 to 30.
inline constexpr std::size_t kParamLineTypeCount = 31;
using ParamLineTypes = std::array<int, kParamLineTypeCount>;

}  // namespace rafton::sparam

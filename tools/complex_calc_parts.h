#pragma once

#include <cmath>

#include "library/cplx_num.h"
#include "tools/complex_calc.h"

// What the calculator's keys and its equivalent-circuit commands share.
namespace rafton::tools::calc_parts {

inline constexpr CplxNum kOne{1.0, 0.0};

// -0 counts as 0: the comparison is on the stored numbers.
inline bool IsZero(const CplxNum& z) { return z.Re == 0.0 && z.Im == 0.0; }
inline bool IsFinite(const CplxNum& z) { return std::isfinite(z.Re) && std::isfinite(z.Im); }

// What a key shows when the library could not finish its result (an overflow,
// a quotient whose divisor underflows) while its own boxes are quietened; the
// registers keep their values either way.
inline const CalcBox kOutOfRange{"The result is out of range. The stack is unchanged.", "Math Error", true};

}  // namespace rafton::tools::calc_parts

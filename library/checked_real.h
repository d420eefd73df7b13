#pragma once

#include "library/runtime_failure.h"

// A double whose every operation is the library's checked arithmetic, so that
// a model's formulas read as written in the textbook while an overflow, a
// division by zero, the logarithm of a number that is not positive or the root
// or fractional power of a negative number throws RuntimeFailure instead of
// leaving inf or nan behind. An underflow to zero is no failure.
namespace rafton::chk {

struct Real {
  double v = 0.0;
  constexpr Real() = default;
  constexpr Real(double x) : v(x) {}  // NOLINT: literals and doubles mix freely
};

inline Real operator+(Real a, Real b) { return chk::Add(a.v, b.v); }
inline Real operator-(Real a, Real b) { return chk::Sub(a.v, b.v); }
inline Real operator*(Real a, Real b) { return chk::Mul(a.v, b.v); }
inline Real operator/(Real a, Real b) { return chk::Div(a.v, b.v); }
inline Real operator-(Real a) { return chk::Arg(-a.v); }

inline bool operator<(Real a, Real b) { return a.v < b.v; }
inline bool operator>(Real a, Real b) { return a.v > b.v; }

// a^b as a real power.
inline Real pow(Real a, Real b) { return chk::Pow(a.v, b.v); }
inline Real exp(Real x) { return chk::Exp(x.v); }
// Natural logarithm.
inline Real ln(Real x) { return chk::Ln(x.v); }
inline Real sqrt(Real x) { return chk::Sqrt(x.v); }

}  // namespace rafton::chk

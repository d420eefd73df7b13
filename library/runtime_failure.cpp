/*
 * Checks operands with Arg before an operation and, where the result can leave the range of
 * doubles, the result with Finite after it, so a formula built from these calls stops at its first
 * bad step. What is thrown carries only a number; the wording is looked up when a catcher asks for
 * it. ToSingleOrInfinite stands apart and never throws.
 */
#include "library/runtime_failure.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace rafton {

std::string FailureDescription(int number) {
  switch (number) {
    case kInvalidArgument: return "Invalid procedure call or argument";
    case kOverflow: return "Overflow";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kDivisionByZero: return "Division by zero";
    case kTypeMismatch: return "Type mismatch";
    case kElementNotFound: return "Element not found";
    case kKeyNotUnique: return "Key is not unique in collection";
    default: return "Application-defined or object-defined error";
  }
}

std::string ErrorText(const std::string& prefix, int number) {
  return prefix + std::to_string(number) + "  " + FailureDescription(number);
}

namespace chk {

double Arg(double x) {
  if (std::isnan(x)) throw RuntimeFailure(kTypeMismatch);
  if (std::isinf(x)) throw RuntimeFailure(kOverflow);
  return x;
}

// A result too small for a double passes: Mul(1e-200, 1e-200) gives 0 and no failure.
double Finite(double x) {
  if (!std::isfinite(x)) throw RuntimeFailure(kOverflow);
  return x;
}

double Add(double a, double b) { return Finite(Arg(a) + Arg(b)); }
double Sub(double a, double b) { return Finite(Arg(a) - Arg(b)); }
double Mul(double a, double b) { return Finite(Arg(a) * Arg(b)); }

double Div(double a, double b) {
  Arg(a);
  Arg(b);
  // Tested ahead of the division, since Finite would report 5 / 0 as an overflow (6) instead of a
  // division by zero (11).
  if (b == 0.0) throw RuntimeFailure(a == 0.0 ? kOverflow : kDivisionByZero);
  return Finite(a / b);
}

double Cos(double x) { return std::cos(Arg(x)); }
double Sin(double x) { return std::sin(Arg(x)); }
double Exp(double x) { return Finite(std::exp(Arg(x))); }

double Ln(double x) {
  if (Arg(x) <= 0.0) throw RuntimeFailure(kInvalidArgument);
  return std::log(x);
}

double Sqrt(double x) {
  if (Arg(x) < 0.0) throw RuntimeFailure(kInvalidArgument);
  return std::sqrt(x);
}

double Pow(double a, double b) {
  Arg(a);
  Arg(b);
  if (a == 0.0 && b < 0.0) throw RuntimeFailure(kDivisionByZero);
  // A whole exponent is allowed: (-8)^3 is -512, while (-8)^0.5 would be nan, which Finite would
  // misname an overflow.
  if (a < 0.0 && b != std::floor(b)) throw RuntimeFailure(kInvalidArgument);
  return Finite(std::pow(a, b));
}

double Atn(double x) { return std::atan(Arg(x)); }

float ToSingle(double x) {
  // Compared before the cast, because converting a double beyond the float range, such as 1e39, is
  // undefined.
  if (std::fabs(Arg(x)) > static_cast<double>(FLT_MAX)) throw RuntimeFailure(kOverflow);
  return static_cast<float>(x);
}

}  // namespace chk

float ToSingleOrInfinite(double x) {
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
  if (x < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

}  // namespace rafton

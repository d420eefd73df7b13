#pragma once

#include <optional>

#include "library/cplx_num.h"

// Real-number routines of the library. Each runs under the math error scheme
// (math_error.h) with its own code and returns 0 after a failure that leaves
// it without a value.
namespace rafton {

// log10(x) as ln(x) / ln(10). x <= 0 or not a number gives 0 and always sets
// MathErrorFlag and plays the warning; the text and the box only in developer
// mode (M00).
double Log10(double x);
// 10^x; an overflow (x above about 308.25) is reported (M01) and gives 0.
double Alog10(double x);
// The same two with the same reports, giving no value after a failure, so
// that a caller knows its own call failed.
std::optional<double> TryLog10(double x);
std::optional<double> TryAlog10(double x);
// Four-quadrant arc tangent in radians, in (-pi, pi]; the negative real axis
// gives +pi. When y/x overflows the angle is +-pi/2 (M07 for a non-number).
double ArcTan2(double y, double x);

// Hyperbolic functions from two exponentials. Sinh and Cosh overflow above
// about 709.78 (M14, M16); Tanh and Coth are +-1 there. Coth(0) is a division
// by zero (M20).
double Sinh(double x);
double Cosh(double x);
double Tanh(double x);
double Coth(double x);

// The digits after the decimal separator of x's 15-digit text, without sign
// (-1.25 gives 0.25; 1.5E-07 gives 5E-08); 0 when the text has no separator.
double FracPart(double x);
// FracPart(a / b): 0 exactly when a is a whole multiple of b to 15 digits.
double FracOfRatio(double a, double b);
// Rounds away from zero to a multiple of step; x itself when already one.
double RoundOutToStep(double x, double step);
// Limits of a logarithmic axis around x > 0 for a mantissa step (10 gives
// decades); x <= 0 reports the fixed M128-1 / M130-1 text and gives 0.
double LogAxisMax(double x, double step);
double LogAxisMin(double x, double step);

// {mantissa, exponent}: 1 <= |m| < 10 and x = m * 10^e to 15 digits; a value
// within the last of 15 digits below a power of ten splits as that power
// (0.000999999999999999 gives {1, -3}). Zero gives {0, 0}.
CplxNum SplitSci(double x);
// {mantissa, exponent}: 1 <= |m| < 1000 and e a multiple of 3.
CplxNum SplitEng(double x);

}  // namespace rafton

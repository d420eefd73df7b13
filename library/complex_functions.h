#pragma once

#include "library/cplx_num.h"

// Complex elementary functions, in radians throughout, and two real routines
// of the same family (SafeExp, BesselI0). They follow the step rule of
// complex.h: a failing step is reported through the math error scheme with
// the routine's prefix and leaves its field as it was; a failure inside a
// called routine (Sinh, Cosh, ArcTan2, CplxDiv, CplxSqrt, CplxLn) is reported
// by that routine and its returned value (0 after a failure) is used.
//
// Off their branch cuts the functions give the principal values. On the cuts
// (y = 0 unless said otherwise):
//   CplxArcSin   real x > 1:   {pi/2, -ln(x + sqrt(x^2 - 1))}
//                real x < -1:  {-pi/2, +ln(|x| + sqrt(x^2 - 1))}
//   CplxArcCos   real x > 1:   {0, +ln(x + sqrt(x^2 - 1))}
//                real x <= -1: {pi, -ln(|x| + sqrt(x^2 - 1))}  (arccos(-1) = pi)
//   CplxArcTan   x = 0, |y| > 1: real part +pi/2 on both halves
//   CplxArcTanh  real |x| > 1:   imaginary part +pi/2 on both halves
// so that CplxArcCos = pi/2 - CplxArcSin holds on the cuts as well.
namespace rafton {

// Principal square root: the real part is never negative, the imaginary part
// has the sign of y (y = 0 counts as positive, so {-4, 0} gives {0, 2}).
// Formed without cancellation, so a small imaginary part survives
// ({1, 1e-10} gives {1, 5e-11}). M37.
CplxNum CplxSqrt(const CplxNum& z);
// e^z = e^x (cos y + i sin y); e^x overflowing (x above about 709.78) gives
// {0, 0} after one report. M38.
CplxNum CplxExp(const CplxNum& z);
// ln|z| + i arg z with arg in (-pi, pi], exactly pi on the negative real axis;
// ln 0 is reported and gives {0, 0}. M39.
CplxNum CplxLn(const CplxNum& z);

// sin z = sin x cosh y + i cos x sinh y. M41.
CplxNum CplxSin(const CplxNum& z);
// cos z = cos x cosh y - i sin x sinh y. M43.
CplxNum CplxCos(const CplxNum& z);
// tan z = (sin 2x + i sinh 2y) / (cos 2x + cosh 2y). For |y| > 20 the value is
// i sign(y) to the last bit and is formed directly, so no argument overflows
// there. A zero denominator (a pole) gives {0, 0} after two reports. M45.
CplxNum CplxTan(const CplxNum& z);
// cot z = cos z / sin z, through CplxDiv (a pole is reported with M35); for
// |y| > 20 formed directly as -i sign(y). M47.
CplxNum CplxCot(const CplxNum& z);

// sinh z = sinh x cos y + i cosh x sin y. M53.
CplxNum CplxSinh(const CplxNum& z);
// cosh z = cosh x cos y + i sinh x sin y. M55.
CplxNum CplxCosh(const CplxNum& z);
// tanh z = (sinh 2x + i sin 2y) / (cosh 2x + cos 2y); for |x| > 20 formed
// directly as sign(x). A pole gives {0, 0} after two reports. M57.
CplxNum CplxTanh(const CplxNum& z);
// coth z = cosh z / sinh z through CplxDiv; for |x| > 20 formed directly as
// sign(x). M59.
CplxNum CplxCoth(const CplxNum& z);

// arcsin z = -i ln(iz + sqrt(1 - z^2)). M42.
CplxNum CplxArcSin(const CplxNum& z);
// arccos z = i ln(z - i sqrt(1 - z^2)), real part in [0, pi]. M44.
CplxNum CplxArcCos(const CplxNum& z);
// arctan z = -(i/2) ln((i - z) / (i + z)); z = +-i gives {0, 0} after the
// division's and the logarithm's reports. M46.
CplxNum CplxArcTan(const CplxNum& z);
// arccot z = -(i/2) ln((iz - 1) / (iz + 1)). M48.
CplxNum CplxArcCot(const CplxNum& z);
// artanh z = (1/2) ln((1 + z) / (1 - z)). M58.
CplxNum CplxArcTanh(const CplxNum& z);

// e^x with a fixed ceiling: 1e300 for x above 709 (nothing reported), 0 when
// e^x underflows. M133.
double SafeExp(double x);

// I0(x), the modified Bessel function of the first kind and order zero, from
// the polynomial approximations 9.8.1 (|x| < 3.75, error below 1.6e-7) and
// 9.8.2 (|x| >= 3.75, relative error below 1.9e-7) of Abramowitz and Stegun.
// Even in x and increasing in |x| up to the end of the double range (|x| about
// 713.98); beyond it the overflow is reported and the result is 0. M132.
double BesselI0(double x);

}  // namespace rafton

#pragma once

#include "library/cplx_num.h"

// The complex-number library: conversions between real, rectangular and polar
// form and the arithmetic on CplxNum records.
//
// Every routine is a fixed list of steps, each storing one value into one
// field. A step whose evaluation fails (overflow, division by zero, also 0/0,
// an invalid argument, a non-number) is reported through the math error
// scheme (math_error.h) with the routine's prefix, leaves the field it was to
// set as it was (0 in a fresh record) and the routine goes on; one call can
// therefore make several reports. A failure inside a called library routine is
// reported by that routine under its own prefix. Underflow is no failure.
// Nothing is thrown; every routine returns a record (CplxAbs a number), and
// MathErrorFlag / LastErrorText are the only signs of a failure.
//
// Angles: RectToPolar gives and PolarToRect takes degrees; every other complex
// routine works in radians.
namespace rafton {

// {x rounded to single precision, 0}; callers use it for the constants 1 and 2
// and for values they have reduced to single precision. A value beyond the
// single range is an overflow (M26a).
CplxNum CplxFromReal(double x);

// {|z|, angle in degrees} with the angle in (-180, 180]: the negative real axis
// gives 180, the negative imaginary axis -90, {0, 0} gives {0, 0}. The
// magnitude is formed with scaling, so it is exact for any z whose magnitude
// is a double ({1e200, 0} gives {1e200, 0}). M28.
CplxNum RectToPolar(const CplxNum& z);

// Rectangular form of p = {magnitude, angle in degrees}. The caller's record is
// rewritten on the way: afterwards it holds the non-negative magnitude and the
// angle in radians (0 when the magnitude is 0; plus pi when the magnitude was
// negative; an angle beyond two pi in magnitude reduced below it, keeping its
// sign). A caller that needs its polar record again passes a copy. M30.
CplxNum PolarToRect(CplxNum& p);

CplxNum CplxConj(const CplxNum& z);                   // M31
CplxNum CplxAdd(const CplxNum& a, const CplxNum& b);  // M32
CplxNum CplxSub(const CplxNum& a, const CplxNum& b);  // M33
CplxNum CplxMul(const CplxNum& a, const CplxNum& b);  // M34

// a / b with d = b.Re^2 + b.Im^2 held in the result's Im while the quotients
// are formed. A divisor {0, 0} (or one whose d underflows to 0, or overflows)
// makes both quotients fail: {0, 0} after the reports. M35.
CplxNum CplxDiv(const CplxNum& a, const CplxNum& b);

// |z|, scaled like RectToPolar's magnitude; 0 after a failure. M36.
double CplxAbs(const CplxNum& z);

// 1 / z through CplxDiv, so a zero divisor is reported with M35; its own
// prefix M36a has no step of its own that can fail.
CplxNum CplxInv(const CplxNum& z);

}  // namespace rafton

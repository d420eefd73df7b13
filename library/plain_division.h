#pragma once

#include <cmath>
#include <complex>

// The complex division's own steps in plain operations, for the charts'
// conversions between impedance and reflection that take every point of
// every curve through it.
//
// libgcc's division (__divdc3, GCC 12) works a quotient out by Smith's
// algorithm, by the ratio of the smaller part of the divisor to the larger,
// and scales its parts by powers of two first only where a product or
// quotient on the way could overflow or leave the normal range; it takes
// other steps only for a zero or subnormal ratio. Where the operands' parts
// (those of the divisor at least, and the dividend's but for a zero) lie
// from 2^-200 to 2^200 in magnitude, every step is a normal number or zero,
// a scaling changes no bit, and PlainQuotient's steps, in the division's
// order, give its quotient to the last bit without the call.
namespace rafton {

// A magnitude from 2^-200 to 2^200.
inline bool InPlainRange(double v) {
  const double a = std::fabs(v);
  return a >= 0x1p-200 && a <= 0x1p200;
}

// (a + jb) / (c + jd) by Smith's algorithm, as the complex division forms it
// where its guards change nothing; the caller sees to the range.
inline std::complex<double> PlainQuotient(double a, double b, double c, double d) {
  if (std::fabs(c) < std::fabs(d)) {
    const double ratio = c / d;
    const double denom = c * ratio + d;
    return {(a * ratio + b) / denom, (b * ratio - a) / denom};
  }
  const double ratio = d / c;
  const double denom = d * ratio + c;
  return {(b * ratio + a) / denom, (b - a * ratio) / denom};
}

}  // namespace rafton

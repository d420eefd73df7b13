#include "library/complex_functions.h"

#include <cmath>

#include "library/complex.h"
#include "library/math_error.h"
#include "library/math_real.h"
#include "library/runtime_failure.h"

namespace rafton {

namespace {

double MagnitudeXY(double x, double y) { return chk::Finite(std::hypot(chk::Arg(x), chk::Arg(y))); }
double Twice(double x) { return chk::Mul(2.0, x); }

// Beyond this |Im z| (tan, cot) or |Re z| (tanh, coth) the hyperbolic parts
// of the quotients equal +-1 to the last bit; e^(2|t|) itself would overflow
// from about 354.9 on.
constexpr double kSaturation = 20.0;

double SignOf(double t) { return t > 0.0 ? 1.0 : -1.0; }

// 2 sin(2 s) e^(-2|t|): the small part of a saturated tan, cot, tanh or coth,
// where the denominator cosh 2t +- cos 2s is e^(2|t|) / 2 to the last bit.
double SaturatedPart(double s, double t) {
  return chk::Mul(Twice(chk::Sin(Twice(s))), std::exp(-2.0 * std::fabs(t)));
}

}  // namespace

CplxNum CplxSqrt(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M37-";
  const double x = z.Re, y = z.Im;
  CplxNum r;
  // r.Im holds |z| first. The larger of the two parts comes from
  // sqrt((|z| + |x|) / 2), which cancels nothing; the other is |y| divided by
  // twice it, so a small y is not lost in |z| - x.
  MathStep(kPrefix, [&] { r.Im = MagnitudeXY(x, y); });
  if (x >= 0.0) {
    MathStep(kPrefix, [&] { r.Re = chk::Sqrt(chk::Add(0.5 * r.Im, 0.5 * x)); });
    if (r.Re == 0.0) {
      r.Im = 0.0;
    } else {
      MathStep(kPrefix, [&] { r.Im = chk::Div(std::fabs(y), 2.0 * r.Re); });
    }
  } else {
    MathStep(kPrefix, [&] { r.Im = chk::Sqrt(chk::Sub(0.5 * r.Im, 0.5 * x)); });
    MathStep(kPrefix, [&] { r.Re = chk::Div(std::fabs(y), 2.0 * r.Im); });
  }
  if (y < 0.0) r.Im = -r.Im;
  return r;
}

CplxNum CplxExp(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M38-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Im = chk::Exp(z.Re); });
  MathStep(kPrefix, [&] { r.Re = chk::Mul(r.Im, chk::Cos(z.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(r.Im, chk::Sin(z.Im)); });
  return r;
}

CplxNum CplxLn(const CplxNum& z) {
  CplxNum r;
  MathStep("Sys Error M39-", [&] { r.Re = chk::Ln(MagnitudeXY(z.Re, z.Im)); });
  r.Im = ArcTan2(z.Im, z.Re);
  return r;
}

CplxNum CplxSin(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M41-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(chk::Sin(z.Re), Cosh(z.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(chk::Cos(z.Re), Sinh(z.Im)); });
  return r;
}

CplxNum CplxCos(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M43-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(chk::Cos(z.Re), Cosh(z.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(-chk::Sin(z.Re), Sinh(z.Im)); });
  return r;
}

CplxNum CplxSinh(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M53-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(Sinh(z.Re), chk::Cos(z.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(Cosh(z.Re), chk::Sin(z.Im)); });
  return r;
}

CplxNum CplxCosh(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M55-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(Cosh(z.Re), chk::Cos(z.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(Sinh(z.Re), chk::Sin(z.Im)); });
  return r;
}

CplxNum CplxTan(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M45-";
  const double x = z.Re, y = z.Im;
  CplxNum r;
  if (std::fabs(y) > kSaturation) {
    MathStep(kPrefix, [&] { r.Re = SaturatedPart(x, y); });
    r.Im = SignOf(y);
    return r;
  }
  // r.Im holds the denominator until the last step.
  MathStep(kPrefix, [&] { r.Im = chk::Add(chk::Cos(Twice(x)), Cosh(Twice(y))); });
  MathStep(kPrefix, [&] { r.Re = chk::Div(chk::Sin(Twice(x)), r.Im); });
  MathStep(kPrefix, [&] { r.Im = chk::Div(Sinh(Twice(y)), r.Im); });
  return r;
}

CplxNum CplxTanh(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M57-";
  const double x = z.Re, y = z.Im;
  CplxNum r;
  if (std::fabs(x) > kSaturation) {
    r.Re = SignOf(x);
    MathStep(kPrefix, [&] { r.Im = SaturatedPart(y, x); });
    return r;
  }
  MathStep(kPrefix, [&] { r.Im = chk::Add(Cosh(Twice(x)), chk::Cos(Twice(y))); });
  MathStep(kPrefix, [&] { r.Re = chk::Div(Sinh(Twice(x)), r.Im); });
  MathStep(kPrefix, [&] { r.Im = chk::Div(chk::Sin(Twice(y)), r.Im); });
  return r;
}

CplxNum CplxCot(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M47-";
  const double x = z.Re, y = z.Im;
  if (std::fabs(y) > kSaturation) {
    CplxNum r;
    MathStep(kPrefix, [&] { r.Re = SaturatedPart(x, y); });
    r.Im = -SignOf(y);
    return r;
  }
  CplxNum n, d;
  MathStep(kPrefix, [&] { n.Re = chk::Mul(chk::Cos(x), Cosh(y)); });
  MathStep(kPrefix, [&] { n.Im = chk::Mul(-chk::Sin(x), Sinh(y)); });
  MathStep(kPrefix, [&] { d.Re = chk::Mul(chk::Sin(x), Cosh(y)); });
  MathStep(kPrefix, [&] { d.Im = chk::Mul(chk::Cos(x), Sinh(y)); });
  return CplxDiv(n, d);
}

CplxNum CplxCoth(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M59-";
  const double x = z.Re, y = z.Im;
  if (std::fabs(x) > kSaturation) {
    CplxNum r;
    r.Re = SignOf(x);
    MathStep(kPrefix, [&] { r.Im = -SaturatedPart(y, x); });
    return r;
  }
  CplxNum n, d;
  MathStep(kPrefix, [&] { n.Re = chk::Mul(Cosh(x), chk::Cos(y)); });
  MathStep(kPrefix, [&] { n.Im = chk::Mul(Sinh(x), chk::Sin(y)); });
  MathStep(kPrefix, [&] { d.Re = chk::Mul(Sinh(x), chk::Cos(y)); });
  MathStep(kPrefix, [&] { d.Im = chk::Mul(Cosh(x), chk::Sin(y)); });
  return CplxDiv(n, d);
}

namespace {

// t = 1 - z^2, the radicand of arcsin and arccos.
CplxNum OneMinusSquare(const char* prefix, double x, double y) {
  CplxNum t;
  MathStep(prefix, [&] { t.Re = chk::Add(chk::Sub(1.0, chk::Mul(x, x)), chk::Mul(y, y)); });
  MathStep(prefix, [&] { t.Im = chk::Mul(chk::Mul(-2.0, x), y); });
  return t;
}

}  // namespace

CplxNum CplxArcSin(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M42-";
  const double x = z.Re, y = z.Im;
  CplxNum t = OneMinusSquare(kPrefix, x, y);
  const CplxNum s = CplxSqrt(t);
  // t = iz + sqrt(1 - z^2)
  MathStep(kPrefix, [&] { t.Re = chk::Add(-y, s.Re); });
  MathStep(kPrefix, [&] { t.Im = chk::Add(x, s.Im); });
  const CplxNum v = CplxLn(t);
  return {v.Im, -v.Re};
}

CplxNum CplxArcCos(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M44-";
  const double x = z.Re, y = z.Im;
  CplxNum t = OneMinusSquare(kPrefix, x, y);
  const CplxNum s = CplxSqrt(t);
  // t = z - i sqrt(1 - z^2), which never lies above the real axis.
  MathStep(kPrefix, [&] { t.Re = chk::Add(x, s.Im); });
  MathStep(kPrefix, [&] { t.Im = chk::Sub(y, s.Re); });
  const CplxNum v = CplxLn(t);
  CplxNum r{-v.Im, v.Re};
  // On the negative real axis the logarithm's angle is +pi, but t stands for
  // the lower side of that axis (angle -pi): the arc cosine of a real x <= -1
  // is +pi, not -pi.
  if (t.Im == 0.0 && t.Re < 0.0) r.Re = v.Im;
  return r;
}

CplxNum CplxArcTan(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M46-";
  const double x = z.Re, y = z.Im;
  CplxNum t, u;
  t.Re = -x;
  MathStep(kPrefix, [&] { t.Im = chk::Sub(1.0, y); });
  u.Re = x;
  MathStep(kPrefix, [&] { u.Im = chk::Add(1.0, y); });
  const CplxNum v = CplxLn(CplxDiv(t, u));
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(v.Im, 0.5); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(v.Re, -0.5); });
  return r;
}

CplxNum CplxArcCot(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M48-";
  const double x = z.Re, y = z.Im;
  CplxNum t, u;
  MathStep(kPrefix, [&] { t.Re = chk::Sub(-y, 1.0); });
  t.Im = x;
  MathStep(kPrefix, [&] { u.Re = chk::Add(-y, 1.0); });
  u.Im = x;
  const CplxNum v = CplxLn(CplxDiv(t, u));
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(v.Im, 0.5); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(v.Re, -0.5); });
  return r;
}

CplxNum CplxArcTanh(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M58-";
  const double x = z.Re, y = z.Im;
  CplxNum t, u;
  MathStep(kPrefix, [&] { t.Re = chk::Add(1.0, x); });
  t.Im = y;
  MathStep(kPrefix, [&] { u.Re = chk::Sub(1.0, x); });
  u.Im = -y;
  const CplxNum v = CplxLn(CplxDiv(t, u));
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(v.Re, 0.5); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(v.Im, 0.5); });
  return r;
}

double SafeExp(double x) {
  if (x > 709.0) return 1e300;
  double r = 0.0;
  MathStep("Sys Error M133-", [&] { r = chk::Exp(x); });
  return r;
}

namespace {

// Abramowitz and Stegun 9.8.1: I0(x) = sum of c[k] (x / 3.75)^(2k), |x| < 3.75.
constexpr double kI0Small[] = {1.0,       3.5156229, 3.0899424, 1.2067492,
                               0.2659732, 0.0360768, 0.0045813};
// Abramowitz and Stegun 9.8.2: sqrt(x) e^-x I0(x) = sum of c[k] (3.75 / x)^k, x >= 3.75.
constexpr double kI0Large[] = {0.39894228,  0.01328592, 0.00225319, -0.00157565, 0.00916281,
                               -0.02057706, 0.02635537, -0.01647633, 0.00392377};

template <std::size_t N>
double Horner(const double (&c)[N], double s) {
  double p = c[N - 1];
  for (std::size_t k = N - 1; k-- > 0;) p = p * s + c[k];
  return p;
}

// Up to this argument e^a is taken whole (SafeExp's range); beyond it the
// exponential is split in two halves so that the result only overflows where
// I0 itself leaves the double range.
constexpr double kWholeExpLimit = 709.0;

}  // namespace

double BesselI0(double x) {
  double r = 0.0;
  MathStep("Sys Error M132-", [&] {
    const double a = std::fabs(chk::Arg(x));
    if (a < 3.75) {
      const double t = x / 3.75;
      r = Horner(kI0Small, t * t);
      return;
    }
    const double p = Horner(kI0Large, 3.75 / a);
    if (a <= kWholeExpLimit) {
      r = p * SafeExp(a) / std::sqrt(a);
    } else {
      const double half = chk::Exp(a / 2.0);
      r = chk::Mul(p * half / std::sqrt(a), half);
    }
  });
  return r;
}

}  // namespace rafton

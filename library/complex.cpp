#include "library/complex.h"

#include <cmath>

#include "library/constants.h"
#include "library/math_error.h"
#include "library/math_real.h"
#include "library/runtime_failure.h"

namespace rafton {

namespace {

// |z| without forming the squares: std::hypot scales internally, so the
// magnitude is right for every z whose magnitude is itself a double.
double Magnitude(const CplxNum& z) { return chk::Finite(std::hypot(chk::Arg(z.Re), chk::Arg(z.Im))); }

}  // namespace

CplxNum CplxFromReal(double x) {
  CplxNum r;
  MathStep("Sys Error M26a-", [&] { r.Re = chk::ToSingle(x); });
  return r;
}

CplxNum RectToPolar(const CplxNum& z) {
  constexpr const char* kPrefix = "Sys Error M28-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = Magnitude(z); });
  r.Im = ArcTan2(z.Im, z.Re);  // reports its own failures
  MathStep(kPrefix, [&] { r.Im = chk::Mul(r.Im, kDegPerRad); });
  return r;
}

CplxNum PolarToRect(CplxNum& p) {
  constexpr const char* kPrefix = "Sys Error M30-";
  MathStep(kPrefix, [&] { p.Im = chk::Mul(p.Im, kRadPerDeg); });
  if (p.Re == 0.0) p.Im = 0.0;
  if (p.Re < 0.0) {
    p.Re = -p.Re;
    MathStep(kPrefix, [&] { p.Im = chk::Add(p.Im, kPi); });
  }
  if (std::fabs(p.Im) > kTwoPi) {
    MathStep(kPrefix, [&] {
      const double turns = std::trunc(chk::Div(p.Im, kTwoPi));
      p.Im = chk::Sub(p.Im, chk::Mul(2.0 * turns, kPi));
    });
  }
  if (std::fabs(p.Im) > kTwoPi) {
    // Only for angles beyond about 1e18 degrees, where the subtraction above
    // cannot come below two pi: the exact remainder keeps the sign and does.
    MathStep(kPrefix, [&] { p.Im = std::fmod(chk::Arg(p.Im), kTwoPi); });
  }
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Mul(p.Re, chk::Cos(p.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Mul(p.Re, chk::Sin(p.Im)); });
  return r;
}

CplxNum CplxConj(const CplxNum& z) {
  // A copy and a negation: neither can fail, so M31 is never reported.
  return {z.Re, -z.Im};
}

CplxNum CplxAdd(const CplxNum& a, const CplxNum& b) {
  constexpr const char* kPrefix = "Sys Error M32-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Add(a.Re, b.Re); });
  MathStep(kPrefix, [&] { r.Im = chk::Add(a.Im, b.Im); });
  return r;
}

CplxNum CplxSub(const CplxNum& a, const CplxNum& b) {
  constexpr const char* kPrefix = "Sys Error M33-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Sub(a.Re, b.Re); });
  MathStep(kPrefix, [&] { r.Im = chk::Sub(a.Im, b.Im); });
  return r;
}

CplxNum CplxMul(const CplxNum& a, const CplxNum& b) {
  constexpr const char* kPrefix = "Sys Error M34-";
  CplxNum r;
  MathStep(kPrefix, [&] { r.Re = chk::Sub(chk::Mul(a.Re, b.Re), chk::Mul(a.Im, b.Im)); });
  MathStep(kPrefix, [&] { r.Im = chk::Add(chk::Mul(a.Im, b.Re), chk::Mul(a.Re, b.Im)); });
  return r;
}

CplxNum CplxDiv(const CplxNum& a, const CplxNum& b) {
  constexpr const char* kPrefix = "Sys Error M35-";
  CplxNum r;
  // r.Im holds the divisor's squared magnitude until the last step.
  MathStep(kPrefix, [&] { r.Im = chk::Add(chk::Mul(b.Re, b.Re), chk::Mul(b.Im, b.Im)); });
  MathStep(kPrefix, [&] { r.Re = chk::Div(chk::Add(chk::Mul(a.Re, b.Re), chk::Mul(a.Im, b.Im)), r.Im); });
  MathStep(kPrefix, [&] { r.Im = chk::Div(chk::Sub(chk::Mul(a.Im, b.Re), chk::Mul(a.Re, b.Im)), r.Im); });
  return r;
}

double CplxAbs(const CplxNum& z) {
  double r = 0.0;
  MathStep("Sys Error M36-", [&] { r = Magnitude(z); });
  return r;
}

CplxNum CplxInv(const CplxNum& z) {
  const CplxNum one{1.0, 0.0};
  return CplxDiv(one, z);
}

}  // namespace rafton

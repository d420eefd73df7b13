#include "library/math_real.h"

#include <cmath>
#include <cstdlib>

#include "library/constants.h"
#include "library/math_error.h"
#include "library/number_text.h"
#include "library/shared_state.h"

namespace rafton {

double Log10(double x) { return TryLog10(x).value_or(0.0); }

std::optional<double> TryLog10(double x) {
  try {
    return chk::Ln(x) / std::log(10.0);
  } catch (const RuntimeFailure& failure) {
    // Outside developer mode a failed logarithm only leaves the flag and the
    // sound, so that callers can still tell it failed.
    if (DevMode) {
      ReportMathError("Sys Error M00-", failure.number());
    } else {
      FlagMathFailure();
    }
    return std::nullopt;
  }
}

double Alog10(double x) { return TryAlog10(x).value_or(0.0); }

std::optional<double> TryAlog10(double x) {
  double result = 0.0;
  if (!MathStep("Sys Error M01-", [&] { result = chk::Pow(10.0, x); })) return std::nullopt;
  return result;
}

double ArcTan2(double y, double x) {
  double result = 0.0;
  MathStep("Sys Error M07-", [&] {
    chk::Arg(y);
    chk::Arg(x);
    if (x == 0.0) {
      result = y > 0.0 ? kPi / 2 : (y < 0.0 ? -kPi / 2 : 0.0);
      return;
    }
    const double ratio = y / x;
    if (std::isinf(ratio)) {
      // x is vanishingly small beside y: the angle is a right angle.
      result = y > 0.0 ? kPi / 2 : -kPi / 2;
      return;
    }
    if (x > 0.0)
      result = std::atan(ratio);
    else if (y > 0.0)
      result = std::atan(ratio) + kPi;
    else if (y < 0.0)
      result = std::atan(ratio) - kPi;
    else
      result = kPi;
  });
  return result;
}

namespace {

// Beyond this |x| tanh and coth equal +-1 to the last bit, while e^x itself
// would overflow further out.
constexpr double kHyperbolicSaturation = 20.0;

// The separator FracPart writes and reads its own number text with.
const std::string kFracPartPoint = ".";

}  // namespace

double Sinh(double x) {
  double result = 0.0;
  MathStep("Sys Error M14-", [&] { result = chk::Sub(chk::Exp(x), chk::Exp(-x)) / 2.0; });
  return result;
}

double Cosh(double x) {
  double result = 0.0;
  MathStep("Sys Error M16-", [&] { result = chk::Add(chk::Exp(x), chk::Exp(-x)) / 2.0; });
  return result;
}

double Tanh(double x) {
  double result = 0.0;
  MathStep("Sys Error M18-", [&] {
    if (std::fabs(chk::Arg(x)) > kHyperbolicSaturation) {
      result = x > 0.0 ? 1.0 : -1.0;
      return;
    }
    const double ep = chk::Exp(x), em = chk::Exp(-x);
    result = chk::Div(ep - em, ep + em);
  });
  return result;
}

double Coth(double x) {
  double result = 0.0;
  MathStep("Sys Error M20-", [&] {
    if (std::fabs(chk::Arg(x)) > kHyperbolicSaturation) {
      result = x > 0.0 ? 1.0 : -1.0;
      return;
    }
    const double ep = chk::Exp(x), em = chk::Exp(-x);
    result = chk::Div(ep + em, ep - em);
  });
  return result;
}

double FracPart(double x) {
  double result = 0.0;
  MathStep("Sys Error M127-", [&] {
    // The fraction is cut from the number's text, so it keeps the digits the
    // text shows; the separator only marks the cut, and the point serves as
    // well as any.
    const std::string text = GeneralText(chk::Arg(x), kFracPartPoint);
    const auto at = text.find(kFracPartPoint);
    if (at == std::string::npos) {
      result = 0.0;
      return;
    }
    double value = 0.0;
    if (!ReadGeneralText(text.substr(at), kFracPartPoint, value)) throw RuntimeFailure(kTypeMismatch);
    result = value;
  });
  return result;
}

double FracOfRatio(double a, double b) {
  double ratio = 0.0;
  if (!MathStep("Sys Error M126-", [&] { ratio = chk::Div(a, b); })) return 0.0;
  return FracPart(ratio);
}

double RoundOutToStep(double x, double step) {
  if (FracOfRatio(x, step) == 0.0) return x;
  double result = 0.0;
  MathStep("Sys Error M124-", [&] {
    const double whole = std::floor(chk::Div(x, step));
    if (x > 0.0)
      result = chk::Add(chk::Mul(whole, step), step);
    else if (x < 0.0)
      result = chk::Mul(whole, step);
  });
  return result;
}

namespace {

double LogAxisLimit(double x, double step, bool upper) {
  if (!(x > 0.0) && !std::isnan(x)) {
    ReportMathErrorText(std::string(upper ? "Sys Error M128-1" : "Sys Error M130-1") +
                        "  Attempt to scale zero or negative number for log axis.");
    return 0.0;
  }
  double result = 0.0;
  MathStep(upper ? "Sys Error M129-" : "Sys Error M131-", [&] {
    chk::Arg(x);
    const CplxNum split = SplitSci(x);
    const int e = static_cast<int>(split.Im);
    if (upper) {
      if (FracOfRatio(10.0 * split.Re, step) == 0.0)
        result = x;
      else
        result = chk::Mul(RoundOutToStep(split.Re, step), chk::Pow(10.0, e));
    } else {
      result = chk::Mul(RoundOutToStep(split.Re, step), chk::Pow(10.0, e - 1));
    }
  });
  return result;
}

}  // namespace

double LogAxisMax(double x, double step) { return LogAxisLimit(x, step, true); }
double LogAxisMin(double x, double step) { return LogAxisLimit(x, step, false); }

CplxNum SplitSci(double x) {
  CplxNum split;
  MathStep("Sys Error M03-", [&] {
    chk::Arg(x);
    if (x == 0.0) return;
    const Digits15 d = ToDigits15(x);
    const double sign = d.negative ? -1.0 : 1.0;
    if (d.digits == "999999999999999") {
      // The last of 15 digits below a power of ten: that power itself.
      split = {sign, static_cast<double>(d.exponent + 1)};
      return;
    }
    std::string mantissa = d.digits.substr(0, 1);
    if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
    // Read back independently of the process locale (strtod would stop at the
    // "." under a "," locale and give 4 for "4.7").
    double m = 0.0;
    ReadGeneralText(mantissa, ".", m);
    split = {sign * m, static_cast<double>(d.exponent)};
  });
  return split;
}

CplxNum SplitEng(double x) {
  const CplxNum sci = SplitSci(x);
  CplxNum split;
  MathStep("Sys Error M04-", [&] {
    chk::Arg(x);
    const int e = static_cast<int>(sci.Im);
    const int eng = 3 * static_cast<int>(std::floor(e / 3.0));
    static constexpr double kShift[] = {1.0, 10.0, 100.0};
    split = {sci.Re * kShift[e - eng], static_cast<double>(eng)};
  });
  return split;
}

}  // namespace rafton

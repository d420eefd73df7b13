#include "library/reactance.h"

#include "library/constants.h"
#include "library/math_error.h"
#include "library/math_real.h"
#include "library/runtime_failure.h"
#include "library/seams.h"

namespace rafton {

namespace {

// Evaluates one formula. A failure gets its box even when math boxes are
// quiet: the formulas serve sizing steps whose inputs the user must correct.
// It is recorded in the shared error state as well, so that the window that
// asked does not show the 0 returned here as a valid part value.
template <class Formula>
double Evaluate(Formula&& formula) {
  try {
    return formula();
  } catch (const RuntimeFailure& failure) {
    const std::string text = ErrorText("Sys Error #", failure.number());
    FlagMathFailure();  // flag, failure count and "ding.wav"
    KeepMathErrorText(text);
    MsgBox(text + "\r\rCheck input data.", MsgButtons::OK, MsgIcon::Exclamation, kMathErrorTitle);
    return 0.0;
  }
}

}  // namespace

double ReactanceL(double f, double L) {
  return Evaluate([&] { return chk::Mul(f, chk::Mul(L, kTwoPi)); });
}

double InductanceFromFX(double first, double X) {
  return Evaluate([&] { return chk::Div(X, chk::Mul(first, kTwoPi)); });
}

double ReactanceC(double f, double C) {
  return Evaluate([&] { return chk::Div(1.0, chk::Mul(f, chk::Mul(C, kTwoPi))); });
}

double InductanceFromX(double X, double f) {
  return Evaluate([&] { return chk::Div(X, chk::Mul(f, kTwoPi)); });
}

double CapacitanceFromX(double X, double f) {
  return Evaluate([&] { return chk::Div(1.0, chk::Mul(X, chk::Mul(f, kTwoPi))); });
}

double InductanceFromB(double B, double f) {
  return Evaluate([&] { return chk::Div(1.0, chk::Mul(B, chk::Mul(f, kTwoPi))); });
}

double CapacitanceFromB(double B, double f) {
  return Evaluate([&] { return chk::Div(B, chk::Mul(f, kTwoPi)); });
}

double SeriesXInsertionLoss(double X, double Z0) {
  return Evaluate([&] {
    const double ratioSquared = chk::Pow(chk::Div(X, Z0), 2.0);
    return chk::Mul(10.0, Log10(chk::Add(1.0, ratioSquared / 4.0)));
  });
}

double SeriesXForLoss(double IL, double Z0) {
  return Evaluate([&] {
    const double excess = chk::Sub(chk::Pow(10.0, chk::Div(IL, 10.0)), 1.0);
    return chk::Pow(chk::Mul(chk::Mul(chk::Mul(Z0, 4.0), Z0), excess), 0.5);
  });
}

double ShuntXForLoss(double IL, double Z0) {
  return Evaluate([&] {
    const double excess = chk::Sub(chk::Pow(10.0, chk::Div(IL, 10.0)), 1.0);
    return chk::Pow(chk::Div(chk::Mul(Z0, Z0), chk::Mul(excess, 4.0)), 0.5);
  });
}

}  // namespace rafton

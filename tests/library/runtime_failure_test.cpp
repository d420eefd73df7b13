/*
 * Checks that arithmetic which would quietly give an infinite or undefined number throws a
 * numbered failure instead, and that such a number turns into its display text.
 */
#include "library/runtime_failure.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rafton;

namespace {

// Turns the throw into a plain number, so failing and succeeding rows compare alike; 0 means op
// returned.
int FailureOf(double (*op)(double, double), double a, double b) {
  try {
    op(a, b);
    return 0;
  } catch (const RuntimeFailure& f) {
    return f.number();
  }
}

TEST(RuntimeFailureTest, CheckedArithmeticReportsWhatWouldBeSilent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct C {
    double (*op)(double, double);
    double a, b;
    int failure;
  };
  // 0 / 0 counts as overflow, not as division by zero. A negative base fails only with the
  // fractional exponent: -2 to the power 3 passes.
  const C cases[] = {
      {chk::Div, 1, 0, kDivisionByZero}, {chk::Div, 0, 0, kOverflow},     {chk::Div, 1e300, 1e-300, kOverflow},
      {chk::Mul, 1e200, 1e200, kOverflow}, {chk::Add, 1.7e308, 1.7e308, kOverflow},
      {chk::Pow, 0, -1, kDivisionByZero}, {chk::Pow, -8, 1.0 / 3, kInvalidArgument},
      {chk::Pow, 10, 400, kOverflow},     {chk::Add, nan, 1, kTypeMismatch}, {chk::Div, 6, 3, 0},
      {chk::Pow, -2, 3, 0},
  };
  for (const C& c : cases) EXPECT_EQ(FailureOf(c.op, c.a, c.b), c.failure) << c.a << ", " << c.b;
  EXPECT_THROW(chk::Ln(0), RuntimeFailure);
  EXPECT_THROW(chk::Sqrt(-1), RuntimeFailure);
  // The largest double is about e^709.78, so 710 is just out of range.
  EXPECT_THROW(chk::Exp(710), RuntimeFailure);
  EXPECT_THROW(chk::ToSingle(1e39), RuntimeFailure);
  // Rounding to the nearest float is no failure; only a value beyond its range is.
  EXPECT_EQ(chk::ToSingle(0.1), 0.1f);
}

TEST(RuntimeFailureTest, ErrorTextHasNumberTwoBlanksAndDescription) {
  EXPECT_EQ(ErrorText("Sys Error M14-", 6), "Sys Error M14-6  Overflow");
  EXPECT_EQ(ErrorText("Error SV9-", 11), "Error SV9-11  Division by zero");
  EXPECT_EQ(ErrorText("X-", 5), "X-5  Invalid procedure call or argument");
  EXPECT_EQ(ErrorText("X-", 13), "X-13  Type mismatch");
}

}  // namespace

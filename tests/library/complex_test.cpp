/*
 * Runs the complex-number routines on ordinary values, on edge values and on values that must
 * fail. Ordinary results are compared with std::complex, while edge and failure results are
 * compared with fixed numbers. A failing part does not stop the call: the routine still returns a
 * record and reports through MathErrorFlag, LastErrorText, a message box and a sound, which the
 * tests read back from the shared state and from the fixture's ui recorder. No test lowers the
 * flag itself, so the checks that it is down need every test to start that way.
 */
#include "library/complex.h"

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "library/constants.h"
#include "support/complex_near.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class ComplexTest : public LibraryTest {
 protected:
  // Keeps the order in which the boxes were shown, so comparing the list with an expected one
  // checks number, order and wording at once.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui.boxes()) texts.push_back(box.text);
    return texts;
  }
};

// None of these values is zero, so each can serve as a divisor. Magnitudes run from about 1e-7 to
// 5e5, far from overflow and underflow even when squared, and every quadrant and both axes occur.
const CplxNum kOrdinary[] = {{0.5, 0.3},  {-0.7, 0.2}, {1.3, -0.4},   {-2.1, -1.5}, {0.2, 2.5},
                             {3, 2},      {-3, 2},     {0.1, -0.05},  {-0.9, -0.1}, {1e-3, 2e-3},
                             {123.5, -7}, {-4e5, 3e5}, {1e-7, -1e-9}, {2, 0},       {0, -3}};

StdC Std(const CplxNum& z) { return {z.Re, z.Im}; }

TEST_F(ComplexTest, ArithmeticAgreesWithStdComplex) {
  for (const CplxNum& a : kOrdinary) {
    // Each pair comes up in both orders, which matters for subtraction and division, and each
    // value also meets itself.
    for (const CplxNum& b : kOrdinary) {
      EXPECT_TRUE(Near(CplxAdd(a, b), Std(a) + Std(b)));
      EXPECT_TRUE(Near(CplxSub(a, b), Std(a) - Std(b)));
      EXPECT_TRUE(Near(CplxMul(a, b), Std(a) * Std(b)));
      EXPECT_TRUE(Near(CplxDiv(a, b), Std(a) / Std(b)));
    }
    EXPECT_TRUE(Near(CplxInv(a), 1.0 / Std(a)));
    EXPECT_EQ(CplxConj(a), (CplxNum{a.Re, -a.Im}));
    // The tolerance grows with the value: for {-4e5, 3e5}, of magnitude 5e5, it is 5e-10.
    EXPECT_NEAR(CplxAbs(a), std::abs(Std(a)), 1e-15 * std::abs(Std(a)));
  }
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ComplexTest, PolarFormAgreesWithStdComplex) {
  // The expected angle uses pi to full double precision, while RectToPolar carries the program's
  // shorter pi. At 45 degrees the two differ by about 4e-14, well inside the 1.8e-11 allowed
  // below.
  constexpr double kTrueDegPerRad = 180.0 / 3.141592653589793238;
  for (const CplxNum& z : kOrdinary) {
    const CplxNum polar = RectToPolar(z);
    EXPECT_NEAR(polar.Re, std::abs(Std(z)), 1e-15 * polar.Re);
    EXPECT_NEAR(polar.Im, std::arg(Std(z)) * kTrueDegPerRad, 1e-13 * 180);
    // PolarToRect writes to its argument, so it gets a copy and the const result stays as it was.
    CplxNum p = polar;
    EXPECT_TRUE(Near(PolarToRect(p), Std(z)));
  }
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexTest, RectToPolarEdges) {
  struct Case {
    CplxNum z, polar;
  } const cases[] = {
      {{0, 0}, {0, 0}},
      {{-1, 0}, {1, 180}},
      {{0, -2}, {2, -90}},
      {{0, 3}, {3, 90}},
      // The angle carries the program's pi.
      {{1, 1}, {1.4142135623730951, 45.00000000000004}},
      // Scaled magnitude: no overflow while the magnitude is a double, and no
      // underflow of the squares either.
      {{1e200, 0}, {1e200, 0}},
      {{-3e200, 4e200}, {5e200, std::atan(4.0 / -3.0) * kDegPerRad + 180}},
      {{1e-200, -1e-200}, {1.4142135623730951e-200, -45.00000000000004}},
  };
  // For {-3e200, 4e200} the plain squares would pass the double range, yet the magnitude 5e200
  // fits. The arctangent of 4 / -3 is about -53.13 degrees, and adding 180 moves it into the
  // second quadrant, at 126.87.
  for (const Case& c : cases) {
    const CplxNum got = RectToPolar(c.z);
    EXPECT_DOUBLE_EQ(got.Re, c.polar.Re) << c.z.Re << ", " << c.z.Im;
    EXPECT_DOUBLE_EQ(got.Im, c.polar.Im) << c.z.Re << ", " << c.z.Im;
  }
  // EXPECT_DOUBLE_EQ above tolerates four units in the last place. On the axes the angle has to be
  // exact, so two of the cases are repeated with EXPECT_EQ.
  EXPECT_EQ(RectToPolar({-1, 0}).Im, 180.0);
  EXPECT_EQ(RectToPolar({0, -2}).Im, -90.0);
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexTest, MagnitudeBeyondTheDoubleRangeIsReported) {
  // Each part fits in a double, but the magnitude is about 2.12e308, past the largest double of
  // about 1.8e308, so no scaling can save it.
  const double big = 1.5e308;
  const CplxNum polar = RectToPolar({big, big});
  EXPECT_EQ(polar.Re, 0);
  EXPECT_DOUBLE_EQ(polar.Im, 45.00000000000004);  // the angle is still formed
  EXPECT_EQ(CplxAbs({big, -big}), 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sys Error M28-6  Overflow", "Sys Error M36-6  Overflow"}));
}

TEST_F(ComplexTest, CplxAbs) {
  EXPECT_EQ(CplxAbs({3, 4}), 5);
  EXPECT_EQ(CplxAbs({-3, -4}), 5);
  EXPECT_EQ(CplxAbs({0, 0}), 0);
  // Squaring 1e200 would overflow and squaring 3e-300 would underflow to 0, so these exact results
  // hold only while the magnitude is formed from scaled parts.
  EXPECT_EQ(CplxAbs({1e200, 0}), 1e200);
  EXPECT_EQ(CplxAbs({0, -3e-300}), 3e-300);
  EXPECT_FALSE(MathErrorFlag);
}

// The argument comes back with a radius that is not negative and a reduced angle in radians. {-2,
// 30} becomes radius 2 at 30 + 180 = 210 degrees, which is 3.665 radians; a zero radius also
// clears the angle. A reduced angle may stay negative, as -450 degrees does at about -1.571.
TEST_F(ComplexTest, PolarToRectRewritesItsArgument) {
  struct Case {
    CplxNum polar;
    CplxNum rewritten;  // the caller's record afterwards
    CplxNum rect;
  } const cases[] = {
      {{-2, 30}, {2, 3.6651914291880883}, {-1.7320508075688772, -1.0}},
      {{0, 45}, {0, 0}, {0, 0}},
      // Two pi itself is not reduced.
      {{1, 360}, {1, 6.28318530717958}, {1, std::sin(6.28318530717958)}},
      {{1, 720}, {1, 0}, {1, 0}},
      {{1, -450}, {1, -450 * kRadPerDeg + 2 * kPi}, {std::cos(-450 * kRadPerDeg + 2 * kPi), -1}},
      {{1, 90}, {1, 90 * kRadPerDeg}, {std::cos(90 * kRadPerDeg), 1}},
  };
  for (const Case& c : cases) {
    CplxNum p = c.polar;
    const CplxNum rect = PolarToRect(p);
    EXPECT_DOUBLE_EQ(p.Re, c.rewritten.Re) << c.polar.Re << ", " << c.polar.Im;
    EXPECT_DOUBLE_EQ(p.Im, c.rewritten.Im) << c.polar.Re << ", " << c.polar.Im;
    // The program's pi is 3.1e-15 short, which shows in the last digits.
    EXPECT_NEAR(rect.Re, c.rect.Re, 1e-14) << c.polar.Re << ", " << c.polar.Im;
    EXPECT_NEAR(rect.Im, c.rect.Im, 1e-14) << c.polar.Re << ", " << c.polar.Im;
  }
  CplxNum p{1, 720};
  // 720 degrees reduces to an angle of exactly 0, so sine and cosine are exact and no tolerance is
  // needed.
  EXPECT_EQ(PolarToRect(p), (CplxNum{1, 0}));
  EXPECT_EQ(p.Im, 0);
  // 90 degrees through the program's pi: not an exact 0 real part.
  p = {1, 90};
  const CplxNum up = PolarToRect(p);
  // Half of the program's pi falls about 1.6e-15 short of a right angle, and the cosine there is
  // nearly that same amount.
  EXPECT_GT(up.Re, 1e-15);
  EXPECT_LT(up.Re, 2e-15);
  // {1, 360}: about -6.5e-15, not 0.
  p = {1, 360};
  EXPECT_NEAR(PolarToRect(p).Im, -6.5e-15, 0.1e-15);
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexTest, PolarToRectReducesHugeAnglesBelowTwoPi) {
  // Taking off one turn at a time could not reduce these angles. -5e19 degrees is about -8.7e17
  // radians, where neighbouring doubles are 128 apart, so adding 6.28 changes nothing. The
  // direction has no meaning at this size, so only the bound and the length are checked.
  for (double degrees : {1e17, 3e18, -5e19, 1e300}) {
    CplxNum p{2, degrees};
    const CplxNum rect = PolarToRect(p);
    EXPECT_LE(std::fabs(p.Im), kTwoPi) << degrees;
    EXPECT_NEAR(std::hypot(rect.Re, rect.Im), 2, 1e-15) << degrees;
  }
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexTest, CplxFromRealKeepsTheSinglePrecisionValue) {
  EXPECT_EQ(CplxFromReal(0.1), (CplxNum{0.10000000149011612, 0}));
  EXPECT_EQ(CplxFromReal(2), (CplxNum{2, 0}));
  EXPECT_FALSE(MathErrorFlag);
  // 1e300 is beyond the single-precision limit of about 3.4e38, so the conversion fails and gives
  // 0.
  EXPECT_EQ(CplxFromReal(1e300), (CplxNum{0, 0}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sys Error M26a-6  Overflow"});
}

TEST_F(ComplexTest, DivisionByZeroReportsEachQuotient) {
  EXPECT_EQ(CplxDiv({1, 1}, {0, 0}), (CplxNum{0, 0}));
  // Both numerators are 0 as well: 0 / 0 is the overflow failure.
  const std::vector<std::string> twice{"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow"};
  EXPECT_EQ(BoxTexts(), twice);
  // Recorded boxes pile up from call to call, so the record is emptied before the next operation
  // is counted.
  ui.Clear();
  // The reciprocal has no report of its own.
  EXPECT_EQ(CplxInv({0, 0}), (CplxNum{0, 0}));
  EXPECT_EQ(BoxTexts(), twice);
  EXPECT_TRUE(MathErrorFlag);
  EXPECT_EQ(LastErrorText, "Sys Error M35-6  Overflow");
  ui.Clear();
  // 1e-170 squared is 1e-340, which a double holds as 0. The numerators are still 1e-170, so the
  // report is division by zero, not the overflow that 0 / 0 gives.
  EXPECT_EQ(CplxDiv({1, 1}, {1e-170, 0}), (CplxNum{0, 0}));  // the squared magnitude underflows to 0
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sys Error M35-11  Division by zero",
                                                  "Sys Error M35-11  Division by zero"}));
  for (const auto& box : ui.boxes()) {
    EXPECT_EQ(box.title, "Unexpected math error.");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
  }
  // One sound for each failed quotient of the last division; Clear dropped the earlier sounds
  // along with the boxes.
  EXPECT_EQ(ui.waves().size(), 2u);
}

TEST_F(ComplexTest, DivisionOverflowLeavesTheSquaredMagnitude) {
  // Each numerator is 1e290 and the squared magnitude is 1e-20, so both quotients would be 1e310.
  // The real part becomes 0, while the imaginary part is left holding the squared magnitude.
  const CplxNum q = CplxDiv({1e300, 1e300}, {1e-10, 0});
  EXPECT_EQ(q.Re, 0);
  EXPECT_EQ(q.Im, 1e-10 * 1e-10);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow"}));
  ui.Clear();
  // The squared magnitude of the divisor overflows, then both quotients divide by 0.
  EXPECT_EQ(CplxDiv({1, 0}, {1e200, 0}), (CplxNum{0, 0}));
  // The real quotient is 1e200 / 0, a division by zero; the imaginary one is 0 / 0, which reports
  // as overflow.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sys Error M35-6  Overflow", "Sys Error M35-11  Division by zero",
                                                  "Sys Error M35-6  Overflow"}));
}

TEST_F(ComplexTest, OverflowOfEachOperationCarriesItsPrefix) {
  const double h = 1e308;
  struct Case {
    const char* name;
    CplxNum result;
    CplxNum expected;
    std::vector<std::string> texts;
  };
  // The parts fail separately: in "sub" the real part 1 - (-1) = 2 survives while -1e308 - 1e308
  // overflows to 0, and in "mul" the imaginary part 10 survives.
  const Case cases[] = {
      {"add", CplxAdd({h, 0}, {h, 0}), {0, 0}, {"Sys Error M32-6  Overflow"}},
      {"sub", CplxSub({1, -h}, {-1, h}), {2, 0}, {"Sys Error M33-6  Overflow"}},
      {"mul", CplxMul({h, 1}, {10, 0}), {0, 10}, {"Sys Error M34-6  Overflow"}},
      {"polar", [] {
         // The argument has to be a named variable because PolarToRect rewrites it. A single call
         // with this angle makes three reports.
         CplxNum p{1, std::numeric_limits<double>::quiet_NaN()};
         return PolarToRect(p);
       }(),
       {0, 0},
       {"Sys Error M30-13  Type mismatch", "Sys Error M30-13  Type mismatch", "Sys Error M30-13  Type mismatch"}},
  };
  // The results above were computed while the recorder watched; their boxes
  // arrive in table order.
  std::vector<std::string> all;
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.expected) << c.name;
    all.insert(all.end(), c.texts.begin(), c.texts.end());
  }
  EXPECT_EQ(BoxTexts(), all);
  EXPECT_EQ(ui.waves().size(), all.size());
}

TEST_F(ComplexTest, QuietErrorsKeepFlagTextAndSound) {
  // Only the box depends on this switch; the result, flag, text and sound are the same as without
  // it.
  QuietMathErrors = true;
  EXPECT_EQ(CplxAdd({1e308, 0}, {1e308, 0}), (CplxNum{0, 0}));
  EXPECT_TRUE(MathErrorFlag);
  EXPECT_EQ(LastErrorText, "Sys Error M32-6  Overflow");
  EXPECT_EQ(ui.waves(), std::vector<std::string>{"ding.wav"});
  EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace

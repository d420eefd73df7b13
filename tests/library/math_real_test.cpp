/*
 * Checks the real-number helpers: axis limits, arctangent, logarithms, hyperbolic functions,
 * fractional parts and the splits into mantissa and exponent. A failing call still returns a
 * number, and the tests then look at what it left behind in MathErrorFlag, LastErrorText and the
 * recorded boxes and sounds. DevMode, QuietMathErrors and SoundOn decide which of those traces
 * appear, and DecimalSep sets the locale. Tests change these shared settings without putting them
 * back, so each one relies on starting from the defaults.
 */
#include "library/math_real.h"

#include <cmath>
#include <limits>

#include "library/constants.h"
#include "library/math_error.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class MathRealTest : public LibraryTest {};

struct AxisCase {
  double x, step, expected;
};

TEST_F(MathRealTest, RoundOutToStep) {
  // Values between two multiples of the step move away from zero: 7 / 5 is 1.4, which goes to 2
  // steps or 10, and -7 goes to -10. A value already on a multiple stays, and so does 0.
  const AxisCase cases[] = {
      {7, 5, 10}, {-7, 5, -10}, {10, 5, 10}, {0, 5, 0},
      // 0.3 / 0.1 is 2.9999999999999996, whose 15-digit text is "3": whole.
      {0.3, 0.1, 0.3},
      {-12, 5, -15}, {3.5, 10, 10}, {0.25, 0.1, 0.30000000000000004},
  };
  for (const AxisCase& c : cases) {
    EXPECT_DOUBLE_EQ(RoundOutToStep(c.x, c.step), c.expected) << c.x << " step " << c.step;
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(MathRealTest, RoundOutToStepZeroStepReturnsXAfterTheRatioBox) {
  // With no usable ratio the value comes back unrounded. The M126 prefix is the one FracOfRatio
  // reports, and exactly one box may appear.
  EXPECT_EQ(RoundOutToStep(7, 0), 7);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Sys Error M126-11  Division by zero");
  EXPECT_EQ(ui.boxes()[0].title, "Unexpected math error.");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.waves(), std::vector<std::string>{"ding.wav"});
}

TEST_F(MathRealTest, LogAxisLimits) {
  // The upper limit goes up to the next decade, 3.5e-3 to 1e-2, unless the leading digit is whole:
  // 3e-3 and 9e9 stay. The lower limit goes down to the decade even then, 3e-3 to 1e-3.
  const AxisCase maxCases[] = {{3.5e-3, 10, 1e-2}, {3e-3, 10, 3e-3}, {1, 10, 1},
                           {7.2e6, 10, 1e7},   {9e9, 10, 9e9},   {0.000999999999999999, 10, 0.000999999999999999}};
  for (const AxisCase& c : maxCases) EXPECT_DOUBLE_EQ(LogAxisMax(c.x, c.step), c.expected) << c.x;
  const AxisCase minCases[] = {{3.5e-3, 10, 1e-3}, {3e-3, 10, 1e-3}, {1, 10, 1}, {7.2e6, 10, 1e6}};
  for (const AxisCase& c : minCases) EXPECT_DOUBLE_EQ(LogAxisMin(c.x, c.step), c.expected) << c.x;
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(MathRealTest, LogAxisOfZeroOrNegativeReportsTheFixedText) {
  EXPECT_EQ(LogAxisMax(0, 10), 0);
  EXPECT_TRUE(MathErrorFlag);
  EXPECT_EQ(LastErrorText, "Sys Error M128-1  Attempt to scale zero or negative number for log axis.");
  EXPECT_EQ(LogAxisMin(-2, 10), 0);
  EXPECT_EQ(LastErrorText, "Sys Error M130-1  Attempt to scale zero or negative number for log axis.");
  ASSERT_EQ(ui.boxes().size(), 2u);
  // The second report has replaced the text of the first, so the shared text matches the last box
  // only.
  EXPECT_EQ(ui.boxes()[1].text, LastErrorText);
  EXPECT_EQ(ui.waves().size(), 2u);
}

TEST_F(MathRealTest, ArcTan2Quadrants) {
  struct C {
    double y, x, expected;
  };
  // Left of the y axis the arctangent of y / x is half a turn off: {1, -1} gives -0.785 + pi =
  // 2.356, and {-1, -1} gives 0.785 - pi = -2.356. The origin gives 0 without a report.
  const C cases[] = {
      {0, 0, 0},          {0, -1, kPi},         {1, 0, kPi / 2},          {-1, 0, -kPi / 2},
      {1, 1, std::atan(1.0)}, {1, -1, std::atan(-1.0) + kPi}, {-1, -1, std::atan(1.0) - kPi},
      // y/x overflows: a right angle, not 0.
      {1e300, 1e-10, kPi / 2}, {-1e300, 1e-10, -kPi / 2}, {1e300, -1e-10, kPi / 2},
  };
  for (const C& c : cases) EXPECT_DOUBLE_EQ(ArcTan2(c.y, c.x), c.expected) << c.y << ", " << c.x;
  // Exact on purpose: the program's pi ends after fifteen digits, and a full-precision pi would
  // differ by about 3e-15.
  EXPECT_EQ(ArcTan2(0, -1), 3.14159265358979);
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(MathRealTest, ArcTan2OfNonNumberIsZeroWithTypeMismatch) {
  EXPECT_EQ(ArcTan2(std::numeric_limits<double>::quiet_NaN(), 1), 0);
  EXPECT_EQ(LastErrorText, "Sys Error M07-13  Type mismatch");
}

TEST_F(MathRealTest, Log10) {
  EXPECT_DOUBLE_EQ(Log10(1000), 3);
  EXPECT_DOUBLE_EQ(Log10(0.01), -2);
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(MathRealTest, Log10OfZeroOutsideDeveloperModeLeavesOnlyFlagAndSound) {
  // A marker text, so the test can tell a text left alone from one that was cleared or rewritten.
  LastErrorText = "earlier";
  EXPECT_EQ(Log10(0), 0);
  EXPECT_TRUE(MathErrorFlag);
  EXPECT_EQ(LastErrorText, "earlier");
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(ui.waves(), std::vector<std::string>{"ding.wav"});
}

TEST_F(MathRealTest, Log10OfNegativeInDeveloperModeShowsTheBox) {
  // Developer mode adds the text and the box to a logarithm failure, which otherwise leaves only
  // the flag and the sound.
  DevMode = true;
  EXPECT_EQ(Log10(-5), 0);
  EXPECT_EQ(LastErrorText, "Sys Error M00-5  Invalid procedure call or argument");
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, LastErrorText);
}

TEST_F(MathRealTest, Alog10OverflowIsReportedAndGivesZero) {
  EXPECT_DOUBLE_EQ(Alog10(2), 100);
  EXPECT_DOUBLE_EQ(Alog10(-3), 1e-3);
  const double x = 1e301;
  EXPECT_EQ(Alog10(x), 0);
  EXPECT_EQ(LastErrorText, "Sys Error M01-6  Overflow");
  EXPECT_EQ(ui.boxes().size(), 1u);
  // 309 is the first whole exponent that fails, since 1e308 still fits in a double.
  EXPECT_EQ(Alog10(309), 0);
  EXPECT_EQ(ui.boxes().size(), 2u);
}

TEST_F(MathRealTest, Hyperbolics) {
  EXPECT_DOUBLE_EQ(Sinh(1), (std::exp(1.0) - std::exp(-1.0)) / 2);
  EXPECT_DOUBLE_EQ(Cosh(-2), std::cosh(2.0));
  EXPECT_DOUBLE_EQ(Tanh(0.5), std::tanh(0.5));
  EXPECT_DOUBLE_EQ(Coth(0.5), 1 / std::tanh(0.5));
  // Far out tanh and coth are +-1, where the exponentials alone would overflow.
  EXPECT_EQ(Tanh(800), 1);
  EXPECT_EQ(Tanh(-800), -1);
  EXPECT_EQ(Coth(-800), -1);
  // Tanh(25) falls short of 1 by about 4e-22, far less than the spacing of doubles there, so it
  // equals 1 exactly.
  EXPECT_EQ(Tanh(25), 1);
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(MathRealTest, HyperbolicFailures) {
  struct C {
    double (*f)(double);
    double x;
    const char* text;
  };
  // 710 lies just past the limit: exp(710) is about 2.2e308 and overflows, although half of it
  // would fit. Cosh reaches the same limit from the negative side.
  const C cases[] = {
      {Sinh, 710, "Sys Error M14-6  Overflow"},
      {Cosh, -710, "Sys Error M16-6  Overflow"},
      {Coth, 0, "Sys Error M20-11  Division by zero"},
  };
  for (const C& c : cases) {
    // Emptied for each case, so that the counts below are for one call.
    ui.Clear();
    EXPECT_EQ(c.f(c.x), 0);
    EXPECT_EQ(LastErrorText, c.text);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.waves().size(), 1u);
  }
}

TEST_F(MathRealTest, QuietMathErrorsKeepsFlagTextAndSoundButNoBox) {
  QuietMathErrors = true;
  EXPECT_EQ(Sinh(1000), 0);
  // The fixed-text report of the log axis obeys the same switch as the numbered errors.
  EXPECT_EQ(LogAxisMax(0, 10), 0);
  EXPECT_TRUE(MathErrorFlag);
  EXPECT_FALSE(LastErrorText.empty());
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(ui.waves().size(), 2u);
}

TEST_F(MathRealTest, SoundOffSilencesTheWarningOnly) {
  SoundOn = false;
  EXPECT_EQ(Cosh(1000), 0);
  EXPECT_TRUE(ui.waves().empty());
  EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(MathRealTest, FracPart) {
  // The sign is dropped, and 2.9999999999999996 counts as 3 because it has that value to 15
  // digits. The other results match the part of the 15-digit text from its separator on: 1.5E-07
  // gives .5E-07, or 5e-8, and 1.5E+20 gives 5e19.
  const std::pair<double, double> cases[] = {
      {-1.25, 0.25}, {2, 0}, {2.9999999999999996, 0}, {1.5e-7, 5e-8}, {1.5e20, 5e19}, {0, 0}, {0.75, 0.75},
  };
  for (const auto& [x, expected] : cases) EXPECT_DOUBLE_EQ(FracPart(x), expected) << x;
}

TEST_F(MathRealTest, FracPartUnderACommaLocale) {
  // The fraction must be found under a "," separator too, and a whole number, which has no
  // separator, must still give 0.
  DecimalSep = ",";
  EXPECT_DOUBLE_EQ(FracPart(-1.25), 0.25);
  EXPECT_DOUBLE_EQ(FracPart(3), 0);
  EXPECT_DOUBLE_EQ(FracOfRatio(1, 4), 0.25);
  EXPECT_DOUBLE_EQ(FracOfRatio(10, 5), 0);
}

TEST_F(MathRealTest, FracOfRatioByZero) {
  EXPECT_EQ(FracOfRatio(1, 0), 0);
  EXPECT_EQ(LastErrorText, "Sys Error M126-11  Division by zero");
  // 0 / 0 reports as overflow, unlike a non-zero value over 0.
  EXPECT_EQ(FracOfRatio(0, 0), 0);
  EXPECT_EQ(LastErrorText, "Sys Error M126-6  Overflow");
}

struct SplitCase {
  double x, mantissa, exponent;
};

TEST_F(MathRealTest, SplitSci) {
  // The sign stays with the mantissa, whose size is from 1 up to but not including 10, or 0 for
  // zero. 9.99999999999999 is so near 10 that it carries over to mantissa 1 and exponent 1.
  const SplitCase cases[] = {
      {1234.5, 1.2345, 3},
      {-0.05, -5, -2},
      {1.5, 1.5, 0},
      {9.99999999999999, 1, 1},
      {-0.000999999999999999, -1, -3},
      {0.000999999999999999, 1, -3},
      {0, 0, 0},
      {1e-300, 1, -300},
      {6.02214076e23, 6.02214076, 23},
  };
  for (const SplitCase& c : cases) {
    // The pair travels in a complex record: Re holds the mantissa and Im the exponent.
    const CplxNum s = SplitSci(c.x);
    EXPECT_EQ(s.Re, c.mantissa) << c.x;
    EXPECT_EQ(s.Im, c.exponent) << c.x;
  }
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(MathRealTest, SplitEng) {
  // The exponent is a multiple of three and the mantissa runs from 1 to below 1000, so 1e-4
  // becomes 100 with -6.
  const SplitCase cases[] = {
      {1234.5, 1.2345, 3}, {12345, 12.345, 3}, {0.05, 50, -3}, {1e-4, 100, -6},
      {1, 1, 0},           {0.00047, 470, -6}, {2200, 2.2, 3}, {-47e3, -47, 3},
  };
  for (const SplitCase& c : cases) {
    const CplxNum s = SplitEng(c.x);
    EXPECT_NEAR(s.Re, c.mantissa, 1e-12 * std::fabs(c.mantissa)) << c.x;
    EXPECT_EQ(s.Im, c.exponent) << c.x;
  }
}

TEST_F(MathRealTest, SplitOfInfinityFailsInBothSplits) {
  // One call makes two reports, in the order M03 and then M04.
  SplitEng(std::numeric_limits<double>::infinity());
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[0].text, "Sys Error M03-6  Overflow");
  EXPECT_EQ(ui.boxes()[1].text, "Sys Error M04-6  Overflow");
}

TEST_F(MathRealTest, FailureCountMarksEveryReport) {
  // Only the increase is checked, so the starting count does not matter. Log10(-1) counts although
  // it shows no box here.
  const auto before = MathFailureCount();
  Log10(-1);
  Sinh(1e4);
  EXPECT_EQ(MathFailureCount(), before + 2);
}

}  // namespace

/*
 * Checks the complex elementary functions, SafeExp and BesselI0, mostly against the standard
 * library and elsewhere against written-out values. Ordinary arguments come first, then the places
 * where formulas break down: branch cuts, poles, very large parts and overflow. A failing step is
 * expected to show a message box, play a sound and yield zero, while work goes on with that zero.
 * One failing call can therefore leave several messages, and tests clear the recorder between
 * calls that report.
 */
#include "library/complex_functions.h"

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "library/complex.h"
#include "library/constants.h"
#include "support/complex_near.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

using Fn = CplxNum (*)(const CplxNum&);

// BoxTexts returns the messages in the order they were shown, so one comparison checks their
// number, wording and sequence.
class ComplexFunctionsTest : public LibraryTest {
 protected:
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui.boxes()) texts.push_back(box.text);
    return texts;
  }
};

constexpr double kHalfPi = 1.570796326794895;  // what ArcTan2 gives for a right angle

TEST_F(ComplexFunctionsTest, AgreeWithStdComplexOffTheCuts) {
  struct Function {
    const char* name;
    Fn f;
    // The references are lambdas because the std functions are overloaded templates. Without a
    // capture they convert to plain function pointers.
    StdC (*reference)(StdC);
  } const functions[] = {
      {"sqrt", CplxSqrt, [](StdC z) { return std::sqrt(z); }},
      {"exp", CplxExp, [](StdC z) { return std::exp(z); }},
      {"ln", CplxLn, [](StdC z) { return std::log(z); }},
      {"sin", CplxSin, [](StdC z) { return std::sin(z); }},
      {"cos", CplxCos, [](StdC z) { return std::cos(z); }},
      {"tan", CplxTan, [](StdC z) { return std::tan(z); }},
      {"cot", CplxCot, [](StdC z) { return 1.0 / std::tan(z); }},
      {"sinh", CplxSinh, [](StdC z) { return std::sinh(z); }},
      {"cosh", CplxCosh, [](StdC z) { return std::cosh(z); }},
      {"tanh", CplxTanh, [](StdC z) { return std::tanh(z); }},
      {"coth", CplxCoth, [](StdC z) { return 1.0 / std::tanh(z); }},
      {"arcsin", CplxArcSin, [](StdC z) { return std::asin(z); }},
      {"arccos", CplxArcCos, [](StdC z) { return std::acos(z); }},
      {"arctan", CplxArcTan, [](StdC z) { return std::atan(z); }},
      {"arccot", CplxArcCot, [](StdC z) { return std::atan(1.0 / z); }},
      {"artanh", CplxArcTanh, [](StdC z) { return std::atanh(z); }},
  };
  // The points cover all four quadrants and both axes. -0.25 lies on the negative real axis, where
  // sqrt and ln must take the upper side, as the std functions do for an imaginary part of +0.
  const CplxNum args[] = {{0.5, 0.3},  {-0.7, 0.2},  {1.3, -0.4},   {-2.1, -1.5}, {0.2, 2.5},
                          {3, 2},      {-3, 2},      {0.1, -0.05},  {-0.9, -0.1}, {2, 0.5},
                          {0.999, 1e-3}, {-1.2, 0.8}, {0.01, 0.02}, {1.5, 3},     {-0.3, -4},
                          {0.6, 0},    {0, 0.4},     {-0.25, 0}};
  for (const Function& fn : functions)
    for (const CplxNum& z : args) EXPECT_TRUE(Near(fn.f(z), fn.reference({z.Re, z.Im}))) << fn.name << " " << z.Re << ", " << z.Im;
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ComplexFunctionsTest, SquareRootEdges) {
  struct Case {
    CplxNum z, root;
  } const cases[] = {
      {{-4, 0}, {0, 2}},
      {{3, 4}, {2, 1}},
      {{0, -2}, {1, -1}},
      {{0, 0}, {0, 0}},
      // A small imaginary part is not lost in |z| - x.
      {{1, 1e-10}, {1, 5e-11}},
      {{-1, -1e-10}, {5e-11, -1}},
      {{4, -1e-300}, {2, -2.5e-301}},
      // The magnitude is scaled: no overflow of the squares.
      {{1e300, 0}, {1e150, 0}},
      {{-1e300, 0}, {0, 1e150}},
  };
  // For a small imaginary part y beside a positive x, the root's imaginary part is y / (2 *
  // sqrt(x)): -1e-300 / (2 * 2) = -2.5e-301. The exact pairs can be checked by squaring, as (2 +
  // i) squared is 3 + 4i.
  for (const Case& c : cases) {
    const CplxNum got = CplxSqrt(c.z);
    EXPECT_DOUBLE_EQ(got.Re, c.root.Re) << c.z.Re << ", " << c.z.Im;
    EXPECT_DOUBLE_EQ(got.Im, c.root.Im) << c.z.Re << ", " << c.z.Im;
  }
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexFunctionsTest, LogarithmAndExponentialEdges) {
  EXPECT_EQ(CplxLn({-1, 0}), (CplxNum{0, 3.14159265358979}));
  // Squaring 1e200 would leave the double range, so this passes only if the magnitude is found
  // without plain squares.
  EXPECT_DOUBLE_EQ(CplxLn({1e200, 0}).Re, 200 * std::log(10.0));
  EXPECT_FALSE(MathErrorFlag);

  // Zero has no logarithm: the call reports error 5 and returns zero, so a caller cannot tell the
  // failure from the value alone.
  EXPECT_EQ(CplxLn({0, 0}), (CplxNum{0, 0}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sys Error M39-5  Invalid procedure call or argument"});
  ui.Clear();
  // The largest double is about e^709.78, so 710 is the first whole number whose exponential
  // overflows.
  EXPECT_EQ(CplxExp({710, 0}), (CplxNum{0, 0}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sys Error M38-6  Overflow"});
  EXPECT_EQ(LastErrorText, "Sys Error M38-6  Overflow");
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].title, "Unexpected math error.");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.waves(), std::vector<std::string>{"ding.wav"});
}

TEST_F(ComplexFunctionsTest, PolesReportEachFailingStep) {
  struct Case {
    const char* name;
    Fn f;
    CplxNum z;
    std::vector<std::string> texts;
  } const cases[] = {
      {"tan", CplxTan, {kHalfPi, 0}, {"Sys Error M45-11  Division by zero", "Sys Error M45-6  Overflow"}},
      {"tanh", CplxTanh, {0, kHalfPi}, {"Sys Error M57-6  Overflow", "Sys Error M57-11  Division by zero"}},
      {"cot", CplxCot, {0, 0}, {"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow"}},
      {"coth", CplxCoth, {0, 0}, {"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow"}},
      {"arctan i", CplxArcTan, {0, 1}, {"Sys Error M39-5  Invalid procedure call or argument"}},
      {"arctan -i", CplxArcTan, {0, -1},
       {"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow", "Sys Error M39-5  Invalid procedure call or argument"}},
      {"arccot -i", CplxArcCot, {0, -1}, {"Sys Error M39-5  Invalid procedure call or argument"}},
      {"arccot i", CplxArcCot, {0, 1},
       {"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow", "Sys Error M39-5  Invalid procedure call or argument"}},
      {"artanh -1", CplxArcTanh, {-1, 0}, {"Sys Error M39-5  Invalid procedure call or argument"}},
      {"artanh 1", CplxArcTanh, {1, 0},
       {"Sys Error M35-6  Overflow", "Sys Error M35-6  Overflow", "Sys Error M39-5  Invalid procedure call or argument"}},
  };
  // The two poles of one function can report differently. At i, arctan fails only in the
  // logarithm. At -i both parts of a division overflow first, and the zero that they leave then
  // makes the logarithm fail as well, which gives three messages.
  for (const Case& c : cases) {
    ui.Clear();
    EXPECT_EQ(c.f(c.z), (CplxNum{0, 0})) << c.name;
    EXPECT_EQ(BoxTexts(), c.texts) << c.name;
    // One sound goes with each message box, also when a single call reports several times.
    EXPECT_EQ(ui.waves().size(), c.texts.size()) << c.name;
  }
}

TEST_F(ComplexFunctionsTest, ValuesOnTheBranchCuts) {
  // The expected values are written out because the side taken on a cut may differ from the std
  // functions: arcsin 2 has the imaginary part -acosh 2 here, while std::asin gives +acosh 2 for
  // an imaginary part of +0.
  const double acosh2 = 1.3169578969248166, atanh_half = 0.5493061443340549;
  struct Case {
    const char* name;
    Fn f;
    CplxNum z, value;
  } const cases[] = {
      {"arcsin 2", CplxArcSin, {2, 0}, {kHalfPi, -acosh2}},
      {"arcsin -2", CplxArcSin, {-2, 0}, {-kHalfPi, acosh2}},
      {"arccos 2", CplxArcCos, {2, 0}, {0, acosh2}},
      // Principal value: the real part lies in [0, pi], so arccos(-1) is +pi.
      {"arccos -1", CplxArcCos, {-1, 0}, {3.14159265358979, 0}},
      {"arccos -2", CplxArcCos, {-2, 0}, {3.14159265358979, -acosh2}},
      {"arccos -1.5", CplxArcCos, {-1.5, 0}, {3.14159265358979, -std::acosh(1.5)}},
      {"arctan 2i", CplxArcTan, {0, 2}, {kHalfPi, atanh_half}},
      {"arctan -2i", CplxArcTan, {0, -2}, {kHalfPi, -atanh_half}},
      {"artanh 2", CplxArcTanh, {2, 0}, {atanh_half, kHalfPi}},
      {"artanh -2", CplxArcTanh, {-2, 0}, {-atanh_half, kHalfPi}},
      {"arccot 0", CplxArcCot, {0, 0}, {kHalfPi, 0}},
  };
  for (const Case& c : cases) {
    const CplxNum got = c.f(c.z);
    EXPECT_DOUBLE_EQ(got.Re, c.value.Re) << c.name;
    // The tolerance is absolute because some of the expected parts are zero, where a relative one
    // would allow nothing.
    EXPECT_NEAR(got.Im, c.value.Im, 1e-15) << c.name;
  }
  // The right angles and pi are the library's own, exactly.
  EXPECT_EQ(CplxArcCos({-1, 0}).Re, 3.14159265358979);
  EXPECT_EQ(CplxArcCos({-2, 0}).Re, 3.14159265358979);
  EXPECT_EQ(CplxArcSin({2, 0}).Re, kHalfPi);
  EXPECT_EQ(CplxArcTan({0, -2}).Re, kHalfPi);
  // Just off the cut the principal value is continuous with the cut's value.
  EXPECT_TRUE(Near(CplxArcCos({-2, 1e-12}), std::acos(StdC(-2, 1e-12))));
  // Below the cut the imaginary part changes sign: it is near +acosh 2 here, but near -acosh 2
  // above the cut and on it.
  EXPECT_TRUE(Near(CplxArcCos({-2, -1e-12}), std::acos(StdC(-2, -1e-12))));
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexFunctionsTest, TangentsSaturateForLargeParts) {
  struct Case {
    const char* name;
    Fn f;
    CplxNum z;
    StdC reference;
  } const cases[] = {
      {"tan", CplxTan, {0.3, 400}, std::tan(StdC(0.3, 400))},
      {"tan", CplxTan, {-1.1, -25}, std::tan(StdC(-1.1, -25))},
      {"tan", CplxTan, {0.3, 19.9}, std::tan(StdC(0.3, 19.9))},
      {"tanh", CplxTanh, {400, 0.3}, std::tanh(StdC(400, 0.3))},
      {"tanh", CplxTanh, {-25, 2}, std::tanh(StdC(-25, 2))},
      {"cot", CplxCot, {0.3, 400}, 1.0 / std::tan(StdC(0.3, 400))},
      {"cot", CplxCot, {2, -21}, 1.0 / std::tan(StdC(2, -21))},
      {"coth", CplxCoth, {-400, 0.3}, 1.0 / std::tanh(StdC(-400, 0.3))},
      {"coth", CplxCoth, {30, -1}, 1.0 / std::tanh(StdC(30, -1))},
  };
  for (const Case& c : cases) {
    // The arguments run from 19.9 to 400. At 400 a formula with cosh(2y) would need e^800 and
    // overflow, although the result itself is close to i or -i.
    const CplxNum got = c.f(c.z);
    // Each part on its own: the unit part exactly, the small one to 1e-13.
    EXPECT_NEAR(got.Re, c.reference.real(), 1e-13 * std::fabs(c.reference.real())) << c.name << " " << c.z.Im;
    EXPECT_NEAR(got.Im, c.reference.imag(), 1e-13 * std::fabs(c.reference.imag())) << c.name << " " << c.z.Im;
  }
  EXPECT_EQ(CplxTan({0.3, 400}).Im, 1);
  EXPECT_EQ(CplxCot({0.3, 400}).Im, -1);
  EXPECT_EQ(CplxTanh({-400, 0.3}).Re, -1);
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ComplexFunctionsTest, HyperbolicOverflowInsideSineIsReportedByTheRealRoutines) {
  // Sine needs both cosh and sinh of the imaginary part, and e^800 overflows in each. The two
  // codes belong to those real routines, and the complex function adds no message of its own.
  EXPECT_EQ(CplxSin({0.3, 800}), (CplxNum{0, 0}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sys Error M16-6  Overflow", "Sys Error M14-6  Overflow"}));
}

TEST_F(ComplexFunctionsTest, SafeExp) {
  EXPECT_EQ(SafeExp(709), std::exp(709.0));
  EXPECT_EQ(SafeExp(709.0001), 1e300);
  EXPECT_EQ(SafeExp(1e6), 1e300);
  // Underflow goes to zero without a message.
  EXPECT_EQ(SafeExp(-1000), 0);
  EXPECT_EQ(SafeExp(0), 1);
  EXPECT_FALSE(MathErrorFlag);
  // NaN is the one input here that is reported, and it returns zero.
  EXPECT_EQ(SafeExp(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Sys Error M133-13  Type mismatch"});
}

TEST_F(ComplexFunctionsTest, BesselI0FollowsThePolynomialApproximations) {
  // The handbook's error bounds: 1.6e-7 on I0 below 3.75, 1.9e-7 on
  // sqrt(x) e^-x I0(x) (about 0.399) from 3.75 on.
  for (double x : {0.0, 0.25, 1.0, 2.0, 3.0, 3.7499}) {
    EXPECT_NEAR(BesselI0(x), std::cyl_bessel_i(0.0, x), 1.6e-7) << x;
    // The function is even, and exact equality shows that the sign is dropped before anything is
    // computed.
    EXPECT_EQ(BesselI0(-x), BesselI0(x)) << x;
  }
  for (double x : {3.75, 4.0, 7.5, 10.0, 30.0, 100.0, 300.0, 700.0}) {
    const double exact = std::cyl_bessel_i(0.0, x);
    // The stated bound applies to the scaled function, whose value is about 0.3989. Dividing by
    // that turns it into a relative error of roughly 4.8e-7 on I0 itself.
    EXPECT_NEAR(BesselI0(x), exact, 1.9e-7 / 0.3989 * exact) << x;
    EXPECT_EQ(BesselI0(-x), BesselI0(x)) << x;
  }
  EXPECT_EQ(BesselI0(0), 1);
  EXPECT_NEAR(BesselI0(1), 1.2660658, 1e-7);
  EXPECT_NEAR(BesselI0(2), 2.2795853, 2e-7);
  // 3.75 is the first argument handled by the second approximation, so this also checks that the
  // two join.
  EXPECT_NEAR(BesselI0(3.75), 9.1189460, 1e-6);
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ComplexFunctionsTest, BesselI0StaysMonotonicUpToTheOverflowLimit) {
  // This follows from e^x / sqrt(2 * pi * x): 8.2e307 / 66.7 is about 1.23e306.
  EXPECT_NEAR(BesselI0(709), 1.23e306, 0.01e306);
  // Past the exponential's ceiling the value keeps following e^x / sqrt(x).
  EXPECT_NEAR(BesselI0(709.0001) / BesselI0(709), std::exp(0.0001) * std::sqrt(709 / 709.0001), 1e-10);
  double previous = BesselI0(700);
  // A step of 0.05 should raise the value by about five percent, so a flat stretch or a drop where
  // the exponential reaches its ceiling would be caught.
  for (double x = 700.05; x < 713.9; x += 0.05) {
    const double value = BesselI0(x);
    EXPECT_GT(value, previous) << x;
    previous = value;
  }
  // The very next double after 709 is tested on its own, because the steps above would pass over a
  // fault that narrow.
  EXPECT_GT(BesselI0(std::nextafter(709.0, 710.0)), BesselI0(709));
  // I0 is smaller than e^x by a factor of about 67 here, so it still fits a double at 713.9
  // although e^x has overflowed since 709.78.
  EXPECT_GT(BesselI0(713.9), 1.5e308);
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());

  // Beyond the double range the overflow is reported.
  EXPECT_EQ(BesselI0(714), 0);
  // A large negative argument overflows in the same way, since only its size counts.
  EXPECT_EQ(BesselI0(-1e6), 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Sys Error M132-6  Overflow", "Sys Error M132-6  Overflow"}));
  EXPECT_TRUE(MathErrorFlag);
}

}  // namespace

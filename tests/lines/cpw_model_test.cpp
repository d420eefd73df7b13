/*
 * Checks the CPW model from the elliptic ratio up to the finished analysis. EllipticRatio is
 * measured against an independent calculation, CpwZ0 and CpwGndZ0 against worked numbers with
 * lengths in SI, and AnalyseCpw, which takes user units, against displayed texts and closed
 * formulas. Failures come back as an outcome or an empty optional, so the tests look at those
 * before they rely on a number. Message boxes collect in the fixture's ui, and a test that
 * provokes one must clear it before it can expect none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "lines/cpw_model.h"
#include "support/length_units.h"
#include "support/library_fixture.h"

namespace {

using rafton::FormatValue;
using rafton::lines::AnalyseCpw;
using rafton::lines::CpwGndZ0;
using rafton::lines::CpwZ0Format;
using rafton::PrefixedUnit;
using rafton::PrefixedValueText;
using rafton::lines::CpwOutcome;
using rafton::lines::CpwZ0;
using rafton::lines::EllipticRatio;

class CpwModelTest : public LibraryTest {};

// One geometry with its expected results for both variants. The rows below are filled by position,
// so a new field has to go into each of them in the same place.
struct CpwCase {
  const char* name;
  double w, g, t, h, er;  // mils
  double z0, keff;        // without ground plane, worked independently
  double z0Gnd, keffGnd;  // with ground plane
  double ke;              // thickness-corrected modulus (same for both)
};

TEST_F(CpwModelTest, ReproducesWorkedExamplesWithAndWithoutGround) {
  const CpwCase cases[] = {
      {"defaults", 10, 5, 0.1, 25, 1, 117.191716774, 1, 115.736013805, 1, 0.524679134224},
      {"Er 4.5", 10, 5, 0.1, 25, 4.5, 71.4844937938, 2.68763408682, 69.7152671609, 2.75601291577,
       0.524679134224},
      {"narrow strip, wide gaps: small-modulus form", 1, 20, 0.1, 25, 1, 293.113855025, 1,
       287.27161212, 1, 0.0302226090014},
      {"extreme geometry above 1000 ohms", 1, 1e7, 0.1, 1e9, 1, 1077.7761106, 1, 1083.82395874, 1,
       6.16055946662e-08},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto open = CpwZ0(c.w * kMil, c.g * kMil, c.t * kMil, c.h * kMil, c.er);
    const auto gnd = CpwGndZ0(c.w * kMil, c.g * kMil, c.t * kMil, c.h * kMil, c.er);
    // Stops at a failed outcome, since the numbers compared below mean nothing without Ok.
    ASSERT_EQ(open.outcome, CpwOutcome::Ok);
    ASSERT_EQ(gnd.outcome, CpwOutcome::Ok);
    EXPECT_NEAR(open.z0, c.z0, c.z0 * 1e-9);
    EXPECT_NEAR(open.keff, c.keff, c.keff * 1e-9);
    EXPECT_NEAR(gnd.z0, c.z0Gnd, c.z0Gnd * 1e-9);
    EXPECT_NEAR(gnd.keff, c.keffGnd, c.keffGnd * 1e-9);
    // The tolerance is relative because the moduli span many decades. For the extreme row,
    // 6.16e-08, a fixed 1e-9 would let an error of more than one percent pass.
    EXPECT_NEAR(open.effectiveModulus, c.ke, c.ke * 1e-9);
    EXPECT_NEAR(gnd.effectiveModulus, c.ke, c.ke * 1e-9);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CpwModelTest, DisplayedDigitsOfTheWorkedExamples) {
  const auto open = CpwZ0(10 * kMil, 5 * kMil, 0.1 * kMil, 25 * kMil, 1);
  const auto gnd = CpwGndZ0(10 * kMil, 5 * kMil, 0.1 * kMil, 25 * kMil, 1);
  // The two leading blanks of the pattern belong to the displayed text, so 117.1917 becomes two
  // blanks and 117.2.
  EXPECT_EQ(FormatValue(open.z0, "  0.0", "."), "  117.2");
  EXPECT_EQ(FormatValue(gnd.z0, "  0.0", "."), "  115.7");
  EXPECT_EQ(FormatValue(open.keff, "  0.00", "."), "  1.00");
  const auto fr4 = CpwZ0(10 * kMil, 5 * kMil, 0.1 * kMil, 25 * kMil, 4.5);
  const auto fr4Gnd = CpwGndZ0(10 * kMil, 5 * kMil, 0.1 * kMil, 25 * kMil, 4.5);
  EXPECT_EQ(FormatValue(fr4.z0, "  0.0", "."), "  71.5");
  EXPECT_EQ(FormatValue(fr4Gnd.z0, "  0.0", "."), "  69.7");
}

TEST_F(CpwModelTest, ResultDoesNotDependOnTheLengthUnit) {
  const auto mils = CpwGndZ0(10 * kMil, 5 * kMil, 0.1 * kMil, 25 * kMil, 3.38);
  // This line is about 39 times larger than the one in mils, not the same line converted. Only the
  // ratios 10 : 5 : 0.1 : 25 agree, so equal results show that the model depends on ratios of
  // lengths alone.
  const auto mm = CpwGndZ0(10e-3, 5e-3, 0.1e-3, 25e-3, 3.38);
  EXPECT_NEAR(mils.z0, mm.z0, 1e-12 * mm.z0);
  EXPECT_NEAR(mils.keff, mm.keff, 1e-12);
}

// Geometries whose moduli leave (0, 1): the routine says so and gives no
// impedance; it never passes a zero off as a result.
TEST_F(CpwModelTest, GeometryOutsideTheModelIsOutOfRange) {
  struct Case {
    const char* name;
    double w, g, t, h;
  } cases[] = {
      {"thickness correction eats the gap", 10, 5, 5, 25},
      {"metal much thicker than the strip", 1, 5, 100, 25},
      {"gap so wide that k0' rounds to 1", 1, 1e9, 0.1, 1e12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool ground : {false, true}) {
      const auto r = ground ? CpwGndZ0(c.w * kMil, c.g * kMil, c.t * kMil, c.h * kMil, 1)
                            : CpwZ0(c.w * kMil, c.g * kMil, c.t * kMil, c.h * kMil, 1);
      EXPECT_EQ(r.outcome, CpwOutcome::OutOfRange);
      EXPECT_EQ(r.z0, 0.0);
    }
  }
  EXPECT_TRUE(ui.boxes().empty());  // the window shows the range box
}

// A very wide line over a thin substrate: sinh overflows (reported by the
// library as M14), while tanh saturates at 1 and the modulus k1 reaches 1.
TEST_F(CpwModelTest, HyperbolicLimitsOfAWideLineOverAThinSubstrate) {
  // The overflow has to reach the user interface here, because the box text is part of what is
  // checked.
  rafton::QuietMathErrors = false;
  const auto open = CpwZ0(1000 * kMil, 1000 * kMil, 0.1 * kMil, 1 * kMil, 1);
  EXPECT_EQ(open.outcome, CpwOutcome::MathFailure);
  EXPECT_EQ(open.z0, 0.0);
  // An assertion, because front() on an empty list is undefined.
  ASSERT_FALSE(ui.boxes().empty());
  EXPECT_EQ(ui.boxes().front().text, "Sys Error M14-6  Overflow");
  // Drops the box of the first call, so that the last check speaks for the grounded variant alone.
  // That one works with tanh, which rounds to exactly 1 for arguments above about 19 and raises no
  // error, whereas sinh leaves the range of doubles above about 710.
  ui.Clear();
  const auto gnd = CpwGndZ0(1000 * kMil, 1000 * kMil, 0.1 * kMil, 1 * kMil, 1);
  EXPECT_EQ(gnd.outcome, CpwOutcome::OutOfRange);
  EXPECT_TRUE(ui.boxes().empty());
}

// Without thickness the correction's logarithm has no value; the window
// refuses T = 0 before it gets here.
TEST_F(CpwModelTest, ZeroThicknessIsAMathFailureNotANumber) {
  EXPECT_EQ(CpwZ0(10 * kMil, 5 * kMil, 0, 25 * kMil, 1).outcome, CpwOutcome::MathFailure);
  EXPECT_EQ(CpwGndZ0(10 * kMil, 5 * kMil, 0, 25 * kMil, 1).outcome, CpwOutcome::MathFailure);
}

TEST_F(CpwModelTest, AnalysisOfTheDefaultsWithoutGround) {
  // The inputs are positional: W, G, T, H, line length, frequency, Er, ground plane, then the
  // units of frequency, length and angle.
  const auto a = AnalyseCpw({10, 5, 0.1, 25, 1000, 1, 1, false, "GHz", "mil", "deg"});
  EXPECT_FALSE(a.StepFailed);
  // Each optional must hold a value before it is dereferenced below.
  ASSERT_TRUE(a.Z0 && a.EffectiveEr && a.VelocityFactor && a.ShapeFactor);
  ASSERT_TRUE(a.Line.wavelength && a.Line.lengthInWavelengths && a.Line.electLength &&
              a.Line.airLine && a.Line.delayS);
  EXPECT_EQ(FormatValue(*a.Z0, CpwZ0Format(*a.Z0), "."), "  117.2");
  EXPECT_EQ(FormatValue(*a.EffectiveEr, "  0.00", "."), "  1.00");
  EXPECT_EQ(FormatValue(*a.VelocityFactor, "  0.000", "."), "  1.000");
  // W / (W + 2G) = 10 / (10 + 2 * 5) = 0.5.
  EXPECT_EQ(FormatValue(*a.ShapeFactor, "  0.000", "."), "  0.500");
  // 1000 mil are 0.0254 m and the wavelength at 1 GHz is 0.2998 m, which gives 0.0847 wavelengths,
  // times 360 about 30.5 degrees.
  EXPECT_EQ(FormatValue(*a.Line.electLength, "  0.0", "."), "  30.5");
  EXPECT_EQ(FormatValue(*a.Line.airLine, "  0.000", "."), "  1000.000");
  // The number is already scaled to its prefix, so it is only complete together with the unit
  // checked next: 0.0254 m / c = 84.725 ps.
  EXPECT_EQ(PrefixedValueText(*a.Line.delayS, "s", "  0.000", "."), "  84.725");
  EXPECT_EQ(PrefixedUnit(*a.Line.delayS, "s", false), "ps");

  const auto gnd = AnalyseCpw({10, 5, 0.1, 25, 1000, 1, 1, true, "GHz", "mil", "deg"});
  ASSERT_TRUE(gnd.Z0);
  EXPECT_EQ(FormatValue(*gnd.Z0, CpwZ0Format(*gnd.Z0), "."), "  115.7");
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CpwModelTest, AnalysisWithFr4DelaysByTheEffectiveDielectric) {
  const auto a = AnalyseCpw({10, 5, 0.1, 25, 1000, 1, 4.5, true, "GHz", "mil", "deg"});
  ASSERT_TRUE(a.VelocityFactor && a.Line.airLine && a.Line.delayS);
  // 2.75601291577 is the grounded keff of the Er 4.5 row above. Its root is 1.6601, so the line is
  // as long as 1660.1 mil of air and delays by about 140.7 ps.
  EXPECT_NEAR(*a.VelocityFactor, 1 / std::sqrt(2.75601291577), 1e-9);
  EXPECT_NEAR(*a.Line.airLine, 1000 * std::sqrt(2.75601291577), 1e-6);
  EXPECT_NEAR(*a.Line.delayS, 0.0254 * std::sqrt(2.75601291577) / 299792458.0, 1e-18);
}

// Out of range: no impedance and nothing that rests on it, however the last
// calculation went.
TEST_F(CpwModelTest, AnalysisOutOfRangeLeavesTheModelsValuesEmpty) {
  const auto a = AnalyseCpw({10, 5, 5, 25, 1000, 1, 1, false, "GHz", "mil", "deg"});
  EXPECT_EQ(a.Model.outcome, CpwOutcome::OutOfRange);
  // The chain is false only if every optional in it is empty; one value left over fails the test.
  EXPECT_FALSE(a.Z0 || a.EffectiveEr || a.VelocityFactor || a.Line.wavelength ||
               a.Line.electLength || a.Line.airLine || a.Line.delayS);
  ASSERT_TRUE(a.ShapeFactor);  // W / (W + 2G) needs no model
  EXPECT_DOUBLE_EQ(*a.ShapeFactor, 0.5);
}

TEST_F(CpwModelTest, AnOverflowingStepIsEmptyAndFlagged) {
  // c / f = 3.0e8 / 1e-300 = 3.0e308, beyond the largest double of about 1.8e308, so the
  // wavelength fails and the electrical length with it.
  const auto a = AnalyseCpw({10, 5, 0.1, 25, 1000, 1e-300, 1, true, "Hz", "mil", "deg"});
  EXPECT_TRUE(a.StepFailed);
  EXPECT_TRUE(a.Z0);
  EXPECT_FALSE(a.Line.wavelength || a.Line.electLength);
  EXPECT_TRUE(a.Line.airLine && a.Line.delayS);  // these need no frequency
}

TEST(CpwZ0Format, WholeOhmsOnlyAbove1000) {
  EXPECT_EQ(FormatValue(1077.7761106, CpwZ0Format(1077.7761106), "."), "1078.");
  EXPECT_EQ(FormatValue(1000.0, CpwZ0Format(1000.0), "."), "  1000.0");
  // The format is chosen from the unrounded value: 999.96 is below 1000 and keeps its decimal,
  // although it then shows as 1000.0.
  EXPECT_EQ(FormatValue(999.96, CpwZ0Format(999.96), "."), "  1000.0");
}

// K(k)/K'(k) from the arithmetic-geometric mean, independently of Hilberg.
double ExactRatio(double k) {
  auto agm = [](double a, double b) {
    for (int i = 0; i < 40; ++i) {
      // The new mean waits in m because the geometric mean on the next line still needs the old a.
      const double m = (a + b) / 2;
      b = std::sqrt(a * b);
      a = m;
    }
    return a;
  };
  // K(k) is pi / (2 agm(1, k')) with k' = sqrt(1 - k * k), and K'(k) is pi / (2 agm(1, k)), so pi
  // / 2 cancels and the quotient turns over.
  return agm(1.0, k) / agm(1.0, std::sqrt(1.0 - k * k));
}

TEST(EllipticRatio, FollowsTheExactRatioAcrossTheRange) {
  // 0.707 and 0.708 lie on either side of the switch between the two approximations.
  for (double k : {0.001, 0.03, 0.2, 0.5, 0.7, 0.707, 0.708, 0.9, 0.99, 0.999999}) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(EllipticRatio(k) / ExactRatio(k), 1.0, 3e-6);
  }
}

TEST(EllipticRatio, SwitchesFormsJustAboveTheSwitchPoint) {
  const double pi = rafton::kPi;
  auto smallForm = [pi](double k) {
    const double s = std::sqrt(std::sqrt(1 - k * k));
    return pi / std::log(2 * (1 + s) / (1 - s));
  };
  auto largeForm = [pi](double k) {
    const double s = std::sqrt(k);
    return std::log(2 * (1 + s) / (1 - s)) / pi;
  };
  // nextafter gives the very next double, which pins the switch point exactly: 0.707 itself still
  // belongs to the small form.
  const double at = 0.707, above = std::nextafter(0.707, 1.0);
  EXPECT_DOUBLE_EQ(EllipticRatio(at), smallForm(at));
  EXPECT_DOUBLE_EQ(EllipticRatio(above), largeForm(above));
  // If the forms agreed here, the two checks above could not show which one was used.
  EXPECT_NE(smallForm(at), largeForm(at));  // the two forms really differ there
}

TEST(EllipticRatio, ModulusAtOneHasNoValue) {
  // The large form divides by 1 - sqrt(k), which is zero at k = 1.
  EXPECT_THROW(EllipticRatio(1.0), rafton::RuntimeFailure);
}

}  // namespace

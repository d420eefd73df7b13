/*
 * Checks the stripline model at three levels: the bare impedance formula, the accuracy warnings,
 * and the full analysis that adds velocity, wavelength and line lengths. Formula results are
 * compared with independently worked numbers and also as display text, so both the value and its
 * rounding are held. Failure travels inside the results, as z0Valid, empty optional values and the
 * StepFailed and ModelFailed flags, so validity is confirmed before a number is read. The
 * fixture's ui records message boxes and sounds, which the formula must not cause for accepted
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/number_format.h"
#include "lines/stripline_model.h"
#include "support/length_units.h"
#include "support/library_fixture.h"

namespace {

using rafton::FormatValue;
using rafton::lines::StriplineAccuracy;
using rafton::lines::AnalyseStripline;
using rafton::lines::StriplineZ0;

class StriplineModelTest : public LibraryTest {};

struct StriplineCase {
  const char* name;
  double w, h, t, er;  // mils
  double z0;           // worked independently from the closed form
  const char* shown;   // lblZ0 in "  0.0"
};

TEST_F(StriplineModelTest, ReproducesWorkedExamplesAndLimits) {
  // Z0 falls with the square root of Er, which links the rows: 108.411 / sqrt(4.5) = 51.105 and
  // 108.411 / sqrt(1000) = 3.428. The W/H limits are 0.007 / 7 = 0.001 and 7000 / 7 = 1000.
  const StriplineCase cases[] = {
      {"defaults", 3, 7, 0.01, 1, 108.411070807, "  108.4"},
      {"defaults on FR-4 like Er", 3, 7, 0.01, 4.5, 51.1054688824, "  51.1"},
      {"no thickness skips the fringing term", 3, 7, 0, 1, 108.975841659, "  109.0"},
      {"narrowest W/H accepted", 0.007, 7, 0.01, 1, 407.17432707, "  407.2"},
      {"widest W/H accepted", 7000, 7, 0.01, 1, 0.095453659201, "  0.1"},
      {"thickest strip accepted, T/H 0.99", 3, 7, 6.93, 1, 1.47086852857, "  1.5"},
      {"highest Er accepted", 3, 7, 0.01, 1000, 3.42825907329, "  3.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = StriplineZ0(c.w / c.h, c.er, c.t * kMil, c.h * kMil, c.w * kMil);
    ASSERT_TRUE(r.z0Valid);
    // The tolerance is relative because Z0 runs from about 0.095 to 407 ohms over the rows.
    EXPECT_NEAR(r.z0, c.z0, c.z0 * 1e-9);
    EXPECT_EQ(FormatValue(r.z0, "  0.0", "."), c.shown);
    // A stripline lies wholly inside one dielectric, so Er must come back unchanged, hence the
    // exact comparison.
    EXPECT_EQ(r.keff, c.er);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(StriplineModelTest, ResultDoesNotDependOnTheLengthUnit) {
  // W/H is passed as a ratio and again through H and W, so the first argument stays 3/7 while T, H
  // and W scale together.
  const auto inMils = StriplineZ0(3.0 / 7.0, 2.2, 0.01 * kMil, 7 * kMil, 3 * kMil);
  const auto inMetres = StriplineZ0(3.0 / 7.0, 2.2, 0.01, 7, 3);
  ASSERT_TRUE(inMils.z0Valid && inMetres.z0Valid);
  EXPECT_NEAR(inMils.z0, inMetres.z0, 1e-12 * inMetres.z0);
}

// A thickness vanishing against H gives the value of T = 0, its limit: below
// about 1e-154 the terms under the fringing logarithm would underflow to zero.
TEST_F(StriplineModelTest, VanishingThicknessGivesTheZeroThicknessValue) {
  const auto flat = StriplineZ0(3.0 / 7.0, 2.2, 0.0, 7 * kMil, 3 * kMil);
  ASSERT_TRUE(flat.z0Valid);
  // The values lie on both sides of 1e-154, whose square is about 1e-308, close to the smallest
  // normal double.
  for (const double th : {1e-300, 1e-200, 1e-160, 1e-155, 1e-154, 1e-120, 1e-100, 1e-90, 1e-30}) {
    SCOPED_TRACE(testing::Message() << "T/H " << th);
    const auto r = StriplineZ0(3.0 / 7.0, 2.2, th * 7 * kMil, 7 * kMil, 3 * kMil);
    ASSERT_TRUE(r.z0Valid);
    EXPECT_NEAR(r.z0, flat.z0, 1e-12 * flat.z0);
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty());
}

TEST(StriplineAccuracy, LadderAtAndAroundEveryBound) {
  const std::string yelWH = "Very high or very low Width/Height ratio may affect accuracy";
  const std::string redWH = "Extreme Width/Height ratio may impair accuracy";
  const std::string yelTH = "High T/H ratio may affect accuracy";
  // A value on a bound still passes it: 0.05 is silent, 0.01 and 5.0 give yellow without red, and
  // T/H 0.25 is silent where 0.2501 warns. Red follows yellow and does not replace it, so W/H
  // 0.005 with T/H 0.3 lists three texts.
  struct Case {
    double wh, th;
    std::vector<std::string> texts;  // in the order shown; the last one stays
  } cases[] = {
      {0.05, 0.0, {}},
      {0.5, 0.25, {}},
      {0.429, 0.0014, {}},
      {0.6, 0.0, {yelWH}},
      {0.049, 0.0, {yelWH}},
      {5.0, 0.0, {yelWH}},
      {0.01, 0.0, {yelWH}},
      {6.0, 0.0, {yelWH, redWH}},
      {0.0099, 0.0, {yelWH, redWH}},
      {0.3, 0.2501, {yelTH}},
      {0.005, 0.3, {yelWH, redWH, yelTH}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "W/H " << c.wh << " T/H " << c.th);
    const auto warnings = StriplineAccuracy(c.wh, c.th);
    std::vector<std::string> texts;
    for (const auto& w : warnings) {
      texts.push_back(w.text);
      EXPECT_EQ(w.light, w.text == redWH ? "red" : "yel");
      EXPECT_TRUE(w.ding);
    }
    EXPECT_EQ(texts, c.texts);
  }
}

TEST_F(StriplineModelTest, AnalysisOfTheDefaults) {
  // The braces hold W, H, T, length, frequency, Er and the three units. At 1 GHz in air the
  // wavelength is 0.299792 m or 11802.853 mil, so 1000 mil is 0.0847 wavelengths, and times 360
  // that is 30.5 degrees.
  const auto a = AnalyseStripline({3, 7, 0.01, 1000, 1, 1, "GHz", "mil", "deg"});
  ASSERT_TRUE(a.Z0 && a.EffectiveEr && a.VelocityFactor && a.WidthHeightRatio && a.ThicknessHeightRatio);
  EXPECT_FALSE(a.StepFailed || a.ModelFailed);
  EXPECT_EQ(FormatValue(*a.Z0, "  0.0", "."), "  108.4");
  EXPECT_EQ(FormatValue(*a.EffectiveEr, "  0.00", "."), "  1.00");
  EXPECT_EQ(FormatValue(*a.VelocityFactor, "  0.000", "."), "  1.000");
  EXPECT_EQ(FormatValue(*a.WidthHeightRatio, "  0.000", "."), "  0.429");
  EXPECT_NEAR(*a.ThicknessHeightRatio, 0.01 / 7, 1e-15);
  ASSERT_TRUE(a.Line.wavelength && a.Line.lengthInWavelengths && a.Line.electLength);
  EXPECT_EQ(FormatValue(*a.Line.wavelength, "  0.000", "."), "  11802.853");
  EXPECT_EQ(FormatValue(*a.Line.lengthInWavelengths, "  0.000", "."), "  0.085");
  EXPECT_EQ(FormatValue(*a.Line.electLength, "  0.0", "."), "  30.5");
}

// The velocity rests on Er alone: a failed impedance formula blanks Z0 only.
// A strip thicker than H (which the window's T/H check refuses) has none.
TEST_F(StriplineModelTest, FailedFormulaLeavesTheLineValues) {
  // T/H is 14 / 7 = 2. ModelRan says the formula was tried and ModelFailed that it gave no value;
  // StepFailed belongs to the other steps and stays false.
  const auto a = AnalyseStripline({3, 7, 14, 1000, 1, 2.2, "GHz", "mil", "rad"});
  EXPECT_TRUE(a.ModelRan);
  EXPECT_TRUE(a.ModelFailed);
  EXPECT_FALSE(a.Z0);
  EXPECT_FALSE(a.StepFailed);
  ASSERT_TRUE(a.EffectiveEr && a.VelocityFactor && a.Line.electLength);
  EXPECT_DOUBLE_EQ(*a.EffectiveEr, 2.2);
}

// 1e-300 Hz is accepted by the checks but its wavelength has no value.
TEST_F(StriplineModelTest, AnOverflowingStepIsEmptyAndFlagged) {
  // 299792458 / 1e-300 is about 3e308, above the largest double of about 1.8e308. The two lengths
  // derived from the wavelength go empty with it, while Z0 uses no frequency.
  const auto a = AnalyseStripline({3, 7, 0.01, 1000, 1e-300, 1, "Hz", "mil", "deg"});
  EXPECT_TRUE(a.StepFailed);
  EXPECT_TRUE(a.Z0);
  EXPECT_FALSE(a.Line.wavelength);
  EXPECT_FALSE(a.Line.lengthInWavelengths);
  EXPECT_FALSE(a.Line.electLength);
}

}  // namespace

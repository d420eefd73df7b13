/*
 * Checks the slab and trough line calculations at three levels: the closed-form models, the input
 * checks, and whole runs from typed texts to displayed texts, status light, banner and sounds. The
 * models are compared with formulas written out again here, and the whole runs with worked results
 * as exact strings. The larger tests are tables: a row names its line, calculation and inputs, and
 * one loop runs it through the fixture. Both lines share the same calculation entry and differ in
 * the description passed to it, so most tables mix slab and trough rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "library/runtime_failure.h"
#include "lines/coax_family.h"
#include "lines/slab_line_model.h"
#include "lines/trough_line_model.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::lines;
namespace slab = rafton::lines::slab_line;
namespace trough = rafton::lines::trough_line;

constexpr double kSlabEta0Over2Pi = 59.958491600035;  // sqrt(mu0 / eps0) / (2 pi), worked by hand
constexpr double kSlabFactor = 1.27323954473516;  // 4 / pi

// Holds the state that the runs of one test share. GoogleTest builds a new fixture for each test,
// so units or fields changed in one test do not reach the next.
class SlabTroughTest : public LibraryTest {
 protected:
  CoaxFamilyFields fields;
  CoaxUnits units;

  // Reads the units member at the time of the call, so a test that needs other units must set it
  // first. The same fields object goes into each run, which means a synthesis and the analysis
  // after it work on shared fields.
  CoaxFamilyRun Run(const CoaxFamilyLine& line, CoaxCalc calc, const CoaxFamilyTexts& t) {
    return RunCoaxFamilyCalc(line, calc, t, units, fields);
  }
};

// The windows' defaults: D1 100, D2 43, length 1000, 1 GHz, Er 1 (mil, GHz, deg).
CoaxFamilyTexts SlabTexts(const std::string& d1, const std::string& d2, const std::string& z0 = "",
                      const std::string& er = "1") {
  // The texts are positional: D1, D2, Z0, length, frequency, Er. Z0 stays empty for an analysis,
  // which computes it. The length of 1000 mil and 1 GHz are behind the 0.085 wavelengths and 30.5
  // degrees expected below: 1000 / 11802.853 = 0.0847, times 360 = 30.5.
  return {d1, d2, z0, "1000", "1", er};
}

TEST_F(SlabTroughTest, ModelsFollowTheirClosedFormsAndInvertExactly) {
  struct Case {
    double ratio, er;
  };
  // The ratios include the ends of the accepted range: 1.001001 is 1 / 0.999 and 1000 is 1 /
  // 0.001, the latter with the highest accepted Er of 1200. 2.325581 is the default 100 / 43.
  for (const Case c : {Case{1.001001, 1}, Case{2.325581, 1}, Case{3.1, 2.1}, Case{1000, 1200}, Case{106, 50}}) {
    SCOPED_TRACE(c.ratio);
    const double s = slab::SlabZ0(c.ratio, c.er);
    // The forward check allows 1e-9 because it compares with constants rounded by hand. The
    // inverse check can be far tighter, since it only undoes the model's own result. For 2.325581
    // at Er 1: ln(1.27324 * 2.325581) = 1.0855, times 59.9585 = 65.09 ohms.
    EXPECT_NEAR(s, kSlabEta0Over2Pi / std::sqrt(c.er) * std::log(kSlabFactor * c.ratio), 1e-9 * s);
    EXPECT_NEAR(slab::SlabD1D2Ratio(s, c.er), c.ratio, 1e-12 * c.ratio);
    const double t = trough::TroughZ0(c.ratio, c.er);
    EXPECT_NEAR(t, kSlabEta0Over2Pi / std::sqrt(c.er) * std::log(1.17 * c.ratio), 1e-9 * t);
    EXPECT_NEAR(trough::TroughD1D2Ratio(t, c.er), c.ratio, 1e-12 * c.ratio);
  }
  // The ratio at which the factor times the ratio is e gives eta0 / (2 pi).
  EXPECT_NEAR(slab::SlabZ0(2.71828182845905 / kSlabFactor, 1), kSlabEta0Over2Pi, 1e-9);
  // Er 4 halves the result, because Z0 falls with the square root of Er.
  EXPECT_NEAR(trough::TroughZ0(2.71828182845905 / 1.17, 4), kSlabEta0Over2Pi / 2, 1e-9);
}

TEST_F(SlabTroughTest, ModelsThrowWhereTheirFormulaHasNoValue) {
  // The first two calls take the logarithm of zero and of a negative number; the third takes the
  // square root of a negative Er.
  EXPECT_THROW(slab::SlabZ0(0.0, 1), rafton::RuntimeFailure);
  EXPECT_THROW(trough::TroughZ0(-1.0, 1), rafton::RuntimeFailure);
  EXPECT_THROW(slab::SlabZ0(2.0, -1), rafton::RuntimeFailure);
  // Here the inverse overflows: 1e6 / 59.96 is an exponent of about 16678, while a double holds e
  // raised to at most about 709.
  EXPECT_THROW(slab::SlabD1D2Ratio(1e6, 1), rafton::RuntimeFailure);
  EXPECT_THROW(trough::TroughD1D2Ratio(50, -2), rafton::RuntimeFailure);
  // The accepted extremes stay finite: e raised to about 250.
  EXPECT_TRUE(std::isfinite(slab::SlabD1D2Ratio(427, 1200)));
  // 422 * sqrt(1200) / 59.96 gives an exponent of about 244, well below that limit.
  EXPECT_TRUE(std::isfinite(trough::TroughD1D2Ratio(422, 1200)));
}

// One row of the analysis table. The line is held as a function and called inside the loop. The
// expected strings include the two leading spaces of the display format, so a change of padding or
// decimals fails the test too.
struct SlabAnalysisCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  CoaxFamilyTexts texts;
  CoaxUnits units;
  const char *z0, *ratio, *vp, *fraction, *angle, *wavelength, *status, *light;
};

TEST_F(SlabTroughTest, AnalysisWorkedExamples) {
  const CoaxUnits standard;
  // In the Er 1200 row the wavelength shrinks by sqrt(1200) = 34.64, from 11802.853 to 340.719
  // mil. The line is then 2.935 wavelengths long and the angle is shown as 1056.6 degrees, not
  // reduced to a single turn.
  const SlabAnalysisCase cases[] = {
      {"slab defaults", &slab::Line, SlabTexts("100", "43"), standard, "  65.1", "  2.326", "  1.000", "  0.085",
       "  30.5", "  11802.853", "Normal", "grn"},
      {"trough defaults", &trough::Line, SlabTexts("100", "43"), standard, "  60.0", "  2.326", "  1.000", "  0.085",
       "  30.5", "  11802.853", "Normal", "grn"},
      {"slab defaults in radians", &slab::Line, SlabTexts("100", "43"), {"GHz", "mil", "rad"}, "  65.1", "  2.326",
       "  1.000", "  0.085", "  0.53", "  11802.853", "Normal", "grn"},
      // Below one ohm with two decimals; the ratio and Er warnings follow one
      // another and the extreme Er stays.
      {"slab near unity, Er 1200", &slab::Line, SlabTexts("1", "0.999", "", "1200"), standard, "  0.42", "  1.001",
       "  0.029", "  2.935", "  1056.6", "  340.719", "Extreme dielectric constant may impair accuracy", "red"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Run, which passes the member on. Without it the radians row would be
    // computed in degrees.
    units = c.units;
    const auto run = Run(c.line(), CoaxCalc::Analysis, c.texts);
    ASSERT_FALSE(run.bad);
    const auto& o = run.out;
    EXPECT_EQ(*o.Z0, c.z0);
    EXPECT_EQ(*o.SizeRatio, c.ratio);
    EXPECT_EQ(*o.PropVel, c.vp);
    EXPECT_EQ(*o.FractLambda, c.fraction);
    EXPECT_EQ(*o.ElectLength, c.angle);
    EXPECT_EQ(*o.Wavelength, c.wavelength);
    EXPECT_EQ(*o.WavelengthUnits, c.units.length);
    // Air line and delay stay unset, not blank, for these two windows; their descriptions switch
    // both off, as the last test checks.
    EXPECT_FALSE(o.AirLine);
    EXPECT_FALSE(o.Delay);
    EXPECT_EQ(o.statusText, c.status);
    EXPECT_EQ(o.statusLight, c.light);
    EXPECT_EQ(o.bannerVisible, std::string(c.light) == "grn");
    EXPECT_EQ(o.dings, 0);
  }
}

// Synthesise D2, type it back and analyse: the typed Z0 comes back.
TEST_F(SlabTroughTest, SynthesisWorkedExamplesAndRoundTrip) {
  struct Case {
    const char* name;
    const CoaxFamilyLine& (*line)();
    const char *z0, *d2, *ratio;
  };
  // Slab at 50 ohms: e^(50 / 59.9585) = 2.3023, divided by 4 / pi gives a ratio of 1.808, and 100
  // / 1.80822 = 55.303. The last two rows start from a Z0 already rounded for display, so D2 comes
  // back as 43.012 or 42.991 and not as 43. They also show that a text with leading spaces is
  // accepted as input.
  const Case cases[] = {{"slab 50", &slab::Line, "50", "  55.303", "  1.808"},
                        {"trough 50", &trough::Line, "50", "  50.819", "  1.968"},
                        {"trough 60.0 as F4 left it", &trough::Line, "  60.0", "  43.012", "  2.325"},
                        {"slab 65.1 as F4 left it", &slab::Line, "  65.1", "  42.991", "  2.326"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The synthesis neither reads nor checks D2.
    const auto synthesis = Run(c.line(), CoaxCalc::Synthesis, SlabTexts("100", "not a number", c.z0));
    ASSERT_FALSE(synthesis.bad);
    EXPECT_EQ(*synthesis.out.Dimension, c.d2);
    EXPECT_EQ(*synthesis.out.SizeRatio, c.ratio);
    EXPECT_EQ(*synthesis.out.PropVel, "  1.000");
    EXPECT_EQ(*synthesis.out.Wavelength, "  11802.853");
    EXPECT_EQ(synthesis.out.statusText, "Normal");
    EXPECT_TRUE(synthesis.out.bannerVisible);
    const auto analysis = Run(c.line(), CoaxCalc::Analysis, SlabTexts("100", *synthesis.out.Dimension));
    // Both sides are displayed texts, so the typed "50" need not match the display format. It also
    // shows that rounding D2 to three decimals does not move Z0 at the precision shown.
    EXPECT_EQ(*analysis.out.Z0, *synthesis.out.Z0);
  }
}

struct SlabCheckCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  CoaxCalc calc;
  CoaxFamilyTexts texts;
  std::optional<CoaxBox> box;  // none: the inputs pass
  const char* message;
};

TEST_F(SlabTroughTest, ChecksAndTheirBounds) {
  const auto A = CoaxCalc::Analysis;
  const auto S = CoaxCalc::Synthesis;
  const std::optional<CoaxBox> passes;
  // The check works on D2/D1, the inverse of the D1/D2 ratio that is displayed. The limits
  // themselves pass, so the rows come in pairs: a value on the limit and one just beyond it. The
  // Z0 limits belong to the line, 15 to 427 for slab and 10 to 422 for trough, while Er up to 1200
  // holds for both.
  const SlabCheckCase cases[] = {
      {"D2/D1 exactly 0.001", &slab::Line, A, SlabTexts("1000", "1"), passes, ""},
      {"D2/D1 exactly 0.999", &trough::Line, A, SlabTexts("1", "0.999"), passes, ""},
      {"D2 equal to D1", &slab::Line, A, SlabTexts("100", "100"), CoaxBox::Inner,
       "Ratio of highlighted fields must be <  .999"},
      {"D2 larger than D1", &trough::Line, A, SlabTexts("100", "150"), CoaxBox::Inner,
       "Ratio of highlighted fields must be <  .999"},
      {"D2/D1 below 0.001", &slab::Line, A, SlabTexts("1001", "1"), CoaxBox::Inner,
       "Ratio of highlighted fields must be >  .001"},
      {"Er 1200 passes", &slab::Line, A, SlabTexts("100", "43", "", "1200"), passes, ""},
      {"Er 1200.1", &trough::Line, A, SlabTexts("100", "43", "", "1200.1"), CoaxBox::Er,
       "Input value too high.  Must be <  1200"},
      {"Er 0.9", &slab::Line, A, SlabTexts("100", "43", "", "0.9"), CoaxBox::Er, "Input value too low. Must be >  1"},
      {"D1 zero", &trough::Line, A, SlabTexts("0", "43"), CoaxBox::Outer, "Input cannot be zero"},
      {"slab Z0 15", &slab::Line, S, SlabTexts("100", "", "15"), passes, ""},
      {"slab Z0 427", &slab::Line, S, SlabTexts("100", "", "427"), passes, ""},
      {"slab Z0 14.9", &slab::Line, S, SlabTexts("100", "", "14.9"), CoaxBox::Z0, "Input value too low. Must be >  15"},
      {"slab Z0 427.1", &slab::Line, S, SlabTexts("100", "", "427.1"), CoaxBox::Z0,
       "Input value too high.  Must be <  427"},
      {"trough Z0 10", &trough::Line, S, SlabTexts("100", "", "10"), passes, ""},
      {"trough Z0 422", &trough::Line, S, SlabTexts("100", "", "422"), passes, ""},
      {"trough Z0 9.99", &trough::Line, S, SlabTexts("100", "", "9.99"), CoaxBox::Z0,
       "Input value too low. Must be >  10"},
      {"trough Z0 422.01", &trough::Line, S, SlabTexts("100", "", "422.01"), CoaxBox::Z0,
       "Input value too high.  Must be <  422"},
      {"synthesis right after loading", &trough::Line, S, SlabTexts("100", "43", ""), CoaxBox::Z0,
       "Input not optional"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls the check directly, without units or a calculation, so a passing row says nothing
    // about the results.
    const auto bad = CheckCoaxFamilyInputs(c.line(), c.calc, c.texts);
    // Has to be an ASSERT: the lines below dereference both optionals, which is valid only once
    // they agree on holding a value.
    ASSERT_EQ(bad.has_value(), c.box.has_value());
    if (!bad) continue;
    EXPECT_EQ(bad->box, *c.box);
    EXPECT_EQ(bad->message, c.message);
    // A refused ratio flags both boxes and leaves the focus in D2.
    const bool ratio = std::string(c.message).rfind("Ratio", 0) == 0;
    EXPECT_EQ(bad->partner, ratio ? std::optional<CoaxBox>(CoaxBox::Outer) : std::nullopt);
    EXPECT_EQ(bad->focus, *c.box);
  }
}

struct SlabLadderCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  CoaxCalc calc;
  CoaxFamilyTexts texts;
  const char* text;
  const char* light;
  int dings;
};

TEST_F(SlabTroughTest, WarningLaddersLightAndSoundAsEachWindowRules) {
  const auto A = CoaxCalc::Analysis;
  const auto S = CoaxCalc::Synthesis;
  const char* yelRatio = "High or near unity D1/D2 ratio ratio may affect accuracy";
  const char* redRatio = "Extremely high or near unity D1/D2 ratio ratio may impair accuracy";
  const char* yelZ0 = "High or low Z0 may affect accuracy";
  const char* redZ0 = "Extremely high or low Z0 may impair accuracy";
  const char* yelEr = "High dielectric constant may affect accuracy";
  const char* redEr = "Extreme dielectric constant may impair accuracy";
  // The rungs run in order, yellow then red for ratio or Z0, then yellow and red for Er, and a
  // later one replaces the text and light. So a ratio of 1.05 with Er 60 ends yellow. Sounds add
  // up instead: trough Z0 300 with Er 250 climbs all four rungs and sounds three times. With D2 at
  // 1 the quotient equals the typed D1, so rows on a threshold are not upset by rounding.
  const SlabLadderCase cases[] = {
      // The analyses of both windows are silent.
      {"D1/D2 exactly 1.28", &slab::Line, A, SlabTexts("1.28", "1"), "Normal", "grn", 0},
      {"D1/D2 exactly 12.2", &trough::Line, A, SlabTexts("12.2", "1"), "Normal", "grn", 0},
      {"D1/D2 1.279", &slab::Line, A, SlabTexts("1.279", "1"), yelRatio, "yel", 0},
      {"D1/D2 12.21", &trough::Line, A, SlabTexts("12.21", "1"), yelRatio, "yel", 0},
      {"D1/D2 exactly 1.09", &slab::Line, A, SlabTexts("1.09", "1"), yelRatio, "yel", 0},
      {"D1/D2 exactly 106", &trough::Line, A, SlabTexts("106", "1"), yelRatio, "yel", 0},
      {"D1/D2 1.089", &trough::Line, A, SlabTexts("1.089", "1"), redRatio, "red", 0},
      {"D1/D2 106.1", &slab::Line, A, SlabTexts("106.1", "1"), redRatio, "red", 0},
      {"Er exactly 50", &slab::Line, A, SlabTexts("100", "43", "", "50"), "Normal", "grn", 0},
      {"Er 50.1", &trough::Line, A, SlabTexts("100", "43", "", "50.1"), yelEr, "yel", 0},
      {"Er exactly 200", &slab::Line, A, SlabTexts("100", "43", "", "200"), yelEr, "yel", 0},
      {"Er 200.1", &trough::Line, A, SlabTexts("100", "43", "", "200.1"), redEr, "red", 0},
      {"the last warning stays: red ratio, then yellow Er", &slab::Line, A, SlabTexts("1.05", "1", "", "60"), yelEr,
       "yel", 0},
      // The slab line's synthesis is silent.
      {"slab Z0 exactly 150", &slab::Line, S, SlabTexts("100", "", "150"), "Normal", "grn", 0},
      {"slab Z0 150.1", &slab::Line, S, SlabTexts("100", "", "150.1"), yelZ0, "yel", 0},
      {"slab Z0 exactly 280", &slab::Line, S, SlabTexts("100", "", "280"), yelZ0, "yel", 0},
      {"slab Z0 280.1", &slab::Line, S, SlabTexts("100", "", "280.1"), redZ0, "red", 0},
      {"slab Er 250", &slab::Line, S, SlabTexts("100", "", "50", "250"), redEr, "red", 0},
      // The trough line's synthesis sounds before each of its first three rungs.
      {"trough Z0 exactly 150", &trough::Line, S, SlabTexts("100", "", "150"), "Normal", "grn", 0},
      {"trough Z0 150.1", &trough::Line, S, SlabTexts("100", "", "150.1"), yelZ0, "yel", 1},
      {"trough Z0 12", &trough::Line, S, SlabTexts("100", "", "12"), yelZ0, "yel", 1},
      {"trough Z0 280.1", &trough::Line, S, SlabTexts("100", "", "280.1"), redZ0, "red", 2},
      {"trough Er 60", &trough::Line, S, SlabTexts("100", "", "50", "60"), yelEr, "yel", 1},
      {"trough Er 250: no sound for the last rung", &trough::Line, S, SlabTexts("100", "", "50", "250"), redEr, "red",
       1},
      {"trough all four", &trough::Line, S, SlabTexts("100", "", "300", "250"), redEr, "red", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Run(c.line(), c.calc, c.texts);
    ASSERT_FALSE(run.bad);
    EXPECT_EQ(run.out.statusText, c.text);
    EXPECT_EQ(run.out.statusLight, c.light);
    EXPECT_EQ(run.out.bannerVisible, std::string(c.light) == "grn");
    EXPECT_EQ(run.out.dings, c.dings);
  }
}

TEST_F(SlabTroughTest, WindowsAreDescribedByTheirOwnNamesAndTexts) {
  const CoaxFamilyLine& s = slab::Line();
  EXPECT_STREQ(s.formName, "frmSlabLine");
  EXPECT_STREQ(s.caption, "Slab Line");
  EXPECT_EQ(s.helpContextId, 67);
  EXPECT_STREQ(s.outerBoxName, "txtOuterDimen");
  EXPECT_STREQ(s.outerToolTip, "Enter distance between ground planes in user-selected Length Units");
  const CoaxFamilyLine& t = trough::Line();
  EXPECT_STREQ(t.formName, "frmTroughLine");
  EXPECT_EQ(t.helpContextId, 66);
  EXPECT_STREQ(t.innerToolTip, "Enter diameter of center conductor in user-selected Length Units");
  // Properties common to both windows. Synthesis solves for the inner size, which is why the
  // synthesis test reads D2 from Dimension and can put any text in the D2 box.
  for (const CoaxFamilyLine* line : {&s, &t}) {
    EXPECT_FALSE(line->helpThroughF1);
    EXPECT_FALSE(line->airLineAndDelay);
    EXPECT_EQ(line->synthesised, SynthesisedSize::Inner);
  }
}

}  // namespace

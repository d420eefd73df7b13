/*
 * Tests the round and square coax calculators from typed texts to finished captions. A run takes a
 * line description, a direction, the texts of the boxes and the units; it checks the boxes first
 * and, if one is bad, reports that box and shows no results. Otherwise it fills the shared fields
 * and returns captions, status text, light, banner and a count of sounds. Expected numbers are
 * worked from the closed forms, so the tests do not lean on the code they check. Later groups
 * cover the bounds of each check, the warning ladders, inputs so extreme that a step has no finite
 * value, and the table of dielectrics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "lines/bulk_dielectric_table.h"
#include "lines/coax_family.h"
#include "lines/line_status.h"
#include "lines/round_coax_model.h"
#include "lines/square_coax_model.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::lines;
namespace rnd = rafton::lines::round_coax;
namespace sqr = rafton::lines::square_coax;

constexpr double kCoaxEta0Over2Pi = 59.958491;  // sqrt(mu0 / eps0) / (2 pi), worked by hand

// Holds what outlives a single run. A fresh fixture is built for each test, but within one test
// the fields and units carry over from run to run, which the tests of leftover state make use of.
class CoaxFamilyTest : public LibraryTest {
 protected:
  // Written by each run; a refused run leaves earlier sizes standing here.
  CoaxFamilyFields fields;
  // The tests rely on the defaults being GHz, mil and degrees. A test that changes a unit keeps it
  // for the rest of its runs.
  CoaxUnits units;

  // Takes D1 and D2 and finds Z0.
  CoaxFamilyRun Analyse(const CoaxFamilyLine& line, const CoaxFamilyTexts& t) {
    return RunCoaxFamilyCalc(line, CoaxCalc::Analysis, t, units, fields);
  }
  // Takes D1 and Z0 and finds D2, so the caller has to fill t.z0, which the default texts leave
  // empty.
  CoaxFamilyRun Synthesise(const CoaxFamilyLine& line, const CoaxFamilyTexts& t) {
    return RunCoaxFamilyCalc(line, CoaxCalc::Synthesis, t, units, fields);
  }
};

// The window's defaults: D1 100, D2 43, length 1000, 1 GHz, Er 1.
CoaxFamilyTexts CoaxDefaults() { return {"100", "43", "", "1000", "1", "1"}; }

// Works on its own copy of the texts. Z0, length and frequency stay as they came, so a synthesis
// still needs its Z0 set afterwards.
CoaxFamilyTexts WithCoax(CoaxFamilyTexts t, const std::string& outer, const std::string& inner, const std::string& er) {
  t.outer = outer;
  t.inner = inner;
  t.er = er;
  return t;
}

// ---------------------------------------------------------------------------
// The two models

TEST_F(CoaxFamilyTest, ModelsFollowTheirClosedFormsAndInvertExactly) {
  struct Case {
    double ratio, er;
  };
  // The ratios run from almost 1, where the logarithm is nearly zero, up to 1000 with an Er of
  // 1200.
  for (const Case c : {Case{1.001, 1}, Case{2.302585, 1}, Case{3.348, 2.1}, Case{1000, 1200}, Case{12.2, 50}}) {
    SCOPED_TRACE(c.ratio);
    const double round = rnd::CoaxZ0(c.ratio, c.er);
    // The looser tolerance here allows for the few digits of the hand-worked constant. The inverse
    // below is held to 1e-12, since the model's own constant cancels out.
    EXPECT_NEAR(round, kCoaxEta0Over2Pi / std::sqrt(c.er) * std::log(c.ratio), 1e-6 * round);
    EXPECT_NEAR(rnd::CoaxD1D2Ratio(round, c.er), c.ratio, 1e-12 * c.ratio);
    const double square = sqr::CoaxZ0(c.ratio, c.er);
    // The square line is the round formula with the ratio multiplied by 1.0787.
    EXPECT_NEAR(square, kCoaxEta0Over2Pi / std::sqrt(c.er) * std::log(1.0787 * c.ratio), 1e-6 * square);
    EXPECT_NEAR(sqr::CoaxD1D2Ratio(square, c.er), c.ratio, 1e-12 * c.ratio);
  }
  // A ratio of e gives eta0 / (2 pi) itself.
  EXPECT_NEAR(rnd::CoaxZ0(2.71828182845905, 1), kCoaxEta0Over2Pi, 1e-6);
}

TEST_F(CoaxFamilyTest, ModelsThrowWhereTheirFormulaHasNoValue) {
  // The logarithm has no finite value at 0 and none at all below it.
  EXPECT_THROW(rnd::CoaxZ0(0.0, 1), rafton::RuntimeFailure);
  EXPECT_THROW(sqr::CoaxZ0(-2.0, 1), rafton::RuntimeFailure);
  // An impedance of 1e6 asks for e to about 16678, while a double overflows just past e to 709.
  EXPECT_THROW(rnd::CoaxD1D2Ratio(1e6, 1), rafton::RuntimeFailure);
  // A negative Er has no real square root.
  EXPECT_THROW(sqr::CoaxD1D2Ratio(50, -1), rafton::RuntimeFailure);
  // The accepted extremes stay finite: Z0 413 with Er 1200 raises e to about 239.
  EXPECT_TRUE(std::isfinite(rnd::CoaxD1D2Ratio(413, 1200)));
  // The square line's higher limit gives 415 * 34.64 / 59.96, an exponent of about 239.8 and a
  // ratio near 1e104, still far inside the range of a double.
  EXPECT_TRUE(std::isfinite(sqr::CoaxD1D2Ratio(415, 1200)));
}

// ---------------------------------------------------------------------------
// Worked examples, in the windows' display formats

TEST_F(CoaxFamilyTest, RoundCoaxDefaultsAnalyse) {
  const auto run = Analyse(rnd::Line(), CoaxDefaults());
  // The captions are optionals and are dereferenced below, so a refused run has to end the test
  // here.
  ASSERT_FALSE(run.bad);
  const auto& o = run.out;
  // 100 / 43 is 2.3256, its logarithm 0.844, and 59.958 times that is 50.6.
  EXPECT_EQ(*o.Z0, "  50.6");
  EXPECT_EQ(*o.SizeRatio, "  2.326");
  EXPECT_EQ(*o.PropVel, "  1.000");
  // At 1 GHz a wave in air is 0.299792458 m long, and divided by 0.0254 mm per mil that is
  // 11802.853 mil. The 1000 mil line is then 0.0847 of a wave, or 30.5 degrees.
  EXPECT_EQ(*o.Wavelength, "  11802.853");
  EXPECT_EQ(*o.WavelengthUnits, "mil");
  EXPECT_EQ(*o.FractLambda, "  0.085");
  EXPECT_EQ(*o.ElectLength, "  30.5");
  EXPECT_EQ(*o.AirLine, "  1000.000");
  EXPECT_EQ(*o.AirLineUnits, "mil  (Air Line equiv.)");
  // 1000 mil is 0.0254 m, which light crosses in 84.725 ps.
  EXPECT_EQ(*o.Delay, "  84.725");
  EXPECT_EQ(*o.DelayUnits, "ps");
  // An analysis finds no new size, so this caption stays unset.
  EXPECT_FALSE(o.Dimension);
  EXPECT_TRUE(o.statusVisible);
  EXPECT_EQ(o.statusText, "Normal");
  EXPECT_EQ(o.statusLight, "grn");
  EXPECT_TRUE(o.bannerVisible);
  EXPECT_EQ(o.dings, 0);
  EXPECT_TRUE(fields.InputsValid);
  EXPECT_FALSE(fields.MathErrorOccurred);
  EXPECT_DOUBLE_EQ(fields.FreqHz, 1e9);
  EXPECT_NEAR(fields.LengthSI, 0.0254, 1e-15);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CoaxFamilyTest, SquareCoaxDefaultsAnalyseWithoutAirLineOrDelay) {
  const auto run = Analyse(sqr::Line(), CoaxDefaults());
  ASSERT_FALSE(run.bad);
  const auto& o = run.out;
  // 1.0787 * 2.3256 is 2.5086, and 59.958 times its logarithm is 55.1.
  EXPECT_EQ(*o.Z0, "  55.1");
  EXPECT_EQ(*o.SizeRatio, "  2.326");
  EXPECT_EQ(*o.PropVel, "  1.000");
  EXPECT_EQ(*o.Wavelength, "  11802.853");
  EXPECT_EQ(*o.FractLambda, "  0.085");
  EXPECT_EQ(*o.ElectLength, "  30.5");
  // Unset means that the run writes no such caption at all. That differs from an empty string,
  // which blanks a caption whose step failed.
  EXPECT_FALSE(o.AirLine);
  EXPECT_FALSE(o.Delay);
  EXPECT_EQ(o.statusText, "Normal");
  EXPECT_TRUE(o.bannerVisible);
}

struct CoaxSynthesisCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  // Typed texts; the members on the next line, and z0Shown, are the captions expected back.
  const char *z0, *outer, *er;
  const char *d2, *ratio, *vp, *wavelength, *fraction, *angle, *z0Shown;
};

TEST_F(CoaxFamilyTest, SynthesisWorkedExamples) {
  const CoaxSynthesisCase cases[] = {
      {"round, PTFE", &rnd::Line, "50", "100", "2.1", "  29.866", "  3.348", "  0.690", "  8144.742", "  0.123",
       "  44.2", "  50.0"},
      {"round, typed Z0 rounds to its format", &rnd::Line, "50.04", "100", "2.1", "  29.837", "  3.352", "  0.690",
       "  8144.742", "  0.123", "  44.2", "  50.0"},
      {"square, air", &sqr::Line, "50", "100", "1", "  46.853", "  2.134", "  1.000", "  11802.853", "  0.085",
       "  30.5", "  50.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An inner size of 999 would break the ratio check against a D1 of 100, so the run can succeed
    // only if synthesis ignores that box.
    CoaxFamilyTexts t = WithCoax(CoaxDefaults(), c.outer, "999", c.er);
    t.z0 = c.z0;
    const auto run = Synthesise(c.line(), t);
    ASSERT_FALSE(run.bad);
    const auto& o = run.out;
    // For the first row, 50 * sqrt(2.1) / 59.958 is 1.2085, e to that is 3.348, and 100 / 3.348 is
    // 29.866. The second row shows that D2 comes from the typed 50.04 and not from the 50.0 on
    // display.
    EXPECT_EQ(*o.Dimension, c.d2);
    EXPECT_EQ(*o.SizeRatio, c.ratio);
    EXPECT_EQ(*o.PropVel, c.vp);
    EXPECT_EQ(*o.Wavelength, c.wavelength);
    EXPECT_EQ(*o.FractLambda, c.fraction);
    EXPECT_EQ(*o.ElectLength, c.angle);
    EXPECT_EQ(*o.Z0, c.z0Shown);
    EXPECT_EQ(o.statusText, "Normal");
    EXPECT_EQ(o.dings, 0);
  }
}

// The synthesis of the round coax shows its own air-line length and delay,
// so nothing on the window is left over from an earlier analysis.
TEST_F(CoaxFamilyTest, RoundSynthesisWritesAirLineAndDelayToo) {
  CoaxFamilyTexts t = WithCoax(CoaxDefaults(), "100", "", "2.1");
  t.z0 = "50";
  const auto o = Synthesise(rnd::Line(), t).out;
  // The air-line length is the length times the root of Er: 1000 * 1.44914 is 1449.138. The delay
  // grows by the same factor, from 84.725 to 122.779 ps.
  EXPECT_EQ(*o.AirLine, "  1449.138");
  EXPECT_EQ(*o.Delay, "  122.779");
  EXPECT_EQ(*o.DelayUnits, "ps");
}

TEST_F(CoaxFamilyTest, SynthesisNeitherReadsNorChecksTheInnerBox) {
  CoaxFamilyTexts t = WithCoax(CoaxDefaults(), "100", "not a number", "1");
  t.z0 = "50";
  const auto run = Synthesise(rnd::Line(), t);
  EXPECT_FALSE(run.bad);
  // The size stays in the typed unit, here about 43.43 mil; the tolerance leaves room for the
  // digits of the hand-worked constant.
  EXPECT_NEAR(fields.InnerSize, 100 / std::exp(50 / kCoaxEta0Over2Pi), 1e-4);
  // One mil is 0.0254e-3 m, so the SI field is in metres.
  EXPECT_NEAR(fields.InnerSizeSI, fields.InnerSize * 0.0254e-3, 1e-12);
}

// Synthesise, type the rounded D2 back and analyse: the typed Z0 comes back in
// its display format.
TEST_F(CoaxFamilyTest, RoundTripGivesBackTheTypedZ0) {
  struct Case {
    const char *z0, *outer, *er, *unit;
  };
  const Case cases[] = {{"50", "100", "1", "mil"},    {"50", "100", "2.1", "mil"},  {"75", "250", "2.25", "mil"},
                        {"93", "500", "1.03", "mil"},  {"25.3", "10", "3.82", "mm"}, {"120", "1000", "1", "um"},
                        {"15", "7", "9.8", "cm"},     {"150", "100", "1", "mil"},   {"43.2", "3.5", "2.1", "mm"}};
  for (const CoaxFamilyLine* line : {&rnd::Line(), &sqr::Line()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(line->formName) + " Z0 " + c.z0 + " D1 " + c.outer + " " + c.unit);
      // The units belong to the fixture, so each case has to set its own length unit or it would
      // inherit the previous one.
      units.length = c.unit;
      CoaxFamilyTexts t = WithCoax(CoaxDefaults(), c.outer, "", c.er);
      t.z0 = c.z0;
      const auto synthesis = Synthesise(*line, t);
      ASSERT_FALSE(synthesis.bad);
      // The caption is typed back as it stands, rounded and with its leading blanks.
      t.inner = *synthesis.out.Dimension;
      // With the Z0 box emptied, the analysis cannot simply hand back what was typed.
      t.z0.clear();
      const auto analysis = Analyse(*line, t);
      ASSERT_FALSE(analysis.bad);
      // Captions are compared rather than numbers, because rounding D2 moves Z0 a little below the
      // digits shown.
      EXPECT_EQ(*analysis.out.Z0, *synthesis.out.Z0);
    }
  }
}

TEST_F(CoaxFamilyTest, Z0BelowOneOhmShowsTwoDecimalsInTheAnalysisOnly) {
  // ln(100 / 99) is 0.01005, which gives 0.603 ohm.
  EXPECT_EQ(*Analyse(rnd::Line(), WithCoax(CoaxDefaults(), "100", "99", "1")).out.Z0, "  0.60");
  // 1.0787 * 1.01 has a logarithm of 0.0857, which gives 5.14 ohm in air; divided by the root of
  // 1000 that is 0.1625.
  EXPECT_EQ(*Analyse(sqr::Line(), WithCoax(CoaxDefaults(), "101", "100", "1000")).out.Z0, "  0.16");
  CoaxFamilyTexts t = CoaxDefaults();
  t.z0 = "0.2";
  // The synthesis keeps one decimal even here, at the lowest Z0 the round line accepts.
  EXPECT_EQ(*Synthesise(rnd::Line(), t).out.Z0, "  0.2");
}

TEST_F(CoaxFamilyTest, ResultsFollowTheUnitsInForce) {
  units = {"MHz", "mm", "rad"};
  // 10 / 4.3 is the same ratio as the default 100 / 43, so Z0 must again come out as 50.6 although
  // every unit has changed.
  const auto o = Analyse(rnd::Line(), WithCoax(CoaxDefaults(), "10", "4.3", "1")).out;
  // 1 MHz: one wavelength 299.792458 m; 1000 mm is 0.00334 of it.
  EXPECT_EQ(*o.Wavelength, "  299792.458");
  EXPECT_EQ(*o.WavelengthUnits, "mm");
  EXPECT_EQ(*o.FractLambda, "  0.003");
  // 0.003336 of a wave times 2 pi is 0.021; radians are shown with two decimals, degrees with one.
  EXPECT_EQ(*o.ElectLength, "  0.02");
  EXPECT_EQ(*o.AirLineUnits, "mm  (Air Line equiv.)");
  // One metre takes 3336 ps, and the caption moves to ns for it.
  EXPECT_EQ(*o.Delay, "  3.336");
  EXPECT_EQ(*o.DelayUnits, "ns");
  EXPECT_EQ(*o.Z0, "  50.6");
}

// ---------------------------------------------------------------------------
// Checks: order, bounds and messages

struct CoaxCheckCase {
  const char* name;
  CoaxCalc calc;
  CoaxFamilyTexts texts;
  CoaxBox box;
  const char* message;
  // The second box to highlight, set only where a rule about two boxes failed.
  std::optional<CoaxBox> partner;
  // The box that is to receive the focus; for a failed ratio it is the inner one.
  CoaxBox focus;
};

// The checks stop at the first bad box, so a row with several faults expects the message of the
// earliest. The ratio tested is D2 / D1 and has to lie between .001 and .999: 999.5 / 1000 is just
// too high, and 1 / 1001 just too low. No names are passed for the two sizes, hence the wording
// about highlighted fields.
TEST_F(CoaxFamilyTest, ChecksReportTheFirstBadBoxWithItsMessage) {
  const auto A = CoaxCalc::Analysis;
  const auto S = CoaxCalc::Synthesis;
  const std::optional<CoaxBox> none;
  const CoaxCheckCase cases[] = {
      {"empty D1", A, {"", "43", "", "1000", "1", "1"}, CoaxBox::Outer, "Input not optional", none, CoaxBox::Outer},
      {"several bad: the first in order", A, {"x", "", "", "", "", ""}, CoaxBox::Outer,
       "Input must be numeric value", none, CoaxBox::Outer},
      {"zero D2", A, {"100", "0", "", "1000", "1", "1"}, CoaxBox::Inner, "Input cannot be zero", none,
       CoaxBox::Inner},
      {"negative length", A, {"100", "43", "", "-5", "1", "1"}, CoaxBox::Length,
       "Input value too low. Must be >  1E-300", none, CoaxBox::Length},
      {"huge frequency", A, {"100", "43", "", "1000", "2e300", "1"}, CoaxBox::Freq,
       "Input value too high.  Must be <  1E+300", none, CoaxBox::Freq},
      {"Er 1201", A, {"100", "43", "", "1000", "1", "1201"}, CoaxBox::Er, "Input value too high.  Must be <  1200",
       none, CoaxBox::Er},
      {"Er 0.5", A, {"100", "43", "", "1000", "1", "0.5"}, CoaxBox::Er, "Input value too low. Must be >  1", none,
       CoaxBox::Er},
      {"Er 0", A, {"100", "43", "", "1000", "1", "0"}, CoaxBox::Er, "Input cannot be zero", none, CoaxBox::Er},
      {"Er empty", A, {"100", "43", "", "1000", "1", ""}, CoaxBox::Er, "Input not optional", none, CoaxBox::Er},
      {"Er abc", A, {"100", "43", "", "1000", "1", "abc"}, CoaxBox::Er, "Input must be numeric value", none,
       CoaxBox::Er},
      {"D2 equal to D1", A, {"100", "100", "", "1000", "1", "1"}, CoaxBox::Inner,
       "Ratio of highlighted fields must be <  .999", CoaxBox::Outer, CoaxBox::Inner},
      {"D2 larger than D1", A, {"100", "120", "", "1000", "1", "1"}, CoaxBox::Inner,
       "Ratio of highlighted fields must be <  .999", CoaxBox::Outer, CoaxBox::Inner},
      {"D2/D1 0.9995", A, {"1000", "999.5", "", "1000", "1", "1"}, CoaxBox::Inner,
       "Ratio of highlighted fields must be <  .999", CoaxBox::Outer, CoaxBox::Inner},
      {"D1 over 1000 times D2", A, {"1001", "1", "", "1000", "1", "1"}, CoaxBox::Inner,
       "Ratio of highlighted fields must be >  .001", CoaxBox::Outer, CoaxBox::Inner},
      {"synthesis: D1 first", S, {"", "", "", "", "", ""}, CoaxBox::Outer, "Input not optional", none,
       CoaxBox::Outer},
      {"synthesis: Z0 0.19", S, {"100", "", "0.19", "1000", "1", "1"}, CoaxBox::Z0,
       "Input value too low. Must be >  .2", none, CoaxBox::Z0},
      {"synthesis: Z0 414", S, {"100", "", "414", "1000", "1", "1"}, CoaxBox::Z0,
       "Input value too high.  Must be <  413", none, CoaxBox::Z0},
      {"synthesis: Z0 empty", S, {"100", "43", "", "1000", "1", "1"}, CoaxBox::Z0, "Input not optional", none,
       CoaxBox::Z0},
      {"synthesis: Er after length and frequency", S, {"100", "", "50", "1000", "1", "1300"}, CoaxBox::Er,
       "Input value too high.  Must be <  1200", none, CoaxBox::Er},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called directly, without a run around it, so no fields or units take part.
    const auto bad = CheckCoaxFamilyInputs(rnd::Line(), c.calc, c.texts);
    // An empty result would mean that all the boxes passed, and there would be nothing to
    // dereference below.
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->box, c.box);
    EXPECT_EQ(bad->message, c.message);
    EXPECT_EQ(bad->partner, c.partner);
    EXPECT_EQ(bad->focus, c.focus);
  }
}

TEST_F(CoaxFamilyTest, BoundsThemselvesPass) {
  // 999 / 1000 and 1 / 1000 sit exactly on the ratio bounds. The last two rows put sizes, length
  // and frequency on 1e300 and 1e-300, with D2 / D1 kept at .01 and .001 so that the ratio rule
  // does not interfere.
  const CoaxFamilyTexts passing[] = {
      {"100", "43", "", "1000", "1", "1200"},    {"100", "43", "", "1000", "1", "1"},
      {"1000", "999", "", "1000", "1", "1"},     {"1000", "1", "", "1000", "1", "1"},
      {"1e300", "1e298", "", "1e300", "1e-300", "1"}, {"1e-297", "1e-300", "", "1e-300", "1e300", "1"},
  };
  for (const auto& t : passing) EXPECT_FALSE(CheckCoaxFamilyInputs(rnd::Line(), CoaxCalc::Analysis, t));
  for (const char* z0 : {"0.2", "413"}) {
    EXPECT_FALSE(CheckCoaxFamilyInputs(rnd::Line(), CoaxCalc::Synthesis, {"100", "", z0, "1000", "1", "1"}));
  }
}

// The square line needs a higher floor than the round one. At equal sizes in air its formula still
// gives 59.958 * ln(1.0787), about 4.54 ohm, so a lower Z0 would ask for an inner conductor larger
// than the outer. At 5.1 ohm D1/D2 is about 1.009.
TEST_F(CoaxFamilyTest, SquareCoaxSynthesisAcceptsZ0From5Point1To415) {
  for (const char* z0 : {"5.1", "415"}) {
    EXPECT_FALSE(CheckCoaxFamilyInputs(sqr::Line(), CoaxCalc::Synthesis, {"100", "", z0, "1000", "1", "1"}));
  }
  const struct {
    const char *z0, *message;
  } refused[] = {{"5.09", "Input value too low. Must be >  5.1"},
                 {"1", "Input value too low. Must be >  5.1"},
                 {"415.1", "Input value too high.  Must be <  415"}};
  for (const auto& r : refused) {
    const auto bad = CheckCoaxFamilyInputs(sqr::Line(), CoaxCalc::Synthesis, {"100", "", r.z0, "1000", "1", "1"});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->box, CoaxBox::Z0);
    EXPECT_EQ(bad->message, r.message);
  }
}

TEST_F(CoaxFamilyTest, AFailedCheckChangesNothingButInputsValid) {
  // These two start with values that a run would overwrite, to show what a refused run touches:
  // the size has to stay at 7, while the error flag is cleared along with InputsValid.
  fields.OuterSize = 7;
  fields.MathErrorOccurred = true;
  const auto run = Analyse(rnd::Line(), WithCoax(CoaxDefaults(), "100", "100", "1"));
  ASSERT_TRUE(run.bad);
  EXPECT_FALSE(fields.InputsValid);
  EXPECT_FALSE(fields.MathErrorOccurred);
  EXPECT_EQ(fields.OuterSize, 7);
  // No status and no captions are produced, and no sound is counted.
  EXPECT_FALSE(run.out.statusVisible);
  EXPECT_FALSE(run.out.Z0);
  EXPECT_EQ(run.out.dings, 0);
}

TEST_F(CoaxFamilyTest, CommaLocaleReadsAndWritesCommas) {
  CoaxFamilyTexts comma = WithCoax(CoaxDefaults(), "100", "43", "2,1");
  // The separator travels with the texts and governs both directions: "2,1" is read as 2.1, and
  // the velocity 1 / sqrt(2.1) is written as 0,690.
  comma.decimalSep = ",";
  const auto o = Analyse(rnd::Line(), comma).out;
  EXPECT_EQ(*o.PropVel, "  0,690");
}

// ---------------------------------------------------------------------------
// Status ladders: text, light, banner and sounds at and around every bound

struct CoaxLadderCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  CoaxCalc calc;
  // Not the order of CoaxFamilyTexts, which has length and frequency between Z0 and Er.
  const char *outer, *inner, *z0, *er;
  const char* text;
  const char* light;
  // The sounds of the whole run, including those of a warning whose text was replaced by a later
  // one.
  int dings;
};

TEST_F(CoaxFamilyTest, WarningLaddersLightAndSoundAsEachWindowRules) {
  const auto A = CoaxCalc::Analysis;
  const auto S = CoaxCalc::Synthesis;
  const char* yelRatio = "High or near unity D1/D2 ratio ratio may affect accuracy";
  const char* redRatio = "Extremely high or near unity D1/D2 ratio ratio may impair accuracy";
  const char* yelZ0 = "High or low Z0 may affect accuracy";
  const char* redZ0 = "Extremely high or low Z0 may impair accuracy";
  const char* yelEr = "High dielectric constant may affect accuracy";
  const char* redEr = "Extreme dielectric constant may impair accuracy";
  // A value exactly on a bound belongs to the milder side: 1.28 and 12.2 are still normal, 1.09
  // and 106 still yellow. A sounding yellow counts one and a sounding red two, and the counts add
  // up although only the last text remains: D1/D2 of 1.01 with Er 1000 gives 2 + 2 and shows the
  // Er text. In a synthesis Z0 is judged in place of the ratio: 300 ohm in air means a D1/D2 near
  // 149, past 106, yet the count stays at 2.
  const CoaxLadderCase cases[] = {
      // Round coax: every warning sounds.
      {"round D1/D2 1.0101", &rnd::Line, A, "100", "99", "", "1", redRatio, "red", 2},
      {"round D1/D2 exactly 1.28", &rnd::Line, A, "128", "100", "", "1", "Normal", "grn", 0},
      {"round D1/D2 1.2", &rnd::Line, A, "120", "100", "", "1", yelRatio, "yel", 1},
      {"round D1/D2 exactly 1.09 is still yellow", &rnd::Line, A, "109", "100", "", "1", yelRatio, "yel", 1},
      {"round D1/D2 exactly 12.2", &rnd::Line, A, "122", "10", "", "1", "Normal", "grn", 0},
      {"round D1/D2 12.3", &rnd::Line, A, "123", "10", "", "1", yelRatio, "yel", 1},
      {"round D1/D2 exactly 106", &rnd::Line, A, "106", "1", "", "1", yelRatio, "yel", 1},
      {"round D1/D2 107", &rnd::Line, A, "107", "1", "", "1", redRatio, "red", 2},
      {"round Er 50", &rnd::Line, A, "100", "43", "", "50", "Normal", "grn", 0},
      {"round Er 60", &rnd::Line, A, "100", "43", "", "60", yelEr, "yel", 1},
      {"round Er 200", &rnd::Line, A, "100", "43", "", "200", yelEr, "yel", 1},
      {"round Er 250", &rnd::Line, A, "100", "43", "", "250", redEr, "red", 2},
      {"round Er replaces the ratio", &rnd::Line, A, "100", "99", "", "1000", redEr, "red", 4},
      {"round synthesis Z0 15 and 150", &rnd::Line, S, "100", "", "15", "1", "Normal", "grn", 0},
      {"round synthesis Z0 150", &rnd::Line, S, "100", "", "150", "1", "Normal", "grn", 0},
      {"round synthesis Z0 10", &rnd::Line, S, "100", "", "10", "1", yelZ0, "yel", 1},
      {"round synthesis Z0 4", &rnd::Line, S, "100", "", "4", "1", redZ0, "red", 2},
      {"round synthesis Z0 5", &rnd::Line, S, "100", "", "5", "1", yelZ0, "yel", 1},
      {"round synthesis Z0 280", &rnd::Line, S, "10000", "", "280", "1", yelZ0, "yel", 1},
      {"round synthesis Z0 300", &rnd::Line, S, "100", "", "300", "1", redZ0, "red", 2},
      {"round synthesis Er 60", &rnd::Line, S, "100", "", "50", "60", yelEr, "yel", 1},
      // Square coax: a silent analysis, a sounding synthesis.
      {"square D1/D2 1.2", &sqr::Line, A, "120", "100", "", "1", yelRatio, "yel", 0},
      {"square D1/D2 1.0101", &sqr::Line, A, "100", "99", "", "1", redRatio, "red", 0},
      {"square Er 60", &sqr::Line, A, "100", "43", "", "60", yelEr, "yel", 0},
      {"square Er 300", &sqr::Line, A, "100", "43", "", "300", redEr, "red", 0},
      {"square D1 101 D2 100 Er 1000", &sqr::Line, A, "101", "100", "", "1000", redEr, "red", 0},
      {"square synthesis Z0 300", &sqr::Line, S, "100", "", "300", "1", redZ0, "red", 2},
      {"square synthesis Z0 160", &sqr::Line, S, "100", "", "160", "1", yelZ0, "yel", 1},
      {"square synthesis all four", &sqr::Line, S, "100000", "", "300", "250", redEr, "red", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Length and frequency are fixed, as no ladder here depends on them.
    CoaxFamilyTexts t{c.outer, c.inner, c.z0, "1000", "1", c.er};
    const auto run = RunCoaxFamilyCalc(c.line(), c.calc, t, units, fields);
    ASSERT_FALSE(run.bad);
    EXPECT_TRUE(run.out.statusVisible);
    EXPECT_EQ(run.out.statusText, c.text);
    EXPECT_EQ(run.out.statusLight, c.light);
    // The banner gives way as soon as the light is yellow or red.
    EXPECT_EQ(run.out.bannerVisible, std::string(c.light) == "grn");
    EXPECT_EQ(run.out.dings, c.dings);
  }
}

// ---------------------------------------------------------------------------
// Failures

// Extreme but accepted inputs: a step that cannot give a number blanks what
// rests on it and lights red; it never leaves "Normal" over missing results.
TEST_F(CoaxFamilyTest, AStepWithoutAFiniteValueBlanksAndLightsRed) {
  // 1e-300 Hz: one wavelength would be beyond the range of doubles.
  units.freq = "Hz";
  CoaxFamilyTexts t = CoaxDefaults();
  // 3e8 / 1e-300 is about 3e308 m, past the largest double of about 1.8e308, although the
  // frequency itself is on its lower bound and passes the checks.
  t.freq = "1e-300";
  auto o = Analyse(rnd::Line(), t).out;
  EXPECT_EQ(*o.Z0, "  50.6");
  EXPECT_EQ(*o.PropVel, "  1.000");
  // Only what rests on the wavelength goes blank. Z0, velocity, air line and delay do not need it
  // and keep their values.
  EXPECT_EQ(*o.Wavelength, "");
  EXPECT_EQ(*o.FractLambda, "");
  EXPECT_EQ(*o.ElectLength, "");
  EXPECT_EQ(*o.AirLine, "  1000.000");
  EXPECT_EQ(*o.Delay, "  84.725");
  EXPECT_EQ(o.statusText, kStatusResultOutOfRange);
  EXPECT_EQ(o.statusLight, "red");
  EXPECT_FALSE(o.bannerVisible);
  // A failed step sounds once, where a red ladder warning on the round line sounds twice.
  EXPECT_EQ(o.dings, 1);

  // 1e300 GHz does not convert to hertz: the converter says so in its box.
  units.freq = "GHz";
  // The check looks at the typed number and accepts 1e300; the product with 1e9 is what overflows.
  t.freq = "1e300";
  o = Analyse(sqr::Line(), t).out;
  EXPECT_EQ(*o.Wavelength, "");
  EXPECT_EQ(o.statusText, kStatusResultOutOfRange);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error SV9-6  Overflow");

  // A synthesised D2 that underflows is a zero, not a failure.
  ui.Clear();
  units.length = "m";
  // The exponent is 400 * 34.64 / 59.96, about 231, so D1/D2 is near 1e100 and D2 would be about
  // 1e-400, below the smallest double, and becomes 0.
  t = {"1e-300", "", "400", "1", "1", "1200"};
  o = Synthesise(rnd::Line(), t).out;
  EXPECT_EQ(*o.Dimension, "  0.000");
  EXPECT_EQ(o.statusText, "Extreme dielectric constant may impair accuracy");
  EXPECT_TRUE(ui.boxes().empty());
}

// Inputs the checks accept up to 1e300 and down to 1e-300 give results far
// beyond a fixed pattern's digits: every caption stays short and reads back.
TEST_F(CoaxFamilyTest, ExtremeResultsShowReadableTexts) {
  // Takes any caption and checks that it is at most 20 characters long and reads back as a number.
  // Which number it is does not matter here.
  const auto readable = [](const std::optional<std::string>& caption, const char* what) {
    // Unset and blank captions pass unseen, so each case below first asserts that the caption it
    // is about holds something.
    if (!caption || caption->empty()) return;
    std::string number = *caption;
    number.erase(0, number.find_first_not_of(' '));
    double back = 0;
    EXPECT_LE(caption->size(), 20u) << what << ": " << *caption;
    EXPECT_TRUE(rafton::ReadGeneralText(number, rafton::DecimalSep, back)) << what << ": " << *caption;
  };
  const auto all = [&](const CoaxFamilyOutputs& o) {
    readable(o.Z0, "Z0");
    readable(o.Dimension, "Dimension");
    readable(o.SizeRatio, "SizeRatio");
    readable(o.PropVel, "PropVel");
    readable(o.FractLambda, "FractLambda");
    readable(o.ElectLength, "ElectLength");
    readable(o.Wavelength, "Wavelength");
    readable(o.AirLine, "AirLine");
    readable(o.Delay, "Delay");
  };
  units.freq = "GHz";
  CoaxFamilyTexts t = CoaxDefaults();
  // In GHz this is 1e-291 Hz, so the wavelength, about 1.2e304 mil, still fits in a double and has
  // to be shown with an exponent.
  t.freq = "1e-300";
  auto o = Analyse(rnd::Line(), t).out;
  ASSERT_TRUE(o.Wavelength && !o.Wavelength->empty());
  EXPECT_NE(o.Wavelength->find("E+"), std::string::npos) << *o.Wavelength;
  all(o);

  // Divided by a wavelength of 11802.853 mil, these lengths give about 8.5e245 and 8.5e295 waves.
  for (const char* length : {"1e250", "1e300"}) {
    t = CoaxDefaults();
    t.length = length;
    o = Analyse(sqr::Line(), t).out;
    ASSERT_TRUE(o.FractLambda && !o.FractLambda->empty()) << length;
    EXPECT_NE(o.FractLambda->find("E+"), std::string::npos) << *o.FractLambda;
    all(o);
  }

  // D2 is about 0.43 of D1, or 4.3e299.
  t = WithCoax(CoaxDefaults(), "1e300", "", "1");
  t.z0 = "50";
  o = Synthesise(rnd::Line(), t).out;
  ASSERT_TRUE(o.Dimension && !o.Dimension->empty());
  EXPECT_NE(o.Dimension->find("E+"), std::string::npos) << *o.Dimension;
  all(o);
}

// The inverse's own failure keeps its red text, and no caption shows a number
// the failed function did not give.
TEST_F(CoaxFamilyTest, TheModelsOwnFailureKeepsItsText) {
  // A copy, so the shared line description keeps its real functions for the run at the end.
  CoaxFamilyLine failing = rnd::Line();
  failing.Z0 = [](double, double) -> double { throw rafton::RuntimeFailure(rafton::kOverflow); };
  // The same throwing function serves both directions: Z0 fails in the analysis, SizeRatio in the
  // synthesis.
  failing.SizeRatio = failing.Z0;
  auto o = Analyse(failing, CoaxDefaults()).out;
  // The exception is caught inside the run and turned into this flag, a status text and blank
  // captions.
  EXPECT_TRUE(fields.MathErrorOccurred);
  EXPECT_EQ(o.statusText, "Unexpected math error (C01). Combination of Er and D1/D2 out of range.");
  EXPECT_EQ(o.statusLight, "red");
  EXPECT_FALSE(o.bannerVisible);
  EXPECT_EQ(o.dings, 1);
  EXPECT_EQ(*o.Z0, "");
  // The analysis divides the two typed sizes itself, so the ratio survives the failed model.
  EXPECT_EQ(*o.SizeRatio, "  2.326");
  EXPECT_EQ(*o.Wavelength, "  11802.853");

  CoaxFamilyTexts t = CoaxDefaults();
  t.z0 = "50";
  o = Synthesise(failing, t).out;
  EXPECT_EQ(o.statusText, "Unexpected math error (D01). Combination of Er and Z0 out of range.");
  EXPECT_EQ(o.dings, 1);
  EXPECT_EQ(*o.Dimension, "");
  // Here the ratio is what the failed inverse should have delivered, so it goes blank together
  // with D2, while Z0 is the typed value and stays.
  EXPECT_EQ(*o.SizeRatio, "");
  EXPECT_EQ(*o.Z0, "  50.0");
  // The next calculation starts clean.
  Analyse(rnd::Line(), CoaxDefaults());
  EXPECT_FALSE(fields.MathErrorOccurred);
}

// ---------------------------------------------------------------------------
// The bulk dielectric table

TEST_F(CoaxFamilyTest, BulkDielectricTableHoldsItsRowsExactly) {
  const auto table = BasicDielectricTable();
  // Row 0 is the prompt for a custom value; the other 36 are materials.
  ASSERT_EQ(table.size(), 37u);
  EXPECT_EQ(table[0].name, "-> Enter custom Er value   ");
  // Without an Er the item text is the name alone, with no tab and no number.
  EXPECT_FALSE(table[0].er);
  EXPECT_EQ(DielectricItemText(table[0], "."), "-> Enter custom Er value   ");
  // A sample of rows, compared by position and by exact text, double and trailing blanks included.
  // A tab parts the name from its Er, which is written without padding zeros.
  const struct {
    int row;
    const char* item;
  } rows[] = {
      {1, "Air\t1.001"},
      {2, "Alumina (99.5% Al2O3)\t9.8"},
      {4, "Beryllia  (99.5 % BeO)\t6.6"},
      {6, "Free Space\t1"},
      {9, "Germanium\t16"},
      {15, "Kapton\u2122\t3.5"},
      {17, "Mylar\u2122\t3"},
      {18, "Nylon\u2122\t2.84"},
      {20, "Plexiglas\u2122\t3.45"},
      {23, "Polystryene \t2.55"},
      {24, "Porcelain  (dry process)   \t6"},
      {26, "PTFE  (Teflon\u2122)\t2.1"},
      {28, "Rexolite\u2122  1422\t2.52"},
      {33, "Teflon\u2122  (PTFE)\t2.1"},
      {34, "Water, distilled\t76.7"},
      {36, "Wood\t2"},
  };
  for (const auto& r : rows) EXPECT_EQ(DielectricItemText(table[r.row], "."), r.item) << r.row;
  EXPECT_EQ(DielectricItemText(table[2], ","), "Alumina (99.5% Al2O3)\t9,8");
  // Alphabetical from row 1, ignoring case.
  auto lower = [](std::string s) {
    // The cast matters: the names hold UTF-8 bytes above 127, and tolower has no defined result
    // for the negative values these become where char is signed.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  // Starts at 2 so that the prompt in row 0 stays out of the ordering; the first pair compared is
  // rows 1 and 2.
  for (std::size_t i = 2; i < table.size(); ++i) EXPECT_LE(lower(table[i - 1].name), lower(table[i].name)) << i;
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_FALSE(table[i].supplier);
}

}  // namespace

/*
 * Tests the transistor bias run from the texts of the input boxes to the captions, status panels,
 * sounds and working values. Tests start from BjtDefaults, change the few boxes they are about and
 * go through RunBjtBias, usually by way of the fixture's Run with the base-bias network. Whole
 * designs and the device model come first, then the input checks, then the status for cautions,
 * warnings and errors. The expected numbers depend on the defaults, so changing a default means
 * working them out again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bias/bjt_base_bias.h"
#include "bias/bjt_bias_analysis.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"

#include "support/library_fixture.h"

using namespace rafton::bias;

namespace {

// The boxes as the window opens.
BjtBiasInputs BjtDefaults() {
  // Texts are in the units of their boxes: 5 in ic becomes 5e-3 A in the design, and 0.1 in icbo
  // is 0.1 uA. The hFE and case temperature triples run minimum, typical, maximum.
  BjtBiasInputs in;
  in.vcc = "2.7";
  in.ic = "5";
  in.vce = "2";
  in.hfe = {"50", "80", "150"};
  in.icbo = "0.1";
  in.theta = "300";
  in.tcase = {"-25", "25", "65"};
  in.vbe = "0.78";
  in.hfeTempCo = "0.5";
  in.vbeTempCo = "-2";
  in.icboFactor = "2";
  in.vrb2Mult = "0.75";
  in.irb2Mult = "0.1";
  return in;
}

// The default limit of 150 lies well above the 72.0 and 72.4 °C of the worked designs, so they
// raise no caution.
BjtSettings BaseBiasSettings(bool useStd, double tjMaxTrip = 150) {
  BjtSettings s;
  s.useStdValues = useStd;
  s.tolerance = 5;
  s.tjMaxTrip = tjMaxTrip;
  return s;
}

using Grid = std::array<std::array<std::string, 3>, 3>;

class BjtBiasTest : public LibraryTest {
 protected:
  BjtBiasRun Run(const BjtBiasInputs& in, bool useStd, double tjMaxTrip = 150) {
    return RunBjtBias(in, BaseBiasNetwork(), BaseBiasSettings(useStd, tjMaxTrip));
  }
};

// ------------------------------------------------------------ worked designs

struct WorkedDesign {
  // Becomes part of the test's name, so it must be unique in the suite and made of letters and
  // digits only.
  const char* name;
  bool useStd;
  const char* vce;
  std::string rb, rbUnits, rc, rcUnits;
  // The resistance the analysis works with, which in whole-ohm mode is not the rounded caption:
  // 30769.84 against "30770.".
  float rbOhms;
  // In the order leakage, VBE, hFE. For the first design: 80 + 1 = 81; -80 / (30770 + 401) =
  // -2.57E-03; and 62.4 uA + 0.1 uA = 6.25E-05.
  std::array<std::string, 3> factors;
  // Collector currents in mA, with a row for each case temperature and a column for each hFE.
  Grid cells;
  // Drifts in mA at the maximum case, in the order leakage, VBE, hFE, then their sum: 0.151 +
  // 0.221 + 1.075 = 1.447.
  std::array<std::string, 4> delta;
  // These follow from the cells. In the first design the hottest junction is 65 + 300 · 2 V ·
  // 11.66 mA = 72.0 °C, the ratio is 11.66 / 2.16 = 5.4, and the supply current is the typical
  // cell plus the base current, 5.09 + 0.06 = 5.15 mA.
  std::string tjMax, ratio, icc;
};

class BaseBiasWorked : public BjtBiasTest, public ::testing::WithParamInterface<WorkedDesign> {};

TEST_P(BaseBiasWorked, ReproducesTheDesignAndItsAnalysis) {
  const WorkedDesign& w = GetParam();
  BjtBiasInputs in = BjtDefaults();
  in.vce = w.vce;
  const BjtBiasRun run = Run(in, w.useStd);
  ASSERT_FALSE(run.bad);
  const BjtBiasCaptions& c = run.captions;
  // Stops the test here if a resistor is absent, since the next lines index both.
  ASSERT_EQ(c.resistors.size(), 2u);
  EXPECT_EQ(c.resistors[0].value, w.rb);
  EXPECT_EQ(c.resistors[0].units, w.rbUnits);
  EXPECT_EQ(c.resistors[1].value, w.rc);
  EXPECT_EQ(c.resistors[1].units, w.rcUnits);
  // The tolerance covers float storage, whose steps near 30770 are about 0.002.
  EXPECT_NEAR(run.working.resistors[0], w.rbOhms, 0.01);
  EXPECT_EQ(c.stabilityFactors, w.factors);
  EXPECT_EQ(c.icCells, w.cells);
  EXPECT_EQ(c.deltaIc, w.delta);
  EXPECT_EQ(c.tjMax, w.tjMax);
  EXPECT_EQ(c.icMaxMin, w.ratio);
  EXPECT_EQ(c.icc, w.icc);
  EXPECT_EQ(c.hfeHeaders, (std::array<std::string, 3>{"50", "80", "150"}));
  EXPECT_EQ(c.tcaseHeaders, (std::array<std::string, 3>{"-25 \u00B0C", "25 \u00B0C", "65 \u00B0C"}));
  // Nothing to warn about: green, the banner, no sound.
  EXPECT_TRUE(run.status.panel1.visible);
  EXPECT_EQ(run.status.panel1.text, "Normal");
  EXPECT_EQ(run.status.panel1.light, "grn");
  EXPECT_FALSE(run.status.panel2.visible);
  EXPECT_FALSE(run.status.panel3.visible);
  EXPECT_TRUE(run.status.bannerVisible);
  EXPECT_TRUE(run.status.sounds.empty());
}

// RB is (2.7 - 0.78) V / 62.4 uA = 30770 ohms, which becomes 30 kOhm as a standard value. RC is
// (2.7 - 2) V / 5 mA = 140 ohms, and at a VCE of 2.05 V exactly 130. Heating at the design current
// adds 300 · 2 V · 5 mA = 3 °C, so the 65 °C row lies 43 °C above 25. Its hFE 150 cell is the
// closed form plus the hFE, VBE and leakage drifts: 9.27 + 2.02 + 0.22 + 0.15 = 11.66 mA.
INSTANTIATE_TEST_SUITE_P(
    BothModes, BaseBiasWorked,
    ::testing::Values(
        WorkedDesign{"WholeOhms", false, "2", "30770.", "Ohms", "140.", "Ohms", 30769.84f,
                     {"8.10E+01", "-2.57E-03", "6.25E-05"},
                     Grid{{{"2.16", "3.58", "6.82"}, {"3.20", "5.09", "9.43"}, {"4.18", "6.45", "11.66"}}},
                     {"0.151", "0.221", "1.075", "1.447"}, "72.0", "5.4", "5.15"},
        WorkedDesign{"StandardValues", true, "2.05", "30", "kOhm", "130", "Ohm", 30000.0f,
                     {"8.10E+01", "-2.63E-03", "6.41E-05"},
                     Grid{{{"2.21", "3.67", "6.99"}, {"3.29", "5.22", "9.67"}, {"4.29", "6.61", "11.95"}}},
                     {"0.152", "0.227", "1.104", "1.483"}, "72.4", "5.4", "5.28"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BjtBiasTest, DeviceModelAndClosedFormAtTheDefaults) {
  const BjtBiasRun run = Run(BjtDefaults(), false);
  const BjtDesign& d = run.working.design;
  // IbTyp is (5 mA - 81 · 0.1 uA) / 80 = 62.39875 uA. RbDyn is 1 / (40 · IbTyp) = 400.649 ohms,
  // and V0 is VBE less the drop across it, 0.78 - 1/40 = 0.755 V.
  EXPECT_NEAR(d.IbTyp, 62.39875e-6, 1e-11);
  EXPECT_NEAR(d.RbDyn, 400.649, 1e-3);
  EXPECT_NEAR(d.V0, 0.755, 1e-12);
  EXPECT_FLOAT_EQ(run.working.resistors[1], 140.0f);
  const float RB = run.working.resistors[0];
  // The dynamic resistance is taken anew for each hFE. At 50 the base current for 5 mA is 99.9 uA,
  // giving 250 ohms; then IB = (2.7 - 0.755) / (30770 + 250) = 62.7 uA and IC = 50 · 62.7 uA + 51
  // · 0.1 uA = 3.140 mA. At 80 the design current must come back.
  const double expected[3] = {3.1402e-3, 5.0000e-3, 9.2705e-3};
  const double hfe[3] = {50, 80, 150};
  for (int i = 0; i < 3; ++i) {
    const NetworkIcResult r = BaseBiasIc(d.Ic, d.Vcc, hfe[i], d.Icbo, d.Vbe, RB, 140.0f);
    EXPECT_EQ(r.failure, 0);
    EXPECT_NEAR(r.amperes, expected[i], 5e-8) << hfe[i];
  }
}

TEST_F(BjtBiasTest, NoHeatingAndNoRiseLeaveTheDesignCurrent) {
  // θjc 0 and the maximum case at 25 °C: the typical cell is NetworkIc at the
  // design point, and the delta column (the maximum row's drifts) is zero.
  BjtBiasInputs in = BjtDefaults();
  in.theta = "0";
  in.tcase[2] = "25";
  const BjtBiasRun run = Run(in, false);
  EXPECT_EQ(run.captions.icCells[1][1], "5.00");
  EXPECT_EQ(run.captions.deltaIc, (std::array<std::string, 4>{"0.000", "0.000", "0.000", "0.000"}));
}

TEST_F(BjtBiasTest, IcboFactorOfOneGivesNoLeakageDrift) {
  BjtBiasInputs in = BjtDefaults();
  // The factor is raised to a power that grows with temperature, and 1 stays 1, so the first drift
  // vanishes; at the default factor of 2 it is 0.151 mA.
  in.icboFactor = "1";
  EXPECT_EQ(Run(in, false).captions.deltaIc[0], "0.000");
}

TEST_F(BjtBiasTest, ZeroLeakageReducesSHfeToTheDesignBaseCurrent) {
  BjtBiasInputs in = BjtDefaults();
  in.icbo = "0";
  const BjtBiasRun run = Run(in, false);
  // The factor is the base current plus the leakage, 62.39875 + 0.1 uA at the defaults. Without
  // leakage both sides are 5 mA / 80 = 62.5 uA.
  EXPECT_NEAR(run.working.factors.SHfe, run.working.design.IbTyp, 1e-10);
}

// ------------------------------------------------------------ checks

struct BjtCheckCase {
  const char* name;
  // Changes the defaults in place, so a case states only the boxes it spoils.
  std::function<void(BjtBiasInputs&)> edit;
  BjtBox box;
  std::string message;
};

class BjtChecks : public BjtBiasTest, public ::testing::WithParamInterface<BjtCheckCase> {};

TEST_P(BjtChecks, FirstFailingBoxAndItsMessage) {
  const BjtCheckCase& c = GetParam();
  BjtBiasInputs in = BjtDefaults();
  c.edit(in);
  const BjtBiasRun run = Run(in, false);
  ASSERT_TRUE(run.bad);
  EXPECT_EQ(run.bad->box, c.box);
  EXPECT_EQ(run.bad->message, c.message);
  // A refused input ends the run before any result or status: no resistors, no panel and no sound.
  EXPECT_TRUE(run.captions.resistors.empty());
  EXPECT_FALSE(run.status.panel1.visible || run.status.panel2.visible || run.status.panel3.visible);
  EXPECT_TRUE(run.status.sounds.empty());
}

// The wording tells whether zero is allowed: -1 for IC is told "> 0", while -0.1 for the leakage
// is told "> or = 0". Some limits depend on other boxes: VCE must stay 0.001 V under the supply,
// 2.7 - 0.001 = 2.699, and the typical hFE must lie between the entered minimum and maximum.
INSTANTIATE_TEST_SUITE_P(
    InOrder, BjtChecks,
    ::testing::Values(
        BjtCheckCase{"VccBlank", [](auto& in) { in.vcc = " "; }, BjtBox::Vcc, "Input not optional"},
        BjtCheckCase{"VccText", [](auto& in) { in.vcc = "abc"; }, BjtBox::Vcc, "Input must be numeric value"},
        BjtCheckCase{"VccZero", [](auto& in) { in.vcc = "0"; }, BjtBox::Vcc, "Input cannot be zero"},
        BjtCheckCase{"VccHigh", [](auto& in) { in.vcc = "1001"; }, BjtBox::Vcc,
                     "Input value too high.  Must be <  1000"},
        BjtCheckCase{"IcNegative", [](auto& in) { in.ic = "-1"; }, BjtBox::Ic, "Input value too low. Must be >  0"},
        BjtCheckCase{"VceAtVcc", [](auto& in) { in.vce = "2.7"; }, BjtBox::Vce,
                     "Input value too high.  Must be <  2.699"},
        BjtCheckCase{"HfeMinBelowOne", [](auto& in) { in.hfe[0] = "0.5"; }, BjtBox::HfeMin,
                     "Input value too low. Must be >  1"},
        // Minimum above maximum is the maximum's fault, reported before the
        // typical value is tried between them.
        BjtCheckCase{"HfeMinAboveMax",
                     [](auto& in) {
                       in.hfe = {"200", "80", "150"};
                     },
                     BjtBox::HfeMax, "Input value too low. Must be >  200"},
        BjtCheckCase{"HfeMaxBlank", [](auto& in) { in.hfe[2] = ""; }, BjtBox::HfeMax, "Input not optional"},
        BjtCheckCase{"HfeTypBelowMin", [](auto& in) { in.hfe[1] = "40"; }, BjtBox::HfeTyp,
                     "Input value too low. Must be >  50"},
        BjtCheckCase{"HfeTypAboveMax", [](auto& in) { in.hfe[1] = "151"; }, BjtBox::HfeTyp,
                     "Input value too high.  Must be <  150"},
        BjtCheckCase{"IcboNegative", [](auto& in) { in.icbo = "-0.1"; }, BjtBox::Icbo,
                     "Input value too low. Must be > or =  0"},
        BjtCheckCase{"ThetaHigh", [](auto& in) { in.theta = "5001"; }, BjtBox::Theta,
                     "Input value too high.  Must be <  5000"},
        BjtCheckCase{"TcaseMinAbove25", [](auto& in) { in.tcase[0] = "26"; }, BjtBox::TcaseMin,
                     "Input value too high.  Must be <  25"},
        BjtCheckCase{"TcaseMaxZero", [](auto& in) { in.tcase[2] = "0"; }, BjtBox::TcaseMax, "Input cannot be zero"},
        BjtCheckCase{"TcaseMaxHigh", [](auto& in) { in.tcase[2] = "201"; }, BjtBox::TcaseMax,
                     "Input value too high.  Must be <  200"},
        BjtCheckCase{"VbeZero", [](auto& in) { in.vbe = "0"; }, BjtBox::Vbe, "Input cannot be zero"},
        BjtCheckCase{"IcboFactorZero", [](auto& in) { in.icboFactor = "0"; }, BjtBox::IcboFactor,
                     "Input cannot be zero"},
        BjtCheckCase{"VbeTempCoLow", [](auto& in) { in.vbeTempCo = "-10001"; }, BjtBox::VbeTempCo,
                     "Input value too low. Must be > -10000"},
        BjtCheckCase{"HfeTempCoHigh", [](auto& in) { in.hfeTempCo = "1001"; }, BjtBox::HfeTempCo,
                     "Input value too high.  Must be <  1000"},
        // Two bad boxes: the earlier one in the order is reported.
        BjtCheckCase{"FirstOfTwo",
                     [](auto& in) {
                       in.vbe = "9";
                       in.theta = "-1";
                     },
                     BjtBox::Theta, "Input value too low. Must be > or =  0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BjtBiasTest, EqualBoundsPass) {
  BjtBiasInputs in = BjtDefaults();
  // Equal values pass because the limits themselves are accepted, whatever the "<" and ">" of the
  // messages suggest. A VCE of 2.699 is exactly the limit for a 2.7 V supply.
  in.hfe = {"80", "80", "80"};
  in.tcase = {"25", "25", "25"};
  in.vce = "2.699";
  in.icbo = "0";
  in.theta = "0";
  in.vbeTempCo = "0";
  in.hfeTempCo = "0";
  EXPECT_FALSE(Run(in, false).bad);
}

TEST_F(BjtBiasTest, NetworkChecksItsOwnBoxesBeforeTheDesignRules) {
  BjtNetwork withDivider = BaseBiasNetwork();
  // The entry gives the box, its range of 0 to 100 and, by the last flag, that zero itself is
  // refused.
  withDivider.extraChecks = {{BjtBox::IRB2Mult, 0, 100, false}};
  BjtBiasInputs in = BjtDefaults();
  in.irb2Mult = "0";
  // Spoils a second box, so the result shows which check comes first.
  in.vbe = "9";
  const BjtBiasRun run = RunBjtBias(in, withDivider, BaseBiasSettings(false));
  ASSERT_TRUE(run.bad);
  EXPECT_EQ(run.bad->box, BjtBox::IRB2Mult);
  EXPECT_EQ(run.bad->message, "Input cannot be zero");
  // With both boxes mended, the same network runs through and the multiplier reaches the design as
  // a number.
  in.irb2Mult = "0.1";
  in.vbe = "0.78";
  EXPECT_DOUBLE_EQ(RunBjtBias(in, withDivider, BaseBiasSettings(false)).working.design.IRB2Mult, 0.1);
}

// ------------------------------------------------------------ status

TEST_F(BjtBiasTest, CautionNamesTheLimitItWasComparedWith) {
  // Tj max at the defaults is 72.0 °C.
  const BjtBiasRun run = Run(BjtDefaults(), false, 71);
  EXPECT_TRUE(run.fields.CautionFlag);
  EXPECT_EQ(run.status.panel1.text, "Caution: Tj > 71 \u00B0C. ");
  EXPECT_EQ(run.status.panel1.light, "yel");
  // The banner belongs to the normal state, so a caution takes it away.
  EXPECT_FALSE(run.status.bannerVisible);
  EXPECT_EQ(run.status.sounds, std::vector<std::string>{"ding.wav"});
  // A limit equal to Tj max raises it; one just above does not.
  const double tjMax = run.working.TjMax;
  // The exact comparison works because the limit is the unrounded working value and the same
  // inputs give the same double again. The caption's rounded 72.0 would not do.
  EXPECT_TRUE(Run(BjtDefaults(), false, tjMax).fields.CautionFlag);
  EXPECT_FALSE(Run(BjtDefaults(), false, std::nextafter(tjMax, 1000.0)).fields.CautionFlag);
}

TEST_F(BjtBiasTest, NonPositiveCellWarnsAndTheRatioShowsADash) {
  // A large negative hFE drift at the cold end drives the minimum cell below
  // zero: the warning stands, the run completes and the ratio has no value.
  BjtBiasInputs in = BjtDefaults();
  // At 3 % per °C the cold junction, -25 + 3 = -22 °C and so 47 below 25, costs hFE 50 · 0.03 · 47
  // = 70.5. Times 62.5 uA that is 4.4 mA, more than the 3.14 mA the cell starts from.
  in.hfeTempCo = "3";
  const BjtBiasRun run = Run(in, false);
  ASSERT_FALSE(run.bad);
  // Confirms that the input really produces the case, as the expectations below mean nothing
  // otherwise.
  ASSERT_LE(run.working.IcTable[0][0], 0.0);
  EXPECT_TRUE(run.fields.WarningFlag);
  EXPECT_EQ(run.captions.icMaxMin, kNoRatio);
  EXPECT_FALSE(run.captions.icc.empty());
  EXPECT_TRUE(run.status.panel2.visible);
  EXPECT_EQ(run.status.panel2.text, kOutOfRegulationIc);
  EXPECT_EQ(run.status.panel2.light, "orn");
  EXPECT_FALSE(run.status.panel1.visible);
  // The run reached its normal end, so the panels come from the flags and not from the last
  // resort.
  EXPECT_FALSE(run.fields.SkipStatusUpdate);
}

TEST_F(BjtBiasTest, LeakageAboveTheDesignCurrentIsRefusedNamingTheResistor) {
  BjtBiasInputs in = BjtDefaults();
  in.icbo = "100";  // (80 + 1) · 100 uA > 5 mA
  const BjtBiasRun run = Run(in, true);
  ASSERT_FALSE(run.bad);
  // The base current is (5 - 8.1) mA / 80 = -38.75 uA, so RB = 1.92 V / IB comes to about -49.5
  // kOhm.
  EXPECT_LE(run.working.resistors[0], 0.0f);
  EXPECT_TRUE(run.fields.ErrorFlag);
  // Searching backwards from position 0 matches only at the start, so this checks the beginning of
  // the text and leaves the number after the minus sign open.
  EXPECT_EQ(run.fields.ErrorText.rfind("No bias design: RB would be -", 0), 0u) << run.fields.ErrorText;
  EXPECT_TRUE(run.captions.resistors.empty());
  EXPECT_EQ(run.captions.icCells, Grid{});
  EXPECT_TRUE(run.status.panel3.visible);
  EXPECT_EQ(run.status.panel3.light, "red");
  EXPECT_EQ(run.status.panel3.text, run.fields.ErrorText + "   ");
  EXPECT_EQ(run.status.sounds, std::vector<std::string>{"laser.wav"});
}

TEST_F(BjtBiasTest, NoDesignBaseCurrentEndsInTheLastResortWithResultsCleared) {
  // (99 + 1) · 50 uA is exactly 5 mA: IbTyp = 0, and rb = 1 / (40 · 0).
  BjtBiasInputs in = BjtDefaults();
  in.hfe = {"50", "99", "150"};
  in.icbo = "50";
  const BjtBiasRun run = Run(in, false);
  ASSERT_FALSE(run.bad);
  // The last resort sets the status itself: red on panel 2, which otherwise carries the orange
  // warning, with the ding and not the laser sound of an ordinary error.
  EXPECT_TRUE(run.fields.SkipStatusUpdate);
  EXPECT_TRUE(run.captions.resistors.empty());
  EXPECT_TRUE(run.captions.tjMax.empty());
  EXPECT_TRUE(run.status.panel2.visible);
  EXPECT_EQ(run.status.panel2.text, kBjtMathError);
  EXPECT_EQ(run.status.panel2.light, "red");
  EXPECT_FALSE(run.status.panel1.visible || run.status.panel3.visible);
  EXPECT_EQ(run.status.sounds, std::vector<std::string>{"ding.wav"});
}

TEST_F(BjtBiasTest, OverflowingLeakageDriftEndsInTheLastResort) {
  // 500 per 10 °C over thousands of kelvin of self-heating leaves the doubles.
  BjtBiasInputs in = BjtDefaults();
  // The self-heating is 5000 · 900 V · 5 A = 22.5 million kelvin. A factor of 500 for every 10 °C
  // passes the largest double, about 1.8e308, at a rise of only some 1140.
  in.icboFactor = "500";
  in.theta = "5000";
  in.ic = "5000";
  in.vcc = "1000";
  in.vce = "900";
  const BjtBiasRun run = Run(in, false);
  EXPECT_TRUE(run.fields.SkipStatusUpdate);
  EXPECT_EQ(run.captions.icCells, Grid{});
  EXPECT_EQ(run.status.panel2.text, kBjtMathError);
}

TEST_F(BjtBiasTest, NetworkIcFailureIsTrappedAndTheRunCompletesRed) {
  // At hFE 99 the design current is all leakage: IB = 0 there, so that
  // column's closed form fails and its cells hold the drift terms alone.
  EXPECT_EQ(BaseBiasIc(0.005, 2.7, 99, 50e-6, 0.78, 30000.0f, 140.0f).failure, rafton::kDivisionByZero);
  BjtBiasInputs in = BjtDefaults();
  // The typical hFE of 80 still leaves a base current of (5 - 81 · 0.05) mA / 80 = 11.9 uA, so the
  // design itself stands and only the column for 99 fails.
  in.hfe = {"50", "80", "99"};
  in.icbo = "50";
  const BjtBiasRun run = Run(in, false);
  ASSERT_FALSE(run.bad);
  ASSERT_FALSE(run.fields.SkipStatusUpdate);
  EXPECT_TRUE(run.fields.ErrorFlag);
  EXPECT_EQ(run.fields.ErrorText, "Error B1/1-11  Division by zero");
  // Unlike a refused design, a trapped failure sets the error text but keeps the results.
  EXPECT_FALSE(run.captions.icc.empty());
  EXPECT_EQ(run.status.panel3.text, "Error B1/1-11  Division by zero   ");
  EXPECT_EQ(run.status.panel3.light, "red");
  // Only the last sound is checked: in the cold row the failed column holds negative drifts alone,
  // which raise a warning and its sound first.
  EXPECT_EQ(run.status.sounds.back(), "laser.wav");
}

TEST_F(BjtBiasTest, CautionWarningAndErrorTogether) {
  BjtBiasInputs in = BjtDefaults();
  in.hfe = {"50", "80", "99"};
  in.icbo = "50";
  in.hfeTempCo = "3";
  // With a limit of 0 the 65 °C case alone is enough for the caution. The leakage gives the error
  // and the steep hFE drift the warning.
  const BjtBiasRun run = Run(in, false, 0);
  EXPECT_TRUE(run.status.panel1.visible && run.status.panel2.visible && run.status.panel3.visible);
  EXPECT_EQ(run.status.panel1.light, "yel");
  EXPECT_EQ(run.status.panel2.light, "orn");
  EXPECT_EQ(run.status.panel3.light, "red");
  // The order is fixed: caution, warning, then error, one sound for each.
  EXPECT_EQ(run.status.sounds, (std::vector<std::string>{"ding.wav", "ding.wav", "laser.wav"}));
}

TEST_F(BjtBiasTest, ARunLeavesTheLibraryErrorTextToTheWindow) {
  // The window empties it before each calculation and adds it to the red
  // text; the run neither reads nor clears it.
  rafton::LastErrorText = "Sys Error M35-11  Division by zero";
  // A failure within the run goes to its own fields.ErrorText, so this global must come through
  // unchanged.
  Run(BjtDefaults(), false);
  EXPECT_EQ(rafton::LastErrorText, "Sys Error M35-11  Division by zero");
}

}  // namespace

/*
 * Exercises the self-biased FET design from box texts to captions, temperature outlines, status
 * panels and sounds. A test edits the default texts and passes them to RunFetBias, which reports
 * either a refused box in run.bad with no status, or a status with the results shown or cleared.
 * SelfBiasCurrent, DesignFetBias and UpdateStatusPanels are called directly where a test sets
 * numbers or flags itself. Expected figures are worked from the defaults, so a changed default
 * moves many of them.
 */
#include "bias/fet_self_bias.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"

using namespace rafton::bias;

namespace {

// The values a fresh window opens with.
FetBiasInputs FetDefaults() {
  // Currents are in mA, Idss drift in % per °C, and V'p is specified at 10 % of Idss. For the
  // middle device Vp = -0.5 / (1 - sqrt(0.10)) = -0.731 V, so 20 mA out of 65 mA needs Vgs =
  // -0.731 (1 - sqrt(20/65)) = -0.326 V and Rs = 16.3 ohms. Rd takes what is left: (3 - 0.326 - 2)
  // / 0.02 = 33.7 ohms.
  FetBiasInputs in;
  in.idTarget = "20";
  in.vdsTarget = "2";
  in.vdd = "3";
  in.vp = {"-0.65", "-0.5", "-0.35"};
  in.vpSpec = "10";
  in.vpTempco = "0";
  in.idss = {"58", "65", "72"};
  in.idssTempco = "-0.13";
  in.theta = "300";
  in.tcase = {"-25", "25", "65"};
  return in;
}

FetBiasSettings FetSettings(bool useStd) {
  FetBiasSettings s;
  s.useStdValues = useStd;
  s.tolerance = 5;
  s.tjMaxTrip = 150;
  return s;
}

// Supplies only the wording of the limit in the caution; the comparison uses tjMaxTrip, so a test
// that changes one must change the other to keep them in step.
const std::function<std::string()> kLimit = [] { return std::string("150"); };

class FetBiasTest : public LibraryTest {
 protected:
  FetBiasRun Run(const FetBiasInputs& in, bool useStd = false) { return RunFetBias(in, FetSettings(useStd), kLimit); }
};

// Expects the state that a refused input, a trapped error and a math error share. Status is left
// to the caller, since a refusal has none while the others do.
void ExpectCleared(const FetBiasRun& run) {
  const FetBiasCaptions& c = run.captions;
  for (const std::string* s : {&c.Rs, &c.RsUnits, &c.Rd, &c.Vgs, &c.VdsCalc, &c.IdCalc}) EXPECT_EQ(*s, "");
  // Set but empty means the units were wiped; a run with Rd switched out leaves no value here
  // instead.
  EXPECT_EQ(c.RdUnits, std::optional<std::string>(""));
  for (const auto& v : c.VpCalc) EXPECT_EQ(v, "");
  for (const auto& row : c.grid)
    for (const auto& cell : row) EXPECT_EQ(cell, "");
  EXPECT_EQ(run.tjOutlined, (std::array<bool, 3>{}));
  EXPECT_FALSE(run.analysed);
}

}  // namespace

TEST_F(FetBiasTest, WorkedDesigns) {
  struct Case {
    const char* name;
    std::function<void(FetBiasInputs&)> edit;
    bool useStd;
    const char *Rs, *RsUnits, *Vgs, *Rd, *RdUnits, *Vds, *IdCalc;
    std::array<const char*, 3> Id, Pd, Tj;
    const char *panel1, *panel2;  // "" for a hidden panel
  };
  // Vds is Vdd less the drop in both resistors: 3 - 0.02 × (16.3 + 33.7) = 2.00, or 3 - 0.326 =
  // 2.67 with Rd out. When Vdd cannot reach the target, as with 2.2 - 0.326 = 1.87 against 2, Rd
  // stops at 0 instead of going negative. At 25 °C, 20 mA × 2 V is 40 mW, and 300 °C/W lifts the
  // junction by 12 to 37.
  const Case cases[] = {
      {"load values", [](FetBiasInputs&) {}, false, "16.3", "Ohms", "-0.326", "33.7", "Ohms", "2.00", "20.0",
       {"20.5", "20.0", "19.6"}, {"40", "40", "40"}, {"-13", "37", "77"}, kFetNormal, ""},
      {"standard values", [](FetBiasInputs&) {}, true, "16", "Ohm", "-0.323", "33", "Ohm", "2.01", "20.2",
       {"20.7", "20.2", "19.8"}, {"41", "41", "40"}, {"-13", "37", "77"}, kFetNormal, ""},
      {"Rd out", [](FetBiasInputs& in) { in.rdIncluded = false; }, false, "16.3", "Ohms", "-0.326", "", nullptr,
       "2.67", "20.0", {"20.5", "20.0", "19.6"}, {"55", "53", "53"}, {"-9", "41", "81"}, kFetNormal, ""},
      {"Vdd below the target", [](FetBiasInputs& in) { in.vdd = "2.2"; }, false, "16.3", "Ohms", "-0.326", "0.0",
       "Ohms", "1.87", "20.0", {"20.5", "20.0", "19.6"}, {"38", "37", "37"}, {"-14", "36", "76"}, kVddTooLowForVds,
       ""},
      // Every corner with a strong device leaves Vds below zero, so the
      // worst-case warning takes the place of the Rd = 0 warning.
      {"Vdd far too low",
       [](FetBiasInputs& in) {
         // The target has to drop with the supply: left at 2 V it would fail the check against
         // Vdd, and there would be no design to look at.
         in.vdd = "0.3";
         in.vdsTarget = "0.2";
       },
       false, "16.3", "Ohms", "-0.326", "0.0", "Ohms", "-0.03", "20.0", {"20.5", "20.0", "19.6"}, {"1", "1", "0"},
       {"-25", "25", "65"}, "", kWorstVdsNegative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FetBiasInputs in = FetDefaults();
    c.edit(in);
    const FetBiasRun run = Run(in, c.useStd);
    ASSERT_FALSE(run.bad);
    ASSERT_TRUE(run.status);
    const FetBiasCaptions& out = run.captions;
    EXPECT_EQ(out.Rs, c.Rs);
    EXPECT_EQ(out.RsUnits, c.RsUnits);
    EXPECT_EQ(out.Vgs, c.Vgs);
    EXPECT_EQ(out.Rd, c.Rd);
    if (c.RdUnits) {
      EXPECT_EQ(out.RdUnits, std::optional<std::string>(c.RdUnits));
    } else {
      EXPECT_FALSE(out.RdUnits);
    }
    EXPECT_EQ(out.VdsCalc, c.Vds);
    EXPECT_EQ(out.IdCalc, c.IdCalc);
    EXPECT_EQ(out.VpCalc, (std::array<std::string, 3>{"-0.95", "-0.73", "-0.51"}));
    EXPECT_EQ(out.grid[0], (std::array<std::string, 3>{"-25 \u00B0C", "25 \u00B0C", "65 \u00B0C"}));
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(out.grid[1][j], c.Id[j]);
      EXPECT_EQ(out.grid[2][j], c.Pd[j]);
      EXPECT_EQ(out.grid[3][j], c.Tj[j]);
    }
    EXPECT_EQ(run.status->panel1.visible, *c.panel1 != '\0');
    EXPECT_EQ(run.status->panel1.text, c.panel1);
    EXPECT_EQ(run.status->panel2.text, c.panel2);
    EXPECT_FALSE(run.status->panel3.visible);
    EXPECT_EQ(run.status->bannerVisible, std::string(c.panel1) == kFetNormal && !*c.panel2);
  }
}

TEST_F(FetBiasTest, DesignPointMeetsTheSquareLawAndTheTargets) {
  const FetBiasRun run = Run(FetDefaults());
  const FetBiasDesign& d = run.design;
  const double id = d.IdCase[1][1][1];
  EXPECT_NEAR(id, 0.020, 1e-7);
  // Id = Idss (1 - Vgs / Vp)^2 with Vgs = -Id Rs.
  const double vp = d.VpCase[1][1];
  const double idss = d.IdssCase[1][1];
  // Vp is negative, so the bracket is 1 - 0.326 / 0.731 = 0.555, and 65 mA × 0.555 squared gives
  // back 20 mA.
  EXPECT_NEAR(idss * std::pow(1.0 + id * d.RsDesign / vp, 2), id, 1e-9);
  EXPECT_NEAR(d.VdsDesign, 2.0, 1e-5);
  // A stronger device draws more at the same resistors: Id rises with Idss
  // and with |Vp|, and the worst Vds is the strongest corner's.
  for (int j = 0; j < 3; ++j) {
    // The indices are case temperature, Idss and V'p, in box order. V'p is listed from its most
    // negative value, so index 0 is its strongest device, the reverse of Idss.
    EXPECT_LT(d.IdCase[j][0][1], d.IdCase[j][2][1]);
    EXPECT_GT(d.IdCase[j][1][0], d.IdCase[j][1][2]);
  }
  // The Idss drift is negative, so the coldest case draws the most.
  EXPECT_FLOAT_EQ(d.WorstVds, d.VdsCase[0][2][0]);
}

TEST_F(FetBiasTest, SelfBiasCurrentIsTheRootBeforePinchOffAndRefusesMeaninglessDevices) {
  struct Case {
    double R, Vp, Idss;
  };
  // With Vgs = -Id R the square law is a quadratic in Id with two positive roots. For 1000 ohms,
  // -3 V and 10 mA they are 1.75 mA and 5.15 mA. Both lie below Idss, but 5.15 mA would put Vgs at
  // -5.15 V, past pinch-off, so only the check against Vp tells them apart.
  for (const Case& c : {Case{16.3, -0.73, 0.065}, Case{1000, -3, 0.01}, Case{0.5, -0.2, 1.5}}) {
    const double id = SelfBiasCurrent(c.R, c.Vp, c.Idss);
    EXPECT_GT(id, 0);
    EXPECT_LT(id, c.Idss);
    EXPECT_GT(-id * c.R, c.Vp);  // Vgs stays above pinch-off
    EXPECT_NEAR(c.Idss * std::pow(1 + id * c.R / c.Vp, 2) / id, 1.0, 1e-9);
  }
  // Zero R, zero or positive Vp, and zero or negative Idss must raise a failure rather than return
  // a number the design would go on with.
  for (const Case& c : {Case{0, -0.73, 0.065}, Case{16, 0, 0.065}, Case{16, 0.5, 0.065}, Case{16, -0.73, 0},
                        Case{16, -0.73, -0.01}}) {
    EXPECT_THROW(SelfBiasCurrent(c.R, c.Vp, c.Idss), rafton::RuntimeFailure) << c.R << " " << c.Vp << " " << c.Idss;
  }
}

TEST_F(FetBiasTest, JunctionTemperatureCautionOutlinesOnlyTheHotColumnsAndFollowsTheStep9Text) {
  FetBiasInputs in = FetDefaults();
  // Ten times the default resistance: 40 mW now lifts the middle junction by 120 to 145 °C, just
  // under the limit of 150.
  in.theta = "3000";
  FetBiasRun run = Run(in);
  EXPECT_EQ(run.captions.grid[3], (std::array<std::string, 3>{"96", "145", "184"}));
  EXPECT_EQ(run.tjOutlined, (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(run.status->panel1.text, "Caution: Tj > 150 \u00B0C. ");
  EXPECT_EQ(run.status->panel1.light, "yel");
  EXPECT_EQ(run.status->sounds, (std::vector<std::string>{"ding.wav"}));
  EXPECT_FALSE(run.status->bannerVisible);

  // The limit is the setting's; its text is the one the preferences show.
  FetBiasSettings s = FetSettings(false);
  s.tjMaxTrip = 140;
  run = RunFetBias(in, s, [] { return std::string("140"); });
  EXPECT_EQ(run.tjOutlined, (std::array<bool, 3>{false, true, true}));

  // Back at the 150 limit, the low supply adds its own warning, and both messages share panel 1
  // with the supply warning first.
  in.vdd = "2.2";
  run = Run(in);
  EXPECT_EQ(run.status->panel1.text, std::string(kVddTooLowForVds) + "Caution: Tj > 150 \u00B0C. ");
}

TEST_F(FetBiasTest, TestPointNearIdssGivesALargePinchOff) {
  FetBiasInputs in = FetDefaults();
  // At 99 % the divisor 1 - sqrt(0.99) is only 0.00501, so -0.5 V becomes -99.75 V and Rs grows to
  // 2221 ohms. Its drop of 44 V dwarfs the 3 V supply, which leaves Rd at 0 and Vds far below
  // zero. The worst-case warning replaces the supply warning, so panel 1 carries the Tj caution
  // alone.
  in.vpSpec = "99";
  const FetBiasRun run = Run(in);
  ASSERT_FALSE(run.bad);
  EXPECT_NEAR(run.design.VpCase[1][1], -99.75, 0.01);
  EXPECT_NEAR(run.design.RsDesign, 2220.9, 0.1);
  EXPECT_EQ(run.captions.Rd, "0.0");
  EXPECT_EQ(run.tjOutlined, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(run.status->panel2.text, kWorstVdsNegative);
  EXPECT_EQ(run.status->panel1.text, "Caution: Tj > 150 \u00B0C. ");
}

TEST_F(FetBiasTest, WorstCaseVdsIsTheLowestOfAllCorners) {
  // A low Vds target puts a large Rd in the drain: the strongest device at
  // the coldest case drops more than the supply, while the weakest device at
  // the hottest case is still well clear.
  FetBiasInputs in = FetDefaults();
  // Rs and Rd together come to (3 - 0.3) / 0.02 = 135 ohms. The strongest cold device draws about
  // 25 mA, a drop of 3.4 V, although the nominal design still shows 0.30 V.
  in.vdsTarget = "0.3";
  const FetBiasRun run = Run(in);
  ASSERT_TRUE(run.status);
  EXPECT_GT(run.design.VdsCase[2][2][2], 0.5f);
  EXPECT_LT(run.design.VdsCase[0][2][0], 0.0f);
  EXPECT_FLOAT_EQ(run.design.WorstVds, run.design.VdsCase[0][2][0]);
  EXPECT_EQ(run.status->panel2.text, kWorstVdsNegative);
  EXPECT_EQ(run.status->panel2.light, "orn");
  EXPECT_EQ(run.captions.VdsCalc, "0.30");
}

TEST_F(FetBiasTest, ChecksRefuseInOrderAndClearTheResults) {
  struct Case {
    const char* name;
    std::function<void(FetBiasInputs&)> edit;
    FetBox box;
    const char* message;
  };
  // Several bounds come from other boxes: 2.999 is 1 mV under Vdd and 64.9935 is 0.9999 × 65. In
  // mA mode the test point must stay under the smallest Idss over temperature, 58 × (1 - 0.0013 ×
  // 40) = 54.984 at 65 °C, so 58 itself is refused.
  const Case cases[] = {
      {"Vdd blank", [](FetBiasInputs& in) { in.vdd = " "; }, FetBox::Vdd, "Input not optional"},
      {"Vds target at Vdd", [](FetBiasInputs& in) { in.vdsTarget = "3"; }, FetBox::VdsTarget,
       "Input value too high.  Must be <  2.999"},
      {"Vds target no number", [](FetBiasInputs& in) { in.vdsTarget = "abc"; }, FetBox::VdsTarget,
       "Input must be numeric value"},
      // The min box is flagged first, against the typ value it must not pass.
      {"V'p min above typ", [](FetBiasInputs& in) { in.vp[1] = "-0.7"; }, FetBox::Vp0,
       "Input value too high.  Must be < -.7"},
      {"V'p typ above max", [](FetBiasInputs& in) { in.vp[2] = "-0.6"; }, FetBox::Vp1,
       "Input value too high.  Must be < -.6"},
      {"V'p typ no number", [](FetBiasInputs& in) { in.vp[1] = "x"; }, FetBox::Vp1, "Input must be numeric value"},
      {"V'p max zero", [](FetBiasInputs& in) { in.vp[2] = "0"; }, FetBox::Vp2, "Input cannot be zero"},
      {"spec at 100 %", [](FetBiasInputs& in) { in.vpSpec = "100"; }, FetBox::VpSpec,
       "Input value too high.  Must be <  100"},
      {"spec at 150 %", [](FetBiasInputs& in) { in.vpSpec = "150"; }, FetBox::VpSpec,
       "Input value too high.  Must be <  100"},
      {"spec negative", [](FetBiasInputs& in) { in.vpSpec = "-1"; }, FetBox::VpSpec,
       "Input value too low. Must be > or =  0"},
      {"spec in mA at the lowest Idss over temperature",
       [](FetBiasInputs& in) {
         in.vpSpecMode = true;
         in.vpSpec = "54.984";
       },
       FetBox::VpSpec, "Input value too high.  Must be <  54.984"},
      {"spec in mA at Idss min", [](FetBiasInputs& in) {
         in.vpSpecMode = true;
         in.vpSpec = "58";
       },
       FetBox::VpSpec, "Input value too high.  Must be <  54.984"},
      {"Idss typ below min", [](FetBiasInputs& in) { in.idss[1] = "57"; }, FetBox::Idss1,
       "Input value too low. Must be >  58"},
      {"Id target at Idss typ", [](FetBiasInputs& in) { in.idTarget = "65"; }, FetBox::IdTarget,
       "Input value too high.  Must be <  64.9935"},
      // The nominal case temperature bounds the other two from either side.
      {"Tc min above nominal", [](FetBiasInputs& in) { in.tcase[0] = "26"; }, FetBox::Tcase0,
       "Input value too high.  Must be <  25"},
      {"Tc max below nominal", [](FetBiasInputs& in) { in.tcase[2] = "24"; }, FetBox::Tcase2,
       "Input value too low. Must be >  25"},
      {"Tc max above 200", [](FetBiasInputs& in) { in.tcase[2] = "201"; }, FetBox::Tcase2,
       "Input value too high.  Must be <  200"},
  };
  // Shows that the unedited inputs pass, so a refusal below comes from the edit.
  const FetBiasRun good = Run(FetDefaults());
  ASSERT_TRUE(good.analysed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FetBiasInputs in = FetDefaults();
    c.edit(in);
    const FetBiasRun run = Run(in);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_FALSE(run.status);
    ExpectCleared(run);
  }
}

TEST_F(FetBiasTest, TestPointsJustBelowTheirBoundsPass) {
  FetBiasInputs in = FetDefaults();
  in.vpSpec = "99.99";
  EXPECT_TRUE(Run(in).analysed);
  in.vpSpec = "0";  // V'p is then Vp itself
  FetBiasRun run = Run(in);
  EXPECT_TRUE(run.analysed);
  EXPECT_EQ(run.captions.VpCalc, (std::array<std::string, 3>{"-0.65", "-0.50", "-0.35"}));
  // The mode flag changes the unit of the same box from % of Idss to mA.
  in.vpSpecMode = true;
  in.vpSpec = "54.98";
  run = Run(in);
  ASSERT_FALSE(run.bad);
  EXPECT_TRUE(run.analysed);
  // 10 in mA mode is 10 mA, not 10 % of Idss.
  in.vpSpec = "10";
  run = Run(in);
  // This is -0.823 V; read as 10 % it would be -0.731 V, far outside the tolerance.
  EXPECT_NEAR(run.design.VpCase[1][1], -0.5 / (1 - std::sqrt(10.0 / 65.0)), 1e-5);
}

TEST_F(FetBiasTest, HiddenVdsTargetIsIgnoredWhileRdIsOut) {
  FetBiasInputs in = FetDefaults();
  in.rdIncluded = false;
  // With Rd in, "abc" would be refused as no number and "99" as above Vdd.
  for (const char* text : {"abc", "", "99"}) {
    SCOPED_TRACE(text);
    in.vdsTarget = text;
    const FetBiasRun run = Run(in);
    EXPECT_FALSE(run.bad);
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->panel1.text, kFetNormal);
    EXPECT_FALSE(run.status->panel3.visible);
    EXPECT_EQ(run.captions.VdsCalc, "2.67");
  }
}

TEST_F(FetBiasTest, NegativeSourceResistorLightsRedAndSkipsTheAnalysis) {
  // A test point past Idss (which the checks refuse) puts Vp above
  // zero and Rs below it.
  FetBiasData d;
  d.Vdd = 3;
  d.VdsTarget = 2;
  // The design data is in amperes and fractions, not box units: 0.02 is 20 mA, and a drift of
  // -0.0013 is -0.13 % per °C.
  d.IdTarget = 0.02f;
  d.VpPrime = {-0.65f, -0.5f, -0.35f};
  d.IdssNominal = {0.058f, 0.065f, 0.072f};
  d.CaseTemp = {-25, 25, 65};
  d.CaseTempTexts = {"-25", "25", "65"};
  // 1 - sqrt(1.5) = -0.225 turns -0.5 V into +2.2 V and Rs into about -50 ohms. DesignFetBias is
  // called directly because RunFetBias would stop 150 % at the box.
  d.VpSpecPoint = 1.5f;
  d.IdssTempco = -0.0013f;
  d.ThetaJc = 300;
  const FetBiasRun run = DesignFetBias(d, FetSettings(false), kLimit);
  ExpectCleared(run);
  EXPECT_TRUE(run.flags.ErrorFlag);
  EXPECT_FALSE(run.flags.CautionFlag);
  ASSERT_TRUE(run.status);
  EXPECT_FALSE(run.status->panel1.visible);
  EXPECT_EQ(run.status->panel3.text, "Error: Rs negative value -    ");
  EXPECT_EQ(run.status->panel3.light, "red");
  EXPECT_EQ(run.status->sounds, (std::vector<std::string>{"laser.wav"}));
  EXPECT_FALSE(run.status->bannerVisible);
}

TEST_F(FetBiasTest, MathErrorTakesItsOwnStatusAndClearsTheResults) {
  struct Case {
    const char* name;
    std::function<void(FetBiasInputs&)> edit;
  };
  // Both edits pass the box checks, so run.bad stays unset and the failure comes later. In the
  // second, 40 °C above nominal at -2.5 % per °C takes off the full 100 % of Idss.
  const Case cases[] = {
      // The max V'p device passes zero pinch-off at the hottest case.
      {"Vp above zero", [](FetBiasInputs& in) { in.vpTempco = "20"; }},
      // Idss falls to zero at the hottest case.
      {"Idss at zero", [](FetBiasInputs& in) { in.idssTempco = "-2.5"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FetBiasInputs in = FetDefaults();
    c.edit(in);
    const FetBiasRun run = Run(in);
    ASSERT_FALSE(run.bad);
    ExpectCleared(run);
    EXPECT_TRUE(run.flags.SkipStatusUpdate);
    ASSERT_TRUE(run.status);
    EXPECT_FALSE(run.status->panel1.visible);
    EXPECT_FALSE(run.status->panel3.visible);
    EXPECT_EQ(run.status->panel2.text, kFetMathError);
    EXPECT_EQ(run.status->panel2.light, "red");
    EXPECT_EQ(run.status->sounds, (std::vector<std::string>{"ding.wav"}));
    EXPECT_FALSE(run.status->bannerVisible);
  }
}

TEST_F(FetBiasTest, UnreadableNominalCaseTemperatureIsATrappedError) {
  FetBiasInputs in = FetDefaults();
  // The checks do not flag this box, so the text fails only when it is converted to a number.
  in.tcase[1] = "nom";
  // Text left by an earlier error must not be appended to the new one in panel 3.
  rafton::LastErrorText = "left from before";
  const FetBiasRun run = Run(in);
  ASSERT_FALSE(run.bad);
  ExpectCleared(run);
  ASSERT_TRUE(run.status);
  EXPECT_EQ(run.status->panel3.text, "Error B6/0-13  Type mismatch   ");
  EXPECT_EQ(run.status->sounds, (std::vector<std::string>{"laser.wav"}));
}

TEST_F(FetBiasTest, StatusShowsEveryRaisedStateInItsOwnPanel) {
  FetBiasFlags f;
  f.CautionFlag = f.WarningFlag = f.ErrorFlag2 = true;
  f.CautionText = "c";
  f.WarningText = "w";
  f.ErrorText = "e";
  rafton::LastErrorText = "Sys Error M00-5  x";
  const FetBiasStatus s = UpdateStatusPanels(f, rafton::LastErrorText);
  EXPECT_EQ(s.panel1.text, "c");
  EXPECT_EQ(s.panel2.text, "w");
  // The error text and the last system error share the panel, joined by three blanks.
  EXPECT_EQ(s.panel3.text, "e   Sys Error M00-5  x");
  EXPECT_EQ(s.sounds, (std::vector<std::string>{"ding.wav", "ding.wav", "laser.wav"}));
  EXPECT_FALSE(s.bannerVisible);
}

/*
 * Checks the thermal calculator, which turns supply, RF power and thermal resistance texts into a
 * dissipation, and then one typed temperature into the other two. Inputs come from
 * ThermalDefaults() retyped by WithThermal(), or from full literal rows, and go through the
 * fixture's Run(). Run() hands back the texts to show and updates the fixture's fields, which live
 * on between the runs of one test, so some checks compare a run with the one before it.
 * ExpectStatus() then checks the three panels and the banner as one state. The default inputs
 * dissipate about 101.32 mW, and many expected temperatures rest on that figure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "devices/thermal_calc.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "support/box_members.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::devices;

// The window's defaults: 3 V, 42 mA, 2.1 dBm in, 14.2 dBm out, 220 and 22 degC/W.
ThermalTexts ThermalDefaults() { return {"3", "42", "2.1", "14.2", "220", "22", "", "", ""}; }

// Pairs each box with the text member that holds it, so a test can name a box instead of a member.
// A wrong pairing would make a test type into another box than the one it names, which is why the
// table is itself checked against ThermalBoxes() below.
constexpr BoxMember<ThermalBox, ThermalTexts> kThermalMembers[] = {
    {ThermalBox::Vs, &ThermalTexts::vs},
    {ThermalBox::Is, &ThermalTexts::is},
    {ThermalBox::Pin, &ThermalTexts::pin},
    {ThermalBox::Pout, &ThermalTexts::pout},
    {ThermalBox::ThetaJc, &ThermalTexts::thetaJc},
    {ThermalBox::ThetaCa, &ThermalTexts::thetaCa},
    {ThermalBox::Tjn, &ThermalTexts::tjn},
    {ThermalBox::Tcase, &ThermalTexts::tcase},
    {ThermalBox::Ta, &ThermalTexts::ta},
};

// Takes the texts by value and returns the changed set, so the caller's set stays as it was and
// calls can be nested to retype several boxes. When two calls name the same box, the outer one
// wins.
ThermalTexts WithThermal(ThermalTexts t, ThermalBox box, const std::string& text) {
  return WithBoxText(std::move(t), kThermalMembers, box, text);
}

// The cases below name the box they type into; the table must write that box.
TEST(ThermalCalcBoxes, TheTestsTypeIntoTheBoxTheyName) { ExpectMembersMatchRows(kThermalMembers, ThermalBoxes()); }

// Dissipation of the defaults worked by hand: 126 + 10^0.21 - 10^1.42 mW.
const double kDefaultPdissW = (126.0 + std::pow(10.0, 0.21) - std::pow(10.0, 1.42)) / 1000.0;

// Googletest builds a new fixture object for each TEST_F, so fields and limitAsked start afresh in
// each test but carry over between the runs and table rows inside one.
class ThermalCalcTest : public LibraryTest {
 protected:
  // Passed to every Run() and written by the calculation. It holds the unrounded powers and the
  // flags, where ThermalRun holds the texts to show.
  ThermalFields fields;
  // Counts how often the calculation asked for the limit's text. A test that loops over cases sets
  // it back to 0 itself if it wants a count for each case.
  int limitAsked = 0;

  // Hands over the limit twice: as the number in rafton::TjMaxTrip, which is compared, and as a
  // callback giving the text for the message. The callback answers 150 whatever the number is, so
  // a test can tell the two apart.
  ThermalRun Run(ThermalSource source, const ThermalTexts& t) {
    return RunThermalCalc(source, t, rafton::TjMaxTrip, [this] {
      ++limitAsked;
      return std::string("150");
    }, fields);
  }
};

// A null text1 means the first panel must be hidden, and light1 is then not read. warning and
// error stand for the second and third panels, whose texts and lights are fixed here.
void ExpectStatus(const ThermalRun& run, const char* text1, const char* light1, bool warning, bool error) {
  // A failed ASSERT leaves only this helper, not the calling test, but it does keep the next line
  // from dereferencing an empty status.
  ASSERT_TRUE(run.status);
  const ThermalStatus& s = *run.status;
  EXPECT_EQ(s.panel1.visible, text1 != nullptr);
  if (text1) {
    EXPECT_EQ(s.panel1.text, text1);
    EXPECT_EQ(s.panel1.light, light1);
  }
  EXPECT_EQ(s.panel2.visible, warning);
  if (warning) {
    EXPECT_EQ(s.panel2.text, "Mathematically correct, but violates conservation of energy.");
    EXPECT_EQ(s.panel2.light, "orn");
  }
  EXPECT_EQ(s.panel3.visible, error);
  if (error) {
    EXPECT_EQ(s.panel3.text, "Unexpected result - check input data ");
    EXPECT_EQ(s.panel3.light, "red");
  }
  // The banner goes with a green first panel alone. A yellow caution, an energy warning or an
  // error each keep it hidden.
  EXPECT_EQ(s.bannerVisible, !warning && !error && text1 && std::string(light1) == "grn");
}

// ---------------------------------------------------------------------------
// Worked values from each of the three temperature boxes

TEST_F(ThermalCalcTest, DefaultsGiveTheWorkedPowersAndTemperaturesFromEachBox) {
  // A null expected text marks the source box, for which the run must hold no text at all.
  struct Case {
    ThermalSource source;
    const char* typed;
    const char* tj;
    const char* tcase;
    const char* ta;
  };
  // The second temperature follows from the first one unrounded: Ta 25 gives
  // Tcase 27.23 and Tj 49.52, shown as 50; Tj 150 gives Tcase 127.71 and
  // Ta 125.48, shown as 125.
  const Case cases[] = {
      {ThermalSource::Ta, "25", "50.", "27.", nullptr},
      {ThermalSource::Tcase, "85", "107.", nullptr, "83."},
      {ThermalSource::Tjn, "150", nullptr, "128.", "125."},
  };
  // Tcase 85 shows both directions: the junction is 85 + 220 * 0.10132 = 107.29, shown as 107.,
  // and the ambient is 85 - 22 * 0.10132 = 82.77, shown as 83.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ThermalTexts t = ThermalDefaults();
    t = WithThermal(t, SourceBox(c.source), c.typed);
    const ThermalRun run = Run(c.source, t);
    ASSERT_FALSE(run.bad);
    EXPECT_EQ(run.power.Pdc, "126");
    EXPECT_EQ(run.power.Prf, "24.7");
    EXPECT_EQ(run.power.Pdiss, "101.3");
    EXPECT_NEAR(fields.PdissMw / 1000.0, kDefaultPdissW, 1e-15);
    EXPECT_NEAR(fields.PinMw, std::pow(10.0, 0.21), 1e-12);
    EXPECT_NEAR(fields.PoutMw, std::pow(10.0, 1.42), 1e-12);
    // The source box is never rewritten.
    if (c.tj) EXPECT_EQ(run.Tjn, std::string(c.tj)); else EXPECT_FALSE(run.Tjn);
    if (c.tcase) EXPECT_EQ(run.Tcase, std::string(c.tcase)); else EXPECT_FALSE(run.Tcase);
    if (c.ta) EXPECT_EQ(run.Ta, std::string(c.ta)); else EXPECT_FALSE(run.Ta);
    ExpectStatus(run, "Normal", "grn", false, false);
    EXPECT_TRUE(run.status->sounds.empty());
  }
  EXPECT_EQ(limitAsked, 0);  // no caution, no look at the preferences
}

// From Ta 0 the case is at 2.23 and the junction at 24.52, shown as 25. Going on from the shown 2
// would give 24.29 and show 24., so this input catches a rounding between the steps.
TEST_F(ThermalCalcTest, TemperaturesChainUnroundedAgainstTheFormulas) {
  // Tj = Ta + (theta_ca + theta_jc) P exactly, whatever the rounding of Tcase.
  for (const char* ta : {"-40", "0", "24.6", "25", "60.5", "-273"}) {
    SCOPED_TRACE(ta);
    const ThermalRun run = Run(ThermalSource::Ta, WithThermal(ThermalDefaults(), ThermalBox::Ta, ta));
    double t = 0.0;
    ASSERT_TRUE(rafton::ReadGeneralText(ta, ".", t));
    EXPECT_EQ(run.Tcase, rafton::FormatValue(t + 22.0 * kDefaultPdissW, "0.", "."));
    EXPECT_EQ(run.Tjn, rafton::FormatValue(t + 242.0 * kDefaultPdissW, "0.", "."));
  }
}

// The separator in the texts governs both reading and writing. Even a whole number ends in it, as
// in 107, with its trailing comma, so the reader has to accept that form as well.
TEST_F(ThermalCalcTest, DecimalCommaReadsAndWritesTheUsersSeparator) {
  ThermalTexts t = ThermalDefaults();
  t.decimalSep = ",";
  t.pin = "2,1";
  t.pout = "14,2";
  t.tcase = "85,0";
  const ThermalRun run = Run(ThermalSource::Tcase, t);
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(run.power.Prf, "24,7");
  EXPECT_EQ(run.power.Pdiss, "101,3");
  EXPECT_EQ(run.Tjn, "107,");
  EXPECT_EQ(run.Ta, "83,");
  // A temperature the calculation wrote reads back as a source.
  const ThermalRun again = Run(ThermalSource::Tjn, WithThermal(t, ThermalBox::Tjn, *run.Tjn));
  ASSERT_FALSE(again.bad);
  // The shown 107 has lost its fraction, so the way back gives 107 - 22.29 = 84.71 rather than 85
  // exactly. That still rounds to the same text.
  EXPECT_EQ(again.Tcase, "85,");
}

// ---------------------------------------------------------------------------
// The junction-temperature limit

TEST_F(ThermalCalcTest, CautionOnlyAboveTheLimitComparedUnrounded) {
  struct Case {
    ThermalSource source;
    const char* typed;
    bool caution;
    const char* tj;  // shown, when computed
  };
  // The comparison is strictly greater: 150 typed passes and 150.01 cautions. In the computed rows
  // the unrounded junction decides, so two inputs that both show 150. end differently.
  const Case cases[] = {
      {ThermalSource::Tjn, "150", false, nullptr},
      {ThermalSource::Tjn, "151", true, nullptr},
      {ThermalSource::Tjn, "150.01", true, nullptr},
      {ThermalSource::Ta, "125", false, "150."},  // Tj 149.52
      {ThermalSource::Ta, "125.6", true, "150."}, // Tj 150.12: above the limit though shown as 150
      {ThermalSource::Tcase, "129", true, "151."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set back for each row, because the count must be exactly 1 for a caution and 0 otherwise.
    limitAsked = 0;
    const ThermalRun run = Run(c.source, WithThermal(ThermalDefaults(), SourceBox(c.source), c.typed));
    if (c.tj) {
      EXPECT_EQ(run.Tjn, std::string(c.tj));
    }
    EXPECT_EQ(fields.CautionFlag, c.caution);
    if (c.caution) {
      ExpectStatus(run, "Caution: Tj > 150 \u00B0C. ", "yel", false, false);
      EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
      EXPECT_EQ(limitAsked, 1);
    } else {
      ExpectStatus(run, "Normal", "grn", false, false);
      EXPECT_EQ(limitAsked, 0);
    }
  }
}

// Keeps the number compared apart from the text named. The junction is at 107.29 in both runs, so
// a limit of 100 cautions and 107.3 does not, although the shown text would be 107. each time.
TEST_F(ThermalCalcTest, TheLimitInForceIsTheOneCompared) {
  rafton::TjMaxTrip = 100;
  const ThermalRun run = Run(ThermalSource::Tcase, WithThermal(ThermalDefaults(), ThermalBox::Tcase, "85"));
  EXPECT_TRUE(fields.CautionFlag);
  EXPECT_EQ(run.status->panel1.text, "Caution: Tj > 150 \u00B0C. ");  // the text is the preferences' own
  rafton::TjMaxTrip = 107.3;
  Run(ThermalSource::Tcase, WithThermal(ThermalDefaults(), ThermalBox::Tcase, "85"));
  EXPECT_FALSE(fields.CautionFlag);  // Tj 107.29
}

// ---------------------------------------------------------------------------
// Energy warning, empty and blank theta boxes

TEST_F(ThermalCalcTest, OutputAboveTheInputsWarnsOfConservationOfEnergy) {
  // 30 dBm is 1000 mW, so the RF part is 1000 - 1.62 = 998.4 and the dissipation 126 - 998.4 =
  // -872.4 mW. That gives a case at 25 - 19.19 = 5.81 and a junction at 25 - 211.12 = -186.12.
  const ThermalRun run = Run(ThermalSource::Ta, WithThermal(WithThermal(ThermalDefaults(), ThermalBox::Pout, "30"), ThermalBox::Ta, "25"));
  EXPECT_EQ(run.power.Prf, "998.4");
  EXPECT_EQ(run.power.Pdiss, "-872.4");
  EXPECT_TRUE(fields.WarningFlag);
  EXPECT_EQ(fields.WarningText, "Mathematically correct, but violates conservation of energy.");
  // The heat flows the other way: the case and junction come out below Ta.
  EXPECT_EQ(run.Tcase, "6.");
  EXPECT_EQ(run.Tjn, "-186.");
  ExpectStatus(run, nullptr, nullptr, true, false);
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});

  // Exactly balanced is no violation.
  const ThermalRun zero = Run(ThermalSource::Ta, ThermalTexts{"1", "0", "0", "0", "220", "22", "", "", "25"});
  // 1 V at 0 mA supplies nothing, and 0 dBm is 1 mW both in and out, so the dissipation is exactly
  // zero. The warning set by the run before must also be cleared.
  EXPECT_EQ(zero.power.Pdiss, "0.0");
  EXPECT_FALSE(fields.WarningFlag);
  EXPECT_EQ(zero.Tjn, "25.");
}

// An empty theta box counts as 0, and the 0 is handed back as text for that box. The other theta
// box already has a text, so nothing is handed back for it.
TEST_F(ThermalCalcTest, EmptyThetaBoxesBecomeZero) {
  ThermalTexts t = WithThermal(ThermalDefaults(), ThermalBox::ThetaCa, "");
  ThermalRun run = Run(ThermalSource::Ta, WithThermal(t, ThermalBox::Ta, "25"));
  EXPECT_EQ(run.power.thetaCa, "0");
  EXPECT_FALSE(run.power.thetaJc);
  EXPECT_EQ(run.Tcase, "25.");  // Ta equals Tcase
  EXPECT_EQ(run.Tjn, rafton::FormatValue(25 + 220 * kDefaultPdissW, "0.", "."));

  t = WithThermal(ThermalDefaults(), ThermalBox::ThetaJc, "");
  run = Run(ThermalSource::Tcase, WithThermal(t, ThermalBox::Tcase, "85"));
  EXPECT_EQ(run.power.thetaJc, "0");
  EXPECT_EQ(run.Tjn, "85.");  // Tj equals Tcase
  ExpectStatus(run, "Normal", "grn", false, false);
}

// Unlike an empty box, one holding only spaces is not replaced by 0. The temperatures are chained
// through the case, so a blank theta_ca under a typed Ta blanks both results, while a blank
// theta_jc blanks only the junction.
TEST_F(ThermalCalcTest, BlankThetaBoxLeavesWhatRestsOnItBlankUnderRedOnly) {
  struct Case {
    ThermalSource source;
    ThermalBox blank;
    const char* tj;
    const char* tcase;
    const char* ta;
  };
  // The theta box of blanks passes its check but does not read; whatever
  // rests on it is left blank, never computed from an earlier text.
  const Case cases[] = {
      {ThermalSource::Ta, ThermalBox::ThetaJc, "", "27.", nullptr},
      {ThermalSource::Ta, ThermalBox::ThetaCa, "", "", nullptr},
      {ThermalSource::Tcase, ThermalBox::ThetaJc, "", nullptr, "83."},
      {ThermalSource::Tjn, ThermalBox::ThetaJc, nullptr, "", ""},
      {ThermalSource::Tjn, ThermalBox::ThetaCa, nullptr, "278.", ""},
  };
  for (const Case& c : cases) {
    // The source is the tens digit and the blank box is added to it, so a failure names its row.
    SCOPED_TRACE(static_cast<int>(c.source) * 10 + static_cast<int>(c.blank));
    ThermalTexts t = WithThermal(ThermalDefaults(), c.blank, "   ");
    // A typed junction of 300 lies above the limit, so those rows light the caution and the error
    // together. With theta_jc still readable the case is 300 - 22.29 = 277.71, shown as 278.
    t = WithThermal(t, SourceBox(c.source), c.source == ThermalSource::Tjn ? "300" : c.source == ThermalSource::Ta ? "25" : "85");
    const ThermalRun run = Run(c.source, t);
    ASSERT_FALSE(run.bad);
    EXPECT_FALSE(run.power.thetaJc || run.power.thetaCa);  // blanks keep their text
    // Here a null only marks the source box and skips its check, while an empty string demands a
    // result that was blanked.
    if (c.tj) {
      EXPECT_EQ(run.Tjn, std::string(c.tj));
    }
    if (c.tcase) {
      EXPECT_EQ(run.Tcase, std::string(c.tcase));
    }
    if (c.ta) {
      EXPECT_EQ(run.Ta, std::string(c.ta));
    }
    EXPECT_TRUE(fields.ErrorFlag);
    // Tj 300 typed is compared and cautions; a Tj that could not be computed
    // lights red alone.
    const bool tjKnown = c.source == ThermalSource::Tjn;
    EXPECT_EQ(fields.CautionFlag, tjKnown);
    if (tjKnown) {
      ExpectStatus(run, "Caution: Tj > 150 \u00B0C. ", "yel", false, true);
      // The order of the sounds counts: the caution's comes before the error's.
      EXPECT_EQ(run.status->sounds, (std::vector<std::string>{"ding.wav", "laser.wav"}));
    } else {
      ExpectStatus(run, nullptr, nullptr, false, true);
      EXPECT_EQ(run.status->sounds, std::vector<std::string>{"laser.wav"});
    }
  }
}

// ---------------------------------------------------------------------------
// Checks

TEST_F(ThermalCalcTest, EveryCheckGivesItsMessageAndStopsTheCalculation) {
  // Each row spoils a single box of a set that is otherwise good, so the box and message reported
  // can only come from that row.
  struct Case {
    ThermalBox box;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {ThermalBox::Vs, "", "Input not optional"},
      {ThermalBox::Vs, "3V", "Input must be numeric value"},
      {ThermalBox::Vs, "-1e301", "Input value too low. Must be > -1E+300"},
      {ThermalBox::Is, "-1", "Input value too low. Must be > or =  0"},
      {ThermalBox::Is, "2e300", "Input value too high.  Must be <  1E+300"},
      {ThermalBox::Pin, "  ", "Input not optional"},
      {ThermalBox::Pout, "nan", "Input must be numeric value"},
      {ThermalBox::ThetaJc, "-5", "Input value too low. Must be > or =  0"},
      {ThermalBox::ThetaCa, "x", "Input must be numeric value"},
      {ThermalBox::Ta, "", "Input not optional"},
      {ThermalBox::Ta, "-273.5", "Input value too low. Must be > -273"},
      {ThermalBox::Ta, "1e301", "Input value too high.  Must be <  1E+300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " -> " + c.message);
    // The fields of an earlier good run stay as they were.
    ThermalRun good = Run(ThermalSource::Ta, WithThermal(ThermalDefaults(), ThermalBox::Ta, "25"));
    ASSERT_FALSE(good.bad);
    const ThermalFields before = fields;
    // Pout is moved to 15 dBm, which would dissipate about 96.0 mW instead of 101.3. If a refused
    // run still computed its power, PdissMw would differ from the earlier run's.
    ThermalTexts t = WithThermal(WithThermal(ThermalDefaults(), ThermalBox::Ta, "25"), ThermalBox::Pout, "15");
    t = WithThermal(t, c.box, c.text);
    const ThermalRun run = Run(ThermalSource::Ta, t);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_FALSE(fields.InputValid);
    EXPECT_FALSE(run.Tjn || run.Tcase || run.Ta);
    EXPECT_FALSE(run.status);
    // The theta boxes count as power boxes here: a bad one stops the powers too, although they do
    // not depend on it. Only a bad temperature leaves the powers standing.
    const bool powerBox = c.box != ThermalBox::Ta;
    if (powerBox) {
      // Nothing at all is computed, so no stale power reaches a temperature.
      EXPECT_FALSE(run.power.Pdc || run.power.Prf || run.power.Pdiss);
      EXPECT_EQ(fields.PdissMw, before.PdissMw);
    } else {
      // The powers of this run's good boxes are shown; no temperature is.
      EXPECT_EQ(run.power.Pdc, "126");
    }
  }
  // Every box takes its boundary.
  ThermalTexts t{"-1e300", "0", "-1e300", "-1e300", "0", "0", "", "", "-273"};
  // The limits themselves are accepted, so -273 passes where -273.5 was refused, and a current or
  // theta of exactly 0 is allowed.
  EXPECT_FALSE(Run(ThermalSource::Ta, t).bad);
  EXPECT_TRUE(fields.InputValid);
}

// The product uses the size of the voltage: -3 V at 42 mA gives 126 mW, not -126, and the junction
// matches that of a +3 V supply.
TEST_F(ThermalCalcTest, NegativeSupplyVoltageCountsByItsMagnitude) {
  const ThermalRun run = Run(ThermalSource::Ta, WithThermal(WithThermal(ThermalDefaults(), ThermalBox::Vs, "-3"), ThermalBox::Ta, "25"));
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(run.power.Pdc, "126");
  EXPECT_EQ(run.Tjn, "50.");
}

// ---------------------------------------------------------------------------
// Results beyond the range of a double

TEST_F(ThermalCalcTest, OverflowEndsInTheRedErrorWithBlanksNeverInfinity) {
  struct Case {
    const char* name;
    ThermalTexts texts;
    const char* pdc;
    bool boxShown;  // the converter's own math-error box
  };
  // The product 1e600 overflows at once and blanks Pdc. 5000 dBm would be 10^500 mW and fails in
  // the converter, after Pdc is known. In the last row 1e308 mW still fits, and only multiplying
  // by theta 1e300 overflows.
  const Case cases[] = {
      {"supply product", {"1e300", "1e300", "2.1", "14.2", "220", "22", "", "", "25"}, "", false},
      {"dBm beyond range", {"3", "42", "5000", "14.2", "220", "22", "", "", "25"}, "126", true},
      {"temperature rise", {"1e300", "1e8", "2.1", "14.2", "1e300", "22", "", "", "25"}, "1E+308", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second row leaves a message box behind. Without this the third row, which expects none,
    // would find it.
    ui.Clear();
    const ThermalRun run = Run(ThermalSource::Ta, c.texts);
    ASSERT_FALSE(run.bad);
    EXPECT_EQ(run.power.Pdc, c.pdc);
    EXPECT_TRUE(fields.ErrorFlag);
    EXPECT_FALSE(fields.WarningFlag);
    EXPECT_EQ(run.Tjn, "");
    EXPECT_FALSE(fields.CautionFlag);
    ExpectStatus(run, nullptr, nullptr, false, true);
    EXPECT_EQ(!ui.boxes().empty(), c.boxShown);
  }
}

}  // namespace

/*
 * Checks the amplifier efficiency calculation, which takes the texts of the input boxes and gives
 * back result texts, a status display or the first bad box. A test starts from EffDefaults(),
 * swaps single boxes with WithEff() and calls Run(), which passes the junction limit and the
 * fixture's fields along. A refused input sets run.bad and leaves the status empty; an accepted
 * one sets the status even when a later step fails. The caution and warning flags live in the
 * fields, so consecutive runs within one test share them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devices/amp_efficiency.h"
#include "library/shared_state.h"
#include "support/box_members.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::devices;

// The space at the end belongs to the text, since the panels are compared character by character.
const std::string kCaution150 = "Caution: Tj > 150 \u00B0C. ";

// The window's defaults: Po 22.4 dBm, Pi 4 dBm, 3 V at 152 mA, no second
// supply, continuous (1 of 1), 175 degC/W, case at 85 degC.
EffTexts EffDefaults() { return {"1", "1", "3", "152", "0", "0", "175", "85", "22.4", "4", ""}; }

// Ties each box name to the text member it stands for. A row pointing at the wrong member would
// make tests type into another box than they name, so the first test below compares the table with
// EffBoxes().
constexpr BoxMember<EffBox, EffTexts> kEffMembers[] = {
    {EffBox::PulsePeriod, &EffTexts::pulsePeriod},
    {EffBox::PulseWidth, &EffTexts::pulseWidth},
    {EffBox::V1, &EffTexts::v1},
    {EffBox::I1, &EffTexts::i1},
    {EffBox::V2, &EffTexts::v2},
    {EffBox::I2, &EffTexts::i2},
    {EffBox::Theta, &EffTexts::theta},
    {EffBox::Tcase, &EffTexts::tcase},
    {EffBox::Pout, &EffTexts::pout},
    {EffBox::Pin, &EffTexts::pin},
    {EffBox::Gain, &EffTexts::gain},
};

// Works on its own copy, so calls can be nested to change several boxes and the set passed in
// stays as it was.
EffTexts WithEff(EffTexts t, EffBox box, const std::string& text) {
  return WithBoxText(std::move(t), kEffMembers, box, text);
}

// The cases below name the box they type into; the table must write that box.
TEST(AmpEfficiencyBoxes, TheTestsTypeIntoTheBoxTheyName) { ExpectMembersMatchRows(kEffMembers, EffBoxes()); }

class AmpEfficiencyTest : public LibraryTest {
 protected:
  // Carried from run to run within a test and new for each test, as GoogleTest builds a fresh
  // fixture every time.
  EffFields fields;

  EffRun Run(const EffTexts& t, EffMode mode = EffMode::PoPiCalcGain) {
    return RunEfficiencyCalc(mode, t, rafton::TjMaxTrip, fields);
  }
};

// Holds only what differs between the continuous and the pulsed run; the supply figures are fixed
// in ExpectResults().
struct Expected {
  const char* duty;
  const char* pdiss;
  const char* simple;
  const char* pae;
  const char* tj;
};

// Fits only runs with 3 V at 152 mA and no second supply, because 3 * 152 = 456 mW is written in.
// The results are optional, and an empty one simply compares unequal to the text.
void ExpectResults(const EffRun& run, const Expected& e) {
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(run.DutyCycle, std::string(e.duty));
  EXPECT_EQ(run.Pv1, std::string("456"));
  EXPECT_EQ(run.Pv2, std::string("0"));
  EXPECT_EQ(run.Pdc, std::string("456"));
  EXPECT_EQ(run.Pdiss, std::string(e.pdiss));
  EXPECT_EQ(run.SimpleEfficiency, std::string(e.simple));
  EXPECT_EQ(run.PAE, std::string(e.pae));
  EXPECT_EQ(run.Tjn, std::string(e.tj));
}

// ---------------------------------------------------------------------------
// Worked values

TEST_F(AmpEfficiencyTest, DefaultsGiveTheWorkedValuesInEachMode) {
  // The three modes describe one operating point, 22.4 - 4 = 18.4, so all the other results must
  // agree whichever value is computed.
  struct Case {
    EffMode mode;
    EffTexts texts;
    EffBox computed;
    const char* value;
  };
  // Each mode is given two of Po 22.4, Pi 4 and gain 18.4, and the third box
  // holds something the mode must neither check nor use.
  const Case cases[] = {
      {EffMode::PoPiCalcGain, WithEff(EffDefaults(), EffBox::Gain, "abc"), EffBox::Gain, "18.4"},
      {EffMode::PoGainCalcPi, WithEff(WithEff(EffDefaults(), EffBox::Gain, "18.4"), EffBox::Pin, ""), EffBox::Pin, "4"},
      {EffMode::PiGainCalcPo, WithEff(WithEff(EffDefaults(), EffBox::Gain, "18.4"), EffBox::Pout, "x"), EffBox::Pout,
       "22.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const EffRun run = Run(c.texts, c.mode);
    // 22.4 dBm is 173.78 mW and 4 dBm is 2.51 mW. Dissipation is 456 + 2.51 - 173.78 = 284.73 mW,
    // and efficiency is 173.78 / 456 = 38.1 %, or 37.6 % with the input power taken off. The
    // junction sits at 85 + 0.28473 * 175 = 134.8, shown as 135.
    ExpectResults(run, {"100.000", "284.73", "38.1%", "37.6%", "135."});
    EXPECT_EQ(run.computedBox, c.computed);
    EXPECT_EQ(run.computed, std::string(c.value));
    ASSERT_TRUE(run.status);
    EXPECT_TRUE(run.status->panel1.visible);
    EXPECT_EQ(run.status->panel1.text, "Normal");
    EXPECT_EQ(run.status->panel1.light, "grn");
    EXPECT_FALSE(run.status->panel2.visible);
    EXPECT_FALSE(run.status->panel3.visible);
    EXPECT_TRUE(run.status->bannerVisible);
    EXPECT_TRUE(run.status->sounds.empty());
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(AmpEfficiencyTest, PulsedOperationRaisesTheTjCaution) {
  // Only the ratio counts: 1 of 10 in any unit is a 10 % duty cycle.
  const EffRun run = Run(WithEff(EffDefaults(), EffBox::PulsePeriod, "10"));
  // The duty cycle scales the RF powers but not the supply power: 456 - 0.1 * 171.27 = 438.87 mW.
  // That puts the junction at 85 + 0.43887 * 175 = 161.8 degrees, above the limit of 150.
  ExpectResults(run, {"10.000", "438.87", "3.8%", "3.8%", "162."});
  ASSERT_TRUE(run.status);
  EXPECT_EQ(run.status->panel1.text, kCaution150);
  EXPECT_EQ(run.status->panel1.light, "yel");
  EXPECT_FALSE(run.status->panel2.visible);
  EXPECT_FALSE(run.status->bannerVisible);
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_TRUE(fields.CautionFlag);
  // A width of 0.1 in a period of 1 gives the same ratio, and a number may be typed without its
  // leading zero.
  EXPECT_EQ(Run(WithEff(EffDefaults(), EffBox::PulseWidth, ".1")).DutyCycle, std::string("10.000"));
}

TEST_F(AmpEfficiencyTest, NegativeDissipationWarnsOrangeAndStillShowsTheResults) {
  // At 50 mA the supply gives 150 mW, less than the 171.27 mW the amplifier adds, so dissipation
  // is 150 - 171.27 = -21.27 mW. The junction then comes out below the case, at 85 - 3.7 = 81.3
  // degrees.
  const EffRun run = Run(WithEff(EffDefaults(), EffBox::I1, "50"));
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(run.Pdc, std::string("150"));
  EXPECT_EQ(run.Pdiss, std::string("-21.27"));
  EXPECT_EQ(run.SimpleEfficiency, std::string("115.9%"));
  EXPECT_EQ(run.PAE, std::string("114.2%"));
  EXPECT_EQ(run.Tjn, std::string("81."));
  ASSERT_TRUE(run.status);
  EXPECT_FALSE(run.status->panel1.visible);
  EXPECT_EQ(run.status->panel2.text, "Mathematically correct, but violates conservation of energy.");
  EXPECT_EQ(run.status->panel2.light, "orn");
  EXPECT_FALSE(run.status->bannerVisible);
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});

  // With a hot case as well, both lights show and the sound plays twice; the
  // next normal run clears both flags but keeps the warning's text.
  const EffRun both = Run(WithEff(WithEff(EffDefaults(), EffBox::I1, "50"), EffBox::Tcase, "200"));
  ASSERT_TRUE(both.status);
  EXPECT_EQ(both.Tjn, std::string("196."));
  EXPECT_EQ(both.status->panel1.light, "yel");
  EXPECT_EQ(both.status->panel2.light, "orn");
  EXPECT_EQ(both.status->sounds, (std::vector<std::string>{"ding.wav", "ding.wav"}));
  const EffRun normal = Run(EffDefaults());
  EXPECT_FALSE(fields.CautionFlag || fields.WarningFlag);
  EXPECT_EQ(fields.WarningText, "Mathematically correct, but violates conservation of energy.");
  EXPECT_EQ(normal.status->panel1.text, "Normal");
}

TEST_F(AmpEfficiencyTest, SuppliesCountByMagnitudeAndTheSecondOneIsOptional) {
  struct Case {
    const char* v1;
    const char* i1;
    const char* v2;
    const char* i2;
    const char* pv1;
    const char* pv2;
    const char* pdc;
  };
  // Signs are dropped before multiplying, so -5 V at 20 mA adds 100 mW to the 456. A blank voltage
  // or current in the second supply makes its power 0, even when the other half is filled in.
  const Case cases[] = {
      {"-3", "152", "0", "0", "456", "0", "456"},
      {"3", "-152", "", "", "456", "0", "456"},
      {"3", "152", "5", "", "456", "0", "456"},
      {"3", "152", "-5", "20", "456", "100", "556"},
      {"2.5", "0.1", "1.5", "-0.3", "0.25", "0.45", "0.7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.v1) + " " + c.i1 + " " + c.v2 + " " + c.i2);
    EffTexts t = EffDefaults();
    t.v1 = c.v1;
    t.i1 = c.i1;
    t.v2 = c.v2;
    t.i2 = c.i2;
    const EffRun run = Run(t);
    ASSERT_FALSE(run.bad);
    EXPECT_EQ(run.Pv1, std::string(c.pv1));
    EXPECT_EQ(run.Pv2, std::string(c.pv2));
    EXPECT_EQ(run.Pdc, std::string(c.pdc));
  }
}

// ---------------------------------------------------------------------------
// Checks

TEST_F(AmpEfficiencyTest, ChecksRefuseTheFirstBadBoxAndWriteNothing) {
  struct Case {
    EffMode mode;
    EffBox box;
    const char* text;
    const char* message;  // nullptr: accepted
  };
  // Bounds are inclusive even where the message says "<" or ">": a case at exactly -273 is
  // accepted. Text made only of spaces counts as empty, which is refused for a required box and
  // accepted for the second supply. The box a mode computes is not checked, so "junk" passes
  // there.
  const Case cases[] = {
      {EffMode::PoPiCalcGain, EffBox::PulsePeriod, "0", "Input cannot be zero"},
      {EffMode::PoPiCalcGain, EffBox::PulsePeriod, "", "Input not optional"},
      {EffMode::PoPiCalcGain, EffBox::PulsePeriod, "-1", "Input value too low. Must be >  0"},
      {EffMode::PoPiCalcGain, EffBox::PulseWidth, "1.5", "Input value too high.  Must be <  1"},
      {EffMode::PoPiCalcGain, EffBox::PulseWidth, "0", "Input cannot be zero"},
      {EffMode::PoPiCalcGain, EffBox::V1, "0", "Input cannot be zero"},
      {EffMode::PoPiCalcGain, EffBox::I1, "abc", "Input must be numeric value"},
      {EffMode::PoPiCalcGain, EffBox::I1, "   ", "Input not optional"},
      {EffMode::PoPiCalcGain, EffBox::V2, "two", "Input must be numeric value"},
      {EffMode::PoPiCalcGain, EffBox::V2, "   ", nullptr},
      {EffMode::PoPiCalcGain, EffBox::Theta, "-1", "Input value too low. Must be > or =  0"},
      {EffMode::PoPiCalcGain, EffBox::Theta, "", "Input not optional"},
      {EffMode::PoPiCalcGain, EffBox::Tcase, "-273.5", "Input value too low. Must be > -273"},
      {EffMode::PoPiCalcGain, EffBox::Tcase, "-273", nullptr},
      {EffMode::PoPiCalcGain, EffBox::Tcase, "2e300", "Input value too high.  Must be <  1E+300"},
      {EffMode::PoPiCalcGain, EffBox::Pout, "", "Input not optional"},
      {EffMode::PoPiCalcGain, EffBox::Pin, "4 dBm", "Input must be numeric value"},
      {EffMode::PoGainCalcPi, EffBox::Gain, "", "Input not optional"},
      {EffMode::PoGainCalcPi, EffBox::Pin, "", nullptr},
      {EffMode::PiGainCalcPo, EffBox::Gain, "-3e300", "Input value too low. Must be > -1E+300"},
      {EffMode::PiGainCalcPo, EffBox::Pout, "junk", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(static_cast<int>(c.mode)));
    // Gives the modes that read the gain a valid one, so the box named in the row is the only one
    // that can be refused.
    EffTexts t = WithEff(EffDefaults(), EffBox::Gain, "18.4");
    t = WithEff(t, c.box, c.text);
    const EffRun run = Run(t, c.mode);
    if (!c.message) {
      EXPECT_FALSE(run.bad);
      EXPECT_TRUE(run.status);
      continue;
    }
    // Has to stop the test here, because the next lines look inside run.bad.
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_FALSE(run.status);
    // A refusal comes before any result is produced, so not even the duty cycle, which could be
    // worked out from good boxes, is filled in.
    EXPECT_FALSE(run.DutyCycle || run.computed || run.Pv1 || run.Pdc || run.Pdiss || run.PAE || run.Tjn);
  }
  // The order: a bad period is reported before a bad current.
  const EffRun first = Run(WithEff(WithEff(EffDefaults(), EffBox::I1, "x"), EffBox::PulsePeriod, "0"));
  ASSERT_TRUE(first.bad);
  EXPECT_EQ(first.bad->box, EffBox::PulsePeriod);
  // The check itself shows nothing: the window flags the box.
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(AmpEfficiencyTest, ZeroThetaGivesTheCaseTemperatureAndBoundsPass) {
  // With no thermal resistance the dissipation adds nothing, and the junction equals the case even
  // at the lowest accepted temperature.
  EffRun run = Run(WithEff(WithEff(EffDefaults(), EffBox::Theta, "0"), EffBox::Tcase, "-273"));
  EXPECT_EQ(run.Tjn, std::string("-273."));
  // A width equal to the period is the upper bound and means continuous operation.
  run = Run(WithEff(EffDefaults(), EffBox::PulseWidth, "1"));
  EXPECT_EQ(run.DutyCycle, std::string("100.000"));
}

// ---------------------------------------------------------------------------
// The junction-temperature limit

TEST_F(AmpEfficiencyTest, CautionComparesTheWholeDegreesShownWithTheSettingItNames) {
  struct Case {
    const char* tcase;
    double limit;
    const char* tj;
    const char* caution;  // nullptr: normal
  };
  // Rounding comes before the comparison: 150.4 is shown as 150, which is not above 150, so no
  // caution appears. 150.5 rounds up to 151 and raises one. The limit itself is not rounded, as
  // 100 against 99.5 shows.
  const Case cases[] = {
      {"150.4", 150, "150.", nullptr},
      {"150.5", 150, "151.", "Caution: Tj > 150 \u00B0C. "},
      {"150.6", 150, "151.", "Caution: Tj > 150 \u00B0C. "},
      {"100", 99.5, "100.", "Caution: Tj > 99.5 \u00B0C. "},
      {"-40", -50, "-40.", "Caution: Tj > -50 \u00B0C. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tcase);
    // Calls the calculation directly because Run() would pass the shared limit instead of the one
    // in the row. Theta is 0, so the case temperature reaches the rounding unchanged.
    const EffRun run =
        RunEfficiencyCalc(EffMode::PoPiCalcGain,
                          WithEff(WithEff(EffDefaults(), EffBox::Theta, "0"), EffBox::Tcase, c.tcase), c.limit, fields);
    EXPECT_EQ(run.Tjn, std::string(c.tj));
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->panel1.text, c.caution ? c.caution : "Normal");
    EXPECT_EQ(run.status->panel1.light, c.caution ? "yel" : "grn");
  }
}

// ---------------------------------------------------------------------------
// Failures inside the calculation

TEST_F(AmpEfficiencyTest, StepsThatLeaveTheNumberRangeLightRedAndKeepLaterResults) {
  // The four flags tell how far the calculation got: a result worked out before the failing step
  // is present, and one that depends on it is empty.
  struct Case {
    const char* what;
    EffTexts texts;
    EffMode mode;
    int library;  // boxes the library showed itself
    bool pdcShown, pdissShown, simpleShown, tjShown;
  };
  // 5000 dBm would be 10 to the power 500 mW, while a double ends near 1.8e308.
  const EffTexts hugeOutput = WithEff(EffDefaults(), EffBox::Pout, "5000");
  // Failing dBm conversions bring one library message box; the failing products and quotients
  // bring none. In the "Pv1" row 1e300 * 1e10 is too large, so even the supply power is missing.
  // In the "Pdc underflow" row 1e-200 * 1e-200 becomes 0, which can be shown but not divided by.
  // In the "Tj" row 1e197 W times 1e300 is too large, after the efficiency has already been found.
  const Case cases[] = {
      // A power in dBm beyond any number of watts: never a 0 mW output under "Normal".
      {"Po", hugeOutput, EffMode::PoPiCalcGain, 1, true, false, false, false},
      {"Pi", WithEff(EffDefaults(), EffBox::Pin, "4000"), EffMode::PoPiCalcGain, 1, true, false, false, false},
      {"Po computed", WithEff(WithEff(EffDefaults(), EffBox::Pin, "3000"), EffBox::Gain, "1000"), EffMode::PiGainCalcPo,
       1, true, false, false, false},
      {"Pv1", WithEff(WithEff(EffDefaults(), EffBox::V1, "1e300"), EffBox::I1, "1e10"), EffMode::PoPiCalcGain, 0, false,
       false, false, false},
      {"Pdc underflow", WithEff(WithEff(EffDefaults(), EffBox::V1, "1e-200"), EffBox::I1, "1e-200"),
       EffMode::PoPiCalcGain, 0, true, true, false, false},
      {"Tj", WithEff(WithEff(WithEff(EffDefaults(), EffBox::V1, "1e100"), EffBox::I1, "1e100"), EffBox::Theta, "1e300"),
       EffMode::PoPiCalcGain, 0, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the boxes of the previous row, so that the count at the end belongs to this row alone.
    ui.Clear();
    const EffRun run = Run(c.texts, c.mode);
    ASSERT_FALSE(run.bad);
    // Duty cycle and the computed power or gain come before the steps that fail here, so they are
    // present in each row.
    EXPECT_TRUE(run.DutyCycle && run.computed);
    EXPECT_EQ(run.Pdc.has_value(), c.pdcShown);
    EXPECT_EQ(run.Pdiss.has_value(), c.pdissShown);
    EXPECT_EQ(run.SimpleEfficiency.has_value(), c.simpleShown);
    EXPECT_EQ(run.Tjn.has_value(), c.tjShown);
    ASSERT_TRUE(run.status);
    EXPECT_FALSE(run.status->panel1.visible);
    EXPECT_TRUE(run.status->panel2.visible);
    // The math error takes the second panel even in the underflow row, where the dissipation is
    // negative as well.
    EXPECT_EQ(run.status->panel2.text, "Unexpected math error (015). ");
    EXPECT_EQ(run.status->panel2.light, "red");
    EXPECT_FALSE(run.status->panel3.visible);
    EXPECT_FALSE(run.status->bannerVisible);
    EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
    EXPECT_EQ(static_cast<int>(ui.boxes().size()), c.library);
  }
}

TEST_F(AmpEfficiencyTest, DecimalCommaReadsAndWritesTheUsersSeparator) {
  // The separator is set in two places, the shared setting here and the set of texts below, and
  // this test keeps them equal.
  rafton::DecimalSep = ",";
  EffTexts t = EffDefaults();
  t.decimalSep = ",";
  t.pout = "22,4";
  t.pulseWidth = "0,5";
  t.gain = "junk";
  const EffRun run = Run(t);
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(run.computed, std::string("18,4"));
  // Half of a period of 1 is 50 %; the comma here is the decimal separator, followed by the usual
  // three places.
  EXPECT_EQ(run.DutyCycle, std::string("50,000"));
  EXPECT_EQ(run.Tjn.value_or("").back(), ',');
  EXPECT_NE(run.Pdiss.value_or("").find(','), std::string::npos);
  // The limit is passed as a number and must also appear with a comma. The junction is far above
  // it, at about 265 degrees with the case at 200.
  EXPECT_EQ(
      RunEfficiencyCalc(EffMode::PoPiCalcGain, WithEff(t, EffBox::Tcase, "200"), 137.5, fields).status->panel1.text,
      "Caution: Tj > 137,5 \u00B0C. ");
}

TEST(AmpEfficiencyTables, TimeUnitRowsAndModes) {
  const std::vector<std::pair<std::string, std::string>> expected = {{"second (s)", "s"},
                                                                     {"millisecond (ms)", "ms"},
                                                                     {"microsecond (us)", "us"},
                                                                     {"nanosecond (ns)", "ns"},
                                                                     {"picosecond (ps)", "ps"}};
  // Must hold before the loop, which indexes the rows by the expected count.
  ASSERT_EQ(TimeUnitRows().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(TimeUnitRows()[i].name, expected[i].first);
    EXPECT_EQ(TimeUnitCodeAt(static_cast<int>(i)), expected[i].second);
  }
  // An index outside the list, such as the -1 many list controls use for no selection, gives an
  // empty result and not a default unit.
  EXPECT_FALSE(TimeUnitCodeAt(-1));
  EXPECT_FALSE(TimeUnitCodeAt(5));
  EXPECT_EQ(EffModeAt(2), EffMode::PiGainCalcPo);
  EXPECT_FALSE(EffModeAt(3));
}

}  // namespace

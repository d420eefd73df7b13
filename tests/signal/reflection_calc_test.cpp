/*
 * Checks the reflection calculator at three levels: single conversions to and from rho, the status
 * built from the error and caution flags, and whole runs as started by Enter in a box. A run takes
 * the box texts and a ReflectionFields, and returns a refusal or a list of writes and statuses;
 * Screen lays those writes over the load defaults to give what a user would see. The fields carry
 * state between runs: a reflection entry stores rho and the transmitted share of power, and a
 * power entry splits by that share. Tests therefore take fresh fields wherever one case must not
 * affect the next.
 */
#include "signal/reflection_calc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "support/library_fixture.h"

using namespace rafton::signal;

namespace {

class ReflectionTest : public LibraryTest {
 protected:
  ReflectionFields f;

  // Unwraps a conversion result that must be a number. Text or an empty result adds a test failure
  // and gives -99, outside the range of rho, instead of letting std::get throw.
  double Number(const ReflValue& value) {
    EXPECT_TRUE(std::holds_alternative<double>(value));
    return std::holds_alternative<double>(value) ? std::get<double>(value) : -99.0;
  }
};

std::string ReflText(const ReflValue& value) {
  return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string("<not text>");
}

// A box's text among the window's texts.
std::string& TextOf(ReflTexts& texts, ReflBox box) { return texts[static_cast<std::size_t>(box)]; }
// The const form serves Screen's operator[], which only reads.
const std::string& TextOf(const ReflTexts& texts, ReflBox box) { return texts[static_cast<std::size_t>(box)]; }

// The box texts as the window shows them: the load defaults, then every
// write of a run over them.
struct Screen {
  // The box's enum value is the index here, so a text always belongs to the same box as the write
  // that names it.
  ReflTexts texts{};
  Screen() {
    TextOf(texts, ReflBox::Z0) = "50";
    TextOf(texts, ReflBox::Gamma) = "0.5";
    TextOf(texts, ReflBox::Pinc) = "0";
  }
  // Boxes without a write keep their text, which is how the typed entry survives a run exactly as
  // typed.
  void Apply(const ReflRun& run) {
    for (const ReflWrite& w : run.writes) TextOf(texts, w.box) = w.text;
  }
  const std::string& operator[](ReflBox box) const { return TextOf(texts, box); }
};

}  // namespace

// ---------------------------------------------------------------- conversions

TEST_F(ReflectionTest, ConversionsIntoRhoGiveTheWorkedValues) {
  // rho = (SWR - 1)/(SWR + 1), so 1 gives 0 and 3 gives 2/4 = 0.5.
  EXPECT_DOUBLE_EQ(Number(RhoFromSWR(std::string("1"), f)), 0.0);
  EXPECT_DOUBLE_EQ(Number(RhoFromSWR(std::string("3"), f)), 0.5);
  EXPECT_NEAR(Number(RhoFromReturnLoss(std::string("10"), f)), 0.316228, 5e-7);
  // A loss of 1 dB leaves 10^-0.1 = 0.794328 of the power, and rho is the root of the rest:
  // sqrt(0.205672) = 0.453510.
  EXPECT_NEAR(Number(RhoFromMismatchLoss(std::string("1"), f)), 0.453510, 5e-7);
  EXPECT_NEAR(Number(RhoFromTransCoeffMag(std::string("0.75"), f)), 0.5, 1e-15);
  // The positive dB form is the exact inverse of the transmission loss.
  EXPECT_NEAR(Number(RhoFromTransCoeffDB(Number(TransmissionCoeffdBFromRho(0.5, f)), f)), 0.5, 1e-15);
  // Loads on either side of Zs.
  EXPECT_NEAR(Number(RhoFromLoadResistance(std::string("25"), 50.0, f)), 1.0 / 3, 1e-15);
  // 100 ohms gives 50/150 and 25 ohms gives 25/75, the same 1/3. Rho here is a magnitude, so it
  // does not tell which side of Zs the load is on.
  EXPECT_NEAR(Number(RhoFromLoadResistance(std::string("100"), 50.0, f)), 1.0 / 3, 1e-15);
  EXPECT_NEAR(Number(RhoFromLoadConductance(std::string("0.01"), 50.0, f)), 1.0 / 3, 1e-15);
  // Zero conductance is an open circuit. It is answered with full reflection and does not fail as
  // a reciprocal of zero.
  EXPECT_DOUBLE_EQ(Number(RhoFromLoadConductance(std::string("0"), 50.0, f)), 1.0);
  EXPECT_FALSE(f.ErrorFlag);
}

TEST_F(ReflectionTest, ConversionsFromRhoAtTheWorkedValueAndThePoles) {
  struct Case {
    double rho;
    std::map<std::string, std::string> shown;  // each in its box's pattern
  };
  const Case cases[] = {
      {0.5,
       {{"Zl", "150.000"}, {"Yl", "0.00667"}, {"SWR", "3.00"}, {"RL", "6.021"}, {"Lmm", "1.249"}, {"Tmag", "0.750"},
        {"TdB", "1.249"}}},
      {0.0,
       {{"Zl", "50.000"}, {"Yl", "0.02000"}, {"SWR", "1.00"}, {"RL", " Infinite"}, {"Lmm", "0.000"}, {"Tmag", "1.000"},
        {"TdB", "0.000"}}},
      {1.0,
       {{"Zl", " Infinite"}, {"Yl", "0.00000"}, {"SWR", " Infinite"}, {"RL", "0.000"}, {"Lmm", " Infinite"},
        {"Tmag", "0.000"}, {"TdB", " Undefined"}}},
      // No tolerance at the pole: just below it everything is finite.
      {0.9999999,
       {{"Zl", "999999950.526"}, {"Yl", "0.00000"}, {"SWR", "19999999.01"}, {"RL", "0.000"}, {"Lmm", "66.990"},
        {"Tmag", "0.000"}, {"TdB", "66.990"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rho);
    // The load resistance and conductance scale with the impedance held in the fields, so it has
    // to be set before those conversions.
    f.SystemImpedance = 50.0;
    std::map<std::string, std::string> got = {
        {"Zl", ShownValue(LoadResistanceFromRho(c.rho, f), "0.000", ".")},
        {"Yl", ShownValue(LoadConductanceFromRho(c.rho, f), "0.00000", ".")},
        {"SWR", ShownValue(SWRfromRho(c.rho, f), "0.00", ".")},
        {"RL", ShownValue(ReturnLossFromRho(c.rho, f), "0.000", ".")},
        {"Lmm", ShownValue(MismatchLossFromRho(c.rho, f), "0.000", ".")},
        {"Tmag", ShownValue(TransmissionCoeffMagFromRho(c.rho, f), "0.000", ".")},
        {"TdB", ShownValue(TransmissionCoeffdBFromRho(c.rho, f), "0.000", ".")},
    };
    EXPECT_EQ(got, c.shown);
    // At a pole the answer is a text such as " Infinite". That is a valid result, so the error
    // flag stays down even for rho = 1.
    EXPECT_FALSE(f.ErrorFlag);
  }
  // Exact values behind the patterns.
  EXPECT_NEAR(Number(LoadConductanceFromRho(0.5, f)), 1.0 / 150, 1e-17);
  EXPECT_NEAR(Number(ReturnLossFromRho(0.5, f)), 6.0206, 5e-5);
  EXPECT_NEAR(Number(MismatchLossFromRho(0.5, f)), 1.2494, 5e-5);
  EXPECT_DOUBLE_EQ(Number(LoadConductanceFromRho(1.0, f)), 0.0);
  EXPECT_EQ(ReflText(ReturnLossFromRho(0.0, f)), kInfinite);
}

TEST_F(ReflectionTest, AFailedConversionRaisesTheErrorAndGivesNothing) {
  struct Case {
    const char* what;
    // Each case gets the fields by reference, so it can set its own impedance before converting.
    std::function<ReflValue(ReflectionFields&)> run;
  };
  const Case cases[] = {
      {"text that does not read", [](ReflectionFields& g) { return RhoFromSWR(std::string("abc"), g); }},
      {"SWR of -1: division by zero", [](ReflectionFields& g) { return RhoFromSWR(-1.0, g); }},
      {"negative loss: root of a negative", [](ReflectionFields& g) { return RhoFromMismatchLoss(-1.0, g); }},
      {"conductance below the double range's reciprocal",
       [](ReflectionFields& g) { return RhoFromLoadConductance(std::string("1e-310"), 50.0, g); }},
      {"load resistance beyond the doubles",
       [](ReflectionFields& g) {
         // 1e300 * 1.99999999 / 1e-8 is about 2e308, past the largest double of about 1.8e308.
         g.SystemImpedance = 1e300;
         return LoadResistanceFromRho(0.99999999, g);
       }},
      {"conductance of that resistance",
       [](ReflectionFields& g) {
         // The conductance fails together with the resistance it comes from; it is not reported as
         // a very small number or zero.
         g.SystemImpedance = 1e300;
         return LoadConductanceFromRho(0.99999999, g);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh fields make sure a raised flag comes from this case and not from an earlier one.
    ReflectionFields g;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c.run(g)));
    EXPECT_TRUE(g.ErrorFlag);
    // An empty result is shown as an empty text, so a failed output blanks its box.
    EXPECT_EQ(ShownValue(std::monostate{}, "0.000", "."), "");
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// ---------------------------------------------------------------- status

TEST_F(ReflectionTest, ErrMessageShowsOnePanelAndClearsBothFlags) {
  struct Case {
    bool error, caution;
    // An error belongs on panel 2 and outranks a caution; normal and caution share panel 1.
    int panel;
    const char* text;
    const char* light;
    bool sound;
    bool banner;
  };
  const Case cases[] = {
      {false, false, 1, kReflNormal, "grn", false, true},
      {false, true, 1, kReflCaution, "yel", true, false},
      {true, false, 2, kReflError, "red", true, false},
      {true, true, 2, kReflError, "red", true, false},
  };
  for (const Case& c : cases) {
    f.ErrorFlag = c.error;
    f.CautionFlag = c.caution;
    const ReflStatus s = ErrMessage(f);
    const rafton::PanelShown& shown = c.panel == 1 ? s.panel1 : s.panel2;
    const rafton::PanelShown& other = c.panel == 1 ? s.panel2 : s.panel1;
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.light, c.light);
    // The red panel goes as soon as a state without error follows, and a
    // "Normal" never stands beside it.
    EXPECT_FALSE(other.visible);
    EXPECT_EQ(s.sounds, c.sound ? std::vector<std::string>{"ding.wav"} : std::vector<std::string>{});
    EXPECT_EQ(s.bannerVisible, c.banner);
    // ErrMessage uses the flags up. A flag left standing would colour the status of the next run
    // as well.
    EXPECT_FALSE(f.ErrorFlag || f.CautionFlag);
  }
  EXPECT_EQ(std::string(kReflCaution), "Mathematically correct but extreme values or undefined results. ");
  EXPECT_EQ(std::string(kReflError), "Unexpected result - check input data ");
}

// ---------------------------------------------------------------- reflection entries

TEST_F(ReflectionTest, EnterInEachReflectionBoxFillsTheOthers) {
  struct Case {
    ReflBox box;
    const char* typed;
    // Gamma, Zload, Yload, SWR, RL, Lmm, Tmag, TdB as shown afterwards.
    std::vector<std::string> shown;
    // The light can't be read off the outputs alone. An SWR of 1 and a conductance of 0.02 both
    // show an infinite return loss, yet the first is yellow and the second green.
    const char* light;
  };
  // For SWR 2, rho = 1/3, so Zl = 50 * (4/3)/(2/3) = 100 and Tmag = 1 - 1/9 = 0.889. Entries that
  // give only a magnitude show the load above Zs. At a load of zero ohms RL and Tmag read "0",
  // where Gamma 1 shows them as "0.000", so the two paths are kept apart in the table.
  const Case cases[] = {
      {ReflBox::Gamma, "0.5", {"0.5", "150.000", "0.00667", "3.00", "6.021", "1.249", "0.750", "1.249"}, "grn"},
      {ReflBox::Gamma, "1", {"1", " Infinite", "0.00000", " Infinite", "0.000", " Infinite", "0.000", " Undefined"}, "yel"},
      {ReflBox::Gamma, "0", {"0", "50.000", "0.02000", "1.00", " Infinite", "0.000", "1.000", "0.000"}, "yel"},
      {ReflBox::SWR, "2", {"0.333", "100.000", "0.01000", "2", "9.542", "0.512", "0.889", "0.512"}, "grn"},
      {ReflBox::SWR, "1", {"0.000", "50.000", "0.02000", "1", " Infinite", "0.000", "1.000", "0.000"}, "yel"},
      {ReflBox::RL, "6.0206", {"0.500", "150.000", "0.00667", "3.00", "6.0206", "1.249", "0.750", "1.249"}, "grn"},
      {ReflBox::RL, "0", {"1.000", " Infinite", "0.00000", " Infinite", "0", " Infinite", "0.000", " Undefined"}, "yel"},
      {ReflBox::Lmm, "1", {"0.454", "132.986", "0.00752", "2.66", "6.868", "1", "0.794", "1.000"}, "grn"},
      {ReflBox::Tmag, "0.75", {"0.500", "150.000", "0.00667", "3.00", "6.021", "1.249", "0.75", "1.249"}, "grn"},
      {ReflBox::TdB, "1.249", {"0.500", "149.973", "0.00667", "3.00", "6.022", "1.249", "0.750", "1.249"}, "grn"},
      // The typed resistance stays; Yl is its own reciprocal.
      {ReflBox::Zload, "25", {"0.333", "25", "0.04000", "2.00", "9.542", "0.512", "0.889", "0.512"}, "grn"},
      // The matched load typed as the Zs box's text is a caution; typed
      // otherwise it is not.
      {ReflBox::Zload, "50", {"0.000", "50", "0.02000", "1.00", " Infinite", "0.000", "1.000", "0.000"}, "yel"},
      {ReflBox::Zload, "50.0", {"0.000", "50.0", "0.02000", "1.00", " Infinite", "0.000", "1.000", "0.000"}, "grn"},
      {ReflBox::Zload, "0", {"1.000", "0", " Infinite", " Infinite", "0", " Infinite", "0", " Undefined"}, "yel"},
      {ReflBox::Yload, "0", {"1.000", " Infinite", "0", " Infinite", "0", " Infinite", "0", " Undefined"}, "yel"},
      {ReflBox::Yload, "0.02", {"0.000", "50.000", "0.02", "1.00", " Infinite", "0.000", "1.000", "0.000"}, "grn"},
      // A conductance above 1/Zs is a load below Zs: Zl is the typed
      // conductance's own reciprocal, not the root above Zs.
      {ReflBox::Yload, "0.04", {"0.333", "25.000", "0.04", "2.00", "9.542", "0.512", "0.889", "0.512"}, "grn"},
  };
  // This must stay in the order of the shown column above, since the two lists are compared place
  // by place.
  const ReflBox order[] = {ReflBox::Gamma, ReflBox::Zload, ReflBox::Yload, ReflBox::SWR,
                           ReflBox::RL,    ReflBox::Lmm,   ReflBox::Tmag,  ReflBox::TdB};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(static_cast<int>(c.box)));
    ReflectionFields g = FieldsAtLoad();
    Screen screen;
    // The entry goes in over the load defaults, so the Zs box still reads 50 when the run compares
    // or uses it.
    TextOf(screen.texts, c.box) = c.typed;
    const ReflRun run = RunReflectionEnter(c.box, screen.texts, g);
    ASSERT_FALSE(run.bad);
    for (const ReflWrite& w : run.writes) EXPECT_NE(w.box, c.box) << "the typed box is never rewritten";
    screen.Apply(run);
    std::vector<std::string> shown;
    for (ReflBox b : order) shown.push_back(screen[b]);
    EXPECT_EQ(shown, c.shown);
    ASSERT_EQ(run.statuses.size(), 1u);
    const ReflStatus& s = run.statuses[0];
    EXPECT_EQ(s.panel1.light, c.light);
    EXPECT_FALSE(s.panel2.visible);
    // The entry also leaves the load in the fields, where a later power entry finds it: rho = 0.5
    // gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(g.PowerTransCoeff, 1 - g.CurrentRho * g.CurrentRho, 1e-15);
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty()) << "a run plays nothing itself; the window plays its status";
}

TEST_F(ReflectionTest, OutputsAreWrittenInTheirOrder) {
  Screen screen;
  TextOf(screen.texts, ReflBox::RL) = "10";
  ReflectionFields g = FieldsAtLoad();
  const ReflRun run = RunReflectionEnter(ReflBox::RL, screen.texts, g);
  std::vector<ReflBox> boxes;
  for (const ReflWrite& w : run.writes) boxes.push_back(w.box);
  // Seven writes for eight boxes, as the typed RL is left out. Comparing the whole list also
  // catches a box written twice.
  EXPECT_EQ(boxes, (std::vector<ReflBox>{ReflBox::Gamma, ReflBox::Zload, ReflBox::Yload, ReflBox::SWR, ReflBox::Lmm,
                                         ReflBox::Tmag, ReflBox::TdB}));
}

TEST_F(ReflectionTest, ABadEntryIsRefusedWithItsMessageAndChangesNothing) {
  struct Case {
    ReflBox box;
    const char* typed;
    const char* message;
  };
  // The limits are inclusive even where the message reads "<" or ">": Gamma 1 and SWR 1 are taken
  // in the entry test above.
  const Case cases[] = {
      {ReflBox::Gamma, "1.5", "Input value too high.  Must be <  1"},
      {ReflBox::Gamma, "-0.1", "Input value too low. Must be > or =  0"},
      {ReflBox::Gamma, "abc", "Input must be numeric value"},
      {ReflBox::Gamma, "", "Input not optional"},
      {ReflBox::SWR, "0.5", "Input value too low. Must be >  1"},
      {ReflBox::Tmag, "1.01", "Input value too high.  Must be <  1"},
      {ReflBox::RL, "2e300", "Input value too high.  Must be <  1E+300"},
      {ReflBox::Zload, "-1", "Input value too low. Must be > or =  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ReflectionFields g = FieldsAtLoad();
    Screen screen;
    TextOf(screen.texts, c.box) = c.typed;
    const ReflRun run = RunReflectionEnter(c.box, screen.texts, g);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_TRUE(run.writes.empty() && run.statuses.empty());
    // The load from before the refused entry stays in force; 0.5 is the value set by FieldsAtLoad.
    EXPECT_DOUBLE_EQ(g.CurrentRho, 0.5);
  }
}

TEST_F(ReflectionTest, AFailedConversionLeavesTheBoxesAndTheLoadAsTheyWere) {
  ReflectionFields g = FieldsAtLoad();
  Screen screen;
  // This text is a number within the box's limits, so it is not refused. It fails later, in the
  // conversion, because 1/1e-310 exceeds the doubles; hence a red status and no message for the
  // box.
  TextOf(screen.texts, ReflBox::Yload) = "1e-310";
  const ReflRun run = RunReflectionEnter(ReflBox::Yload, screen.texts, g);
  EXPECT_FALSE(run.bad);
  EXPECT_TRUE(run.writes.empty()) << "never filled in as a perfect match";
  ASSERT_EQ(run.statuses.size(), 1u);
  EXPECT_TRUE(run.statuses[0].panel2.visible);
  EXPECT_EQ(run.statuses[0].panel2.light, "red");
  EXPECT_EQ(run.statuses[0].sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_DOUBLE_EQ(g.CurrentRho, 0.5);
  // Rho and the power share must stay a matching pair. If one changed without the other, power
  // entries would split for a different load than the one shown.
  EXPECT_DOUBLE_EQ(g.PowerTransCoeff, 0.75);
}

TEST_F(ReflectionTest, AnOutputThatCannotBeComputedIsBlankUnderTheRedLight) {
  ReflectionFields g = FieldsAtLoad();
  // Unlike a failed entry, this rho is accepted. Only the outputs that depend on the huge
  // impedance fail, so the remaining boxes are still filled.
  g.SystemImpedance = 1e300;
  Screen screen;
  TextOf(screen.texts, ReflBox::Gamma) = "0.99999999";
  const ReflRun run = RunReflectionEnter(ReflBox::Gamma, screen.texts, g);
  screen.Apply(run);
  EXPECT_EQ(screen[ReflBox::Zload], "");
  EXPECT_EQ(screen[ReflBox::Yload], "");
  // The exact quotient is 199999999. In doubles 1 - 0.99999999 comes out near 1.000000005e-8, and
  // that small excess takes one off the result.
  EXPECT_EQ(screen[ReflBox::SWR], "199999998.00");
  ASSERT_EQ(run.statuses.size(), 1u);
  EXPECT_EQ(run.statuses[0].panel2.text, kReflError);
  EXPECT_FALSE(run.statuses[0].panel1.visible);
}

TEST_F(ReflectionTest, ZsIsTakenOnlyWhenItPassesItsCheck) {
  ReflectionFields g = FieldsAtLoad();
  // The Zs box as typed, the others as they are at load.
  auto zsLostFocus = [&g](const char* typed) {
    // The fields are captured by reference, so an accepted Zs carries over to the following calls
    // while the texts start anew each time.
    Screen typing;
    TextOf(typing.texts, ReflBox::Z0) = typed;
    return RunZsLostFocus(typing.texts, g);
  };
  EXPECT_DOUBLE_EQ(g.SystemImpedance, 50.0);
  // An empty result means the value was taken; a refusal carries the box and its message.
  EXPECT_FALSE(zsLostFocus("75"));
  EXPECT_DOUBLE_EQ(g.SystemImpedance, 75.0);
  for (const auto& [typed, message] : {std::pair{"0", "Input cannot be zero"},
                                       std::pair{"-5", "Input value too low. Must be >  0"},
                                       std::pair{"x", "Input must be numeric value"}}) {
    const auto bad = zsLostFocus(typed);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->box, ReflBox::Z0);
    EXPECT_EQ(bad->message, message);
    // 75 is the last accepted value. A refused text neither clears it nor brings back the 50 from
    // load.
    EXPECT_DOUBLE_EQ(g.SystemImpedance, 75.0);
  }
  // The new Zs is used by the next Enter.
  Screen screen;
  TextOf(screen.texts, ReflBox::Gamma) = "0.5";
  screen.Apply(RunReflectionEnter(ReflBox::Gamma, screen.texts, g));
  // 75 * 1.5/0.5 = 225. This screen's Zs box still reads 50, so the result shows that the
  // resistance is worked from the stored impedance, not from the box.
  EXPECT_EQ(screen[ReflBox::Zload], "225.000");
}

// ---------------------------------------------------------------- powers

TEST_F(ReflectionTest, TheUnitListAndItsDbUnits) {
  std::vector<std::string> codes(PowerUnitCodes().begin(), PowerUnitCodes().end());
  EXPECT_EQ(codes, (std::vector<std::string>{"dBm", "dBW", "dBmV", "pW", "nW", "uW", "mW", "W", "kW"}));
  // The dB units are the first three of the list, so the index alone decides what is expected
  // here.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(IsDbPowerUnit(codes[i]), i < 3) << codes[i];
  EXPECT_EQ(PowerUnitCodeAt(0), "dBm");
  EXPECT_EQ(PowerUnitCodeAt(9), std::nullopt);
  // An index below zero or past the last unit gives no code instead of reading outside the list.
  EXPECT_EQ(PowerUnitCodeAt(-1), std::nullopt);
}

TEST_F(ReflectionTest, ThePowerSplitStartsFromTheLoadTheWindowShows) {
  ReflectionFields g = FieldsAtLoad();
  EXPECT_DOUBLE_EQ(g.CurrentRho, 0.5);
  EXPECT_DOUBLE_EQ(g.PowerTransCoeff, 0.75);
  Screen screen;
  // No reflection entry has run yet, so the split rests on the 0.75 from load: 0 dBm less 1.249 is
  // transmitted, and 10*log10(0.25) = -6.021 is reflected.
  const ReflRun run = RunPowerEnter(ReflBox::Pinc, screen.texts, g);
  screen.Apply(run);
  EXPECT_EQ(screen[ReflBox::Ptran], "-1.249");
  EXPECT_EQ(screen[ReflBox::Prefl], "-6.021");
  ASSERT_EQ(run.statuses.size(), 1u);
  EXPECT_EQ(run.statuses[0].panel1.text, kReflNormal);
}

TEST_F(ReflectionTest, PowerSplitInEveryUnit) {
  struct Case {
    const char* unit;
    ReflBox box;
    const char* typed;
    const char* pinc;
    const char* prefl;
    const char* ptran;
  };
  // T = 0.75 throughout: Pt = 3/4 Pi, Pr = 1/4 Pi.
  const Case cases[] = {
      {"dBm", ReflBox::Pinc, "0", "0", "-6.021", "-1.249"},
      {"dBW", ReflBox::Pinc, "0", "0", "-6.021", "-1.249"},
      {"dBmV", ReflBox::Pinc, "0", "0", "-6.021", "-1.249"},
      {"dBm", ReflBox::Ptran, "10", "11.249", "5.229", "10"},
      {"dBm", ReflBox::Prefl, "0", "6.021", "0", "4.771"},
      {"dBW", ReflBox::Ptran, "-1000", "-998.751", "-1004.771", "-1000"},
      {"dBmV", ReflBox::Prefl, "1000", "1006.021", "1000", "1004.771"},
      {"pW", ReflBox::Pinc, "1", "1", "0.250", "0.750"},
      {"nW", ReflBox::Pinc, "4", "4", "1.000", "3.000"},
      {"uW", ReflBox::Ptran, "3", "4.000", "1.000", "3"},
      {"mW", ReflBox::Pinc, "1", "1", "0.250", "0.750"},
      {"mW", ReflBox::Ptran, "0.75", "1.000", "0.250", "0.75"},
      {"mW", ReflBox::Prefl, "0.25", "1.000", "0.25", "0.750"},
      {"W", ReflBox::Prefl, "1", "4.000", "1", "3.000"},
      {"kW", ReflBox::Pinc, "1e300", "1e300", "2.500E+299", "7.500E+299"},
      {"kW", ReflBox::Pinc, "0", "0", "0.000", "0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.typed);
    ReflectionFields g = FieldsAtLoad();
    // The unit is read from the fields, and typed and computed powers share it, so nothing is
    // converted between boxes on the screen.
    g.PowerUnitCode = c.unit;
    Screen screen;
    TextOf(screen.texts, c.box) = c.typed;
    const ReflRun run = RunPowerEnter(c.box, screen.texts, g);
    ASSERT_FALSE(run.bad) << run.bad->message;
    screen.Apply(run);
    EXPECT_EQ(screen[ReflBox::Pinc], c.pinc);
    EXPECT_EQ(screen[ReflBox::Prefl], c.prefl);
    EXPECT_EQ(screen[ReflBox::Ptran], c.ptran);
    ASSERT_EQ(run.statuses.size(), 1u);
    EXPECT_EQ(run.statuses[0].panel1.text, kReflNormal);
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty());
}

TEST_F(ReflectionTest, AllOrNothingReflectedNeverShowsAZeroPowerAsALevel) {
  struct Case {
    double t;
    const char* unit;
    ReflBox box;
    const char* typed;
    const char* pinc;
    const char* prefl;
    const char* ptran;
    const char* light;  // "" when the status is not touched
  };
  const Case cases[] = {
      // Matched: nothing reflected.
      {1.0, "dBm", ReflBox::Pinc, "10", "10", "None", "10", ""},
      {1.0, "mW", ReflBox::Pinc, "5", "5", "0.000", "5.000", "grn"},
      {1.0, "dBm", ReflBox::Ptran, "10", "10.000", "None", "10", "grn"},
      {1.0, "dBW", ReflBox::Ptran, "-3", "-3.000", "None", "-3", "grn"},
      // A reflected power while nothing is reflected fits no split.
      {1.0, "dBm", ReflBox::Prefl, "3", "", "3", "", "yel"},
      {1.0, "mW", ReflBox::Prefl, "3", "", "3", "", "yel"},
      // Open or short: nothing transmitted.
      {0.0, "dBm", ReflBox::Pinc, "7", "7", "7", "None", ""},
      {0.0, "dBm", ReflBox::Prefl, "3", "3", "3", "None", ""},
      {0.0, "mW", ReflBox::Prefl, "2", "2.000", "2", "0.000", "grn"},
      {0.0, "mW", ReflBox::Pinc, "2", "2", "2.000", "0.000", "grn"},
      {0.0, "dBmV", ReflBox::Ptran, "10", "Undefined", "Undefined", "None", "yel"},
      {0.0, "mW", ReflBox::Ptran, "10", "Undefined", "Undefined", "0", "yel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.typed + " T=" + std::to_string(c.t));
    ReflectionFields g = FieldsAtLoad();
    // Only the share is changed, and rho stays at 0.5. The expected splits hold all the same,
    // because a power run goes by PowerTransCoeff.
    g.PowerTransCoeff = c.t;
    g.PowerUnitCode = c.unit;
    Screen screen;
    // All three boxes start with a number, so an expected blank or "None" can only come from a
    // write of the run.
    for (ReflBox b : {ReflBox::Pinc, ReflBox::Prefl, ReflBox::Ptran}) TextOf(screen.texts, b) = c.typed;
    const ReflRun run = RunPowerEnter(c.box, screen.texts, g);
    ASSERT_FALSE(run.bad);
    screen.Apply(run);
    EXPECT_EQ(screen[ReflBox::Pinc], c.pinc);
    EXPECT_EQ(screen[ReflBox::Prefl], c.prefl);
    EXPECT_EQ(screen[ReflBox::Ptran], c.ptran);
    // An empty light stands for a run that returns no status at all, which differs from one that
    // returns "Normal".
    if (*c.light) {
      ASSERT_EQ(run.statuses.size(), 1u);
      EXPECT_EQ(run.statuses[0].panel1.light, c.light);
    } else {
      EXPECT_TRUE(run.statuses.empty());
    }
  }
  // No zero reached the logarithm.
  EXPECT_TRUE(ui.waves().empty());
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ReflectionTest, PowerChecksFollowTheUnit) {
  struct Case {
    const char* unit;
    ReflBox box;
    const char* typed;
    const char* message;  // "" when taken
  };
  // Both dB limits are inclusive, and zero is an ordinary level in dB. In linear units a zero
  // incident power is taken, but a zero reflected or transmitted power is refused.
  const Case cases[] = {
      {"dBm", ReflBox::Pinc, "-1000", ""},
      {"dBm", ReflBox::Pinc, "1000", ""},
      {"dBm", ReflBox::Pinc, "1000.5", "Input value too high.  Must be <  1000"},
      {"dBW", ReflBox::Ptran, "-1000.5", "Input value too low. Must be > -1000"},
      {"dBm", ReflBox::Prefl, "0", ""},
      {"mW", ReflBox::Pinc, "0", ""},
      {"mW", ReflBox::Prefl, "0", "Input cannot be zero"},
      {"W", ReflBox::Ptran, "0", "Input cannot be zero"},
      {"mW", ReflBox::Pinc, "-1", "Input value too low. Must be > or =  0"},
      // What a zero power in dB shows is no number to type back.
      {"dBm", ReflBox::Pinc, "None", "Input must be numeric value"},
      {"dBm", ReflBox::Ptran, "", "Input not optional"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.typed);
    ReflectionFields g = FieldsAtLoad();
    g.PowerUnitCode = c.unit;
    Screen screen;
    TextOf(screen.texts, c.box) = c.typed;
    const ReflRun run = RunPowerEnter(c.box, screen.texts, g);
    if (*c.message) {
      ASSERT_TRUE(run.bad);
      EXPECT_EQ(run.bad->box, c.box);
      EXPECT_EQ(run.bad->message, c.message);
      EXPECT_TRUE(run.writes.empty() && run.statuses.empty());
    } else {
      EXPECT_FALSE(run.bad);
    }
  }
}

TEST_F(ReflectionTest, APowerBeyondTheDoublesIsBlankUnderTheCaution) {
  ReflectionFields g = FieldsAtLoad();
  g.PowerTransCoeff = 1 - 1e-16;  // almost nothing reflected
  g.PowerUnitCode = "kW";
  Screen screen;
  // 1e300 kW is 1e303 W. The double nearest to 1 - 1e-16 leaves a reflected share of about
  // 1.1e-16, so the incident power would be near 9e318 W, beyond the doubles.
  TextOf(screen.texts, ReflBox::Prefl) = "1e300";
  // Filled beforehand so that a missing write would show up as a leftover 1.
  TextOf(screen.texts, ReflBox::Pinc) = "1";
  const ReflRun run = RunPowerEnter(ReflBox::Prefl, screen.texts, g);
  screen.Apply(run);
  EXPECT_EQ(screen[ReflBox::Pinc], "") << "never the stale incident power";
  EXPECT_EQ(screen[ReflBox::Ptran], "");
  ASSERT_EQ(run.statuses.size(), 1u);
  // This overflow is reported as a caution on panel 1, not as the red error a failed conversion
  // gives.
  EXPECT_EQ(run.statuses[0].panel1.text, kReflCaution);
  // The typed power is kept in watts, 1e300 * 1000, even though the split could not be completed.
  EXPECT_DOUBLE_EQ(g.ReflectedPowerW, 1e303);
}

#include "signal/intercept_calc.h"

#include <gtest/gtest.h>

#include <string>

#include "library/shared_state.h"

using namespace rafton::signal;

namespace {

std::size_t I(LevelBox box) { return static_cast<std::size_t>(box); }
std::size_t I(GraphBox box) { return static_cast<std::size_t>(box); }

// The window as it opens: gain 13.6, OIP3 24.1 given at the output, the tone
// -30 given at the input, the IM at the output to be calculated, the graph at
// the output.
IntermodsInput StartState() {
  IntermodsInput in;
  in.gain = "13.6";
  in.boxes[I(LevelBox::OIP3)] = {"24.1", true, true};
  in.boxes[I(LevelBox::IIP3)] = {"", false, false};
  in.boxes[I(LevelBox::IM1in)] = {"", false, false};
  in.boxes[I(LevelBox::IM1out)] = {"", false, true};
  in.boxes[I(LevelBox::Psig1In)] = {"-30", true, true};
  in.boxes[I(LevelBox::Psig1Out)] = {"", false, false};
  in.ip3AtInput = false;
  in.signalAtInput = true;
  in.imAtInput = false;
  in.graphAtInput = false;
  in.quantity = Quantity::IMLevel;
  return in;
}

// Makes the given box the one shown of its pair, with its state and text.
void Show(IntermodsInput& in, LevelBox box, const std::string& text, bool given) {
  const Quantity q = QuantityOf(box);
  const LevelBox other = box == InputBox(q) ? OutputBox(q) : InputBox(q);
  in.boxes[I(other)].shown = false;
  in.boxes[I(box)] = {text, given, true};
  const bool atInput = box == InputBox(q);
  switch (q) {
    case Quantity::IP3: in.ip3AtInput = atInput; break;
    case Quantity::IMLevel: in.imAtInput = atInput; break;
    case Quantity::PsigLevel: in.signalAtInput = atInput; break;
  }
}

class InterceptCalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rafton::DecimalSep = ".";
    rafton::LastErrorText.clear();
  }
  IntermodsFields fields;
};

}  // namespace

TEST(InterceptFormulas, ReferToTheOutputAndBack) {
  // Equal tones: OIP3 = (3 Sig - IM) / 2, IM = 3 Sig - 2 OIP3, Sig = (2 OIP3 + IM) / 3 at the output.
  EXPECT_DOUBLE_EQ(IMlarge(false, -30, -30, true, 24.1, false, 13.6), -97.4);
  EXPECT_DOUBLE_EQ(IMlarge(true, -30, -30, true, 24.1, false, 13.6), -111.0);
  EXPECT_DOUBLE_EQ(IMlarge(false, -30, -30, true, 10.5, true, 13.6), -97.4);
  EXPECT_DOUBLE_EQ(SigLarge(true, 24.1, false, -97.4, 99.0, false, 13.6), -30.0);  // IM2 takes no part
  EXPECT_DOUBLE_EQ(SigLarge(false, 10.5, true, -111.0, -111.0, true, 13.6), -16.4);
  EXPECT_DOUBLE_EQ(IP3(false, -30, -30, true, -97.4, -97.4, false, 13.6), 24.1);
  EXPECT_DOUBLE_EQ(IP3(true, -30, -30, true, -97.4, -97.4, false, 13.6), 10.5);
  // Unequal tones are not computed by the tone and product forms.
  EXPECT_EQ(IMlarge(false, -30, -31, false, 20, false, 0), 0.0);
  EXPECT_EQ(IMsmall(false, -30, -31, false, 20, false, 0), 0.0);
  EXPECT_EQ(SigSmall(false, 20, -30, -31, false, -90, -91, false, 0), 0.0);
}

TEST(InterceptFormulas, UnequalTonesAndProducts) {
  struct Case {
    double sig1, sig2, im1, im2, ip3;
  };
  // S moves a third of the way from the stronger tone; M by the table of
  // which product and which tone are the larger.
  const Case cases[] = {
      {-10, -13, -60, -70, (3 * -11.0 - (-11.0 + 10 - 60)) / 2},  // IM1 > IM2, Sig1 > Sig2
      {-13, -10, -60, -70, (3 * -11.0 - (-11.0 + 13 - 70)) / 2},  // IM1 > IM2, Sig1 < Sig2
      {-10, -13, -70, -60, (3 * -11.0 - (-11.0 + 13 - 70)) / 2},  // IM1 < IM2, Sig1 > Sig2
      {-13, -10, -70, -60, (3 * -11.0 - (-11.0 + 10 - 60)) / 2},  // IM1 < IM2, Sig1 < Sig2
      {-10, -10, -70, -60, 3 * -10.0 / 2},                         // unequal products, equal tones: M = 0
      {-10, -13, -60, -60, (3 * -11.0 + 60) / 2},                  // equal products: M = IM1
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(IP3(false, c.sig1, c.sig2, false, c.im1, c.im2, false, 0), c.ip3)
        << c.sig1 << " " << c.sig2 << " " << c.im1 << " " << c.im2;
  }
}

TEST_F(InterceptCalcTest, WorkedResultsToFifteenDigits) {
  struct Case {
    const char* name;
    void (*setup)(IntermodsInput&);
    LevelBox resultBox;
    const char* result;
    const char* graph[4];  // IP3, Sig, IM dBm, IM dBc
  };
  const Case cases[] = {
      {"start-up, output graph", [](IntermodsInput&) {}, LevelBox::IM1out, "-97.4", {"24.1", "-16.4", "-97.4", "-81"}},
      {"start-up, input graph", [](IntermodsInput& in) { in.graphAtInput = true; }, LevelBox::IM1out, "-97.4",
       {"10.5", "-30", "-111", "-81"}},
      {"IP3 at the output",
       [](IntermodsInput& in) {
         in.quantity = Quantity::IP3;
         Show(in, LevelBox::OIP3, "", false);
         Show(in, LevelBox::IM1out, "-97.4", true);
       },
       LevelBox::OIP3, "24.1", {"24.1", "-16.4", "-97.4", "-81"}},
      {"IP3 at the input",
       [](IntermodsInput& in) {
         in.quantity = Quantity::IP3;
         Show(in, LevelBox::IIP3, "", false);
         Show(in, LevelBox::IM1out, "-97.4", true);
       },
       LevelBox::IIP3, "10.5", {"24.1", "-16.4", "-97.4", "-81"}},
      {"tone at the input",
       [](IntermodsInput& in) {
         in.quantity = Quantity::PsigLevel;
         Show(in, LevelBox::Psig1In, "", false);
         Show(in, LevelBox::IM1out, "-97.4", true);
       },
       LevelBox::Psig1In, "-30", {"24.1", "-16.4", "-97.4", "-81"}},
      {"tone at the output",
       [](IntermodsInput& in) {
         in.quantity = Quantity::PsigLevel;
         Show(in, LevelBox::Psig1Out, "", false);
         Show(in, LevelBox::IM1out, "-97.4", true);
       },
       LevelBox::Psig1Out, "-16.4", {"24.1", "-16.4", "-97.4", "-81"}},
      {"tone equal to the intercept", [](IntermodsInput& in) { Show(in, LevelBox::Psig1Out, "24.1", true); },
       LevelBox::IM1out, "24.1", {"24.1", "24.1", "24.1", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntermodsInput in = StartState();
    c.setup(in);
    const IntermodsRun run = RunCalcIntermods(in, fields);
    ASSERT_FALSE(run.bad);
    ASSERT_TRUE(run.resultBox);
    EXPECT_EQ(*run.resultBox, c.resultBox);
    EXPECT_EQ(run.resultText, c.result);
    for (GraphBox g : {GraphBox::IP3, GraphBox::Psig1, GraphBox::IM1dBm, GraphBox::IM1dBc}) {
      ASSERT_TRUE(run.graph[I(g)]);
      EXPECT_EQ(*run.graph[I(g)], c.graph[I(g)]);
    }
    ASSERT_TRUE(run.status);
    EXPECT_TRUE(run.status->panel1.visible);
    EXPECT_EQ(run.status->panel1.text, "Normal");
    EXPECT_EQ(run.status->panel1.light, "grn");
    EXPECT_FALSE(run.status->panel3.visible);
    EXPECT_TRUE(run.status->bannerVisible);
    EXPECT_TRUE(run.status->sounds.empty());
  }
}

TEST_F(InterceptCalcTest, ToneAboveTheInterceptRaisesTheCaution) {
  IntermodsInput in = StartState();
  in.boxes[I(LevelBox::Psig1In)].text = "20";
  const IntermodsRun run = RunCalcIntermods(in, fields);
  EXPECT_EQ(run.resultText, "52.6");
  EXPECT_EQ(*run.graph[I(GraphBox::Psig1)], "33.6");
  EXPECT_EQ(*run.graph[I(GraphBox::IM1dBc)], "19");
  // Both cautions hold; the second text replaces the first.
  EXPECT_TRUE(fields.CautionFlag);
  EXPECT_EQ(fields.CautionText, kIMAboveSignal);
  EXPECT_TRUE(run.status->panel1.visible);
  EXPECT_EQ(run.status->panel1.text, kIMAboveSignal);
  EXPECT_EQ(run.status->panel1.light, "yel");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(run.status->bannerVisible);
}

TEST_F(InterceptCalcTest, ChecksTheGainAndTheShownGivenBoxes) {
  struct Case {
    const char* text;
    bool passes;
    const char* message;
  };
  const Case cases[] = {
      {"-300", true, ""},
      {"0", true, ""},
      {"300", true, ""},
      {"300.5", false, "Input value too high.  Must be <  300"},
      {"-300.5", false, "Input value too low. Must be > -300"},
      {"", false, "Input not optional"},
      {"abc", false, "Input must be numeric value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int which = 0; which < 2; ++which) {
      IntermodsInput in = StartState();
      if (which == 0) in.gain = c.text;
      else in.boxes[I(LevelBox::Psig1In)].text = c.text;
      const IntermodsRun run = RunCalcIntermods(in, fields);
      EXPECT_EQ(!run.bad, c.passes);
      if (c.passes) continue;
      EXPECT_EQ(run.bad->message, c.message);
      if (which == 0) EXPECT_FALSE(run.bad->box);
      else EXPECT_EQ(run.bad->box, LevelBox::Psig1In);
      // Nothing is written and no status is shown.
      EXPECT_FALSE(run.resultBox);
      EXPECT_FALSE(run.status);
      for (const auto& g : run.graph) EXPECT_FALSE(g);
    }
  }
  // The boxes are checked in their order: OIP3 before the tone.
  IntermodsInput in = StartState();
  in.boxes[I(LevelBox::OIP3)].text = "x";
  in.boxes[I(LevelBox::Psig1In)].text = "";
  EXPECT_EQ(RunCalcIntermods(in, fields).bad->box, LevelBox::OIP3);
}

TEST_F(InterceptCalcTest, AHiddenGivenBoxNeverBlocksNorReddens) {
  // Both boxes of every given pair are editable once the quantity changed;
  // the hidden ones may be empty, hold no number or one out of range.
  for (const char* hidden : {"", "abc", "500"}) {
    SCOPED_TRACE(hidden);
    IntermodsInput in = StartState();
    in.quantity = Quantity::PsigLevel;
    in.boxes[I(LevelBox::IIP3)] = {hidden, true, false};
    in.boxes[I(LevelBox::IM1in)] = {hidden, true, false};
    in.boxes[I(LevelBox::IM1out)] = {"-97.4", true, true};
    in.boxes[I(LevelBox::Psig1In)] = {"", false, true};
    in.boxes[I(LevelBox::Psig1Out)] = {"", false, false};
    const IntermodsRun run = RunCalcIntermods(in, fields);
    ASSERT_FALSE(run.bad);
    EXPECT_EQ(run.resultText, "-30");
    EXPECT_FALSE(fields.ErrorFlag);
    EXPECT_EQ(run.status->panel1.text, "Normal");
    EXPECT_TRUE(run.status->panel1.visible);
  }
}

TEST_F(InterceptCalcTest, ATypeMismatchLeavesAnEarlierErrorStanding) {
  TrapIntermodsFailure(rafton::RuntimeFailure(rafton::kTypeMismatch), fields);
  EXPECT_FALSE(fields.ErrorFlag);
  TrapIntermodsFailure(rafton::RuntimeFailure(rafton::kOverflow), fields);
  TrapIntermodsFailure(rafton::RuntimeFailure(rafton::kTypeMismatch), fields);
  EXPECT_TRUE(fields.ErrorFlag);
  EXPECT_EQ(fields.ErrorText, "Error IP2-6  Overflow");

  // The red panel carries the library's last math error after three blanks;
  // the hidden first panel still reads "Normal".
  const IntermodsStatus s = IntermodsStatusOf(fields, "Sys Error M00-5  Invalid procedure call or argument");
  EXPECT_FALSE(s.panel1.visible);
  EXPECT_EQ(s.panel1.text, "Normal");
  EXPECT_TRUE(s.panel3.visible);
  EXPECT_EQ(s.panel3.text, "Error IP2-6  Overflow   Sys Error M00-5  Invalid procedure call or argument");
  EXPECT_EQ(s.panel3.light, "red");
  EXPECT_EQ(s.sounds, std::vector<std::string>{"laser.wav"});
  EXPECT_FALSE(s.bannerVisible);
}

TEST_F(InterceptCalcTest, ARunStartsClean) {
  fields.ErrorFlag = fields.CautionFlag = true;
  fields.ErrorText = "old";
  rafton::LastErrorText = "old math error";
  IntermodsInput in = StartState();
  const IntermodsRun run = RunCalcIntermods(in, fields);
  EXPECT_FALSE(fields.ErrorFlag);
  EXPECT_FALSE(fields.CautionFlag);
  EXPECT_TRUE(fields.ErrorText.empty());
  // The library's text is the window's to empty; the run leaves it alone.
  EXPECT_EQ(rafton::LastErrorText, "old math error");
  // The references are kept from the run.
  EXPECT_FALSE(fields.IP3AtInput);
  EXPECT_TRUE(fields.SignalAtInput);
  // A pair with neither option selected keeps the reference of the last run.
  in.signalAtInput.reset();
  RunCalcIntermods(in, fields);
  EXPECT_TRUE(fields.SignalAtInput);
  EXPECT_TRUE(run.status);
}

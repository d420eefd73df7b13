/*
 * Checks the data and rules behind the cascade window without opening one: the built-in example
 * chains, 16-bit rounding, the reading of stage counts and stage limits, the layout of the stage
 * grid and the shading options. Table-driven tests put the failing row into the message through
 * SCOPED_TRACE or a streamed value. The two entry readers take raw text and return a decision with
 * its message, so the caller is the one to show anything. In the layout, the width sets the left
 * edge, and the extra height of a scrolled grid pushes the system grids down by the same amount.
 */
#include "cascade/cascade_setup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "library/runtime_failure.h"
#include "support/library_fixture.h"

using namespace rafton::cascade;
using Verdict = StageCountEntry::Verdict;

namespace {

// Adds nothing to LibraryTest; the ui object that StageCountEntries inspects is inherited.
class CascadeSetup : public LibraryTest {};

TEST_F(CascadeSetup, ExamplesHoldTheirChains) {
  struct Case {
    ExampleId id;
    size_t stages;
    const char* caption;
    int row;
    bool ip3Output;
    const char* failure;
    double inputPower, analysisTemp, noiseBW, snr;
  };
  const Case cases[] = {
      {ExampleId::Startup, 7, "VuvezOver   Example: 1.9 GHz Wireless Receiver", 3, false, "Startup Example Error",
       -50, 25, 1, 10},
      {ExampleId::Example1, 10,
       "VuvezOver   Example:  10-Stage Dual Conversion Receiver Analysis at 85\u00B0 C", 2, true,
       "Example 1 Error", -60, 85, 1.5, 5.92},
      {ExampleId::Example2, 4, "VuvezOver   Example:  12.2 to 12.7 GHz LNA for Digital Satellite System", 2, true,
       "Example 2 Error", -60, 25, 1, 10},
      {ExampleId::Example3, 7, "VuvezOver   Example:  1.9 GHz Wireless Receiver", 2, true, "Example 3 Error", -50,
       25, 1, 10},
  };
  for (const Case& c : cases) {
    const CascadeExample& e = Example(c.id);
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(e.stages.size(), c.stages);
    EXPECT_STREQ(e.caption, c.caption);
    EXPECT_EQ(e.currentRow, c.row);
    EXPECT_EQ(e.currentCol, 2);
    EXPECT_EQ(e.setsIP3AtOutput, c.ip3Output);
    EXPECT_STREQ(e.failureText, c.failure);
    // The order of the six values matters, and they are compared exactly. The fourth and sixth are
    // 25 and 290 in all four chains, so the table leaves them out: Example 1 must hold {-60, 85,
    // 1.5, 25, 5.92, 290}.
    EXPECT_EQ(e.system, (std::array<double, 6>{c.inputPower, c.analysisTemp, c.noiseBW, 25, c.snr, 290}));
  }
}

TEST_F(CascadeSetup, ExampleThreeIsTheStartupChainWithAnotherFirstName) {
  const CascadeExample& startup = Example(ExampleId::Startup);
  const CascadeExample& three = Example(ExampleId::Example3);
  EXPECT_STREQ(startup.stages[0].name, "Orvex Duplexer");
  EXPECT_STREQ(three.stages[0].name, "SAW Duplexer");
  // One index serves both chains because the table in the test above gives each of them seven
  // stages. Stage 0 is left out of the name check only; its picture and numbers must still match.
  for (size_t k = 0; k < startup.stages.size(); ++k) {
    const StageSetup& a = startup.stages[k];
    const StageSetup& b = three.stages[k];
    EXPECT_STREQ(a.picture, b.picture);
    if (k > 0) {
      EXPECT_STREQ(a.name, b.name);
    }
    // Packing the five numbers into vectors compares them in one step, and a failure prints both
    // full sets.
    EXPECT_EQ(std::vector<double>({a.nf, a.gain, a.ip3, a.nfTempco, a.gainTempco}),
              std::vector<double>({b.nf, b.gain, b.ip3, b.nfTempco, b.gainTempco}));
  }
}

// Every picture an example names is one the program ships.
TEST_F(CascadeSetup, ExamplePicturesAreTheShippedOnes) {
  const std::set<std::string> shipped{"stage.wmf", "bpf.wmf",     "loss.wmf",      "amp.wmf",   "mixer.wmf",
                                      "qeb-21.wmf", "qeb-21a.wmf", "wyx-6x.wmf", "swek-45xx.wmf", "joq-73.wmf"};
  for (ExampleId id : {ExampleId::Startup, ExampleId::Example1, ExampleId::Example2, ExampleId::Example3})
    for (const StageSetup& s : Example(id).stages) EXPECT_TRUE(shipped.count(s.picture)) << s.picture;
  EXPECT_STREQ(Example(ExampleId::Example1).stages[9].picture, "stage.wmf");
}

TEST_F(CascadeSetup, ToInteger16RoundsHalvesToEvenAndOverflows) {
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. The range applies to
  // the rounded value, so -32768.5 is accepted because it rounds to -32768.
  const std::pair<double, int> cases[] = {{2.5, 2},         {3.5, 4},         {0.4, 0},          {0.5, 0},
                                          {0.6, 1},         {-2.5, -2},       {32767.4, 32767}, {-32768.5, -32768},
                                          {7, 7}};
  for (auto [v, expected] : cases) EXPECT_EQ(ToInteger16(v), expected) << v;
  // 32767.5 lies only half a unit above the largest value, but its even neighbour is 32768, which
  // no longer fits in 16 bits.
  for (double v : {32767.5, 40000.0, -32769.0, 1e300}) {
    try {
      ToInteger16(v);
      // Reached only when the call returns normally, so a missing exception counts as a failure.
      ADD_FAILURE() << v;
    } catch (const rafton::RuntimeFailure& f) {
      EXPECT_EQ(f.number(), rafton::kOverflow);
    }
  }
}

TEST_F(CascadeSetup, StageCountEntries) {
  struct Case {
    const char* text;
    Verdict verdict;
    const char* message;
    int count;
  };
  // The sign and zero checks see the number before it is rounded. That is why 0.4 and 0.5 get past
  // them and end as TooFew after rounding to 0, while 40000 passes them and then overflows the
  // 16-bit conversion.
  const Case cases[] = {
      {"", Verdict::Flagged, "Input not optional", 0},
      {"   ", Verdict::Flagged, "Input not optional", 0},
      {"abc", Verdict::Flagged, "Input must be numeric value", 0},
      {"0", Verdict::Flagged, "Input cannot be zero", 0},
      {"-3", Verdict::Flagged, "Input value too low. Must be >  0", 0},
      {"0.4", Verdict::TooFew, "Must have at least one stage", 0},
      {"0.5", Verdict::TooFew, "Must have at least one stage", 0},
      {"2.5", Verdict::Accepted, "", 2},
      {"3.5", Verdict::Accepted, "", 4},
      {"60", Verdict::Accepted, "", 60},
      {"32767", Verdict::Accepted, "", 32767},
      {"40000", Verdict::Failed, "cmd Set Stages Error", 0},
      {"1e300", Verdict::Failed, "cmd Set Stages Error", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const StageCountEntry e = ReadStageCount(c.text, ".");
    EXPECT_EQ(e.verdict, c.verdict);
    EXPECT_EQ(e.message, c.message);
    // The zeros in the other rows are fillers; a count has meaning only with an accepted entry.
    if (c.verdict == Verdict::Accepted) {
      EXPECT_EQ(e.count, c.count);
    }
  }
  // The checks only decide: no box, no sound.
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty());
}

TEST_F(CascadeSetup, StageGridScrollsFromNineStages) {
  // Two label columns of 1500 and 850 come first, then 1000 for each stage, so eight stages take
  // 2350 + 8000.
  auto widths = [](int stages) {
    std::vector<int> w{1500, 850};
    w.resize(2 + stages, 1000);
    return w;
  };
  // One row of 570 and seventeen of 240, plus 270, give a height of 4920. The width comes to
  // 10425, which centres the grid at (11175 - 10425) / 2 = 375.
  const StageGridLayout eight = LayOutStageGrid(widths(8), 18, 240, 570);
  EXPECT_FALSE(eight.scrolls);
  EXPECT_EQ(eight.width, 2350 + 8000 + 75);
  EXPECT_EQ(eight.height, 570 + 17 * 240 + 270);
  EXPECT_EQ(eight.left, (11175 - eight.width) / 2);
  EXPECT_EQ(eight.systemGridsTop, 5830);

  // Nine is the first count that scrolls, and sixty shows that the size no longer grows with the
  // count: the height stays at 4920 + 260 = 5180 and the system grids start at 5830 + 260 = 6090.
  for (int stages : {9, 60}) {
    const StageGridLayout many = LayOutStageGrid(widths(stages), 18, 240, 570);
    EXPECT_TRUE(many.scrolls);
    EXPECT_EQ(many.width, eight.width);  // two label columns and eight stages
    EXPECT_EQ(many.height, eight.height + 260);
    EXPECT_EQ(many.left, eight.left);
    // The system grids move down with the scroll bar: their captions stay
    // clear of the stage grid.
    EXPECT_EQ(many.systemGridsTop, eight.systemGridsTop + 260);
  }
  for (int stages : {1, 8, 9, 60}) {
    const StageGridLayout l = LayOutStageGrid(widths(stages), 18, 240, 570);
    EXPECT_LT(l.top + l.height, l.systemGridsTop - kSystemCaptionAbove) << stages;
  }
  const StageGridLayout one = LayOutStageGrid(widths(1), 18, 240, 570);
  EXPECT_EQ(one.width, 3425);
  EXPECT_EQ(one.left, (11175 - 3425) / 2);
}

TEST_F(CascadeSetup, StageLimitEntries) {
  struct Case {
    const char* text;
    bool accepted;
    const char* message;
    int limit;
  };
  // The accepted range runs from 1 to 32767 with both ends included. A number too large for 16
  // bits is turned down here with a range message, whereas ReadStageCount reports it as Failed.
  const Case cases[] = {
      {"", false, "Input not optional", 0},
      {"many", false, "Input must be numeric value", 0},
      {"0", false, "Input cannot be zero", 0},
      {"-5", false, "Input value too low. Must be >  1", 0},
      // Would round to a limit of no stages at all.
      {"0.4", false, "Input value too low. Must be >  1", 0},
      {"32768", false, "Input value too high.  Must be <  32767", 0},
      {"40000", false, "Input value too high.  Must be <  32767", 0},
      {"1", true, "", 1},
      {"2.5", true, "", 2},
      {"60", true, "", 60},
      {"32767", true, "", 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const StageLimitEntry e = ReadStageLimit(c.text, ".");
    EXPECT_EQ(e.accepted, c.accepted);
    EXPECT_EQ(e.message, c.message);
    if (c.accepted) {
      EXPECT_EQ(e.limit, c.limit);
    }
  }
}

TEST_F(CascadeSetup, IntensityOptionsMapToTheirFactors) {
  const std::pair<const char*, float> expected[] = {{"0%  (no color)", 0.0f}, {"20%", 0.2f}, {"40%  (default)", 0.4f},
                                                    {"60%", 0.5f},            {"80%", 0.6f}, {"100%", 1.0f}};
  // Has to stop the test on a mismatch, since the loop below indexes the expected table by the
  // size of the real one.
  ASSERT_EQ(kIntensityOptions.size(), std::size(expected));
  for (size_t i = 0; i < kIntensityOptions.size(); ++i) {
    EXPECT_STREQ(kIntensityOptions[i].caption, expected[i].first);
    // The factor can't be worked out from the caption: "60%" stands for 0.5 and "80%" for 0.6.
    EXPECT_EQ(kIntensityOptions[i].intensity, expected[i].second);
  }
  EXPECT_EQ(kIntensityOptions[kDefaultIntensityOption].intensity, 0.4f);
}

}  // namespace

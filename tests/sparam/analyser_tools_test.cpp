/*
 * Checks how toolbar ids and typed combo texts turn into commands and plot settings, using tables
 * of literal inputs and expected results. Ids are looked up through ToolCommandOf, first from a
 * fixed list and then from the tool trees of both bands, so the bands and the command mapping have
 * to change together. The circle combo tests go from the plain text conversions up to
 * EditCircleTool, which adds the limits on what the chart draws. The last test checks the texts
 * and file names of the worked examples.
 */
#include "sparam/analyser_tools.h"

#include <gtest/gtest.h>

#include <set>

#include "library/number_text.h"
#include "library/runtime_failure.h"

namespace sp = rafton::sparam;
using sp::ToolAction;

namespace {

// Walks the tool tree depth first, adding a tool's id before those of its items. A tool with an
// empty id is skipped, but its items are still visited. Ids are appended, so one vector can gather
// several bands.
void CollectIds(const std::vector<sp::ToolSpec>& tools, std::vector<std::string>& ids) {
  for (const sp::ToolSpec& t : tools) {
    if (!t.id.empty()) ids.push_back(t.id);
    CollectIds(t.items, ids);
  }
}

}  // namespace

TEST(AnalyserTools, IdsMapToTheirActionsExactlyAndWithCase) {
  struct Case {
    const char* id;
    ToolAction action;
    // Its meaning depends on the action: the file number for OpenDataFile, the example's index
    // from 0 for Example, the topic number for HelpTopic. It is 0 for the other actions here, None
    // included.
    int arg;
  };
  // Near misses sit beside the valid ids: another letter case, a number past the last file, or a
  // missing suffix such as "[F9]" must give None. Inert differs from None: "id_Print" is a known
  // id.
  const Case cases[] = {
      {"id_OpenDataFile1", ToolAction::OpenDataFile, 1},
      {"ID_OpenDataFile4", ToolAction::OpenDataFile, 4},
      {"ID_OpenDataFile6", ToolAction::OpenDataFile, 6},
      {"ID_OpenDataFile1", ToolAction::None, 0},  // the first one is lower case
      {"id_OpenDataFile2", ToolAction::None, 0},
      {"ID_OpenDataFile7", ToolAction::None, 0},
      {"ID_MainMenu", ToolAction::MainMenu, 0},
      {"ID_EXIT", ToolAction::Exit, 0},
      {"ID_Exit", ToolAction::None, 0},
      {"ID_Example0:Duplexer", ToolAction::Example, 0},
      {"ID_LoadExample2", ToolAction::Example, 2},
      {"ID_Example7:Gain Differences", ToolAction::Example, 7},
      {"ID_ParameterDefinitions", ToolAction::HelpTopic, 14},
      {"ID_S-ParameterFileFormat", ToolAction::HelpTopic, 15},
      {"ID_CommentaryonStability", ToolAction::HelpTopic, 16},
      {"ID_HelpMenu", ToolAction::HelpTopic, 10},
      {"ID_Line+Points", ToolAction::LinePoints, 0},
      {"ID_LogFreq(RectangularPlot)", ToolAction::LogFreq, 0},
      {"ID_FullScreen[F9]", ToolAction::FullScreen, 0},
      {"ID_FullScreen", ToolAction::None, 0},
      {"ID_FILE", ToolAction::None, 0},
      {"ID_dB2", ToolAction::None, 0},
      {"id_Print", ToolAction::Inert, 0},
      {"", ToolAction::None, 0},
  };
  for (const Case& c : cases) {
    const sp::ToolCommand got = sp::ToolCommandOf(c.id);
    EXPECT_EQ(got.action, c.action) << c.id;
    EXPECT_EQ(got.arg, c.arg) << c.id;
  }
}

TEST(AnalyserTools, EveryClickableToolOfTheBandsHasACommand) {
  std::vector<std::string> ids;
  CollectIds(sp::AnalyserMenuBand(), ids);
  CollectIds(sp::AnalyserStandardBand(), ids);
  // Ids in the bands that must map to None. A new band tool without a command has to be added
  // here, or the loop below fails.
  const std::set<std::string> passive{"ID_FILE",         "ID_ExportGraph", "ID_Examples",          "ID_PlotOptions",
                                      "ID_HELP",         "ID_Spacer",      "ID_Spacer_1",          "ID_GainCircle",
                                      "ID_NoiseCircles", "ID_dB",          "ID_dB2",               "ID_NumberGainCircles",
                                      "ID_GainCircleSpacing", "ID_NumberNoiseCircles", "ID_NoiseCircleSpacing"};
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    seen.insert(id);
    // Comparing the two conditions tests both directions: a listed id that gains a command fails,
    // and so does an unlisted id without one. Inert counts as a command.
    EXPECT_EQ(sp::ToolCommandOf(id).action == ToolAction::None, passive.count(id) == 1) << id;
  }
  // Spot checks of the tool set itself: 20 menu-band tools, 8 examples.
  EXPECT_EQ(sp::AnalyserMenuBand().size(), 20u);
  // Each example must be reachable from a band, under exactly the id its own record holds.
  for (int n = 0; n < sp::kNumExamples; ++n) EXPECT_EQ(seen.count(sp::ExampleOf(n).toolId), 1u) << n;
}

TEST(AnalyserTools, CircleComboTexts) {
  struct Count {
    const char* typed;
    const char* text;
  };
  // The fraction is cut off, not rounded ("2.7" gives "2"), the sign is dropped, and reading stops
  // at the first character that is not part of the number ("  3x" gives "3"). No range applies at
  // this stage, so "40000" passes through.
  for (const Count& c : {Count{"2.7", "2"}, Count{"-4", "4"}, Count{"0", "0"}, Count{"0.5", "0"}, Count{"abc", "0"},
                         Count{"  3x", "3"}, Count{"40000", "40000"}})
    EXPECT_EQ(sp::CircleCountToolText(c.typed, "."), c.text) << c.typed;
  EXPECT_EQ(sp::CircleCountOfToolText("5"), 5);
  // The largest 16-bit signed count is still accepted; one more throws.
  EXPECT_EQ(sp::CircleCountOfToolText("32767"), 32767);
  EXPECT_THROW(sp::CircleCountOfToolText("32768"), rafton::RuntimeFailure);
  EXPECT_FLOAT_EQ(sp::CircleStepOfToolText("-1.5", "."), 1.5f);
  EXPECT_FLOAT_EQ(sp::CircleStepOfToolText("none", "."), 0.0f);
  EXPECT_FLOAT_EQ(sp::CircleStepOfToolText("0.25 dB", "."), 0.25f);
  // Under a decimal comma the combos show and read "0,5".
  EXPECT_EQ(sp::CircleCountToolText("2,7", ","), "2");
  // The same separator must be used for writing and reading: "0.5" becomes "0,5" and is read back
  // as 0.5.
  EXPECT_FLOAT_EQ(sp::CircleStepOfToolText(rafton::LocaleNumberText("0.5", ","), ","), 0.5f);
  EXPECT_FLOAT_EQ(sp::CircleStepOfToolText("-1,5", ","), 1.5f);
}

// What an edited circle combo shows and sets: a count is the one the chart
// draws (0 is 1, more than 5 is 5), a count beyond 16 bits sets nothing, a
// spacing keeps its typed text; a number beyond the double range, or a
// spacing beyond the single range, sets nothing either.
TEST(AnalyserTools, CircleComboEdits) {
  using sp::CircleSetting;
  struct Case {
    const char* id;
    const char* typed;
    CircleSetting setting;
    const char* text;
    // Stays 0 for spacing edits and on overflow, just as step stays 0 for count edits.
    int count;
    float step;
    bool overflow;
  };
  // Far more digits than a double can hold. The table keeps pointers into this string, so it must
  // outlive the table and stay unchanged.
  const std::string nines(100000, '9');
  // The 16-bit test comes before the limit of 5: "32767" becomes 5, while "40000" overflows and
  // keeps its typed text. "-1e39" fits a double but exceeds the single range of about 3.4e38, so
  // it overflows as a spacing. Ids other than the four combos, including a wrong letter case, give
  // None and an empty text.
  const Case cases[] = {
      {"ID_NumberGainCircles", "2.7", CircleSetting::GainCount, "2", 2, 0.0f, false},
      {"ID_NumberNoiseCircles", "-4", CircleSetting::NoiseCount, "4", 4, 0.0f, false},
      {"ID_NumberGainCircles", "0", CircleSetting::GainCount, "1", 1, 0.0f, false},
      {"ID_NumberGainCircles", "0.5", CircleSetting::GainCount, "1", 1, 0.0f, false},
      {"ID_NumberNoiseCircles", "none", CircleSetting::NoiseCount, "1", 1, 0.0f, false},
      {"ID_NumberNoiseCircles", "5", CircleSetting::NoiseCount, "5", 5, 0.0f, false},
      {"ID_NumberGainCircles", "7", CircleSetting::GainCount, "5", 5, 0.0f, false},
      {"ID_NumberGainCircles", "32767", CircleSetting::GainCount, "5", 5, 0.0f, false},
      {"ID_NumberGainCircles", "40000", CircleSetting::GainCount, "40000", 0, 0.0f, true},
      {"ID_NumberGainCircles", "1e309", CircleSetting::GainCount, "1e309", 0, 0.0f, true},
      {"ID_NumberNoiseCircles", "-1e400", CircleSetting::NoiseCount, "-1e400", 0, 0.0f, true},
      {"ID_NumberGainCircles", nines.c_str(), CircleSetting::GainCount, nines.c_str(), 0, 0.0f, true},
      {"ID_GainCircleSpacing", "1e400", CircleSetting::GainStep, "1e400", 0, 0.0f, true},
      {"ID_NoiseCircleSpacing", "-1e39", CircleSetting::NoiseStep, "-1e39", 0, 0.0f, true},
      {"ID_GainCircleSpacing", "-1.5", CircleSetting::GainStep, "-1.5", 0, 1.5f, false},
      {"ID_NoiseCircleSpacing", "x", CircleSetting::NoiseStep, "x", 0, 0.0f, false},
      {"ID_dB", "3", CircleSetting::None, "", 0, 0.0f, false},
      {"id_numbergaincircles", "3", CircleSetting::None, "", 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    const sp::CircleToolEdit edit = sp::EditCircleTool(c.id, c.typed, ".");
    EXPECT_EQ(edit.setting, c.setting) << c.id << " " << c.typed;
    EXPECT_EQ(edit.text, c.text) << c.id << " " << c.typed;
    EXPECT_EQ(edit.count, c.count) << c.id << " " << c.typed;
    EXPECT_FLOAT_EQ(edit.step, c.step) << c.id << " " << c.typed;
    EXPECT_EQ(edit.overflow, c.overflow) << c.id << " " << c.typed;
  }
  // Under a comma locale the comma is the decimal sign.
  EXPECT_FLOAT_EQ(sp::EditCircleTool("ID_NoiseCircleSpacing", "0,25", ",").step, 0.25f);
  EXPECT_EQ(sp::EditCircleTool("ID_NumberGainCircles", "2,7", ",").text, "2");
}

// The set counts a file shared by several examples once, so 13 is the number of distinct names.
TEST(AnalyserTools, ExamplesNameThirteenFilesAndBreakLinesWithCrLf) {
  std::set<std::string> files;
  for (int n = 0; n < sp::kNumExamples; ++n) {
    const sp::WorkedExample& e = sp::ExampleOf(n);
    for (const sp::ExampleFile& f : e.files) files.insert(f.name);
    for (std::size_t i = 0; i < e.body.size(); ++i)
      if (e.body[i] == '\n') {
        EXPECT_EQ(e.body[i - 1], '\r') << n;
      }
  }
  EXPECT_EQ(files.size(), 13u);
  // The two bytes are the UTF-8 micro sign. The literal is split because a hex escape takes in
  // every hex digit that follows, so an unsplit "\xB51" would absorb the 1.
  EXPECT_NE(sp::ExampleOf(4).body.find("Sinksky \xC2\xB5" "1 factor."), std::string::npos);
  EXPECT_EQ(sp::ExampleOf(6).header, "Example:  Viewing an S-parameter file.");
}

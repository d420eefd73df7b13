/*
 * Exercises the S-parameter analyser's calculate step in its two halves: PrepareCalculate turns
 * box texts, ticked data sets and tree selections into a plan or a refusal, and
 * RunCalculateDisplay builds the frequency grid, calls one display and reports what to show. The
 * trees are replaced by maps and the displays by a call recorder, so no window is needed. Both
 * halves share the fixture's selection, status and slots, so a plan must be prepared before it is
 * run. Further tests cover the status panels, the lenient number parsing, the display tables, and
 * the file leaves and file view that follow a load.
 */
#include "sparam/analyser_calculate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "sparam/analyser_display_types.h"
#include "sparam/analyser_files.h"
#include "sparam/analyser_status.h"
#include "sparam/touchstone_reader.h"
#include "support/library_fixture.h"
#include "support/scratch_folder.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// The trailing slash is needed, because the tests append file names directly.
const std::string kDatabase = std::string(RAFTON_TEST_FIXTURES) + "/../resources/Database/";

// Exactly one tree is visible at a time, chosen by a plain field. Whatever the code under test
// writes to a node is kept in the maps, for the tests to read back.
class FakeTrees : public ParameterTrees {
 public:
  int visible = kSmithTree;
  std::map<int, std::vector<std::string>> selected;
  std::map<std::string, int> checks;
  std::map<std::string, std::string> texts;
  std::map<std::string, bool> enabled;

  // Joins tree and key into one map key, so the same key in two trees stays apart: tree 2 with key
  // "a" gives "2|a".
  static std::string Node(int tree, const std::string& key) { return std::to_string(tree) + "|" + key; }
  bool IsVisible(int tree) const override { return tree == visible; }
  void ShowParameterTree(const std::string&) override {}
  std::vector<std::string> SelectedKeys(int tree) const override {
    auto it = selected.find(tree);
    return it == selected.end() ? std::vector<std::string>{} : it->second;
  }
  int CheckValue(int tree, const std::string& key) const override {
    // Looks up with find, since operator[] would insert and cannot be used in a const method. A
    // node that was never set reads as 0.
    auto it = checks.find(Node(tree, key));
    return it == checks.end() ? 0 : it->second;
  }
  void SetCheckValue(int tree, const std::string& key, int value) override { checks[Node(tree, key)] = value; }
  void SetNodeText(int tree, const std::string& key, const std::string& text) override { texts[Node(tree, key)] = text; }
  void SetNodeEnabled(int tree, const std::string& key, bool on) override { enabled[Node(tree, key)] = on; }
  void EnableParameterNodes(std::int16_t, std::int16_t) override {}
};

// Holds copies of the run's values, so they can be checked after the run has ended.
struct Call {
  std::string name;
  int curves;
  std::vector<std::string> keys;
  float offset;
};

class RecordingDisplays : public SparamDisplays {
 public:
  std::vector<Call> calls;
  DisplayOutcome ListTabular(const DisplayRun& r) override { return Note("ListTabular", r); }
  DisplayOutcome PlotRectangular(const DisplayRun& r) override { return Note("PlotRectangular", r); }
  DisplayOutcome PlotSmith(const DisplayRun& r) override { return Note("PlotSmith", r); }
  DisplayOutcome PlotPolar(const DisplayRun& r) override { return Note("PlotPolar", r); }
  DisplayOutcome PlotSmithCircles(const DisplayRun& r) override {
    DisplayOutcome outcome = Note("PlotSmithCircles", r);
    // The circle chart works at one frequency, so its outcome reports a single grid point in place
    // of whatever StartDisplay gave.
    outcome.GridLast = 1;
    return outcome;
  }

 private:
  // Records the call before handing over to the library's StartDisplay, whose outcome goes back to
  // the caller as a real display's would.
  DisplayOutcome Note(const char* name, const DisplayRun& r) {
    calls.push_back({name, r.NumCurves, r.ParamKeys, r.TxILOffset});
    return StartDisplay(r);
  }
};

class AnalyserCalculateTest : public LibraryTest {
 protected:
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  AnalysisGridData grid;
  FakeTrees trees;
  RecordingDisplays displays;
  AnalyserSelection selection;
  AnalyserStatus status;
  CalculateInputs in;

  void SetUp() override {
    LibraryTest::SetUp();
    // As start, stop and step these are valid and give (6000 - 1000) / 200 + 1 = 26 points. A test
    // overrides only the boxes it is about.
    in.Start = "1000";
    in.Stop = "6000";
    in.Step = "200";
    in.Ymax = "20";
    in.Ymin = "-20";
    in.Offset = "0.0";
    // The key goes into the tree that FakeTrees shows by default, so Prepare finds one selected
    // parameter.
    trees.selected[kSmithTree] = {"1key S11"};
  }
  void Load(int k, const std::string& file = "example_bandpass_2g4.s2p") {
    // A failed ASSERT leaves only this helper: the test goes on, with the slot unticked.
    ASSERT_TRUE(ReadSnpFile(slots, k, kDatabase + file, true).Loaded);
    in.Checked[k] = true;
  }
  // Besides the returned plan, this fills selection and status, and Run reads them again. Call it
  // afresh after changing any input.
  CalcPlan Prepare() { return PrepareCalculate(in, slots, trees, selection, status, LastErrorText); }
  // Uses the selection left by the latest Prepare, so pass the plan from that same call. The
  // callback at the end does nothing here.
  CalcFinish Run(const CalcPlan& plan) {
    return RunCalculateDisplay(plan, selection, slots, grid, displays, status, LastErrorText, [] {});
  }
  // Gives an empty title when the plan has no box, so a comparison fails cleanly instead of
  // reaching into an absent box.
  static std::string BoxTitle(const CalcPlan& plan) { return plan.Box ? plan.Box->title : std::string(); }
};

// The start text "abc" is also bad, yet no box is blamed: the missing file is reported first. The
// old error flag and text must be cleared even though the plan is refused.
TEST_F(AnalyserCalculateTest, NoFileComesBeforeEveryBoxCheck) {
  in.Start = "abc";
  status.ErrorFlag = kFlagTrue;
  LastErrorText = "old";
  const CalcPlan plan = Prepare();
  EXPECT_EQ(BoxTitle(plan), kNoFilesTitle);
  EXPECT_EQ(plan.Box->text, "You must load at least one SnP data file ");
  EXPECT_EQ(plan.Box->icon, MsgIcon::Exclamation);
  EXPECT_EQ(plan.BadBox, CalcBox::None);
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);
  EXPECT_TRUE(LastErrorText.empty());
  EXPECT_FALSE(plan.ClearPanels);
}

TEST_F(AnalyserCalculateTest, BoxesAreCheckedInOrderForEachMode) {
  Load(1);
  struct Case {
    FreqOption option;
    bool circles;
    std::string start, stop, step, ymax;
    CalcBox bad;
    std::string message;  // its beginning
  };
  // Each row is refused at the named box, and the boxes before it pass. Stop equal to start is
  // accepted, so the third row reaches its zero step. With centre and bandwidth, a width of 2001
  // around 1000 would start at 1000 - 1000.5 = -0.5, and the step box holds a point count, where
  // 501 and the fractional 10.5 are refused. An "x" in a later box goes unreported, because the
  // first bad box ends the check.
  const std::vector<Case> cases = {
      {FreqOption::StartStop, false, "x", "6000", "200", "20", CalcBox::Start, ""},
      {FreqOption::StartStop, false, "1000", "900", "200", "20", CalcBox::Stop, "Input value too low. Must be >  1000"},
      {FreqOption::StartStop, false, "1000", "1000", "0", "20", CalcBox::Step, ""},
      {FreqOption::StartStop, false, "1000", "6000", "200", "2e6", CalcBox::Ymax, ""},
      {FreqOption::CenterBw, false, "1000", "2001", "11", "x", CalcBox::Stop, ""},
      {FreqOption::CenterBw, false, "1000", "200", "501", "x", CalcBox::Step, ""},
      {FreqOption::CenterBw, false, "1000", "200", "10.5", "x", CalcBox::Step, ""},
      {FreqOption::StartStop, true, "0", "x", "x", "x", CalcBox::Start, ""},
  };
  for (const Case& c : cases) {
    in.Option = c.option;
    in.Start = c.start;
    in.Stop = c.stop;
    in.Step = c.step;
    in.Ymax = c.ymax;
    trees.visible = c.circles ? kSmithCirclesTree : kSmithTree;
    const CalcPlan plan = Prepare();
    EXPECT_EQ(plan.BadBox, c.bad) << c.start << " " << c.stop << " " << c.step;
    EXPECT_FALSE(plan.BadMessage.empty());
    // rfind from position 0 tests for a prefix. An empty expected message matches anything, so
    // those rows only require that some message exists.
    EXPECT_EQ(plan.BadMessage.rfind(c.message, 0), 0u) << plan.BadMessage;
    EXPECT_FALSE(plan.Proceed);
  }
  // Stop equal to start passes: a single frequency.
  in = CalculateInputs{};
  // Resetting the inputs also dropped the tick that Load had set; the slot itself is still loaded.
  in.Checked[1] = true;
  in.Start = in.Stop = "2000";
  in.Step = "1";
  in.Ymax = in.Ymin = in.Offset = "0";
  trees.visible = kSmithTree;
  EXPECT_TRUE(Prepare().Proceed);
}

// An odd count puts a point exactly on the centre. Here 2400 with a width of 200 runs from 2300 to
// 2500, and 11 points are 20 apart, so the sixth is 2400; ten points would straddle it.
TEST_F(AnalyserCalculateTest, CenterBwMakesAnEvenCountOdd) {
  Load(1);
  in.Option = FreqOption::CenterBw;
  in.Start = "2400";
  in.Stop = "200";
  in.Step = "10";
  CalcPlan plan = Prepare();
  ASSERT_TRUE(plan.StepBoxText.has_value());
  EXPECT_EQ(*plan.StepBoxText, " 11");
  // In this mode the grid's step field carries the corrected point count, not a frequency
  // distance.
  EXPECT_EQ(plan.Grid.step, 11.0);
  in.Step = "11";
  EXPECT_FALSE(Prepare().StepBoxText.has_value());
  // The run builds the 11 points and the readout counts them.
  plan = Prepare();
  const CalcFinish finish = Run(plan);
  ASSERT_TRUE(finish.Drawn);
  // The second number is the count of grid points built, so it shows the corrected 11 and not the
  // 10 first typed.
  EXPECT_EQ(*finish.PointsReadout, " 241 /  11");
}

// Each stage removes the cause of one refusal to uncover the next, so the order of the assignments
// matters.
TEST_F(AnalyserCalculateTest, RefusalsAfterTheBoxesInOrder) {
  Load(1);
  Load(4);
  // Changing the reference impedance of one loaded set is enough to make the ticked sets disagree.
  slots.DataSets[4].RefZ = 75.0f;
  EXPECT_EQ(BoxTitle(Prepare()), kMixedZTitle);
  in.Checked[4] = false;  // set 4 unchecked: no box
  trees.visible = kFileTree;
  // No set is ticked now, yet the file view's message still wins. Only after switching back to the
  // Smith tree does the missing data set get reported.
  in.Checked[1] = false;
  CalcPlan plan = Prepare();
  EXPECT_EQ(plan.Box->text, kFileViewText);
  EXPECT_EQ(plan.Box->icon, MsgIcon::Information);
  trees.visible = kSmithTree;
  plan = Prepare();
  EXPECT_EQ(BoxTitle(plan), kNoDataSetsTitle);
  EXPECT_FALSE(plan.ClearPanels);
  in.Checked[1] = true;
  in.NopSelected = true;
  plan = Prepare();
  EXPECT_EQ(BoxTitle(plan), kNoDisplayTitle);
  // This refusal and the one for missing parameters clear the panels, while the one for missing
  // data sets leaves them as they are.
  EXPECT_TRUE(plan.ClearPanels && plan.DeselectNop);
  in.NopSelected = false;
  trees.selected.clear();
  plan = Prepare();
  EXPECT_EQ(BoxTitle(plan), kNoParamsTitle);
  EXPECT_TRUE(plan.ClearPanels);
}

// The limit applies to ticked sets times selected parameters: 6 x 10 = 60 is allowed, and an
// eleventh key makes 6 x 11 = 66.
TEST_F(AnalyserCalculateTest, SixtyCurvesPassAndSixtySixDoNot) {
  for (int k = 1; k <= NumDataSets; ++k) Load(k);
  // The same key ten times counts as ten parameters; repeats are not merged.
  trees.selected[kSmithTree] = std::vector<std::string>(10, "1key S11");
  CalcPlan plan = Prepare();
  ASSERT_TRUE(plan.Proceed);
  EXPECT_EQ(plan.NumCurves, 60);
  EXPECT_EQ(selection.NumChecked, 6);
  // Ten keys plus one empty entry that closes the list, hence 11. NumCurves does not count the
  // empty one.
  ASSERT_EQ(selection.ParamKeys.size(), 11u);
  EXPECT_TRUE(selection.ParamKeys.back().empty());
  trees.selected[kSmithTree].push_back("2key S22");
  plan = Prepare();
  EXPECT_EQ(BoxTitle(plan), kTooManyCurvesTitle);
  EXPECT_EQ(plan.Box->text,
            "Maximum number of (Data Sets) x (Parameters) is 60. \r\n  Please deselect some Data Sets or Parameters.");
}

TEST_F(AnalyserCalculateTest, OffsetFollowsTheCascadeNode) {
  Load(1);
  in.Offset = "3.5";
  Prepare();
  EXPECT_EQ(selection.TxILOffset, 3.5f);
  // The cascade node belongs to the rectangular tree but takes effect while the Smith tree is
  // visible. Once it is checked, the offset box is ignored and 0 is used.
  trees.checks[FakeTrees::Node(kRectangularTree, kCascadeKey)] = kChecked;
  Prepare();
  EXPECT_EQ(selection.TxILOffset, 0.0f);
}

TEST_F(AnalyserCalculateTest, DispatchGoesToTheVisibleTreesDisplay) {
  Load(1);
  Load(2, "example_lna_fet.s2p");
  // Set 1 stays loaded but unticked. It must get no line and the plot slot 999, while set 2
  // becomes the first plotted set, in slot 0.
  in.Checked[1] = false;
  const std::pair<int, const char*> table[] = {{kTabularTree, "ListTabular"},
                                               {kRectangularTree, "PlotRectangular"},
                                               {kSmithTree, "PlotSmith"},
                                               {kPolarTree, "PlotPolar"},
                                               {kSmithCirclesTree, "PlotSmithCircles"}};
  // The circle chart comes last in the table, and the check after the loop depends on that.
  for (const auto& [tree, name] : table) {
    trees.visible = tree;
    trees.selected[tree] = {"2key S21", "2key S12"};
    displays.calls.clear();
    const CalcFinish finish = Run(Prepare());
    ASSERT_EQ(displays.calls.size(), 1u);
    EXPECT_EQ(displays.calls[0].name, name);
    // One ticked set times two keys gives two curves.
    EXPECT_EQ(displays.calls[0].curves, 2);
    EXPECT_EQ(displays.calls[0].keys, (std::vector<std::string>{"2key S21", "2key S12", ""}));
    EXPECT_FALSE(finish.LineVisible[1]);
    EXPECT_TRUE(finish.LineVisible[2]);
    EXPECT_EQ(slots.DataSets[1].PlotSlot, 999);
    EXPECT_EQ(slots.DataSets[2].PlotSlot, 0);
    EXPECT_TRUE(finish.UpdateStatus);
  }
  // After the circle chart the grid is built again, and it held one point.
  EXPECT_EQ(slots.NeedInterpolation, kFlagTrue);
}

// The start box is read as a centre by the sweep and as the frequency itself by the circle chart.
// Running the sweep first shows that its grid is not reused: its first point would be 2200, not
// 2400.
TEST_F(AnalyserCalculateTest, TheCircleChartUsesItsOwnFrequency) {
  Load(1);
  in.Option = FreqOption::CenterBw;
  in.Start = "2400";
  in.Stop = "400";
  // Five points from 2200 to 2600, so 100 apart.
  in.Step = "5";
  Run(Prepare());  // a Smith sweep from 2200 to 2600
  // The finished sweep has cleared the flag, so the circle chart has to notice by itself that the
  // grid must be rebuilt.
  ASSERT_EQ(slots.NeedInterpolation, kFlagFalse);
  trees.visible = kSmithCirclesTree;
  trees.selected[kSmithCirclesTree] = {"2key GainCircles"};
  const CalcFinish finish = Run(Prepare());
  ASSERT_TRUE(finish.Drawn);
  EXPECT_EQ(grid.Grid.SingleFreqGrid, kFlagTrue);
  EXPECT_DOUBLE_EQ(grid.Grid.GridFreq[0], 2400.0);
  EXPECT_EQ(*finish.PointsReadout, " 241 /  1");
}

TEST_F(AnalyserCalculateTest, AGridThatCannotBeBuiltStopsRed) {
  Load(1);
  in.Start = "0";
  in.Stop = "100000";
  in.Step = "0.001";
  const CalcPlan plan = Prepare();
  ASSERT_TRUE(plan.Proceed);
  const CalcFinish finish = Run(plan);
  EXPECT_FALSE(finish.Drawn);
  EXPECT_TRUE(displays.calls.empty());
  EXPECT_EQ(finish.BadBox, CalcBox::Step);
  EXPECT_EQ(status.ErrorFlag, kFlagTrue);
  EXPECT_EQ(status.ErrorText, kGridTooManyStepText);
  // The status must be refreshed even though nothing was drawn, or the error would not appear. No
  // readout is given, since there is no grid to count.
  EXPECT_TRUE(finish.UpdateStatus);
  EXPECT_FALSE(finish.PointsReadout.has_value());
}

// A failed interpolation shows its developer box by the run's own developer
// mode, not by the shared setting.
TEST_F(AnalyserCalculateTest, AFailedInterpolationShowsItsBoxByTheRunsDeveloperMode) {
  Load(1);
  for (const bool devMode : {false, true}) {
    SCOPED_TRACE(devMode ? "developer mode" : "no developer mode");
    ui.Clear();
    // The shared setting is always the opposite of the run's own, so reading the wrong one fails
    // in both passes.
    DevMode = !devMode;
    in.DevMode = devMode;
    // Asks for the interpolation again, so that the run reaches the damaged count set below.
    slots.NeedInterpolation = kFlagTrue;
    const auto points = slots.DataSets[1].SLast;
    slots.DataSets[1].SLast = points + 5;  // counts beyond the arrays
    const CalcPlan plan = Prepare();
    ASSERT_TRUE(plan.Proceed);
    const CalcFinish finish = Run(plan);
    // The true count is restored before anything is checked, so the next pass starts from a sound
    // slot.
    slots.DataSets[1].SLast = points;
    EXPECT_FALSE(finish.Drawn);
    EXPECT_EQ(status.ErrorText, "Error SP08 - 9  Subscript out of range");
    if (devMode) {
      ASSERT_FALSE(ui.boxes().empty());
      EXPECT_EQ(ui.boxes().back().text, "Error SP08 - 9  Subscript out of range");
    } else {
      EXPECT_TRUE(ui.boxes().empty());
    }
  }
}

// A tick counts only where the slot holds data. The plan carries its own filtered ticks, so slot 3
// is off there although the input still has it on.
TEST_F(AnalyserCalculateTest, AStaleTickOfAnEmptySlotCountsForNothing) {
  Load(1);
  in.Checked[3] = true;  // slot 3 never loaded
  const CalcPlan plan = Prepare();
  ASSERT_TRUE(plan.Proceed);
  EXPECT_EQ(selection.NumChecked, 1);
  EXPECT_FALSE(plan.Checked[3]);
}

TEST(AnalyserStatusPanels, LightsFollowTheFlags) {
  AnalyserStatus s;
  // With no flag set there is one green panel, and the message passed in is not shown.
  StatusPanelsRecord r = UpdateStatusPanels(s, "ignored");
  ASSERT_EQ(r.panels.size(), 1u);
  EXPECT_EQ(r.panels[0].text, "Normal");
  EXPECT_EQ(r.panels[0].light, "grn");
  EXPECT_TRUE(r.sounds.empty());
  EXPECT_EQ(r.bannerVisible, true);

  s.CautionFlag = kFlagTrue;
  s.CautionText = "c";
  s.WarningFlag = kFlagTrue;
  s.WarningText = "w";
  // ErrorFlag2 alone lights the error panel; ErrorFlag stays unset here.
  s.ErrorFlag2 = kFlagTrue;
  s.ErrorText = "Error SP06 -6  Overflow";
  r = UpdateStatusPanels(s, "M");
  ASSERT_EQ(r.panels.size(), 3u);
  EXPECT_EQ(r.panels[0].panel, 1);
  EXPECT_EQ(r.panels[0].light, "yel");
  EXPECT_EQ(r.panels[1].panel, 2);
  EXPECT_EQ(r.panels[1].light, "orn");
  EXPECT_EQ(r.panels[2].panel, 3);
  // The message is appended to the error text after three spaces. The sounds follow panel order:
  // caution, warning, error.
  EXPECT_EQ(r.panels[2].text, "Error SP06 -6  Overflow   M");
  EXPECT_EQ(r.sounds, (std::vector<std::string>{"ding.wav", "ding.wav", "laser.wav"}));
  EXPECT_EQ(r.bannerVisible, false);
}

TEST(AnalyserReadout, CountsTheGridActuallyBuilt) {
  FrequencyGrid sweep;
  sweep.GridLast = 26;
  EXPECT_EQ(PointsReadout(201.0f, sweep), " 201 /  26");
  FrequencyGrid single;
  single.GridLast = 2;
  // The single-frequency flag overrides the grid's own count, so a GridLast of 2 still reads as 1.
  single.SingleFreqGrid = kFlagTrue;
  EXPECT_EQ(PointsReadout(0.0f, single), " 0 /  1");
}

// Leading blanks are skipped, and parsing stops at the first character that cannot extend the
// number. A bare exponent letter is dropped, so "2E" is 2, while D works like E, so "4d2" is 400.
// Text without a leading number gives 0.
TEST(AnalyserLenientNumbers, LongestLeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"  12.5dB", 12.5}, {"-3", -3.0}, {"1e3x", 1000.0}, {"2E", 2.0}, {".5", 0.5},
      {"abc", 0.0},       {"", 0.0},    {"+7,5", 7.0},    {"1.2.3", 1.2}, {"4d2", 400.0}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text, "."), value) << text;
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(CircleCountOfText("2.5", "."), 2);
  EXPECT_EQ(CircleCountOfText("3.5", "."), 4);
  EXPECT_EQ(CircleCountOfText("none", "."), 0);
  EXPECT_FLOAT_EQ(CircleStepOfText("0.25", "."), 0.25f);
}

TEST(AnalyserLenientNumbers, FollowTheSeparatorTheBoxesAreWrittenWith) {
  // Under a decimal comma the point ends the number, as the comma does
  // under a decimal point; nothing depends on the process locale.
  const std::pair<const char*, double> cases[] = {
      {"0,5", 0.5},     {"2,75 dB", 2.75}, {"1.5", 1.0},     {" -1,5e1", -15.0},
      {"1,2,3", 1.2},   {",25", 0.25},     {"3,0D-1x", 0.3}, {"abc", 0.0}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text, ","), value) << text;
  // A number written with the comma must read back unchanged; with the point as separator, "0,5"
  // would end at the comma and give 0.
  EXPECT_FLOAT_EQ(CircleStepOfText(LocaleNumberText("0.5", ","), ","), 0.5f);
  EXPECT_EQ(CircleCountOfText("2,5", ","), 2);
  // 1e400 is beyond the range of a double, about 1.8e308. It raises a failure under either
  // separator instead of giving infinity or 0.
  for (const char* sep : {".", ","}) EXPECT_THROW(LeadingNumber("1e400", sep), RuntimeFailure) << sep;
}

TEST(AnalyserTables, LineTypesAndFrequencyFrames) {
  const ParamLineTypes types = DefaultParamLineTypes();
  EXPECT_EQ(types[0], 0);
  EXPECT_EQ(types[8], 0);
  EXPECT_EQ(types[15], 9);
  EXPECT_EQ(types[29], 5);
  EXPECT_EQ(types[30], 0);
  // The text display has no frequency frame, so the caller gets no value and must test for that
  // before using it.
  EXPECT_FALSE(FreqFrameFor("Text").has_value());
  EXPECT_FALSE(FreqFrameFor("Tabular")->option2Enabled);
  EXPECT_TRUE(FreqFrameFor("Polar")->option2Enabled);
  const FreqFrameState circles = *FreqFrameFor("SmithCircles");
  // These captions are C strings: EXPECT_STREQ compares their characters, where EXPECT_EQ would
  // compare pointers.
  EXPECT_STREQ(circles.option1Caption, "Single");
  EXPECT_STREQ(circles.startCaption, "Freq:");
  EXPECT_FALSE(circles.stopStepEnabled);
  EXPECT_STREQ(DisplayTypeOf(5).outputControl, "peSmithCircles");
  EXPECT_TRUE(DisplayTypeOf(2).yAxisEnabled);
  EXPECT_STREQ(FreqCaptionsOf(2).step, "Points:");
}

class AnalyserFilesTest : public LibraryTest {};

TEST_F(AnalyserFilesTest, TreesFollowTheLoadedSlots) {
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  // Slot 2 is left empty on purpose, so loaded and empty leaves can be compared.
  for (int k : {1, 3, 4}) ASSERT_TRUE(ReadSnpFile(slots, k, kDatabase + "example_lna_fet.s2p", false).Loaded);
  FakeTrees trees;
  ApplyReadToTrees(slots, trees);
  EXPECT_EQ(trees.texts[FakeTrees::Node(kFileTree, "2key TData Set #3")], "File #3:  example_lna_fet.s2p");
  EXPECT_EQ(trees.texts[FakeTrees::Node(kFileTree, "2key TData Set #2")], "Data Set #2");
  EXPECT_EQ(trees.checks[FakeTrees::Node(kFileTree, "2key TData Set #1")], kUnchecked);
  EXPECT_FALSE(trees.enabled[FakeTrees::Node(kFileTree, "2key TData Set #2")]);
  // GtDiff1 is off while slot 2 is empty. GtDiff2 depends on slot 3: it is on here and goes off
  // below, once that slot has lost its file.
  EXPECT_FALSE(trees.enabled[FakeTrees::Node(kRectangularTree, "2key GtDiff1")]);
  EXPECT_TRUE(trees.enabled[FakeTrees::Node(kRectangularTree, "2key GtDiff2")]);
  EXPECT_TRUE(trees.enabled[FakeTrees::Node(kRectangularTree, "2key GtDiff3")]);

  // A failed read into slot 3 takes its file off the leaves.
  EXPECT_FALSE(ReadSnpFile(slots, 3, kDatabase + "missing.s2p", false).Loaded);
  // The trees keep their own texts and states, so they must be updated again after each read, also
  // after a failed one.
  ApplyReadToTrees(slots, trees);
  EXPECT_EQ(trees.texts[FakeTrees::Node(kFileTree, "2key TData Set #3")], "Data Set #3");
  EXPECT_FALSE(trees.enabled[FakeTrees::Node(kRectangularTree, "2key GtDiff2")]);

  // One element more than there are sets, because sets are numbered from 1 and index 0 stays
  // unused.
  std::array<bool, NumDataSets + 1> checked{};
  checked[1] = checked[3] = true;
  const CheckedSetFlags flags = FlagsOfCheckedSets(slots, checked);
  EXPECT_EQ(flags.OnePortChecked, kFlagFalse);
  EXPECT_EQ(flags.AllNoiseChecked, kFlagTrue);  // the FET file has noise data; slot 3 is empty
}

TEST_F(AnalyserFilesTest, ViewTextIsTheFileUnchanged) {
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  ASSERT_TRUE(ReadSnpFile(slots, 2, kDatabase + "example_patch_antenna.s1p", false).Loaded);
  TextFileLines lines;
  std::string message;
  ASSERT_EQ(OpenFileView(slots, 2, lines, message), FileViewOpen::Opened);
  std::vector<std::string> text;
  for (const FileLine& line : lines.Lines(0, lines.LineCount())) text.push_back(line.Text);
  // Comment lines beginning with "!" and the "#" option line must come through as written,
  // although neither is measurement data.
  EXPECT_EQ(text.front().rfind("! ", 0), 0u);
  EXPECT_NE(std::find(text.begin(), text.end(), "# MHz S RI R 50"), text.end());
  // Slot 5 was never loaded, so there is no file to open, which reads as not found.
  EXPECT_EQ(OpenFileView(slots, 5, lines, message), FileViewOpen::Failed);
  EXPECT_EQ(message, "Error SP12 - 53  File not found");
}

// The view reads only the file that was loaded: one changed since, or no
// longer a regular file, is refused with a box every user sees; one gone is
// the failure that developer mode reports.
TEST_F(AnalyserFilesTest, ViewRefusesAFileChangedSinceItsLoad) {
  ScratchFolder folder;
  const std::string text = "# MHz S RI R 50\n100 0.1 0\n200 0.2 0\n";
  const std::filesystem::path file = folder.Write("amp.s1p", text);
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  ASSERT_TRUE(ReadSnpFile(slots, 1, file.string(), false).Loaded);
  TextFileLines lines;
  std::string message;
  ASSERT_EQ(OpenFileView(slots, 1, lines, message), FileViewOpen::Opened);

  // The file grows by 100000 characters, so its size gives the change away even if the time stamp
  // has not moved.
  folder.Write("amp.s1p", text + std::string(100000, '9'));
  EXPECT_EQ(OpenFileView(slots, 1, lines, message), FileViewOpen::Refused);
  EXPECT_EQ(message, "The file " + file.string() +
                         " has changed since it was loaded (its size or time differ), so it is not shown. "
                         "Load it again to view it.");
  std::filesystem::remove(file);
  EXPECT_EQ(OpenFileView(slots, 1, lines, message), FileViewOpen::Failed);
  EXPECT_EQ(message, "Error SP12 - 53  File not found");
  // A folder now has the loaded file's name. Something exists at the path, so this is a refusal,
  // unlike the missing file just before.
  std::filesystem::create_directory(file);
  EXPECT_EQ(OpenFileView(slots, 1, lines, message), FileViewOpen::Refused);
  EXPECT_EQ(message, "The file " + file.string() +
                         " is no longer a regular file (it is a folder, a pipe, a device or a socket), so it is not "
                         "read.");
}

// A path in a box is shown as written, but for the characters that would
// turn the rest of the box's sentence around or split it in two: they show
// as their codes, in the reader's refusals and in the view's alike.
TEST_F(AnalyserFilesTest, PathsInBoxesShowTheirDirectionControlsAsCodes) {
  ScratchFolder folder;
  // The byte groups are the UTF-8 forms of U+202E, U+2028 and U+2029. A hex escape takes in every
  // hex digit that follows, so without the break in the literal the "a" after \xA8 would become
  // part of the escape.
  const std::filesystem::path dir = folder.path() / "rx\xE2\x80\xAE" "lif\xE2\x80\xA8" "a\xE2\x80\xA9";
  std::filesystem::create_directory(dir);
  const std::filesystem::path file = dir / "amp.s1p";
  const std::string shown = folder.path().string() + "/rx<U+202E>lif<U+2028>a<U+2029>/amp.s1p";
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  // The folder exists but the file is not written yet, so this read fails and puts the path into
  // the reader's own box.
  EXPECT_EQ(ReadSnpFile(slots, 1, file.string(), false).BoxText,
            "File load error: the file cannot be opened or read: " + shown);

  const std::string text = "# MHz S RI R 50\n100 0.1 0\n200 0.2 0\n";
  folder.Write("rx\xE2\x80\xAE" "lif\xE2\x80\xA8" "a\xE2\x80\xA9/amp.s1p", text);
  ASSERT_TRUE(ReadSnpFile(slots, 1, file.string(), false).Loaded);
  // One more data line changes the size, so the view refuses the file and the same path appears in
  // its message too.
  folder.Write("rx\xE2\x80\xAE" "lif\xE2\x80\xA8" "a\xE2\x80\xA9/amp.s1p", text + "300 0.3 0\n");
  TextFileLines lines;
  std::string message;
  EXPECT_EQ(OpenFileView(slots, 1, lines, message), FileViewOpen::Refused);
  EXPECT_EQ(message, "The file " + shown +
                         " has changed since it was loaded (its size or time differ), so it is not shown. "
                         "Load it again to view it.");
}

}  // namespace

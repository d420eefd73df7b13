#include "sparam/rect_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sparam/analyser_display_types.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// S11, S12, S21, S22 at one point.
struct Point {
  Complex s11, s12, s21, s22;
};

// The worked amplifier: S11 = S22 = 0.3, S12 = 0.05, S21 = 3.
const Point kAmp{0.3, 0.05, 3.0, 0.3};

// The analyser's data as a display sees it: two-port sets on a grid of
// frequencies, each checked set given its S at every point.
class PlotFixture : public ::testing::Test {
 protected:
  SnpSlots slots = NewSnpSlots("/app");
  AnalysisGridData grid;
  AnalyserStatus status;
  std::string lastError = "old";
  RectPlotSettings settings;

  void SetUp() override {
    settings.ParamLineType = DefaultParamLineTypes();
    settings.DataSetColor = {0, 0xFF0000, 0xFF, 0xFF00FF, RgbColor(36, 170, 60), RgbColor(150, 200, 200),
                             RgbColor(41, 53, 129)};
    settings.GraphAreaWidth = 9000;
    settings.GraphAreaHeight = 6000;
    Grid({1000.0, 2000.0, 3000.0});
  }

  void Grid(const std::vector<double>& mhz, bool single = false) {
    std::vector<double> freqs = mhz;
    freqs.push_back(single ? mhz.back() : 0.0);  // the spare point no display reads
    grid.Grid.GridFreq = CheckedArray<double>(freqs);
    grid.Grid.GridLast = static_cast<std::int32_t>(mhz.size());
    grid.Grid.SingleFreqGrid = single ? kFlagTrue : kFlagFalse;
  }

  // Loads set k with the same S at every grid point, or with one S per point.
  void Load(int k, const std::vector<Point>& points) {
    SnpDataSet& set = slots.DataSets[k];
    set.Loaded = set.ReadDone = kFlagTrue;
    set.NumPorts = 2;
    set.RefZ = 50.0f;
    set.Format = "RI";
    const long n = grid.Grid.GridLast + 1;
    SParamTable table(n, 2);
    for (long p = 0; p < n; ++p) {
      const Point& s = points[static_cast<std::size_t>(std::min<long>(p, static_cast<long>(points.size()) - 1))];
      table(p, 1, 1) = {s.s11.real(), s.s11.imag()};
      table(p, 1, 2) = {s.s12.real(), s.s12.imag()};
      table(p, 2, 1) = {s.s21.real(), s.s21.imag()};
      table(p, 2, 2) = {s.s22.real(), s.s22.imag()};
    }
    grid.GridS[k] = table;
  }

  // Runs the plot with the keys for the checked sets.
  RectPlotRecord Plot(const std::vector<std::string>& keys, const std::vector<int>& checked, float offset = 0.0f) {
    run.ParamKeys = keys;
    run.ParamKeys.push_back("");
    run.NumParams = static_cast<int>(keys.size());
    run.NumChecked = static_cast<int>(checked.size());
    run.NumCurves = static_cast<std::int16_t>(run.NumChecked * run.NumParams);
    run.TxILOffset = offset;
    run.Checked = {};
    for (int k : checked) run.Checked[static_cast<std::size_t>(k)] = true;
    run.Slots = &slots;
    run.Grid = &grid;
    run.Status = &status;
    run.LastErrorText = &lastError;
    return RunPlotRectangular(run, settings);
  }

  DisplayRun run;
};

double Db(double m) { return 20.0 * std::log10(m); }

}  // namespace

TEST(RectPlotRules, YAxisTitleListsEachUnitOnce) {
  const struct {
    std::vector<UnitSuffix> units;
    const char* title;
  } cases[] = {
      {{kDbUnit, kDegreesUnit}, " (dB) (°)"},
      {{kDbUnit, kDbUnit}, " (dB)"},
      {{kOhmsUnit, kSecondsUnit}, " (ohms)"},  // the "s" of ohms satisfies the marker
      {{kSecondsUnit, kOhmsUnit}, " (s) (ohms)"},
  };
  for (const auto& c : cases) {
    std::string title;
    for (const UnitSuffix& u : c.units) ApplyYAxisTitleRule(title, u);
    EXPECT_EQ(title, c.title);
  }
}

TEST(RectPlotRules, LineTypesWrapAndMessagesNameTheSets) {
  const std::array<int, 31> types = DefaultParamLineTypes();
  EXPECT_EQ(LineTypeAt(types, 0), 0);
  EXPECT_EQ(LineTypeAt(types, 2), 3);
  EXPECT_EQ(LineTypeAt(types, 31), LineTypeAt(types, 0));
  EXPECT_EQ(LineTypeAt(types, 35), LineTypeAt(types, 4));
  EXPECT_EQ(GainDiffMessage(1), "Must have files loaded and selected for both Data Sets 1 and 2. ");
  EXPECT_EQ(GainDiffMessage(5), "Must have files loaded and selected for both Data Sets 1 and 6. ");
  EXPECT_EQ(GainDiffNumber("2key GtDiff3"), 3);
  EXPECT_EQ(GainDiffNumber("2key GtDiff"), 0);

  EXPECT_FALSE(YScaleOf(false, "20", "-20").manual);
  const YScale y = YScaleOf(true, "20", "-20");
  EXPECT_TRUE(y.manual);
  EXPECT_EQ(y.maximum, 20.0);
  EXPECT_EQ(y.minimum, -20.0);
}

TEST(RectPlotRules, PlotAreaSchemeGivesTheFill) {
  PlotAreaScheme scheme;
  scheme.SolidColor = RgbColor(1, 2, 3);
  EXPECT_EQ(PlotAreaFillOf(scheme).kind, PlotBackground::Solid);
  EXPECT_EQ(PlotAreaFillOf(scheme).color, RgbColor(1, 2, 3));
  scheme.BackgroundKind = kGraphicBackground;
  scheme.PictureStyle = kPictureTile;
  scheme.PlotAreaImagePath = "/d/back.bmp";
  EXPECT_EQ(PlotAreaFillOf(scheme).kind, PlotBackground::Picture);
  EXPECT_EQ(PlotAreaFillOf(scheme).picture, PictureFill::Tile);
  EXPECT_EQ(PlotAreaFillOf(scheme).pictureFile, "/d/back.bmp");
  scheme.PictureStyle = -1;  // no style chosen: the graph keeps its own
  EXPECT_FALSE(PlotAreaFillOf(scheme).picture.has_value());
  scheme.BackgroundKind = kGradientBackground;
  scheme.GradientDirection = kGradientLeftToRight;
  EXPECT_EQ(PlotAreaFillOf(scheme).kind, PlotBackground::Gradient);
  EXPECT_TRUE(PlotAreaFillOf(scheme).leftToRight);
  EXPECT_EQ(PlotAreaFillOf(scheme).gradientStart, RgbColor(100, 255, 100));
  scheme.BackgroundKind = -1;
  EXPECT_EQ(PlotAreaFillOf(scheme).kind, PlotBackground::Solid);
  EXPECT_EQ(PlotAreaFillOf(scheme).color, RgbColor(255, 255, 255));
}

TEST_F(PlotFixture, SetUpFollowsTheSettings) {
  Load(2, {kAmp});
  settings.RectPlotMethod = kPlotPoints;
  settings.RectFreqScale = kLogFreqScale;
  settings.LabelFreqs = true;
  settings.ManualY = true;
  settings.YmaxText = "20";
  settings.YminText = "-20";
  status.ErrorFlag = kFlagTrue;
  const RectPlotRecord r = Plot({"2key Gt"}, {2});
  EXPECT_TRUE(r.Completed);
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);
  EXPECT_EQ(lastError, "");
  EXPECT_EQ(slots.DataSets[2].PlotSlot, 0);
  EXPECT_EQ(slots.DataSets[1].PlotSlot, kSlotNotShown);
  EXPECT_EQ(r.PlottingMethod, kPlotPoints);
  EXPECT_EQ(r.Width, 9000 - 350);
  EXPECT_EQ(r.Height, 6000 - 700);
  EXPECT_TRUE(r.LogX);
  EXPECT_TRUE(r.ShowPointLabels);
  EXPECT_TRUE(r.Y.manual);
  EXPECT_EQ(r.Y.maximum, 20.0);
  EXPECT_EQ(r.XAxisTitle, "Frequency (MHz)");
  EXPECT_EQ(r.PointCount, 3);
  EXPECT_EQ(r.Subsets.size(), 1);
  EXPECT_EQ(r.Subsets[0].x, (std::vector<float>{1000.0f, 2000.0f, 3000.0f}));

  // A single frequency is drawn with its points whatever the method.
  Grid({1500.0, 1500.0}, true);
  Load(2, {kAmp});
  EXPECT_EQ(Plot({"2key Gt"}, {2}).PlottingMethod, kPlotLineAndPoints);
}

// The worked amplifier, sets 1 and 3 with MAG then Gt: subsets in key order,
// then set order, each in its set's colour and its key's line type.
TEST_F(PlotFixture, GainCurvesOfTwoSets) {
  Load(1, {kAmp});
  Load(3, {kAmp});
  const RectPlotRecord r = Plot({"2key GMAG", "2key Gt"}, {1, 3});
  ASSERT_EQ(r.Subsets.size(), 4);
  const long colours[] = {settings.DataSetColor[1], settings.DataSetColor[3]};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(r.Subsets[s].color, colours[s % 2]);
    EXPECT_EQ(r.Subsets[s].lineType, settings.ParamLineType[static_cast<std::size_t>(s / 2)]);
  }
  EXPECT_NEAR(r.Subsets[0].y[1], 10.54, 0.005);
  EXPECT_EQ(r.Subsets[0].Label(1), "10.5");
  EXPECT_NEAR(r.Subsets[2].y[1], 9.54, 0.005);
  EXPECT_EQ(r.YAxisTitle, " (dB)");

  const RectPlotRecord all = Plot({"2key GMSG", "2key Gtu", "2key Gt", "2key Isol", "2key GMAG"}, {1}, 3.0f);
  EXPECT_NEAR(all.Subsets[0].y[0], 17.78, 0.005);
  EXPECT_NEAR(all.Subsets[1].y[0], 10.36, 0.005);
  EXPECT_NEAR(all.Subsets[2].y[0], 12.54, 0.005);  // the offset moves Gt
  EXPECT_NEAR(all.Subsets[3].y[0], Db(0.05) + 3.0, 0.005);
  EXPECT_NEAR(all.Subsets[4].y[0], 10.54, 0.005);  // but not MAG
}

TEST_F(PlotFixture, PointsWithoutAValueAreEmpty) {
  const Point unilateral{0.3, 0.0, 3.0, 0.3};
  const Point potentiallyUnstable{0.9, 0.5, 3.0, 0.9};  // K < 1
  const Point oneSideAboveOne{1.2, 0.05, 3.0, 0.5};
  const Point tiny{0.3, 1e-7, 1e-7, 0.3};
  Load(1, {unilateral, potentiallyUnstable, oneSideAboveOne});
  Load(2, {tiny});
  const RectPlotRecord r = Plot({"2key GMAG", "2key GMSG", "2key Gtu", "2key GU", "2key Isol", "2key Gt"}, {1, 2});
  const auto y = [&](int s, int p) { return r.Subsets[s].y[static_cast<std::size_t>(p)]; };
  EXPECT_EQ(y(0, 0), kNoDataValue);  // MAG, S12 = 0
  EXPECT_EQ(y(0, 1), kNoDataValue);  // MAG, K < 1
  EXPECT_NEAR(y(2, 0), Db(3.0), 1e-4);  // MSG of a unilateral set is |S21| in dB
  EXPECT_NE(y(2, 1), kNoDataValue);
  EXPECT_EQ(y(4, 2), kNoDataValue);  // Gtumax with |S11| > 1 > |S22|
  EXPECT_EQ(y(6, 0), kNoDataValue);  // U, S12 = 0
  EXPECT_EQ(y(8, 0), kNoDataValue);  // isolation, S12 = 0
  EXPECT_EQ(r.Subsets[8].Label(0), "");
  // No limits on the graph: -140 dB is plotted.
  EXPECT_NEAR(y(9, 0), -140.0, 1e-3);
  EXPECT_NEAR(y(11, 0), -140.0, 1e-3);
  EXPECT_TRUE(r.Completed);
}

TEST_F(PlotFixture, CascadeIsTheSumOfTheSets) {
  Load(1, {kAmp});
  Load(2, {{0.1, 0.1, 0.5, 0.1}, {0.1, 0.1, 0.0, 0.1}, {0.1, 0.1, 0.5, 0.1}});
  Load(4, {{0.1, 0.1, {0.0, 2.0}, 0.1}});
  const RectPlotRecord r = Plot({kCascadeKey, "2key PS21 Phase"}, {1, 2, 4});
  ASSERT_EQ(r.Subsets.size(), 6);  // three reserved for each key
  const PlotSubset& cascade = r.Subsets[0];
  EXPECT_EQ(cascade.color, 0);
  EXPECT_EQ(cascade.lineType, 5);
  EXPECT_NEAR(cascade.y[0], Db(3.0) + Db(0.5) + Db(2.0), 1e-4);
  EXPECT_EQ(cascade.y[1], kNoDataValue);  // set 2 has no transmission there
  EXPECT_NEAR(cascade.y[2], Db(3.0) + Db(0.5) + Db(2.0), 1e-4);
  // The phase curves follow in the next subset, the reserved ones stay empty.
  EXPECT_NEAR(r.Subsets[1].y[0], 0.0, 1e-6);
  EXPECT_NEAR(r.Subsets[3].y[0], 90.0, 1e-4);
  for (float v : r.Subsets[5].y) EXPECT_EQ(v, kNoDataValue);
  EXPECT_EQ(r.YAxisTitle, " (dB) (°)");
}

TEST_F(PlotFixture, PhaseIsNotUnwrapped) {
  Load(1, {{0.1, {-1.0, 0.0}, {-1.0, 0.0}, 0.1}, {0.1, 0.0, {-1.0, -1e-3}, 0.1}});
  const RectPlotRecord r = Plot({"2key PS21 Phase", "2key PS12 Phase"}, {1});
  EXPECT_NEAR(r.Subsets[0].y[0], 180.0, 1e-4);
  EXPECT_LT(r.Subsets[0].y[1], -179.9);
  EXPECT_NEAR(r.Subsets[1].y[0], 180.0, 1e-4);
  EXPECT_EQ(r.YAxisTitle, " (°)");
}

// Sets 1, 2 and 3 loaded, 2 not checked: the earlier curves stay, the box
// names the missing pair, nothing after it is drawn and the status is red.
TEST_F(PlotFixture, GainDifferenceWithoutItsSetEndsThePlot) {
  Load(1, {kAmp});
  Load(2, {kAmp});
  Load(3, {kAmp});
  const RectPlotRecord r = Plot({"2key Gt", "2key GtDiff1", "2key Isol"}, {1, 3});
  EXPECT_FALSE(r.Completed);
  ASSERT_TRUE(r.Box.has_value());
  EXPECT_EQ(r.Box->text, "Must have files loaded and selected for both Data Sets 1 and 2. ");
  EXPECT_EQ(r.Box->icon, MsgIcon::Information);
  EXPECT_EQ(r.Box->buttons, MsgButtons::OK);
  EXPECT_NE(r.Subsets[0].y[0], kNoDataValue);
  EXPECT_NE(r.Subsets[1].y[0], kNoDataValue);
  for (int s = 2; s < 6; ++s)
    for (float v : r.Subsets[s].y) EXPECT_EQ(v, kNoDataValue);
  EXPECT_EQ(status.ErrorFlag, kFlagTrue);
  EXPECT_EQ(status.ErrorText, "Must have files loaded and selected for both Data Sets 1 and 2. ");
}

TEST_F(PlotFixture, GainDifferenceIsOneCurveAgainstSetOne) {
  const Point lower{0.3, 0.05, 1.5, 0.3};
  Load(1, {kAmp, kAmp, {0.3, 0.05, 0.0, 0.3}});
  Load(2, {kAmp});
  Load(3, {lower});
  const RectPlotRecord r = Plot({"2key Gt", "2key GtDiff1", "2key GtDiff2"}, {1, 2, 3});
  EXPECT_TRUE(r.Completed);
  const PlotSubset& d1 = r.Subsets[3];
  const PlotSubset& d2 = r.Subsets[4];
  EXPECT_EQ(d1.color, settings.DataSetColor[2]);
  EXPECT_EQ(d2.color, settings.DataSetColor[3]);
  EXPECT_EQ(d1.lineType, settings.ParamLineType[0]);
  EXPECT_EQ(d2.lineType, settings.ParamLineType[0]);
  EXPECT_EQ(d1.y[0], 0.0f);
  EXPECT_EQ(d1.Label(0), "0.0");
  EXPECT_NEAR(d2.y[0], Db(1.5) - Db(3.0), 1e-4);
  // Set 1 without transmission: no difference, not one against 0 dB.
  EXPECT_EQ(d1.y[2], kNoDataValue);
  EXPECT_EQ(d2.y[2], kNoDataValue);
  for (int s = 5; s < 9; ++s)
    for (float v : r.Subsets[s].y) EXPECT_EQ(v, kNoDataValue);
}

// More keys than line types: the table repeats and every key still plots.
TEST_F(PlotFixture, ThirtyFiveKeysStillPlot) {
  Load(1, {kAmp});
  std::vector<std::string> keys;
  for (int i = 0; i < 35; ++i) keys.push_back(i % 2 ? "2key Gt" : "2key GMSG");
  const RectPlotRecord r = Plot(keys, {1});
  EXPECT_TRUE(r.Completed);
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);
  EXPECT_EQ(r.Subsets[34].lineType, settings.ParamLineType[3]);
  EXPECT_NE(r.Subsets[34].y[0], kNoDataValue);
}

// A checked set the grid does not hold fails the plot part-way: the curves
// before it stay, the status is red with the failure, and only developer
// mode shows the box.
TEST_F(PlotFixture, FailurePartWayLightsRed) {
  Load(1, {kAmp});
  slots.DataSets[2].Loaded = slots.DataSets[2].ReadDone = kFlagTrue;
  slots.DataSets[2].NumPorts = 2;
  for (bool dev : {false, true}) {
    settings.DevMode = dev;
    const RectPlotRecord r = Plot({"2key Gt"}, {1, 2});
    EXPECT_FALSE(r.Completed);
    EXPECT_NE(r.Subsets[0].y[0], kNoDataValue);
    EXPECT_EQ(status.ErrorFlag, kFlagTrue);
    EXPECT_EQ(status.ErrorText, "Error SP03 - 9  Subscript out of range");
    EXPECT_EQ(r.Box.has_value(), dev);
    if (dev) {
      EXPECT_EQ(r.Box->text, "Error SP03 - 9  Subscript out of range");
    }
  }
}

// The operations later curve sections use: the right-hand axis goes to the
// subsets named, wherever they are; notes and reference lines.
TEST_F(PlotFixture, FrameOperations) {
  Load(1, {kAmp});
  Plot({"2key Gt", "2key Gt", "2key Gt"}, {1});
  RectPlotRecord record;
  record.Subsets = CheckedArray<PlotSubset>(3);
  record.Fill.color = RgbColor(9, 9, 9);
  RectPlotFrame frame(run, settings, record);
  frame.UseRightAxis(1, 1, "VSWR");
  EXPECT_FALSE(record.Subsets[0].rightAxis);
  EXPECT_TRUE(record.Subsets[1].rightAxis);
  EXPECT_FALSE(record.Subsets[2].rightAxis);
  EXPECT_EQ(record.RightYAxisTitle, "VSWR");
  EXPECT_EQ(record.Width, 9000 - 700);
  EXPECT_EQ(record.YAxisTitle, " (dB)");
  frame.WriteNote(3, "first");
  frame.WriteNote(3, "second");
  EXPECT_TRUE(record.Notes.shown);
  EXPECT_EQ(record.Notes.text[2], "second");
  EXPECT_EQ(record.Notes.color[2], settings.DataSetColor[3]);
  EXPECT_EQ(record.Notes.backColor, RgbColor(9, 9, 9));
  frame.AddLineAnnotation(0.0, "   Linear phase reference");
  EXPECT_TRUE(record.ShowAnnotations);
  EXPECT_EQ(frame.LineAnnotationCount, 1);
  EXPECT_EQ(record.LineAnnotations[0].color, RgbColor(200, 0, 0));
  EXPECT_EQ(record.LineAnnotations[0].lineType, 6);
}

#include "sparam/rect_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "library/runtime_failure.h"
#include "sparam/analyser_display_types.h"
#include "sparam/derived_params.h"
#include "sparam/network.h"
#include "support/edge_two_ports.h"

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
    RectPlotRecord record = RunPlotRectangular(run, settings);
    ApplyDisplayOutcome(record.Outcome, slots, grid, status, lastError);
    return record;
  }

  DisplayRun run;
};

double MagnitudeDb(double m) { return 20.0 * std::log10(m); }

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
  const ParamLineTypes types = DefaultParamLineTypes();
  EXPECT_EQ(LineTypeAt(types, 0), 0);
  EXPECT_EQ(LineTypeAt(types, 2), 3);
  EXPECT_EQ(LineTypeAt(types, 31), LineTypeAt(types, 0));
  EXPECT_EQ(LineTypeAt(types, 35), LineTypeAt(types, 4));
  EXPECT_EQ(GainDiffMessage(1), "Must have files loaded and selected for both Data Sets 1 and 2. ");
  EXPECT_EQ(GainDiffMessage(5), "Must have files loaded and selected for both Data Sets 1 and 6. ");
  EXPECT_EQ(GainDiffNumber("2key GtDiff3"), 3);
  EXPECT_EQ(GainDiffNumber("2key GtDiff"), 0);

  EXPECT_FALSE(YScaleOf(false, "20", "-20", ".").manual);
  const YScale y = YScaleOf(true, "20", "-20", ".");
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
  settings.RectPlotMethod = RectPlotCode(PlotMethod::Points);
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
  EXPECT_EQ(r.PlottingMethod, RectPlotCode(PlotMethod::Points));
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
  EXPECT_EQ(Plot({"2key Gt"}, {2}).PlottingMethod, RectPlotCode(PlotMethod::LineAndPoints));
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
  EXPECT_EQ(r.Subsets[0].Label(1, "."), "10.5");
  EXPECT_NEAR(r.Subsets[2].y[1], 9.54, 0.005);
  EXPECT_EQ(r.YAxisTitle, " (dB)");

  const RectPlotRecord all = Plot({"2key GMSG", "2key Gtu", "2key Gt", "2key Isol", "2key GMAG"}, {1}, 3.0f);
  EXPECT_NEAR(all.Subsets[0].y[0], 17.78, 0.005);
  EXPECT_NEAR(all.Subsets[1].y[0], 10.36, 0.005);
  EXPECT_NEAR(all.Subsets[2].y[0], 12.54, 0.005);  // the offset moves Gt
  EXPECT_NEAR(all.Subsets[3].y[0], MagnitudeDb(0.05) + 3.0, 0.005);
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
  EXPECT_NEAR(y(2, 0), MagnitudeDb(3.0), 1e-4);  // MSG of a unilateral set is |S21| in dB
  EXPECT_NE(y(2, 1), kNoDataValue);
  EXPECT_EQ(y(4, 2), kNoDataValue);  // Gtumax with |S11| > 1 > |S22|
  EXPECT_EQ(y(6, 0), kNoDataValue);  // U, S12 = 0
  EXPECT_EQ(y(8, 0), kNoDataValue);  // isolation, S12 = 0
  EXPECT_EQ(r.Subsets[8].Label(0, "."), "");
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
  EXPECT_NEAR(cascade.y[0], MagnitudeDb(3.0) + MagnitudeDb(0.5) + MagnitudeDb(2.0), 1e-4);
  EXPECT_EQ(cascade.y[1], kNoDataValue);  // set 2 has no transmission there
  EXPECT_NEAR(cascade.y[2], MagnitudeDb(3.0) + MagnitudeDb(0.5) + MagnitudeDb(2.0), 1e-4);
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
  EXPECT_EQ(d1.Label(0, "."), "0.0");
  EXPECT_NEAR(d2.y[0], MagnitudeDb(1.5) - MagnitudeDb(3.0), 1e-4);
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

// ---- reflection, stability, noise and phase curves ----------------------------

namespace {

Point Reflecting(double m) { return {m, 0.05, 3.0, 0.3}; }
Point Transmitting(double phaseDeg, double mag = 1.0) {
  return {0.1, std::polar(mag, phaseDeg * M_PI / 180.0), std::polar(mag, phaseDeg * M_PI / 180.0), 0.1};
}

}  // namespace

// One reflection per point, through every input-port curve: values, labels,
// empty points, the VSWR ceiling and the notes they leave.
TEST_F(PlotFixture, ReflectionCurvesAndTheirNotes) {
  Grid({1, 2, 3, 4, 5, 6});
  const double ms[] = {0.0, 0.5, 0.998, 0.9981, 1.2, 1.0};
  std::vector<Point> pts;
  for (double m : ms) pts.push_back(Reflecting(m));
  Load(1, pts);
  const RectPlotRecord r = Plot({"1key GMM Gain In", "1key R11db", "1key RL In", "1key VSWR In"}, {1});
  ASSERT_TRUE(r.Completed);
  const struct {
    int subset;
    std::vector<std::string> labels;
  } cases[] = {
      {0, {"0.0", "-1.2", "-24.0", "-24.2", "", ""}},          // mismatch gain: nothing past total reflection
      {1, {"", "-6.0", "0.0", "0.0", "1.6", "0.0"}},         // |S11| dB
      {2, {"", "6.0", "0.0", "0.0", "-1.6", "0.0"}},          // return loss: active port plots negative
      {3, {"1.00", "3.00", "999.00", "1000.00", "", "1000.00"}},  // VSWR
  };
  for (const auto& c : cases)
    for (std::size_t p = 0; p < c.labels.size(); ++p)
      EXPECT_EQ(r.Subsets[c.subset].Label(p, "."), c.labels[p]) << "subset " << c.subset << " point " << p;
  EXPECT_EQ(r.Subsets[3].y[3], 1000.0f);
  EXPECT_EQ(r.Subsets[0].y[5], kNoDataValue);
  // The last note written stands: total reflection's, clamped.
  EXPECT_EQ(r.Notes.text[0], "Note: Out of bounds VSWR's not plotted; VSWR > 1000 plotted as 1000");
  EXPECT_EQ(r.Notes.color[0], settings.DataSetColor[1]);
  // Beside a return loss the VSWR goes to the right-hand axis.
  EXPECT_FALSE(r.Subsets[2].rightAxis);
  EXPECT_TRUE(r.Subsets[3].rightAxis);
  EXPECT_EQ(r.RightYAxisTitle, "VSWR");
  EXPECT_EQ(r.Width, 9000 - 700);
  EXPECT_EQ(r.YAxisTitle, " (dB)");

  // An active port last: the same words with a period.
  Grid({1, 2});
  Load(1, {Reflecting(0.3), Reflecting(1.2)});
  EXPECT_EQ(Plot({"1key VSWR In"}, {1}).Notes.text[0],
            "Note: Out of bounds VSWR's not plotted; VSWR > 1000 plotted as 1000.");
}

TEST_F(PlotFixture, VswrAxesAndNoteRows) {
  Load(1, {Reflecting(0.3)});
  Load(2, {Reflecting(0.3), Reflecting(0.0), {0.3, 0.05, 3.0, 0.0}});
  // Alone, or after a dB curve that is no return loss: one shared axis.
  RectPlotRecord r = Plot({"1key VSWR In"}, {1, 2});
  EXPECT_EQ(r.YAxisTitle, "");
  EXPECT_EQ(r.Width, 9000 - 350);
  r = Plot({"1key R11db", "1key VSWR In"}, {1});
  EXPECT_EQ(r.YAxisTitle, " (dB)");
  EXPECT_FALSE(r.Subsets[1].rightAxis);
  EXPECT_TRUE(r.RightYAxisTitle.empty());

  // Both VSWRs after a return loss, two sets: all four on the right.
  r = Plot({"1key RL In", "1key VSWR In", "2key VSWR Out"}, {1, 2});
  for (int s = 0; s < 6; ++s) EXPECT_EQ(r.Subsets[s].rightAxis, s >= 2) << s;
  // Only the second set had no reflection: its row holds the note.
  EXPECT_EQ(r.Notes.text[0], "");
  EXPECT_EQ(r.Notes.text[1], "Note: Out of bounds RL's not plotted");
  EXPECT_EQ(r.Notes.color[1], settings.DataSetColor[2]);
}

TEST_F(PlotFixture, StabilityCurvesAndReferenceLines) {
  Load(1, {{0.3, 0.0, 3.0, 0.3}});  // no feedback: K infinite
  Load(2, {kAmp});
  RectPlotRecord r = Plot({"2key K"}, {1, 2});
  ASSERT_TRUE(r.Completed);
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(r.Subsets[0].y[p], 20.0f);
    EXPECT_EQ(r.Subsets[0].Label(p, "."), "20.00");
  }
  EXPECT_NE(r.Subsets[1].y[0], 20.0f);
  EXPECT_EQ(r.Notes.text[0], "Note: K is infinite at some frequencies; plotted as K = 20");
  EXPECT_EQ(r.Notes.color[0], settings.DataSetColor[1]);
  EXPECT_EQ(r.Notes.text[1], "");
  ASSERT_EQ(r.LineAnnotations.size(), 1u);
  EXPECT_EQ(r.LineAnnotations[0].y, 1.0);
  EXPECT_EQ(r.LineAnnotations[0].text, "Unconditionally stable (u1, u2, K)");
  EXPECT_EQ(r.LineAnnotations[0].color, RgbColor(200, 0, 0));
  EXPECT_EQ(r.YAxisTitle, "");

  // B1 draws no line; K, mu1 and mu2 one each; the title stays as it was.
  r = Plot({"2key Gt", "2key KMu1", "2key KMu2", "2key K", "2key KB1"}, {2});
  EXPECT_EQ(r.LineAnnotations.size(), 3u);
  EXPECT_EQ(r.YAxisTitle, " (dB)");
  EXPECT_FALSE(r.Notes.shown);
  EXPECT_NEAR(r.Subsets[4].y[0], 1.0 + 0.09 - 0.09 - std::norm(Complex(0.09 - 0.15)), 1e-6);
}

TEST_F(PlotFixture, StabilityFactorsBeyondTheSingleRange) {
  // An ideal amplifier with |S12·S21| falling from 1e-30 to 1e-300: K leaves
  // the single range and is plotted as the infinite K it tends to, with its
  // note; μ, 1 / |S12·S21| here, leaves it too and is a gap. Neither ends the
  // plot.
  Load(1, {{0.0, 1e-31, 10.0, 0.0}, {0.0, 1e-41, 10.0, 0.0}, {0.0, 1e-301, 10.0, 0.0}});
  const RectPlotRecord r = Plot({"2key K", "2key KMu1", "2key KMu2", "2key KB1"}, {1});
  ASSERT_TRUE(r.Completed);
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);
  EXPECT_FLOAT_EQ(r.Subsets[0].y[0], 5e29f);
  EXPECT_EQ(r.Subsets[0].y[1], 20.0f);
  EXPECT_EQ(r.Subsets[0].y[2], 20.0f);
  EXPECT_EQ(r.Notes.text[0], "Note: K is infinite at some frequencies; plotted as K = 20");
  for (int mu : {1, 2}) {
    EXPECT_FLOAT_EQ(r.Subsets[mu].y[0], 1e30f);
    EXPECT_EQ(r.Subsets[mu].y[1], kNoDataValue);
    EXPECT_EQ(r.Subsets[mu].y[2], kNoDataValue);
  }
  EXPECT_EQ(r.Subsets[3].y[2], 1.0f);
}

// Noise on the grid for set k: the same NFmin, rn and optimum at every point.
class NoisePlot : public PlotFixture {
 protected:
  void LoadNoise(int k, float nfMin, float rn) {
    Load(k, {kAmp});
    slots.DataSets[k].HasNoise = kFlagTrue;
    const long n = grid.Grid.GridLast + 1;
    grid.GridNoise[k].NFmin = CheckedArray<float>(std::vector<float>(static_cast<std::size_t>(n), nfMin));
    grid.GridNoise[k].Rn = CheckedArray<float>(std::vector<float>(static_cast<std::size_t>(n), rn));
    grid.GridGammaOpt[k] = CheckedArray<CplxNum>(std::vector<CplxNum>(static_cast<std::size_t>(n), CplxNum{0.0, 0.0}));
  }
};

TEST_F(NoisePlot, ResistancesGoRightOfNoiseFigures) {
  LoadNoise(1, 1.25f, 0.4f);
  RectPlotRecord r = Plot({"2key NnFopt", "2key Onrn", "2key OnRn"}, {1});
  ASSERT_TRUE(r.Completed);
  EXPECT_EQ(r.Subsets[0].Label(0, "."), "1.25");
  EXPECT_NEAR(r.Subsets[1].y[0], 0.4, 1e-6);
  EXPECT_NEAR(r.Subsets[2].y[0], 20.0, 1e-5);
  EXPECT_EQ(r.Subsets[2].Label(0, "."), "20.00");
  EXPECT_FALSE(r.Subsets[0].rightAxis);
  EXPECT_TRUE(r.Subsets[1].rightAxis);
  EXPECT_TRUE(r.Subsets[2].rightAxis);
  EXPECT_EQ(r.RightYAxisTitle, "Resistance (ohms)");
  EXPECT_EQ(r.YAxisTitle, " (dB)");
  EXPECT_EQ(r.Width, 9000 - 700);

  // Without a noise figure they share the left axis, " (ohms)" once; with
  // NF at Z0 and the optimum at Z0 it equals NFmin.
  r = Plot({"2key Gt", "2key NnF Zo", "2key Onrn"}, {1});
  EXPECT_EQ(r.Subsets[1].Label(0, "."), "1.25");
  r = Plot({"2key Gt", "2key Onrn", "2key OnRn"}, {1});
  EXPECT_EQ(r.YAxisTitle, " (dB) (ohms)");
  EXPECT_TRUE(r.RightYAxisTitle.empty());
}

// A checked set without noise data uses no subset: the next one moves up.
TEST_F(NoisePlot, SetWithoutNoiseIsLeftOut) {
  Load(1, {kAmp});
  LoadNoise(2, 2.0f, 0.2f);
  const RectPlotRecord r = Plot({"2key NnFopt"}, {1, 2});
  EXPECT_EQ(r.Subsets[0].color, settings.DataSetColor[2]);
  EXPECT_EQ(r.Subsets[0].y[0], 2.0f);
  for (float v : r.Subsets[1].y) EXPECT_EQ(v, kNoDataValue);
}

TEST_F(PlotFixture, GroupDelayByTheWrapRule) {
  Grid({1, 2, 3, 4, 5});
  // Falling 36 degrees a megahertz: 100 ns everywhere but the first point.
  Load(1, {Transmitting(0), Transmitting(-36), Transmitting(-72), Transmitting(-108), Transmitting(-144)});
  // Then the angle wrapping both ways, and a half-turn step onto 0.
  Load(2, {Transmitting(-170), Transmitting(175), Transmitting(170), Transmitting(-175), Transmitting(0)});
  Load(3, {Transmitting(180), Transmitting(0), Transmitting(0), Transmitting(0), Transmitting(0)});
  const RectPlotRecord r = Plot({"2key Onrn", "2key DGroup Delay 21"}, {1, 2, 3});
  ASSERT_TRUE(r.Completed);
  // The resistance key finds no noise data and draws nothing.
  const PlotSubset& steady = r.Subsets[0];
  EXPECT_EQ(steady.y[0], kNoDataValue);
  EXPECT_EQ(steady.Label(0, "."), "");
  for (std::size_t p = 1; p < 5; ++p) {
    EXPECT_NEAR(steady.y[p], 1e-7, 1e-13);
    EXPECT_EQ(steady.Label(p, "."), "100000.0 ps");
  }
  const double unit = 1.0 / (360.0 * 1e6);
  const PlotSubset& wraps = r.Subsets[1];
  EXPECT_NEAR(wraps.y[1], 15 * unit, 1e-13);   // -170 -> 175
  EXPECT_NEAR(wraps.y[2], 5 * unit, 1e-13);    // 175 -> 170, no wrap
  EXPECT_NEAR(wraps.y[3], -15 * unit, 1e-13);  // 170 -> -175
  EXPECT_NEAR(wraps.y[4], -175 * unit, 1e-13);  // -175 -> 0, no wrap
  EXPECT_EQ(r.Subsets[2].y[1], 0.0f);          // 180 -> 0
  EXPECT_EQ(r.YAxisTitle, " (ohms)");          // its "s" serves the seconds

  // One frequency: no delay to take, empty points, and the plot goes on.
  Grid({1500.0, 1500.0}, true);
  Load(1, {Transmitting(-10)});
  const RectPlotRecord single = Plot({"2key DGroup Delay 12", "2key Gt"}, {1});
  EXPECT_TRUE(single.Completed);
  for (float v : single.Subsets[0].y) EXPECT_EQ(v, kNoDataValue);
  EXPECT_NE(single.Subsets[1].y[0], kNoDataValue);
}

TEST(RectPlotRules, LeastSquaresLine) {
  LinearFit fit = FitLine({1, 2, 3, 4}, {0, 10, 40, 90});
  EXPECT_NEAR(fit.slope, 30.0, 1e-12);
  EXPECT_NEAR(fit.intercept, -40.0, 1e-12);
  fit = FitLine({5, 5, 5}, {1, 2, 6});  // one abscissa: the mean
  EXPECT_EQ(fit.slope, 0.0);
  EXPECT_NEAR(fit.intercept, 3.0, 1e-12);
}

TEST_F(PlotFixture, PhaseLinearityDeviationsAndOneReference) {
  Grid({1, 2, 3, 4});
  Load(1, {Transmitting(0), Transmitting(10), Transmitting(40), Transmitting(90)});
  const RectPlotRecord r = Plot({"2key LS21 Phase Linearity", "2key LS12 Phase Linearity"}, {1});
  ASSERT_TRUE(r.Completed);
  const float expected[] = {10, -10, -10, 10};
  for (std::size_t p = 0; p < 4; ++p) {
    EXPECT_NEAR(r.Subsets[0].y[p], expected[p], 1e-4);
    EXPECT_NEAR(r.Subsets[1].y[p], expected[p], 1e-4);
  }
  EXPECT_EQ(r.Subsets[0].Label(0, "."), "10.00");
  EXPECT_EQ(r.Subsets[1].Label(1, "."), "-10.0");
  ASSERT_EQ(r.LineAnnotations.size(), 1u);
  EXPECT_EQ(r.LineAnnotations[0].y, 0.0);
  EXPECT_EQ(r.LineAnnotations[0].text, "   Linear phase reference");
  EXPECT_EQ(r.YAxisTitle, " (°)");

  // A straight phase deviates nowhere.
  Load(1, {Transmitting(-20), Transmitting(-40), Transmitting(-60), Transmitting(-80)});
  const RectPlotRecord straight = Plot({"2key LS12 Phase Linearity"}, {1});
  for (float v : straight.Subsets[0].y) EXPECT_NEAR(v, 0.0, 1e-4);
}

TEST(RectPlotRules, MidbandHalvesGoToEven) {
  const struct {
    double q;
    int n;
  } cases[] = {{2.5, 2}, {3.5, 4}, {3.0, 3}, {1.5, 2}, {0.5, 0}, {2.4, 2}, {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(NearestHalfToEven(c.q), c.n) << c.q;
}

namespace {
Point Gain(double db) { return {0.1, 0.01, std::pow(10.0, db / 20.0), 0.1}; }
}  // namespace

TEST_F(PlotFixture, FlatnessCurveAndText) {
  Grid({1, 2, 3, 4});
  Load(1, {Gain(10), Gain(12), Gain(11), Gain(13)});
  RectPlotRecord r = Plot({"2key FGain Flatness"}, {1});
  ASSERT_TRUE(r.Completed);
  const char* labels[] = {"-1.00", "1.00", "0.00", "2.00"};
  for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(r.Subsets[0].Label(p, "."), labels[p]);
  EXPECT_EQ(r.Notes.text[0], "Gt:  Min = 10.00   Avg = 11.50   Midband = 11.00   Max = 13.00   Flatness = ±1.50 dB");
  EXPECT_EQ(r.Notes.color[0], settings.DataSetColor[1]);
  EXPECT_EQ(r.YAxisTitle, " (dB)");
  EXPECT_TRUE(r.ShowAnnotations);

  // After Gt: the variation on the right, one line type further.
  r = Plot({"2key Gt", "2key FGain Flatness"}, {1});
  EXPECT_TRUE(r.Subsets[1].rightAxis);
  EXPECT_FALSE(r.Subsets[0].rightAxis);
  EXPECT_EQ(r.RightYAxisTitle, "Gt Gain Variation (dB)");
  EXPECT_EQ(r.Subsets[1].lineType, settings.ParamLineType[2]);
  EXPECT_EQ(r.Width, 9000 - 700);
}

// Six points: the curve refers to point 3, the text's midband is point 2.
// A point without transmission takes no part in any statistic.
TEST_F(PlotFixture, FlatnessMidbandsAndMissingGains) {
  Grid({1, 2, 3, 4, 5, 6});
  Load(2, {{0.1, 0.01, 0.0, 0.1}, Gain(4), Gain(6), Gain(8), Gain(5), Gain(7)});
  RectPlotRecord r = Plot({"2key FGain Flatness"}, {2});
  EXPECT_EQ(r.Subsets[0].y[0], kNoDataValue);
  EXPECT_NEAR(r.Subsets[0].y[1], -4.0, 1e-4);
  EXPECT_NEAR(r.Subsets[0].y[3], 0.0, 1e-4);
  EXPECT_EQ(r.Notes.text[0], "");
  EXPECT_EQ(r.Notes.text[1], "Gt:  Min = 4.00   Avg = 6.00   Midband = 6.00   Max = 8.00   Flatness = ±2.00 dB");

  // No gain at the text's midband, nor at the curve's reference point.
  Load(2, {Gain(4), Gain(6), {0.1, 0.01, 0.0, 0.1}, {0.1, 0.01, 0.0, 0.1}, Gain(5), Gain(7)});
  r = Plot({"2key FGain Flatness"}, {2});
  EXPECT_EQ(r.Notes.text[1], "Gt:  Min = 4.00   Avg = 5.50   Midband = * * *    Max = 7.00   Flatness = ±1.50 dB");
  EXPECT_NEAR(r.Subsets[0].y[0], 4.0, 1e-4);  // absolute gains

  // No transmission anywhere: nothing to state.
  Load(2, {{0.1, 0.01, 0.0, 0.1}});
  r = Plot({"2key FGain Flatness"}, {2});
  EXPECT_TRUE(r.Completed);
  EXPECT_EQ(r.Notes.text[1], "Gt:  Min = * * *   Avg = * * *   Midband = * * *    Max = * * *   Flatness = ±* * * dB");
}

// ---- the two-port curves against the table's cells ------------------------------

namespace {

const std::vector<std::string> kTwoPortCurveKeys = {"2key GMAG", "2key GMSG", "2key Gt",  "2key Gtu",  "2key GU",
                                                    "2key Isol", "2key K",    "2key KB1", "2key KMu1", "2key KMu2"};

// The point a curve plots, written plainly from the table's cell of the same
// key: its value in single precision, an empty point where it has none; MAG
// and U without feedback or gain are empty; K's infinite values (no feedback
// or gain, or a K single precision takes as +infinity) are 20 with the note;
// a stability factor single precision cannot hold is a gap.
struct PlainPoint {
  float y = kNoDataValue;
  bool note = false;
};
PlainPoint PlainCurvePoint(const std::string& key, const Network& net, std::size_t p, double offset) {
  const SMatrix2& s = net.s[p];
  const bool oneWay = std::abs(s.s12) == 0.0 || std::abs(s.s21) == 0.0;
  if (key == "2key K" && (oneWay || KAsDisplayed(s).single == std::numeric_limits<float>::infinity()))
    return {20.0f, true};
  if ((key == "2key GMAG" || key == "2key GU") && oneWay) return {};
  const std::optional<double> v = TabularCell(key, net, p, offset, ".")->value;
  if (!v) return {};
  const bool factor = key == "2key K" || key == "2key KB1" || key == "2key KMu1" || key == "2key KMu2";
  if (factor && std::isinf(ToSingleOrInfinite(*v))) return {};
  return {static_cast<float>(*v)};
}

}  // namespace

// Every two-port curve is what the table's cell of its key gives, bit for bit,
// on edge and random two-ports in two data sets: the ten keys together (a key
// asked twice draws the same curve twice) and each alone, with and without
// the transmission offset.
TEST_F(PlotFixture, TwoPortCurvesAreTheirCellsValues) {
  const std::vector<SMatrix2> edge = EdgeAndRandomTwoPorts(400, 7575);
  std::vector<double> mhz;
  for (std::size_t i = 0; i < edge.size(); ++i) mhz.push_back(100.0 + static_cast<double>(i));
  Grid(mhz);
  std::vector<Point> forward, backward;
  for (const SMatrix2& s : edge) forward.push_back({s.s11, s.s12, s.s21, s.s22});
  backward.assign(forward.rbegin(), forward.rend());
  Load(1, forward);
  Load(3, backward);
  const std::optional<Network> nets[] = {NetworkFromGrid(slots, grid, 1), NetworkFromGrid(slots, grid, 3)};
  ASSERT_TRUE(nets[0] && nets[1]);

  std::vector<std::vector<std::string>> runs = {kTwoPortCurveKeys};
  runs.back().push_back("2key K");
  for (const std::string& key : kTwoPortCurveKeys) runs.push_back({key});
  for (float offset : {0.0f, 3.5f}) {
    for (const std::vector<std::string>& keys : runs) {
      const RectPlotRecord r = Plot(keys, {1, 3}, offset);
      ASSERT_TRUE(r.Completed);
      std::array<bool, 2> noted{};
      for (std::size_t i = 0; i < keys.size(); ++i) {
        for (int set = 0; set < 2; ++set) {
          const PlotSubset& subset = r.Subsets[static_cast<long>(2 * i) + set];
          ASSERT_EQ(subset.y.size(), edge.size());
          for (std::size_t p = 0; p < edge.size(); ++p) {
            const PlainPoint plain = PlainCurvePoint(keys[i], *nets[set], p, offset);
            noted[static_cast<std::size_t>(set)] = noted[static_cast<std::size_t>(set)] || plain.note;
            ASSERT_EQ(subset.y[p], plain.y) << keys[i] << " set " << set << " point " << p << " offset " << offset;
            ASSERT_EQ(subset.x[p], static_cast<float>(mhz[p]));
          }
        }
      }
      EXPECT_EQ(r.Notes.text[0], noted[0] ? "Note: K is infinite at some frequencies; plotted as K = 20" : "");
      EXPECT_EQ(r.Notes.text[2], noted[1] ? "Note: K is infinite at some frequencies; plotted as K = 20" : "");
    }
  }
}

// Six data sets worked at once: a set in the middle whose network cannot be
// built ends the plot exactly where drawing one set after another meets it.
// The curves before it are those of the sets alone, nothing after it is
// written (not the later sets' curves nor their notes), and the status
// holds its failure, whichever term key comes first.
TEST_F(PlotFixture, AFailingSetAmongSixEndsThePlotAtItsCurve) {
  // Distinct sets, set 2 without reverse transmission (K's note).
  for (int k : {1, 2, 3, 5, 6}) Load(k, {{0.3, k == 2 ? 0.0 : 0.05, 1.0 + k, 0.2 + 0.1 * k}});
  slots.DataSets[4].Loaded = slots.DataSets[4].ReadDone = kFlagTrue;
  slots.DataSets[4].NumPorts = 2;
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{"2key GMAG", "2key K"}, std::vector<std::string>{"2key K", "2key Gt", "2key KB1"}}) {
    const RectPlotRecord before = Plot(keys, {1, 2, 3});
    ASSERT_TRUE(before.Completed);
    const RectPlotRecord r = Plot(keys, {1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(r.Completed) << keys[0];
    EXPECT_EQ(status.ErrorText, "Error SP03 - 9  Subscript out of range");
    EXPECT_EQ(status.ErrorFlag, kFlagTrue);
    for (long s = 0; s < r.Subsets.size(); ++s) {
      const PlotSubset& subset = r.Subsets[s];
      if (s < 3) {
        EXPECT_EQ(subset.y, before.Subsets[s].y) << keys[0] << " subset " << s;
        EXPECT_EQ(subset.x, before.Subsets[s].x) << keys[0] << " subset " << s;
        EXPECT_EQ(subset.color, before.Subsets[s].color);
      } else {
        EXPECT_EQ(subset.y, std::vector<float>(3, kNoDataValue)) << keys[0] << " subset " << s;
        EXPECT_EQ(subset.x, std::vector<float>(3, 0.0f)) << keys[0] << " subset " << s;
      }
    }
    // K's notes come with its curves: the sets' before the failing one.
    const bool kFirst = keys[0] == "2key K";
    for (std::size_t row = 0; row < NumDataSets; ++row)
      EXPECT_EQ(r.Notes.text[row], kFirst && row < 3 ? before.Notes.text[row] : "") << keys[0] << " row " << row;
    EXPECT_EQ(r.Notes.text[1].empty(), !kFirst);
  }
}

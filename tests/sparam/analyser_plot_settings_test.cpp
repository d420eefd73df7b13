#include "sparam/analyser_plot_settings.h"

#include <gtest/gtest.h>

#include "sparam/analyser_tools.h"
#include "sparam/rect_plot.h"
#include "sparam/smith_circles.h"
#include "sparam/smith_points.h"

namespace sp = rafton::sparam;
using sp::ToolAction;

namespace {

// Every field set to a value no tool writes, so that a tool touching the
// wrong field shows.
sp::AnalyserPlotSettings Untouched() {
  sp::AnalyserPlotSettings s;
  s.RectPlotMethod = 5;
  s.RectFreqScale = 7;
  s.SmithPlotMethod = 9;
  s.LabelFreqs = 3;
  s.NumGainCircles = 11;
  s.GainCircleStep = 1.5f;
  s.NumNoiseCircles = 13;
  s.NoiseCircleStep = 2.5f;
  return s;
}

}  // namespace

TEST(AnalyserPlotSettings, DrawingToolsSetTheirFieldsOnly) {
  struct Case {
    ToolAction action;
    bool rectShown;
    int rectMethod, freqScale, smithMethod, labels;
  };
  const Case cases[] = {
      {ToolAction::Points, true, rafton::RectPlotCode(rafton::PlotMethod::Points), 7, 1, 3},
      {ToolAction::Line, false, rafton::RectPlotCode(rafton::PlotMethod::Line), 7, 0, 3},
      {ToolAction::LinePoints, true, rafton::RectPlotCode(rafton::PlotMethod::LineAndPoints), 7, 2, 3},
      {ToolAction::LogFreq, true, 5, sp::kLogFreqScale, 9, 3},
      {ToolAction::LinearFreq, true, 5, sp::kLinearFreqScale, 9, 3},
      // The frequency scale belongs to the rectangular plot: while another
      // display shows, the tool still recalculates but changes nothing.
      {ToolAction::LogFreq, false, 5, 7, 9, 3},
      {ToolAction::LabelsOn, false, 5, 7, 9, sp::kFlagTrue},
      {ToolAction::LabelsOff, true, 5, 7, 9, sp::kFlagFalse},
  };
  for (const Case& c : cases) {
    sp::AnalyserPlotSettings s = Untouched();
    EXPECT_TRUE(sp::ApplyDrawingTool(c.action, c.rectShown, s)) << static_cast<int>(c.action);
    EXPECT_EQ(s.RectPlotMethod, c.rectMethod) << static_cast<int>(c.action);
    EXPECT_EQ(s.RectFreqScale, c.freqScale) << static_cast<int>(c.action);
    EXPECT_EQ(s.SmithPlotMethod, c.smithMethod) << static_cast<int>(c.action);
    EXPECT_EQ(s.LabelFreqs, c.labels) << static_cast<int>(c.action);
    EXPECT_EQ(s.NumGainCircles, 11);
  }
  for (ToolAction other : {ToolAction::None, ToolAction::FullScreen, ToolAction::WhiteBackground, ToolAction::Example}) {
    sp::AnalyserPlotSettings s = Untouched();
    EXPECT_FALSE(sp::ApplyDrawingTool(other, true, s));
    EXPECT_EQ(s.RectPlotMethod, 5);
    EXPECT_EQ(s.SmithPlotMethod, 9);
  }
}

TEST(AnalyserPlotSettings, CircleEditsReachTheirSettingOnly) {
  sp::AnalyserPlotSettings s = Untouched();
  sp::CircleToolEdit edit;
  edit.setting = sp::CircleSetting::NoiseStep;
  edit.count = 4;
  edit.step = 0.25f;
  sp::ApplyCircleEdit(edit, s, ".");
  EXPECT_EQ(s.NoiseCircleStep, 0.25f);
  EXPECT_EQ(s.NumNoiseCircles, 13);
  EXPECT_EQ(s.GainCircleStep, 1.5f);
  edit.setting = sp::CircleSetting::GainCount;
  EXPECT_EQ(sp::ApplyCircleEdit(edit, s, "."), "4");
  EXPECT_EQ(s.NumGainCircles, 4);
  // A count beyond the integer range keeps the count in force, which the
  // combo shows again.
  edit.overflow = true;
  edit.count = 0;
  edit.text = "40000";
  EXPECT_EQ(sp::ApplyCircleEdit(edit, s, "."), "4");
  EXPECT_EQ(s.NumGainCircles, 4);
  // So does a spacing beyond its range, and the combo shows the spacing in
  // force, with the locale's separator.
  edit.setting = sp::CircleSetting::NoiseStep;
  edit.step = 0.0f;
  edit.text = "1e400";
  EXPECT_EQ(sp::ApplyCircleEdit(edit, s, ","), "0,25");
  EXPECT_EQ(s.NoiseCircleStep, 0.25f);
  edit.overflow = false;
  edit.setting = sp::CircleSetting::None;
  edit.count = 99;
  sp::ApplyCircleEdit(edit, s, ".");
  EXPECT_EQ(s.NumGainCircles, 4);
  EXPECT_EQ(s.NumNoiseCircles, 13);
}

TEST(AnalyserPlotSettings, OnlyThePolarChartFollowsTheLabelSetting) {
  sp::DataSetColours colours{};
  for (int n = 0; n <= sp::NumDataSets; ++n) colours[n] = 100 + n;
  sp::AnalyserPlotSettings s = Untouched();
  s.LabelFreqs = sp::kFlagTrue;
  EXPECT_TRUE(sp::ChartSettingsOf(s, colours, false).pointLabels);
  EXPECT_FALSE(sp::ChartSettingsOf(s, colours, true).pointLabels);
  // Only the flag's true value turns them on.
  s.LabelFreqs = 1;
  EXPECT_FALSE(sp::ChartSettingsOf(s, colours, false).pointLabels);

  const sp::ChartSettings chart = sp::ChartSettingsOf(s, colours, true);
  EXPECT_EQ(chart.smithPlotMethod, 9);
  EXPECT_EQ(chart.dataSetColor[sp::NumDataSets], 100 + sp::NumDataSets);
  const sp::CircleSettings circles = sp::CircleSettingsOf(s, colours);
  EXPECT_EQ(circles.numGainCircles, 11);
  EXPECT_EQ(circles.noiseCircleStep, 2.5f);
  EXPECT_EQ(circles.dataSetColor[1], 101);
}

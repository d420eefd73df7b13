/*
 * Carries drawing choices both ways: tool bar actions and circle combo edits are written into one
 * AnalyserPlotSettings, and two builders take from it what the charts draw with. ApplyDrawingTool
 * and ApplyCircleEdit change the settings through a reference, while CircleSettingsOf and
 * ChartSettingsOf just read them, so a change reaches a chart's settings when they are built
 * again. Circle edits arrive already parsed, with text beyond the range marked as an overflow.
 */
#include "sparam/analyser_plot_settings.h"

#include "library/number_format.h"
#include "library/number_text.h"
#include "sparam/analyser_tools.h"
#include "sparam/rect_plot.h"
#include "sparam/smith_circles.h"
#include "sparam/smith_points.h"

namespace rafton::sparam {

CircleSettings CircleSettingsOf(const AnalyserPlotSettings& s, const DataSetColours& colours) {
  CircleSettings c;
  c.numGainCircles = s.NumGainCircles;
  c.gainCircleStep = s.GainCircleStep;
  c.numNoiseCircles = s.NumNoiseCircles;
  c.noiseCircleStep = s.NoiseCircleStep;
  // Data sets count from 1, so the loop runs to NumDataSets inclusive and colours[0] is not read.
  for (int n = 1; n <= NumDataSets; ++n) c.dataSetColor[n] = colours[n];
  return c;
}

ChartSettings ChartSettingsOf(const AnalyserPlotSettings& s, const DataSetColours& colours, bool smith) {
  ChartSettings c;
  c.pointLabels = !smith && s.LabelFreqs == kFlagTrue;
  c.smithPlotMethod = s.SmithPlotMethod;
  c.lineTypes = s.ParamLineType;
  for (int n = 1; n <= NumDataSets; ++n) c.dataSetColor[n] = colours[n];
  return c;
}

bool ApplyDrawingTool(ToolAction action, bool rectPlotShown, AnalyserPlotSettings& s) {
  switch (action) {
    case ToolAction::Points:
      // One choice sets both graphs, each through its own conversion, because each keeps its own
      // code for a method.
      s.RectPlotMethod = RectPlotCode(PlotMethod::Points);
      s.SmithPlotMethod = SmithPlotCode(PlotMethod::Points);
      return true;
    case ToolAction::Line:
      s.RectPlotMethod = RectPlotCode(PlotMethod::Line);
      s.SmithPlotMethod = SmithPlotCode(PlotMethod::Line);
      return true;
    case ToolAction::LinePoints:
      s.RectPlotMethod = RectPlotCode(PlotMethod::LineAndPoints);
      s.SmithPlotMethod = SmithPlotCode(PlotMethod::LineAndPoints);
      return true;
    case ToolAction::LinearFreq:
    case ToolAction::LogFreq:
      // With the rectangular plot hidden the scale stays as it was, yet the action still counts as
      // handled and gives true.
      if (rectPlotShown) s.RectFreqScale = action == ToolAction::LogFreq ? kLogFreqScale : kLinearFreqScale;
      return true;
    case ToolAction::LabelsOn:
    case ToolAction::LabelsOff:
      s.LabelFreqs = action == ToolAction::LabelsOn ? kFlagTrue : kFlagFalse;
      return true;
    default: return false;
  }
}

std::string ApplyCircleEdit(const CircleToolEdit& edit, AnalyserPlotSettings& s, const std::string& decimalSep) {
  const auto count = [&edit, &decimalSep](int& inForce) {
    // With 3 in force, an edit to 5 stores 5 and gives "5"; an overflow stores nothing and gives
    // "3".
    if (!edit.overflow) inForce = edit.count;
    return FormatValue(inForce, "0", decimalSep);
  };
  // A spacing keeps its text as typed, unless the text set nothing: then the
  // combo shows the spacing in force.
  const auto step = [&edit, &decimalSep](float& inForce) {
    if (edit.overflow) return SingleText(inForce, decimalSep);
    inForce = edit.step;
    return edit.text;
  };
  switch (edit.setting) {
    case CircleSetting::GainCount: return count(s.NumGainCircles);
    case CircleSetting::GainStep: return step(s.GainCircleStep);
    case CircleSetting::NoiseCount: return count(s.NumNoiseCircles);
    case CircleSetting::NoiseStep: return step(s.NoiseCircleStep);
    case CircleSetting::None: break;
  }
  return edit.text;
}

}  // namespace rafton::sparam

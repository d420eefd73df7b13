#pragma once

#include <array>
#include <cstdint>

#include "library/plot_method.h"
#include "sparam/param_line_types.h"
#include "sparam/snp_data_set.h"

// The analyser's drawing choices that the tool bar changes and the displays
// read: each display takes the part it draws with, not the window.
namespace rafton::sparam {

enum class ToolAction;
struct ChartSettings;
struct CircleSettings;
struct CircleToolEdit;

struct AnalyserPlotSettings {
  // The graphs' plotting methods as their codes (RectPlotCode, SmithPlotCode).
  int RectPlotMethod = RectPlotCode(PlotMethod::Line);
  int RectFreqScale = 0;  // 0 linear, 2 logarithmic
  int SmithPlotMethod = SmithPlotCode(PlotMethod::Line);
  std::int16_t LabelFreqs = 0;
  ParamLineTypes ParamLineType{};
  int NumGainCircles = 0;
  float GainCircleStep = 0.0f;
  int NumNoiseCircles = 0;
  float NoiseCircleStep = 0.0f;
};

using DataSetColours = std::array<long, NumDataSets + 1>;  // 1 ... NumDataSets

// The circle chart's settings: the counts and steps, labels and curves in
// the data sets' colours.
CircleSettings CircleSettingsOf(const AnalyserPlotSettings& settings, const DataSetColours& colours);

// The Smith (smith true) or polar chart's settings. The polar chart follows
// the frequency-label setting; the Smith chart keeps its labels off.
ChartSettings ChartSettingsOf(const AnalyserPlotSettings& settings, const DataSetColours& colours, bool smith);

// The tool bar's drawing choices on the settings: points, line, line and
// points, the frequency scale (which only the shown rectangular plot takes)
// and the point labels. Gives false, changing nothing, for any other action.
bool ApplyDrawingTool(ToolAction action, bool rectPlotShown, AnalyserPlotSettings& settings);

// A circle combo's edit on the settings, and the text the combo shows then:
// a count's text is the count in force, which a count beyond the integer
// range (overflow) leaves as it was; a spacing's is its text as typed, or
// after an overflow, which leaves it as it was, the spacing in force. An
// edit of no setting changes nothing and gives its text.
std::string ApplyCircleEdit(const CircleToolEdit& edit, AnalyserPlotSettings& settings,
                            const std::string& decimalSep);

}  // namespace rafton::sparam

#pragma once

#include "library/seams.h"
#include "sparam/analyser_views.h"
#include "sparam/rect_plot.h"

class QLineEdit;
class QString;
class QRadioButton;
class QWidget;

namespace rafton::platform {
class RectGraph;
}

namespace rafton::sparam {

struct AnalyserPlotSettings;
class PlotColorScheme;

// The analyser's controls the rectangular plot reads: the manual Y-axis
// option and its two boxes, and the graph area whose size the plot takes.
struct RectPlotControls {
  const QRadioButton* manualY = nullptr;  // optAutoScale(1)
  const QLineEdit* yMax = nullptr;
  const QLineEdit* yMin = nullptr;
  const QWidget* graphArea = nullptr;  // picGraph
};

// What the rectangular plot reads of the analyser: its plot settings, the
// data sets' colours and the plot-area scheme, and the Y-axis options and
// the size of the graph area.
RectPlotSettings RectPlotSettingsOf(const AnalyserPlotSettings& settings, const PlotColorScheme& colours,
                                    const RectPlotControls& controls);

// Writes a plot record to the graph: resets it, places it, sets it up, gives
// every subset and point, the annotations and notes, and draws it.
void DrawRectPlot(platform::RectGraph& graph, const RectPlotRecord& record);

// The analyser's PlotRectangular: runs the plot of the settings, draws the
// record on the graph, if any, gives the window its normal cursor back,
// then shows the record's box, if any, keeping its answer in lastAnswer, and
// gives the record's outcome.
DisplayOutcome PlotRectangular(const DisplayRun& run, const RectPlotSettings& settings, platform::RectGraph* graph,
                               QWidget& window, rafton::MsgResult& lastAnswer);

}  // namespace rafton::sparam

#pragma once

#include "sparam/analyser_views.h"
#include "sparam/rect_plot.h"

class frmSparam;

namespace rafton::platform {
class RectGraph;
}

namespace rafton::sparam {

// What the rectangular plot reads of the analyser window: its plot settings,
// the Y-axis options, the size of the graph area and the plot-area scheme.
RectPlotSettings RectPlotSettingsOf(const frmSparam& window);

// Writes a plot record to the graph: resets it, places it, sets it up, gives
// every subset and point, the annotations and notes, and draws it.
void DrawRectPlot(platform::RectGraph& graph, const RectPlotRecord& record);

// The analyser's PlotRectangular: runs the plot of the window's settings,
// draws the record on peRectPlot, then shows the record's box, if any, and
// gives the record's outcome.
DisplayOutcome PlotRectangular(frmSparam& window, const DisplayRun& run);

}  // namespace rafton::sparam

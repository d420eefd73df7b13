#pragma once

#include "sparam/analyser_views.h"
#include "sparam/smith_circles.h"

class QWidget;

namespace rafton::platform {
class SmithGraph;
}

namespace rafton::sparam {

// The analyser's circle chart (peSmithCircles): the gain, stability and noise
// circles of the shown data sets at the grid's first frequency, with the
// circle counts and steps of the settings, drawn on the chart, if any, at the
// size of the graph area it stands in, over the graphs' back and fore colours.
// Gives the plan's outcome, whose status procedure runs at the chart's end.
DisplayOutcome PlotSmithCircles(const DisplayRun& run, const CircleSettings& settings, platform::SmithGraph* chart,
                                const QWidget& graphArea, long backColor, long foreColor);

}  // namespace rafton::sparam

#pragma once

#include "sparam/analyser_views.h"

class frmSparam;

namespace rafton::sparam {

// The analyser's circle chart (peSmithCircles): the gain, stability and noise
// circles of the shown data sets at the grid's first frequency, with the
// circle counts and steps the window holds. Gives the plan's outcome, whose
// status procedure runs at the chart's end.
DisplayOutcome PlotSmithCircles(frmSparam& window, const DisplayRun& run);

}  // namespace rafton::sparam

#pragma once

#include <QString>
#include <array>
#include <functional>

#include "sparam/analyser_views.h"

class QColor;
class QRadioButton;
class QWidget;

namespace rafton::platform {
class ParamTree;
class RectGraph;
class SmithGraph;
class ToolBar;
}  // namespace rafton::platform

// The analyser's tool bar: built from the tool tables of
// sparam/analyser_tools.h, and the steps its commands take on the graphs and
// controls they are given. The actions behind its tool IDs and the worked
// examples are the window's own (frmSparam's RunToolCommand and
// RunWorkedExample, in frm_sparam_tools.cpp); each run throws its run-time
// failures to the caller, which reports them under its own code.
namespace rafton::sparam {

struct AnalyserPlotSettings;

platform::ToolBar* BuildAnalyserToolBar(QWidget* window);
// A circle combo's edited text, by the combo's ID: the combo shows the text
// as accepted and the settings take its value.
void RunCircleToolText(platform::ToolBar& bar, const QString& id, AnalyserPlotSettings& settings);

// The rectangular graph to the clipboard as a bitmap or an SVG drawing, on a
// white border that goes back to the chart-area colour after.
void CopyRectGraph(platform::RectGraph& graph, long chartAreaColor, bool bitmap);
// The chart goes out on white, the graph area it stands in included, and
// comes back on the window's colour.
void CopySmithChart(platform::SmithGraph* chart, QWidget& graphArea, const QColor& windowBack);
// Lines and points on the graph g, if it is the rectangular graph or a chart.
void SetDrawingMethodOfGraph(QWidget* g, platform::RectGraph* rect);
// Repaints and other pending events, but never the user's queued input:
// that waits until the example is done, so it cannot close the window or
// start another example half-way.
void LetPaintsRun();
// Every leaf of every tree unticked.
void ClearParameterLeaves(const std::array<platform::ParamTree*, kNumTrees>& trees);
// Chooses the option; one already chosen runs its handler all the same, as a
// user's choice would.
void SelectOption(QRadioButton* option, const std::function<void()>& handler);

}  // namespace rafton::sparam

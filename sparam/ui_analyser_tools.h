#pragma once

#include <QString>

class QWidget;

namespace rafton::platform {
class ToolBar;
}

// The analyser's tool bar: built from the tool tables of
// sparam/analyser_tools.h. The actions behind its tool IDs and the worked
// examples are the window's own (frmSparam's RunToolCommand and
// RunWorkedExample, in ui_analyser_tools.cpp); each run throws its run-time
// failures to the caller, which reports them under its own code.
namespace rafton::sparam {

struct AnalyserPlotSettings;

platform::ToolBar* BuildAnalyserToolBar(QWidget* window);
// A circle combo's edited text, by the combo's ID: the combo shows the text
// as accepted and the settings take its value.
void RunCircleToolText(platform::ToolBar& bar, const QString& id, AnalyserPlotSettings& settings);

}  // namespace rafton::sparam

#pragma once

#include <QString>

class frmSparam;

namespace rafton::platform {
class ToolBar;
}

// The analyser's tool bar: built from the tool tables of
// sparam/analyser_tools.h, and the actions behind its tool IDs and circle
// combos. Each run throws its run-time failures to the caller, which reports
// them under its own code.
namespace rafton::sparam {

platform::ToolBar* BuildAnalyserToolBar(frmSparam& window);
void RunToolCommand(frmSparam& window, const QString& id);
void RunCircleToolText(frmSparam& window, const QString& id);
// A worked example, 0 ... 7. While one runs, neither a second example nor a
// return or exit can start.
void RunWorkedExample(frmSparam& window, int n);
bool WorkedExampleRunning(const frmSparam& window);

}  // namespace rafton::sparam

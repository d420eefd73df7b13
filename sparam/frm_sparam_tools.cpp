/*
 * Carries out tool-bar commands and plays the worked examples. A command id is turned into an
 * action, offered first to the drawing settings and, if not taken there, dispatched by a switch.
 * An example command goes on to load its files, fill in the frequency, axis and display controls,
 * tick its parameters and then show the file or the graph. While an example runs, commands to
 * leave and requests for another example are ignored.
 */
#include "sparam/frm_sparam.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "platform/param_tree.h"
#include "platform/qt_text.h"
#include "sparam/analyser_tools.h"
#include "sparam/ui_analyser_tools.h"

using rafton::platform::ToQString;

// The analyser's tool-bar commands and its worked examples, on the tool
// steps of ui_analyser_tools.h.

namespace sp = rafton::sparam;

void frmSparam::RunToolCommand(const QString& id) {
  const sp::ToolCommand command = sp::ToolCommandOf(id.toStdString());
  // True means the command was a drawing setting and is used up here: the graphs are recalculated
  // and the switch is never reached.
  if (sp::ApplyDrawingTool(command.action, !peRectPlot->isHidden(), plotSettings_)) {
    Calculate();
    if (command.action == sp::ToolAction::LinePoints) sp::SetDrawingMethodOfGraph(FirstVisibleGraph(), peRectPlot);
    return;
  }
  switch (command.action) {
    case sp::ToolAction::OpenDataFile: GetSnpFile(command.arg); return;
    case sp::ToolAction::MainMenu:
      if (!WorkedExampleRunning()) ReturnToMainMenu();
      return;
    case sp::ToolAction::Exit:
      if (!WorkedExampleRunning()) QCoreApplication::exit(0);
      return;
    case sp::ToolAction::RectBitmapCopy:
    case sp::ToolAction::RectVectorCopy:
      sp::CopyRectGraph(*peRectPlot, PlotAreaSchemeNow().ChartAreaColor, command.action == sp::ToolAction::RectBitmapCopy);
      return;
    case sp::ToolAction::SmithVectorCopy:
      sp::CopySmithChart(peSmith, *picGraph, palette().color(QPalette::Window));
      return;
    case sp::ToolAction::Example: RunWorkedExample(command.arg); return;
    case sp::ToolAction::HelpTopic: OpenHelpTopic(command.arg); return;
    case sp::ToolAction::WhiteBackground:
    case sp::ToolAction::BlackBackground:
      // The scheme is passed as a flag, -1 for white and 0 for black.
      SetBackgroundScheme(command.action == sp::ToolAction::WhiteBackground ? -1 : 0);
      Calculate();
      return;
    case sp::ToolAction::FullScreen:
    case sp::ToolAction::UndoZoom:
      // With no graph visible the pointer is null and the command does nothing.
      if (QWidget* g = FirstVisibleGraph())
        GraphAction(g, command.action == sp::ToolAction::FullScreen ? rafton::GraphCommand::FullScreen
                                                                    : rafton::GraphCommand::UndoZoom);
      return;
    default: return;
  }
}

void frmSparam::RunWorkedExample(int n) {
  // A nested run would clear exampleRunning_ on ending while the outer one still had steps to do.
  if (WorkedExampleRunning()) return;
  const sp::WorkedExample& ex = sp::ExampleOf(n);
  // Becomes null if the window is destroyed during the run, so later steps can tell whether this
  // still exists.
  QPointer<frmSparam> guard(this);
  exampleRunning_ = true;
  // Resets the flag on every way out, including the early returns and the throw below, but leaves
  // a destroyed window alone.
  struct Release {
    QPointer<frmSparam>& g;
    ~Release() {
      if (g) g->exampleRunning_ = false;
    }
  } release{guard};
  const std::string& sep = rafton::DecimalSep;
  auto number = [&sep](const std::string& text) { return ToQString(rafton::LocaleNumberText(text, sep)); };

  // 1. Every data set unchecked.
  for (int k = 1; k <= sp::NumDataSets; ++k) chkDataSets[k]->setChecked(false);
  // 2. The program folder becomes the current folder.
  QDir::setCurrent(ToQString(rafton::AppPath));
  // 3. The files.
  for (const sp::ExampleFile& f : ex.files) {
    ReadSnpFile(f.name, f.dataSet, rafton::AppPath + "/" + f.name);
    lblChkDataSets[f.dataSet]->setText(ToQString(f.name));
  }
  // 4. Frequencies in Start-Stop mode.
  sp::SelectOption(optFreq[1], [this] { optFreq_Click(1); });
  txtStart->setText(number(ex.start));
  txtStop->setText(number(ex.stop));
  txtStep->setText(number(ex.step));
  // 5. Y axis.
  if (ex.manualY) {
    optAutoScale[1]->setChecked(true);
    txtYmax->setText(number(ex.yMax));
    txtYmin->setText(number(ex.yMin));
  } else {
    // The limit boxes keep their earlier text, since the example's yMax and yMin apply only to the
    // manual scale.
    optAutoScale[0]->setChecked(true);
  }
  // 6. Tree and display type.
  ShowParameterTree(ex.treeName);
  sp::SelectOption(optDisplay[ex.displayIndex], [this, &ex] { optDisplay_Click(ex.displayIndex); });
  // 7, 8. Only the example's parameters ticked.
  sp::ClearParameterLeaves(SSTree);
  for (const sp::ExampleParam& p : ex.params) {
    // The null test comes first, so TryFind is not called on a missing tree; an unknown key ends
    // the example before anything is drawn.
    if (!SSTree[p.tree] || !SSTree[p.tree]->TryFind(p.key)) throw rafton::RuntimeFailure(rafton::kInvalidArgument);
    Trees().SetCheckValue(p.tree, p.key, sp::kChecked);
  }
  // 9, 10.
  if (ex.viewFile) {
    ViewSnpFile(1);
    sp::LetPaintsRun();
  } else {
    sp::LetPaintsRun();
    // Calculate needs a live window, and this one may have gone while paints ran.
    if (!guard) return;
    Calculate();
  }
  if (!guard) return;
  // 11. The explanation beside the window.
  ShowExampleText(sp::kExampleCaption, ToQString(ex.header), ToQString(ex.body));
  // Nothing after this touches the window except Release, which tests the guard first.
  if (n == 3) sp::LetPaintsRun();
}

#include "sparam/ui_analyser_tools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>

#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "platform/param_tree.h"
#include "platform/qt_text.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/tool_bar.h"
#include "sparam/analyser_plot_settings.h"
#include "sparam/analyser_tools.h"
#include "sparam/frm_sparam.h"
#include "sparam/plot_colours.h"
#include "sparam/ui_param_trees.h"
#include "sparam/ui_plot_colours.h"

using rafton::platform::ToQString;

namespace rafton::sparam {

namespace {

using platform::RectGraph;
using platform::SmithGraph;
using platform::ToolBar;

void AddTools(ToolBar& bar, const std::vector<ToolSpec>& tools) {
  for (const ToolSpec& t : tools) {
    switch (t.kind) {
      case ToolKind::Menu: {
        bar.AddMenu(ToQString(t.caption), ToQString(t.id));
        for (const ToolSpec& item : t.items) {
          if (item.kind == ToolKind::Separator)
            bar.AddMenuSeparator(ToQString(t.id));
          else
            bar.AddMenuItem(ToQString(t.id), ToQString(item.caption), ToQString(item.id), ToQString(item.tip));
        }
        break;
      }
      case ToolKind::Separator: bar.addSeparator(); break;
      case ToolKind::Spacer: bar.AddSpacer(ToQString(t.id)); break;
      case ToolKind::Label: bar.AddLabel(ToQString(t.caption), ToQString(t.id)); break;
      case ToolKind::Combo: {
        QStringList list;
        for (const std::string& s : t.list) list << ToQString(LocaleNumberText(s, DecimalSep));
        bar.AddCombo(ToQString(t.caption), ToQString(t.id), ToQString(t.tip), ToQString(LocaleNumberText(t.text, DecimalSep)), list);
        break;
      }
      case ToolKind::Button:
      case ToolKind::Item: bar.AddButton(ToQString(t.caption), ToQString(t.id), ToQString(t.tip)); break;
    }
  }
}

void CopyRectGraph(RectGraph& graph, long chartAreaColor, bool bitmap) {
  graph.SetBorderColor(Qt::white);
  if (bitmap)
    graph.CopyBitmapToClipboard();
  else
    graph.CopySvgToClipboard();
  graph.SetBorderColor(ColorOfNumber(chartAreaColor));
}

// The chart goes out on white, the graph area it stands in included, and
// comes back on the window's colour.
void CopySmithChart(SmithGraph* chart, QWidget& graphArea, const QColor& windowBack) {
  if (!chart) throw RuntimeFailure(kInvalidArgument);
  chart->SetExportSetting(2);
  chart->SetSurroundColor(Qt::white);
  QPalette white = graphArea.palette();
  white.setColor(QPalette::Window, Qt::white);
  graphArea.setPalette(white);
  chart->CopyVectorToClipboard(7500, 7500);
  chart->SetExportSetting(1);
  chart->SetSurroundColor(windowBack);
  QPalette back = graphArea.palette();
  back.setColor(QPalette::Window, windowBack);
  graphArea.setPalette(back);
}

void SetDrawingMethodOfGraph(QWidget* g, RectGraph* rect) {
  if (!g) return;
  if (g == rect) {
    rect->SetPlottingMethod(PlotMethod::LineAndPoints);
    rect->Draw();
  } else if (auto* chart = qobject_cast<SmithGraph*>(g)) {
    chart->SetPlottingMethod(PlotMethod::LineAndPoints);
  }
}

// Repaints and other pending events, but never the user's queued input:
// that waits until the example is done, so it cannot close the window or
// start another example half-way.
void LetPaintsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void ClearParameterLeaves(const std::array<platform::ParamTree*, kNumTrees>& trees) {
  for (platform::ParamTree* tree : trees) {
    if (!tree) continue;
    for (int i = 1; i <= tree->Count(); ++i) {
      platform::ParamNode& node = tree->At(i);
      if (NodeDepth(&node) == 3) node.SetCheckValue(kUnchecked);
    }
  }
}

void SelectOption(QRadioButton* option, const std::function<void()>& handler) {
  if (option->isChecked())
    handler();  // already chosen: the handler runs all the same, as for a user's choice
  else
    option->setChecked(true);
}

}  // namespace

ToolBar* BuildAnalyserToolBar(QWidget* window) {
  auto* bar = new ToolBar(window);
  bar->setObjectName("SSActiveToolBars1");
  AddTools(*bar, AnalyserMenuBand());
  for (QAction* a : bar->ToolsById("ID_MainMenu"))
    if (a->parent() == bar) a->setObjectName("toolMainMenu");
  return bar;
}

void RunCircleToolText(ToolBar& bar, const QString& id, AnalyserPlotSettings& settings) {
  const CircleToolEdit edit = EditCircleTool(id.toStdString(), bar.ComboText(id).toStdString(), DecimalSep);
  if (edit.setting == CircleSetting::None) return;
  const QString shown = ToQString(ApplyCircleEdit(edit, settings, DecimalSep));
  if (bar.ComboText(id) != shown) bar.SetComboText(id, shown);
  if (edit.overflow) throw RuntimeFailure(kOverflow);
}

}  // namespace rafton::sparam

// ---------------------------------------------------------------- the window's tool commands

namespace sp = rafton::sparam;

void frmSparam::RunToolCommand(const QString& id) {
  const sp::ToolCommand command = sp::ToolCommandOf(id.toStdString());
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
      SetBackgroundScheme(command.action == sp::ToolAction::WhiteBackground ? -1 : 0);
      Calculate();
      return;
    case sp::ToolAction::FullScreen:
    case sp::ToolAction::UndoZoom:
      if (QWidget* g = FirstVisibleGraph()) GraphAction(g, command.action == sp::ToolAction::FullScreen ? 4 : 19);
      return;
    default: return;
  }
}

void frmSparam::RunWorkedExample(int n) {
  if (WorkedExampleRunning()) return;
  const sp::WorkedExample& ex = sp::ExampleOf(n);
  QPointer<frmSparam> guard(this);
  exampleRunning_ = true;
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
    optAutoScale[0]->setChecked(true);
  }
  // 6. Tree and display type.
  ShowParameterTree(ex.treeName);
  sp::SelectOption(optDisplay[ex.displayIndex], [this, &ex] { optDisplay_Click(ex.displayIndex); });
  // 7, 8. Only the example's parameters ticked.
  sp::ClearParameterLeaves(SSTree);
  for (const sp::ExampleParam& p : ex.params) {
    if (!SSTree[p.tree] || !SSTree[p.tree]->TryFind(p.key)) throw rafton::RuntimeFailure(rafton::kInvalidArgument);
    Trees().SetCheckValue(p.tree, p.key, sp::kChecked);
  }
  // 9, 10.
  if (ex.viewFile) {
    ViewSnpFile(1);
    sp::LetPaintsRun();
  } else {
    sp::LetPaintsRun();
    if (!guard) return;
    Calculate();
  }
  if (!guard) return;
  // 11. The explanation beside the window.
  ShowExampleText(sp::kExampleCaption, ToQString(ex.header), ToQString(ex.body));
  if (n == 3) sp::LetPaintsRun();
}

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
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/tool_bar.h"
#include "sparam/analyser_tools.h"
#include "sparam/frm_sparam.h"
#include "sparam/plot_colours.h"
#include "sparam/ui_plot_colours.h"

namespace rafton::sparam {

namespace {

using platform::RectGraph;
using platform::SmithGraph;
using platform::ToolBar;

constexpr const char* kExampleBusy = "workedExampleRunning";

QString Q(const std::string& s) { return QString::fromStdString(s); }

void AddTools(ToolBar& bar, const std::vector<ToolSpec>& tools) {
  for (const ToolSpec& t : tools) {
    switch (t.kind) {
      case ToolKind::Menu: {
        bar.AddMenu(Q(t.caption), Q(t.id));
        for (const ToolSpec& item : t.items) {
          if (item.kind == ToolKind::Separator)
            bar.AddMenuSeparator(Q(t.id));
          else
            bar.AddMenuItem(Q(t.id), Q(item.caption), Q(item.id), Q(item.tip));
        }
        break;
      }
      case ToolKind::Separator: bar.addSeparator(); break;
      case ToolKind::Spacer: bar.AddSpacer(Q(t.id)); break;
      case ToolKind::Label: bar.AddLabel(Q(t.caption), Q(t.id)); break;
      case ToolKind::Combo: {
        QStringList list;
        for (const std::string& s : t.list) list << Q(LocaleNumberText(s, DecimalSep));
        bar.AddCombo(Q(t.caption), Q(t.id), Q(t.tip), Q(LocaleNumberText(t.text, DecimalSep)), list);
        break;
      }
      case ToolKind::Button:
      case ToolKind::Item: bar.AddButton(Q(t.caption), Q(t.id), Q(t.tip)); break;
    }
  }
}

QWidget* VisibleGraph(const frmSparam& w) { return w.FirstVisibleGraph(); }

void CopyRectGraph(frmSparam& w, bool bitmap) {
  RectGraph& graph = *w.peRectPlot;
  graph.SetBorderColor(Qt::white);
  if (bitmap)
    graph.CopyBitmapToClipboard();
  else
    graph.CopySvgToClipboard();
  graph.SetBorderColor(ColorOfNumber(w.PlotAreaSchemeNow().ChartAreaColor));
}

void CopySmithChart(frmSparam& w) {
  auto* chart = qobject_cast<SmithGraph*>(w.peSmith);
  if (!chart) throw RuntimeFailure(kInvalidArgument);
  const QColor windowBack = w.palette().color(QPalette::Window);
  chart->SetExportSetting(2);
  chart->SetSurroundColor(Qt::white);
  QPalette white = w.picGraph->palette();
  white.setColor(QPalette::Window, Qt::white);
  w.picGraph->setPalette(white);
  chart->CopyVectorToClipboard(7500, 7500);
  chart->SetExportSetting(1);
  chart->SetSurroundColor(windowBack);
  QPalette back = w.picGraph->palette();
  back.setColor(QPalette::Window, windowBack);
  w.picGraph->setPalette(back);
}

void SetDrawingMethodOfVisibleGraph(frmSparam& w) {
  QWidget* g = VisibleGraph(w);
  if (!g) return;
  if (g == w.peRectPlot) {
    w.peRectPlot->SetPlottingMethod(RectGraph::PlottingMethod::LineAndPoints);
    w.peRectPlot->Draw();
  } else if (auto* chart = qobject_cast<SmithGraph*>(g)) {
    chart->SetPlottingMethod(2);
  }
}

// Repaints and other pending events, but never the user's queued input:
// that waits until the example is done, so it cannot close the window or
// start another example half-way.
void LetPaintsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void ClearParameterLeaves(frmSparam& w) {
  for (platform::ParamTree* tree : w.SSTree) {
    if (!tree) continue;
    for (int i = 1; i <= tree->Count(); ++i) {
      platform::ParamNode& node = tree->At(i);
      if (w.GetIndentation(&node) == 3) node.SetCheckValue(kUnchecked);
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

ToolBar* BuildAnalyserToolBar(frmSparam& w) {
  auto* bar = new ToolBar(&w);
  bar->setObjectName("SSActiveToolBars1");
  AddTools(*bar, AnalyserMenuBand());
  for (QAction* a : bar->ToolsById("ID_MainMenu"))
    if (a->parent() == bar) a->setObjectName("toolMainMenu");
  return bar;
}

void RunToolCommand(frmSparam& w, const QString& id) {
  const ToolCommand command = ToolCommandOf(id.toStdString());
  switch (command.action) {
    case ToolAction::None:
    case ToolAction::Inert: return;
    case ToolAction::OpenDataFile: w.GetSnpFile(command.arg); return;
    case ToolAction::MainMenu:
      if (!WorkedExampleRunning(w)) w.ReturnToMainMenu();
      return;
    case ToolAction::Exit:
      if (!WorkedExampleRunning(w)) QCoreApplication::exit(0);
      return;
    case ToolAction::RectBitmapCopy: CopyRectGraph(w, true); return;
    case ToolAction::RectVectorCopy: CopyRectGraph(w, false); return;
    case ToolAction::SmithVectorCopy: CopySmithChart(w); return;
    case ToolAction::Example: RunWorkedExample(w, command.arg); return;
    case ToolAction::HelpTopic:
      w.OpenHelpTopic(command.arg);
      return;
    case ToolAction::Points:
      w.RectPlotMethod = 1;
      w.SmithPlotMethod = 1;
      w.Calculate();
      return;
    case ToolAction::Line:
      w.RectPlotMethod = 0;
      w.SmithPlotMethod = 0;
      w.Calculate();
      return;
    case ToolAction::LinePoints:
      w.RectPlotMethod = 8;
      w.SmithPlotMethod = 2;
      w.Calculate();
      SetDrawingMethodOfVisibleGraph(w);
      return;
    case ToolAction::LinearFreq:
    case ToolAction::LogFreq:
      if (!w.peRectPlot->isHidden()) w.RectFreqScale = command.action == ToolAction::LogFreq ? 2 : 0;
      w.Calculate();
      return;
    case ToolAction::LabelsOn:
    case ToolAction::LabelsOff:
      w.LabelFreqs = command.action == ToolAction::LabelsOn ? kFlagTrue : kFlagFalse;
      w.Calculate();
      return;
    case ToolAction::WhiteBackground:
    case ToolAction::BlackBackground:
      w.SetBackgroundScheme(command.action == ToolAction::WhiteBackground ? -1 : 0);
      w.Calculate();
      return;
    case ToolAction::FullScreen:
    case ToolAction::UndoZoom:
      if (QWidget* g = VisibleGraph(w)) w.GraphAction(g, command.action == ToolAction::FullScreen ? 4 : 19);
      return;
  }
}

void RunCircleToolText(frmSparam& w, const QString& id) {
  auto* bar = qobject_cast<ToolBar*>(w.SSActiveToolBars1);
  if (!bar) return;
  const CircleToolEdit edit = EditCircleTool(id.toStdString(), bar->ComboText(id).toStdString(), DecimalSep);
  if (edit.setting == CircleSetting::None) return;
  if (bar->ComboText(id) != Q(edit.text)) bar->SetComboText(id, Q(edit.text));
  if (edit.overflow) throw RuntimeFailure(kOverflow);
  switch (edit.setting) {
    case CircleSetting::GainCount: w.NumGainCircles = edit.count; break;
    case CircleSetting::GainStep: w.GainCircleStep = edit.step; break;
    case CircleSetting::NoiseCount: w.NumNoiseCircles = edit.count; break;
    case CircleSetting::NoiseStep: w.NoiseCircleStep = edit.step; break;
    case CircleSetting::None: break;
  }
}

bool WorkedExampleRunning(const frmSparam& w) { return w.property(kExampleBusy).toBool(); }

void RunWorkedExample(frmSparam& window, int n) {
  if (WorkedExampleRunning(window)) return;
  const WorkedExample& ex = ExampleOf(n);
  QPointer<frmSparam> guard(&window);
  frmSparam& w = window;
  w.setProperty(kExampleBusy, true);
  struct Release {
    QPointer<frmSparam>& g;
    ~Release() {
      if (g) g->setProperty(kExampleBusy, false);
    }
  } release{guard};

  // 1. Every data set unchecked.
  for (int k = 1; k <= NumDataSets; ++k) w.chkDataSets[k]->setChecked(false);
  // 2. The program folder becomes the current folder.
  QDir::setCurrent(Q(AppPath));
  // 3. The files.
  for (const ExampleFile& f : ex.files) {
    w.ReadSnpFile(f.name, f.dataSet, AppPath + "/" + f.name);
    w.lblChkDataSets[f.dataSet]->setText(Q(f.name));
  }
  // 4. Frequencies in Start-Stop mode.
  SelectOption(w.optFreq[1], [&w] { w.optFreq_Click(1); });
  w.txtStart->setText(Q(LocaleNumberText(ex.start, DecimalSep)));
  w.txtStop->setText(Q(LocaleNumberText(ex.stop, DecimalSep)));
  w.txtStep->setText(Q(LocaleNumberText(ex.step, DecimalSep)));
  // 5. Y axis.
  if (ex.manualY) {
    w.optAutoScale[1]->setChecked(true);
    w.txtYmax->setText(Q(LocaleNumberText(ex.yMax, DecimalSep)));
    w.txtYmin->setText(Q(LocaleNumberText(ex.yMin, DecimalSep)));
  } else {
    w.optAutoScale[0]->setChecked(true);
  }
  // 6. Tree and display type.
  w.ShowParameterTree(ex.treeName);
  SelectOption(w.optDisplay[ex.displayIndex], [&w, &ex] { w.optDisplay_Click(ex.displayIndex); });
  // 7, 8. Only the example's parameters ticked.
  ClearParameterLeaves(w);
  for (const ExampleParam& p : ex.params) {
    if (!w.SSTree[p.tree] || !w.SSTree[p.tree]->TryFind(p.key)) throw RuntimeFailure(kInvalidArgument);
    w.Trees().SetCheckValue(p.tree, p.key, kChecked);
  }
  // 9, 10.
  if (ex.viewFile) {
    w.ViewSnpFile(1);
    LetPaintsRun();
  } else {
    LetPaintsRun();
    if (!guard) return;
    w.Calculate();
  }
  if (!guard) return;
  // 11. The explanation beside the window.
  w.ShowExampleText(kExampleCaption, Q(ex.header), Q(ex.body));
  if (n == 3) LetPaintsRun();
}

}  // namespace rafton::sparam

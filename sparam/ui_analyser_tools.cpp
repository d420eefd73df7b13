/*
 * Builds the analyser's tool bar from tables of tool specifications and carries out single steps
 * on the graphs, trees and option buttons a caller hands in. Nothing is kept here between calls:
 * the state lives in the widgets, in the plot settings passed by reference and in the shared
 * decimal separator. Text typed into a circle combo goes through EditCircleTool to
 * ApplyCircleEdit, whose returned text goes back into the combo. The clipboard routines recolour,
 * copy and recolour again, in that order.
 */
#include "sparam/ui_analyser_tools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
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
#include "sparam/plot_colours.h"
#include "sparam/ui_param_trees.h"
#include "sparam/ui_plot_colours.h"

using rafton::platform::ToQString;

namespace rafton::sparam {

using platform::RectGraph;
using platform::SmithGraph;
using platform::ToolBar;

namespace {

void AddTools(ToolBar& bar, const std::vector<ToolSpec>& tools) {
  for (const ToolSpec& t : tools) {
    switch (t.kind) {
      case ToolKind::Menu: {
        bar.AddMenu(ToQString(t.caption), ToQString(t.id));
        // One level only: an entry that is not a separator becomes a plain menu item, and its own
        // items are not read.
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
        // The choices and the current text below go through the same conversion, so both show the
        // same decimal separator.
        for (const std::string& s : t.list) list << ToQString(LocaleNumberText(s, DecimalSep));
        bar.AddCombo(ToQString(t.caption), ToQString(t.id), ToQString(t.tip), ToQString(LocaleNumberText(t.text, DecimalSep)), list);
        break;
      }
      case ToolKind::Button:
      case ToolKind::Item: bar.AddButton(ToQString(t.caption), ToQString(t.id), ToQString(t.tip)); break;
    }
    // Follows the switch because it acts on the tool just added.
    if (t.rowMayStartHere) bar.LetRowStartAtLastTool();
  }
}

}  // namespace

void CopyRectGraph(RectGraph& graph, long chartAreaColor, bool bitmap) {
  graph.SetBorderColor(Qt::white);
  if (bitmap)
    graph.CopyBitmapToClipboard();
  else
    graph.CopySvgToClipboard();
  // The colour comes from the argument, not from the graph, so the caller must pass the one in
  // use.
  graph.SetBorderColor(ColorOfNumber(chartAreaColor));
}

void CopySmithChart(SmithGraph* chart, QWidget& graphArea, const QColor& windowBack) {
  // Tested before anything is recoloured, so a null chart leaves the graph area as it was.
  if (!chart) throw RuntimeFailure(kInvalidArgument);
  chart->SetExportSetting(SmithGraph::kExportGivenSize);
  chart->SetSurroundColor(Qt::white);
  QPalette white = graphArea.palette();
  white.setColor(QPalette::Window, Qt::white);
  graphArea.setPalette(white);
  chart->CopyVectorToClipboard(7500, 7500);
  chart->SetExportSetting(SmithGraph::kExportAsShown);
  chart->SetSurroundColor(windowBack);
  QPalette back = graphArea.palette();
  back.setColor(QPalette::Window, windowBack);
  graphArea.setPalette(back);
}

void SetDrawingMethodOfGraph(QWidget* g, RectGraph* rect) {
  if (!g) return;
  // g is not null here, so a null rect never matches and g can still be taken as a chart.
  if (g == rect) {
    rect->SetPlottingMethod(PlotMethod::LineAndPoints);
    rect->Draw();
  } else if (auto* chart = qobject_cast<SmithGraph*>(g)) {
    chart->SetPlottingMethod(PlotMethod::LineAndPoints);
  }
}

void LetPaintsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void ClearParameterLeaves(const std::array<platform::ParamTree*, kNumTrees>& trees) {
  for (platform::ParamTree* tree : trees) {
    if (!tree) continue;
    for (int i = 1; i <= tree->Count(); ++i) {
      platform::ParamNode& node = tree->At(i);
      // Counting the node itself, the root has depth 1, a group 2 and a leaf 3, so roots and
      // groups are passed over.
      if (NodeDepth(&node) == 3) node.SetCheckValue(kUnchecked);
    }
  }
}

// Setting a checked button again emits no signal, hence the direct call; calling the handler in
// the other branch too would run it twice where it is connected to the button.
void SelectOption(QRadioButton* option, const std::function<void()>& handler) {
  if (option->isChecked())
    handler();  // already chosen: the handler runs all the same, as for a user's choice
  else
    option->setChecked(true);
}

ToolBar* BuildAnalyserToolBar(QWidget* window) {
  auto* bar = new ToolBar(window);
  bar->setObjectName("SSActiveToolBars1");
  AddTools(*bar, AnalyserMenuBand());
  // Tools found under the ID that have another parent keep their object names.
  for (QAction* a : bar->ToolsById("ID_MainMenu"))
    if (a->parent() == bar) a->setObjectName("toolMainMenu");
  return bar;
}

void RunCircleToolText(ToolBar& bar, const QString& id, AnalyserPlotSettings& settings) {
  const CircleToolEdit edit = EditCircleTool(id.toStdString(), bar.ComboText(id).toStdString(), DecimalSep);
  if (edit.setting == CircleSetting::None) return;
  const QString shown = ToQString(ApplyCircleEdit(edit, settings, DecimalSep));
  if (bar.ComboText(id) != shown) bar.SetComboText(id, shown);
  // Thrown last, so the settings and the combo already agree when the caller reports the overflow.
  if (edit.overflow) throw RuntimeFailure(kOverflow);
}

}  // namespace rafton::sparam

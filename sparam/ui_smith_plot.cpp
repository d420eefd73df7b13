#include "sparam/ui_smith_plot.h"

#include <QLineEdit>
#include <QObject>
#include <QPalette>

#include "library/runtime_failure.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/smith_graph.h"
#include "platform/twips.h"
#include "sparam/frm_sparam.h"

namespace rafton::sparam {
namespace {

using platform::ColorFromNumber;
using platform::SmithGraph;

SmithGraph* GraphOf(QWidget* widget) { return qobject_cast<SmithGraph*>(widget); }

// The analyser's graph colours: every curve of data set n in DataSetColor(n),
// the plot area in GraphBackColor, grid and lettering in GraphForeColor.
struct ChartColours {
  std::array<long, NumDataSets + 1> dataSet{};
  QColor back;
  QColor fore;
};
ChartColours AnalyserChartColours(const frmSparam& w) {
  ChartColours c;
  for (int n = 1; n <= NumDataSets; ++n) c.dataSet[n] = w.PlotColors().DataSetColor[n];
  c.back = ColorFromNumber(static_cast<float>(w.PlotColors().GraphBackColor));
  c.fore = ColorFromNumber(static_cast<float>(w.PlotColors().GraphForeColor));
  return c;
}

}  // namespace

QString ReadoutDisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  if (shown.startsWith('G')) shown[0] = QChar(0x0393);
  shown.replace(QChar(0x00D0), QChar(0x2220));
  return shown;
}

SmithPlots::SmithPlots(frmSparam& window) : w_(window) {
  for (QLineEdit* box : {w_.txtSmithGamma, w_.txtZNorm, w_.txtYNorm})
    if (box) box->setText(ReadoutDisplayText(box->text().toStdString()));
  if (SmithGraph* smith = GraphOf(w_.peSmith))
    QObject::connect(smith, &SmithGraph::MouseMoved, smith, [this, smith] { ShowReadout(*smith, "Error SP19 - "); });
  if (SmithGraph* circles = GraphOf(w_.peSmithCircles))
    QObject::connect(circles, &SmithGraph::MouseMoved, circles,
                     [this, circles] { ShowReadout(*circles, "Error SP20 - "); });
}

bool SmithPlots::PointLabelsShown(bool smith) const {
  // The polar chart follows the frequency-label setting; the Smith chart
  // keeps its labels off, as the window's load leaves it.
  return !smith && w_.LabelFreqs == kFlagTrue;
}

ChartSettings SmithPlots::Settings(bool smith) const {
  ChartSettings s;
  s.pointLabels = PointLabelsShown(smith);
  s.smithPlotMethod = w_.SmithPlotMethod;
  s.lineTypes = w_.ParamLineType;
  s.dataSetColor = AnalyserChartColours(w_).dataSet;
  return s;
}

DisplayOutcome SmithPlots::PlotSmith(const DisplayRun& run) {
  const ChartPlan plan = PlanSmith(run, Settings(true));
  if (SmithGraph* chart = GraphOf(w_.peSmith)) Draw(*chart, true, plan);
  return plan.outcome;
}

DisplayOutcome SmithPlots::PlotPolar(const DisplayRun& run) {
  const ChartPlan plan = PlanPolar(run, Settings(false));
  if (SmithGraph* chart = GraphOf(w_.pePolar)) Draw(*chart, false, plan);
  return plan.outcome;
}

void SmithPlots::Draw(SmithGraph& chart, bool smith, const ChartPlan& plan) {
  const ChartColours colours = AnalyserChartColours(w_);
  const QColor windowBack = w_.picGraph->palette().color(QPalette::Window);
  chart.Reset();
  chart.SetPlottingMethod(plan.method);
  chart.SetChartKind(smith ? platform::ChartKind::Smith : platform::ChartKind::Polar);
  chart.SetPlaceTwips(0, 0, platform::PixelsToTwips(w_.picGraph->width()) - 300,
                      platform::PixelsToTwips(w_.picGraph->height()) - 550);
  chart.SetDeveloperSwitch(rafton::DevMode);
  chart.SetSurroundColor(windowBack);
  chart.SetForeColor(colours.fore);
  chart.SetSecondSurroundColor(windowBack);
  chart.SetTitle("");
  chart.SetSubtitle("  ");
  if (!smith) chart.SetPointLabels(PointLabelsShown(false));
  chart.SetPlotAreaColor(colours.back);
  chart.SetCurveCount(plan.numCurves);
  chart.SetPointsPerCurve(plan.pointsPerCurve);
  if (!smith) {
    if (plan.radialAutomatic) {
      chart.SetRadialMode(SmithGraph::kRadialAutomatic);
    } else {
      chart.SetRadialMode(SmithGraph::kRadialFixed);
      chart.SetRadialMin(0.0);
      chart.SetRadialMax(1.0);
    }
  }
  for (int c = 0; c < static_cast<int>(plan.curves.size()); ++c) {
    const PlotCurve& curve = plan.curves[c];
    chart.SetCurveLineType(c, curve.lineType);
    chart.SetCurveColor(c, ColorFromNumber(static_cast<float>(curve.color)));
    if (!curve.label.empty()) chart.SetCurveLabel(c, QString::fromStdString(curve.label));
    for (int p = 0; p < static_cast<int>(curve.points.size()); ++p) {
      const PlotPoint& pt = curve.points[p];
      if (pt.kind == PointKind::Value) {
        chart.SetPoint(c, p, pt.x, pt.y);
        if (!pt.label.empty()) chart.SetPointLabel(c, p, QString::fromStdString(pt.label));
      } else if (pt.kind == PointKind::Empty) {
        chart.SetPointEmpty(c, p);
      }
    }
  }
  for (int g = 0; g < static_cast<int>(plan.legend.size()); ++g) chart.SetLegendEntry(g, plan.legend[g]);
  chart.SetActionCode(SmithGraph::kActionEndSetUp);
  if (!plan.failed) z0Ohm_ = plan.z0Ohm;
  if (plan.failed && rafton::DevMode) rafton::MsgBox(plan.errorText);
}

void SmithPlots::ShowReadout(SmithGraph& chart, const char* errorPrefix) {
  try {
    const auto [r, x] = chart.PixelToChart(QPointF(chart.LastMousePosition()));
    const ReadoutTexts t = SmithReadout(r, x, z0Ohm_);
    if (t.inside) {
      w_.setCursor(Qt::CrossCursor);
    } else {
      w_.unsetCursor();
    }
    w_.txtSmithGamma->setText(ReadoutDisplayText(t.gamma));
    w_.txtZNorm->setText(ReadoutDisplayText(t.zn));
    w_.txtYNorm->setText(ReadoutDisplayText(t.yn));
  } catch (const rafton::RuntimeFailure& f) {
    if (rafton::DevMode) rafton::MsgBox(rafton::ErrorText(errorPrefix, f.number()));
  }
}

}  // namespace rafton::sparam

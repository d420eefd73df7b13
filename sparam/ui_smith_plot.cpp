/*
 * Draws the Smith and polar charts and turns mouse moves over the Smith and circle charts into
 * readout texts. PlotSmith and PlotPolar each make a plan from the settings as they stand, then
 * share Draw, whose flag selects the steps that differ. Draw also stores the plan's reference
 * impedance in z0Ohm_, which ShowReadout uses at later mouse moves, so the readout follows the
 * last successful plan of either chart.
 */
#include "sparam/ui_smith_plot.h"

#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "library/runtime_failure.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/smith_graph.h"
#include "platform/twips.h"
#include "sparam/plot_colours.h"
#include "sparam/ui_plot_colours.h"

namespace rafton::sparam {
namespace {

using platform::SmithGraph;

}  // namespace

// Only a G in first place changes, but every angle letter does: "G = 0.5 Ð 30" becomes "Γ = 0.5 ∠
// 30". Converting a text twice does no harm, as the new characters no longer match.
QString ReadoutDisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  if (shown.startsWith('G')) shown[0] = QChar(0x0393);
  shown.replace(QChar(0x00D0), QChar(0x2220));
  return shown;
}

SmithPlots::SmithPlots(const SmithChartControls& controls, const AnalyserPlotSettings& settings,
                       const PlotColorScheme& colours)
    : c_(controls), settings_(settings), colours_(colours) {
  // The texts the boxes start with go through the same conversion as later readouts.
  for (QLineEdit* box : {c_.gamma, c_.zNorm, c_.yNorm})
    if (box) box->setText(ReadoutDisplayText(box->text().toStdString()));
  // The chart is also the connection's context, so the connection ends with the chart. The lambda
  // holds this object's address, so the object must stay in place as long as the chart can report
  // mouse moves.
  if (SmithGraph* smith = c_.smith)
    QObject::connect(smith, &SmithGraph::MouseMoved, smith, [this, smith] { ShowReadout(*smith, "Error SP19 - "); });
  if (SmithGraph* circles = c_.circles)
    QObject::connect(circles, &SmithGraph::MouseMoved, circles,
                     [this, circles] { ShowReadout(*circles, "Error SP20 - "); });
}

DisplayOutcome SmithPlots::PlotSmith(const DisplayRun& run) {
  const ChartPlan plan = PlanSmith(run, ChartSettingsOf(settings_, colours_.DataSetColor, true));
  if (c_.smith) Draw(*c_.smith, true, plan);
  return plan.outcome;
}

DisplayOutcome SmithPlots::PlotPolar(const DisplayRun& run) {
  const ChartPlan plan = PlanPolar(run, ChartSettingsOf(settings_, colours_.DataSetColor, false));
  if (c_.polar) Draw(*c_.polar, false, plan);
  return plan.outcome;
}

void SmithPlots::Draw(SmithGraph& chart, bool smith, const ChartPlan& plan) {
  // Every curve of data set n in DataSetColor(n), the plot area in
  // GraphBackColor, grid and lettering in GraphForeColor.
  const QColor windowBack = c_.graphArea->palette().color(QPalette::Window);
  chart.Reset();
  chart.SetPlottingMethod(PlotMethodOfSmithCode(plan.method));
  chart.SetChartKind(smith ? platform::ChartKind::Smith : platform::ChartKind::Polar);
  chart.SetDecimalSeparator(rafton::DecimalSep);
  chart.SetPlaceTwips(0, 0, platform::PixelsToTwips(c_.graphArea->width()) - 300,
                      platform::PixelsToTwips(c_.graphArea->height()) - 550);
  chart.SetDeveloperSwitch(rafton::DevMode);
  chart.SetSurroundColor(windowBack);
  chart.SetForeColor(SmithColorOfNumber(colours_.GraphForeColor));
  chart.SetSecondSurroundColor(windowBack);
  chart.SetTitle("");
  chart.SetSubtitle("  ");
  // The polar chart takes its point label setting from the same polar settings that PlotPolar
  // planned with.
  if (!smith) chart.SetPointLabels(ChartSettingsOf(settings_, colours_.DataSetColor, false).pointLabels);
  chart.SetPlotAreaColor(SmithColorOfNumber(colours_.GraphBackColor));
  chart.SetCurveCount(plan.numCurves);
  chart.SetPointsPerCurve(plan.pointsPerCurve);
  if (!smith) {
    // Only the polar chart has a radial scale to set: automatic, or fixed from 0 to 1.
    if (plan.radialAutomatic) {
      chart.SetRadialMode(SmithGraph::kRadialAutomatic);
    } else {
      chart.SetRadialMode(SmithGraph::kRadialFixed);
      chart.SetRadialMin(0.0);
      chart.SetRadialMax(1.0);
    }
  }
  // The curves share their points' labels (the grid frequencies): the chart
  // has a text made only where it looks one up.
  if (!plan.labelMHz.empty())
    chart.SetPointLabelMaker([mhz = plan.labelMHz](int p) {
      // The maker owns a copy of the frequencies, since the plan may be gone when the chart asks.
      // An index outside the list gets an empty text: with three frequencies, 0 to 2 have labels
      // and 3 has none.
      return p >= 0 && static_cast<std::size_t>(p) < mhz.size() ? QString::fromStdString(FrequencyLabel(mhz[p]))
                                                                 : QString();
    });
  // One buffer serves all curves. It is resized to each curve's length and every entry is
  // overwritten, so nothing carries over from the curve before.
  std::vector<SmithGraph::PointEntry> entries;
  for (int c = 0; c < static_cast<int>(plan.curves.size()); ++c) {
    const PlotCurve& curve = plan.curves[c];
    chart.SetCurveLineType(c, curve.lineType);
    chart.SetCurveColor(c, SmithColorOfNumber(curve.color));
    if (!curve.label.empty()) chart.SetCurveLabel(c, QString::fromStdString(curve.label));
    entries.resize(curve.points.size());
    for (std::size_t p = 0; p < curve.points.size(); ++p) {
      const PlotPoint& pt = curve.points[p];
      // Kinds other than Value and Empty become Keep, unlike the circle chart, which writes them
      // as empty.
      entries[p] = {pt.x, pt.y,
                    pt.kind == PointKind::Value   ? SmithGraph::PointWrite::Value
                    : pt.kind == PointKind::Empty ? SmithGraph::PointWrite::Empty
                                                  : SmithGraph::PointWrite::Keep};
    }
    chart.SetCurvePoints(c, entries);
  }
  for (int g = 0; g < static_cast<int>(plan.legend.size()); ++g) chart.SetLegendEntry(g, plan.legend[g]);
  chart.SetActionCode(SmithGraph::kActionEndSetUp);
  // A failed plan leaves the earlier impedance in force for the readout.
  if (!plan.failed) z0Ohm_ = plan.z0Ohm;
  if (plan.failed && rafton::DevMode) rafton::MsgBox(plan.errorText);
}

// The window and the three readout boxes must be set for any chart that is connected, as they are
// used here without a test.
void SmithPlots::ShowReadout(SmithGraph& chart, const char* errorPrefix) {
  try {
    // Both calculations come before the first change to a control, so a failure in them leaves the
    // cursor and the old texts as they were.
    const auto [r, x] = chart.PixelToChart(QPointF(chart.LastMousePosition()));
    const ReadoutTexts t = SmithReadout(r, x, z0Ohm_, rafton::DecimalSep);
    // Only the cursor depends on being inside the chart; the texts are written either way.
    if (t.inside) {
      c_.window->setCursor(Qt::CrossCursor);
    } else {
      c_.window->unsetCursor();
    }
    c_.gamma->setText(ReadoutDisplayText(t.gamma));
    c_.zNorm->setText(ReadoutDisplayText(t.zn));
    c_.yNorm->setText(ReadoutDisplayText(t.yn));
  } catch (const rafton::RuntimeFailure& f) {
    // Outside developer mode the failure passes silently, and the next mouse move tries again.
    if (rafton::DevMode) rafton::MsgBox(rafton::ErrorText(errorPrefix, f.number()));
  }
}

}  // namespace rafton::sparam

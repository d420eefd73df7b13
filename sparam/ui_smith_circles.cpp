/*
 * Plans the circles and copies the plan onto the Smith chart. PlanSmithCircles does the
 * calculation, and Draw only transfers the curves, points and annotations by index. The plan is
 * made even without a chart, so the outcome does not depend on one.
 */
#include "sparam/ui_smith_circles.h"

#include <QFrame>
#include <QPalette>
#include <QString>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/smith_graph.h"
#include "platform/twips.h"
#include "sparam/ui_plot_colours.h"

namespace rafton::sparam {
namespace {

using platform::SmithGraph;

void Draw(SmithGraph& chart, const CirclesPlan& plan, const QWidget& graphArea, long backColor, long foreColor) {
  const QColor windowBack = graphArea.palette().color(QPalette::Window);
  chart.Reset();
  chart.SetChartKind(platform::ChartKind::Smith);
  chart.SetDecimalSeparator(rafton::DecimalSep);
  // The chart stands at the area's top left corner, 300 twips narrower and 550 lower than the
  // area: 6000 by 5000 twips gives 5700 by 4450.
  chart.SetPlaceTwips(0, 0, platform::PixelsToTwips(graphArea.width()) - 300,
                      platform::PixelsToTwips(graphArea.height()) - 550);
  chart.SetDeveloperSwitch(rafton::DevMode);
  chart.SetSurroundColor(windowBack);
  chart.SetForeColor(SmithColorOfNumber(foreColor));
  chart.SetSecondSurroundColor(windowBack);
  chart.SetTitle("");
  chart.SetSubtitle(QString::fromStdString(plan.subtitle));
  chart.SetCurveCount(plan.numCurves);
  chart.SetPointsPerCurve(plan.pointsPerCurve);
  chart.SetPlotAreaColor(SmithColorOfNumber(backColor));
  for (int c = 0; c < static_cast<int>(plan.curves.size()); ++c) {
    const PlotCurve& curve = plan.curves[c];
    chart.SetCurveLineType(c, curve.lineType);
    chart.SetCurveColor(c, SmithColorOfNumber(curve.color));
    for (int p = 0; p < static_cast<int>(curve.points.size()); ++p) {
      const PlotPoint& pt = curve.points[p];
      // Every kind other than Value is written as an empty point, and its x and y are not read.
      if (pt.kind == PointKind::Value) {
        chart.SetPoint(c, p, pt.x, pt.y);
      } else {
        chart.SetPointEmpty(c, p);
      }
    }
  }
  for (int a = 0; a < static_cast<int>(plan.annotations.size()); ++a) {
    const CircleAnnotation& note = plan.annotations[a];
    chart.SetAnnotationColor(a, SmithColorOfNumber(note.color));
    // Kind and position are each optional. Without a position the text is left out too, so only
    // the colour, and the kind if given, reach the chart.
    if (note.kind) chart.SetAnnotationKind(a, *note.kind);
    if (note.position) {
      chart.SetAnnotationPosition(a, note.position->first, note.position->second);
      chart.SetAnnotationText(a, QString::fromStdString(note.text));
    }
  }
  // The set-up ends only after all curves and annotations are written.
  chart.SetActionCode(SmithGraph::kActionEndSetUp);
}

}  // namespace

DisplayOutcome PlotSmithCircles(const DisplayRun& run, const CircleSettings& settings, SmithGraph* chart,
                                const QWidget& graphArea, long backColor, long foreColor) {
  const CirclesPlan plan = PlanSmithCircles(run, settings);
  if (chart) Draw(*chart, plan, graphArea, backColor, foreColor);
  return plan.outcome;
}

}  // namespace rafton::sparam

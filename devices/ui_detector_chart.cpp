/*
 * Turns a chart record into a styled QCustomPlot: it places the widget, clears the old graphs and
 * items, sets the title, loads the series, styles both axes, then adds the frame and repaints. The
 * geometry has to come first, because label spacing and frame are computed from the widget's pixel
 * size. The series has to be loaded before an automatic value axis is scaled, since that range is
 * read back from the graph.
 */
#include "devices/ui_detector_chart.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/form_parts.h"
#include "platform/program_fonts.h"

using rafton::devices::ChartAxis;
using rafton::devices::ChartColor;
using rafton::devices::DetectorChart;

namespace {

QColor ChartColorOf(const ChartColor& c) { return QColor(c.r, c.g, c.b); }

// Room a tick label of the power axis needs ("-100" with space around it).
constexpr int kTickLabelPixels = 36;

// Fixed steps from the axis minimum, every step with its grid line but only
// every `every`-th one labelled, so that a wide sweep's labels do not run
// into each other.
class SparseFixedTicker : public QCPAxisTickerFixed {
 public:
  SparseFixedTicker(double origin, int every) : origin_(origin), every_(every) {}

 protected:
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
    // Rounding the step count from origin_ absorbs floating-point error in the tick. With origin
    // -40, step 10 and every 2, -40 and -20 keep their labels, while -30 gets an empty one.
    const long long index = std::llround((tick - origin_) / tickStep());
    if (index % every_ != 0) return QString();
    return QCPAxisTickerFixed::getTickLabel(tick, locale, formatChar, precision);
  }

 private:
  double origin_;
  int every_;
};

// lengthPixels: about how long the axis is drawn.
void SetAxis(QCPAxis* axis, const ChartAxis& a, int lengthPixels) {
  axis->setLabel(QString::fromStdString(a.title));
  axis->setLabelFont(rafton::platform::ProgramFont(10));
  axis->grid()->setPen(QPen(ChartColorOf(a.majorGrid), 0, Qt::SolidLine));
  axis->grid()->setZeroLinePen(Qt::NoPen);
  axis->grid()->setSubGridVisible(true);
  // Minor lines are dotted and half strength, so the major lines lead.
  QColor minor = ChartColorOf(a.minorGrid);
  minor.setAlpha(110);
  axis->grid()->setSubGridPen(QPen(minor, 0, Qt::DotLine));
  axis->setScaleType(a.logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  if (a.logarithmic) {
    auto ticker = QSharedPointer<QCPAxisTickerLog>::create();
    ticker->setLogBase(10);
    ticker->setTickCount(a.automatic ? 5 : std::max(1, a.majorDivisions));
    ticker->setSubTickCount(a.automatic ? 8 : std::max(0, a.minorDivisions - 1));
    axis->setTicker(ticker);
    axis->setNumberFormat("eb");
    axis->setNumberPrecision(0);
  } else if (!a.automatic && a.majorDivisions > 0) {
    // Rounds up how many divisions one label's width spans: 20 divisions on 390 pixels give (720 +
    // 389) / 390 = 2, so every second line is labelled. The outer max keeps getTickLabel's modulo
    // from dividing by zero.
    const int every = std::max(1, (a.majorDivisions * kTickLabelPixels + lengthPixels - 1) / std::max(1, lengthPixels));
    auto ticker = QSharedPointer<SparseFixedTicker>::create(a.minimum, every);
    ticker->setTickStep((a.maximum - a.minimum) / a.majorDivisions);
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    ticker->setTickCount(a.majorDivisions);
    axis->setTicker(ticker);
    axis->setNumberFormat("g");
    axis->setNumberPrecision(4);
  } else {
    axis->setTicker(QSharedPointer<QCPAxisTicker>::create());
    axis->setNumberFormat("g");
    axis->setNumberPrecision(4);
  }
  // An automatic axis gets no range here; for the value axis DrawDetectorChart sets one from the
  // data.
  if (!a.automatic) axis->setRange(a.minimum, a.maximum);
}

// The chart's frame: a thin outer line and a thicker inner one.
void AddFrame(QCustomPlot* plot) {
  const int w = plot->width();
  const int h = plot->height();
  // Corners are absolute widget pixels and unclipped, so the frame can lie outside the axis rect.
  // On a 200 by 100 plot, inset 5 gives corners (5, 5) and (194, 94).
  auto frame = [&](int inset, int width) {
    auto* rect = new QCPItemRect(plot);
    rect->setClipToAxisRect(false);
    rect->setLayer("overlay");
    rect->topLeft->setType(QCPItemPosition::ptAbsolute);
    rect->bottomRight->setType(QCPItemPosition::ptAbsolute);
    rect->topLeft->setCoords(inset, inset);
    rect->bottomRight->setCoords(w - 1 - inset, h - 1 - inset);
    rect->setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    rect->setBrush(Qt::NoBrush);
  };
  frame(1, 1);
  frame(5, 3);
}

}  // namespace

void DrawDetectorChart(QCustomPlot* plot, const DetectorChart& chart) {
  plot->setGeometry(rafton::platform::TwipsRect(chart.place.left, chart.place.top, chart.place.width,
                                                chart.place.height));
  plot->clearGraphs();
  plot->clearItems();
  plot->setBackground(QBrush(Qt::white));

  QCPTextElement* title = nullptr;
  // The title is a layout element, so clearGraphs and clearItems leave it in row 0 for reuse. A
  // fresh plot has one row, holding the axis rect, which insertRow moves down.
  if (plot->plotLayout()->rowCount() > 1) title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
  if (!title) {
    plot->plotLayout()->insertRow(0);
    title = new QCPTextElement(plot, QString(), rafton::platform::ProgramFont(12, QFont::Bold));
    plot->plotLayout()->addElement(0, 0, title);
  }
  title->setText(QString::fromStdString(chart.title));
  title->setMargins(QMargins(0, 14, 0, 0));
  plot->axisRect()->setMargins(QMargins(0, 0, 14, 14));
  plot->axisRect()->setAutoMargins(QCP::msLeft | QCP::msBottom | QCP::msTop);

  QCPGraph* graph = plot->addGraph();
  graph->setPen(QPen(ChartColorOf(chart.line), 2));
  QVector<double> keys, values;
  // QCustomPlot breaks a line at NaN; leaving the row out would join its neighbours across the
  // gap.
  const double gap = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < chart.xs.size(); ++i) {
    keys << chart.xs[i];
    values << (chart.ys[i] ? *chart.ys[i] : gap);
  }
  // The flag says the keys are already sorted, so chart.xs must be in ascending order.
  graph->setData(keys, values, true);

  // The axis rect takes the chart less its tick labels, titles and frame.
  SetAxis(plot->xAxis, chart.x, plot->width() - 110);
  SetAxis(plot->yAxis, chart.y, plot->height() - 110);
  if (chart.y.automatic) {
    bool found = false;
    QCPRange range = graph->getValueRange(found, QCP::sdBoth, QCPRange(chart.x.minimum, chart.x.maximum));
    if (!found) range = QCPRange(0, 1);
    // QCustomPlot refuses a range of zero width. A series constant at 3 becomes 2 to 4 here, then
    // 1.9 to 4.1 after the linear axis is widened by a tenth.
    if (range.size() == 0) range = QCPRange(range.lower - 1, range.upper + 1);
    plot->yAxis->setRange(range);
    if (!chart.y.logarithmic) plot->yAxis->scaleRange(1.1, range.center());
  }
  AddFrame(plot);
  plot->replot();
}

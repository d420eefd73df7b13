#include <qcustomplot.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "library/parallel.h"
#include "library/plot_method.h"
#include "platform/banded_paint.h"
#include "platform/program_fonts.h"
#include "platform/rect_graph.h"

using rafton::platform::RectGraph;

namespace {

// Two subsets of four points at 100 ... 400 MHz; subset 0 has an empty point
// far outside the data (the no-data value) at its second point.
void Fill(RectGraph& g) {
  g.SetSubsetCount(2);
  g.SetPointCount(4);
  const double ys[2][4] = {{1.0, -9999.0, 3.0, 4.0}, {-2.0, -1.0, 0.0, 1.0}};
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 4; ++p) g.SetPoint(s, p, 100.0 * (p + 1), ys[s][p]);
}

// The graph's labels as the chart's own text items draw them, one item a
// label: 3 pixels above the point in the subset's colour, clipped to the
// plot area, centred on the point, but starting at a point at the X axis's
// start and ending at one at its end. Only the labels `keep` names, when it
// names any.
void AddLabelItems(RectGraph& g, const QStringList& keep = {}) {
  QCustomPlot* c = g.Chart();
  for (int s = 0; s < g.SubsetCount(); ++s) {
    for (int p = 0; p < g.PointCount(); ++p) {
      const QString label = g.PointLabel(s, p);
      if (label.isEmpty() || g.IsEmptyPoint(s, p) || (!keep.isEmpty() && !keep.contains(label))) continue;
      auto* text = new QCPItemText(c);
      text->position->setAxes(c->xAxis, g.SubsetOnRightAxis(s) ? c->yAxis2 : c->yAxis);
      text->position->setCoords(g.PointX(s, p), g.PointY(s, p));
      const Qt::Alignment across = g.PointX(s, p) == c->xAxis->range().lower   ? Qt::AlignLeft
                                   : g.PointX(s, p) == c->xAxis->range().upper ? Qt::AlignRight
                                                                                : Qt::AlignHCenter;
      text->setPositionAlignment(across | Qt::AlignBottom);
      text->setPadding(QMargins(0, 0, 0, 3));
      text->setText(label);
      text->setFont(rafton::platform::ProgramFont(7));
      text->setColor(g.SubsetColor(s));
      text->setClipToAxisRect(true);
    }
  }
}

// The picture with the graph's labels, and the same graph without them but
// with one text item for each label `keep` names (every label when empty).
std::pair<QImage, QImage> WithLabelsAndAsItems(RectGraph& g, const QStringList& keep = {}) {
  g.SetShowPointLabels(true);
  g.Draw();
  const QImage shown = g.ToImage();
  g.SetShowPointLabels(false);
  g.Draw();
  AddLabelItems(g, keep);
  return {shown, g.ToImage()};
}

// Two subsets of five labelled points apart from each other, the first
// and the last at the ends of the X axis (where the plot's edge would cut
// their labels centred); subset 1 against the right-hand axis.
void FillLabelled(RectGraph& g, bool logX) {
  g.SetSubsetCount(2);
  g.SetPointCount(5);
  const double ys[2][5] = {{1.0, 4.0, -9999.0, 2.5, 3.0}, {20.0, 70.0, 40.0, 90.0, 10.0}};
  for (int s = 0; s < 2; ++s) {
    g.SetSubsetColor(s, s == 0 ? QColor(0, 0, 255) : QColor(200, 0, 0));
    for (int p = 0; p < 5; ++p) {
      g.SetPoint(s, p, 100.0 * (p + 1) * (logX ? p + 1 : 1), ys[s][p]);
      g.SetPointLabel(s, p, QString::number(ys[s][p], 'f', 1));
    }
  }
  g.SetSubsetOnRightAxis(1, true);
  g.SetRightYAxisTitle("VSWR");
  g.SetXLogScale(logX);
}


// The chart's own texts inside the plot: the notes' rows and the line
// annotations' texts.
std::vector<QRectF> ChartTexts(const RectGraph& g) {
  std::vector<QRectF> boxes;
  QCustomPlot* c = g.Chart();
  for (int i = 0; i < c->itemCount(); ++i) {
    if (auto* text = qobject_cast<QCPItemText*>(c->item(i)))
      boxes.push_back(QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition()).normalized());
  }
  return boxes;
}

// The labels the rule places, written plainly: the labels of each subset's
// first and last points with a value (not empty, not off a log axis),
// subset by subset, then every other label in subset and point order. A
// label's text's box stands centred above its point with its foot 3 pixels
// above it, or, where that box would reach past the plot area's left or
// right side, moved inward until its edge lies on that side, but never so
// far that the text no longer reaches its point. It is left out where the
// box does not lie wholly inside the plot area (its edges may touch the
// area's), where the box grown by a space of the label font meets a label
// placed before it or one of the chart's texts, or where a drawn point of
// another subset (one with a value whose pixel lies in the plot area, edges
// included, labelled or not) lies nearer the box than the label's own
// point. A first or last point's label so left out, where the point lies
// inside the plot area, tries below the point (top 3 pixels under it, moved
// inward the same way), then beside it, centred on it across, starting 3
// pixels right of it, then ending 3 pixels left of it, then for k = 0 and 1
// lines of its text's height and a space: its foot 3 pixels and k lines
// above the point, the text starting at the point, then ending there; its
// top 3 pixels and k lines under the point, starting there, then ending
// there; and takes the first of these the same test lets it have.
std::vector<RectGraph::PlacedLabel> RectLabelsByThePlainRule(const RectGraph& g) {
  std::vector<RectGraph::PlacedLabel> placed;
  if (!g.ShowPointLabels()) return placed;
  QCustomPlot* c = g.Chart();
  const QFontMetrics fm(rafton::platform::ProgramFont(7));
  const double gap = fm.horizontalAdvance(' ');
  const QRectF area = QRectF(c->axisRect()->rect()).normalized();
  const std::vector<QRectF> reserved = ChartTexts(g);
  const auto valued = [&](int s, int p) { return !g.IsEmptyPoint(s, p) && !(g.XLogScale() && g.PointX(s, p) <= 0.0); };
  const auto pixel = [&](int s, int p) {
    QCPAxis* axis = g.SubsetOnRightAxis(s) ? c->yAxis2 : c->yAxis;
    return QPointF(c->xAxis->coordToPixel(g.PointX(s, p)), axis->coordToPixel(g.PointY(s, p)));
  };
  // Subsets of the very same points on the same axis are one curve drawn
  // twice: each is known by the first of them.
  std::vector<int> curve(static_cast<std::size_t>(g.SubsetCount()));
  for (int s = 0; s < g.SubsetCount(); ++s) {
    curve[s] = s;
    for (int r = 0; r < s && curve[s] == s; ++r) {
      bool same = curve[r] == r && g.SubsetOnRightAxis(r) == g.SubsetOnRightAxis(s);
      for (int p = 0; p < g.PointCount() && same; ++p)
        same = std::bit_cast<std::uint64_t>(g.PointX(r, p)) == std::bit_cast<std::uint64_t>(g.PointX(s, p)) &&
               std::bit_cast<std::uint64_t>(g.PointY(r, p)) == std::bit_cast<std::uint64_t>(g.PointY(s, p));
      if (same) curve[s] = r;
    }
  }
  std::vector<std::pair<int, QPointF>> drawn;
  for (int s = 0; s < g.SubsetCount(); ++s)
    for (int p = 0; p < g.PointCount(); ++p) {
      const QPointF q = pixel(s, p);
      if (valued(s, p) && q.x() >= area.left() && q.x() <= area.right() && q.y() >= area.top() && q.y() <= area.bottom())
        drawn.push_back({curve[s], q});
    }
  const auto distance2 = [](const QRectF& box, const QPointF& q) {
    const double dx = std::max({box.left() - q.x(), 0.0, q.x() - box.right()});
    const double dy = std::max({box.top() - q.y(), 0.0, q.y() - box.bottom()});
    return dx * dx + dy * dy;
  };
  const auto place = [&](int s, int p, bool end) {
    if (!valued(s, p)) return;
    const QPointF at = pixel(s, p);
    if (!std::isfinite(at.x()) || !std::isfinite(at.y())) return;
    const QString text = g.PointLabel(s, p);
    if (text.isEmpty()) return;
    const QRect size = fm.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignTop | Qt::AlignHCenter, text);
    double left = at.x() + qRound(-size.width() / 2.0);
    if (left < area.left())
      left = area.left();
    else if (left + size.width() > area.right())
      left = area.right() - size.width();
    if (left > at.x() || left + size.width() < at.x()) return;
    const auto free = [&](const QRectF& box) {
      if (box.left() < area.left() || box.right() > area.right() || box.top() < area.top() ||
          box.bottom() > area.bottom())
        return false;
      const QRectF grown = box.adjusted(-gap, -gap, gap, gap);
      const auto meets = [&](const QRectF& other) { return grown.intersects(other); };
      const double own = distance2(box, at);
      return std::none_of(reserved.begin(), reserved.end(), meets) &&
             std::none_of(placed.begin(), placed.end(), [&](const RectGraph::PlacedLabel& l) { return meets(l.box); }) &&
             std::none_of(drawn.begin(), drawn.end(), [&](const std::pair<int, QPointF>& q) {
               return q.first != curve[s] && distance2(box, q.second) < own;
             });
    };
    std::vector<QRectF> boxes = {QRectF(left, at.y() - (size.height() + 3), size.width(), size.height())};
    if (end && at.y() >= area.top() && at.y() <= area.bottom()) {
      const double besideTop = at.y() - size.height() / 2.0;
      boxes.push_back(QRectF(left, at.y() + 3, size.width(), size.height()));
      boxes.push_back(QRectF(at.x() + 3, besideTop, size.width(), size.height()));
      boxes.push_back(QRectF(at.x() - 3 - size.width(), besideTop, size.width(), size.height()));
      for (int k = 0; k <= 1; ++k) {
        const double line = k * (size.height() + gap);
        for (const double top : {at.y() - 3 - size.height() - line, at.y() + 3 + line}) {
          boxes.push_back(QRectF(at.x(), top, size.width(), size.height()));
          boxes.push_back(QRectF(at.x() - size.width(), top, size.width(), size.height()));
        }
      }
    }
    for (const QRectF& box : boxes) {
      if (free(box)) {
        placed.push_back({s, p, at, box, text, g.SubsetColor(s)});
        return;
      }
    }
  };
  std::vector<std::pair<int, int>> ends(static_cast<std::size_t>(g.SubsetCount()), {-1, -1});
  for (int s = 0; s < g.SubsetCount(); ++s) {
    std::vector<int> withValues;
    for (int p = 0; p < g.PointCount(); ++p)
      if (valued(s, p)) withValues.push_back(p);
    if (withValues.empty()) continue;
    ends[s] = {withValues.front(), withValues.back()};
    place(s, withValues.front(), true);
    if (withValues.size() > 1) place(s, withValues.back(), true);
  }
  for (int s = 0; s < g.SubsetCount(); ++s)
    for (int p = 0; p < g.PointCount(); ++p)
      if (p != ends[s].first && p != ends[s].second) place(s, p, false);
  return placed;
}

// Where the chart's placing and the plain rule first part, or nothing.
QString DiffersFromThePlainRule(const RectGraph& g) {
  const std::vector<RectGraph::PlacedLabel> expected = RectLabelsByThePlainRule(g);
  const std::vector<RectGraph::PlacedLabel> placed = g.PlacedPointLabels();
  const auto describe = [](const RectGraph::PlacedLabel& l) {
    return QString("subset %1 point %2 \"%3\" at (%4, %5) box (%6, %7, %8 x %9)")
        .arg(l.subset).arg(l.point).arg(l.text).arg(l.at.x(), 0, 'g', 17).arg(l.at.y(), 0, 'g', 17)
        .arg(l.box.x(), 0, 'g', 17).arg(l.box.y(), 0, 'g', 17).arg(l.box.width()).arg(l.box.height());
  };
  for (std::size_t i = 0; i < std::max(placed.size(), expected.size()); ++i) {
    if (i >= placed.size()) return QString("label %1 missing: expected %2").arg(i).arg(describe(expected[i]));
    if (i >= expected.size()) return QString("label %1 too many: %2").arg(i).arg(describe(placed[i]));
    const RectGraph::PlacedLabel& a = placed[i];
    const RectGraph::PlacedLabel& b = expected[i];
    if (a.subset != b.subset || a.point != b.point || a.box != b.box || a.at != b.at || a.text != b.text)
      return QString("label %1 of %2: %3, expected %4").arg(i).arg(expected.size()).arg(describe(a), describe(b));
  }
  return {};
}

// A random graph as the analyser and its users make them: a few subsets of
// one sweep (rising X, on a log axis now and then with points at or below
// 0), runs of empty points, values crowded together and some far outside
// the others, a subset or two on the right-hand axis, texts of a few
// lengths (two-line ones among them), a subset that repeats another's
// points, the notes table and line annotations now and then. With formats, each subset's labels are its values rounded
// (a step format) and only a few points have texts of their own.
void FillRandomly(RectGraph& g, std::mt19937& random, int maxPoints, bool formats = false) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  g.Reset();
  const int subsets = 1 + below(6);
  const int points = 1 + below(maxPoints);
  const bool logX = unit(random) < 0.3;
  g.SetXLogScale(logX);
  g.SetSubsetCount(subsets);
  g.SetPointCount(points);
  g.SetShowPointLabels(true);
  const QStringList texts = {"1.27", "1.24", "-12.5", "0.0", "100.25 dB", "7", "K", "1.0\n2.0", "-0.003"};
  const double xStart = logX ? 0.5 + 50.0 * unit(random) : -100.0 + 200.0 * unit(random);
  const double xStep = 0.01 + 20.0 * unit(random) * unit(random);
  for (int s = 0; s < subsets; ++s) {
    g.SetSubsetColor(s, QColor::fromHsv(50 * s, 255, 200));
    g.SetSubsetOnRightAxis(s, unit(random) < 0.25);
    double y = 10.0 * (unit(random) - 0.5);
    const double wander = unit(random) < 0.3 ? 0.0 : 3.0 * unit(random);
    // With formats, some subsets have a few texts of their own.
    const double ownTexts = formats && unit(random) < 0.3 ? 0.05 : 0.0;
    for (int p = 0; p < points; ++p) {
      double x = xStart + xStep * p;
      if (logX && unit(random) < 0.02) x = -x * unit(random);
      y += wander * (unit(random) - 0.5);
      double shown = y;
      const double kind = unit(random);
      if (kind < 0.08) shown = -9999.0;
      else if (kind < 0.09) shown = 1e30 * (unit(random) - 0.5);
      g.SetPoint(s, p, x, shown);
      if (unit(random) < (formats ? ownTexts : 0.9)) g.SetPointLabel(s, p, texts[below(static_cast<int>(texts.size()))]);
    }
    if (formats) {
      const int decimals = below(4);
      const QString suffix = unit(random) < 0.5 ? QString() : QString(" dB");
      // Every text holds an integer digit, the decimals and the suffix.
      const QString least = (decimals > 0 ? "0." + QString(decimals, '0') : QString("0")) + suffix;
      g.SetSubsetLabelFormat(
          s, [decimals, suffix](double y) { return QString::number(y, 'f', decimals) + suffix; }, true, least);
    }
  }
  // Now and then the last subset repeats the first one's points, as a file
  // loaded into two data sets does, on the same axis or not.
  if (subsets > 1 && unit(random) < 0.2) {
    g.SetSubsetOnRightAxis(subsets - 1, unit(random) < 0.7 ? g.SubsetOnRightAxis(0) : !g.SubsetOnRightAxis(0));
    for (int p = 0; p < points; ++p) g.SetPoint(subsets - 1, p, g.PointX(0, p), g.PointY(0, p));
  }
  if (unit(random) < 0.4) {
    g.SetNotesTable(6, 1, Qt::white, true);
    for (int row = 0; row < 6; ++row)
      if (unit(random) < 0.5) g.SetNote(row, 0, QString("Gt:  Min = %1 dB").arg(row), Qt::blue);
  }
  if (unit(random) < 0.4) {
    g.SetShowAnnotations(true);
    g.AddLineAnnotation({10.0 * (unit(random) - 0.5), "Unconditionally stable (u1, u2, K)", 6, QColor(200, 0, 0)});
  }
}

}  // namespace

class RectGraphTest : public QObject {
  Q_OBJECT

 private slots:
  // The curves painted together in bands of columns on several cores make the
  // picture the curves make painted one by one, pixel for pixel: every line
  // type (hairlines, wide solid lines, wide dashed outlines), lines and
  // points, gaps, a right axis, whole and zoomed (where wide dashed lines
  // run far beyond the picture).
  void bandsPaintTheOneByOnePicture() {
    constexpr int n = 4000;
    for (rafton::PlotMethod method : {rafton::PlotMethod::Line, rafton::PlotMethod::LineAndPoints}) {
      for (bool zoomed : {false, true}) {
        for (int types : {7, 15}) {
          RectGraph g;
          g.resize(611, 457);
          g.SetPlottingMethod(method);
          g.SetNoDataValue(-9999.0);
          g.SetSubsetCount(types);
          g.SetPointCount(n);
          std::mt19937 random(types * 7 + (zoomed ? 1 : 0));
          std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
          std::vector<float> x(n), y(n);
          for (int p = 0; p < n; ++p) x[p] = 100.0f + 0.25f * static_cast<float>(p);
          for (int s = 0; s < types; ++s) {
            for (int p = 0; p < n; ++p)
              y[p] = p % 1201 == 600 ? -9999.0f
                                     : static_cast<float>(s + 3.0 * std::sin(p * 0.004 + s)) + jitter(random);
            g.SetSubsetColor(s, QColor::fromHsv(23 * s, 255, 190));
            g.SetSubsetLineType(s, s);
            g.SetSubsetOnRightAxis(s, s == 3);
            g.SetSubsetPoints(s, x, y);
          }
          g.Draw();
          if (zoomed) g.ZoomTo(QRect(200, 120, 150, 160));
          rafton::SetParallelWorkers(1);
          const std::size_t banded = rafton::platform::PicturesPaintedInBands();
          const QImage one = g.ToImage();
          QCOMPARE(rafton::platform::PicturesPaintedInBands(), banded);
          rafton::SetParallelWorkers(7);
          const QImage bands = g.ToImage();
          rafton::SetParallelWorkers(0);
          // The curves took the banded path, in more than one band.
          QVERIFY(rafton::platform::PicturesPaintedInBands() > banded);
          QCOMPARE(one.size(), bands.size());
          int differ = 0;
          for (int row = 0; row < one.height(); ++row)
            for (int col = 0; col < one.width(); ++col) differ += one.pixel(col, row) != bands.pixel(col, row) ? 1 : 0;
          QVERIFY2(differ == 0, qPrintable(QString("method %1, zoomed %2, %3 types: %4 pixels differ")
                                               .arg(static_cast<int>(method))
                                               .arg(zoomed)
                                               .arg(types)
                                               .arg(differ)));
        }
      }
    }
  }

  // The empty point is neither drawn nor part of either automatic range; Y is
  // kept in single precision.
  void emptyPointsStayOutOfCurvesAndRanges() {
    RectGraph g;
    g.resize(600, 400);
    Fill(g);
    g.SetPoint(1, 3, -50.0, -9999.0);  // an empty point with an X outside the data
    g.SetPointY(0, 0, 0.1);
    QCOMPARE(g.PointY(0, 0), static_cast<double>(0.1f));
    QVERIFY(g.IsEmptyPoint(0, 1) && !g.IsEmptyPoint(0, 0));
    g.Draw();
    QCustomPlot* c = g.Chart();
    QCOMPARE(c->graphCount(), 2);
    QVERIFY(std::isnan(c->graph(0)->data()->at(1)->value));
    QCOMPARE(c->xAxis->range().lower, 100.0);
    QCOMPARE(c->xAxis->range().upper, 400.0);
    QVERIFY(!c->yAxis2->tickLabels());  // a frame line, not a scale, without right-hand subsets
    QVERIFY(c->yAxis->range().lower > -3.0 && c->yAxis->range().lower < -2.0);
    QVERIFY(c->yAxis->range().upper > 4.0 && c->yAxis->range().upper < 5.0);
    // Reads outside the counts give the no-data value.
    QCOMPARE(g.PointY(5, 0), -9999.0);
    QCOMPARE(g.PointY(0, 9), -9999.0);
  }

  // The right-hand axis takes exactly the subsets flagged for it, wherever
  // they are, and each axis scales on its own subsets.
  void rightAxisPerSubset() {
    RectGraph g;
    g.resize(600, 400);
    g.SetSubsetCount(3);
    g.SetPointCount(2);
    for (int p = 0; p < 2; ++p) {
      g.SetPoint(0, p, 1.0 + p, 1000.0 + p);  // right
      g.SetPoint(1, p, 1.0 + p, 1.0 + p);     // left
      g.SetPoint(2, p, 1.0 + p, 2.0 + p);     // left, last of the graph
    }
    g.SetSubsetOnRightAxis(0, true);
    g.SetRightYAxisTitle("VSWR");
    g.Draw();
    QCustomPlot* c = g.Chart();
    QCOMPARE(c->graph(0)->valueAxis(), c->yAxis2);
    QCOMPARE(c->graph(1)->valueAxis(), c->yAxis);
    QCOMPARE(c->graph(2)->valueAxis(), c->yAxis);
    QVERIFY(c->yAxis2->visible() && c->yAxis2->tickLabels());
    QCOMPARE(c->yAxis2->label(), QString("VSWR"));
    QVERIFY(c->yAxis->range().upper < 10.0);
    QVERIFY(c->yAxis2->range().lower > 900.0);
    const QString dir = qEnvironmentVariable("RAFTON_SCREENSHOT_DIR");
    if (!dir.isEmpty()) g.ToImage().save(dir + "/rect_right_axis.png");
  }

  void logXAndManualY() {
    RectGraph g;
    g.resize(600, 400);
    Fill(g);
    g.SetPointX(1, 0, 0.0);  // no place on a log axis
    g.SetXLogScale(true);
    g.SetYManualScale(20.0, -20.0);
    g.SetXAxisTitle("Frequency (MHz)");
    g.Draw();
    QCustomPlot* c = g.Chart();
    QCOMPARE(c->xAxis->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(c->xAxis->range().lower, 100.0);
    QCOMPARE(c->yAxis->range().lower, -20.0);
    QCOMPARE(c->yAxis->range().upper, 20.0);
    QCOMPARE(c->graph(1)->data()->size(), 3);
    QCOMPARE(c->xAxis->label(), QString("Frequency (MHz)"));
  }

  void plottingMethodsAndLineTypes() {
    const struct {
      rafton::PlotMethod method;
      QCPGraph::LineStyle line;
      QCPScatterStyle::ScatterShape shape;
    } cases[] = {{rafton::PlotMethod::Line, QCPGraph::lsLine, QCPScatterStyle::ssNone},
                 {rafton::PlotMethod::Points, QCPGraph::lsNone, QCPScatterStyle::ssCircle},
                 {rafton::PlotMethod::LineAndPoints, QCPGraph::lsLine, QCPScatterStyle::ssCircle}};
    for (const auto& k : cases) {
      RectGraph g;
      Fill(g);
      g.SetPlottingMethod(k.method);
      g.SetSubsetLineType(0, 5);
      g.SetSubsetColor(0, Qt::red);
      g.Draw();
      QCOMPARE(g.Chart()->graph(0)->lineStyle(), k.line);
      QCOMPARE(g.Chart()->graph(0)->scatterStyle().shape(), k.shape);
      QCOMPARE(g.Chart()->graph(0)->pen().width(), 2);
      QCOMPARE(g.Chart()->graph(0)->pen().color(), QColor(Qt::red));
    }
    // Every code has a pen; the broken patterns differ from the solid ones.
    QCOMPARE(RectGraph::PenStyleOf(0), Qt::SolidLine);
    QCOMPARE(RectGraph::PenStyleOf(1), Qt::DashLine);
    QCOMPARE(RectGraph::PenStyleOf(9), Qt::DashDotLine);
    QCOMPARE(RectGraph::LineWidthOf(6), 3);
  }

  // Labels show only when switched on, and never at an empty point; line
  // annotations and the notes table become items of the picture.
  void labelsAnnotationsAndNotes() {
    RectGraph g;
    g.resize(600, 400);
    g.show();  // laid out: a label is placed only whole inside the plot area
    Fill(g);
    for (int p = 0; p < 4; ++p) g.SetPointLabel(0, p, QString("L%1").arg(p));
    g.Draw();
    QCOMPARE(g.Chart()->itemCount(), 0);
    QCOMPARE(g.PointLabel(0, 2), QString("L2"));
    g.SetShowPointLabels(true);
    g.Draw();
    // L0 and L3 stand at the X axis's ends, moved inward, and are placed
    // first; L1's point is empty.
    QCOMPARE(g.PointLabelTexts(), QStringList({"L0", "L3", "L2"}));
    QCOMPARE(g.Chart()->itemCount(), 1);  // one item holds every label

    g.SetShowPointLabels(false);
    g.AddLineAnnotation({0.0, "   Linear phase reference", 6, QColor(200, 0, 0)});
    g.Draw();
    QCOMPARE(g.Chart()->itemCount(), 0);  // annotations not switched on
    g.SetShowAnnotations(true);
    g.SetNotesTable(6, 1, Qt::white, true);
    g.SetNote(2, 0, "Gain flatness 0.5 dB", Qt::blue);
    g.SetNote(7, 0, "outside", Qt::blue);
    g.Draw();
    QCOMPARE(g.Chart()->itemCount(), 3);  // line, its text, one note row
    QCOMPARE(g.Note(2, 0), QString("Gain flatness 0.5 dB"));
    QCOMPARE(g.NoteColor(2, 0), QColor(Qt::blue));
    QVERIFY(g.Note(7, 0).isEmpty());
  }

  // Where no two labels touch, the picture is the one a text item a label
  // draws, at the analyser's sizes, on linear and log axes; the labels of
  // the points at the X axis's ends, which the plot's edge would cut
  // centred, start or end at their points, whole.
  void labelsLookAsTheirTextItems_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("logX");
    QTest::newRow("600x400") << QSize(600, 400) << false;
    QTest::newRow("860x470") << QSize(860, 470) << false;
    QTest::newRow("860x470, log X") << QSize(860, 470) << true;
  }
  void labelsLookAsTheirTextItems() {
    QFETCH(QSize, size);
    QFETCH(bool, logX);
    RectGraph g;
    g.resize(size);
    g.show();  // the picture on screen is the one placed at Draw
    FillLabelled(g, logX);
    // Each subset's ends first.
    const QStringList every = {"1.0", "3.0", "20.0", "10.0", "4.0", "2.5", "70.0", "40.0", "90.0"};
    const auto [shown, items] = WithLabelsAndAsItems(g);
    QVERIFY(shown == items);
    g.SetShowPointLabels(true);
    g.Draw();
    QCOMPARE(g.PointLabelTexts(), every);
  }

  // A label that would be drawn over one placed before it is left out: the
  // earlier point of the subset, and the earlier subset, keep theirs.
  void aLabelOverAnEarlierOneIsLeftOut() {
    RectGraph g;
    g.resize(600, 400);
    g.show();
    g.SetSubsetCount(3);
    g.SetPointCount(4);
    // 100 and 102 MHz lie a few pixels apart, 300 and 400 MHz clear of
    // them; the second subset's third point sits a pixel or two below the
    // first subset's (neither is an end, which would look elsewhere), so
    // that its label, not its point, reaches the first one's, its others
    // well above every label of the first.
    const double xs[4] = {100.0, 102.0, 300.0, 400.0};
    const double ys[2][4] = {{1.0, 1.0, 2.0, 3.0}, {5.0, 5.0, 1.98, 5.0}};
    for (int s = 0; s < 2; ++s) {
      for (int p = 0; p < 4; ++p) {
        g.SetPoint(s, p, xs[p], ys[s][p]);
        g.SetPointLabel(s, p, QString("s%1p%2").arg(s).arg(p));
      }
    }
    // An unlabelled subset widens the X axis, so that every label stands
    // centred over its point, as the items drawn for them do.
    g.SetPoint(2, 0, 0.0, 3.0);
    g.SetPoint(2, 1, 500.0, 3.0);
    // In the order placed: each subset's ends first.
    const QStringList kept = {"s0p0", "s0p3", "s1p0", "s1p3", "s0p2"};
    const auto [shown, items] = WithLabelsAndAsItems(g, kept);
    QVERIFY(shown == items);
    g.SetShowPointLabels(true);
    g.Draw();
    QCOMPARE(g.PointLabelTexts(), kept);
    const std::vector<QRectF> boxes = g.PointLabelRects();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) QVERIFY(!boxes[i].intersects(boxes[j]));
  }

  // A sweep's end whose place above is refused, by an earlier curve's point
  // just over it or by the plot's top, shows its label below the point,
  // drawn there (the places beside are left to the plain rule's random
  // graphs).
  void anEndWithNoRoomAboveLooksBelow() {
    RectGraph g;
    g.resize(500, 300);
    g.show();
    g.SetSubsetCount(3);
    g.SetPointCount(3);
    // Subset 1 starts a few pixels below subset 0, which stands in its
    // label's place above, and ends a pixel or so below the plot's top;
    // subset 2 starts well above both.
    const double ys[3][3] = {{5.0, 5.0, 5.0}, {4.8, 7.0, 9.9}, {8.0, 3.0, 3.0}};
    for (int s = 0; s < 3; ++s)
      for (int p = 0; p < 3; ++p) {
        g.SetPoint(s, p, 100.0 * p, ys[s][p]);
        g.SetPointLabel(s, p, QString("s%1p%2").arg(s).arg(p));
      }
    g.SetYManualScale(0.0, 10.0);
    g.SetShowPointLabels(true);
    g.Draw();
    const QString differs = DiffersFromThePlainRule(g);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    const auto find = [&](const QString& text) -> std::optional<RectGraph::PlacedLabel> {
      for (const RectGraph::PlacedLabel& l : g.PlacedPointLabels())
        if (l.text == text) return l;
      return std::nullopt;
    };
    const auto s0p0 = find("s0p0"), s1p0 = find("s1p0"), s1p2 = find("s1p2");
    QVERIFY2(s0p0 && s1p0 && s1p2, qPrintable(g.PointLabelTexts().join(' ')));
    QVERIFY(s0p0->box.bottom() < s0p0->at.y());  // above
    QVERIFY(s1p0->box.top() > s1p0->at.y());     // below
    QVERIFY(s1p2->box.top() > s1p2->at.y());     // below, at the top
    // The picture draws the label below at its box.
    const QImage shown = g.ToImage();
    g.SetPointLabel(1, 0, QString());
    g.Draw();
    const QImage without = g.ToImage();
    const QRect box = s1p0->box.toAlignedRect();
    bool inked = false;
    for (int y = box.top(); y <= box.bottom() && !inked; ++y)
      for (int x = box.left(); x <= box.right() && !inked; ++x) inked = shown.pixel(x, y) != without.pixel(x, y);
    QVERIFY(inked);
  }

  // The sweep's ends of curves that start together under a line
  // annotation's text and end together at the plot's right side: each end
  // shown stands beside its point, starting, ending or centred at it, a
  // line further at most, and no point of another curve lies nearer its
  // box than its own, so that it reads as its own curve's value; an end
  // with no such place is left out. Curves a line or so apart show every
  // end but, at the small size, the two lowest starts, whose places the
  // annotation's text and the next curve's start take; curves a pixel
  // apart show an outer one.
  void crowdedEndsStandBesideTheirPoints_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("apart");
    QTest::addColumn<int>("ends");  // at least
    QTest::newRow("small, a pixel apart") << QSize(500, 300) << 0.01 << 1;
    QTest::newRow("small, a line apart") << QSize(500, 300) << 0.6 << 8;
    QTest::newRow("full screen, a pixel apart") << QSize(1920, 1080) << 0.01 << 2;
    QTest::newRow("full screen, a line apart") << QSize(1920, 1080) << 0.2 << 10;
  }
  void crowdedEndsStandBesideTheirPoints() {
    QFETCH(QSize, size);
    QFETCH(double, apart);
    QFETCH(int, ends);
    RectGraph g;
    g.resize(size);
    g.show();
    constexpr int kCurves = 5, kPoints = 40;
    g.SetSubsetCount(kCurves);
    g.SetPointCount(kPoints);
    for (int s = 0; s < kCurves; ++s) {
      for (int p = 0; p < kPoints; ++p)
        g.SetPoint(s, p, 100.0 * p, 1.02 + apart * s + (4.0 + apart * s) * p / kPoints);
      g.SetSubsetLabelFormat(s, [](double y) { return QString::number(y, 'f', 2); });
    }
    g.SetYManualScale(0.0, 10.0);
    g.SetShowPointLabels(true);
    g.SetShowAnnotations(true);
    g.AddLineAnnotation({1.0, "Unconditionally stable (u1, u2, K)", 6, QColor(200, 0, 0)});
    g.Draw();
    const QString differs = DiffersFromThePlainRule(g);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCustomPlot* c = g.Chart();
    const QFontMetrics fm(rafton::platform::ProgramFont(7));
    const double gap = fm.horizontalAdvance(' ');
    const auto distance = [](const QRectF& box, const QPointF& q) {
      return std::hypot(std::max({box.left() - q.x(), 0.0, q.x() - box.right()}),
                        std::max({box.top() - q.y(), 0.0, q.y() - box.bottom()}));
    };
    int shown = 0;
    for (const RectGraph::PlacedLabel& l : g.PlacedPointLabels()) {
      if (l.point != 0 && l.point != kPoints - 1) continue;
      ++shown;
      QVERIFY2(l.box.left() == l.at.x() || l.box.right() == l.at.x() || qAbs(l.box.center().x() - l.at.x()) <= 1.0 ||
                   qAbs(l.box.center().y() - l.at.y()) <= 1.0,
               qPrintable(l.text));
      const double own = distance(l.box, l.at);
      QVERIFY2(own <= 3.0 + l.box.height() + gap + 1e-9, qPrintable(QString("%1 stands %2 px from its point").arg(l.text).arg(own)));
      for (int s = 0; s < kCurves; ++s) {
        if (s == l.subset) continue;
        for (int p = 0; p < kPoints; ++p) {
          const QPointF q(c->xAxis->coordToPixel(g.PointX(s, p)), c->yAxis->coordToPixel(g.PointY(s, p)));
          QVERIFY2(distance(l.box, q) >= own, qPrintable(QString("%1 nearer subset %2's point %3").arg(l.text).arg(s).arg(p)));
        }
      }
    }
    QVERIFY2(shown >= ends, qPrintable(QString("%1 ends shown").arg(shown)));
  }

  // The labels are placed for a view once: replots and copies of the same
  // view draw them as placed, and so does the undoing of a zoom, which goes
  // back to a view placed before; a zoom and a new size place them again.
  void labelsArePlacedOnceForAView() {
    RectGraph g;
    g.resize(600, 400);
    g.show();
    FillLabelled(g, false);
    g.SetShowPointLabels(true);
    g.Draw();
    const int placed = g.PointLabelPlacements();
    QVERIFY(placed >= 1);
    g.Chart()->replot();
    g.ToImage();
    g.repaint();
    QCOMPARE(g.PointLabelPlacements(), placed);
    const QRect area = g.Chart()->axisRect()->rect();
    g.ZoomTo(QRect(area.left(), area.top(), area.width() / 2, area.height()));
    QCOMPARE(g.PointLabelPlacements(), placed + 1);
    QVERIFY(g.PointLabelTexts().size() < 9);
    g.UndoZoom();
    QCOMPARE(g.PointLabelPlacements(), placed + 1);
    QCOMPARE(g.PointLabelTexts().size(), 9);
    g.resize(500, 300);
    g.Chart()->replot();
    QCOMPARE(g.PointLabelPlacements(), placed + 2);
  }

  // A label's text is measured once while the label font stays the same:
  // a view placed anew (a zoom made again after its undo, a new size) and a
  // copy of the picture measure only texts not measured before.
  void labelTextsAreMeasuredOnce() {
    RectGraph g;
    g.resize(860, 470);
    g.show();
    g.SetSubsetCount(2);
    g.SetPointCount(1001);
    for (int p = 0; p < 1001; ++p) {
      g.SetPoint(0, p, 1000.0 + 5.0 * p, 1.3 - 0.0003 * p);
      g.SetPoint(1, p, 1000.0 + 5.0 * p, 0.4 + 0.0005 * p);
    }
    for (int s = 0; s < 2; ++s) g.SetSubsetLabelFormat(s, [](double y) { return QString::number(y, 'f', 2); });
    g.SetShowPointLabels(true);
    g.Draw();
    QVERIFY(g.PointLabelsMeasured() > 10);
    const QRect area = g.Chart()->axisRect()->rect();
    const QRect half(area.left() + area.width() / 4, area.top(), area.width() / 2, area.height());
    g.ZoomTo(half);
    const int zoomed = g.PointLabelsMeasured();
    const int placed = g.PointLabelPlacements();
    const QStringList shown = g.PointLabelTexts();
    QVERIFY(g.UndoZoom());
    g.ZoomTo(half);
    QCOMPARE(g.PointLabelPlacements(), placed + 1);
    QCOMPARE(g.PointLabelTexts(), shown);
    QCOMPARE(g.PointLabelsMeasured(), zoomed);
    // A smaller window and back, and a copy at its own size and larger.
    g.resize(700, 400);
    g.Chart()->replot();
    const int smaller = g.PointLabelsMeasured();
    g.resize(860, 470);
    g.Chart()->replot();
    g.ToImage();
    g.ToImage(QSize(700, 400));
    QCOMPARE(g.PointLabelsMeasured(), smaller);
    QVERIFY(g.PointLabelPlacements() >= placed + 3);
  }

  // A view the undoing of a zoom goes back to takes the labels placed for
  // it before, which are those the plain rule places there; where the size
  // changed in between, they are placed anew for the size shown.
  void undoingAZoomTakesThePlacingOfItsView() {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    RectGraph g;
    g.show();
    const auto zoom = [&] {
      const QRect area = g.Chart()->axisRect()->rect();
      const int w = area.width() / 3 + static_cast<int>(area.width() / 3 * unit(random));
      const int h = area.height() / 3 + static_cast<int>(area.height() / 3 * unit(random));
      g.ZoomTo(QRect(area.left() + static_cast<int>((area.width() - w) * unit(random)),
                     area.top() + static_cast<int>((area.height() - h) * unit(random)), w, h));
    };
    for (int i = 0; i < 12; ++i) {
      const auto plain = [&](const char* where) {
        const QString differs = DiffersFromThePlainRule(g);
        return differs.isEmpty() ? differs : QString("graph %1, %2: %3").arg(i).arg(where, differs);
      };
      g.resize(500 + static_cast<int>(400 * unit(random)), 300 + static_cast<int>(300 * unit(random)));
      FillRandomly(g, random, 2000, i % 2 == 1);
      g.Draw();
      const QStringList full = g.PointLabelTexts();
      zoom();
      const QStringList once = g.PointLabelTexts();
      zoom();
      const int placed = g.PointLabelPlacements();
      QVERIFY(g.UndoZoom());
      QString differs = plain("one undo of two");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      QCOMPARE(g.PointLabelTexts(), once);
      QVERIFY(g.UndoZoom());
      differs = plain("two undos of two");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      QCOMPARE(g.PointLabelTexts(), full);
      QCOMPARE(g.PointLabelPlacements(), placed);
      // A new size while zoomed: the view before is placed anew.
      zoom();
      g.resize(g.size() - QSize(37, 23));
      g.Chart()->replot();
      QVERIFY(g.UndoZoom());
      differs = plain("undone at a new size");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      QCOMPARE(g.PointLabelPlacements(), placed + 3);
    }
  }

  // On random graphs, from a few labels to sweeps so crowded that most find
  // no place, zoomed into and not, every label the chart places is the one
  // the plain rule places, at the same box, in the same order.
  void placingFollowsThePlainRule_data() {
    QTest::addColumn<int>("graphs");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("formats");
    QTest::newRow("a few points") << 300 << 8 << false;
    QTest::newRow("tens of points") << 150 << 60 << false;
    QTest::newRow("long sweeps") << 20 << 2000 << false;
    QTest::newRow("tens of points, step formats") << 150 << 60 << true;
    QTest::newRow("long sweeps, step formats") << 20 << 2000 << true;
  }
  void placingFollowsThePlainRule() {
    QFETCH(int, graphs);
    QFETCH(int, points);
    QFETCH(bool, formats);
    std::mt19937 random(static_cast<unsigned>(points));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    RectGraph g;
    g.show();
    for (int i = 0; i < graphs; ++i) {
      g.resize(300 + static_cast<int>(700 * unit(random)), 200 + static_cast<int>(500 * unit(random)));
      FillRandomly(g, random, points, formats);
      g.Draw();
      QString differs = DiffersFromThePlainRule(g);
      if (differs.isEmpty() && unit(random) < 0.5) {
        const QRect area = g.Chart()->axisRect()->rect();
        const int w = 5 + static_cast<int>((area.width() - 5) * unit(random));
        const int h = 5 + static_cast<int>((area.height() - 5) * unit(random));
        g.ZoomTo(QRect(area.left() + static_cast<int>((area.width() - w) * unit(random)),
                       area.top() + static_cast<int>((area.height() - h) * unit(random)), w, h));
        differs = DiffersFromThePlainRule(g);
        if (!differs.isEmpty()) differs = "zoomed: " + differs;
      }
      if (!differs.isEmpty()) QFAIL(qPrintable(QString("graph %1: %2").arg(i).arg(differs)));
    }
    // On long sweeps, subsets that repeat another's points passed over the
    // points it refused.
    if (points >= 1000) QVERIFY(g.PointLabelsPassedOver() > 0);
  }

  // The places the plain rule decides at a hair: labels exactly a space
  // apart (placed) and a hair nearer (left out), boxes at the plot's ends
  // and near them (moved inward), a text wider than the plot, a box that
  // touches the plot's top or bottom edge and one a hair beyond it, points
  // at one place, a point at the far end of a float and one beside a note.
  void placingFollowsThePlainRuleAtTheEdges_data() {
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");  // -1: some
    const QString label = "12.5";
    QTest::newRow("one place") << QVector<double>{10, 15, 15, 15, 20} << QVector<double>{1, 1, 1, 1, 2} << label << -1;
    // Those at the top would stand above the plot.
    QTest::newRow("the plot's ends") << QVector<double>{0, 100, 0, 100} << QVector<double>{0, 0, 10, 10} << label << 2;
    QTest::newRow("near the plot's ends") << QVector<double>{0, 1, 3, 97, 99, 100} << QVector<double>{1, 3, 5, 1, 3, 5}
                                          << label << 6;
    QTest::newRow("wider than the plot") << QVector<double>{0, 50, 100, 50} << QVector<double>{1, 3, 5, 7}
                                         << QString(120, '8') << 0;
    QTest::newRow("far outside") << QVector<double>{0, 50, 100, 50} << QVector<double>{0, 3e38, -3e38, 5} << label << -1;
    QTest::newRow("under the note") << QVector<double>{0, 50, 90, 95, 100} << QVector<double>{0, 5, 9.5, 9.5, 9.5}
                                    << label << -1;
    QTest::newRow("along a line") << QVector<double>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}
                                  << QVector<double>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5} << label << -1;
  }
  void placingFollowsThePlainRuleAtTheEdges() {
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(QString, text);
    QFETCH(int, shown);
    RectGraph g;
    g.resize(400, 300);
    g.show();
    g.SetSubsetCount(1);
    g.SetPointCount(static_cast<int>(xs.size()));
    for (int p = 0; p < xs.size(); ++p) {
      g.SetPoint(0, p, xs[p], ys[p]);
      g.SetPointLabel(0, p, text);
    }
    g.SetYManualScale(0.0, 10.0);
    g.SetNotesTable(6, 1, Qt::white, true);
    g.SetNote(0, 0, "Gt:  Min = 1 dB", Qt::blue);
    g.SetShowPointLabels(true);
    g.Draw();
    const QString differs = DiffersFromThePlainRule(g);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    if (shown < 0)
      QVERIFY(!g.PlacedPointLabels().empty());
    else
      QCOMPARE(static_cast<int>(g.PlacedPointLabels().size()), shown);
    // The second point where its label's box touches the plot area's top
    // edge, the third where its box touches the bottom edge (the point 3
    // pixels below the area), each then a little beyond the edge and a
    // little inside.
    const QRectF area(g.Chart()->axisRect()->rect());
    const QCPAxis* y = g.Chart()->yAxis;
    const int height =
        QFontMetrics(rafton::platform::ProgramFont(7)).boundingRect(0, 0, 0, 0, Qt::AlignTop | Qt::AlignHCenter, text).height();
    for (double hair : {0.0, 0.01, -0.01}) {
      g.SetPointY(0, 1, y->pixelToCoord(area.top() + 3 + height + hair));
      g.SetPointY(0, 2, y->pixelToCoord(area.bottom() + 3 - hair));
      g.Draw();
      const QString again = DiffersFromThePlainRule(g);
      QVERIFY2(again.isEmpty(), qPrintable(QString("at the edges, %1 px inside: %2").arg(hair).arg(again)));
    }
    for (int p = 0; p < xs.size(); ++p) g.SetPointY(0, p, ys[p]);
    // Along the line, shifted so that two labels are exactly a space apart,
    // then a hair nearer.
    const QCPAxis* x = g.Chart()->xAxis;
    const double gap = QFontMetrics(rafton::platform::ProgramFont(7)).horizontalAdvance(' ');
    const double width = QFontMetrics(rafton::platform::ProgramFont(7)).horizontalAdvance(text);
    for (double hair : {0.0, 1e-9, -1e-9}) {
      const double step = (width + gap - hair) / (x->coordToPixel(1.0) - x->coordToPixel(0.0));
      for (int p = 0; p < xs.size(); ++p) g.SetPointX(0, p, xs[0] + step * p);
      g.Draw();
      const QString again = DiffersFromThePlainRule(g);
      QVERIFY2(again.isEmpty(), qPrintable(again));
    }
  }

  // A label moved inward from either end keeps a space from its neighbour
  // as a centred one does: with the neighbour's box a space from it or a
  // hair farther both are placed, a hair nearer the later of the two is
  // left out; on a step format, whose quick refusal is widest.
  void aLabelMovedInwardKeepsASpace() {
    const QFontMetrics fm(rafton::platform::ProgramFont(7));
    const double gap = fm.horizontalAdvance(' ');
    const int width = fm.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignTop | Qt::AlignHCenter, "12.50").width();
    for (bool fromTheRight : {false, true}) {
      for (double hair : {0.01, 0.0, -0.01}) {
        RectGraph g;
        g.resize(400, 300);
        g.show();
        g.SetSubsetCount(1);
        g.SetPointCount(3);
        // The first and last points fix the X axis; the middle one moves.
        for (int p = 0; p < 3; ++p) g.SetPoint(0, p, 50.0 * p, 12.5);
        g.SetSubsetLabelFormat(0, [](double y) { return QString::number(y, 'f', 2); }, true, "0.00");
        g.SetYManualScale(0.0, 20.0);
        g.SetShowPointLabels(true);
        g.Draw();
        const QRectF area(g.Chart()->axisRect()->rect());
        // The end's label ends (or starts) at its point; the next one is
        // centred a space beyond it, plus the hair.
        const double near = width + gap + hair;
        const double at = fromTheRight ? area.right() - near - (width + qRound(-width / 2.0))
                                       : area.left() + near - qRound(-width / 2.0);
        g.SetPointX(0, 1, g.Chart()->xAxis->pixelToCoord(at));
        g.Draw();
        const QString differs = DiffersFromThePlainRule(g);
        QVERIFY2(differs.isEmpty(), qPrintable(QString("%1 by %2: %3").arg(fromTheRight ? "right" : "left").arg(hair).arg(differs)));
        const std::vector<RectGraph::PlacedLabel> placed = g.PlacedPointLabels();
        if (hair != 0.0) QCOMPARE(static_cast<int>(placed.size()), hair > 0.0 ? 3 : 2);
        for (const RectGraph::PlacedLabel& l : placed) {
          QCOMPARE(l.text, QString("12.50"));
          if (l.point == 0) QCOMPARE(l.box.left(), l.at.x());
          if (l.point == 2) QCOMPARE(l.box.right(), l.at.x());
        }
      }
    }
  }

  // The narrowest labels there are, one digit, along a line in fine steps,
  // left to right and right to left: the quick refusal of a point under the
  // label just placed must refuse no point that the plain rule gives a
  // label, on either side of it.
  void narrowLabelsAlongALineFollowThePlainRule() {
    RectGraph g;
    g.resize(400, 300);
    g.show();
    g.SetSubsetCount(2);
    g.SetPointCount(700);
    for (int p = 0; p < 700; ++p) {
      g.SetPoint(0, p, 0.1 * p, 3.0);
      g.SetPoint(1, p, 70.0 - 0.1 * p, 7.0);
      g.SetPointLabel(0, p, "7");
      g.SetPointLabel(1, p, "7");
    }
    g.SetYManualScale(0.0, 10.0);
    g.SetShowPointLabels(true);
    g.Draw();
    const QString differs = DiffersFromThePlainRule(g);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QVERIFY(g.PlacedPointLabels().size() > 40);
  }

  // A one-line label just clear of a line annotation's text, placed after
  // a two-line label: the quick refusal of a crowded place must not take
  // the first label's height for every label's.
  void aShortLabelAfterATallOneFollowsThePlainRule() {
    RectGraph g;
    g.resize(600, 400);
    g.show();
    g.SetSubsetCount(1);
    g.SetPointCount(5);
    g.SetPoint(0, 0, 100.0, 50.0);
    g.SetPointLabel(0, 0, "1.0\n2.0");
    g.SetPoint(0, 1, 20.0, 50.0);
    g.SetPointLabel(0, 1, "7");
    g.SetPoint(0, 2, 0.0, 95.0);
    g.SetPointLabel(0, 2, "K");
    // Two points without labels widen the X axis, so that no label stands
    // at its ends.
    g.SetPoint(0, 3, 120.0, 50.0);
    g.SetPoint(0, 4, -20.0, 50.0);
    g.SetYManualScale(0.0, 100.0);
    g.SetShowAnnotations(true);
    g.AddLineAnnotation({30.0, "Unconditionally stable (u1, u2, K)", 6, QColor(200, 0, 0)});
    g.SetShowPointLabels(true);
    g.Draw();
    const std::vector<QRectF> texts = ChartTexts(g);
    QCOMPARE(texts.size(), std::size_t{1});
    const QFontMetrics fm(rafton::platform::ProgramFont(7));
    const int flags = Qt::TextDontClip | Qt::AlignTop | Qt::AlignHCenter;
    const double line = fm.boundingRect(0, 0, 0, 0, flags, "7").height();
    const double tall = fm.boundingRect(0, 0, 0, 0, flags, "1.0\n2.0").height();
    const double gap = fm.horizontalAdvance(' ');
    // The short label's box grown by the gap ends half a line below the
    // annotation's text; the tall one's would reach into it.
    const double at = texts[0].bottom() + 3.0 + line + gap + (tall - line) / 2.0;
    g.SetPointY(0, 1, g.Chart()->yAxis->pixelToCoord(at));
    g.Draw();
    const QString differs = DiffersFromThePlainRule(g);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QCOMPARE(g.PlacedPointLabels().size(), std::size_t{3});
  }

  // A dense curve as K at 101 points draws it: no two labels' texts come
  // nearer than a space, so that each reads as a number of its own, at the
  // analyser's chart size and full screen.
  void labelsKeepASpaceApart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("points");
    QTest::newRow("101 points") << QSize(860, 470) << 101;
    QTest::newRow("1001 points") << QSize(860, 470) << 1001;
    QTest::newRow("32767 points, full screen") << QSize(1920, 1080) << 32767;
  }
  void labelsKeepASpaceApart() {
    QFETCH(QSize, size);
    QFETCH(int, points);
    RectGraph g;
    g.resize(size);
    g.show();
    g.SetSubsetCount(1);
    g.SetPointCount(points);
    for (int p = 0; p < points; ++p) g.SetPoint(0, p, 1000.0 + 5000.0 * p / (points - 1), 1.3 - 0.3 * p / (points - 1));
    g.SetSubsetLabelFormat(0, [](double y) { return QString::number(y, 'f', 2); });
    g.SetShowPointLabels(true);
    g.Draw();
    const double gap = QFontMetrics(rafton::platform::ProgramFont(7)).horizontalAdvance(' ');
    QVERIFY(gap >= 1.0);
    const std::vector<QRectF> boxes = g.PointLabelRects();
    QVERIFY(boxes.size() > 10);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const QRectF& a = boxes[i];
        const QRectF& b = boxes[j];
        const double apart = std::max({b.left() - a.right(), a.left() - b.right(), b.top() - a.bottom(), a.top() - b.bottom()});
        QVERIFY2(apart >= gap, qPrintable(QString("labels %1 and %2 are %3 px apart").arg(i).arg(j).arg(apart)));
      }
    }
  }

  // No label is drawn over the chart's own texts: the notes table and a
  // line annotation's text, which a curve passes under.
  void labelsLeaveTheChartsTextsFree() {
    RectGraph g;
    g.resize(860, 470);
    g.show();
    g.SetSubsetCount(1);
    g.SetPointCount(101);
    for (int p = 0; p < 101; ++p) g.SetPoint(0, p, 1000.0 + 50.0 * p, p < 50 ? 1.0 + 0.004 * p : 10.0 - 0.004 * p);
    g.SetSubsetLabelFormat(0, [](double y) { return QString::number(y, 'f', 2); });
    g.SetYManualScale(0.0, 10.5);
    g.SetShowPointLabels(true);
    g.SetShowAnnotations(true);
    g.AddLineAnnotation({1.0, "Unconditionally stable (u1, u2, K)", 6, QColor(200, 0, 0)});
    g.SetNotesTable(6, 1, Qt::white, true);
    g.SetNote(0, 0, "Gt:  Min = 10.000 dB  Avg = 12.000 dB", Qt::blue);
    g.Draw();
    const std::vector<QRectF> texts = ChartTexts(g);
    QCOMPARE(texts.size(), std::size_t{2});
    QVERIFY(!g.PointLabelRects().empty());
    for (const QRectF& label : g.PointLabelRects())
      for (const QRectF& text : texts) QVERIFY2(!label.intersects(text), "a label over the chart's text");
  }

  void zoomAndUndo() {
    RectGraph g;
    g.resize(600, 400);
    g.show();
    Fill(g);
    g.Draw();
    QCustomPlot* c = g.Chart();
    const QCPRange x0 = c->xAxis->range();
    const QCPRange y0 = c->yAxis->range();
    QVERIFY(!g.UndoZoom());
    const QRect area = c->axisRect()->rect();
    g.ZoomTo(QRect(area.left(), area.top(), area.width() / 2, area.height() / 2));
    QCOMPARE(g.ZoomDepth(), 1);
    QVERIFY(c->xAxis->range().upper < x0.upper);
    g.ZoomTo(QRect(area.left(), area.top(), area.width() / 2, area.height() / 2));
    QCOMPARE(g.ZoomDepth(), 2);
    g.ZoomTo(QRect(area.left(), area.top(), 2, 2));  // a click, not a zoom
    QCOMPARE(g.ZoomDepth(), 2);
    g.Action(19);
    g.Action(19);
    QCOMPARE(g.ZoomDepth(), 0);
    QCOMPARE(c->xAxis->range(), x0);
    QCOMPARE(c->yAxis->range(), y0);
    // A rectangle dragged with the mouse zooms too.
    const QPoint from = area.center() - QPoint(60, 40);
    const QPoint to = area.center() + QPoint(60, 40);
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(c, area.center());
    QTest::mouseMove(c, to);
    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(g.ZoomDepth(), 1);
    QVERIFY(c->xAxis->range().size() < x0.size() / 2);
    g.UndoZoom();
    // A new picture starts unzoomed.
    g.ZoomTo(QRect(area.left(), area.top(), area.width() / 2, area.height() / 2));
    g.Draw();
    QCOMPARE(g.ZoomDepth(), 0);
  }

  void fullScreenAndBack() {
    QWidget host;
    host.resize(800, 600);
    auto* g = new RectGraph(&host);
    g->setGeometry(10, 20, 400, 300);
    host.show();
    Fill(*g);
    g->Draw();
    g->Action(4);
    QVERIFY(g->IsFullScreenView());
    QVERIFY(g->isWindow());
    QTest::keyClick(g, Qt::Key_Escape);
    QVERIFY(!g->IsFullScreenView());
    QCOMPARE(g->parentWidget(), &host);
    QCOMPARE(g->geometry(), QRect(10, 20, 400, 300));
    QVERIFY(g->isVisible());
    // A zoom made full screen is undone first by Esc.
    g->Action(4);
    const QRect area = g->Chart()->axisRect()->rect();
    g->ZoomTo(QRect(area.left(), area.top(), area.width() / 2, area.height() / 2));
    QTest::keyClick(g, Qt::Key_Escape);
    QVERIFY(g->IsFullScreenView());
    QTest::keyClick(g, Qt::Key_F9);
    QVERIFY(!g->IsFullScreenView());
  }

  void copiesToTheClipboard() {
    RectGraph g;
    g.resize(500, 300);
    Fill(g);
    g.SetBorderColor(Qt::white);
    g.Draw();
    g.CopyBitmapToClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    QCOMPARE(image.size(), QSize(500, 300));
    g.CopySvgToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasFormat("image/svg+xml"));
    const QByteArray svg = data->data("image/svg+xml");
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("<path") || svg.contains("<polyline"));
  }

  // The plot area: a gradient fills with its two colours, a picture that
  // cannot be read leaves the solid colour.
  void plotAreaBackgrounds() {
    RectGraph g;
    g.resize(400, 300);
    Fill(g);
    g.SetBackground(RectGraph::Background::Gradient);
    g.SetGradient(RectGraph::GradientDirection::TopToBottom, QColor(100, 255, 100), QColor(255, 255, 100));
    g.Draw();
    const QRect area = g.Chart()->axisRect()->rect();
    QImage image = g.ToImage();
    const QColor top = image.pixelColor(area.center().x() + 3, area.top() + 2);
    const QColor bottom = image.pixelColor(area.center().x() + 3, area.bottom() - 2);
    QVERIFY(top.red() < 140 && bottom.red() > 230);

    g.SetBackground(RectGraph::Background::Picture);
    g.SetPicture("/no/such/picture.bmp", RectGraph::PictureStyle::Tile);
    g.SetPlotAreaColor(QColor(10, 20, 30));
    g.Draw();
    image = g.ToImage();
    QCOMPARE(image.pixelColor(area.center().x() + 3, area.top() + 2), QColor(10, 20, 30));
  }
};

QTEST_MAIN(RectGraphTest)
#include "tst_rect_graph.moc"

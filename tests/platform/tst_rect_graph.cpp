#include <qcustomplot.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>
#include <cmath>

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
// label: centred 3 pixels above the point in the subset's colour, clipped
// to the plot area. Only the labels `keep` names, when it names any.
void AddLabelItems(RectGraph& g, const QStringList& keep = {}) {
  QCustomPlot* c = g.Chart();
  for (int s = 0; s < g.SubsetCount(); ++s) {
    for (int p = 0; p < g.PointCount(); ++p) {
      const QString label = g.PointLabel(s, p);
      if (label.isEmpty() || g.IsEmptyPoint(s, p) || (!keep.isEmpty() && !keep.contains(label))) continue;
      auto* text = new QCPItemText(c);
      text->position->setAxes(c->xAxis, g.SubsetOnRightAxis(s) ? c->yAxis2 : c->yAxis);
      text->position->setCoords(g.PointX(s, p), g.PointY(s, p));
      text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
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
// and the last at the ends of the X axis (their labels cut by the plot's
// edge); subset 1 against the right-hand axis.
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

}  // namespace

class RectGraphTest : public QObject {
  Q_OBJECT

 private slots:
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
    Fill(g);
    for (int p = 0; p < 4; ++p) g.SetPointLabel(0, p, QString("L%1").arg(p));
    g.Draw();
    QCOMPARE(g.Chart()->itemCount(), 0);
    QCOMPARE(g.PointLabel(0, 2), QString("L2"));
    g.SetShowPointLabels(true);
    g.Draw();
    QCOMPARE(g.PointLabelTexts(), QStringList({"L0", "L2", "L3"}));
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
  // draws, at the analyser's sizes, on linear and log axes, with the labels
  // the plot's edge cuts.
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
    const auto [shown, items] = WithLabelsAndAsItems(g);
    QVERIFY(shown == items);
    g.SetShowPointLabels(true);
    g.Draw();
    QCOMPARE(g.PointLabelTexts(), QStringList({"1.0", "4.0", "2.5", "3.0", "20.0", "70.0", "40.0", "90.0", "10.0"}));
  }

  // A label that would be drawn over one placed before it is left out: the
  // earlier point of the subset, and the earlier subset, keep theirs.
  void aLabelOverAnEarlierOneIsLeftOut() {
    RectGraph g;
    g.resize(600, 400);
    g.show();
    g.SetSubsetCount(2);
    g.SetPointCount(4);
    // 100 and 102 MHz lie a few pixels apart, 300 and 400 MHz clear of
    // them; the second subset's first point sits a pixel or two above the
    // first subset's, its others well above every label of the first.
    const double xs[4] = {100.0, 102.0, 300.0, 400.0};
    const double ys[2][4] = {{1.0, 1.0, 2.0, 3.0}, {1.02, 5.0, 5.0, 5.0}};
    for (int s = 0; s < 2; ++s) {
      for (int p = 0; p < 4; ++p) {
        g.SetPoint(s, p, xs[p], ys[s][p]);
        g.SetPointLabel(s, p, QString("s%1p%2").arg(s).arg(p));
      }
    }
    const QStringList kept = {"s0p0", "s0p2", "s0p3", "s1p1", "s1p2", "s1p3"};
    const auto [shown, items] = WithLabelsAndAsItems(g, kept);
    QVERIFY(shown == items);
    g.SetShowPointLabels(true);
    g.Draw();
    QCOMPARE(g.PointLabelTexts(), kept);
    const std::vector<QRectF> boxes = g.PointLabelRects();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) QVERIFY(!boxes[i].intersects(boxes[j]));
  }

  // The labels are placed for a view once: replots and copies of the same
  // view draw them as placed; a zoom, its undoing and a new size place them
  // again.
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
    QCOMPARE(g.PointLabelPlacements(), placed + 2);
    QCOMPARE(g.PointLabelTexts().size(), 9);
    g.resize(500, 300);
    g.Chart()->replot();
    QCOMPARE(g.PointLabelPlacements(), placed + 3);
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

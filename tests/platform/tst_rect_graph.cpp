#include <qcustomplot.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>
#include <cmath>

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
    QCOMPARE(g.Chart()->itemCount(), 3);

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

// F9, Esc and the tool bar's zoom commands on the analyser's four charts,
// driven through the analyser window with real key events; what a chart
// shows is read from grabs of it.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <qcustomplot.h>

#include "platform/open_file_dialog.h"
#include "platform/param_tree.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/status_panels.h"
#include "platform/tool_bar.h"
#include "sparam/frm_sparam.h"
#include "sparam/plot_colours.h"
#include "support/analyser_controls.h"
#include "support/analyser_fixtures.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::RectGraph;
using rafton::platform::SmithGraph;

namespace {

enum Chart { Rect, Smith, Circles, Polar };
const QRect kWhole(0, 0, 10000, 10000);  // a whole grab

}  // namespace

class AnalyserGraphKeysTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  QTemporaryDir temp;

  QWidget* graphOf(int chart) const {
    switch (chart) {
      case Rect: return peRectPlot(form);
      case Smith: return peSmith(form);
      case Circles: return peSmithCircles(form);
      default: return pePolar(form);
    }
  }
  QColor curveColour() const { return sp::ColorOfNumber(form->PlotColors().DataSetColor[1]); }

  // The full-screen window a chart shows, if one is open.
  QWidget* fullScreenView(int chart) const {
    if (chart == Rect) return peRectPlot(form)->IsFullScreenView() ? peRectPlot(form) : nullptr;
    return static_cast<SmithGraph*>(graphOf(chart))->FullScreenView();
  }
  static void zoom(QWidget* g) {
    if (auto* rect = qobject_cast<RectGraph*>(g)) {
      const QRect area = rect->Chart()->axisRect()->rect();
      rect->ZoomTo(QRect(area.topLeft() + QPoint(area.width() / 4, area.height() / 4), area.size() / 3));
    } else {
      auto* chart = static_cast<SmithGraph*>(g);
      chart->ZoomToPixels(QPointF(chart->width() * 0.3, chart->height() * 0.3),
                          QPointF(chart->width() * 0.6, chart->height() * 0.6));
    }
  }
  static QImage picture(QWidget* g) {
    QApplication::processEvents();
    return g->grab().toImage();
  }
  // A key as the user presses it: into the focused control of the window it
  // goes to.
  static void press(QWidget* target, Qt::Key key) {
    QWidget* to = target->focusWidget() ? target->focusWidget() : target;
    QTest::keyClick(to, key);
    QApplication::processEvents();
  }

  // Set 1 loaded, the chart's display chosen and one of its parameters
  // drawn by F4.
  void drawChart(int chart) {
    const QString path = temp.path() + "/amp.s2p";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kStableAmplifierS2p);
    f.close();
    files->QueueAnswer(path.toStdString());
    form->DispatchToolCommand("id_OpenDataFile1");
    static const int kDisplay[] = {2, 3, 5, 4};
    static const int kTree[] = {sp::kRectangularTree, sp::kSmithTree, sp::kSmithCirclesTree, sp::kPolarTree};
    static const char* const kKey[] = {"2key Gt", "1key S11", "2key CGain Circles In", "1key S11"};
    optDisplay(form, kDisplay[chart])->click();
    SSTree(form, kTree[chart])->ClickNode(SSTree(form, kTree[chart])->Find(kKey[chart]));
    txtStart(form)->setText("1000");
    txtStop(form)->setText("2000");
    txtStep(form)->setText("100");
    graphOf(chart)->setFocus();
    press(form, Qt::Key_F4);
    QVERIFY(ui->boxes().empty());
  }

 private slots:
  void init() {
    Start(QSize(1100, 780));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
  }
  void cleanup() {
    form = nullptr;
    Stop();
    files.reset();
  }

  void keysOnEveryChart_data() {
    QTest::addColumn<int>("chart");
    QTest::newRow("rectangular") << int(Rect);
    QTest::newRow("smith") << int(Smith);
    QTest::newRow("circles") << int(Circles);
    QTest::newRow("polar") << int(Polar);
  }
  // Esc in the window undoes a zoom; F9 shows the chart full screen, where
  // each Esc undoes one zoom and the last one (or F9) brings the window back.
  void keysOnEveryChart() {
    QFETCH(int, chart);
    drawChart(chart);
    QWidget* g = graphOf(chart);
    const QImage drawn = picture(g);
    QVERIFY(CountColour(drawn, curveColour(), kWhole) > 20);

    zoom(g);
    QVERIFY(picture(g) != drawn);
    press(form, Qt::Key_Escape);
    QCOMPARE(picture(g), drawn);

    press(form, Qt::Key_F9);
    QPointer<QWidget> view = fullScreenView(chart);
    QVERIFY(view);
    QVERIFY(view->isFullScreen());
    QVERIFY(view->isVisible());
    const QImage full = picture(view);
    QVERIFY(CountColour(full, curveColour(), kWhole) > 20);
    zoom(view);
    const QImage once = picture(view);
    zoom(view);
    QVERIFY(picture(view) != once);
    press(view, Qt::Key_Escape);
    QCOMPARE(picture(view), once);
    press(view, Qt::Key_Escape);
    QCOMPARE(picture(view), full);
    press(view, Qt::Key_Escape);
    QVERIFY(!fullScreenView(chart));
    QVERIFY(g->isVisibleTo(picGraph(form)));
    QCOMPARE(g->parentWidget(), picGraph(form));
    QCOMPARE(picture(g), drawn);

    press(form, Qt::Key_F9);
    view = fullScreenView(chart);
    QVERIFY(view);
    press(view, Qt::Key_F9);
    QVERIFY(!fullScreenView(chart));
    QCOMPARE(picture(g), drawn);
  }

  void toolBarCommandsOnEveryChart_data() { keysOnEveryChart_data(); }
  void toolBarCommandsOnEveryChart() {
    QFETCH(int, chart);
    drawChart(chart);
    QWidget* g = graphOf(chart);
    auto* bar = qobject_cast<rafton::platform::ToolBar*>(SSActiveToolBars1(form));
    const QImage drawn = picture(g);
    zoom(g);
    bar->ClickTool("ID_UndoZoom");
    QCOMPARE(picture(g), drawn);
    bar->ClickTool("ID_FullScreen[F9]");
    QPointer<QWidget> view = fullScreenView(chart);
    QVERIFY(view && view->isFullScreen());
    press(view, Qt::Key_Escape);
    QVERIFY(!fullScreenView(chart));
  }

  // Closed by the window manager, the full-screen view gives the chart back:
  // the next calculation draws in the window again.
  void closingTheFullScreenViewKeepsTheChart_data() { keysOnEveryChart_data(); }
  void closingTheFullScreenViewKeepsTheChart() {
    QFETCH(int, chart);
    drawChart(chart);
    QWidget* g = graphOf(chart);
    press(form, Qt::Key_F9);
    QPointer<QWidget> view = fullScreenView(chart);
    QVERIFY(view);
    view->close();
    Flush();
    QVERIFY(!fullScreenView(chart));
    QVERIFY(g->isVisibleTo(picGraph(form)));
    QCOMPARE(g->parentWidget(), picGraph(form));
    txtStop(form)->setText("1500");
    g->setFocus();
    press(form, Qt::Key_F4);
    QVERIFY(CountColour(picture(g), curveColour(), kWhole) > 20);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  // With the table or the file view shown the keys and commands do nothing.
  void nothingHappensWithoutAChart() {
    drawChart(Smith);
    optDisplay(form, 1)->click();
    press(form, Qt::Key_F9);
    qobject_cast<rafton::platform::ToolBar*>(SSActiveToolBars1(form))->ClickTool("ID_FullScreen[F9]");
    for (int chart : {Rect, Smith, Circles, Polar}) QVERIFY(!fullScreenView(chart));
  }
};

QTEST_MAIN(AnalyserGraphKeysTest)
#include "tst_analyser_graph_keys.moc"

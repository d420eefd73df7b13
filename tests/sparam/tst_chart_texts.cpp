#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <QtTest>
#include <memory>

#include "platform/open_file_dialog.h"
#include "platform/smith_graph.h"
#include "shell/frm_info.h"
#include "sparam/analyser_tools.h"
#include "sparam/frm_sparam.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::SmithGraph;

namespace {

// Whether a box and the disk of a rim have a point in common.
bool MeetsDisk(const QRectF& box, const QRectF& rim) {
  const QPointF c = rim.center();
  const double nx = std::clamp(c.x(), box.left(), box.right());
  const double ny = std::clamp(c.y(), box.top(), box.bottom());
  return std::hypot(nx - c.x(), ny - c.y()) <= rim.width() / 2.0;
}

}  // namespace

class ChartTextsTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;

  void open(const QSize& size = QSize()) {
    Start(size);
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    QTest::qWait(1);
  }
  void runExample(int n) {
    form->DispatchToolCommand(QString::fromStdString(sp::ExampleOf(n).toolId));
    if (QWidget* box = frame->FindForm("frmInfo")) box->close();
    Flush();
  }

 private slots:
  void cleanup() {
    form = nullptr;
    Stop();
    files.reset();
  }

  // The cursor readouts stand over the chart's left edge: whatever the left
  // column's width and the font, they cover neither the rim nor its labels.
  void readoutsStandClearOfTheChart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("example");
    QTest::newRow("Smith chart, frame's own size") << QSize() << 1;
    QTest::newRow("Smith chart, 800x560") << QSize(800, 560) << 1;
    QTest::newRow("circle chart, frame's own size") << QSize() << 2;
    QTest::newRow("circle chart, 800x560") << QSize(800, 560) << 2;
  }
  void readoutsStandClearOfTheChart() {
    QFETCH(QSize, size);
    QFETCH(int, example);
    open(size);
    runExample(example);
    SmithGraph* chart = example == 1 ? peSmith(form) : peSmithCircles(form);
    QVERIFY(chart && chart->isVisible());
    const QRectF rim = chart->RimRect();
    const std::vector<QRectF> labels = chart->GridLabelRects();
    for (QLineEdit* readout : {txtSmithGamma(form), txtZNorm(form), txtYNorm(form)}) {
      QVERIFY(readout->isVisible());
      const QRectF box(chart->mapFrom(readout->parentWidget(), readout->geometry().topLeft()), readout->size());
      QVERIFY2(!MeetsDisk(box, rim), qPrintable(readout->objectName() + " lies over the rim"));
      for (const QRectF& label : labels)
        QVERIFY2(!box.intersects(label), qPrintable(readout->objectName() + " hides a grid label"));
    }
  }

  // Worked example 1 promises a Gamma opt plot over the band: its curve is a
  // stroke one can see, turning about the chart as a low-noise device's
  // optimum source moves with frequency, and it stays inside the rim.
  void example1sGammaOptMovesOverItsBand() {
    open();
    runExample(1);
    SmithGraph* chart = peSmith(form);
    QCOMPARE(chart->CurveCount(), 1);
    const std::vector<std::vector<QPointF>> runs = chart->CurvePolylines(0);
    QCOMPARE(runs.size(), std::size_t(1));
    const std::vector<QPointF>& run = runs.front();
    QCOMPARE(run.size(), std::size_t(11));  // 1800 to 2000 MHz in steps of 20
    const QPointF centre = chart->RimRect().center();
    const double rim = chart->RimRect().width() / 2.0;
    double length = 0.0;
    for (std::size_t k = 0; k < run.size(); ++k) {
      QVERIFY(QLineF(centre, run[k]).length() < rim);
      if (k > 0) length += QLineF(run[k - 1], run[k]).length();
    }
    QVERIFY2(length > 0.06 * rim, qPrintable(QString("%1 pixels on a rim of %2").arg(length).arg(rim)));
    // The optimum turns counter-clockwise (towards higher reactance angles)
    // as the frequency rises, by several degrees over the band.
    const double turn = QLineF(centre, run.front()).angleTo(QLineF(centre, run.back()));
    QVERIFY2(turn > 5.0 && turn < 30.0, qPrintable(QString::number(turn)));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    for (const QSize size : {QSize(), QSize(800, 560)}) {
      open(size);
      runExample(1);
      QTest::qWait(20);
      frame->grab().save(QString("%1/analyser_example1_%2.png").arg(dir).arg(size.isValid() ? "small" : "design"));
      cleanup();
    }
  }
};

QTEST_MAIN(ChartTextsTest)
#include "tst_chart_texts.moc"

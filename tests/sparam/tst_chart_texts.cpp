#include <QLineEdit>
#include <algorithm>
#include <array>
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
  // The charts of the run's first analyser window, opened in a small frame
  // before any other: the colour dialog's one load gives that window's
  // colour button its short caption, which no later window has.
  QSize firstSize;
  std::array<double, 3> firstRims{};
  QStringList firstFaults;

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
  // The polar chart of S11 of the files loaded, calculated.
  void showPolarOfS11() {
    optDisplay(form, sp::kPolarTree + 1)->click();
    SSTree(form, sp::kPolarTree)->ClickNode(SSTree(form, sp::kPolarTree)->Find("1key S11"));
    form->Calculate();
  }
  // The Smith chart of worked example 1, the polar chart of its file and the
  // circle chart of worked example 2: their rims' widths, and in faults each
  // chart that is not shown and each pair of grid values that touch.
  std::array<double, 3> drawCharts(QStringList& faults) {
    std::array<double, 3> rims{};
    auto check = [&](SmithGraph* chart, std::size_t k) {
      if (!chart->isVisible()) faults << chart->objectName() + " not shown";
      rims[k] = chart->RimRect().width();
      const std::vector<QRectF> boxes = chart->GridLabelRects();
      const QStringList texts = chart->GridLabelTexts();
      for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
          if (boxes[i].adjusted(-1, -1, 1, 1).intersects(boxes[j].adjusted(-1, -1, 1, 1)))
            faults << QString("%1: %2 touches %3").arg(chart->objectName(), texts[int(i)], texts[int(j)]);
    };
    runExample(1);
    check(peSmith(form), 0);
    showPolarOfS11();
    Flush();
    check(pePolar(form), 1);
    runExample(2);
    check(peSmithCircles(form), 2);
    return rims;
  }

 private slots:
  void initTestCase() {
    open(QSize(800, 560));
    firstSize = form->size();
    firstRims = drawCharts(firstFaults);
    cleanup();
  }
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

  // Each chart keeps at least the share of the window that scaling the
  // window down from its opening size gives it (to the pixel the layout's
  // twips round to), and its grid's values stay apart.
  void chartsKeepTheirShareOfTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("frame's own size") << QSize();
    QTest::newRow("800x560") << QSize(800, 560);
    QTest::newRow("640x480") << QSize(640, 480);
    QTest::newRow("800x560, the run's first window") << QSize(800, 560);
  }
  void chartsKeepTheirShareOfTheWindow() {
    QFETCH(QSize, size);
    const bool first = QByteArray(QTest::currentDataTag()).contains("first");
    QStringList faults;
    open();
    const QSize design = form->size();
    const std::array<double, 3> designRims = drawCharts(faults);
    cleanup();
    open(size);
    const QSize shown = first ? firstSize : form->size();
    const double scale =
        std::min({1.0, shown.width() / double(design.width()), shown.height() / double(design.height())});
    const std::array<double, 3> rims = drawCharts(faults);
    if (first) {
      faults << firstFaults;
      // The first window lays its charts out as every later one does.
      for (std::size_t k = 0; k < rims.size(); ++k)
        if (std::abs(firstRims[k] - rims[k]) > 0.5)
          faults << QString("chart %1: rim %2 in the first window, %3 in a later one").arg(k).arg(firstRims[k]).arg(rims[k]);
    }
    for (std::size_t k = 0; k < rims.size(); ++k) {
      const double rim = first ? firstRims[k] : rims[k];
      if (rim < scale * designRims[k] - 1.0)
        faults << QString("chart %1: rim %2 against %3 x %4").arg(k).arg(rim).arg(scale).arg(designRims[k]);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
  }

  // The circle chart's labels read whole: no text stands on another, and no
  // circle runs through one.
  void circleLabelsReadWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("frame's own size") << QSize();
    QTest::newRow("800x560") << QSize(800, 560);
  }
  void circleLabelsReadWhole() {
    QFETCH(QSize, size);
    open(size);
    runExample(2);
    SmithGraph* chart = peSmithCircles(form);
    const std::vector<QRectF> notes = chart->AnnotationRects();
    QCOMPARE(notes.size(), std::size_t(2));  // "MAG 1= ..." and "NFmin 1= ..."
    for (std::size_t i = 0; i < notes.size(); ++i) {
      QVERIFY(QRectF(chart->rect()).contains(notes[i]));
      for (std::size_t j = i + 1; j < notes.size(); ++j)
        QVERIFY2(!notes[i].intersects(notes[j]), qPrintable(chart->AnnotationText(int(j))));
    }
    // What the labels show is the same with the circles and without them.
    const QImage with = chart->grab().toImage();
    chart->SetCurveCount(0);
    const QImage without = chart->grab().toImage();
    QCOMPARE(with.size(), without.size());
    for (const QRectF& note : notes) {
      // The pixels the ground covers whole.
      const QPoint first(int(std::ceil(note.left())), int(std::ceil(note.top())));
      const QPoint last(int(std::floor(note.right())) - 1, int(std::floor(note.bottom())) - 1);
      const QRect box = QRect(first, last) & with.rect();
      QVERIFY(box.width() > 20 && box.height() > 5);
      QCOMPARE(with.copy(box), without.copy(box));
    }
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    for (const QSize size : {QSize(), QSize(800, 560)}) {
      const QString sizeName = size.isValid() ? "small" : "design";
      open(size);
      runExample(1);
      QTest::qWait(20);
      frame->grab().save(QString("%1/analyser_example1_%2.png").arg(dir, sizeName));
      // The polar chart of the same file.
      showPolarOfS11();
      QTest::qWait(20);
      frame->grab().save(QString("%1/analyser_polar_%2.png").arg(dir, sizeName));
      runExample(2);
      QTest::qWait(20);
      frame->grab().save(QString("%1/analyser_example2_%2.png").arg(dir, sizeName));
      cleanup();
    }
  }
};

QTEST_MAIN(ChartTextsTest)
#include "tst_chart_texts.moc"

/*
 * Runs the analyser window's worked examples through their tool commands and checks what each
 * leaves behind: data sets, frequencies, Y limits, ticked parameters, the display calculated and
 * the explanation box. init() opens a fresh window and, except for the test that measures real
 * curves, swaps its displays for a recorder that copies each run into a log the tests read
 * afterwards. Expected displays and data sets stand in a table indexed by example number, so its
 * rows must keep the examples' order. The last test queues commands that fire while an example is
 * still running.
 */
#include <QApplication>
#include <QScrollBar>
#include <QScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "library/shared_state.h"
#include "platform/open_file_dialog.h"
#include "platform/smith_graph.h"
#include "platform/tool_bar.h"
#include "shell/frm_info.h"
#include "sparam/analyser_tools.h"
#include "sparam/analyser_views.h"
#include "sparam/frm_sparam.h"
#include "sparam/ui_analyser_tools.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;

namespace {

// Copied by value from a run, so a test can read it after the run is over. The calls accumulate,
// while the other fields are overwritten and describe only the latest run.
struct ExampleDisplayLog {
  std::vector<std::string> calls;
  std::vector<std::string> keys;
  // One element longer than the number of sets, so that a data set's number, counted from 1, is
  // its index.
  std::array<bool, sp::NumDataSets + 1> checked{};
  int gridLast = 0;
  double firstFreq = 0.0;
  bool singleFreq = false;
};
class ExampleRecordingDisplays : public sp::SparamDisplays {
 public:
  // The log is borrowed. The window takes ownership of this object through SetDisplays(), so the
  // log must outlive the window.
  explicit ExampleRecordingDisplays(ExampleDisplayLog* log) : log_(log) {}
  sp::DisplayOutcome ListTabular(const sp::DisplayRun& r) override { return Note("ListTabular", r); }
  sp::DisplayOutcome PlotRectangular(const sp::DisplayRun& r) override { return Note("PlotRectangular", r); }
  sp::DisplayOutcome PlotSmith(const sp::DisplayRun& r) override { return Note("PlotSmith", r); }
  sp::DisplayOutcome PlotPolar(const sp::DisplayRun& r) override { return Note("PlotPolar", r); }
  sp::DisplayOutcome PlotSmithCircles(const sp::DisplayRun& r) override { return Note("PlotSmithCircles", r); }

 private:
  sp::DisplayOutcome Note(const char* name, const sp::DisplayRun& r) {
    log_->calls.push_back(name);
    // Only the first NumParams entries belong to this run: with NumParams at 2, elements 0 and 1
    // are copied.
    log_->keys.assign(r.ParamKeys.begin(), r.ParamKeys.begin() + r.NumParams);
    log_->checked = r.Checked;
    log_->gridLast = r.Grid->Grid.GridLast;
    log_->firstFreq = r.Grid->Grid.GridFreq[0];
    log_->singleFreq = r.Grid->Grid.SingleFreqGrid == sp::kFlagTrue;
    return sp::StartDisplay(r);
  }
  ExampleDisplayLog* log_;
};

// What each example leaves: the display it calculated and the data sets
// it checked.
struct Expect {
  const char* display;  // empty: the file view, no calculation
  std::vector<int> sets;
};
// Row 0, for instance, expects one rectangular plot with sets 1, 2 and 4 checked, and therefore
// set 3 unchecked.
const Expect kExpect[sp::kNumExamples] = {
    {"PlotRectangular", {1, 2, 4}}, {"PlotSmith", {1}},       {"PlotSmithCircles", {1}}, {"ListTabular", {1, 2}},
    {"PlotRectangular", {1}},       {"PlotRectangular", {1, 2, 3}}, {"", {1}},          {"PlotRectangular", {1, 2, 3, 4}},
};

}  // namespace

class AnalyserExamplesTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  ExampleDisplayLog log;

  // Asks whether the widget would be visible with its window on screen, so the answer does not
  // depend on the window itself being shown.
  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }
  frmInfo* info() const { return qobject_cast<frmInfo*>(frame->FindForm("frmInfo")); }
  void run(int n) { form->DispatchToolCommand(QString::fromStdString(sp::ExampleOf(n).toolId)); }

 private slots:
  void init() {
    Start(QSize(1100, 760));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    QTest::qWait(1);
    log = ExampleDisplayLog();
    // The match is by slot name. If that slot is renamed, this string must follow, or the test
    // gets the recorder instead of the displays it measures.
    if (QByteArray(QTest::currentTestFunction()) != "examplesDrawWithTheRealDisplays")
      form->SetDisplays(std::make_unique<ExampleRecordingDisplays>(&log));
    ui->Clear();
  }
  void cleanup() {
    // The box is found through the frame, so it has to be closed before Stop() ends the frame's
    // run.
    if (QWidget* box = frame->FindForm("frmInfo")) box->close();
    form = nullptr;
    Stop();
    files.reset();
  }

  void eachExampleSetsUpCalculatesAndExplains_data() {
    QTest::addColumn<int>("n");
    for (int n = 0; n < sp::kNumExamples; ++n) QTest::newRow(sp::ExampleOf(n).toolId.c_str()) << n;
  }
  void eachExampleSetsUpCalculatesAndExplains() {
    QFETCH(int, n);
    const sp::WorkedExample& ex = sp::ExampleOf(n);
    run(n);
    // The conditional keeps back() away from an empty list, because the message may be evaluated
    // even when the check passes.
    QVERIFY2(ui->boxes().empty(), ui->boxes().empty() ? "" : ui->boxes().back().text.c_str());
    // Data sets: the example's loaded and checked, the others unchecked.
    for (int k = 1; k <= sp::NumDataSets; ++k) {
      const bool mine = std::count(kExpect[n].sets.begin(), kExpect[n].sets.end(), k) == 1;
      QCOMPARE(chkDataSets(form, k)->isChecked(), mine);
    }
    for (const sp::ExampleFile& f : ex.files) {
      QCOMPARE(lblChkDataSets(form, f.dataSet)->text(), QString::fromStdString(f.name));
      QCOMPARE(form->Slots().DataSets[f.dataSet].Loaded, sp::kFlagTrue);
    }
    // Frequencies and Y axis.
    QVERIFY(optFreq(form, 1)->isChecked());
    QCOMPARE(txtStart(form)->text(), QString::fromStdString(ex.start));
    // The circles example works at a single frequency, so only its start value is compared; its
    // stop box is disabled.
    if (ex.treeName != "SmithCircles") {
      QCOMPARE(txtStop(form)->text(), QString::fromStdString(ex.stop));
      QCOMPARE(txtStep(form)->text(), QString::fromStdString(ex.step));
    }
    // Example 0 alone turns automatic scaling on and carries limits of 0.0 and -80; the other
    // examples use fixed limits of 20 and -20.
    QCOMPARE(optAutoScale(form, 1)->isChecked(), n == 0);
    QCOMPARE(txtYmax(form)->text(), QString(n == 0 ? "0.0" : "20"));
    QCOMPARE(txtYmin(form)->text(), QString(n == 0 ? "-80" : "-20"));
    // Display type, its tree and only the example's parameters.
    QVERIFY(optDisplay(form, ex.displayIndex)->isChecked());
    for (const sp::ExampleParam& p : ex.params)
      QCOMPARE(form->Trees().CheckValue(p.tree, p.key), sp::kChecked);
    if (ex.viewFile) {
      QVERIFY(log.calls.empty());
      QVERIFY(shown(rtbFileViewer(form)));
      QVERIFY(ViewerText(form).contains("Synthetic data"));
    } else {
      // Comparing the whole list also proves that the example calculated once and not twice.
      QCOMPARE(log.calls, (std::vector<std::string>{kExpect[n].display}));
      std::vector<std::string> keys;
      // An example may tick parameters in several trees, but a display is given those of its own
      // tree. The first parameter's tree is taken as the displayed one, and only its keys are
      // expected in the log.
      const int tree = ex.params.front().tree;
      for (const sp::ExampleParam& p : ex.params)
        if (p.tree == tree) keys.push_back(p.key);
      QCOMPARE(log.keys, keys);
    }
    // The explanation.
    frmInfo* box = info();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QString("Vadadurode V-Ivavudizid"));
    QCOMPARE(box->lblFrmHeaderText()->text(), QString::fromStdString(ex.header));
    QCOMPARE(box->lblFrmInfoText()->text(), QString::fromStdString(ex.body));
    // All of it can be read: the header whole on its lines, the text below
    // it whole, with a scroll bar that reaches its end when it is longer
    // than the room.
    QApplication::processEvents();
    const QLabel* header = box->lblFrmHeaderText();
    QVERIFY(header->heightForWidth(header->width()) <= header->height());
    QVERIFY(header->geometry().right() < header->parentWidget()->width());
    const auto* area = box->findChild<QScrollArea*>("scrFrmInfoText");
    QVERIFY(area);
    QVERIFY(area->geometry().top() >= header->geometry().bottom());
    QVERIFY(area->geometry().bottom() < area->parentWidget()->height());
    const QLabel* body = box->lblFrmInfoText();
    QVERIFY(body->heightForWidth(body->width()) <= body->height());
    QVERIFY(body->width() <= area->viewport()->width());
    // Pixels of text that do not fit: a 500 pixel body in a 300 pixel viewport hides 200, and the
    // scroll bar must then reach at least 200.
    const int hidden = body->height() - area->viewport()->height();
    if (hidden > 0) {
      QVERIFY(area->verticalScrollBar()->isVisible());
      QVERIFY(area->verticalScrollBar()->maximum() >= hidden);
    }
    // Without this, the scroll bar checks above could be skipped for every example and still pass.
    if (n == 7) QVERIFY(hidden > 0);  // the longest text scrolls
    // The program folder stays the current folder.
    QCOMPARE(QDir::currentPath(), QDir(QString::fromStdString(rafton::AppPath)).absolutePath());
  }

  void examplesLeaveOtherSetsLoadedButUnchecked() {
    files->QueueAnswer(rafton::AppPath + "/Database/example_lna_fet.s2p");
    form->DispatchToolCommand("ID_OpenDataFile5");
    files->QueueAnswer(rafton::AppPath + "/Database/example_lna_fet.s2p");
    form->DispatchToolCommand("ID_OpenDataFile6");
    run(1);
    // Loading and checking are separate states: the example clears the check marks of sets 5 and 6
    // but leaves their data in the slots.
    QVERIFY(form->Slots().DataSets[5].Loaded == sp::kFlagTrue && form->Slots().DataSets[6].Loaded == sp::kFlagTrue);
    QVERIFY(!chkDataSets(form, 5)->isChecked() && !chkDataSets(form, 6)->isChecked());
    QVERIFY(!log.checked[5] && !log.checked[6] && log.checked[1]);
    // A second example replaces the open box's texts.
    frmInfo* box = info();
    run(4);
    // Compares the pointers, so a second box carrying the right text would fail.
    QCOMPARE(info(), box);
    QCOMPARE(box->lblFrmHeaderText()->text(), QString("Example: Stability analysis"));
  }

  void circlesExampleDrawsAtOneFrequency() {
    run(2);
    QCOMPARE(txtStart(form)->text(), QString("2400"));
    QVERIFY(!txtStop(form)->isEnabled());
    QVERIFY(log.singleFreq);
    QCOMPARE(log.firstFreq, 2400.0);
  }

  void differentialExampleTicksTheSmithTreeToo() {
    run(3);
    // Choosing the display is not enough to draw it; Calculate() then reads the Smith tree, where
    // the example has already ticked its key.
    optDisplay(form, 3)->setChecked(true);
    form->Calculate();
    QCOMPARE(log.calls.back(), std::string("PlotSmith"));
    QCOMPARE(log.keys, (std::vector<std::string>{"2key S2P-to-Differential Port"}));
  }

  // With the window's own displays the examples draw their curves.
  void examplesDrawWithTheRealDisplays() {
    struct Shot {
      int n;
      // Expected number of curves in the rectangular graph, or -1 for an example that does not
      // draw there.
      int curves;
    };
    for (const Shot& shot : {Shot{0, 3}, Shot{5, 3}, Shot{2, -1}}) {
      run(shot.n);
      QVERIFY2(ui->boxes().empty(), ui->boxes().empty() ? "" : ui->boxes().back().text.c_str());
      if (shot.curves > 0) {
        QCOMPARE(peRectPlot(form)->SubsetCount(), shot.curves);
        QVERIFY(peRectPlot(form)->PointCount() > 10);
      }
      if (shot.n == 2) {
        // Three gain and three noise circles, every point inside the chart's
        // rim, and the circles about its centre as the example's text says.
        rafton::platform::SmithGraph& chart = *peSmithCircles(form);
        // On a Smith chart normalised impedance 1 + j0 is the centre and 0 + j0 lies on the rim,
        // so the distance between the two is the chart's radius in pixels.
        const QPointF centre = *chart.ChartToPixel(1.0, 0.0);
        const double rim = QLineF(centre, *chart.ChartToPixel(0.0, 0.0)).length();
        int circles = 0;
        for (int c = 0; c < chart.CurveCount(); ++c) {
          for (const std::vector<QPointF>& run : chart.CurvePolylines(c)) {
            // Short pieces are not counted as circles; only polylines of 100 points or more are.
            if (run.size() < 100) continue;
            ++circles;
            QPointF middle;
            for (const QPointF& p : run) {
              QVERIFY(QLineF(centre, p).length() <= rim + 0.5);
              // Adding each point divided by the count gives the mean of the points, which
              // approximates the circle's centre when they are spread evenly round it.
              middle += p / static_cast<double>(run.size());
            }
            QVERIFY(QLineF(centre, middle).length() < 0.3 * rim);
          }
        }
        QCOMPARE(circles, 6);
      }
      if (const QString dir = ScreenshotDir(); !dir.isEmpty())
        frame->grab().save(QString("%1/analyser_example%2.png").arg(dir).arg(shot.n));
    }
  }

  // Whatever runs while an example lets pending events through cannot
  // close the window under it or start a second example.
  void pendingCommandsCannotCutIntoAnExample() {
    // Becomes null when the window is deleted, which the plain form pointer would not reveal.
    QPointer<frmSparam> alive(form);
    bool ranMidway = false;
    QMetaObject::invokeMethod(
        form,
        [this, &ranMidway] {
          // Stays false if the queued call did not run inside the example, so the check on
          // ranMidway proves that the commands below were really tried midway.
          ranMidway = form->WorkedExampleRunning();
          QTest::keyClick(form, Qt::Key_F8);
          form->DispatchToolCommand("ID_MainMenu");
          form->DispatchToolCommand("ID_LoadExample1:PHEMT");
        },
        Qt::QueuedConnection);
    run(0);
    QVERIFY(ranMidway);
    QVERIFY(alive);
    // A single entry shows that the PHEMT example was refused and not merely postponed.
    QCOMPARE(log.calls, (std::vector<std::string>{"PlotRectangular"}));
    QCOMPARE(info()->lblFrmHeaderText()->text(), QString("Example: PCS/UMTS Band 2 Duplexer."));
    QVERIFY(!form->WorkedExampleRunning());
    // Afterwards the commands work again.
    form->DispatchToolCommand("ID_MainMenu");
    Flush();
    QVERIFY(!alive);
    form = nullptr;
  }
};

QTEST_MAIN(AnalyserExamplesTest)
#include "tst_analyser_examples.moc"

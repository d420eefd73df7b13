/*
 * Drives the large signal detector window through its calculation, its sweep list and its two
 * charts. The tests fill the boxes, start a run by F4, button or menu, and then read the list,
 * labels and status panels. A run that succeeds sets Fields.DataReady, which the plot commands
 * need; the charts draw the results stored in Fields, not the boxes. The library's math error
 * state is global, so tests also check that a calculation and closing a chart leave it clear.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <qcustomplot.h>
#include <string>
#include <vector>

#include "devices/frm_schottky_detector.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "devices/schottky_detector.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {
const char kLargeSignalKey[] = "Active-Large Signal";
}  // namespace

class LargeSigDetTest : public QObject, public WindowHarness<frmLargeSigDet> {
  Q_OBJECT

  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }
  bool bannerShown() const { return form->picWeb->isVisibleTo(form); }
  // The key goes to the widget that has the focus, as it would from a keyboard, or to the window
  // if none has. F4 must therefore work from the boxes, from the list and from a chart button.
  void f4() { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_F4); }
  // Reads one list line as text: input power, output voltage and sensitivity. The index must lie
  // below topLevelItemCount(), since the item is used without a null check.
  QStringList row(int i) const {
    QTreeWidgetItem* item = form->fpListVout->topLevelItem(i);
    return {item->text(0), item->text(1), item->text(2)};
  }
  // Only writes the three texts; nothing is calculated until a command runs. They are passed on
  // unchecked, so a test can also put in text that is not a number.
  void sweep(const char* start, const char* stop, const char* step) {
    box("txtPinStart")->setText(start);
    box("txtPinStop")->setText(stop);
    box("txtPinStep")->setText(step);
  }

 private slots:
  void init() {
    Start();
    form = Open<frmLargeSigDet>(kLargeSignalKey, "frmLargeSigDet");
    QVERIFY(form);
    QTest::qWait(1);
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void opensFromTheListBarWithItsDefaults() {
    QCOMPARE(MissingBox(form, rafton::devices::DetectorBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kLargeSignalKey));
    QCOMPARE(form->windowTitle(), QString("Large Signal Detector"));
    QCOMPARE(form->HelpContextID, 54);
    QCOMPARE(box("txtRm")->text(), QString("68"));
    QCOMPARE(box("txtRm")->toolTip(), QString("Value of matching/DC return resistor"));
    for (const char* name : {"lblRg", "lblLambda", "lblIsat", "lblVout0", "lblRv"})
      QVERIFY(label(name)->text().isEmpty());
    // The list and the chart start hidden: the first good calculation brings up the list, and a
    // plot command the chart.
    QVERIFY(!shown(form->fpListVout) && !shown(form->chartVout));
    QVERIFY(!shown(form->StatusPanel1));
    QStringList menus;
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Calculate", "&Options", "&Help"}));
    QCOMPARE(action("menHelpLargeSigDet")->text(), QString("Large Signal Detector &Help"));
    QTest::keyClick(box("txtZ0"), Qt::Key_F1);
    QCOMPARE(ui->helpTopics(), std::vector<int>{54});
    QTest::keyClick(box("txtZ0"), Qt::Key_F8);
    Flush();
    QVERIFY(!frame->FindForm("frmLargeSigDet"));
    // This flag is shared by the whole library, so it must be off once the window has closed.
    QVERIFY(!rafton::QuietMathErrors);
  }

  void eachCalculationEmptiesTheLibraryErrorState() {
    // Leaves an error behind as if from some other calculation. If the run did not clear it first,
    // a good result could be reported as failed.
    rafton::MathErrorFlag = true;
    rafton::LastErrorText = "Sys Error M130-1  Attempt to scale zero or negative number for log axis.";
    f4();
    QVERIFY(!rafton::MathErrorFlag);
    QVERIFY(rafton::LastErrorText.empty());
    QVERIFY(form->Fields.DataReady);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  void f4CalculatesTheSweep() {
    f4();
    // From -20 to 30 dBm in steps of 5 gives 50 / 5 + 1 = 11 points, both ends included.
    QCOMPARE(form->fpListVout->topLevelItemCount(), 11);
    QVERIFY(shown(form->fpListVout));
    QCOMPARE(form->focusWidget(), form->fpListVout);
    QCOMPARE(form->fpListVout->size(), QSize(TwipsToPixels(5250), TwipsToPixels(2600)));
    // The third column is output voltage over input power. At -20 dBm, which is 10 uW, 17.47 mV
    // gives 1.747 mV/uW; at 30 dBm, a million uW, 14.9 V gives 0.015.
    QCOMPARE(row(0), (QStringList{"-20.0", "0.017", "1.747"}));
    QCOMPARE(row(10), (QStringList{"30.0", "14.900", "0.015"}));
    // 28.81 is 68 ohms in parallel with 50. With Rm at 1e6 further down, the same sum comes to
    // 50.00.
    QCOMPARE(label("lblRg")->text(), QString("28.81"));
    QCOMPARE(label("lblLambda")->text(), QString("38.922"));
    QCOMPARE(label("lblIsat")->text(), QString("0.0300"));
    QCOMPARE(label("lblVout0")->text(), QString("-2.69E-01"));
    QCOMPARE(label("lblRv")->text(), QString("53.642"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(form->Fields.DataReady);

    // A bad Rm by the button: marked, the earlier results stay, the charts
    // refuse; typing whitens it again.
    box("txtRm")->setText("0");
    form->cmdVo->click();
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Input cannot be zero"));
    QCOMPARE(BoxBackColor(box("txtRm")), kBadInputColor);
    QCOMPARE(form->focusWidget(), box("txtRm"));
    QCOMPARE(label("lblRg")->text(), QString("28.81"));
    // The old figures remain readable, but the data no longer counts as ready, so an old sweep
    // cannot be plotted after a rejected input.
    QVERIFY(!form->Fields.DataReady);
    // Setting the text is enough to remove the mark, and the 1e6 stays in the box for the next
    // calculation.
    box("txtRm")->setText("1e6");
    QCOMPARE(BoxBackColor(box("txtRm")), rafton::platform::kBoxColor);

    // Four points by the menu item: the list shrinks to them.
    sweep("0", "12", "4");
    action("mnuCalculateVout")->trigger();
    QCOMPARE(form->fpListVout->topLevelItemCount(), 4);
    // The list is sized to its content: 0, 4, 8 and 12 dBm need four lines, and it is narrower as
    // well as shorter than with eleven.
    QCOMPARE(form->fpListVout->size(), QSize(TwipsToPixels(5020), TwipsToPixels(1340)));
    QCOMPARE(label("lblRg")->text(), QString("50.00"));
  }

  void aMathFailureClearsTheBusyText() {
    // A good run first, so that there are results which the failing one must leave in place.
    f4();
    // Both texts are readable numbers. The run fails in the arithmetic, so the report appears in
    // the status bar.
    box("txtTempC")->setText("300");
    box("txtEg")->setText("1e300");
    f4();
    QVERIFY(!shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected math error (016) "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!bannerShown());
    QCOMPARE(row(10), (QStringList{"30.0", "14.900", "0.015"}));  // the earlier results stay
    // The list still shows the earlier sweep, yet plotting is refused because the last run did not
    // finish.
    form->cmdPlotVout->click();
    QCOMPARE(ui->boxes().back().text, std::string("No data to plot. Run 'Calculate  [F4]' first."));
    QVERIFY(!shown(form->chartVout));
  }

  void plottingNeedsAReadyCalculation() {
    // Nothing has been calculated yet, so the Vout button and the Gamma menu item each have to
    // answer with the same message and leave the input view standing.
    form->cmdPlotVout->click();
    action("mnuCalculatePlotGamma")->trigger();
    QCOMPARE(ui->boxes().size(), std::size_t(2));
    QCOMPARE(ui->boxes()[1].text, std::string("No data to plot. Run 'Calculate  [F4]' first."));
    QVERIFY(ui->boxes()[1].icon == rafton::MsgIcon::None);
    QVERIFY(!shown(form->chartVout) && shown(form->cmdVo) && !shown(form->StatusPanel1));

    // An orange calculation: no charts either.
    box("txtIo")->setText("10000000");
    f4();
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
    ui->Clear();
    form->cmdPlotGamma->click();
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QVERIFY(!shown(form->chartVout));
    // The refusal must not wipe the warning that explains it.
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
  }

  void bothChartsDrawToggleAndClose() {
    f4();
    // Boxes edited after the calculation move neither the points nor the axes.
    sweep("-50", "abc", "1");
    ui->Clear();
    // The stop box now holds abc, so a plot that read the boxes would have to complain; the empty
    // message list shows that it did not.
    form->cmdPlotVout->click();
    QVERIFY(ui->boxes().empty());
    QCustomPlot* plot = form->chartVout;
    QVERIFY(shown(plot));
    // The chart takes the place of the whole input view, so inputs, labels, list and commands must
    // all go; only the title and the two chart buttons are checked as present.
    for (QWidget* w : std::initializer_list<QWidget*>{form->cmdVo, form->txtRm, form->lblRg, form->fpListVout,
                                                     form->cmdPlotVout, form->cmdPlotGamma, form->cmdReturnMainMenu})
      QVERIFY(!shown(w));
    QVERIFY(shown(label("lblTitle")) && shown(form->cmdPlotToggle) && shown(form->cmdReturnFromPlot));
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Gamma vs. Pin"));
    QCOMPARE(form->focusWidget(), form->cmdReturnFromPlot);
    QCOMPARE(plot->geometry(), TwipsRect(1100, 811, 9300, 6840));
    QCOMPARE(plot->graph(0)->dataCount(), 11);
    // Compared with the stored result and not with the rounded list text, which has only three
    // decimals.
    QCOMPARE(plot->graph(0)->data()->at(10)->value, form->Fields.VoutV[10].value());
    QCOMPARE(plot->xAxis->range(), QCPRange(-20, 30));
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
    // The logarithmic axis spans whole decades around the data: 0.017 V at the low end and 14.9 V
    // at the high end fit between 0.01 and 100.
    QCOMPARE(plot->yAxis->range().lower, 0.01);
    QCOMPARE(plot->yAxis->range().upper, 100.0);
    QCOMPARE(plot->yAxis->label(), QString("Output Voltage (V)"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    if (!ScreenshotDir().isEmpty()) frame->grab().save(ScreenshotDir() + "/large_sig_det_vout_chart.png");

    // The toggle: the linear sensitivity chart, then back.
    form->cmdPlotToggle->click();
    // The button names the chart it would switch to, not the one on screen. Both charts share one
    // plot widget, so its place, scale and label must change with each switch.
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Vout vs. Pin"));
    QCOMPARE(plot->geometry(), TwipsRect(1550, 1200, 8000, 6000));
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLinear);
    QCOMPARE(plot->yAxis->label(), QString("Voltage Sensitivity (mV/uW)"));
    // Row 0 has a sensitivity of 1.747, so the axis must reach beyond it for that point to stay
    // inside.
    QVERIFY(plot->yAxis->range().upper > 1.747);
    QCOMPARE(plot->graph(0)->data()->at(0)->value, form->Fields.SensMvUw[0].value());
    if (!ScreenshotDir().isEmpty()) frame->grab().save(ScreenshotDir() + "/large_sig_det_sens_chart.png");
    form->cmdPlotToggle->click();
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Gamma vs. Pin"));
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLogarithmic);

    // The sensitivity menu item is the Gamma button.
    action("mnuCalculatePlotGamma")->trigger();
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Vout vs. Pin"));
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLinear);

    // F4 behind the chart: the new sweep fills the list, which stays hidden
    // with the chart and its old points on screen.
    sweep("-10", "0", "2");
    // The sweep boxes had to be made valid again first, since they still held -50 and abc. The new
    // run has 6 points while the chart keeps its 11 until it is drawn again.
    f4();
    QVERIFY(shown(plot) && !shown(form->fpListVout));
    QCOMPARE(plot->graph(0)->dataCount(), 11);
    QCOMPARE(form->fpListVout->topLevelItemCount(), 6);

    // Close Plot: the input view with an empty status bar.
    form->cmdReturnFromPlot->click();
    QVERIFY(!shown(plot) && !shown(form->cmdPlotToggle) && !shown(form->cmdReturnFromPlot));
    QVERIFY(shown(form->cmdVo) && shown(form->txtRm) && shown(form->lblRg) && shown(form->fpListVout) &&
            shown(form->cmdPlotVout) && shown(form->cmdPlotGamma) && shown(form->cmdReturnMainMenu));
    for (StatusPanel* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3})
      QVERIFY(!shown(p) && p->Text().isEmpty());
    // Closing a chart also resets the error and warning flags, so nothing from the plotting
    // reaches the next step.
    QVERIFY(!form->Fields.ErrorFlag && !form->Fields.WarningFlag && !rafton::MathErrorFlag);

    // F8 leaves from a chart too.
    form->cmdPlotVout->click();
    QVERIFY(shown(plot));
    QTest::keyClick(form->cmdReturnFromPlot, Qt::Key_F8);
    Flush();
    QVERIFY(!frame->FindForm("frmLargeSigDet"));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    QTest::qWait(50);
    frame->grab().save(dir + "/large_sig_det_open.png");
    f4();
    QTest::qWait(50);
    frame->grab().save(dir + "/large_sig_det.png");
    // A far wider sweep of 140 / 5 + 1 = 29 points, saved to show how the chart copes with a long
    // range.
    sweep("-100", "40", "5");
    f4();
    form->cmdPlotVout->click();
    QTest::qWait(50);
    frame->grab().save(dir + "/large_sig_det_wide_vout.png");
  }
};

// Supplies main and runs the class above; the moc output has to be included after the class that
// it describes.
QTEST_MAIN(LargeSigDetTest)
#include "tst_large_sig_det.moc"

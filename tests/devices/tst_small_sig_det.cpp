/*
 * Drives the small signal detector window as a user would, by filling boxes, pressing keys and
 * clicking, then reads back the result list, labels, status panels, chart and the message boxes
 * and sounds that were recorded. Qt Test calls init before each test slot and cleanup after it, so
 * a test starts from a newly opened window. The state that links the steps is form->Fields: a
 * calculation stores its sweep and ResultsValid there, and the charts draw from that store. Tests
 * therefore often calculate first, then change boxes or stored values and watch what follows.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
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
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {
const char kSmallSignalKey[] = "Active-Small Signal";
}  // namespace

// form, frame, ui and the lookups box, label and action are inherited from WindowHarness. Qt runs
// the private slots as tests in the order they are declared, while the helpers above them stay out
// of the run because they are not slots.
class SmallSigDetTest : public QObject, public WindowHarness<frmSmallSigDet> {
  Q_OBJECT

  frmSmallSigDet* open() {
    form = Open<frmSmallSigDet>(kSmallSignalKey, "frmSmallSigDet");
    // The short wait runs the event loop, so events queued while the window opened are handled
    // before a test looks at it.
    if (form) QTest::qWait(1);
    return form;
  }
  // isVisibleTo asks whether the widget would show if the given ancestor did, so the answer does
  // not depend on the top window really being on screen. A hidden parent anywhere in between still
  // makes it false.
  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }
  bool bannerShown() const { return form->picWeb->isVisibleTo(form); }
  // The key goes to the widget holding the form's focus, as a typed key would, so F4 is tested
  // from wherever the last step left the focus. With no focus widget the form itself receives it.
  void f4() { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_F4); }
  // The columns are input power, output voltage and sensitivity. The index must be below
  // topLevelItemCount(), because topLevelItem gives null past the end and the result is used at
  // once.
  QStringList row(int i) const {
    QTreeWidgetItem* item = form->fpListVout->topLevelItem(i);
    return {item->text(0), item->text(1), item->text(2)};
  }

 private slots:
  void init() {
    Start();
    // A failure here makes Qt Test skip the test slot, which is why the tests use form without a
    // null check.
    QVERIFY(open());
  }
  void cleanup() {
    // The pointer is cleared before the harness stops, so it cannot outlive the window it points
    // to.
    form = nullptr;
    Stop();
  }

  void opensWithItsDefaults() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kSmallSignalKey));
    QCOMPARE(form->windowTitle(), QString("Small Signal Detector"));
    QCOMPARE(form->HelpContextID, 55);
    QCOMPARE(label("lblTitle")->text(), QString("Small Signal Detector"));
    const std::pair<const char*, const char*> defaults[] = {
        {"txtTempC", "25"},   {"txtIo", "0"},         {"txtIso", "0.06"},      {"txtRs", "6"},
        {"txtEg", "0.35"},    {"txtIdeality", "1.15"}, {"txtZ0", "50"},        {"txtRl", "100000"},
        {"txtPinStart", "-50"}, {"txtPinStop", "0"},   {"txtPinStep", "2"}};
    // The comparison is on text, not on numbers, so a default shown as "0.060" would fail.
    for (auto [name, text] : defaults) QCOMPARE(box(name)->text(), QString(text));
    for (const char* name : {"lblIoUnits", "lblIsoUnits", "lblIsUnits"}) QCOMPARE(label(name)->text(), QString("uA"));
    for (const char* name : {"lblLambda", "lblIsat", "lblVout0", "lblRv"}) QVERIFY(label(name)->text().isEmpty());
    QCOMPARE(box("txtIso")->toolTip(), QString("Diode saturation current at 25 deg C"));
    QCOMPARE(form->cmdVo->text(), QString("Calculate  [F4]"));
    QCOMPARE(form->focusWidget(), box("txtZ0"));
    // The list appears with the first calculation, and the chart with its two buttons only while a
    // plot is up.
    QVERIFY(!shown(form->fpListVout) && !shown(form->chartVout));
    QVERIFY(!shown(form->cmdPlotToggle) && !shown(form->cmdReturnFromPlot));
    // The heading's unit on its second line, never split at its slash.
    QCOMPARE(form->fpListVout->headerItem()->text(2), QString("Sensitivity\n(mV/uW)"));
    QVERIFY(!shown(form->StatusPanel1) && !shown(form->StatusPanel2) && !shown(form->StatusPanel3));
    // Positions and names cross here: panel 2 of the bar is StatusPanel3 and panel 3 is
    // StatusPanel2.
    QCOMPARE(form->sbrInfo->Panel(2), form->StatusPanel3);
    QCOMPARE(form->sbrInfo->Panel(3), form->StatusPanel2);
    QVERIFY(rafton::QuietMathErrors);

    QStringList menus;
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Calculate", "&Options", "&Help"}));
    QCOMPARE(action("mnuCalculateVout")->text(), QString("Calculate &Output parameters\tF4"));
    QCOMPARE(action("mnuCalculatePlotGamma")->text(), QString("Plot &Sensitivity vs. Pin"));
    QCOMPARE(action("menHelpSmallSigDet")->text(), QString("Small Signal Detector &Help"));
    // This entry belongs to the large signal window, whose test below expects to find it.
    QVERIFY(!action("mnuOptionsWindow"));
    // The banner comes up some time after the window opens, so the check is retried for up to
    // three seconds with the event loop running.
    QTRY_VERIFY_WITH_TIMEOUT(bannerShown(), 3000);

    // Closing gives the other windows their math messages back.
    QTest::keyClick(box("txtZ0"), Qt::Key_F8);
    Flush();
    // F8 has closed the window, so from here the test asks the frame and the global flag and no
    // longer touches form.
    QVERIFY(!frame->FindForm("frmSmallSigDet"));
    QVERIFY(!rafton::QuietMathErrors);
  }

  void eachCalculationEmptiesTheLibraryErrorState() {
    // An error left over from earlier work is planted first. If the calculation did not clear it,
    // the leftover could be taken for a failure of this run and ResultsValid would not be set.
    rafton::MathErrorFlag = true;
    rafton::LastErrorText = "Sys Error M130-1  Attempt to scale zero or negative number for log axis.";
    f4();
    QVERIFY(!rafton::MathErrorFlag);
    QVERIFY(rafton::LastErrorText.empty());
    QVERIFY(form->Fields.ResultsValid);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  void f4CalculatesTheSweepIntoAListSizedByItsPoints() {
    f4();
    // Both ends of the sweep are listed: from -50 to 0 in steps of 2 gives 50 / 2 + 1 = 26 rows.
    QCOMPARE(form->fpListVout->topLevelItemCount(), 26);
    QVERIFY(shown(form->fpListVout));
    QCOMPARE(form->focusWidget(), form->fpListVout);
    QCOMPARE(form->fpListVout->size(), QSize(TwipsToPixels(5250), TwipsToPixels(2600)));
    // The columns agree with each other: -50 dBm is 0.01 uW, and 0.571 mV/uW times 0.01 uW is
    // 0.00571 mV, which prints as 0.000006 V.
    QCOMPARE(row(0), (QStringList{"-50.0", "0.000006", "0.571"}));
    // 0 dBm is 1000 uW, so 433.133 mV / 1000 uW gives 0.433.
    QCOMPARE(row(25), (QStringList{"0.0", "0.433133", "0.433"}));
    // This is one over the thermal voltage at 25 deg C: 1 / 0.025693 V = 38.922 per volt, with the
    // ideality of 1.15 not included.
    QCOMPARE(label("lblLambda")->text(), QString("38.922"));
    // The saturation current box is stated for 25 deg C, the temperature set here, so its 0.06
    // comes through unchanged.
    QCOMPARE(label("lblIsat")->text(), QString("0.0600"));
    QCOMPARE(label("lblVout0")->text(), QString("0.00E+00"));
    QCOMPARE(label("lblRv")->text(), QString("476021.321"));
    QVERIFY(shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(bannerShown());
    QVERIFY(form->Fields.ResultsValid);

    // Six points, by the menu item: one press of F4 is one calculation.
    box("txtPinStart")->setText("-10");
    box("txtPinStep")->setText("2");
    action("mnuCalculateVout")->trigger();
    QCOMPARE(form->fpListVout->topLevelItemCount(), 6);
    // The list is sized anew for each calculation, so six rows get a narrower and lower list than
    // 26.
    QCOMPARE(form->fpListVout->size(), QSize(TwipsToPixels(5020), TwipsToPixels(1860)));
    QVERIFY(ui->waves().empty() && ui->boxes().empty());
  }

  void aBadBoxKeepsTheResultsButNotTheirValidity() {
    // A good run comes first, so that there are results which the failing run could wrongly wipe.
    f4();
    box("txtRl")->setText("");
    f4();
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Input not optional"));
    QCOMPARE(ui->boxes()[0].title, std::string("Oops... Invalid input."));
    QCOMPARE(BoxBackColor(box("txtRl")), kBadInputColor);
    QCOMPARE(form->focusWidget(), box("txtRl"));
    QCOMPARE(form->fpListVout->topLevelItemCount(), 26);
    // The panel still describes the run whose rows are listed. Only ResultsValid tells that the
    // boxes no longer match them, and that flag is what the plot buttons go by.
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QVERIFY(!form->Fields.ResultsValid);
    // Editing the text restores the normal colour at once, without a new calculation.
    box("txtRl")->setText("1");
    QCOMPARE(BoxBackColor(box("txtRl")), rafton::platform::kBoxColor);
  }

  void failuresNeverLeaveTheBusyText() {
    f4();
    box("txtTempC")->setText("300");
    // The value is a valid number, so it passes the box checks and the failure comes from the
    // calculation itself. That is why a status panel reports it and not an input message.
    box("txtEg")->setText("1e300");
    f4();
    QVERIFY(!shown(form->StatusPanel1));
    QVERIFY(shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected math error (016) "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!bannerShown());
    QCOMPARE(label("lblIsat")->text(), QString("0.0600"));  // the earlier results stay

    // Rows beyond the solver's range: orange, listed without a value.
    box("txtTempC")->setText("25");
    box("txtEg")->setText("0.35");
    box("txtPinStart")->setText("0");
    box("txtPinStop")->setText("40");
    box("txtPinStep")->setText("10");
    // The failure above left its own records, so they are dropped to leave only what the next run
    // produces.
    ui->Clear();
    f4();
    QVERIFY(!shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel2->Text(), QString("Vout lies outside 0 V to 15 V: row not solved "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
    // The power is still listed for an unsolved row, while voltage and sensitivity stay blank. Row
    // 4 is 0 + 4 * 10 = 40 dBm.
    QCOMPARE(row(4), (QStringList{"40.0", "", ""}));
    // Two rows, 30 and 40 dBm, go unsolved, yet the sound plays once for the whole calculation.
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
  }

  void calcControlsHideAndShow() {
    form->HideCalcControls();
    // The list type is spelled out because the members are pointers to different widget classes,
    // from which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{form->cmdVo, form->txtZ0, form->txtRl, form->cmdReturnMainMenu,
                                                     form->findChild<QWidget*>("fraDiodeParam"), label("Label16")})
      QVERIFY(!shown(w));
    QVERIFY(shown(label("Label12")) && shown(label("lblTitle")));
    // F8 still returns while they are hidden.
    form->ShowCalcControls();
    QVERIFY(shown(form->cmdVo) && shown(form->txtIdeality) && shown(form->cmdPlotVout));
    // Showing the input controls must not bring up the button that only belongs to an open plot.
    QVERIFY(!shown(form->cmdReturnFromPlot));
  }

  void plottingNeedsAValidCalculation() {
    // Before any calculation, by button and by menu item alike.
    form->cmdPlotVout->click();
    action("mnuCalculatePlotGamma")->trigger();
    QCOMPARE(ui->boxes().size(), std::size_t(2));
    QCOMPARE(ui->boxes()[0].text, std::string("No data to plot. Run 'Calculate  [F4]' first."));
    QVERIFY(ui->boxes()[0].icon == rafton::MsgIcon::None);
    // A refused plot leaves the input view whole, so the validity test has to come before any
    // control is hidden.
    QVERIFY(!shown(form->chartVout) && shown(form->cmdVo) && shown(form->cmdPlotVout));
    QVERIFY(!shown(form->StatusPanel1));

    // After a calculation with an unsolved row.
    box("txtPinStart")->setText("0");
    box("txtPinStop")->setText("40");
    box("txtPinStep")->setText("10");
    f4();
    // The solved rows are listed, but one unsolved row is enough to make the whole sweep invalid
    // for plotting.
    QVERIFY(!form->Fields.ResultsValid);
    ui->Clear();
    form->cmdPlotGamma->click();
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QVERIFY(!shown(form->chartVout));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
  }

  void chartsDrawTheStoredSweepToggleAndClose() {
    f4();
    // The copy is compared after drawing, to show that a chart only reads the stored sweep.
    const auto stored = form->Fields.SweepVout;
    // Boxes edited after the calculation do not move the axes.
    box("txtPinStart")->setText("-20");
    box("txtPinStop")->setText("abc");
    ui->Clear();
    action("mnuCalculatePlotVout")->trigger();
    // "abc" would raise an input message if plotting read the boxes, so the absence of a box shows
    // that it uses the stored sweep.
    QVERIFY(ui->boxes().empty());
    QVERIFY(shown(form->chartVout));
    for (QWidget* w : std::initializer_list<QWidget*>{form->cmdVo, form->txtZ0, form->fpListVout, form->cmdPlotVout,
                                                     form->cmdPlotGamma, form->cmdReturnMainMenu})
      QVERIFY(!shown(w));
    QVERIFY(shown(form->cmdPlotToggle) && shown(form->cmdReturnFromPlot));
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Gamma vs. Pin"));
    QCOMPARE(form->focusWidget(), form->cmdReturnFromPlot);
    QCustomPlot* plot = form->chartVout;
    QCOMPARE(plot->graphCount(), 1);
    QCOMPARE(plot->graph(0)->dataCount(), 26);
    QCOMPARE(plot->xAxis->range().lower, -50.0);
    QCOMPARE(plot->xAxis->range().upper, 0.0);
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
    // The logarithmic axis ends on a full power of ten: the largest voltage is 0.433133, and the
    // next one up is 1.
    QCOMPARE(plot->yAxis->range().upper, 1.0);
    QCOMPARE(plot->yAxis->label(), QString("Output Voltage (V)"));
    QCOMPARE(plot->graph(0)->pen().color(), QColor(255, 0, 0));
    QCOMPARE(plot->geometry(), TwipsRect(1100, 811, 9300, 6840));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(form->Fields.SweepVout == stored);

    // The toggle swaps to the linear sensitivity chart and back.
    form->cmdPlotToggle->click();
    // The caption names the chart that the next click will draw, not the one on screen.
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Vout vs. Pin"));
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLinear);
    QCOMPARE(plot->yAxis->label(), QString("Voltage Sensitivity (mV/uW)"));
    QCOMPARE(plot->geometry(), TwipsRect(1550, 1200, 8000, 6000));
    // The largest listed sensitivity, 0.571 at -50 dBm, must fit below the top of the axis.
    QVERIFY(plot->yAxis->range().upper > 0.571);
    form->cmdPlotToggle->click();
    QCOMPARE(form->cmdPlotToggle->text(), QString("Plot &Gamma vs. Pin"));
    QCOMPARE(plot->yAxis->scaleType(), QCPAxis::stLogarithmic);

    // A calculation while the chart is up neither redraws nor closes it.
    box("txtPinStop")->setText("0");
    box("txtPinStart")->setText("-10");
    f4();
    QVERIFY(shown(plot) && !shown(form->fpListVout));
    // The new sweep has only six points, so 26 proves that the chart was not redrawn.
    QCOMPARE(plot->graph(0)->dataCount(), 26);

    // Close Plot: the input view with an empty status bar.
    form->Fields.WarningFlag = true;
    // The flag was raised by hand just before, so that closing the plot has something to clear.
    form->cmdReturnFromPlot->click();
    QVERIFY(!shown(plot) && !shown(form->cmdPlotToggle) && !shown(form->cmdReturnFromPlot));
    QVERIFY(shown(form->cmdVo) && shown(form->txtZ0) && shown(form->fpListVout) && shown(form->cmdPlotVout) &&
            shown(form->cmdPlotGamma) && shown(form->cmdReturnMainMenu));
    for (StatusPanel* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3})
      QVERIFY(!shown(p) && p->Text().isEmpty());
    QVERIFY(!form->Fields.ErrorFlag && !form->Fields.WarningFlag && !rafton::MathErrorFlag);
    // These are the six rows from -10 to 0 that were calculated while the chart covered the list.
    QCOMPARE(form->fpListVout->topLevelItemCount(), 6);
  }

  void theToggleDrawsAFlaggedSweepWithAGap() {
    f4();
    // The first plot is opened while the sweep is valid, because the plot buttons would refuse the
    // flagged one that follows.
    form->cmdPlotGamma->click();
    box("txtPinStart")->setText("0");
    box("txtPinStop")->setText("40");
    box("txtPinStep")->setText("10");
    f4();
    QVERIFY(!form->Fields.ResultsValid);
    form->cmdPlotToggle->click();  // no validity test
    QCustomPlot* plot = form->chartVout;
    // Unsolved rows keep their place in the graph, so the point count equals the row count: 0, 10,
    // 20, 30 and 40.
    QCOMPARE(plot->graph(0)->dataCount(), 5);
    // The unsolved rows (30 and 40 dBm) are gaps, never zeros.
    QVERIFY(std::isnan(plot->graph(0)->data()->at(3)->value) && std::isnan(plot->graph(0)->data()->at(4)->value));
    // Sensitivity was on screen, so the toggle has drawn the voltage chart, whose points are the
    // stored voltages themselves.
    QCOMPARE(plot->graph(0)->data()->at(2)->value, form->Fields.SweepVout[2].value());
    QCOMPARE(plot->xAxis->range().upper, 40.0);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    if (!ScreenshotDir().isEmpty()) frame->grab().save(ScreenshotDir() + "/small_sig_det_gap_chart.png");
  }

  void aNegativeVoltageDrawsInRed() {
    f4();
    // The value is written straight into the stored sweep. ResultsValid stays true from the
    // calculation, so the plot goes ahead and meets a number that has no logarithm.
    form->Fields.SweepVout[0] = -0.001;
    ui->Clear();
    form->cmdPlotVout->click();
    QVERIFY(shown(form->chartVout));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    // Two messages are joined in one panel, the division error first and the axis error after it.
    QCOMPARE(form->StatusPanel3->Text(),
             QString("Error LS03-11  Division by zero   Sys Error M130-1  Attempt to scale zero or negative number "
                     "for log axis."));
    // Whatever the drawing does with the negative point, the stored value must stay as it was.
    QCOMPARE(form->Fields.SweepVout[0], std::optional<double>(-0.001));
  }

  void largeSignalWindowLoadsItsDefaults() {
    // The window opened by init has already raised the flag. It is lowered here so that the check
    // below proves the new window raises it itself.
    rafton::QuietMathErrors = false;
    QPointer<frmLargeSigDet> large = new frmLargeSigDet;
    QCOMPARE(large->windowTitle(), QString("Large Signal Detector"));
    QCOMPARE(large->HelpContextID, 54);
    QVERIFY(rafton::QuietMathErrors);
    const std::pair<const char*, const char*> defaults[] = {
        {"txtTempC", "25"}, {"txtIo", "500"},  {"txtIso", "0.03"},    {"txtRs", "9"},
        {"txtEg", "0.69"},  {"txtIdeality", "1.08"}, {"txtPinStart", "-20"}, {"txtPinStop", "30"},
        {"txtPinStep", "5"}, {"txtZ0", "50"},  {"txtRm", "68"},       {"txtRl", "5000"}};
    for (auto [name, text] : defaults) QCOMPARE(large->findChild<QLineEdit*>(name)->text(), QString(text));
    QVERIFY(large->lblRg && large->lblRg->text().isEmpty());
    QVERIFY(!large->findChild<QLabel*>("Label13"));  // no choke in its circuit
    QVERIFY(large->findChild<QAction*>("mnuOptionsWindow"));
    // The window was made without a parent, so the test owns it and must delete it. Its
    // destruction lowers the flag again.
    delete large;
    QVERIFY(!rafton::QuietMathErrors);
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    f4();
    // The wait lets pending paint and layout events run before the picture is taken.
    QTest::qWait(50);
    frame->grab().save(dir + "/small_sig_det.png");
    box("txtPinStart")->setText("0");
    box("txtPinStop")->setText("40");
    box("txtPinStep")->setText("10");
    f4();
    QTest::qWait(50);
    frame->grab().save(dir + "/small_sig_det_flagged.png");
    // The sweep is put back to solvable values, because plotting is refused after the flagged run
    // above.
    box("txtPinStart")->setText("-50");
    box("txtPinStop")->setText("0");
    box("txtPinStep")->setText("2");
    f4();
    form->cmdPlotVout->click();
    QTest::qWait(50);
    frame->grab().save(dir + "/small_sig_det_vout_chart.png");
    form->cmdPlotToggle->click();
    QTest::qWait(50);
    frame->grab().save(dir + "/small_sig_det_sens_chart.png");
  }
};

// Supplies main with a QApplication and runs the slots. The .moc include below is needed because a
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(SmallSigDetTest)
#include "tst_small_sig_det.moc"

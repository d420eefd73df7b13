/*
 * Drives the base-bias window inside a real main frame and checks what it shows after opening,
 * calculating, refusing input and failing. A typical test opens the form by its side bar key,
 * writes into the line edits, calculates by F4, button or menu, then reads labels, grid cells and
 * status panels, along with the harness's record of message boxes, sounds and help calls. A fresh
 * frame is started for every test, but library globals such as UseStdValues and TjMaxTrip outlive
 * it and have to be put back.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "bias/frm_bjt_bias.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"
#include "support/window_checks.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::StatusPanel;

// QObject has to stay the first base class because moc demands it. Qt Test runs the private slots;
// the helpers above them are ordinary members and are not run as tests.
class BjtBiasWindowTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmBJTBias1* open() {
    // The strings are the side bar key and the name of the form it should bring up. A null result
    // is passed on, so callers check it first; the short wait gives queued events a turn.
    auto* form = Open<frmBJTBias1>("Active-Bias1", "frmBJTBias1");
    if (form) QTest::qWait(1);
    return form;
  }
  void screenshot(const QString& file) {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) return;
    QTest::qWait(50);
    frame->grab().save(dir + "/" + file);
  }
  QLabel* label(QWidget* form, const char* name) { return form->findChild<QLabel*>(name); }

 private slots:
  void init() { Start(QSize(1400, 900)); }
  void cleanup() {
    // Runs after a failed test too, so a test that switched standard values off can't change the
    // outcome of the next one.
    rafton::UseStdValues = true;
    Stop();
  }

  void opensWithItsDefaultsAndEmptyResults() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Active-Bias1"));
    auto* form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("Bipolar Transistor Bias"));
    QCOMPARE(form->lblTitle->text(), QString("Base Bias Network (non-stabilized)"));
    QCOMPARE(form->HelpContextID, 59);
    const QList<QPair<QLineEdit*, QString>> defaults = {
        {form->txtVcc, "2.7"},        {form->txtIc, "5"},         {form->txtVce, "2"},
        {form->txtHFE[0], "50"},      {form->txtHFE[1], "80"},    {form->txtHFE[2], "150"},
        {form->txtICBO, "0.1"},       {form->txtTheta, "300"},    {form->txtTcase[0], "-25"},
        {form->txtTcase[1], "25"},    {form->txtTcase[2], "65"},  {form->txtVBE, "0.78"},
        {form->txtHfeTempCo, "0.5"},  {form->txtVbeTempCo, "-2"}, {form->txtIcboFactor, "2"}};
    for (const auto& [box, text] : defaults) QCOMPARE(box->text(), text);
    QVERIFY(!form->txtTcase[1]->isEnabled());
    // This network has no multiplier boxes, and the pointers are null rather than aimed at hidden
    // boxes, so code using them must test first.
    QVERIFY(!form->txtVRB2Mult && !form->txtIRB2Mult);
    QCOMPARE(form->findChild<QLineEdit*>("txtHFE(2)"), form->txtHFE[2]);
    QCOMPARE(label(form, "lblRbUnits")->text(), QString("[Ohms]"));
    QVERIFY(label(form, "lblRcUnits")->text().isEmpty());
    for (const char* name : {"lblRB", "lblRC", "lblIcc", "lblTjMax", "lblIcMaxMin"})
      QVERIFY(label(form, name)->text().isEmpty());
    QCOMPARE(Cell(form->grdIc, 0, 0), QString("hFE = "));
    QVERIFY(Cell(form->grdIc, 1, 1).isEmpty() && Cell(form->grdIc, 0, 1).isEmpty());
    QCOMPARE(form->grdStability->ColumnsWidth(), 4330);
    QCOMPARE(Cell(form->grdStability, 0, 2), QString("Delta Ic (mA); typ hFE, Tc"));
    QCOMPARE(Cell(form->grdStability, 4, 1), QString("Delta Ic, Total ="));
    QCOMPARE(form->grdStability->CellBackColor(4, 1), QColor(190, 190, 190));
    QCOMPARE(form->findChild<QGroupBox*>("fraParam")->title(), QString("Transistor Parameters"));
    QCOMPARE(form->findChild<QAction*>("menHelpBaseBias")->text(), QString("Base Bias &Help"));
    QCOMPARE(form->findChild<QAction*>("mnuCalculateBias")->text(), QString("&Calculate Bias"));
    QCOMPARE(form->findChild<QAction*>("menFileExitProgram")->text(), QString("E&xit"));
    for (StatusPanel* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3}) QVERIFY(!ShownInWindow(p));
    QVERIFY(!BannerUpTooSoon(form->picWeb->isVisibleTo(form)));
  }

  void f4CalculatesInWholeOhms() {
    rafton::UseStdValues = false;
    auto* form = open();
    QVERIFY(form);
    QTest::keyClick(form->txtIc, Qt::Key_F4);
    // The base current is (5 mA - 81 · 0.1 uA) / 80 = 62.4 uA, and (2.7 - 0.78) V over that gives
    // 30770 ohms. RC drops 2.7 - 2 = 0.7 V at 5 mA, hence 140.
    QCOMPARE(label(form, "lblRB")->text(), QString("30770."));
    QCOMPARE(label(form, "lblRbUnits")->text(), QString("Ohms"));
    QCOMPARE(label(form, "lblRC")->text(), QString("140."));
    QCOMPARE(Cell(form->grdIc, 0, 3), QString("150"));
    QCOMPARE(Cell(form->grdIc, 3, 0), QString::fromUtf8("65 \u00B0C"));
    // Rows run over the case temperatures -25, 25 and 65, columns over the gains 50, 80 and 150;
    // the loop adds 1 to both to step past the headings.
    const char* cells[3][3] = {{"2.16", "3.58", "6.82"}, {"3.20", "5.09", "9.43"}, {"4.18", "6.45", "11.66"}};
    for (int t = 0; t < 3; ++t)
      for (int h = 0; h < 3; ++h) QCOMPARE(Cell(form->grdIc, t + 1, h + 1), QString(cells[t][h]));
    // 81 is hFE + 1 at the typical gain, and the 6.25E-05 below agrees with 5 mA / 80 in amperes.
    QCOMPARE(Cell(form->grdStability, 1, 1), QString("8.10E+01"));
    QCOMPARE(Cell(form->grdStability, 3, 1), QString("6.25E-05"));
    QCOMPARE(Cell(form->grdStability, 4, 2), QString("1.447"));
    // Agrees with 65 + 300 · 2 V · 11.66 mA = 72.0, the hottest case with the largest current at
    // the target Vce.
    QCOMPARE(form->lblTjMax->text(), QString("72.0"));
    // Largest over smallest current in the table: 11.66 / 2.16 = 5.4.
    QCOMPARE(form->lblIcMaxMin->text(), QString("5.4"));
    QCOMPARE(form->lblIcc->text(), QString("5.15"));
    QVERIFY(ShownInWindow(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!ShownInWindow(form->StatusPanel2) && !ShownInWindow(form->StatusPanel3));
    QVERIFY(form->picWeb->isVisibleTo(form));
    QCOMPARE(QApplication::focusWidget(), form->cmdCalculate);
    screenshot("bjt_bias1_whole_ohms.png");
  }

  void standardValuesFromTheMenu() {
    auto* form = open();
    QVERIFY(form);
    // 2.05 V leaves 0.65 V across RC, exactly 130 ohms at 5 mA, so RC is already a standard value
    // while RB drops from 30.77k to 30k.
    form->txtVce->setText("2.05");
    form->findChild<QAction*>("mnuCalculateBias")->trigger();
    QCOMPARE(label(form, "lblRB")->text(), QString("30"));
    QCOMPARE(label(form, "lblRbUnits")->text(), QString("kOhm"));
    QCOMPARE(label(form, "lblRC")->text(), QString("130"));
    QCOMPARE(label(form, "lblRcUnits")->text(), QString("Ohm"));
    QCOMPARE(Cell(form->grdIc, 3, 3), QString("11.95"));
    QCOMPARE(form->lblIcc->text(), QString("5.28"));
    QCOMPARE(form->lblTjMax->text(), QString("72.4"));
    screenshot("bjt_bias1_std.png");
  }

  void badInputKeepsTheLastResultsAndWhitensItsPartners() {
    rafton::UseStdValues = false;
    auto* form = open();
    QVERIFY(form);
    form->cmdCalculate->click();
    QCOMPARE(form->lblIcc->text(), QString("5.15"));
    // Equality with Vcc is already too much: the limit in the message is 2.7 - 0.001 = 2.699.
    form->txtVce->setText("2.7");
    ui->Clear();
    QTest::keyClick(form->txtVce, Qt::Key_F4);
    QCOMPARE(BoxBackColor(form->txtVce), kBadInputColor);
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input value too high.  Must be <  2.699"));
    QCOMPARE(Dings(), 1);
    QCOMPARE(form->lblIcc->text(), QString("5.15"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    // Vce was refused because of Vcc, so changing Vcc must clear the mark on Vce. setText emits
    // textChanged but not textEdited, so a form listening to the latter would fail here.
    form->txtVcc->setText("3");
    QCOMPARE(BoxBackColor(form->txtVce), kBoxColor);

    // Minimum hFE above the maximum is reported at the maximum; editing the
    // typical value whitens all three.
    form->txtHFE[0]->setText("200");
    form->cmdCalculate->click();
    QCOMPARE(BoxBackColor(form->txtHFE[2]), kBadInputColor);
    form->txtHFE[1]->setText("81");
    QCOMPARE(BoxBackColor(form->txtHFE[2]), kBoxColor);
  }

  void lastResortClearsTheResults() {
    auto* form = open();
    QVERIFY(form);
    form->cmdCalculate->click();
    QVERIFY(!Cell(form->grdIc, 2, 2).isEmpty());
    // (99 + 1) · 50 uA is the whole 5 mA: no base current to design for.
    form->txtHFE[1]->setText("99");
    form->txtICBO->setText("50");
    ui->Clear();
    form->cmdCalculate->click();
    QVERIFY(ShownInWindow(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected math error (016) "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!ShownInWindow(form->StatusPanel1) && !ShownInWindow(form->StatusPanel3));
    QVERIFY(form->SkipStatusUpdate);
    QCOMPARE(Dings(), 1);
    QVERIFY(Cell(form->grdIc, 2, 2).isEmpty());
    QVERIFY(label(form, "lblRB")->text().isEmpty());
    QVERIFY(form->lblIcc->text().isEmpty());
  }

  void refusedDesignAndAllThreeStates() {
    auto* form = open();
    QVERIFY(form);
    // 81 · 100 uA = 8.1 mA exceeds the 5 mA wanted, so the base current is (5 - 8.1) / 80 = -38.75
    // uA and RB turns negative: a refusal, not a math error.
    form->txtICBO->setText("100");
    ui->Clear();
    form->cmdCalculate->click();
    QVERIFY(ShownInWindow(form->StatusPanel3));
    QVERIFY(form->StatusPanel3->Text().startsWith("No bias design: RB would be -"));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QCOMPARE(ui->waves().back(), std::string("laser.wav"));
    QVERIFY(label(form, "lblRB")->text().isEmpty());

    // Caution, warning and error at once read left to right caution, error, warning.
    form->txtICBO->setText("50");
    form->txtHFE[2]->setText("99");
    form->txtHfeTempCo->setText("3");
    rafton::TjMaxTrip = 0;
    form->cmdCalculate->click();
    // Put back before the first check, because a failing QVERIFY returns at once and cleanup
    // doesn't restore this global.
    rafton::TjMaxTrip = 150;
    for (StatusPanel* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3}) QVERIFY(ShownInWindow(p));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QCOMPARE(form->StatusPanel1->Text(), QString::fromUtf8("Caution: Tj > 0 \u00B0C. "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    // Panel numbers don't give the screen order: the third sits between the first and the second.
    QVERIFY(form->StatusPanel1->x() < form->StatusPanel3->x());
    QVERIFY(form->StatusPanel3->x() < form->StatusPanel2->x());
    QCOMPARE(form->lblIcMaxMin->text(), QString::fromUtf8("\u2013"));
    QVERIFY(!form->picWeb->isVisibleTo(form));
    screenshot("bjt_bias1_states.png");
  }

  void eachCalculationEmptiesTheLibraryErrorText() {
    auto* form = open();
    QVERIFY(form);
    // Seeds the shared text as if an earlier calculation had failed, since an already empty string
    // would prove nothing.
    rafton::LastErrorText = "Sys Error M35-11  Division by zero";
    form->findChild<QAction*>("mnuCalculateBias")->trigger();
    QVERIFY(rafton::LastErrorText.empty());
  }

  void keysAndReturnToMainMenu() {
    auto* form = open();
    QVERIFY(form);
    ui->Clear();
    QTest::keyClick(form->txtTheta, Qt::Key_F1);
    QCOMPARE(ui->helpTopics(), std::vector<int>{59});
    form->txtVcc->setText("5");
    QTest::keyClick(form->txtVcc, Qt::Key_F8);
    // Closing goes through queued events, which must run before the frame is searched. The old
    // form pointer is not used after this; open supplies a new one.
    Flush();
    QVERIFY(!frame->FindForm("frmBJTBias1"));
    QVERIFY(frame->SSListBar1()->isVisible());
    form = open();
    QVERIFY(form);
    QCOMPARE(form->txtVcc->text(), QString("2.7"));
  }
};

QTEST_MAIN(BjtBiasWindowTest)
#include "tst_bjt_bias.moc"

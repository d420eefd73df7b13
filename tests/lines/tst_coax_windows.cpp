/*
 * Drives the round and square coax windows inside the main frame with keys, buttons and menu
 * items, and reads the results back from boxes, labels and status panels. F4 runs the analysis,
 * from D1 and D2 to Z0; F3 runs the synthesis, from Z0 and D1 to D2, and both then fill the line
 * results. The harness's ui records message boxes, sounds and help topics, which the tests count.
 * The windows differ in the name of the outer box, the Z0 limits, the help topic, the air line and
 * delay results, and in whether an analysis sounds its warnings.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <span>

#include "library/shared_state.h"
#include "library/seams.h"
#include "lines/frm_rnd_coax.h"
#include "lines/frm_sqr_coax.h"
#include "lines/line_status.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "coax_family_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;

// QObject has to be the first base, as moc requires. The frame, the recording ui and the helpers
// for keys, boxes, labels and actions are inherited.
class CoaxWindowsTest : public QObject, public CoaxFamilyHarness {
  Q_OBJECT

  frmRndCoax* openRound() { return OpenSettled<frmRndCoax>("Passive-Coax (Round)", "frmRndCoax"); }
  // A pointer from either opener dies with its window: after F8 and Flush the form is deleted, so
  // a test that goes on must open again and use the new pointer.
  frmSqrCoax* openSquare() { return OpenSettled<frmSqrCoax>("Passive-Coax (Square)", "frmSqrCoax"); }

 private slots:
  // Qt Test calls init before each test function and cleanup after it, even when a check has
  // failed, so a test starts from a newly started harness.
  void init() { Start(); }
  void cleanup() { Stop(); }

  void roundCoaxOpensFromTheListBarWithItsDefaults() {
    frmRndCoax* form = openRound();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("Round Coax"));
    QVERIFY(form->parentWidget()->isMaximized());
    QCOMPARE(form->HelpContextID, 24);
    QCOMPARE(MissingBox(form, std::span(form->Line().analysisChecks)), QString());
    QCOMPARE(MissingBox(form, std::span(form->Line().synthesisChecks)), QString());
    QCOMPARE(box(form, "txtOuterDiam")->text(), QString("100"));
    QCOMPARE(box(form, "txtInnerDiam")->text(), QString("43"));
    QCOMPARE(box(form, "txtLength")->text(), QString("1000"));
    QCOMPARE(box(form, "txtFreq")->text(), QString("1"));
    QCOMPARE(box(form, "txtEr")->text(), QString("1"));
    // The selected dielectric, Free Space, supplies Er, so the box is closed to typing.
    QVERIFY(!box(form, "txtEr")->isEnabled());
    // Opening the window calculates nothing; Z0 and the ratio below stay blank until the first
    // command.
    QCOMPARE(box(form, "txtZ0")->text(), QString());
    QCOMPARE(box(form, "txtZ0")->toolTip(), QString("Display Z0 or enter Z0 to calculate D2"));
    QCOMPARE(form->cbofpDielectric->Text(), QString("  Free Space"));
    QCOMPARE(form->cbofpDielectric->RowCount(), 37);
    QCOMPARE(form->cbofpDielectric->CellText(36, 0), QString("Wood"));
    QCOMPARE(form->cbofpDielectric->CellText(36, 1), QString("2"));
    // The label opens as "mils", while an analysis writes "mil", so the spelling tells whether one
    // has run.
    QCOMPARE(Text(form->lblWavelengthUnits), QString("mils"));
    QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString());
    QVERIFY(!form->StatusPanel1->isVisibleTo(form) && !form->StatusPanel2->isVisibleTo(form));
    QVERIFY(!form->lblLossEqual->isVisibleTo(form));
    QCOMPARE(form->cmdCalculateD2->text(), QString("Calculate D2  [F3]"));
    QCOMPARE(form->cmdCalculateD2->toolTip(), QString("Calculates D2 from Z0 and D1"));
    QCOMPARE(form->cmdCalculate->toolTip(), QString("Calculates Z0 from physical dimensions"));
    QVERIFY(action(form, "mnuCalculateD2")->text().startsWith("Calculate &D2"));
    QVERIFY(action(form, "mnuHelpRoundCoax"));
  }

  void roundCoaxF4AnalysesTheDefaults() {
    frmRndCoax* form = openRound();
    press(form, Qt::Key_F4);
    // With Er 1, Z0 is about 59.96 * ln(100 / 43) = 59.96 * 0.844 = 50.6 ohms.
    QCOMPARE(box(form, "txtZ0")->text(), QString("  50.6"));
    QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString("  2.326"));
    QCOMPARE(Text(form->lblPropVel), QString("  1.000"));
    QCOMPARE(Text(form->lblWavelength), QString("  11802.853"));
    QCOMPARE(Text(form->lblWavelengthUnits), QString("mil"));
    QCOMPARE(Text(form->lblFractLambda), QString("  0.085"));
    QCOMPARE(Text(form->lblElectLength), QString("  30.5"));
    // With Er 1 the equivalent air line is the line's own length. 1000 mil is 0.0254 m, which
    // light crosses in 84.725 ps.
    QCOMPARE(Text(form->lblAirLine), QString("  1000.000"));
    QCOMPARE(Text(form->lblAirLineUnits), QString("mil  (Air Line equiv.)"));
    QCOMPARE(Text(form->lblDelay), QString("  84.725"));
    QCOMPARE(Text(form->lblDelayUnits), QString("ps"));
    QVERIFY(form->StatusPanel1->isVisibleTo(form));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!form->StatusPanel2->isVisibleTo(form));
    // The banner goes with a green Normal; the tests that end on a yellow or red light expect it
    // absent.
    QVERIFY(bannerShown(form));
    QCOMPARE(dings(), 0);
    QVERIFY(ui->boxes().empty());
  }

  // Each command runs its calculation once: the warning ladder of D1/D2
  // 1.0101 sounds exactly twice per run in the round coax window.
  void everyAnalysisCommandRunsOnce() {
    frmRndCoax* form = openRound();
    type(form, "txtInnerDiam", "99");
    press(form, Qt::Key_F4);
    QCOMPARE(dings(), 2);
    form->cmdCalculate->click();
    // The count runs on from the start of the test, as nothing clears it, so each further command
    // must add exactly two.
    QCOMPARE(dings(), 4);
    action(form, "mnuCalculateZo")->trigger();
    QCOMPARE(dings(), 6);
    // 59.96 * ln(100 / 99) is about 0.60. Below one ohm the text has two decimals, where 50.6 has
    // one.
    QCOMPARE(box(form, "txtZ0")->text(), QString("  0.60"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Extremely high or near unity D1/D2 ratio ratio may impair accuracy"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("red"));
    QVERIFY(!bannerShown(form));
  }

  void roundCoaxF3SynthesisesD2() {
    frmRndCoax* form = openRound();
    form->cbofpDielectric->SetListIndex(26);  // "PTFE  (Teflon™)", Er 2.1
    QCOMPARE(box(form, "txtEr")->text(), QString("2.1"));
    type(form, "txtZ0", "50.04");
    // D2 is the output of a synthesis, so text that is no number must not stop it, though F4 would
    // refuse the same box.
    type(form, "txtInnerDiam", "junk");
    press(form, Qt::Key_F3);
    // ln(D1/D2) = 50.04 * sqrt(2.1) / 59.96 = 1.2094, so D1/D2 is 3.3515 and D2 is 100 / 3.3515 =
    // 29.837. The Z0 box is rewritten as 50.0, which would have given about 29.87, so D2 has to
    // come from the typed value before it is rounded.
    QCOMPARE(box(form, "txtInnerDiam")->text(), QString("  29.837"));
    QCOMPARE(box(form, "txtZ0")->text(), QString("  50.0"));
    QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString("  3.352"));
    // Velocity is 1 / sqrt(2.1) = 0.690, and the wavelength shrinks by the same factor, from
    // 11802.853 to 8144.742. The air line and delay grow by sqrt(2.1) = 1.449: 1000 becomes
    // 1449.138 and 84.725 becomes 122.779.
    QCOMPARE(Text(form->lblPropVel), QString("  0.690"));
    QCOMPARE(Text(form->lblWavelength), QString("  8144.742"));
    QCOMPARE(Text(form->lblFractLambda), QString("  0.123"));
    QCOMPARE(Text(form->lblElectLength), QString("  44.2"));
    // The synthesis shows its own air line and delay, never an earlier analysis'.
    QCOMPARE(Text(form->lblAirLine), QString("  1449.138"));
    QCOMPARE(Text(form->lblDelay), QString("  122.779"));
    QCOMPARE(form->focusWidget(), box(form, "txtZ0"));
    // The rewritten text "  50.0" has six characters, so position 6 is its end.
    QCOMPARE(box(form, "txtZ0")->cursorPosition(), 6);
    QVERIFY(!box(form, "txtZ0")->hasSelectedText());
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));

    // The button and the menu item run the same synthesis, once each.
    type(form, "txtZ0", "10");
    form->cmdCalculateD2->click();
    // 10 ohms raises a single warning, so one more sound per command shows that neither fires
    // twice. The F3 run above ended in Normal and added none.
    QCOMPARE(dings(), 1);
    action(form, "mnuCalculateD2")->trigger();
    QCOMPARE(dings(), 2);
    QCOMPARE(form->StatusPanel1->Text(), QString("High or low Z0 may affect accuracy"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QVERIFY(!bannerShown(form));
  }

  void everyCheckGivesItsMessageWithTheFocusInTheRightBox() {
    // One refused input: synthesis picks F3 over F4, box receives text, and focus names the box
    // where the cursor must land. The ratio checks mark two boxes, the second given by alsoYellow,
    // which is null for the other checks.
    struct Case {
      const char* name;
      bool synthesis;
      const char* box;
      const char* text;
      const char* message;
      const char* focus;
      const char* alsoYellow;
    };
    // The ratio checked is D2 / D1: 100 / 100 = 1 is over .999, and 0.09 / 100 = 0.0009 is under
    // .001.
    const Case cases[] = {
        {"D1 empty", false, "txtOuterDiam", "", "Input not optional", "txtOuterDiam", nullptr},
        {"D2 not numeric", false, "txtInnerDiam", "abc", "Input must be numeric value", "txtInnerDiam", nullptr},
        {"length zero", false, "txtLength", "0", "Input cannot be zero", "txtLength", nullptr},
        {"frequency negative", false, "txtFreq", "-1", "Input value too low. Must be >  1E-300", "txtFreq", nullptr},
        {"Er too high", false, "txtEr", "1201", "Input value too high.  Must be <  1200", "txtEr", nullptr},
        {"D2 equal to D1", false, "txtInnerDiam", "100", "Ratio of highlighted fields must be <  .999",
         "txtInnerDiam", "txtOuterDiam"},
        {"D1 over 1000 D2", false, "txtInnerDiam", "0.09", "Ratio of highlighted fields must be >  .001",
         "txtInnerDiam", "txtOuterDiam"},
        {"synthesis Z0 empty", true, "txtZ0", "", "Input not optional", "txtZ0", nullptr},
        {"synthesis Z0 414", true, "txtZ0", "414", "Input value too high.  Must be <  413", "txtZ0", nullptr},
        {"synthesis Z0 0.19", true, "txtZ0", "0.19", "Input value too low. Must be >  .2", "txtZ0", nullptr},
    };
    for (const Case& c : cases) {
      frmRndCoax* form = openRound();
      // Free Space keeps the Er box disabled, so it is opened directly for the row that types into
      // it.
      box(form, "txtEr")->setEnabled(true);
      if (c.synthesis && std::string(c.box) != "txtZ0") type(form, "txtZ0", "50");
      type(form, c.box, c.text);
      // Just the key press below may count, so whatever opening and typing recorded is dropped
      // first.
      ui->Clear();
      press(form, c.synthesis ? Qt::Key_F3 : Qt::Key_F4);
      QVERIFY2(ui->boxes().size() == 1, c.name);
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString(c.message));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
      QCOMPARE(dings(), 1);
      QVERIFY2(form->focusWidget() == box(form, c.focus), c.name);
      QCOMPARE(BoxBackColor(box(form, c.box)), kBadInputColor);
      if (c.alsoYellow) QCOMPARE(BoxBackColor(box(form, c.alsoYellow)), kBadInputColor);
      // Nothing else happened.
      QVERIFY(!form->StatusPanel1->isVisibleTo(form));
      QCOMPARE(Text(form->lblPropVel), QString());
      // Marks and texts of one row must not reach the next, so the window is closed, and Flush
      // completes the closing before another is opened with its defaults.
      form->ReturnToMainMenu();
      Flush();
    }
  }

  void dimensionBoxesClearEachOthersMark() {
    frmRndCoax* form = openRound();
    // Equal diameters give the ratio 1, over .999, and a ratio check marks both of its boxes.
    type(form, "txtInnerDiam", "100");
    press(form, Qt::Key_F4);
    QCOMPARE(BoxBackColor(box(form, "txtOuterDiam")), kBadInputColor);
    QCOMPARE(BoxBackColor(box(form, "txtInnerDiam")), kBadInputColor);
    // The refused ratio belongs to the pair, so a change to either diameter makes both marks out
    // of date.
    QTest::keyClick(box(form, "txtOuterDiam"), Qt::Key_5);
    QCOMPARE(BoxBackColor(box(form, "txtOuterDiam")), kBoxColor);
    QCOMPARE(BoxBackColor(box(form, "txtInnerDiam")), kBoxColor);

    // A synthesis rewrites D2 and Z0, which clears their marks and D1's, even
    // where the text it writes is the same.
    type(form, "txtOuterDiam", "100");
    type(form, "txtInnerDiam", "100");
    press(form, Qt::Key_F4);
    rafton::platform::SetBoxBackColor(box(form, "txtZ0"), kBadInputColor);
    type(form, "txtZ0", "  50.0");
    // Typing has just cleared this mark, so it is set again. The box already holds the text the
    // synthesis will write, and QLineEdit emits textChanged only when the text differs, so the
    // clearing cannot rest on that signal alone.
    rafton::platform::SetBoxBackColor(box(form, "txtZ0"), kBadInputColor);
    press(form, Qt::Key_F3);
    for (const char* name : {"txtOuterDiam", "txtInnerDiam", "txtZ0"})
      QVERIFY2(BoxBackColor(box(form, name)) == kBoxColor, name);
    // Other boxes clear only their own mark.
    rafton::platform::SetBoxBackColor(box(form, "txtFreq"), kBadInputColor);
    rafton::platform::SetBoxBackColor(box(form, "txtLength"), kBadInputColor);
    type(form, "txtFreq", "2");
    QCOMPARE(BoxBackColor(box(form, "txtFreq")), kBoxColor);
    QCOMPARE(BoxBackColor(box(form, "txtLength")), kBadInputColor);
  }

  void squareCoaxOpensAndAnalysesWithoutSound() {
    frmSqrCoax* form = openSquare();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("Square Coax"));
    QCOMPARE(form->HelpContextID, 26);
    QCOMPARE(box(form, "txtOuterDimen")->text(), QString("100"));
    QCOMPARE(box(form, "txtOuterDimen")->toolTip(),
             QString("Enter dimension of outer conductor in user-selected Length Units"));
    // The outer box has another name here, so a lookup by the round window's name finds nothing.
    // Air line and delay have no labels in this window.
    QVERIFY(!box(form, "txtOuterDiam"));
    QVERIFY(!label(form, "lblAirLine") && !label(form, "lblDelay"));
    QCOMPARE(form->cbofpDielectric->RowCount(), 37);
    press(form, Qt::Key_F4);
    // The same 100 / 43 gives 55.1 ohms against 50.6 in the round window. Wavelength and
    // electrical length agree, as they do not depend on the shape of the conductors.
    QCOMPARE(box(form, "txtZ0")->text(), QString("  55.1"));
    QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString("  2.326"));
    QCOMPARE(Text(form->lblWavelength), QString("  11802.853"));
    QCOMPARE(Text(form->lblElectLength), QString("  30.5"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));

    // Its analysis' warnings are silent, its synthesis' sound.
    type(form, "txtInnerDiam", "99");
    press(form, Qt::Key_F4);
    QCOMPARE(form->StatusPanel1->Text(), QString("Extremely high or near unity D1/D2 ratio ratio may impair accuracy"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("red"));
    QCOMPARE(dings(), 0);
    type(form, "txtZ0", "300");
    press(form, Qt::Key_F3);
    QCOMPARE(form->StatusPanel1->Text(), QString("Extremely high or low Z0 may impair accuracy"));
    // The count was still 0 after the silent analysis, so both sounds come from this one
    // synthesis.
    QCOMPARE(dings(), 2);
    type(form, "txtZ0", "50");
    press(form, Qt::Key_F3);
    QCOMPARE(box(form, "txtInnerDiam")->text(), QString("  46.853"));
    QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString("  2.134"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(bannerShown(form));

    type(form, "txtZ0", "5.09");
    // The lower Z0 limit is 5.1 in this window, against .2 in the round one.
    ui->Clear();
    press(form, Qt::Key_F3);
    QCOMPARE(QString::fromStdString(ui->boxes().at(0).text), QString("Input value too low. Must be >  5.1"));
    QCOMPARE(form->focusWidget(), box(form, "txtZ0"));
    // 99.95 / 100 = 0.9995, just over .999. The refused 5.09 still stands in the Z0 box but does
    // not matter, as Z0 is an output of F4.
    type(form, "txtInnerDiam", "99.95");
    ui->Clear();
    press(form, Qt::Key_F4);
    QCOMPARE(QString::fromStdString(ui->boxes().at(0).text), QString("Ratio of highlighted fields must be <  .999"));
    QCOMPARE(form->focusWidget(), box(form, "txtInnerDiam"));
  }

  void helpItemsAndF1OpenTheWindowsTopic() {
    frmRndCoax* round = openRound();
    action(round, "mnuHelpRoundCoax")->trigger();
    press(round, Qt::Key_F1);
    QCOMPARE(ui->helpTopics(), (std::vector<int>{24, 24}));
    round->ReturnToMainMenu();
    Flush();
    // Without this the second list would begin with the round window's two topics.
    ui->Clear();
    frmSqrCoax* square = openSquare();
    QCOMPARE(action(square, "mnuHelpSquareCoax")->text(), QString("Square Coax &Help"));
    action(square, "mnuHelpSquareCoax")->trigger();
    press(square, Qt::Key_F1);
    QCOMPARE(ui->helpTopics(), (std::vector<int>{26, 26}));
  }

  void aStepWithoutAValueLightsRedAndBlanks() {
    frmRndCoax* form = openRound();
    // A good analysis fills the labels first, so the blanks checked later prove that old results
    // are cleared.
    press(form, Qt::Key_F4);
    QCOMPARE(Text(form->lblWavelength), QString("  11802.853"));
    form->cbofpFreqUnits->SetListIndex(3);  // Hz
    // 299792458 / 1e-300 is about 3e308, over the largest double. Z0 uses no frequency and keeps
    // its value.
    type(form, "txtFreq", "1e-300");
    press(form, Qt::Key_F4);
    QCOMPARE(Text(form->lblWavelength), QString());
    QCOMPARE(Text(form->lblFractLambda), QString());
    QCOMPARE(Text(form->lblElectLength), QString());
    QCOMPARE(box(form, "txtZ0")->text(), QString("  50.6"));
    QCOMPARE(form->StatusPanel1->Text(), QString(rafton::lines::kStatusResultOutOfRange));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("red"));
    QVERIFY(!bannerShown(form));
  }

  void unitChangeShowsResultsInTheNewUnit() {
    frmRndCoax* form = openRound();
    form->cbofpLengthUnits->SetListIndex(4);  // mm
    form->cbofpAngleUnits->SetListIndex(1);   // radians
    press(form, Qt::Key_F4);
    QCOMPARE(Text(form->lblWavelengthUnits), QString("mm"));
    // The numbers in the boxes are not converted: a length of 1000 now means millimetres. That is
    // 1000 / 299.792 = 3.336 wavelengths, and times 2 pi it is 20.96 radians.
    QCOMPARE(Text(form->lblWavelength), QString("  299.792"));
    QCOMPARE(Text(form->lblElectLength), QString("  20.96"));
    QCOMPARE(Text(form->lblAirLineUnits), QString("mm  (Air Line equiv.)"));
    QCOMPARE(box(form, "txtOuterDiam")->text(), QString("100"));
  }

  void returnAndReopenStartsFromTheDefaults() {
    frmRndCoax* form = openRound();
    type(form, "txtOuterDiam", "250");
    press(form, Qt::Key_F4);
    // A QPointer turns null when its object is deleted, so it can still be tested once the raw
    // pointer has gone bad.
    QPointer<frmRndCoax> gone = form;
    press(form, Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    form = openRound();
    QCOMPARE(box(form, "txtOuterDiam")->text(), QString("100"));
    QCOMPARE(box(form, "txtZ0")->text(), QString());
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    // Without a directory the test is skipped and not failed, so an ordinary run writes no images.
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->resize(1280, 800);
    frmRndCoax* round = openRound();
    press(round, Qt::Key_F4);
    // Lets the event loop paint the results before the frame is grabbed.
    QTest::qWait(50);
    frame->grab().save(dir + "/round_coax_calculated.png");
    round->ReturnToMainMenu();
    Flush();
    frmSqrCoax* square = openSquare();
    type(square, "txtInnerDiam", "99");
    press(square, Qt::Key_F4);
    QTest::qWait(50);
    frame->grab().save(dir + "/square_coax_calculated.png");
  }
};

// QTEST_MAIN supplies main and the QApplication that widgets need. The moc output is included
// below it because Q_OBJECT stands in a .cpp file, and the generated code needs the complete
// class.
QTEST_MAIN(CoaxWindowsTest)
#include "tst_coax_windows.moc"

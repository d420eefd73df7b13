/*
 * Drives the complex calculator's window through key strokes and mouse clicks and compares what
 * its boxes show. Before each test the window is opened from the list bar of the main frame, and
 * it is closed down afterwards, so the tests share no stack contents. Register 0 is x and the
 * higher registers are the stack above it. Messages are collected in ui->boxes(), which a test
 * clears before it counts the next ones. Where the shown text is rounded or holds an unfinished
 * entry, the number itself is read through Calc().
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "library/shared_state.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"
#include "tools/frm_complex_math.h"

namespace {

// Used both to check that the list bar item is enabled and to open the window, so it must match
// the key in the list bar exactly.
const char kItemKey[] = "Circuit-Complex Math Calculator";

}  // namespace

// QObject has to come first among the bases for moc. form belongs to the window now open; a test
// that closes and opens it again must take the new pointer.
class ComplexMathTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmComplexMath* form = nullptr;

  // findChild gives nullptr for an unknown name, so the names in the tests must be the object
  // names of the buttons.
  QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(name); }
  // Gives the text as displayed, which is rounded to the chosen decimal places or is still what
  // the user typed.
  QString re(int i) const { return form->txtRegisterRe[static_cast<std::size_t>(i)]->text(); }
  QString im(int i) const { return form->txtRegisterIm[static_cast<std::size_t>(i)]->text(); }
  // Selecting the old text first makes the typed keys replace it. The focus ends in the imaginary
  // box, so the real one has been left, as when a user moves on.
  void typeX(const QString& real, const QString& imag) {
    for (auto [box, text] : {std::pair{form->txtRegisterRe[0], real}, std::pair{form->txtRegisterIm[0], imag}}) {
      box->setFocus(Qt::OtherFocusReason);
      box->selectAll();
      QTest::keyClicks(box, text);
    }
  }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  // The command refuses the zero in box: its one message, the box marked and
  // x as it was.
  void expectZeroRefused(const char* command, QLineEdit* box) {
    // Compares just the real part of x. The list of messages is emptied first, so the one counted
    // afterwards comes from this command.
    const QString xBefore = re(0);
    ui->Clear();
    click(command);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Input cannot be zero"));
    QCOMPARE(rafton::platform::BoxBackColor(box), rafton::platform::kBadInputColor);
    QCOMPARE(re(0), xBefore);
  }

 private slots:
  // When a check fails in here, QtTest skips the test function, so no test runs with a null form.
  void init() {
    Start();
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kItemKey));
    form = Open<frmComplexMath>(kItemKey, "frmComplexMath");
    QVERIFY(form);
    // Runs the event loop briefly, so that events queued while the window opened are handled
    // before the test acts.
    QTest::qWait(1);
  }
  void cleanup() { Stop(); }

  void opensWithItsDefaults() {
    QCOMPARE(form->windowTitle(), QString("Complex Math Calculator"));
    QVERIFY(form->parentWidget()->isMaximized());
    QCOMPARE(form->HelpContextID, 20);
    QCOMPARE(form->findChild<QLabel*>("lblHeading")->text(), QString("Complex Math Calculator for RF Circuits"));
    QCOMPARE(re(0), QString("0.250"));
    QCOMPARE(im(0), QString("0.500"));
    // Starts at 1 because x holds the start value 0.25 + j0.5. The real boxes above it are for
    // display and cannot be typed into.
    for (int i = 1; i < 7; ++i) {
      QCOMPARE(re(i), QString("0.000"));
      QVERIFY(!form->txtRegisterRe[static_cast<std::size_t>(i)]->isEnabled());
    }
    QCOMPARE(form->txtZo->text(), QString("50.0"));
    // Yo is the reciprocal of Zo: 1 / 50 = 0.020.
    QCOMPARE(form->txtYo->text(), QString("0.020"));
    QCOMPARE(form->txtFreq->text(), QString("1000"));
    QCOMPARE(form->cbofpFreqUnits->Text(), QString("MHz"));
    QCOMPARE(form->txtDecimalPlaces->text(), QString("3"));
    QCOMPARE(form->lblPlusJ.size(), 7);
    QCOMPARE(form->operationKeys.size(), 34);
    QCOMPARE(button("cmdDiv")->text(), QString::fromUtf8("\u00F7"));
    QCOMPARE(button("cmdNormalizeZ")->parentWidget(), form->fraZ);
    QCOMPARE(button("cmdUnNormalizeYn")->toolTip(), QString("[Register x] * Yo"));
    QCOMPARE(form->fraY->title(), QString(" For x as Y "));
    // isVisibleTo asks whether the widget would show if the form did, so the answer does not
    // depend on the state of the windows around it.
    QVERIFY(!form->picCircuit->isVisibleTo(form) && !form->txtResistor->isVisibleTo(form));
    QVERIFY(!form->StatusPanel1->isVisibleTo(form));
    QVERIFY(form->findChild<QAction*>("mnuFileExit"));
    QCOMPARE(form->findChild<QAction*>("mnuHelpComplexMath")->text(), QString("Complex Math &Help"));
  }

  // Typed numbers, Enter and a two-operand key, as a user does them.
  void typingEnterAndArithmetic() {
    // The stack of real parts runs: Enter gives 0.25, 0.25; typing 5 and Return gives 5, 5, 0.25;
    // typing 2 gives 2, 5, 0.25. Subtracting takes x from register 1, 5 - 2 = 3, and drops the
    // stack to 3, 0.25.
    click("cmdEnter");
    QCOMPARE(re(1), QString("0.250"));
    typeX("5", "0");
    QTest::keyClick(form->txtRegisterIm[0], Qt::Key_Return);
    QCOMPARE(re(1), QString("5.000"));
    // After the redisplay the typed digits replace what the focused box shows.
    QTest::keyClicks(form->txtRegisterIm[0], "0");
    typeX("2", "0");
    click("cmdSub");
    QCOMPARE(re(0), QString("3.000"));
    QCOMPARE(re(1), QString("0.250"));  // the old register 2
    click("cmdUndo");
    QCOMPARE(re(0), QString("2.000"));
    QCOMPARE(re(1), QString("5.000"));
    // Page Down is pressed in the Zo box, yet it acts on the stack and brings register 1 into x.
    QTest::keyClick(form->txtZo, Qt::Key_PageDown);
    QCOMPARE(re(0), QString("5.000"));
    QVERIFY(ui->boxes().empty());
  }

  void refusalsAndBadEntriesAreTold() {
    click("cmdClear1");
    // QString() equals an empty text, so this means a blank box and not "0.000".
    QCOMPARE(re(0), QString());
    click("cmdInverse");
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Inverse of 0 \u00B1 j 0 is undefined."));
    QCOMPARE(ui->boxes()[0].title, std::string("Math Error"));
    QCOMPARE(re(0), QString());  // nothing redisplayed

    ui->Clear();
    form->txtRegisterRe[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(form->txtRegisterRe[0], "12a");
    // The message comes when the focus leaves the box, not while typing.
    form->txtFreq->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Entry for Real(x) must be numeric"));
    QCOMPARE(ui->boxes()[0].title, std::string(rafton::kAppTitle));
    // The register follows the typing as long as the text is a number: "12" was taken, "12a" was
    // not, and the box keeps the text for the user to correct.
    QCOMPARE(form->Calc().Register(0).Re, 12.0);
    QCOMPARE(re(0), QString("12a"));

    ui->Clear();
    form->txtZo->setFocus(Qt::OtherFocusReason);
    form->txtZo->setText("0");
    // A Zo of 0 has no reciprocal, so Yo keeps its former text, and the message waits until the
    // box is left.
    QCOMPARE(form->txtYo->text(), QString("0.020"));
    form->txtFreq->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Zo cannot be zero"));
    ui->Clear();
    // The zero was stored in spite of the message, so a command that needs Zo has to refuse it as
    // well.
    click("cmdUnNormalizeZn");
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Not defined for Zo = 0"));
    form->txtZo->setText("25");
    // A usable Zo brings Yo up to date at once, without leaving the box: 1 / 25 = 0.04.
    QCOMPARE(form->txtYo->text(), QString("0.04000"));
  }

  void decimalsClearAllAndUnits() {
    // Eight steps up from 3 would make 11; the count stops at 9.
    for (int i = 0; i < 8; ++i) form->upDownUp->click();
    QCOMPARE(form->txtDecimalPlaces->text(), QString("9"));
    QCOMPARE(re(0), QString("0.250000000"));
    // Puts x into memory 1, so the zero found there after Clear All shows that the memories are
    // cleared along with the registers.
    click("cmdStoB");
    click("cmdClearAll");
    for (int i = 0; i < 7; ++i) QCOMPARE(im(i), QString());
    QCOMPARE(form->Calc().Memory(1).Re, 0.0);
    click("cmdUndo");
    QCOMPARE(re(0), QString("0.250000000"));

    form->cbofpFreqUnits->setFocus(Qt::TabFocusReason);
    // With the list closed, setting the index takes effect immediately, and index 3 is Hz.
    form->cbofpFreqUnits->SetListIndex(3);
    QCOMPARE(QString::fromStdString(form->Calc().FreqUnitCode()), QString("Hz"));
    form->cbofpFreqUnits->OpenList();
    form->cbofpFreqUnits->SetListIndex(0);
    QTest::keyClick(static_cast<QWidget*>(form->cbofpFreqUnits->ListWidget()), Qt::Key_Escape);
    QCOMPARE(QString::fromStdString(form->Calc().FreqUnitCode()), QString("MHz"));

    // Enter in the open list chooses the unit and lifts the stack as well.
    form->cbofpFreqUnits->setFocus(Qt::TabFocusReason);
    form->cbofpFreqUnits->OpenList();
    QTest::keyClick(static_cast<QWidget*>(form->cbofpFreqUnits->ListWidget()), Qt::Key_Down);
    QTest::keyClick(static_cast<QWidget*>(form->cbofpFreqUnits->ListWidget()), Qt::Key_Return);
    QVERIFY(!form->cbofpFreqUnits->IsListOpen());
    // Undo left 0.25 in x with zeros above it. One lift copies it to register 1; a second one
    // would carry it on to register 2.
    QCOMPARE(form->Calc().Register(1).Re, 0.25);
    QCOMPARE(form->Calc().Register(2).Re, 0.0);  // lifted once, not twice
  }

  // x shown as circuits, the circuits cycled, and values entered back into x.
  void equivalentCircuitsAndEntry() {
    QCOMPARE(button("cmdEquivParallelY")->parentWidget(), form->fraY);
    // y() is measured from the parent widget, so the order is compared between buttons of the same
    // frame: parallel stands first for Y, series first for Z.
    QVERIFY(button("cmdEquivParallelY")->y() < button("cmdEquivSeriesY")->y());
    QVERIFY(button("cmdEquivSeriesZ")->y() < button("cmdEquivParallelZ")->y());

    // The first entry has no circuit to enter.
    click("cmdZfromSeries");
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].title, std::string("No circuit selected"));
    QCOMPARE(re(0), QString("0.250"));

    // At the default 1000 MHz, 50 + j50 is 50 Ohm in series with 7.96 nH, which is circuit 2. The
    // same x seen as parallel parts has 100 Ohm and 15.92 nH and selects circuit 4.
    typeX("50", "50");
    click("cmdEquivSeriesZ");
    QVERIFY(form->picCircuit->isVisibleTo(form));
    QCOMPARE(form->shownCircuit, 2);
    QCOMPARE(form->txtResistor->text(), QString("  50.00"));
    QCOMPARE(form->lblRunits->text(), QString("Ohm"));
    QCOMPARE(form->lblReactive->text(), QString("L ="));
    QCOMPARE(form->txtReactive->text(), QString("  7.96"));
    QCOMPARE(form->lblXunits->text(), QString("nH"));
    click("cmdEquivParallelZ");
    QCOMPARE(form->txtResistor->text(), QString("  100.00"));
    QCOMPARE(form->txtReactive->text(), QString("  15.92"));

    // One selection moves on to parallel R-C; the numbers stay and count in pF.
    click("cmdEquivCkd");
    QCOMPARE(form->shownCircuit, 5);
    QCOMPARE(form->lblReactive->text(), QString("C ="));
    QCOMPARE(form->lblXunits->text(), QString("pF"));
    QCOMPARE(form->txtReactive->text(), QString("  15.92"));
    click("cmdEquivCkd");
    // The cycle wraps from 5 to 1, the lone resistor, whose element row is hidden.
    QCOMPARE(form->shownCircuit, 1);
    QVERIFY(!form->txtReactive->isVisibleTo(form));
    click("cmdEquivCkd");
    QCOMPARE(form->shownCircuit, 2);

    // The units come from the labels beside the boxes, Ohm and nH for circuit 2, so x becomes 50 +
    // j(2 pi 1e9 * 10e-9) = 50 + j62.832.
    form->txtResistor->setText("50");
    form->txtReactive->setText("10");
    click("cmdZfromSeries");
    QCOMPARE(re(0), QString("50.000"));
    QCOMPARE(im(0), QString("62.832"));
    // The selected circuit decides how the parts are joined, and the button decides that x becomes
    // an admittance. Circuit 2 is still the series one, so the result is 1 / (50 + j62.832) =
    // 0.00775 - j0.00974, shown with three decimals.
    click("cmdYfromParallel");
    QCOMPARE(re(0), QString("0.008"));
    QCOMPARE(im(0), QString("-0.010"));

    // x = 0 in a guarded command: the message in place of the R row.
    typeX("0", "0");
    click("cmdEquivSeriesY");
    QCOMPARE(form->lblResistor->text(), QString::fromUtf8("Circuit undefined for Y = 0 \u00B1 j 0"));
    QVERIFY(!form->txtResistor->isVisibleTo(form) && !form->lblRunits->isVisibleTo(form));
    QCOMPARE(form->shownCircuit, 0);

    // A refused box is flagged and x stays; the window has every box the core
    // may refuse.
    QCOMPARE(MissingBox(form, rafton::tools::CircuitBoxes()), QString());
    // Moves on from 0, the undefined circuit, to 1, so that there is a resistor box to fill in.
    click("cmdEquivCkd");
    form->txtResistor->setText("0");
    expectZeroRefused("cmdYfromParallel", form->txtResistor);
    // The text is "0" as typed and not "0.000", so the refused command did not even redisplay the
    // registers.
    QCOMPARE(re(0), QString("0"));
    form->txtFreq->setText("0");
    expectZeroRefused("cmdEquivSeriesZ", form->txtFreq);
    QCOMPARE(form->shownCircuit, 1);
    // A series C of 0 F has no finite reactance.
    form->txtFreq->setText("1000");
    // Two selections lead from circuit 1 over 2 to 3, the series R-C.
    click("cmdEquivCkd");
    click("cmdEquivCkd");
    form->txtResistor->setText("50");
    form->txtReactive->setText("0");
    expectZeroRefused("cmdZfromSeries", form->txtReactive);

    // Pictures are saved only when a directory is set; the checks do not depend on them.
    const QString dir = ScreenshotDir();
    form->txtFreq->setText("1000");
    typeX("50", "-50");
    click("cmdEquivParallelZ");
    if (!dir.isEmpty()) form->grab().save(dir + "/complex_math_circuit.png");
    // Clear All hides the circuit area.
    click("cmdClearAll");
    QVERIFY(!form->picCircuit->isVisibleTo(form) && form->txtResistor->text().isEmpty());
  }

  void readsWithTheSeparatorOfTheSettings() {
    // The calculator is handed the shared separator as the window opens.
    QTest::keyClick(form, Qt::Key_F8);
    // F8 has closed the window and Flush lets the pending events finish. The old form pointer must
    // not be used after this; it is replaced by the result of Open below.
    Flush();
    rafton::DecimalSep = ",";
    form = Open<frmComplexMath>(kItemKey, "frmComplexMath");
    QVERIFY(form);
    typeX("2,5", "-1,5");
    // Read through Calc() to show that the comma was understood as a separator: the number is 2.5,
    // not 2 or 25.
    QCOMPARE(form->Calc().Register(0).Re, 2.5);
    QCOMPARE(form->Calc().Register(0).Im, -1.5);
    form->txtZo->setText("37,5");
    QCOMPARE(form->Calc().Zo().Re, 37.5);
  }

  void returnsAndScreenshot() {
    // Dividing by the default Zo of 50 turns 100 + j50 into 2 + j1.
    typeX("100", "50");
    click("cmdNormalizeZ");
    QCOMPARE(re(0), QString("2.000"));
    QCOMPARE(im(0), QString("1.000"));
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) frame->grab().save(dir + "/complex_math.png");
    QTest::keyClick(form, Qt::Key_F8);
    Flush();
    QVERIFY(frame->SSListBar1()->isVisible());
    // After F8 the frame no longer finds the form by its name and the list bar can be seen again,
    // so another tool can be opened.
    QVERIFY(!frame->FindForm("frmComplexMath"));
  }
};

// QTEST_MAIN supplies main(), which runs the private slots one after another. The class with
// Q_OBJECT stands in a source file, so its generated moc code is included after it; without that
// the meta-object would be missing at link time.
QTEST_MAIN(ComplexMathTest)
#include "tst_complex_math.moc"

/*
 * Drives the VuvezOver window with simulated clicks and key presses and reads back its grids,
 * status panels, menus and message boxes. Qt Test calls init() before and cleanup() after each
 * test slot, so a test works on a newly opened window and not on the edits of another. Edits go
 * through typeInto() into grdVuvezOver or grdInput, and result() reads the outcome from
 * grdAnalysis. The expected numbers rest on the example chain the window opens with, so a change
 * to that example shifts them.
 */
#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include "cascade/frm_vuvez_over.h"
#include "library/shared_state.h"
#include "platform/flex_grid.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

using rafton::platform::FlexGrid;

namespace {
}

class VuvezOverTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmVuvezOver* form = nullptr;

  // The lookup goes by Qt object name and gives null when no child matches, so a grid renamed in
  // the window must be renamed here as well.
  FlexGrid* grid(const char* name) const { return form->findChild<FlexGrid*>(name); }
  QString result(int row, int col) const { return grid("grdAnalysis")->TextMatrix(row, col); }
  // Clicks a cell and types a new text into it, then Enter, as a user does.
  void typeInto(FlexGrid* g, int row, int col, const QString& text) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(row, col).center());
    // A failed check returns from this helper only. The calling test is marked as failed but runs
    // on.
    QCOMPARE(g->Row(), row);
    QCOMPARE(g->Col(), col);
    // The first character goes to the grid, which opens its editor, and the rest go to that
    // editor: for "-4.2" the grid gets "-" and the editor "4.2". The text must therefore not be
    // empty.
    QTest::keyClick(g, text.at(0).toLatin1());
    auto* editor = g->findChild<QLineEdit*>(g->objectName() + "Editor");
    QVERIFY(editor && editor->isVisibleTo(g));
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // Asks whether the widget would be visible if its window were, so the answer does not depend on
  // the window itself being on screen.
  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

 private slots:
  void init() {
    Start(QSize(1200, 800));
    form = Open<frmVuvezOver>(kVuvezOverKey, "frmVuvezOver");
    QVERIFY(form);
    // Runs the event loop briefly, so that events still queued from opening are handled before a
    // test looks at the window.
    QTest::qWait(1);
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void opensWithTheStartupChainCalculated() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kVuvezOverKey));
    QCOMPARE(form->windowTitle(), QString("VuvezOver   Example: 1.9 GHz Wireless Receiver"));
    QCOMPARE(form->HelpContextID, 4);
    FlexGrid* g = grid("grdVuvezOver");
    QCOMPARE(g->Cols(), 9);
    QCOMPARE(g->TextMatrix(0, 2), QString("Stage  1"));
    QCOMPARE(g->TextMatrix(2, 2), QString("Orvex Duplexer"));
    QCOMPARE(g->TextMatrix(5, 0), QString("  Output IP3"));
    QVERIFY(!g->CellPicture(1, 2).isNull());
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 2);
    QCOMPARE(grid("grdInput")->TextMatrix(0, 1), QString("-50"));
    QCOMPARE(result(0, 1), QString("83.10"));
    QCOMPARE(result(1, 1), QString("4.51"));
    QCOMPARE(result(6, 1), QString("-169.46"));
    QCOMPARE(result(6, 5), QString("25.57"));
    QCOMPARE(g->TextMatrix(13, 8), QString("33.10"));
    QCOMPARE(g->CellBackColor(8, 4), QColor(244, 244, 229));
    QCOMPARE(grid("grdAnalysis")->CellBackColor(0, 1), QColor(255, 255, 200));
    QVERIFY(shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!shown(form->StatusPanel3));
    QVERIFY(form->picWeb->isVisibleTo(form));
    QCOMPARE(rafton::MaxStages, 50);
    QCOMPARE(rafton::SensColorIntensity, 0.4f);
    QVERIFY(ui->boxes().empty());
    // The picture is an extra for people to look at; without a directory the test checks the same
    // things and writes no file.
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) form->grab().save(dir + "/cascade_startup.png");
  }

  void anEditRecalculatesUnlessOnCommand() {
    FlexGrid* g = grid("grdVuvezOver");
    typeInto(g, 4, 2, "-4.2");
    QCOMPARE(g->TextMatrix(4, 2), QString("-4.2"));
    // One dB less in the first stage, from -3.2 to -4.2, lowers this result by the same amount,
    // from 83.10 to 82.10.
    QCOMPARE(result(0, 1), QString("82.10"));
    // A stage name is an edit too.
    typeInto(g, 2, 3, "LNA");
    QCOMPARE(g->TextMatrix(2, 3), QString("LNA"));

    form->findChild<QAction*>("mnuOptCalcOnCommand")->trigger();
    typeInto(g, 4, 2, "-3.2");
    // The cell now holds -3.2 again, but the result still belongs to -4.2 because nothing has
    // asked for a calculation.
    QCOMPARE(result(0, 1), QString("82.10"));
    form->findChild<QAction*>("mnuOptCalcOnEdit")->trigger();
    // Switching back to calculation on edit does not itself recalculate; the F4 key below does,
    // and brings back 83.10.
    QCOMPARE(result(0, 1), QString("82.10"));
    QTest::keyClick(g, Qt::Key_F4);
    QCOMPARE(result(0, 1), QString("83.10"));
  }

  void onlyTheDataRowsAndValuesCanBeEdited() {
    FlexGrid* g = grid("grdVuvezOver");
    // Whether a grid is editable follows its current cell, so the cell has to be moved before each
    // check.
    g->SetCurrentCell(10, 3);
    QVERIFY(!g->Editable());
    g->SetCurrentCell(7, 3);
    QVERIFY(g->Editable());
    FlexGrid* in = grid("grdInput");
    in->SetCurrentCell(5, 1);
    QVERIFY(!in->Editable());
    in->SetCurrentCell(2, 2);
    QVERIFY(!in->Editable());
    in->SetCurrentCell(2, 1);
    QVERIFY(in->Editable());
    QVERIFY(!grid("grdAnalysis")->Editable());
  }

  void aBadCellIsFlaggedAndOldResultsStay() {
    FlexGrid* g = grid("grdVuvezOver");
    typeInto(g, 3, 4, "x");
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Input must be numeric value"));
    QCOMPARE(ui->boxes()[0].title, std::string("Oops... Invalid input."));
    QCOMPARE(ui->boxes()[0].icon, rafton::MsgIcon::Exclamation);
    QCOMPARE(Dings(), 1);
    QCOMPARE(g->CellBackColor(3, 4), QColor(255, 255, 0));
    QCOMPARE(g->Row(), 3);
    QCOMPARE(g->Col(), 4);
    // The refused text starts no new calculation: the earlier figure and the normal light both
    // remain.
    QCOMPARE(result(1, 1), QString("4.51"));
    QVERIFY(shown(form->StatusPanel1));

    // An empty system value: the numeric message, in the input grid.
    ui->Clear();
    typeInto(g, 3, 4, "3.5");
    QCOMPARE(g->CellBackColor(3, 4), QColor(Qt::white));
    FlexGrid* in = grid("grdInput");
    // Zero is numeric but lies below the 0.1 Hz bound, so the range message appears and the
    // current cell stays on the flagged one.
    typeInto(in, 2, 1, "0");
    QCOMPARE(ui->boxes().back().text, std::string("Allowable range for Noise Bandwidth is 0.1 Hz to 1000 GHz"));
    QCOMPARE(in->CellBackColor(2, 1), QColor(255, 255, 0));
    QCOMPARE(in->Row(), 2);
  }

  void anOverflowLightsRedAndBlanksItsCells() {
    FlexGrid* g = grid("grdVuvezOver");
    typeInto(grid("grdInput"), 1, 1, "300");
    typeInto(g, 6, 8, "10");
    typeInto(g, 3, 8, "1000");
    QVERIFY(shown(form->StatusPanel3));
    QVERIFY(!shown(form->StatusPanel1));
    // The panel and the last message box carry different codes, NC1 and NC2, so the two texts must
    // be checked separately.
    QCOMPARE(form->StatusPanel3->Text(), QString("Error NC1/0-6  Overflow   "));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QCOMPARE(result(1, 1), QString());
    QVERIFY(!form->picWeb->isVisibleTo(form));
    QCOMPARE(ui->waves().back(), std::string("laser.wav"));
    QCOMPARE(ui->boxes().back().text, std::string("Error NC2/0 - 6  Overflow"));
    QCOMPARE(g->TextMatrix(14, 2), QString());

    // F4 empties an older library error text: the red text is this run's.
    rafton::LastErrorText = "Sys Error M00-11  Division by zero";
    QTest::keyClick(g, Qt::Key_F4);
    QVERIFY(rafton::LastErrorText.empty());
    QCOMPARE(form->StatusPanel3->Text(), QString("Error NC1/0-6  Overflow   "));
  }

  void theIP3OptionRelabelsAndRecalculates() {
    FlexGrid* g = grid("grdVuvezOver");
    form->findChild<QAction*>("mnuOptInterceptPointInput")->trigger();
    QCOMPARE(g->TextMatrix(5, 0), QString("  Input IP3"));
    QVERIFY(form->findChild<QAction*>("mnuOptInterceptPointInput")->isChecked());
    QVERIFY(!form->findChild<QAction*>("mnuOptInterceptPointOutput")->isChecked());
    // The option changes how the number is read and leaves the number itself alone. That is why
    // switching back can give exactly 12.00 again.
    QCOMPARE(g->TextMatrix(5, 8), QString("12"));
    // The last stage's 12 dBm at its input is 64 dBm at its output.
    QVERIFY(result(1, 5) != QString("12.00"));
    form->findChild<QAction*>("mnuOptInterceptPointOutput")->trigger();
    QCOMPARE(g->TextMatrix(5, 0), QString("  Output IP3"));
    QCOMPARE(result(1, 5), QString("12.00"));
  }

  void analysisTemperatureTintsItsCell() {
    typeInto(grid("grdInput"), 1, 1, "85");
    // Heat tints towards red and cold towards blue; typing the second temperature replaces the
    // first tint.
    QCOMPARE(grid("grdInput")->CellBackColor(1, 1), QColor(255, 206, 206));
    typeInto(grid("grdInput"), 1, 1, "-40");
    QCOMPARE(grid("grdInput")->CellBackColor(1, 1), QColor(202, 202, 255));
  }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(VuvezOverTest)
#include "tst_vuvez_over.moc"

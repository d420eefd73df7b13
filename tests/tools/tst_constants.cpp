/*
 * Drives the engineering constants form as a user would, with row clicks, key presses, button
 * clicks and menu actions, and compares the exact text it shows and copies. The tests open the
 * form through the harness, pick rows by index and read back the labels and the value box. Copies
 * are checked against a recorded list rather than a single text, so a test that copies twice looks
 * at the last entry. Start and Stop run around every test slot, so a form pointer is good only
 * inside the slot that opened it.
 */
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "library/shared_state.h"
#include "platform/list_bar.h"
#include "platform/pick_list.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"
#include "tools/frm_constants.h"

// QObject has to stay the first base, since moc accepts it only in that place; the harness comes
// second.
class ConstantsTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmConstants* open() {
    auto* form = Open<frmConstants>("Circuit-Constants", "frmConstants");
    // A short turn of the event loop lets pending show and layout events finish before a test asks
    // for row positions or sends clicks.
    if (form) QTest::qWait(1);
    return form;
  }
  // A click on a row, as the user clicks it.
  static void pick(frmConstants* form, int row) {
    rafton::platform::PickList* list = form->lstConstants;
    QTreeWidgetItem* item = list->topLevelItem(row);
    // The row has to be scrolled into view first: visualItemRect gives viewport coordinates, and
    // for a row below the visible part the click would land outside the viewport.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  static QString shownLine(frmConstants* form) {
    // The four texts are joined by single blanks, so a constant without units would leave a
    // trailing blank in the line.
    return form->lblConstantName->text() + " " + form->lblEqualSign->text() + " " + form->txtConstant->text() + " " +
           form->lblUnits->text();
  }
  std::vector<std::string> copied() const { return ui->clipboard(); }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void opensWithNothingShown() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Circuit-Constants"));
    frmConstants* form = open();
    // A failed check ends the slot here, before the null form would be dereferenced below.
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("Engineering Constants"));
    QVERIFY(form->parentWidget()->isMaximized());
    QCOMPARE(form->HelpContextID, 65);
    QCOMPARE(form->findChild<QLabel*>("lblTitle")->text(), QString("Engineering Constants"));
    // The index is that of the last row, counted from 0, so 22 goes with the 23 rows of the next
    // check.
    QCOMPARE(form->LastConstantIndex, 22);
    QCOMPARE(form->lstConstants->RowCount(), 23);
    QCOMPARE(form->lstConstants->headerItem()->text(0), QString("Engineering Constant"));
    QCOMPARE(form->lstConstants->ItemText(0), QString("Atomic mass constant"));
    QCOMPARE(form->lstConstants->ItemText(22), QString("Velocity of light in free space"));
    // Row 0 is current although the labels are still blank: being current does not count as a
    // pick.
    QCOMPARE(form->lstConstants->ListIndex(), 0);
    for (QLabel* l : {form->lblConstantName, form->lblUnits, form->lblConstantComments, form->lblSymbol})
      QCOMPARE(l->text(), QString());
    QCOMPARE(form->txtConstant->text(), QString());
    // isVisibleTo asks whether the widget would show if the form did, so the answer does not
    // depend on the frame being on screen.
    QVERIFY(!form->lblEqualSign->isVisibleTo(form));
    QVERIFY(!form->StatusPanel1->isVisibleTo(form));
    QCOMPARE(form->Command1->text(), QString("Copy constant to clipboard"));
    // Nothing to copy yet: the command is off and the clipboard untouched.
    QVERIFY(!form->Command1->isEnabled());
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QVERIFY(copied().empty());
    QAction* reset = form->findChild<QAction*>("mnuOptionsWindow");
    QVERIFY(reset && !reset->isVisible() && !reset->isEnabled());
    QCOMPARE(form->findChild<QAction*>("menHelpConstants")->text(), QString("Engineering Constants &Help"));
  }

  void pickShowsAndCopyPlacesTheValueText() {
    frmConstants* form = open();
    pick(form, 1);
    QCOMPARE(shownLine(form), QString("Avogadro constant = 6.02214076E+23 1/mol"));
    QCOMPARE(form->lblConstantComments->text(), QString());
    QVERIFY(form->lblEqualSign->isVisibleTo(form));
    QVERIFY(form->Command1->isEnabled());
    form->Command1->click();
    // Comparing the whole list also proves that one click makes exactly one copy, with the value
    // alone and neither name nor units.
    QCOMPARE(copied(), (std::vector<std::string>{"6.02214076E+23"}));
    QCOMPARE(form->lblSymbol->text(), QString());  // the symbols are never shown
    QVERIFY(!form->StatusPanel1->isVisibleTo(form));
    QVERIFY(ui->boxes().empty() && ui->waves().empty());
  }

  // The first row is current from the start, yet a click on it is a pick.
  void theCurrentFirstRowCanBePicked() {
    frmConstants* form = open();
    pick(form, 0);
    QCOMPARE(shownLine(form), QString("Atomic mass constant = 1.6605390666E-27 kg"));
    // Moving the current row with the keyboard counts as a pick too, here from row 0 to row 1.
    QTest::keyClick(form->lstConstants, Qt::Key_Down);
    QCOMPARE(shownLine(form), QString("Avogadro constant = 6.02214076E+23 1/mol"));
  }

  void rowsWorthALook() {
    frmConstants* form = open();
    pick(form, 13);
    QCOMPARE(shownLine(form), QString("Permability of free space = 1.25663706212E-06 H/m"));
    QCOMPARE(form->lblConstantComments->text(), QString("4 * Pi * 10-7 until 2019, now measured"));
    pick(form, 5);
    // The expected text has 15 significant digits, the same as for the value in row 15.
    QCOMPARE(form->txtConstant->text(), QString("2.71828182845905"));
    QCOMPARE(form->lblUnits->text(), QString());
    QCOMPARE(form->lblConstantComments->text(), QString());
    pick(form, 15);
    QCOMPARE(form->txtConstant->text(), QString("3.14159265358979"));
    pick(form, 6);
    QCOMPARE(form->txtConstant->text(), QString("-175882001076"));
    pick(form, 10);
    // Fifteen digits before the separator still print in full, while 6.02214076E+23 above needs an
    // exponent.
    QCOMPARE(form->txtConstant->text(), QString("483597848416984"));
    pick(form, 20);
    QCOMPARE(form->txtConstant->text(), QString("0.0224139695450141"));
    pick(form, 19);
    QCOMPARE(form->lblUnits->text(), QString::fromUtf8("\u00B0K"));
  }

  // Copy takes the box as it stands; an emptied box offers no copy.
  void editedTextIsCopiedUntilTheNextPick() {
    frmConstants* form = open();
    pick(form, 22);
    // The typed digit lands behind the shown 299792458, which gives 2997924581.
    QTest::keyClicks(form->txtConstant, "1");
    form->Command1->click();
    QCOMPARE(copied(), (std::vector<std::string>{"2997924581"}));
    form->txtConstant->clear();
    QVERIFY(!form->Command1->isEnabled());
    form->txtConstant->setText("   ");
    QVERIFY(!form->Command1->isEnabled());
    // A new pick overwrites the blanked box and thereby turns the command on again.
    pick(form, 8);
    QVERIFY(form->Command1->isEnabled());
    form->Command1->click();
    // The edited value copied earlier is still in the list, so only the last entry belongs to this
    // copy.
    QCOMPARE(copied().back(), std::string("96485.33212331"));
  }

  void commaLocale() {
    frmConstants* form = open();
    rafton::DecimalSep = std::string(1, ',');  // a literal here trips a GCC 12 false -Wrestrict
    // The separator was changed after the form opened, so this pick shows that the value is
    // formatted when it is picked and not on loading.
    pick(form, 8);
    QCOMPARE(form->txtConstant->text(), QString("96485,33212331"));
    form->Command1->click();
    QCOMPARE(copied(), (std::vector<std::string>{"96485,33212331"}));
  }

  void helpAndReturn() {
    frmConstants* form = open();
    QTest::keyClick(form->lstConstants, Qt::Key_F1);
    form->findChild<QAction*>("menHelpConstants")->trigger();
    // F1 and the menu item each ask for topic 65, the form's HelpContextID, hence two equal
    // entries.
    QCOMPARE(ui->helpTopics(), (std::vector<int>{65, 65}));
    pick(form, 3);
    // QPointer turns null when its object is destroyed, which makes the deletion after F8
    // observable without touching a dead form.
    QPointer<frmConstants> gone = form;
    QTest::keyClick(form->lstConstants, Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    form = open();
    // The pick of row 3 must not survive: a reopened form starts with an empty box and the copy
    // command off.
    QCOMPARE(form->txtConstant->text(), QString());
    QVERIFY(!form->Command1->isEnabled());
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->resize(1280, 800);
    frmConstants* form = open();
    QTest::qWait(50);
    frame->grab().save(dir + "/constants_opened.png");
    pick(form, 13);
    QTest::qWait(1100);  // the banner's delay
    frame->grab().save(dir + "/constants.png");
  }
};

QTEST_MAIN(ConstantsTest)
#include "tst_constants.moc"

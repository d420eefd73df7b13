#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "platform/combo_list.h"

using rafton::platform::ComboList;

namespace {

// A window holding a combo list and another control to take the focus.
struct Host {
  QWidget window;
  ComboList* combo = new ComboList(&window);
  QLineEdit* other = new QLineEdit(&window);
  int parentKeys = 0;

  Host() {
    combo->setGeometry(10, 10, 160, 22);
    other->setGeometry(10, 40, 160, 22);
    combo->SetColumnCount(3);
    combo->SetColumnHeaders({"Material", "Er", "Supplier"});
    combo->AddItem("-> custom");
    combo->AddItem("FR-4\t4.6\t ");
    combo->AddItem("Alumina\t9.8\tCeramco");
    combo->AddItem("PTFE\t2.1\t ");
    window.resize(200, 100);
    window.show();
    window.activateWindow();
  }
};

QTreeWidgetItem* Item(ComboList* combo, int row) { return combo->ListWidget()->topLevelItem(row); }

}  // namespace

class ComboListTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsAreSplitAtTabsIntoColumns() {
    Host h;
    QCOMPARE(h.combo->RowCount(), 4);
    QCOMPARE(h.combo->ColumnCount(), 3);
    QCOMPARE(h.combo->CellText(0, 0), QString("-> custom"));
    QCOMPARE(h.combo->CellText(0, 1), QString());  // the custom row has no Er
    QCOMPARE(h.combo->CellText(2, 2), QString("Ceramco"));
    QCOMPARE(h.combo->CellText(9, 0), QString());
    QCOMPARE(Item(h.combo, 1)->text(1), QString("4.6"));
    QVERIFY(!h.combo->ListWidget()->isHeaderHidden());
    QCOMPARE(h.combo->ListWidget()->headerItem()->text(2), QString("Supplier"));
    h.combo->SetColumnWidth(0, 28);
    QCOMPARE(h.combo->ColumnWidth(0), 28);
    QVERIFY(h.combo->ListWidget()->columnWidth(0) > h.combo->ListWidget()->columnWidth(1));
  }

  // Every setting of the index raises RowChosen, even to the same row; the
  // closed box shows column 0 whatever column ColumnText reads.
  void settingTheIndexAlwaysChoosesTheRow() {
    Host h;
    QSignalSpy chosen(h.combo, &ComboList::RowChosen);
    QCOMPARE(h.combo->ListIndex(), -1);
    h.combo->SetListIndex(2);
    h.combo->SetListIndex(2);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(h.combo->Text(), QString("Alumina"));
    h.combo->SetCol(1);
    QCOMPARE(h.combo->ColumnText(), QString("9.8"));
    QCOMPARE(h.combo->Text(), QString("Alumina"));
    h.combo->SetListIndex(4);  // no such row
    h.combo->SetListIndex(-2);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(h.combo->ListIndex(), 2);
    h.combo->SetListIndex(-1);
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(h.combo->Text(), QString());
    QCOMPARE(h.combo->ColumnText(), QString());
    h.combo->SetText("  Free Space");
    QCOMPARE(h.combo->Text(), QString("  Free Space"));
    QCOMPARE(h.combo->ListIndex(), -1);
  }

  // In the open list the arrows only move the highlight: Esc reports its key
  // and nothing is chosen; Enter chooses the highlighted row, then reports.
  void openListChoosesOnEnterOnly() {
    Host h;
    h.combo->SetListIndex(1);
    QSignalSpy chosen(h.combo, &ComboList::RowChosen);
    QSignalSpy keys(h.combo, &ComboList::KeyPressed);
    QSignalSpy opening(h.combo, &ComboList::ListOpening);
    QSignalSpy closed(h.combo, &ComboList::ListClosed);
    QList<QString> order;
    connect(h.combo, &ComboList::RowChosen, this, [&] { order << "row"; });
    connect(h.combo, &ComboList::KeyPressed, this, [&](int code) { order << QString::number(code); });

    h.combo->OpenList();
    QVERIFY(h.combo->IsListOpen());
    QCOMPARE(opening.count(), 1);
    QCOMPARE(h.combo->HighlightedRow(), 1);
    QTest::keyClick(h.combo->ListWidget(), Qt::Key_Down);
    QTest::keyClick(h.combo->ListWidget(), Qt::Key_Down);
    QCOMPARE(h.combo->HighlightedRow(), 3);
    QCOMPARE(chosen.count(), 0);
    QTest::keyClick(h.combo->ListWidget(), Qt::Key_Escape);
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.at(0).at(0).toInt(), 27);
    QCOMPARE(h.combo->ListIndex(), 1);
    QVERIFY(h.combo->IsListOpen());  // the window decides to close it
    h.combo->CloseList();
    QCOMPARE(closed.count(), 1);
    h.combo->CloseList();
    QCOMPARE(closed.count(), 1);

    order.clear();
    h.combo->OpenList();
    QTest::keyClick(h.combo->ListWidget(), Qt::Key_Down);
    QTest::keyClick(h.combo->ListWidget(), Qt::Key_Return);
    QCOMPARE(h.combo->ListIndex(), 2);
    QCOMPARE(order, (QList<QString>{"row", "13"}));
    // Enter on the row already chosen reports the key without choosing again.
    order.clear();
    QTest::keyClick(h.combo->ListWidget(), Qt::Key_Enter);
    QCOMPARE(order, (QList<QString>{"13"}));
    h.combo->CloseList();
  }

  void aClickChoosesAChangedRowAndCloses() {
    Host h;
    h.combo->SetListIndex(1);
    QSignalSpy chosen(h.combo, &ComboList::RowChosen);
    QSignalSpy closed(h.combo, &ComboList::ListClosed);
    h.combo->OpenList();
    QTreeWidget* list = h.combo->ListWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Item(h.combo, 3)).center());
    QCOMPARE(h.combo->ListIndex(), 3);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!h.combo->IsListOpen());
    h.combo->OpenList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Item(h.combo, 3)).center());
    QCOMPARE(chosen.count(), 1);  // the same row again is no change
    QCOMPARE(closed.count(), 2);
    // A list closed by a click elsewhere (it hides) also reports its closing.
    h.combo->OpenList();
    list->hide();
    QCOMPARE(closed.count(), 3);
    QCOMPARE(h.combo->ListIndex(), 3);
  }

  void closedBoxKeys() {
    Host h;
    h.combo->SetListIndex(0);
    QSignalSpy chosen(h.combo, &ComboList::RowChosen);
    QSignalSpy keys(h.combo, &ComboList::KeyPressed);
    QTest::keyClick(h.combo, Qt::Key_Down);
    QTest::keyClick(h.combo, Qt::Key_Down);
    QCOMPARE(h.combo->ListIndex(), 2);
    QTest::keyClick(h.combo, Qt::Key_Up);
    QCOMPARE(h.combo->ListIndex(), 1);
    QCOMPARE(chosen.count(), 3);
    QTest::keyClick(h.combo, Qt::Key_Return);
    QTest::keyClick(h.combo, Qt::Key_Escape);
    QTest::keyClick(h.combo, Qt::Key_A);
    QCOMPARE(keys.count(), 3);
    QCOMPARE(keys.at(0).at(0).toInt(), 13);
    QCOMPARE(keys.at(1).at(0).toInt(), 27);
    QCOMPARE(keys.at(2).at(0).toInt(), int('a'));
    // Function keys are the window's.
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(h.combo, &f4);
    QVERIFY(!f4.isAccepted());
    QCOMPARE(keys.count(), 3);
    QTest::keyClick(h.combo, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(h.combo->IsListOpen());
    h.combo->CloseList();
  }

  // Got focus comes with a new focus, not with the return from its own list.
  void gotFocusOnlyOnANewFocus() {
    Host h;
    QVERIFY(QTest::qWaitForWindowActive(&h.window, 30000));
    QSignalSpy focus(h.combo, &ComboList::GotFocus);
    h.other->setFocus();
    h.combo->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focus.count(), 1);
    h.other->setFocus();
    QTest::mouseClick(h.combo->findChild<QLineEdit*>("display"), Qt::LeftButton);
    QCOMPARE(focus.count(), 2);
    QVERIFY(h.combo->IsListOpen());  // a click on the box drops the list open
    h.combo->CloseList();
    // What the closing popup sends back to the box.
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(h.combo, &back);
    QCOMPARE(focus.count(), 2);
  }

  void clearEmptiesEverything() {
    Host h;
    h.combo->SetListIndex(2);
    h.combo->Clear();
    QCOMPARE(h.combo->RowCount(), 0);
    QCOMPARE(h.combo->ListIndex(), -1);
    QCOMPARE(h.combo->Text(), QString());
    QCOMPARE(h.combo->ListWidget()->topLevelItemCount(), 0);
  }
};

QTEST_MAIN(ComboListTest)
#include "tst_combo_list.moc"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "cascade/frm_vuvez_over.h"
#include "platform/flex_grid.h"

using rafton::platform::FlexGrid;

class FlexGridTest : public QObject {
  Q_OBJECT

 private slots:
  void reshapingKeepsTheCellsThatRemain() {
    FlexGrid g("grd");
    g.SetRows(3);
    g.SetCols(4);
    g.SetTextMatrix(2, 3, "kept");
    g.SetCellBackColor(1, 1, Qt::red);
    g.SetCols(2);
    g.SetCols(4);
    QCOMPARE(g.TextMatrix(2, 3), QString());  // dropped with its column
    QCOMPARE(g.CellBackColor(1, 1), QColor(Qt::red));
    QCOMPARE(g.TextMatrix(9, 9), QString());  // outside the grid: nothing, no crash
    g.SetTextMatrix(9, 9, "x");
  }

  void fixedCellsNeverBecomeCurrent() {
    FlexGrid g("grd");
    g.SetRows(4);
    g.SetCols(4);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 1);
    QSignalSpy moved(&g, &FlexGrid::RowColChange);
    g.SetCurrentCell(0, 2);
    g.SetCurrentCell(2, 0);
    QCOMPARE(moved.count(), 0);
    g.SetCurrentCell(3, 3);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(g.Row(), 3);
  }

  void editingCommitsOnEnterAndCancelsOnEscape() {
    FlexGrid g("grd");
    g.resize(300, 200);
    g.SetRows(3);
    g.SetCols(3);
    g.show();
    QSignalSpy edited(&g, &FlexGrid::AfterEdit);
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, 'a');
    QVERIFY(!g.IsEditing());  // editing is off
    g.SetEditable(true);
    auto* editor = g.findChild<QLineEdit*>("grdEditor");
    QTest::keyClick(&g, '4');
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(g.TextMatrix(1, 1), QString());
    QCOMPARE(edited.count(), 0);
    QTest::keyClick(&g, '4');
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(g.TextMatrix(1, 1), QString("42"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited[0][0].toInt(), 1);
    QVERIFY(!g.IsEditing());
  }

  void columnsBeyondTheViewScrollWhileFixedOnesStay() {
    FlexGrid g("grd");
    g.resize(200, 100);
    g.SetRows(2);
    g.SetCols(12);
    g.SetFixedCols(2);
    g.show();
    g.SetCurrentCell(1, 11);
    QVERIFY(g.LeftCol() > 0);
    QCOMPARE(g.CellRect(1, 0).left(), 0);
    QVERIFY(g.CellRect(1, 2).isEmpty());
    QVERIFY(!g.CellRect(1, 11).isEmpty());
  }

  void aMissingStagePictureIsJustNoPicture() {
    QVERIFY(frmVuvezOver::StagePicture("no-such-stage.wmf").isNull());
  }
};

QTEST_MAIN(FlexGridTest)
#include "tst_flex_grid.moc"

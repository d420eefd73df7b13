#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cascade/frm_vuvez_over.h"
#include "platform/flex_grid.h"

using rafton::platform::FlexGrid;

namespace {

// Serves "row.col", yellow on every third row, red text in column 2, and
// counts the cells it was asked for.
class CountingServer : public rafton::platform::CellServer {
 public:
  mutable int calls = 0;
  rafton::platform::ServedCell Serve(int row, int col) const override {
    ++calls;
    return {QString("%1.%2").arg(row).arg(col), row % 3 ? std::nullopt : std::optional<QColor>(Qt::yellow),
            col == 2 ? std::optional<QColor>(Qt::red) : std::nullopt};
  }
};

// Every reading of every cell of two grids agrees.
void CompareEveryCell(const FlexGrid& a, const FlexGrid& b) {
  QCOMPARE(a.Rows(), b.Rows());
  QCOMPARE(a.Cols(), b.Cols());
  for (int r = 0; r < a.Rows(); ++r) {
    for (int c = 0; c < a.Cols(); ++c) {
      const QString at = QString("cell %1, %2").arg(r).arg(c);
      QVERIFY2(a.TextMatrix(r, c) == b.TextMatrix(r, c), qPrintable(at));
      QVERIFY2(a.CellBackColor(r, c) == b.CellBackColor(r, c), qPrintable(at));
      QVERIFY2(a.CellForeColor(r, c) == b.CellForeColor(r, c), qPrintable(at));
      QVERIFY2(a.CellBold(r, c) == b.CellBold(r, c), qPrintable(at));
      QVERIFY2(a.CellAlignment(r, c) == b.CellAlignment(r, c), qPrintable(at));
      for (int e = 0; e < 4; ++e) QVERIFY2(a.CellEdgeBorder(r, c, e) == b.CellEdgeBorder(r, c, e), qPrintable(at));
    }
  }
}

}  // namespace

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
    // The editor writes in the grid's font, also after the grid's changes.
    QCOMPARE(editor->font(), g.font());
    QCOMPARE(editor->fontMetrics().horizontalAdvance("4"), g.fontMetrics().horizontalAdvance("4"));
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(g.TextMatrix(1, 1), QString("42"));
    QFont larger = g.font();
    larger.setPixelSize(19);
    g.setFont(larger);
    g.SetCurrentCell(1, 2);
    QTest::keyClick(&g, '7');
    QCOMPARE(editor->font(), larger);
    QTest::keyClick(editor, Qt::Key_Escape);
    g.SetCurrentCell(1, 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited[0][0].toInt(), 1);
    QVERIFY(!g.IsEditing());
  }

  // Cells written with redraw off are all there once it is on again, and the
  // grid looks and scrolls exactly as one written with redraw on.
  void bulkWritesWithRedrawOffEndLikeCellByCell() {
    const auto fill = [](FlexGrid& g) {
      g.SetRows(400);
      g.SetCols(3);
      for (int r = 0; r < 400; ++r) {
        g.SetRowHeight(r, 285);
        for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, QString::number(r * 3 + c));
        g.SetCellBackColor(r, 1, r % 2 ? Qt::yellow : Qt::white);
      }
      g.SetColWidth(2, 1500);
      g.SetFixedRows(1);
    };
    FlexGrid direct("grd"), bulk("grd");
    for (FlexGrid* g : {&direct, &bulk}) {
      g->resize(240, 160);
      g->show();
    }
    fill(direct);
    bulk.SetRedraw(false);
    fill(bulk);
    QCOMPARE(bulk.verticalScrollBar()->maximum(), 0);  // sized at the end, not yet
    bulk.repaint();                                    // a paint meanwhile is harmless
    bulk.SetRedraw(true);
    QVERIFY(bulk.Redraw());
    QCOMPARE(bulk.TextMatrix(399, 2), QString("1199"));
    QCOMPARE(bulk.verticalScrollBar()->maximum(), direct.verticalScrollBar()->maximum());
    QVERIFY(bulk.verticalScrollBar()->maximum() > 300);
    QCOMPARE(bulk.grab().toImage(), direct.grab().toImage());
    bulk.verticalScrollBar()->setValue(200);
    direct.verticalScrollBar()->setValue(200);
    QCOMPARE(bulk.grab().toImage(), direct.grab().toImage());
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

  void rangeEdgeBordersSetOnlyTheEdgesGiven() {
    FlexGrid g("grd");
    g.SetRows(3);
    g.SetCols(3);
    g.resize(400, 200);
    // The whole grid without borders, then a line on the right of column 0.
    g.SetRangeEdgeBorders(0, 0, 2, 2, Qt::black, 1, 1, 1, 1, 1, 1);
    g.SetRangeEdgeBorders(0, 0, 2, 2, Qt::black, 0, 0, 0, 0, 0, 0);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        for (int e = 0; e < 4; ++e) QCOMPARE(g.CellEdgeBorder(r, c, e), 0);
    g.SetRangeEdgeBorders(0, 1, 1, 1, Qt::black, 3, -1, -1, -1, -1, -1);
    g.SetRangeEdgeBorders(0, 1, 1, 1, Qt::black, -1, -1, 2, -1, -1, -1);
    QCOMPARE(g.CellEdgeBorder(0, 1, 0), 3);  // left kept
    QCOMPARE(g.CellEdgeBorder(0, 1, 2), 2);
    QCOMPARE(g.CellEdgeBorder(1, 1, 2), 2);
    QCOMPARE(g.CellEdgeBorder(2, 1, 2), 0);  // outside the range
    QCOMPARE(g.CellEdgeBorder(0, 1, 3), 0);  // inner horizontal left as it was
    // Inner lines belong to the cell left of (above) them.
    g.SetRangeEdgeBorders(1, 0, 2, 2, Qt::red, 0, 0, 0, 0, 4, 5);
    QCOMPARE(g.CellEdgeBorder(1, 0, 2), 4);
    QCOMPARE(g.CellEdgeBorder(1, 2, 2), 0);
    QCOMPARE(g.CellEdgeBorder(1, 1, 3), 5);
    QCOMPARE(g.CellEdgeBorder(2, 1, 3), 0);
    QCOMPARE(g.CellEdgeBorder(1, 1, 0), 3);  // not an edge of this range: kept
    // The line is drawn in its colour on the cell's right edge.
    const QImage shot = g.grab().toImage();
    const QRect cell = g.CellRect(1, 0);
    const QPoint at = g.viewport()->mapTo(&g, QPoint(cell.right(), cell.center().y()));
    QCOMPARE(shot.pixelColor(at), QColor(Qt::red));
  }

  // A long text breaks at its spaces onto the cell's further lines; a word
  // wider than the cell, or a cell one line high, keeps one elided line.
  // Widths measured at one paint must not outlive the text, boldness or font
  // they were measured for: each change ends as a grid built with it at once.
  void textWidthsFollowEveryChangeOfTextBoldnessAndFont() {
    const auto make = [](FlexGrid& g, bool wrap) {
      g.SetRows(2);
      g.SetCols(2);
      g.SetColWidth(0, 700);
      g.SetColWidth(1, 1400);
      g.SetRowHeight(1, 480);
      g.SetWordWrap(wrap);
      g.resize(240, 120);
      g.show();
    };
    struct Change {
      const char* name;
      std::function<void(FlexGrid&)> apply;
    };
    const std::vector<Change> changes = {
        {"longer text", [](FlexGrid& g) { g.SetTextMatrix(0, 0, "Noise Figure (dB)"); }},
        {"shorter text", [](FlexGrid& g) { g.SetTextMatrix(0, 1, "LNA"); }},
        {"bold", [](FlexGrid& g) { g.SetRangeBold(0, 0, 1, 1, true); }},
        {"larger font",
         [](FlexGrid& g) {
           QFont f = g.font();
           f.setPointSizeF(f.pointSizeF() * 1.6);
           g.setFont(f);
         }},
    };
    for (bool wrap : {false, true}) {
      FlexGrid changed("grd");
      make(changed, wrap);
      const auto start = [](FlexGrid& g) {
        g.SetTextMatrix(0, 0, "Gain");
        g.SetTextMatrix(0, 1, "1st IF Amplifier");
        g.SetTextMatrix(1, 1, "1st IF Amplifier");
      };
      start(changed);
      changed.grab();
      for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].apply(changed);
        FlexGrid fresh("grd");
        make(fresh, wrap);
        start(fresh);
        for (size_t k = 0; k <= i; ++k) changes[k].apply(fresh);
        QVERIFY2(changed.grab().toImage() == fresh.grab().toImage(), changes[i].name);
      }
    }
  }

  void wordWrapUsesTheCellsHeightForLongTexts() {
    auto inkRows = [](const QString& text, int heightTwips, bool wrap) {
      FlexGrid g("grd");
      g.SetRows(1);
      g.SetCols(1);
      g.SetColWidth(0, 1000);
      g.SetRowHeight(0, heightTwips);
      g.SetWordWrap(wrap);
      g.SetTextMatrix(0, 0, text);
      g.resize(200, 100);
      const QImage shot = g.grab().toImage();
      const QRect cell = g.CellRect(0, 0).adjusted(1, 1, -2, -2);
      int first = -1, last = -1;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
          if (qGray(shot.pixel(x + g.viewport()->x(), y + g.viewport()->y())) < 100) {
            if (first < 0) first = y;
            last = y;
            break;
          }
      return first < 0 ? 0 : last - first + 1;
    };
    const int line = QFontMetrics(FlexGrid("grd").font()).lineSpacing();
    QVERIFY(inkRows("1st IF Amplifier", 432, true) > line);
    QVERIFY(inkRows("1st IF Amplifier", 432, false) <= line);
    QVERIFY(inkRows("Superheterodyning", 432, true) <= line);
    QVERIFY(inkRows("1st IF Amplifier", 240, true) <= line);
    QVERIFY(inkRows("LNA", 432, true) > 0);
  }

  // A label column takes the room its widest text needs in the grid's font,
  // to the pixel: one pixel less would cut it. It never narrows.
  void columnsWidenToTheRoomTheirTextsNeed() {
    FlexGrid g("grd");
    g.SetRows(3);
    g.SetCols(2);
    g.SetColWidth(0, 300);
    g.SetColWidth(1, 2000);
    g.SetTextMatrix(0, 0, "Gain");
    g.SetTextMatrix(1, 0, "  Analysis Temperature");
    g.SetTextMatrix(2, 1, "x");
    QVERIFY(!g.CellTextWhole(1, 0));
    g.WidenColumnToText(0);
    g.WidenColumnToText(1);
    QCOMPARE(g.ColWidth(1), 2000);
    QCOMPARE(g.ColWidth(0), g.CellTextWidthNeeded(1, 0));
    for (int r = 0; r < 3; ++r) QVERIFY(g.CellTextWhole(r, 0));
    g.SetColWidth(0, g.ColWidth(0) - 15);
    QVERIFY(!g.CellTextWhole(1, 0));
    QVERIFY(g.CellTextWhole(0, 0));

    // Where the grid wraps, the narrowest width whose lines the row holds.
    g.SetWordWrap(true);
    g.SetRowHeight(2, 432);
    g.SetTextMatrix(2, 0, "Active Mixer QEB-21407");
    const int oneLine = QFontMetrics(g.font()).horizontalAdvance("Active Mixer QEB-21407") * 15;
    const int needed = g.CellTextWidthNeeded(2, 0);
    QVERIFY2(needed < oneLine / 2 + 300, qPrintable(QString::number(needed)));
    g.SetColWidth(0, needed);
    QVERIFY(g.CellTextWhole(2, 0));
    g.SetColWidth(0, needed - 15);
    QVERIFY(!g.CellTextWhole(2, 0));
    // A row of one line holds no second one: the width is the whole line's.
    g.SetTextMatrix(0, 0, "Active Mixer QEB-21407");
    QVERIFY(g.CellTextWidthNeeded(0, 0) > oneLine);
  }

  // Served rows are made only as they are needed, and look, read and take
  // changes (a range over all of them or over a few, a cell of their own,
  // reshaping, a second block) as rows written cell by cell.
  void servedRowsActAsWrittenOnesAndAreMadeOnlyWhenNeeded() {
    const int rows = 3000, cols = 4;
    const auto server = std::make_shared<CountingServer>();
    const CountingServer look;
    FlexGrid served("grd"), written("grd");
    for (FlexGrid* g : {&served, &written}) {
      g->resize(300, 200);
      g->SetCols(cols);
      g->SetRows(1);
      g->SetTextMatrix(0, 0, "Head");
    }
    served.AppendServedRows(rows - 1, server);
    written.SetRows(rows);
    for (int r = 1; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const rafton::platform::ServedCell cell = look.Serve(r, c);
        written.SetTextMatrix(r, c, cell.text);
        if (cell.back) written.SetCellBackColor(r, c, *cell.back);
        if (cell.fore) written.SetCellForeColor(r, c, *cell.fore);
      }
    }
    QCOMPARE(served.TextMatrix(7, 3), QString("7.3"));  // made before the ranges below
    for (FlexGrid* g : {&served, &written}) {
      for (int r = 0; r < rows; ++r) g->SetRowHeight(r, 285);
      g->SetColWidth(1, 1400);
      g->SetRangeEdgeBorders(0, 1, rows - 1, 1, Qt::black, -1, -1, 2, -1, -1, -1);
      g->SetRangeEdgeBorders(0, 0, rows - 1, 3, Qt::blue, 1, 1, -1, 3, -1, -1);
      g->SetRangeEdgeBorders(-1, 2, rows + 5, 2, Qt::green, 4, 4, -1, 4, -1, 6);  // past the grid's rows
      g->SetRangeBackColor(0, 3, rows - 1, 3, Qt::cyan);  // the later word over the served colour
      g->SetRangeBold(10, 0, 20, 3, true);
      g->SetColAlignment(2, Qt::AlignCenter);
      g->SetTextMatrix(5, 2, "own");
      g->SetFixedRows(1);
      g->SetFixedCols(1);
      g->show();
    }
    QVERIFY2(server->calls < 60, qPrintable(QString::number(server->calls)));
    QCOMPARE(served.grab().toImage(), written.grab().toImage());
    QVERIFY2(server->calls < 150, qPrintable(QString::number(server->calls)));
    for (int to : {rows / 2, rows}) {
      served.verticalScrollBar()->setValue(to);
      written.verticalScrollBar()->setValue(to);
      QCOMPARE(served.grab().toImage(), written.grab().toImage());
    }
    QVERIFY2(server->calls < 400, qPrintable(QString::number(server->calls)));
    CompareEveryCell(served, written);

    // Reshaped: the cells that remain keep what they show; new ones are empty.
    for (FlexGrid* g : {&served, &written}) {
      g->SetCols(3);
      g->SetCols(5);
      g->SetRows(2000);
      g->SetRows(2500);
    }
    CompareEveryCell(served, written);
    QCOMPARE(served.TextMatrix(2200, 1), QString());

    // A second block: the first one's cells stay as they were.
    auto second = std::make_shared<CountingServer>();
    served.SetRows(100);
    served.AppendServedRows(20, server);
    served.AppendServedRows(10, second);
    QCOMPARE(served.Rows(), 130);
    served.SetCols(6);
    QCOMPARE(served.TextMatrix(99, 1), QString("99.1"));
    QCOMPARE(served.TextMatrix(110, 4), QString("110.4"));
    QCOMPARE(served.TextMatrix(125, 1), QString("125.1"));
    QCOMPARE(second->calls, 1);
    QCOMPARE(served.TextMatrix(125, 5), QString());  // a column added after the block
    QCOMPARE(second->calls, 1);
  }

  void aMissingStagePictureIsJustNoPicture() {
    QVERIFY(frmVuvezOver::StagePicture("no-such-stage.wmf").isNull());
  }
};

QTEST_MAIN(FlexGridTest)
#include "tst_flex_grid.moc"

#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFontMetrics;
class QLineEdit;
class QPainter;

namespace rafton::platform {

// What a served cell shows (FlexGrid::AppendServedRows); a colour left empty
// is the grid's own.
struct ServedCell {
  QString text;
  std::optional<QColor> back, fore;
};

// Makes the cells of a grid's served rows, one at a time, when the grid first
// needs each.
class CellServer {
 public:
  virtual ~CellServer() = default;
  virtual ServedCell Serve(int row, int col) const = 0;
};

// A grid of text cells the way the calculator windows use one: fixed
// (header) rows and columns that stay in place while the rest scrolls, column
// widths and row heights in twips, per-cell text, alignment, bold, back and
// fore colour and picture, borders around cells or outlines around ranges, a
// current cell that the mouse and the arrow keys move over the non-fixed
// cells, and editing in place that the window switches on and off (a typed
// character or Enter, F2 or a double click opens the cell; Enter or leaving
// it commits, Escape cancels). Rows and columns count from 0.
class FlexGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The height of a row whose height was never set, in twips.
  static constexpr int kDefaultRowHeight = 240;
  static constexpr int kDefaultColWidth = 960;

  explicit FlexGrid(const QString& name, QWidget* parent = nullptr);

  // Shape. Cells that remain keep their contents; new ones come empty.
  int Rows() const { return static_cast<int>(cells_.size()); }
  void SetRows(int rows);
  int Cols() const { return cols_; }
  void SetCols(int cols);
  // Appends count rows whose cells hold nothing until the grid first needs
  // one (to paint it, or because it is read or written): the server then
  // makes its text and colours, and the cell keeps them. In every other way
  // they are rows like the others (a range set over all of them reaches the
  // rows never made too), so a table of tens of thousands of rows costs what
  // its rows in view cost. One block of rows is served at a time: the rows an
  // earlier block never made are made first (SetRows to fewer rows drops
  // them instead).
  void AppendServedRows(int count, std::shared_ptr<const CellServer> server);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int rows);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);

  int ColWidth(int col) const;  // twips
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;  // twips
  void SetRowHeight(int row, int twips);
  // The alignment of a column's cells that have none of their own. Without
  // either, text sits left and numbers right, centred vertically.
  void SetColAlignment(int col, Qt::Alignment align);

  // Cells.
  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  // The back colour a cell shows (its own, else the fixed or the cell colour).
  QColor CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, const QColor& color);
  void SetRangeBackColor(int row1, int col1, int row2, int col2, const QColor& color);
  QColor CellForeColor(int row, int col) const;
  void SetCellForeColor(int row, int col, const QColor& color);
  bool CellBold(int row, int col) const;
  void SetRangeBold(int row1, int col1, int row2, int col2, bool bold);
  Qt::Alignment CellAlignment(int row, int col) const;
  void SetRangeAlignment(int row1, int col1, int row2, int col2, Qt::Alignment align);
  // A picture drawn into the cell at the largest size that keeps its shape; a
  // null pixmap removes it.
  QPixmap CellPicture(int row, int col) const;
  void SetCellPicture(int row, int col, const QPixmap& picture);
  // A border of width pixels on every side of every cell of the range.
  void SetRangeCellBorders(int row1, int col1, int row2, int col2, int width, const QColor& color);
  // One outline of width pixels around the whole range.
  void AddRangeOutline(int row1, int col1, int row2, int col2, int width, const QColor& color);
  // The edge borders of a range, as a selected range's border is set:
  // colour, then the widths in pixels of the range's left, top, right and
  // bottom edges and of its inner vertical and horizontal lines; 0 removes
  // that border, -1 leaves it as it is. An inner line belongs to the cell on
  // its left (above it).
  void SetRangeEdgeBorders(int row1, int col1, int row2, int col2, const QColor& color, int left, int top,
                           int right, int bottom, int innerVertical, int innerHorizontal);
  // The width of one edge border of a cell: 0 left, 1 top, 2 right, 3 bottom.
  int CellEdgeBorder(int row, int col, int edge) const;
  // Whether the cells of a range draw the thin lines between cells.
  void SetRangeGridLines(int row1, int col1, int row2, int col2, bool shown);

  // Look.
  void SetBackColorBkg(const QColor& color);    // the area outside the cells
  void SetBackColorFixed(const QColor& color);  // fixed cells without a colour of their own
  void SetBorder(bool singleLine);
  // Whether a text too long for its cell breaks onto further lines where the
  // cell is high enough for them; what still does not fit ends in "…".
  void SetWordWrap(bool wrap);
  // Whether scroll bars may appear when the cells do not fit (a grid sized
  // to its cells needs none).
  void SetScrollBars(bool asNeeded);

  // Whether changes show at once. A window writing thousands of cells
  // switches it off, writes, and switches it on again: the grid then sizes
  // its scroll bars and repaints once instead of after every cell.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);

  // The current cell, always a non-fixed one while any exists. Setting it
  // (as a click or an arrow key does) signals RowColChange when it moves.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetCurrentCell(int row, int col);
  void SetRow(int row) { SetCurrentCell(row, col_); }
  void SetCol(int col) { SetCurrentCell(row_, col); }

  // Whether the current cell may be edited in place. Switching editing off
  // while a cell is open commits it.
  bool Editable() const { return editable_; }
  void SetEditable(bool editable);
  bool IsEditing() const;
  // Opens the current cell for editing (nothing when editing is off).
  void StartEdit(const std::optional<QString>& replaceWith = std::nullopt);

  // Where a cell is in the viewport's pixels; an empty rectangle while it is
  // scrolled out of view.
  QRect CellRect(int row, int col) const;
  // Whether a cell's text shows whole, wherever the grid is scrolled: within
  // the width of its column, or broken onto lines its row holds where the
  // grid wraps; false when the text would end in "…".
  bool CellTextWhole(int row, int col) const;
  // The column width, in twips, at which a cell's text shows whole in the
  // grid's font: its one line, or where the grid wraps, the narrowest width
  // whose lines the row holds.
  int CellTextWidthNeeded(int row, int col) const;
  // Widens a column to the room the widest text of its cells needs in the
  // grid's font, where it has less; a label column so never cuts a label.
  void WidenColumnToText(int col);
  // The sum of the column widths and of the row heights, in twips.
  int ColumnsWidth(int fromCol = 0, int toCol = -1) const;
  int RowsHeight() const;
  // The first scrollable column shown.
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int col);

 signals:
  // The current cell moved.
  void RowColChange();
  // An edit of the cell was committed.
  void AfterEdit(int row, int col);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Cell {
    QString text;
    // The text's advance in the cell's font, measured at the first paint
    // after the text, the boldness or the grid's font changed (< 0 until
    // then): most paints redraw cells whose text did not change.
    mutable qreal textWidth = -1;
    std::optional<QColor> back, fore;
    std::optional<Qt::Alignment> align;
    bool bold = false;
    bool gridLines = true;
    QPixmap picture;
    int borderWidth = 0;
    QColor borderColor;
    std::array<int, 4> edges{};  // left, top, right, bottom
    QColor edgeColor;
    // A served cell whose text and colours the server has yet to make.
    bool pending = false;
  };
  // The font the cells' text widths were measured in.
  mutable QFont measuredFont_;
  struct Outline {
    int row1, col1, row2, col2, width;
    QColor color;
  };

  // Whether a cell's text shows whole in a cell of that many pixels.
  bool TextWholeIn(const Cell& cell, int width, int height) const;
  // The lines a text too wide for its room (advance is its one-line width) is
  // broken onto at its spaces where the grid wraps; empty where it is drawn on
  // one line instead, whole or cut.
  QRect WrapRect(const QFontMetrics& metrics, const QString& text, qreal advance, const QRect& room) const;
  bool Valid(int row, int col) const;
  // The cell, made and served first where it is a served one not yet made.
  Cell* At(int row, int col);
  const Cell* At(int row, int col) const;
  Cell& Resolved(int row, int col) const;
  // Whether a row of the served block has never been made (it has no cells).
  bool Unmade(int row) const;
  void MakeRow(int row) const;
  // Makes every row and cell of the served block and ends it.
  void MakeServedBlock();
  // f(cell, row, col), or f(cell), for every cell of the range. A range over
  // the whole served block gives its rows never made as one, servedRow_, with
  // the row after the range's first (they all lie inside the range), and they
  // stay unmade.
  template <class F>
  void ForRange(int row1, int col1, int row2, int col2, F f);
  int ColX(int col) const;  // -1 while scrolled out
  // The last column that shows (wholly or in part) in the view.
  int LastShownCol() const;
  int RowY(int row) const;
  int ColPx(int col) const;
  int RowPx(int row) const;
  // Pixels left of column c and above row r, from the edge of the grid
  // (not of the view), c = 0 ... Cols(), r = 0 ... Rows().
  int ColLeft(int col) const;
  int RowTop(int row) const;
  // The rows and columns that show (wholly or in part), fixed ones first.
  std::vector<int> ShownRows() const;
  std::vector<int> ShownCols() const;
  void SizesChanged();
  std::pair<int, int> CellAt(const QPoint& pos) const;
  void UpdateScrollBars();
  // After a change of contents (Repaint) or of shape or sizes (Relayout);
  // nothing while redraw is off.
  void Repaint();
  void Relayout();
  void EnsureVisible(int row, int col);
  void CommitEdit();
  void CancelEdit();
  void ClampCurrent();
  // The steps of a paint, in the order they stack up: the cells (background,
  // picture, text, grid lines), their borders, their edges, the outlines of
  // ranges and the focus frame.
  void ForgetTextWidthsAfterFontChange() const;
  void PaintCells(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols) const;
  static void PaintCellPicture(QPainter& p, const Cell& cell, const QRect& rect);
  void PaintCellText(QPainter& p, const Cell& cell, const QRect& rect, int align) const;
  void PaintCellBorders(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols) const;
  void PaintCellEdges(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols) const;
  void PaintOutlines(QPainter& p) const;
  void PaintFocusFrame(QPainter& p) const;

  // Made when first needed: a row of the served block that was never needed
  // is empty.
  mutable std::vector<std::vector<Cell>> cells_;
  int cols_ = 0;
  // The served block: rows servedFrom_ ... servedTo_ - 1, whose first
  // servedCols_ columns the server makes. A row of it not yet made is
  // servedRow_ with the served texts and colours.
  std::shared_ptr<const CellServer> server_;
  int servedFrom_ = 0;
  int servedTo_ = 0;
  int servedCols_ = 0;
  std::vector<Cell> servedRow_;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  // Running sums of the pixel sizes, built when first asked for after a
  // change, so that finding a row costs the same on row 30,000 as on row 3.
  mutable std::vector<int> colLeft_;
  mutable std::vector<int> rowTop_;
  mutable bool sizesKnown_ = false;
  std::vector<std::optional<Qt::Alignment>> colAlign_;
  std::vector<Outline> outlines_;
  QColor backBkg_{128, 128, 128};
  QColor backFixed_{236, 233, 216};
  int row_ = 0;
  int col_ = 0;
  int leftCol_ = 0;  // first scrollable column shown
  int topRow_ = 0;   // first scrollable row shown
  bool editable_ = false;
  bool redraw_ = true;
  bool wordWrap_ = false;
  QLineEdit* editor_ = nullptr;
  int editRow_ = -1;
  int editCol_ = -1;
  bool committing_ = false;
};

}  // namespace rafton::platform

/*
 * Draws and edits a scrolling table of cells on the viewport of a scroll area, with fixed rows and
 * columns that stay put. Setters store sizes in twips and formatting in cells, then ask for a
 * repaint or a new layout, which wait while redraw is off. Geometry is read from running pixel
 * sums, rebuilt at the first read after a size change. Rows can be served on demand: they stay
 * empty until a cell of theirs is read through Resolved. One line editor serves whichever cell is
 * under edit, and editRow_ tells whether an edit is running.
 */
#include "platform/flex_grid.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/twips.h"
#include "platform/program_fonts.h"

namespace rafton::platform {

namespace {

const QColor kCellColor(255, 255, 255);
const QColor kGridLineColor(200, 200, 200);
const QColor kFixedLineColor(160, 160, 160);
const QColor kFocusColor(20, 80, 160);
// Pixels kept free at the left and right of a cell's text. Painting, the fit test and the width
// search share it; if they differed, a column widened to its text could still show it cut.
constexpr int kTextPad = 2;

// Where the text, broken at its spaces, stands in the cell, or an empty
// rectangle when it does not fit: a word wider than the cell, or more lines
// than its height holds. The lines may reach over the cell's top by the empty
// room above the first line's capitals, never below its bottom.
QRect WrappedTextRect(const QFontMetrics& metrics, const QString& text, const QRect& room) {
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
    if (metrics.horizontalAdvance(word) > room.width()) return {};
  const int height = metrics.boundingRect(room, Qt::TextWordWrap, text).height();
  // The room between the ascent and the height of a capital is normally blank, so the first line
  // may rise by that much without visible loss.
  const int slack = std::max(0, metrics.ascent() - metrics.capHeight());
  if (height > room.height() + slack) return {};
  if (height <= room.height()) return room;
  // Keeps the bottom edge and lets the top rise. In a room with top 0 and height 20, a text 22
  // high with slack 3 gets top 19 + 1 - 22 = -2.
  return {room.left(), room.bottom() + 1 - height, room.width(), height};
}

// Tells whether a text reads as a number, which decides the default alignment. "1.5" passes at
// once, "1,5" passes after the comma is swapped for a point, and a blank text fails both tries.
bool LooksNumeric(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  if (ok) return true;
  // The other decimal separator reads as a number too.
  QString swapped = text.trimmed();
  swapped.replace(',', '.');
  swapped.toDouble(&ok);
  return ok && !text.trimmed().isEmpty();
}

// A frame of the given width just inside rect, filled side by side.
void FillFrame(QPainter& p, const QRect& rect, int width, const QColor& color) {
  p.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), color);
  // QRect::bottom() is the last pixel row inside the rectangle, not the one after it, hence the +
  // 1 here and for the right side.
  p.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), color);
  p.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), color);
  p.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), color);
}

}  // namespace

FlexGrid::FlexGrid(const QString& name, QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(name);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  SetBorder(true);
  // The editor exists from the start, so that whoever watches the grid's
  // children (a window's key preview) sees it too.
  editor_ = new QLineEdit(viewport());
  editor_->setObjectName(name + "Editor");
  editor_->setFrame(false);
  editor_->hide();
  // The filter lets the grid see the editor's keys first, so that Esc, Enter, Up and Down can end
  // the edit.
  editor_->installEventFilter(this);
  // The signal comes on loss of focus too, so clicking into another widget stores the text.
  // CommitEdit ignores it when no edit is running.
  connect(editor_, &QLineEdit::editingFinished, this, [this] { CommitEdit(); });
  // The hidden editor keeps the font it was made with until an edit begins
  // and gives it the grid's: a line edit lays out its text at every font
  // change, and loading the grid's face for it alone was a tenth of what
  // opening a window with a grid cost.
  QFont made = editor_->font();
  made.setResolveMask(QFont::AllPropertiesResolved);
  editor_->setFont(made);
  QFont f = rafton::platform::ProgramFont();
  f.setPixelSize(11);
  setFont(f);
}

// ---------------------------------------------------------------- shape

void FlexGrid::SetRows(int rows) {
  rows = std::max(0, rows);
  // Rows added here get their full set of cells at once; an empty row inside the served block is
  // what marks one still to be made.
  cells_.resize(rows, std::vector<Cell>(cols_));
  rowHeights_.resize(rows, kDefaultRowHeight);
  // Cutting rows can shorten the served block or remove it. With a block of rows 10 to 99, 50 rows
  // leave 10 to 49 served, while 5 rows leave nothing and the server is let go.
  servedTo_ = std::min(servedTo_, rows);
  if (servedFrom_ >= servedTo_) {
    server_.reset();
    servedFrom_ = servedTo_ = servedCols_ = 0;
    servedRow_.clear();
  }
  SizesChanged();
  // The fixed count is limited before ClampCurrent, which takes its lower bound from it.
  fixedRows_ = std::min(fixedRows_, rows);
  ClampCurrent();
  Relayout();
}

// Adds rows whose contents are asked from the server cell by cell when first read. A count of zero
// or less changes nothing, not even an earlier block.
void FlexGrid::AppendServedRows(int count, std::shared_ptr<const CellServer> server) {
  if (count <= 0) return;
  // The grid tracks a single served block, so an earlier one is read out completely before its
  // server is replaced.
  MakeServedBlock();
  servedFrom_ = Rows();
  servedTo_ = servedFrom_ + count;
  servedCols_ = cols_;
  server_ = std::move(server);
  servedRow_.assign(static_cast<std::size_t>(cols_), Cell{});
  // The new rows are empty: each is made when first needed.
  cells_.resize(static_cast<std::size_t>(servedTo_));
  rowHeights_.resize(static_cast<std::size_t>(servedTo_), kDefaultRowHeight);
  SizesChanged();
  ClampCurrent();
  Relayout();
}

// Turns the served block into ordinary rows. The cells are read before the server is dropped,
// because a pending cell resolved without a server would stay blank. This costs one Serve call for
// each cell still pending.
void FlexGrid::MakeServedBlock() {
  for (int r = servedFrom_; r < servedTo_; ++r)
    for (int c = 0; c < cols_; ++c) Resolved(r, c);
  server_.reset();
  servedFrom_ = servedTo_ = servedCols_ = 0;
  servedRow_.clear();
}

void FlexGrid::SetCols(int cols) {
  cols = std::max(0, cols);
  // The edit is dropped, not stored, when its column is about to disappear.
  if (IsEditing() && editCol_ >= cols) CancelEdit();
  // Rows not yet made must stay empty. Resizing them would make them look made, without the
  // pending marks that fetch their text.
  for (int r = 0; r < Rows(); ++r)
    if (!Unmade(r)) cells_[r].resize(cols);
  servedRow_.resize(servedFrom_ < servedTo_ ? static_cast<std::size_t>(cols) : 0);
  // This count can only shrink here. A block served with 5 columns, cut to 3 and widened to 6,
  // asks the server for columns 0 to 2; the new columns 3 to 5 start blank.
  servedCols_ = std::min(servedCols_, cols);
  cols_ = cols;
  colWidths_.resize(cols, kDefaultColWidth);
  SizesChanged();
  colAlign_.resize(cols);
  fixedCols_ = std::min(fixedCols_, cols);
  ClampCurrent();
  Relayout();
}

void FlexGrid::SetFixedRows(int rows) {
  fixedRows_ = std::clamp(rows, 0, Rows());
  ClampCurrent();
  Relayout();
}

void FlexGrid::SetFixedCols(int cols) {
  fixedCols_ = std::clamp(cols, 0, cols_);
  ClampCurrent();
  Relayout();
}

int FlexGrid::ColWidth(int col) const { return col >= 0 && col < cols_ ? colWidths_[col] : 0; }

void FlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) return;
  // A width of 0 hides the column: its rectangle is empty, so painting skips it and CellAt passes
  // over it.
  colWidths_[col] = std::max(0, twips);
  SizesChanged();
  Relayout();
}

int FlexGrid::RowHeight(int row) const { return row >= 0 && row < Rows() ? rowHeights_[row] : 0; }

void FlexGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) return;
  rowHeights_[row] = std::max(0, twips);
  SizesChanged();
  Relayout();
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment align) {
  if (col < 0 || col >= cols_) return;
  colAlign_[col] = align;
  Repaint();
}

// Sums widths in twips, both ends included. A last column that is negative or past the end stands
// for the last one, so (0, -1) gives the width of the whole grid.
int FlexGrid::ColumnsWidth(int fromCol, int toCol) const {
  if (toCol < 0 || toCol >= cols_) toCol = cols_ - 1;
  int sum = 0;
  for (int c = std::max(0, fromCol); c <= toCol; ++c) sum += colWidths_[c];
  return sum;
}

int FlexGrid::RowsHeight() const {
  int sum = 0;
  for (int h : rowHeights_) sum += h;
  return sum;
}

// ---------------------------------------------------------------- cells

bool FlexGrid::Valid(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < cols_; }

// Reading a cell through either form may make its row and call the server, so even the const form
// can change what is stored. A position outside the grid gives null.
FlexGrid::Cell* FlexGrid::At(int row, int col) { return Valid(row, col) ? &Resolved(row, col) : nullptr; }
const FlexGrid::Cell* FlexGrid::At(int row, int col) const {
  return Valid(row, col) ? &Resolved(row, col) : nullptr;
}

bool FlexGrid::Unmade(int row) const {
  return row >= servedFrom_ && row < servedTo_ && cells_[row].empty();
}

// Gives a served row its cells, with the formatting collected in servedRow_, and marks those the
// server knows as pending. No text is fetched yet, so reading one cell does not cost a call for
// its whole row.
void FlexGrid::MakeRow(int row) const {
  std::vector<Cell>& cells = cells_[row];
  cells = servedRow_;
  for (int c = 0; c < std::min(servedCols_, cols_); ++c) cells[c].pending = true;
}

// The gateway to cell contents: it makes the row if needed and then fetches this one cell if it is
// still pending. The caller must have checked the position, since the indexes are used as they
// come.
FlexGrid::Cell& FlexGrid::Resolved(int row, int col) const {
  if (Unmade(row)) MakeRow(row);
  Cell& cell = cells_[row][col];
  if (cell.pending) {
    cell.pending = false;
    if (server_) {
      ServedCell served = server_->Serve(row, col);
      cell.text = std::move(served.text);
      // A negative width means not measured; the next paint measures the new text.
      cell.textWidth = -1;
      // A colour set over the whole block after it was served is the later
      // word.
      if (!cell.back) cell.back = served.back;
      if (!cell.fore) cell.fore = served.fore;
    }
  }
  return cell;
}

// Applies a change to the cells of a rectangle whose corners may come in either order. The
// rectangle is cut to the grid, so one wholly outside it changes nothing: row -1 alone gives r1 =
// 0 and r2 = -1, and the loop does not run.
template <class F>
void FlexGrid::ForRange(int row1, int col1, int row2, int col2, F f) {
  const int r1 = std::max(0, std::min(row1, row2)), r2 = std::min(Rows() - 1, std::max(row1, row2));
  const int c1 = std::max(0, std::min(col1, col2)), c2 = std::min(cols_ - 1, std::max(col1, col2));
  const auto apply = [&f](Cell& cell, int r, int c) {
    // A change may ask for the cell's position as well, as the edge borders do; the others take
    // the cell alone.
    if constexpr (std::is_invocable_v<F&, Cell&, int, int>) {
      f(cell, r, c);
    } else {
      f(cell);
    }
  };
  // When the range covers the whole block, its unmade rows can share one change. With a block of
  // rows 1 to 9999 and a range from 0 to 9999, servedRow_ is changed as row 1, row 9999 is made,
  // and unmade rows between them are passed over. A range over part of the block makes the rows it
  // touches.
  const bool wholeBlock = servedFrom_ < servedTo_ && r1 <= servedFrom_ && r2 >= servedTo_ - 1;
  // The rows never made lie inside the range, neither first nor last, as
  // does this one, which servedRow_ takes the change as.
  const int inner = r1 + 1;
  if (wholeBlock && inner < r2)
    for (int c = c1; c <= std::min(c2, static_cast<int>(servedRow_.size()) - 1); ++c)
      apply(servedRow_[c], inner, c);
  for (int r = r1; r <= r2; ++r) {
    // The rows never made took the change as servedRow_; the range's first
    // and last rows may differ from the rest and are made.
    if (wholeBlock && r != r1 && r != r2 && Unmade(r)) continue;
    for (int c = c1; c <= c2; ++c) apply(Resolved(r, c), r, c);
  }
  Repaint();
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->text : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  // At fetches a pending cell before the new text is stored. Were the mark left on, the next read
  // would fetch the served text over this one.
  if (Cell* cell = At(row, col)) {
    // An unchanged text keeps its measured width, which saves measuring it again at the next
    // paint.
    if (cell->text != text) {
      cell->text = text;
      cell->textWidth = -1;
    }
    Repaint();
  }
}

QColor FlexGrid::CellBackColor(int row, int col) const {
  const Cell* cell = At(row, col);
  if (!cell) return {};
  // A colour set on the cell wins. Without one the answer depends on the present fixed counts, so
  // a change of those recolours the cells that have no colour of their own.
  if (cell->back) return *cell->back;
  return row < fixedRows_ || col < fixedCols_ ? backFixed_ : kCellColor;
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
  SetRangeBackColor(row, col, row, col, color);
}

void FlexGrid::SetRangeBackColor(int row1, int col1, int row2, int col2, const QColor& color) {
  ForRange(row1, col1, row2, col2, [&](Cell& c) { c.back = color; });
}

QColor FlexGrid::CellForeColor(int row, int col) const {
  const Cell* cell = At(row, col);
  return cell && cell->fore ? *cell->fore : QColor(Qt::black);
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
  ForRange(row, col, row, col, [&](Cell& c) { c.fore = color; });
}

bool FlexGrid::CellBold(int row, int col) const {
  const Cell* cell = At(row, col);
  return cell && cell->bold;
}

void FlexGrid::SetRangeBold(int row1, int col1, int row2, int col2, bool bold) {
  ForRange(row1, col1, row2, col2, [&](Cell& c) {
    // Bold and plain text differ in width, so the measured width is forgotten, but only where the
    // weight really changes.
    if (c.bold != bold) c.textWidth = -1;
    c.bold = bold;
  });
}

// Finds the alignment in three steps: the cell's own, then its column's, then one judged by the
// text. With neither set, "12,5" stands right, while "abc" or a blank cell stands left.
Qt::Alignment FlexGrid::CellAlignment(int row, int col) const {
  const Cell* cell = At(row, col);
  if (!cell) return {};
  if (cell->align) return *cell->align;
  if (colAlign_[col]) return *colAlign_[col];
  return (LooksNumeric(cell->text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void FlexGrid::SetRangeAlignment(int row1, int col1, int row2, int col2, Qt::Alignment align) {
  ForRange(row1, col1, row2, col2, [&](Cell& c) { c.align = align; });
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->picture : QPixmap();
}

void FlexGrid::SetCellPicture(int row, int col, const QPixmap& picture) {
  ForRange(row, col, row, col, [&](Cell& c) { c.picture = picture; });
}

void FlexGrid::SetRangeCellBorders(int row1, int col1, int row2, int col2, int width, const QColor& color) {
  ForRange(row1, col1, row2, col2, [&](Cell& c) {
    c.borderWidth = width;
    c.borderColor = color;
  });
}

void FlexGrid::AddRangeOutline(int row1, int col1, int row2, int col2, int width, const QColor& color) {
  // The corners are put in order but not cut to the grid; PaintOutlines does that at each paint,
  // so an outline follows later changes of the row and column counts. Outlines are drawn in the
  // order they were added.
  outlines_.push_back({std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2), width,
                       color});
  Repaint();
}

// Sets the edges of a block of cells: outer widths on its sides, inner widths between its cells. A
// negative width leaves that edge as it was, while 0 removes it.
void FlexGrid::SetRangeEdgeBorders(int row1, int col1, int row2, int col2, const QColor& color, int left, int top,
                                   int right, int bottom, int innerVertical, int innerHorizontal) {
  const int r1 = std::min(row1, row2), r2 = std::max(row1, row2);
  const int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
  ForRange(r1, c1, r2, c2, [&](Cell& cell, int r, int c) {
    // The four widths stand in the order left, top, right, bottom. An inner line belongs to the
    // right or bottom edge of the cell before it, so it is not given twice. With columns 2 to 4,
    // columns 2 and 3 get innerVertical on their right and column 4 gets right.
    const int widths[4] = {c == c1 ? left : -1, r == r1 ? top : -1, c == c2 ? right : innerVertical,
                           r == r2 ? bottom : innerHorizontal};
    for (int e = 0; e < 4; ++e)
      if (widths[e] >= 0) cell.edges[static_cast<std::size_t>(e)] = widths[e];
    cell.edgeColor = color;
  });
}

int FlexGrid::CellEdgeBorder(int row, int col, int edge) const {
  const Cell* cell = At(row, col);
  return cell && edge >= 0 && edge < 4 ? cell->edges[static_cast<std::size_t>(edge)] : 0;
}

void FlexGrid::SetRangeGridLines(int row1, int col1, int row2, int col2, bool shown) {
  ForRange(row1, col1, row2, col2, [&](Cell& c) { c.gridLines = shown; });
}

// ---------------------------------------------------------------- look

void FlexGrid::SetBackColorBkg(const QColor& color) {
  backBkg_ = color;
  Repaint();
}

void FlexGrid::SetBackColorFixed(const QColor& color) {
  backFixed_ = color;
  Repaint();
}

void FlexGrid::SetBorder(bool singleLine) {
  setFrameShape(singleLine ? QFrame::Box : QFrame::NoFrame);
  setFrameShadow(QFrame::Plain);
  setLineWidth(singleLine ? 1 : 0);
}

void FlexGrid::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Repaint();
}

void FlexGrid::SetScrollBars(bool asNeeded) {
  // With the bars off, their ranges and values are still kept, since the scroll position lives in
  // them; moving the current cell can still scroll the view.
  const Qt::ScrollBarPolicy policy = asNeeded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
  if (redraw_) UpdateScrollBars();
}

// While redraw is off, Repaint and Relayout return at once, so a long fill costs no layout.
// Turning it on again lays out once for everything that changed. The switch does not count: a
// single call with true ends any number of calls with false.
void FlexGrid::SetRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  Relayout();
}

void FlexGrid::Repaint() {
  if (redraw_) viewport()->update();
}

void FlexGrid::Relayout() {
  if (!redraw_) return;
  UpdateScrollBars();
  viewport()->update();
}

// ---------------------------------------------------------------- geometry

int FlexGrid::ColPx(int col) const { return TwipsToPixels(colWidths_[col]); }
int FlexGrid::RowPx(int row) const { return TwipsToPixels(rowHeights_[row]); }

// Marks the running sums as out of date. Code that changes a width, a height or a count must call
// this, or positions would be read from the old tables.
void FlexGrid::SizesChanged() { sizesKnown_ = false; }

// Gives the pixel offset of a column's left edge as if nothing were scrolled, building both tables
// if they are out of date. Columns 10, 20 and 30 pixels wide give 0, 10, 30 and 60; the extra last
// entry is the total width, so an index equal to the column count is allowed.
int FlexGrid::ColLeft(int col) const {
  if (!sizesKnown_) {
    colLeft_.assign(static_cast<std::size_t>(cols_) + 1, 0);
    // Widths are turned into pixels one by one before they are summed, so that neighbouring cells
    // meet exactly and no rounding gap opens between them.
    for (int c = 0; c < cols_; ++c) colLeft_[c + 1] = colLeft_[c] + ColPx(c);
    rowTop_.assign(static_cast<std::size_t>(Rows()) + 1, 0);
    for (int r = 0; r < Rows(); ++r) rowTop_[r + 1] = rowTop_[r] + RowPx(r);
    sizesKnown_ = true;
  }
  return colLeft_[std::clamp(col, 0, cols_)];
}

int FlexGrid::RowTop(int row) const {
  ColLeft(0);  // builds both tables
  return rowTop_[std::clamp(row, 0, Rows())];
}

// Gives where a column stands in the view, or -1 when it is outside the grid or scrolled off to
// the left. With widths 10, 20, 30 and 40, one fixed column and leftCol_ 1, column 1 gives -1 and
// column 2 gives 10 + 30 - 30 = 10. A column past the right edge still gets its position.
int FlexGrid::ColX(int col) const {
  if (col < 0 || col >= cols_) return -1;
  if (col < fixedCols_) return ColLeft(col);
  if (col < fixedCols_ + leftCol_) return -1;
  return ColLeft(fixedCols_) + ColLeft(col) - ColLeft(fixedCols_ + leftCol_);
}

int FlexGrid::RowY(int row) const {
  if (row < 0 || row >= Rows()) return -1;
  if (row < fixedRows_) return RowTop(row);
  if (row < fixedRows_ + topRow_) return -1;
  return RowTop(fixedRows_) + RowTop(row) - RowTop(fixedRows_ + topRow_);
}

QRect FlexGrid::CellRect(int row, int col) const {
  const int x = ColX(col), y = RowY(row);
  if (x < 0 || y < 0) return {};
  return {x, y, ColPx(col), RowPx(row)};
}

// Finds the last column at least partly in view by walking right from the fixed part. The result
// is not less than the last fixed column, and it is -1 for a grid without columns.
int FlexGrid::LastShownCol() const {
  const int fixed = std::min(fixedCols_, cols_);
  int c = fixedCols_ + leftCol_;
  for (int x = ColLeft(fixed); c < cols_ && x < viewport()->width(); ++c) x += ColPx(c);
  return std::min(cols_ - 1, std::max(c - 1, fixedCols_ - 1));
}

// Lists the columns to paint: the fixed ones first, then the scrolled ones in view. Those scrolled
// off between the two are left out.
std::vector<int> FlexGrid::ShownCols() const {
  std::vector<int> cols;
  const int last = LastShownCol();
  for (int c = 0; c < std::min(fixedCols_, cols_); ++c) cols.push_back(c);
  for (int c = fixedCols_ + leftCol_; c <= last; ++c) cols.push_back(c);
  return cols;
}

std::vector<int> FlexGrid::ShownRows() const {
  std::vector<int> rows;
  const int height = viewport()->height();
  for (int r = 0; r < std::min(fixedRows_, Rows()); ++r) rows.push_back(r);
  for (int r = fixedRows_ + topRow_, y = RowTop(fixedRows_); r < Rows() && y <= height; ++r) {
    rows.push_back(r);
    y += RowPx(r);
  }
  return rows;
}

// Gives the row and column under a point of the viewport, with -1 in either place where no cell
// lies there.
std::pair<int, int> FlexGrid::CellAt(const QPoint& pos) const {
  // The cell whose span [start, start + size) holds the position: among the
  // fixed ones first, then among the scrolled ones.
  const auto find = [](int p, int fixed, int first, int count, auto start) {
    if (p < 0) return -1;
    int lo = 0, hi = fixed;  // fixed: start(i) from the grid's edge
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      // Finds the first item whose end lies past the position. With starts 0, 10 and 30, position
      // 10 belongs to item 1. Items of size 0 end where they start and are passed over.
      if (start(mid + 1) <= p) lo = mid + 1; else hi = mid;
    }
    if (lo < fixed) return lo;
    // The distance the scrolled items have moved; taking it off their starts turns grid offsets
    // into view positions.
    const int offset = start(first) - start(fixed);
    lo = first;
    hi = count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (start(mid + 1) - offset <= p) lo = mid + 1; else hi = mid;
    }
    return lo < count ? lo : -1;
  };
  const int col = find(pos.x(), std::min(fixedCols_, cols_), fixedCols_ + leftCol_, LastShownCol() + 1,
                       [this](int c) { return ColLeft(c); });
  const int row = find(pos.y(), std::min(fixedRows_, Rows()), fixedRows_ + topRow_, Rows(),
                       [this](int r) { return RowTop(r); });
  return {row, col};
}

// Sets the bars' ranges in whole columns and rows, not pixels. It must run after a change of
// sizes, counts or view size, because the largest scroll position depends on them all.
void FlexGrid::UpdateScrollBars() {
  // The largest first column (row) that still fills the view to the end.
  auto lastStart = [](int fixed, int count, int available, auto size) {
    // Walks back from the end while items still fit. With 5 columns of 20 pixels, one fixed, and
    // 50 pixels free, columns 4 and 3 fit and column 2 does not, so the largest position is 3 - 1
    // = 2.
    int used = 0;
    int start = count;
    while (start > fixed && used + size(start - 1) <= available) used += size(--start);
    return std::max(0, start - fixed);
  };
  int fixedWidth = 0;
  for (int c = 0; c < fixedCols_; ++c) fixedWidth += ColPx(c);
  int fixedHeight = 0;
  for (int r = 0; r < fixedRows_; ++r) fixedHeight += RowPx(r);
  // (The fixed part is small; summing it here keeps a run of size changes
  // from rebuilding the running sums after every one.)
  const int maxLeft = lastStart(fixedCols_, cols_, viewport()->width() - fixedWidth, [this](int c) { return ColPx(c); });
  const int maxTop = lastStart(fixedRows_, Rows(), viewport()->height() - fixedHeight, [this](int r) { return RowPx(r); });
  horizontalScrollBar()->setRange(0, maxLeft);
  // A page is the number of scrolled columns shown at the far end, and at least 1 so that paging
  // moves. In the example above it is 5 - 1 - 2 = 2.
  horizontalScrollBar()->setPageStep(std::max(1, cols_ - fixedCols_ - maxLeft));
  verticalScrollBar()->setRange(0, maxTop);
  verticalScrollBar()->setPageStep(std::max(1, Rows() - fixedRows_ - maxTop));
  leftCol_ = std::min(leftCol_, maxLeft);
  topRow_ = std::min(topRow_, maxTop);
}

// Counts from the first column after the fixed ones. The bar holds the value to its range and
// reports a change to scrollContentsBy, which sets leftCol_.
void FlexGrid::SetLeftCol(int col) { horizontalScrollBar()->setValue(col); }

void FlexGrid::scrollContentsBy(int, int) {
  // The pixel distances passed in are ignored: a step is one column or row of any size, so the
  // positions are read from the bars and the whole view is painted anew.
  leftCol_ = horizontalScrollBar()->value();
  topRow_ = verticalScrollBar()->value();
  if (IsEditing()) editor_->setGeometry(CellRect(editRow_, editCol_));
  viewport()->update();
}

// Scrolls just far enough to show a cell. One before the view becomes the first shown; for one
// beyond it, the smallest sufficient step is searched. Fixed rows and columns are in place already
// and cause no scrolling.
void FlexGrid::EnsureVisible(int row, int col) {
  // The first scrolled index, from the current one on, that shows item i
  // whole in a view of `room` pixels past the fixed part: the least first
  // <= i - fixed with start(i + 1) - start(fixed + first) <= room. An item
  // wider than the view never fits and scrolls as far as the bar goes.
  const auto firstFor = [](int i, int fixed, int current, int maximum, int room, auto start) {
    // The condition solved for the start of the first shown item. With columns of 20 pixels, one
    // fixed and room 50, column 4 ends at 100, so the first must start at 50 or later: column 3 at
    // 60, which is position 2.
    const int need = start(i + 1) - room;
    const int last = std::min(i - fixed, maximum);
    // The search begins at the current position, so a cell already shown whole leaves the view
    // where it is.
    int lo = current, hi = last + 1;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (start(fixed + mid) >= need) hi = mid; else lo = mid + 1;
    }
    return lo <= last ? lo : maximum;
  };
  if (col >= fixedCols_ && col < cols_) {
    const int index = col - fixedCols_;
    if (index < leftCol_) {
      horizontalScrollBar()->setValue(index);
    } else if (leftCol_ < horizontalScrollBar()->maximum()) {
      const int room = viewport()->width() - ColLeft(fixedCols_);
      horizontalScrollBar()->setValue(firstFor(col, fixedCols_, leftCol_, horizontalScrollBar()->maximum(), room,
                                               [this](int c) { return ColLeft(c); }));
    }
  }
  if (row >= fixedRows_ && row < Rows()) {
    const int index = row - fixedRows_;
    if (index < topRow_) {
      verticalScrollBar()->setValue(index);
    } else if (topRow_ < verticalScrollBar()->maximum()) {
      const int room = viewport()->height() - RowTop(fixedRows_);
      verticalScrollBar()->setValue(firstFor(row, fixedRows_, topRow_, verticalScrollBar()->maximum(), room,
                                             [this](int r) { return RowTop(r); }));
    }
  }
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// ---------------------------------------------------------------- current cell, editing

void FlexGrid::ClampCurrent() {
  // Moves the current cell back into the part of the grid that is not fixed. The lower limit is
  // itself held to the last row, since std::clamp needs limits in order: 3 rows that are all fixed
  // give 2 to 2, and an empty grid gives 0 to 0.
  const int row = std::clamp(row_, std::min(fixedRows_, std::max(0, Rows() - 1)), std::max(0, Rows() - 1));
  const int col = std::clamp(col_, std::min(fixedCols_, std::max(0, cols_ - 1)), std::max(0, cols_ - 1));
  if (row != row_ || col != col_) {
    row_ = row;
    col_ = col;
    emit RowColChange();
  }
}

// Makes a cell current and scrolls to it. A fixed cell or one outside the grid is refused without
// a signal, and choosing the same cell again scrolls to it but emits nothing.
void FlexGrid::SetCurrentCell(int row, int col) {
  if (!Valid(row, col) || row < fixedRows_ || col < fixedCols_) return;
  // The running edit is stored first, in the cell it was started in, which editRow_ and editCol_
  // remember apart from the current cell.
  if (IsEditing()) CommitEdit();
  const bool moved = row != row_ || col != col_;
  row_ = row;
  col_ = col;
  EnsureVisible(row, col);
  viewport()->update();
  if (moved) emit RowColChange();
}

void FlexGrid::SetEditable(bool editable) {
  if (!editable && IsEditing()) CommitEdit();
  editable_ = editable;
}

bool FlexGrid::IsEditing() const { return editRow_ >= 0; }

// Opens the editor over the current cell. A given text replaces the cell's text, with the cursor
// after it so that typing goes on; without one the old text is shown selected. Nothing happens in
// a grid that is not editable or on a fixed cell.
void FlexGrid::StartEdit(const std::optional<QString>& replaceWith) {
  if (!editable_ || !Valid(row_, col_) || row_ < fixedRows_ || col_ < fixedCols_) return;
  // Scrolling comes first, because CellRect is empty for a cell scrolled out of view and the
  // editor would get no room.
  EnsureVisible(row_, col_);
  editRow_ = row_;
  editCol_ = col_;
  editor_->setFont(font());
  editor_->setGeometry(CellRect(row_, col_).adjusted(1, 1, -1, -1));
  editor_->setAlignment(CellAlignment(row_, col_) & Qt::AlignHorizontal_Mask);
  if (replaceWith) {
    editor_->setText(*replaceWith);
    editor_->deselect();
    editor_->setCursorPosition(static_cast<int>(replaceWith->size()));
  } else {
    editor_->setText(TextMatrix(row_, col_));
    editor_->selectAll();
  }
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
}

// Stores the editor's text and closes it. AfterEdit is emitted even when the text did not change.
void FlexGrid::CommitEdit() {
  // Hiding the focused editor can raise editingFinished again and lead back here; this guard keeps
  // one edit from being stored twice.
  if (!IsEditing() || committing_) return;
  committing_ = true;
  const int row = editRow_, col = editCol_;
  editRow_ = editCol_ = -1;
  // Asked before hiding, which takes the focus away. The grid takes the focus only if the editor
  // had it, so a commit caused by a click elsewhere does not pull it back.
  const bool hadFocus = editor_->hasFocus();
  SetTextMatrix(row, col, editor_->text());
  editor_->hide();
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  committing_ = false;
  // Emitted last, when the editor is closed and the guard lifted, so that a handler may read the
  // new text or start another edit.
  emit AfterEdit(row, col);
}

void FlexGrid::CancelEdit() {
  if (!IsEditing()) return;
  // Cleared before the editor is hidden: the loss of focus raises editingFinished, and CommitEdit
  // would otherwise store the text being thrown away.
  editRow_ = editCol_ = -1;
  const bool hadFocus = editor_->hasFocus();
  editor_->hide();
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  viewport()->update();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      CancelEdit();
      return true;
    }
    // Enter ends the edit here, so that it does not reach the grid and open
    // the cell again.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      CommitEdit();
      return true;
    }
    // Up and Down store the edit and then move the current cell as they do in the grid. Left and
    // Right are not caught and move the cursor within the text.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      CommitEdit();
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

bool FlexGrid::focusNextPrevChild(bool next) {
  // Stores the edit before Tab moves the focus on.
  if (IsEditing()) CommitEdit();
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  if (IsEditing()) CommitEdit();
  // A grid that takes no focus (a display-only table) stays without it.
  if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  const auto [row, col] = CellAt(event->position().toPoint());
  // A miss comes back as -1 and fails these tests too, since the fixed counts are not negative.
  if (row >= fixedRows_ && col >= fixedCols_) SetCurrentCell(row, col);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [row, col] = CellAt(event->position().toPoint());
  // The first press of the double click has normally made the cell current. A fixed cell or empty
  // ground does not match and opens nothing.
  if (row == row_ && col == col_) StartEdit();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // The target is held at the first cell that is not fixed or at the last one, so at the border
    // the key is used up without a move.
    case Qt::Key_Left: SetCurrentCell(row_, std::max(fixedCols_, col_ - 1)); return;
    case Qt::Key_Right: SetCurrentCell(row_, std::min(cols_ - 1, col_ + 1)); return;
    case Qt::Key_Up: SetCurrentCell(std::max(fixedRows_, row_ - 1), col_); return;
    case Qt::Key_Down: SetCurrentCell(std::min(Rows() - 1, row_ + 1), col_); return;
    case Qt::Key_Home: SetCurrentCell(row_, fixedCols_); return;
    case Qt::Key_End: SetCurrentCell(row_, cols_ - 1); return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (editable_) {
        StartEdit();
        return;
      }
      break;
    default: break;
  }
  const QString text = event->text();
  // A printable key opens the editor with that character in place of the old text. Ctrl and Alt
  // combinations are passed on, so that they can serve as shortcuts.
  if (editable_ && !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    StartEdit(text);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The focus frame is drawn only while the grid has the focus, so gaining or losing it needs a
  // repaint.
  viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// Tells whether a text would show uncut in a cell of this size in pixels, in the cell's own
// weight. An empty text fits in any size.
bool FlexGrid::TextWholeIn(const Cell& cell, int width, int height) const {
  if (cell.text.isEmpty()) return true;
  QFont f = font();
  f.setBold(cell.bold);
  const QRect room = QRect(0, 0, width, height).adjusted(kTextPad, 0, -kTextPad, 0);
  // As the paint decides: whole on one line, else broken at its spaces.
  const qreal advance = QFontMetricsF(f).horizontalAdvance(cell.text);
  return advance <= room.width() || !WrapRect(QFontMetrics(f), cell.text, advance, room).isEmpty();
}

// Gives the place for a wrapped text. An empty rectangle means it goes on one line: wrapping is
// off, the text is not wider than the room, or it does not fit even when broken.
QRect FlexGrid::WrapRect(const QFontMetrics& metrics, const QString& text, qreal advance, const QRect& room) const {
  return wordWrap_ && qRound(advance) > room.width() ? WrappedTextRect(metrics, text, room) : QRect();
}

bool FlexGrid::CellTextWhole(int row, int col) const {
  const Cell* cell = At(row, col);
  return !cell || TextWholeIn(*cell, ColPx(col), RowPx(row));
}

// Gives the smallest column width in twips that shows the text uncut at the row's present height,
// or 0 for an empty cell. A text 80.3 pixels wide needs 81 + 4 = 85 pixels on one line; with
// wrapping on, the search looks for less.
int FlexGrid::CellTextWidthNeeded(int row, int col) const {
  const Cell* cell = At(row, col);
  if (!cell || cell->text.isEmpty()) return 0;
  QFont f = font();
  f.setBold(cell->bold);
  // One line always fits at this width; a wrapped text may fit narrower.
  int high = static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(cell->text))) + 2 * kTextPad;
  int low = 2 * kTextPad + 1;
  const int height = RowPx(row);
  while (wordWrap_ && low < high) {
    const int mid = (low + high) / 2;
    // high stays a width that fits and low - 1 one taken as too narrow, so the two meet at the
    // answer.
    if (TextWholeIn(*cell, mid, height)) high = mid;
    else low = mid + 1;
  }
  return static_cast<int>(PixelsToTwips(high));
}

// Widens a column to its longest text and does not narrow it. It looks at every row, so cells of
// this column still pending are fetched from the server.
void FlexGrid::WidenColumnToText(int col) {
  if (col < 0 || col >= cols_) return;
  int width = ColWidth(col);
  for (int r = 0; r < Rows(); ++r) width = std::max(width, CellTextWidthNeeded(r, col));
  if (width != ColWidth(col)) SetColWidth(col, width);
}

// ---------------------------------------------------------------- painting

void FlexGrid::paintEvent(QPaintEvent*) {
  // Only the rows and columns in view are looked at, so a grid of thousands
  // of rows or columns paints as fast as one that fits.
  const std::vector<int> rows = ShownRows();
  const std::vector<int> cols = ShownCols();
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), backBkg_);
  // Must come before the cells are painted, as PaintCellText trusts a width already measured.
  ForgetTextWidthsAfterFontChange();
  PaintCells(p, rows, cols);
  // Cell borders over the grid lines, then the outlines over both.
  PaintCellBorders(p, rows, cols);
  PaintCellEdges(p, rows, cols);
  PaintOutlines(p);
  PaintFocusFrame(p);
}

void FlexGrid::ForgetTextWidthsAfterFontChange() const {
  if (font() == measuredFont_) return;
  // Served rows not yet made have no cells and cost nothing here.
  for (const std::vector<Cell>& row : cells_)
    for (const Cell& cell : row) cell.textWidth = -1;
  measuredFont_ = font();
}

void FlexGrid::PaintCells(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols) const {
  const QFont plain = font();
  QFont bold = plain;
  bold.setBold(true);
  for (int r : rows) {
    for (int c : cols) {
      const QRect rect = CellRect(r, c);
      if (rect.isEmpty() || rect.left() > viewport()->width() || rect.top() > viewport()->height()) continue;
      // Served text is often fetched here, when its cell first comes into view.
      const Cell& cell = Resolved(r, c);
      const bool fixed = r < fixedRows_ || c < fixedCols_;
      p.fillRect(rect, CellBackColor(r, c));
      if (!cell.picture.isNull()) PaintCellPicture(p, cell, rect);
      // The text of the cell under edit is left out, since the editor shows its own over it.
      if (!cell.text.isEmpty() && !(r == editRow_ && c == editCol_)) {
        p.setFont(cell.bold ? bold : plain);
        PaintCellText(p, cell, rect, static_cast<int>(CellAlignment(r, c)));
      }
      if (cell.gridLines) {
        // The right and bottom one-pixel lines, filled: the same pixels as
        // lines drawn with a one-pixel pen, at a fraction of the cost.
        const QColor& line = fixed ? kFixedLineColor : kGridLineColor;
        p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), line);
        p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), line);
      }
    }
  }
}

void FlexGrid::PaintCellPicture(QPainter& p, const Cell& cell, const QRect& rect) {
  const QRect room = rect.adjusted(2, 2, -2, -2);
  QSize size = cell.picture.size();
  // The picture is shrunk or enlarged to the room with its proportions kept, then centred. A
  // square picture in a room of 40 by 20 becomes 20 by 20 and starts 10 pixels in.
  size.scale(room.size(), Qt::KeepAspectRatio);
  const QRect target(room.left() + (room.width() - size.width()) / 2,
                     room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(target, cell.picture);
}

// Draws the text wrapped, whole on one line, or cut with an ellipsis. The caller must have set the
// painter's font to the cell's weight, because the text is measured with it and the width is kept
// for later paints.
void FlexGrid::PaintCellText(QPainter& p, const Cell& cell, const QRect& rect, int align) const {
  p.setPen(cell.fore ? *cell.fore : QColor(Qt::black));
  const QRect textRect = rect.adjusted(kTextPad, 0, -kTextPad, 0);
  if (cell.textWidth < 0) cell.textWidth = QFontMetricsF(p.fontMetrics()).horizontalAdvance(cell.text);
  // A text that fits is drawn whole: eliding it would measure it again
  // only to give it back unchanged.
  const bool fits = cell.textWidth <= textRect.width();
  const QRect wrapped = WrapRect(p.fontMetrics(), cell.text, cell.textWidth, textRect);
  if (!wrapped.isEmpty()) {
    p.drawText(wrapped, align | Qt::TextWordWrap, cell.text);
  } else {
    const QString shown =
        fits ? cell.text : p.fontMetrics().elidedText(cell.text, Qt::ElideRight, textRect.width());
    p.drawText(textRect, align, shown);
  }
}

void FlexGrid::PaintCellBorders(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols) const {
  for (int r : rows) {
    for (int c : cols) {
      const QRect rect = CellRect(r, c);
      if (rect.isEmpty()) continue;
      const Cell& cell = Resolved(r, c);
      if (cell.borderWidth <= 0) continue;
      // The frame lies inside the cell, so neighbouring cells do not paint over it in this pass.
      FillFrame(p, rect, cell.borderWidth, cell.borderColor);
    }
  }
}

void FlexGrid::PaintCellEdges(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols) const {
  for (int r : rows) {
    for (int c : cols) {
      const QRect rect = CellRect(r, c);
      if (rect.isEmpty()) continue;
      const Cell& cell = Resolved(r, c);
      const auto& e = cell.edges;
      const QColor& color = cell.edgeColor;
      // Edges with width 0 or -1 draw nothing. The strips lie inside the cell, so two neighbours
      // with a line on their common side show both, side by side.
      if (e[0] > 0) p.fillRect(QRect(rect.left(), rect.top(), e[0], rect.height()), color);
      if (e[1] > 0) p.fillRect(QRect(rect.left(), rect.top(), rect.width(), e[1]), color);
      if (e[2] > 0) p.fillRect(QRect(rect.right() - e[2] + 1, rect.top(), e[2], rect.height()), color);
      if (e[3] > 0) p.fillRect(QRect(rect.left(), rect.bottom() - e[3] + 1, rect.width(), e[3]), color);
    }
  }
}

void FlexGrid::PaintOutlines(QPainter& p) const {
  const int lastShown = LastShownCol();
  for (const Outline& o : outlines_) {
    if (!Valid(o.row1, o.col1)) continue;
    // Columns past the view's edge add nothing to what shows.
    const int row2 = std::min(o.row2, Rows() - 1), col2 = std::min({o.col2, cols_ - 1, lastShown});
    // The bounding box of the range's cells that are not scrolled out and
    // not of size 0: the first and last such row and column bound it.
    const auto span = [](int from, int to, int fixed, int first, auto at, auto size) -> std::pair<int, int> {
      int lo = -1, hi = -1;
      for (int i = from; i <= to; ++i) {
        // Jumps over the scrolled-off items at once. With 2 fixed columns and the first scrolled
        // one at 4, a range of 2 to 3 jumps to 4, passes its end and is not drawn.
        if (i >= fixed && i < first) i = first;
        if (i > to) break;
        if (size(i) > 0) { lo = i; break; }
      }
      for (int i = to; i >= from && lo >= 0; --i) {
        // Coming from the other end, the jump leads to the last fixed item. A range of 1 to 3 in
        // the same grid goes from 3 to 1, and the outline closes around column 1 alone.
        if (i >= fixed && i < first) i = fixed - 1;
        if (i < from) break;
        if (size(i) > 0) { hi = i; break; }
      }
      if (lo < 0 || hi < 0) return {0, -1};
      // The second value is one past the last pixel, so the difference of the two is the size; {0,
      // -1} for nothing visible fails the test below.
      return {at(lo), at(hi) + size(hi)};
    };
    const auto [y1, y2] = span(o.row1, row2, fixedRows_, fixedRows_ + topRow_, [this](int r) { return RowY(r); },
                               [this](int r) { return RowPx(r); });
    const auto [x1, x2] = span(o.col1, col2, fixedCols_, fixedCols_ + leftCol_, [this](int c) { return ColX(c); },
                               [this](int c) { return ColPx(c); });
    if (y2 <= y1 || x2 <= x1) continue;
    FillFrame(p, QRect(x1, y1, x2 - x1, y2 - y1), o.width, o.color);
  }
}

void FlexGrid::PaintFocusFrame(QPainter& p) const {
  if (!hasFocus() || IsEditing() || row_ < fixedRows_ || col_ < fixedCols_) return;
  const QRect rect = CellRect(row_, col_);
  if (rect.isEmpty()) return;
  p.setPen(QPen(kFocusColor, 2));
  p.setBrush(Qt::NoBrush);
  // Drawn one pixel inwards so that the two-pixel pen stays within the cell.
  p.drawRect(rect.adjusted(1, 1, -1, -1));
}

}  // namespace rafton::platform

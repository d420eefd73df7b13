#include "sparam/ui_tabular_listing.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "sparam/ui_plot_colours.h"

namespace rafton::sparam {

namespace {

constexpr int kRowHeight = 285;      // twips
constexpr int kMinColWidth = 1005;   // twips
constexpr int kTextRoom = 14;        // pixels beside the widest text of a column

// Text widths of one font, each distinct text measured once. Where the
// font's digits all have one advance (as in the fonts a table uses), every
// digit stands for 0, so the thousands of numbers of a column in one pattern
// are one measurement.
class TextWidths {
 public:
  explicit TextWidths(const QFont& font) : metrics_(font) {
    const int zero = metrics_.horizontalAdvance(QLatin1Char('0'));
    for (char d = '1'; d <= '9'; ++d)
      if (metrics_.horizontalAdvance(QLatin1Char(d)) != zero) sameDigits_ = false;
  }
  bool SameDigits() const { return sameDigits_; }
  int Of(const std::string& text) {
    std::string key = sameDigits_ ? DigitShape(text) : text;
    auto it = widths_.find(key);
    if (it == widths_.end()) it = widths_.emplace(key, metrics_.horizontalAdvance(QString::fromStdString(text))).first;
    return it->second;
  }

 private:
  QFontMetrics metrics_;
  bool sameDigits_ = true;
  std::unordered_map<std::string, int> widths_;
};

// The listing's data cells, made as the grid first needs each. Data cells are
// never bold.
class ListingCells : public rafton::platform::CellServer {
 public:
  explicit ListingCells(std::shared_ptr<const TabularListing> listing) : listing_(std::move(listing)) {}
  rafton::platform::ServedCell Serve(int row, int col) const override {
    const TabularCellText cell = listing_->At(row, col);
    return {QString::fromStdString(cell.text), ColorOfNumber(cell.backColor), ColorOfNumber(cell.foreColor)};
  }

 private:
  std::shared_ptr<const TabularListing> listing_;
};

// The widest data text of column c: of the first text of each digit shape,
// which in row order are where a measurement of every text would first meet
// each shape; in a font whose digits differ, of every text.
int WidestDataText(const TabularListing& t, int c, TextWidths& widths) {
  int widest = 0;
  if (widths.SameDigits()) {
    for (int r : t.Data[static_cast<std::size_t>(c)].shapeRows) widest = std::max(widest, widths.Of(t.At(r, c).text));
  } else {
    for (int r = kTabularHeadingRows; r < t.Rows; ++r) widest = std::max(widest, widths.Of(t.At(r, c).text));
  }
  return widest;
}

void WriteCells(rafton::platform::FlexGrid& grid, const std::shared_ptr<const TabularListing>& listing) {
  const TabularListing& t = *listing;
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetCols(t.Cols);
  // The heading rows are the grid's own; the data rows are made as they come
  // into view, the earlier listing's dropped with them.
  const int headingRows = std::min(t.Rows, kTabularHeadingRows);
  grid.SetRows(headingRows);
  grid.AppendServedRows(t.Rows - headingRows, std::make_shared<ListingCells>(listing));
  if (t.Rows < 1 || t.Cols < 1) return;
  const int lastRow = t.Rows - 1, lastCol = t.Cols - 1;
  grid.SetRangeBold(0, 0, lastRow, lastCol, false);
  grid.SetRangeEdgeBorders(0, 0, lastRow, lastCol, Qt::black, 0, 0, 0, 0, 0, 0);

  const QFont plain = grid.font();
  QFont bold = plain;
  bold.setBold(true);
  TextWidths plainWidths(plain), boldWidths(bold);
  for (int c = 0; c < t.Cols; ++c) {
    grid.SetColAlignment(c, Qt::AlignCenter);
    int widest = 0;
    for (int r = 0; r < headingRows; ++r) {
      const TabularCellText cell = t.At(r, c);
      grid.SetTextMatrix(r, c, QString::fromStdString(cell.text));
      grid.SetCellBackColor(r, c, ColorOfNumber(cell.backColor));
      grid.SetCellForeColor(r, c, ColorOfNumber(cell.foreColor));
      if (cell.bold) grid.SetRangeBold(r, c, r, c, true);
      widest = std::max(widest, (cell.bold ? boldWidths : plainWidths).Of(cell.text));
    }
    if (static_cast<std::size_t>(c) < t.Data.size()) widest = std::max(widest, WidestDataText(t, c, plainWidths));
    grid.SetColWidth(c, std::max(kMinColWidth, static_cast<int>(rafton::platform::PixelsToTwips(widest + kTextRoom))));
    if (t.SeparatorRight[static_cast<std::size_t>(c)])
      grid.SetRangeEdgeBorders(0, c, lastRow, c, Qt::black, -1, -1, kSeparatorWidth, -1, -1, -1);
  }
  for (int r = 0; r < t.Rows; ++r) grid.SetRowHeight(r, kRowHeight);
  // The headings and the frequencies stay in view while the rest scrolls.
  grid.SetFixedRows(std::min(2, t.Rows - 1));
  grid.SetFixedCols(t.Cols > 1 ? 1 : 0);
}

}  // namespace

void SetUpTabularGrid(rafton::platform::FlexGrid& grid) {
  grid.SetEditable(false);
  grid.setFocusPolicy(Qt::NoFocus);
  grid.SetBorder(true);
  grid.SetBackColorBkg(Qt::white);
  grid.SetBackColorFixed(Qt::white);
}

void WriteTabularListing(rafton::platform::FlexGrid& grid, std::shared_ptr<const TabularListing> t) {
  // Tens of thousands of cells: the grid repaints and sizes its scroll bars
  // once, at the end, not after each of them.
  const bool redraw = grid.Redraw();
  grid.SetRedraw(false);
  WriteCells(grid, t);
  grid.SetRedraw(redraw);
}

DisplayOutcome ListTabular(const DisplayRun& run, rafton::platform::FlexGrid& grid,
                           const std::array<long, NumDataSets + 1>& dataSetColor) {
  const auto listing = std::make_shared<const TabularListing>(BuildTabularListing(run, dataSetColor));
  WriteTabularListing(grid, listing);
  if (listing->Failed && rafton::DevMode) rafton::MsgBox(listing->ErrorText);
  return listing->Outcome;
}

}  // namespace rafton::sparam

#include "sparam/tabular_listing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/utf8_text.h"
#include "sparam/network.h"

namespace rafton::sparam {

namespace {

// An index outside the table or the data, as the listing's trap reports it.
[[noreturn]] void Fail() { throw RuntimeFailure(kSubscriptOutOfRange); }

// ---- digit shapes without texts ---------------------------------------------
//
// A column is as wide as its widest text, and in the table's fonts every digit
// has one advance: the widest text is the widest digit shape. The shape of a
// number in a pattern "###0.00" is its sign and its count of integer digits
// (or, past the 15 a double carries, FormatValue's scientific form and the
// digits of its exponent), and these follow from the value alone except within
// a hair of a rounding boundary (9.995 shows "10.00"): there the text is made.

// How close to a boundary, relatively, a value's shape is taken from its text
// instead: far wider than FormatValue's rounding to 15 digits, so that outside
// it the value and its rounded digits lie on one side of the boundary. A value
// inside it costs only the making of its text.
constexpr double kShapeBoundaryBand = 1e-9;
constexpr int kMostFixedDigits = 15;

struct NumberShape {
  bool exact = false;  // too near a boundary to tell: the text must be made
  bool minus = false;
  // The integer digits, 1 ... 15; 17 and 18: the scientific form with two and
  // three exponent digits.
  int digits = 1;
  int decimals = 0;
};

// The decimals of a pattern "###0" or "###0.0…0"; -1 for any other pattern.
int PlainPatternDecimals(const char* pattern) {
  if (std::strncmp(pattern, "###0", 4) != 0) return -1;
  const char* rest = pattern + 4;
  if (*rest == '\0') return 0;
  if (*rest != '.') return -1;
  int decimals = 0;
  for (++rest; *rest == '0'; ++rest) ++decimals;
  return *rest == '\0' ? decimals : -1;
}

// Where a shape changes, for a number of decimals: the least magnitude that
// shows a minus (half a unit of the last decimal), the least with k + 1
// integer digits (10^k less that half), and the least whose scientific form
// has a three-digit exponent.
struct ShapeBoundaries {
  double minus = 0.0;
  std::array<double, kMostFixedDigits + 1> digits{};  // digits[k], k = 1 ... 15
  double threeDigitExponent = 0.0;
};

const ShapeBoundaries& BoundariesOf(int decimals) {
  static const std::array<ShapeBoundaries, 16> table = [] {
    std::array<ShapeBoundaries, 16> all{};
    for (std::size_t d = 0; d < all.size(); ++d) {
      const double half = 0.5 * std::pow(10.0, -static_cast<double>(d));
      all[d].minus = half;
      for (int k = 1; k <= kMostFixedDigits; ++k)
        all[d].digits[static_cast<std::size_t>(k)] = std::pow(10.0, k) - half;
      all[d].threeDigitExponent = (10.0 - half) * 1e99;
    }
    return all;
  }();
  return table[static_cast<std::size_t>(std::clamp(decimals, 0, 15))];
}

bool NearBoundary(double magnitude, double boundary) {
  return std::fabs(magnitude - boundary) <= kShapeBoundaryBand * boundary;
}

NumberShape ShapeOfNumber(double value, int decimals) {
  NumberShape shape;
  shape.decimals = decimals;
  if (decimals < 0 || decimals > 15 || !std::isfinite(value)) {
    shape.exact = true;
    return shape;
  }
  const ShapeBoundaries& b = BoundariesOf(decimals);
  const double a = std::fabs(value);
  shape.minus = value < 0.0 && a >= b.minus;
  int k = 1;
  while (k <= kMostFixedDigits && a >= b.digits[static_cast<std::size_t>(k)]) ++k;
  shape.exact = NearBoundary(a, b.minus) || (k > 1 && NearBoundary(a, b.digits[static_cast<std::size_t>(k - 1)])) ||
                (k <= kMostFixedDigits && NearBoundary(a, b.digits[static_cast<std::size_t>(k)]));
  if (k <= kMostFixedDigits) {
    shape.digits = k;
  } else {
    shape.digits = a >= b.threeDigitExponent ? 18 : 17;
    shape.exact = shape.exact || NearBoundary(a, b.threeDigitExponent);
  }
  return shape;
}

NumberShape ShapeOfNumber(double value, const char* pattern) {
  return ShapeOfNumber(value, PlainPatternDecimals(pattern));
}

std::string ShapeText(const NumberShape& shape, const std::string& decimalSep) {
  std::string text = shape.minus ? "-" : "";
  const bool scientific = shape.digits > kMostFixedDigits;
  text.append(scientific ? 1 : static_cast<std::size_t>(shape.digits), '0');
  if (shape.decimals > 0) {
    text += decimalSep.empty() ? std::string(".") : decimalSep;
    text.append(static_cast<std::size_t>(shape.decimals), '0');
  }
  if (scientific) {
    text += "E+";
    text.append(static_cast<std::size_t>(shape.digits - kMostFixedDigits), '0');
  }
  return text;
}

// The first row of each shape of a column, its shapes told apart by a code:
// texts of one code have one digit shape (two codes may share a shape, which
// only measures one text more).
class FirstRowsOfShapes {
 public:
  explicit FirstRowsOfShapes(std::vector<int>& rows) : rows_(rows) { rows_.clear(); }

  // A number shape, with a second one (0 for none) and a marker.
  static std::uint64_t NumberCode(const NumberShape& shape) {
    return static_cast<std::uint64_t>(shape.decimals) << 6 | static_cast<std::uint64_t>(shape.minus) << 5 |
           static_cast<std::uint64_t>(shape.digits);
  }
  // A text of its own (a word, a marker, a shape made from the text): one
  // code per distinct pointer or text.
  std::uint64_t WordCode(const char* word) { return kWordBit | IndexOf(words_, word); }
  // A marker after a number: bits above the numbers', never 0.
  std::uint64_t MarkerCode(const char* marker) { return (IndexOf(words_, marker) + 1) << 32; }
  std::uint64_t TextCode(std::string shape) { return kTextBit | IndexOf(texts_, std::move(shape)); }

  void Add(std::uint64_t code, long p) {
    if (code == last_) return;
    last_ = code;
    if (std::find(codes_.begin(), codes_.end(), code) != codes_.end()) return;
    codes_.push_back(code);
    rows_.push_back(static_cast<int>(kTabularHeadingRows + p));
  }

 private:
  static constexpr std::uint64_t kWordBit = std::uint64_t{1} << 62;
  static constexpr std::uint64_t kTextBit = std::uint64_t{1} << 61;
  template <class T, class U>
  static std::uint64_t IndexOf(std::vector<T>& list, U&& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) it = list.insert(list.end(), std::forward<U>(item));
    return static_cast<std::uint64_t>(it - list.begin());
  }

  std::vector<int>& rows_;
  std::vector<std::uint64_t> codes_;
  std::uint64_t last_ = ~std::uint64_t{0};
  std::vector<const char*> words_;
  std::vector<std::string> texts_;
};

// The rows of the frequency column's first shapes.
std::vector<int> FrequencyShapeRows(const std::vector<float>& freqs, const std::string& decimalSep) {
  std::vector<int> rows;
  FirstRowsOfShapes first(rows);
  const int decimals = PlainPatternDecimals(kFreqFormat);
  for (std::size_t p = 0; p < freqs.size(); ++p) {
    const NumberShape shape = ShapeOfNumber(freqs[p], decimals);
    first.Add(shape.exact ? first.TextCode(DigitShape(FormatValue(freqs[p], kFreqFormat, decimalSep)))
                          : FirstRowsOfShapes::NumberCode(shape),
              static_cast<long>(p));
  }
  return rows;
}

// The rows of a data column's first shapes, over its points up to the first
// it has no cell at; gives the number of points with cells.
long ShapesOfColumn(const TabularColumn& column, const Network& net, long points, double txILOffset,
                    const std::string& decimalSep, std::vector<int>& shapeRows) {
  FirstRowsOfShapes first(shapeRows);
  // The decimals of the last pattern seen: a column keeps to one or two.
  const char* lastPattern = nullptr;
  int lastDecimals = -1;
  const auto decimalsOf = [&](const char* pattern) {
    if (pattern != lastPattern) {
      lastPattern = pattern;
      lastDecimals = PlainPatternDecimals(pattern);
    }
    return lastDecimals;
  };
  const std::size_t done = ForEachTabularCellParts(
      column, net, static_cast<std::size_t>(points), txILOffset, [&](std::size_t p, const CellTextParts& parts) {
        if (parts.word) {
          first.Add(first.WordCode(parts.word), static_cast<long>(p));
          return;
        }
        const NumberShape shape = ShapeOfNumber(parts.number, decimalsOf(parts.pattern));
        NumberShape second;
        if (parts.second) second = ShapeOfNumber(*parts.second, PlainPatternDecimals(parts.secondPattern));
        if (shape.exact || second.exact) {
          first.Add(first.TextCode(DigitShape(CellPartsText(parts, decimalSep))), static_cast<long>(p));
          return;
        }
        std::uint64_t code = FirstRowsOfShapes::NumberCode(shape);
        if (parts.second) code |= (FirstRowsOfShapes::NumberCode(second) | 1u << 11) << 12;
        if (*parts.marker) code |= first.MarkerCode(parts.marker);
        first.Add(code, static_cast<long>(p));
      });
  return static_cast<long>(done);
}

}  // namespace

TabularCellText TabularListing::At(int row, int col) const {
  if (row < 0 || row >= Rows || col < 0 || col >= Cols) Fail();
  const auto c = static_cast<std::size_t>(col);
  if (row < kTabularHeadingRows) {
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(Cols) + c;
    return at < Headings.size() ? Headings[at] : TabularCellText{};
  }
  const long p = row - kTabularHeadingRows;
  if (c >= Data.size() || p >= Data[c].points) return {};
  if (col == 0) return {FormatValue(Freqs[static_cast<std::size_t>(p)], kFreqFormat, DecimalSep)};
  const DataColumn& data = Data[c];
  std::optional<DerivedCell> cell =
      TabularCell(*data.column, *data.net, static_cast<std::size_t>(p), TxILOffset, DecimalSep);
  if (!cell) return {};
  return {std::move(cell->text), cell->backColor};
}

long ReadableTextColor(long backColor) {
  const long r = backColor & 0xFF, g = (backColor >> 8) & 0xFF, b = (backColor >> 16) & 0xFF;
  // Perceived brightness (ITU-R BT.601 weights), 0 ... 255000.
  const long brightness = 299 * r + 587 * g + 114 * b;
  return brightness < 140000 ? RgbColor(255, 255, 255) : RgbColor(0, 0, 0);
}

std::string DataSetLabel(int n, const std::string& fileTitle) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on the
  // chain of operator+ that begins with a literal.
  std::string label = " ";
  label += std::to_string(n);
  label += ": ";
  label += Utf8Prefix(fileTitle, 6);
  return label;
}

std::string DigitShape(std::string text) {
  for (char& ch : text)
    if (ch >= '1' && ch <= '9') ch = '0';
  return text;
}

std::string NumberDigitShape(double value, const char* pattern, const std::string& decimalSep) {
  const NumberShape shape = ShapeOfNumber(value, pattern);
  return shape.exact ? DigitShape(FormatValue(value, pattern, decimalSep)) : ShapeText(shape, decimalSep);
}

TabularListing BuildTabularListing(const DisplayRun& run, const std::array<long, NumDataSets + 1>& dataSetColor) {
  TabularListing t;
  t.Outcome = StartDisplay(run);
  t.TxILOffset = static_cast<double>(run.TxILOffset);
  t.DecimalSep = run.DecimalSep;
  try {
    if (!run.Slots || !run.Grid) Fail();
    const SnpSlots& slots = *run.Slots;
    const AnalysisGridData& data = *run.Grid;
    const FrequencyGrid& grid = data.Grid;
    const bool single = grid.SingleFreqGrid == kFlagTrue;
    // A single frequency is held as three equal points but is one row.
    const long points = single ? 1 : grid.GridLast;

    t.Cols = run.NumParams * run.NumChecked + 1;
    t.Rows = single ? 3 : grid.GridLast + 2;
    if (t.Cols < 1 || t.Rows < 2) Fail();
    const auto cols = static_cast<std::size_t>(t.Cols);
    t.Headings.assign(kTabularHeadingRows * cols, TabularCellText{});
    t.Data.assign(cols, TabularListing::DataColumn{});
    t.SeparatorRight.assign(cols, false);
    const auto heading = [&t, cols](int row, int col) -> TabularCellText& {
      if (col < 0 || col >= t.Cols) Fail();
      return t.Headings[static_cast<std::size_t>(row) * cols + static_cast<std::size_t>(col)];
    };
    heading(0, 0) = {kFreqHeader, kCellWhite, true};
    heading(1, 0).text = kFreqUnitHeader;
    t.Freqs.resize(static_cast<std::size_t>(points));
    for (long p = 0; p < points; ++p) t.Freqs[static_cast<std::size_t>(p)] = static_cast<float>(grid.GridFreq[p]);
    t.Data[0].points = points;
    t.Data[0].shapeRows = FrequencyShapeRows(t.Freqs, t.DecimalSep);

    // The networks of the listed sets, built when first needed.
    std::array<std::shared_ptr<const Network>, NumDataSets + 1> nets;
    const auto networkOf = [&](int n) -> const std::shared_ptr<const Network>& {
      if (!nets[n]) {
        std::optional<Network> net = NetworkFromGrid(slots, data, n);
        if (!net || static_cast<long>(net->size()) < points) Fail();
        nets[n] = std::make_shared<const Network>(std::move(*net));
      }
      return nets[n];
    };

    int cursor = 0;
    for (int k = 0; k < run.NumParams; ++k) {
      const std::string& key = run.ParamKeys.at(static_cast<std::size_t>(k));
      const TabularColumn* column = FindTabularColumn(key);
      if (!column) continue;
      t.SeparatorRight.at(static_cast<std::size_t>(cursor)) = true;
      for (int n = 1; n <= NumDataSets; ++n) {
        const SnpDataSet& set = slots.DataSets[n];
        if (!t.Outcome.Shown(n)) continue;
        if (column->noise && set.HasNoise != kFlagTrue) continue;
        const int c = cursor + 1;
        if (c >= t.Cols) Fail();
        TabularCellText& label = heading(1, c);
        label.text = DataSetLabel(n, set.FileTitle);
        label.backColor = dataSetColor.at(static_cast<std::size_t>(n));
        label.foreColor = ReadableTextColor(label.backColor);
        TabularListing::DataColumn& cells = t.Data[static_cast<std::size_t>(c)];
        cells.column = column;
        cells.net = networkOf(n);
        // The cells up to the first point the column has none at (a noise
        // key beyond the noise data, a two-port key on a one-port set).
        cells.points = ShapesOfColumn(*column, *cells.net, points, t.TxILOffset, t.DecimalSep, cells.shapeRows);
        if (cells.points < points) Fail();
        heading(0, c).text = column->header;
        cursor = c;
      }
    }
    t.UpdateStatus = t.Outcome.Status.SkipStatusUpdate != kFlagTrue;
    t.Outcome.UpdateStatus = t.UpdateStatus;
  } catch (const RuntimeFailure& f) {
    t.Failed = true;
    t.FailureNumber = f.number();
  } catch (const std::out_of_range&) {
    t.Failed = true;
    t.FailureNumber = kSubscriptOutOfRange;
  }
  if (t.Failed) {
    t.ErrorText = rafton::ErrorText(kTabularErrorPrefix, t.FailureNumber);
    t.Outcome.Fail(t.ErrorText);
  }
  return t;
}

}  // namespace rafton::sparam

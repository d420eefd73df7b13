#include "sparam/tabular_listing.h"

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

}  // namespace

TabularCellText& TabularListing::At(int row, int col) {
  if (row < 0 || row >= Rows || col < 0 || col >= Cols) Fail();
  return Cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(Cols) + static_cast<std::size_t>(col)];
}

const TabularCellText& TabularListing::At(int row, int col) const {
  return const_cast<TabularListing*>(this)->At(row, col);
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

TabularListing BuildTabularListing(const DisplayRun& run, const std::array<long, NumDataSets + 1>& dataSetColor) {
  TabularListing t;
  t.Outcome = StartDisplay(run);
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
    t.Cells.assign(static_cast<std::size_t>(t.Rows) * static_cast<std::size_t>(t.Cols), TabularCellText{});
    t.SeparatorRight.assign(static_cast<std::size_t>(t.Cols), false);
    t.At(0, 0) = {kFreqHeader, kCellWhite, true};
    t.At(1, 0).text = kFreqUnitHeader;
    for (long p = 0; p < points; ++p)
      t.At(static_cast<int>(2 + p), 0).text =
          FormatValue(static_cast<float>(grid.GridFreq[p]), kFreqFormat, run.DecimalSep);

    // The networks of the listed sets, built when first needed.
    std::array<std::optional<Network>, NumDataSets + 1> nets;
    const auto networkOf = [&](int n) -> const Network& {
      if (!nets[n]) {
        nets[n] = NetworkFromGrid(slots, data, n);
        if (!nets[n] || static_cast<long>(nets[n]->size()) < points) Fail();
      }
      return *nets[n];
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
        TabularCellText& label = t.At(1, c);
        label.text = DataSetLabel(n, set.FileTitle);
        label.backColor = dataSetColor.at(static_cast<std::size_t>(n));
        label.foreColor = ReadableTextColor(label.backColor);
        const Network& net = networkOf(n);
        for (long p = 0; p < points; ++p) {
          std::optional<DerivedCell> cell = TabularCell(*column, net, static_cast<std::size_t>(p),
                                                        static_cast<double>(run.TxILOffset), run.DecimalSep);
          if (!cell) Fail();
          t.At(static_cast<int>(2 + p), c) = {std::move(cell->text), cell->backColor, false};
        }
        t.At(0, c).text = column->header;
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

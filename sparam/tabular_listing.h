#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sparam/analyser_views.h"
#include "sparam/derived_params.h"

// The analyser's table: a frequency column and, for every selected key in
// order, one column per listed data set (a data set whose box is checked),
// under two heading rows. ListTabular builds the whole table as a record; the
// window only copies it onto its grid.
//
//   row 0: "Freq" (bold) | the key's header
//   row 1: "(MHz)"       | the data-set label, in the data set's colour
//   row 2 + p: the grid frequency of point p, "###0.000" | the cell of point p
//
// Every key group is closed off from the one before by a separator line (a
// 2-pixel black line on the right edge of the column before it, over all
// rows). Cells that no section writes (the columns left over when a noise key
// skips data sets without noise data) are blank and white.
//
// The record keeps the heading rows as texts and each data column as what
// its cells are made from (the key's column and the data set's network), so
// that a table of 32,767 rows makes only the texts it shows; At makes any
// cell's text as the listing always showed it.
namespace rafton::sparam {

inline constexpr const char* kFreqHeader = "Freq";
inline constexpr const char* kFreqUnitHeader = "(MHz)";
inline constexpr const char* kFreqFormat = "###0.000";
inline constexpr const char* kTabularErrorPrefix = "Error SP16 - ";
// The width of a separator line, pixels.
inline constexpr int kSeparatorWidth = 2;

struct TabularCellText {
  std::string text;
  long backColor = kCellWhite;
  bool bold = false;
  long foreColor = RgbColor(0, 0, 0);
};

// The text colour that reads on a back colour: white on a dark one (the blue,
// red and navy of the data sets), black on a light one.
long ReadableTextColor(long backColor);

// The rows above the data: the headers and the data-set labels.
inline constexpr int kTabularHeadingRows = 2;

struct TabularListing {
  int Rows = 0;
  int Cols = 0;
  // SeparatorRight[c]: column c has the separator line on its right edge.
  std::vector<bool> SeparatorRight;

  // The listing ended at a run-time failure: the cells hold what was written
  // up to it, and ErrorText is "Error SP16 - " with the failure number, two
  // blanks and its description.
  bool Failed = false;
  int FailureNumber = 0;
  std::string ErrorText;
  // The window's status procedure is to run after the grid is written (the
  // normal end).
  bool UpdateStatus = false;
  // The status, PlotSlot and status run the window takes over.
  DisplayOutcome Outcome;

  // What each column's data cells are made from: the frequencies (column 0)
  // or the key's column of a data set's network, over the first points rows
  // (fewer than the grid's where the listing failed part-way; none in a
  // column no section wrote).
  struct DataColumn {
    const TabularColumn* column = nullptr;
    std::shared_ptr<const Network> net;
    long points = 0;
    // The data rows, in order, whose texts are the first of each digit shape
    // (DigitShape) in the column: where a font gives every digit one advance,
    // the widest of them is the widest data text of the column.
    std::vector<int> shapeRows;
  };
  std::vector<DataColumn> Data;  // Cols of them
  std::vector<float> Freqs;      // the frequency of each data row, MHz
  double TxILOffset = 0.0;
  std::string DecimalSep;
  // The heading rows' cells, row by row (kTabularHeadingRows x Cols).
  std::vector<TabularCellText> Headings;

  // The cell at row, col, its text made now; a failure outside the table.
  TabularCellText At(int row, int col) const;
};

// A text with every digit written as 0: texts of one digit shape are equally
// wide in a font whose digits share one advance.
std::string DigitShape(std::string text);

// The digit shape of FormatValue(value, pattern, decimalSep), found without
// making the text in most cases, for the table's patterns: "###0" with any
// number of "0" decimals after a ".".
std::string NumberDigitShape(double value, const char* pattern, const std::string& decimalSep);

// The row-1 label of data set n: a blank, n, ": ", and the first six
// characters of its file title (all of it when shorter): " 2: amp_bi".
std::string DataSetLabel(int n, const std::string& fileTitle);

// ListTabular's table: the keys of run.ParamKeys for the checked data sets
// of the run.
//
// Starts as every display does (StartDisplay: status and the library's error text
// cleared, PlotSlot ranks, all in the record's Outcome). The table has NumParams x NumChecked + 1 columns
// and one data row per shown grid point: GridLast rows for a sweep, one row
// for a single frequency (its three equal points are one frequency). Each key
// is matched exactly with the keys of the tabular tree (FindTabularColumn); a
// key of no column lists nothing. A noise key skips the data sets without
// noise data; every other key lists every checked set.
//
// A failure (a two-port key for a one-port set, a data set that is not on the
// grid, a column beyond the table) ends the listing there: the record keeps
// what was written, and the status lights red with ErrorFlag and the
// "Error SP16 - " text, so that Calculate never shows "Normal" over a table
// that stopped part-way.
TabularListing BuildTabularListing(const DisplayRun& run, const std::array<long, NumDataSets + 1>& dataSetColor);

}  // namespace rafton::sparam

/*
 * Checks the tabular listing from loaded files to finished cells. Fixture tests read Touchstone
 * files into slots, interpolate them onto a shared grid, describe a run of checked sets and keys,
 * build the listing and apply its outcome to the status. Cell contents are mostly compared with
 * those computed directly from a network, so layout and values are tested apart. The remaining
 * tests work without files: they compare cells made in parts with cells made whole, and digit
 * shapes found from numbers with shapes taken from formatted text.
 */
#include "sparam/tabular_listing.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "library/number_format.h"
#include "library/shared_state.h"
#include "sparam/derived_params.h"
#include "sparam/grid_interpolation.h"
#include "sparam/network.h"
#include "sparam/param_keys.h"
#include "sparam/plot_colours.h"
#include "sparam/touchstone_reader.h"
#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

const std::string kListingFixtures = std::string(RAFTON_TEST_FIXTURES) + "/sparam/fixtures/";

// Holds the state that a listing reads and its outcome changes. The order matters: Load fills
// slots, Grid puts the sets loaded so far on the grid, Run points at both, and Applied passes the
// outcome on. A set loaded after Grid is not on the grid, which one test uses on purpose.
class TabularListingTest : public LibraryTest {
 protected:
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  AnalysisGridData grid;
  AnalyserStatus status;
  // Starts non-empty so that a test can see a successful listing clear it.
  std::string lastError = "left from before";

  // The ASSERT inside a helper returns from the helper alone. The test goes on after a failed
  // load, so later failures may only be consequences of this one.
  void Load(int n, const std::string& file) {
    ASSERT_TRUE(ReadSnpFile(slots, n, kListingFixtures + file, false).Loaded) << file;
  }
  // Puts every loaded set on a grid from start to stop (MHz) in steps.
  void Grid(double start, double stop, double step) {
    GridRequest request;
    request.start = start;
    request.stop = stop;
    request.step = step;
    ASSERT_TRUE(InterpolateDataSets(request, slots, grid).complete);
  }
  // A listing whose outcome the window's state has taken over.
  TabularListing Applied(TabularListing t) {
    // The status and the last error reach the tested code only through this call, so a test that
    // checks them must wrap its listing in Applied.
    ApplyDisplayOutcome(t.Outcome, slots, grid, status, lastError);
    return t;
  }
  // Builds the run by hand. It keeps pointers to the fixture's slots and grid, not copies, so a
  // later Load or Grid is seen by a run made earlier.
  DisplayRun Run(const std::vector<int>& checked, std::vector<std::string> keys, float offset = 0.0f) {
    DisplayRun run;
    // Indexed by data set number, not by position in the list: {2, 5} sets entries 2 and 5.
    for (int n : checked) run.Checked[n] = true;
    run.NumChecked = static_cast<int>(checked.size());
    run.NumParams = static_cast<int>(keys.size());
    // Added after NumParams is taken, so the list ends in an empty key that the count leaves out:
    // two keys give NumParams 2 and three entries.
    keys.emplace_back();
    run.ParamKeys = keys;
    run.TxILOffset = offset;
    run.Slots = &slots;
    run.Grid = &grid;
    return run;
  }
  // The cell the derived-quantities functions give for data set n at point p.
  std::string Expected(const std::string& key, int n, std::size_t p, double offset = 0.0) {
    const auto net = NetworkFromGrid(slots, grid, n);
    EXPECT_TRUE(net.has_value());
    // Formats with "." whatever the run uses, so compare it only with listings built with that
    // separator.
    const auto cell = TabularCell(key, *net, p, offset, ".");
    EXPECT_TRUE(cell.has_value()) << key;
    return cell ? cell->text : "";
  }
  // Collects the columns that have a separator on their right, in ascending order, so that a test
  // can compare the whole set at once and notice an extra one.
  static std::vector<int> Separators(const TabularListing& t) {
    std::vector<int> cols;
    for (int c = 0; c < t.Cols; ++c)
      if (t.SeparatorRight[static_cast<std::size_t>(c)]) cols.push_back(c);
    return cols;
  }
};

TEST_F(TabularListingTest, KeyGroupsFollowTheKeysWithOneColumnPerCheckedSet) {
  Load(2, "two_port_ri.s2p");
  Load(5, "noise_ri.s2p");
  Load(3, "one_port_ri.s1p");  // loaded, not checked
  Grid(1000, 2000, 250);        // 5 points
  PlotColorDialogValues dialog;
  PlotColorScheme colours(dialog);
  colours.SetBackgroundScheme(kWhiteScheme);
  // Raised beforehand so that the check after the build proves it was cleared, not merely never
  // set.
  status.ErrorFlag = kFlagTrue;

  // The two-port key comes first on purpose: the column groups must follow the order of the keys
  // given here. The offset of 3 dB must show in the gain and leave the S11 magnitude alone.
  DisplayRun run = Run({2, 5}, {"2key Gt", "1key A11"}, 3.0f);
  const TabularListing t = Applied(BuildTabularListing(run, colours.DataSetColor));
  ASSERT_FALSE(t.Failed) << t.ErrorText;
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);  // cleared at the start
  EXPECT_EQ(lastError, "");
  EXPECT_TRUE(t.UpdateStatus);
  EXPECT_EQ(slots.DataSets[2].PlotSlot, 0);
  EXPECT_EQ(slots.DataSets[3].PlotSlot, 999);
  EXPECT_EQ(slots.DataSets[5].PlotSlot, 1);

  // One frequency column plus two keys times two checked sets gives 5 columns. Two heading rows
  // plus five points, 1000 to 2000 MHz in steps of 250, give 7 rows.
  ASSERT_EQ(t.Cols, 5);
  ASSERT_EQ(t.Rows, 7);
  EXPECT_EQ(t.At(0, 0).text, "Freq");
  EXPECT_TRUE(t.At(0, 0).bold);
  EXPECT_EQ(t.At(1, 0).text, "(MHz)");
  EXPECT_EQ(t.At(2, 0).text, "1000.000");
  EXPECT_EQ(t.At(6, 0).text, "2000.000");

  const struct {
    int col, set;
    const char* key;
    const char* header;
    double offset;
  } columns[] = {
      {1, 2, "2key Gt", "Gt (dB)", 3.0},
      {2, 5, "2key Gt", "Gt (dB)", 3.0},
      {3, 2, "1key A11", "S11 (Mag)", 0.0},
      {4, 5, "1key A11", "S11 (Mag)", 0.0},
  };
  for (const auto& col : columns) {
    SCOPED_TRACE(col.col);
    EXPECT_EQ(t.At(0, col.col).text, col.header);
    EXPECT_FALSE(t.At(0, col.col).bold);
    EXPECT_EQ(t.At(1, col.col).text, col.set == 2 ? " 2: two_po" : " 5: noise_");
    EXPECT_EQ(t.At(1, col.col).backColor, colours.DataSetColor[col.set]);
    for (int p = 0; p < 5; ++p) {
      EXPECT_EQ(t.At(2 + p, col.col).text, Expected(col.key, col.set, static_cast<std::size_t>(p), col.offset));
      EXPECT_EQ(t.At(2 + p, col.col).backColor, kCellWhite);
    }
  }
  // The offset reaches the gain: 20 log10 |0.21 - 0.22j| + 3 at 1 GHz (the
  // file's second pair is S21).
  EXPECT_EQ(t.At(2, 1).text, "-7.34");
  // Separators stand after the frequency column and after the first key's group, columns 1 and 2.
  // The last group, ending at column 4, has none.
  EXPECT_EQ(Separators(t), (std::vector<int>{0, 2}));
}

TEST_F(TabularListingTest, ASingleFrequencyIsOneDataRowInEveryColumn) {
  Load(1, "two_port_ri.s2p");
  Load(4, "two_port_ri.s2p");
  // Equal start and stop make a single-frequency grid, so the listing has two heading rows and one
  // data row.
  Grid(1500, 1500, 1);
  ASSERT_EQ(grid.Grid.SingleFreqGrid, kFlagTrue);
  DisplayRun run = Run({1, 4}, {"2key K", "2key P21"});
  const TabularListing t = Applied(BuildTabularListing(run, kBlackSchemeDataSetColors));
  ASSERT_FALSE(t.Failed) << t.ErrorText;
  ASSERT_EQ(t.Rows, 3);
  ASSERT_EQ(t.Cols, 5);
  EXPECT_EQ(t.At(2, 0).text, "1500.000");
  for (int c = 1; c < 5; ++c) {
    // Columns 1 and 2 belong to the first key, 3 and 4 to the second. Within each pair the odd
    // column is set 1 and the even one set 4, so column 3 is P21 of set 1.
    EXPECT_EQ(t.At(2, c).text, Expected(c < 3 ? "2key K" : "2key P21", c % 2 ? 1 : 4, 0)) << c;
    EXPECT_FALSE(t.At(2, c).text.empty()) << c;
  }
  // Column 2 shows set 4, so its label must have the colour of data set 4, not that of the second
  // checked set.
  EXPECT_EQ(t.At(1, 2).backColor, RgbColor(0, 255, 255));
}

TEST_F(TabularListingTest, NoiseKeysSkipSetsWithoutNoiseAndLeaveTheSpareColumnsBlank) {
  Load(1, "two_port_ri.s2p");
  Load(2, "noise_ri.s2p");
  Grid(1000, 2000, 500);
  DisplayRun run = Run({1, 2}, {"2key NnFopt", "2key OnRn", "2key GMSG"});
  const TabularListing t = Applied(BuildTabularListing(run, kWhiteSchemeDataSetColors));
  ASSERT_FALSE(t.Failed) << t.ErrorText;
  // The width still counts every key for every checked set: 1 + 3 x 2 = 7. Each noise key fills
  // one column, for set 2 alone, and GMSG fills columns 3 and 4, so 5 and 6 remain spare.
  ASSERT_EQ(t.Cols, 7);
  EXPECT_EQ(t.At(0, 1).text, "NFopt (dB)");
  EXPECT_EQ(t.At(1, 1).text, " 2: noise_");
  EXPECT_EQ(t.At(0, 2).text, "Rn (ohms)");
  EXPECT_EQ(t.At(3, 2).text, Expected("2key OnRn", 2, 1));
  EXPECT_EQ(t.At(0, 3).text, "MSG (dB)");
  EXPECT_EQ(t.At(1, 3).text, " 1: two_po");
  EXPECT_EQ(t.At(1, 4).text, " 2: noise_");
  EXPECT_EQ(Separators(t), (std::vector<int>{0, 1, 2}));
  for (int c : {5, 6})
    for (int r = 0; r < t.Rows; ++r) {
      EXPECT_EQ(t.At(r, c).text, "") << r << "," << c;
      EXPECT_EQ(t.At(r, c).backColor, kCellWhite);
    }
}

TEST_F(TabularListingTest, AFailurePartWayLightsRedAndKeepsWhatWasWritten) {
  Load(1, "two_port_ri.s2p");
  Load(3, "one_port_ri.s1p");
  Grid(100, 300, 100);
  // A two-port key reaching the one-port set 3 (the tree rule is applied only
  // when a box changes, so a file read into a checked slot can do this).
  DisplayRun run = Run({1, 3}, {"1key R11", "2key GMAG"});
  // Columns 1 and 2 hold S11 for sets 1 and 3, and columns 3 and 4 hold MAG for the same sets. The
  // failure therefore falls in column 4, and everything to its left must survive.
  const TabularListing t = Applied(BuildTabularListing(run, kWhiteSchemeDataSetColors));
  ASSERT_TRUE(t.Failed);
  EXPECT_EQ(t.ErrorText, "Error SP16 - 9  Subscript out of range");
  EXPECT_EQ(status.ErrorFlag, kFlagTrue);
  EXPECT_EQ(status.ErrorText, t.ErrorText);
  EXPECT_FALSE(t.UpdateStatus);
  // The S11 group and the MAG column of set 1 were written; set 3's stopped
  // at its label.
  EXPECT_EQ(t.At(0, 2).text, "S11 (dB)");
  EXPECT_EQ(t.At(2, 2).text, Expected("1key R11", 3, 0));
  EXPECT_EQ(t.At(0, 3).text, "MAG (dB)");
  EXPECT_EQ(t.At(1, 4).text, " 3: one_po");
  EXPECT_EQ(t.At(2, 4).text, "");
  // The label in row 1 is present while the heading in row 0 is not, which pins the order in which
  // a column is written.
  EXPECT_EQ(t.At(0, 4).text, "");
}

TEST_F(TabularListingTest, ASetNotYetOnTheGridFails) {
  Load(1, "two_port_ri.s2p");
  Grid(1000, 2000, 500);
  Load(2, "two_port_ri.s2p");  // read after the grid was built
  DisplayRun run = Run({1, 2}, {"2key Isol"});
  const TabularListing t = Applied(BuildTabularListing(run, kWhiteSchemeDataSetColors));
  EXPECT_TRUE(t.Failed);
  EXPECT_EQ(status.ErrorFlag, kFlagTrue);
  // Set 1 is on the grid, so its column was begun before set 2 failed, and its heading stays.
  EXPECT_EQ(t.At(0, 1).text, "Isol (dB)");
}

TEST(TabularLabels, DataSetLabelsAndTheirTextColours) {
  EXPECT_EQ(DataSetLabel(2, "amp_bias.s2p"), " 2: amp_bi");
  EXPECT_EQ(DataSetLabel(6, "a.s1p"), " 6: a.s1p");
  EXPECT_EQ(DataSetLabel(1, ""), " 1: ");
  EXPECT_EQ(DataSetLabel(3, "\xC3\xA9tage_2.s2p"), " 3: \xC3\xA9tage_");  // six characters, not six bytes
  for (int n = 1; n <= NumDataSets; ++n) {
    const long white = ReadableTextColor(kWhiteSchemeDataSetColors[n]);
    const long black = ReadableTextColor(kBlackSchemeDataSetColors[n]);
    // Black text is expected only on colour 5 of the white scheme, and on colours 4 and up of the
    // black scheme. Changing a palette entry can flip these.
    EXPECT_EQ(white, n == 5 ? RgbColor(0, 0, 0) : RgbColor(255, 255, 255)) << n;
    EXPECT_EQ(black, n >= 4 ? RgbColor(0, 0, 0) : RgbColor(255, 255, 255)) << n;
  }
}

// ---- Cells made lazily are the cells made at once ------------------------------

// Every key of the tabular tree, in the tree's order.
std::vector<std::string> EveryTabularKey() {
  std::vector<std::string> keys;
  for (const ParamGroup& group : TreeLayout(kTabularTree).groups)
    keys.insert(keys.end(), group.leafKeys.begin(), group.leafKeys.end());
  return keys;
}

// Two-ports at the edges of the texts (zeros, total reflection, the 1e-6 and
// 1e6 bounds and beyond, factors past 1e15, rounding boundaries) and random
// ones over many decades, each with a noise point of its own.
std::vector<Network> EdgeAndRandomNetworks() {
  const Complex z(0, 0);
  std::vector<SMatrix2> s = {
      {0.6, 0.05, 4.0, 0.5},        {z, z, z, z},
      {1, z, z, 1},                 {1, 1, 1, 1},
      {-1, z, z, -1},               {z, 1, 1, z},
      {0.5, z, 2.0, 0.4},           {0.3, 0.1, z, 0.3},
      {1e-6, 1e-6, 1e-6, 1e-6},     {1e6, 1e6, 1e6, 1e6},
      {0.2, 1e-7, 2e6, 0.2},        {3, 0.1, 0.1, 0.1},
      {z, 1e-9, 1e-9, 1e-16},       {9.99995, 0.000995, -0.99995, Complex(0, 0.0099995)},
      {0.998, 0.5, 0.5, 0.9980001}, {1e300, 1e300, 1e300, 1e300},
      {1e-300, 1e-300, 1e-300, 1e-300}, {1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0 / 3},
      {0.5, 1e-170, 1e-170, 0.5},   {Complex(0, 1), z, z, 1},
      {Complex(-0.5, 1e-17), 0.3, 0.3, Complex(-0.5, -1e-17)},
  };
  // The fixed seed repeats the same sequence on a given standard library, so the network number in
  // a failure message can be found again.
  std::mt19937_64 rng(75);
  std::uniform_real_distribution<double> decade(-9.0, 4.0), angle(-3.14159265358979, 3.14159265358979);
  // Draws the exponent evenly rather than the value, so magnitudes from 1e-9 to 1e4 are equally
  // likely in each decade; an even draw of the value would almost never give a small one.
  const auto random = [&] { return std::polar(std::pow(10.0, decade(rng)), angle(rng)); };
  for (int i = 0; i < 300; ++i) s.push_back({random(), random(), random(), random()});
  const NoisePoint noises[] = {{1.0, {0.5, 0.3}, 0.2}, {0, {-1, 0}, 0.5}, {0, {-1, 0}, 0}, {400, {0.99, 0}, 1},
                               {-400, {0.99, 0}, 0},   {-0.004, {0.3, -0.1}, -0.00004}, {9.995, {0, 0}, 99.95}};
  std::vector<Network> nets;
  for (std::size_t i = 0; i < s.size(); ++i) {
    Network net;
    net.ports = 2;
    // Impedances repeat every 3 networks and noise points every 7, so the pairing repeats only
    // after 21. Network 9, for example, gets 75 ohms and the third noise point.
    net.z0Ohm = i % 3 == 0 ? 75.0 : 50.0;
    net.freqHz = {1.0e9};
    net.s = {s[i]};
    net.noise = NoiseParams{{1.0e9}, {noises[i % std::size(noises)]}};
    nets.push_back(std::move(net));
  }
  return nets;
}

class TabularPartsTest : public LibraryTest {};

TEST_F(TabularPartsTest, TheLazyPartsMakeEveryCellsTextInBothSeparators) {
  const std::vector<Network> nets = EdgeAndRandomNetworks();
  for (const std::string& key : EveryTabularKey()) {
    const TabularColumn* column = FindTabularColumn(key);
    ASSERT_NE(column, nullptr) << key;
    for (std::size_t i = 0; i < nets.size(); ++i) {
      for (double offset : {0.0, 3.25, -150.0}) {
        // Made once per offset and then turned into text with both separators, so the parts
        // themselves cannot depend on the separator.
        const std::optional<CellTextParts> parts = TabularCellParts(*column, nets[i], 0, offset);
        ASSERT_TRUE(parts.has_value()) << key;
        for (const char* sep : {".", ","}) {
          const auto cell = TabularCell(*column, nets[i], 0, offset, sep);
          ASSERT_TRUE(cell.has_value()) << key;
          EXPECT_EQ(CellPartsText(*parts, sep), cell->text) << key << " network " << i << " offset " << offset;
        }
      }
    }
    // No parts where there is no cell: past the points, a one-port set, a set
    // without noise data.
    Network net = nets[0];
    // The network has one point, index 0, so index 1 is the first past the end.
    EXPECT_FALSE(TabularCellParts(*column, net, 1, 0).has_value()) << key;
    net.ports = 1;
    EXPECT_EQ(TabularCellParts(*column, net, 0, 0).has_value(), !column->twoPort) << key;
    // Restored before the noise data is dropped, so that each check fails for one reason only.
    net.ports = 2;
    net.noise.reset();
    EXPECT_EQ(TabularCellParts(*column, net, 0, 0).has_value(), !column->noise) << key;
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TabularPartsTest, PointByPointTheyStopWhereTheCellsStop) {
  Network net;
  net.ports = 2;
  for (int p = 0; p < 6; ++p) {
    net.freqHz.push_back(1e9 * (p + 1));
    net.s.push_back({0.1 * p, 0.02, 3.0 - 0.4 * p, 0.3});
  }
  net.noise = NoiseParams{{1e9, 2e9, 3e9}, {{1, {0.5, 0}, 0.2}, {1.5, {0.4, 0.1}, 0.3}, {2, {0.3, 0.2}, 0.4}}};
  for (const char* key : {"2key K", "2key NnF Zo"}) {
    const TabularColumn& column = *FindTabularColumn(key);
    std::vector<std::size_t> given;
    // Five points are asked for although the network has six: K must stop at the 5 requested, and
    // the noise key at its 3 noise points.
    const std::size_t done = ForEachTabularCellParts(column, net, 5, 1.0, [&](std::size_t p, const CellTextParts& parts) {
      given.push_back(p);
      EXPECT_EQ(CellPartsText(parts, "."), TabularCell(column, net, p, 1.0, ".")->text) << key << " " << p;
    });
    const std::size_t expected = column.noise ? 3 : 5;
    EXPECT_EQ(done, expected) << key;
    EXPECT_EQ(given.size(), expected) << key;
  }
  net.ports = 1;
  EXPECT_EQ(ForEachTabularCellParts(*FindTabularColumn("2key K"), net, 5, 0, [](std::size_t, const CellTextParts&) {}),
            0u);
}

// The shape of a number, found without its text, is its text's shape: at
// every boundary where rounding adds a digit or a minus, a few units of the
// last place either side, and at random over the double range.
TEST(TabularDigitShapes, NumberShapesAreTheShapesOfTheirTexts) {
  std::vector<double> values = {0.0, -0.0, 5e-324, -5e-324, 1e-300, DBL_MAX, -DBL_MAX, 1e15, 1e100, 1e308};
  for (int d = 0; d <= 4; ++d) {
    // Half a unit of the last decimal kept. With d = 2 it is 0.005, so the bound for k = 1 is
    // 9.995, about where the text grows from 9.99 to 10.00.
    const double half = 0.5 * std::pow(10.0, -d);
    std::vector<double> bounds = {half, (10.0 - half) * 1e99, (10.0 - half) * 1e14};
    for (int k = 1; k <= 16; ++k) bounds.push_back(std::pow(10.0, k) - half);
    for (double b : bounds) {
      for (double v : {b, b * (1 + 1e-9), b * (1 - 1e-9), b * (1 + 3e-9), b * (1 - 3e-9), b * (1 + 1e-13),
                       b * (1 - 1e-13)}) {
        double up = v, down = v;
        for (int i = 0; i < 4; ++i) {
          // Both signs are needed because a small negative number may or may not keep its minus
          // once rounded.
          values.insert(values.end(), {up, -up, down, -down});
          up = std::nextafter(up, DBL_MAX);
          down = std::nextafter(down, 0.0);
        }
      }
    }
  }
  std::mt19937_64 rng(1575);
  std::uniform_real_distribution<double> exponent(-12.0, 308.0), sign(-1.0, 1.0);
  for (int i = 0; i < 4000; ++i) values.push_back(std::copysign(std::pow(10.0, exponent(rng)), sign(rng)));
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // The exponents cycle from -4 to 15, which concentrates values where the patterns show a
  // moderate number of digits; the loop before spreads them up to 1e308.
  for (int i = 0; i < 4000; ++i) values.push_back(std::copysign(mantissa(rng) * std::pow(10.0, i % 20 - 4), sign(rng)));
  for (const char* pattern : {"###0", "###0.0", "###0.00", "###0.000", "###0.0000"})
    for (const char* sep : {".", ","})
      for (double v : values)
        ASSERT_EQ(NumberDigitShape(v, pattern, sep), DigitShape(FormatValue(v, pattern, sep)))
            << pattern << " " << sep << " " << std::hexfloat << v;
  // Another pattern is shaped from its text.
  EXPECT_EQ(NumberDigitShape(-1234.5, "0.0#", ","), DigitShape(FormatValue(-1234.5, "0.0#", ",")));
  // Digits become 0 and every other character stays, including the E, the minus, the spaces and
  // the star.
  EXPECT_EQ(DigitShape("> 1E6  -12.09 *"), "> 0E0  -00.00 *");
}

TEST_F(TabularListingTest, EveryColumnMakesTheEagerCellsAndKeepsTheFirstRowOfEachShape) {
  Load(1, "edge_cells.s2p");
  Load(4, "edge_cells.s2p");
  const std::vector<std::string> keys = EveryTabularKey();
  // The same loaded sets are gridded twice: 9 points at the coarse step and 65 at the fine one.
  for (double step : {1000.0, 125.0}) {
    Grid(1000, 9000, step);
    for (const char* sep : {".", ","}) {
      SCOPED_TRACE(std::string("step ") + std::to_string(step) + " separator " + sep);
      DisplayRun run = Run({1, 4}, keys, 2.5f);
      run.DecimalSep = sep;
      const TabularListing t = Applied(BuildTabularListing(run, kWhiteSchemeDataSetColors));
      ASSERT_FALSE(t.Failed) << t.ErrorText;
      ASSERT_EQ(t.Cols, 2 * static_cast<int>(keys.size()) + 1);
      const auto net1 = NetworkFromGrid(slots, grid, 1), net4 = NetworkFromGrid(slots, grid, 4);
      ASSERT_TRUE(net1 && net4);
      for (int p = 0; p + 2 < t.Rows; ++p) {
        // The grid frequency is narrowed to single precision before it is formatted; comparing
        // with the double could differ in the last digits.
        EXPECT_EQ(t.At(2 + p, 0).text, FormatValue(static_cast<float>(grid.Grid.GridFreq[p]), kFreqFormat, sep));
        for (std::size_t k = 0; k < keys.size(); ++k) {
          for (int n : {1, 4}) {
            // Each key takes two columns after the frequency: key 0 has columns 1 and 2, key 3 has
            // 7 for set 1 and 8 for set 4.
            const int c = 1 + 2 * static_cast<int>(k) + (n == 4);
            const auto cell = TabularCell(keys[k], n == 1 ? *net1 : *net4, static_cast<std::size_t>(p), 2.5, sep);
            ASSERT_TRUE(cell.has_value());
            const TabularCellText shown = t.At(2 + p, c);
            EXPECT_EQ(shown.text, cell->text) << keys[k] << " set " << n << " point " << p;
            EXPECT_EQ(shown.backColor, cell->backColor) << keys[k] << " set " << n << " point " << p;
            EXPECT_EQ(shown.foreColor, RgbColor(0, 0, 0));
            EXPECT_FALSE(shown.bold);
          }
        }
      }
      // The first row of each digit shape of every column is among the rows
      // the widths are measured on, in row order.
      for (int c = 0; c < t.Cols; ++c) {
        std::map<std::string, int> first;
        // Walks from the bottom up so that each earlier row overwrites a later one, leaving the
        // topmost row of every shape. Starting at 2 leaves out the headings.
        for (int r = t.Rows - 1; r >= 2; --r) first[DigitShape(t.At(r, c).text)] = r;
        const std::vector<int>& rows = t.Data[static_cast<std::size_t>(c)].shapeRows;
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << c;
        // Requires each first row to be present but allows further rows in the list: a spare row
        // costs a measurement, while a missing shape could leave a column too narrow.
        for (const auto& [shape, row] : first)
          EXPECT_TRUE(std::find(rows.begin(), rows.end(), row) != rows.end())
              << "column " << c << " shape " << shape << " first at row " << row;
      }
    }
  }
}

}  // namespace

#include "sparam/tabular_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/shared_state.h"
#include "sparam/grid_interpolation.h"
#include "sparam/network.h"
#include "sparam/plot_colours.h"
#include "sparam/touchstone_reader.h"
#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

const std::string kListingFixtures = std::string(RAFTON_TEST_FIXTURES) + "/sparam/fixtures/";

class TabularListingTest : public LibraryTest {
 protected:
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  AnalysisGridData grid;
  AnalyserStatus status;
  std::string lastError = "left from before";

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
    ApplyDisplayOutcome(t.Outcome, slots, grid, status, lastError);
    return t;
  }
  DisplayRun Run(const std::vector<int>& checked, std::vector<std::string> keys, float offset = 0.0f) {
    DisplayRun run;
    for (int n : checked) run.Checked[n] = true;
    run.NumChecked = static_cast<int>(checked.size());
    run.NumParams = static_cast<int>(keys.size());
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
    const auto cell = TabularCell(key, *net, p, offset, ".");
    EXPECT_TRUE(cell.has_value()) << key;
    return cell ? cell->text : "";
  }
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
  status.ErrorFlag = kFlagTrue;

  DisplayRun run = Run({2, 5}, {"2key Gt", "1key A11"}, 3.0f);
  const TabularListing t = Applied(BuildTabularListing(run, colours.DataSetColor));
  ASSERT_FALSE(t.Failed) << t.ErrorText;
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);  // cleared at the start
  EXPECT_EQ(lastError, "");
  EXPECT_TRUE(t.UpdateStatus);
  EXPECT_EQ(slots.DataSets[2].PlotSlot, 0);
  EXPECT_EQ(slots.DataSets[3].PlotSlot, 999);
  EXPECT_EQ(slots.DataSets[5].PlotSlot, 1);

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
  EXPECT_EQ(Separators(t), (std::vector<int>{0, 2}));
}

TEST_F(TabularListingTest, ASingleFrequencyIsOneDataRowInEveryColumn) {
  Load(1, "two_port_ri.s2p");
  Load(4, "two_port_ri.s2p");
  Grid(1500, 1500, 1);
  ASSERT_EQ(grid.Grid.SingleFreqGrid, kFlagTrue);
  DisplayRun run = Run({1, 4}, {"2key K", "2key P21"});
  const TabularListing t = Applied(BuildTabularListing(run, kBlackSchemeDataSetColors));
  ASSERT_FALSE(t.Failed) << t.ErrorText;
  ASSERT_EQ(t.Rows, 3);
  ASSERT_EQ(t.Cols, 5);
  EXPECT_EQ(t.At(2, 0).text, "1500.000");
  for (int c = 1; c < 5; ++c) {
    EXPECT_EQ(t.At(2, c).text, Expected(c < 3 ? "2key K" : "2key P21", c % 2 ? 1 : 4, 0)) << c;
    EXPECT_FALSE(t.At(2, c).text.empty()) << c;
  }
  EXPECT_EQ(t.At(1, 2).backColor, RgbColor(0, 255, 255));
}

TEST_F(TabularListingTest, NoiseKeysSkipSetsWithoutNoiseAndLeaveTheSpareColumnsBlank) {
  Load(1, "two_port_ri.s2p");
  Load(2, "noise_ri.s2p");
  Grid(1000, 2000, 500);
  DisplayRun run = Run({1, 2}, {"2key NnFopt", "2key OnRn", "2key GMSG"});
  const TabularListing t = Applied(BuildTabularListing(run, kWhiteSchemeDataSetColors));
  ASSERT_FALSE(t.Failed) << t.ErrorText;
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
    EXPECT_EQ(white, n == 5 ? RgbColor(0, 0, 0) : RgbColor(255, 255, 255)) << n;
    EXPECT_EQ(black, n >= 4 ? RgbColor(0, 0, 0) : RgbColor(255, 255, 255)) << n;
  }
}

}  // namespace

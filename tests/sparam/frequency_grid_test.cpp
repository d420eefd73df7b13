/*
 * Checks BuildAnalysisGrid, which turns a frequency request into either a finished grid or a
 * refusal. One table compares accepted requests with expected frequency lists, a second test pins
 * the last point to its exact double, and a third checks the message, the box and the empty grid
 * of each refusal. The layout expected throughout is GridLast + 1 elements: a sweep keeps its
 * frequencies below GridLast and a zero spare at GridLast, while a single frequency fills three
 * elements with one value.
 */
#include "sparam/frequency_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

class FrequencyGridTest : public LibraryTest {};

GridRequest StartStop(double start, double stop, double step, bool circle = false) {
  return {FreqOption::StartStop, start, stop, step, circle};
}
// Centre, bandwidth and point count travel in the start, stop and step fields. That is why a
// refused bandwidth is expected on GridBox::Stop and a refused count on GridBox::Step.
GridRequest CenterBw(double centre, double bw, double points, bool circle = false) {
  return {FreqOption::CenterBw, centre, bw, points, circle};
}

// Multiplies instead of adding the step up, so rounding errors do not pile up along the longest
// list of 32767 values.
std::vector<double> Ramp(double first, double step, int count) {
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(first + i * step);
  return v;
}

TEST_F(FrequencyGridTest, SweepsAndSingleFrequencies) {
  struct Case {
    const char* name;
    GridRequest request;
    bool single;
    std::vector<double> freqs;  // the frequencies the displays use
  };
  // Center-BW divides the bandwidth by points - 1: 998 over 500 points gives a step of 2, from 501
  // to 1499.
  const Case cases[] = {
      {"window defaults", StartStop(1000, 6000, 200), false, Ramp(1000, 200, 26)},
      {"stop off the step ends below it", StartStop(1000, 6100, 200), false, Ramp(1000, 200, 26)},
      {"0 to 1 by 0.1 reaches 1", StartStop(0, 1, 0.1), false, Ramp(0, 0.1, 11)},
      {"0 to 0.6 by 0.1", StartStop(0, 0.6, 0.1), false, Ramp(0, 0.1, 7)},
      {"step wider than the range", StartStop(1000, 1100, 500), false, {1000}},
      {"stop = start", StartStop(2400, 2400, 200), true, {2400, 2400, 2400}},
      {"circle chart ignores stop and step", StartStop(2400, 5000, 0, true), true, {2400, 2400, 2400}},
      {"circle chart with Center-BW selected", CenterBw(2400, 100, 11, true), true, {2400, 2400, 2400}},
      {"Center-BW 11 points", CenterBw(1000, 100, 11), false, Ramp(950, 10, 11)},
      {"Center-BW 1 point", CenterBw(1000, 100, 1), true, {1000, 1000, 1000}},
      {"Center-BW 500 points", CenterBw(1000, 998, 500), false, Ramp(501, 2, 500)},
      {"the largest grid", StartStop(0, 32766, 1), false, Ramp(0, 1, 32767)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridBuild b = BuildAnalysisGrid(c.request);
    ASSERT_TRUE(b.check.passed) << b.check.message;
    const FrequencyGrid& g = b.grid;
    EXPECT_EQ(g.SingleFreqGrid, c.single ? kFlagTrue : kFlagFalse);
    // The 26 frequencies of the first case give GridLast 26 and 27 elements; a single frequency
    // gives 2 and 3.
    const auto used = static_cast<long>(c.single ? 2 : c.freqs.size());
    ASSERT_EQ(g.GridLast, used);
    ASSERT_EQ(g.GridFreq.size(), used + 1);
    for (long i = 0; i < static_cast<long>(c.freqs.size()); ++i) {
      // The 1 + term keeps the tolerance above zero where the expected frequency is 0.
      EXPECT_NEAR(g.GridFreq[i], c.freqs[i], 1e-9 * (1 + c.freqs[i])) << "point " << i;
    }
    if (!c.single) {
      EXPECT_EQ(g.GridFreq[g.GridLast], 0.0) << "spare";
    }
  }
}

// In doubles 0.6 / 0.1 is 5.999999999999999, so a count that simply dropped the fraction would
// lose the stop. The comparisons are exact on purpose.
TEST_F(FrequencyGridTest, LastPointIsTheStopItselfWhenTheStepReachesIt) {
  // 6 x 0.1 is 0.6000000000000001 in doubles; the grid must end on 0.6.
  EXPECT_EQ(BuildAnalysisGrid(StartStop(0, 0.6, 0.1)).grid.GridFreq[6], 0.6);
  EXPECT_EQ(BuildAnalysisGrid(StartStop(0, 1, 0.1)).grid.GridFreq[10], 1.0);
  EXPECT_EQ(BuildAnalysisGrid(CenterBw(1000, 100, 11)).grid.GridFreq[10], 1050.0);
}

TEST_F(FrequencyGridTest, RefusesGridsThatCannotBeBuilt) {
  const std::string tooSmall = kGridStepTooSmallText;
  const std::string bwTooSmall = kGridBandwidthTooSmallText;
  struct Case {
    const char* name;
    GridRequest request;
    std::string message;
    GridBox box;
  };
  // Near 1000 neighbouring doubles lie about 1.1e-13 apart, so adding 1e-14 changes nothing. A
  // count of 0.5 breaks two rules, and the lower limit must be the one reported.
  const Case cases[] = {
      {"one point over the limit", StartStop(0, 32767, 1), kGridTooManyStepText, GridBox::Step},
      {"tiny step over a wide range", StartStop(0, 100000, 1e-10), kGridTooManyStepText, GridBox::Step},
      {"step below the resolution", StartStop(1000, 1000.000000000001, 1e-14), tooSmall, GridBox::Step},
      {"step 0", StartStop(1000, 6000, 0), tooSmall, GridBox::Step},
      {"negative step", StartStop(1000, 6000, -200), tooSmall, GridBox::Step},
      {"stop below start", StartStop(100, 50, 10), "Input value too low. Must be >  100", GridBox::Stop},
      {"bandwidth below the resolution", CenterBw(1000, 1e-12, 11), bwTooSmall, GridBox::Stop},
      {"bandwidth 0", CenterBw(1000, 0, 11), bwTooSmall, GridBox::Stop},
      {"too many points", CenterBw(1000, 100, 40001), kGridTooManyPointsText, GridBox::Step},
      {"fewer than one point", CenterBw(1000, 100, 0.5), "Input value too low. Must be >  1", GridBox::Step},
      {"points not whole", CenterBw(1000, 100, 10.5), "Input must be a whole number", GridBox::Step},
      {"points just above 1", CenterBw(1000, 100, 1.5), "Input must be a whole number", GridBox::Step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridBuild b = BuildAnalysisGrid(c.request);
    EXPECT_FALSE(b.check.passed);
    EXPECT_EQ(b.check.message, c.message);
    EXPECT_EQ(b.box, c.box);
    EXPECT_TRUE(b.grid.GridFreq.empty());
  }
  EXPECT_TRUE(ui.boxes().empty()) << "the window shows the refusal, not the builder";
}

}  // namespace

/*
 * Checks how a loaded S-parameter slot, or the analysis grid that goes with it, becomes a network
 * with frequencies in hertz and rectangular complex values. The tests fill slots and grid arrays
 * by hand, or run the interpolation once, then compare the network with values worked out from the
 * input. The slot path reads the raw pairs in the slot's own format, while the grid path takes its
 * values from the grid and still needs the slot for the loaded state, reference impedance and
 * noise flag. Input that cannot be used must give an empty optional.
 */
#include "sparam/network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// A two-port slot as a successful read leaves it, with one noise row.
void LoadTwoPort(SnpSlots& slots, int n, const std::string& format, const std::vector<double>& freqsMHz,
                 const std::vector<CplxNum>& pairs) {
  // Pairs run S11, S12, S21, S22 for one frequency before the next begins, so two frequencies need
  // eight pairs.
  SnpDataSet& set = slots.DataSets[n];
  // Starting from a fresh set keeps fields of an earlier load out, which matters where a test
  // loads the same slot repeatedly.
  set = SnpDataSet();
  set.Format = format;
  set.NumPorts = 2;
  set.RefZ = 75.0f;
  const auto points = static_cast<long>(freqsMHz.size());
  // SLast is the index of the last point, not a count: one frequency gives 0.
  set.SLast = static_cast<std::int32_t>(points - 1);
  set.NoiseLast = -1;
  set.SFreq = CheckedArray<double>(freqsMHz);
  slots.RawS[n] = SParamTable(points, 2, pairs);
  set.Loaded = kFlagTrue;
  set.ReadDone = kFlagTrue;
}

// Real and imaginary parts are compared separately with an absolute tolerance, because polar
// conversion leaves tiny residues where the exact part is zero, as in the cosine of 90 degrees.
void ExpectNearS(Complex actual, Complex expected) {
  EXPECT_NEAR(actual.real(), expected.real(), 1e-12);
  EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12);
}

class NetworkTest : public LibraryTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so slots filled in one test are not seen
  // by another.
  SnpSlots slots = NewSnpSlots("/opt/rafton");
};

TEST_F(NetworkTest, SlotPairsOfEveryFormatBecomeRectangularInHz) {
  struct Case {
    const char* format;
    CplxNum pair;
    Complex expected;
  };
  // MA is magnitude and degrees, so 0.5 at 90 gives 0.5j. DB is 20 log10 of the magnitude and
  // degrees: -20 dB gives 10^(-20/20) = 0.1, and 6.0206 dB at 180 gives -2.
  const Case cases[] = {
      {"RI", {0.3, -0.4}, {0.3, -0.4}},
      {"MA", {0.5, 90}, {0.0, 0.5}},
      {"MA", {2.0, -180}, {-2.0, 0.0}},
      {"DB", {-20, 0}, {0.1, 0.0}},
      {"DB", {6.020599913279624, 180}, {-2.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // S11 carries the case; S12, S21, S22 show the port order is kept.
    const std::vector<CplxNum> pairs = {c.pair, {0.01, 0}, {0.02, 0}, {0.03, 0}};
    // At angle zero a pair reads the same as RI and as MA, but DB needs its own numbers: -40, 20
    // and 0 dB stand for 0.01, 10 and 1.
    const std::vector<CplxNum> asFormat = std::string(c.format) == "DB"
                                              ? std::vector<CplxNum>{c.pair, {-40, 0}, {20, 0}, {0, 0}}
                                              : pairs;
    LoadTwoPort(slots, 3, c.format, {1500.0}, asFormat);
    const auto net = NetworkFromSlot(slots, 3);
    ASSERT_TRUE(net.has_value());
    EXPECT_EQ(net->ports, 2);
    EXPECT_DOUBLE_EQ(net->z0Ohm, 75.0);
    ASSERT_EQ(net->size(), 1u);
    EXPECT_DOUBLE_EQ(net->freqHz[0], 1.5e9);
    ExpectNearS(net->s[0].s11, c.expected);
    if (std::string(c.format) == "DB") {
      ExpectNearS(net->s[0].s12, {0.01, 0});
      ExpectNearS(net->s[0].s21, {10.0, 0});
      ExpectNearS(net->s[0].s22, {1.0, 0});
    } else {
      ExpectNearS(net->s[0].s21, {0.02, 0});
      ExpectNearS(net->s[0].s22, {0.03, 0});
    }
    EXPECT_FALSE(net->noise.has_value());
  }
}

TEST_F(NetworkTest, SlotNoiseRowsAndOnePortData) {
  SnpDataSet& set = slots.DataSets[1];
  set.Format = "MA";
  set.NumPorts = 1;
  set.RefZ = 50.0f;
  set.SLast = 1;
  set.SFreq = CheckedArray<double>(std::vector<double>{100.0, 200.0});
  // A one-port table takes a single pair per frequency.
  slots.RawS[1] = SParamTable(2, 1, {{0.5, 0}, {0.25, 90}});
  set.HasNoise = kFlagTrue;
  set.NoiseLast = 0;
  set.NoiseFreq = CheckedArray<double>(std::vector<double>{150.0});
  NoiseData& noise = slots.RawNoise[1];
  noise.NFmin = CheckedArray<float>(std::vector<float>{1.5f});
  // A negative angle is stored with 360 added; the value is the same.
  noise.GammaOpt = CheckedArray<CplxNum>(std::vector<CplxNum>{{0.4, 270}});
  noise.Rn = CheckedArray<float>(std::vector<float>{0.2f});
  set.Loaded = kFlagTrue;
  set.ReadDone = kFlagTrue;

  const auto net = NetworkFromSlot(slots, 1);
  ASSERT_TRUE(net.has_value());
  EXPECT_EQ(net->ports, 1);
  ASSERT_EQ(net->size(), 2u);
  ExpectNearS(net->s[1].s11, {0.0, 0.25});
  // One-port data has no S21, so the field must be exactly zero rather than merely near it.
  EXPECT_EQ(net->s[1].s21, Complex(0.0, 0.0));
  ASSERT_TRUE(net->noise.has_value());
  ASSERT_EQ(net->noise->points.size(), 1u);
  EXPECT_DOUBLE_EQ(net->noise->freqHz[0], 1.5e8);
  EXPECT_DOUBLE_EQ(net->noise->points[0].nfMinDb, 1.5);
  // 0.2f widened to double differs from the double 0.2 by about 3e-9, too much for this
  // comparison, so the expected value is widened the same way.
  EXPECT_DOUBLE_EQ(net->noise->points[0].rn, static_cast<double>(0.2f));
  ExpectNearS(net->noise->points[0].gammaOpt, {0.0, -0.4});
}

TEST_F(NetworkTest, SlotsThatCannotBeReadGiveNoNetwork) {
  EXPECT_FALSE(NetworkFromSlot(slots, 2).has_value());  // empty slot
  EXPECT_FALSE(NetworkFromSlot(slots, 0).has_value());
  EXPECT_FALSE(NetworkFromSlot(slots, 7).has_value());
  LoadTwoPort(slots, 2, "RI", {1.0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  // The rest of the slot is filled in, so the refusal hangs on ReadDone alone.
  slots.DataSets[2].ReadDone = kFlagFalse;  // a read in progress
  EXPECT_FALSE(NetworkFromSlot(slots, 2).has_value());
  slots.DataSets[2].ReadDone = kFlagTrue;
  slots.DataSets[2].Format = "XX";
  EXPECT_FALSE(NetworkFromSlot(slots, 2).has_value());
}

TEST_F(NetworkTest, GridGivesTheShownPointsWithNoise) {
  LoadTwoPort(slots, 4, "RI", {100.0, 300.0},
              {{0.1, 0}, {0.01, 0}, {2.0, 0}, {0.2, 0}, {0.3, 0}, {0.03, 0}, {4.0, 0}, {0.4, 0}});
  AnalysisGridData data;
  // Sweep: GridLast points shown, the spare one left out.
  data.Grid.GridFreq = CheckedArray<double>(std::vector<double>{100.0, 200.0, 300.0, 0.0});
  // GridLast acts as a count here, unlike SLast: indices 0 to 2 are shown and the 0.0 at index 3
  // stays out.
  data.Grid.GridLast = 3;
  data.GridS[4] = SParamTable(4, 2);
  for (long p = 0; p < 4; ++p) {
    // These values differ from the slot's raw pairs, so a network built from the raw data would
    // fail the checks. Point 2 gives S11 = 0.2 - 0.5j and S21 = 2 + 2j.
    data.GridS[4](p, 1, 1) = {0.1 * static_cast<double>(p), -0.5};
    data.GridS[4](p, 2, 1) = {2.0, static_cast<double>(p)};
  }
  slots.DataSets[4].HasNoise = kFlagTrue;
  data.GridNoise[4].NFmin = CheckedArray<float>(std::vector<float>{1.0f, 1.5f, 2.0f, 0.0f});
  data.GridNoise[4].Rn = CheckedArray<float>(std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f});
  data.GridGammaOpt[4] = CheckedArray<CplxNum>(std::vector<CplxNum>{{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}, {}});

  auto net = NetworkFromGrid(slots, data, 4);
  ASSERT_TRUE(net.has_value());
  ASSERT_EQ(net->size(), 3u);
  EXPECT_DOUBLE_EQ(net->freqHz[2], 3.0e8);
  ExpectNearS(net->s[2].s11, {0.2, -0.5});
  ExpectNearS(net->s[2].s21, {2.0, 2.0});
  EXPECT_DOUBLE_EQ(net->z0Ohm, 75.0);
  ASSERT_TRUE(net->noise.has_value());
  ASSERT_EQ(net->noise->points.size(), 3u);
  EXPECT_DOUBLE_EQ(net->noise->points[1].nfMinDb, 1.5);
  ExpectNearS(net->noise->points[2].gammaOpt, {0.5, 0.6});
  // On the grid, noise shares the S-parameter frequencies, whereas a slot's noise rows carry their
  // own.
  EXPECT_EQ(net->noise->freqHz, net->freqHz);

  // Single frequency: three equal points, of which the displays show two.
  data.Grid.GridFreq = CheckedArray<double>(std::vector<double>{500.0, 500.0, 500.0});
  // The S and noise tables keep their four points from the sweep, so the network's size must
  // follow GridLast, not the table length.
  data.Grid.GridLast = 2;
  data.Grid.SingleFreqGrid = kFlagTrue;
  net = NetworkFromGrid(slots, data, 4);
  ASSERT_TRUE(net.has_value());
  ASSERT_EQ(net->size(), 2u);
  EXPECT_DOUBLE_EQ(net->freqHz[0], 5.0e8);
  EXPECT_DOUBLE_EQ(net->freqHz[1], 5.0e8);
}

TEST_F(NetworkTest, GridAfterAnInterpolationRun) {
  LoadTwoPort(slots, 2, "MA", {100.0, 300.0},
              {{0.5, 90}, {0.1, 0}, {2.0, 0}, {0.5, 0}, {0.5, 90}, {0.1, 0}, {4.0, 0}, {0.5, 0}});
  AnalysisGridData data;
  // From 100 to 300 in steps of 50 gives five points, with 200 MHz at index 2. There S21 lies
  // halfway between 2 and 4, hence 3.
  const GridRequest sweep{FreqOption::StartStop, 100, 300, 50, false};
  ASSERT_TRUE(InterpolateDataSets(sweep, slots, data).complete);
  const auto net = NetworkFromGrid(slots, data, 2);
  ASSERT_TRUE(net.has_value());
  ASSERT_EQ(net->size(), 5u);
  EXPECT_DOUBLE_EQ(net->freqHz[4], 3.0e8);
  ExpectNearS(net->s[2].s21, {3.0, 0.0});
  EXPECT_NEAR(net->s[0].s11.imag(), 0.5, 1e-7);
}

TEST_F(NetworkTest, GridWithoutTheSetGivesNoNetwork) {
  AnalysisGridData data;
  data.Grid.GridFreq = CheckedArray<double>(std::vector<double>{100.0, 200.0, 0.0});
  data.Grid.GridLast = 2;
  // Loaded after the last interpolation run: nothing on the grid yet.
  LoadTwoPort(slots, 5, "RI", {100.0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  EXPECT_FALSE(NetworkFromGrid(slots, data, 5).has_value());
  // A noise flag without noise on the grid is no network either.
  data.GridS[5] = SParamTable(3, 2);
  // Succeeding with a table nobody filled in shows that its presence is enough, and leaves the
  // noise flag as the only change before the next refusal.
  EXPECT_TRUE(NetworkFromGrid(slots, data, 5).has_value());
  slots.DataSets[5].HasNoise = kFlagTrue;
  EXPECT_FALSE(NetworkFromGrid(slots, data, 5).has_value());
  // Nor is a slot that is not loaded, whatever the grid holds.
  data.GridS[6] = SParamTable(3, 2);
  // The table has the shape just accepted for slot 5, so only the unloaded slot can cause the
  // refusal.
  EXPECT_FALSE(NetworkFromGrid(slots, data, 6).has_value());
}

}  // namespace

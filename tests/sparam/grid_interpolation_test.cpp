/*
 * Checks InterpolateDataSets, which brings the S-parameters and noise data of the loaded slots
 * onto one analysis grid. LoadSet and then AddNoise fill a slot as a file read would, Run performs
 * the interpolation, and the tests look at the results in data. Hand-worked cases cover formats,
 * angles, file ends and failures, including that a refused or failed run leaves earlier results
 * and the NeedInterpolation flag as they were. The last test runs random files through a simple
 * second implementation, grid_plain_form, and demands the same bits and the same failure numbers.
 */
#include "sparam/grid_interpolation.h"
#include "sparam/interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "library/complex.h"
#include "library/constants.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// One file point: its frequency (MHz) and its pairs S11 (one-port) or S11,
// S12, S21, S22 (two-port), in the file's own format.
struct SPoint {
  double freq;
  // Row by row, NumPorts squared entries. For "MA" and "DB" files Re carries the magnitude or the
  // dB value and Im the angle in degrees.
  std::vector<CplxNum> pairs;
};

// One noise row: frequency (MHz), NFmin (dB), |Gopt|, angle (degrees, as the
// reader stores it), rn.
struct GridNoisePoint {
  double freq;
  float nfMin;
  double mag;
  double angle;
  float rn;
};

// A slot as a successful read leaves it.
void LoadSet(SnpSlots& slots, int n, const std::string& format, int ports,
             const std::vector<SPoint>& points) {
  // The whole entry is replaced, which also drops the noise fields, so AddNoise has to come after
  // LoadSet. RawNoise itself is not touched here.
  SnpDataSet& set = slots.DataSets[n];
  set = SnpDataSet();
  set.Format = format;
  set.NumPorts = static_cast<std::int16_t>(ports);
  // SLast is the last valid index and not a count, so a one-point file has 0; NoiseLast -1 stands
  // for no noise rows.
  set.SLast = static_cast<std::int32_t>(points.size()) - 1;
  set.NoiseLast = -1;
  set.SFreq = CheckedArray<double>(static_cast<long>(points.size()));
  slots.RawS[n] = SParamTable(static_cast<long>(points.size()), ports);
  for (long p = 0; p < static_cast<long>(points.size()); ++p) {
    set.SFreq[p] = points[p].freq;
    for (int i = 1; i <= ports; ++i) {
      // Ports count from 1 but pairs from 0: S21 of a two-port is i = 2, j = 1, which gives index
      // 2. The at() call throws if a test lists too few pairs.
      for (int j = 1; j <= ports; ++j) slots.RawS[n](p, i, j) = points[p].pairs.at((i - 1) * ports + (j - 1));
    }
  }
  set.Loaded = kFlagTrue;
  set.ReadDone = kFlagTrue;
  // Set as after a fresh read, so that a test can see whether the run clears it.
  slots.NeedInterpolation = kFlagTrue;
}

// Needs a slot already filled by LoadSet and at least one row to be meaningful, since NoiseLast
// becomes the row count less one.
void AddNoise(SnpSlots& slots, int n, const std::vector<GridNoisePoint>& rows) {
  SnpDataSet& set = slots.DataSets[n];
  NoiseData& noise = slots.RawNoise[n];
  const auto count = static_cast<long>(rows.size());
  set.HasNoise = kFlagTrue;
  set.NoiseLast = static_cast<std::int32_t>(count) - 1;
  set.NoiseFreq = CheckedArray<double>(count);
  noise.NFmin = CheckedArray<float>(count);
  noise.GammaOpt = CheckedArray<CplxNum>(count);
  noise.Rn = CheckedArray<float>(count);
  for (long k = 0; k < count; ++k) {
    set.NoiseFreq[k] = rows[k].freq;
    noise.NFmin[k] = rows[k].nfMin;
    // The pair is polar here, magnitude in Re and degrees in Im. The rectangular form appears only
    // in the results, in GridGammaOpt.
    noise.GammaOpt[k] = {rows[k].mag, rows[k].angle};
    noise.Rn[k] = rows[k].rn;
  }
}

// Start equal to stop yields a single-frequency grid, whose three elements all hold freq. Tests
// using it therefore read points 0 to 2.
GridRequest At(double freq) { return {FreqOption::StartStop, freq, freq, 1, false}; }
GridRequest GridSweep(double start, double stop, double step) {
  return {FreqOption::StartStop, start, stop, step, false};
}

// Worked out with the standard functions, so the expected values do not depend on the library's
// own PolarToRect.
CplxNum PolarCplx(double mag, double deg) {
  return {mag * std::cos(deg * kPi / 180), mag * std::sin(deg * kPi / 180)};
}

class GridInterpolationTest : public LibraryTest {
 protected:
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  AnalysisGridData data;

  // Runs the interpolation and expects it to complete.
  void Run(const GridRequest& request) {
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on after a
    // failed Run. The streamed texts tell a failure (errorText) from a refused grid
    // (refusal.message).
    const InterpolationOutcome outcome = InterpolateDataSets(request, slots, data);
    ASSERT_TRUE(outcome.complete) << outcome.errorText << outcome.refusal.message;
  }
};

void ExpectNearCplx(const CplxNum& actual, const CplxNum& expected, double tol = 1e-6) {
  EXPECT_NEAR(actual.Re, expected.Re, tol);
  EXPECT_NEAR(actual.Im, expected.Im, tol);
}

TEST_F(GridInterpolationTest, SParametersByFormatInsideAtAndBeyondTheFile) {
  struct Case {
    const char* name;
    const char* format;
    std::vector<SPoint> file;
    double freq;
    CplxNum expected;
  };
  const std::vector<SPoint> ri = {{100, {{1.0, 0.2}}}, {200, {{2.0, -0.2}}}};
  // Angles take the shorter way round. From 350 to 10 the difference of -340 becomes +20, so a
  // quarter of the way is 355. An exact half turn goes upwards: 90 to -90 is read as 90 to 270 and
  // passes 180. "DB" values are made linear before the line is drawn, so -20 dB and 0 dB meet at
  // (0.1 + 1) / 2 = 0.55. Magnitudes are limited to 1000000, which 130 dB, about 3.16 million,
  // exceeds.
  const Case cases[] = {
      {"RI inside", "RI", ri, 150, {1.5, 0.0}},
      {"RI below: extrapolated", "RI", ri, 50, {0.5, 0.4}},
      {"RI above: extrapolated", "RI", ri, 250, {2.5, -0.4}},
      {"RI one point", "RI", {{100, {{0.3, -0.4}}}}, 250, {0.3, -0.4}},
      {"MA one point", "MA", {{100, {{0.5, 45}}}}, 50, PolarCplx(0.5, 45)},
      {"DB one point, +20 dB", "DB", {{100, {{20, 0}}}}, 300, {10, 0}},
      {"DB one point, -20 dB at 180", "DB", {{100, {{-20, 180}}}}, 300, {-0.1, 0}},
      {"DB in linear magnitude", "DB", {{100, {{-20, 0}}}, {200, {{0, 0}}}}, 150, {0.55, 0}},
      {"MA 170 to -170 passes 180", "MA", {{100, {{0.5, 170}}}, {200, {{0.5, -170}}}}, 150, {-0.5, 0}},
      {"MA 350 to 10 passes 0", "MA", {{100, {{1, 350}}}, {200, {{1, 10}}}}, 150, {1, 0}},
      {"MA 350 to 10, a quarter in", "MA", {{100, {{1, 350}}}, {200, {{1, 10}}}}, 125, PolarCplx(1, 355)},
      {"MA 10 to 350 passes 0", "MA", {{100, {{1, 10}}}, {200, {{1, 350}}}}, 175, PolarCplx(1, -5)},
      {"MA 90 to -90 passes 180", "MA", {{100, {{1, 90}}}, {200, {{1, -90}}}}, 150, {-1, 0}},
      {"MA -90 to 90 passes 0", "MA", {{100, {{1, -90}}}, {200, {{1, 90}}}}, 150, {1, 0}},
      {"MA angle extrapolated", "MA", {{100, {{1, 10}}}, {200, {{1, 20}}}}, 300, PolarCplx(1, 30)},
      {"MA magnitude extrapolated below 0", "MA", {{100, {{0.2, 0}}}, {200, {{0.1, 0}}}}, 400, {-0.1, 0}},
      {"MA magnitude limited", "MA", {{100, {{2000000, 0}}}}, 100, {1000000, 0}},
      {"DB magnitude limited", "DB", {{100, {{130, 0}}}}, 100, {1000000, 0}},
      {"DB two points limited", "DB", {{100, {{130, 0}}}, {200, {{130, 0}}}}, 150, {1000000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSet(slots, 1, c.format, 1, c.file);
    Run(At(c.freq));
    // The tolerance grows with the expected value, because a single-precision result near 1000000
    // cannot be held to 1e-6.
    for (long p = 0; p <= 2; ++p) ExpectNearCplx(data.GridS[1](p, 1, 1), c.expected, 1e-6 * (1 + std::fabs(c.expected.Re)));
  }
}

TEST_F(GridInterpolationTest, RiValuesAreSinglePrecisionExceptForOnePointFiles) {
  LoadSet(slots, 1, "RI", 1, {{100, {{0.1, 0.2}}}, {200, {{0.3, 0.4}}}});
  Run(At(100));
  // With two points the values pass through a line in single precision, so 0.1 returns as the
  // float nearest to it, widened again. The comparison is exact to show that rounding.
  EXPECT_EQ(data.GridS[1](0, 1, 1).Re, static_cast<double>(0.1f));
  EXPECT_EQ(data.GridS[1](0, 1, 1).Im, static_cast<double>(0.2f));

  LoadSet(slots, 1, "RI", 1, {{100, {{0.1, 0.2}}}});
  Run(At(100));
  // With one point there is no line to draw and the pair is copied as doubles.
  EXPECT_EQ(data.GridS[1](0, 1, 1).Re, 0.1);
  EXPECT_EQ(data.GridS[1](0, 1, 1).Im, 0.2);
}

TEST_F(GridInterpolationTest, SweepOverSeveralIntervalsAndTheSpareElement) {
  // Re = 1, 3, 2, 5 at 100 ... 400 MHz; the grid 100 ... 400 by 50.
  LoadSet(slots, 2, "RI", 1,
          {{100, {{1, 0}}}, {200, {{3, 0}}}, {300, {{2, 0}}}, {400, {{5, 0}}}});
  Run(GridSweep(100, 400, 50));
  // Seven frequencies occupy 0 to 6 and the spare is element 7. At 0 MHz the first interval's
  // slope of 0.02 per MHz gives 1 - 100 * 0.02 = -1.
  ASSERT_EQ(data.Grid.GridLast, 7);
  const double expected[] = {1, 2, 3, 2.5, 2, 3.5, 5, -1 /* spare at 0 MHz, extrapolated */};
  for (long p = 0; p <= 7; ++p) EXPECT_NEAR(data.GridS[2](p, 1, 1).Re, expected[p], 1e-6) << "point " << p;
  EXPECT_EQ(data.GridS[2].Points(), 8) << "points 0 ... GridLast";
}

TEST_F(GridInterpolationTest, TwoPortKeepsThePortPairs) {
  LoadSet(slots, 3, "RI", 2,
          {{100, {{0.11, 0}, {0.12, 0}, {0.21, 0}, {0.22, 0}}},
           {200, {{0.31, 0}, {0.32, 0}, {0.41, 0}, {0.42, 0}}}});
  Run(At(150));
  EXPECT_EQ(data.GridS[3].NumPorts(), 2);
  // Each entry has its own midpoint, here (0.11 + 0.31) / 2 = 0.21, so exchanged ports would show:
  // S12 is 0.22 and S21 is 0.31.
  EXPECT_NEAR(data.GridS[3](0, 1, 1).Re, 0.21, 1e-6);
  EXPECT_NEAR(data.GridS[3](0, 1, 2).Re, 0.22, 1e-6);
  EXPECT_NEAR(data.GridS[3](0, 2, 1).Re, 0.31, 1e-6);  // S21
  EXPECT_NEAR(data.GridS[3](0, 2, 2).Re, 0.32, 1e-6);

  // Slot 3 is still loaded as a two-port, so this run handles both port counts, and slot 4 must
  // get a table of its own size.
  LoadSet(slots, 4, "MA", 1, {{100, {{0.5, 0}}}});
  Run(At(150));
  EXPECT_EQ(data.GridS[4].NumPorts(), 1);
}

TEST_F(GridInterpolationTest, CloseFileFrequenciesStayApart) {
  // 1 GHz and 1 GHz + 10 Hz.
  LoadSet(slots, 1, "RI", 1, {{1000, {{0, 0}}}, {1000.00001, {{1, 0}}}});
  // Single-precision numbers near 1000 are about 0.00006 apart, so both file frequencies would
  // round to 1000 and leave an interval of no width. Frequencies have to stay in double precision.
  Run(At(1000.000005));
  EXPECT_NEAR(data.GridS[1](0, 1, 1).Re, 0.5, 1e-6);
}

TEST_F(GridInterpolationTest, NoiseInsideAndHeldAtTheEnds) {
  LoadSet(slots, 1, "MA", 2,
          {{100, {{0.5, 0}, {0, 0}, {2, 0}, {0.5, 0}}}, {200, {{0.5, 0}, {0, 0}, {2, 0}, {0.5, 0}}}});
  AddNoise(slots, 1, {{100, 1.0f, 0.5, 40, 0.2f}, {200, 2.0f, 0.7, 60, 0.4f}});
  // The grid passes the noise data by 50 MHz on each side. Unlike S-parameters, noise values are
  // not extrapolated: the nearest end point is repeated, and the same holds for the spare at 0
  // MHz.
  Run(GridSweep(50, 250, 50));
  struct Expect {
    float nf;
    float rn;
    CplxNum gamma;
  };
  const Expect expected[] = {
      {1.0f, 0.2f, PolarCplx(0.5, 40)},  // 50: held
      {1.0f, 0.2f, PolarCplx(0.5, 40)},  // 100: first point
      {1.5f, 0.3f, PolarCplx(0.6, 50)},  // 150
      {2.0f, 0.4f, PolarCplx(0.7, 60)},  // 200: last point
      {2.0f, 0.4f, PolarCplx(0.7, 60)},  // 250: held
      {1.0f, 0.2f, PolarCplx(0.5, 40)},  // spare, 0 MHz: held
  };
  ASSERT_EQ(data.GridNoise[1].NFmin.size(), 6);
  ASSERT_EQ(data.GridGammaOpt[1].size(), 6);
  // The optimum reflection coefficient is delivered in GridGammaOpt as a rectangular value; the
  // GammaOpt member of GridNoise stays unused on the grid.
  EXPECT_TRUE(data.GridNoise[1].GammaOpt.empty());
  for (long p = 0; p <= 5; ++p) {
    SCOPED_TRACE(p);
    EXPECT_FLOAT_EQ(data.GridNoise[1].NFmin[p], expected[p].nf);
    EXPECT_FLOAT_EQ(data.GridNoise[1].Rn[p], expected[p].rn);
    ExpectNearCplx(data.GridGammaOpt[1][p], expected[p].gamma);
  }
}

TEST_F(GridInterpolationTest, NoiseAnglesAndMagnitudes) {
  struct Case {
    const char* name;
    const char* format;
    std::vector<GridNoisePoint> rows;
    double freq;
    CplxNum expected;
  };
  // The file format does not alter the noise magnitude: 0.1 in a "DB" file stays 0.1 and is not
  // read as decibels. Both 170 to 190 and 170 to -170 mean the same 20 degree step, so the
  // midpoint is 180 either way.
  const Case cases[] = {
      {"350 to 10 passes 0", "MA", {{100, 1, 0.5, 350, 0.1f}, {200, 1, 0.5, 10, 0.1f}}, 150, {0.5, 0}},
      {"MA 170 to -170 (stored 190)", "MA", {{100, 1, 0.5, 170, 0.1f}, {200, 1, 0.5, 190, 0.1f}}, 150, {-0.5, 0}},
      {"RI 170 to -170 (stored as written)", "RI", {{100, 1, 0.5, 170, 0.1f}, {200, 1, 0.5, -170, 0.1f}}, 150, {-0.5, 0}},
      {"MA held below", "MA", {{100, 1, 0.5, 45, 0.1f}, {200, 1, 0.6, 50, 0.1f}}, 50, PolarCplx(0.5, 45)},
      {"DB noise magnitude is plain", "DB", {{100, 1, 0.1, 180, 0.1f}}, 300, {-0.1, 0}},
      {"magnitude 0", "MA", {{100, 1, 0.0, 123, 0.1f}}, 100, {0, 0}},
      {"one noise point everywhere", "MA", {{100, 1, 0.3, 90, 0.1f}}, 150, {0, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One S-parameter point of zeros suffices, as the set only has to be loaded for its noise to
    // be worked.
    LoadSet(slots, 5, c.format, 2, {{100, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}});
    AddNoise(slots, 5, c.rows);
    Run(At(c.freq));
    for (long p = 0; p <= 2; ++p) ExpectNearCplx(data.GridGammaOpt[5][p], c.expected);
  }
}

TEST_F(GridInterpolationTest, RunCoversLoadedSlotsOnlyAndClearsTheFlag) {
  LoadSet(slots, 2, "RI", 1, {{100, {{1, 0}}}});
  // Slot 4 held a file, then a read failed: not loaded, outputs kept.
  LoadSet(slots, 4, "RI", 1, {{100, {{1, 0}}}});
  // Only Loaded is withdrawn and the raw data stay in place, so the flag alone must keep the slot
  // out of the run.
  slots.DataSets[4].Loaded = kFlagFalse;
  data.GridS[4] = SParamTable(1, 1);
  // A marker value that interpolating the slot's own data, which is 1 throughout, could not
  // produce.
  data.GridS[4](0, 1, 1) = {42, 42};
  // Slot 2 has no noise data: its old noise arrays stay.
  data.GridNoise[2].NFmin = CheckedArray<float>(1);
  data.GridNoise[2].NFmin[0] = 7.0f;

  Run(GridSweep(100, 300, 100));
  EXPECT_EQ(slots.NeedInterpolation, kFlagFalse);
  // Three frequencies and the spare.
  EXPECT_EQ(data.GridS[2].Points(), 4);
  EXPECT_EQ(data.GridS[4](0, 1, 1), (CplxNum{42, 42}));
  // Slot 1 was never filled, so no table may be created for it.
  EXPECT_TRUE(data.GridS[1].empty());
  ASSERT_EQ(data.GridNoise[2].NFmin.size(), 1);
  EXPECT_EQ(data.GridNoise[2].NFmin[0], 7.0f);
  EXPECT_TRUE(data.GridGammaOpt[2].empty());
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(GridInterpolationTest, RefusedGridChangesNothing) {
  LoadSet(slots, 1, "RI", 1, {{100, {{1, 0}}}});
  Run(GridSweep(100, 300, 100));
  // Raised again because the successful run cleared it; otherwise the check below could not show
  // that a refusal leaves it alone.
  slots.NeedInterpolation = kFlagTrue;

  // A range of 100000 at a step of 1e-9 asks for about 1e14 points, far beyond the limit, so the
  // request is refused before any set is worked.
  const InterpolationOutcome outcome = InterpolateDataSets(GridSweep(0, 100000, 1e-9), slots, data);
  EXPECT_FALSE(outcome.complete);
  EXPECT_FALSE(outcome.refusal.passed);
  EXPECT_EQ(outcome.refusal.message, kGridTooManyStepText);
  EXPECT_EQ(outcome.box, GridBox::Step);
  EXPECT_EQ(slots.NeedInterpolation, kFlagTrue);
  // Still the grid of the first run: 100, 200 and 300 MHz, with the spare at index 3.
  EXPECT_EQ(data.Grid.GridLast, 3);
  EXPECT_EQ(data.GridS[1].Points(), 4);
}

// A run that fails part-way changes nothing: no set is left on a grid the
// others are not on.
TEST_F(GridInterpolationTest, FailedRunIsReportedAndChangesNothing) {
  struct Case {
    const char* name;
    // Damages slot 3 after a good run, so that old results exist which the failing run could
    // overwrite.
    void (*spoil)(SnpSlots&);
    int failure;
    const char* text;
  };
  // SLast 5 points past arrays of two elements. 7000 dB means 10 to the power 350, more than a
  // double can hold. With both noise points at 100 MHz, a grid frequency of 100 lies beyond
  // neither end, so it is not held but interpolated over an interval of no width.
  const Case cases[] = {
      {"counts beyond the arrays", [](SnpSlots& s) { s.DataSets[3].SLast = 5; }, kSubscriptOutOfRange,
       "Error SP08 - 9  Subscript out of range"},
      {"10^(dB/20) overflows", [](SnpSlots& s) { s.RawS[3](0, 1, 1).Re = 7000; }, kOverflow,
       "Error SP08 - 6  Overflow"},
      {"two noise points at one frequency", [](SnpSlots& s) { s.DataSets[3].NoiseFreq[1] = 100; }, kOverflow,
       "Error SP08 - 6  Overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slots = NewSnpSlots("/opt/rafton");
    data = AnalysisGridData();
    LoadSet(slots, 1, "RI", 1, {{100, {{1, 0}}}, {200, {{2, 0}}}});
    LoadSet(slots, 3, "DB", 1, {{100, {{-3, 0}}}, {200, {{-6, 0}}}});
    AddNoise(slots, 3, {{100, 1, 0.5, 40, 0.2f}, {200, 2, 0.7, 60, 0.4f}});
    // Puts sets 1 and 3 on a four-element grid, the state that has to survive.
    Run(GridSweep(100, 300, 100));
    const AnalysisGridData before = data;
    c.spoil(slots);
    slots.NeedInterpolation = kFlagTrue;

    // Set 1 comes on the new grid before set 3 fails. The shared developer
    // mode is on, but the run's own is off.
    DevMode = true;
    // Asks for a different grid, with three elements instead of four, so any part of it that
    // slipped into data would change the sizes checked below.
    const InterpolationOutcome outcome = InterpolateDataSets(At(100), slots, data, false);
    EXPECT_FALSE(outcome.complete);
    // The grid itself was acceptable. This is how a caller tells a failure during the work from a
    // refused request.
    EXPECT_TRUE(outcome.refusal.passed);
    EXPECT_EQ(outcome.failedSet, 3);
    EXPECT_EQ(outcome.failureNumber, c.failure);
    EXPECT_EQ(outcome.errorText, c.text);
    EXPECT_EQ(slots.NeedInterpolation, kFlagTrue) << "the next Calculate tries again";
    EXPECT_EQ(data.Grid.GridLast, 3);
    EXPECT_EQ(data.Grid.GridFreq.values(), before.Grid.GridFreq.values());
    EXPECT_EQ(data.Grid.SingleFreqGrid, kFlagFalse);
    // Set 1 matters most here: its own data are good, so it would show results written before the
    // failure in set 3.
    for (int n : {1, 3}) {
      ASSERT_EQ(data.GridS[n].Points(), 4) << "set " << n;
      for (long p = 0; p < 4; ++p) EXPECT_EQ(data.GridS[n](p, 1, 1), before.GridS[n](p, 1, 1));
    }
    EXPECT_EQ(data.GridNoise[3].NFmin.values(), before.GridNoise[3].NFmin.values());
    EXPECT_EQ(data.GridGammaOpt[3].size(), 4);
    EXPECT_TRUE(ui.boxes().empty()) << "the window reports it; the box is for developers";
  }

  DevMode = false;
  // The slots still carry the last case's doubled noise frequency. Error 9 rather than 6 is
  // expected because a set's S-parameters are worked before its noise.
  slots.DataSets[3].SLast = 5;
  // The opposite setting to the loop: the shared mode is off and the run's own is on, so the box
  // must follow the argument.
  InterpolateDataSets(At(100), slots, data, true);
  ASSERT_FALSE(ui.boxes().empty());
  EXPECT_EQ(ui.boxes().back().text, "Error SP08 - 9  Subscript out of range");
  EXPECT_EQ(ui.boxes().back().title, kAppTitle);
}

}  // namespace

namespace {

// The interpolation in its plain form: a search and a checked line for every
// value, as the steps read before the walk over the rising grid.
namespace grid_plain_form {

// Returns the start angle and an end angle moved by whole turns so that a straight line follows
// the shorter arc; 350 and 10 become 350 and 370. The difference ends up above -180 and at most
// 180. The roundings to single precision are part of the result and their order must stay, since
// the comparison is to the last bit.
std::pair<float, float> ShorterArc(double a1, double a2) {
  const float from = chk::ToSingle(a1);
  double d = std::fmod(static_cast<double>(chk::ToSingle(a2)) - from, 360.0);
  if (d > 180.0) {
    d -= 360.0;
  } else if (d <= -180.0) {
    d += 360.0;
  }
  return {from, chk::ToSingle(from + d)};
}

// Takes the angle in degrees and converts with the library's own PolarToRect, so both sides of the
// comparison share that step.
CplxNum RectOf(double magnitude, double angleDeg) {
  CplxNum scratch{magnitude, angleDeg};
  return PolarToRect(scratch);
}

// Turns the reported failure number into a RuntimeFailure, so a failing line ends Interpolate at
// once. The frequencies are doubles but the values are singles.
float Line(double x1, float y1, double x2, float y2, double f) {
  int failure = 0;
  const float y = InterpolateLinear(x1, y1, x2, y2, f, true, &failure);
  if (failure != 0) throw RuntimeFailure(failure);
  return y;
}

void Bracket(const CheckedArray<double>& freqs, long last, double f, long& jlo) {
  if (const int failure = BracketValueX(freqs, last, f, jlo); failure != 0) throw RuntimeFailure(failure);
}

// Gives the lower index of the interval to draw the line on. At the last point it steps back by
// one, so that k + 1 stays inside the array: with last = 3, index 3 becomes 2. A one-point file
// gives 0 and has no k + 1, which callers must handle first.
long Start(long jlo, long last) { return jlo == last ? (last - 1 == -1 ? 0 : last - 1) : jlo; }

// Only "DB" needs converting; "MA" magnitudes are linear already.
double Linear(const std::string& format, double v) { return format == "DB" ? chk::Pow(10.0, v / 20.0) : v; }

// GridS, GridNoise and GridGammaOpt of every usable set, or the failure.
int Interpolate(const FrequencyGrid& grid, const SnpSlots& slots, AnalysisGridData& out) {
  // Declared outside the loops, so the index found by one search is what the next one is handed,
  // across points, sets and noise data alike.
  long jlo = 0;
  try {
    for (int n = 1; n <= NumDataSets; ++n) {
      if (!IsUsable(slots, n)) continue;
      const SnpDataSet& set = slots.DataSets[n];
      const SParamTable& raw = slots.RawS[n];
      const long last = set.SLast;
      // One element more than GridLast, because the spare is interpolated like the other points.
      SParamTable s(grid.GridLast + 1, set.NumPorts);
      for (long p = 0; p <= grid.GridLast; ++p) {
        const double f = grid.GridFreq[p];
        for (int i = 1; i <= set.NumPorts; ++i)
          for (int j = 1; j <= set.NumPorts; ++j) {
            Bracket(set.SFreq, last, f, jlo);
            const long k = Start(jlo, last);
            const CplxNum P = raw(k, i, j);
            const double lim = 1000000.0;
            // Must come before anything reads k + 1. The single point applies at every frequency,
            // in double precision, and only the magnitude is limited, not an "RI" pair.
            if (last == 0) {
              s(p, i, j) = set.Format == "RI" ? P : RectOf(std::clamp(Linear(set.Format, P.Re), -lim, lim), P.Im);
              continue;
            }
            const CplxNum Q = raw(k + 1, i, j);
            const double x1 = set.SFreq[k], x2 = set.SFreq[k + 1];
            if (set.Format == "RI") {
              s(p, i, j).Re = Line(x1, chk::ToSingle(P.Re), x2, chk::ToSingle(Q.Re), f);
              s(p, i, j).Im = Line(x1, chk::ToSingle(P.Im), x2, chk::ToSingle(Q.Im), f);
              continue;
            }
            const double m = Line(x1, chk::ToSingle(Linear(set.Format, P.Re)), x2,
                                  chk::ToSingle(Linear(set.Format, Q.Re)), f);
            const auto [aP, aQ] = ShorterArc(P.Im, Q.Im);
            // The limit applies after the line, so an extrapolated magnitude is caught too. It
            // works on both signs, as extrapolation can take a magnitude below zero.
            s(p, i, j) = RectOf(std::clamp(m, -lim, lim), Line(x1, aP, x2, aQ, f));
          }
      }
      // Stored only once every point is done, so a failure inside the loops leaves no half-filled
      // table.
      out.GridS[n] = std::move(s);
      if (set.HasNoise != kFlagTrue) continue;
      const NoiseData& noise = slots.RawNoise[n];
      const long nl = set.NoiseLast;
      NoiseData on;
      on.NFmin = CheckedArray<float>(grid.GridLast + 1);
      on.Rn = CheckedArray<float>(grid.GridLast + 1);
      CheckedArray<CplxNum> gamma(grid.GridLast + 1);
      for (long p = 0; p <= grid.GridLast; ++p) {
        const double f = grid.GridFreq[p];
        // Picks the end point to repeat when f lies outside the noise data: 0 below the first
        // frequency, nl above the last. For f inside, the search replaces this choice.
        long k = f < set.NoiseFreq[0] ? 0 : nl;
        bool held = f < set.NoiseFreq[0] || f > set.NoiseFreq[nl];
        if (!held) {
          Bracket(set.NoiseFreq, nl, f, jlo);
          k = Start(jlo, nl);
          // A lone noise point met exactly by f lies beyond neither end, yet has no second point
          // for a line, so it is held as well.
          held = nl == 0;
        }
        if (held) {
          on.NFmin[p] = noise.NFmin[k];
          on.Rn[p] = noise.Rn[k];
          gamma[p] = RectOf(noise.GammaOpt[k].Re, noise.GammaOpt[k].Im);
          continue;
        }
        const double x1 = set.NoiseFreq[k], x2 = set.NoiseFreq[k + 1];
        const double m = Line(x1, chk::ToSingle(noise.GammaOpt[k].Re), x2, chk::ToSingle(noise.GammaOpt[k + 1].Re), f);
        const auto [a1, a2] = ShorterArc(noise.GammaOpt[k].Im, noise.GammaOpt[k + 1].Im);
        const double a = Line(x1, a1, x2, a2, f);
        on.NFmin[p] = Line(x1, noise.NFmin[k], x2, noise.NFmin[k + 1], f);
        on.Rn[p] = Line(x1, noise.Rn[k], x2, noise.Rn[k + 1], f);
        // No limit on the magnitude here, unlike the S-parameters.
        gamma[p] = RectOf(m, a);
      }
      out.GridNoise[n] = std::move(on);
      out.GridGammaOpt[n] = std::move(gamma);
    }
  } catch (const RuntimeFailure& f) {
    return f.number();
  }
  return 0;
}

}  // namespace grid_plain_form

// Stricter than ==: it tells 0.0 from -0.0, and it accepts a NaN only against the same bit
// pattern.
bool SameGridBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Every value on the grid is the plain form's to the last bit (the "RI"
// points worked in one go among them), and a run fails where the plain form
// fails, with its failure: random files of every
// format, one and two ports, of one, two and many points, whose frequencies
// the grid meets exactly (where the search's ties fall), that repeat a
// frequency now and then, with noise data, and grids that start below and
// end beyond the files.
TEST_F(GridInterpolationTest, ValuesAreThePlainSearchAndLinesToTheLastBit) {
  // A fixed seed, so the generator delivers the same sequence on each run.
  std::mt19937_64 random(90);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const char* const formats[] = {"RI", "MA", "DB"};
  // Both counters are read before the rounds, so that only their growth during this test is judged
  // at the end.
  const std::size_t walksBefore = interpolation_testing::PlainBracketWalks();
  const std::size_t riPointsBefore = interpolation_testing::PlainRiPoints();
  int completed = 0, failed = 0;
  for (int round = 0; round < 60; ++round) {
    slots = NewSnpSlots("/opt/rafton");
    data = AnalysisGridData();
    for (int n = 1; n <= NumDataSets; ++n) {
      const int ports = 1 + static_cast<int>(random() % 2);
      // Set 1 always has one point and set 2 two, the smallest files with and without a line to
      // draw; the others have 3 to 62.
      const long count = n == 1 ? 1 : n == 2 ? 2 : 3 + static_cast<long>(random() % 60);
      const std::string format = formats[random() % 3];
      std::vector<SPoint> points;
      double f = 100.0 + static_cast<double>(random() % 20);
      for (long k = 0; k < count; ++k) {
        // Magnitudes lie between 0 and 1 for "MA" and between -30 and -10 dB for "DB", with angles
        // up to 180 degrees either way, so ordinary values do not reach the limit or overflow.
        SPoint pt{f, {}};
        for (int e = 0; e < ports * ports; ++e)
          pt.pairs.push_back(format == "RI"   ? CplxNum{unit(random), unit(random)}
                             : format == "MA" ? CplxNum{0.5 + 0.5 * unit(random), 180.0 * unit(random)}
                                              : CplxNum{-20.0 + 10.0 * unit(random), 180.0 * unit(random)});
        points.push_back(pt);
        // Steps of whole and half megahertz, now and then none at all.
        f += random() % 97 == 0 && round % 3 == 0 ? 0.0 : 0.5 * static_cast<double>(1 + random() % 6);
      }
      LoadSet(slots, n, format, ports, points);
      // About half the sets get noise rows, from 110 MHz upwards in steps of 4 and ending at 138
      // at most. The grid starts below and stops above that, so both held ends are exercised.
      if (random() % 2 == 0) {
        std::vector<GridNoisePoint> rows;
        const long noiseCount = 1 + static_cast<long>(random() % 8);
        for (long k = 0; k < noiseCount; ++k)
          rows.push_back({110.0 + 4.0 * static_cast<double>(k), static_cast<float>(1.0 + unit(random)),
                          0.5 + 0.4 * unit(random), 180.0 * unit(random), static_cast<float>(0.3 + 0.2 * unit(random))});
        AddNoise(slots, n, rows);
      }
    }
    // Starts are whole numbers from 90 to 109 and steps are multiples of 0.25, all exact in
    // doubles, so grid points can equal file frequencies exactly. The longest grid has 437
    // frequencies, well within the limit.
    const GridRequest request = GridSweep(90.0 + static_cast<double>(random() % 20), 160.0 + static_cast<double>(random() % 40),
                                          round % 2 == 0 ? 0.5 : 0.25 + 0.5 * static_cast<double>(random() % 4));
    AnalysisGridData expected;
    const GridBuild build = BuildAnalysisGrid(request);
    ASSERT_TRUE(build.check.passed);
    // Uses the grid from BuildAnalysisGrid, the same request as the run under test, so a mismatch
    // points to the interpolation and not to the grid.
    const int failure = grid_plain_form::Interpolate(build.grid, slots, expected);
    const InterpolationOutcome outcome = InterpolateDataSets(request, slots, data);
    ASSERT_EQ(outcome.failureNumber, failure) << "round " << round;
    // There are no complete results to compare after a failure; the equal failure number, 0
    // included, was checked above.
    if (failure != 0) {
      ++failed;
      continue;
    }
    ++completed;
    ASSERT_TRUE(outcome.complete);
    for (int n = 1; n <= NumDataSets; ++n) {
      const SParamTable& s = data.GridS[n];
      const SParamTable& e = expected.GridS[n];
      // Equal sizes first, because the loops below index both tables with the bounds of one.
      ASSERT_EQ(s.Points(), e.Points());
      for (long p = 0; p < s.Points(); ++p)
        for (int i = 1; i <= s.NumPorts(); ++i)
          for (int j = 1; j <= s.NumPorts(); ++j)
            ASSERT_TRUE(SameGridBits(s(p, i, j).Re, e(p, i, j).Re) && SameGridBits(s(p, i, j).Im, e(p, i, j).Im))
                << "round " << round << " set " << n << " point " << p << " S" << i << j << " " << s(p, i, j).Re << "," << s(p, i, j).Im << " vs " << e(p, i, j).Re << "," << e(p, i, j).Im << " " << slots.DataSets[n].Format << " ports " << s.NumPorts();
      // Without noise data neither side writes noise results for the set.
      if (slots.DataSets[n].HasNoise != kFlagTrue) continue;
      for (long p = 0; p < data.GridGammaOpt[n].size(); ++p) {
        ASSERT_TRUE(SameGridBits(data.GridNoise[n].NFmin[p], expected.GridNoise[n].NFmin[p]));
        ASSERT_TRUE(SameGridBits(data.GridNoise[n].Rn[p], expected.GridNoise[n].Rn[p]));
        ASSERT_TRUE(SameGridBits(data.GridGammaOpt[n][p].Re, expected.GridGammaOpt[n][p].Re) &&
                    SameGridBits(data.GridGammaOpt[n][p].Im, expected.GridGammaOpt[n][p].Im))
            << "round " << round << " set " << n << " noise point " << p;
      }
    }
  }
  // A frequency can repeat only in every third round, 20 of the 60, so well over 30 should
  // complete. Together with the next check this shows that both outcomes were really tested.
  EXPECT_GT(completed, 30);
  EXPECT_GT(failed, 0) << "some files repeat a frequency inside the grid";
  // Every set of more than one point took the plain walk, and its noise data.
  EXPECT_GE(interpolation_testing::PlainBracketWalks() - walksBefore, static_cast<std::size_t>(completed) * 5);
  // Most "RI" grid points were worked in one go.
  EXPECT_GT(interpolation_testing::PlainRiPoints() - riPointsBefore, static_cast<std::size_t>(completed) * 50);
}

}  // namespace

/*
 * Feeds small made-up sweeps to the detector chart code and checks the axes, points and error
 * state that come back. The first tests take the limits, division counts and captions alone; the
 * later ones build whole charts, where the same rules act together. Powers go in as watts and
 * return as dBm on the x axis. The voltage axis has two rule sets: the default one, and
 * kLargeSignalVoutAxis passed as a fourth argument. MathErrorFlag is global, so the tests that
 * expect it clear need it clear at their start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "devices/detector_charts.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::devices;

class DetectorChartsTest : public LibraryTest {};

// Turns dBm into watts, the unit the chart builder takes: -20 dBm is 10^-2 / 1000 = 1e-5 W.
double Watts(double dbm) { return std::pow(10.0, dbm / 10.0) / 1000.0; }

std::vector<double> ChartSweep(double start, double stop, double step) {
  std::vector<double> pins;
  // The 1e-9 keeps the stop in the sweep when repeated addition lands a hair above it. The step
  // must be positive, or a sweep that has begun never ends.
  for (double p = start; p <= stop + 1e-9; p += step) pins.push_back(Watts(p));
  return pins;
}

TEST_F(DetectorChartsTest, VoutAxisLimitsAndDivisions) {
  // The minimum drops to the decade below the first value and the maximum rises to the decade
  // above the last: 2.3e-5 and 0.47 give 1e-5 to 1.0, five decades and so five major divisions. A
  // last value with a whole mantissa, as 0.4, is the maximum itself, and its 4.6 decades round to
  // 5.
  struct Case {
    double first, last, min, max;
    int major, minor;
  } cases[] = {
      {2.3e-5, 0.47, 1e-5, 1.0, 5, 10},
      {0.12, 0.95, 0.1, 1.0, 1, 20},
      {2.3e-5, 0.4, 1e-5, 0.4, 5, 10},  // log10(40000) is 4.6
      {2.3e-9, 0.47, 1e-9, 1.0, 9, 5},
      {0.0, 0.47, 1e-7, 1.0, 7, 5},  // a zero stands at the floor
  };
  for (const Case& c : cases) {
    const VoutAxisLimits axis = VoutAxis(c.first, c.last);
    EXPECT_DOUBLE_EQ(axis.minimum, c.min) << c.first;
    EXPECT_DOUBLE_EQ(axis.maximum, c.max) << c.last;
    EXPECT_EQ(axis.majorDivisions, c.major) << c.first << " " << c.last;
    EXPECT_EQ(axis.minorDivisions, c.minor) << c.first << " " << c.last;
  }
  EXPECT_FALSE(rafton::MathErrorFlag);
}

TEST_F(DetectorChartsTest, DivisionCounts) {
  // A division covers 5 dB and a part of one counts as whole: 37 / 5 = 7.4 gives 8, while 40 gives
  // exactly 8.
  EXPECT_EQ(PowerAxisDivisions(37), 8);
  EXPECT_EQ(PowerAxisDivisions(40), 8);
  EXPECT_EQ(PowerAxisDivisions(2.5), 1);
  EXPECT_EQ(PowerAxisDivisions(50), 10);
  // One decade gets the finest grid. Zero and negative counts fall in the same case as 7 decades
  // and get 5.
  const std::pair<int, int> minors[] = {{0, 5}, {1, 20}, {2, 10}, {6, 10}, {7, 5}, {-1, 5}};
  for (auto [decades, minor] : minors) EXPECT_EQ(VoutMinorDivisions(decades), minor) << decades;
}

TEST_F(DetectorChartsTest, ToggleCaptionNamesTheOtherChart) {
  // The caption offers the chart that is not on show, so reading it back with ChartNamedBy yields
  // the other kind, not the current one. An unknown caption yields no kind instead of a default.
  EXPECT_STREQ(ToggleCaption(DetectorChartKind::OutputVoltage), "Plot &Gamma vs. Pin");
  EXPECT_STREQ(ToggleCaption(DetectorChartKind::Sensitivity), "Plot &Vout vs. Pin");
  EXPECT_EQ(ChartNamedBy("Plot &Vout vs. Pin"), DetectorChartKind::OutputVoltage);
  EXPECT_EQ(ChartNamedBy("Plot &Gamma vs. Pin"), DetectorChartKind::Sensitivity);
  EXPECT_EQ(ChartNamedBy(""), std::nullopt);
}

TEST_F(DetectorChartsTest, VoutChartOfASweepWithGapsAndAZero) {
  const std::vector<double> pins = ChartSweep(-50, 0, 2);  // 26 points
  std::vector<std::optional<double>> vout(pins.size());
  for (std::size_t i = 0; i < pins.size(); ++i) vout[i] = 2.3e-5 * std::pow(1.3, double(i));
  vout[0] = 0.0;
  vout[5].reset();  // unsolved row
  const std::vector<std::optional<double>> stored = vout;

  const DetectorChart c = BuildDetectorChart(DetectorChartKind::OutputVoltage, pins, vout);
  EXPECT_EQ(vout, stored);  // the sweep is read, never written
  EXPECT_EQ(c.title, "Output Voltage vs. Input Power");
  EXPECT_EQ(c.place.left, 1100);
  EXPECT_EQ(c.x.title, "Input Power (dBm)");
  EXPECT_EQ(c.y.title, "Output Voltage (V)");
  EXPECT_DOUBLE_EQ(c.x.minimum, -50);
  EXPECT_DOUBLE_EQ(c.x.maximum, 0);
  EXPECT_EQ(c.x.majorDivisions, 10);
  EXPECT_TRUE(c.y.logarithmic);
  EXPECT_FALSE(c.y.automatic);
  // The zero in row 0 sets this limit, standing at 1e-7; the next point, near 3e-5, would give
  // 1e-5. From 1e-7 to 0.1 is six decades.
  EXPECT_DOUBLE_EQ(c.y.minimum, 1e-7);
  EXPECT_DOUBLE_EQ(c.y.maximum, 0.1);  // last 2.3e-5 * 1.3^25 = 0.016
  EXPECT_EQ(c.y.majorDivisions, 6);
  EXPECT_EQ(c.y.minorDivisions, 10);
  ASSERT_EQ(c.ys.size(), pins.size());
  EXPECT_EQ(c.ys[0], kVoutFloor);
  EXPECT_EQ(c.ys[5], std::nullopt);  // a gap, never a zero
  EXPECT_DOUBLE_EQ(c.xs[25], 0.0);
  EXPECT_FALSE(c.errorFlag);
  EXPECT_EQ(c.x.majorGrid, (ChartColor{0, 220, 100}));
  EXPECT_EQ(c.y.minorGrid, (ChartColor{0, 0, 0}));
}

TEST_F(DetectorChartsTest, NegativeVoltageFailsTheAxisInRed) {
  const std::vector<double> pins = ChartSweep(-20, 0, 10);
  const std::vector<std::optional<double>> vout = {-0.001, 0.01, 0.2};
  const DetectorChart c = BuildDetectorChart(DetectorChartKind::OutputVoltage, pins, vout);
  // Under the default rules a zero moves to the floor, but a negative first value is an error. It
  // is reported twice, in the library's global state and in the chart's own fields, and the y axis
  // falls back to automatic limits.
  EXPECT_TRUE(rafton::MathErrorFlag);
  EXPECT_EQ(rafton::LastErrorText, "Sys Error M130-1  Attempt to scale zero or negative number for log axis.");
  EXPECT_TRUE(c.errorFlag);
  EXPECT_EQ(c.errorText, "Error LS03-11  Division by zero");
  EXPECT_TRUE(c.y.automatic);
  EXPECT_EQ(c.ys[0], std::nullopt);  // cannot stand on a log axis
  EXPECT_EQ(c.ys[1], 0.01);
}

TEST_F(DetectorChartsTest, SensitivityChartIsLinearAndAutomatic) {
  const std::vector<double> pins = ChartSweep(-20, 17, 1);  // a 37 dB span
  std::vector<std::optional<double>> sens(pins.size(), 0.5);
  sens[3].reset();
  sens[4] = -0.2;  // a linear axis shows it
  const DetectorChart c = BuildDetectorChart(DetectorChartKind::Sensitivity, pins, sens);
  EXPECT_EQ(c.title, "Voltage Sensitivity vs. Input Power");
  EXPECT_EQ(c.y.title, "Voltage Sensitivity (mV/uW)");
  EXPECT_FALSE(c.y.logarithmic);
  EXPECT_TRUE(c.y.automatic);
  EXPECT_EQ(c.x.majorDivisions, 8);
  EXPECT_EQ(c.y.minorGrid, (ChartColor{0, 220, 100}));
  EXPECT_EQ(c.ys[3], std::nullopt);
  EXPECT_EQ(c.ys[4], -0.2);
  EXPECT_FALSE(c.errorFlag);
}

// The large-signal detector's rule: zeros at 0.1 mV, 2 minor divisions
// outside 1 to 6 decades, and the span of the positive points only.
TEST_F(DetectorChartsTest, LargeSignalVoutAxis) {
  const std::vector<double> pins = ChartSweep(-20, 30, 10);  // 6 points
  // The decade count is rounded to the nearest whole: 0.001 to 2.0 is 3.3 decades and gives 3, and
  // 0.001 to 0.8 is 2.9 and also gives 3. Each row needs six voltages, one for each power in pins.
  struct Case {
    std::vector<std::optional<double>> vout;
    double min, max;
    int major, minor;
  } cases[] = {
      {{0.0021, 0.01, 0.1, 1.0, 2.0, 3.7}, 0.001, 10.0, 4, 10},
      {{0.0021, 0.01, 0.1, 1.0, 1.5, 2.0}, 0.001, 2.0, 3, 10},  // a whole mantissa is the maximum itself
      // A zero is a gap outside the span, not a point at 0.1 mV.
      {{0.0, 0.01, 0.1, 1.0, 2.0, 3.7}, 0.01, 10.0, 3, 10},
      {{0.0, 0.0, 0.002, 0.05, 0.8, 0.8}, 0.001, 0.8, 3, 10},
      {{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 1e-4, 1e-4, 0, 2},  // only zeros: the floor
      {{1e-9, 0.01, 0.1, 1.0, 2.0, 3.7}, 1e-9, 10.0, 10, 2},
      // The smallest and largest points bound it, wherever they stand; a
      // negative value is a gap outside the span.
      {{0.5, -0.2, 0.003, 1.0, std::nullopt, 0.9}, 0.001, 1.0, 3, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    const DetectorChart chart = BuildDetectorChart(DetectorChartKind::OutputVoltage, pins, c.vout, kLargeSignalVoutAxis);
    EXPECT_DOUBLE_EQ(chart.y.minimum, c.min);
    EXPECT_DOUBLE_EQ(chart.y.maximum, c.max);
    EXPECT_EQ(chart.y.majorDivisions, c.major);
    EXPECT_EQ(chart.y.minorDivisions, c.minor);
    EXPECT_FALSE(chart.errorFlag);
    for (std::size_t i = 0; i < c.vout.size(); ++i) {
      // A value that is present but not above zero must become a gap. The other branch also covers
      // unsolved points, which must stay empty.
      if (c.vout[i] && !(*c.vout[i] > 0.0)) {
        EXPECT_EQ(chart.ys[i], std::nullopt);
      } else {
        EXPECT_EQ(chart.ys[i], c.vout[i]);
      }
    }
  }
  EXPECT_FALSE(rafton::MathErrorFlag);
}

TEST_F(DetectorChartsTest, OnePointGetsAPowerWindow) {
  // A single point has no span, so the axis takes 2.5 dB on either side of it, which makes one 5
  // dB division.
  const DetectorChart c = BuildDetectorChart(DetectorChartKind::Sensitivity, {Watts(-10)}, {0.4});
  EXPECT_DOUBLE_EQ(c.x.minimum, -12.5);
  EXPECT_DOUBLE_EQ(c.x.maximum, -7.5);
  EXPECT_EQ(c.x.majorDivisions, 1);
}

}  // namespace

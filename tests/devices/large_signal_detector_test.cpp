#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "devices/detector_charts.h"
#include "devices/detector_equations.h"
#include "devices/large_signal_detector.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"
#include "support/table_cells.h"

namespace {

using namespace rafton::devices;

// The window's defaults.
DetectorTexts LargeSignalDefaults() {
  DetectorTexts t;
  t.tempC = "25";
  t.io = "500";
  t.iso = "0.03";
  t.rs = "9";
  t.eg = "0.69";
  t.ideality = "1.08";
  t.z0 = "50";
  t.rm = "68";
  t.rl = "5000";
  t.pinStart = "-20";
  t.pinStop = "30";
  t.pinStep = "5";
  return t;
}

DetectorTexts SweepTexts(const char* start, const char* stop, const char* step) {
  DetectorTexts t = LargeSignalDefaults();
  t.pinStart = start;
  t.pinStop = stop;
  t.pinStep = step;
  return t;
}

// An independent solution of the diode's current balance at 25 degC
//   (Is + Io + Vt/Rl) e^((q/nkT)((1 + (Rg + Rs)/Rl) Vt + Rs Io)) = Is I0(x)
// by bisection on its logarithm, with I0 from its power series
// sum (x/2)^2k / (k!)^2 summed in logarithms.
struct Reference {
  double io = 500e-6, is = 0.03e-6, rs = 9.0, n = 1.08, rl = 5000.0, rg = 68.0 * 50.0 / 118.0;
  double s = 1.60217733e-19 / (1.380658e-23 * 298.15) / 1.08;

  static double LnI0(double x) {
    if (x == 0.0) return 0.0;
    std::vector<double> terms;
    double largest = -INFINITY;
    for (int k = 0; k < 100000; ++k) {
      const double t = 2.0 * k * std::log(x / 2.0) - 2.0 * std::lgamma(k + 1.0);
      terms.push_back(t);
      largest = std::fmax(largest, t);
      if (k > 10 && t < largest - 60.0) break;
    }
    double sum = 0.0;
    for (double t : terms) sum += std::exp(t - largest);
    return largest + std::log(sum);
  }
  double Balance(double vt, double lnDrive) const {
    const double current = is + io + vt / rl;
    if (current <= 0.0) return -INFINITY;
    return std::log(current) + s * ((1.0 + (rg + rs) / rl) * vt + rs * io) - std::log(is) - lnDrive;
  }
  double Solve(double lnDrive) const {
    double lo = -rl * (is + io), hi = 1e4;
    for (int i = 0; i < 400; ++i) {
      const double mid = 0.5 * (lo + hi);
      (Balance(mid, lnDrive) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }
  double Vout0() const { return Solve(0.0); }
  // The rise above Vo(0) at an input power in dBm.
  double Vout(double dbm) const {
    const double watts = std::pow(10.0, dbm / 10.0) / 1000.0;
    return Solve(LnI0(s * std::sqrt(8.0 * rg * watts))) - Vout0();
  }
};

class LargeSignalDetectorTest : public LibraryTest {
 protected:
  LargeSignalFields fields;
  int busy = 0;
  DetectorRun Run(const DetectorTexts& texts) {
    return RunLargeSignalCalc(texts, fields, [this] { ++busy; });
  }
};

TEST_F(LargeSignalDetectorTest, DefaultsGiveTheWorkedSweep) {
  const DetectorRun run = Run(LargeSignalDefaults());
  ASSERT_FALSE(run.bad);
  ASSERT_TRUE(run.shown);
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(run.lblRg, "28.81");  // 68 || 50 ohm
  EXPECT_EQ(run.lblLambda, "38.922");
  EXPECT_EQ(run.lblIsat, "0.0300");  // T is T0: Is is Iso
  EXPECT_EQ(run.lblRv, "53.642");    // 1.08 * 8.33e-5 * 298.15 / 500.03 uA
  EXPECT_EQ(run.lblVout0, "-2.69E-01");
  ASSERT_EQ(run.rows.size(), 11u);
  EXPECT_EQ(fields.NumPoints, 11);
  struct Row {
    std::size_t index;
    const char* pin;
    const char* vout;
    const char* sens;
  };
  // The 30 dBm row is solved for what it is, not held at the top of a 14 V
  // search.
  const Row rows[] = {{0, "-20.0", "0.017", "1.747"}, {4, "0.0", "0.408", "0.408"},
                      {8, "20.0", "4.638", "0.046"},  {10, "30.0", "14.900", "0.015"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pin);
    EXPECT_EQ(Cells(run.rows[r.index]), (std::vector<std::string>{r.pin, r.vout, r.sens}));
  }
  // Every row against the independent solution.
  const Reference ref;
  EXPECT_NEAR(*fields.Vout0, ref.Vout0(), 1e-9);
  for (int i = 0; i < fields.NumPoints; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(fields.VoutV[i]);
    EXPECT_NEAR(*fields.VoutV[i], ref.Vout(-20.0 + 5.0 * i), 1e-6);
    EXPECT_NEAR(*fields.SensMvUw[i], *fields.VoutV[i] / (1000.0 * fields.PinW[i]), 1e-12);
  }
  EXPECT_EQ(run.listSize.height, 2600);
  EXPECT_EQ(run.listSize.width, 5250);

  ASSERT_TRUE(run.status);
  EXPECT_EQ(run.status->panel1.text, "Normal");
  EXPECT_EQ(run.status->panel1.light, "grn");
  EXPECT_FALSE(run.status->panel2.visible || run.status->panel3.visible);
  EXPECT_TRUE(run.status->bannerVisible);
  EXPECT_TRUE(run.status->sounds.empty());
  EXPECT_TRUE(fields.DataReady);
}

// The extremes of the power range: microvolt-free sensitivities at -100 dBm
// and outputs far above 14 V at 40 dBm, all against the independent solution.
TEST_F(LargeSignalDetectorTest, TheWholePowerRangeIsSolved) {
  const DetectorRun run = Run(SweepTexts("-100", "40", "20"));
  ASSERT_TRUE(run.shown);
  ASSERT_EQ(fields.NumPoints, 8);
  const Reference ref;
  for (int i = 0; i < fields.NumPoints; ++i) {
    const double dbm = -100.0 + 20.0 * i;
    SCOPED_TRACE(dbm);
    ASSERT_TRUE(fields.VoutV[i]);
    const double expected = ref.Vout(dbm);
    EXPECT_NEAR(*fields.VoutV[i] / expected, 1.0, 1e-6);
  }
  EXPECT_EQ(Cells(run.rows[0]), (std::vector<std::string>{"-100.0", "0.000", "2.036"}));
  EXPECT_EQ(Cells(run.rows[7]), (std::vector<std::string>{"40.0", "47.438", "0.005"}));
  EXPECT_EQ(run.status->panel1.text, "Normal");
  EXPECT_TRUE(fields.DataReady);
}

TEST_F(LargeSignalDetectorTest, PointCountsAndListSizes) {
  struct Case {
    const char *start, *stop, *step;
    std::size_t points;
    const char* last;
    int height, width;
  };
  const Case cases[] = {
      {"-20", "30", "5", 11, "30.0", 2600, 5250},
      {"0", "0.3", "0.1", 4, "0.3", 1340, 5020},  // 2.9999999999999996 steps are 3
      {"-20", "30", "7", 8, "29.0", 2380, 5020},  // the stop is not a whole number of steps away
      {"-10", "0", "10", 2, "0.0", 820, 5020},
      {"-9", "0", "1", 10, "0.0", 2900, 5020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.stop + " " + c.step);
    const DetectorRun run = Run(SweepTexts(c.start, c.stop, c.step));
    ASSERT_FALSE(run.bad);
    ASSERT_EQ(run.rows.size(), c.points);
    EXPECT_EQ(Cells(run.rows.back())[0], c.last);
    EXPECT_EQ(run.listSize.height, c.height);
    EXPECT_EQ(run.listSize.width, c.width);
  }
}

TEST_F(LargeSignalDetectorTest, BadBoxesStopBeforeAnythingChanges) {
  ASSERT_TRUE(Run(LargeSignalDefaults()).shown);
  struct Case {
    DetectorTexts texts;
    DetectorBox box;
    const char* message;
  };
  auto with = [](std::string DetectorTexts::*member, const char* text) {
    DetectorTexts t = LargeSignalDefaults();
    t.*member = text;
    return t;
  };
  DetectorTexts z0AndRm = with(&DetectorTexts::z0, "0");
  z0AndRm.rm = "";
  DetectorTexts rmAndRl = with(&DetectorTexts::rm, "-1");
  rmAndRl.rl = "1";
  const Case cases[] = {
      {with(&DetectorTexts::rm, ""), DetectorBox::Rm, "Input not optional"},
      {with(&DetectorTexts::rm, "0"), DetectorBox::Rm, "Input cannot be zero"},
      {with(&DetectorTexts::rm, "x"), DetectorBox::Rm, "Input must be numeric value"},
      {z0AndRm, DetectorBox::Z0, "Input cannot be zero"},  // Z0 is checked first
      {rmAndRl, DetectorBox::Rm, "Input value too low. Must be >  1E-300"},
      {with(&DetectorTexts::rl, "99"), DetectorBox::Rl, "Input value too low. Must be >  100"},
      {with(&DetectorTexts::tempC, "301"), DetectorBox::TempC, "Input value too high.  Must be <  300"},
      {with(&DetectorTexts::iso, "0"), DetectorBox::Iso, "Input cannot be zero"},
      // Equal start and stop leave the step no room.
      {with(&DetectorTexts::pinStop, "-20"), DetectorBox::PinStep, "Input value too high.  Must be <  0"},
      {with(&DetectorTexts::pinStop, "abc"), DetectorBox::PinStop, "Input must be numeric value"},
      {SweepTexts("-100", "40", "0.001"), DetectorBox::PinStep,
       "Too many points (140001): at most 32767 can be listed. Use a larger Pin Step."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const DetectorRun run = Run(c.texts);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_FALSE(run.shown || run.status);
    EXPECT_FALSE(fields.DataReady);  // the charts refuse until the next good run
    EXPECT_EQ(fields.NumPoints, 11);
  }
  EXPECT_EQ(busy, 1);
}

TEST_F(LargeSignalDetectorTest, AMathFailureKeepsTheEarlierResultsAndEndsTheBusyText) {
  ASSERT_TRUE(Run(LargeSignalDefaults()).shown);
  const double rg = fields.SourceR;
  DetectorTexts t = LargeSignalDefaults();
  t.tempC = "300";
  t.eg = "1e300";  // the saturation current overflows
  t.rm = "1";
  const DetectorRun run = Run(t);
  EXPECT_FALSE(run.shown);
  EXPECT_TRUE(fields.CalcErrorFlag);
  EXPECT_FALSE(fields.DataReady);
  EXPECT_EQ(fields.SourceR, rg);
  EXPECT_EQ(fields.NumPoints, 11);
  ASSERT_TRUE(run.status);
  EXPECT_FALSE(run.status->panel1.visible);  // not left on "Calculating ...  "
  EXPECT_EQ(run.status->panel2.text, "Unexpected math error (016) ");
  EXPECT_EQ(run.status->panel2.light, "red");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(run.status->bannerVisible);
}

TEST_F(LargeSignalDetectorTest, UnsolvedModelsWarnOrFailWithoutRows) {
  // A bias whose zero-signal point lies below -10 V: orange, no Vo(0), no rows.
  DetectorTexts t = LargeSignalDefaults();
  t.io = "10000000";  // 10 A through 9 ohm
  DetectorRun run = Run(t);
  ASSERT_TRUE(run.shown);
  EXPECT_EQ(run.lblVout0, "");
  EXPECT_EQ(Cells(run.rows[0]), (std::vector<std::string>{"-20.0", "", ""}));
  EXPECT_EQ(run.status->panel2.text, "Vo(0) lies outside -10 V to 10 V: not solved ");
  EXPECT_EQ(run.status->panel2.light, "orn");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(fields.DataReady);

  // A saturation current that underflows to 0: red, with the equation's code.
  t = LargeSignalDefaults();
  t.tempC = "-55";
  t.eg = "100000";
  run = Run(t);
  ASSERT_TRUE(run.shown);
  EXPECT_EQ(run.lblIsat, "0.0000");
  EXPECT_EQ(Cells(run.rows[0]), (std::vector<std::string>{"-20.0", "", ""}));
  EXPECT_EQ(run.status->panel3.text, "Error LS02-11  Division by zero   ");
  EXPECT_EQ(run.status->panel3.light, "red");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"laser.wav"});
  EXPECT_FALSE(fields.DataReady);
}

TEST_F(LargeSignalDetectorTest, EveryRunStartsWithoutOldErrorTexts) {
  rafton::MathErrorFlag = true;
  rafton::LastErrorText = "Sys Error M130-1  Attempt to scale zero or negative number for log axis.";
  fields.ErrorText = "Error LS05-6  Overflow";
  fields.WarningText = kDetectorLimitText;
  const DetectorRun run = Run(LargeSignalDefaults());
  EXPECT_EQ(run.status->panel1.text, "Normal");
  // The library's error state is the window's to empty; the run neither
  // reads nor clears it.
  EXPECT_EQ(rafton::LastErrorText, "Sys Error M130-1  Attempt to scale zero or negative number for log axis.");
  EXPECT_TRUE(rafton::MathErrorFlag);
  EXPECT_TRUE(fields.ErrorText.empty() && fields.WarningText.empty());
}

// The charts of the default sweep: the power axis of the stored sweep, the
// voltage axis from its smallest and largest positive points.
TEST_F(LargeSignalDetectorTest, ChartsOfTheDefaultSweep) {
  ASSERT_TRUE(Run(LargeSignalDefaults()).shown);
  const DetectorChart vout =
      BuildDetectorChart(DetectorChartKind::OutputVoltage, fields.PinW, fields.VoutV, kLargeSignalVoutAxis);
  EXPECT_DOUBLE_EQ(vout.x.minimum, -20);
  EXPECT_DOUBLE_EQ(vout.x.maximum, 30);
  EXPECT_EQ(vout.x.majorDivisions, 10);
  EXPECT_DOUBLE_EQ(vout.y.minimum, 0.01);
  EXPECT_DOUBLE_EQ(vout.y.maximum, 100);
  EXPECT_EQ(vout.y.majorDivisions, 4);
  EXPECT_EQ(vout.y.minorDivisions, 10);
  EXPECT_FALSE(vout.errorFlag);

  // 0 to 12 dBm in 4 dB steps: 12 dB round out to 15, three divisions.
  ASSERT_TRUE(Run(SweepTexts("0", "12", "4")).shown);
  const DetectorChart sens =
      BuildDetectorChart(DetectorChartKind::Sensitivity, fields.PinW, fields.SensMvUw, kLargeSignalVoutAxis);
  EXPECT_DOUBLE_EQ(sens.x.maximum, 12);
  EXPECT_EQ(sens.x.majorDivisions, 3);
  EXPECT_TRUE(sens.y.automatic);
  EXPECT_FALSE(sens.y.logarithmic);
}

}  // namespace

/*
 * Drives RunDetectorCalc with the texts of a window's input boxes and checks the labels, rows,
 * status and stored fields it leaves. A run ends in one of three ways: a bad box stops it before
 * the busy callback, a math failure gives a status but shows no results, or the results are shown
 * with a status that may still warn. The fields object outlives a run, so several tests make a
 * good run first and then check what a refused or failed one leaves of it. The last test calls
 * UpdateStatusPanels directly with flags set by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "devices/detector_equations.h"
#include "devices/schottky_detector.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"
#include "support/table_cells.h"

namespace {

using namespace rafton::devices;

// The window's defaults.
DetectorTexts SchottkyDefaults() {
  // The currents io and iso are in microamperes and the powers in dBm. The rm text is left as
  // constructed, since this run gets by without it.
  DetectorTexts t;
  t.tempC = "25";
  t.io = "0";
  t.iso = "0.06";
  t.rs = "6";
  t.eg = "0.35";
  t.ideality = "1.15";
  t.z0 = "50";
  t.rl = "100000";
  t.pinStart = "-50";
  t.pinStop = "0";
  t.pinStep = "2";
  return t;
}

// Works on its own copy, so a case changes one box and the caller's texts stay as they were. The
// member pointer lets a table name the box to change.
DetectorTexts WithSchottky(DetectorTexts t, std::string DetectorTexts::*box, const std::string& text) {
  t.*box = text;
  return t;
}

class SchottkyDetectorTest : public LibraryTest {
 protected:
  // Shared by the runs of one test, while googletest builds a new fixture for the next test. What
  // one run stores is therefore still there for the following run.
  DetectorFields fields;
  // Counts the busy callbacks, which shows whether a run got past the box checks.
  int busy = 0;
  DetectorRun Run(const DetectorTexts& texts) {
    return RunDetectorCalc(texts, fields, [this] { ++busy; });
  }
};

TEST_F(SchottkyDetectorTest, DefaultsGiveTheWorkedSweep) {
  const DetectorRun run = Run(SchottkyDefaults());
  ASSERT_FALSE(run.bad);
  ASSERT_TRUE(run.shown);
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(run.lblIsat, "0.0600");  // T is T0: Is is Iso
  EXPECT_EQ(run.lblLambda, "38.922");
  EXPECT_EQ(run.lblVout0, "0.00E+00");  // no bias: the zero-signal root is 0 V
  EXPECT_EQ(run.lblRv, "476021.321");   // 1.15 * 8.33e-5 * 298.15 / 0.06 uA
  ASSERT_EQ(run.rows.size(), 26u);
  EXPECT_EQ(fields.SweepCount, 26);
  // Rows against an independent solution of the balance with the series of I0.
  struct Row {
    std::size_t index;
    const char* pin;
    const char* vout;
    const char* sens;
  };
  // Sensitivity is millivolts per microwatt: at -20 dBm, 6.234 mV over 10 uW gives 0.623. It comes
  // from the unrounded voltage. In the first row the printed 0.000006 V over 0.01 uW would give
  // 0.6, not 0.571.
  const Row rows[] = {{0, "-50.0", "0.000006", "0.571"}, {15, "-20.0", "0.006234", "0.623"},
                      {20, "-10.0", "0.070096", "0.701"}, {25, "0.0", "0.433133", "0.433"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pin);
    EXPECT_EQ(Cells(run.rows[r.index]), (std::vector<std::string>{r.pin, r.vout, r.sens}));
  }
  // The sensitivity keeps its digits where the voltage is microvolts.
  EXPECT_NEAR(*fields.SweepSens[0], 0.5712824, 1e-6);
  EXPECT_NEAR(*fields.SweepVout[25], 0.4331331, 1e-6);
  EXPECT_EQ(run.listSize.height, 2600);
  EXPECT_EQ(run.listSize.width, 5250);

  ASSERT_TRUE(run.status);
  EXPECT_TRUE(run.status->panel1.visible);
  EXPECT_EQ(run.status->panel1.text, "Normal");
  EXPECT_EQ(run.status->panel1.light, "grn");
  EXPECT_FALSE(run.status->panel2.visible || run.status->panel3.visible);
  EXPECT_TRUE(run.status->bannerVisible);
  EXPECT_TRUE(run.status->sounds.empty());
  EXPECT_TRUE(fields.ResultsValid);
}

TEST_F(SchottkyDetectorTest, PointCountsAndListSizes) {
  // The count is the whole steps that fit, plus one for the start: 50 / 3 = 16.7 gives 17 points,
  // the last at -2. A quotient just short of a whole number through rounding is taken as whole,
  // but the 9.999 steps of 1.0001 dB stay 9 and give 10 points.
  struct Case {
    const char *start, *stop, *step;
    std::size_t points;
    const char* last;
    // Up to 10 rows the height is 300 + 260 per row, so 2 rows give 820 and 10 give 2900. In the
    // cases with 11 rows or more it stays at 2600 and the width goes from 5020 to 5250.
    int height, width;
  };
  const Case cases[] = {
      {"-50", "0", "3", 17, "-2.0", 2600, 5250},  // the stop is not a whole number of steps away
      {"-0.7", "0", "0.1", 8, "0.0", 2380, 5020},  // 6.9999999999999991 steps are 7
      {"0", "0.3", "0.1", 4, "0.3", 1340, 5020},
      {"-10", "0", "10", 2, "0.0", 820, 5020},     // a step of the whole span
      {"-10", "0", "2", 6, "0.0", 1860, 5020},
      {"-10", "0", "1", 11, "0.0", 2600, 5250},
      {"-10", "0", "1.0001", 10, "-1.0", 2900, 5020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.stop + " " + c.step);
    DetectorTexts t = SchottkyDefaults();
    t.pinStart = c.start;
    t.pinStop = c.stop;
    t.pinStep = c.step;
    const DetectorRun run = Run(t);
    ASSERT_FALSE(run.bad);
    ASSERT_EQ(run.rows.size(), c.points);
    EXPECT_EQ(Cells(run.rows.back())[0], c.last);
    EXPECT_EQ(run.listSize.height, c.height);
    EXPECT_EQ(run.listSize.width, c.width);
  }
  // The count itself has no upper limit; the run refuses one that is too large. A step wider than
  // the span leaves only the start point.
  EXPECT_EQ(SweepPointCount(-100, 40, 0.001), 140001);
  EXPECT_EQ(SweepPointCount(0, 1, 3), 1);
}

TEST_F(SchottkyDetectorTest, BadBoxesStopBeforeAnythingChanges) {
  // A good run comes first, so that the refused ones have an earlier sweep they could damage.
  ASSERT_TRUE(Run(SchottkyDefaults()).shown);
  const int sweep = fields.SweepCount;
  struct Case {
    std::string DetectorTexts::*member;
    const char* text;
    DetectorBox box;
    const char* message;
  };
  // Some limits depend on other boxes. Pin Start may not exceed Pin Stop, so 1 is refused against
  // the default stop of 0. Pin Step may not exceed the span: 51 fails against 50, and a stop equal
  // to the start leaves a limit of 0, which the default step of 2 breaks.
  const Case cases[] = {
      {&DetectorTexts::tempC, "-56", DetectorBox::TempC, "Input value too low. Must be > -55"},
      {&DetectorTexts::tempC, "301", DetectorBox::TempC, "Input value too high.  Must be <  300"},
      {&DetectorTexts::io, "", DetectorBox::Io, "Input not optional"},
      {&DetectorTexts::io, "-1", DetectorBox::Io, "Input value too low. Must be > or =  0"},
      {&DetectorTexts::iso, "0", DetectorBox::Iso, "Input cannot be zero"},
      {&DetectorTexts::rs, "x", DetectorBox::Rs, "Input must be numeric value"},
      {&DetectorTexts::ideality, "0.79", DetectorBox::Ideality, "Input value too low. Must be >  .8"},
      {&DetectorTexts::z0, "0", DetectorBox::Z0, "Input cannot be zero"},
      {&DetectorTexts::rl, "99.9", DetectorBox::Rl, "Input value too low. Must be >  100"},
      {&DetectorTexts::pinStart, "-101", DetectorBox::PinStart, "Input value too low. Must be > -100"},
      {&DetectorTexts::pinStart, "1", DetectorBox::PinStart, "Input value too high.  Must be <  0"},
      {&DetectorTexts::pinStop, "41", DetectorBox::PinStop, "Input value too high.  Must be <  40"},
      // A Pin Stop that is no number leaves Pin Start's range to its own check.
      {&DetectorTexts::pinStop, "abc", DetectorBox::PinStop, "Input must be numeric value"},
      {&DetectorTexts::pinStop, "-50", DetectorBox::PinStep, "Input value too high.  Must be <  0"},
      {&DetectorTexts::pinStep, "51", DetectorBox::PinStep, "Input value too high.  Must be <  50"},
      {&DetectorTexts::pinStep, "0.0009", DetectorBox::PinStep, "Input value too low. Must be >  .001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DetectorRun run = Run(WithSchottky(SchottkyDefaults(), c.member, c.text));
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_FALSE(run.shown);
    EXPECT_FALSE(run.status);
    EXPECT_FALSE(fields.ResultsValid);  // the charts refuse until the next good run
    EXPECT_EQ(fields.SweepCount, sweep);
  }
  // Only the good run at the top reached the callback.
  EXPECT_EQ(busy, 1);

  // More points than the list holds are refused at the step, before the sweep.
  DetectorTexts t = SchottkyDefaults();
  t.pinStart = "-100";
  t.pinStop = "40";
  t.pinStep = "0.001";
  const DetectorRun run = Run(t);
  ASSERT_TRUE(run.bad);
  EXPECT_EQ(run.bad->box, DetectorBox::PinStep);
  EXPECT_EQ(run.bad->message, "Too many points (140001): at most 32767 can be listed. Use a larger Pin Step.");
  // The step is still 0.001, so this is 32.766 / 0.001 + 1 points, the largest count that is
  // accepted.
  t.pinStart = "-50";
  t.pinStop = "-17.234";  // 32767 points
  EXPECT_FALSE(Run(t).bad);
  EXPECT_EQ(fields.SweepCount, 32767);

  // The bounds themselves pass.
  for (auto [member, text] : std::vector<std::pair<std::string DetectorTexts::*, const char*>>{
           {&DetectorTexts::rl, "100"}, {&DetectorTexts::ideality, "0.8"}, {&DetectorTexts::tempC, "-55"},
           {&DetectorTexts::tempC, "300"}}) {
    SCOPED_TRACE(text);
    // The messages say "Must be >" and "Must be <", yet a value equal to the limit is accepted.
    EXPECT_FALSE(Run(WithSchottky(SchottkyDefaults(), member, text)).bad);
  }
}

// Rows whose voltage lies above the solver's 15 V are listed without a
// value and the status warns; nothing is passed off as the 15 V end.
TEST_F(SchottkyDetectorTest, RowsBeyondTheSolverRangeAreFlagged) {
  DetectorTexts t = SchottkyDefaults();
  t.pinStart = "0";
  t.pinStop = "40";
  t.pinStep = "10";
  const DetectorRun run = Run(t);
  ASSERT_TRUE(run.shown);
  ASSERT_EQ(run.rows.size(), 5u);
  EXPECT_EQ(Cells(run.rows[2]), (std::vector<std::string>{"20.0", "6.010596", "0.060"}));
  EXPECT_EQ(Cells(run.rows[3]), (std::vector<std::string>{"30.0", "", ""}));  // about 19.6 V
  EXPECT_EQ(Cells(run.rows[4]), (std::vector<std::string>{"40.0", "", ""}));
  EXPECT_FALSE(fields.SweepVout[3]);
  ASSERT_TRUE(run.status);
  EXPECT_FALSE(run.status->panel1.visible);
  EXPECT_TRUE(run.status->panel2.visible);
  EXPECT_EQ(run.status->panel2.text, "Vout lies outside 0 V to 15 V: row not solved ");
  EXPECT_EQ(run.status->panel2.light, "orn");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(run.status->bannerVisible);
  // The run is shown and its 20 dBm row has values, but the unsolved rows are enough to keep the
  // sweep from counting as valid.
  EXPECT_FALSE(fields.ResultsValid);

  // A bias whose zero-signal point lies below -10 V: no Vo(0), no rows.
  t = SchottkyDefaults();
  // The bias alone drops about 60 V across the series resistance, far outside the search for
  // Vo(0). Solving a row takes Vo(0) as an input, so the rows stay blank too.
  t.io = "10000000";  // 10 A through 6 ohm
  const DetectorRun biased = Run(t);
  ASSERT_TRUE(biased.shown);
  EXPECT_EQ(biased.lblVout0, "");
  EXPECT_EQ(Cells(biased.rows[0]), (std::vector<std::string>{"-50.0", "", ""}));
  EXPECT_EQ(biased.status->panel2.text, "Vo(0) lies outside -10 V to 10 V: not solved ");
}

TEST_F(SchottkyDetectorTest, AModelWithoutSaturationCurrentIsAnError) {
  DetectorTexts t = SchottkyDefaults();
  t.tempC = "-55";
  t.eg = "100000";  // the saturation current underflows to 0
  t.io = "1";
  const DetectorRun run = Run(t);
  // Unlike an overflow of the saturation current, a zero one does not stop the run. The failure
  // comes later, in the equation's coefficients, so the labels and the rows with their powers are
  // still shown.
  ASSERT_TRUE(run.shown);
  EXPECT_EQ(run.lblIsat, "0.0000");
  EXPECT_EQ(run.lblVout0, "");
  EXPECT_EQ(Cells(run.rows[0]), (std::vector<std::string>{"-50.0", "", ""}));
  EXPECT_TRUE(fields.ErrorFlag);
  EXPECT_FALSE(run.status->panel1.visible);
  EXPECT_EQ(run.status->panel3.text, "Error LS02-11  Division by zero   ");
  EXPECT_EQ(run.status->panel3.light, "red");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"laser.wav"});
}

TEST_F(SchottkyDetectorTest, AMathFailureKeepsTheEarlierResultsAndEndsTheBusyText) {
  ASSERT_TRUE(Run(SchottkyDefaults()).shown);
  const double isat = fields.IsatT;
  DetectorTexts t = SchottkyDefaults();
  // Above the 25 degree reference a huge eg drives the exponent up to overflow; below it, as at
  // -55, the same term drives the current to 0.
  t.tempC = "300";
  t.eg = "1e300";  // the saturation current overflows
  const DetectorRun run = Run(t);
  EXPECT_FALSE(run.shown);
  EXPECT_TRUE(fields.CalcErrorFlag);
  // The earlier numbers stay in the fields, but they no longer match the boxes, so they must not
  // count as valid.
  EXPECT_FALSE(fields.ResultsValid);
  EXPECT_EQ(fields.IsatT, isat);
  EXPECT_EQ(fields.SweepCount, 26);
  ASSERT_TRUE(run.status);
  EXPECT_FALSE(run.status->panel1.visible);  // not left on "Calculating ...  "
  EXPECT_EQ(run.status->panel2.text, "Unexpected math error (016) ");
  EXPECT_EQ(run.status->panel2.light, "red");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(run.status->bannerVisible);
}

TEST_F(SchottkyDetectorTest, EveryRunStartsWithoutOldErrorTexts) {
  // Leaves old errors in both places, the library's globals and the run's own fields, to show that
  // the run empties only its own.
  rafton::MathErrorFlag = true;
  rafton::LastErrorText = "Sys Error M128-1  Attempt to scale zero or negative number for log axis.";
  fields.ErrorText = "Error LS05-6  Overflow";
  fields.WarningText = kDetectorLimitText;
  const DetectorRun run = Run(SchottkyDefaults());
  EXPECT_EQ(run.status->panel1.text, "Normal");
  // The library's error state is the window's to empty; the run neither
  // reads nor clears it.
  EXPECT_EQ(rafton::LastErrorText, "Sys Error M128-1  Attempt to scale zero or negative number for log axis.");
  EXPECT_TRUE(rafton::MathErrorFlag);
  EXPECT_TRUE(fields.ErrorText.empty() && fields.WarningText.empty());
}

TEST_F(SchottkyDetectorTest, StatusOfAWarningAndAnErrorAtOnce) {
  DetectorFields f;
  f.WarningFlag = true;
  f.WarningText = kDetectorLimitText;
  f.ErrorFlag = true;
  f.ErrorText = "Error LS05-6  Overflow";
  // The last two arguments are the library's error flag and text, passed in here so that the
  // result does not depend on the globals.
  const DetectorStatus s = UpdateStatusPanels(f, false, "");
  EXPECT_FALSE(s.panel1.visible);
  EXPECT_EQ(s.panel2.text, "Error LS06 Root extraction exceeded maximum iterations ");
  EXPECT_EQ(s.panel2.light, "orn");
  // The three spaces separate the run's own error from the library's. They stay when one of the
  // two is empty, here at the end and in the next case at the front.
  EXPECT_EQ(s.panel3.text, "Error LS05-6  Overflow   ");
  // The order is fixed: the warning's sound comes before the error's.
  EXPECT_EQ(s.sounds, (std::vector<std::string>{"ding.wav", "laser.wav"}));
  EXPECT_FALSE(s.bannerVisible);
  // The library's math error alone turns it red with its text.
  const DetectorStatus m = UpdateStatusPanels(DetectorFields{}, true, "Sys Error M132-6  Overflow");
  EXPECT_EQ(m.panel3.text, "   Sys Error M132-6  Overflow");
  EXPECT_EQ(m.sounds, std::vector<std::string>{"laser.wav"});
}

}  // namespace

/*
 * Turns the texts of the detector boxes into checked numbers, a diode model, a zero-signal voltage
 * and a sweep of detected voltages, then words these as labels, rows and a status. A run goes
 * through the box check, the busy callback, WorkOutDetector, ShownDetectorRun and the copy into
 * the window's fields, in that order. Two kinds of failure are kept apart: a search without a root
 * leaves a gap and a note in the results, while a RuntimeFailure from the model's arithmetic ends
 * the run and leaves the earlier results standing. The large-signal calculation shares the check,
 * the model, the wording and the status.
 */
#include "devices/schottky_detector.h"

#include <cmath>
#include <cstdint>

#include "devices/detector_equations.h"
#include "library/constants.h"
#include "library/failure_watch.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/units.h"
#include "library/validation.h"

namespace rafton::devices {

namespace {

constexpr double kT0 = 273.15 + 25.0;               // K
constexpr double kTemperatureExponent = 2.0;        // over n
// Not interchangeable with q/kT as used for qOverKT: the reciprocal of 8.33e-5 is about 12005 K,
// against about 11600 K from the full constants.
constexpr double kVideoFactor = 8.33e-5;            // V/K

// A count within this fraction of a whole number of steps is that number:
// (0 - -0.7) / 0.1 is 6.9999999999999991 in doubles.
constexpr double kCountTolerance = 1e-9;

// The result list: up to this many points it grows with them.
constexpr int kListRowsGrowing = 10;

// The number in a box that may not hold one yet (the partner of a range).
std::optional<double> ReadNumber(const std::string& text, const std::string& decimalSep) {
  double v = 0.0;
  if (!ReadBoxNumber(text, decimalSep, v)) return std::nullopt;
  return v;
}

// The boxes' checks in order, leaving the numbers of those that pass; the
// sweep's bounds come from its other boxes.
std::optional<DetectorBadBox> CheckBoxes(const DetectorTexts& texts, bool withMatchingResistor,
                                         BoxNumbers<DetectorBox>& numbers) {
  std::vector<BoxRow<DetectorBox, DetectorTexts>> rows;
  for (const BoxRow<DetectorBox, DetectorTexts>& row : DetectorBoxes())
    if (row.box != DetectorBox::Rm || withMatchingResistor) rows.push_back(row);
  // Captures numbers by reference, so each call sees the values stored by the rows before it. Pin
  // Stop's limit needs Pin Start, and Pin Step's needs both, so those three rows must keep their
  // order in the table.
  const auto range = [&texts, &numbers](const BoxRow<DetectorBox, DetectorTexts>& row) {
    BoxCheck check = row.check;
    switch (row.box) {
      // Pin Start against a Pin Stop that holds no number yet: that range is
      // left to Pin Stop's own check, which follows.
      case DetectorBox::PinStart:
        check.maximum = ReadNumber(texts.pinStop, texts.decimalSep).value_or(kNoBound);
        break;
      // Only the lower limit moves; the table's 40 stays as the upper one. A Pin Start of -30
      // leaves -30 to 40 for Pin Stop.
      case DetectorBox::PinStop: check.minimum = numbers[DetectorBox::PinStart]; break;
      case DetectorBox::PinStep:
        // A step may be as wide as the span but no wider: from -30 to 10 the limit is 40, which
        // still gives two points.
        check.maximum = std::fabs(numbers[DetectorBox::PinStop] - numbers[DetectorBox::PinStart]);
        break;
      default: break;
    }
    return check;
  };
  if (auto bad = ReadBoxes<DetectorBox, DetectorTexts>(rows, texts, numbers, range, texts.decimalSep)) return bad;
  // The ranges alone do not bound the list: -100 to 40 in steps near 0.001 comes to about 140001
  // points. WorkOutDetector sizes its vectors from this count and narrows it to int, so the limit
  // has to hold before it runs.
  const long long points = SweepPointCount(numbers[DetectorBox::PinStart], numbers[DetectorBox::PinStop],
                                           numbers[DetectorBox::PinStep]);
  if (points > kMostSweepPoints) return DetectorBadBox{DetectorBox::PinStep, TooManyPointsText(points, texts.decimalSep)};
  return std::nullopt;
}

// A conversion through the library that must not have failed on the way.
double Converted(double value, const std::string& unit, std::int16_t direction) {
  // An empty result carries no failure of its own, so it is raised here as an overflow. Callers
  // need a RuntimeFailure handler around them.
  const std::optional<double> r = TryConvertUnit(value, unit, direction);
  if (!r) throw RuntimeFailure(kOverflow);
  return chk::Finite(*r);
}

// Sets the warning or the error of one search that ended without a root.
void NoteUnsolved(const RootSearch& search, const std::string& limitText, const std::string& rangeText,
                  const char* trapCode, DetectorNotes& notes) {
  // Flags are only set here, never cleared, so one unsolved point marks the whole sweep. A later
  // unsolved point of the same kind overwrites the text, and a warning and an error can stand side
  // by side.
  switch (search.outcome) {
    case RootOutcome::Converged:
      return;
    case RootOutcome::NoSignChange:
      notes.warningFlag = true;
      notes.warningText = rangeText;
      return;
    case RootOutcome::IterationLimit:
      notes.warningFlag = true;
      notes.warningText = limitText;
      return;
    case RootOutcome::Failed:
      notes.errorFlag = true;
      notes.errorText = ErrorText(trapCode, search.failureNumber);
      return;
  }
}

// The detected voltage at one drive.
RootSearch SolvePoint(const DetectorCoefficients& k, double vout0, double powerW, const DetectorSweepRule& rule) {
  // Working with the logarithm matters at strong drive, since I0 itself grows about as e^x and
  // leaves the range of a double a little above x = 700. The one value serves the ceiling, the
  // search and the tolerance.
  const double lnI0x = LnBesselI0(DriveArgument(k, powerW));
  // The ceiling can only raise the upper limit, never lower it.
  const double upper = rule.upToCeiling ? std::fmax(rule.sweepUpper, DetectorVoutCeiling(k, lnI0x)) : rule.sweepUpper;
  return SolveDetectorVout(k, vout0, lnI0x, kSweepLower, upper, DetectorVoutTolerance(k, lnI0x, kSweepTol));
}

}  // namespace

std::span<const BoxRow<DetectorBox, DetectorTexts>> DetectorBoxes() {
  using In = DetectorTexts;
  // The order of the rows is the order of checking, and the first failure is the one reported. The
  // tiny 1e-300 limits keep zero and negative values out of Iso, Z0 and Rm, which end up in
  // divisors. The array is static because the returned span only points to it.
  static constexpr BoxRow<DetectorBox, In> rows[] = {
      {DetectorBox::TempC, "txtTempC", {-55.0, 300.0, true}, BoxField<&In::tempC>},
      {DetectorBox::Io, "txtIo", {0.0, kNoBound, true}, BoxField<&In::io>},
      {DetectorBox::Iso, "txtIso", {1e-300, kNoBound, false}, BoxField<&In::iso>},
      {DetectorBox::Rs, "txtRs", {0.0, kNoBound, true}, BoxField<&In::rs>},
      {DetectorBox::Eg, "txtEg", {0.0, kNoBound, true}, BoxField<&In::eg>},
      {DetectorBox::Ideality, "txtIdeality", {0.8, kNoBound, false}, BoxField<&In::ideality>},
      {DetectorBox::Z0, "txtZ0", {1e-300, kNoBound, false}, BoxField<&In::z0>},
      {DetectorBox::Rm, "txtRm", {1e-300, kNoBound, false}, BoxField<&In::rm>},
      {DetectorBox::Rl, "txtRl", {100.0, kNoBound, false}, BoxField<&In::rl>},
      {DetectorBox::PinStart, "txtPinStart", {-100.0, kNoBound, true}, BoxField<&In::pinStart>},  // up to Pin Stop
      {DetectorBox::PinStop, "txtPinStop", {-100.0, 40.0, true}, BoxField<&In::pinStop>},  // from Pin Start
      {DetectorBox::PinStep, "txtPinStep", {0.001, kNoBound, false}, BoxField<&In::pinStep>},  // up to the span
  };
  return rows;
}

// Gives the large-signal calculation access to the same check; it passes true, so that Rm is read
// between Z0 and Rl.
std::optional<DetectorBadBox> CheckDetectorBoxes(const DetectorTexts& texts, bool withMatchingResistor,
                                                 BoxNumbers<DetectorBox>& numbers) {
  return CheckBoxes(texts, withMatchingResistor, numbers);
}

std::string TooManyPointsText(long long points, const std::string& decimalSep) {
  return "Too many points (" + GeneralText(static_cast<double>(points), decimalSep) + "): at most " +
         GeneralText(kMostSweepPoints, decimalSep) + " can be listed. Use a larger Pin Step.";
}

long long SweepPointCount(double start, double stop, double step) {
  const double steps = (stop - start) / step;
  // A zero step gives an infinity or a NaN, and a stop below the start a negative number; each of
  // these counts as the start point alone.
  if (!std::isfinite(steps) || steps < 0.0) return 1;
  // Beyond any count the list takes; no need to know how far.
  if (steps > 1e15) return static_cast<long long>(1e15);
  const double nearest = std::round(steps);
  // The tolerance grows with the number of steps, as the rounding error does. From -0.7 to 0 by
  // 0.1 the quotient just under 7 is taken as 7, giving 8 points; from 0 to 1 by 0.3 the 3.33 is
  // floored to 3, giving 4 points that end at 0.9.
  const bool onStep = std::fabs(steps - nearest) <= kCountTolerance * std::fmax(1.0, steps);
  return static_cast<long long>(onStep ? nearest : std::floor(steps)) + 1;
}

ListSize ResultListSize(int points) {
  if (points > kListRowsGrowing) return {2600, 5250};
  // Five points give 260 * 5 + 300 = 1600.
  return {260 * points + 300, 5020};
}

DetectorStatus UpdateStatusPanels(const DetectorFields& f, bool mathErrorFlag, const std::string& lastErrorText) {
  return DetectorStatusOf(f.WarningFlag, f.WarningText, f.ErrorFlag, f.ErrorText, mathErrorFlag, lastErrorText);
}

DetectorStatus DetectorStatusOf(bool warningFlag, const std::string& warningText, bool errorFlag,
                                const std::string& errorText, bool mathErrorFlag, const std::string& lastErrorText) {
  DetectorStatus s;
  // Either flag is enough for the red panel, so a library failure shows even when the calculation
  // has no error text of its own.
  const bool error = errorFlag || mathErrorFlag;
  if (!warningFlag && !error) {
    ShowPanel(s.panel1, kDetectorNormal, "grn");
    s.bannerVisible = true;
    return s;
  }
  // Not an either-or: with both flags set, both panels are filled and the ding comes before the
  // laser.
  if (warningFlag) {
    s.sounds.push_back("ding.wav");
    ShowPanel(s.panel2, warningText, "orn");
  }
  if (error) {
    s.sounds.push_back("laser.wav");
    ShowPanel(s.panel3, errorText + "   " + lastErrorText, "red");
  }
  return s;
}

// Expects numbers that passed the box check. The caller chooses the source resistance: Z0 itself
// for the small-signal model, Rm in parallel with Z0 for the large-signal one. A RuntimeFailure
// that leaves this function means that no result is usable.
DetectorResults WorkOutDetector(const DetectorTexts& texts, const BoxNumbers<DetectorBox>& numbers, double sourceR,
                                const DetectorSweepRule& rule) {
  DetectorResults r;
  r.ideality = numbers[DetectorBox::Ideality];
  r.rl = numbers[DetectorBox::Rl];
  r.rs = numbers[DetectorBox::Rs];
  r.io = Converted(numbers[DetectorBox::Io], texts.ioUnit, kToSI);
  const double iso = Converted(numbers[DetectorBox::Iso], texts.isoUnit, kToSI);
  const double t = Converted(numbers[DetectorBox::TempC], "degC", kToSI);
  const double eg = numbers[DetectorBox::Eg];

  r.sourceR = sourceR;
  // About 38.9 per volt at 25 degC.
  r.qOverKT = chk::Div(kElectronCharge1986, chk::Mul(kBoltzmann1986, t));
  // Plain divisions are enough here, as the box check keeps T at 218.15 K or more. Above T0 the
  // bracket is negative and the exponent positive, so the saturation current rises with heat: an
  // Eg of 0.69 at 50 degC gives about +2.15, a factor of about 8.6.
  const double gapExponent = -chk::Mul(eg, kQOverKRounded * (1.0 / t - 1.0 / kT0));
  // At 25 degC both factors come to 1 and the result is Iso.
  r.isatT = chk::Mul(chk::Mul(iso, chk::Pow(t / kT0, chk::Div(kTemperatureExponent, r.ideality))),
                     chk::Exp(gapExponent));
  // With n = 1.05, 25 degC and 5 uA in all, this gives about 5.2 kilohm.
  r.rv = chk::Div(chk::Mul(chk::Mul(r.ideality, kVideoFactor), t), chk::Add(r.io, r.isatT));

  const double start = numbers[DetectorBox::PinStart];
  const double step = numbers[DetectorBox::PinStep];
  const int count = static_cast<int>(SweepPointCount(start, numbers[DetectorBox::PinStop], step));
  r.pinDbm.assign(count, 0.0);
  r.pinW.assign(count, 0.0);
  // Points start out empty and stay so unless their search converges, which keeps the rows aligned
  // with the powers.
  r.vout.assign(count, std::nullopt);
  r.sens.assign(count, std::nullopt);
  for (int i = 0; i < count; ++i) {
    // Multiplying from the start, instead of adding the step again and again, keeps rounding
    // errors from piling up along the sweep.
    r.pinDbm[i] = step * i + start;
    r.pinW[i] = Converted(r.pinDbm[i], "dBm", kToSI);
  }

  const DetectorModel model{r.io, r.rs, r.ideality, r.rl, r.isatT, r.sourceR, r.qOverKT};
  std::optional<DetectorCoefficients> k;
  // Caught here and not by the caller, so that the model values already worked out are still
  // shown, with Vo(0) and the sweep left empty.
  try {
    k = CoefficientsOf(model);
  } catch (const RuntimeFailure& failure) {
    r.notes.errorFlag = true;
    r.notes.errorText = ErrorText(kZeroSignalTrapCode, failure.number());
  }
  if (k) {
    const RootSearch zero = SolveZeroSignalVout(*k, kZeroSignalLower, kZeroSignalUpper, kZeroSignalTol);
    NoteUnsolved(zero, kZeroSignalLimitText, ZeroSignalRangeText(kZeroSignalLower, kZeroSignalUpper, texts.decimalSep),
                 kZeroSignalTrapCode, r.notes);
    if (zero.converged()) r.vout0 = zero.root;
  }
  // Without Vo(0) there is nothing to measure the detected voltage from.
  if (r.vout0) {
    const std::string rangeText = DetectorRangeText(kSweepLower, rule.sweepUpper, texts.decimalSep);
    for (int i = 0; i < count; ++i) {
      RootSearch point;
      // A failure at one drive is turned into a failed search, so the remaining points are still
      // solved.
      try {
        point = SolvePoint(*k, *r.vout0, r.pinW[i], rule);
      } catch (const RuntimeFailure& failure) {
        point.outcome = RootOutcome::Failed;
        point.failureNumber = failure.number();
      }
      NoteUnsolved(point, kDetectorLimitText, rangeText, kDetectorTrapCode, r.notes);
      if (!point.converged()) continue;
      r.vout[i] = point.root;
      // Volts per milliwatt, numerically equal to mV/uW: 5 mV at -20 dBm is 0.005 / 0.01 = 0.5.
      // The power cannot be zero, since the lowest Pin of -100 dBm is still 1e-13 W.
      r.sens[i] = chk::Div(point.root, chk::Mul(r.pinW[i], kMilliwattsPerWatt));
    }
  }
  return r;
}

DetectorRun ShownDetectorRun(const DetectorResults& r, const char* voutFormat, const std::string& decimalSep) {
  DetectorRun shown;
  shown.shown = true;
  // This conversion can throw, so the wording has to be done inside the caller's try block and
  // before any field is replaced.
  shown.lblIsat = FormatValue(Converted(r.isatT, "uA", kFromSI), "0.0000", decimalSep);
  shown.lblLambda = FormatValue(r.qOverKT, "0.000", decimalSep);
  shown.lblVout0 = r.vout0 ? FormatValue(*r.vout0, "Scientific", decimalSep) : std::string();
  shown.lblRv = FormatValue(r.rv, "0.000", decimalSep);
  const int count = static_cast<int>(r.pinDbm.size());
  shown.listSize = ResultListSize(count);
  // The patterns once, not once per cell.
  const std::string pinPattern = "0.0";
  const std::string voutPattern = voutFormat;
  const std::string sensPattern = "0.000";
  shown.rows.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::array<std::string, 3>& row = shown.rows[static_cast<std::size_t>(i)];
    row[0] = FormatValue(r.pinDbm[i], pinPattern, decimalSep);
    row[1] = ShownText(r.vout[i], voutPattern, decimalSep);
    row[2] = ShownText(r.sens[i], sensPattern, decimalSep);
  }
  return shown;
}

DetectorStatus DetectorMathErrorStatus() {
  DetectorStatus s;
  s.sounds.push_back("ding.wav");
  // Panel 3 is left empty here; RunDetectorCalc hands it to AppendFailureText afterwards.
  ShowPanel(s.panel2, kDetectorMathError, "red");
  return s;
}

namespace {

DetectorRun SchottkyRunSteps(const DetectorTexts& texts, DetectorFields& f,
                             const std::function<void()>& onChecksPassed) {
  DetectorRun run;
  // Cleared before the check, so a bad box also leaves ResultsValid false. The plot commands then
  // refuse, although the previous sweep is still stored.
  f.ErrorFlag = false;
  f.WarningFlag = false;
  f.CalcErrorFlag = false;
  f.ResultsValid = false;
  f.ErrorText.clear();
  f.WarningText.clear();

  BoxNumbers<DetectorBox> numbers;
  run.bad = CheckBoxes(texts, false, numbers);
  if (run.bad) return run;
  if (onChecksPassed) onChecksPassed();

  // Everything is worked out and worded first, and taken over only when the
  // model's own arithmetic went through.
  try {
    DetectorResults r =
        WorkOutDetector(texts, numbers, numbers[DetectorBox::Z0], DetectorSweepRule{kSweepUpper, false});
    DetectorRun shown = ShownDetectorRun(r, "0.000000", texts.decimalSep);
    f.WarningFlag = r.notes.warningFlag;
    f.WarningText = std::move(r.notes.warningText);
    f.ErrorFlag = r.notes.errorFlag;
    f.ErrorText = std::move(r.notes.errorText);
    f.Io = r.io;
    f.Rs = r.rs;
    f.Ideality = r.ideality;
    f.Rl = r.rl;
    f.IsatT = r.isatT;
    f.SourceR = r.sourceR;
    f.QOverKT = r.qOverKT;
    f.Vout0 = r.vout0;
    // The count is read before the vector is moved from; the moves also empty r, so its rows must
    // have been worded by now.
    f.SweepCount = static_cast<int>(r.pinW.size());
    f.SweepPin = std::move(r.pinW);
    f.SweepVout = std::move(r.vout);
    f.SweepSens = std::move(r.sens);
    run = std::move(shown);
  } catch (const RuntimeFailure&) {
    // The math error stands in red on panel 2; the busy text goes, and every
    // earlier result stays as it was.
    f.CalcErrorFlag = true;
    run.status = DetectorMathErrorStatus();
    return run;
  }

  // Every failure of the library's maths above ended in the math error, so
  // the flags are the whole outcome.
  f.ResultsValid = !f.ErrorFlag && !f.WarningFlag;
  run.status = UpdateStatusPanels(f, false, std::string());
  return run;
}

}  // namespace

DetectorRun RunDetectorCalc(const DetectorTexts& texts, DetectorFields& f, const std::function<void()>& onChecksPassed) {
  // Has to exist before the steps run, so that it covers the failures they cause.
  const FailureWatch watch;
  DetectorRun run = SchottkyRunSteps(texts, f, onChecksPassed);
  // A run stopped by a bad box has no status, and so nothing to append to.
  if (run.status) AppendFailureText(run.status->panel3, watch);
  return run;
}

}  // namespace rafton::devices

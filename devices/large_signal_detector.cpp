#include "devices/large_signal_detector.h"

#include "library/box_table.h"
#include "library/failure_watch.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

namespace rafton::devices {

DetectorStatus UpdateStatusPanels(const LargeSignalFields& f, bool mathErrorFlag, const std::string& lastErrorText) {
  return DetectorStatusOf(f.WarningFlag, f.WarningText, f.ErrorFlag, f.ErrorText, mathErrorFlag, lastErrorText);
}

namespace {

DetectorRun LargeSignalRunSteps(const DetectorTexts& texts, LargeSignalFields& f,
                                const std::function<void()>& onChecksPassed) {
  DetectorRun run;
  f.ErrorFlag = false;
  f.WarningFlag = false;
  f.CalcErrorFlag = false;
  f.DataReady = false;
  f.ErrorText.clear();
  f.WarningText.clear();

  BoxNumbers<DetectorBox> numbers;
  run.bad = CheckDetectorBoxes(texts, true, numbers);
  if (run.bad) return run;
  if (onChecksPassed) onChecksPassed();

  // Everything is worked out and worded first, and taken over only when the
  // model's own arithmetic went through.
  try {
    // The matching resistor in parallel with the source impedance.
    const double rm = numbers[DetectorBox::Rm];
    const double z0 = numbers[DetectorBox::Z0];
    const double sourceR = chk::Div(chk::Mul(rm, z0), chk::Add(rm, z0));
    DetectorResults r = WorkOutDetector(texts, numbers, sourceR, DetectorSweepRule{kLargeSweepUpper, true});
    DetectorRun shown = ShownDetectorRun(r, "0.000", texts.decimalSep);
    shown.lblRg = FormatValue(r.sourceR, "0.00", texts.decimalSep);
    f.WarningFlag = r.notes.warningFlag;
    f.WarningText = std::move(r.notes.warningText);
    f.ErrorFlag = r.notes.errorFlag;
    f.ErrorText = std::move(r.notes.errorText);
    f.BiasCurrent = r.io;
    f.SeriesR = r.rs;
    f.Ideality = r.ideality;
    f.LoadR = r.rl;
    f.SatCurrent = r.isatT;
    f.SourceR = r.sourceR;
    f.Lambda = r.qOverKT;
    f.Vout0 = r.vout0;
    f.NumPoints = static_cast<int>(r.pinW.size());
    f.PinW = std::move(r.pinW);
    f.VoutV = std::move(r.vout);
    f.SensMvUw = std::move(r.sens);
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
  f.DataReady = !f.ErrorFlag && !f.WarningFlag;
  run.status = UpdateStatusPanels(f, false, std::string());
  return run;
}

}  // namespace

DetectorRun RunLargeSignalCalc(const DetectorTexts& texts, LargeSignalFields& f,
                               const std::function<void()>& onChecksPassed) {
  const FailureWatch watch;
  DetectorRun run = LargeSignalRunSteps(texts, f, onChecksPassed);
  if (run.status) AppendFailureText(run.status->panel3, watch);
  return run;
}

}  // namespace rafton::devices

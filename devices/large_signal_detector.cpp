#include "devices/large_signal_detector.h"

#include <cmath>
#include <cstdint>

#include "devices/detector_equations.h"
#include "library/math_error.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/units.h"
#include "library/validation.h"

namespace rafton::devices {

namespace {

constexpr std::int16_t kToSI = -1;
constexpr std::int16_t kFromSI = 0;

constexpr double kElectronCharge = 1.60217733e-19;  // C
constexpr double kBoltzmann = 1.380658e-23;         // J/K
constexpr double kT0 = 273.15 + 25.0;               // K
constexpr double kEnergyGapFactor = 12000.0;        // K/eV, standing in for q/k
constexpr double kTemperatureExponent = 2.0;        // over n
constexpr double kVideoFactor = 8.33e-5;            // V/K
constexpr double kMwPerW = 1000.0;

// A conversion through the library that must not have failed on the way.
double Converted(double value, const std::string& unit, std::int16_t direction) {
  const auto before = MathFailureCount();
  const double r = ConvertUnit(value, unit, direction);
  if (MathFailureCount() != before) throw RuntimeFailure(kOverflow);
  return chk::Finite(r);
}

// Sets the warning or the error of one search that ended without a root.
void NoteUnsolved(const RootSearch& search, const char* limitText, const std::string& rangeText,
                  const char* trapCode, LargeSignalFields& f) {
  switch (search.outcome) {
    case RootOutcome::Converged:
      return;
    case RootOutcome::NoSignChange:
      f.WarningFlag = true;
      f.WarningText = rangeText;
      return;
    case RootOutcome::IterationLimit:
      f.WarningFlag = true;
      f.WarningText = limitText;
      return;
    case RootOutcome::Failed:
      f.ErrorFlag = true;
      f.ErrorText = ErrorText(trapCode, search.failureNumber);
      return;
  }
}

// The detected voltage at one drive, searched from 0 V to 14 V or to the
// ceiling of the balance when that lies higher.
RootSearch SolvePoint(const DetectorCoefficients& k, double vout0, double powerW) {
  const double lnI0x = LnBesselI0(DriveArgument(k, powerW));
  const double upper = std::fmax(kLargeSweepUpper, DetectorVoutCeiling(k, lnI0x));
  return SolveDetectorVout(k, vout0, lnI0x, kSweepLower, upper, DetectorVoutTolerance(k, lnI0x, kSweepTol));
}

}  // namespace

DetectorStatus UpdateStatusPanels(const LargeSignalFields& f, bool mathErrorFlag, const std::string& lastErrorText) {
  return DetectorStatusOf(f.WarningFlag, f.WarningText, f.ErrorFlag, f.ErrorText, mathErrorFlag, lastErrorText);
}

DetectorRun RunLargeSignalCalc(const DetectorTexts& texts, LargeSignalFields& f,
                               const std::function<void()>& onChecksPassed) {
  DetectorRun run;
  f.ErrorFlag = false;
  f.WarningFlag = false;
  f.CalcErrorFlag = false;
  f.DataReady = false;
  f.ErrorText.clear();
  f.WarningText.clear();
  MathErrorFlag = false;
  LastErrorText.clear();

  run.bad = CheckDetectorBoxes(texts, true);
  if (run.bad) return run;
  if (onChecksPassed) onChecksPassed();

  // Everything is worked out into a fresh record and taken over only when
  // the model's own arithmetic went through.
  LargeSignalFields next = f;
  try {
    next.Ideality = BoxValue(texts.ideality);
    next.LoadR = BoxValue(texts.rl);
    next.SeriesR = BoxValue(texts.rs);
    next.BiasCurrent = Converted(BoxValue(texts.io), texts.ioUnit, kToSI);
    const double iso = Converted(BoxValue(texts.iso), texts.isoUnit, kToSI);
    const double t = Converted(BoxValue(texts.tempC), "degC", kToSI);
    const double eg = BoxValue(texts.eg);

    // The matching resistor in parallel with the source impedance.
    const double rm = BoxValue(texts.rm);
    const double z0 = BoxValue(texts.z0);
    next.SourceR = chk::Div(chk::Mul(rm, z0), chk::Add(rm, z0));
    next.Lambda = chk::Div(kElectronCharge, chk::Mul(kBoltzmann, t));
    const double gapExponent = -chk::Mul(eg, kEnergyGapFactor * (1.0 / t - 1.0 / kT0));
    next.SatCurrent = chk::Mul(chk::Mul(iso, chk::Pow(t / kT0, chk::Div(kTemperatureExponent, next.Ideality))),
                               chk::Exp(gapExponent));
    const double rv =
        chk::Div(chk::Mul(chk::Mul(next.Ideality, kVideoFactor), t), chk::Add(next.BiasCurrent, next.SatCurrent));

    const double start = BoxValue(texts.pinStart);
    const double step = BoxValue(texts.pinStep);
    next.NumPoints = static_cast<int>(SweepPointCount(start, BoxValue(texts.pinStop), step));
    next.PinW.assign(next.NumPoints, 0.0);
    next.VoutV.assign(next.NumPoints, std::nullopt);
    next.SensMvUw.assign(next.NumPoints, std::nullopt);
    std::vector<double> pinDbm(next.NumPoints);
    for (int i = 0; i < next.NumPoints; ++i) {
      pinDbm[i] = step * i + start;
      next.PinW[i] = Converted(pinDbm[i], "dBm", kToSI);
    }

    const DetectorModel model{next.BiasCurrent, next.SeriesR,  next.Ideality, next.LoadR,
                              next.SatCurrent,  next.SourceR, next.Lambda};
    std::optional<DetectorCoefficients> k;
    try {
      k = CoefficientsOf(model);
    } catch (const RuntimeFailure& failure) {
      next.ErrorFlag = true;
      next.ErrorText = ErrorText(kZeroSignalTrapCode, failure.number());
    }
    next.Vout0.reset();
    if (k) {
      const RootSearch zero = SolveZeroSignalVout(*k, kZeroSignalLower, kZeroSignalUpper, kZeroSignalTol);
      NoteUnsolved(zero, kZeroSignalLimitText, ZeroSignalRangeText(kZeroSignalLower, kZeroSignalUpper),
                   kZeroSignalTrapCode, next);
      if (zero.converged()) next.Vout0 = zero.root;
    }
    // Without Vo(0) there is nothing to measure the detected voltage from.
    if (next.Vout0) {
      for (int i = 0; i < next.NumPoints; ++i) {
        RootSearch point;
        try {
          point = SolvePoint(*k, *next.Vout0, next.PinW[i]);
        } catch (const RuntimeFailure& failure) {
          point.outcome = RootOutcome::Failed;
          point.failureNumber = failure.number();
        }
        NoteUnsolved(point, kDetectorLimitText, DetectorRangeText(kSweepLower, kLargeSweepUpper),
                     kDetectorTrapCode, next);
        if (!point.converged()) continue;
        next.VoutV[i] = point.root;
        next.SensMvUw[i] = chk::Div(point.root, chk::Mul(next.PinW[i], kMwPerW));
      }
    }

    // The texts, all before anything is taken over.
    DetectorRun shown;
    shown.lblIsat = FormatValue(Converted(next.SatCurrent, "uA", kFromSI), "0.0000");
    shown.lblRg = FormatValue(next.SourceR, "0.00");
    shown.lblLambda = FormatValue(next.Lambda, "0.000");
    shown.lblVout0 = next.Vout0 ? FormatValue(*next.Vout0, "Scientific") : std::string();
    shown.lblRv = FormatValue(rv, "0.000");
    shown.listSize = ResultListSize(next.NumPoints);
    shown.rows.reserve(next.NumPoints);
    for (int i = 0; i < next.NumPoints; ++i) {
      shown.rows.push_back(FormatValue(pinDbm[i], "0.0") + "\t" + ShownText(next.VoutV[i], "0.000") + "\t" +
                           ShownText(next.SensMvUw[i], "0.000"));
    }
    f = std::move(next);
    shown.shown = true;
    run = std::move(shown);
  } catch (const RuntimeFailure&) {
    // The math error stands in red on panel 2; the busy text goes, and every
    // earlier result stays as it was.
    f.CalcErrorFlag = true;
    DetectorStatus s;
    s.sounds.push_back("ding.wav");
    s.panel2 = {true, kDetectorMathError, "red"};
    run.status = s;
    return run;
  }

  f.DataReady = !f.ErrorFlag && !f.WarningFlag && !MathErrorFlag;
  run.status = UpdateStatusPanels(f, MathErrorFlag, LastErrorText);
  return run;
}

}  // namespace rafton::devices

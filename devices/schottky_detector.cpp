#include "devices/schottky_detector.h"

#include <cmath>
#include <cstdint>

#include "devices/detector_equations.h"
#include "library/math_error.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/units.h"
#include "library/validation.h"

namespace rafton::devices {

namespace {

constexpr double kHuge = 1e300;
constexpr std::int16_t kToSI = -1;
constexpr std::int16_t kFromSI = 0;

constexpr double kElectronCharge = 1.60217733e-19;  // C
constexpr double kBoltzmann = 1.380658e-23;         // J/K
constexpr double kT0 = 273.15 + 25.0;               // K
constexpr double kEnergyGapFactor = 12000.0;        // K/eV, standing in for q/k
constexpr double kTemperatureExponent = 2.0;        // over n
constexpr double kVideoFactor = 8.33e-5;            // V/K
constexpr double kMwPerW = 1000.0;

// A count within this fraction of a whole number of steps is that number:
// (0 - -0.7) / 0.1 is 6.9999999999999991 in doubles.
constexpr double kCountTolerance = 1e-9;

// The result list: up to this many points it grows with them.
constexpr int kListRowsGrowing = 10;

std::string DetectorTexts::*MemberOf(DetectorBox box) {
  switch (box) {
    case DetectorBox::TempC: return &DetectorTexts::tempC;
    case DetectorBox::Io: return &DetectorTexts::io;
    case DetectorBox::Iso: return &DetectorTexts::iso;
    case DetectorBox::Rs: return &DetectorTexts::rs;
    case DetectorBox::Eg: return &DetectorTexts::eg;
    case DetectorBox::Ideality: return &DetectorTexts::ideality;
    case DetectorBox::Z0: return &DetectorTexts::z0;
    case DetectorBox::Rm: return &DetectorTexts::rm;
    case DetectorBox::Rl: return &DetectorTexts::rl;
    case DetectorBox::PinStart: return &DetectorTexts::pinStart;
    case DetectorBox::PinStop: return &DetectorTexts::pinStop;
    case DetectorBox::PinStep: break;
  }
  return &DetectorTexts::pinStep;
}

struct RangeCheck {
  DetectorBox box;
  double minimum;
  double maximum;
  bool zeroAllowed;
};

// The number in a box that may not hold one yet (the partner of a range).
std::optional<double> ReadNumber(const std::string& text) {
  double v = 0.0;
  if (!ReadBoxNumber(text, v)) return std::nullopt;
  return v;
}

std::optional<DetectorBadBox> Check(const DetectorTexts& texts, const RangeCheck& check) {
  const std::string& text = BoxText(texts, check.box);
  FieldCheck verdict = ValidateInput(text, false);
  if (verdict) verdict = CheckRange(text, check.minimum, check.maximum, check.zeroAllowed);
  if (!verdict) return DetectorBadBox{check.box, verdict.message};
  return std::nullopt;
}

// The boxes' checks in order; the sweep's bounds come from its other boxes.
std::optional<DetectorBadBox> CheckBoxes(const DetectorTexts& texts, bool withMatchingResistor) {
  const RangeCheck fixed[] = {
      {DetectorBox::TempC, -55.0, 300.0, true}, {DetectorBox::Io, 0.0, kHuge, true},
      {DetectorBox::Iso, 1e-300, kHuge, false}, {DetectorBox::Rs, 0.0, kHuge, true},
      {DetectorBox::Eg, 0.0, kHuge, true},      {DetectorBox::Ideality, 0.8, kHuge, false},
      {DetectorBox::Z0, 1e-300, kHuge, false},  {DetectorBox::Rm, 1e-300, kHuge, false},
      {DetectorBox::Rl, 100.0, kHuge, false},
  };
  for (const RangeCheck& check : fixed) {
    if (check.box == DetectorBox::Rm && !withMatchingResistor) continue;
    if (auto bad = Check(texts, check)) return bad;
  }
  // Pin Start against a Pin Stop that holds no number yet: that range is
  // left to Pin Stop's own check, which follows.
  const std::optional<double> stopForStart = ReadNumber(texts.pinStop);
  if (stopForStart) {
    if (auto bad = Check(texts, {DetectorBox::PinStart, -100.0, *stopForStart, true})) return bad;
  } else {
    FieldCheck verdict = ValidateInput(texts.pinStart, false);
    if (verdict) verdict = CheckRange(texts.pinStart, -100.0, kHuge, true);
    if (!verdict) return DetectorBadBox{DetectorBox::PinStart, verdict.message};
  }
  const double start = BoxValue(texts.pinStart);
  if (auto bad = Check(texts, {DetectorBox::PinStop, start, 40.0, true})) return bad;
  const double stop = BoxValue(texts.pinStop);
  if (auto bad = Check(texts, {DetectorBox::PinStep, 0.001, std::fabs(stop - start), false})) return bad;
  const long long points = SweepPointCount(start, stop, BoxValue(texts.pinStep));
  if (points > kMostSweepPoints) return DetectorBadBox{DetectorBox::PinStep, TooManyPointsText(points)};
  return std::nullopt;
}

void Show(DetectorPanel& panel, const std::string& text, const char* light) {
  panel.visible = true;
  panel.text = text;
  panel.light = light;
}

// A conversion through the library that must not have failed on the way.
double Converted(double value, const std::string& unit, std::int16_t direction) {
  const auto before = MathFailureCount();
  const double r = ConvertUnit(value, unit, direction);
  if (MathFailureCount() != before) throw RuntimeFailure(kOverflow);
  return chk::Finite(r);
}

// Sets the warning of one search that ended without a root.
void NoteUnsolved(const RootSearch& search, const std::string& limitText, const std::string& rangeText,
                  const char* trapCode, DetectorFields& f) {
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

}  // namespace

const std::string& BoxText(const DetectorTexts& texts, DetectorBox box) { return texts.*MemberOf(box); }

std::optional<DetectorBadBox> CheckDetectorBoxes(const DetectorTexts& texts, bool withMatchingResistor) {
  return CheckBoxes(texts, withMatchingResistor);
}

std::string TooManyPointsText(long long points) {
  return "Too many points (" + GeneralText(static_cast<double>(points), DecimalSep) + "): at most " +
         GeneralText(kMostSweepPoints, DecimalSep) + " can be listed. Use a larger Pin Step.";
}

long long SweepPointCount(double start, double stop, double step) {
  const double steps = (stop - start) / step;
  if (!std::isfinite(steps) || steps < 0.0) return 1;
  // Beyond any count the list takes; no need to know how far.
  if (steps > 1e15) return static_cast<long long>(1e15);
  const double nearest = std::round(steps);
  const bool onStep = std::fabs(steps - nearest) <= kCountTolerance * std::fmax(1.0, steps);
  return static_cast<long long>(onStep ? nearest : std::floor(steps)) + 1;
}

ListSize ResultListSize(int points) {
  if (points > kListRowsGrowing) return {2600, 5250};
  return {260 * points + 300, 5020};
}

DetectorStatus UpdateStatusPanels(const DetectorFields& f, bool mathErrorFlag, const std::string& lastErrorText) {
  return DetectorStatusOf(f.WarningFlag, f.WarningText, f.ErrorFlag, f.ErrorText, mathErrorFlag, lastErrorText);
}

DetectorStatus DetectorStatusOf(bool warningFlag, const std::string& warningText, bool errorFlag,
                                const std::string& errorText, bool mathErrorFlag, const std::string& lastErrorText) {
  DetectorStatus s;
  const bool error = errorFlag || mathErrorFlag;
  if (!warningFlag && !error) {
    Show(s.panel1, kDetectorNormal, "grn");
    s.bannerVisible = true;
    return s;
  }
  if (warningFlag) {
    s.sounds.push_back("ding.wav");
    Show(s.panel2, warningText, "orn");
  }
  if (error) {
    s.sounds.push_back("laser.wav");
    Show(s.panel3, errorText + "   " + lastErrorText, "red");
  }
  return s;
}

DetectorRun RunDetectorCalc(const DetectorTexts& texts, DetectorFields& f, const std::function<void()>& onChecksPassed) {
  DetectorRun run;
  f.ErrorFlag = false;
  f.WarningFlag = false;
  f.CalcErrorFlag = false;
  f.ResultsValid = false;
  f.ErrorText.clear();
  f.WarningText.clear();
  MathErrorFlag = false;
  LastErrorText.clear();

  run.bad = CheckBoxes(texts, false);
  if (run.bad) return run;
  if (onChecksPassed) onChecksPassed();

  // Everything is worked out into a fresh record and taken over only when
  // the model's own arithmetic went through.
  DetectorFields next = f;
  try {
    next.Ideality = BoxValue(texts.ideality);
    next.Rl = BoxValue(texts.rl);
    next.Rs = BoxValue(texts.rs);
    next.Io = Converted(BoxValue(texts.io), texts.ioUnit, kToSI);
    const double iso = Converted(BoxValue(texts.iso), texts.isoUnit, kToSI);
    const double t = Converted(BoxValue(texts.tempC), "degC", kToSI);
    const double eg = BoxValue(texts.eg);

    next.SourceR = BoxValue(texts.z0);
    next.QOverKT = chk::Div(kElectronCharge, chk::Mul(kBoltzmann, t));
    const double gapExponent = -chk::Mul(eg, kEnergyGapFactor * (1.0 / t - 1.0 / kT0));
    next.IsatT = chk::Mul(chk::Mul(iso, chk::Pow(t / kT0, chk::Div(kTemperatureExponent, next.Ideality))),
                          chk::Exp(gapExponent));
    const double rv = chk::Div(chk::Mul(chk::Mul(next.Ideality, kVideoFactor), t), chk::Add(next.Io, next.IsatT));

    const double start = BoxValue(texts.pinStart);
    const double step = BoxValue(texts.pinStep);
    next.SweepCount = static_cast<int>(SweepPointCount(start, BoxValue(texts.pinStop), step));
    next.SweepPin.assign(next.SweepCount, 0.0);
    next.SweepVout.assign(next.SweepCount, std::nullopt);
    next.SweepSens.assign(next.SweepCount, std::nullopt);
    std::vector<double> pinDbm(next.SweepCount);
    for (int i = 0; i < next.SweepCount; ++i) {
      pinDbm[i] = step * i + start;
      next.SweepPin[i] = Converted(pinDbm[i], "dBm", kToSI);
    }

    DetectorModel model{next.Io, next.Rs, next.Ideality, next.Rl, next.IsatT, next.SourceR, next.QOverKT};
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
      const std::string rangeText = DetectorRangeText(kSweepLower, kSweepUpper);
      for (int i = 0; i < next.SweepCount; ++i) {
        RootSearch point;
        try {
          const double lnI0x = LnBesselI0(DriveArgument(*k, next.SweepPin[i]));
          point = SolveDetectorVout(*k, *next.Vout0, lnI0x, kSweepLower, kSweepUpper, DetectorVoutTolerance(*k, lnI0x, kSweepTol));
        } catch (const RuntimeFailure& failure) {
          point.outcome = RootOutcome::Failed;
          point.failureNumber = failure.number();
        }
        NoteUnsolved(point, kDetectorLimitText, rangeText, kDetectorTrapCode, next);
        if (!point.converged()) continue;
        next.SweepVout[i] = point.root;
        next.SweepSens[i] = chk::Div(point.root, chk::Mul(next.SweepPin[i], kMwPerW));
      }
    }

    // The texts, all before anything is taken over.
    DetectorRun shown;
    shown.shown = true;
    shown.lblIsat = FormatValue(Converted(next.IsatT, "uA", kFromSI), "0.0000");
    shown.lblLambda = FormatValue(next.QOverKT, "0.000");
    shown.lblVout0 = next.Vout0 ? FormatValue(*next.Vout0, "Scientific") : std::string();
    shown.lblRv = FormatValue(rv, "0.000");
    shown.listSize = ResultListSize(next.SweepCount);
    shown.rows.reserve(next.SweepCount);
    for (int i = 0; i < next.SweepCount; ++i) {
      shown.rows.push_back(FormatValue(pinDbm[i], "0.0") + "\t" + ShownText(next.SweepVout[i], "0.000000") + "\t" +
                           ShownText(next.SweepSens[i], "0.000"));
    }
    f = std::move(next);
    run.shown = true;
    run.lblIsat = std::move(shown.lblIsat);
    run.lblLambda = std::move(shown.lblLambda);
    run.lblVout0 = std::move(shown.lblVout0);
    run.lblRv = std::move(shown.lblRv);
    run.listSize = shown.listSize;
    run.rows = std::move(shown.rows);
  } catch (const RuntimeFailure&) {
    // The math error stands in red on panel 2; the busy text goes, and every
    // earlier result stays as it was.
    f.CalcErrorFlag = true;
    DetectorStatus s;
    s.sounds.push_back("ding.wav");
    Show(s.panel2, kDetectorMathError, "red");
    run.status = s;
    return run;
  }

  f.ResultsValid = !f.ErrorFlag && !f.WarningFlag && !MathErrorFlag;
  run.status = UpdateStatusPanels(f, MathErrorFlag, LastErrorText);
  return run;
}

}  // namespace rafton::devices

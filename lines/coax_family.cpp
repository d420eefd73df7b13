#include "lines/coax_family.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/validation.h"
#include "lines/line_constants.h"
#include "lines/line_formats.h"
#include "lines/line_status.h"
#include "lines/line_values.h"

namespace rafton::lines {

using chk::Real;

namespace {

// A value a step may fail to give.
using Maybe = std::optional<double>;

constexpr int kToSI = -1;
constexpr int kFromSI = 0;

// One step of the calculation's own arithmetic: its value, or none (and
// failed set) when it cannot give a finite number.
template <class Body>
Maybe ArithmeticStep(Body&& body, bool& failed) {
  try {
    return body();
  } catch (const RuntimeFailure&) {
    failed = true;
    return std::nullopt;
  }
}

// The model or its inverse: a failure sets MathErrorOccurred, sounds once and
// shows the function's own red text without the banner; the calculation then
// writes its captions and skips its status step.
template <class Body>
Maybe ModelStep(Body&& body, const char* failureText, CoaxFamilyFields& fields, CoaxFamilyOutputs& out) {
  try {
    return body();
  } catch (const RuntimeFailure&) {
    fields.MathErrorOccurred = true;
    ShowLineFailure(out, 1, failureText);
    return std::nullopt;
  }
}

// The rows in order, each text read once: the first bad box ends the check,
// and those that passed leave their numbers.
std::optional<BadBox> CheckBoxes(const std::vector<BoxRange>& checks, const CoaxFamilyTexts& texts,
                                 BoxNumbers<CoaxBox>& numbers) {
  if (auto bad = ReadBoxes<CoaxBox, CoaxFamilyTexts>(checks, texts, numbers, texts.decimalSep))
    return BadBox{bad->box, std::move(bad->message), std::nullopt, bad->box};
  return std::nullopt;
}

double WarnedValue(const CoaxFamilyFields& fields, WarnOn quantity) {
  switch (quantity) {
    case WarnOn::SizeRatio:
      return fields.SizeRatio;
    case WarnOn::Z0:
      return fields.Z0Value;
    case WarnOn::Er:
      break;
  }
  return fields.ErValue;
}

// The rungs of a ladder that apply to the calculation, as the notes of the
// shared status ladder.
std::vector<StatusNote> NotesOf(const std::vector<AccuracyWarning>& ladder, const CoaxFamilyFields& fields) {
  std::vector<StatusNote> notes;
  for (const AccuracyWarning& rung : ladder) {
    const double v = WarnedValue(fields, rung.quantity);
    if (v < rung.below || v > rung.above) notes.push_back({rung.text, rung.light, rung.ding});
  }
  return notes;
}

}  // namespace

namespace {
constexpr BoxCheck kAnySize{kTiny, kNoBound, false};
constexpr BoxRange kInnerRow{CoaxBox::Inner, "txtInnerDiam", kAnySize, BoxField<&CoaxFamilyTexts::inner>};
constexpr BoxRange kLengthRow{CoaxBox::Length, "txtLength", kAnySize, BoxField<&CoaxFamilyTexts::length>};
constexpr BoxRange kFreqRow{CoaxBox::Freq, "txtFreq", kAnySize, BoxField<&CoaxFamilyTexts::freq>};

// The outer box's name is the window's own.
BoxRange OuterRow(const char* outerBoxName) {
  return {CoaxBox::Outer, outerBoxName, kAnySize, BoxField<&CoaxFamilyTexts::outer>};
}
BoxRange ErRow(double erMax) { return {CoaxBox::Er, "txtEr", {1.0, erMax, false}, BoxField<&CoaxFamilyTexts::er>}; }
}  // namespace

std::vector<BoxRange> StandardAnalysisChecks(const char* outerBoxName, double erMax) {
  return {OuterRow(outerBoxName), kInnerRow, kLengthRow, kFreqRow, ErRow(erMax)};
}

std::vector<BoxRange> StandardSynthesisChecks(const char* outerBoxName, CoaxBox knownSize, double z0Min,
                                              double z0Max, double erMax) {
  return {knownSize == CoaxBox::Outer ? OuterRow(outerBoxName) : kInnerRow,
          {CoaxBox::Z0, "txtZ0", {z0Min, z0Max, false}, BoxField<&CoaxFamilyTexts::z0>},
          kLengthRow,
          kFreqRow,
          ErRow(erMax)};
}

const char* CoaxBoxName(const CoaxFamilyLine& line, CoaxBox box) {
  // Every box is checked by one of the two calculations.
  const char* name = BoxName<CoaxBox, CoaxFamilyTexts>(line.analysisChecks, box);
  return *name != '\0' ? name : BoxName<CoaxBox, CoaxFamilyTexts>(line.synthesisChecks, box);
}

namespace {
constexpr const char* kHighEr = "High dielectric constant may affect accuracy";
constexpr const char* kExtremeEr = "Extreme dielectric constant may impair accuracy";
}  // namespace

std::vector<AccuracyWarning> CoaxRatioWarnings(const bool (&ding)[4]) {
  return {{WarnOn::SizeRatio, 1.28, 12.2, "High or near unity D1/D2 ratio ratio may affect accuracy", "yel", ding[0]},
          {WarnOn::SizeRatio, 1.09, 106.0, "Extremely high or near unity D1/D2 ratio ratio may impair accuracy", "red",
           ding[1]},
          {WarnOn::Er, -kNoWarningBound, 50.0, kHighEr, "yel", ding[2]},
          {WarnOn::Er, -kNoWarningBound, 200.0, kExtremeEr, "red", ding[3]}};
}

std::vector<AccuracyWarning> CoaxZ0Warnings(const bool (&ding)[4]) {
  return {{WarnOn::Z0, 15.0, 150.0, "High or low Z0 may affect accuracy", "yel", ding[0]},
          {WarnOn::Z0, 5.0, 280.0, "Extremely high or low Z0 may impair accuracy", "red", ding[1]},
          {WarnOn::Er, -kNoWarningBound, 50.0, kHighEr, "yel", ding[2]},
          {WarnOn::Er, -kNoWarningBound, 200.0, kExtremeEr, "red", ding[3]}};
}

std::optional<BadBox> CheckCoaxFamilyInputs(const CoaxFamilyLine& line, CoaxCalc calc, const CoaxFamilyTexts& texts,
                                            BoxNumbers<CoaxBox>& numbers) {
  // Each rule after the boxes works on the numbers their checks read.
  if (calc == CoaxCalc::Synthesis) {
    if (auto bad = CheckBoxes(line.synthesisChecks, texts, numbers)) return bad;
    if (!line.synthesisZ0Floor) return std::nullopt;
    const double floor = line.synthesisZ0Floor(numbers[CoaxBox::Er]);
    if (numbers[CoaxBox::Z0] > floor) return std::nullopt;
    return BadBox{CoaxBox::Z0, "Input value too low. Must be > " + PlainNumberText(floor), std::nullopt, CoaxBox::Z0};
  }
  if (auto bad = CheckBoxes(line.analysisChecks, texts, numbers)) return bad;
  const RatioRule& rule = line.ratioCheck;
  const FieldCheck verdict =
      CheckRatio(numbers[rule.numerator], numbers[rule.denominator], rule.minimum, rule.maximum, false);
  if (!verdict) return BadBox{rule.numerator, verdict.message, rule.denominator, rule.focus};
  return std::nullopt;
}

std::optional<BadBox> CheckCoaxFamilyInputs(const CoaxFamilyLine& line, CoaxCalc calc,
                                            const CoaxFamilyTexts& texts) {
  BoxNumbers<CoaxBox> numbers;
  return CheckCoaxFamilyInputs(line, calc, texts, numbers);
}

CoaxFamilyRun RunCoaxFamilyCalc(const CoaxFamilyLine& line, CoaxCalc calc, const CoaxFamilyTexts& texts,
                                const CoaxUnits& units, CoaxFamilyFields& f) {
  CoaxFamilyRun run;
  CoaxFamilyOutputs& out = run.out;
  f.MathErrorOccurred = false;
  BoxNumbers<CoaxBox> numbers;
  run.bad = CheckCoaxFamilyInputs(line, calc, texts, numbers);
  f.InputsValid = !run.bad;
  if (run.bad) return run;

  const bool analysis = calc == CoaxCalc::Analysis;
  const std::string& len = units.length;
  bool stepFailed = false;  // a step outside the model could not give a value

  // Every box the calculation reads passed its check, which kept its number.
  f.LineLength = numbers[CoaxBox::Length];
  f.FreqUser = numbers[CoaxBox::Freq];
  f.ErValue = numbers[CoaxBox::Er];

  const Maybe freqHz = ConvertChecked(f.FreqUser, units.freq, kToSI, stepFailed);
  const Maybe lengthSI = ConvertChecked(f.LineLength, len, kToSI, stepFailed);
  if (freqHz) f.FreqHz = *freqHz;
  if (lengthSI) f.LengthSI = *lengthSI;

  // The size ratio and Z0: from the two boxes by the model, or from the
  // wanted Z0 by its inverse. The model's own failure is reported by its red
  // text, not as a failed step.
  Maybe ratio, z0;
  if (analysis) {
    f.OuterSize = numbers[CoaxBox::Outer];
    f.InnerSize = numbers[CoaxBox::Inner];
    // The ratio of the boxes as typed: both are in the same unit.
    ratio = ArithmeticStep([&] { return (Real(f.OuterSize) / f.InnerSize).v; }, stepFailed);
    if (ratio) {
      f.SizeRatio = *ratio;
      if (line.Z0OfSizesSI) {
        const Maybe outerSI = ConvertChecked(f.OuterSize, len, kToSI, stepFailed);
        const Maybe innerSI = ConvertChecked(f.InnerSize, len, kToSI, stepFailed);
        if (outerSI) f.OuterSizeSI = *outerSI;
        if (innerSI) f.InnerSizeSI = *innerSI;
        if (outerSI && innerSI) {
          z0 = ModelStep([&] { return line.Z0OfSizesSI(*outerSI, *innerSI, f.ErValue); }, line.z0MathErrorText, f,
                         out);
        }
      } else {
        z0 = ModelStep([&] { return line.Z0(*ratio, f.ErValue); }, line.z0MathErrorText, f, out);
      }
      if (z0) f.Z0Value = *z0;
    }
  } else {
    f.Z0Value = numbers[CoaxBox::Z0];
    z0 = f.Z0Value;
    if (!line.SizeOfZ0SI) {
      ratio = ModelStep([&] { return line.SizeRatio(f.Z0Value, f.ErValue); }, line.ratioMathErrorText, f, out);
      if (ratio) f.SizeRatio = *ratio;
    }
  }

  const Maybe vf = VelocityFactor(f.ErValue);
  if (vf) f.VelocityFactor = *vf;
  const LineValues values = ComputeLineValues({vf, freqHz, f.LineLength, lengthSI, len, units.angle});
  if (values.stepFailed) stepFailed = true;
  if (values.wavelength) f.WavelengthUser = *values.wavelength;
  if (values.lengthInWavelengths) f.LengthInWavelengths = *values.lengthInWavelengths;
  if (values.electLength) f.ElectLength = *values.electLength;

  // The synthesised dimension, through metres. A missing ratio (the inverse
  // failed) leaves it blank under the inverse's own red text.
  Maybe dimension;
  if (!analysis) {
    const bool inner = line.synthesised == SynthesisedSize::Inner;
    double& known = inner ? f.OuterSize : f.InnerSize;
    double& knownSI = inner ? f.OuterSizeSI : f.InnerSizeSI;
    double& wanted = inner ? f.InnerSize : f.OuterSize;
    double& wantedSI = inner ? f.InnerSizeSI : f.OuterSizeSI;
    known = numbers[inner ? CoaxBox::Outer : CoaxBox::Inner];
    const Maybe givenSI = ConvertChecked(known, len, kToSI, stepFailed);
    if (givenSI) knownSI = *givenSI;
    Maybe resultSI;
    if (line.SizeOfZ0SI) {
      if (givenSI) {
        resultSI = ModelStep([&] { return line.SizeOfZ0SI(f.Z0Value, *givenSI, f.ErValue); },
                             line.ratioMathErrorText, f, out);
      }
    } else if (givenSI && ratio) {
      resultSI = ArithmeticStep([&] { return (inner ? Real(*givenSI) / *ratio : Real(*givenSI) * *ratio).v; }, stepFailed);
    }
    if (resultSI) {
      wantedSI = *resultSI;
      dimension = ConvertChecked(*resultSI, len, kFromSI, stepFailed);
      if (dimension) wanted = *dimension;
    }
    if (line.SizeOfZ0SI && dimension) {
      ratio = ArithmeticStep([&] { return (Real(f.OuterSize) / f.InnerSize).v; }, stepFailed);
      if (ratio) f.SizeRatio = *ratio;
    }
  }

  // The round trip of the inputs through SI, kept in the fields only.
  bool unused = false;
  if (freqHz) {
    if (const Maybe v = ConvertChecked(*freqHz, units.freq, kFromSI, unused)) f.FreqUser = *v;
  }
  if (lengthSI) {
    if (const Maybe v = ConvertChecked(*lengthSI, len, kFromSI, unused)) f.LineLength = *v;
  }

  // The captions; a value that could not be computed is shown blank.
  if (analysis) {
    out.Z0 = ShownText(z0, (z0 && *z0 < 1.0) ? kPatternHundredths : kPatternTenths, texts.decimalSep);
  } else {
    out.Dimension = ShownText(dimension, kPatternThousandths, texts.decimalSep);
    out.Z0 = FormatValue(f.Z0Value, kPatternTenths, texts.decimalSep);
  }
  out.SizeRatio = ShownText(ratio, kPatternThousandths, texts.decimalSep);
  ShowLineValues(out, vf, values, len, units.angle, line.airLineAndDelay, texts.decimalSep);

  if (f.MathErrorOccurred) return run;  // the model's red text stays
  if (stepFailed) {
    // Never a green light over blanked results.
    ShowLineFailure(out, 1, kStatusResultOutOfRange);
    return run;
  }
  RunStatusLadder(out, NotesOf(analysis ? line.analysisWarnings : line.synthesisWarnings, f));
  return run;
}

}  // namespace rafton::lines

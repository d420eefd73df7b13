/*
 * Runs one calculation for a microstrip, stripline or coplanar waveguide window. The box texts are
 * checked and turned into numbers, which go through the line's Analyse pointer to an adapter; the
 * adapter fills its own model's input struct and maps the answer back onto the shared
 * PlanarAnalysis. The captions are formatted from that result, and then one status is chosen. What
 * differs between the windows sits in the three PlanarLine tables and their adapters, so the
 * shared course needs no test for the kind of line.
 */
#include "lines/planar_lines.h"

#include "library/constants.h"
#include "library/number_format.h"
#include "library/validation.h"
#include "lines/cpw_model.h"
#include "lines/line_constants.h"
#include "lines/line_formats.h"
#include "lines/microstrip_analysis.h"
#include "lines/stripline_model.h"

namespace rafton::lines {

namespace {

constexpr BoxCheck kAnyLength{kTiny, kNoBound, false};
constexpr PlanarBoxRange kWidthRow{PlanarBox::Width, "txtWidth", kAnyLength, BoxField<&PlanarTexts::width>};
constexpr PlanarBoxRange kHeightRow{PlanarBox::Height, "txtHeight", kAnyLength, BoxField<&PlanarTexts::height>};

// The thickness of a strip, where a zero thickness is allowed.
constexpr PlanarBoxRange kStripThicknessRow{PlanarBox::Thickness, "txtThickness", {0, kNoBound, true},
                                            BoxField<&PlanarTexts::thickness>};

// The length, the frequency and Er after a window's own dimensions.
std::vector<PlanarBoxRange> WithCommonChecks(std::vector<PlanarBoxRange> dimensions) {
  // Appended after the window's own rows because the checks run in this order and stop at the
  // first failure: a bad width is reported before a bad frequency.
  dimensions.push_back({PlanarBox::Length, "txtLength", kAnyLength, BoxField<&PlanarTexts::length>});
  dimensions.push_back({PlanarBox::Freq, "txtFreq", kAnyLength, BoxField<&PlanarTexts::freq>});
  dimensions.push_back({PlanarBox::Er, "txtEr", {1, 1000, false}, BoxField<&PlanarTexts::er>});
  return dimensions;
}

// The impedance is ignored, as the stripline uses one pattern at every size; the parameter is
// there to fit the Z0Format pointer.
std::string StriplineZ0Format(double) { return kPatternTenths; }

// The results every planar model's analysis names alike.
template <class Analysis>
PlanarAnalysis SharedResults(const Analysis& a) {
  // Keff, Third, Model and Accuracy stay at their defaults here; each adapter sets those that
  // apply, since the analyses name them differently or compute them under conditions.
  PlanarAnalysis out;
  out.Z0 = a.Z0;
  out.VelocityFactor = a.VelocityFactor;
  out.Line = a.Line;
  out.ModelRan = a.ModelRan;
  out.StepFailed = a.StepFailed;
  return out;
}

PlanarAnalysis MicrostripOf(const PlanarInputs& in) {
  MicrostripInputs m;
  m.StripWidth = in.Width;
  m.SubstrateHeight = in.Height;
  m.StripThickness = in.Thickness;
  m.LineLength = in.Length;
  m.FreqUser = in.Freq;
  m.Er = in.Er;
  m.FreqUnitCode = in.units.freq;
  m.LengthUnitCode = in.units.length;
  m.AngleUnitCode = in.units.angle;
  const MicrostripAnalysis a = AnalyseMicrostrip(m);
  PlanarAnalysis out = SharedResults(a);
  out.Keff = a.KeffValue;
  out.Third = a.WHRatio;
  out.Model = a.Model;
  // Without a W/H ratio, 1.0 stands in so that the cautions can still be asked for.
  out.Accuracy = MicrostripAccuracy(a.WHRatio.value_or(1.0), in.Er, a.Model.staticFallback);
  return out;
}

// The dimensions go over in the user's units together with the unit codes; AnalyseStripline
// converts them and reports a failure through StepFailed.
PlanarAnalysis StriplineOf(const PlanarInputs& in) {
  StriplineInputs s;
  s.WidthValue = in.Width;
  s.HeightValue = in.Height;
  s.ThicknessValue = in.Thickness;
  s.LengthValue = in.Length;
  s.FreqValue = in.Freq;
  s.ErValue = in.Er;
  s.FreqUnitCode = in.units.freq;
  s.LengthUnitCode = in.units.length;
  s.AngleUnitCode = in.units.angle;
  const StriplineAnalysis a = AnalyseStripline(s);
  PlanarAnalysis out = SharedResults(a);
  out.Keff = a.EffectiveEr;
  out.Third = a.WidthHeightRatio;
  out.Model = a.Model;
  // Both ratios are needed, otherwise the list of cautions stays empty. W/H = 6 with T/H = 0.3
  // gives three notes: above 0.5, above 5 and above 0.25.
  if (a.WidthHeightRatio && a.ThicknessHeightRatio)
    out.Accuracy = StriplineAccuracy(*a.WidthHeightRatio, *a.ThicknessHeightRatio);
  return out;
}

PlanarAnalysis CpwOf(const PlanarInputs& in) {
  CpwInputs c;
  c.WidthValue = in.Width;
  c.GapValue = in.Gap;
  c.ThicknessValue = in.Thickness;
  c.HeightValue = in.Height;
  c.LengthValue = in.Length;
  c.FreqValue = in.Freq;
  c.ErValue = in.Er;
  c.WithGroundplane = in.WithGroundplane;
  c.FreqUnitCode = in.units.freq;
  c.LengthUnitCode = in.units.length;
  c.AngleUnitCode = in.units.angle;
  const CpwAnalysis a = AnalyseCpw(c);
  PlanarAnalysis out = SharedResults(a);
  out.Keff = a.EffectiveEr;
  out.Third = a.ShapeFactor;
  // When the model did not run, the default Model stays: no failed steps and not out of range, so
  // RunPlanarCalc does not report a model failure or a range box.
  if (a.ModelRan) out.Model = a.Model;
  out.rangeTitle = in.WithGroundplane ? kCpwGndRangeTitle : kCpwRangeTitle;
  return out;
}

}  // namespace

const PlanarLine& MicrostripLine() {
  // With rangeText null, RunPlanarCalc shows no range box for this line, whatever the model
  // reports.
  static const PlanarLine line{
      WithCommonChecks({kWidthRow, kHeightRow, kStripThicknessRow}),
      {{PlanarBox::Width, PlanarBox::Height, 0.001, 1000, true}},
      MicrostripOf,
      PlanarZ0Format,
      kPatternThousandths,
      true,
      kMicrostripMathError,
      nullptr};
  return line;
}

const PlanarLine& StriplineLine() {
  // The T/H limit of 0.99 keeps h - t and 1 - t/h, both divisors in StriplineZ0, above zero.
  static const PlanarLine line{
      WithCommonChecks({kWidthRow, kHeightRow, kStripThicknessRow}),
      {{PlanarBox::Width, PlanarBox::Height, 0.001, 1000, true},
       {PlanarBox::Thickness, PlanarBox::Height, 0, 0.99, false}},
      StriplineOf,
      StriplineZ0Format,
      kPatternHundredths,
      false,
      kStriplineMathError,
      nullptr};
  return line;
}

const PlanarLine& CpwLine() {
  // The gap comes first and so is checked first. The thickness has its own row because its lower
  // bound is kTiny, not the zero that a strip may have. There are no ratio rules.
  static const PlanarLine line{
      WithCommonChecks({{PlanarBox::Gap, "txtGap", kAnyLength, BoxField<&PlanarTexts::gap>},
                        kWidthRow,
                        {PlanarBox::Thickness, "txtThickness", kAnyLength, BoxField<&PlanarTexts::thickness>},
                        kHeightRow}),
      {},
      CpwOf,
      CpwZ0Format,
      kPatternHundredths,
      true,
      kCpwMathErrorText,
      kCpwRangeText};
  return line;
}

std::optional<PlanarBadBox> CheckPlanarInputs(const PlanarLine& line, const PlanarTexts& texts,
                                              BoxNumbers<PlanarBox>& numbers) {
  if (auto bad = ReadBoxes<PlanarBox, PlanarTexts>(line.checks, texts, numbers, texts.decimalSep))
    return PlanarBadBox{bad->box, std::move(bad->message), std::nullopt, bad->box};
  // Reached only when every box has passed, so both numbers of a rule are present. A microstrip
  // with W = 2000 and H = 1 breaks the limit of 1000: the width is flagged and focused, the height
  // is its partner.
  for (const PlanarRatioRule& rule : line.ratioChecks) {
    const FieldCheck verdict = CheckRatio(numbers[rule.numerator], numbers[rule.denominator], rule.minimum,
                                          rule.maximum, rule.unityAllowed);
    if (!verdict) return PlanarBadBox{rule.numerator, verdict.message, rule.denominator, rule.numerator};
  }
  return std::nullopt;
}

PlanarRun RunPlanarCalc(const PlanarLine& line, const PlanarTexts& texts, const LineUnits& units) {
  PlanarRun run;
  BoxNumbers<PlanarBox> numbers;
  run.bad = CheckPlanarInputs(line, texts, numbers);
  // Leaves before the outputs are touched, so after a failed check they hold nothing but their
  // defaults.
  if (run.bad) return run;
  PlanarOutputs& out = run.out;

  // Every box the window has passed its check, which kept its number; a box
  // it does not have (the gap of a strip) is none and reads as zero.
  auto value = [&numbers](PlanarBox box) { return numbers.Find(box).value_or(0.0); };
  PlanarInputs in;
  in.Width = value(PlanarBox::Width);
  in.Height = value(PlanarBox::Height);
  in.Thickness = value(PlanarBox::Thickness);
  in.Gap = value(PlanarBox::Gap);
  in.Length = value(PlanarBox::Length);
  in.Freq = value(PlanarBox::Freq);
  in.Er = value(PlanarBox::Er);
  in.WithGroundplane = texts.withGroundplane;
  in.units = units;
  const PlanarAnalysis a = line.Analyse(in);

  // A geometry outside the model is told in its box before anything is shown;
  // each failed step of the model is one report.
  const bool outOfRange = a.Model.outOfRange && line.rangeText;
  if (outOfRange) out.rangeBox = PlanarMessage{line.rangeText, a.rangeTitle ? a.rangeTitle : ""};
  // Two failed steps mean two reports of the same text.
  for (std::size_t i = 0; i < a.Model.failedSteps.size(); ++i) ShowLineFailure(out, 2, line.mathErrorText);
  out.mathErrorOccurred = !a.Model.failedSteps.empty();

  // The captions are filled before the status is decided, so a calculation that fails later still
  // shows the values that stand. Z0 is formatted here directly because its pattern depends on the
  // value itself.
  out.Z0 = a.Z0 ? FormatValue(*a.Z0, line.Z0Format(*a.Z0), texts.decimalSep) : std::string();
  out.Keff = ShownText(a.Keff, line.keffFormat, texts.decimalSep);
  out.Third = ShownText(a.Third, kPatternThousandths, texts.decimalSep);
  ShowLineValues(out, a.VelocityFactor, a.Line, units.length, units.angle, line.airLineAndDelay, texts.decimalSep);

  if (out.mathErrorOccurred) return run;  // the model's red text stays
  // No impedance: the results that rest on it are blank and the light is
  // red, never "Normal" over a blank.
  if (outOfRange) {
    ShowLineFailure(out, 2, line.rangeText, false);
    return run;
  }
  // The model reported no failure of its own, but something around it did, such as a unit
  // conversion or the velocity factor; this must come before the ladder, which would start from
  // "Normal".
  if (a.StepFailed) {
    ShowLineFailure(out, 2, kStatusResultOutOfRange);
    return run;
  }
  RunStatusLadder(out, a.Accuracy);
  return run;
}

}  // namespace rafton::lines

#include "lines/planar_lines.h"

#include "library/number_format.h"
#include "library/validation.h"
#include "lines/cpw_model.h"
#include "lines/line_constants.h"
#include "lines/line_formats.h"
#include "lines/microstrip_analysis.h"
#include "lines/stripline_model.h"

namespace rafton::lines {

namespace {

// The length, the frequency and Er after a window's own dimensions.
std::vector<PlanarBoxRange> WithCommonChecks(std::vector<PlanarBoxRange> dimensions) {
  dimensions.push_back({PlanarBox::Length, "txtLength", {kTiny, kHuge, false}});
  dimensions.push_back({PlanarBox::Freq, "txtFreq", {kTiny, kHuge, false}});
  dimensions.push_back({PlanarBox::Er, "txtEr", {1, 1000, false}});
  return dimensions;
}

std::string StriplineZ0Format(double) { return kPatternTenths; }

// The results every planar model's analysis names alike.
template <class Analysis>
PlanarAnalysis SharedResults(const Analysis& a) {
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
  out.Accuracy = MicrostripAccuracy(a.WHRatio.value_or(1.0), in.Er, a.Model.staticFallback);
  return out;
}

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
  if (a.ModelRan) out.Model = a.Model;
  out.rangeTitle = in.WithGroundplane ? kCpwGndRangeTitle : kCpwRangeTitle;
  return out;
}

}  // namespace

const PlanarLine& MicrostripLine() {
  static const PlanarLine line{
      WithCommonChecks({{PlanarBox::Width, "txtWidth", {kTiny, kHuge, false}},
                        {PlanarBox::Height, "txtHeight", {kTiny, kHuge, false}},
                        {PlanarBox::Thickness, "txtThickness", {0, kHuge, true}}}),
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
  static const PlanarLine line{
      WithCommonChecks({{PlanarBox::Width, "txtWidth", {kTiny, kHuge, false}},
                        {PlanarBox::Height, "txtHeight", {kTiny, kHuge, false}},
                        {PlanarBox::Thickness, "txtThickness", {0, kHuge, true}}}),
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
  static const PlanarLine line{
      WithCommonChecks({{PlanarBox::Gap, "txtGap", {kTiny, kHuge, false}},
                        {PlanarBox::Width, "txtWidth", {kTiny, kHuge, false}},
                        {PlanarBox::Thickness, "txtThickness", {kTiny, kHuge, false}},
                        {PlanarBox::Height, "txtHeight", {kTiny, kHuge, false}}}),
      {},
      CpwOf,
      CpwZ0Format,
      kPatternHundredths,
      true,
      kCpwMathErrorText,
      kCpwRangeText};
  return line;
}

const std::string& BoxText(const PlanarTexts& texts, PlanarBox box) {
  switch (box) {
    case PlanarBox::Width:
      return texts.width;
    case PlanarBox::Height:
      return texts.height;
    case PlanarBox::Thickness:
      return texts.thickness;
    case PlanarBox::Gap:
      return texts.gap;
    case PlanarBox::Length:
      return texts.length;
    case PlanarBox::Freq:
      return texts.freq;
    case PlanarBox::Er:
      break;
  }
  return texts.er;
}

std::optional<PlanarBadBox> CheckPlanarInputs(const PlanarLine& line, const PlanarTexts& texts) {
  const auto textOf = [&texts](PlanarBox box) -> const std::string& { return BoxText(texts, box); };
  if (auto bad = FirstBadBox<PlanarBox>(line.checks, textOf, texts.decimalSep))
    return PlanarBadBox{bad->box, std::move(bad->message), std::nullopt, bad->box};
  for (const PlanarRatioRule& rule : line.ratioChecks) {
    const FieldCheck verdict = CheckRatio(BoxText(texts, rule.numerator), BoxText(texts, rule.denominator),
                                          rule.minimum, rule.maximum, rule.unityAllowed, texts.decimalSep);
    if (!verdict) return PlanarBadBox{rule.numerator, verdict.message, rule.denominator, rule.numerator};
  }
  return std::nullopt;
}

PlanarRun RunPlanarCalc(const PlanarLine& line, const PlanarTexts& texts, const LineUnits& units) {
  PlanarRun run;
  run.bad = CheckPlanarInputs(line, texts);
  if (run.bad) return run;
  PlanarOutputs& out = run.out;

  // The texts passed their checks, so every one of them reads; a box the
  // window does not have is not read.
  auto value = [&texts](PlanarBox box) {
    const std::string& text = BoxText(texts, box);
    return text.empty() ? 0.0 : BoxValue(text, texts.decimalSep);
  };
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
  for (std::size_t i = 0; i < a.Model.failedSteps.size(); ++i) ShowLineFailure(out, 2, line.mathErrorText);
  out.mathErrorOccurred = !a.Model.failedSteps.empty();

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
  if (a.StepFailed) {
    ShowLineFailure(out, 2, kStatusResultOutOfRange);
    return run;
  }
  RunStatusLadder(out, a.Accuracy);
  return run;
}

}  // namespace rafton::lines

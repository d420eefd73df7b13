#include "lines/trough_line_model.h"

#include "library/constants.h"
#include "lines/checked_real.h"
#include "lines/line_constants.h"

namespace rafton::lines::trough_line {

namespace {
// The trough of width D1 acts as a round coax of outer diameter 1.17 D1.
constexpr double kTroughFactor = 1.17;
}  // namespace

double TroughZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(Real(kTroughFactor) * D1D2Ratio)).v;
}

double TroughD1D2Ratio(double Z0, double Krel) {
  const Real exponent = sqrt(Real(kEps0) / kMu0) * (Real(2.0) * kPi) * Z0 * pow(Krel, 0.5);
  return (pow(kNaturalBase, exponent) / kTroughFactor).v;
}

namespace {

CoaxFamilyLine MakeLine() {
  CoaxFamilyLine line;
  line.formName = "frmTroughLine";
  line.caption = "Trough Line";
  line.helpContextId = 66;
  line.helpItemName = "mnuHelpTroughLine";
  line.helpItemCaption = "Trough Line &Help";
  line.helpThroughF1 = false;
  line.outerBoxName = "txtOuterDimen";
  line.outerCaption = "Trough width D1 =";
  line.innerCaption = "Diameter D2 =";
  line.outerToolTip = "Enter width of trough in user-selected Length Units";
  line.innerToolTip = "Enter diameter of center conductor in user-selected Length Units";
  line.lengthToolTip = "Enter physical length of line in user-selected Length Units";
  line.z0ToolTip = "Display Z0 or enter Z0 to calculate D2";
  line.synthesisButtonCaption = "Calculate D2  [F3]";
  line.synthesisButtonToolTip = "Calculates D2 from Z0 and D1";
  line.synthesisMenuCaption = "Calculate &D2";
  line.ratioCaption = "D1/D2 =";
  line.Z0 = &TroughZ0;
  line.SizeRatio = &TroughD1D2Ratio;
  line.z0MathErrorText = "Unexpected math error (C01). Combination of Er and D1/D2 out of range.";
  line.ratioMathErrorText = "Unexpected math error (D01). Combination of Er and Z0 out of range.";
  line.analysisChecks = StandardAnalysisChecks(1200.0);
  // D2/D1 from 0.001 to 0.999: the conductor fits in the trough.
  line.ratioCheck = {CoaxBox::Inner, CoaxBox::Outer, 0.001, 0.999, CoaxBox::Inner};
  line.synthesisChecks = StandardSynthesisChecks(CoaxBox::Outer, 10.0, 422.0, 1200.0);
  line.synthesised = SynthesisedSize::Inner;
  line.airLineAndDelay = false;
  // The analysis is silent; the synthesis sounds before its two Z0 warnings
  // and the high-Er one, not before the extreme-Er one.
  line.analysisWarnings = CoaxRatioWarnings({false, false, false, false});
  line.synthesisWarnings = CoaxZ0Warnings({true, true, true, false});
  return line;
}

}  // namespace

const CoaxFamilyLine& Line() {
  static const CoaxFamilyLine line = MakeLine();
  return line;
}

}  // namespace rafton::lines::trough_line

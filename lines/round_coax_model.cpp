#include "lines/round_coax_model.h"

#include "library/constants.h"
#include "lines/checked_real.h"
#include "lines/line_constants.h"

namespace rafton::lines::round_coax {

double CoaxZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(D1D2Ratio)).v;
}

double CoaxD1D2Ratio(double Z0, double Krel) {
  const Real exponent = pow(Krel, 0.5) * (Real(Z0) * 2.0 * kPi) * sqrt(Real(kEps0) / kMu0);
  return pow(kNaturalBase, exponent).v;
}

namespace {

CoaxFamilyLine MakeLine() {
  CoaxFamilyLine line;
  line.formName = "frmRndCoax";
  line.caption = "Round Coax";
  line.helpContextId = 24;
  line.helpItemName = "mnuHelpRoundCoax";
  line.helpItemCaption = "Round Coax &Help";
  line.helpThroughF1 = true;
  line.outerBoxName = "txtOuterDiam";
  line.outerCaption = "Outer diameter D1 =";
  line.innerCaption = "Inner diameter D2 =";
  line.outerToolTip = "Enter outer diameter of coax in user-selected Length Units";
  line.innerToolTip = "Enter inner diameter of coax in user-selected Length Units";
  line.lengthToolTip = "Enter physical length of coax in user-selected Length Units";
  line.z0ToolTip = "Display Z0 or enter Z0 to calculate D2";
  line.synthesisButtonCaption = "Calculate D2  [F3]";
  line.synthesisButtonToolTip = "Calculates D2 from Z0 and D1";
  line.synthesisMenuCaption = "Calculate &D2";
  line.ratioCaption = "D1/D2 =";
  line.Z0 = &CoaxZ0;
  line.SizeRatio = &CoaxD1D2Ratio;
  line.z0MathErrorText = "Unexpected math error (C01). Combination of Er and D1/D2 out of range.";
  line.ratioMathErrorText = "Unexpected math error (D01). Combination of Er and Z0 out of range.";
  line.analysisChecks = StandardAnalysisChecks(1200.0);
  // D2/D1 from 0.001 to 0.999: D1 is 1.001 to 1000 times D2.
  line.ratioCheck = {CoaxBox::Inner, CoaxBox::Outer, 0.001, 0.999, CoaxBox::Inner};
  line.synthesisChecks = StandardSynthesisChecks(CoaxBox::Outer, 0.2, 413.0, 1200.0);
  line.synthesised = SynthesisedSize::Inner;
  line.airLineAndDelay = true;
  // Every warning of the round coax sounds, in both calculations.
  line.analysisWarnings = CoaxRatioWarnings({true, true, true, true});
  line.synthesisWarnings = CoaxZ0Warnings({true, true, true, true});
  return line;
}

}  // namespace

const CoaxFamilyLine& Line() {
  static const CoaxFamilyLine line = MakeLine();
  return line;
}

}  // namespace rafton::lines::round_coax

#include "lines/square_coax_model.h"

#include "library/constants.h"
#include "lines/checked_real.h"
#include "lines/line_constants.h"

namespace rafton::lines::square_coax {

namespace {
// A square outer conductor of width D1 acts as a round one of 1.0787 D1.
constexpr double kSquareFactor = 1.0787;
}  // namespace

double CoaxZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(Real(kSquareFactor) * D1D2Ratio)).v;
}

double CoaxD1D2Ratio(double Z0, double Krel) {
  const Real exponent = Real(2.0) * kPi * sqrt(Real(kEps0) / kMu0) * pow(Krel, 0.5) * Z0;
  return (pow(kNaturalBase, exponent) / kSquareFactor).v;
}

namespace {

CoaxFamilyLine MakeLine() {
  CoaxFamilyLine line;
  line.formName = "frmSqrCoax";
  line.caption = "Square Coax";
  line.helpContextId = 26;
  line.helpItemName = "mnuHelpSquareCoax";
  line.helpItemCaption = "Square Coax &Help";
  line.helpThroughF1 = false;
  line.outerBoxName = "txtOuterDimen";
  line.outerCaption = "Outer width D1 =";
  line.innerCaption = "Inner diameter D2 =";
  line.outerToolTip = "Enter dimension of outer conductor in user-selected Length Units";
  line.innerToolTip = "Enter diameter of inner conductor in user-selected Length Units";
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
  line.ratioCheck = {CoaxBox::Inner, CoaxBox::Outer, 0.001, 0.999, CoaxBox::Inner};
  line.synthesisChecks = StandardSynthesisChecks(CoaxBox::Outer, 5.1, 415.0, 1200.0);
  line.synthesised = SynthesisedSize::Inner;
  line.airLineAndDelay = false;
  // The analysis' warnings are silent; the synthesis' all sound.
  line.analysisWarnings = CoaxRatioWarnings({false, false, false, false});
  line.synthesisWarnings = CoaxZ0Warnings({true, true, true, true});
  return line;
}

}  // namespace

const CoaxFamilyLine& Line() {
  static const CoaxFamilyLine line = MakeLine();
  return line;
}

}  // namespace rafton::lines::square_coax

#include "lines/slab_line_model.h"

#include "library/constants.h"
#include "lines/checked_real.h"
#include "lines/line_constants.h"

namespace rafton::lines::slab_line {

namespace {
// The rod between two planes acts as a round coax whose outer diameter is
// 4/pi times the plane spacing; formed from the program's pi at each use.
Real SlabFactor() { return Real(4.0) / kPi; }
}  // namespace

double SlabZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(SlabFactor() * D1D2Ratio)).v;
}

double SlabD1D2Ratio(double Z0, double Krel) {
  const Real exponent = sqrt(Real(kEps0) / kMu0) * (Real(2.0) * kPi) * Z0 * pow(Krel, 0.5);
  return (pow(kNaturalBase, exponent) / SlabFactor()).v;
}

namespace {

CoaxFamilyLine MakeLine() {
  CoaxFamilyLine line;
  line.formName = "frmSlabLine";
  line.caption = "Slab Line";
  line.helpContextId = 67;
  line.helpItemName = "mnuHelpSlabLine";
  line.helpItemCaption = "Slab Line &Help";
  line.helpThroughF1 = false;
  line.outerBoxName = "txtOuterDimen";
  line.outerCaption = "Plane spacing D1 =";
  line.innerCaption = "Inner diameter D2 =";
  line.outerToolTip = "Enter distance between ground planes in user-selected Length Units";
  line.innerToolTip = "Enter diameter of inner conductor in user-selected Length Units";
  line.lengthToolTip = "Enter physical length of line in user-selected Length Units";
  line.z0ToolTip = "Display Z0 or enter Z0 to calculate D2";
  line.synthesisButtonCaption = "Calculate D2  [F3]";
  line.synthesisButtonToolTip = "Calculates D2 from Z0 and D1";
  line.synthesisMenuCaption = "Calculate &D2";
  line.ratioCaption = "D1/D2 =";
  line.Z0 = &SlabZ0;
  line.SizeRatio = &SlabD1D2Ratio;
  line.z0MathErrorText = "Unexpected math error (C01). Combination of Er and D1/D2 out of range.";
  line.ratioMathErrorText = "Unexpected math error (D01). Combination of Er and Z0 out of range.";
  line.analysisChecks = StandardAnalysisChecks(1200.0);
  // D2/D1 from 0.001 to 0.999: the rod fits between the planes.
  line.ratioCheck = {CoaxBox::Inner, CoaxBox::Outer, 0.001, 0.999, CoaxBox::Inner};
  line.synthesisChecks = StandardSynthesisChecks(CoaxBox::Outer, 15.0, 427.0, 1200.0);
  line.synthesised = SynthesisedSize::Inner;
  line.airLineAndDelay = false;
  // No warning of the slab line sounds.
  line.analysisWarnings = CoaxRatioWarnings({false, false, false, false});
  line.synthesisWarnings = CoaxZ0Warnings({false, false, false, false});
  return line;
}

}  // namespace

const CoaxFamilyLine& Line() {
  static const CoaxFamilyLine line = MakeLine();
  return line;
}

}  // namespace rafton::lines::slab_line

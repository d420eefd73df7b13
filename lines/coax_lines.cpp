/*
 * Builds the description that the D1/D2 windows share. It takes the window's own data whole, adds
 * the common texts, model functions, checks and warning ladders, and returns the result by value.
 * Nothing is calculated here; the two model functions are only stored for later calls.
 */
#include "lines/coax_lines.h"

namespace rafton::lines {

CoaxFamilyLine CoaxLine(const CoaxFamilyWindow& window, double (*z0)(double d1d2Ratio, double krel),
                        double (*ratio)(double z0, double krel), double z0Min, double z0Max,
                        const bool (&analysisDings)[4], const bool (&synthesisDings)[4]) {
  CoaxFamilyLine line{};
  // Copies only the base part, overwriting all of it, so it has to come before the outer box's
  // default name is filled in.
  static_cast<CoaxFamilyWindow&>(line) = window;
  line.helpThroughF1 = false;
  if (!line.outerBoxName) line.outerBoxName = "txtOuterDimen";
  line.z0ToolTip = "Display Z0 or enter Z0 to calculate D2";
  line.synthesisButtonCaption = "Calculate D2  [F3]";
  line.synthesisButtonToolTip = "Calculates D2 from Z0 and D1";
  line.synthesisMenuCaption = "Calculate &D2";
  line.ratioCaption = "D1/D2 =";
  line.Z0 = z0;
  line.SizeRatio = ratio;
  line.z0MathErrorText = "Unexpected math error (C01). Combination of Er and D1/D2 out of range.";
  line.ratioMathErrorText = "Unexpected math error (D01). Combination of Er and Z0 out of range.";
  // Both check lists take the box name from the line, not from the window, whose name may still be
  // null.
  line.analysisChecks = StandardAnalysisChecks(line.outerBoxName, 1200.0);
  // D2/D1 from 0.001 to 0.999: D1 is 1.001 to 1000 times D2, so the inner
  // conductor always fits inside the outer one.
  line.ratioCheck = {CoaxBox::Inner, CoaxBox::Outer, 0.001, 0.999, CoaxBox::Inner};
  line.synthesisChecks = StandardSynthesisChecks(line.outerBoxName, CoaxBox::Outer, z0Min, z0Max, 1200.0);
  line.synthesised = SynthesisedSize::Inner;
  line.airLineAndDelay = false;
  line.analysisWarnings = CoaxRatioWarnings(analysisDings);
  line.synthesisWarnings = CoaxZ0Warnings(synthesisDings);
  return line;
}

}  // namespace rafton::lines

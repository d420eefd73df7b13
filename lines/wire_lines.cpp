#include "lines/wire_lines.h"

namespace rafton::lines {

CoaxFamilyLine WireLine(const CoaxFamilyWindow& window, const char* ratioCaption,
                        const char* synthesisButtonCaption, const char* synthesisMenuCaption,
                        double (*z0)(double spaceSI, double wireDiamSI, double krel),
                        double (*spacing)(double z0, double wireDiamSI, double krel)) {
  CoaxFamilyLine line{};
  static_cast<CoaxFamilyWindow&>(line) = window;
  line.ratioCaption = ratioCaption;
  line.synthesisButtonCaption = synthesisButtonCaption;
  line.synthesisMenuCaption = synthesisMenuCaption;
  line.helpThroughF1 = false;
  line.outerBoxName = "txtSpacing";
  line.z0ToolTip = "Display Z0 or enter Z0 to calculate S";
  line.synthesisButtonToolTip = "Calculates S from Z0 and D";
  // The models work on the sizes in metres; the ratio shown is that of the
  // boxes.
  line.Z0OfSizesSI = z0;
  line.SizeOfZ0SI = spacing;
  line.z0MathErrorText = "Unexpected math error (C01). Combination of Er and S/D out of range.";
  line.ratioMathErrorText = "Unexpected math error (D01). Combination of Er and Z0 out of range.";
  line.analysisChecks = StandardAnalysisChecks(line.outerBoxName, 1000.0);
  // S/D from 1 to 1001, exactly 1 refused: the wires may not overlap.
  line.ratioCheck = {CoaxBox::Outer, CoaxBox::Inner, 1.0, 1001.0, CoaxBox::Inner};
  line.synthesisChecks = StandardSynthesisChecks(line.outerBoxName, CoaxBox::Inner, 15.0, 910.0, 1000.0);
  line.synthesised = SynthesisedSize::Outer;
  line.airLineAndDelay = false;
  // Both windows show the same texts; the analysis' warnings sound, the
  // synthesis' do not. There is no warning on Er.
  line.analysisWarnings = {
      {WarnOn::SizeRatio, 5.0, kNoWarningBound, "Low S/D ratio ratio may affect accuracy", "yel", true},
      {WarnOn::SizeRatio, 2.0, kNoWarningBound, "Near unity D1/D2 ratio ratio may impair accuracy", "red", true}};
  line.synthesisWarnings = {{WarnOn::Z0, 100.0, kNoWarningBound, "Low Z0 may affect accuracy", "yel", false},
                            {WarnOn::Z0, 50.0, kNoWarningBound, "Extremely low Z0 may impair accuracy", "red", false}};
  return line;
}

}  // namespace rafton::lines

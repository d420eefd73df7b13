#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/constants.h"
#include "lines/line_display.h"

// The coax family: round and square coax, slab line, trough line, parallel
// wires and wire over ground. All six windows run the same two calculations
// (analysis: two dimensions to Z0; synthesis: Z0 and one dimension to the
// other) with the same checks, line values and status ladder; they differ only
// in the data of their CoaxFamilyLine: the Z0 function of the size ratio and
// its inverse, the bounds, the warnings and the names and texts of the window.
namespace rafton::lines {

// e as the inverses of the family raise it.
inline constexpr double kNaturalBase = kE;

enum class CoaxCalc { Analysis, Synthesis };

// The input boxes of a coax-family window by role. Outer is D1 (the spacing S
// or the height H in the wire windows), Inner is D2 (the wire diameter D); the
// size ratio is always Outer / Inner.
enum class CoaxBox { Outer, Inner, Z0, Length, Freq, Er };

// The texts of a window's input boxes.
struct CoaxFamilyTexts {
  std::string outer, inner, z0, length, freq, er;
  std::string decimalSep = ".";  // the locale's, as the boxes are written and the results shown
};

// One box of a window, with its range check (ValidateInput, no blank; then
// CheckRange with zero refused) and its text among the window's texts.
using BoxRange = BoxRow<CoaxBox, CoaxFamilyTexts>;

// The analysis' ratio check, numerator / denominator in [minimum, maximum]
// with exactly 1 refused; after a failure the focus goes to focus.
struct RatioRule {
  CoaxBox numerator;
  CoaxBox denominator;
  double minimum;
  double maximum;
  CoaxBox focus;
};

enum class WarnOn { SizeRatio, Z0, Er };

// A bound a warning does not have: infinite, so that no value lies beyond it
// (unlike the library's kNoBound, the finite end of a box check).
inline constexpr double kNoWarningBound = std::numeric_limits<double>::infinity();

// One rung of a status ladder: applies when the value is strictly below
// `below` or strictly above `above` (the bounds themselves raise nothing).
struct AccuracyWarning {
  WarnOn quantity;
  double below;  // -kNoWarningBound: no lower bound
  double above;  // kNoWarningBound: no upper bound
  const char* text;
  const char* light;  // status image key: "yel" or "red"
  bool ding;          // plays "ding.wav" when it applies
};

// Which dimension the synthesis computes from the other.
enum class SynthesisedSize {
  Inner,  // D2 = D1 / ratio
  Outer,  // S = D * ratio
};

// What a window of the family names and says of its own; the builders of the
// lines (CoaxLine, WireLine) take it whole and fill in what is shared.
struct CoaxFamilyWindow {
  const char* formName;         // "frmRndCoax"
  const char* caption;          // window caption and title label
  int helpContextId;
  const char* helpItemName;     // "mnuHelpRoundCoax"
  const char* helpItemCaption;  // "Round Coax &Help"
  const char* outerCaption;     // the boxes' captions, with the picture's letters
  const char* innerCaption;
  const char* outerToolTip;
  const char* innerToolTip;
  const char* lengthToolTip;
  const char* outerBoxName = nullptr;  // "txtOuterDiam", "txtOuterDimen" or "txtSpacing"; null: the line's usual one
};

struct CoaxFamilyLine : CoaxFamilyWindow {
  // The rest of the window.
  bool helpThroughF1;        // the help item presses F1 instead of opening the topic itself
  const char* z0ToolTip;
  const char* synthesisButtonCaption;  // "Calculate D2  [F3]"
  const char* synthesisButtonToolTip;
  const char* synthesisMenuCaption;    // "Calculate &D2"
  const char* ratioCaption;            // "D1/D2 ="

  // The model: Z0 in ohms from the size ratio and Er, and its inverse. Each
  // throws RuntimeFailure when its formula cannot give a finite value.
  double (*Z0)(double sizeRatio, double krel);
  double (*SizeRatio)(double z0, double krel);
  const char* z0MathErrorText;     // "Unexpected math error (C01). ..."
  const char* ratioMathErrorText;  // "Unexpected math error (D01). ..."
  // A line whose model works on the sizes in metres (the wire lines) sets
  // these in place of Z0 and SizeRatio: Z0 from the outer and inner sizes,
  // and the synthesised size from Z0 and the known one. Its size ratio is
  // then that of the sizes in the user's unit. Same failure rule as above.
  double (*Z0OfSizesSI)(double outerSI, double innerSI, double krel) = nullptr;
  double (*SizeOfZ0SI)(double z0, double knownSI, double krel) = nullptr;

  // The checks, in the order they run; the first failure ends the calculation.
  std::vector<BoxRange> analysisChecks;
  RatioRule ratioCheck;
  std::vector<BoxRange> synthesisChecks;
  // A floor of the wanted Z0 that depends on Er, checked after the boxes:
  // a Z0 at or below it is refused as too low, so that the synthesis never
  // writes a geometry the analysis refuses. None when null.
  double (*synthesisZ0Floor)(double krel) = nullptr;
  SynthesisedSize synthesised;

  // Results and status.
  bool airLineAndDelay;  // the window shows the air-line length and the delay
  std::vector<AccuracyWarning> analysisWarnings;
  std::vector<AccuracyWarning> synthesisWarnings;
};

// The checks every coax-family window shares: the outer box (named
// outerBoxName), the inner box, the length and the frequency from 1e-300 to
// 1e300, Er from 1 to erMax.
std::vector<BoxRange> StandardAnalysisChecks(const char* outerBoxName, double erMax);
// The synthesis: the known dimension, Z0 in [z0Min, z0Max], the length, the
// frequency and Er.
std::vector<BoxRange> StandardSynthesisChecks(const char* outerBoxName, CoaxBox knownSize, double z0Min,
                                              double z0Max, double erMax);

// The control name of a box of the line's window.
const char* CoaxBoxName(const CoaxFamilyLine& line, CoaxBox box);

// The coax lines' ladders: D1/D2 (or Z0) yellow outside 1.28 to 12.2 (15 to
// 150 ohms), red outside 1.09 to 106 (5 to 280 ohms); Er yellow above 50, red
// above 200. ding[i] tells whether rung i plays "ding.wav".
std::vector<AccuracyWarning> CoaxRatioWarnings(const bool (&ding)[4]);
std::vector<AccuracyWarning> CoaxZ0Warnings(const bool (&ding)[4]);

using CoaxUnits = LineUnits;

// The first box that failed its check: the box flagged with the message (and
// the partner box of a failed ratio, flagged after it), and where the focus
// ends.
struct BadBox {
  CoaxBox box;
  std::string message;
  std::optional<CoaxBox> partner;
  CoaxBox focus;
};

// The checks of a calculation in order, the first failure ending them: the
// boxes, then the analysis' ratio or the synthesis' Z0 floor. The numbers of
// the boxes that passed are kept in numbers.
std::optional<BadBox> CheckCoaxFamilyInputs(const CoaxFamilyLine& line, CoaxCalc calc, const CoaxFamilyTexts& texts,
                                            BoxNumbers<CoaxBox>& numbers);
std::optional<BadBox> CheckCoaxFamilyInputs(const CoaxFamilyLine& line, CoaxCalc calc,
                                            const CoaxFamilyTexts& texts);

// The window's form fields; sizes in the user's length unit unless the name
// ends in SI (metres). They keep the last calculation's values; a step that
// cannot produce a value leaves its field as it was.
struct CoaxFamilyFields {
  double OuterSize = 0.0;
  double InnerSize = 0.0;
  double LineLength = 0.0;
  double SizeRatio = 0.0;
  double Z0Value = 0.0;
  double ErValue = 0.0;
  double FreqUser = 0.0;
  double FreqHz = 0.0;
  double LengthSI = 0.0;
  double InnerSizeSI = 0.0;
  double OuterSizeSI = 0.0;
  double LengthInWavelengths = 0.0;
  double ElectLength = 0.0;
  double WavelengthUser = 0.0;
  double VelocityFactor = 0.0;
  bool InputsValid = false;
  bool MathErrorOccurred = false;
};

// What a calculation shows: the window's own captions, and the line values
// and the status (on StatusPanel1; StatusPanel2 stays hidden and empty) that
// every line calculator shows alike. A caption left nullopt is not written by
// the calculation and keeps its text; an empty text blanks it.
struct CoaxFamilyOutputs : LineDisplay {
  std::optional<std::string> Z0;         // txtZ0
  std::optional<std::string> Dimension;  // the synthesised box (txtInnerDiam or txtSpacing)
  std::optional<std::string> SizeRatio;  // lblD1D2Ratio
};

struct CoaxFamilyRun {
  std::optional<BadBox> bad;  // set when a check failed: nothing else was done
  CoaxFamilyOutputs out;
};

// Runs one calculation on the boxes' texts: the checks in order, then the
// steps in SI, the captions in their display formats and the status ladder.
// A step that cannot give a finite number (at an extreme but accepted
// frequency or length) blanks the captions that rest on it and ends in the red
// kStatusResultOutOfRange, never in "Normal".
CoaxFamilyRun RunCoaxFamilyCalc(const CoaxFamilyLine& line, CoaxCalc calc, const CoaxFamilyTexts& texts,
                                const CoaxUnits& units, CoaxFamilyFields& fields);

}  // namespace rafton::lines

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "lines/line_display.h"
#include "lines/line_status.h"
#include "lines/line_values.h"
#include "lines/planar_z0.h"

// The planar lines: microstrip, stripline and coplanar waveguide. The three
// windows run one analysis (dimensions to Z0, the effective dielectric
// constant, the window's third result and the line values) with the same
// course of checks, results and status; they differ only in the data of
// their PlanarLine: the checks, the model, the formats, the texts of a failure
// and the accuracy cautions.
namespace rafton::lines {

// The input boxes of a planar window by role.
enum class PlanarBox { Width, Height, Thickness, Gap, Length, Freq, Er };

// The texts of a window's input boxes (a window without a gap leaves it
// empty) and its ground-plane choice.
struct PlanarTexts {
  std::string width, height, thickness, gap, length, freq, er;
  bool withGroundplane = true;
  std::string decimalSep = ".";  // the locale's, as the boxes are written and the results shown
};

// One box of a window, with its range check (ValidateInput, no blank; then
// CheckRange) and its text among the window's texts.
using PlanarBoxRange = BoxRow<PlanarBox, PlanarTexts>;

// numerator / denominator in [minimum, maximum]; after a failure both boxes
// are flagged and the focus goes to the numerator.
struct PlanarRatioRule {
  PlanarBox numerator;
  PlanarBox denominator;
  double minimum;
  double maximum;
  bool unityAllowed;
};

// The inputs of an analysis: numbers in the user's units (W, H, T, the gap G,
// the line's length, the frequency, Er), the ground-plane choice and the unit
// codes in force.
struct PlanarInputs {
  double Width = 0.0;
  double Height = 0.0;
  double Thickness = 0.0;
  double Gap = 0.0;
  double Length = 0.0;
  double Freq = 0.0;
  double Er = 1.0;
  bool WithGroundplane = true;
  LineUnits units;
};

// What an analysis computes, for every planar line. A value that cannot be
// computed is empty and is shown blank.
struct PlanarAnalysis {
  std::optional<double> Z0;              // ohms
  std::optional<double> Keff;            // the effective dielectric constant
  std::optional<double> Third;           // W/H, or the shape factor of the CPW
  std::optional<double> VelocityFactor;  // Vp, fraction of c
  LineValues Line;
  PlanarZ0Result Model;                  // the model's own report
  bool ModelRan = false;                 // the model's inputs were all there
  bool StepFailed = false;               // a conversion or a step outside the model failed
  std::vector<StatusNote> Accuracy;      // the cautions after "Normal", in order
  const char* rangeTitle = nullptr;      // the title of the range box, when the model is out of range
};

struct PlanarLine {
  // The checks, in the order they run; the first failure ends the calculation.
  std::vector<PlanarBoxRange> checks;
  std::vector<PlanarRatioRule> ratioChecks;

  // The model on the numbers of the boxes.
  PlanarAnalysis (*Analyse)(const PlanarInputs& in);

  // Results and status.
  std::string (*Z0Format)(double z0);
  const char* keffFormat;
  bool airLineAndDelay;          // the window shows the air line and the delay
  const char* mathErrorText;     // red, once for every failed step of the model
  const char* rangeText;         // box and red text of a geometry outside the model, or nullptr
};

const PlanarLine& MicrostripLine();
const PlanarLine& StriplineLine();
const PlanarLine& CpwLine();

// The first box that failed its check: the box flagged with the message (and
// the partner box of a failed ratio, flagged after it), and where the focus
// ends.
struct PlanarBadBox {
  PlanarBox box;
  std::string message;
  std::optional<PlanarBox> partner;
  PlanarBox focus;
};

// The boxes in order, then the ratios on the numbers the boxes' checks read;
// the first failure ends the checks. The numbers of the boxes that passed are
// kept in numbers.
std::optional<PlanarBadBox> CheckPlanarInputs(const PlanarLine& line, const PlanarTexts& texts,
                                              BoxNumbers<PlanarBox>& numbers);

// A message box with the exclamation icon and OK.
struct PlanarMessage {
  std::string text;
  std::string title;
};

// What a calculation shows: the range box first (when the geometry is outside
// the model), the window's own three results, the line values and the status
// (failures on StatusPanel2, "Normal" and the cautions on StatusPanel1).
struct PlanarOutputs : LineDisplay {
  std::optional<PlanarMessage> rangeBox;
  std::optional<std::string> Z0;     // lblZ0
  std::optional<std::string> Keff;   // lblKeff
  std::optional<std::string> Third;  // lblWHratio or lblKe
  bool mathErrorOccurred = false;    // the model failed
};

struct PlanarRun {
  std::optional<PlanarBadBox> bad;  // set when a check failed: nothing else was done
  PlanarOutputs out;
};

// Runs one analysis on the boxes' texts: the checks in order, then the model,
// the captions in their display formats and the status. A failed model step
// sounds and shows the line's red text once for each step, and ends the
// calculation after the captions; a geometry outside the model shows its box
// and its red text; a value step that fails blanks what rests on it and ends
// in the red kStatusResultOutOfRange; else "Normal" and the line's cautions.
PlanarRun RunPlanarCalc(const PlanarLine& line, const PlanarTexts& texts, const LineUnits& units);

}  // namespace rafton::lines

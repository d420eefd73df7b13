#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lines/line_status.h"
#include "lines/line_values.h"
#include "lines/planar_z0.h"

// Symmetric stripline: a strip of width W and thickness T centred between two
// ground planes H apart, the space between them filled with a dielectric Er.
// Analysis only (dimensions to Z0); the line has no synthesis.
namespace rafton::lines {

// The status text of a stripline whose formula left the range of numbers.
inline constexpr const char* kStriplineMathError =
    "Unexpected math error (B01). Combination of Er and W/H out of range.";

inline constexpr const char* kWarnStriplineWH =
    "Very high or very low Width/Height ratio may affect accuracy";
inline constexpr const char* kWarnStriplineWHExtreme = "Extreme Width/Height ratio may impair accuracy";
inline constexpr const char* kWarnStriplineTH = "High T/H ratio may affect accuracy";

inline constexpr double kNegligibleThickness = 1e-100;

// z0 and z0Static are Z0 when z0Valid; keff is Er itself: the whole field is
// in the dielectric. A formula without a finite value lists step 1 as failed.
using StriplineZ0Result = PlanarZ0Result;

// Wheeler's closed form for a strip of finite thickness between two planes:
//   x = T/H, m = 2 / (1 + (2/3) x / (1 - x)),
//   delta = x / (pi (1 - x)) (1 - ln[(x / (2 - x))^2 + (0.0796 x / (W/H + 1.1 x))^m] / 2)
//           (0 for x = 0, and for x below kNegligibleThickness, whose delta
//           is lost in the last digit of w'),
//   w' = W / (H - T) + delta, A = (8/pi) / w',
//   Z0 = (30 / sqrt(Er)) ln(1 + (4/pi) / w' (A + sqrt(A^2 + 6.27))).
// WHratio is W/H as the window computed it from the boxes; the dimensions are
// in metres.
StriplineZ0Result StriplineZ0(double WHratio, double Krel, double ThicknessStripSI,
                              double HeightStripSI, double WidthStripSI);

// What the stripline window reads: numbers in the user's units and the unit
// codes in force.
struct StriplineInputs {
  double WidthValue = 0.0;      // W
  double HeightValue = 0.0;     // H, between the inner faces of the planes
  double ThicknessValue = 0.0;  // T
  double LengthValue = 0.0;
  double FreqValue = 0.0;
  double ErValue = 1.0;
  std::string FreqUnitCode = "GHz";
  std::string LengthUnitCode = "mil";
  std::string AngleUnitCode = "deg";
};

// What the analysis computes. A value that cannot be computed is empty and is
// not shown.
struct StriplineAnalysis {
  std::optional<double> FreqHz, LengthSI, WidthSI, HeightSI, ThicknessSI;
  std::optional<double> WidthHeightRatio;      // W / H in the user's unit
  std::optional<double> ThicknessHeightRatio;  // T / H in metres
  std::optional<double> Z0;                // ohms
  std::optional<double> EffectiveEr;
  std::optional<double> VelocityFactor;    // Vp = 1 / sqrt(Er), fraction of c
  LineValues Line;
  StriplineZ0Result Model;   // the formula's own report
  bool ModelRan = false;     // the formula's inputs were all there
  bool ModelFailed = false;  // the formula had no finite value: kStriplineMathError
  bool StepFailed = false;   // a conversion or a step outside the formula failed
};

StriplineAnalysis AnalyseStripline(const StriplineInputs& in);

// The accuracy warnings that apply, in the order they are shown; each plays
// "ding.wav" and replaces the one before, so the last one stays: W/H outside
// [0.05, 0.5] yellow, W/H outside [0.01, 5] red, T/H above 0.25 yellow. The
// bounds themselves are quiet.
std::vector<StatusNote> StriplineAccuracy(double WidthHeightRatio, double ThicknessHeightRatio);

}  // namespace rafton::lines

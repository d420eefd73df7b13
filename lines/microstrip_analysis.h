#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lines/line_status.h"
#include "lines/line_values.h"
#include "lines/microstrip_model.h"

// The analysis of the microstrip calculator: the inputs as the window's boxes
// and unit lists hold them, to Z0, the effective dielectric constant and the
// line values, and the accuracy status of the result.
namespace rafton::lines {

// What the window reads: numbers in the user's units and the unit codes in force.
struct MicrostripInputs {
  double StripWidth = 0.0;       // W
  double SubstrateHeight = 0.0;  // H
  double StripThickness = 0.0;   // T
  double LineLength = 0.0;
  double FreqUser = 0.0;
  double Er = 1.0;
  std::string FreqUnitCode = "GHz";
  std::string LengthUnitCode = "mil";
  std::string AngleUnitCode = "deg";
};

// What the analysis computes. A value that cannot be computed is empty and is
// not shown.
struct MicrostripAnalysis {
  std::optional<double> FreqHz;
  std::optional<double> LengthSI, SubstrateHeightSI, StripThicknessSI, StripWidthSI;
  std::optional<double> WHRatio;  // W / H in the user's unit
  std::optional<double> Z0;       // ohms
  std::optional<double> KeffValue;
  std::optional<double> VelocityFactor;  // Vp, fraction of c
  LineValues Line;
  MicrostripZ0Result Model;       // the model's own report
  bool ModelRan = false;          // the model's inputs were all there
  bool StepFailed = false;        // a conversion or step outside the model failed
};

MicrostripAnalysis AnalyseMicrostrip(const MicrostripInputs& in);

// The accuracy cautions after "Normal", in the order they are shown; each one
// replaces the one before it, so the last decides the status, and each plays
// "ding.wav". Bounds are strict: W/H of 20, 0.05, 100, 0.01 and Er of 50, 200
// raise nothing of their own. The static-Z0 caution comes last and leaves a
// red warning standing.
std::vector<StatusNote> MicrostripAccuracy(double whRatio, double er, bool staticFallback);

inline constexpr const char* kWarnWHRatio = "Very high or very low Width/Height ratio may affect accuracy";
inline constexpr const char* kWarnWHRatioExtreme = "Extreme Width/Height ratio may impair accuracy";
inline constexpr const char* kWarnEr = "High dielectric constant may affect accuracy";
inline constexpr const char* kWarnErExtreme = "Extreme dielectric constant may impair accuracy";
inline constexpr const char* kWarnStaticZ0 = "Z0 dispersion outside model range: static Z0 shown";
inline constexpr const char* kMicrostripMathError =
    "Unexpected math error (B01). Combination of Er and W/H out of range.";

}  // namespace rafton::lines

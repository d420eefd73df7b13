#pragma once

#include <optional>
#include <string>

// The values every line calculator shows beside its impedance, from the
// velocity factor of the line, the frequency and the line's length.
namespace rafton::lines {

struct LineValueInputs {
  std::optional<double> velocityFactor;  // Vp, fraction of c
  std::optional<double> freqHz;
  double lineLength = 0.0;               // in the length unit
  std::optional<double> lengthSI;        // metres
  std::string lengthUnitCode;            // "mil", "in", "m", "cm", "mm", "um"
  std::string angleUnitCode;             // "deg", "rad"
};

// A value that could not be computed (its input is missing or its own step
// failed) is empty.
struct LineValues {
  std::optional<double> wavelength;           // λ = c / f · Vp, in the length unit
  std::optional<double> lengthInWavelengths;  // n = length / λ
  std::optional<double> electLength;          // 2π n, in the angle unit
  std::optional<double> airLine;              // length / Vp: an air line of the same delay, in the length unit
  std::optional<double> delayS;               // length / (Vp c), seconds
  // A step's own arithmetic or unit conversion failed (an overflow at an
  // extreme input): the value is missing although its inputs were there.
  bool stepFailed = false;
};

// Vp = 1 / εeff^0.5; empty when it cannot be formed.
std::optional<double> VelocityFactor(std::optional<double> keff);

// The line values in the order the windows compute them: wavelength, length in
// wavelengths, electrical length, air line, delay.
LineValues ComputeLineValues(const LineValueInputs& in);

// value converted with ConvertUnit (toBase -1 into SI, 0 out of it); empty
// when the conversion reported a failure or gave no finite value. failed is
// set then.
std::optional<double> ConvertChecked(double value, const std::string& unitCode, int toBase, bool& failed);

}  // namespace rafton::lines

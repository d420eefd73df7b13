#pragma once

#include <vector>

// The microstrip model: the Hammerstad-Jensen static line with its strip
// thickness correction, and the Kirschning-Jansen dispersion of the effective
// dielectric constant and of Z0 acting on it.
namespace rafton::lines {

struct MicrostripZ0Result {
  double z0 = 0.0;        // ohms at the frequency; the static Z0s when staticFallback
  double keff = 0.0;      // effective dielectric constant at the frequency, thickness factor included
  double z0Static = 0.0;  // Z0s, the static impedance at the widened strip
  bool z0Valid = false;   // every step z0 rests on succeeded
  bool keffValid = false; // every step keff rests on succeeded
  // The Z0 dispersion was ill-conditioned (Er just above 1) and z0 is the static value.
  bool staticFallback = false;
  // The numbers of the model's steps that failed, in order; each is one failure report.
  std::vector<int> failedSteps;
};

// Z0 and the effective dielectric constant of a microstrip: strip width W,
// substrate height h and strip thickness t in metres, relative dielectric
// constant er, frequency f in Hz. Each step of the model is evaluated on its
// own: a step whose arithmetic fails (overflow, division by zero, logarithm,
// root or fractional power out of its domain) keeps its quantity's previous
// value, is listed in failedSteps, and evaluation goes on; the results that
// rest on a failed step are marked not valid.
//
// Near er = 1 the two terms of the Z0 dispersion ratio R13 / R14 are both
// small differences of numbers close to 0.9603, and the ratio amplifies any
// difference between the static and the dispersive dielectric constant into
// impedances far off the physical value (er 1.03 at 20 GHz.mm: 134 ohms
// against a static 88). There the static Z0s is returned and staticFallback set.
MicrostripZ0Result MicrostripZ0(double widthM, double heightM, double er, double freqHz, double thicknessM);

// The bounds of that fallback: er below kNearUnityEr, and R13 or R14 closer
// to zero than kDispersionMargin or of opposite signs.
inline constexpr double kNearUnityEr = 1.1;
inline constexpr double kDispersionMargin = 0.01;

// Step number under which a failure of the frequency-height product f h is listed.
inline constexpr int kStepFreqHeight = 100;

}  // namespace rafton::lines

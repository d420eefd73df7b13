#pragma once

#include "lines/planar_z0.h"

// The microstrip model: the Hammerstad-Jensen static line with its strip
// thickness correction, and the Kirschning-Jansen dispersion of the effective
// dielectric constant and of Z0 acting on it.
namespace rafton::lines {

using MicrostripZ0Result = PlanarZ0Result;

// Z0 and the effective dielectric constant of a microstrip: strip width W,
// substrate height h and strip thickness t in metres, relative dielectric
// constant er, frequency f in Hz. Each step of the model is evaluated on its
// own: a step whose arithmetic fails (overflow, division by zero, logarithm,
// root or fractional power out of its domain) keeps its quantity's previous
// value, is listed in failedSteps, and evaluation goes on; the results that
// rest on a failed step are marked not valid.
//
// The Z0 dispersion factor D = (R13 / R14)^R17 is taken where it differs from
// 1 by at most kNegligibleDispersion (low f h: no caution whatever the terms),
// and otherwise only where DispersionInDomain holds. Elsewhere (er just above
// 1, where R13 and R14 are small differences of numbers close to 0.9603, and
// high er at high f h, where R14 runs into its pole) z0 is the static Z0s and
// staticFallback is set: er 1.03 at 20 GHz.mm would give 134 ohms against a
// static 88, er 40 at W/H 0.1 and 40 GHz.mm 1152 ohms against 55.
MicrostripZ0Result MicrostripZ0(double widthM, double heightM, double er, double freqHz, double thicknessM);

inline constexpr double kNegligibleDispersion = 1e-6;
// R14 must keep more than kDispersionMargin of its leading term 0.9408 ee^R8,
// and R13 / R14 stay below kDispersionRatioMax: inside the formula's own range
// (er up to 18, f h up to 25 GHz.mm) the ratio stays below 1.8.
inline constexpr double kDispersionMargin = 0.05;
inline constexpr double kDispersionRatioMax = 2.0;

// The domain test of the dispersion factor on its terms: R13 and R14 both
// positive, R14 clear of zero, and the ratio bounded.
bool DispersionInDomain(double R13, double R14, double ee, double R8);

// Step number under which a failure of the frequency-height product f h is listed.
inline constexpr int kStepFreqHeight = 100;

}  // namespace rafton::lines

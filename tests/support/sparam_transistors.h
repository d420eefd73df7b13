#pragma once

#include <cmath>
#include <complex>

#include "sparam/network.h"

// Angles in degrees, as data sheets give S-parameters.
inline constexpr double kDeg = 3.14159265358979323846 / 180.0;
inline rafton::sparam::Complex Polar(double mag, double deg) { return std::polar(mag, deg * kDeg); }

// A transistor at 4 GHz, unconditionally stable (K about 1.19): its
// simultaneous match lies near 0.872 at 123 degrees (source) and 0.876 at 61
// degrees (load).
inline const rafton::sparam::SMatrix2 kStable{Polar(0.72, -116), Polar(0.03, 57), Polar(2.60, 76),
                                              Polar(0.73, -54)};
// Potentially unstable (K about 0.70): both stability circles cross the chart.
inline const rafton::sparam::SMatrix2 kUnstable{Polar(0.894, -60.6), Polar(0.020, 62.4), Polar(3.122, 123.6),
                                                Polar(0.781, -27.6)};

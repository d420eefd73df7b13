#pragma once

// The program's own constants. Results that involve pi follow this 15-digit
// value (about 3.1e-15 below the double nearest to pi), never M_PI.
namespace rafton {

inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kDegPerRad = 180.0 / kPi;
inline constexpr double kRadPerDeg = kPi / 180.0;

}  // namespace rafton

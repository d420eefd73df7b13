#pragma once

// The program's own constants. Results that involve pi follow this 15-digit
// value (about 3.1e-15 below the double nearest to pi), never M_PI.
namespace rafton {

inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kDegPerRad = 180.0 / kPi;
inline constexpr double kRadPerDeg = kPi / 180.0;
// e to the same 15 digits.
inline constexpr double kE = 2.71828182845905;

// The bound of a box check where the box has none: a check always has two
// ends, and this one is worded " 1E+300" in its message.
inline constexpr double kNoBound = 1e300;

inline constexpr double kMilliwattsPerWatt = 1000.0;

// Physical constants. Each formula keeps the value its figures were worked
// with, so the program carries two generations of some of them; each value is
// named here once.

// Boltzmann's constant, J/K: the exact SI value (CODATA 2018), as the
// constants table lists it.
inline constexpr double kBoltzmannExact = 1.380649e-23;
// Boltzmann's constant, J/K: the CODATA 1986 value of the cascade's noise
// floor and the detectors' q/kT.
inline constexpr double kBoltzmann1986 = 1.380658e-23;
// The electron charge, C: the exact SI value (CODATA 2018), for the
// constants table and the electronvolt.
inline constexpr double kElectronChargeExact = 1.602176634e-19;
// The electron charge, C: the CODATA 1986 value of the detectors' q/kT.
inline constexpr double kElectronCharge1986 = 1.60217733e-19;
// q/k, K/eV, rounded to 12000 (near 11604.5) in the detectors' law of the
// saturation current over temperature.
inline constexpr double kQOverKRounded = 12000.0;

}  // namespace rafton

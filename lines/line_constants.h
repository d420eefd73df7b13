#pragma once

// Physical constants of the line models, as the models use them.
namespace rafton::lines {

inline constexpr double kSpeedOfLight = 299792458.0;  // c, m/s
inline constexpr double kMu0 = 1.25663706143592e-6;   // permeability of free space, H/m
inline constexpr double kEps0 = 8.85418781761e-12;    // permittivity of free space, F/m

// The lower bound of a size or frequency box that takes any positive number
// (its upper bound is kNoBound): far inside the range of doubles, so that the
// steps after it stay finite.
inline constexpr double kTiny = 1e-300;

}  // namespace rafton::lines

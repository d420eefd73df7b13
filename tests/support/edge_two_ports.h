#pragma once

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "sparam/network.h"

// Two-ports at the edges the derived quantities branch on, then random ones
// from a fixed seed: no feedback or no gain (K infinite, MSG of |S21|), a
// loop |S12·S21| that underflows, |S11| or |S22| exactly 1, lossless lines and
// pads (K at 1 to within rounding), magnitudes at and beyond the 1e-6 and 1e6
// limits, active ports, and S that is not a number.
inline std::vector<rafton::sparam::SMatrix2> EdgeAndRandomTwoPorts(int randomCount, unsigned seed) {
  using rafton::sparam::Complex;
  using rafton::sparam::SMatrix2;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Complex j(0.0, 1.0);
  const Complex line = std::polar(1.0, 0.7);
  const Complex lossyLine = std::polar(std::exp(-1e-6), 0.7);
  std::vector<SMatrix2> s = {
      {0.3, 0.05, 3.0, 0.3},                            // a stable amplifier
      {0.3, 0.0, 3.0, 0.3},                             // no feedback
      {0.3, 0.05, 0.0, 0.3},                            // no gain
      {0.3, 0.0, 0.0, 0.3},                             // neither
      {0.3, 1e-200, 1e-200, 0.3},                       // a loop that underflows
      {0.3, 1e-20, 1e-20, 0.3},                         // a K beyond the single range
      {-0.3, 1e-20, 1e-20, 0.3},                        // and below it
      {1.0, 0.05, 3.0, 0.3},                            // |S11| = 1
      {0.3, 0.05, 3.0, -j},                             // |S22| = 1
      {1.0, 0.05, 3.0, j},                              // both
      {0.0, line, line, 0.0},                           // a lossless line
      {0.0, lossyLine, lossyLine, 0.0},                 // a line with 1e-6 Np of loss
      {0.0, 0.99988487, 0.99988487, 0.0},               // a 0.001 dB pad
      {std::cos(0.4), j * std::sin(0.4), j * std::sin(0.4), std::cos(0.4)},  // lossless and reflecting
      {0.3, 1e-6, 1e-6, 0.3},                           // the magnitude limits
      {0.3, 1e6, 1e6, 0.3},
      {1e-6, 0.05, 3.0, 1e-6},
      {0.3, 9e-7, 2e6, 0.3},                            // beyond them
      {1e7, 0.05, 3.0, 1e-7},
      {0.998, 0.05, 3.0, 0.9981},                       // about the VSWR limit
      {1.5, 0.2, 2.0, 0.5},                             // an active port
      {0.5, 0.2, -1.0, -2.0},
      {0.3, 1e150, 1e150, 0.3},                         // terms beyond the double range
      {Complex(nan, 0.0), 0.05, 3.0, 0.3},              // not a number
      {0.3, Complex(nan, 0.0), 3.0, 0.3},
      {0.3, 0.05, Complex(0.0, nan), 0.3},
  };
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> decades(-3.0, 1.0), angle(-M_PI, M_PI), unit(0.0, 1.0);
  const auto element = [&]() -> Complex {
    const double pick = unit(rng);
    if (pick < 0.03) return 0.0;
    if (pick < 0.06) return std::polar(1.0, angle(rng));
    return std::polar(std::pow(10.0, decades(rng)), angle(rng));
  };
  for (int i = 0; i < randomCount; ++i) {
    const Complex s11 = element(), s12 = element(), s21 = element(), s22 = element();
    s.push_back({s11, s12, s21, s22});
  }
  return s;
}

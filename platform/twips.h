#pragma once

#include <cmath>

// Positions and sizes of the windows are laid out in twips: 15 twips are one
// pixel at 96 dpi.
namespace rafton::platform {

inline constexpr double kTwipsPerPixel = 15.0;

constexpr int TwipsToPixels(double twips) {
  return static_cast<int>(twips >= 0 ? twips / kTwipsPerPixel + 0.5 : twips / kTwipsPerPixel - 0.5);
}

constexpr double PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace rafton::platform

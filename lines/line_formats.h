#pragma once

#include <optional>
#include <string>

// The display patterns of the line calculators' results.
namespace rafton::lines {

inline constexpr const char* kFormat1 = "  0.0";
inline constexpr const char* kFormat2 = "  0.00";
inline constexpr const char* kFormat3 = "  0.000";
inline constexpr const char* kFormatWhole = "0.";

// Z0 of a planar line: whole ohms above 1000, else two decimals.
inline std::string PlanarZ0Format(double z0) { return z0 > 1000 ? kFormatWhole : kFormat2; }

// The electrical length: one decimal in degrees, two in radians; no pattern
// (the caption stays as it is) for any other code.
inline std::optional<std::string> ElectLengthFormat(const std::string& angleUnitCode) {
  if (angleUnitCode == "deg") return std::string(kFormat1);
  if (angleUnitCode == "rad") return std::string(kFormat2);
  return std::nullopt;
}

}  // namespace rafton::lines

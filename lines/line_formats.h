#pragma once

#include <optional>
#include <string>

// The display patterns of the line calculators' results.
namespace rafton::lines {

// Named by the last digit they show; the two leading blanks keep the
// captions' numbers clear of the labels before them.
inline constexpr const char* kPatternTenths = "  0.0";
inline constexpr const char* kPatternHundredths = "  0.00";
inline constexpr const char* kPatternThousandths = "  0.000";
inline constexpr const char* kPatternWhole = "0.";

// Z0 of a planar line: whole ohms above 1000, else two decimals.
inline std::string PlanarZ0Format(double z0) { return z0 > 1000 ? kPatternWhole : kPatternHundredths; }

// The electrical length: one decimal in degrees, two in radians; no pattern
// (the caption stays as it is) for any other code.
inline std::optional<std::string> ElectLengthFormat(const std::string& angleUnitCode) {
  if (angleUnitCode == "deg") return std::string(kPatternTenths);
  if (angleUnitCode == "rad") return std::string(kPatternHundredths);
  return std::nullopt;
}

}  // namespace rafton::lines

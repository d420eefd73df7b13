/*
 * Answers the analyser window's questions about display types, frequency frames, line styles and
 * circle settings from constant tables and short functions that keep no state between calls. A
 * display type is looked up by index, and FreqFrameFor compares a tree name with literals spelled
 * as in that table, so the two must change together. The circle texts are read by LeadingNumber,
 * the same lenient reader that Calculate uses for its offset.
 */
#include "sparam/analyser_display_types.h"

#include <cmath>

#include "library/runtime_failure.h"
#include "sparam/analyser_calculate.h"

namespace rafton::sparam {

namespace {

// A row's position is its index, so reordering rows would break kSmithDisplay (3) and kNopDisplay
// (6).
constexpr std::array<DisplayType, kNumDisplayTypes> kDisplayTypes = {{
    {"View S-parameter file", "rtbFileViewer", "Text", false, false, false},
    {"Tabular Listing", "grdTabular", "Tabular", false, true, false},
    {"Rectangular Plot", "peRectPlot", "Rectangular", true, true, false},
    {"Smith Chart", "peSmith", "Smith", false, false, true},
    {"Polar Plot", "pePolar", "Polar", false, false, false},
    {"Smith Chart: Gain/Noise Circles", "peSmithCircles", "SmithCircles", false, false, true},
    {"nop", "", "", false, false, false},
}};

}  // namespace

const DisplayType& DisplayTypeOf(int index) {
  // Checked before the cast, which would turn a negative index into a huge one.
  if (index < 0 || index >= kNumDisplayTypes) throw RuntimeFailure(kSubscriptOutOfRange);
  return kDisplayTypes[static_cast<std::size_t>(index)];
}

std::optional<FreqFrameState> FreqFrameFor(const std::string& treeName) {
  if (treeName == "Tabular") return FreqFrameState{"Start-Stop", true, false, true, "Start:"};
  if (treeName == "Rectangular" || treeName == "Smith" || treeName == "Polar")
    return FreqFrameState{"Start-Stop", true, true, true, "Start:"};
  if (treeName == "SmithCircles") return FreqFrameState{"Single", true, false, false, "Freq:"};
  return std::nullopt;
}

FreqCaptions FreqCaptionsOf(int option) {
  if (option == 2) return {"Center:", "BW:", "Points:"};
  return {"Start:", "Stop:", "Step:"};
}

ParamLineTypes DefaultParamLineTypes() {
  // Entry 10 takes kCycle[2], which is 3, and entry 29 takes kCycle[5], which is 5.
  constexpr int kCycle[8] = {0, 1, 3, 2, 4, 5, 6, 9};
  ParamLineTypes types{};
  // The last position keeps line type 0.
  for (std::size_t i = 0; i + 1 < kParamLineTypeCount; ++i) types[i] = kCycle[i % 8];
  return types;
}

int CircleCountOfText(const std::string& text, const std::string& decimalSep) {
  const double value = std::nearbyint(LeadingNumber(text, decimalSep));
  // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and throws.
  if (std::fabs(value) > 32767.0) throw RuntimeFailure(kOverflow);
  return static_cast<int>(value);
}

float CircleStepOfText(const std::string& text, const std::string& decimalSep) {
  return chk::ToSingle(LeadingNumber(text, decimalSep));
}

}  // namespace rafton::sparam

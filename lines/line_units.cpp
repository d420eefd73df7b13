/*
 * Keeps each unit's shown name and code together in one table row, so a list's row number leads
 * straight to its code.
 */
#include "lines/line_units.h"

#include <array>

namespace rafton::lines {

namespace {

constexpr std::array<UnitChoice, 4> kFreqUnits{{{"GHz", "GHz"}, {"MHz", "MHz"}, {"kHz", "kHz"}, {"Hz", "Hz"}}};
constexpr std::array<UnitChoice, 6> kLengthUnits{
    {{"mils", "mil"}, {"inches", "in"}, {"meters", "m"}, {"cm", "cm"}, {"mm", "mm"}, {"um", "um"}}};
constexpr std::array<UnitChoice, 2> kAngleUnits{{{"degrees", "deg"}, {"radians", "rad"}}};

}  // namespace

std::span<const UnitChoice> UnitChoices(UnitList list) {
  switch (list) {
    case UnitList::Freq: return kFreqUnits;
    case UnitList::Length: return kLengthUnits;
    case UnitList::Angle: return kAngleUnits;
  }
  // Reached only by a value outside the enum; the empty span makes UnitCodeAt refuse every row.
  return {};
}

std::optional<std::string> UnitCodeAt(UnitList list, int row) {
  const std::span<const UnitChoice> choices = UnitChoices(list);
  // For the four frequency units, rows 0 to 3 pass and 4 gives nullopt.
  if (row < 0 || row >= static_cast<int>(choices.size())) return std::nullopt;
  return std::string(choices[row].code);
}

}  // namespace rafton::lines

#pragma once

#include <optional>
#include <span>
#include <string>

// The unit lists of the line calculators: the names a list shows, row by row,
// and the unit code each row puts in force.
namespace rafton::lines {

struct UnitChoice {
  const char* name;  // shown in the list
  const char* code;  // the converter's unit code
};

enum class UnitList { Freq, Length, Angle };

// "GHz", "MHz", "kHz", "Hz"; "mils", "inches", "meters", "cm", "mm", "um";
// "degrees", "radians".
std::span<const UnitChoice> UnitChoices(UnitList list);

// The code of a list's row (0-based); empty for a row the list does not have
// (-1 for no row), which leaves the code in force unchanged.
std::optional<std::string> UnitCodeAt(UnitList list, int row);

}  // namespace rafton::lines

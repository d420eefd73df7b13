#pragma once

#include <optional>
#include <string>

// A row of a line calculator's dielectric list. Row 0 of every table is the
// custom-Er row: its name alone, no Er and no supplier.
namespace rafton::lines {

inline constexpr const char* kCustomErRowName = "-> Enter custom Er value   ";
// What the closed list shows while the user types an Er of his own.
inline constexpr const char* kCustomErText = "-> Enter custom Er value";

struct DielectricRow {
  std::string name;
  std::optional<float> er;               // relative dielectric constant, single precision
  std::optional<std::string> supplier;   // the planar (laminate) tables only
};

// The Er as the list shows it: at most seven significant digits, no trailing
// zeros, the locale's decimal separator ("2.2", "1.001", "600").
std::string ErText(float er, const std::string& decimalSep);

// The text of one list item as the list control takes it: the name, then for
// a material a tab and the Er text and, where the table has one, a tab and
// the supplier. The custom-Er row is its name alone.
std::string DielectricItemText(const DielectricRow& row, const std::string& decimalSep);

}  // namespace rafton::lines

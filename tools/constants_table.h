#pragma once

#include <span>
#include <string>

// The engineering constants table: physical and mathematical constants by
// name, each shown as its value's ordinary number text beside its units, and
// copied to the clipboard as that text alone.
namespace rafton::tools {

struct EngineeringConstant {
  const char* name;     // the row's text in the list and the name shown
  double value;         // in the units below
  const char* units;    // empty for a pure number
  const char* comment;  // shown below the value; empty but for one row
  const char* symbol;   // kept with the row; the window shows no symbol
};

inline constexpr int kLastConstantIndex = 22;

// The 23 constants in list order: the SI-defining constants exactly, the
// measured ones at their recommended values of the 2018 adjustment, the
// constants derived from the defining ones (Faraday, gas constant, Josephson,
// flux quantum, Stefan-Boltzmann, molar volume) to 15 significant digits, and
// e and pi as the program's own 15-digit constants.
std::span<const EngineeringConstant> EngineeringConstants();

// What a pick of row i shows. An index outside the table shows nothing.
struct ShownConstant {
  std::string value;    // txtConstant: the ordinary number text, the locale's separator
  std::string name;     // lblConstantName
  std::string units;    // lblUnits
  std::string comment;  // lblConstantComments
  bool equalSignVisible = false;
};
ShownConstant ShowSelectedConstant(int index, const std::string& decimalSep);

// Whether the copy command is offered: only once a constant has been picked
// and while the value box holds more than blanks, so that a copy never
// replaces the user's clipboard with nothing.
bool CanCopyConstant(bool constantShown, const std::string& boxText);

}  // namespace rafton::tools

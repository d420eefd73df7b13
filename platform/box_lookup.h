#pragma once

#include <span>

#include "library/box_table.h"

class QLineEdit;
class QWidget;

// The window side of a calculator's box table (library/box_table.h): a box is
// found by its control's objectName among the window's own controls.
namespace rafton::platform {

// The text box of that name inside the window, or null when it has none.
QLineEdit* FindBox(const QWidget* window, const char* name);

template <class Box, class Inputs>
QLineEdit* FindBox(const QWidget* window, std::span<const BoxRow<Box, Inputs>> table, Box box) {
  return FindBox(window, BoxName(table, box));
}

// Marks the box a check refused and shows its message (FlagBadInput).
void FlagBadBox(const QWidget* window, const char* name, const std::string& message);

template <class Box, class Inputs>
void FlagBadBox(const QWidget* window, std::span<const BoxRow<Box, Inputs>> table, const BadInput<Box>& bad) {
  FlagBadBox(window, BoxName(table, bad.box), bad.message);
}

}  // namespace rafton::platform

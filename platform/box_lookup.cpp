/*
 * Finds a text box by its objectName at any depth below a window and passes it, or null when none
 * matches, to FlagBadInput.
 */
#include "platform/box_lookup.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/flag_bad_input.h"

namespace rafton::platform {

QLineEdit* FindBox(const QWidget* window, const char* name) {
  if (window == nullptr || name == nullptr || *name == '\0') return nullptr;
  return window->findChild<QLineEdit*>(QString::fromUtf8(name));
}

void FlagBadBox(const QWidget* window, const char* name, const std::string& message) {
  FlagBadInput(FindBox(window, name), message);
}

}  // namespace rafton::platform

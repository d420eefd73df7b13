#pragma once

#include <QString>
#include <functional>

class QWidget;

// The windows the program can open, by form name. A window that is not yet
// registered cannot be opened, and its list-bar item shows disabled.
namespace rafton::shell {

enum class FormKind {
  MaximisedChild,  // a child window of the frame, designed maximised
  NormalChild,     // a child window in the normal window state
  TopLevel         // a window of its own beside the frame (dialogs, boxes)
};

struct FormEntry {
  std::function<QWidget*()> create;
  FormKind kind = FormKind::MaximisedChild;
};

void RegisterForm(const QString& formName, FormEntry entry);
// Withdraws a window: its list-bar item shows disabled from the next list-bar
// build until the registry is filled again.
void UnregisterForm(const QString& formName);
const FormEntry* FindFormEntry(const QString& formName);

// Registers every window the program has; called once by the frame.
void RegisterAllForms();

}  // namespace rafton::shell

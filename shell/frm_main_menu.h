#pragma once

#include "platform/child_form.h"

// The main menu page: a window-filling picture of the program beside the list
// bar. F1 opens help topic 1; Ctrl+Shift+C shows the credits box and
// Ctrl+Shift+D switches the developer mode.
class frmMainMenu : public ChildForm {
  Q_OBJECT

 public:
  static constexpr Qt::Key CreditsKey = Qt::Key_C;
  static constexpr Qt::Key DevModeKey = Qt::Key_D;

  explicit frmMainMenu(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool ReturnsOnF8() const override { return false; }
};

#pragma once

#include "platform/box_window.h"

// The credits box: the roles of the development team and who filled them.
// It has no close button; any key that types a character closes it.
class frmCredits : public BoxWindow {
  Q_OBJECT

 public:
  frmCredits();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Esc is handled as a key like the others.
  void reject() override {}
};

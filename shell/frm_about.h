#pragma once

#include "platform/box_window.h"

class QLabel;
class QPushButton;

// The About box: the program's picture and its version. Its callers set the
// caption ("About Rafton") after creating it. Every way of closing it
// releases it.
class frmAbout : public BoxWindow {
  Q_OBJECT

 public:
  frmAbout();

  QLabel* lblInfo() const { return lblInfo_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* lblInfo_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

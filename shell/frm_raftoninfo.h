#pragma once

#include "platform/child_form.h"

class ClickLabel;
class QLabel;

// The program page beside the list bar: the program's picture, who offers it
// and who makes it, and a link to the maker's web site. F1 opens its help,
// F8 returns to the main menu page, and Ctrl+Shift+Alt with any key shows the
// credits box.
class frmRaftoninfo : public ChildForm {
  Q_OBJECT

 public:
  explicit frmRaftoninfo(QWidget* parent = nullptr);

  void Label3_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ClickLabel* Label3_ = nullptr;
};

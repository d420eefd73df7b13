#pragma once

#include "platform/child_form.h"

class ClickLabel;

// The maker's page beside the list bar: its picture, its RF product
// categories and two web links. It answers no keys of its own.
class frmCarvellOstrand : public ChildForm {
  Q_OBJECT

 public:
  explicit frmCarvellOstrand(QWidget* parent = nullptr);

  void Label12_Click();
  void Label16_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool ReturnsOnF8() const override { return false; }
};

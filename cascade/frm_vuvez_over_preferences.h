#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The maximum-stages dialog: shows the largest stage count the cascade window
// lays its stage grid out for and takes a new one. It is released whenever it
// closes, so each showing starts with the limit in force and an empty box.
class frmVuvezOverPreferences : public QDialog {
  Q_OBJECT

 public:
  explicit frmVuvezOverPreferences(QWidget* owner);

  QLabel* lblCurrentMaxStages = nullptr;
  QLineEdit* txtNewMaxStages = nullptr;
  QPushButton* Command2 = nullptr;  // "Set New Limit"
  QPushButton* cmdCancelMaxStages = nullptr;

 protected:
  // Cancel, Esc and the close box all end here: the dialog hides and is
  // released.
  void reject() override;

 private:
  void Load();
  void Command2_Click();
  void Unload();
};

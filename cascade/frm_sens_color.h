#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QPushButton;
class QRadioButton;

// The colour dialog of the cascade window: six strengths of the sensitivity
// shading. A click on an option sets the strength at once; "Set and Return"
// hides the dialog and recalculates through the owner's callback, "Cancel"
// only hides it. Hidden, it keeps its selection; closed by its close box it is
// released.
class frmSensColor : public QDialog {
  Q_OBJECT

 public:
  frmSensColor(QWidget* owner, std::function<void()> recalculate);

  QList<QRadioButton*> optColor;
  QPushButton* Command1 = nullptr;  // "Set and &Return"
  QPushButton* Command2 = nullptr;  // "&Cancel"

 private:
  void optColor_Click(int index);

  std::function<void()> recalculate_;
};

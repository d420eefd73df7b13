#pragma once

#include <QList>

#include "platform/calc_window.h"
#include "signal/reflection_calc.h"

class QLabel;
class QLineEdit;

namespace rafton::platform {
class ComboList;
}

// The reflection calculator: Enter in any of the eight reflection boxes turns
// that value into |G| and fills the other seven; Enter in any of the three
// power boxes splits the power at the load with T of the last reflection
// entry. There is no Calculate key. The window reads its boxes, runs the
// calculation of signal/reflection_calc.h and writes what it returns.
class frmReflectionCalc : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmReflectionCalc(QWidget* parent = nullptr);

  // Shows the status of the flags in Fields and clears them.
  void ErrMessage();
  // The Enter of one box (a reflection or a power box).
  void EnterInBox(rafton::signal::ReflBox box);
  // The Zs box losing the focus.
  void Z0LostFocus();

  rafton::signal::ReflectionFields Fields;

  QLineEdit* txtZ0 = nullptr;
  QLineEdit* txtGamma = nullptr;
  QLineEdit* txtZload = nullptr;
  QLineEdit* txtYload = nullptr;
  QLineEdit* txtSWR = nullptr;
  QLineEdit* txtRL = nullptr;
  QLineEdit* txtLmm = nullptr;
  QLineEdit* txtTmag = nullptr;
  QLineEdit* txtTdB = nullptr;
  QLineEdit* txtPinc = nullptr;
  QLineEdit* txtPrefl = nullptr;
  QLineEdit* txtPtran = nullptr;
  rafton::platform::ComboList* cbofpPowerUnits = nullptr;
  QLabel* lblPrUnits = nullptr;
  QLabel* lblPtUnits = nullptr;

  void ReturnToMainMenu() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  void ConnectPowerUnits();
  void PowerUnitChosen();

  rafton::signal::ReflTexts ReadBoxes() const;
  void Show(const rafton::signal::ReflRun& run);
  void ShowStatus(const rafton::signal::ReflStatus& status);
  using CalcWindow::ShowStatus;

  // The boxes in the order of ReflBox.
  QList<QLineEdit*> boxes_;
  bool checkingZ0_ = false;
  bool closing_ = false;
};

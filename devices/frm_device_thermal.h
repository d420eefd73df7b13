#pragma once

#include <QList>

#include "devices/thermal_calc.h"
#include "platform/calc_window.h"

class QLabel;
class QLineEdit;

// The device thermal calculator: the power a device turns into heat from its
// supply and RF powers, and the junction, case and heatsink temperatures from
// any one of them. Enter in a temperature box calculates; there is no
// Calculate key. The window reads its boxes, runs the calculation of
// devices/thermal_calc.h and writes what it returns.
class frmDeviceThermal : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmDeviceThermal(QWidget* parent = nullptr);

  // The power step: checks the power and theta boxes, shows the three powers
  // and sets the energy warning. Shows no status.
  void CalcPower();
  // Shows the status of the flags in Fields.
  void ErrMessage();
  // The calculation of an Enter in one of the temperature boxes.
  void CalcTemperatures(rafton::devices::ThermalSource source);

  rafton::devices::ThermalFields Fields;

  QLineEdit* txtVs = nullptr;
  QLineEdit* txtIs = nullptr;
  QLineEdit* txtPin = nullptr;
  QLineEdit* txtPout = nullptr;
  QLineEdit* txtThetaJc = nullptr;
  QLineEdit* txtThetaCa = nullptr;
  QLineEdit* txtTjn = nullptr;
  QLineEdit* txtTcase = nullptr;
  QLineEdit* txtTa = nullptr;
  QLabel* lblPdc = nullptr;
  QLabel* lblPrf = nullptr;
  QLabel* lblPdiss = nullptr;
  QLabel* lblPdcUnits = nullptr;
  QLabel* lblPrfUnits = nullptr;
  QLabel* lblPdissUnits = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A key sent to the window itself takes the frame window's way, not the
  // key preview's.

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();

  rafton::devices::ThermalTexts ReadBoxes() const;
  void FlagBadBox(const rafton::devices::ThermalBadBox& bad);
  void ShowPower(const rafton::devices::PowerRun& run);
  using CalcWindow::ShowStatus;
  void ShowStatus(const rafton::devices::ThermalStatus& status);

  QList<QLineEdit*> temperatureBoxes_;
};

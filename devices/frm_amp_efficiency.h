#pragma once

#include <QStringList>

#include "devices/amp_efficiency.h"
#include "platform/calc_window.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace rafton::platform {
class ComboList;
}

// The amplifier efficiency calculator: duty cycle, DC powers, dissipation,
// simple and power-added efficiency and junction temperature from the RF
// powers, the supplies, the pulse timing and the device's thermal
// resistance. The mode options choose which of Po, Pi and gain is computed;
// they change nothing until the next calculation. The window reads its boxes,
// runs the calculation of devices/amp_efficiency.h and writes what it returns.
class frmAmplifierEfficiency : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmAmplifierEfficiency(QWidget* parent = nullptr);

  void CalcEfficiency();

  rafton::devices::EffFields Fields;
  QStringList TimeUnitNames;
  QString TimeUnitCode;
  int InitialIndex = 0;

  QRadioButton* optCalcMode[3] = {nullptr, nullptr, nullptr};
  QLineEdit* txtV1 = nullptr;
  QLineEdit* txtI1 = nullptr;
  QLineEdit* txtV2 = nullptr;
  QLineEdit* txtI2 = nullptr;
  QLineEdit* txtPin = nullptr;
  QLineEdit* txtGain = nullptr;
  QLineEdit* txtPout = nullptr;
  QLineEdit* txtTheta = nullptr;
  QLineEdit* txtTcase = nullptr;
  QLineEdit* txtTjn = nullptr;
  QLineEdit* txtPulsePeriod = nullptr;
  QLineEdit* txtPulseWidth = nullptr;
  rafton::platform::ComboList* cbofpTimeUnits = nullptr;
  QLabel* lblDutyCycle = nullptr;
  QLabel* lblPv1 = nullptr;
  QLabel* lblPv2 = nullptr;
  QLabel* lblPdc = nullptr;
  QLabel* lblPdiss = nullptr;
  QLabel* lblSimpleEfficiency = nullptr;
  QLabel* lblPAE = nullptr;
  QLabel* lblI1Units = nullptr;
  QLabel* lblI2Units = nullptr;
  QLabel* lblPinUnits = nullptr;
  QLabel* lblPoutUnits = nullptr;
  QLabel* lblPeriodUnits = nullptr;
  QLabel* lblPulseWidthUnits = nullptr;
  QLabel* lblV1Units = nullptr;
  QLabel* lblV2Units = nullptr;
  QLabel* lblPdcUnits = nullptr;
  QLabel* lblDissUnits = nullptr;
  QPushButton* cmdCalculate = nullptr;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  void ConnectTimeUnits();
  void TakeTimeUnitRow(bool showInLabels);

  rafton::devices::EffMode CalcMode() const;
  rafton::devices::EffTexts ReadBoxes() const;
  using CalcWindow::ShowStatus;
  void ShowStatus(const rafton::devices::EffStatus& status);
};

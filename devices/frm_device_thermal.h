#pragma once

#include <QList>

#include "devices/thermal_calc.h"
#include "platform/child_form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rafton::platform {
class StatusBar;
class StatusPanel;
}  // namespace rafton::platform

// The device thermal calculator: the power a device turns into heat from its
// supply and RF powers, and the junction, case and heatsink temperatures from
// any one of them. Enter in a temperature box calculates; there is no
// Calculate key. The window reads its boxes, runs the calculation of
// devices/thermal_calc.h and writes what it returns.
class frmDeviceThermal : public ChildForm {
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
  rafton::platform::StatusPanel* StatusPanel1 = nullptr;
  rafton::platform::StatusPanel* StatusPanel2 = nullptr;
  rafton::platform::StatusPanel* StatusPanel3 = nullptr;
  int HelpResult = 0;
  bool WebClickResult = false;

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
  QPushButton* cmdReturnMainMenu = nullptr;
  QFrame* picWeb = nullptr;
  QLabel* lblWeb = nullptr;
  rafton::platform::StatusBar* sbrInfo = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  void InitWebBanner();
  void PlaceReturnButton();
  void PlaceBanner();
  void InitStatusPanels();
  void HidePanels();

  rafton::devices::ThermalTexts ReadBoxes() const;
  QLineEdit* BoxOf(rafton::devices::ThermalBox box) const;
  void FlagBadBox(const rafton::devices::ThermalBadBox& bad);
  void ShowPower(const rafton::devices::PowerRun& run);
  void ShowStatus(const rafton::devices::ThermalStatus& status);
  void SetBannerVisible(bool visible);

  void ShowHelpTopic();
  void OpenWebLink();
  void ShowAbout();
  void ShowPreferences();

  QList<QLineEdit*> temperatureBoxes_;
};

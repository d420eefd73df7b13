#pragma once

#include <QList>

#include "platform/box_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The user preferences: how component values show and with which tolerance,
// the intelligent-format switch and significant figures, sounds, the Z0 : Xc
// ratio of bypass capacitors and the junction-temperature limit. There is no
// Cancel: every control writes its setting the moment it changes, so the
// calculators see it at their next calculation. The dialog keeps no copy of
// the settings.
class frmPreferences : public BoxWindow {
  Q_OBJECT

 public:
  frmPreferences();

  // Sets the controls from the current settings without running any of
  // their handlers, so that loading the dialog changes no setting.
  void LoadPreferenceControls();

  QTabWidget* SStabPreferences() const { return SStabPreferences_; }
  QLineEdit* txtTjMaxTrip() const { return txtTjMaxTrip_; }

  // The check of the temperature text: on failure the "Miscellaneous" tab
  // comes to the front, the box is marked and the message shown.
  bool CheckTemperature();

 protected:
  void OnUnload() override;
  // Esc does nothing: the dialog has no Cancel.
  void reject() override {}

 private:
  void BuildCalculationFormatTab(QWidget* page);
  void BuildComponentValuesTab(QWidget* page);
  void BuildBypassTab(QWidget* page);
  void BuildMiscellaneousTab(QWidget* page);
  void ConnectHandlers();

  void optComponent_Click(int index);
  void optTolerance_Click(int index);
  void chkIntelligentFormat_Click();
  void optSigFig_Click(int index);
  void optPlaySound_Click(int index);
  void optBypassCap_Click(int index);
  void txtTjMaxTrip_Change();
  void cmdOK_Click();

  void SetToleranceEnabled(bool enabled);
  void SetSigFigsEnabled(bool enabled);

  QTabWidget* SStabPreferences_ = nullptr;
  QList<QRadioButton*> optComponent_;
  QList<QRadioButton*> optTolerance_;
  QList<QRadioButton*> optSigFig_;
  QList<QRadioButton*> optPlaySound_;
  QList<QRadioButton*> optBypassCap_;
  QGroupBox* fraTolerance_ = nullptr;
  QGroupBox* fraSigFigs_ = nullptr;
  QCheckBox* chkIntelligentFormat_ = nullptr;
  QLineEdit* txtTjMaxTrip_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  bool passedOk_ = false;
  // The limit as it stood when the dialog loaded or last passed its check;
  // a text that does not pass puts it back in force.
  double confirmedTjMaxTrip_ = 0.0;
};

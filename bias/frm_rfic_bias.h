#pragma once

#include <QList>
#include <QString>
#include <array>

#include "bias/rfic_bias.h"
#include "platform/calc_window.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace rafton::platform {
class ComboList;
class PaintedPicture;
}  // namespace rafton::platform

// What the two RFIC bias windows share: the frequency unit drop-down, the
// design-rule options, the Cin and Cout switches (pictures and menu ticks),
// the Cb note, the Calculate command on F4, its button and its menu, and the
// menus around them. Switching a capacitor, the unit or the design rule
// never recalculates.
class frmRficBias : public CalcWindow {
  Q_OBJECT

 public:
  frmRficBias(const QString& formName, int helpContextId, QWidget* parent);

  // The window's calculation.
  virtual void Calculate() = 0;

  void SetCinIncluded(bool included);
  void SetCoutIncluded(bool included);

  QString FreqUnitCode = "MHz";
  int SavedListIndex = 0;
  bool CinIncluded = true;
  bool CoutIncluded = true;

  rafton::platform::ComboList* cbofpFreqUnits = nullptr;
  QGroupBox* fraDesignRules = nullptr;
  std::array<QRadioButton*, 4> optLoss{};
  QPushButton* cmdCalculate = nullptr;
  QPushButton* cmdReadIMnote = nullptr;
  rafton::platform::PaintedPicture* imgSchematic = nullptr;
  QWidget* imgCinCap = nullptr;
  QWidget* imgCinSC = nullptr;
  QWidget* imgCoutCap = nullptr;
  QWidget* imgCoutSC = nullptr;
  QLabel* lblCin = nullptr;
  QLabel* lblCinEqual = nullptr;
  QLabel* lblCinUnits = nullptr;
  QLabel* lblCout = nullptr;
  QLabel* lblCoutEqual = nullptr;
  QLabel* lblCoutUnits = nullptr;
  QLabel* lblCbypass = nullptr;
  QLabel* lblCbUnits = nullptr;
  QAction* mnuParametersCin = nullptr;
  QAction* mnuParametersCout = nullptr;

 protected:
  // Design pieces the windows place where their layout wants them.
  QWidget* BuildRficCanvas();
  void BuildTitle(const QString& text);
  void BuildFreqUnits(const QRect& rect);
  void BuildDesignRules(const QRect& rect, const QString& title, const QString& firstCaption, bool withLabel);
  void BuildButtons(int left, int top, const QString& calculateTip);
  // The schematic with the coupling capacitors' symbols at the line.
  void BuildSchematic(const QRect& twips, bool currentBiased);
  void BuildMenus(const QString& helpName, const QString& helpCaption, bool withResetItem);
  // Load steps.
  void InitUnitList();
  // The selected loss option, -1 for none.
  int LossOption() const;
  void ShowStatus(const rafton::bias::BiasStatus& status, bool touchBanner);
  rafton::bias::BiasSettings Settings() const;
  // The unit code changed: the windows' own labels follow.
  virtual void FreqUnitChanged() {}

  QWidget* canvas_ = nullptr;
  int helpContextId_ = 0;

 private:
  void SetFreqUnitFromRow();
};

// The voltage-biased RFIC: coupling capacitors, choke and bypass sized for
// the design-rule loss at F1, losses and gain in two bands, -3 dB point.
class frmVBias : public frmRficBias {
  Q_OBJECT

 public:
  explicit frmVBias(QWidget* parent = nullptr);
  void Calculate() override;

  rafton::bias::VBiasFields Fields;

  QLineEdit* txtFreqLow = nullptr;
  QLineEdit* txtFreqHigh = nullptr;
  QLineEdit* txtZ0 = nullptr;
  QLineEdit* txtStageGain = nullptr;
  QLabel* lblF1FreqUnits = nullptr;
  QLabel* lblF2FreqUnits = nullptr;
  QLabel* lblRFC = nullptr;
  QLabel* lblRfcUnits = nullptr;
  QLabel* lblF1CapLoss = nullptr;
  QLabel* lblF2CapLoss = nullptr;
  QLabel* lblF1rfcLoss = nullptr;
  QLabel* lblF2rfcLoss = nullptr;
  QLabel* lblF1TotalLoss = nullptr;
  QLabel* lblF2TotalLoss = nullptr;
  QLabel* lblF1OverallGain = nullptr;
  QLabel* lblF2OverallGain = nullptr;
  QLabel* lblF3dB = nullptr;
  QLabel* lbl3dBUnits = nullptr;

 protected:
  void FreqUnitChanged() override;

 private:
  void BuildDesign();
  void Load();
};

// The current-biased RFIC: the bias resistor for the design current, the
// coupling and bypass capacitors, the loss of the bias branch, and the
// current and thermal table over Vd and case temperature.
class frmIBias : public frmRficBias {
  Q_OBJECT

 public:
  explicit frmIBias(QWidget* parent = nullptr);
  void Calculate() override;

  rafton::bias::IBiasFields Fields;
  QString RfcUnitCode;

  QLineEdit* txtFreqLow = nullptr;
  QLineEdit* txtZ0 = nullptr;
  QLineEdit* txtRFC = nullptr;
  QLineEdit* txtVs = nullptr;
  QLineEdit* txtVdMax = nullptr;
  QLineEdit* txtVdTyp = nullptr;
  QLineEdit* txtVdMin = nullptr;
  QLineEdit* txtdVdT = nullptr;
  QLineEdit* txtTheta = nullptr;
  QLineEdit* txtTempLow = nullptr;
  QLabel* lblTemp25 = nullptr;
  QLineEdit* txtTempHigh = nullptr;
  QLineEdit* txtIdTyp25 = nullptr;
  QLabel* lblRfcUnits = nullptr;
  QLabel* lblRfcUsed = nullptr;
  QLabel* lblRfcUsedUnits = nullptr;
  QLabel* lblRbias = nullptr;
  QLabel* lblRbiasUnits = nullptr;
  QLabel* lblBiasLoss = nullptr;
  QLabel* lblPdRbias = nullptr;
  QTableWidget* grdAnalysis = nullptr;

 private:
  void BuildDesign();
  void BuildGrid(const QRect& twips);
  void Load();
  void ShowGrid(const rafton::bias::IBiasRun& run);
  void ShowGridOutlines(const rafton::bias::IBiasRun& run);
};

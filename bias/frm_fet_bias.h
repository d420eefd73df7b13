#pragma once

#include <QString>
#include <array>

#include "bias/fet_self_bias.h"
#include "bias/ui_bias_window.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rafton::platform {
class FlexGrid;
class PaintedPicture;
}  // namespace rafton::platform

// FET self-bias: Rs (and an optional Rd) for a target drain current and
// drain-source voltage, then drain current, dissipation and junction
// temperature at three case temperatures. Clicking Rd or its short (or the
// Select Parameters menu) takes Rd out of the circuit or back in; the "% Idss"
// button switches how the V'p point is given. Neither recalculates. The
// calculation runs on F4, its button and its menu item; the window reads its
// boxes, runs bias/fet_self_bias.h and writes what it returns.
class frmFETbias : public rafton::bias::BiasWindow {
  Q_OBJECT

 public:
  explicit frmFETbias(QWidget* parent = nullptr);

  void CalcFetBias();
  void SetRdIncluded(bool included);
  // Flips mode and shows the new one.
  void SetVpSpecMode(bool& mode);

  bool RdIncluded = true;
  bool VpSpecMode = false;
  rafton::bias::FetBiasFlags Flags;

  QLineEdit* txtIdTarget = nullptr;
  QLineEdit* txtVdsTarget = nullptr;
  QLineEdit* txtVdd = nullptr;
  std::array<QLineEdit*, 3> txtVp{};
  QLineEdit* txtVpSpec = nullptr;
  QLineEdit* txtVpTempco = nullptr;
  std::array<QLineEdit*, 3> txtIdss{};
  QLineEdit* txtIdssTempco = nullptr;
  QLineEdit* txtTheta = nullptr;
  std::array<QLineEdit*, 3> txtTcase{};
  QLineEdit* txtVgs = nullptr;

  QLabel* lblRd = nullptr;
  QLabel* lblRdEqual = nullptr;
  QLabel* lblRdUnits = nullptr;
  QLabel* lblRs = nullptr;
  QLabel* lblRsUnits = nullptr;
  QLabel* lblIdCalc = nullptr;
  QLabel* lblVdsCalc = nullptr;
  QLabel* lblVdsAct1 = nullptr;
  QLabel* lblVdsTgt = nullptr;
  std::array<QLabel*, 3> lblVpCalc{};
  rafton::platform::FlexGrid* grdId = nullptr;

  QPushButton* cmdCalculate = nullptr;
  QPushButton* cmdVpSpecToggle = nullptr;
  rafton::platform::PaintedPicture* Image1 = nullptr;
  QWidget* imgRd = nullptr;
  QWidget* imgShort = nullptr;
  QWidget* Image2 = nullptr;
  QWidget* imgBracket = nullptr;
  QGroupBox* fraParam = nullptr;
  QGroupBox* fraTemps = nullptr;
  QAction* mnuParametersRd = nullptr;

 private:
  void BuildDesign();
  void BuildCircuit(QWidget* canvas);
  void BuildParameters(QWidget* canvas);
  void BuildGrid(QWidget* canvas);
  void BuildMenus();
  void Load();
  void ShowRun(const rafton::bias::FetBiasRun& run);
  void ShowTjOutlines(const rafton::bias::FetBiasRun& run);
};

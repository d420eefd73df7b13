#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bias/bjt_bias_analysis.h"
#include "bias/ui_bias_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

namespace rafton::platform {
class FlexGrid;
class PaintedPicture;
}  // namespace rafton::platform

// What a network's window puts on its schematic: the drawing, and where the
// boxes and labels that belong to points of the circuit stand, as top-left
// corners in twips of the client area. Each box has its caption in front of
// it and its unit behind; each resistor's value has its name in front and its
// units label beneath; lblIcc has its caption beneath.
struct BjtSchematic {
  std::function<void(QPainter&, const QRectF&)> paint;
  QPoint vcc, ic, vce;
  std::vector<QPoint> resistors;  // in the network's order
  QPoint icc;
  // The width of the caption under the Icc readout, twips: where a wire of
  // the drawing runs closer than one line of it, the caption breaks onto a
  // second line within that room.
  int iccUnitsWidth = 1800;
};

// What differs between the five bias windows: one row each.
struct BjtWindowRow {
  int number = 0;
  const char* formName = "";
  const char* title = "";
  int helpContextId = 0;
  const char* helpItemName = "";
  const char* helpItemCaption = "";
  bool hasVRB2Mult = false;
  bool hasIRB2Mult = false;
  // The value labels in the network's order ("lblRB", "lblRC" ...); each
  // brings its units label.
  std::vector<const char*> resistorLabels;
  std::vector<const char*> unitLabelsEmptied;
  QRect image;   // Image1, twips
  QRect rules;   // fraRules, twips
  int paramTop;  // fraParam's top, twips
  // The network's own parts; a row without them has no window yet.
  const rafton::bias::BjtNetwork& (*network)() = nullptr;
  const BjtSchematic& (*schematic)() = nullptr;
};

// The row of window 1 to 5.
const BjtWindowRow& BjtWindowRowOf(int number);

// The window template of the five bipolar bias calculators: the design
// targets on the schematic, the transistor parameters, the design rules, the
// Calculate command (button, menu, F4), the resistor labels of the network,
// the collector-current grid over case temperature and hFE, the stability
// grid, Tj max, the Ic ratio, the supply current and the status bar.
class BJTBiasForm : public rafton::bias::BiasWindow {
  Q_OBJECT

 public:
  BJTBiasForm(int number, QWidget* parent);

  // Runs the calculation and shows what it gives.
  void CalcBJTBias();
  // Shows the status of the last calculation from the flags.
  void UpdateStatusPanels();

  const BjtWindowRow& Row() const { return row_; }

  // Status fields of the last calculation.
  bool ErrorFlag = false;
  std::string ErrorText;
  bool SkipStatusUpdate = false;
  bool WarningFlag = false;
  std::string WarningText;
  bool CautionFlag = false;
  std::string CautionText;
  // The working values of the last calculation.
  rafton::bias::BjtWorking Working;

  QLabel* lblTitle = nullptr;
  rafton::platform::PaintedPicture* Image1 = nullptr;
  QLineEdit* txtVcc = nullptr;
  QLineEdit* txtIc = nullptr;
  QLineEdit* txtVce = nullptr;
  std::array<QLineEdit*, 3> txtHFE{};
  QLineEdit* txtICBO = nullptr;
  QLineEdit* txtTheta = nullptr;
  std::array<QLineEdit*, 3> txtTcase{};
  QLineEdit* txtVBE = nullptr;
  QLineEdit* txtHfeTempCo = nullptr;
  QLineEdit* txtVbeTempCo = nullptr;
  QLineEdit* txtIcboFactor = nullptr;
  QLineEdit* txtVRB2Mult = nullptr;  // window 3
  QLineEdit* txtIRB2Mult = nullptr;  // windows 3 to 5
  QGroupBox* fraParam = nullptr;
  QGroupBox* fraRules = nullptr;
  // The network's resistor labels, in its order, and their units labels.
  std::vector<QLabel*> ResistorLabels;
  std::vector<QLabel*> ResistorUnitLabels;
  QLabel* lblIcc = nullptr;
  QLabel* lblIRB2 = nullptr;
  QLabel* lblVRB2 = nullptr;
  QLabel* lblTjMax = nullptr;
  QLabel* lblIcMaxMin = nullptr;
  QPushButton* cmdCalculate = nullptr;
  rafton::platform::FlexGrid* grdIc = nullptr;
  rafton::platform::FlexGrid* grdStability = nullptr;

 private:
  void BuildDesign();
  void BuildSchematic(QWidget* canvas);
  void BuildParameters(QWidget* canvas);
  void BuildRules(QWidget* canvas);
  void BuildResults(QWidget* canvas);
  void BuildMenus();
  void ConnectChangeHandlers();
  void Load();
  void InitGrids();
  rafton::bias::BjtBiasInputs Inputs() const;
  void Show(const rafton::bias::BjtBiasRun& run);

  const BjtWindowRow& row_;
  rafton::bias::BjtStatus status_;
};

// Window n of the five, one type each for the list bar's registry.
template <int N>
class frmBJTBias : public BJTBiasForm {
 public:
  explicit frmBJTBias(QWidget* parent = nullptr) : BJTBiasForm(N, parent) {}
};
using frmBJTBias1 = frmBJTBias<1>;
using frmBJTBias2 = frmBJTBias<2>;
using frmBJTBias3 = frmBJTBias<3>;
using frmBJTBias4 = frmBJTBias<4>;
using frmBJTBias5 = frmBJTBias<5>;

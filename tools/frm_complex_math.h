#pragma once

#include <QList>
#include <array>

#include "tools/complex_calc.h"
#include "tools/ui_tool_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace rafton::platform {
class ComboList;
class PaintedPicture;
}  // namespace rafton::platform

// The complex-number RF calculator: a reverse Polish stack of seven complex
// registers shown as rows of real and imaginary boxes, with stack keys,
// memories, the reference impedance Zo and 34 operation keys. The numbers
// live in the core (tools/complex_calc.h); this window forwards keys and
// typing to it and writes what it returns.
class frmComplexMath : public ToolForm {
  Q_OBJECT

 public:
  explicit frmComplexMath(QWidget* parent = nullptr);

  rafton::tools::ComplexCalc& Calc() { return calc_; }
  bool Refreshing = false;

  // Register rows: index 0 is x (the bottom row), 6 the top row.
  std::array<QLineEdit*, rafton::tools::kRegisterCount> txtRegisterRe{};
  std::array<QLineEdit*, rafton::tools::kRegisterCount> txtRegisterIm{};
  QList<QLabel*> lblPlusJ;  // index 0 on the top row
  QLabel* lblMode = nullptr;
  QLabel* lblReal = nullptr;
  QLabel* lblImag = nullptr;

  QLineEdit* txtZo = nullptr;
  QLineEdit* txtYo = nullptr;
  QLineEdit* txtFreq = nullptr;
  rafton::platform::ComboList* cbofpFreqUnits = nullptr;
  QLineEdit* txtDecimalPlaces = nullptr;
  QWidget* UpDown1 = nullptr;
  QToolButton* upDownUp = nullptr;
  QToolButton* upDownDown = nullptr;

  QPushButton* cmdEnter = nullptr;
  QPushButton* cmdDrop = nullptr;
  QPushButton* cmdSwap = nullptr;
  QPushButton* cmdClear1 = nullptr;
  QPushButton* cmdClearAll = nullptr;
  QPushButton* cmdUndo = nullptr;
  QPushButton* cmdPi = nullptr;
  QPushButton* cmdConstE = nullptr;
  QList<QPushButton*> cmdSto;  // STO A to STO F
  QList<QPushButton*> cmdRcl;  // RCL A to RCL F
  QPushButton* cmdRclZo = nullptr;
  QPushButton* cmdRclYo = nullptr;
  QList<QPushButton*> operationKeys;  // in the order of ComplexOpKeys()
  QGroupBox* fraZ = nullptr;
  QGroupBox* fraY = nullptr;
  QPushButton* cmdEquivSeriesZ = nullptr;
  QPushButton* cmdEquivParallelZ = nullptr;
  QPushButton* cmdEquivParallelY = nullptr;
  QPushButton* cmdEquivSeriesY = nullptr;
  QPushButton* cmdEquivCkd = nullptr;
  QPushButton* cmdZfromSeries = nullptr;
  QPushButton* cmdYfromParallel = nullptr;
  // The circuit drawn in picCircuit (0: an empty picture).
  int shownCircuit = 0;

  // The circuit area, hidden until an equivalent circuit is shown.
  rafton::platform::PaintedPicture* picCircuit = nullptr;
  QLineEdit* txtResistor = nullptr;
  QLabel* lblResistor = nullptr;
  QLabel* lblRunits = nullptr;
  QLineEdit* txtReactive = nullptr;
  QLabel* lblReactive = nullptr;
  QLabel* lblXunits = nullptr;
  QLineEdit* txtConductance = nullptr;
  QLabel* lblConductive = nullptr;
  QLabel* lblGunits = nullptr;
  QLineEdit* txtSusceptance = nullptr;
  QLabel* lblSusceptive = nullptr;
  QLabel* lblBunits = nullptr;

 protected:
  bool IsWindowKey(int key) const override;
  bool HandleWindowKey(int key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildDesign();
  void BuildRegisters(QWidget* canvas);
  void BuildStackKeys(QWidget* canvas);
  void BuildReference(QWidget* canvas);
  void BuildOperationKeys(QWidget* canvas);
  void BuildCircuitArea(QWidget* canvas);
  void BuildMenus();
  void Load();

  // Writes what a key or entry changed, then shows its box.
  void Apply(const rafton::tools::ComplexDisplay& display);
  void ShowBox(const rafton::tools::CalcBox& box);
  void HideCircuitArea();
  void ShowCircuit(const rafton::tools::CircuitDisplay& circuit);
  void EnterFromCircuit(bool admittance);
  void StepDecimals(int step);
  void LeaveXBox(QLineEdit* box);
  void LeaveZoBox();

  rafton::tools::ComplexCalc calc_;
  bool inLeaveMessage_ = false;
};

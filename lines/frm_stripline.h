#pragma once

#include "lines/stripline_model.h"
#include "lines/ui_line_calc_form.h"

class QLabel;
class QLineEdit;

// The stripline calculator: strip width, spacing of the ground planes and
// strip thickness to Z0 and the line values. It has no synthesis.
class frmStripline : public LineCalcForm {
  Q_OBJECT

 public:
  explicit frmStripline(QWidget* parent = nullptr);

  // Reads and checks the boxes, runs the analysis, writes the results and the
  // status. A box that fails its check is flagged and nothing else changes.
  void CalcZ0() override;

  // The inputs and results of the last calculation that passed its checks.
  rafton::lines::StriplineInputs Inputs;
  rafton::lines::StriplineAnalysis Results;
  // The impedance formula failed during the current calculation.
  bool MathErrorOccurred = false;

  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLineEdit* txtThickness = nullptr;
  QLabel* lblZ0 = nullptr;
  QLabel* lblKeff = nullptr;
  QLabel* lblWHratio = nullptr;

 private:
  void BuildDimensionsOnPicture();
  void Load();
  bool CheckInputs();
  void WriteResults();
  void ShowAccuracyStatus();
};

#pragma once

#include "lines/microstrip_analysis.h"
#include "lines/ui_line_calc_form.h"

class QLabel;
class QLineEdit;

// The microstrip calculator: strip width, substrate height and strip
// thickness to Z0, the effective dielectric constant and the line values.
class frmMicrostrip : public LineCalcForm {
  Q_OBJECT

 public:
  explicit frmMicrostrip(QWidget* parent = nullptr);

  // Reads and checks the boxes, runs the analysis, writes the results and the
  // status. A box that fails its check is flagged and nothing else changes.
  void CalcZ0() override;

  // The inputs and results of the last calculation that passed its checks.
  rafton::lines::MicrostripInputs Inputs;
  rafton::lines::MicrostripAnalysis Results;
  // The model failed during the current calculation.
  bool MathErrorOccurred = false;

  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLineEdit* txtThickness = nullptr;
  QLabel* lblZ0 = nullptr;
  QLabel* lblKeff = nullptr;
  QLabel* lblWHratio = nullptr;

 private:
  void Load();
  bool CheckInputs();
  void WriteResults();
  void ShowAccuracyStatus();
};

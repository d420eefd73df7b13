#pragma once

#include <array>

#include "lines/cpw_model.h"
#include "lines/ui_line_calc_form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

// The coplanar waveguide calculator: centre strip, gaps, metal thickness and
// substrate height to Z0, the effective dielectric constant, the shape factor
// and the line values, with or without a ground plane under the substrate.
class frmCPW : public LineCalcForm {
  Q_OBJECT

 public:
  explicit frmCPW(QWidget* parent = nullptr);

  // Reads and checks the boxes, runs the model the ground-plane choice names,
  // writes the results and the status. A box that fails its check is flagged
  // and nothing else changes.
  void CalcZ0() override;

  // The inputs and results of the last calculation that passed its checks.
  rafton::lines::CpwInputs Inputs;
  rafton::lines::CpwAnalysis Results;
  // The model failed during the current calculation.
  bool MathErrorOccurred = false;

  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtGap = nullptr;
  QLineEdit* txtThickness = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLabel* lblZ0 = nullptr;
  QLabel* lblKeff = nullptr;
  QLabel* lblKe = nullptr;
  QFrame* fraGroundplane = nullptr;
  // 0 "With Groundplane", 1 "No Groundplane".
  std::array<QRadioButton*, 2> optGroundplane{};
  QWidget* imgCpwGnd = nullptr;

 private:
  void BuildDimensionsOnPicture();
  void Load();
  bool CheckInputs();
  void WriteResults();
  void optGroundplane_Click(int index);
};

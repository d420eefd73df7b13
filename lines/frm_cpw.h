#pragma once

#include <array>

#include "lines/cpw_model.h"
#include "lines/ui_planar_form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

// The coplanar waveguide calculator: centre strip, gaps, metal thickness and
// substrate height to Z0, the effective dielectric constant, the shape factor
// and the line values, with or without a ground plane under the substrate.
class frmCPW : public PlanarLineForm {
  Q_OBJECT

 public:
  explicit frmCPW(QWidget* parent = nullptr);

  // The inputs and results of the last calculation that passed its checks.
  rafton::lines::CpwInputs Inputs;
  rafton::lines::CpwAnalysis Results;

  QLineEdit* txtGap = nullptr;
  QLabel* lblKe = nullptr;
  QFrame* fraGroundplane = nullptr;
  // 0 "With Groundplane", 1 "No Groundplane".
  std::array<QRadioButton*, 2> optGroundplane{};
  QWidget* imgCpwGnd = nullptr;

 private:
  void BuildGroundplaneChoice();
  bool CheckInputs() override;
  // Runs the model the ground-plane choice names.
  void Analyse() override;
  void WriteResults() override;
  void ShowOutcome() override;
  bool OutOfRange() const;
  void optGroundplane_Click(int index);
};

#pragma once

#include "lines/stripline_model.h"
#include "lines/ui_planar_form.h"

class QLabel;

// The stripline calculator: strip width, spacing of the ground planes and
// strip thickness to Z0 and the line values. It has no synthesis.
class frmStripline : public PlanarLineForm {
  Q_OBJECT

 public:
  explicit frmStripline(QWidget* parent = nullptr);

  // The inputs and results of the last calculation that passed its checks.
  rafton::lines::StriplineInputs Inputs;
  rafton::lines::StriplineAnalysis Results;

  QLabel* lblWHratio = nullptr;

 private:
  bool CheckInputs() override;
  void Analyse() override;
  void WriteResults() override;
  void ShowOutcome() override;
};

#pragma once

#include "lines/microstrip_analysis.h"
#include "lines/ui_planar_form.h"

class QLabel;

// The microstrip calculator: strip width, substrate height and strip
// thickness to Z0, the effective dielectric constant and the line values.
class frmMicrostrip : public PlanarLineForm {
  Q_OBJECT

 public:
  explicit frmMicrostrip(QWidget* parent = nullptr);

  // The inputs and results of the last calculation that passed its checks.
  rafton::lines::MicrostripInputs Inputs;
  rafton::lines::MicrostripAnalysis Results;

  QLabel* lblWHratio = nullptr;

 private:
  bool CheckInputs() override;
  void Analyse() override;
  void WriteResults() override;
  void ShowOutcome() override;
};

#pragma once

#include <array>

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

  QLineEdit* txtGap = nullptr;
  QLabel* lblKe = nullptr;
  QFrame* fraGroundplane = nullptr;
  // 0 "With Groundplane", 1 "No Groundplane".
  std::array<QRadioButton*, 2> optGroundplane{};
  QWidget* imgCpwGnd = nullptr;

 private:
  void BuildGroundplaneChoice();
  // The gap and the ground-plane choice, which names the model.
  void ReadOwnTexts(rafton::lines::PlanarTexts& texts) const override;
  void optGroundplane_Click(int index);
};

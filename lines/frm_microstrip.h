#pragma once

#include "lines/ui_planar_form.h"

class QLabel;

// The microstrip calculator: strip width, substrate height and strip
// thickness to Z0, the effective dielectric constant and the line values.
class frmMicrostrip : public PlanarLineForm {
  Q_OBJECT

 public:
  explicit frmMicrostrip(QWidget* parent = nullptr);
  // The window over another description of the line (a test's model).
  explicit frmMicrostrip(const rafton::lines::PlanarLine& line, QWidget* parent = nullptr);

  QLabel* lblWHratio = nullptr;
};

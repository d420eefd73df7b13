#pragma once

#include "lines/ui_planar_form.h"

class QLabel;

// The stripline calculator: strip width, spacing of the ground planes and
// strip thickness to Z0 and the line values. It has no synthesis.
class frmStripline : public PlanarLineForm {
  Q_OBJECT

 public:
  explicit frmStripline(QWidget* parent = nullptr);

  QLabel* lblWHratio = nullptr;
};

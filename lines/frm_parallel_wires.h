#pragma once

#include "lines/ui_coax_family_form.h"

// The parallel-wire calculator: S the spacing of the wire centres, D the
// diameter of each wire.
class frmParallelWires : public CoaxFamilyForm {
  Q_OBJECT

 public:
  explicit frmParallelWires(QWidget* parent = nullptr);
};

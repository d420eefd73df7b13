#pragma once

#include "lines/ui_coax_family_form.h"

// The wire-over-ground calculator: H the height of the wire's centre over the
// ground plane, D the diameter of the wire.
class frmWireOverGround : public CoaxFamilyForm {
  Q_OBJECT

 public:
  explicit frmWireOverGround(QWidget* parent = nullptr);
};

#pragma once

#include "lines/ui_coax_family_form.h"

// The square coax calculator: D1 the inside width of the square outer
// conductor, D2 the diameter of the round inner conductor on its axis.
class frmSqrCoax : public CoaxFamilyForm {
  Q_OBJECT

 public:
  explicit frmSqrCoax(QWidget* parent = nullptr);
};

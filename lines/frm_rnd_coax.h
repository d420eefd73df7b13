#pragma once

#include "lines/ui_coax_family_form.h"

// The round coax calculator: D1 the inside diameter of the outer conductor,
// D2 the diameter of the inner one.
class frmRndCoax : public CoaxFamilyForm {
  Q_OBJECT

 public:
  explicit frmRndCoax(QWidget* parent = nullptr);
};

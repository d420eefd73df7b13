#pragma once

#include "lines/ui_coax_family_form.h"

// The trough line calculator: D1 the width of the trough, D2 the diameter of
// the centre conductor.
class frmTroughLine : public CoaxFamilyForm {
  Q_OBJECT

 public:
  explicit frmTroughLine(QWidget* parent = nullptr);
};

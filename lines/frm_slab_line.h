#pragma once

#include "lines/ui_coax_family_form.h"

// The slab line calculator: D1 the spacing of the two ground planes, D2 the
// diameter of the rod between them.
class frmSlabLine : public CoaxFamilyForm {
  Q_OBJECT

 public:
  explicit frmSlabLine(QWidget* parent = nullptr);
};

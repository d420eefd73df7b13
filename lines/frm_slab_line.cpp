/*
 * Hands CoaxFamilyForm the slab line, its painter, the texts 100 and 43 and its own box layout.
 */
#include "lines/frm_slab_line.h"

#include "lines/slab_line_model.h"
#include "lines/ui_slab_trough_pictures.h"

frmSlabLine::frmSlabLine(QWidget* parent)
    : CoaxFamilyForm(rafton::lines::slab_line::Line(), &rafton::lines::PaintSlabLine, "100", "43", parent,
                     &rafton::lines::SlabLineBoxes) {}

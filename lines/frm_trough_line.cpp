/*
 * Hands CoaxFamilyForm the trough line, its painter, the texts 100 and 43 and its own box layout.
 */
#include "lines/frm_trough_line.h"

#include "lines/trough_line_model.h"
#include "lines/ui_slab_trough_pictures.h"

frmTroughLine::frmTroughLine(QWidget* parent)
    : CoaxFamilyForm(rafton::lines::trough_line::Line(), &rafton::lines::PaintTroughLine, "100", "43", parent,
                     &rafton::lines::TroughLineBoxes) {}

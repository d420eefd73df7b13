/*
 * Hands the square coax line, its painter and the texts 100 and 43 to CoaxFamilyForm.
 */
#include "lines/frm_sqr_coax.h"

#include "lines/square_coax_model.h"
#include "lines/ui_coax_pictures.h"

frmSqrCoax::frmSqrCoax(QWidget* parent)
    : CoaxFamilyForm(rafton::lines::square_coax::Line(), &rafton::lines::PaintSquareCoax, "100", "43", parent) {}

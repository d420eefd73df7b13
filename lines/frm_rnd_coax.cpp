/*
 * Hands the round coax line, its painter and the texts 100 and 43 to CoaxFamilyForm.
 */
#include "lines/frm_rnd_coax.h"

#include "lines/round_coax_model.h"
#include "lines/ui_coax_pictures.h"

frmRndCoax::frmRndCoax(QWidget* parent)
    : CoaxFamilyForm(rafton::lines::round_coax::Line(), &rafton::lines::PaintRoundCoax, "100", "43", parent) {}

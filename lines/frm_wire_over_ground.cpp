/*
 * Hands CoaxFamilyForm the wire-over-ground line, its painter, its own box layout and the texts 50
 * and 5.
 */
#include "lines/frm_wire_over_ground.h"

#include "lines/ui_wire_pictures.h"
#include "lines/wire_over_ground_model.h"

frmWireOverGround::frmWireOverGround(QWidget* parent)
    : CoaxFamilyForm(rafton::lines::wire_over_ground::Line(), &rafton::lines::PaintWireOverGround, "50", "5",
                     parent,
                     &rafton::lines::WireOverGroundBoxes) {}

#pragma once

#include "lines/ui_oblique_drawing.h"

class QPainter;
class QRectF;

// The pictures of the parallel-wire line (two round wires, S between their
// centres) and the wire over ground (one wire, its centre H over a ground
// plane), in an oblique view with the letters of the window's boxes: S or H,
// D, the length L and the dielectric's epsilon r.
namespace rafton::lines {

void PaintParallelWires(QPainter& painter, const QRectF& frame);
void PaintWireOverGround(QPainter& painter, const QRectF& frame);

// The places of the boxes at the marks of the picture drawn in frame.
PictureBoxes ParallelWiresBoxes(const QRectF& frame);
PictureBoxes WireOverGroundBoxes(const QRectF& frame);

}  // namespace rafton::lines

#pragma once

class QPainter;
class QRectF;

// The pictures of the parallel-wire line (two round wires, S between their
// centres) and the wire over ground (one wire, its centre H over a ground
// plane), in an oblique view with the letters of the window's boxes: S or H,
// D, the length L and the dielectric's epsilon r.
namespace rafton::lines {

void PaintParallelWires(QPainter& painter, const QRectF& frame);
void PaintWireOverGround(QPainter& painter, const QRectF& frame);

}  // namespace rafton::lines

#pragma once

class QPainter;
class QRectF;

// The pictures of the coax lines, drawn to fit any frame: the cross-section
// with its dimension letters D1 and D2, and a cut along the line with its
// length L and the dielectric's epsilon r.
namespace rafton::lines {

void PaintRoundCoax(QPainter& painter, const QRectF& frame);
void PaintSquareCoax(QPainter& painter, const QRectF& frame);

}  // namespace rafton::lines

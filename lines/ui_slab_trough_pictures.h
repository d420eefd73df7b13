#pragma once

#include "lines/ui_oblique_drawing.h"

class QPainter;
class QRectF;

// The pictures of the slab line (a rod between two ground planes) and the
// trough line (a rod in a rectangular trough), in an oblique view with the
// letters of the window's boxes: D1, D2, the length L and the dielectric's
// epsilon r.
namespace rafton::lines {

void PaintSlabLine(QPainter& painter, const QRectF& frame);
void PaintTroughLine(QPainter& painter, const QRectF& frame);

// The places of the boxes at the marks of the picture drawn in frame.
PictureBoxes SlabLineBoxes(const QRectF& frame);
PictureBoxes TroughLineBoxes(const QRectF& frame);

}  // namespace rafton::lines

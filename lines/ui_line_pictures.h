#pragma once

#include <QRectF>

class QPainter;

// The pictures of the line calculators: cross-sections of the lines drawn to
// any size, with the letters of the dimension boxes.
namespace rafton::lines {

// Microstrip: the strip of width W and thickness T on a substrate of height H
// and dielectric constant εr over the ground plane.
void PaintMicrostrip(QPainter& p, const QRectF& area);

}  // namespace rafton::lines

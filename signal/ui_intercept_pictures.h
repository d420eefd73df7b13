#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// The intercept-point window's own drawings.
namespace rafton::signal {

// The stage: a box with the input arrow on its left and the output arrow on
// its right.
void PaintStageBlock(QPainter& p, const QRectF& area);

// Output against input power: the axes with their arrows, the fundamental of
// slope 1 bending away into compression with its 1 dB point, the steeper
// third-order line, and both extended to meet at the intercept point. The
// points are in the picture's pixels, where the window's guide lines and
// value boxes meet the lines.
struct InterceptDiagramPoints {
  QPointF origin;     // where the axes cross
  QPointF intercept;  // the intercept point
  QPointF tone;       // the fundamental at the tone's input level
  QPointF product;    // the third-order line at the same input level
};
// Where the compression curve passes its 1 dB point.
QPointF CompressionPoint(const InterceptDiagramPoints& points);
void PaintInterceptDiagram(QPainter& p, const QRectF& area, const InterceptDiagramPoints& points);

// A dotted guide line filling its thin strip, across or down.
void PaintGuideLine(QPainter& p, const QRectF& area, const QColor& colour);

}  // namespace rafton::signal

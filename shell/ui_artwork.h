#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;

// The program's own pictures, drawn rather than stored.
namespace rafton::shell {

// The splash picture, 480 x 300 pixels.
QPixmap SplashPicture();

// The main menu page's picture, drawn to fill any rectangle.
void PaintMainMenuPicture(QPainter& painter, const QRect& area);

// A Smith chart's grid (unit circle, constant-resistance and constant-reactance
// arcs) centred at centre with the given radius, clipped to the unit circle.
void PaintSmithGrid(QPainter& painter, const QPointF& centre, double radius, const QColor& color);

}  // namespace rafton::shell

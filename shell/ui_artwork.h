#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// The program's own pictures, drawn rather than stored.
namespace rafton::shell {

// The splash picture, 480 x 300 pixels.
QPixmap SplashPicture();

// The splash picture as the program ships it in its folder, drawn by
// SplashPicture and saved by make_splash_picture (tests/shell), so that
// start-up only reads it. It is kept as a plain pixel map: decoding a PNG
// cost start-up more than the rest of the splash's picture work, and the
// pixels are the same either way.
inline constexpr const char* kSplashPictureFile = "splash.ppm";
inline constexpr const char* kSplashPictureFormat = "PPM";
// The shipped picture from folder; the drawn one when the file is missing or
// is not a picture of the splash's size.
QPixmap ShippedSplashPicture(const QString& folder);

// The main menu page's picture, drawn to fill any rectangle.
void PaintMainMenuPicture(QPainter& painter, const QRect& area);
// The same, drawn for a page of the given size at the screen's pixel ratio.
QPixmap MainMenuPicture(const QSize& size, qreal ratio);

// A Smith chart's grid (unit circle, constant-resistance and constant-reactance
// arcs) centred at centre with the given radius, clipped to the unit circle.
void PaintSmithGrid(QPainter& painter, const QPointF& centre, double radius, const QColor& color);

}  // namespace rafton::shell

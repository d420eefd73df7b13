/*
 * Draws the program's pictures with QPainter: the splash at a fixed 480 x 300 pixels and the main
 * menu picture at any size. Both are layered from back to front, a gradient first, then a Smith
 * chart grid and decaying waves, then the text. PaintSmithGrid and PaintWave are the shared
 * building blocks and take their place, size and colour from the caller. ShippedSplashPicture
 * prefers a stored copy of the splash and falls back to drawing it.
 */
#include "shell/ui_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "library/constants.h"

namespace rafton::shell {

// A chart point (u, v) lands at (c.x + u*r, c.y - v*r), because the painter's y axis points down.
// The painter's pen and brush are saved and restored, so the caller's settings survive.
void PaintSmithGrid(QPainter& p, const QPointF& c, double r, const QColor& color) {
  // Every curve below lies inside the unit circle, whose heavier outline is
  // drawn last over their ends, so no clipping is needed.
  p.save();
  p.setBrush(Qt::NoBrush);
  // The line width grows with the chart but never falls below 1: a radius of 320 gives 2, a radius
  // of 100 would give 0.625 and is raised to 1.
  QPen pen(color, std::max(1.0, r / 160.0));
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  // Constant-resistance circles: centre (r/(1+r), 0), radius 1/(1+r).
  for (double res : {0.2, 0.5, 1.0, 2.0, 5.0}) {
    // For res = 1 the centre is (0.5, 0) and the radius 0.5. Centre plus radius is 1 for every
    // value, so all these circles touch at the chart's right-hand end.
    const double cx = res / (1 + res), rad = 1 / (1 + res);
    p.drawEllipse(QPointF(c.x() + cx * r, c.y()), rad * r, rad * r);
  }
  // Constant-reactance arcs: centre (1, 1/x), radius 1/|x|. Only the part
  // inside the unit circle shows, from (1, 0) to ((x²-1)/(x²+1), 2x/(x²+1));
  // stroking just that arc, not the whole (up to five times larger) circle,
  // keeps the picture quick to draw. Angles are taken about the arc's centre
  // with the chart's y upwards, as the painter's arc angles are.
  for (double x : {0.2, 0.5, 1.0, 2.0, 5.0, -0.2, -0.5, -1.0, -2.0, -5.0}) {
    const double rad = 1 / std::fabs(x);
    const double d = x * x + 1;
    // Both angles are in degrees, as QPainterPath expects. For x = 1 the arc's centre is (1, 1);
    // the start (1, 0) lies straight below it at -90, and the end (0, 1) lies to its left at 180.
    const double start = std::atan2(-1 / x, 0.0) * kDegPerRad;
    const double end = std::atan2(2 * x / d - 1 / x, (x * x - 1) / d - 1) * kDegPerRad;
    double sweep = end - start;
    // Brings the difference into the range above -180 up to 180, which picks the short way round,
    // the part inside the chart. For x = 1 the raw 270 becomes -90; without this the outer three
    // quarters of the circle would be drawn.
    if (sweep > 180) sweep -= 360;
    if (sweep <= -180) sweep += 360;
    // The square around the full circle, centred at chart point (1, 1/x); r / x is subtracted to
    // turn the chart's upward y into the painter's downward one.
    const QRectF box(c.x() + r - rad * r, c.y() - r / x - rad * r, 2 * rad * r, 2 * rad * r);
    QPainterPath arc;
    // Moves to the arc's start without drawing; arcTo alone would first draw a line there from the
    // path's origin.
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    p.drawPath(arc);
  }
  p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
  p.restore();
  p.save();
  p.setPen(QPen(color, std::max(1.5, r / 90.0)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);
  p.restore();
}

namespace {

void PaintBackdrop(QPainter& p, const QRect& area) {
  QLinearGradient sky(area.topLeft(), area.bottomRight());
  sky.setColorAt(0.0, QColor(14, 42, 74));
  sky.setColorAt(0.55, QColor(22, 86, 122));
  sky.setColorAt(1.0, QColor(18, 124, 140));
  p.fillRect(area, sky);
}

// A decaying standing wave along a line, as seen on a slotted line.
void PaintWave(QPainter& p, const QRectF& band, const QColor& color, double cycles, double phase) {
  QPainterPath path;
  const int steps = 200;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // The swing starts at 0.45 of the band's height on either side of its middle and shrinks to
    // about 0.27 of that at the right end, as exp(-1.3) is about 0.27.
    const double y = band.center().y() +
                     0.45 * band.height() * std::exp(-1.3 * t) * std::sin(kTwoPi * cycles * t + phase);
    const QPointF pt(band.left() + t * band.width(), y);
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  p.setPen(QPen(color, std::max(1.5, band.height() / 40.0)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

}  // namespace

// The positions below are fixed for this canvas size. ShippedSplashPicture tests for the same 480
// x 300, so a change of size has to be made in both.
QPixmap SplashPicture() {
  QPixmap pixmap(480, 300);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect area = pixmap.rect();
  QLinearGradient wash(area.topLeft(), area.bottomLeft());
  wash.setColorAt(0.0, QColor(248, 248, 255));
  wash.setColorAt(1.0, QColor(214, 228, 240));
  p.fillRect(area, wash);
  PaintSmithGrid(p, QPointF(360, 118), 100, QColor(32, 96, 150, 120));
  PaintWave(p, QRectF(24, 150, 432, 50), QColor(220, 110, 20, 200), 6.5, 0.4);
  QFont title("DejaVu Sans", 40, QFont::Bold);
  p.setFont(title);
  p.setPen(QColor(18, 52, 86));
  p.drawText(QRect(30, 40, 300, 70), Qt::AlignLeft | Qt::AlignVCenter, "Rafton");
  p.setFont(QFont("DejaVu Sans", 11));
  p.setPen(QColor(40, 70, 100));
  p.drawText(QRect(34, 104, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, "RF and microwave design calculators");
  p.setPen(QPen(QColor(18, 52, 86), 2));
  p.drawLine(30, 270, 450, 270);
  return pixmap;
}

QPixmap ShippedSplashPicture(const QString& folder) {
  QPixmap shipped(folder + "/" + kSplashPictureFile, kSplashPictureFormat);
  // A file that is missing or unreadable leaves a null pixmap of size 0 x 0, so this one test
  // covers failure as well as a wrong size.
  if (shipped.size() == QSize(480, 300)) return shipped;
  return SplashPicture();
}

QPixmap MainMenuPicture(const QSize& size, qreal ratio) {
  // The pixmap is made in device pixels but painted in logical ones: a page of 800 x 600 at ratio
  // 1.5 gets 1200 x 900 pixels, while the drawing code still works with 800 x 600.
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  QPainter draw(&picture);
  PaintMainMenuPicture(draw, QRect(QPoint(), size));
  return picture;
}

void PaintMainMenuPicture(QPainter& p, const QRect& area) {
  p.setRenderHint(QPainter::Antialiasing);
  PaintBackdrop(p, area);
  const double w = area.width(), h = area.height();
  // Scaling by the shorter side keeps the chart round in a rectangle of any shape.
  const double r = std::min(w, h) * 0.36;
  PaintSmithGrid(p, QPointF(area.left() + w * 0.70, area.top() + h * 0.45), r, QColor(255, 255, 255, 70));
  PaintWave(p, QRectF(area.left() + w * 0.05, area.top() + h * 0.72, w * 0.9, h * 0.14),
            QColor(255, 170, 60, 190), 7.5, 0.0);
  // The second wave lies over the first in the same band, shifted by 1.6 radians, about a quarter
  // of a cycle.
  PaintWave(p, QRectF(area.left() + w * 0.05, area.top() + h * 0.72, w * 0.9, h * 0.14),
            QColor(120, 220, 255, 120), 7.5, 1.6);

  // The text sizes and row steps follow from this unit. A height of 660 gives 30; below 264 it
  // stays at 12, so the text stops shrinking with the page.
  const double unit = std::max(12.0, h / 22.0);
  p.setPen(Qt::white);
  p.setFont(QFont("DejaVu Sans", static_cast<int>(unit * 1.9), QFont::Bold));
  const QRectF titleBox(area.left() + w * 0.06, area.top() + h * 0.10, w * 0.6, unit * 3.0);
  p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, "Rafton");
  p.setFont(QFont("DejaVu Sans", static_cast<int>(unit * 0.62)));
  p.setPen(QColor(220, 236, 248));
  p.drawText(QRectF(titleBox.left() + 2, titleBox.bottom(), w * 0.9, unit * 1.4),
             Qt::AlignLeft | Qt::AlignVCenter, "RF, microwave and wireless design calculators");
  p.setFont(QFont("DejaVu Sans", static_cast<int>(unit * 0.5)));
  p.setPen(QColor(200, 222, 238));
  const char* lines[] = {"Transmission lines", "Bias networks", "Detectors and device thermals",
                         "Receiver cascades and intercept points", "S-parameter analysis",
                         "Matching and circuit tools"};
  double y = titleBox.bottom() + unit * 2.0;
  for (const char* line : lines) {
    // The bullet needs a brush and no pen, the text a pen, so both are set again for each row.
    p.setBrush(QColor(255, 170, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(titleBox.left() + unit * 0.3, y + unit * 0.45), unit * 0.14, unit * 0.14);
    p.setPen(QColor(200, 222, 238));
    p.drawText(QRectF(titleBox.left() + unit * 0.8, y, w * 0.5, unit), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += unit * 1.1;
  }
  // The weight of -1 leaves Qt's default weight, and the last argument asks for italics.
  p.setFont(QFont("DejaVu Sans", static_cast<int>(unit * 0.45), -1, true));
  p.setPen(QColor(230, 240, 250, 200));
  p.drawText(QRectF(area.left() + w * 0.06, area.top() + h * 0.90, w * 0.88, unit * 1.2),
             Qt::AlignLeft | Qt::AlignVCenter, "Choose a calculator from the list bar on the left.  F1 shows help.");
}

}  // namespace rafton::shell

/*
 * Paints a coax line as a cross-section on the left and a lengthwise cut on the right, both in one
 * routine that the two public functions call with a flag for the outer shape. The conductors'
 * proportions come from the cross-section's size, which follows the frame, so the picture scales
 * with it. Shapes are painted from back to front, the later ones covering the earlier.
 */
#include "lines/ui_coax_pictures.h"

#include "lines/ui_oblique_drawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <algorithm>

namespace rafton::lines {

namespace {

const QColor kMetal(176, 122, 64);        // copper
const QColor kMetalEdge(110, 70, 30);
const QColor kDielectric(206, 226, 245);  // a pale blue fill
// The dimension lines and the εr label are drawn as in the other line pictures.
using oblique::Dimension;
using oblique::EpsilonR;
using oblique::kInk;

void Paint(QPainter& p, const QRectF& frame, bool squareOuter) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  // The clamps keep the text legible in small frames and modest in large ones: a frame 250 high
  // asks for 12.5 points and gets 11.
  font.setPointSizeF(std::clamp(frame.height() / 20.0, 7.0, 11.0));
  p.setFont(font);
  const double arrow = std::clamp(frame.height() / 36.0, 4.0, 8.0);

  // The cross-section on the left.
  const double size = std::min(frame.width() * 0.40, frame.height() * 0.70);
  // The smaller of the two limits wins, so the section fits both ways: a 400 by 250 frame gives
  // min(160, 175) = 160, hence a wall of 9.6 and an inner conductor of 64.
  const QPointF c(frame.left() + frame.width() * 0.05 + size / 2, frame.top() + frame.height() * 0.42);
  const QRectF outer(c.x() - size / 2, c.y() - size / 2, size, size);
  const double wall = size * 0.06;
  const QRectF outerWall = outer.adjusted(-wall, -wall, wall, wall);
  const double inner = size * 0.40;
  const QRectF innerRect(c.x() - inner / 2, c.y() - inner / 2, inner, inner);

  // The metal is filled out to the wall's outer edge and the dielectric painted over its inside,
  // which leaves just the wall showing. In the other order the metal would cover the dielectric.
  p.setPen(QPen(kMetalEdge, 1));
  p.setBrush(kMetal);
  if (squareOuter) {
    p.drawRect(outerWall);
    p.setBrush(kDielectric);
    p.drawRect(outer);
  } else {
    p.drawEllipse(outerWall);
    p.setBrush(kDielectric);
    p.drawEllipse(outer);
  }
  p.setBrush(kMetal);
  p.drawEllipse(innerRect);

  // D1 across the inside of the outer conductor, below it; D2 across the
  // inner conductor.
  const double d1y = outerWall.bottom() + size * 0.12;
  p.setPen(QPen(kInk, 0.8, Qt::DashLine));
  p.drawLine(QPointF(outer.left(), c.y()), QPointF(outer.left(), d1y + 4));
  p.drawLine(QPointF(outer.right(), c.y()), QPointF(outer.right(), d1y + 4));
  Dimension(p, QPointF(outer.left(), d1y), QPointF(outer.right(), d1y), "D1", QPointF(c.x(), d1y + 12), arrow, font);
  Dimension(p, QPointF(innerRect.left(), c.y()), QPointF(innerRect.right(), c.y()), "D2",
            QPointF(c.x(), c.y() - inner / 2 - 12), arrow, font);
  // An offset of 0.30 of the size along both axes is about 0.42 from the centre: outside the inner
  // conductor (radius 0.20) and still inside a round outer one (0.50).
  EpsilonR(p, QPointF(c.x() + size * 0.30, c.y() + size * 0.30), font);

  // The cut along the line on the right: outer walls, dielectric, inner
  // conductor, with the length L below.
  const double left = outerWall.right() + frame.width() * 0.10;
  const double right = frame.right() - frame.width() * 0.04;
  const double h = size * 0.80;
  const QRectF body(left, c.y() - h / 2, right - left, h);
  const double t = h * 0.08;
  p.setPen(QPen(kMetalEdge, 1));
  p.setBrush(kDielectric);
  p.drawRect(body);
  p.setBrush(kMetal);
  p.drawRect(QRectF(body.left(), body.top() - t, body.width(), t));
  p.drawRect(QRectF(body.left(), body.bottom(), body.width(), t));
  const double core = h * 0.34;
  p.drawRect(QRectF(body.left(), c.y() - core / 2, body.width(), core));
  // A dielectric band is (h - core) / 2 thick, so its middle lies a quarter of h - core from the
  // edge.
  EpsilonR(p, QPointF(body.center().x(), body.top() + (h - core) / 4), font);
  EpsilonR(p, QPointF(body.center().x(), body.bottom() - (h - core) / 4), font);

  const double ly = body.bottom() + t + size * 0.16;
  p.setPen(QPen(kInk, 0.8, Qt::DashLine));
  p.drawLine(QPointF(body.left(), body.bottom() + t), QPointF(body.left(), ly + 4));
  p.drawLine(QPointF(body.right(), body.bottom() + t), QPointF(body.right(), ly + 4));
  Dimension(p, QPointF(body.left(), ly), QPointF(body.right(), ly), "L", QPointF(body.center().x(), ly + 12), arrow,
            font);
  p.restore();
}

}  // namespace

void PaintRoundCoax(QPainter& painter, const QRectF& frame) { Paint(painter, frame, false); }

void PaintSquareCoax(QPainter& painter, const QRectF& frame) { Paint(painter, frame, true); }

}  // namespace rafton::lines

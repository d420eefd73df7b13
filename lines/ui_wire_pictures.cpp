#include "lines/ui_wire_pictures.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "lines/ui_oblique_drawing.h"

namespace rafton::lines {

namespace {

using namespace oblique;

struct Scale {
  QFont font;
  double arrow;
};

Scale Begin(QPainter& p, const QRectF& frame) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPointSizeF(std::clamp(frame.height() / 20.0, 7.0, 11.0));
  p.setFont(font);
  return {font, std::clamp(frame.height() / 36.0, 4.0, 8.0)};
}

QPointF UpLeft(QPointF depth) {
  const double len = std::hypot(depth.x(), depth.y());
  return QPointF(depth.y() / len, -depth.x() / len);
}

// L along a wire of radius r whose end is at front, on the wire's upper side.
void LengthMark(QPainter& p, QPointF front, double r, QPointF depth, double offset, const Scale& s) {
  const QPointF up = UpLeft(depth);
  const QPointF edge = front + up * r;
  const QPointF a = edge + up * offset;
  const QPointF b = a + depth;
  Extension(p, edge, a + up * 4);
  Extension(p, edge + depth, b + up * 4);
  Dimension(p, a, b, "L", (a + b) / 2 + up * 12, s.arrow, s.font);
}

// D across a wire's end, as a vertical dimension to its left.
void DiameterMark(QPainter& p, QPointF wire, double r, double x, const Scale& s) {
  Extension(p, wire + QPointF(0, -r), QPointF(x - 4, wire.y() - r));
  Extension(p, wire + QPointF(0, r), QPointF(x - 4, wire.y() + r));
  Dimension(p, QPointF(x, wire.y() - r), QPointF(x, wire.y() + r), "D", QPointF(x - 14, wire.y()), s.arrow, s.font);
}

}  // namespace

void PaintParallelWires(QPainter& p, const QRectF& f) {
  const Scale s = Begin(p, f);
  const double w = f.width(), h = f.height();
  const QPointF depth(w * 0.30, -h * 0.34);
  const double r = h * 0.065;
  const QPointF left(f.left() + w * 0.22, f.top() + h * 0.66);
  const QPointF right(left.x() + w * 0.34, left.y());  // S between the centres

  Rod(p, left, r, depth, kRodMetal);
  Rod(p, right, r, depth, kRodMetal);
  EpsilonR(p, QPointF((left.x() + right.x()) / 2, left.y() - h * 0.02), s.font);

  DiameterMark(p, left, r, left.x() - r - w * 0.06, s);

  // S from centre to centre, under the wires' ends.
  const double sy = left.y() + r + h * 0.12;
  Extension(p, left, QPointF(left.x(), sy + 4));
  Extension(p, right, QPointF(right.x(), sy + 4));
  Dimension(p, QPointF(left.x(), sy), QPointF(right.x(), sy), "S", QPointF((left.x() + right.x()) / 2, sy + 12),
            s.arrow, s.font);

  LengthMark(p, left, r, depth, h * 0.07, s);
  p.restore();
}

void PaintWireOverGround(QPainter& p, const QRectF& f) {
  const Scale s = Begin(p, f);
  const double w = f.width(), h = f.height();
  // A shallow view, so that the wire stays over the plane.
  const QPointF depth(w * 0.30, -h * 0.14);
  const double r = h * 0.06;
  const double x0 = f.left() + w * 0.10, x1 = x0 + w * 0.58;
  const double plane = f.top() + h * 0.84;  // upper face of the ground plane
  const QPointF wire(x0 + w * 0.22, plane - h * 0.40);  // H above the plane

  Plate(p, x0, x1, plane, h * 0.05, depth, kPlateMetal);
  // The wire's foot on the plane, straight below its axis.
  const QPointF foot(wire.x(), plane);
  Extension(p, foot, foot + depth);
  Extension(p, wire + depth, foot + depth);
  Rod(p, wire, r, depth, kRodMetal);
  EpsilonR(p, QPointF(wire.x() + w * 0.20, wire.y() + h * 0.12), s.font);

  // H from the plane up to the centre of the wire's end.
  const double hx = x0 + w * 0.05;
  Extension(p, wire, QPointF(hx - 4, wire.y()));
  Dimension(p, QPointF(hx, wire.y()), QPointF(hx, plane), "H", QPointF(hx - 14, (wire.y() + plane) / 2), s.arrow,
            s.font);

  // D across the wire's end, under it.
  const double dy = wire.y() + r + h * 0.08;
  Extension(p, wire + QPointF(-r, 0), QPointF(wire.x() - r, dy + 4));
  Extension(p, wire + QPointF(r, 0), QPointF(wire.x() + r, dy + 4));
  Dimension(p, QPointF(wire.x() - r, dy), QPointF(wire.x() + r, dy), "D", QPointF(wire.x() + r + 14, dy), s.arrow,
            s.font);

  LengthMark(p, wire, r, depth, h * 0.07, s);
  p.restore();
}

}  // namespace rafton::lines

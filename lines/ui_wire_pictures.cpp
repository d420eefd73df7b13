#include "lines/ui_wire_pictures.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "lines/ui_oblique_drawing.h"

namespace rafton::lines {

namespace {

// L along a wire of radius r whose end is at front, on the wire's upper side.
void WireLengthMark(QPainter& p, QPointF front, double r, QPointF depth, double offset, const oblique::Scale& s) {
  const QPointF up = oblique::UpLeft(depth);
  const QPointF edge = front + up * r;
  const QPointF a = edge + up * offset;
  const QPointF b = a + depth;
  oblique::Extension(p, edge, a + up * 4);
  oblique::Extension(p, edge + depth, b + up * 4);
  oblique::Dimension(p, a, b, "L", (a + b) / 2 + up * 12, s.arrow, s.font);
}

// D across a wire's end, as a vertical dimension to its left.
void DiameterMark(QPainter& p, QPointF wire, double r, double x, const oblique::Scale& s) {
  oblique::Extension(p, wire + QPointF(0, -r), QPointF(x - 4, wire.y() - r));
  oblique::Extension(p, wire + QPointF(0, r), QPointF(x - 4, wire.y() + r));
  oblique::Dimension(p, QPointF(x, wire.y() - r), QPointF(x, wire.y() + r), "D", QPointF(x - 14, wire.y()), s.arrow, s.font);
}


// The L box beyond the L mark of a wire, clear of the mark's line.
QRect WireLengthBox(QPointF front, double r, QPointF depth, double offset) {
  const QPointF up = oblique::UpLeft(depth);
  const QPointF a = front + up * (r + offset);
  return oblique::BoxAt(a + depth / 2 + up * 40);
}

// Two wires of radius r whose centres stand S apart, seen from above and to
// the left.
struct Pair {
  QPointF depth;
  double r;
  QPointF left, right;
  double dx;  // the D mark, left of the left wire
  double sy;  // the S mark, under the wires
};

Pair PairOf(const QRectF& f) {
  Pair g;
  const double w = f.width(), h = f.height();
  g.depth = QPointF(w * 0.26, -h * 0.30);
  g.r = h * 0.065;
  g.left = QPointF(f.left() + w * 0.30, f.top() + h * 0.66);
  g.right = QPointF(g.left.x() + w * 0.32, g.left.y());
  g.dx = g.left.x() - g.r - w * 0.035;
  g.sy = g.left.y() + g.r + h * 0.12;
  return g;
}

// One wire of radius r at the height H over a ground plane, in a shallow view
// so that the wire stays over the plane.
struct OverGround {
  QPointF depth;
  double r;
  double x0, x1, plane, t;
  QPointF wire;
  double hx;  // the H mark, left of the wire
  double dy;  // the D mark, under the wire
};

OverGround OverGroundOf(const QRectF& f) {
  OverGround g;
  const double w = f.width(), h = f.height();
  g.depth = QPointF(w * 0.26, -h * 0.13);
  g.r = h * 0.06;
  g.x0 = f.left() + w * 0.16;
  g.x1 = f.left() + w * 0.70;
  g.plane = f.top() + h * 0.84;  // upper face of the ground plane
  g.t = h * 0.05;
  g.wire = QPointF(g.x0 + w * 0.24, g.plane - h * 0.40);
  g.hx = g.x0 + w * 0.05;
  g.dy = g.wire.y() + g.r + h * 0.08;
  return g;
}

}  // namespace

PictureBoxes ParallelWiresBoxes(const QRectF& f) {
  const Pair g = PairOf(f);
  const double mid = (g.left.x() + g.right.x()) / 2;
  return {oblique::BoxAt(QPointF(mid + 14, g.sy + 12)), oblique::BoxAt(QPointF(g.dx - 14 - 36, g.left.y())),
          WireLengthBox(g.left, g.r, g.depth, f.height() * 0.07)};
}

void PaintParallelWires(QPainter& p, const QRectF& f) {
  const oblique::Scale s = oblique::BeginPicture(p, f);
  const Pair g = PairOf(f);

  oblique::Rod(p, g.left, g.r, g.depth, oblique::kRodMetal);
  oblique::Rod(p, g.right, g.r, g.depth, oblique::kRodMetal);
  oblique::EpsilonR(p, QPointF((g.left.x() + g.right.x()) / 2, g.left.y() - f.height() * 0.02), s.font);

  // D across the left wire's end; its box left of the letter.
  DiameterMark(p, g.left, g.r, g.dx, s);

  // S from centre to centre, under the wires' ends; the letter left of the
  // box that stands under the mark.
  const double mid = (g.left.x() + g.right.x()) / 2;
  oblique::Extension(p, g.left, QPointF(g.left.x(), g.sy + 4));
  oblique::Extension(p, g.right, QPointF(g.right.x(), g.sy + 4));
  oblique::Dimension(p, QPointF(g.left.x(), g.sy), QPointF(g.right.x(), g.sy), "S", QPointF(mid - 30, g.sy + 12), s.arrow,
            s.font);

  WireLengthMark(p, g.left, g.r, g.depth, f.height() * 0.07, s);
  p.restore();
}

PictureBoxes WireOverGroundBoxes(const QRectF& f) {
  const OverGround g = OverGroundOf(f);
  return {oblique::BoxAt(QPointF(g.hx - 14 - 36, (g.wire.y() + g.plane) / 2)),
          oblique::BoxAt(QPointF(g.wire.x() + g.r + 14 + 38, g.dy)), WireLengthBox(g.wire, g.r, g.depth, f.height() * 0.07)};
}

void PaintWireOverGround(QPainter& p, const QRectF& f) {
  const oblique::Scale s = oblique::BeginPicture(p, f);
  const OverGround g = OverGroundOf(f);
  const QPointF wire = g.wire;

  oblique::Plate(p, g.x0, g.x1, g.plane, g.t, g.depth, oblique::kPlateMetal);
  // The wire's foot on the plane, straight below its axis.
  const QPointF foot(wire.x(), g.plane);
  oblique::Extension(p, foot, foot + g.depth);
  oblique::Extension(p, wire + g.depth, foot + g.depth);
  oblique::Rod(p, wire, g.r, g.depth, oblique::kRodMetal);
  oblique::EpsilonR(p, QPointF(wire.x() + f.width() * 0.34, wire.y() + f.height() * 0.06), s.font);

  // H from the plane up to the centre of the wire's end; its box left of the
  // letter.
  oblique::Extension(p, wire, QPointF(g.hx - 4, wire.y()));
  oblique::Dimension(p, QPointF(g.hx, wire.y()), QPointF(g.hx, g.plane), "H", QPointF(g.hx - 14, (wire.y() + g.plane) / 2),
            s.arrow, s.font);

  // D across the wire's end, under it; its box right of the letter.
  oblique::Extension(p, wire + QPointF(-g.r, 0), QPointF(wire.x() - g.r, g.dy + 4));
  oblique::Extension(p, wire + QPointF(g.r, 0), QPointF(wire.x() + g.r, g.dy + 4));
  oblique::Dimension(p, QPointF(wire.x() - g.r, g.dy), QPointF(wire.x() + g.r, g.dy), "D", QPointF(wire.x() + g.r + 14, g.dy),
            s.arrow, s.font);

  WireLengthMark(p, wire, g.r, g.depth, f.height() * 0.07, s);
  p.restore();
}

}  // namespace rafton::lines

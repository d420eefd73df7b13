/*
 * Draws the detector circuit as lines and paths between a top rail and a ground rail. Positions
 * are fractions of the target area, turned into coordinates by Frame, while stroke width and most
 * symbol sizes come from one common unit. The helpers draw with the painter's current pen, so the
 * circuit sets its ink pen first and wraps each change of colour in save and restore. Order
 * matters at the end: the filled terminals must cover the wire ends already drawn.
 */
#include "devices/ui_detector_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace rafton::devices {

namespace {

const QColor kDetectorPictureInk(36, 40, 56);
const QColor kDiode(150, 40, 60);
const QColor kSource(40, 90, 160);

constexpr double kRail = 0.30;
constexpr double kGround = 0.85;

// Maps fractions to painter coordinates, including the area's own offset: with left 10 and width
// 200, x(0.38) is 86.
struct Frame {
  QRectF area;
  QPointF at(double fx, double fy) const {
    return {area.left() + fx * area.width(), area.top() + fy * area.height()};
  }
  double x(double fx) const { return area.left() + fx * area.width(); }
  double y(double fy) const { return area.top() + fy * area.height(); }
};

// A resistor zigzag between two points.
void DetectorResistor(QPainter& p, const QPointF& from, const QPointF& to, double halfWidth) {
  // Working along the unit vector u and its normal n lets one routine draw horizontal and vertical
  // resistors. The two points must differ, because their distance is a divisor.
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  const QPointF start = from + u * (0.25 * length);
  const QPointF end = to - u * (0.25 * length);
  QPainterPath path(from);
  path.lineTo(start);
  const int teeth = 6;
  for (int i = 0; i < teeth; ++i) {
    // Peaks sit at the middle of six equal parts, on alternating sides. For a length of 120 the
    // zigzag runs from 30 to 90 with peaks at 35, 45 and so on to 85.
    const QPointF along = start + (end - start) * ((i + 0.5) / teeth);
    path.lineTo(along + n * (i % 2 == 0 ? halfWidth : -halfWidth));
  }
  path.lineTo(end);
  path.lineTo(to);
  // Without this a brush left on the painter would fill the open path. The brush stays off for the
  // caller as well.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// An inductor of four turns on a vertical line.
void Coil(QPainter& p, double x, double top, double bottom, double radius) {
  const double length = bottom - top;
  const double start = top + 0.2 * length;
  const double end = bottom - 0.2 * length;
  p.drawLine(QPointF(x, top), QPointF(x, start));
  p.drawLine(QPointF(x, end), QPointF(x, bottom));
  const int turns = 4;
  const double pitch = (end - start) / turns;
  QPainterPath path(QPointF(x, start));
  for (int i = 0; i < turns; ++i) {
    const QRectF arc(x - radius, start + i * pitch, 2 * radius, pitch);
    // Starts at the top of the ellipse and sweeps clockwise through its right side to the bottom,
    // which is where the next turn begins, so the coil is one continuous path bulging to the
    // right.
    path.arcTo(arc, 90, -180);
  }
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void Capacitor(QPainter& p, double x, double top, double bottom, double halfWidth) {
  const double mid = (top + bottom) / 2;
  // This is half the distance between the plates: for a height of 100 they lie at 44 and 56, and
  // the leads stop there.
  const double gap = (bottom - top) * 0.06;
  p.drawLine(QPointF(x, top), QPointF(x, mid - gap));
  p.drawLine(QPointF(x, mid + gap), QPointF(x, bottom));
  QPen plate = p.pen();
  plate.setWidthF(plate.widthF() * 1.8);
  p.save();
  p.setPen(plate);
  p.drawLine(QPointF(x - halfWidth, mid - gap), QPointF(x + halfWidth, mid - gap));
  p.drawLine(QPointF(x - halfWidth, mid + gap), QPointF(x + halfWidth, mid + gap));
  p.restore();
}

// Fills with the current pen's colour, so a junction matches its wires; the caller's brush is
// restored.
void Dot(QPainter& p, const QPointF& at, double r) {
  p.save();
  p.setBrush(p.pen().color());
  p.drawEllipse(at, r, r);
  p.restore();
}

}  // namespace

void PaintDetectorCircuit(QPainter& p, const QRectF& area, DetectorInput input) {
  const Frame f{area};
  // Limiting the unit by the height keeps symbols in proportion in a wide area: 520 by 200 gives
  // 360 rather than 520. At 260 by 200 the line width would be 1.0, so the 1.2 minimum applies.
  const double unit = std::min(area.width(), area.height() * 1.8);
  const double line = std::max(1.2, unit / 260.0);
  p.setPen(QPen(kDetectorPictureInk, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

  const double rail = f.y(kRail);
  const double ground = f.y(kGround);
  const double zig = unit * 0.022;

  // The source: a sine generator between ground and Z0.
  const double sx = f.x(0.08);
  const double sr = (ground - rail) * 0.2;
  const double sy = (rail + ground) / 2;
  p.drawLine(QPointF(sx, rail), QPointF(sx, sy - sr));
  p.drawLine(QPointF(sx, sy + sr), QPointF(sx, ground));
  p.save();
  p.setPen(QPen(kSource, line));
  p.drawEllipse(QPointF(sx, sy), sr, sr);
  QPainterPath wave(QPointF(sx - sr * 0.6, sy));
  wave.cubicTo(QPointF(sx - sr * 0.3, sy - sr * 0.8), QPointF(sx - sr * 0.1, sy - sr * 0.8), QPointF(sx, sy));
  wave.cubicTo(QPointF(sx + sr * 0.1, sy + sr * 0.8), QPointF(sx + sr * 0.3, sy + sr * 0.8), QPointF(sx + sr * 0.6, sy));
  p.drawPath(wave);
  p.restore();

  // Z0 in series, then the rail to the diode.
  DetectorResistor(p, QPointF(sx, rail), QPointF(f.x(0.31), rail), zig);
  // Taking the position from the shared anchor keeps the part beside the letters and boxes the
  // window places there.
  const double shuntX = f.x(detector_anchor::kShunt.x());
  const double diodeLeft = f.x(0.47);
  const double diodeRight = f.x(0.59);
  p.drawLine(QPointF(f.x(0.31), rail), QPointF(diodeLeft, rail));

  // The shunt element at the diode's input.
  if (input == DetectorInput::Choke) {
    Coil(p, shuntX, rail, ground, zig * 1.1);
  } else {
    DetectorResistor(p, QPointF(shuntX, rail), QPointF(shuntX, ground), zig);
  }
  Dot(p, QPointF(shuntX, rail), line * 1.8);

  // The diode, anode at the left.
  const double dh = (ground - rail) * 0.16;
  // The triangle fills the diode's span from 15 to 70 percent; the two short wires below close the
  // rest, so the series path has no break.
  const double triRight = diodeRight - (diodeRight - diodeLeft) * 0.3;
  const double triLeft = diodeLeft + (diodeRight - diodeLeft) * 0.15;
  p.drawLine(QPointF(diodeLeft, rail), QPointF(triLeft, rail));
  p.drawLine(QPointF(triRight, rail), QPointF(diodeRight, rail));
  p.save();
  p.setPen(QPen(kDiode, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kDiode);
  QPolygonF triangle;
  triangle << QPointF(triLeft, rail - dh) << QPointF(triLeft, rail + dh) << QPointF(triRight, rail);
  p.drawPolygon(triangle);
  // A Schottky bar: the cathode line with its two hooks.
  const double hook = dh * 0.35;
  QPainterPath bar(QPointF(triRight + hook, rail - dh + hook));
  bar.lineTo(triRight + hook, rail - dh);
  bar.lineTo(triRight, rail - dh);
  bar.lineTo(triRight, rail + dh);
  bar.lineTo(triRight - hook, rail + dh);
  bar.lineTo(triRight - hook, rail + dh - hook);
  p.setBrush(Qt::NoBrush);
  p.drawPath(bar);
  p.restore();

  // The video capacitor and the load across the output.
  const double capX = f.x(detector_anchor::kCapacitor.x());
  const double loadX = f.x(detector_anchor::kLoad.x());
  const double outX = f.x(detector_anchor::kOutput.x());
  p.drawLine(QPointF(diodeRight, rail), QPointF(outX, rail));
  Capacitor(p, capX, rail, ground, zig * 1.6);
  DetectorResistor(p, QPointF(loadX, rail), QPointF(loadX, ground), zig);
  for (double x : {capX, loadX}) {
    Dot(p, QPointF(x, rail), line * 1.8);
    Dot(p, QPointF(x, ground), line * 1.8);
  }
  Dot(p, QPointF(shuntX, ground), line * 1.8);

  // Ground rail and its symbol, the output terminals.
  p.drawLine(QPointF(sx, ground), QPointF(outX, ground));
  const double gx = f.x(0.52);
  const double gw = unit * 0.03;
  p.drawLine(QPointF(gx, ground), QPointF(gx, ground + gw * 0.6));
  for (int i = 0; i < 3; ++i) {
    // The bars shrink to 1.0, 0.7 and 0.4 of gw as they go down. With gw at 10 they lie 6, 9 and
    // 12 below the ground rail.
    const double w = gw * (1.0 - 0.3 * i);
    const double y = ground + gw * 0.6 + i * gw * 0.3;
    p.drawLine(QPointF(gx - w, y), QPointF(gx + w, y));
  }
  p.save();
  // The white fill hides the ends of both rails inside the circles, which makes the terminals look
  // open.
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(outX, rail), line * 2.5, line * 2.5);
  p.drawEllipse(QPointF(outX, ground), line * 2.5, line * 2.5);
  p.restore();
}

}  // namespace rafton::devices

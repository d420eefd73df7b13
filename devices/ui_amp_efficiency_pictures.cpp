/*
 * Draws three small illustrations with QPainter: an amplifier triangle with its supplies and a
 * resistor to ground, a curly brace, and a pulse train with its width and period marked. Each
 * Paint function maps fractions of the given rectangle to painter coordinates, so the pictures
 * scale with the area, while pen widths and a few small gaps stay fixed. The helpers in the
 * unnamed namespace draw with whatever pen the caller has set. Nothing saves or restores the
 * painter, so a caller gets it back with a changed pen and brush, and in two of the pictures a
 * changed font.
 */
#include "devices/ui_amp_efficiency_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace rafton::devices {

namespace {

const QColor kEfficiencyPictureInk(36, 44, 56);
const QColor kBody(252, 252, 255);
const QColor kSignal(24, 110, 70);
const QColor kSupply(32, 78, 160);
const QColor kMark(170, 60, 40);

// The size is cut to a whole number and held at 9 or more, so lettering stays readable in a small
// area and setPixelSize never gets zero.
QFont PixelFont(const QPainter& p, double pixelSize, bool italic = false) {
  QFont font = p.font();
  font.setPixelSize(std::max(9, static_cast<int>(pixelSize)));
  font.setItalic(italic);
  return font;
}

// The head is a triangle filled in the pen's color, so set the pen first. The brush stays set
// afterwards, and a later outline must clear it.
void ArrowHead(QPainter& p, const QPointF& tip, const QPointF& from, double size) {
  const QPointF d = tip - from;
  const double len = std::hypot(d.x(), d.y());
  // Coinciding points give no direction, and the division below would be by zero.
  if (len <= 0) return;
  const QPointF u = d / len;
  const QPointF n(-u.y(), u.x());
  QPolygonF head;
  // From the tip, go back size along the shaft and 0.45 size to either side, so the head is 0.9 as
  // wide as it is long.
  head << tip << tip - u * size + n * size * 0.45 << tip - u * size - n * size * 0.45;
  p.setBrush(p.pen().color());
  p.drawPolygon(head);
}

void EfficiencyPictureArrow(QPainter& p, const QPointF& from, const QPointF& to, double head) {
  p.drawLine(from, to);
  ArrowHead(p, to, from, head);
}

// An arrow with a head at both ends, for a marked interval.
void Span(QPainter& p, const QPointF& a, const QPointF& b, double head) {
  p.drawLine(a, b);
  ArrowHead(p, a, b, head);
  ArrowHead(p, b, a, head);
}

// A resistor zigzag on a vertical line.
void Resistor(QPainter& p, double x, double top, double bottom, double halfWidth) {
  // Straight leads take 18% at each end. From 0 to 100 the zigzag runs from 18 to 82, with its
  // first peak at 18 + 64 * 0.5 / 6 = 23.3.
  const double start = top + 0.18 * (bottom - top);
  const double end = bottom - 0.18 * (bottom - top);
  QPainterPath path(QPointF(x, top));
  path.lineTo(x, start);
  const int teeth = 6;
  for (int i = 0; i < teeth; ++i) {
    const double y = start + (end - start) * (i + 0.5) / teeth;
    path.lineTo(x + (i % 2 == 0 ? halfWidth : -halfWidth), y);
  }
  path.lineTo(x, end);
  path.lineTo(x, bottom);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void Ground(QPainter& p, const QPointF& at, double width) {
  for (int i = 0; i < 3; ++i) {
    // The three bars shrink downward to 1.0, 0.7 and 0.4 of the width.
    const double half = width * (1.0 - 0.3 * i) / 2;
    const double y = at.y() + i * width * 0.18;
    p.drawLine(QPointF(at.x() - half, y), QPointF(at.x() + half, y));
  }
}

}  // namespace

void PaintAmplifier(QPainter& p, const QRectF& area) {
  using L = AmplifierLayout;
  const double w = area.width();
  const double h = area.height();
  const QPointF o = area.topLeft();
  auto at = [&](double fx, double fy) { return o + QPointF(fx * w, fy * h); };
  // In a wide, low area the height sets the scale: 400 by 100 gives 220, and the arrow head, 4.84
  // by the formula, is raised to 6.
  const double unit = std::min(w, 2.2 * h);
  const double head = std::max(6.0, unit * 0.022);

  const QPointF inTop = at(L::kBodyLeft, L::kSignalY - L::kHalfHeight);
  const QPointF inBottom = at(L::kBodyLeft, L::kSignalY + L::kHalfHeight);
  const QPointF apex = at(L::kBodyRight, L::kSignalY);
  // A point on the upper or lower side of the triangle at a fraction of its width.
  auto onSide = [&](double fx, bool upper) {
    // t is 0 at the left corner and 1 at the apex, so leads placed by x alone start exactly on the
    // slanted side.
    const double t = (fx - L::kBodyLeft) / (L::kBodyRight - L::kBodyLeft);
    const QPointF from = upper ? inTop : inBottom;
    return from + (apex - from) * t;
  };

  // Supply terminals: leads up from the upper side to open terminals.
  p.setFont(PixelFont(p, unit * 0.032));
  const QFontMetricsF m(p.font());
  for (int i = 0; i < 2; ++i) {
    const double fx = i == 0 ? 0.44 : 0.52;
    const QPointF base = onSide(fx, true);
    const QPointF top = at(fx, 0.06);
    p.setPen(QPen(kSupply, 1.6));
    // The lead stops 4 below the center, at the rim of the terminal circle of radius 4.
    p.drawLine(base, top + QPointF(0, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(top, 4, 4);
    p.setPen(kSupply);
    // The names stand outside the pair, so that they never meet.
    const double textWidth = 4 * m.height();
    const QRectF text = i == 0 ? QRectF(top.x() - 7 - textWidth, top.y() - m.height() / 2, textWidth, m.height())
                               : QRectF(top.x() + 7, top.y() - m.height() / 2, textWidth, m.height());
    p.drawText(text, (i == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, i == 0 ? "+V1" : "+V2");
  }

  // Resistor from the lower side to ground.
  const QPointF rTop = onSide(L::kResistorX, false);
  const double groundY = 0.90;
  p.setPen(QPen(kEfficiencyPictureInk, 1.5));
  Resistor(p, rTop.x(), rTop.y(), at(L::kResistorX, groundY).y(), unit * 0.018);
  Ground(p, at(L::kResistorX, groundY), unit * 0.07);

  // The body.
  QPolygonF body;
  // Painted after the leads and the resistor, so the fill and outline cover their ends.
  body << inTop << inBottom << apex;
  p.setPen(QPen(kEfficiencyPictureInk, 2));
  p.setBrush(kBody);
  p.drawPolygon(body);

  // Input and output arrows.
  p.setPen(QPen(kSignal, 2));
  // The 1 unit gaps here and at the apex keep the arrows off the center of the body's outline,
  // which is 2 wide.
  EfficiencyPictureArrow(p, at(L::kInputLeft, L::kSignalY), at(L::kBodyLeft, L::kSignalY) - QPointF(1, 0), head);
  EfficiencyPictureArrow(p, apex + QPointF(1, 0), at(L::kOutputRight, L::kSignalY), head);
}

void PaintBrace(QPainter& p, const QRectF& area) {
  const double x0 = area.left() + 0.25 * area.width();
  const double x1 = area.right() - 0.15 * area.width();
  const double xm = area.left() + 0.05 * area.width();
  const double top = area.top() + 2;
  const double bottom = area.bottom() - 2;
  const double mid = area.center().y();
  // The 12% cap keeps the bends apart: two of them use 24% of the height, less than the half
  // between an end and the tip.
  const double r = std::min(area.width() * 0.6, (bottom - top) * 0.12);
  QPainterPath path(QPointF(x1, top));
  path.quadTo(QPointF(x0, top), QPointF(x0, top + r));
  path.lineTo(x0, mid - r);
  // The curve runs out to the tip at the left and the next one returns from it, which makes the
  // sharp point in the middle.
  path.quadTo(QPointF(x0, mid), QPointF(xm, mid));
  path.quadTo(QPointF(x0, mid), QPointF(x0, mid + r));
  path.lineTo(x0, bottom - r);
  path.quadTo(QPointF(x0, bottom), QPointF(x1, bottom));
  p.setPen(QPen(kEfficiencyPictureInk, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void PaintPulseTrain(QPainter& p, const QRectF& area) {
  const double w = area.width();
  const double h = area.height();
  const QPointF o = area.topLeft();
  auto at = [&](double fx, double fy) { return o + QPointF(fx * w, fy * h); };
  const double head = std::max(5.0, h * 0.06);

  // Axis: the signal level on the left, time to the right.
  const double base = 0.72;
  const double level = 0.28;
  const double x0 = 0.12;
  p.setPen(QPen(kEfficiencyPictureInk, 1));
  EfficiencyPictureArrow(p, at(x0, 0.92), at(x0, 0.08), head);
  EfficiencyPictureArrow(p, at(x0, base), at(0.99, base), head);

  // Two and a half pulses: width 0.16, period 0.36 of the drawing.
  const double start = 0.20;
  const double width = 0.16;
  const double period = 0.36;
  QPainterPath train(at(x0, base));
  for (int i = 0; i < 3; ++i) {
    const double rise = start + i * period;
    // The third pulse rises at 0.92 and would fall at 1.08, so it is cut at 0.95 and left without
    // a falling edge, as a train that goes on.
    const double fall = std::min(rise + width, 0.95);
    train.lineTo(at(rise, base));
    train.lineTo(at(rise, level));
    train.lineTo(at(fall, level));
    if (fall < 0.95) train.lineTo(at(fall, base));
  }
  p.setPen(QPen(kSignal, 2));
  // The axis arrow heads left a solid brush, which would fill the open train.
  p.setBrush(Qt::NoBrush);
  p.drawPath(train);

  p.setFont(PixelFont(p, h * 0.16, true));
  const QFontMetricsF m(p.font());
  p.setPen(kEfficiencyPictureInk);
  // The zero-height rectangle grows by half a text line each way, centering the label on the pulse
  // level.
  p.drawText(QRectF(at(0.0, level), QSizeF(x0 * w - 3, 0)).adjusted(0, -m.height() / 2, 0, m.height() / 2),
             Qt::AlignRight | Qt::AlignVCenter, "Pi");

  // The pulse width over the first pulse, the period under the first two.
  p.setPen(QPen(kMark, 1.2));
  const double tauY = level - 0.12;
  Span(p, at(start, tauY), at(start + width, tauY), head * 0.8);
  const double periodY = base + 0.14;
  p.setPen(QPen(kMark, 1, Qt::DotLine));
  // The dotted guides run from the pulses' rising edges to just below the period arrow, tying its
  // ends to 0.20 and 0.56.
  p.drawLine(at(start, base), at(start, periodY + 0.04));
  p.drawLine(at(start + period, base), at(start + period, periodY + 0.04));
  p.setPen(QPen(kMark, 1.2));
  Span(p, at(start, periodY), at(start + period, periodY), head * 0.8);
  p.setPen(kMark);
  p.drawText(QRectF(at(start + width + 0.01, tauY - 0.12), QSizeF(0.1 * w, 0.24 * h)), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("\u03C4"));
  p.drawText(QRectF(at(start + period + 0.01, periodY - 0.12), QSizeF(0.1 * w, 0.24 * h)),
             Qt::AlignLeft | Qt::AlignVCenter, "T");
}

}  // namespace rafton::devices

/*
 * Draws two pictures from fractions of the area they are given: a source, line and load with the
 * waves on the line, and a power path that splits at a load. The helpers work through the
 * painter's state: Zigzag strokes with the caller's pen, ArrowHead takes its colour from the
 * brush, and ArrowHead and ReflectionDot leave the painter without a pen, so a line drawn after
 * them needs its pen set again. Neither picture saves the painter; its last pen, brush and font
 * stay set.
 */
#include "signal/ui_reflection_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "library/constants.h"

namespace rafton::signal {

namespace {

const QColor kReflectionPictureInk(40, 40, 48);
const QColor kReflectionWire(60, 64, 72);
const QColor kLine(46, 96, 150);
const QColor kLoad(150, 70, 40);
const QColor kIncident(40, 110, 60);
const QColor kReflected(176, 60, 40);
const QColor kTransmitted(46, 96, 150);

QFont PixelFont(const QPainter& p, double pixelSize, bool bold = false) {
  QFont font = p.font();
  // Truncated, then at least 8: 11.9 gives 11. The font is a copy of the painter's, so the family
  // carries over.
  font.setPixelSize(std::max(8, static_cast<int>(pixelSize)));
  font.setBold(bold);
  return font;
}

// A resistor zigzag between two points.
void Zigzag(QPainter& p, const QPointF& from, const QPointF& to, double halfWidth) {
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  if (length <= 0) return;
  const QPointF u = d / length;
  // A quarter turn from u: with y growing downwards, a path to the right puts its first tooth
  // below the line, and a path downwards puts it to the left.
  const QPointF n(-u.y(), u.x());
  const QPointF start = from + u * (0.2 * length);
  const QPointF end = to - u * (0.2 * length);
  QPainterPath path(from);
  path.lineTo(start);
  const int teeth = 6;
  for (int i = 0; i < teeth; ++i) {
    // The leads take a fifth at each end, so over a length of 100 the teeth stand at 25, 35 and so
    // on to 75.
    const double t = (i + 0.5) / teeth;
    path.lineTo(start + (end - start) * t + n * (i % 2 == 0 ? halfWidth : -halfWidth));
  }
  path.lineTo(end);
  path.lineTo(to);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void ArrowHead(QPainter& p, const QPointF& tip, const QPointF& direction, double size) {
  const double len = std::hypot(direction.x(), direction.y());
  if (len <= 0) return;
  const QPointF u = direction / len;
  const QPointF n(-u.y(), u.x());
  QPolygonF head;
  head << tip << tip - u * size + n * size * 0.45 << tip - u * size - n * size * 0.45;
  p.setPen(Qt::NoPen);
  // Qt's default brush is black with no fill, so a caller that set no brush colour gets a solid
  // ink head.
  p.setBrush(p.brush().color() == Qt::black ? kReflectionPictureInk : p.brush().color());
  p.drawPolygon(head);
}

void ReflectionDot(QPainter& p, const QPointF& at, double r) {
  p.setBrush(kReflectionWire);
  p.setPen(Qt::NoPen);
  p.drawEllipse(at, r, r);
}

}  // namespace

void PaintReflectionCircuit(QPainter& p, const QRectF& area) {
  const double w = area.width();
  const double h = area.height();
  const double x0 = area.left();
  const double y0 = area.top();
  // The smaller of a tenth of the width and a quarter of the height, so the zigzags follow the
  // tighter side: 400 by 160 gives 40, a half width of 6.
  const double unit = std::min(w / 10.0, h / 4.0);
  const double top = y0 + 0.30 * h;
  const double bottom = y0 + 0.82 * h;
  const double mid = (top + bottom) / 2;

  const double xSource = x0 + 0.14 * w;
  const double xZsFrom = x0 + 0.21 * w;
  const double xZsTo = x0 + 0.36 * w;
  const double xLineFrom = x0 + 0.42 * w;
  const double xLineTo = x0 + 0.76 * w;
  const double xLoad = x0 + 0.86 * w;
  // At the 0.07 limit the circle spans 0.07 to 0.21 of the width, which leaves room for Vs on its
  // left and ends where Zs starts.
  const double radius = std::min(0.28 * (bottom - top), 0.07 * w);

  // Wires: the top rail through Zs to the line, the bottom rail back.
  p.setPen(QPen(kReflectionWire, 1.4));
  p.drawLine(QPointF(xSource, top), QPointF(xSource, mid - radius));
  p.drawLine(QPointF(xSource, mid + radius), QPointF(xSource, bottom));
  p.drawLine(QPointF(xSource, top), QPointF(xZsFrom, top));
  Zigzag(p, QPointF(xZsFrom, top), QPointF(xZsTo, top), 0.10 * unit + 2);
  p.drawLine(QPointF(xZsTo, top), QPointF(xLineFrom, top));
  p.drawLine(QPointF(xSource, bottom), QPointF(xLineFrom, bottom));
  p.drawLine(QPointF(xLineTo, top), QPointF(xLoad, top));
  p.drawLine(QPointF(xLineTo, bottom), QPointF(xLoad, bottom));

  // The source: a circle with a sine in it.
  p.setPen(QPen(kReflectionWire, 1.4));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(xSource, mid), radius, radius);
  QPainterPath sine;
  for (int i = 0; i <= 24; ++i) {
    const double t = i / 24.0;
    // Minus, as y grows downwards: the wave rises first. It spans 1.2 radii and stays within the
    // circle.
    const QPointF pt(xSource - 0.6 * radius + 1.2 * radius * t, mid - 0.35 * radius * std::sin(2 * rafton::kPi * t));
    if (i == 0) {
      sine.moveTo(pt);
    } else {
      sine.lineTo(pt);
    }
  }
  p.setBrush(Qt::NoBrush);
  p.drawPath(sine);

  // The line: two conductors with the line's impedance between them.
  p.setPen(QPen(kLine, 4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(xLineFrom, top), QPointF(xLineTo, top));
  p.drawLine(QPointF(xLineFrom, bottom), QPointF(xLineTo, bottom));
  for (double x : {xLineFrom, xLineTo}) {
    ReflectionDot(p, QPointF(x, top), 2.5);
    ReflectionDot(p, QPointF(x, bottom), 2.5);
  }

  // The load.
  p.setPen(QPen(kLoad, 1.8));
  Zigzag(p, QPointF(xLoad, top), QPointF(xLoad, bottom), 0.10 * unit + 2);

  // Names.
  p.setFont(PixelFont(p, std::clamp(0.11 * h, 10.0, 14.0)));
  const QFontMetricsF m(p.font());
  p.setPen(kReflectionPictureInk);
  p.drawText(QRectF(x0, mid - m.height() / 2, xSource - radius - 4 - x0, m.height()), Qt::AlignRight | Qt::AlignVCenter,
             "Vs");
  p.drawText(QRectF(xZsFrom, top - 0.10 * unit - 4 - m.height(), xZsTo - xZsFrom, m.height()), Qt::AlignCenter, "Zs");
  p.setPen(kLine);
  p.drawText(QRectF(xLineFrom, mid - m.height() / 2, xLineTo - xLineFrom, m.height()), Qt::AlignCenter, "Zo = Zs");
  p.setPen(kLoad);
  p.drawText(QRectF(xLoad + 0.10 * unit + 6, mid - m.height() / 2, x0 + w - xLoad, m.height()),
             Qt::AlignLeft | Qt::AlignVCenter, "Load");

  // The incident wave along the line and the wave the load sends back.
  const double aTop = top - 0.45 * (bottom - top) * 0.35;
  // At a height of 100 the rails are at 30 and 82, giving 21.8; in low areas the first term takes
  // over and keeps a text's height free above the arrow.
  const double aY = std::max(y0 + m.height() + 2, aTop);
  p.setPen(QPen(kIncident, 1.2));
  // The shaft stops 14 short of the line's end, which is where the 8 pixel head with its tip at 6
  // has its base.
  p.drawLine(QPointF(xLineFrom + 6, aY), QPointF(xLineTo - 14, aY));
  p.setBrush(kIncident);
  ArrowHead(p, QPointF(xLineTo - 6, aY), QPointF(1, 0), 8);
  p.setPen(QPen(kReflected, 1.2, Qt::DashLine));
  const double rY = mid + 0.28 * (bottom - mid);
  p.drawLine(QPointF(xLineTo - 6, rY), QPointF(xLineFrom + 14, rY));
  p.setBrush(kReflected);
  ArrowHead(p, QPointF(xLineFrom + 6, rY), QPointF(-1, 0), 8);
  p.setFont(PixelFont(p, std::clamp(0.09 * h, 9.0, 12.0)));
  p.setPen(kReflected);
  const QFontMetricsF small(p.font());
  p.drawText(QRectF(xLineFrom, rY + 2, xLineTo - xLineFrom, small.height()), Qt::AlignCenter,
             QString::fromUtf8("reflected, \u0393"));
}

void PaintPowerFlow(QPainter& p, const QRectF& area, const PowerFlowPlaces& places) {
  const double w = area.width();
  const double x0 = area.left();
  const double xLoad = x0 + 0.56 * w;
  const double yIn = area.top() + places.incidentY;
  const double yOut = area.top() + places.transmittedY;
  const double bottom = area.bottom();

  // The load the power meets, as a small block on the path.
  const double blockH = std::min(area.height() * 0.5, 28.0);
  // Tall enough for both arrows: at 20 and 40 with blockH 28 it runs from 6 to 54, 14 beyond each.
  const QRectF block(xLoad - 5, std::min(yIn, yOut) - blockH / 2, 10, blockH + std::fabs(yOut - yIn));
  p.setPen(QPen(kLoad.darker(120), 1));
  p.setBrush(kLoad);
  p.drawRoundedRect(block, 2, 2);

  // Incident, in from the left.
  p.setPen(QPen(kIncident, 2.2));
  p.drawLine(QPointF(x0 + 2, yIn), QPointF(block.left() - 9, yIn));
  p.setBrush(kIncident);
  ArrowHead(p, QPointF(block.left() - 1, yIn), QPointF(1, 0), 9);

  // Transmitted, on to the right.
  p.setPen(QPen(kTransmitted, 2.2));
  p.drawLine(QPointF(block.right() + 1, yOut), QPointF(x0 + w - 10, yOut));
  p.setBrush(kTransmitted);
  ArrowHead(p, QPointF(x0 + w - 1, yOut), QPointF(1, 0), 9);

  // Reflected, back from the load and down to its box.
  const QPointF start(block.left() - 2, yIn + 7);
  const QPointF end(x0 + places.reflectedX, bottom - 2);
  QPainterPath back(start);
  // The first control point shares the start's y and the second the end's x, so the curve leaves
  // level and arrives straight down, in line with the head. It stops 8 short, under the 9 pixel
  // head.
  back.cubicTo(QPointF(start.x() - 0.25 * w, start.y()), QPointF(end.x(), start.y() + 0.3 * (end.y() - start.y())),
               QPointF(end.x(), end.y() - 8));
  p.setPen(QPen(kReflected, 2.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(back);
  p.setBrush(kReflected);
  ArrowHead(p, end, QPointF(0, 1), 9);

  // The size follows the height between limits: 60 gives 9.6, cut to 9, and from 75 up it stays at
  // 12.
  p.setFont(PixelFont(p, std::clamp(area.height() * 0.16, 9.0, 12.0)));
  const QFontMetricsF m(p.font());
  p.setPen(kIncident);
  p.drawText(QRectF(x0 + 4, yIn - m.height() - 3, xLoad - x0, m.height()), Qt::AlignLeft | Qt::AlignBottom, "incident");
  p.setPen(kTransmitted);
  p.drawText(QRectF(block.right() + 4, yOut - m.height() - 3, x0 + w - block.right() - 4, m.height()),
             Qt::AlignLeft | Qt::AlignBottom, "transmitted");
  p.setPen(kReflected);
  // Beside the arrow's tip, below the load block.
  p.drawText(QRectF(end.x() + 8, bottom - m.height() - 1, x0 + w - end.x() - 8, m.height()),
             Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("reflected, 1 \u2212 T"));
}

}  // namespace rafton::signal

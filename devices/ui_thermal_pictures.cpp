#include "devices/ui_thermal_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace rafton::devices {

namespace {

const QColor kThermalPictureInk(40, 40, 48);
const QColor kPackage(58, 60, 66);
const QColor kDie(122, 140, 168);
const QColor kCopper(196, 120, 56);
const QColor kGold(214, 176, 60);
const QColor kBoard(46, 122, 74);
const QColor kInterface(150, 150, 150);
const QColor kAluminium(186, 194, 204);
const QColor kLevel(176, 60, 40);

QFont SmallFont(const QPainter& p, double pixelSize) {
  QFont font = p.font();
  font.setPixelSize(std::max(8, static_cast<int>(pixelSize)));
  return font;
}

// A name at the left of the drawing with a leader line to its part.
void Name(QPainter& p, const QString& text, double textRight, double y, const QPointF& to) {
  const QFontMetricsF m(p.font());
  p.setPen(kThermalPictureInk);
  p.drawText(QRectF(0, y - m.height() / 2, textRight - 4, m.height()), Qt::AlignRight | Qt::AlignVCenter, text);
  p.setPen(QPen(kThermalPictureInk, 0.8));
  p.drawLine(QPointF(textRight, y), to);
  p.setBrush(kThermalPictureInk);
  p.drawEllipse(to, 1.5, 1.5);
}

// A resistor zigzag on a vertical line from top to bottom at x.
void Zigzag(QPainter& p, double x, double top, double bottom, double halfWidth) {
  const double length = bottom - top;
  const double start = top + 0.2 * length;
  const double end = bottom - 0.2 * length;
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

void ThermalPictureArrow(QPainter& p, const QPointF& from, const QPointF& to, double head) {
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  if (len <= 0) return;
  const QPointF u = d / len;
  const QPointF n(-u.y(), u.x());
  QPolygonF tip;
  tip << to << to - u * head + n * head * 0.5 << to - u * head - n * head * 0.5;
  p.setBrush(p.pen().color());
  p.drawPolygon(tip);
}

}  // namespace

void PaintHeatPath(QPainter& p, const QRectF& area, const HeatPathLevels& levels) {
  const double w = area.width();
  const double left = area.left();
  p.setFont(SmallFont(p, 11));

  // The stack to the right of the names, the resistances at the far right.
  const double sx0 = left + 0.40 * w;
  const double sx1 = left + 0.84 * w;
  const double u = sx1 - sx0;  // the drawing's unit: the stack's width
  const double cx = (sx0 + sx1) / 2;
  const double rx = left + 0.95 * w;

  // Package with the lead frame and the die inside; the frame's slug is
  // exposed at the package's underside, where the case temperature is
  // taken. The drawing keeps its own proportions, with the underside level
  // with the case temperature's row.
  const double yC = levels.caseBottom;
  const double packTop = yC - 0.50 * u;
  const QRectF package(sx0 + 0.10 * u, packTop, 0.80 * u, yC - packTop);
  const double yJ = packTop + 0.16 * u;
  const QRectF die(cx - 0.25 * u, yJ, 0.50 * u, 0.07 * u);
  const QRectF paddle(cx - 0.35 * u, die.bottom(), 0.70 * u, 0.04 * u);
  const QRectF slug(cx - 0.18 * u, paddle.bottom(), 0.36 * u, yC - paddle.bottom());
  const double leadY = paddle.center().y();

  p.setPen(QPen(kCopper.darker(130), 1));
  p.setBrush(kCopper);
  // Gull-wing leads from the package sides down to the board.
  for (int side : {-1, 1}) {
    const double edge = side < 0 ? package.left() : package.right();
    const double bend = edge + side * 0.06 * u;
    QPainterPath lead(QPointF(edge - side * 0.2 * u, leadY - 1.5));
    lead.lineTo(bend, leadY - 1.5);
    lead.lineTo(bend + side * 0.02 * u, yC - 2.5);
    lead.lineTo(bend + side * 0.08 * u, yC - 2.5);
    lead.lineTo(bend + side * 0.08 * u, yC);
    lead.lineTo(bend - side * 0.01 * u, yC);
    lead.lineTo(bend - side * 0.03 * u, leadY + 1.5);
    lead.lineTo(edge - side * 0.2 * u, leadY + 1.5);
    lead.closeSubpath();
    p.drawPath(lead);
  }
  p.setPen(QPen(kPackage.darker(140), 1));
  p.setBrush(kPackage);
  p.drawRoundedRect(package, 3, 3);
  p.setPen(QPen(kCopper.darker(130), 1));
  p.setBrush(kCopper);
  p.drawRect(paddle);
  p.drawRect(slug);
  // Inner ends of the leads inside the moulding.
  p.drawRect(QRectF(package.left(), leadY - 1.5, 0.08 * u, 3));
  p.drawRect(QRectF(package.right() - 0.08 * u, leadY - 1.5, 0.08 * u, 3));
  p.setPen(QPen(kDie.darker(140), 1));
  p.setBrush(kDie);
  p.drawRect(die);
  // Bond wires from the die's top to the leads.
  p.setPen(QPen(kGold, 1));
  p.setBrush(Qt::NoBrush);
  for (int side : {-1, 1}) {
    const QPointF from(cx + side * 0.20 * u, yJ + 1);
    const QPointF to((side < 0 ? package.left() : package.right()) - side * 0.05 * u, leadY - 1.5);
    QPainterPath wire(from);
    wire.cubicTo(from + QPointF(0, -0.08 * u), QPointF(to.x(), from.y() - 0.08 * u), to);
    p.drawPath(wire);
  }

  // Board with its copper pad and thermal vias, the interface and the heatsink.
  const QRectF board(sx0 - 0.04 * u, yC, 1.08 * u, 0.16 * u);
  p.setPen(QPen(kBoard.darker(140), 1));
  p.setBrush(kBoard);
  p.drawRect(board);
  p.setPen(QPen(kCopper, 1.5));
  for (int i = -2; i <= 2; ++i) {
    const double x = cx + i * 0.07 * u;
    p.drawLine(QPointF(x, board.top()), QPointF(x, board.bottom()));
  }
  p.drawLine(QPointF(slug.left() - 0.05 * u, yC + 0.5), QPointF(slug.right() + 0.05 * u, yC + 0.5));
  const QRectF interface(board.left(), board.bottom(), board.width(), 0.025 * u);
  p.setPen(Qt::NoPen);
  p.setBrush(kInterface);
  p.drawRect(interface);
  const QRectF base(board.left() - 0.04 * u, interface.bottom(), board.width() + 0.08 * u, 0.16 * u);
  p.setPen(QPen(kAluminium.darker(150), 1));
  p.setBrush(kAluminium);
  p.drawRect(base);
  const int fins = 7;
  const double finW = base.width() / (2 * fins - 1);
  for (int i = 0; i < fins; ++i) {
    p.drawRect(QRectF(base.left() + 2 * i * finW, base.bottom(), finW, 0.45 * u));
  }
  const double yA = base.center().y();

  // The three temperature levels, led to the two resistances in series
  // beside the boxes of their rows.
  const double bendX = left + 0.90 * w;
  auto leader = [&](double fromX, double y, double row) {
    QPainterPath path(QPointF(fromX, y));
    path.lineTo(bendX, y);
    path.lineTo(rx, row);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  };
  p.setPen(QPen(kLevel, 1, Qt::DashLine));
  leader(die.right(), yJ, levels.junction);
  leader(board.right(), yC, levels.caseBottom);
  leader(base.right(), yA, levels.heatsink);
  p.setPen(QPen(kLevel, 1.4));
  Zigzag(p, rx, levels.junction, levels.caseBottom, 0.025 * w);
  Zigzag(p, rx, levels.caseBottom, levels.heatsink, 0.025 * w);
  p.setBrush(kLevel);
  for (double y : {levels.junction, levels.caseBottom, levels.heatsink}) p.drawEllipse(QPointF(rx, y), 2.5, 2.5);
  for (double y : {yJ, yC, yA}) p.drawEllipse(QPointF(bendX, y), 1.5, 1.5);
  // The heat flows down the path.
  p.setPen(QPen(kLevel, 1.2));
  ThermalPictureArrow(p, QPointF(left + w - 3, levels.junction + 12), QPointF(left + w - 3, levels.heatsink - 12), 5);

  // The names of the parts.
  const double textRight = left + 0.37 * w;
  Name(p, "Package material", textRight, packTop + 0.06 * u, QPointF(package.left() + 3, packTop + 0.06 * u));
  Name(p, "Semiconductor", textRight, die.center().y(), QPointF(die.left() + 2, die.center().y()));
  Name(p, "Lead frame", textRight, leadY + 0.15 * u, QPointF(sx0 + 0.04 * u, leadY + 0.15 * u));
  Name(p, "PCB", textRight, board.center().y(), QPointF(board.left() + 2, board.center().y()));
  Name(p, "Heatsink", textRight, base.center().y() + 0.10 * u, QPointF(base.left() + 2, base.center().y() + 0.10 * u));
}

void PaintDevicePowers(QPainter& p, const QRectF& area) {
  const double w = area.width();
  const double h = area.height();
  const QPointF o = area.topLeft();
  auto at = [&](double fx, double fy) { return o + QPointF(fx * w, fy * h); };
  p.setFont(SmallFont(p, h * 0.11));
  const QFontMetricsF m(p.font());

  // The amplifier.
  QPolygonF amp;
  amp << at(0.34, 0.28) << at(0.34, 0.72) << at(0.66, 0.50);
  p.setPen(QPen(kThermalPictureInk, 1.5));
  p.setBrush(QColor(255, 255, 255));
  p.drawPolygon(amp);

  // Supply from above, RF in and out.
  p.setPen(QPen(QColor(30, 80, 160), 1.6));
  ThermalPictureArrow(p, at(0.46, 0.10), at(0.46, 0.34), 6);
  p.setPen(QPen(QColor(30, 120, 60), 1.6));
  ThermalPictureArrow(p, at(0.06, 0.50), at(0.33, 0.50), 6);
  ThermalPictureArrow(p, at(0.67, 0.50), at(0.94, 0.50), 6);

  // Heat rising off it, shown below as it leaves through the package.
  p.setPen(QPen(kLevel, 1.4));
  p.setBrush(Qt::NoBrush);
  for (int i = -1; i <= 1; ++i) {
    const double x = 0.46 + i * 0.07;
    QPainterPath wave(at(x, 0.70));
    for (int k = 0; k < 3; ++k) {
      const double y0 = 0.70 + k * 0.07;
      wave.cubicTo(at(x + 0.025, y0 + 0.02), at(x - 0.025, y0 + 0.05), at(x, y0 + 0.07));
    }
    p.drawPath(wave);
  }

  p.setPen(kThermalPictureInk);
  p.drawText(QRectF(at(0.50, 0.02), QSizeF(0.5 * w, m.height())), Qt::AlignLeft | Qt::AlignVCenter, "Pdc");
  p.drawText(QRectF(at(0.0, 0.30), QSizeF(0.30 * w, m.height())), Qt::AlignCenter, "Pin");
  p.drawText(QRectF(at(0.70, 0.30), QSizeF(0.30 * w, m.height())), Qt::AlignCenter, "Pout");
  p.drawText(QRectF(at(0.58, 0.80), QSizeF(0.42 * w, m.height())), Qt::AlignLeft | Qt::AlignVCenter, "Pdiss");
}

}  // namespace rafton::devices

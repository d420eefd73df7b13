#include "bias/ui_bjt_base_bias_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "bias/ui_bias_parts.h"

using rafton::bias::BiasInk;
using rafton::bias::BiasInkPen;

namespace {

const QColor kBaseBiasPaper(252, 253, 254);

// A vertical resistor from top to bottom at x: leads and a zigzag body.
void PaintResistor(QPainter& p, double x, double top, double bodyTop, double bodyBottom, double bottom) {
  p.drawLine(QPointF(x, top), QPointF(x, bodyTop));
  rafton::bias::PaintZigzagDown(p, x, bodyTop, bodyBottom, 8);
  p.drawLine(QPointF(x, bodyBottom), QPointF(x, bottom));
}

void PaintBaseBiasGround(QPainter& p, QPointF at) { rafton::bias::PaintGround(p, at, 0, 10, 3.5); }

void PaintDot(QPainter& p, QPointF at) {
  p.setBrush(BiasInk());
  p.drawEllipse(at, 2.5, 2.5);
  p.setBrush(Qt::NoBrush);
}

// An arrow head at tip pointing away from from.
void PaintArrowHead(QPainter& p, QPointF tip, QPointF from) { rafton::bias::PaintArrowHead(p, tip, from, BiasInk()); }

// Fractions of the picture where the parts stand.
constexpr double kTerminalX = 0.50, kTerminalY = 0.08;
constexpr double kRail = 0.30;
constexpr double kRbX = 0.22, kRcX = 0.74;
constexpr double kBase = 0.69;
constexpr double kBarX = 0.54;
constexpr double kCollector = 0.56, kEmitter = 0.84;

void PaintBaseBias(QPainter& p, const QRectF& area) {
  p.fillRect(area, kBaseBiasPaper);
  p.setPen(QPen(QColor(170, 185, 200), 1));
  p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
  const double w = area.width();
  const double h = area.height();
  auto X = [&](double f) { return area.left() + f * w; };
  auto Y = [&](double f) { return area.top() + f * h; };
  p.setPen(BiasInkPen());

  // Supply terminal and rail.
  p.drawEllipse(QPointF(X(kTerminalX), Y(kTerminalY)), 3.5, 3.5);
  p.drawLine(QPointF(X(kTerminalX), Y(kTerminalY) + 3.5), QPointF(X(kTerminalX), Y(kRail)));
  PaintArrowHead(p, QPointF(X(kTerminalX), Y(kRail) - 8), QPointF(X(kTerminalX), Y(kTerminalY) + 8));
  p.drawLine(QPointF(X(kRbX), Y(kRail)), QPointF(X(kRcX), Y(kRail)));
  PaintDot(p, QPointF(X(kTerminalX), Y(kRail)));

  // RB down to the base level, then across to the base.
  PaintResistor(p, X(kRbX), Y(kRail), Y(0.38), Y(0.56), Y(kBase));
  p.drawLine(QPointF(X(kRbX), Y(kBase)), QPointF(X(kBarX), Y(kBase)));
  PaintArrowHead(p, QPointF(X(kBarX) - 14, Y(kBase)), QPointF(X(kBarX) - 30, Y(kBase)));

  // RC down to the collector.
  PaintResistor(p, X(kRcX), Y(kRail), Y(0.36), Y(0.50), Y(kCollector));
  PaintArrowHead(p, QPointF(X(kRcX), Y(0.545)), QPointF(X(kRcX), Y(0.51)));

  // The transistor: base bar, collector and emitter legs, the emitter arrow.
  p.setPen(BiasInkPen(2.6));
  p.drawLine(QPointF(X(kBarX), Y(kBase - 0.09)), QPointF(X(kBarX), Y(kBase + 0.09)));
  p.setPen(BiasInkPen());
  const QPointF cTop(X(kBarX), Y(kBase - 0.04));
  const QPointF cEnd(X(kRcX), Y(kCollector + 0.03));
  p.drawLine(cTop, cEnd);
  p.drawLine(cEnd, QPointF(X(kRcX), Y(kCollector)));
  const QPointF eTop(X(kBarX), Y(kBase + 0.04));
  const QPointF eEnd(X(kRcX), Y(kEmitter - 0.03));
  p.drawLine(eTop, eEnd);
  PaintArrowHead(p, eTop + (eEnd - eTop) * 0.8, eTop);
  p.drawLine(eEnd, QPointF(X(kRcX), Y(kEmitter + 0.05)));
  PaintBaseBiasGround(p, QPointF(X(kRcX), Y(kEmitter + 0.05)));
  p.setPen(QPen(QColor(120, 140, 160), 1));
  p.drawEllipse(QPointF((X(kBarX) + X(kRcX)) / 2 + 2, Y(kBase)), (X(kRcX) - X(kBarX)) * 0.62, h * 0.17);

  // Vce across collector and emitter.
  p.setPen(BiasInkPen(1.2));
  QFont f = p.font();
  f.setPointSizeF(9);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(X(kRcX) + 6, Y(kCollector) - 2, 14, 14), Qt::AlignCenter, "+");
  p.drawText(QRectF(X(kRcX) + 6, Y(kEmitter) - 12, 14, 14), Qt::AlignCenter, QString::fromUtf8("\u2212"));
}

}  // namespace

const BjtSchematic& BaseBiasSchematic() {
  static const BjtSchematic schematic = [] {
    BjtSchematic s;
    s.paint = PaintBaseBias;
    s.vcc = QPoint(3150, 905);
    s.icc = QPoint(1460, 905);
    // The supply wire runs down at kTerminalX of the 3330-twip picture at 960.
    s.iccUnitsWidth = static_cast<int>(960 + kTerminalX * 3330) - 90 - (s.icc.x() - 420);
    s.resistors = {QPoint(700, 2110), QPoint(4100, 1990)};
    s.ic = QPoint(4100, 2580);
    s.vce = QPoint(4100, 2960);
    return s;
  }();
  return schematic;
}

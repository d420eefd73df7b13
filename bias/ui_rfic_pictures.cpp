#include "bias/ui_rfic_pictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "bias/ui_bias_parts.h"
#include "platform/program_fonts.h"

namespace rafton::bias {

namespace {

void PaintRficGround(QPainter& p, QPointF at) { PaintGround(p, at, 6, 9, 3); }

}  // namespace

// A coupling capacitor across the whole symbol: leads and two plates.
void PaintCapacitor(QPainter& p, const QRectF& r) {
  p.setPen(BiasInkPen());
  const double cx = r.center().x();
  const double cy = r.center().y();
  const double gap = r.width() * 0.08;
  p.drawLine(QPointF(r.left(), cy), QPointF(cx - gap, cy));
  p.drawLine(QPointF(cx + gap, cy), QPointF(r.right(), cy));
  p.setPen(BiasInkPen(2.4));
  p.drawLine(QPointF(cx - gap, r.top() + 2), QPointF(cx - gap, r.bottom() - 2));
  p.drawLine(QPointF(cx + gap, r.top() + 2), QPointF(cx + gap, r.bottom() - 2));
}

// The capacitor replaced by a short: a straight wire, with a faint outline
// of the part that is left out.
void PaintRficShort(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(150, 170, 185), 1, Qt::DashLine));
  p.drawRoundedRect(r.adjusted(3, 2, -3, -2), 3, 3);
  p.setPen(BiasInkPen());
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// The bias network around one RFIC stage: Z0 source, Cin, the stage, the
// feed from the supply (choke, and Rbias for a current-biased stage) with Cb
// at its supply end, Cout and the Z0 load. The coupling capacitors' own
// symbols lie on top of the gaps left for them.
void PaintSchematic(QPainter& p, const QRectF& area, bool currentBiased, double symbolWidth) {
  using P = SchematicPlaces;
  p.fillRect(area, QColor(250, 252, 253));
  p.setPen(QPen(QColor(160, 180, 192), 1));
  p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
  const double w = area.width();
  const double h = area.height();
  auto X = [&](double f) { return area.left() + f * w; };
  auto Y = [&](double f) { return area.top() + f * h; };
  const double line = Y(P::kLine);
  const double half = symbolWidth / 2;

  p.setPen(BiasInkPen());
  // Source and load: Z0 terminations to ground.
  for (double x : {X(0.04), X(0.96)}) {
    p.drawRect(QRectF(x - 5, line + 8, 10, 22));
    p.drawLine(QPointF(x, line), QPointF(x, line + 8));
    PaintRficGround(p, QPointF(x, line + 30));
  }
  // The line, with gaps for Cin and Cout.
  const double ampLeft = X(0.36);
  const double ampRight = X(0.54);
  p.drawLine(QPointF(X(0.04), line), QPointF(X(P::kCin) - half, line));
  p.drawLine(QPointF(X(P::kCin) + half, line), QPointF(ampLeft, line));
  p.drawLine(QPointF(ampRight, line), QPointF(X(P::kCout) - half, line));
  p.drawLine(QPointF(X(P::kCout) + half, line), QPointF(X(0.96), line));
  // The stage.
  QPainterPath amp;
  const double ampHalf = h * 0.14;
  amp.moveTo(ampLeft, line - ampHalf);
  amp.lineTo(ampRight, line);
  amp.lineTo(ampLeft, line + ampHalf);
  amp.closeSubpath();
  p.setBrush(QColor(214, 228, 240));
  p.drawPath(amp);
  p.setBrush(Qt::NoBrush);
  p.setFont(rafton::platform::ProgramFont(8, QFont::Bold));
  p.drawText(QRectF(ampLeft, line - 9, (ampRight - ampLeft) * 0.7, 18), Qt::AlignCenter, "RFIC");
  PaintRficGround(p, QPointF((ampLeft + ampRight) / 2 - 4, line + ampHalf * 0.55));
  p.setBrush(BiasInk());
  p.drawEllipse(QPointF(X(P::kNode), line), 2.5, 2.5);
  p.drawEllipse(QPointF(X(P::kNode), Y(P::kSupply)), 2.5, 2.5);
  p.setBrush(Qt::NoBrush);

  // The feed from the supply rail down to the output node.
  const double node = X(P::kNode);
  const double top = Y(P::kSupply);
  double y = top;
  if (currentBiased) {
    // Rbias: a zigzag below the rail.
    const double rTop = top + h * 0.06;
    const double rBottom = top + h * 0.24;
    p.drawLine(QPointF(node, y), QPointF(node, rTop));
    PaintZigzagDown(p, node, rTop, rBottom, 6);
    y = rBottom;
  }
  // The choke: a column of loops.
  const double cTop = y + h * 0.04;
  const double cBottom = line - h * 0.08;
  p.drawLine(QPointF(node, y), QPointF(node, cTop));
  const int turns = 4;
  const double pitch = (cBottom - cTop) / turns;
  for (int i = 0; i < turns; ++i) {
    p.drawArc(QRectF(node - pitch / 2, cTop + i * pitch, pitch, pitch), 90 * 16, -180 * 16);
  }
  p.drawLine(QPointF(node, cBottom), QPointF(node, line));

  // The rail: Vs on the left, Cb to ground on the right.
  p.drawLine(QPointF(X(0.50), top), QPointF(X(P::kCb), top));
  p.drawEllipse(QPointF(X(0.50), top), 3, 3);
  const double cb = X(P::kCb);
  const double plate = top + h * 0.12;
  p.drawLine(QPointF(cb, top), QPointF(cb, plate));
  p.setPen(BiasInkPen(2.4));
  p.drawLine(QPointF(cb - 9, plate), QPointF(cb + 9, plate));
  p.drawLine(QPointF(cb - 9, plate + 6), QPointF(cb + 9, plate + 6));
  p.setPen(BiasInkPen());
  p.drawLine(QPointF(cb, plate + 6), QPointF(cb, plate + 16));
  PaintRficGround(p, QPointF(cb, plate + 16));
}

}  // namespace rafton::bias

/*
 * Reads box text, formats numbers and strokes the parts the bias schematics share. The drawing
 * helpers use the pen the painter already carries and leave it unchanged, so callers set it first.
 */
#include "bias/ui_bias_parts.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "platform/qt_text.h"

using rafton::platform::ToQString;

namespace rafton::bias {

std::string S(const QLineEdit* box) { return box->text().toStdString(); }

QString Plain(double x) { return ToQString(rafton::GeneralText(x, rafton::DecimalSep)); }

ClickPicture::ClickPicture(const QString& name, QWidget* parent) : PaintedPicture(name, parent) {
  setCursor(Qt::PointingHandCursor);
}

void ClickPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) onClick();
}

QColor BiasInk() { return QColor(24, 48, 84); }

QPen BiasInkPen(double width) { return QPen(BiasInk(), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void PaintGround(QPainter& p, QPointF at, double lead, double halfWidth, double step) {
  if (lead > 0) p.drawLine(at, at + QPointF(0, lead));
  for (int i = 0; i < 3; ++i) {
    // Half-width 10 and step 3.5 give bars of 10, 6.5 and 3 either side; a step above half of
    // halfWidth turns the last w negative.
    const double w = halfWidth - step * i;
    const double y = at.y() + lead + step * i;
    p.drawLine(QPointF(at.x() - w, y), QPointF(at.x() + w, y));
  }
}

void PaintZigzagDown(QPainter& p, double x, double top, double bottom, int steps) {
  QPainterPath zig;
  zig.moveTo(x, top);
  for (int i = 1; i <= steps; ++i) {
    const double y = top + (bottom - top) * i / steps;
    // The last stroke lands back on x, so a lead drawn on from (x, bottom) meets it.
    zig.lineTo(i == steps ? x : x + ((i % 2) ? 6.0 : -6.0), y);
  }
  p.drawPath(zig);
}

void PaintArrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& ink) {
  const QLineF back(tip, from);
  QLineF a = back;
  // Only the direction of from counts: both barbs are 7 long, 25 degrees either side of that line.
  a.setLength(7);
  QLineF b = a;
  a.setAngle(back.angle() + 25);
  b.setAngle(back.angle() - 25);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(a.p2());
  head.lineTo(b.p2());
  head.closeSubpath();
  p.setBrush(ink);
  p.drawPath(head);
  // The brush is left empty, not as the caller had it.
  p.setBrush(Qt::NoBrush);
}

}  // namespace rafton::bias

#include "signal/ui_intercept_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace rafton::signal {

namespace {

const QColor kInk(31, 59, 87);
const QColor kFundamental(24, 96, 168);
const QColor kThirdOrder(176, 52, 40);

void Arrow(QPainter& p, const QPointF& from, const QPointF& to, double head) {
  p.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double spread = 0.45;
  QPolygonF tip;
  tip << to << QPointF(to.x() - head * std::cos(angle - spread), to.y() - head * std::sin(angle - spread))
      << QPointF(to.x() - head * std::cos(angle + spread), to.y() - head * std::sin(angle + spread));
  p.save();
  p.setBrush(p.pen().color());
  p.drawPolygon(tip);
  p.restore();
}

// The point of the line through a and b at the given y.
QPointF AtY(const QPointF& a, const QPointF& b, double y) {
  const double t = (y - a.y()) / (b.y() - a.y());
  return {a.x() + t * (b.x() - a.x()), y};
}
QPointF AtX(const QPointF& a, const QPointF& b, double x) {
  const double t = (x - a.x()) / (b.x() - a.x());
  return {x, a.y() + t * (b.y() - a.y())};
}

// Where the output starts to compress, on the fundamental.
QPointF Knee(const InterceptDiagramPoints& pt) {
  return AtX(pt.tone, pt.intercept, pt.tone.x() + (pt.intercept.x() - pt.tone.x()) * 0.3);
}

QPainterPath CompressionCurve(const InterceptDiagramPoints& pt) {
  const QPointF knee = Knee(pt);
  const double span = pt.intercept.x() - knee.x();
  const double rise = knee.y() - pt.intercept.y();
  QPainterPath curve(knee);
  const QPointF end(pt.intercept.x(), knee.y() - rise * 0.42);
  curve.cubicTo(AtX(knee, pt.intercept, knee.x() + span * 0.3), QPointF(knee.x() + span * 0.55, end.y() - 1), end);
  return curve;
}

}  // namespace

QPointF CompressionPoint(const InterceptDiagramPoints& points) { return CompressionCurve(points).pointAtPercent(0.4); }

void PaintStageBlock(QPainter& p, const QRectF& area) {
  const double h = area.height();
  const double w = area.width();
  const QRectF box(area.left() + w * 0.36, area.top() + h * 0.12, w * 0.28, h * 0.76);
  p.setPen(QPen(kInk, 1.6));
  p.setBrush(QColor(251, 251, 243));
  p.drawRoundedRect(box, 3, 3);
  const double y = box.center().y();
  Arrow(p, QPointF(area.left() + 4, y), QPointF(box.left() - 1, y), 7);
  Arrow(p, QPointF(box.right() + 1, y), QPointF(area.right() - 4, y), 7);
  // The stage is an amplifier: a triangle inside the box.
  QPolygonF amp;
  amp << QPointF(box.left() + box.width() * 0.28, box.top() + box.height() * 0.22)
      << QPointF(box.left() + box.width() * 0.28, box.bottom() - box.height() * 0.22)
      << QPointF(box.right() - box.width() * 0.24, y);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(amp);
}

void PaintInterceptDiagram(QPainter& p, const QRectF& area, const InterceptDiagramPoints& pt) {
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF o = pt.origin;
  // Axes.
  p.setPen(QPen(kInk, 1.4));
  Arrow(p, QPointF(o.x(), area.bottom() - 4), QPointF(o.x(), area.top() + 4), 8);
  Arrow(p, QPointF(area.left() + 6, o.y()), QPointF(area.right() - 4, o.y()), 8);

  // Fundamental: solid from the left edge to the start of compression, then
  // its straight extension thin to the intercept point; the compressed
  // output bends away below it and levels off.
  const QPointF fStart = AtX(pt.tone, pt.intercept, o.x() - 4);
  const QPointF knee = Knee(pt);
  p.setPen(QPen(kFundamental, 2.0));
  p.drawLine(fStart, knee);
  p.setPen(QPen(kFundamental, 1.0, Qt::DashLine));
  p.drawLine(knee, pt.intercept);
  p.setPen(QPen(kFundamental, 2.0, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawPath(CompressionCurve(pt));
  p.setPen(Qt::NoPen);
  p.setBrush(kFundamental);
  p.drawEllipse(CompressionPoint(pt), 3.2, 3.2);

  // Third order: solid from the bottom edge up past the tone, thin to the
  // intercept point.
  const QPointF tStart = AtY(pt.product, pt.intercept, area.bottom() - 2);
  const QPointF tKnee = AtY(pt.product, pt.intercept, knee.y());
  p.setPen(QPen(kThirdOrder, 2.0));
  p.drawLine(tStart, tKnee);
  p.setPen(QPen(kThirdOrder, 1.0, Qt::DashLine));
  p.drawLine(tKnee, pt.intercept);

  // The intercept point.
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(pt.intercept, 4.0, 4.0);
}

void PaintGuideLine(QPainter& p, const QRectF& area, const QColor& colour) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(colour, 1, Qt::DotLine));
  if (area.width() >= area.height()) {
    const double y = area.center().y();
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  } else {
    const double x = area.center().x();
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
}

}  // namespace rafton::signal

#include "signal/ui_mixer_spur_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "library/constants.h"

namespace rafton::signal {

void PaintMixerSymbol(QPainter& p, const QRectF& area) {
  const QColor ink(31, 59, 87);
  const double w = area.width();
  const double h = area.height();
  const QPointF centre(area.left() + w * 0.5, area.top() + h * 0.3);
  const double r = std::min(w, h) * 0.17;
  p.setPen(QPen(ink, 1.8));
  p.setBrush(QColor(251, 251, 243));
  p.drawEllipse(centre, r, r);
  // The cross inside the circle.
  const double d = r * std::sqrt(0.5);
  p.drawLine(centre + QPointF(-d, -d), centre + QPointF(d, d));
  p.drawLine(centre + QPointF(-d, d), centre + QPointF(d, -d));
  // RF in on the left, IF out on the right.
  p.drawLine(QPointF(area.left() + 4, centre.y()), centre - QPointF(r, 0));
  p.drawLine(centre + QPointF(r, 0), QPointF(area.right() - 4, centre.y()));
  // The LO source below, joined to the bottom of the circle.
  const QPointF lo(centre.x(), area.top() + h * 0.74);
  const double lr = r * 0.8;
  p.drawLine(centre + QPointF(0, r), lo - QPointF(0, lr));
  p.drawEllipse(lo, lr, lr);
  QPainterPath wave;
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    const QPointF pt(lo.x() - lr * 0.7 + t * lr * 1.4, lo.y() - std::sin(t * 2 * kPi) * lr * 0.4);
    if (i == 0) wave.moveTo(pt);
    else wave.lineTo(pt);
  }
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

}  // namespace rafton::signal

/*
 * Paints the rods, plates and dimension marks of the line pictures straight onto the caller's
 * painter. A picture starts with BeginPicture, whose font and arrow size then go to Dimension and
 * EpsilonR, and ends with the caller's own restore. The drawing calls in between save and restore
 * the painter themselves. Later pieces cover earlier ones, so the caller draws from back to front.
 */
#include "lines/ui_oblique_drawing.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace rafton::lines::oblique {

namespace {

QPointF Unit(QPointF d) {
  // A zero vector comes back as zero instead of dividing by zero.
  const double len = std::max(1e-9, std::hypot(d.x(), d.y()));
  return d / len;
}

// Leaves its pen and brush set, so the caller saves and restores around it. Tip (10, 0), from (0,
// 0) and size 5 give the corners (10, 0), (5, 2.25) and (5, -2.25).
void ArrowHead(QPainter& p, QPointF tip, QPointF from, double size) {
  const QPointF u = Unit(tip - from);
  const QPointF n(-u.y(), u.x());
  const QPolygonF head{tip, tip - u * size + n * (size * 0.45), tip - u * size - n * (size * 0.45)};
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(head);
}

QColor Lighter(const QColor& c, int percent, int alpha) {
  QColor out = c.lighter(percent);
  out.setAlpha(alpha);
  return out;
}

}  // namespace

Scale BeginPicture(QPainter& p, const QRectF& frame) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  // A frame 180 high gives 9 point letters and arrow heads 5 long; the limits hold both within a
  // readable range.
  font.setPointSizeF(std::clamp(frame.height() / 20.0, 7.0, 11.0));
  p.setFont(font);
  return {font, std::clamp(frame.height() / 36.0, 4.0, 8.0)};
}

QPointF UpLeft(QPointF depth) {
  const double len = std::hypot(depth.x(), depth.y());
  // Depth (30, -40) gives (-0.8, -0.6), up and left because y grows downward; depth must not be
  // zero.
  return QPointF(depth.y() / len, -depth.x() / len);
}

QRect BoxAt(QPointF centre) {
  constexpr int kWidth = 56;
  constexpr int kHeight = 22;
  return QRect(static_cast<int>(std::lround(centre.x() - kWidth / 2.0)),
               static_cast<int>(std::lround(centre.y() - kHeight / 2.0)), kWidth, kHeight);
}

void Rod(QPainter& p, QPointF front, double r, QPointF depth, const QColor& metal) {
  p.save();
  const QPointF back = front + depth;
  const QPointF u = Unit(depth);
  const QPointF n(-u.y(), u.x());
  // Shading across the rod: light along its upper side, dark below.
  QLinearGradient shade(front + n * r, front - n * r);
  shade.setColorAt(0.0, metal.darker(150));
  shade.setColorAt(0.35, metal.lighter(135));
  shade.setColorAt(1.0, metal.darker(170));
  p.setPen(QPen(metal.darker(200), 1));
  p.setBrush(metal.darker(120));
  p.drawEllipse(back, r, r);
  // With a pen the outline would also run across the rod at both ends, so the two long sides are
  // drawn separately below.
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawPolygon(QPolygonF{front + n * r, back + n * r, back - n * r, front - n * r});
  p.setPen(QPen(metal.darker(200), 1));
  p.drawLine(front + n * r, back + n * r);
  p.drawLine(front - n * r, back - n * r);
  // The cut end at the front.
  QLinearGradient face(front - QPointF(r, r), front + QPointF(r, r));
  face.setColorAt(0.0, metal.lighter(125));
  face.setColorAt(1.0, metal.darker(115));
  p.setBrush(face);
  p.drawEllipse(front, r, r);
  p.restore();
}

void Plate(QPainter& p, double left, double right, double y, double t, QPointF depth, const QColor& metal,
           int alpha) {
  p.save();
  // The outline keeps an alpha of at least 160, so edges still show when the faces are fainter.
  p.setPen(QPen(Lighter(metal.darker(170), 100, std::max(alpha, 160)), 1));
  const QPolygonF top{QPointF(left, y), QPointF(right, y), QPointF(right, y) + depth, QPointF(left, y) + depth};
  QLinearGradient g(QPointF(left, y), QPointF(left, y) + depth);
  g.setColorAt(0.0, Lighter(metal, 120, alpha));
  g.setColorAt(1.0, Lighter(metal, 165, alpha));
  p.setBrush(g);
  p.drawPolygon(top);
  // The front face and the right-hand end face.
  p.setBrush(Lighter(metal.darker(115), 100, alpha));
  p.drawRect(QRectF(left, y, right - left, t));
  p.setBrush(Lighter(metal.darker(140), 100, alpha));
  p.drawPolygon(QPolygonF{QPointF(right, y), QPointF(right, y) + depth, QPointF(right, y + t) + depth,
                          QPointF(right, y + t)});
  p.restore();
}

void Dimension(QPainter& p, QPointF a, QPointF b, const QString& letter, QPointF labelAt, double arrow,
               const QFont& base) {
  p.save();
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(a, b);
  ArrowHead(p, a, b, arrow);
  ArrowHead(p, b, a, arrow);
  QFont font = base;
  font.setBold(true);
  p.setFont(font);
  // ArrowHead has left the painter without a pen, and text needs one to show.
  p.setPen(kInk);
  p.drawText(QRectF(labelAt.x() - 30, labelAt.y() - 10, 60, 20), Qt::AlignCenter, letter);
  p.restore();
}

void Extension(QPainter& p, QPointF a, QPointF b) {
  p.save();
  p.setPen(QPen(kInk, 0.8, Qt::DashLine));
  p.drawLine(a, b);
  p.restore();
}

void EpsilonR(QPainter& p, QPointF at, const QFont& base) {
  p.save();
  QFont font = base;
  font.setBold(false);
  font.setItalic(true);
  font.setPointSizeF(font.pointSizeF() * 1.25);
  p.setFont(font);
  p.setPen(kInk);
  const QString eps = QString::fromUtf8("\u03B5");
  const QFontMetricsF fm(font);
  const double w = fm.horizontalAdvance(eps);
  // The epsilon ends at at.x and the r starts one pixel further right, its baseline 4 pixels
  // lower, so the pair meets at the point.
  p.drawText(QPointF(at.x() - w, at.y() + fm.ascent() / 2 - 2), eps);
  QFont sub = font;
  sub.setPointSizeF(font.pointSizeF() * 0.7);
  p.setFont(sub);
  p.drawText(QPointF(at.x() + 1, at.y() + fm.ascent() / 2 + 2), "r");
  p.restore();
}

}  // namespace rafton::lines::oblique

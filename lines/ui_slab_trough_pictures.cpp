#include "lines/ui_slab_trough_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "lines/ui_oblique_drawing.h"

namespace rafton::lines {

namespace {

using namespace oblique;

struct Scale {
  QFont font;
  double arrow;
};

Scale Begin(QPainter& p, const QRectF& frame) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPointSizeF(std::clamp(frame.height() / 20.0, 7.0, 11.0));
  p.setFont(font);
  return {font, std::clamp(frame.height() / 36.0, 4.0, 8.0)};
}

// L along the line, parallel to the depth vector and offset up and to the
// left of the edge that starts at from.
void LengthMark(QPainter& p, QPointF from, QPointF depth, double offset, const Scale& s) {
  const double len = std::hypot(depth.x(), depth.y());
  const QPointF up(depth.y() / len, -depth.x() / len);  // perpendicular, pointing up-left
  const QPointF a = from + up * offset;
  const QPointF b = a + depth;
  Extension(p, from, a + up * 4);
  Extension(p, from + depth, b + up * 4);
  Dimension(p, a, b, "L", (a + b) / 2 + up * 12, s.arrow, s.font);
}

}  // namespace

void PaintSlabLine(QPainter& p, const QRectF& f) {
  const Scale s = Begin(p, f);
  const double w = f.width(), h = f.height();
  // A shallow view, so that the rod stays in sight between the planes.
  const QPointF depth(w * 0.30, -h * 0.13);
  const double x0 = f.left() + w * 0.14, x1 = x0 + w * 0.50;
  const double t = h * 0.05;
  const double gap = h * 0.46;                 // D1 between the inner faces of the planes
  const double bottom = f.top() + h * 0.84;    // upper face of the lower plane
  const double upper = bottom - gap;           // lower face of the upper plane
  const QPointF rod((x0 + x1) / 2, bottom - gap / 2);
  const double r = gap * 0.43 / 2;

  Plate(p, x0, x1, bottom, t, depth, kPlateMetal);
  Rod(p, rod, r, depth, kRodMetal);
  // The upper plane is drawn see-through so that the rod shows under it.
  Plate(p, x0, x1, upper - t, t, depth, kPlateMetal, 190);

  EpsilonR(p, QPointF(x1 - w * 0.08, bottom - gap * 0.2), s.font);

  // D2 across the rod's end, at the left.
  const double d2x = x0 + w * 0.035;
  Extension(p, rod + QPointF(0, -r), QPointF(d2x - 4, rod.y() - r));
  Extension(p, rod + QPointF(0, r), QPointF(d2x - 4, rod.y() + r));
  Dimension(p, QPointF(d2x, rod.y() - r), QPointF(d2x, rod.y() + r), "D2", QPointF(x0 - w * 0.06, rod.y()), s.arrow,
            s.font);

  // D1 between the planes, at the right.
  const double d1x = x1 + w * 0.05;
  Extension(p, QPointF(x1, bottom), QPointF(d1x + 4, bottom));
  Extension(p, QPointF(x1, upper), QPointF(d1x + 4, upper));
  Dimension(p, QPointF(d1x, upper), QPointF(d1x, bottom), "D1", QPointF(d1x + w * 0.065, (upper + bottom) / 2),
            s.arrow, s.font);

  LengthMark(p, QPointF(x0, upper - t), depth, h * 0.06, s);
  p.restore();
}

void PaintTroughLine(QPainter& p, const QRectF& f) {
  const Scale s = Begin(p, f);
  const double w = f.width(), h = f.height();
  const QPointF depth(w * 0.24, -h * 0.22);
  const double wall = w * 0.035;
  const double innerLeft = f.left() + w * 0.18;
  const double width = w * 0.40;  // D1, between the inner faces of the walls
  const double innerRight = innerLeft + width;
  const double floor = f.top() + h * 0.76;   // upper face of the bottom
  const double rim = floor - h * 0.42;       // upper edge of the walls
  const double base = floor + h * 0.05;      // underside of the trough
  const QPointF rod((innerLeft + innerRight) / 2, floor - (floor - rim) * 0.50);
  const double r = width * 0.43 / 2;
  const QColor metal = kRodMetal.darker(112);
  const QColor centre = kCopper;

  p.save();
  p.setPen(QPen(metal.darker(190), 1));
  // The far side first: the inner face of the left wall and the floor.
  p.setBrush(metal.lighter(118));
  p.drawPolygon(QPolygonF{QPointF(innerLeft, rim), QPointF(innerLeft, rim) + depth, QPointF(innerLeft, floor) + depth,
                          QPointF(innerLeft, floor)});
  p.setBrush(metal.lighter(135));
  p.drawPolygon(QPolygonF{QPointF(innerLeft, floor), QPointF(innerRight, floor), QPointF(innerRight, floor) + depth,
                          QPointF(innerLeft, floor) + depth});
  p.restore();

  Rod(p, rod, r, depth, centre);

  p.save();
  p.setPen(QPen(metal.darker(190), 1));
  // The right wall, see-through so that the conductor shows behind it: its
  // top, its outer face and the trough's outer right face.
  QColor seeThrough = metal;
  seeThrough.setAlpha(150);
  p.setBrush(seeThrough.lighter(125));
  p.drawPolygon(QPolygonF{QPointF(innerRight, rim), QPointF(innerRight + wall, rim),
                          QPointF(innerRight + wall, rim) + depth, QPointF(innerRight, rim) + depth});
  p.setBrush(seeThrough.darker(120));
  p.drawPolygon(QPolygonF{QPointF(innerRight + wall, rim), QPointF(innerRight + wall, rim) + depth,
                          QPointF(innerRight + wall, base) + depth, QPointF(innerRight + wall, base)});
  // The top of the left wall.
  p.setBrush(metal.lighter(125));
  p.drawPolygon(QPolygonF{QPointF(innerLeft - wall, rim), QPointF(innerLeft, rim), QPointF(innerLeft, rim) + depth,
                          QPointF(innerLeft - wall, rim) + depth});
  // The U of the cut end at the front.
  p.setBrush(metal);
  p.drawPolygon(QPolygonF{QPointF(innerLeft - wall, rim), QPointF(innerLeft, rim), QPointF(innerLeft, floor),
                          QPointF(innerRight, floor), QPointF(innerRight, rim), QPointF(innerRight + wall, rim),
                          QPointF(innerRight + wall, base), QPointF(innerLeft - wall, base)});
  p.restore();

  EpsilonR(p, QPointF(innerRight - w * 0.045, floor - h * 0.05), s.font);

  // D2 across the conductor's end, at the left inside the trough.
  const double d2x = innerLeft + (rod.x() - r - innerLeft) * 0.45;
  Extension(p, rod + QPointF(0, -r), QPointF(d2x - 4, rod.y() - r));
  Extension(p, rod + QPointF(0, r), QPointF(d2x - 4, rod.y() + r));
  Dimension(p, QPointF(d2x, rod.y() - r), QPointF(d2x, rod.y() + r), "D2", QPointF(innerLeft - wall - w * 0.06, rod.y()),
            s.arrow, s.font);

  // D1 across the trough, under it.
  const double d1y = base + h * 0.08;
  Extension(p, QPointF(innerLeft, floor), QPointF(innerLeft, d1y + 4));
  Extension(p, QPointF(innerRight, floor), QPointF(innerRight, d1y + 4));
  Dimension(p, QPointF(innerLeft, d1y), QPointF(innerRight, d1y), "D1", QPointF(innerRight + w * 0.05, d1y), s.arrow,
            s.font);

  LengthMark(p, QPointF(innerLeft - wall, rim), depth, h * 0.06, s);
  p.restore();
}

}  // namespace rafton::lines

#include "lines/ui_slab_trough_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace rafton::lines {

namespace {

// The L mark along the line, parallel to the depth vector, offset up and to
// the left of the edge that starts at from: its two ends.
struct LengthLine {
  QPointF a, b;
};

LengthLine LengthAt(QPointF from, QPointF depth, double offset) {
  const QPointF a = from + oblique::UpLeft(depth) * offset;
  return {a, a + depth};
}

void LengthMark(QPainter& p, QPointF from, QPointF depth, double offset, const oblique::Scale& s) {
  const QPointF up = oblique::UpLeft(depth);
  const LengthLine l = LengthAt(from, depth, offset);
  oblique::Extension(p, from, l.a + up * 4);
  oblique::Extension(p, from + depth, l.b + up * 4);
  oblique::Dimension(p, l.a, l.b, "L", (l.a + l.b) / 2 + up * 12, s.arrow, s.font);
}

// The L box beyond its letter, clear of the mark's line.
QRect LengthBox(QPointF from, QPointF depth, double offset) {
  const LengthLine l = LengthAt(from, depth, offset);
  return oblique::BoxAt((l.a + l.b) / 2 + oblique::UpLeft(depth) * 38);
}

// The slab line: two planes D1 apart, the rod of diameter D2 midway between
// them, seen along the line in a shallow view so that the rod's far end
// stays between the planes and clear of the D1 mark.
struct Slab {
  QPointF depth;
  double x0, x1, t, gap, bottom, upper;
  QPointF rod;
  double r;
  double d2x, d1x;
};

Slab SlabOf(const QRectF& f) {
  Slab g;
  const double w = f.width(), h = f.height();
  g.depth = QPointF(w * 0.18, -h * 0.13);
  g.x0 = f.left() + w * 0.20;
  g.x1 = f.left() + w * 0.64;
  g.t = h * 0.045;
  g.gap = h * 0.44;                  // D1 between the inner faces of the planes
  g.bottom = f.top() + h * 0.86;     // upper face of the lower plane
  g.upper = g.bottom - g.gap;        // lower face of the upper plane
  g.rod = QPointF((g.x0 + g.x1) / 2, g.bottom - g.gap / 2);
  g.r = g.gap * 0.43 / 2;
  g.d2x = g.x0 - w * 0.03;
  g.d1x = g.x1 + w * 0.05;
  return g;
}

// The trough line: a rectangular trough of inner width D1, open at the top,
// the centre conductor of diameter D2 halfway up inside it.
struct Trough {
  QPointF depth;
  double wall, innerLeft, innerRight, floor, rim, base;
  QPointF rod;
  double r;
  double d2x, d1y;
};

Trough TroughOf(const QRectF& f) {
  Trough g;
  const double w = f.width(), h = f.height();
  g.depth = QPointF(w * 0.16, -h * 0.16);
  g.wall = w * 0.035;
  g.innerLeft = f.left() + w * 0.24;
  g.innerRight = g.innerLeft + w * 0.40;
  g.floor = f.top() + h * 0.74;  // upper face of the bottom
  g.rim = g.floor - h * 0.44;    // upper edge of the walls
  g.base = g.floor + h * 0.05;   // underside of the trough
  g.rod = QPointF((g.innerLeft + g.innerRight) / 2, (g.floor + g.rim) / 2);
  g.r = (g.innerRight - g.innerLeft) * 0.43 / 2;
  g.d2x = g.innerLeft - g.wall - w * 0.025;
  g.d1y = g.base + h * 0.08;
  return g;
}

// A box beside a vertical mark at x, on its left or right, with the mark's
// letter over the box.
QPointF BesideVertical(double x, double y, bool left) { return QPointF(left ? x - 34 : x + 34, y); }

}  // namespace

PictureBoxes SlabLineBoxes(const QRectF& f) {
  const Slab g = SlabOf(f);
  return {oblique::BoxAt(BesideVertical(g.d1x, g.rod.y(), false)), oblique::BoxAt(BesideVertical(g.d2x, g.rod.y(), true)),
          LengthBox(QPointF(g.x0, g.upper - g.t), g.depth, f.height() * 0.06)};
}

void PaintSlabLine(QPainter& p, const QRectF& f) {
  const oblique::Scale s = oblique::BeginPicture(p, f);
  const Slab g = SlabOf(f);

  oblique::Plate(p, g.x0, g.x1, g.bottom, g.t, g.depth, oblique::kPlateMetal);
  oblique::Rod(p, g.rod, g.r, g.depth, oblique::kRodMetal);
  // The upper plane is drawn see-through so that the rod shows under it.
  oblique::Plate(p, g.x0, g.x1, g.upper - g.t, g.t, g.depth, oblique::kPlateMetal, 190);

  oblique::EpsilonR(p, QPointF(g.x0 + f.width() * 0.08, g.upper + g.gap * 0.2), s.font);

  // D2 across the rod's end, at the left; its box left of the mark.
  const QPointF d2Box = BesideVertical(g.d2x, g.rod.y(), true);
  oblique::Extension(p, g.rod + QPointF(0, -g.r), QPointF(g.d2x - 4, g.rod.y() - g.r));
  oblique::Extension(p, g.rod + QPointF(0, g.r), QPointF(g.d2x - 4, g.rod.y() + g.r));
  oblique::Dimension(p, QPointF(g.d2x, g.rod.y() - g.r), QPointF(g.d2x, g.rod.y() + g.r), "D2", d2Box - QPointF(0, 22),
            s.arrow, s.font);

  // D1 between the planes at the front, at the right; its box right of it.
  const QPointF d1Box = BesideVertical(g.d1x, g.rod.y(), false);
  oblique::Extension(p, QPointF(g.x1, g.bottom), QPointF(g.d1x + 4, g.bottom));
  oblique::Extension(p, QPointF(g.x1, g.upper), QPointF(g.d1x + 4, g.upper));
  oblique::Dimension(p, QPointF(g.d1x, g.upper), QPointF(g.d1x, g.bottom), "D1", d1Box - QPointF(0, 22), s.arrow, s.font);

  LengthMark(p, QPointF(g.x0, g.upper - g.t), g.depth, f.height() * 0.06, s);
  p.restore();
}

PictureBoxes TroughLineBoxes(const QRectF& f) {
  const Trough g = TroughOf(f);
  const double letterX = g.innerRight + f.width() * 0.045;
  return {oblique::BoxAt(QPointF(letterX + 14 + 28, g.d1y)), oblique::BoxAt(BesideVertical(g.d2x, g.rod.y(), true)),
          LengthBox(QPointF(g.innerLeft - g.wall, g.rim), g.depth, f.height() * 0.05)};
}

void PaintTroughLine(QPainter& p, const QRectF& f) {
  const oblique::Scale s = oblique::BeginPicture(p, f);
  const Trough g = TroughOf(f);
  const QPointF depth = g.depth;
  const double left = g.innerLeft, right = g.innerRight, wall = g.wall;
  const QColor metal = oblique::kRodMetal.darker(112);

  p.save();
  p.setPen(QPen(metal.darker(190), 1));
  // The far side first: the inner face of the left wall and the floor.
  p.setBrush(metal.lighter(118));
  p.drawPolygon(QPolygonF{QPointF(left, g.rim), QPointF(left, g.rim) + depth, QPointF(left, g.floor) + depth,
                          QPointF(left, g.floor)});
  p.setBrush(metal.lighter(135));
  p.drawPolygon(QPolygonF{QPointF(left, g.floor), QPointF(right, g.floor), QPointF(right, g.floor) + depth,
                          QPointF(left, g.floor) + depth});
  p.restore();

  // The conductor inside; the right wall in front of it hides what of it
  // lies behind the wall.
  oblique::Rod(p, g.rod, g.r, depth, oblique::kCopper);

  p.save();
  p.setPen(QPen(metal.darker(190), 1));
  // The right wall: its top and its outer face.
  p.setBrush(metal.lighter(125));
  p.drawPolygon(QPolygonF{QPointF(right, g.rim), QPointF(right + wall, g.rim), QPointF(right + wall, g.rim) + depth,
                          QPointF(right, g.rim) + depth});
  p.setBrush(metal.darker(120));
  p.drawPolygon(QPolygonF{QPointF(right + wall, g.rim), QPointF(right + wall, g.rim) + depth,
                          QPointF(right + wall, g.base) + depth, QPointF(right + wall, g.base)});
  // The top of the left wall.
  p.setBrush(metal.lighter(125));
  p.drawPolygon(QPolygonF{QPointF(left - wall, g.rim), QPointF(left, g.rim), QPointF(left, g.rim) + depth,
                          QPointF(left - wall, g.rim) + depth});
  // The U of the cut end at the front.
  p.setBrush(metal);
  p.drawPolygon(QPolygonF{QPointF(left - wall, g.rim), QPointF(left, g.rim), QPointF(left, g.floor),
                          QPointF(right, g.floor), QPointF(right, g.rim), QPointF(right + wall, g.rim),
                          QPointF(right + wall, g.base), QPointF(left - wall, g.base)});
  p.restore();

  oblique::EpsilonR(p, QPointF(right - f.width() * 0.045, g.floor - f.height() * 0.05), s.font);

  // D2 across the conductor's end, left of the trough; its box left of it.
  const QPointF d2Box = BesideVertical(g.d2x, g.rod.y(), true);
  oblique::Extension(p, g.rod + QPointF(0, -g.r), QPointF(g.d2x - 4, g.rod.y() - g.r));
  oblique::Extension(p, g.rod + QPointF(0, g.r), QPointF(g.d2x - 4, g.rod.y() + g.r));
  oblique::Dimension(p, QPointF(g.d2x, g.rod.y() - g.r), QPointF(g.d2x, g.rod.y() + g.r), "D2", d2Box - QPointF(0, 22),
            s.arrow, s.font);

  // D1 across the inside of the trough, under it; its box after the letter.
  oblique::Extension(p, QPointF(left, g.floor), QPointF(left, g.d1y + 4));
  oblique::Extension(p, QPointF(right, g.floor), QPointF(right, g.d1y + 4));
  oblique::Dimension(p, QPointF(left, g.d1y), QPointF(right, g.d1y), "D1", QPointF(right + f.width() * 0.045, g.d1y), s.arrow,
            s.font);

  LengthMark(p, QPointF(left - wall, g.rim), depth, f.height() * 0.05, s);
  p.restore();
}

}  // namespace rafton::lines

/*
 * Draws a schematic from a table of x positions and a picture width, and moves label boxes clear
 * of what stands in their row. BalunSolution picks the table; PaintBalunSchematic and
 * BalunSchematicParts both run DrawSchematic through a Pen, one with a painter and the other with
 * a box list. Pen and brush are shared state along that walk, so the order of calls decides how a
 * stroke looks. The two vertical symbols at the end bypass Pen and draw straight in the pixels of
 * their area.
 */
#include "signal/ui_balun_pictures.h"

#include <QPainter>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace rafton::signal {

namespace {

const QColor kWire(30, 34, 44);
const QColor kPart(20, 60, 130);
const QColor kStray(120, 120, 120);

// One drawing of a schematic in design twips, one scale for both directions
// (from the width): onto a painter, or as the boxes its strokes and texts
// cover (what the value texts must stay clear of), so that both come from
// the same strokes.
struct Pen {
  QPainter* p;                 // none: only the boxes are wanted
  std::vector<QRectF>* parts;  // none: only the picture is wanted
  // Used just to measure text; the painter writes with its own font, so both must be the same for
  // the boxes to match the picture.
  QFont font;
  double s;
  QPointF At(double x, double y) const { return {x * s, y * s}; }
  void Style(const QPen& pen) const {
    if (p) p->setPen(pen);
  }
  void Fill(const QBrush& brush) const {
    if (p) p->setBrush(brush);
  }
  // A stroke's box, one pixel wider on every side than its centre line.
  void Note(const QRectF& box) const {
    // A horizontal line from (10, 20) to (50, 20) has no height, and QRectF::intersects is false
    // for such a box; the margin makes it 9..51 by 19..21. Lines may also run backwards, hence
    // normalized().
    if (parts) parts->push_back(box.normalized().adjusted(-1.0, -1.0, 1.0, 1.0));
  }
  void Line(double x0, double y0, double x1, double y1) const {
    if (p) p->drawLine(At(x0, y0), At(x1, y1));
    Note(QRectF(At(x0, y0), At(x1, y1)));
  }
  // From here down the coordinates arrive already scaled through At, whereas Line scales its own.
  // Angles are in sixteenths of a degree. The box noted is that of the full ellipse, even when
  // half of it is drawn.
  void Arc(const QRectF& box, int startAngle, int spanAngle) const {
    if (p) p->drawArc(box, startAngle, spanAngle);
    Note(box);
  }
  void Ellipse(const QPointF& centre, double radius) const {
    if (p) p->drawEllipse(centre, radius, radius);
    Note(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
  }
  void Path(const QPainterPath& path) const {
    if (p) p->drawPath(path);
    Note(path.boundingRect());
  }
  void Rect(const QRectF& box) const {
    if (p) p->drawRect(box);
    Note(box);
  }
  void DrawText(const QRectF& box, int flags, const QString& text) const {
    if (p) p->drawText(box, flags, text);
    if (parts) parts->push_back(QFontMetricsF(font).boundingRect(box, flags, text));
  }
};

// A capacitor between two points of one vertical (or horizontal) line.
void Capacitor(const Pen& d, double x, double y0, double y1, bool vertical, double plate = 150, double gap = 60) {
  if (vertical) {
    const double m = (y0 + y1) / 2;
    d.Line(x, y0, x, m - gap / 2);
    d.Line(x, m + gap / 2, x, y1);
    d.Style(QPen(kPart, 2));
    d.Line(x - plate, m - gap / 2, x + plate, m - gap / 2);
    d.Line(x - plate, m + gap / 2, x + plate, m + gap / 2);
    // Capacitor, Inductor, Resistor and Text all hand back the wire pen, since most lines drawn
    // after them set no pen of their own.
    d.Style(QPen(kWire, 1.3));
  } else {
    // x, y0, y1 are here the line's y and the two ends' x.
    const double m = (y0 + y1) / 2;
    d.Line(y0, x, m - gap / 2, x);
    d.Line(m + gap / 2, x, y1, x);
    d.Style(QPen(kPart, 2));
    d.Line(m - gap / 2, x - plate, m - gap / 2, x + plate);
    d.Line(m + gap / 2, x - plate, m + gap / 2, x + plate);
    d.Style(QPen(kWire, 1.3));
  }
}

// A coil of four turns from a to b along one direction.
void Inductor(const Pen& d, double fixed, double a, double b, bool vertical, double length = 480) {
  const double m = (a + b) / 2;
  // The coil is centred and the leads take up the rest: 560 between the ends with a length of 360
  // leaves 100 on each side. A length above b - a would turn the leads back over the coil.
  const double c0 = m - length / 2;
  const double turn = length / 4;
  if (vertical) {
    d.Line(fixed, a, fixed, c0);
    d.Line(fixed, c0 + length, fixed, b);
  } else {
    d.Line(a, fixed, c0, fixed);
    d.Line(c0 + length, fixed, b, fixed);
  }
  d.Style(QPen(kPart, 2));
  d.Fill(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const double t = c0 + i * turn;
    QRectF arc = vertical ? QRectF(d.At(fixed - 0.45 * turn, t), d.At(fixed + 0.45 * turn, t + turn))
                          : QRectF(d.At(t, fixed - 0.45 * turn), d.At(t + turn, fixed + 0.45 * turn));
    if (vertical) {
      // From the top clockwise through the right side, so a vertical coil bulges right; the other
      // case runs counter-clockwise over the top and bulges up.
      d.Arc(arc, 90 * 16, -180 * 16);
    } else {
      d.Arc(arc, 0, 180 * 16);
    }
  }
  d.Style(QPen(kWire, 1.3));
}

void Resistor(const Pen& d, double fixed, double a, double b, bool vertical, double length = 420, double half = 70) {
  const double m = (a + b) / 2;
  const double r0 = m - length / 2;
  QPainterPath zig(vertical ? d.At(fixed, a) : d.At(a, fixed));
  auto to = [&](double along, double across) {
    zig.lineTo(vertical ? d.At(fixed + across, along) : d.At(along, fixed + across));
  };
  to(r0, 0);
  const int teeth = 6;
  // Each tooth peaks in the middle of its sixth: a length of 240 puts the peaks at 20, 60, 100 and
  // so on to 220, on alternating sides.
  for (int i = 0; i < teeth; ++i) to(r0 + length * (i + 0.5) / teeth, i % 2 == 0 ? half : -half);
  to(r0 + length, 0);
  to(b, 0);
  d.Fill(Qt::NoBrush);
  d.Style(QPen(kPart, 1.8));
  d.Path(zig);
  d.Style(QPen(kWire, 1.3));
}

void Ground(const Pen& d, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    const double half = 150 - 50 * i;
    d.Line(x - half, y + i * 50, x + half, y + i * 50);
  }
}

void Terminal(const Pen& d, double x, double y) {
  d.Fill(Qt::white);
  d.Ellipse(d.At(x, y), 45 * d.s);
}

void Dot(const Pen& d, double x, double y) {
  d.Fill(kWire);
  d.Ellipse(d.At(x, y), 30 * d.s);
}

void Text(const Pen& d, double x, double y, const QString& text, Qt::Alignment align = Qt::AlignCenter) {
  const QRectF box(d.At(x - 600, y - 150), d.At(x + 600, y + 150));
  QRectF r = box;
  if (align & Qt::AlignLeft) r.moveLeft(d.At(x, 0).x());
  if (align & Qt::AlignRight) r.moveRight(d.At(x, 0).x());
  d.Style(kWire);
  d.DrawText(r, static_cast<int>(align | Qt::AlignVCenter), text);
  d.Style(QPen(kWire, 1.3));
}

// The schematic's texts are sized with the picture.
QFont SchematicFont(QFont font, double scale) {
  // Never below 9 pixels, so in small pictures the text outgrows its share: scale 0.1 gives 19,
  // but 0.04 gives 7 and is raised to 9.
  font.setPixelSize(std::max(9, static_cast<int>(195 * scale)));
  return font;
}

void DrawSchematic(const Pen& d, const BalunSchematic& s) {
  d.Style(QPen(kWire, 1.3));
  const double yT = kBalunTopLine;
  const double yB = kBalunBottomLine;
  const double yMid = (yT + yB) / 2;
  const double shuntLength = 560;  // a shunt element from its line to its ground

  // Generator: source to ground, Rg in series to the feed node.
  const double srcX = s.feedX - 560;
  d.Line(s.feedX, yT, s.feedX, yB);
  Dot(d, s.feedX, yMid);
  Resistor(d, yMid, srcX, s.feedX, false, 240, 55);
  Text(d, (srcX + s.feedX) / 2, yMid - 190, "Rg");
  d.Line(srcX, yMid, srcX, yMid + 380);
  d.Fill(Qt::white);
  d.Style(QPen(kPart, 1.8));
  d.Ellipse(d.At(srcX, yMid + 560), 180 * d.s);
  QPainterPath wave(d.At(srcX - 110, yMid + 560));
  wave.cubicTo(d.At(srcX - 50, yMid + 440), d.At(srcX + 50, yMid + 680), d.At(srcX + 110, yMid + 560));
  d.Fill(Qt::NoBrush);
  d.Path(wave);
  d.Style(QPen(kWire, 1.3));
  d.Line(srcX, yMid + 740, srcX, yB + 520);
  Ground(d, srcX, yB + 520);

  // The -90 degree arm along the top line.
  const double lHalf = 300;
  d.Line(s.feedX, yT, s.seriesL1X - lHalf, yT);
  Inductor(d, yT, s.seriesL1X - lHalf, s.seriesL1X + lHalf, false, 2 * lHalf);
  d.Line(s.seriesL1X + lHalf, yT, s.terminalX, yT);
  auto shuntDown = [&](double x, double from, bool capacitor) {
    Dot(d, x, from);
    if (capacitor) {
      Capacitor(d, x, from, from + shuntLength, true, 120, 50);
    } else {
      Inductor(d, x, from, from + shuntLength, true, 360);
    }
    Ground(d, x, from + shuntLength);
  };
  if (s.sixElement) shuntDown(s.shuntC1X, yT, true);
  shuntDown(s.shuntC2X, yT, true);

  // The +90 degree arm along the bottom line.
  const double cHalf = 150;
  d.Line(s.feedX, yB, s.seriesC3X - cHalf, yB);
  Capacitor(d, yB, s.seriesC3X - cHalf, s.seriesC3X + cHalf, false, 120, 50);
  if (s.sixElement) {
    // L2 taps this wire, so its x has to lie between the two capacitors: 1750 to 2750 in the
    // six-element table, with L2 at 2250.
    d.Line(s.seriesC3X + cHalf, yB, s.seriesC4X - cHalf, yB);
    Capacitor(d, yB, s.seriesC4X - cHalf, s.seriesC4X + cHalf, false, 120, 50);
    d.Line(s.seriesC4X + cHalf, yB, s.terminalX, yB);
  } else {
    d.Line(s.seriesC3X + cHalf, yB, s.terminalX, yB);
  }
  shuntDown(s.shuntL2X, yB, false);

  // Across the port: the stray Cp (dashed), the resonating element's place.
  Dot(d, s.parasiticX, yT);
  Dot(d, s.parasiticX, yB);
  // Drawn stroke by stroke, because Capacitor sets its own pens and would lose the grey dashes.
  d.Style(QPen(kStray, 1.3, Qt::DashLine));
  d.Line(s.parasiticX, yT, s.parasiticX, yMid - 40);
  d.Line(s.parasiticX, yMid + 40, s.parasiticX, yB);
  d.Line(s.parasiticX - 80, yMid - 40, s.parasiticX + 80, yMid - 40);
  d.Line(s.parasiticX - 80, yMid + 40, s.parasiticX + 80, yMid + 40);
  d.Style(QPen(kWire, 1.3));
  Dot(d, s.resonantX, yT);
  Dot(d, s.resonantX, yB);

  // The balanced terminals, then the load in its parallel form.
  Terminal(d, s.terminalX, yT);
  Terminal(d, s.terminalX, yB);
  // With the top line at 105 the place above would be at -145, outside the picture, so the label
  // goes below at 335.
  Text(d, s.terminalX, yT - 250 < 0 ? yT + 230 : yT - 250, QString::fromUtf8("- 90\u00B0"));
  Text(d, s.terminalX, yB + 230, QString::fromUtf8("+ 90\u00B0"));
  const double loadEnd = s.rpX + 150;
  d.Line(s.terminalX + 45, yT, loadEnd, yT);
  d.Line(s.terminalX + 45, yB, loadEnd, yB);
  Dot(d, s.loadX, yT);
  Dot(d, s.loadX, yB);
  Resistor(d, s.rpX, yT, yB, true, 520, 70);
  Dot(d, s.rpX, yT);
  Dot(d, s.rpX, yB);

  // The same load in series form between its own terminals.
  const double t2 = s.rpX + 800;
  const double zX = t2 + 200;
  Terminal(d, t2, yT);
  Terminal(d, t2, yB);
  d.Line(t2 + 45, yT, zX, yT);
  d.Line(t2 + 45, yB, zX, yB);
  Resistor(d, zX, yT, yMid, true, 360, 60);
  d.Style(QPen(kPart, 1.8));
  d.Fill(Qt::white);
  d.Rect(QRectF(d.At(zX - 70, yMid + 130), d.At(zX + 70, yB - 130)));
  d.Style(QPen(kWire, 1.3));
  d.Line(zX, yMid, zX, yMid + 130);
  d.Line(zX, yB - 130, zX, yB);
  Text(d, zX + 90, yMid - 300, "R", Qt::AlignLeft);
  Text(d, zX + 90, yMid + 330, "jX", Qt::AlignLeft);
}

}  // namespace

const BalunSolutionPlace& BalunSolution(bool sixElement) {
  // Filled by position: a field added or moved in BalunSchematic shifts the meaning of these
  // numbers.
  static const BalunSolutionPlace six{600, 2925, 7860, 2325,
                                      {true, 1250, 2300, 1600, 3000, 1600, 2250, 2900, 4230, 4500, 5100, 5445, 6420}};
  // The two zeros are C1 and C4, which DrawSchematic does not read without sixElement.
  static const BalunSolutionPlace four{645, 6450, 7860, 2340,
                                       {false, 1300, 2300, 0, 2900, 2100, 2900, 0, 4330, 4620, 5200, 5565, 6540}};
  return sixElement ? six : four;
}

void PaintBalunSchematic(QPainter& p, const QRectF& area, const BalunSchematic& s) {
  p.save();
  p.translate(area.topLeft());
  // The area's height plays no part: 786 pixels of width give a scale of 0.1, and the strokes then
  // reach down about 209 pixels whatever height is given.
  const double scale = area.width() / kBalunSchematicWidth;
  // Set on the painter before the Pen copies it.
  p.setFont(SchematicFont(p.font(), scale));
  DrawSchematic(Pen{&p, nullptr, p.font(), scale}, s);
  p.restore();
}

std::vector<QRectF> BalunSchematicParts(const QRectF& area, const BalunSchematic& s, const QFont& font) {
  std::vector<QRectF> parts;
  const double scale = area.width() / kBalunSchematicWidth;
  DrawSchematic(Pen{nullptr, &parts, SchematicFont(font, scale), scale}, s);
  for (QRectF& part : parts) part.translate(area.topLeft());
  return parts;
}

QRectF PlaceClearInRow(const QRectF& box, const std::vector<QRectF>& obstacles, double left, double right,
                       double gap) {
  auto clearAt = [&](double x) {
    const QRectF moved(x, box.top(), box.width(), box.height());
    // Touching edges do not intersect, so a box exactly `gap` away counts as clear.
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRectF& o) {
      return moved.intersects(o.adjusted(-gap, -gap, gap, gap));
    });
  };
  // The places worth trying: its own, and just beside each obstacle in its row.
  std::vector<double> xs{box.left()};
  for (const QRectF& o : obstacles) {
    if (o.top() - gap >= box.bottom() || o.bottom() + gap <= box.top()) continue;
    xs.push_back(o.right() + gap);
    xs.push_back(o.left() - gap - box.width());
  }
  std::stable_sort(xs.begin(), xs.end(),
                   [&](double a, double b) { return std::abs(a - box.left()) < std::abs(b - box.left()); });
  for (double x : xs) {
    if (x >= left && x + box.width() <= right && clearAt(x)) return QRectF(x, box.top(), box.width(), box.height());
  }
  return box;
}

void PaintVerticalCapacitor(QPainter& p, const QRectF& area) {
  const double x = area.center().x();
  const double m = area.center().y();
  // At least 3 pixels, more than the 2.2 pixel plate pen, so the plates stay apart in areas under
  // 60 high.
  const double gap = std::max(3.0, area.height() * 0.05);
  p.setPen(QPen(kWire, 1.3));
  p.drawLine(QPointF(x, area.top()), QPointF(x, m - gap / 2));
  p.drawLine(QPointF(x, m + gap / 2), QPointF(x, area.bottom()));
  p.setPen(QPen(kPart, 2.2));
  const double half = area.width() * 0.45;
  p.drawLine(QPointF(x - half, m - gap / 2), QPointF(x + half, m - gap / 2));
  p.drawLine(QPointF(x - half, m + gap / 2), QPointF(x + half, m + gap / 2));
}

void PaintVerticalInductor(QPainter& p, const QRectF& area) {
  const double x = area.center().x();
  const double length = area.height() * 0.5;
  const double c0 = area.center().y() - length / 2;
  p.setPen(QPen(kWire, 1.3));
  p.drawLine(QPointF(x, area.top()), QPointF(x, c0));
  p.drawLine(QPointF(x, c0 + length), QPointF(x, area.bottom()));
  p.setPen(QPen(kPart, 2));
  p.setBrush(Qt::NoBrush);
  const double turn = length / 4;
  // In an area 80 high a turn is 10, so the coil bulges at most 6 pixels however wide the area is.
  const double r = std::min(area.width() * 0.45, turn * 0.6);
  for (int i = 0; i < 4; ++i) {
    p.drawArc(QRectF(x - r, c0 + i * turn, 2 * r, turn), 90 * 16, -180 * 16);
  }
}

}  // namespace rafton::signal

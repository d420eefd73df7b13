#include "bias/ui_bjt_feedback_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "bias/ui_bias_parts.h"

using rafton::bias::BiasInk;
using rafton::bias::BiasInkPen;

namespace {

const QColor kFeedbackPaper(252, 253, 254);
const QColor kFrame(170, 185, 200);
const QColor kEnvelope(120, 140, 160);

// Draws in fractions of the picture, so that each circuit reads as one list
// of parts whatever size the window gives it.
class Sketch {
 public:
  Sketch(QPainter& p, const QRectF& area) : p_(p), area_(area) {
    p_.fillRect(area_, kFeedbackPaper);
    p_.setPen(QPen(kFrame, 1));
    p_.drawRect(area_.adjusted(0.5, 0.5, -0.5, -0.5));
    p_.setPen(BiasInkPen());
  }

  QPointF At(double fx, double fy) const {
    return {area_.left() + fx * area_.width(), area_.top() + fy * area_.height()};
  }

  void Wire(double x0, double y0, double x1, double y1) { p_.drawLine(At(x0, y0), At(x1, y1)); }

  // A resistor between two points on one vertical or horizontal line: leads
  // and a zigzag body over the middle part from b0 to b1 (fractions along it).
  void Resistor(double x0, double y0, double x1, double y1, double b0 = 0.2, double b1 = 0.8) {
    const QPointF a = At(x0, y0), b = At(x1, y1);
    const QPointF s = a + (b - a) * b0, e = a + (b - a) * b1;
    p_.drawLine(a, s);
    p_.drawLine(e, b);
    const bool vertical = x0 == x1;
    QPainterPath zig;
    zig.moveTo(s);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
      const QPointF on = s + (e - s) * (static_cast<double>(i) / steps);
      const double off = i == steps ? 0.0 : ((i % 2) ? 6.0 : -6.0);
      zig.lineTo(vertical ? QPointF(on.x() + off, on.y()) : QPointF(on.x(), on.y() + off));
    }
    p_.drawPath(zig);
  }

  void Ground(double fx, double fy) { rafton::bias::PaintGround(p_, At(fx, fy), 0, 10, 3.5); }

  void Dot(double fx, double fy) {
    p_.setBrush(BiasInk());
    p_.drawEllipse(At(fx, fy), 2.5, 2.5);
    p_.setBrush(Qt::NoBrush);
  }

  // The supply terminal: an open circle with its lead down to the rail and an
  // arrow for the supply current.
  void Supply(double fx, double fy, double railY) {
    const QPointF t = At(fx, fy);
    p_.drawEllipse(t, 3.5, 3.5);
    const QPointF rail = At(fx, railY);
    p_.drawLine(t + QPointF(0, 3.5), rail);
    ArrowHead(QPointF(rail.x(), (t.y() + rail.y()) / 2 + 4), QPointF(rail.x(), t.y()));
  }

  // An NPN transistor with its base bar at barX, centred on baseY; collector
  // and emitter end at legX, legY above and below baseY.
  void Npn(double barX, double baseY, double legX, double legY) {
    const double h = area_.height();
    p_.setPen(BiasInkPen(2.6));
    p_.drawLine(At(barX, baseY - 0.09), At(barX, baseY + 0.09));
    p_.setPen(BiasInkPen());
    const QPointF cTop = At(barX, baseY - 0.04);
    const QPointF cEnd = At(legX, baseY - legY * 0.75);
    p_.drawLine(cTop, cEnd);
    p_.drawLine(cEnd, At(legX, baseY - legY));
    const QPointF eTop = At(barX, baseY + 0.04);
    const QPointF eEnd = At(legX, baseY + legY * 0.75);
    p_.drawLine(eTop, eEnd);
    ArrowHead(eTop + (eEnd - eTop) * 0.8, eTop);
    p_.drawLine(eEnd, At(legX, baseY + legY));
    p_.setPen(QPen(kEnvelope, 1));
    const QPointF c = At((barX + legX) / 2, baseY);
    p_.drawEllipse(QPointF(c.x() + 2, c.y()), (legX - barX) * area_.width() * 0.62, h * legY * 0.95);
    p_.setPen(BiasInkPen());
  }

  // The polarity of Vce beside the collector (top) and the emitter (bottom).
  void Polarity(double fx, double topY, double bottomY) {
    QFont f = p_.font();
    f.setPointSizeF(9);
    f.setBold(true);
    p_.setFont(f);
    const QPointF top = At(fx, topY), bottom = At(fx, bottomY);
    p_.drawText(QRectF(top.x() + 6, top.y() - 2, 14, 14), Qt::AlignCenter, "+");
    // The minus sits a little nearer the wire than the plus: the Vce caption
    // starts just right of it.
    p_.drawText(QRectF(bottom.x() + 3, bottom.y() - 12, 14, 14), Qt::AlignCenter, QString::fromUtf8("\u2212"));
  }

  // A current arrow along a wire, pointing from (x0, y0) to (x1, y1).
  void Flow(double x0, double y0, double x1, double y1) { ArrowHead(At(x1, y1), At(x0, y0)); }

 private:
  void ArrowHead(QPointF tip, QPointF from) { rafton::bias::PaintArrowHead(p_, tip, from, BiasInk()); }

  QPainter& p_;
  QRectF area_;
};

// A point of the picture in twips of the client area, for the boxes and
// labels that stand on the circuit.
QPoint Twips(const QRect& image, double fx, double fy) {
  return {image.x() + static_cast<int>(fx * image.width()), image.y() + static_cast<int>(fy * image.height())};
}

// --------------------------------------------------------- collector feedback
// RC from the supply to the collector, RB back from the collector to the base.

constexpr double kCfSupplyX = 0.72, kCfCollector = 0.46, kCfBase = 0.72, kCfBar = 0.56, kCfLoop = 0.14;

void PaintCollectorFeedback(QPainter& p, const QRectF& area) {
  Sketch s(p, area);
  s.Supply(kCfSupplyX, 0.05, 0.10);
  s.Resistor(kCfSupplyX, 0.10, kCfSupplyX, kCfCollector);
  s.Flow(kCfSupplyX, 0.36, kCfSupplyX, 0.41);
  s.Dot(kCfSupplyX, kCfCollector);
  // RB: from the collector node to the left, down and into the base.
  s.Resistor(kCfSupplyX, kCfCollector, kCfLoop, kCfCollector, 0.25, 0.72);
  s.Wire(kCfLoop, kCfCollector, kCfLoop, kCfBase);
  s.Wire(kCfLoop, kCfBase, kCfBar, kCfBase);
  s.Flow(kCfLoop + 0.12, kCfBase, kCfBar - 0.08, kCfBase);
  s.Npn(kCfBar, kCfBase, kCfSupplyX, 0.14);
  s.Wire(kCfSupplyX, kCfBase - 0.14, kCfSupplyX, kCfCollector);
  s.Wire(kCfSupplyX, kCfBase + 0.14, kCfSupplyX, 0.92);
  s.Ground(kCfSupplyX, 0.92);
  s.Polarity(kCfSupplyX, kCfBase - 0.12, kCfBase + 0.14);
}

// ------------------------------------- voltage feedback, constant current
// RC from the supply to the collector; the divider RB1 over RB2 from the
// collector to ground; RB from the tap to the base.
//
// ---------------------------------------------------------- voltage feedback
// RC from the supply to the collector, RB1 from the collector to the base,
// RB2 from the base to ground: the same circuit with the tap wired straight
// to the base.

constexpr double kCsSupplyX = 0.80, kCsCollector = 0.40, kCsBase = 0.66, kCsBar = 0.68, kCsDivider = 0.36;

void PaintCollectorDivider(QPainter& p, const QRectF& area, bool rbToBase) {
  Sketch s(p, area);
  s.Supply(kCsSupplyX, 0.04, 0.08);
  s.Resistor(kCsSupplyX, 0.08, kCsSupplyX, kCsCollector);
  s.Flow(kCsSupplyX, 0.31, kCsSupplyX, 0.36);
  s.Dot(kCsSupplyX, kCsCollector);
  s.Wire(kCsSupplyX, kCsCollector, kCsDivider, kCsCollector);
  s.Resistor(kCsDivider, kCsCollector, kCsDivider, kCsBase);
  s.Dot(kCsDivider, kCsBase);
  s.Resistor(kCsDivider, kCsBase, kCsDivider, 0.92);
  s.Ground(kCsDivider, 0.92);
  if (rbToBase) {
    s.Resistor(kCsDivider, kCsBase, kCsBar, kCsBase, 0.25, 0.7);
  } else {
    s.Wire(kCsDivider, kCsBase, kCsBar, kCsBase);
    s.Flow(kCsDivider + 0.12, kCsBase, kCsBar - 0.08, kCsBase);
  }
  s.Npn(kCsBar, kCsBase, kCsSupplyX, 0.13);
  s.Wire(kCsSupplyX, kCsBase - 0.13, kCsSupplyX, kCsCollector);
  s.Wire(kCsSupplyX, kCsBase + 0.13, kCsSupplyX, 0.92);
  s.Ground(kCsSupplyX, 0.92);
  s.Polarity(kCsSupplyX, kCsBase - 0.11, kCsBase + 0.13);
}

void PaintVfbCurrentSource(QPainter& p, const QRectF& area) { PaintCollectorDivider(p, area, true); }

void PaintVoltageFeedback(QPainter& p, const QRectF& area) { PaintCollectorDivider(p, area, false); }

// ---------------------------------------------------------- emitter feedback
// The collector at the supply, RE from the emitter to ground, the divider RB1
// over RB2 from the supply to ground with its tap at the base.

constexpr double kEfSupplyX = 0.78, kEfRail = 0.22, kEfBase = 0.58, kEfBar = 0.64, kEfDivider = 0.34;
constexpr double kEfLeg = 0.12;

void PaintEmitterFeedback(QPainter& p, const QRectF& area) {
  Sketch s(p, area);
  s.Supply(kEfSupplyX, 0.06, kEfRail);
  s.Wire(kEfDivider, kEfRail, kEfSupplyX, kEfRail);
  s.Dot(kEfSupplyX, kEfRail);
  s.Wire(kEfSupplyX, kEfRail, kEfSupplyX, kEfBase - kEfLeg);
  s.Flow(kEfSupplyX, 0.33, kEfSupplyX, 0.39);
  s.Resistor(kEfDivider, kEfRail, kEfDivider, kEfBase);
  s.Dot(kEfDivider, kEfBase);
  s.Resistor(kEfDivider, kEfBase, kEfDivider, 0.93);
  s.Ground(kEfDivider, 0.93);
  s.Wire(kEfDivider, kEfBase, kEfBar, kEfBase);
  s.Flow(kEfDivider + 0.12, kEfBase, kEfBar - 0.08, kEfBase);
  s.Npn(kEfBar, kEfBase, kEfSupplyX, kEfLeg);
  s.Resistor(kEfSupplyX, kEfBase + kEfLeg, kEfSupplyX, 0.93, 0.15, 0.85);
  s.Ground(kEfSupplyX, 0.93);
  s.Polarity(kEfSupplyX, kEfBase - 0.10, kEfBase + kEfLeg);
}

}  // namespace

// The boxes and labels stand on the circuit: the resistor values beside
// their resistors (the divider's to its left), Vcc before the supply
// terminal and Icc after it, Ic by the collector and Vce between collector
// and emitter. Each value label has its caption 540 twips in front of it.

const BjtSchematic& CollectorFeedbackSchematic() {
  static const BjtSchematic schematic = [] {
    const QRect image = BjtWindowRowOf(2).image;
    BjtSchematic s;
    s.paint = PaintCollectorFeedback;
    // Vcc and Icc above the picture, over the supply terminal.
    s.vcc = Twips(image, kCfSupplyX, 0.0) + QPoint(-1180, -520);
    s.icc = Twips(image, kCfSupplyX, 0.0) + QPoint(700, -520);
    s.resistors = {Twips(image, 0.36, kCfCollector) + QPoint(0, -600),  // RB, above its body
                   Twips(image, kCfSupplyX, 0.24) + QPoint(620, 0)};   // RC
    s.ic = Twips(image, kCfSupplyX, kCfCollector) + QPoint(620, 120);
    s.vce = Twips(image, kCfSupplyX, kCfBase) + QPoint(620, 180);
    return s;
  }();
  return schematic;
}

namespace {

// The two divider networks share their layout: RB1 and RB2 to the left of
// the divider, RC to the right of its resistor.
BjtSchematic DividerLayout(int window) {
  const QRect image = BjtWindowRowOf(window).image;
  BjtSchematic s;
  // Vcc and Icc above the picture, over the supply terminal.
  s.vcc = Twips(image, kCsSupplyX, 0.0) + QPoint(-1180, -520);
  s.icc = Twips(image, kCsSupplyX, 0.0) + QPoint(700, -520);
  const QPoint rb1 = Twips(image, kCsDivider, 0.49) + QPoint(-920, 0);
  const QPoint rb2 = Twips(image, kCsDivider, 0.75) + QPoint(-920, 0);
  const QPoint rc = Twips(image, kCsSupplyX, 0.20) + QPoint(620, 0);
  if (window == 3) {
    const QPoint rb = Twips(image, 0.50, kCsBase) + QPoint(0, 260);  // below its body
    s.resistors = {rb, rb1, rb2, rc};
  } else {
    s.resistors = {rb1, rb2, rc};
  }
  s.ic = Twips(image, kCsSupplyX, kCsCollector) + QPoint(620, 60);
  s.vce = Twips(image, kCsSupplyX, kCsBase) + QPoint(620, 200);
  return s;
}

}  // namespace

const BjtSchematic& VfbCurrentSourceSchematic() {
  static const BjtSchematic schematic = [] {
    BjtSchematic s = DividerLayout(3);
    s.paint = PaintVfbCurrentSource;
    return s;
  }();
  return schematic;
}

const BjtSchematic& VoltageFeedbackSchematic() {
  static const BjtSchematic schematic = [] {
    BjtSchematic s = DividerLayout(4);
    s.paint = PaintVoltageFeedback;
    return s;
  }();
  return schematic;
}

const BjtSchematic& EmitterFeedbackSchematic() {
  static const BjtSchematic schematic = [] {
    const QRect image = BjtWindowRowOf(5).image;
    BjtSchematic s;
    s.paint = PaintEmitterFeedback;
    s.vcc = Twips(image, kEfSupplyX, 0.0) + QPoint(-1180, 30);
    s.icc = Twips(image, kEfSupplyX, 0.0) + QPoint(700, 30);
    s.resistors = {Twips(image, kEfSupplyX, 0.78) + QPoint(620, 0),   // RE
                   Twips(image, kEfDivider, 0.37) + QPoint(-920, 0),  // RB1
                   Twips(image, kEfDivider, 0.73) + QPoint(-920, 0)}; // RB2
    s.ic = Twips(image, kEfSupplyX, 0.32) + QPoint(620, 0);
    s.vce = Twips(image, kEfSupplyX, kEfBase) + QPoint(620, -60);
    return s;
  }();
  return schematic;
}

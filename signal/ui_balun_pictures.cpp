#include "signal/ui_balun_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace rafton::signal {

namespace {

const QColor kWire(30, 34, 44);
const QColor kPart(20, 60, 130);
const QColor kStray(120, 120, 120);

// Drawing in design twips: one scale for both directions, from the width.
struct Pen {
  QPainter& p;
  double s;
  QPointF At(double x, double y) const { return {x * s, y * s}; }
  void Line(double x0, double y0, double x1, double y1) const { p.drawLine(At(x0, y0), At(x1, y1)); }
};

// A capacitor between two points of one vertical (or horizontal) line.
void Capacitor(const Pen& d, double x, double y0, double y1, bool vertical, double plate = 150, double gap = 60) {
  if (vertical) {
    const double m = (y0 + y1) / 2;
    d.Line(x, y0, x, m - gap / 2);
    d.Line(x, m + gap / 2, x, y1);
    d.p.setPen(QPen(kPart, 2));
    d.Line(x - plate, m - gap / 2, x + plate, m - gap / 2);
    d.Line(x - plate, m + gap / 2, x + plate, m + gap / 2);
    d.p.setPen(QPen(kWire, 1.3));
  } else {
    // x, y0, y1 are here the line's y and the two ends' x.
    const double m = (y0 + y1) / 2;
    d.Line(y0, x, m - gap / 2, x);
    d.Line(m + gap / 2, x, y1, x);
    d.p.setPen(QPen(kPart, 2));
    d.Line(m - gap / 2, x - plate, m - gap / 2, x + plate);
    d.Line(m + gap / 2, x - plate, m + gap / 2, x + plate);
    d.p.setPen(QPen(kWire, 1.3));
  }
}

// A coil of four turns from a to b along one direction.
void Inductor(const Pen& d, double fixed, double a, double b, bool vertical, double length = 480) {
  const double m = (a + b) / 2;
  const double c0 = m - length / 2;
  const double turn = length / 4;
  if (vertical) {
    d.Line(fixed, a, fixed, c0);
    d.Line(fixed, c0 + length, fixed, b);
  } else {
    d.Line(a, fixed, c0, fixed);
    d.Line(c0 + length, fixed, b, fixed);
  }
  d.p.setPen(QPen(kPart, 2));
  d.p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const double t = c0 + i * turn;
    QRectF arc = vertical ? QRectF(d.At(fixed - 0.45 * turn, t), d.At(fixed + 0.45 * turn, t + turn))
                          : QRectF(d.At(t, fixed - 0.45 * turn), d.At(t + turn, fixed + 0.45 * turn));
    if (vertical) {
      d.p.drawArc(arc, 90 * 16, -180 * 16);
    } else {
      d.p.drawArc(arc, 0, 180 * 16);
    }
  }
  d.p.setPen(QPen(kWire, 1.3));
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
  for (int i = 0; i < teeth; ++i) to(r0 + length * (i + 0.5) / teeth, i % 2 == 0 ? half : -half);
  to(r0 + length, 0);
  to(b, 0);
  d.p.setBrush(Qt::NoBrush);
  d.p.setPen(QPen(kPart, 1.8));
  d.p.drawPath(zig);
  d.p.setPen(QPen(kWire, 1.3));
}

void Ground(const Pen& d, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    const double half = 150 - 50 * i;
    d.Line(x - half, y + i * 50, x + half, y + i * 50);
  }
}

void Terminal(const Pen& d, double x, double y) {
  d.p.setBrush(Qt::white);
  d.p.drawEllipse(d.At(x, y), 45 * d.s, 45 * d.s);
}

void Dot(const Pen& d, double x, double y) {
  d.p.setBrush(kWire);
  d.p.drawEllipse(d.At(x, y), 30 * d.s, 30 * d.s);
}

void Text(const Pen& d, double x, double y, const QString& text, Qt::Alignment align = Qt::AlignCenter) {
  const QRectF box(d.At(x - 600, y - 150), d.At(x + 600, y + 150));
  QRectF r = box;
  if (align & Qt::AlignLeft) r.moveLeft(d.At(x, 0).x());
  if (align & Qt::AlignRight) r.moveRight(d.At(x, 0).x());
  d.p.setPen(kWire);
  d.p.drawText(r, align | Qt::AlignVCenter, text);
  d.p.setPen(QPen(kWire, 1.3));
}

}  // namespace

void PaintBalunSchematic(QPainter& p, const QRectF& area, const BalunSchematic& s) {
  p.save();
  p.translate(area.topLeft());
  const Pen d{p, area.width() / kBalunSchematicWidth};
  QFont font = p.font();
  font.setPixelSize(std::max(9, static_cast<int>(195 * d.s)));
  p.setFont(font);
  p.setPen(QPen(kWire, 1.3));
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
  p.setBrush(Qt::white);
  p.setPen(QPen(kPart, 1.8));
  p.drawEllipse(d.At(srcX, yMid + 560), 180 * d.s, 180 * d.s);
  QPainterPath wave(d.At(srcX - 110, yMid + 560));
  wave.cubicTo(d.At(srcX - 50, yMid + 440), d.At(srcX + 50, yMid + 680), d.At(srcX + 110, yMid + 560));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
  p.setPen(QPen(kWire, 1.3));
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
  p.setPen(QPen(kStray, 1.3, Qt::DashLine));
  d.Line(s.parasiticX, yT, s.parasiticX, yMid - 40);
  d.Line(s.parasiticX, yMid + 40, s.parasiticX, yB);
  d.Line(s.parasiticX - 80, yMid - 40, s.parasiticX + 80, yMid - 40);
  d.Line(s.parasiticX - 80, yMid + 40, s.parasiticX + 80, yMid + 40);
  p.setPen(QPen(kWire, 1.3));
  Dot(d, s.resonantX, yT);
  Dot(d, s.resonantX, yB);

  // The balanced terminals, then the load in its parallel form.
  Terminal(d, s.terminalX, yT);
  Terminal(d, s.terminalX, yB);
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
  p.setPen(QPen(kPart, 1.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(d.At(zX - 70, yMid + 130), d.At(zX + 70, yB - 130)));
  p.setPen(QPen(kWire, 1.3));
  d.Line(zX, yMid, zX, yMid + 130);
  d.Line(zX, yB - 130, zX, yB);
  Text(d, zX + 90, yMid - 300, "R", Qt::AlignLeft);
  Text(d, zX + 90, yMid + 330, "jX", Qt::AlignLeft);
  p.restore();
}

void PaintVerticalCapacitor(QPainter& p, const QRectF& area) {
  const double x = area.center().x();
  const double m = area.center().y();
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
  const double r = std::min(area.width() * 0.45, turn * 0.6);
  for (int i = 0; i < 4; ++i) {
    p.drawArc(QRectF(x - r, c0 + i * turn, 2 * r, turn), 90 * 16, -180 * 16);
  }
}

}  // namespace rafton::signal

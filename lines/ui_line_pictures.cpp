#include "lines/ui_line_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace rafton::lines {

namespace {

const QColor kLineInk(30, 45, 60);
const QColor kDimension(30, 45, 70);  // the ink of every line picture's marks

QLinearGradient Copper(const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, QColor(236, 170, 110));
  g.setColorAt(0.5, QColor(205, 125, 65));
  g.setColorAt(1.0, QColor(160, 90, 45));
  return g;
}

void Arrowhead(QPainter& p, QPointF tip, QPointF from) {
  const QPointF d = tip - from;
  const double len = std::hypot(d.x(), d.y());
  if (len <= 0) return;
  const QPointF u = d / len;
  const QPointF n(-u.y(), u.x());
  const double size = 7.0;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - u * size + n * size * 0.38);
  head.lineTo(tip - u * size - n * size * 0.38);
  head.closeSubpath();
  p.fillPath(head, p.pen().color());
}

// A dimension's letter, centred on at.
void Letter(QPainter& p, const QString& letter, QPointF at) {
  p.setPen(kDimension);
  QFont font = p.font();
  font.setBold(true);
  font.setItalic(false);
  font.setPointSizeF(11);
  p.setFont(font);
  p.drawText(QRectF(at.x() - 30, at.y() - 14, 60, 28), Qt::AlignCenter, letter);
}

// A dimension line between a and b with arrowheads, and its letter beside it.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& letter, QPointF labelAt) {
  p.setPen(QPen(kDimension, 1.2));
  p.drawLine(a, b);
  Arrowhead(p, a, b);
  Arrowhead(p, b, a);
  Letter(p, letter, labelAt);
}

// A thin extension line from the drawing to a dimension line.
void Extension(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(kDimension, 0.8, Qt::DashLine));
  p.drawLine(a, b);
}

}  // namespace

void PaintMicrostrip(QPainter& p, const QRectF& area) {
  p.save();
  const double w = area.width();
  const double h = area.height();
  // The proportions of the default line: W = 2 H, T = H / 3 (T drawn thinner).
  const QRectF ground(area.left() + 0.06 * w, area.top() + 0.76 * h, 0.74 * w, 0.07 * h);
  const QRectF substrate(ground.left(), area.top() + 0.40 * h, ground.width(), ground.top() - (area.top() + 0.40 * h));
  const double stripWidth = 0.30 * w;
  const double stripThickness = 0.06 * h;
  const QRectF strip(substrate.center().x() - stripWidth / 2, substrate.top() - stripThickness, stripWidth,
                     stripThickness);

  // Substrate with a light weave, the ground plane and the strip.
  QLinearGradient board(substrate.topLeft(), substrate.bottomLeft());
  board.setColorAt(0.0, QColor(190, 214, 170));
  board.setColorAt(1.0, QColor(150, 185, 130));
  p.setPen(QPen(kLineInk, 1.0));
  p.setBrush(board);
  p.drawRect(substrate);
  p.save();
  p.setClipRect(substrate);
  p.setPen(QPen(QColor(120, 160, 105, 90), 1.0));
  for (double x = substrate.left() - substrate.height(); x < substrate.right(); x += 12)
    p.drawLine(QPointF(x, substrate.bottom()), QPointF(x + substrate.height(), substrate.top()));
  p.restore();
  p.setPen(QPen(kLineInk, 1.0));
  p.setBrush(Copper(ground));
  p.drawRect(ground);
  p.setBrush(Copper(strip));
  p.drawRect(strip);

  QFont font = p.font();
  font.setPointSizeF(10);
  p.setFont(font);
  p.setPen(kLineInk);
  p.drawText(QRectF(ground.left(), ground.bottom() + 2, ground.width(), 20), Qt::AlignCenter, "ground plane");

  // εr inside the substrate, r as a subscript.
  QFont greek = p.font();
  greek.setPointSizeF(15);
  greek.setItalic(true);
  p.setFont(greek);
  p.setPen(kLineInk);
  const QPointF erAt(substrate.left() + 0.08 * substrate.width(), substrate.center().y() + 6);
  p.drawText(erAt, QString::fromUtf8("\u03B5"));
  const double epsWidth = QFontMetricsF(greek).horizontalAdvance(QString::fromUtf8("\u03B5"));
  QFont sub = greek;
  sub.setPointSizeF(10);
  p.setFont(sub);
  p.drawText(erAt + QPointF(epsWidth + 1, 5), "r");

  // W above the strip.
  const double wy = strip.top() - 0.13 * h;
  Extension(p, strip.topLeft(), QPointF(strip.left(), wy - 6));
  Extension(p, strip.topRight(), QPointF(strip.right(), wy - 6));
  Dimension(p, QPointF(strip.left(), wy), QPointF(strip.right(), wy), "W", QPointF(strip.center().x(), wy - 14));

  // H at the right of the substrate.
  const double hx = substrate.right() + 0.07 * w;
  Extension(p, substrate.topRight(), QPointF(hx + 6, substrate.top()));
  Extension(p, substrate.bottomRight(), QPointF(hx + 6, substrate.bottom()));
  Dimension(p, QPointF(hx, substrate.top()), QPointF(hx, substrate.bottom()), "H",
            QPointF(hx + 22, substrate.center().y()));

  // T at the right edge of the strip, arrows pointing in from outside.
  const double tx = strip.right() + 0.06 * w;
  Extension(p, strip.topRight(), QPointF(tx + 6, strip.top()));
  p.setPen(QPen(kDimension, 1.2));
  p.drawLine(QPointF(tx, strip.top() - 16), QPointF(tx, strip.top()));
  Arrowhead(p, QPointF(tx, strip.top()), QPointF(tx, strip.top() - 16));
  p.drawLine(QPointF(tx, strip.bottom() + 16), QPointF(tx, strip.bottom()));
  Arrowhead(p, QPointF(tx, strip.bottom()), QPointF(tx, strip.bottom() + 16));
  Letter(p, "T", QPointF(tx + 20, strip.center().y()));
  p.restore();
}

}  // namespace rafton::lines

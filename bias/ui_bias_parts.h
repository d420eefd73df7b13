#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QString>
#include <functional>
#include <string>

#include "platform/form_parts.h"

class QLineEdit;
class QMouseEvent;
class QPainter;

// Pieces the bias windows share: the texts between their boxes, labels and
// the core runs, a picture that answers a click and the schematics' current
// arrows.
namespace rafton::bias {

std::string S(const QLineEdit* box);
// A default in the user's number format.
QString Plain(double x);

// A painted picture that answers a left click with onClick, under a
// pointing-hand cursor.
class ClickPicture : public rafton::platform::PaintedPicture {
 public:
  ClickPicture(const QString& name, QWidget* parent);
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The ink the bias schematics are drawn in, and a pen of it width pixels
// wide with round caps and joins.
QColor BiasInk();
QPen BiasInkPen(double width = 1.6);

// A filled arrow head in ink at tip, pointing away from from.
void PaintArrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& ink);

// A ground symbol hanging from at in the painter's pen: a lead down (none
// when lead is 0), then three bars, the first halfWidth either side of at,
// each next one step narrower and step lower.
void PaintGround(QPainter& p, QPointF at, double lead, double halfWidth, double step);

// A resistor's zigzag from (x, top) down to (x, bottom) in the given number
// of strokes, 6 pixels either side of x.
void PaintZigzagDown(QPainter& p, double x, double top, double bottom, int steps);

}  // namespace rafton::bias

#include "bias/ui_bias_parts.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "platform/qt_text.h"

using rafton::platform::ToQString;

namespace rafton::bias {

std::string S(const QLineEdit* box) { return box->text().toStdString(); }

QString Plain(double x) { return ToQString(rafton::GeneralText(x, rafton::DecimalSep)); }

ClickPicture::ClickPicture(const QString& name, QWidget* parent) : PaintedPicture(name, parent) {
  setCursor(Qt::PointingHandCursor);
}

void ClickPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) onClick();
}

void PaintArrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& ink) {
  const QLineF back(tip, from);
  QLineF a = back;
  a.setLength(7);
  QLineF b = a;
  a.setAngle(back.angle() + 25);
  b.setAngle(back.angle() - 25);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(a.p2());
  head.lineTo(b.p2());
  head.closeSubpath();
  p.setBrush(ink);
  p.drawPath(head);
  p.setBrush(Qt::NoBrush);
}

}  // namespace rafton::bias

#include "bias/ui_bias_parts.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "library/number_text.h"
#include "library/shared_state.h"

namespace rafton::bias {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string S(const QLineEdit* box) { return box->text().toStdString(); }

QString Plain(double x) { return Q(rafton::GeneralText(x, rafton::DecimalSep)); }

ClickPicture::ClickPicture(const QString& name, QWidget* parent) : PaintedPicture(name, parent) {
  setCursor(Qt::PointingHandCursor);
}

void ClickPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onClick) onClick();
}

}  // namespace rafton::bias

/*
 * Turns a left press and the release that follows it into one clicked() signal, and passes the
 * other buttons on to QLabel.
 */
#include "shell/ui_link_label.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(const QString& name, QWidget* parent, const QString& text) : QLabel(text, parent) {
  setObjectName(name);
}

void ClickLabel::ShowLinkCursor() { setCursor(Qt::PointingHandCursor); }

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_) {
    pressed_ = false;
    event->accept();
    // A release outside the label ends the press without a signal, so dragging off cancels the
    // click.
    if (rect().contains(event->position().toPoint())) emit clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

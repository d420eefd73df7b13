/*
 * The close box, Esc and direct calls all end in Unload, which runs OnUnload, announces the box's
 * going, hides it and leaves the deletion to the event loop.
 */
#include "platform/box_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

BoxWindow::BoxWindow(const QString& formName, Qt::WindowFlags flags, bool owned)
    : QDialog(nullptr, flags), owned_(owned) {
  setObjectName(formName);
  setModal(false);
}

void BoxWindow::Unload() {
  // Closing again from OnUnload or from a slot of Unloaded ends here, so both run once.
  if (unloading_) return;
  unloading_ = true;
  OnUnload();
  emit Unloaded(this);
  hide();
  deleteLater();
}

void BoxWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  Unload();
}

void BoxWindow::reject() { Unload(); }

void BoxWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shownOnce_ || !centreOnFirstShow_) return;
  shownOnce_ = true;
  const QWidget* owner = parentWidget();
  QRect around;
  if (owner && owner->isVisible())
    around = owner->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    around = screen->availableGeometry();
  if (!around.isEmpty()) move(around.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

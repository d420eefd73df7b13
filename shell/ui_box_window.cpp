/*
 * Gives the program's box windows one way to go: closing the window and rejecting the dialog both
 * end in Unload, which calls OnUnload and then hands the window to the frame, or hides and deletes
 * it when there is no frame. The first showing can also centre the window.
 */
#include "shell/ui_box_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "shell/frm_raftonmain.h"

BoxWindow::BoxWindow(const QString& formName, Qt::WindowFlags flags, bool owned)
    : QDialog(owned ? frmRaftonmain::Instance() : nullptr, flags) {
  setObjectName(formName);
  setModal(false);
}

void BoxWindow::Unload() {
  // The flag is never cleared, so OnUnload runs once per window even if unloading leads back here.
  if (unloading_) return;
  unloading_ = true;
  OnUnload();
  if (frmRaftonmain* frame = frmRaftonmain::Instance()) {
    frame->UnloadForm(this);
  } else {
    hide();
    deleteLater();
  }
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
  // Centres on the visible owner, otherwise on the primary screen's usable area.
  if (owner && owner->isVisible())
    around = owner->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    around = screen->availableGeometry();
  if (!around.isEmpty()) move(around.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

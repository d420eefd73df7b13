/*
 * Supplies the behaviour shared by the frame's child windows: F1 opens help, F8 goes back to the
 * main menu, and both the return and the banner timer are passed to the frame.
 */
#include "shell/ui_child_form.h"

#include <QKeyEvent>
#include <QMenuBar>

#include "library/shared_state.h"
#include "library/ui_seams.h"
#include "shell/frm_raftonmain.h"

ChildForm::ChildForm(const QString& formName, QWidget* parent) : QMainWindow(parent) {
  setObjectName(formName);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

bool ChildForm::HasOwnMenus() const {
  // Searches for an existing bar, because QMainWindow::menuBar() would create one just by being
  // asked.
  const QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar && !bar->actions().isEmpty();
}

void ChildForm::ReturnToMainMenu() {
  if (frmRaftonmain* frame = frmRaftonmain::Instance()) {
    frame->UnloadForm(this);
    frame->ShowMainMenu();
  } else {
    close();
    // Deferred deletion lets a handler of this window finish first.
    deleteLater();
  }
}

void ChildForm::StartWebBanner() {
  if (frmRaftonmain* frame = frmRaftonmain::Instance()) frame->StartBannerTimer();
}

void ChildForm::ShowContextHelp() { rafton::ShowHelp(rafton::HelpFile, HelpContextID); }

void ChildForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowContextHelp();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F8 && ReturnsOnF8()) {
    event->accept();
    ReturnToMainMenu();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

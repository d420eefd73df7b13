#include "platform/child_form.h"

#include <QKeyEvent>
#include <QMenuBar>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/image_list.h"

ChildForm::ChildForm(const QString& formName, QWidget* parent) : QMainWindow(parent) {
  setObjectName(formName);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ChildForm::SetHost(ChildHost* host, QObject* hostObject) {
  host_ = host;
  hostObject_ = host ? hostObject : nullptr;
  if (bannerWanted_ && Host()) {
    bannerWanted_ = false;
    Host()->StartBannerTimer();
  }
  if (frameMenusWanted_ && Host()) {
    const FrameMenus wanted = std::move(*frameMenusWanted_);
    frameMenusWanted_.reset();
    Host()->SetFrameMenus(wanted.menus, wanted.menuBarShown);
  }
}

void ChildForm::SetFrameMenus(std::vector<std::pair<std::string, bool>> menus, bool menuBarShown) {
  if (ChildHost* host = Host()) {
    frameMenusWanted_.reset();
    host->SetFrameMenus(menus, menuBarShown);
  } else {
    frameMenusWanted_ = FrameMenus{std::move(menus), menuBarShown};
  }
}

bool ChildForm::ShowExampleText(const QString& caption, const QString& header, const QString& text) {
  ChildHost* host = Host();
  return host && host->ShowExampleText(caption, header, text);
}

bool ChildForm::HasOwnMenus() const {
  const QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar && !bar->actions().isEmpty();
}

void ChildForm::ReturnToMainMenu() {
  if (ChildHost* host = Host()) {
    host->ReturnFromChild(this);
  } else {
    close();
    deleteLater();
  }
}

const rafton::platform::ImageList& ChildForm::StatusLights() const {
  if (const ChildHost* host = Host()) return host->StatusLights();
  static const rafton::platform::ImageList ownLights = rafton::platform::MakeStatusLights();
  return ownLights;
}

QSize ChildForm::FrameSize() const {
  if (const ChildHost* host = Host()) return host->FrameSize();
  return size();
}

void ChildForm::StartWebBanner() {
  if (ChildHost* host = Host())
    host->StartBannerTimer();
  else
    bannerWanted_ = true;  // the window is still being built; the frame connects next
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

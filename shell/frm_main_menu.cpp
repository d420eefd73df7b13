#include "shell/frm_main_menu.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "library/shared_state.h"
#include "library/seams.h"
#include "shell/frm_raftonmain.h"
#include "shell/ui_artwork.h"

namespace {

const char kCaption[] = "Rafton Main Menu";

// The picture fills the page at any size. Drawing it is costly and the page
// comes back often at the same size, so it is drawn once per size and kept;
// the first one the frame has drawn during the splash's wait.
class MainMenuPicture : public QWidget {
 public:
  explicit MainMenuPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Image1");
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (picture_.size() != pixels) {
      if (frmRaftonmain* frame = frmRaftonmain::Instance()) picture_ = frame->TakeMainMenuPicture(pixels);
      if (picture_.size() != pixels) picture_ = rafton::shell::MainMenuPicture(size(), ratio);
    }
    QPainter p(this);
    p.drawPixmap(event->rect(), picture_, QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
  }

 private:
  QPixmap picture_;
};

}  // namespace

frmMainMenu::frmMainMenu(QWidget* parent) : ChildForm("frmMainMenu", parent) {
  setWindowTitle(kCaption);
  HelpContextID = 1;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(248, 248, 255));
  setPalette(palette);
  setAutoFillBackground(true);
  setCentralWidget(new MainMenuPicture(this));
  setFocusPolicy(Qt::StrongFocus);
  rafton::PlayWave("rafton.wav");
}

void frmMainMenu::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool ctrlShift = chord == (Qt::ShiftModifier | Qt::ControlModifier);
  if (event->key() == Qt::Key_F1) {
    // Help whatever modifiers are held.
    ShowContextHelp();
  } else if (ctrlShift && event->key() == CreditsKey) {
    if (frmRaftonmain* frame = frmRaftonmain::Instance())
      if (QWidget* credits = frame->LoadForm("frmCredits")) frame->ShowForm(credits);
  } else if (ctrlShift && event->key() == DevModeKey) {
    rafton::DevMode = !rafton::DevMode;
    setWindowTitle(rafton::DevMode ? QString(kCaption) + " dev" : QString(kCaption));
  } else {
    ChildForm::keyPressEvent(event);
    return;
  }
  event->accept();
}

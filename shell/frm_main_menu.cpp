#include "shell/frm_main_menu.h"

#include <QKeyEvent>
#include <QPainter>

#include "library/shared_state.h"
#include "library/seams.h"
#include "shell/frm_raftonmain.h"
#include "shell/ui_artwork.h"

namespace {

const char kCaption[] = "Rafton Main Menu";

// The picture fills the page at any size.
class MainMenuPicture : public QWidget {
 public:
  explicit MainMenuPicture(QWidget* parent) : QWidget(parent) { setObjectName("Image1"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    rafton::shell::PaintMainMenuPicture(p, rect());
  }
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

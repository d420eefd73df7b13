/*
 * Puts up the start-up picture with the version and a line of status text that the frame changes
 * as loading goes on. The picture's size becomes the window's size, which the centring at the end
 * of the constructor relies on. Closing does not delete the window, so whoever closes it must also
 * release it.
 */
#include "shell/frm_splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "platform/twips.h"
#include "shell/ui_artwork.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsToPixels;

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setWindowTitle("Rafton");
  setAttribute(Qt::WA_DeleteOnClose, false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(248, 248, 255));
  setPalette(palette);
  setAutoFillBackground(true);

  const QPixmap picture = rafton::shell::ShippedSplashPicture(QCoreApplication::applicationDirPath());
  Image3_ = new QLabel(this);
  Image3_->setObjectName("Image3");
  Image3_->setPixmap(picture);
  Image3_->move(0, 0);
  Image3_->resize(picture.size());
  setFixedSize(picture.size());

  lblVersion_ = new QLabel(this);
  lblVersion_->setObjectName("lblVersion");
  lblVersion_->setFont(rafton::platform::ProgramFont(11, QFont::Bold));
  lblVersion_->setText(QString("Version %1.%2.%3")
                           .arg(RAFTON_VERSION_MAJOR)
                           .arg(RAFTON_VERSION_MINOR)
                           .arg(RAFTON_VERSION_PATCH));
  lblVersion_->setStyleSheet("color: #1b3550; background: transparent;");
  lblVersion_->move(TwipsToPixels(750), TwipsToPixels(3240));
  lblVersion_->adjustSize();

  lblStartup_ = new QLabel(this);
  lblStartup_->setObjectName("lblStartup");
  lblStartup_->setFont(rafton::platform::ProgramFont(10));
  lblStartup_->setStyleSheet("color: #1b3550; background: transparent;");
  lblStartup_->move(TwipsToPixels(3285), TwipsToPixels(3270));

  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::SetStartupText(const QString& text) {
  lblStartup_->setText(text);
  // No layout manages the label, so without this a longer text would be cut off at the old width.
  lblStartup_->adjustSize();
}

QString frmSplash::StartupText() const { return lblStartup_->text(); }
QString frmSplash::VersionText() const { return lblVersion_->text(); }

void frmSplash::keyPressEvent(QKeyEvent* event) {
  // Keys that produce text, such as a letter or the space bar, dismiss the splash; arrows, Shift
  // and function keys give an empty text and go to the base class. The start-up goes on
  // regardless, as the frame's timers test their pointer to the splash.
  if (!event->text().isEmpty()) {
    close();
    deleteLater();
    return;
  }
  QWidget::keyPressEvent(event);
}

/*
 * Builds a fixed-size window with a picture on top, a separator line and, below it, the version
 * text and a close button. The constructor makes the two child widgets at twip positions turned
 * into pixels. paintEvent draws the rest behind them, so the picture and the separator are not
 * widgets and come back with each repaint. Clicking the button runs the inherited Unload.
 */
#include "shell/frm_about.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "library/seams.h"
#include "platform/twips.h"
#include "shell/ui_page_artwork.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsToPixels;

frmAbout::frmAbout()
    : BoxWindow("frmAbout", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setFixedSize(TwipsToPixels(7200), TwipsToPixels(4860));
  setWindowTitle(QString("About ") + rafton::kAppTitle);

  lblInfo_ = new QLabel(this);
  lblInfo_->setObjectName("lblInfo");
  lblInfo_->setFont(rafton::platform::ProgramFont(9));
  lblInfo_->setStyleSheet("color: black; background: white;");
  lblInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // In pixels the label runs from 266 to 315 down the 324-pixel window, clear of the separator
  // painted at 256.
  lblInfo_->setGeometry(TwipsToPixels(90), TwipsToPixels(3990), TwipsToPixels(4605), TwipsToPixels(735));
  lblInfo_->setText(QString("Version: %1.%2.%3")
                        .arg(RAFTON_VERSION_MAJOR)
                        .arg(RAFTON_VERSION_MINOR)
                        .arg(RAFTON_VERSION_PATCH));

  // The ampersand makes Alt+C press the button.
  cmdOK_ = new QPushButton("&Close", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setGeometry(TwipsToPixels(5715), TwipsToPixels(3975), TwipsToPixels(1260), TwipsToPixels(345));
  cmdOK_->setDefault(true);
  // Enter presses the default button; Esc (the cancel key) closes the box
  // through the dialog's own rejection.
  connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::Unload);
}

void frmAbout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The white fill comes first, since it covers the whole window and would wipe out the picture
  // and lines.
  p.fillRect(rect(), Qt::white);
  p.drawPixmap(0, 0, rafton::shell::AboutPicture());
  // The etched separator: a grey line with a white one, two pixels wide, just
  // below it.
  const int y = TwipsToPixels(3840);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.drawLine(TwipsToPixels(90), y, width() - TwipsToPixels(90), y);
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(TwipsToPixels(90), y + TwipsToPixels(15) + 1, width() - TwipsToPixels(90), y + TwipsToPixels(15) + 1);
}

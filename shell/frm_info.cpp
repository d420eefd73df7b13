/*
 * Builds and lays out a resizable box with a header and a scrolling description on a white panel,
 * and a Close button below. The constructor creates the controls and records a design rectangle in
 * twips for each placed one; ScaleControls turns these into pixels for the box's present size. The
 * constructor, ShowExample and resizeEvent all call ScaleControls, which reads the header label
 * and the scroll area directly, so both must exist before it first runs.
 */
#include "shell/frm_info.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "library/seams.h"
#include "platform/twips.h"
#include "shell/ui_page_artwork.h"

using rafton::platform::TwipsToPixels;

namespace {

constexpr int kDesignWidth = 5355;
constexpr int kDesignHeight = 3480;
constexpr int kCloseWidth = 1215;
constexpr int kCloseHeight = 375;

}  // namespace

frmInfo::frmInfo()
    : BoxWindow("frmInfo", Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint) {
  setWindowTitle(rafton::kAppTitle);
  setWindowIcon(QIcon(rafton::shell::ProgramIcon(32)));
  centreOnFirstShow_ = false;

  picFrmInfo_ = new QWidget(this);
  picFrmInfo_->setObjectName("picFrmInfo");
  // A plain child widget paints no background of its own, so without this the white set in the
  // palette below would not show.
  picFrmInfo_->setAutoFillBackground(true);
  QPalette white = picFrmInfo_->palette();
  white.setColor(QPalette::Window, Qt::white);
  picFrmInfo_->setPalette(white);

  icon_ = new QLabel(picFrmInfo_);
  icon_->setObjectName("imgFrmInfoIcon");
  icon_->setPixmap(rafton::shell::ProgramIcon(24));

  lblFrmHeaderText_ = new QLabel("Example...", picFrmInfo_);
  lblFrmHeaderText_->setObjectName("lblFrmHeaderText");
  QFont header = lblFrmHeaderText_->font();
  header.setBold(true);
  header.setPointSizeF(header.pointSizeF() + 1.5);
  lblFrmHeaderText_->setFont(header);
  lblFrmHeaderText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblFrmHeaderText_->setWordWrap(true);
  // Plain text keeps characters such as < and & in an example literal instead of letting Qt take
  // them for markup.
  lblFrmHeaderText_->setTextFormat(Qt::PlainText);

  scrFrmInfoText_ = new QScrollArea(picFrmInfo_);
  scrFrmInfoText_->setObjectName("scrFrmInfoText");
  scrFrmInfoText_->setFrameShape(QFrame::NoFrame);
  scrFrmInfoText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrFrmInfoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The label follows the viewport's width, which makes it wrap there and grow downwards; the
  // vertical scroll bar then covers the excess.
  scrFrmInfoText_->setWidgetResizable(true);
  scrFrmInfoText_->viewport()->setAutoFillBackground(false);
  lblFrmInfoText_ = new QLabel;
  lblFrmInfoText_->setObjectName("lblFrmInfoText");
  lblFrmInfoText_->setWordWrap(true);
  lblFrmInfoText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblFrmInfoText_->setTextFormat(Qt::PlainText);
  lblFrmInfoText_->setAutoFillBackground(false);
  // The label was created without a parent; the scroll area takes ownership of it here.
  scrFrmInfoText_->setWidget(lblFrmInfoText_);

  cmdClose_ = new QPushButton("Close", this);
  cmdClose_->setObjectName("cmdClose");
  cmdClose_->setDefault(true);
  connect(cmdClose_, &QPushButton::clicked, this, &frmInfo::Unload);

  placed_ = {{picFrmInfo_, QRect(120, 120, 5085, 2835)},
             {icon_, QRect(90, 90, 360, 360)},
             {lblFrmHeaderText_, QRect(570, 90, 4395, 390)},
             {scrFrmInfoText_, QRect(180, 570, 4785, 2145)},
             {cmdClose_, QRect(2070, 3030, kCloseWidth, kCloseHeight)}};
  // Qt holds back the resize event of a hidden window until it is shown, so the first layout is
  // done by a direct call.
  resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
  ScaleControls();
}

void frmInfo::ShowExample(const QString& caption, const QString& header, const QString& text) {
  setWindowTitle(caption);
  lblFrmHeaderText_->setText(header);
  lblFrmInfoText_->setText(text);
  // A new header may wrap onto a different number of lines with no resize to trigger the layout.
  ScaleControls();
  scrFrmInfoText_->verticalScrollBar()->setValue(0);
  move(TwipsToPixels(105), TwipsToPixels(105));
}

void frmInfo::resizeEvent(QResizeEvent* event) {
  BoxWindow::resizeEvent(event);
  ScaleControls();
}

void frmInfo::ScaleControls() {
  const double sx = width() / static_cast<double>(TwipsToPixels(kDesignWidth));
  const double sy = height() / static_cast<double>(TwipsToPixels(kDesignHeight));
  for (const Placed& item : placed_) {
    const QRect& d = item.designTwips;
    // Adding 0.5 before the cast rounds to the nearest pixel instead of down.
    const int x = static_cast<int>(TwipsToPixels(d.x()) * sx + 0.5);
    const int y = static_cast<int>(TwipsToPixels(d.y()) * sy + 0.5);
    if (item.control == cmdClose_) {
      item.control->setGeometry(x, y, TwipsToPixels(kCloseWidth), TwipsToPixels(kCloseHeight));
      continue;
    }
    const int w = static_cast<int>(TwipsToPixels(d.width()) * sx + 0.5);
    const int h = static_cast<int>(TwipsToPixels(d.height()) * sy + 0.5);
    item.control->setGeometry(x, y, w, h);
  }
  // A long header takes the lines it needs; the description starts below it
  // and ends where its design rectangle ends.
  const QRect head = lblFrmHeaderText_->geometry();
  // The loop has just put the header back to its scaled design height, so extra lines of an
  // earlier, longer header do not linger.
  const int headHeight = std::max(head.height(), lblFrmHeaderText_->heightForWidth(head.width()));
  lblFrmHeaderText_->setGeometry(head.x(), head.y(), head.width(), headHeight);
  const QRect body = scrFrmInfoText_->geometry();
  // At design size a one-line header ends at 90 + 390 = 480 twips, and 60 more gives 540, so the
  // description stays at 570. A header 800 high pushes it to 950 and leaves 2715 - 950 = 1765 for
  // its height.
  const int bodyTop = std::max(body.top(), head.y() + headHeight + TwipsToPixels(60));
  scrFrmInfoText_->setGeometry(body.x(), bodyTop, body.width(), std::max(0, body.bottom() + 1 - bodyTop));
}

/*
 * Shows the page that says who offers and who makes the program, as one scrolling picture with
 * white labels placed on it. The constructor builds the picture first, hands it to the scrolling
 * base form, then adds the labels as the picture's children so that they scroll along. Keys are
 * tested here before the main window class sees them, and a click on the link opens a web
 * document. Help, the return to the menu and the credits box go through the base form or the
 * frame.
 */
#include "shell/frm_raftoninfo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "library/open_document.h"
#include "library/shared_state.h"
#include "platform/list_bar.h"
#include "platform/twips.h"
#include "shell/frm_raftonmain.h"
#include "shell/ui_link_label.h"
#include "shell/ui_page_artwork.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsToPixels;

namespace {

class ProgramPagePicture : public QWidget {
 public:
  explicit ProgramPagePicture(QWidget* parent) : QWidget(parent) { setObjectName("imgBackground"); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    rafton::shell::PaintProgramPagePicture(p, rect());
  }
};

QFont PageFont(bool underline = false) {
  QFont font = rafton::platform::ProgramFont();
  font.setPointSizeF(9.75);
  font.setBold(true);
  font.setUnderline(underline);
  return font;
}

// Keeps just the underline of the font the label came with and replaces the rest, so a link must
// be underlined before the call. A width of 0 sets no wrapping; a positive width in twips wraps
// the text. The final size is taken last because it depends on the font and the width.
QLabel* PageLabel(QLabel* label, const QString& name, int leftTwips, int topTwips, int widthTwips) {
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setFont(PageFont(label->font().underline()));
  label->setStyleSheet("color: white; background: transparent;");
  label->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
  if (widthTwips > 0) {
    label->setWordWrap(true);
    label->setFixedWidth(TwipsToPixels(widthTwips));
  }
  label->adjustSize();
  return label;
}

}  // namespace

frmRaftoninfo::frmRaftoninfo(QWidget* parent) : ChildForm("frmRaftoninfo", parent) {
  setWindowTitle("Rafton");
  // The page's help context id stays 0; its topic is the page's own.
  HelpContextID = 0;
  // Lets the page take the keyboard by click or Tab, which keyPressEvent needs.
  setFocusPolicy(Qt::StrongFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, rafton::shell::ProgramPageGround());
  setPalette(palette);
  setAutoFillBackground(true);
  resize(TwipsToPixels(12645), TwipsToPixels(9240));

  auto* picture = new ProgramPagePicture(this);
  // The page keeps its design size, or more where its texts reach further,
  // and scrolls in a smaller frame.
  picture->setMinimumSize(TwipsToPixels(12645), TwipsToPixels(9240));
  SetScrollingContent(picture);

  PageLabel(new QLabel("Rafton is offered at no cost by Orvex Technologies to designers of RF, microwave and "
                       "wireless circuits.",
                       picture),
            "Label1", 630, 7935, 6270);
  PageLabel(new QLabel("Rafton is written and kept up by the RF Applications Engineering department of the "
                       "Orvex RF Semiconductors division, Orvex Technologies, Marlow Bay.",
                       picture),
            "lblFenwrite", 645, 8595, 6510);
  Label3_ = new ClickLabel("Label3", picture, QString::fromStdString(rafton::WebLinkUrl));
  QFont linkFont = Label3_->font();
  linkFont.setUnderline(true);
  Label3_->setFont(linkFont);
  PageLabel(Label3_, "Label3", 8505, 7935, 0);
  Label3_->ShowLinkCursor();
  connect(Label3_, &ClickLabel::clicked, this, &frmRaftoninfo::Label3_Click);
}

void frmRaftoninfo::Label3_Click() { rafton::OpenDocument(rafton::WirelessHomeUrl); }

void frmRaftoninfo::keyPressEvent(QKeyEvent* event) {
  // Three tests on every key, each on its own, so one key may meet several.
  bool handled = false;
  if (event->key() == Qt::Key_F1) {
    ShowContextHelp();
    handled = true;
  }
  if (event->key() == Qt::Key_F8) {
    ReturnToMainMenu();
    handled = true;
  }
  // All three modifiers must be down together: Ctrl+Shift alone gives a masked value unequal to
  // the full mask, so the key goes on to the base class unless it was F1 or F8.
  const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if ((event->modifiers() & all) == all) {
    if (frmRaftonmain* frame = frmRaftonmain::Instance())
      if (QWidget* credits = frame->LoadForm("frmCredits")) frame->ShowForm(credits);
    handled = true;
  }
  if (handled)
    event->accept();
  else
    QMainWindow::keyPressEvent(event);
}

void frmRaftoninfo::closeEvent(QCloseEvent* event) {
  // The list bar comes back whichever way the page goes.
  if (frmRaftonmain* frame = frmRaftonmain::Instance()) frame->SSListBar1()->setVisible(true);
  ChildForm::closeEvent(event);
}

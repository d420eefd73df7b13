/*
 * Shows a rich-text licence file in a read-only viewer under a Close button. The constructor
 * builds both controls, puts a line of plain text in the viewer, fits its width and then loads the
 * file over it. Later resizes change only the viewer's width.
 */
#include "shell/frm_license_tx.h"

#include <QPushButton>
#include <QTextBrowser>

#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/rtf_view.h"
#include "platform/twips.h"
#include "shell/ui_page_artwork.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsToPixels;

namespace {

constexpr int kTextHeightTwips = 8655;
constexpr int kTextMarginTwips = 500;

}  // namespace

frmLicenseTX::frmLicenseTX()
    : BoxWindow("frmLicenseTX", Qt::Window, /*owned=*/false) {
  setWindowTitle("Rafton EULA");
  setWindowIcon(QIcon(rafton::shell::ProgramIcon(32)));
  setSizeGripEnabled(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  resize(TwipsToPixels(11610), TwipsToPixels(9795));

  Command2_ = new QPushButton("&Close", this);
  Command2_->setObjectName("Command2");
  Command2_->setGeometry(TwipsToPixels(225), TwipsToPixels(150), TwipsToPixels(1440), TwipsToPixels(375));
  // Push buttons in a dialog are auto-default, so Enter would otherwise press Close.
  Command2_->setAutoDefault(false);
  connect(Command2_, &QPushButton::clicked, this, &frmLicenseTX::Unload);

  TXTextControl1_ = new QTextBrowser(this);
  TXTextControl1_->setObjectName("TXTextControl1");
  // A clicked link must not replace the licence in the viewer.
  TXTextControl1_->setOpenLinks(false);
  TXTextControl1_->setGeometry(TwipsToPixels(225), TwipsToPixels(960), TwipsToPixels(11370),
                               TwipsToPixels(kTextHeightTwips));
  TXTextControl1_->setFont(rafton::platform::ProgramFont(10));
  TXTextControl1_->setPlainText(
      "See license \"Rafton License Agreement.txt\" in Rafton installation directory");

  // The resize above sends no event while the window is hidden, so the width is fitted by hand.
  FitTextWidth();
  LoadDocument();
}

QString frmLicenseTX::DocumentPath() { return QString::fromStdString(rafton::AppPath) + "/" + kLicenseRtf; }

void frmLicenseTX::LoadDocument() {
  const QString path = DocumentPath();
  QTextDocument* document = TXTextControl1_->document();
  if (const auto error = rafton::platform::LoadRtfFile(path, *document, rafton::platform::ProgramFont(10))) {
    rafton::MsgBox("Error License - " + std::to_string(error->number) + "  " + error->description,
                   rafton::MsgButtons::OK, rafton::MsgIcon::None);
    return;
  }
  // Set after loading, so that it applies to the loaded document; a failed load returns before
  // this.
  TXTextControl1_->document()->setDocumentMargin(14);
  TXTextControl1_->moveCursor(QTextCursor::Start);
}

void frmLicenseTX::resizeEvent(QResizeEvent* event) {
  BoxWindow::resizeEvent(event);
  FitTextWidth();
}

// The 500 twips cover the left offset of 225 and leave 275 on the right: a window 11610 wide gives
// a text area of 11110. The lower bound of 0 keeps a very narrow window from giving a negative
// width.
void frmLicenseTX::FitTextWidth() {
  TXTextControl1_->setGeometry(TXTextControl1_->x(), TXTextControl1_->y(),
                               std::max(0, width() - TwipsToPixels(kTextMarginTwips)),
                               TwipsToPixels(kTextHeightTwips));
}

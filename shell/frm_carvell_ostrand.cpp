/*
 * Shows a white page with one large painted picture, on which a heading, two clickable links and a
 * two-column table of product categories stand as transparent labels. The constructor builds
 * everything once; the labels are children of the picture, so they scroll with it and their
 * positions count from its corner. A click on a link goes through a slot to OpenDocument with that
 * link's address. Closing the page brings back the main window's list bar.
 */
#include "shell/frm_carvell_ostrand.h"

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

// The maker's picture, at its own size; the labels stand on it.
class MakerPicture : public QWidget {
 public:
  explicit MakerPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setFixedSize(1860, 1738);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    rafton::shell::PaintMakerPagePicture(p, rect());
  }
};

// Sets up a label the caller has already created and parented. adjustSize comes last because the
// size depends on the font and text format set before it. Plain text keeps Qt from reading a
// caption as markup.
QLabel* Place(QLabel* label, const QString& name, const QFont& font, int leftTwips, int topTwips) {
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setStyleSheet("color: white; background: transparent;");
  label->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
  label->adjustSize();
  return label;
}

// One row of the category table.
struct Category {
  const char* left;
  const char* right;
};

// The order here fixes both the row on the page and the number in each label's object name.
constexpr Category kCategories[] = {
    {"Gain blocks & Driver Amplifiers", "Duplexers & Multiplexers"},
    {"Linear and Power Amplifiers", "Receiver Modules"},
    {"Low Noise Amplifiers", "Transmitter Modules"},
    {"Variable Gain Amplifiers", "Front End Modules"},
    {"Detectors", "Mixers"},
    {"Attenuators", "Multipliers"},
    {"PIN and Schottky Diodes", "Switches"},
    {"RF Filters", "Bipolar Transistors & FETs"}};

}  // namespace

frmCarvellOstrand::frmCarvellOstrand(QWidget* parent) : ChildForm("frmCarvellOstrand", parent) {
  setWindowTitle("Orvex RF Semiconductors");
  setFocusPolicy(Qt::StrongFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  resize(TwipsToPixels(11595), TwipsToPixels(9000));

  auto* page = new QWidget(this);
  // The page keeps its design size and scrolls in a smaller frame; the
  // picture, larger than the page, shows as far as the page reaches.
  page->setMinimumSize(TwipsToPixels(11595), TwipsToPixels(9000));
  // The page is 773 by 600 pixels and the picture 1860 by 1738; as a child widget the picture is
  // clipped at the page's edges.
  SetScrollingContent(page, false);
  auto* picture = new MakerPicture(page);
  picture->move(0, TwipsToPixels(15));

  QFont heading = rafton::platform::ProgramFont();
  // 11.25 points are 15 pixels at 96 dpi. The size is set before the link font is copied from this
  // one, so both share it.
  heading.setPointSizeF(11.25);
  heading.setBold(true);
  QFont link = heading;
  link.setBold(false);
  link.setUnderline(true);
  Place(new QLabel("Orvex Wireless Links:", picture), "Label14", heading, 8505, 6375);
  auto* wireless = new ClickLabel("Label12", picture, "Wireless Home");
  Place(wireless, "Label12", link, 8505, 6795);
  wireless->ShowLinkCursor();
  connect(wireless, &ClickLabel::clicked, this, &frmCarvellOstrand::Label12_Click);
  auto* support = new ClickLabel("Label16", picture, "Technical Support");
  Place(support, "Label16", link, 8505, 7215);
  support->ShowLinkCursor();
  connect(support, &ClickLabel::clicked, this, &frmCarvellOstrand::Label16_Click);

  QFont category = rafton::platform::ProgramFont();
  category.setPointSizeF(9.75);
  category.setBold(true);
  int row = 0;
  for (const Category& c : kCategories) {
    // Rows are 300 twips, or 20 pixels, apart. Row 0 is at 6390 twips (pixel 426) and holds labels
    // 0 and 1; row 7 is at 8490 (pixel 566) and holds 14 and 15, still inside the 600-pixel page.
    const int top = 6390 + 300 * row;
    Place(new QLabel(c.left, picture), QString("lblCategory(%1)").arg(2 * row), category, 720, top);
    Place(new QLabel(c.right, picture), QString("lblCategory(%1)").arg(2 * row + 1), category, 4560, top);
    ++row;
  }
}

void frmCarvellOstrand::Label12_Click() { rafton::OpenDocument(rafton::WirelessHomeUrl); }

void frmCarvellOstrand::Label16_Click() { rafton::OpenDocument(rafton::SupportPageUrl); }

// Calls QMainWindow directly and so passes over ChildForm's own key handling.
void frmCarvellOstrand::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }

void frmCarvellOstrand::closeEvent(QCloseEvent* event) {
  // The main window may not exist, hence the null test. The bar is shown before ChildForm handles
  // the event.
  if (frmRaftonmain* frame = frmRaftonmain::Instance()) frame->SSListBar1()->setVisible(true);
  ChildForm::closeEvent(event);
}

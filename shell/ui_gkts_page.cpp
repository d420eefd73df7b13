/*
 * Builds the common frame of the tutorial pages and moves between them. The constructor puts a
 * fixed-size canvas on a painted background, then adds the return button, the arrows and the File
 * menu; a derived page fills the canvas through Heading, Paragraph and Column. A page finds its
 * place by looking up its own object name in PageNames, which decides the arrows it gets and where
 * they lead. Paging goes through ShowOnly and the frame, which holds the pages by form name.
 */
#include "shell/ui_gkts_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/twips.h"
#include "shell/frm_raftonmain.h"
#include "shell/ui_link_label.h"
#include "shell/ui_page_artwork.h"

using rafton::platform::TwipsToPixels;

namespace {

// The background drawing across the whole page, with the page's design
// canvas kept in its middle.
class GuildGround : public QWidget {
 public:
  // canvas is set only after construction, so resizeEvent has to cope with it being null.
  explicit GuildGround(QWidget* parent) : QWidget(parent) { setObjectName("imgBackground"); }
  QWidget* canvas = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    rafton::shell::PaintGuildBackground(p, rect());
  }
  void resizeEvent(QResizeEvent*) override {
    if (!canvas) return;
    // Half the spare room goes on each side: a ground 300 pixels wider than the canvas puts it 150
    // from the left. Where the ground is smaller, the limit of 0 keeps the canvas's top left
    // corner in reach.
    const QSize room = size() - canvas->size();
    canvas->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
  }
};

// The return button's place on the page, twips, and its inset from the
// window's right edge where it stands above the page.
constexpr int kReturnLeft = 8550;
constexpr int kReturnTop = 6540;
constexpr int kReturnInsetAbove = 180;

const QColor kHeadingInk(96, 52, 20);
const QColor kTextInk(40, 34, 26);

}  // namespace

// The order here is the paging order, and the names must be those registered for the pages. The
// numbering skips 4, so step through this list and do not compute a name from a number.
const QStringList& GktsPage::PageNames() {
  static const QStringList names = {"frmGKTS1", "frmGKTS2", "frmGKTS3", "frmGKTS5"};
  return names;
}

void GktsPage::ShowOnly(const QString& formName) {
  frmRaftonmain* frame = frmRaftonmain::Instance();
  if (!frame) return;
  // The wanted page is shown before the others are hidden. A page the frame cannot supply is
  // skipped.
  if (QWidget* page = frame->LoadForm(formName, false)) frame->ShowForm(page);
  for (const QString& other : PageNames())
    if (other != formName)
      if (QWidget* page = frame->LoadForm(other, false)) frame->HideForm(page);
}

GktsPage::GktsPage(const QString& formName, QWidget* parent) : ChildForm(formName, parent) {
  setWindowTitle("Guild for the Kind Treatment of Semiconductors");
  setFocusPolicy(Qt::StrongFocus);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(244, 244, 229));
  setPalette(palette);
  setAutoFillBackground(true);
  resize(TwipsToPixels(11175), TwipsToPixels(7305));

  auto* ground = new GuildGround(this);
  // The local pointer keeps the GuildGround type, because ground_ is a plain QWidget pointer and
  // has no canvas member to set.
  ground_ = ground;
  canvas_ = new QWidget(ground_);
  ground->canvas = canvas_;
  canvas_->setObjectName("canvas");
  // The same design size as the window above; positions on the page are measured against it, so
  // change the two together.
  canvas_->resize(TwipsToPixels(11175), TwipsToPixels(7305));
  // The drawing fills the window; the page in its middle scrolls where the
  // window is smaller.
  ground_->setMinimumSize(canvas_->size());
  SetScrollingContent(ground_, false);

  cmdReturnMainMenu_ = new QPushButton("Menu [F8]", canvas_);
  cmdReturnMainMenu_->setObjectName("cmdReturnMainMenu");
  cmdReturnMainMenu_->setGeometry(TwipsToPixels(kReturnLeft), TwipsToPixels(kReturnTop), TwipsToPixels(870),
                                  TwipsToPixels(299));
  QFont small = cmdReturnMainMenu_->font();
  small.setPointSizeF(7.5);
  cmdReturnMainMenu_->setFont(small);
  connect(cmdReturnMainMenu_, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });

  // Works only because the ChildForm constructor has already set the object name. The first page
  // gets no left arrow and the last no right one, so Image1_ or Image5_ stays null there.
  const int index = Index();
  if (index > 0) {
    Image1_ = new ClickLabel("Image1", canvas_);
    Image1_->setPixmap(rafton::shell::GuildArrow(false));
    Image1_->setGeometry(TwipsToPixels(9600), TwipsToPixels(6495), TwipsToPixels(270), TwipsToPixels(390));
    Image1_->setToolTip("Previous page");
    Image1_->ShowLinkCursor();
    connect(Image1_, &ClickLabel::clicked, this, &GktsPage::Image1_Click);
  }
  if (index < PageNames().size() - 1) {
    Image5_ = new ClickLabel("Image5", canvas_);
    Image5_->setPixmap(rafton::shell::GuildArrow(true));
    Image5_->setGeometry(TwipsToPixels(9960), TwipsToPixels(6495), TwipsToPixels(270), TwipsToPixels(390));
    Image5_->setToolTip("Next page");
    Image5_->ShowLinkCursor();
    connect(Image5_, &ClickLabel::clicked, this, &GktsPage::Image5_Click);
  }

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menFile");
  QAction* ret = file->addAction("&Return to Main Menu", this, &GktsPage::menFileReturn_Click);
  ret->setObjectName("menFileReturn");
  file->addSeparator();
  QAction* exit = file->addAction("E&xit Rafton", this, &GktsPage::menFileExitProgram_Click);
  exit->setObjectName("menFileExitProgram");
}

// Gives 0 to 3 for the listed pages and -1 for a name that is not in the list, which is why the
// click handlers check the range.
int GktsPage::Index() const { return static_cast<int>(PageNames().indexOf(objectName())); }

void GktsPage::Image5_Click() {
  const int index = Index();
  // From frmGKTS3, index 2, this opens index 3, frmGKTS5; on the last page 4 is not below the size
  // of 4 and nothing happens.
  if (index >= 0 && index + 1 < PageNames().size()) ShowOnly(PageNames()[index + 1]);
}

void GktsPage::Image1_Click() {
  const int index = Index();
  if (index > 0) ShowOnly(PageNames()[index - 1]);
}

void GktsPage::ContentViewChanged() {
  // Uses the same design position as the constructor, so the button comes back to its place once
  // that is in view.
  PlaceInView(cmdReturnMainMenu_, canvas_, QPoint(TwipsToPixels(kReturnLeft), TwipsToPixels(kReturnTop)),
              TwipsToPixels(kReturnInsetAbove));
}

void GktsPage::menFileReturn_Click() {
  if (frmRaftonmain* frame = frmRaftonmain::Instance())
    for (const QString& other : PageNames())
      if (other != objectName()) frame->UnloadForm(other);
  ReturnToMainMenu();
}

void GktsPage::menFileExitProgram_Click() {
  // Closing the frame sends it a close event, so it takes its normal way out.
  if (frmRaftonmain* frame = frmRaftonmain::Instance()) frame->close();
}

void GktsPage::keyPressEvent(QKeyEvent* event) {
  // F8 returns; no other key, F1 included, does anything here.
  if (event->key() == Qt::Key_F8) {
    event->accept();
    ReturnToMainMenu();
    return;
  }
  // Calls QMainWindow's handler and not ChildForm's, which would open the help on F1.
  QMainWindow::keyPressEvent(event);
}

QLabel* GktsPage::Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font("DejaVu Serif");
  // The size is read now, so a page has to set headingPoints_ before it asks for its headings.
  font.setPointSizeF(headingPoints_);
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QString("color: %1; background: transparent;").arg(kHeadingInk.name()));
  return label;
}

QLabel* GktsPage::Paragraph(const QString& text, QWidget* parent, const QString& lead) {
  auto* label = new QLabel(parent);
  if (lead.isEmpty()) {
    // Plain text is set explicitly so that Qt does not guess at markup in the words.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
  } else {
    label->setTextFormat(Qt::RichText);
    // Only the bold tags may act as markup. Both strings are escaped, so a text such as "a < b"
    // appears as written.
    label->setText("<b>" + lead.toHtmlEscaped() + "</b> " + text.toHtmlEscaped());
  }
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = label->font();
  font.setPointSizeF(textPoints_);
  label->setFont(font);
  label->setStyleSheet(QString("color: %1; background: transparent;").arg(kTextInk.name()));
  return label;
}

QVBoxLayout* GktsPage::Column(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  // The holder belongs to the canvas and owns the layout, so the caller only adds widgets to the
  // column and deletes nothing.
  auto* holder = new QWidget(canvas_);
  holder->setGeometry(TwipsToPixels(leftTwips), TwipsToPixels(topTwips), TwipsToPixels(widthTwips),
                      TwipsToPixels(heightTwips));
  auto* column = new QVBoxLayout(holder);
  // Without margins the text starts exactly at the edge of the design rectangle.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(columnSpacing_);
  return column;
}

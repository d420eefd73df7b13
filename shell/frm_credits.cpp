/*
 * Shows a fixed-size box listing roles and names over a tiled background with a drawing. The
 * constructor turns the credits table into pairs of labels, while paintEvent paints what lies
 * behind them. There is no button: keyPressEvent decides from the key and its text whether to call
 * Unload, and the class's empty reject leaves Esc to that same path.
 */
#include "shell/frm_credits.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "platform/twips.h"
#include "shell/ui_page_artwork.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsToPixels;

namespace {

// One line of the list; the top is in twips and shared by the role and the name.
struct Credit {
  const char* role;
  const char* name;
  int topTwips;
};

// Lines are 275 twips apart, the last one 280. That is not a whole number of pixels, so tops of
// 1140, 1415 and 1690 round to 76, 94 and 113, with gaps of 18 or 19.
constexpr Credit kCredits[] = {
    {"Creator and Designer:", "Mira Castellan", 1140},  {"Project Manager:", "Oren Blackwood", 1415},
    {"Chief Programmer:", "Tamsin Reyes", 1690},        {"Staff Programmers:", "J. Ferreira, K. Lund", 1965},
    {"RF Technical Consultant:", "Ansel Varga", 2240},  {"Math Consultant:", "Ilse Moravec", 2515},
    {"Graphics and Icons:", "Pia Lindqvist", 2790},     {"Installation Program:", "Rowan Achterberg", 3065},
    {"Help System Author:", "Noor Haddad", 3345}};

constexpr QColor kGround(244, 244, 229);

}  // namespace

frmCredits::frmCredits()
    : BoxWindow("frmCredits", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                  Qt::WindowTitleHint) {
  setWindowTitle("Rafton Credits");
  setFixedSize(TwipsToPixels(7380), TwipsToPixels(4245));
  // Lets the window itself hold the keyboard focus, which it needs to receive key presses.
  setFocusPolicy(Qt::StrongFocus);

  auto* heading = new QLabel("Rafton Development Team:", this);
  heading->setObjectName("lblHeading");
  QFont headingFont = rafton::platform::ProgramFont(13);
  headingFont.setPointSizeF(13.5);
  headingFont.setBold(true);
  headingFont.setItalic(true);
  heading->setFont(headingFont);
  heading->setStyleSheet("color: #12344f; background: transparent;");
  heading->move(TwipsToPixels(1635), TwipsToPixels(360));
  heading->adjustSize();

  // The roles' column is narrow: a condensed face keeps the longest role clear
  // of the names.
  QFont roleFont = rafton::platform::ProgramFont(8);
  roleFont.setStretch(QFont::SemiCondensed);
  QFont nameFont = roleFont;
  nameFont.setBold(true);
  int index = 0;
  for (const Credit& credit : kCredits) {
    auto* role = new QLabel(credit.role, this);
    role->setObjectName(QString("Label1(%1)").arg(index));
    role->setFont(roleFont);
    role->setStyleSheet("color: #2b3a44; background: transparent;");
    // Roles start at pixel 238 and names at 368, which leaves a role 130 pixels before it runs
    // into its name.
    role->move(TwipsToPixels(3570), TwipsToPixels(credit.topTwips));
    role->adjustSize();
    auto* name = new QLabel(credit.name, this);
    name->setObjectName(QString("lblName(%1)").arg(index));
    name->setFont(nameFont);
    name->setStyleSheet("color: #12344f; background: transparent;");
    name->move(TwipsToPixels(5520), TwipsToPixels(credit.topTwips));
    name->adjustSize();
    ++index;
  }
}

void frmCredits::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Painted from back to front: the plain ground shows only where the tile is transparent, and the
  // drawing goes on top of both.
  p.fillRect(rect(), kGround);
  p.drawTiledPixmap(rect(), rafton::shell::CreditsTile());
  p.drawPixmap(TwipsToPixels(645), TwipsToPixels(1170), rafton::shell::CreditsDrawing());
}

void frmCredits::keyPressEvent(QKeyEvent* event) {
  // A key that types a character closes the box: letters, digits, the space
  // bar, Enter, Esc and Backspace. Modifiers alone and function keys do not.
  const int key = event->key();
  const QString text = event->text();
  // A key without text, such as Shift alone, gives 0 here and fails the text test below.
  const char16_t first = text.isEmpty() ? 0 : text.front().unicode();
  // Esc is named because its character, 0x1B, is outside the accepted text range. Tab, Delete
  // (0x7F) and 0x1B to 0x1F do not count as typing, but lower control characters do: Ctrl+A, when
  // it arrives as 0x01, closes the box.
  const bool typesCharacter = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
                              key == Qt::Key_Backspace || key == Qt::Key_Space ||
                              (first != 0 && first != u'\t' && first != 0x7F && (first >= 0x20 || first < 0x1B));
  const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F35;
  if (typesCharacter && !functionKey) {
    event->accept();
    Unload();
    return;
  }
  // The base class's handler is not called, so a key refused here has no default action in this
  // box.
  event->ignore();
}

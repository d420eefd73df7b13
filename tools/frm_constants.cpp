/*
 * Shows a table of engineering constants as a pick list and puts the chosen entry's name, value,
 * units and comment below it, with a button that copies the value. The constructor creates the
 * widgets, then the menus, and finally loads the table into the list and blanks the display. From
 * then on each picked row is looked up by its number, and the result fills the labels and the
 * value box. One flag, constantShown_, records whether a constant is on display and, together with
 * the text in the box, decides whether copying is allowed.
 */
#include "tools/frm_constants.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/pick_list.h"
#include "platform/status_panels.h"
#include "tools/constants_table.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsRect;

namespace {

constexpr int kConstantsHelpContextId = 65;
const QColor kConstantsBackColor(244, 244, 229);

QLabel* PlainCaption(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  // Without this, QLabel guesses the format, and table text that resembles markup would be
  // rendered as rich text instead of appearing literally.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align);
  label->setGeometry(rect);
  return label;
}

}  // namespace

// Load writes to the list, labels and button that BuildDesign creates, so it has to run after it.
frmConstants::frmConstants(QWidget* parent) : ToolForm("frmConstants", "Engineering Constants", kConstantsBackColor, parent) {
  BuildDesign();
  BuildMenus();
  Load();
}

void frmConstants::BuildDesign() {
  QWidget* canvas = Canvas();
  auto* title = PlainCaption(canvas, "lblTitle", "Engineering Constants", TwipsRect(360, 150, 7200, 600));
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSizeF(20.25);
  title->setFont(titleFont);

  lstConstants = new rafton::platform::PickList(canvas);
  lstConstants->setObjectName("lstConstants");
  lstConstants->setGeometry(TwipsRect(360, 960, 5400, 2500));
  lblSymbol = PlainCaption(canvas, "lblSymbol", "[symbol]", TwipsRect(5880, 960, 1200, 300));

  lblConstantName = PlainCaption(canvas, "lblConstantName", "[ConstantName]", TwipsRect(360, 3840, 4800, 345),
                            Qt::AlignRight | Qt::AlignVCenter);
  lblEqualSign = PlainCaption(canvas, "lblEqualSign", "=", TwipsRect(5220, 3840, 240, 345), Qt::AlignCenter);
  txtConstant = new QLineEdit(canvas);
  txtConstant->setObjectName("txtConstant");
  txtConstant->setGeometry(TwipsRect(5520, 3840, 2700, 345));
  lblUnits = PlainCaption(canvas, "lblUnits", "[Units]", TwipsRect(8280, 3840, 2040, 345));
  Command1 = new QPushButton("Copy constant to clipboard", canvas);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(10380, 3825, 2700, 375));

  PlainCaption(canvas, "lblCommentsCaption", "Comments:", TwipsRect(360, 4440, 1200, 300));
  lblConstantComments = PlainCaption(canvas, "lblConstantComments", "[comments]", TwipsRect(1620, 4440, 8400, 600),
                                Qt::AlignLeft | Qt::AlignTop);
  lblConstantComments->setWordWrap(true);

  connect(lstConstants, &rafton::platform::PickList::RowSelected, this, [this] { ShowSelectedConstant(); });
  connect(Command1, &QPushButton::clicked, this, [this] { CopyConstant(); });
  // textChanged fires for program changes as well as typing, so setText and clear also reach
  // UpdateCopyCommand whenever they alter the text.
  connect(txtConstant, &QLineEdit::textChanged, this, [this] { UpdateCopyCommand(); });
}

void frmConstants::BuildMenus() {
  AddFileMenu();
  AddOptionsMenu(true);
  AddHelpMenu("menHelpConstants", "Engineering Constants &Help", kConstantsHelpContextId);
}

void frmConstants::Load() {
  HelpContextID = kConstantsHelpContextId;
  InitWebBanner();
  PlaceReturnButton();
  StatusPanel1->SetText(QString());
  StatusPanel1->hide();

  LastConstantIndex = rafton::tools::kLastConstantIndex;
  // The five lists grow together, one entry each per pass, so one index refers to the same
  // constant in all of them.
  for (const rafton::tools::EngineeringConstant& c : rafton::tools::EngineeringConstants()) {
    ConstantNames << QString::fromUtf8(c.name);
    ConstantValues << c.value;
    ConstantUnits << QString::fromUtf8(c.units);
    ConstantComments << QString::fromUtf8(c.comment);
    ConstantSymbols << QString::fromUtf8(c.symbol);
  }

  lstConstants->SetColumnHeader("Engineering Constant");
  // Rows go in table order because ShowSelectedConstant passes only the row number to the lookup;
  // a different order would pair a name with another constant's value.
  for (const QString& name : ConstantNames) lstConstants->AddItem(name);
  // The selection signal is already connected, so a pick made here can fill the boxes; the
  // clearing must stay after this call.
  lstConstants->SetListIndex(0);

  // The first row is current, yet the window opens with nothing shown.
  for (QLabel* label : {lblConstantName, lblUnits, lblConstantComments, lblSymbol}) label->clear();
  txtConstant->clear();
  lblEqualSign->hide();
  constantShown_ = false;
  // Needed even though clearing the box can trigger the same update: an already empty box sends no
  // signal, and the flag was reset only afterwards.
  UpdateCopyCommand();
  StartBannerTimer();
}

void frmConstants::ShowSelectedConstant() {
  const rafton::tools::ShownConstant shown =
      rafton::tools::ShowSelectedConstant(lstConstants->ListIndex(), rafton::DecimalSep);
  txtConstant->setText(QString::fromStdString(shown.value));
  lblConstantName->setText(QString::fromStdString(shown.name));
  lblUnits->setText(QString::fromStdString(shown.units));
  lblConstantComments->setText(QString::fromStdString(shown.comment));
  lblEqualSign->setVisible(shown.equalSignVisible);
  // The equal sign's visibility doubles as the record that a constant is on display.
  constantShown_ = shown.equalSignVisible;
  // The setText above may already have run this update, but with the flag of the previous pick. On
  // the first pick that flag is still false, so the button must be judged again now.
  UpdateCopyCommand();
}

void frmConstants::UpdateCopyCommand() {
  Command1->setEnabled(rafton::tools::CanCopyConstant(constantShown_, txtConstant->text().toStdString()));
}

void frmConstants::CopyConstant() {
  // The value text as it stands in the box: what the user may have edited,
  // never the name or the units.
  const std::string text = txtConstant->text().toStdString();
  // Repeats the test that enables the button, so a call arriving by another route leaves the
  // clipboard untouched when there is nothing to copy.
  if (!rafton::tools::CanCopyConstant(constantShown_, text)) return;
  rafton::ClipboardSetText(text);
}

/*
 * Builds a small modeless dialog that shows the current stage limit and lets the user replace it.
 * The constructor lays out the captions, box and buttons, connects the buttons, and then has Load
 * fill in the values. An accepted entry goes into the shared rafton::MaxStages, which is the
 * dialog's only output. Both buttons end in Unload, except that a refused entry keeps the dialog
 * open.
 */
#include "cascade/frm_vuvez_over_preferences.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cascade/cascade_setup.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::Caption;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

frmVuvezOverPreferences::frmVuvezOverPreferences(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
  setObjectName("frmVuvezOverPreferences");
  setModal(false);
  setWindowTitle(rafton::cascade::kPlainCaption);
  setFixedSize(TwipsToPixels(5340), TwipsToPixels(3375));
  QFont small = rafton::platform::ProgramFont();
  small.setPixelSize(11);
  setFont(small);

  QLabel* title = Caption(this, "Label2", "Maximum Number of Stages Allowed", TwipsRect(1080, 150, 3600, 285),
                          Qt::AlignLeft | Qt::AlignVCenter);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  // The rectangle ends where the number's label starts: 1410 + 1230 = 2640 twips. Moving one means
  // moving the other.
  QLabel* current =
      Caption(this, "Label1", "Current setting = ", TwipsRect(1410, 765, 1230, 285), Qt::AlignLeft | Qt::AlignVCenter);
  lblCurrentMaxStages = Caption(this, "lblCurrentMaxStages", QString(), TwipsRect(2640, 795, 900, 255),
                                Qt::AlignLeft | Qt::AlignVCenter);
  // The caption's trailing blank does not show; keep the number clear of it.
  lblCurrentMaxStages->setIndent(4);
  QLabel* fresh = Caption(this, "Label4", "New setting = ", TwipsRect(1590, 1170, 1050, 285), Qt::AlignLeft | Qt::AlignVCenter);
  txtNewMaxStages = rafton::platform::InputBox(this, "txtNewMaxStages", QString(), TwipsRect(2655, 1170, 840, 285));
  // The captions end where the number and the box begin; where a caption
  // needs more room in the font in use, it starts further left.
  for (QLabel* caption : {current, fresh}) rafton::platform::WidenToText(caption, Qt::AlignRight);
  // Created before Cancel, this is the first auto-default button in the focus order, so Enter in
  // the box presses it.
  Command2 = new QPushButton("Set New Limit", this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(TwipsRect(1080, 1830, 1170, 300));
  rafton::platform::WidenToCaption(Command2);
  cmdCancelMaxStages = new QPushButton("Cancel", this);
  cmdCancelMaxStages->setObjectName("cmdCancelMaxStages");
  cmdCancelMaxStages->setGeometry(TwipsRect(3015, 1830, 1170, 300));
  QLabel* note = Caption(this, "Label3",
                         QString::fromUtf8("NOTE: Maximum number of stages is limited by available computer resources "
                                           "(memory). Exceeding memory will result in the famous Windows\u00AE GFP. "
                                           "(256 MB RAM will typically handle approximately 7000 stages.)"),
                         TwipsRect(405, 2460, 4815, 900), Qt::AlignLeft | Qt::AlignTop);
  note->setWordWrap(true);
  QFont noteFont = note->font();
  noteFont.setPixelSize(10);
  note->setFont(noteFont);

  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(cmdCancelMaxStages, &QPushButton::clicked, this, [this] { reject(); });
  rafton::platform::WhitenOnChange(txtNewMaxStages);
  // Must come after the label and the box are created, since Load writes to both.
  Load();
}

void frmVuvezOverPreferences::Load() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(250, 250, 200));
  setPalette(palette);
  setAutoFillBackground(true);
  // The limit is read once here, so a change made elsewhere while the dialog is open does not
  // show.
  lblCurrentMaxStages->setText(QString::fromStdString(rafton::GeneralText(rafton::MaxStages, rafton::DecimalSep)));
  txtNewMaxStages->clear();
}

void frmVuvezOverPreferences::Command2_Click() {
  const rafton::cascade::StageLimitEntry entry =
      rafton::cascade::ReadStageLimit(txtNewMaxStages->text().toStdString(), rafton::DecimalSep);
  // A refused entry returns before the assignment, so the old limit stays in force and the user
  // can correct the text.
  if (!entry.accepted) {
    rafton::platform::FlagBadInput(txtNewMaxStages, entry.message);
    return;
  }
  // The new limit counts from the next stage count, example or calculation;
  // the grid stays as it is.
  rafton::MaxStages = entry.limit;
  Unload();
}

// QDialog::reject is not called, so closing this way emits neither rejected nor finished.
void frmVuvezOverPreferences::reject() { Unload(); }

void frmVuvezOverPreferences::Unload() {
  hide();
  // Deletion waits for the event loop because Unload can run inside a click from one of the
  // dialog's own buttons, and deleting at once would destroy the sender mid-signal. Until then a
  // QPointer to the dialog is still non-null, though the dialog is hidden.
  deleteLater();
}

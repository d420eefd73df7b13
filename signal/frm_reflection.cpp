/*
 * Lets the user type a source impedance and then press Enter in a reflection or power box to have
 * the related boxes calculated. eventFilter catches the key and turns the box's place in boxes_
 * into a ReflBox; EnterInBox sends all the texts and Fields to the calculation, and Show writes
 * the results back by the same index. Fields holds what lasts between calculations, such as the
 * power unit and the decimal separator. Leaving the Zs box only checks it. The closing_ flag stops
 * focus changes during unloading from starting work.
 */
#include "signal/frm_reflection.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/combo_list.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "signal/ui_reflection_pictures.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::platform::Caption;
using rafton::platform::ComboList;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;
using rafton::signal::ReflBox;
using rafton::signal::ReflRun;
using rafton::signal::ReflStatus;

namespace {

constexpr int kReflectionHelpContextId = 58;
const QColor kReflectionWindowColor(244, 244, 229);

// The layout, in twips of the client area below the menu bar.
constexpr int kReflectionBoxHeight = 285;
// The right-hand column is laid out from this edge: units start at 8385 + 930 + 60 = 9375 and
// captions end at 8385 - 60 = 8325, so moving the column means changing only this value.
constexpr int kColumnBoxLeft = 8385;
constexpr int kColumnBoxWidth = 930;
constexpr int kColumnUnitLeft = kColumnBoxLeft + kColumnBoxWidth + 60;
constexpr int kColumnCaptionRight = kColumnBoxLeft - 60;
constexpr int kPowerCaptionWidth = 560;
constexpr int kReflectionUnitWidth = 700;

// The circuit between the Zs box and the right-hand column, the power flow
// between the three power boxes.
constexpr int kCircuitLeft = 3000;
constexpr int kCircuitTop = 900;
constexpr int kCircuitWidth = 4500;
constexpr int kCircuitHeight = 1750;
constexpr int kFlowLeft = 3700;
constexpr int kFlowTop = 2700;
constexpr int kFlowWidth = 2850;
constexpr int kFlowHeight = 1060;

// These positions place the power boxes and also tell the power flow picture where those boxes
// are, so box and drawing move together.
constexpr int kPincTop = 3150;
constexpr int kPtranTop = 3105;
constexpr int kPreflLeft = 3855;

const char kReflectionStyle[] = R"(
QWidget#canvas { background: rgb(244, 244, 229); }
QLabel#lblTitle { color: #1f3b57; }
)";

}  // namespace

// BuildDesign comes first because the menus refer to the unit list and Load fills the boxes and
// that list.
frmReflectionCalc::frmReflectionCalc(QWidget* parent) : CalcWindow("frmReflectionCalc", parent) {
  setWindowTitle("Reflection Calculator");
  BuildDesign();
  BuildMenus();
  Load();
}

// ---------------------------------------------------------------- design

void frmReflectionCalc::BuildDesign() {
  // The style sheet selects the canvas and the title by object name, so both names have to stay as
  // they are in kReflectionStyle.
  QWidget* canvas = BuildCanvas(kReflectionWindowColor, kReflectionStyle);

  auto* title = Caption(canvas, "lblTitle", "Reflection Calculator", TwipsRect(315, 315, 5400, 540),
                        Qt::AlignLeft | Qt::AlignVCenter);
  // Starts from the program's font so that the title differs from the other text in size alone.
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSizeF(20.25);
  title->setFont(titleFont);

  const QString ohm = QString::fromUtf8("\u03A9");

  // Zs.
  Caption(canvas, "lblZ0", "Zs =", TwipsRect(1155, 1395, 660, kReflectionBoxHeight));
  txtZ0 = InputBox(canvas, "txtZ0", "System source Impedance", TwipsRect(1875, 1395, 765, kReflectionBoxHeight));
  Caption(canvas, "lblZ0Units", ohm, TwipsRect(2700, 1395, 300, kReflectionBoxHeight), Qt::AlignLeft | Qt::AlignVCenter);

  // The reflection column.
  struct Row {
    // The address of the member that will receive the box, so the table can be written before any
    // of the boxes exist.
    QLineEdit** box;
    const char* name;
    QString caption;
    QString unit;
    const char* toolTip;
    int top;
    // Captions are measured leftwards from the column: 1100 starts one at 7225 twips, and 2900
    // starts one at 5425, giving room for the long loss and transmission captions.
    int captionWidth;
  };
  const Row rows[] = {
      {&txtGamma, "txtGamma", QString::fromUtf8("|\u0393<sub>l</sub>| ="), QString(),
       "Magnitude of Reflection Coefficient", 1500, 1100},
      {&txtZload, "txtZload", "Zl =", ohm, "Real part of Load Impedance", 1875, 1100},
      {&txtYload, "txtYload", "Yl =", "mho", "Real part of Load Admittance", 2250, 1100},
      {&txtSWR, "txtSWR", "SWR =", ": 1", "Voltage or Current Standing Wave Ratio", 4005, 2900},
      {&txtRL, "txtRL", "Return Loss, RL =", "dB", "Return Loss as + dB", 4425, 2900},
      {&txtLmm, "txtLmm", "Mismatch Loss, Lmm =", "dB", "Mismatch Loss as + dB", 4845, 2900},
      {&txtTmag, "txtTmag", "Transmission Coefficient, T =", "(ratio)", "Power Transmission Coefficient Ratio", 5280,
       2900},
      {&txtTdB, "txtTdB", "Transmission Coefficient, T =", "dB", "Power Transmission Coefficient in dB", 5700, 2900},
  };
  for (const Row& r : rows) {
    // Drops the three letters txt, so txtGamma gives the labels lblGamma and lblGammaUnits. A name
    // in the table without a three-letter prefix would lose part of its stem.
    const QString stem = QString(r.name).mid(3);
    Caption(canvas, "lbl" + stem, r.caption,
            TwipsRect(kColumnCaptionRight - r.captionWidth, r.top, r.captionWidth, kReflectionBoxHeight));
    *r.box = InputBox(canvas, r.name, r.toolTip, TwipsRect(kColumnBoxLeft, r.top, kColumnBoxWidth, kReflectionBoxHeight));
    // An empty unit means that no label is made at all, as for the reflection coefficient
    // magnitude, which has no dimension.
    if (!r.unit.isEmpty()) {
      Caption(canvas, "lbl" + stem + "Units", r.unit, TwipsRect(kColumnUnitLeft, r.top, kReflectionUnitWidth, kReflectionBoxHeight),
              Qt::AlignLeft | Qt::AlignVCenter);
    }
  }

  // The powers.
  Caption(canvas, "lblPinc", "Pi =", TwipsRect(1620 - 60 - kPowerCaptionWidth, kPincTop, kPowerCaptionWidth, kReflectionBoxHeight));
  txtPinc = InputBox(canvas, "txtPinc", "Power incident to load", TwipsRect(1620, kPincTop, 930, kReflectionBoxHeight));
  cbofpPowerUnits = new ComboList(canvas);
  cbofpPowerUnits->setObjectName("cbofpPowerUnits");
  cbofpPowerUnits->setGeometry(TwipsRect(2610, 3135, 1035, 300));
  Caption(canvas, "lblPrefl", "Pr =",
          TwipsRect(kPreflLeft - 60 - kPowerCaptionWidth, 3780, kPowerCaptionWidth, kReflectionBoxHeight));
  txtPrefl = InputBox(canvas, "txtPrefl", "Power reflected from load", TwipsRect(kPreflLeft, 3780, 930, kReflectionBoxHeight));
  txtPrefl->setAlignment(Qt::AlignCenter);
  // Kept in a member, like the label for Pt, because PowerUnitChosen rewrites both when the unit
  // changes.
  lblPrUnits = Caption(canvas, "lblPrUnits", "[dBm]", TwipsRect(4830, 3780, kReflectionUnitWidth, kReflectionBoxHeight),
                       Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblPtran", "Pt =", TwipsRect(7215 - 60 - kPowerCaptionWidth, kPtranTop, kPowerCaptionWidth, kReflectionBoxHeight));
  txtPtran = InputBox(canvas, "txtPtran", "Power transmitted to load", TwipsRect(7215, kPtranTop, 930, kReflectionBoxHeight));
  lblPtUnits = Caption(canvas, "lblPtUnits", "[dBm]", TwipsRect(8190, kPtranTop, kReflectionUnitWidth, kReflectionBoxHeight),
                       Qt::AlignLeft | Qt::AlignVCenter);

  // The pictures.
  auto* circuit = new PaintedPicture("picCircuit", canvas);
  circuit->setGeometry(TwipsRect(kCircuitLeft, kCircuitTop, kCircuitWidth, kCircuitHeight));
  circuit->paint = [](QPainter& p, const QRectF& area) { rafton::signal::PaintReflectionCircuit(p, area); };
  auto* flow = new PaintedPicture("picPowerFlow", canvas);
  flow->setGeometry(TwipsRect(kFlowLeft, kFlowTop, kFlowWidth, kFlowHeight));
  // Where the boxes lie as seen from the picture's own corner, in pixels. In twips the centre of
  // the Pi box is 3150 + 142.5 - 2700 = 592.5 down, that of the Pt box 547.5 down, and the Pr
  // position is 3855 + 300 - 3700 = 455 across.
  const rafton::signal::PowerFlowPlaces places{
      static_cast<double>(TwipsToPixels(kPincTop + kReflectionBoxHeight / 2.0) - TwipsToPixels(kFlowTop)),
      static_cast<double>(TwipsToPixels(kPtranTop + kReflectionBoxHeight / 2.0) - TwipsToPixels(kFlowTop)),
      static_cast<double>(TwipsToPixels(kPreflLeft + 300) - TwipsToPixels(kFlowLeft))};
  // The places are captured by value because painting happens long after this method's local
  // variables are gone.
  flow->paint = [places](QPainter& p, const QRectF& area) { rafton::signal::PaintPowerFlow(p, area, places); };

  // The steps of use.
  struct Step {
    const char* name;
    const char* text;
    int top;
    int height;
  };
  const Step steps[] = {
      {"lbl11", "1.  Input source impedance, Zs", 4560, 360},
      {"lbl12",
       "2.  Input any parameter in the right column. Press Enter (with cursor in the entry field) to calculate "
       "remaning reflection parameters.",
       4950, 780},
      {"lbl13", "3.  Input any of the three power levels. Press Enter to calculate the other two powers. ", 5760, 540},
  };
  for (const Step& s : steps) {
    auto* label = Caption(canvas, s.name, s.text, TwipsRect(1155, s.top, 4200, s.height), Qt::AlignLeft | Qt::AlignTop);
    // The longer steps do not fit on one line of 4200 twips; the heights in the table leave room
    // for the wrapped lines.
    label->setWordWrap(true);
  }

  BuildReturnButton(canvas);

  // The order in which Tab moves through the window. It is set pair by pair, each widget following
  // the one before, so a new box has to be put in at its place here. The return button is in the
  // chain, which is why it is built first.
  const QList<QWidget*> chain = {txtZ0,  txtGamma, txtZload, txtYload,        txtSWR,   txtRL,    txtLmm,
                                 txtTmag, txtTdB,  txtPinc,  cbofpPowerUnits, txtPrefl, txtPtran, cmdReturnMainMenu};
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  // Giving the focus to the window itself puts the cursor in the Zs box, the first step of use.
  setFocusProxy(txtZ0);

  BuildStatusBarAndBanner();

  // The order of ReflBoxes becomes the order of boxes_, and an index into it is cast to ReflBox
  // and back elsewhere, so the two must agree. The boxes are found by object name, so this has to
  // follow their creation.
  for (const auto& row : rafton::signal::ReflBoxes()) boxes_ << rafton::platform::FindBox(this, row.name);
  // Typing into a box, or a result written into it, clears the mark a failed
  // check left on it.
  for (QLineEdit* box : boxes_) rafton::platform::WhitenOnChange(box);
}

// Builds on the menus of the base class and adjusts them by looking up actions by name; each
// lookup is tested, so a menu that is not found is skipped.
void frmReflectionCalc::BuildMenus() {
  AddFileMenu();
  // Items kept for later, hidden and disabled.
  if (auto* file = menuBar()->findChild<QMenu*>("menFile")) {
    QAction* exitItem = findChild<QAction*>("menFileExitProgram");
    // Finds the entry just above Exit, so the new items go in above that one. If Exit is the first
    // entry, the index becomes -1 and the fallback puts them directly above Exit. Each item is
    // inserted before the same entry, which keeps them in the order listed.
    QAction* before = file->actions().value(file->actions().indexOf(exitItem) - 1, exitItem);
    for (const auto& [name, caption] : {std::pair{"menFilePageSetup", "Page Set&up ..."},
                                        std::pair{"menFilePrintPreview", "Print Pre&view"},
                                        std::pair{"menFilePrint", "&Print"}}) {
      auto* item = new QAction(caption, file);
      item->setObjectName(name);
      // The shortcut has no effect while the item is disabled.
      if (QString(name) == "menFilePrint") item->setShortcut(QKeySequence("Ctrl+P"));
      item->setVisible(false);
      item->setEnabled(false);
      file->insertAction(before, item);
    }
  }

  QMenu* select = menuBar()->addMenu("&Select Parameters");
  select->setObjectName("mnuSelect");
  select->addAction("&Power Units", this,
                    [this] {
                      // The focus has to come before the list opens: its GotFocus handler notes
                      // the current row, which Escape later restores.
                      cbofpPowerUnits->setFocus(Qt::OtherFocusReason);
                      cbofpPowerUnits->OpenList();
                    })
      ->setObjectName("mnuSelectPowerUnits");

  AddOptionsMenu(false);
  if (auto* preferences = findChild<QAction*>("mnuCustomizePreferences")) {
    // From here on the action can be found only under its new name.
    preferences->setObjectName("mnuOptionsPreferences");
  }

  for (const auto& [name, caption] :
       {std::pair{"mnuApplications", "&Applications && Examples"}, std::pair{"mnuTutorial", "&Tutorial"}}) {
    QMenu* hidden = menuBar()->addMenu(caption);
    hidden->setObjectName(name);
    // A menu in the menu bar is shown through its action, so that is what has to be hidden and
    // disabled, not the menu widget.
    hidden->menuAction()->setVisible(false);
    hidden->menuAction()->setEnabled(false);
  }

  AddHelpMenu("menHelpReflectionCalc", "Reflection Calculator &Help", kReflectionHelpContextId);
  if (auto* help = menuBar()->findChild<QMenu*>("mnuHelp")) {
    auto* keys = new QAction("&Keyboard Shortcuts", help);
    keys->setObjectName("menHelpKeyboard");
    keys->setVisible(false);
    keys->setEnabled(false);
    // Goes in before the second entry. If the menu has only one, value returns null and
    // insertAction appends the item instead.
    help->insertAction(help->actions().value(1), keys);
  }
}

// ---------------------------------------------------------------- load

void frmReflectionCalc::Load() {
  HelpContextID = kReflectionHelpContextId;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2});
  // Set before the unit list is connected, because the list's handlers write to Fields and this
  // assignment would wipe out what they stored.
  Fields = rafton::signal::FieldsAtLoad();

  cbofpPowerUnits->SetColumnCount(1);
  cbofpPowerUnits->SetColumnWidth(0, 13);
  cbofpPowerUnits->SetColumnHeaders({" Power"});
  for (const char* code : rafton::signal::PowerUnitCodes()) cbofpPowerUnits->AddRow({code});
  // Connected after the rows are added and before the first one is selected, so the handlers never
  // work with a half-filled list.
  ConnectPowerUnits();
  cbofpPowerUnits->SetListIndex(0);

  // Only starting texts are written, in the current decimal separator; the other quantities are
  // calculated when the user first presses Enter in a box.
  txtPinc->setText(ToQString(rafton::signal::DefaultPincText(rafton::DecimalSep)));
  txtGamma->setText(ToQString(rafton::signal::DefaultGammaText(rafton::DecimalSep)));
  txtZ0->setText(ToQString(rafton::signal::DefaultZ0Text(rafton::DecimalSep)));
  StartWebBanner();
}

// ---------------------------------------------------------------- power units

void frmReflectionCalc::ConnectPowerUnits() {
  ComboList* list = cbofpPowerUnits;
  // Remembers the row in force when the user arrives, as the one to go back to.
  connect(list, &ComboList::GotFocus, this, [this, list] { Fields.SavedListIndex = list->ListIndex(); });
  connect(list, &ComboList::RowChosen, this, [this] { PowerUnitChosen(); });
  connect(list, &ComboList::KeyPressed, this, [this, list](int code) {
    // Code 13 is Enter, which takes the current row, and 27 is Escape, which goes back to the
    // remembered row. In both cases the row is settled before the list closes, since closing moves
    // the focus away.
    if (code == 13) {
      PowerUnitChosen();
      list->CloseList();
    } else if (code == 27) {
      list->SetListIndex(Fields.SavedListIndex);
      list->CloseList();
    }
  });
  connect(list, &ComboList::ListClosed, this, [this] {
    // After choosing a unit the user carries on in the reflection column. While the window is
    // unloading the focus is left alone.
    if (!closing_) txtGamma->setFocus(Qt::OtherFocusReason);
  });
}

// One unit serves all three powers, so both labels get the same text. An index that has no code
// leaves the previous code in Fields.
void frmReflectionCalc::PowerUnitChosen() {
  // A change of unit converts nothing: the next Enter reads the boxes in it.
  if (const auto code = rafton::signal::PowerUnitCodeAt(cbofpPowerUnits->ListIndex())) Fields.PowerUnitCode = *code;
  lblPrUnits->setText(cbofpPowerUnits->Text());
  lblPtUnits->setText(cbofpPowerUnits->Text());
}

// ---------------------------------------------------------------- calculation

rafton::signal::ReflTexts frmReflectionCalc::ReadBoxes() const {
  // Collects every box, not just the one in use, because a calculation also depends on others such
  // as Zs. The position in the result is the position in boxes_.
  rafton::signal::ReflTexts texts;
  for (int i = 0; i < boxes_.size(); ++i) texts[static_cast<std::size_t>(i)] = boxes_[i]->text().toStdString();
  return texts;
}

void frmReflectionCalc::EnterInBox(ReflBox box) {
  // Fields has its own copy of the separator, refreshed on each run so that a change made
  // elsewhere in the program is picked up before the texts are read.
  Fields.DecimalSep = rafton::DecimalSep;
  // The box decides the calculation: a power box leads to the other powers, any other box to the
  // reflection quantities.
  const ReflRun run = rafton::signal::IsPowerBox(box) ? rafton::signal::RunPowerEnter(box, ReadBoxes(), Fields)
                                                      : rafton::signal::RunReflectionEnter(box, ReadBoxes(), Fields);
  Show(run);
}

void frmReflectionCalc::Show(const ReflRun& run) {
  // A failed check marks the box and ends here, so no result is written and the old values stay.
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::signal::ReflBoxes(), *run.bad);
    return;
  }
  for (const rafton::signal::ReflWrite& write : run.writes) boxes_[static_cast<int>(write.box)]->setText(ToQString(write.text));
  // Each status sets both panels and the banner, so with several the sounds all play but the last
  // one decides what stays visible.
  for (const ReflStatus& status : run.statuses) ShowStatus(status);
}

// Shows the error status built from the current Fields, without touching any box.
void frmReflectionCalc::ErrMessage() { ShowStatus(rafton::signal::ErrMessage(Fields)); }

void frmReflectionCalc::ShowStatus(const ReflStatus& status) {
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  auto show = [this](StatusPanel* panel, const rafton::PanelShown& shown) {
    if (shown.visible) {
      // This is the overload for a single panel, with three arguments, not a call back into this
      // method.
      ShowStatus(panel, shown.text, shown.light);
    } else {
      panel->hide();
    }
  };
  show(StatusPanel1, status.panel1);
  show(StatusPanel2, status.panel2);
  SetBannerVisible(status.bannerVisible);
}

// Checks Zs when the user leaves it and flags it if it is bad. No other box is recalculated; that
// waits for Enter.
void frmReflectionCalc::Z0LostFocus() {
  Fields.DecimalSep = rafton::DecimalSep;
  if (const auto bad = rafton::signal::RunZsLostFocus(ReadBoxes(), Fields)) {
    rafton::platform::FlagBadBox(this, rafton::signal::ReflBoxes(), *bad);
  }
}

void frmReflectionCalc::ReturnToMainMenu() {
  // Set before the base class starts unloading, because the focus changes that follow would
  // otherwise check Zs or send the cursor to the reflection box.
  closing_ = true;
  CalcWindow::ReturnToMainMenu();
}

bool frmReflectionCalc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // A watched object that is not a line edit casts to null, which is not in the list and gives
    // -1. The test below turns that away together with index 0.
    const int index = boxes_.indexOf(qobject_cast<QLineEdit*>(watched));
    if (enter && index > 0) {
      // A key held down calculates once.
      if (!key->isAutoRepeat()) EnterInBox(static_cast<ReflBox>(index));
      // The key is consumed even when it is only repeating, so a held Enter does not reach the box
      // or the window.
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == txtZ0) {
    // The focus moving on to another control of this window takes the Zs
    // typed; a menu, a box of the program or another window taking it does
    // not, nor does the window's own unloading.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool toAControl = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                            reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
                            reason == Qt::OtherFocusReason;
    // The checkingZ0_ flag keeps a focus change that happens during the check from starting a
    // second one inside it. A window that is hidden or unloading is not checked at all.
    if (toAControl && !closing_ && !checkingZ0_ && isVisible()) {
      checkingZ0_ = true;
      Z0LostFocus();
      checkingZ0_ = false;
    }
  }
  // The focus event is passed on after the check, so the box still does its own work on losing the
  // focus.
  return CalcWindow::eventFilter(watched, event);
}

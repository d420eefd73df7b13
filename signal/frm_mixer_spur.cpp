/*
 * Builds the mixer spur window, fills it with starting values and turns one search of the spur
 * module into what the user sees. The button, the menu item and F4 all go through
 * CalculateCommand, which reveals the decimal places and calls FindSpurs; the decimals spinner
 * calls FindSpurs directly. FindSpurs passes the box texts on as they stand and lets the returned
 * SpurRun decide what is rewritten, hidden or listed. The constructor's order matters, because
 * Load writes to widgets that BuildDesign creates.
 */
#include "signal/frm_mixer_spur.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include "library/math_error.h"
#include "library/number_text.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "library/validation.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/image_list.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "signal/ui_mixer_spur_picture.h"

using rafton::platform::ToQString;

using rafton::platform::Caption;
using rafton::platform::PaintedPicture;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;
using rafton::signal::SpurBox;
using rafton::signal::SpurRun;

namespace {

constexpr int kSpurHelpContextId = 51;
const QColor kSpurWindowColor(0xF4, 0xF4, 0xE5);  // &H00E5F4F4&
// Upper limit for the decimals, applied where the spinner is stepped and again where FindSpurs
// reads the box.
constexpr int kMostDecimals = 6;
// The list's top left corner, in twips. Load and FindSpurs both place the list from it, so only
// its size changes between searches.
constexpr int kListLeft = 5800;
constexpr int kListTop = 2895;

// The rules select by object name, so the names given to the captions in BuildDesign must match
// these or the styling is silently lost. The colour 244, 244, 229 is kSpurWindowColor in decimal
// (F4, F4, E5) and is repeated in the group frame and the count label; change all of them
// together.
QString SpurStyle() {
  const rafton::platform::GroupFrameStyle groups{
      .border = "#c6c2a4", .back = "rgb(244, 244, 229)", .radius = 4, .titleLeft = 8, .titlePadding = 3};
  return rafton::platform::CanvasStyleSheet(kSpurWindowColor, groups, R"(
QLabel#Label1 { font-size: 18pt; color: #1f3b57; }
QLabel#Label8, QLabel#Label9, QLabel#Label10 { font-size: 12pt; }
QLabel#lblNumberOfSpurs { border: 1px solid #8a8670; background: rgb(244, 244, 229); }
QTreeWidget { background: white; alternate-background-color: rgb(223, 238, 255); gridline-color: rgb(200, 200, 200); }
QHeaderView::section { background: rgb(200, 200, 200); border: 1px solid rgb(176, 176, 176); padding: 1px 4px; }
)");
}

}  // namespace

// F4 is bound to the same command as the button. BuildDesign must come before Load, which would
// otherwise write through null box pointers.
frmMixerSpur::frmMixerSpur(QWidget* parent) : CalcWindow("frmMixerSpur", parent) {
  SetCalculateOnF4([this] { CalculateCommand(); });
  setWindowTitle("Mixer Spurs");
  BuildDesign();
  BuildMenus();
  Load();
}

// ---------------------------------------------------------------- design

void frmMixerSpur::BuildDesign() {
  // All the controls are children of this canvas, so they take its style sheet and their positions
  // are measured from its corner rather than the window's.
  auto* canvas = new QWidget(this);
  canvas->setObjectName("canvas");
  canvas->setStyleSheet(SpurStyle());
  SetScrollingContent(canvas);

  Caption(canvas, "Label1", "Mixer Spur Finder", TwipsRect(240, 195, 5000, 480), Qt::AlignLeft | Qt::AlignVCenter);
  auto* image1 = new PaintedPicture("Image1", canvas);
  image1->setGeometry(TwipsRect(3330, 900, 2145, 1860));
  image1->paint = [](QPainter& p, const QRectF& area) { rafton::signal::PaintMixerSymbol(p, area); };
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  Caption(canvas, "Label8", "RF", TwipsRect(3270, 780, 400, 330), left);
  Caption(canvas, "Label9", "LO", TwipsRect(4755, 2175, 400, 330), left);
  Caption(canvas, "Label10", "IF", TwipsRect(5250, 780, 400, 330), left);

  // A box with its caption to its left.
  auto row = [&](QLabel** caption, const char* captionName, const char* captionText, QLineEdit** box,
                 const char* boxName, const char* tip, int boxLeft, int top, int width, int height) {
    // Right-aligned up to the box, and never past the window's left edge.
    const int captionLeft = std::max(0, boxLeft - 1860);
    // With the box at 1830 the caption would start at -30, so it starts at 0 and is 1770 wide;
    // with the box at 7200 it starts at 5340 and is 1800 wide. Both end 60 twips short of the box.
    QLabel* label = Caption(canvas, captionName, captionText, TwipsRect(captionLeft, top, boxLeft - 60 - captionLeft, height));
    // Callers pass null for a caption that is not changed later; the RF and LO range captions are
    // kept because optScheme_Click rewrites or hides them.
    if (caption) *caption = label;
    *box = rafton::platform::InputBox(canvas, boxName, tip, TwipsRect(boxLeft, top, width, height));
  };
  row(&lblRFmin, "lblRFmin", "Min RF Freq =", &txtRFmin, "txtRFmin", "Lowest RF frequency range of interest", 1830,
      1005, 1065, 285);
  row(&lblRFmax, "lblRFmax", "Max RF Freq =", &txtRFmax, "txtRFmax", "Highest RF frequency range of interest", 1830,
      1425, 1065, 285);
  row(nullptr, "Label6", "RF Harmonic (m) =", &txtRFharmonicM, "txtRFharmonicM", "", 1830, 1845, 475, 330);
  row(nullptr, "lblIFmin", "Min IF Freq =", &txtIFmin, "txtIFmin", "Lowest IF frequency range of interest", 7200, 960,
      1065, 285);
  row(nullptr, "lblIFmax", "Max IF Freq =", &txtIFmax, "txtIFmax", "Highest IF frequency range of interest", 7200,
      1365, 1065, 285);
  row(&lblLOmin, "lblLOmin", "  Min LO Freq =", &txtLOmin, "txtLOmin", "Lowest LO frequency", 3840, 3075, 1065, 285);
  row(&lblLOmax, "lblLOmax", "Max LO Freq =", &txtLOmax, "txtLOmax", "Highest LO frequency", 3840, 3495, 1065, 285);
  row(nullptr, "Label7", "LO Harmonic (n) =", &txtLOharmonicN, "txtLOharmonicN", "", 3840, 3915, 475, 330);
  txtRFharmonicM->setAlignment(Qt::AlignCenter);
  txtLOharmonicN->setAlignment(Qt::AlignCenter);
  // The spinner takes its parent from the box and connects to it, so the box has to exist before
  // this call.
  UpDown1 = TieSpinner("UpDown1", txtRFharmonicM, TwipsRect(2325, 1830, 255, 360));
  UpDown3 = TieSpinner("UpDown3", txtLOharmonicN, TwipsRect(4320, 3900, 255, 360));

  // The note stands above the decimal places' caption, not beside it.
  Caption(canvas, "Label2", "Note: Frequency units consistent.", TwipsRect(615, 4560, 3600, 255), left);

  fraMixerScheme = rafton::platform::Group(canvas, "fraMixerScheme", "System Configuration:",
                                           TwipsRect(600, 5175, 2955, 1000));
  const char* schemes[] = {"Variable RF - Variable LO", "Variable RF - Fixed LO"};
  // The buttons are children of the frame, so their positions count from the frame's corner: the
  // second sits at 285 + 315 = 600 and ends at 855, inside the height of 1000. Sharing a parent
  // also makes them exclude each other.
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(schemes[i], fraMixerScheme);
    option->setObjectName(QString("optScheme(%1)").arg(i));
    option->setGeometry(TwipsRect(240, 285 + i * 315, 2655, 255));
    // The clicked signal comes from the user and not from setChecked, so selecting the first
    // scheme below does not run the handler; the captions are already built for that scheme.
    connect(option, &QRadioButton::clicked, this, [this, i] { optScheme_Click(i); });
    optScheme.append(option);
  }
  optScheme[0]->setChecked(true);

  // The caption stands over its box, clear of the configuration frame.
  lblDisplayDecimal = Caption(canvas, "lblDisplayDecimal", "Display decimal places:", TwipsRect(3600, 4890, 2160, 255),
                              Qt::AlignLeft | Qt::AlignVCenter);
  txtDecimalPlaces = rafton::platform::InputBox(canvas, "txtDecimalPlaces", "", TwipsRect(4005, 5175, 475, 330));
  txtDecimalPlaces->setAlignment(Qt::AlignCenter);
  // Disabled so that the user cannot type here; the spinner can still write to it, because setText
  // works on a disabled box.
  txtDecimalPlaces->setEnabled(false);
  UpDown2 = TieSpinner("UpDown2", txtDecimalPlaces, TwipsRect(4500, 5160, 255, 360));
  // This runs after the connection made in TieSpinner, so the box already holds the new number.
  // Stepping up from 6 first writes 7; the box and the spinner are then put back to 6, with the
  // spinner's signals blocked so that the correction does not start a second search. The search
  // below still runs once, with 6 decimals.
  connect(UpDown2, &QSpinBox::valueChanged, this, [this](int value) {
    if (value > kMostDecimals) {
      txtDecimalPlaces->setText(ToQString(rafton::GeneralText(kMostDecimals, rafton::DecimalSep)));
      const QSignalBlocker quiet(UpDown2);
      UpDown2->setValue(kMostDecimals);
    }
    FindSpurs();
  });

  cmdCalculate = new QPushButton("Calculate  [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setGeometry(TwipsRect(9090, 1290, 1500, 360));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalculateCommand(); });

  lblNumber = Caption(canvas, "lblNumber", "Number of spurs =", TwipsRect(5745, 2490, 1740, 255), left);
  lblNumberOfSpurs = Caption(canvas, "lblNumberOfSpurs", "", TwipsRect(7530, 2460, 1320, 255), Qt::AlignCenter);

  fpListIF = new QTreeWidget(canvas);
  fpListIF->setObjectName("fpListIF");
  fpListIF->setRootIsDecorated(false);
  fpListIF->setAlternatingRowColors(true);
  fpListIF->setSelectionMode(QAbstractItemView::SingleSelection);
  fpListIF->setHeaderLabels({"RF Freq, low", "RF Freq, high", "m", "n"});
  fpListIF->header()->setStretchLastSection(false);
  fpListIF->header()->setSectionsMovable(false);

  BuildReturnButton(canvas);
  BuildStatusBarAndBanner();

  // The decimals box is left out because nothing can be typed into it.
  for (QLineEdit* box : {txtRFmin, txtRFmax, txtLOmin, txtLOmax, txtIFmin, txtIFmax, txtRFharmonicM, txtLOharmonicN})
    rafton::platform::WhitenOnChange(box);
}

// Keeps a box and a spinner in step in both directions. A step writes the number to the box, and a
// change in the box moves the spinner with its signals blocked, so neither side sets off an
// endless exchange.
QSpinBox* frmMixerSpur::TieSpinner(const char* name, QLineEdit* box, const QRect& rect) {
  auto* spinner = new QSpinBox(box->parentWidget());
  spinner->setObjectName(name);
  // All three spinners get this range, including the one for decimals, whose lower limit of 6 is
  // enforced by its own handler in BuildDesign.
  spinner->setRange(0, rafton::signal::kMaxHarmonicOrder);
  spinner->setGeometry(rect);
  // Only the arrows show: the number is the box's.
  spinner->setStyleSheet("QSpinBox { color: transparent; selection-color: transparent; "
                         "selection-background-color: transparent; }");
  // The spinner's inner edit field is transparent but still there; read-only stops keys from
  // changing a number nobody can see.
  if (auto* text = spinner->findChild<QLineEdit*>()) text->setReadOnly(true);
  spinner->setFocusPolicy(Qt::NoFocus);
  // The box is the context object here and the spinner is in the connection below, so each
  // connection ends when the widget it writes to is destroyed.
  connect(spinner, &QSpinBox::valueChanged, box,
          [box](int value) { box->setText(ToQString(rafton::GeneralText(value, rafton::DecimalSep))); });
  // The arrows step from the number in the box, whoever wrote it.
  connect(box, &QLineEdit::textChanged, spinner, [spinner](const QString& text) {
    double value = 0.0;
    if (!rafton::ReadBoxNumber(text.toStdString(), rafton::DecimalSep, value)) return;
    // The range is tested before the cast, since converting a double too large for an int is
    // undefined. Text such as 2.5 or 500 stays in the box, and the spinner keeps its last whole
    // number, from which the next step starts.
    if (value < spinner->minimum() || value > spinner->maximum() || value != static_cast<int>(value)) return;
    // Without the block, typing 3 would come back as a rewrite of the box in the middle of typing,
    // and for the decimals box it would also start a search.
    const QSignalBlocker quiet(spinner);
    spinner->setValue(static_cast<int>(value));
  });
  return spinner;
}

// Each command calls the same method as its button, so menu and button cannot drift apart.
void frmMixerSpur::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("mnuFileReturn");
  file->addSeparator();
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit", [] { QCoreApplication::exit(0); })->setObjectName("mnuFileExit");

  QMenu* calculate = menuBar()->addMenu("&Calculate");
  calculate->setObjectName("mnuCalculate");
  // F4 is the window's key (HandleWindowKey); the item shows it.
  calculate->addAction("&Calculate Spurs\tF4", this, [this] { CalculateCommand(); })
      ->setObjectName("mnuCalculateSpurs");

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  help->addAction("Mixer Spur &Help", this, [this] {
        HelpContextID = kSpurHelpContextId;
        ShowHelpTopic();
      })->setObjectName("mnuHelpMixerSpur");
  help->addSeparator();
  help->addAction("&About Rafton", this, [this] { ShowAbout(); })->setObjectName("mnuHelpAbout");
}

// ---------------------------------------------------------------- load

void frmMixerSpur::Load() {
  lblNumber->hide();
  lblNumberOfSpurs->hide();
  PlaceReturnButton();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kSpurWindowColor);
  setPalette(palette);
  HelpContextID = kSpurHelpContextId;

  fpListIF->setGeometry(TwipsRect(kListLeft, kListTop, 4860, rafton::signal::SpurListHeight(0)));
  // The columns add up to 4800 twips, 60 less than the list's starting width of 4860. A search
  // that lists spurs replaces that width with its own.
  const int widths[] = {1440, 1440, 960, 960};
  for (int i = 0; i < 4; ++i) fpListIF->setColumnWidth(i, TwipsToPixels(widths[i]));
  fpListIF->hide();

  InitStatusPanels({2, 2});

  txtRFmin->setText("600");
  txtRFmax->setText("1800");
  txtLOmin->setText("900");
  txtLOmax->setText("1300");
  txtIFmin->setText("200");
  txtIFmax->setText("600");
  // Writing the harmonics also moves their spinners to 3 through the connection in TieSpinner, so
  // the first step goes to 2 or 4.
  txtRFharmonicM->setText("3");
  txtLOharmonicN->setText("3");
  // This moves UpDown2 to 1 with its signals blocked, which is why setting the default does not
  // call FindSpurs.
  txtDecimalPlaces->setText("1");

  txtDecimalPlaces->hide();
  lblDisplayDecimal->hide();
  UpDown2->hide();
  InitWebBanner();
  StartBannerTimer();
}

// ---------------------------------------------------------------- commands

void frmMixerSpur::optScheme_Click(int index) {
  // Index 1 means a fixed LO, whose single frequency is typed in txtLOmin under a new caption.
  // txtLOmax is only hidden: it keeps its text, which is still passed to the search along with the
  // chosen scheme. Nothing is recalculated, so an earlier list stays until the next search.
  lblRFmin->setText("Min RF Freq =");
  lblRFmax->show();
  txtRFmax->show();
  const bool fixed = index == 1;
  lblLOmin->setText(fixed ? "Fixed LO Freq =" : "  Min LO Freq =");
  lblLOmax->setVisible(!fixed);
  txtLOmax->setVisible(!fixed);
}

void frmMixerSpur::CalculateCommand() {
  lblDisplayDecimal->show();
  txtDecimalPlaces->show();
  UpDown2->show();
  FindSpurs();
}

void frmMixerSpur::FindSpurs() {
  HideStatusPanels();
  auto t = [](const QLineEdit* box) { return box->text().toStdString(); };
  // The texts are matched by position: m, n, then RF, IF and LO, each lowest first. They are all
  // strings, so the compiler would not notice two of them swapped.
  const rafton::signal::SpurTexts texts{t(txtRFharmonicM), t(txtLOharmonicN), t(txtRFmin),
                                        t(txtRFmax),       t(txtIFmin),       t(txtIFmax),
                                        t(txtLOmin),       t(txtLOmax),       rafton::DecimalSep};
  // The decimals box is written by its spinner only: a whole number 0 to 6.
  const int decimals = std::min(txtDecimalPlaces->text().toInt(), kMostDecimals);
  rafton::BeginCalculation();
  const SpurRun run = rafton::signal::RunFindSpurs(texts, optScheme[1]->isChecked(), decimals);
  // A box that fails its check is flagged and nothing else changes, so the list and count of an
  // earlier search stay on show.
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::signal::SpurBoxes(), *run.bad);
    return;
  }
  // The search may hand back a new text for a harmonic order. Writing it to the box moves the
  // spinner too, and this happens before the outcome is looked at, so it applies even to a refused
  // run.
  if (run.mText) txtRFharmonicM->setText(ToQString(*run.mText));
  if (run.nText) txtLOharmonicN->setText(ToQString(*run.nText));

  // Only TooMany and Listed reach the status display below the switch; Refused and NoSpurs return
  // first, leaving the panels as HideStatusPanels left them.
  switch (run.outcome) {
    case SpurRun::Outcome::Refused:
      return;
    case SpurRun::Outcome::TooMany:
      // The list and the count keep the last complete search.
      break;
    case SpurRun::Outcome::NoSpurs:
      fpListIF->hide();
      lblNumberOfSpurs->setText(ToQString(run.countText));
      lblNumber->show();
      lblNumberOfSpurs->show();
      return;
    case SpurRun::Outcome::Listed: {
      lblNumberOfSpurs->setText(ToQString(run.countText));
      lblNumber->show();
      lblNumberOfSpurs->show();
      // Clearing deletes the old rows. The new items are created with the list as parent, which
      // adds them in order and makes the list their owner.
      fpListIF->clear();
      fpListIF->setGeometry(TwipsRect(kListLeft, kListTop, run.listWidth, run.listHeight));
      for (const auto& row : run.rows) {
        auto* item = new QTreeWidgetItem(fpListIF, {ToQString(row[0]), ToQString(row[1]), ToQString(row[2]), ToQString(row[3])});
        for (int c = 0; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
      }
      fpListIF->show();
      // The list is shown before it is given the focus, so that the keyboard can scroll it
      // straight away.
      fpListIF->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
  if (run.status) ShowStatus(*run.status);
}

// Applies one status as a whole: the sounds in order, then the panels and the banner, so nothing
// from an earlier status is left standing.
void frmMixerSpur::ShowStatus(const rafton::signal::SpurStatus& status) {
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, status.panel1);
  LightPanel(StatusPanel2, status.panel2);
  LightPanel(StatusPanel3, status.panel3);
  SetBannerVisible(status.bannerVisible);
}


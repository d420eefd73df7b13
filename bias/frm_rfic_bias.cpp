/*
 * Builds two input windows, one for a voltage-biased and one for a current-biased RF stage, and
 * connects them to calculations that live outside the windows. A common base makes the parts both
 * share, and each window lays itself out, adds its menus and then loads starting values; loading
 * comes last because it touches both widgets and menu items. On Calculate the box texts are
 * gathered unparsed into an input struct, the run function is called, and the caption strings it
 * returns are copied to the labels. A run that reports a bad box marks that box and leaves the old
 * numbers standing. The capacitor switches and the frequency unit are kept in fields that the next
 * calculation reads, so clicking a capacitor changes the picture but not the results.
 */
#include "bias/frm_rfic_bias.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "bias/ui_bias_parts.h"
#include "bias/ui_rfic_pictures.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "library/tj_caution.h"
#include "platform/combo_list.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::bias::BiasStatus;
using rafton::bias::CellOutline;
using rafton::bias::IBox;
using rafton::bias::PaintCapacitor;
using rafton::bias::PaintRficShort;
using rafton::bias::PaintSchematic;
using rafton::bias::Plain;
using rafton::bias::S;
using rafton::bias::SchematicPlaces;
using rafton::bias::VBox;
using rafton::platform::Caption;
using rafton::bias::ClickPicture;
using rafton::platform::ComboList;
using rafton::platform::Group;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::Readout;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {

const QColor kRficWindowColor(229, 236, 239);
constexpr int kRficRowHeight = 315;
// Symbol size in twips. The same width sizes the clickable pictures and, converted to pixels, is
// handed to PaintSchematic, so a change here reaches both the symbols and the drawing under them.
constexpr int kSymbolWidth = 525;
constexpr int kSymbolHeight = 315;
// Item data roles private to the analysis grid: the first holds a CellOutline stored as an int,
// the second a bool for a black line along the cell's top edge. They start above Qt::UserRole so
// they can't collide with the text and alignment roles the cells also use. ShowGridOutlines writes
// them and OutlineDelegate reads them.
constexpr int kOutlineRole = Qt::UserRole + 1;
constexpr int kTopLineRole = Qt::UserRole + 2;

QString RficStyle() {
  const rafton::platform::GroupFrameStyle groups{
      .border = "#9fb2bd", .back = "rgb(229, 236, 239)", .titleInk = "#1f3b57"};
  return rafton::platform::CanvasStyleSheet(kRficWindowColor, groups, R"(
QGroupBox QLabel, QGroupBox QRadioButton { font-weight: normal; background: rgb(229, 236, 239); }
QLabel[readout="true"] { background: white; border: 1px solid #8ea3ad; border-radius: 2px; padding: 0 4px;
                         font-family: "DejaVu Sans Mono", monospace; color: #102a43; }
QLabel#lblTitle { color: #1f3b57; }
)");
}

// Draws the outlines of the analysis grid over the cells' own painting.
class OutlineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class paints first, so the lines land on top of the cell's background and text. The
  // black top line comes before the coloured outline, which therefore covers it where a cell has
  // both.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so the rectangle is shrunk by one each way. A 60 by 18 cell becomes 59 by 17 and its outline
    // fills exactly 60 by 18, without spilling into the neighbouring cells.
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    if (index.data(kTopLineRole).toBool()) {
      p->save();
      p->setPen(QPen(Qt::black, 1));
      p->drawLine(r.topLeft(), r.topRight());
      p->restore();
    }
    QColor color;
    switch (static_cast<CellOutline>(index.data(kOutlineRole).toInt())) {
      case CellOutline::Blue: color = QColor(0, 0, 255); break;
      case CellOutline::Cyan: color = QColor(0, 255, 255); break;
      case CellOutline::Red: color = QColor(255, 0, 0); break;
      case CellOutline::None: return;
    }
    p->save();
    p->setPen(QPen(color, 1));
    p->drawRect(r);
    p->restore();
  }
};

}  // namespace

// ================================================================ template

frmRficBias::frmRficBias(const QString& formName, int helpContextId, QWidget* parent)
    : CalcWindow(formName, parent), helpContextId_(helpContextId) {
  // The lambda calls Calculate when the key is pressed, not now, so it reaches the derived
  // window's version even though that part of the object isn't constructed yet.
  SetCalculateOnF4([this] { Calculate(); });
}

// Must run before the other Build helpers of this class: they use canvas_ as the parent of what
// they create.
QWidget* frmRficBias::BuildRficCanvas() {
  canvas_ = BuildCanvas(kRficWindowColor, RficStyle());
  return canvas_;
}

void frmRficBias::BuildTitle(const QString& text) {
  auto* title = Caption(canvas_, "lblTitle", text, TwipsRect(360, 120, 6000, 480), Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = rafton::platform::ProgramFont();
  font.setPointSize(18);
  title->setFont(font);
}

// Connects the unit list to the rest of the window. The row is remembered when the list gets focus
// so that Escape can put it back, while Enter (code 13) takes the current row. Closing the list
// moves focus to the Calculate button; the lambda reads cmdCalculate only at that moment, so the
// button may be created after this call.
void frmRficBias::BuildFreqUnits(const QRect& rect) {
  cbofpFreqUnits = new ComboList(canvas_);
  cbofpFreqUnits->setObjectName("cbofpFreqUnits");
  cbofpFreqUnits->setToolTip("Frequency units");
  cbofpFreqUnits->setGeometry(rect);
  connect(cbofpFreqUnits, &ComboList::RowChosen, this, [this] { SetFreqUnitFromRow(); });
  connect(cbofpFreqUnits, &ComboList::ListClosed, this, [this] { cmdCalculate->setFocus(Qt::OtherFocusReason); });
  connect(cbofpFreqUnits, &ComboList::GotFocus, this, [this] { SavedListIndex = cbofpFreqUnits->ListIndex(); });
  connect(cbofpFreqUnits, &ComboList::KeyPressed, this, [this](int code) {
    if (code == 13) {
      SetFreqUnitFromRow();
      cbofpFreqUnits->CloseList();
    } else if (code == 27) {
      // Escape (code 27) returns to the row that was current when the list received focus, then
      // closes it.
      cbofpFreqUnits->SetListIndex(SavedListIndex);
      cbofpFreqUnits->CloseList();
    }
  });
}

// Turns the list's current row into the unit code. A row outside 0 to 3, such as a negative index
// for no selection, keeps the previous unit, and the check also protects the lookup, where a
// negative row cast to size_t would become a huge index. FreqUnitNames must supply at least four
// names, in the order in which InitUnitList adds them.
void frmRficBias::SetFreqUnitFromRow() {
  const int row = cbofpFreqUnits->ListIndex();
  if (row < 0 || row > 3) return;
  FreqUnitCode = rafton::bias::FreqUnitNames()[static_cast<std::size_t>(row)];
  // Whatever changed the unit, the labels show the one the calculation uses.
  FreqUnitChanged();
}

// Creates the four loss choices. A button's number is the code the calculation receives, not its
// place on screen: 0 is the caption passed in (0.1 dB in both windows), 1 is 0.25 dB, 2 is 0.5 dB
// and 3 is 0.01 dB. Reordering the captions would therefore change the meaning of the code,
// whereas reordering the places would not. The ampersands sit on different digits to give each
// button its own Alt key: 0, 2, 5 and 1.
void frmRficBias::BuildDesignRules(const QRect& rect, const QString& title, const QString& firstCaption,
                                   bool withLabel) {
  fraDesignRules = Group(canvas_, "fraDesignRules", title, rect);
  const QString captions[4] = {firstCaption, "0.&25 dB", "0.&5 dB", "0.0&1 dB"};
  // From the top: 0.01, 0.1, 0.25, 0.5 dB.
  const int order[4] = {3, 0, 1, 2};
  // With the extra label, which spans 280 to 550 twips, the first button starts at 600; without it
  // the buttons move up to 300.
  const int first = withLabel ? 600 : 300;
  if (withLabel) {
    Caption(fraDesignRules, "lblLossPerElement", "Loss per bias element:", TwipsRect(180, 280, 2800, 270),
            Qt::AlignLeft | Qt::AlignVCenter);
  }
  for (int place = 0; place < 4; ++place) {
    // Place 0 gets button 3, so 0.01 dB stands on top; place 1 gets button 0, which lands 300
    // twips lower.
    const int index = order[place];
    auto* option = new QRadioButton(captions[index], fraDesignRules);
    option->setObjectName(QString("optLoss_%1").arg(index));
    option->setGeometry(TwipsRect(300, first + place * 300, 2600, 285));
    QPalette pal = option->palette();
    pal.setColor(QPalette::Window, kRficWindowColor);
    option->setPalette(pal);
    optLoss[static_cast<std::size_t>(index)] = option;
  }
  // Radio buttons with the same parent exclude one another, so checking one here means that
  // exactly one is checked from now on. LossOption relies on that.
  optLoss[0]->setChecked(true);
}

void frmRficBias::BuildButtons(int left, int top, const QString& calculateTip) {
  cmdCalculate = new QPushButton("Calculate  [F4]", canvas_);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setToolTip(calculateTip);
  cmdCalculate->setGeometry(TwipsRect(left, top, 1800, 420));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { Calculate(); });
  cmdReadIMnote = new QPushButton("Cb Read Me", canvas_);
  cmdReadIMnote->setObjectName("cmdReadIMnote");
  cmdReadIMnote->setGeometry(TwipsRect(left + 1920, top, 1440, 420));
  connect(cmdReadIMnote, &QPushButton::clicked, this, [] {
    rafton::MsgBox(rafton::bias::kCbNoteText, rafton::MsgButtons::OK, rafton::MsgIcon::None,
                   rafton::bias::kCbNoteTitle);
  });
}

// Lays the schematic out from fractions of its own rectangle, which is given in twips. The
// symbols, values and terminal names are placed from the SchematicPlaces fractions the drawing is
// based on, so they move and scale with the rectangle. currentBiased only selects what
// PaintSchematic draws; the parts placed here are the same for both windows.
void frmRficBias::BuildSchematic(const QRect& twips, bool currentBiased) {
  using P = SchematicPlaces;
  imgSchematic = new PaintedPicture("imgSchematic", canvas_);
  imgSchematic->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  const double symbolPixels = TwipsToPixels(kSymbolWidth);
  // Captures by value, because the picture calls this whenever it repaints, long after
  // BuildSchematic and its locals are gone.
  imgSchematic->paint = [currentBiased, symbolPixels](QPainter& p, const QRectF& area) {
    PaintSchematic(p, area, currentBiased, symbolPixels);
  };
  // Converts a fraction of the picture into a canvas position in twips. With the rectangle at x
  // 4320 and 8400 wide, a fraction of 0.50 gives 4320 + 4200 = 8520.
  auto at = [&](double fx, double fy) {
    return QPoint(twips.x() + static_cast<int>(fx * twips.width()), twips.y() + static_cast<int>(fy * twips.height()));
  };
  // Centres a clickable symbol on the signal line at the given fraction. The capacitor and the
  // short for one position are made with the same fraction and so lie exactly over each other;
  // SetCinIncluded and SetCoutIncluded decide which of the two is visible.
  auto symbol = [&](const char* name, double fx, bool capacitor, std::function<void()> click) {
    auto* pic = new ClickPicture(name, canvas_);
    const QPoint c = at(fx, P::kLine);
    pic->setGeometry(TwipsRect(c.x() - kSymbolWidth / 2, c.y() - kSymbolHeight / 2, kSymbolWidth, kSymbolHeight));
    pic->paint = capacitor ? PaintCapacitor : PaintRficShort;
    pic->onClick = std::move(click);
    pic->setToolTip("Click to switch the capacitor in or out");
    return pic;
  };
  // Each picture sets a fixed state instead of flipping it: a visible capacitor can only be taken
  // out and a visible short can only be replaced by the capacitor. The field is written before the
  // Set call, which updates the display alone.
  imgCinCap = symbol("imgCinCap", P::kCin, true, [this] { CinIncluded = false; SetCinIncluded(CinIncluded); });
  imgCinSC = symbol("imgCinSC", P::kCin, false, [this] { CinIncluded = true; SetCinIncluded(CinIncluded); });
  imgCoutCap = symbol("imgCoutCap", P::kCout, true, [this] { CoutIncluded = false; SetCoutIncluded(CoutIncluded); });
  imgCoutSC = symbol("imgCoutSC", P::kCout, false, [this] { CoutIncluded = true; SetCoutIncluded(CoutIncluded); });

  // Values beside their parts.
  auto values = [&](QLabel** equal, const char* equalName, const char* equalText, QLabel** value,
                    const char* valueName, QLabel** units, const char* unitsName, QPoint place) {
    auto* eq = Caption(canvas_, equalName, equalText, TwipsRect(place.x(), place.y(), 660, kRficRowHeight));
    if (equal) *equal = eq;
    *value = Readout(canvas_, valueName, TwipsRect(place.x() + 700, place.y(), 1100, kRficRowHeight));
    *units = Caption(canvas_, unitsName, "", TwipsRect(place.x() + 1840, place.y(), 500, kRficRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter);
  };
  // The Cin value sits 800 twips above the signal line. The Cout value is placed 1150 lower, which
  // is 350 below the line and clear of the symbol, whose lower half reaches only 157.
  const int labelRow = twips.y() + static_cast<int>(P::kLine * twips.height()) - 800;
  values(&lblCinEqual, "lblCinEqual", "Cin =", &lblCin, "lblCin", &lblCinUnits, "lblCinUnits",
         QPoint(twips.x() + static_cast<int>(P::kCin * twips.width()) - 1000, labelRow));
  values(&lblCoutEqual, "lblCoutEqual", "Cout =", &lblCout, "lblCout", &lblCoutUnits, "lblCoutUnits",
         QPoint(twips.x() + static_cast<int>(P::kCout * twips.width()) - 2100, labelRow + 1150));
  // Cb can't be switched out, so its caption is never hidden and no pointer to it is kept; that is
  // why the first argument may be null.
  values(nullptr, "lblCbEqual", "Cb =", &lblCbypass, "lblCbypass", &lblCbUnits, "lblCbUnits",
         QPoint(twips.x() + static_cast<int>(P::kNode * twips.width()) + 200,
                twips.y() + static_cast<int>((P::kSupply + 0.17) * twips.height())));
  const QPoint vs = at(0.50, P::kSupply);
  Caption(canvas_, "lblVs", "Vs", TwipsRect(vs.x() - 480, vs.y() - kRficRowHeight / 2, 400, kRficRowHeight));
  const QPoint z0In = at(0.04, P::kLine);
  Caption(canvas_, "lblZ0In", "Z0", TwipsRect(z0In.x() + 90, z0In.y() + 120, 400, kRficRowHeight),
          Qt::AlignLeft | Qt::AlignVCenter);
  const QPoint z0Out = at(0.96, P::kLine);
  Caption(canvas_, "lblZ0Out", "Z0", TwipsRect(z0Out.x() - 490, z0Out.y() + 120, 400, kRficRowHeight));
  // The captions and readouts were created after the symbols and would lie above them where they
  // overlap. Raising the symbols keeps them on top, so they receive the clicks.
  for (QWidget* w : {static_cast<QWidget*>(imgCinCap), imgCinSC, imgCoutCap, imgCoutSC}) w->raise();
}

// Creates the two tick items that SetCinIncluded and SetCoutIncluded dereference, so it must run
// before Load calls those. The other handlers look up their widgets only when an item is chosen.
void frmRficBias::BuildMenus(const QString& helpName, const QString& helpCaption, bool withResetItem) {
  AddFileMenu();
  QMenu* calc = menuBar()->addMenu("&Calculate");
  calc->setObjectName("mnuCalculate");
  QAction* calcItem = calc->addAction("&Calculate", this, [this] { Calculate(); });
  calcItem->setObjectName("mnuCalculateBias");
  // The key handler runs F4; the item shows it without binding it again.
  calcItem->setShortcut(QKeySequence(Qt::Key_F4));
  calcItem->setShortcutContext(Qt::WidgetShortcut);
  QMenu* select = menuBar()->addMenu("&Select Parameters");
  select->setObjectName("mnuSelectParameters");
  select->addAction("&Frequency Units", this, [this] {
    cbofpFreqUnits->setFocus(Qt::OtherFocusReason);
    cbofpFreqUnits->OpenList();
  })->setObjectName("mnuSelectFreqUnits");
  mnuParametersCin = select->addAction("&Cin included", this, [this] {
    // The tick always shows CinIncluded; the item's own toggle has already
    // flipped it, so the switch goes by the field.
    CinIncluded = !CinIncluded;
    SetCinIncluded(CinIncluded);
  });
  mnuParametersCin->setObjectName("mnuParametersCin");
  mnuParametersCout = select->addAction("Cou&t included", this, [this] {
    CoutIncluded = !CoutIncluded;
    SetCoutIncluded(CoutIncluded);
  });
  mnuParametersCout->setObjectName("mnuParametersCout");
  for (QAction* item : {mnuParametersCin, mnuParametersCout}) item->setCheckable(true);
  AddOptionsMenu(withResetItem);
  AddHelpMenu(helpName, helpCaption, helpContextId_);
}

// Brings the tick, the symbol and the value labels in line with the given state. It doesn't write
// CinIncluded, so callers set the field first, and it doesn't recalculate: a value hidden here
// reappears with its old text until the next run. Setting the tick from code doesn't fire the menu
// item's triggered signal, so this can't loop back into the menu handler.
void frmRficBias::SetCinIncluded(bool included) {
  mnuParametersCin->setChecked(included);
  imgCinCap->setVisible(included);
  imgCinSC->setVisible(!included);
  for (QLabel* l : {lblCin, lblCinEqual, lblCinUnits}) l->setVisible(included);
}

// Works as SetCinIncluded does, for the output side; here too the caller must already have stored
// the new state in CoutIncluded.
void frmRficBias::SetCoutIncluded(bool included) {
  mnuParametersCout->setChecked(included);
  imgCoutCap->setVisible(included);
  imgCoutSC->setVisible(!included);
  for (QLabel* l : {lblCout, lblCoutEqual, lblCoutUnits}) l->setVisible(included);
}

// Fills the list from the same names that SetFreqUnitFromRow indexes by row, so row and unit can't
// drift apart. The second name is the starting choice.
void frmRficBias::InitUnitList() {
  cbofpFreqUnits->SetColumnCount(1);
  cbofpFreqUnits->SetColumnWidth(0, 8);
  for (const char* name : rafton::bias::FreqUnitNames()) cbofpFreqUnits->AddRow({name});
  cbofpFreqUnits->SetListIndex(1);
}

// Returns the number of the checked button, as assigned in BuildDesignRules, and not its position
// from the top: the topmost choice returns 3. The result would be -1 if none were checked, which
// the default set there prevents.
int frmRficBias::LossOption() const {
  int selected = -1;
  for (int i = 0; i < 4; ++i)
    if (optLoss[static_cast<std::size_t>(i)]->isChecked()) selected = i;
  return selected;
}

// Reads the program-wide options afresh for each calculation, so a changed option takes effect on
// the next run and not on the results already shown. The values are matched to the struct's fields
// by position, so their order here must follow its declaration.
rafton::bias::BiasSettings frmRficBias::Settings() const {
  return {rafton::UseStdValues, rafton::StdValueTolerance, static_cast<double>(rafton::BypassRatio), rafton::DecimalSep};
}

// Plays the run's sounds in the order given, then sets both panels. The banner is left as it is
// unless touchBanner is set.
void frmRficBias::ShowStatus(const BiasStatus& status, bool touchBanner) {
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, status.panel1);
  LightPanel(StatusPanel2, status.panel2);
  if (touchBanner) SetBannerVisible(status.bannerVisible);
}

// ================================================================ voltage biased

frmVBias::frmVBias(QWidget* parent) : frmRficBias("frmVBias", 52, parent) {
  // The order matters: Load fills boxes that BuildDesign creates and sets the ticks of menu items
  // that BuildMenus creates.
  setWindowTitle("Voltage-Biased RFIC");
  BuildDesign();
  BuildMenus("menHelpOn", "Voltage-Biased RFIC &Help", false);
  Load();
}

// Lays out the voltage-biased window in twips: inputs, design rule and buttons on the left,
// schematic and results on the right. The canvas comes first because the helpers of the base class
// place their widgets on it.
void frmVBias::BuildDesign() {
  QWidget* canvas = BuildRficCanvas();
  BuildTitle("Voltage-Biased Circuit");

  // Frequency, then the line and the stage.
  Caption(canvas, "lblFrequency", "Frequency", TwipsRect(360, 780, 1400, kRficRowHeight), Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblF1", "F1", TwipsRect(360, 1200, 500, kRficRowHeight));
  txtFreqLow = InputBox(canvas, "txtFreqLow", "Lowest operating frequency, or low end of dual-band system",
                        TwipsRect(920, 1200, 1100, kRficRowHeight));
  lblF1FreqUnits = Caption(canvas, "lblF1FreqUnits", "", TwipsRect(2080, 1200, 600, kRficRowHeight),
                           Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblF2", "F2", TwipsRect(360, 1620, 500, kRficRowHeight));
  txtFreqHigh = InputBox(canvas, "txtFreqHigh", "Higest operating frequency, or high end of dual-band system",
                         TwipsRect(920, 1620, 1100, kRficRowHeight));
  lblF2FreqUnits = Caption(canvas, "lblF2FreqUnits", "", TwipsRect(2080, 1620, 600, kRficRowHeight),
                           Qt::AlignLeft | Qt::AlignVCenter);
  // One unit list serves both frequencies. It stands beside F1, and the labels after both boxes
  // repeat its choice, so F1 and F2 can't be given in different units.
  BuildFreqUnits(TwipsRect(2760, 1200, 1100, kRficRowHeight));

  Caption(canvas, "lblZ0", "Z0 = ", TwipsRect(120, 2160, 740, kRficRowHeight));
  txtZ0 = InputBox(canvas, "txtZ0", "Enter source and load impedance", TwipsRect(920, 2160, 1100, kRficRowHeight));
  Caption(canvas, "lblZ0Units", QString::fromUtf8("\u03A9"), TwipsRect(2080, 2160, 400, kRficRowHeight),
          Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblGain", "Gain =", TwipsRect(120, 2580, 740, kRficRowHeight));
  txtStageGain = InputBox(canvas, "txtStageGain", "Enter stage gain or loss", TwipsRect(920, 2580, 1100, kRficRowHeight));
  Caption(canvas, "lblGainUnits", "dB", TwipsRect(2080, 2580, 400, kRficRowHeight), Qt::AlignLeft | Qt::AlignVCenter);

  BuildDesignRules(TwipsRect(360, 3120, 3500, 1950), "Design Rule", "&0.1 dB    (default)", true);
  BuildButtons(360, 5280, "Calculate values for capacitors and RFC, bias circuit losses, and overall stage gain");

  // The schematic, with the choke and bypass values on it.
  const QRect schematic(4320, 780, 8400, 3900);
  BuildSchematic(schematic, false);
  // Left of the choke it describes.
  const int rfcTop = schematic.y() + 1900;
  // The choke's labels are laid out leftwards from a point 240 twips left of the node: the caption
  // starts 2360 before that point, the readout 1660 before and ends at 560, and the unit starts at
  // 520 and ends at 20. The group therefore stays clear of the feed line when the schematic moves.
  const int rfcRight = schematic.x() + static_cast<int>(SchematicPlaces::kNode * schematic.width()) - 240;
  Caption(canvas, "lblRfcEqual", "RFC = ", TwipsRect(rfcRight - 2360, rfcTop, 660, kRficRowHeight));
  lblRFC = Readout(canvas, "lblRFC", TwipsRect(rfcRight - 1660, rfcTop, 1100, kRficRowHeight));
  lblRfcUnits = Caption(canvas, "lblRfcUnits", "", TwipsRect(rfcRight - 520, rfcTop, 500, kRficRowHeight),
                        Qt::AlignLeft | Qt::AlignVCenter);

  // Losses and gain in the two bands.
  const int tableTop = 4920;
  const int col1 = 8000;
  const int col2 = 9500;
  Caption(canvas, "lblBand1", "Band 1 (F1)", TwipsRect(col1, tableTop, 1300, kRficRowHeight), Qt::AlignCenter);
  Caption(canvas, "lblBand2", "Band 2 (F2)", TwipsRect(col2, tableTop, 1300, kRficRowHeight), Qt::AlignCenter);
  // Each row holds the addresses of the label members it creates, so one loop can both place a
  // pair of readouts and store them where Calculate finds them. A new result row needs only a new
  // entry, since the positions below follow from the loop.
  struct Row {
    const char* caption;
    QLabel** band1;
    const char* name1;
    QLabel** band2;
    const char* name2;
  };
  const Row rows[] = {
      {"Loss due to Caps =", &lblF1CapLoss, "lblF1CapLoss", &lblF2CapLoss, "lblF2CapLoss"},
      {"Loss due to RFC + Cb =", &lblF1rfcLoss, "lblF1rfcLoss", &lblF2rfcLoss, "lblF2rfcLoss"},
      {"Total Loss = ", &lblF1TotalLoss, "lblF1TotalLoss", &lblF2TotalLoss, "lblF2TotalLoss"},
      {"Overall Gain =", &lblF1OverallGain, "lblF1OverallGain", &lblF2OverallGain, "lblF2OverallGain"},
  };
  // Rows are 380 twips apart, starting at 4920 + 380 = 5300. After the four rows top stands at
  // 6820, and the -3 dB line goes 120 lower, at 6940.
  int top = tableTop + 380;
  int index = 0;
  for (const Row& r : rows) {
    Caption(canvas, QString("lblRow%1").arg(index), r.caption, TwipsRect(5200, top, 2700, kRficRowHeight));
    *r.band1 = Readout(canvas, r.name1, TwipsRect(col1 + 100, top, 1100, kRficRowHeight));
    *r.band2 = Readout(canvas, r.name2, TwipsRect(col2 + 100, top, 1100, kRficRowHeight));
    Caption(canvas, QString("lblRowUnits%1").arg(index++), "dB", TwipsRect(col2 + 1260, top, 400, kRficRowHeight),
            Qt::AlignLeft | Qt::AlignVCenter);
    top += 380;
  }
  Caption(canvas, "lblF3dBCaption", "f -3dB (low freq) =", TwipsRect(5200, top + 120, 2700, kRficRowHeight));
  lblF3dB = Readout(canvas, "lblF3dB", TwipsRect(col1 + 100, top + 120, 1140, kRficRowHeight));
  lbl3dBUnits = Caption(canvas, "lbl3dBUnits", "", TwipsRect(col1 + 1260, top + 120, 600, kRficRowHeight),
                        Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblNote", "Note: Click on Cin, Cout to toggle in-out or use Menu Alt-S",
          TwipsRect(360, 5880, 4400, 500), Qt::AlignLeft | Qt::AlignVCenter)
      ->setWordWrap(true);

  BuildReturnButton(canvas);
  // The tab order starts at Z0 and visits the loss buttons from top to bottom, hence 3, 0, 1, 2.
  // Each pair is linked to the one before it, so all these widgets must exist by now. The focus
  // proxy sends focus given to the window to the first box of the chain.
  const QList<QWidget*> chain = {txtZ0, txtFreqLow, txtFreqHigh, txtStageGain, cmdCalculate,
                                 optLoss[3], optLoss[0], optLoss[1], optLoss[2]};
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  setFocusProxy(txtZ0);
  BuildStatusBarAndBanner();

  // The two frequencies name each other as partners, so the call is needed once in each direction.
  rafton::platform::WhitenOnChange(txtFreqLow, txtFreqHigh);
  rafton::platform::WhitenOnChange(txtFreqHigh, txtFreqLow);
  rafton::platform::WhitenOnChange(txtZ0);
  rafton::platform::WhitenOnChange(txtStageGain);
}

void frmVBias::Load() {
  HelpContextID = 52;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2});
  InitUnitList();
  // These units come from the calculation, so they stay blank until a run has chosen them.
  for (QLabel* l : {lbl3dBUnits, lblRfcUnits, lblCbUnits, lblCoutUnits, lblCinUnits}) l->setText(QString());
  txtFreqLow->setText("834");
  txtFreqHigh->setText("1910");
  txtZ0->setText("50");
  txtStageGain->setText("17");
  CinIncluded = true;
  SetCinIncluded(CinIncluded);
  CoutIncluded = true;
  SetCoutIncluded(CoutIncluded);
  StartWebBanner();
}

// Called by the base class after the unit code has changed. It only relabels the boxes; the typed
// numbers aren't converted, so 834 stays 834 in the new unit.
void frmVBias::FreqUnitChanged() {
  lblF1FreqUnits->setText(FreqUnitCode);
  lblF2FreqUnits->setText(FreqUnitCode);
}

// Collects the inputs, runs the design and shows it. The panels are cleared before anything else,
// so a refused run can't leave the status of an earlier one on display. The boxes are passed on as
// text, and the run reports the first thing it can't use through run.bad instead of returning
// captions to show.
void frmVBias::Calculate() {
  HideStatusPanels();
  rafton::bias::VBiasInputs in;
  in.freqLow = S(txtFreqLow);
  in.freqHigh = S(txtFreqHigh);
  in.z0 = S(txtZ0);
  in.stageGain = S(txtStageGain);
  in.lossOption = LossOption();
  in.freqUnitCode = FreqUnitCode.toStdString();
  in.cinIncluded = CinIncluded;
  in.coutIncluded = CoutIncluded;
  const rafton::bias::VBiasRun run = rafton::bias::RunVoltageBias(in, Settings(), Fields);
  // A refused box leaves the previous design on screen.
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::bias::VBoxes(), *run.bad);
    return;
  }
  const rafton::bias::VBiasCaptions& c = run.captions;
  // Pairs each label with the caption it shows. The pointers refer to strings inside the local
  // run, which outlives the loop. A value and its unit are separate entries and must be kept
  // together, since the run picks the unit to suit the value.
  const std::pair<QLabel*, const std::string*> out[] = {
      {lblCin, &c.Cin},           {lblCinUnits, &c.CinUnits},         {lblCout, &c.Cout},
      {lblCoutUnits, &c.CoutUnits}, {lblRFC, &c.RFC},                 {lblRfcUnits, &c.RfcUnits},
      {lblCbypass, &c.Cbypass},   {lblCbUnits, &c.CbUnits},           {lblF1CapLoss, &c.F1CapLoss},
      {lblF2CapLoss, &c.F2CapLoss}, {lblF1rfcLoss, &c.F1rfcLoss},     {lblF2rfcLoss, &c.F2rfcLoss},
      {lblF1TotalLoss, &c.F1TotalLoss}, {lblF2TotalLoss, &c.F2TotalLoss}, {lblF1OverallGain, &c.F1OverallGain},
      {lblF2OverallGain, &c.F2OverallGain}, {lblF3dB, &c.F3dB},       {lbl3dBUnits, &c.F3dBUnits},
  };
  for (const auto& [label, text] : out) label->setText(ToQString(*text));
  ShowStatus(run.status, true);
}

// ================================================================ current biased

frmIBias::frmIBias(QWidget* parent) : frmRficBias("frmIBias", 53, parent) {
  // As in the voltage-biased window, layout and menus must exist before Load. This window also
  // asks for the reset item in its Options menu.
  setWindowTitle("I-Biased Circuit");
  BuildDesign();
  BuildMenus("menHelpCurrentBiasedRFIC", "Current-Biased RFICs &Help", true);
  Load();
}

// Lays out the current-biased window. The left column is built with a running position, top, so
// inserting or removing a row shifts everything below it; the schematic, results and grid on the
// right use fixed positions.
void frmIBias::BuildDesign() {
  QWidget* canvas = BuildRficCanvas();
  BuildTitle("Current-Biased Circuit");
  auto unit = [&](const char* name, const QString& text, int left, int top, int width = 700) {
    return Caption(canvas, name, text, TwipsRect(left, top, width, kRficRowHeight), Qt::AlignLeft | Qt::AlignVCenter);
  };
  const int capLeft = 60;
  const int boxLeft = 1620;
  const int boxWidth = 900;
  // The box spans 1620 to 2520, so units start at 2580. Captions run from 60 to 1590 and end 30
  // twips before the box.
  const int unitLeft = boxLeft + boxWidth + 60;
  int top = 780;
  const int pitch = 390;
  auto row = [&](QLineEdit** box, const char* name, const QString& caption, const QString& tip) {
    // Places a caption and a box at the current top and stores the box through the pointer. It
    // doesn't advance top, so the unit label can be put on the same line before the caller moves
    // on. The caption's object name is derived from the box's: txtVs gives lblVsCaption.
    Caption(canvas, QString(name).replace("txt", "lbl") + "Caption", caption, TwipsRect(capLeft, top, 1530, kRficRowHeight));
    *box = InputBox(canvas, name, tip, TwipsRect(boxLeft, top, boxWidth, kRficRowHeight));
  };
  row(&txtVs, "txtVs", "Vs =", "Enter supply voltage");
  unit("lblVsUnits", "V", unitLeft, top);
  top += pitch;
  row(&txtRFC, "txtRFC", "RFC = ", "Enter RFC value, or 0 if none");
  lblRfcUnits = unit("lblRfcUnits", "nH", unitLeft, top);
  top += pitch + 60;
  // One row further down than the current position, which lines this caption up with the middle of
  // the three Vd boxes that follow.
  Caption(canvas, "lblVdGroup", "Vd =", TwipsRect(capLeft, top + pitch, 600, kRficRowHeight));
  const struct {
    QLineEdit** box;
    const char* name;
    const char* caption;
    const char* tip;
  } vds[] = {{&txtVdMax, "txtVdMax", "V Max", "Enter maximum Vd at 25 deg C"},
             {&txtVdTyp, "txtVdTyp", "V Typ", "Enter typical Vd at 25 deg C"},
             {&txtVdMin, "txtVdMin", "V Min", "Enter minimum Vd at 25 deg C"}};
  for (const auto& v : vds) {
    Caption(canvas, QString(v.name).replace("txt", "lbl") + "Caption", v.caption, TwipsRect(840, top, 600, kRficRowHeight));
    *v.box = InputBox(canvas, v.name, v.tip, TwipsRect(boxLeft, top, boxWidth, kRficRowHeight));
    // The temporary byte array lives until the end of this full statement, so the pointer stays
    // valid during the call. Storing that pointer in a variable first would leave it dangling.
    unit((QString(v.name).replace("txt", "lbl") + "Units").toUtf8().constData(), "V", unitLeft, top);
    top += pitch;
  }
  top += 60;
  row(&txtdVdT, "txtdVdT", QString::fromUtf8("\u2202Vd/\u2202T ="), "Enter temperature sensitivity of Vd");
  unit("lbldVdTUnits", QString::fromUtf8("mV/\u00B0C"), unitLeft, top, 900);
  top += pitch;
  row(&txtTheta, "txtTheta", QString::fromUtf8("\u03B8<sub>j-c</sub> ="), "Enter device thermal resistance");
  unit("lblThetaUnits", QString::fromUtf8("\u00B0C/W"), unitLeft, top, 900);
  top += pitch;
  Caption(canvas, "lblTcaseCaption", "Tcase  =", TwipsRect(capLeft, top, 1000, kRficRowHeight));
  txtTempLow = InputBox(canvas, "txtTempLow", "Lowest temperature for analysis", TwipsRect(1300, top, 640, kRficRowHeight));
  // The middle temperature is a readout, not an input. Load sets it to 25 and Calculate reads it
  // back from this label, so its text must remain a number.
  lblTemp25 = Readout(canvas, "lblTemp25", TwipsRect(2000, top, 640, kRficRowHeight));
  lblTemp25->setAlignment(Qt::AlignCenter);
  txtTempHigh = InputBox(canvas, "txtTempHigh", "Highest temperature for analysis", TwipsRect(2700, top, 640, kRficRowHeight));
  for (QLineEdit* b : {txtTempLow, txtTempHigh}) b->setAlignment(Qt::AlignCenter);
  unit("lblTcaseUnits", QString::fromUtf8("\u00B0C"), 3400, top, 400);
  top += pitch;
  row(&txtIdTyp25, "txtIdTyp25", "Id Design Goal =", QString::fromUtf8("Target current at 25 \u00B0C"));
  unit("lblIdUnits", "mA", unitLeft, top);
  top += pitch + 120;
  Caption(canvas, "lblFrequency", "Frequency", TwipsRect(capLeft, top, 1200, kRficRowHeight), Qt::AlignLeft | Qt::AlignVCenter);
  top += pitch - 60;
  row(&txtFreqLow, "txtFreqLow", "F low", "Enter lowest operating frequency");
  BuildFreqUnits(TwipsRect(unitLeft, top, 900, kRficRowHeight));
  top += pitch;
  row(&txtZ0, "txtZ0", "Z0 = ", "Enter source and load impedance");
  unit("lblZ0Units", QString::fromUtf8("\u03A9"), unitLeft, top);
  top += pitch + 120;
  BuildDesignRules(TwipsRect(capLeft, top, 4100, 1560), "Design Rule (loss per blocking cap)", "&0.1 dB   (default)",
                   false);
  BuildButtons(capLeft, top + 1700, QString());

  // The schematic and the design.
  const QRect schematic(4320, 780, 8400, 3600);
  BuildSchematic(schematic, true);
  auto result = [&](const char* capName, const QString& caption, QLabel** value, const char* name, QLabel** units,
                    const char* unitsName, const QString& unitText, int left, int atTop) {
    // Places caption, value and unit on one line. A null units pointer means that the unit is
    // fixed, as for the dB and mW results, so no member is needed to change it later.
    Caption(canvas, capName, caption, TwipsRect(left, atTop, 1500, kRficRowHeight));
    *value = Readout(canvas, name, TwipsRect(left + 1560, atTop, 1000, kRficRowHeight));
    QLabel* u = Caption(canvas, unitsName, unitText, TwipsRect(left + 2620, atTop, 700, kRficRowHeight),
                        Qt::AlignLeft | Qt::AlignVCenter);
    if (units) *units = u;
  };
  // Rbias and the RFC used stand left of the feed they belong to.
  result("lblRbiasCaption", "Rbias =", &lblRbias, "lblRbias", &lblRbiasUnits, "lblRbiasUnits", "[Ohm]", 4320 + 1500,
         780 + 560);
  result("lblRfcUsedCaption", "RFC used =", &lblRfcUsed, "lblRfcUsed", &lblRfcUsedUnits, "lblRfcUsedUnits", "",
         4320 + 1500, 780 + 1060);
  const int below = 780 + 3600 + 240;
  result("lblBiasLossCaption", "Bias loss =", &lblBiasLoss, "lblBiasLoss", nullptr, "lblBiasLossUnits", "dB", 4320,
         below);
  result("lblPdRbiasCaption", "Pd of Rbias =", &lblPdRbias, "lblPdRbias", nullptr, "lblPdRbiasUnits", "mW", 8400,
         below);
  Caption(canvas, "lblAnalysis", "Id and Thermal Analysis:", TwipsRect(4320, below + 480, 3000, kRficRowHeight),
          Qt::AlignLeft | Qt::AlignVCenter);
  // Only the corner is used; the grid works out its own width and height.
  BuildGrid(QRect(4320, below + 840, 0, 0));
  Caption(canvas, "lblNote", "Note: Click on Cin, Cout to toggle in/out or use Menu Alt-S",
          TwipsRect(4320 + 4700, below + 900, 3700, 700), Qt::AlignLeft | Qt::AlignVCenter)
      ->setWordWrap(true);

  BuildReturnButton(canvas);
  // The tab order departs from the layout: thermal resistance comes before the temperature
  // sensitivity of Vd, and Z0, the case temperatures and the current goal follow the Calculate
  // button.
  const QList<QWidget*> chain = {txtVs,     txtRFC,     txtVdMax,   txtVdTyp,     txtVdMin,   txtTheta,
                                 txtdVdT,   txtFreqLow, optLoss[3], optLoss[0],   optLoss[1], optLoss[2],
                                 cmdCalculate, txtZ0,   txtTempLow, txtTempHigh, txtIdTyp25};
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  setFocusProxy(txtVs);
  BuildStatusBarAndBanner();

  // A voltage box and its partners clear their marks together.
  auto whiten = [this](QLineEdit* edited, QList<QLineEdit*> partners) {
    // The box and its partners are captured by value because the connection outlives this
    // function. The partner list holds plain pointers to boxes that belong to the window.
    connect(edited, &QLineEdit::textChanged, this, [edited, partners] {
      rafton::platform::SetBoxBackColor(edited, rafton::platform::kBoxColor);
      for (QLineEdit* b : partners) rafton::platform::SetBoxBackColor(b, rafton::platform::kBoxColor);
    });
  };
  // Editing Vs clears the marks on all four voltage boxes. Editing one Vd box clears that box and
  // Vs but leaves the other two Vd boxes as they are.
  whiten(txtVs, {txtVdMax, txtVdMin, txtVdTyp});
  for (QLineEdit* vd : {txtVdMax, txtVdTyp, txtVdMin}) whiten(vd, {txtVs});
  for (QLineEdit* b : {txtFreqLow, txtZ0, txtRFC, txtTheta, txtdVdT, txtTempLow, txtTempHigh, txtIdTyp25})
    whiten(b, {});
}

// Builds a read-only table without headers: column 0 holds the row title, columns 1 to 3 the
// values and column 4 the unit. The loops below count 6 rows and 5 columns literally, so kGridRows
// and kGridColumns must agree with them.
void frmIBias::BuildGrid(const QRect& twips) {
  grdAnalysis = new QTableWidget(rafton::bias::kGridRows, rafton::bias::kGridColumns, canvas_);
  grdAnalysis->setObjectName("grdAnalysis");
  grdAnalysis->horizontalHeader()->hide();
  grdAnalysis->verticalHeader()->hide();
  grdAnalysis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdAnalysis->setSelectionMode(QAbstractItemView::NoSelection);
  grdAnalysis->setFocusPolicy(Qt::NoFocus);
  grdAnalysis->setShowGrid(true);
  // The table doesn't take ownership of a delegate, so the delegate is given the table as its
  // parent and is deleted along with it.
  grdAnalysis->setItemDelegate(new OutlineDelegate(grdAnalysis));
  grdAnalysis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdAnalysis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int widths[5] = {1100, 900, 900, 900, 500};
  int total = 0;
  for (int c = 0; c < 5; ++c) {
    grdAnalysis->setColumnWidth(c, TwipsToPixels(widths[c]));
    total += widths[c];
  }
  const int height = 1685;
  for (int r = 0; r < 6; ++r) grdAnalysis->setRowHeight(r, TwipsToPixels(height) / 6);
  // The scroll bars are off, so the table must be large enough to show everything: the columns add
  // up to 1100 + 3 x 900 + 500 = 4300 twips, with 100 added to the width.
  grdAnalysis->setGeometry(TwipsRect(twips.x(), twips.y(), total + 100, height));
  const char* titles[6] = {"Tcase =", "Tj = ", "Pd = ", "Id max = ", "Id typ = ", "Id min = "};
  const QString units[6] = {"", QString::fromUtf8("\u00B0C"), "mW", "mA", "mA", "mA"};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 5; ++c) {
      // A table cell has no item until one is set, and ShowGrid and ShowGridOutlines use item()
      // without a null test. Every cell therefore gets one here, including the cells that start
      // out empty. The table owns the items.
      auto* item = new QTableWidgetItem();
      item->setTextAlignment(c == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter));
      grdAnalysis->setItem(r, c, item);
    }
    grdAnalysis->item(r, 0)->setText(titles[r]);
    grdAnalysis->item(r, 4)->setText(units[r]);
  }
}

void frmIBias::Load() {
  HelpContextID = 53;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2});
  InitUnitList();
  for (QLabel* l : {lblCbUnits, lblCoutUnits, lblCinUnits}) l->setText(QString());
  // The unit passed to the calculation is taken from the label beside the RFC box, set to nH in
  // BuildDesign. Changing that label's text would change how the entered value is described to the
  // calculation.
  RfcUnitCode = lblRfcUnits->text().trimmed();
  txtFreqLow->setText("450");
  txtZ0->setText("50");
  txtRFC->setText("350");
  txtVs->setText("12");
  txtVdMax->setText(Plain(6.6));
  txtVdTyp->setText(Plain(5.5));
  txtVdMin->setText(Plain(4.4));
  txtdVdT->setText("-8");
  txtTheta->setText("125");
  txtTempLow->setText("-25");
  lblTemp25->setText("25");
  txtTempHigh->setText("85");
  txtIdTyp25->setText("60");
  CinIncluded = true;
  SetCinIncluded(CinIncluded);
  CoutIncluded = true;
  SetCoutIncluded(CoutIncluded);
  StartWebBanner();
}

// Copies the three value columns, shifted right by one because column 0 holds the titles:
// grid[1][2] goes to row 1, column 3, on the Tj line. Titles and units stay as BuildGrid wrote
// them.
void frmIBias::ShowGrid(const rafton::bias::IBiasRun& run) {
  for (int r = 0; r < rafton::bias::kGridRows; ++r)
    for (int c = 0; c < 3; ++c) grdAnalysis->item(r, c + 1)->setText(ToQString(run.captions.grid[r][c]));
  ShowGridOutlines(run);
}

// Stores the outline and line flags that OutlineDelegate draws, without touching any text. It is
// kept apart from ShowGrid so that a refused run can reset the marks while the old figures stay.
// Each call writes every value cell, so no outline survives from an earlier run.
void frmIBias::ShowGridOutlines(const rafton::bias::IBiasRun& run) {
  for (int r = 0; r < rafton::bias::kGridRows; ++r) {
    for (int c = 0; c < 3; ++c)
      grdAnalysis->item(r, c + 1)->setData(kOutlineRole, static_cast<int>(run.outlines[r][c]));
    // The line goes along the top of row 3, between Pd and Id max, and crosses all five columns,
    // title and unit included. The other rows store false.
    for (int c = 0; c < 5; ++c) grdAnalysis->item(r, c)->setData(kTopLineRole, r == 3 && run.regulationLine);
  }
}

// Follows the same path as the voltage-biased window, with a grid in addition to the labels.
// RfcUnitCode and the middle temperature aren't typed by the user: the first was stored by Load,
// the second is read from its label.
void frmIBias::Calculate() {
  HideStatusPanels();
  rafton::bias::IBiasInputs in;
  in.freqLow = S(txtFreqLow);
  in.z0 = S(txtZ0);
  in.rfc = S(txtRFC);
  in.vs = S(txtVs);
  in.vdMax = S(txtVdMax);
  in.vdTyp = S(txtVdTyp);
  in.vdMin = S(txtVdMin);
  in.dVdT = S(txtdVdT);
  in.theta = S(txtTheta);
  in.tempLow = S(txtTempLow);
  in.tempHigh = S(txtTempHigh);
  in.idTyp25 = S(txtIdTyp25);
  in.temp25 = lblTemp25->text().toStdString();
  in.lossOption = LossOption();
  in.freqUnitCode = FreqUnitCode.toStdString();
  in.rfcUnitCode = RfcUnitCode.toStdString();
  in.cinIncluded = CinIncluded;
  in.coutIncluded = CoutIncluded;
  // The junction limit goes in as a number, while its text is passed as a function, so the wording
  // is built only if the calculation asks for it. The function reads the current limit and decimal
  // separator when it is called.
  const rafton::bias::IBiasRun run = rafton::bias::RunCurrentBias(
      in, Settings(), rafton::TjMaxTrip,
      [] { return rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep); }, Fields);
  // A refused box leaves the previous design and table on screen; only the
  // outlines, which belong to the status of that run, go.
  if (run.bad) {
    ShowGridOutlines(run);
    grdAnalysis->viewport()->update();
    rafton::platform::FlagBadBox(this, rafton::bias::IBoxes(), *run.bad);
    return;
  }
  const rafton::bias::IBiasCaptions& c = run.captions;
  const std::pair<QLabel*, const std::string*> out[] = {
      {lblRfcUsed, &c.RfcUsed}, {lblRfcUsedUnits, &c.RfcUsedUnits}, {lblRbias, &c.Rbias},
      {lblCin, &c.Cin},         {lblCinUnits, &c.CinUnits},         {lblCout, &c.Cout},
      {lblCoutUnits, &c.CoutUnits}, {lblCbypass, &c.Cbypass},       {lblCbUnits, &c.CbUnits},
      {lblBiasLoss, &c.BiasLoss}, {lblPdRbias, &c.PdRbias},
  };
  for (const auto& [label, text] : out) label->setText(ToQString(*text));
  // Handled outside the table because an empty unit falls back to the [Ohm] that BuildDesign
  // placed there, so the label never goes blank.
  lblRbiasUnits->setText(c.RbiasUnits.empty() ? QString("[Ohm]") : ToQString(c.RbiasUnits));
  ShowGrid(run);
  grdAnalysis->viewport()->update();
  ShowStatus(run.status, true);
}

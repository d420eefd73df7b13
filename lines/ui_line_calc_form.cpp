/*
 * Builds and runs the common part of the line-calculator windows. The constructor lays out the
 * template and its menus; the derived window then adds its own boxes, result rows and picture,
 * sets the tab chain and calls LoadLineCalc, which fills the lists and writes the defaults.
 * Buttons, menu items and keys lead to the virtual CalcZ0 and CalcD2, whose results come back
 * through ShowLineDisplay. The list handlers keep the unit codes and ErValue in step with the
 * chosen rows, and Esc undoes a choice through a saved row or state.
 */
#include "lines/ui_line_calc_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <algorithm>
#include <exception>
#include <optional>

#include "library/common_services.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/status_panels.h"
#include "platform/twips.h"

using rafton::lines::DielectricRow;
using rafton::lines::LineCalcOptions;
using rafton::lines::LineVariant;
using rafton::lines::UnitList;
using rafton::platform::Caption;
using rafton::platform::ComboList;
using rafton::platform::Group;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::Readout;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {

// The window's back colour, &H00C0FFFF.
const QColor kWindowColor(255, 255, 192);

// The layout, in twips of the client area below the menu bar.
constexpr int kMargin = 360;
// The left column ends at 360 + 6360 = 6720, which leaves a gap of 300 before the right column at
// 7020.
constexpr int kLeftWidth = 6360;
constexpr int kRightLeft = 7020;
constexpr int kRightWidth = 6840;
// The content's design width: the right column and a margin after it.
constexpr int kContentWidth = kRightLeft + kRightWidth + 180;
constexpr int kRowPitch = 480;
constexpr int kRowHeight = 330;

constexpr int kTitleTop = 150;
constexpr int kPictureTop = 780;
constexpr int kDimensionsTop = 5160;
// The picture group fills the space down to the dimensions with a gap of 180: 5160 - 180 - 780 =
// 4200.
constexpr int kPictureHeight = kDimensionsTop - 180 - kPictureTop;
constexpr int kMaterialTop = 780;
constexpr int kMaterialHeight = 2040;
constexpr int kResultsTop = kMaterialTop + kMaterialHeight + 180;

// Columns of the dimension rows and result rows.
constexpr int kDimCaptionLeft = kMargin + 240;
constexpr int kDimCaptionWidth = 2280;
constexpr int kDimBoxLeft = kDimCaptionLeft + kDimCaptionWidth + 120;
constexpr int kDimBoxWidth = 1680;
constexpr int kResCaptionLeft = kRightLeft + 180;
constexpr int kResCaptionWidth = 1860;
constexpr int kResValueLeft = kResCaptionLeft + kResCaptionWidth + 120;
constexpr int kResValueWidth = 2340;
constexpr int kResUnitLeft = kResValueLeft + kResValueWidth + 120;
// The unit column takes what is left of the right group up to an inner margin of 180: 13860 - 180
// - 11640 = 2040.
constexpr int kResUnitWidth = kRightLeft + kRightWidth - 180 - kResUnitLeft;

constexpr int kReturnButtonInset = 180;

constexpr char kCustomErPlaceholder[] = "-> Enter custom Er value";

// Row -1 is the length unit list at 5580, so the window's own boxes start with row 0 at 6060.
int DimensionRowTop(int row) { return kDimensionsTop + 420 + (row + 1) * kRowPitch; }
// Row 0 is at 3000 + 420 = 3420. Both row functions count from the canvas top, not from their
// group; InGroup converts.
int ResultRowTop(int row) { return kResultsTop + 420 + row * kRowPitch; }

// The # selectors match object names, so the title and the two buttons keep their look just as
// long as BuildDesign gives them these names.
QString LineFormStyle() {
  const rafton::platform::GroupFrameStyle groups{.border = "#c9c08a", .back = "#fffff4", .titleInk = "#3d3a1e"};
  return rafton::platform::CanvasStyleSheet(kWindowColor, groups, R"(
QLabel[readout="true"] { background: white; border: 1px solid #a9a58a; border-radius: 2px; padding: 0 5px;
                         font-family: "DejaVu Sans Mono", monospace; color: #102a43; }
QLabel#lblTitle { color: #1f3b57; }
QPushButton#cmdCalculate, QPushButton#cmdCalculateD2 { font-weight: bold; padding: 2px 10px; }
)");
}

}  // namespace

// The base class is initialised first and reads formName before options is moved into options_. In
// the body the parameter is moved from, so options_ has to be used.
LineCalcForm::LineCalcForm(LineCalcOptions options, QWidget* parent)
    : CalcWindow(options.formName, parent), options_(std::move(options)) {
  // The call is virtual and is made when the key is pressed, after construction, so it reaches the
  // derived window's calculation.
  SetCalculateOnF4([this] { CalcZ0(); });
  setWindowTitle(options_.caption);
  BuildDesign();
  BuildMenus();
}

// ---------------------------------------------------------------- design

void LineCalcForm::BuildDesign() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWindowColor);
  setPalette(palette);
  setAutoFillBackground(true);

  canvas_ = new QWidget;
  canvas_->setObjectName("canvas");
  canvas_->setAutoFillBackground(true);
  canvas_->setStyleSheet(LineFormStyle());
  // The content keeps its design size and scrolls in a smaller window.
  SetScrollingContent(canvas_, false);

  title_ = Caption(canvas_, "lblTitle", options_.caption, TwipsRect(kMargin, kTitleTop, 6000, 480),
                   Qt::AlignLeft | Qt::AlignVCenter);
  QFont titleFont = title_->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.9);
  titleFont.setBold(true);
  title_->setFont(titleFont);

  // The picture of the line.
  auto* pictureGroup = Group(canvas_, "fraPicture", QString(), TwipsRect(kMargin, kPictureTop, kLeftWidth, kPictureHeight));
  picture_ = new PaintedPicture("picLine", pictureGroup);
  picture_->setGeometry(TwipsRect(120, 180, kLeftWidth - 240, kPictureHeight - 300));

  // The results on the right; the dimensions on the left end level with them.
  const int first = options_.ownResultRows;
  const int rows = first + (options_.airLineAndDelay ? 6 : 4);
  // With two own rows plus the air line and delay there are 8 rows, so the results, with 390 for
  // the buttons and 240 below them, end at 7260 + 630 = 7890. Two dimension rows and the length
  // need 7020 + 600 = 7620. The larger value is the common bottom, and the canvas becomes 7890 +
  // 360 = 8250 high.
  const int resultsHeight = ResultRowTop(rows) + 390 + 240 - kResultsTop;
  const int bottom = std::max(kResultsTop + resultsHeight, DimensionRowTop(options_.dimensionRows) + kRowPitch + 120);
  canvas_->setMinimumSize(TwipsToPixels(kContentWidth), TwipsToPixels(bottom + kMargin));

  // Dimensions: the length unit list heads the window's boxes and the length.
  // Where the boxes stand on the picture the group holds the unit list alone.
  dimensionsGroup_ = Group(canvas_, "fraDimensions", options_.dimensionsOnPicture ? "Units" : "Line dimensions",
                           TwipsRect(kMargin, kDimensionsTop, kLeftWidth, bottom - kDimensionsTop));
  Caption(dimensionsGroup_, "cbofpLengthUnitsCaption", "Length Units:",
          InGroup(dimensionsGroup_, kDimCaptionLeft, DimensionRowTop(-1), kDimCaptionWidth, kRowHeight));
  cbofpLengthUnits = new ComboList(dimensionsGroup_);
  cbofpLengthUnits->setObjectName("cbofpLengthUnits");
  cbofpLengthUnits->setGeometry(InGroup(dimensionsGroup_, kDimBoxLeft, DimensionRowTop(-1), kDimBoxWidth, kRowHeight));
  const QString lengthToolTip = options_.variant == LineVariant::Planar
                                    ? "Enter physical length of line in user-selected Length units"
                                    : "Enter physical length of coax in user-selected Length Units";
  if (options_.dimensionsOnPicture) {
    txtLength = AddPictureBox("txtLength", lengthToolTip, options_.lengthBoxOnPicture);
    // The list's geometry is already in the group's coordinates, so its bottom plus a margin is
    // the group's new height.
    dimensionsGroup_->resize(dimensionsGroup_->width(), cbofpLengthUnits->geometry().bottom() + TwipsToPixels(240));
  } else {
    // The length takes the row after the window's own ones: with two dimension rows these are 0
    // and 1, and the length is in row 2.
    txtLength = AddDimensionBox(options_.dimensionRows, "txtLength", "Line length =", lengthToolTip);
  }

  // Dielectric and frequency.
  materialGroup_ = Group(canvas_, "fraMaterial", "Dielectric and frequency",
                         TwipsRect(kRightLeft, kMaterialTop, kRightWidth, kMaterialHeight));
  QGroupBox* const mat = materialGroup_;
  const int materialRow0 = kMaterialTop + 360;
  Caption(mat, "cbofpDielectricCaption", "Dielectric:", InGroup(mat, kResCaptionLeft, materialRow0, 1200, kRowHeight));
  cbofpDielectric = new ComboList(mat);
  cbofpDielectric->setObjectName("cbofpDielectric");
  cbofpDielectric->setGeometry(InGroup(mat, kResCaptionLeft + 1320, materialRow0, kRightWidth - 1800, kRowHeight));
  Caption(mat, "txtErCaption", QString::fromUtf8("\u03B5<sub>r</sub> ="),
          InGroup(mat, kResCaptionLeft, materialRow0 + kRowPitch, 1200, kRowHeight));
  txtEr = InputBox(mat, "txtEr", QString(), InGroup(mat, kResCaptionLeft + 1320, materialRow0 + kRowPitch, 1200, kRowHeight));
  Caption(mat, "txtFreqCaption", "Frequency:", InGroup(mat, kResCaptionLeft, materialRow0 + 2 * kRowPitch, 1200, kRowHeight));
  txtFreq = InputBox(mat, "txtFreq", QString(),
                InGroup(mat, kResCaptionLeft + 1320, materialRow0 + 2 * kRowPitch, 1200, kRowHeight));
  cbofpFreqUnits = new ComboList(mat);
  cbofpFreqUnits->setObjectName("cbofpFreqUnits");
  cbofpFreqUnits->setGeometry(InGroup(mat, kResCaptionLeft + 2640, materialRow0 + 2 * kRowPitch, 1200, kRowHeight));

  // Results: the window's own rows, then the line values.
  resultsGroup_ = Group(canvas_, "fraResults", "Results", TwipsRect(kRightLeft, kResultsTop, kRightWidth, bottom - kResultsTop));
  // A result's text changing asks its group for a new layout: the boxes are
  // fitted to their texts then.
  resultsGroup_->installEventFilter(this);
  QGroupBox* const res = resultsGroup_;
  // Rows 0 to first - 1 stay empty here; the derived window fills them with AddResult or
  // AddResultBox after this constructor has finished.
  lblPropVel = AddResult(first, "lblPropVel", "Vp =", "fraction of c");
  lblWavelength = AddResult(first + 1, "lblWavelength", "1.0 Wavelength =", "[length]", &lblWavelengthUnits);
  lblFractLambda = AddResult(first + 2, "lblFractLambda", "Elect Length =", QString::fromUtf8("\u03BB"));
  lblElectLength = AddResult(first + 3, "lblElectLength", "Elect Length =", QString());
  cbofpAngleUnits = new ComboList(res);
  cbofpAngleUnits->setObjectName("cbofpAngleUnits");
  cbofpAngleUnits->setGeometry(InGroup(res, kResUnitLeft, ResultRowTop(first + 3), 1320, kRowHeight));
  // The angle list stands where the electrical length's unit would.
  delete res->findChild<QLabel*>("lblElectLengthUnits");
  // AddResult stored the label just deleted as this row's unit. The entry must point to the list
  // before FitResults reads it, and back() is the right row just as long as no further AddResult
  // comes in between.
  results_.back().unit = cbofpAngleUnits;
  if (options_.airLineAndDelay) {
    lblAirLine = AddResult(first + 4, "lblAirLine", "Elect Length =", "[length]", &lblAirLineUnits);
    lblDelay = AddResult(first + 5, "lblDelay", "Delay =", "[time]", &lblDelayUnits);
  }

  const int buttonsTop = ResultRowTop(rows) + 60;
  cmdCalculate = new QPushButton("Calculate Z0  [F4]", res);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setToolTip(options_.calculateToolTip);
  // One button sits under the values; two share the row.
  const bool synthesis = !options_.synthesisButtonCaption.isEmpty();
  // Two buttons run from 7780 to 10180 and from 10300 to 12700, a gap of 120. A single one runs
  // from 8580 to 10980.
  cmdCalculate->setGeometry(InGroup(res, kResValueLeft - (synthesis ? 1400 : 600), buttonsTop, 2400, 390));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcZ0(); });
  if (synthesis) {
    cmdCalculateD2 = new QPushButton(options_.synthesisButtonCaption, res);
    cmdCalculateD2->setObjectName("cmdCalculateD2");
    cmdCalculateD2->setToolTip(options_.synthesisButtonToolTip);
    cmdCalculateD2->setGeometry(InGroup(res, kResValueLeft + 1120, buttonsTop, 2400, 390));
    connect(cmdCalculateD2, &QPushButton::clicked, this, [this] { CalcD2(); });
  }

  BuildReturnButton(canvas_);
  cmdReturnMainMenu->move(TwipsToPixels(kRightLeft + kRightWidth - 1560), TwipsToPixels(120));
  // The loss controls of the design: no loss is calculated, they stay hidden.
  lblLossEqual = Caption(canvas_, "lblLossEqual", "Loss =", QRect());
  lblLoss = Caption(canvas_, "lblLoss", QString(), QRect());
  lblLossUnits = Caption(canvas_, "lblLossUnits", "[dB, user's length]", QRect());
  txtLossTan = InputBox(canvas_, "txtLossTan", QString(), QRect());
  lblLossTan = Caption(canvas_, "lblLossTan", "Loss Tan =", QRect());

  // The status bar and the banner above it.
  BuildStatusBarAndBanner();

  // Every box clears its own yellow mark when its text changes.
  rafton::platform::WhitenOnChange(txtLength);
  rafton::platform::WhitenOnChange(txtFreq);
  rafton::platform::WhitenOnChange(txtEr);

  // The handlers are connected before LoadLineCalc fills the lists, so the first selection made
  // there already stores its unit codes.
  ConnectUnitList(cbofpFreqUnits, UnitList::Freq);
  ConnectUnitList(cbofpLengthUnits, UnitList::Length);
  ConnectUnitList(cbofpAngleUnits, UnitList::Angle);
  ConnectDielectricList();

}

// Links neighbours pairwise in the order dimensions, length, material, results, buttons. The
// derived window calls it once its boxes exist, since the boxes passed in must be real widgets;
// cmdCalculateD2 is left out where the line has no synthesis.
void LineCalcForm::SetTabChain(const QList<QWidget*>& dimensionBoxes, const QList<QWidget*>& resultBoxes) {
  QList<QWidget*> chain = dimensionBoxes;
  chain << txtLength << cbofpLengthUnits << cbofpDielectric << txtEr << txtFreq << cbofpFreqUnits;
  chain << resultBoxes << cbofpAngleUnits << cmdCalculate;
  if (cmdCalculateD2) chain << cmdCalculateD2;
  chain << cmdReturnMainMenu;
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// The layout constants are measured from the canvas, while a child widget is placed relative to
// its parent. Subtracting the group's position converts them: in the results group at (7020, 3000)
// a value at (9180, 3420) stands at (2160, 420) twips. The group must be a direct child of the
// canvas and already placed.
QRect LineCalcForm::InGroup(const QWidget* group, int left, int top, int width, int height) const {
  return TwipsRect(left, top, width, height).translated(-group->pos());
}

// The caption's object name is made by dropping the three-letter prefix of the box name: txtLength
// gives lblLengthCaption. A name without such a prefix would lose its first letters.
QLineEdit* LineCalcForm::AddDimensionBox(int row, const QString& name, const QString& caption,
                                         const QString& toolTip) {
  QGroupBox* const g = dimensionsGroup_;
  Caption(g, "lbl" + name.mid(3) + "Caption", caption,
          InGroup(g, kDimCaptionLeft, DimensionRowTop(row), kDimCaptionWidth, kRowHeight));
  return InputBox(g, name, toolTip, InGroup(g, kDimBoxLeft, DimensionRowTop(row), kDimBoxWidth, kRowHeight));
}

// The row is recorded in results_ with its design rectangle, because FitResults measures from that
// rectangle and not from the present width; so a box widened for a long text can shrink again.
QLabel* LineCalcForm::AddResult(int row, const QString& name, const QString& caption, const QString& unit,
                                QLabel** unitLabel) {
  QGroupBox* const g = resultsGroup_;
  Caption(g, name + "Caption", caption, InGroup(g, kResCaptionLeft, ResultRowTop(row), kResCaptionWidth, kRowHeight));
  const QRect place = InGroup(g, kResValueLeft, ResultRowTop(row), kResValueWidth, kRowHeight);
  QLabel* value = Readout(g, name, place);
  // A unit label the calculation writes is named after its value: lblDelayUnits.
  QLabel* units = Caption(g, name + "Units", unit, InGroup(g, kResUnitLeft, ResultRowTop(row), kResUnitWidth, kRowHeight),
                          Qt::AlignLeft | Qt::AlignVCenter);
  if (unitLabel) *unitLabel = units;
  results_.push_back({value, units, place});
  return value;
}

// An editable result is not recorded in results_, so FitResults leaves it at its design width and
// a long text scrolls inside the box.
QLineEdit* LineCalcForm::AddResultBox(int row, const QString& name, const QString& caption, const QString& unit,
                                      const QString& toolTip) {
  QGroupBox* const g = resultsGroup_;
  Caption(g, name + "Caption", caption, InGroup(g, kResCaptionLeft, ResultRowTop(row), kResCaptionWidth, kRowHeight));
  QLineEdit* box = InputBox(g, name, toolTip, InGroup(g, kResValueLeft, ResultRowTop(row), kResValueWidth, kRowHeight));
  box->setAlignment(Qt::AlignRight);
  Caption(g, name + "Units", unit, InGroup(g, kResUnitLeft, ResultRowTop(row), kResUnitWidth, kRowHeight),
          Qt::AlignLeft | Qt::AlignVCenter);
  return box;
}

// Widens a value box for a long text as far as its unit allows and moves the unit along. With
// right = 440, a box at 144 that is 156 wide, gap 8 and a unit 60 wide, the room is 440 - 144 - 68
// = 228. A text needing 200 gets 200, and the unit moves to 144 + 200 + 8 = 352 with 88 left for
// it.
void LineCalcForm::FitResults() {
  const int gap = TwipsToPixels(120);
  const int right = resultsGroup_->width() - TwipsToPixels(180);
  for (const ResultRow& row : results_) {
    QLabel* value = row.value;
    const QString text = value->text();
    // Whatever the box can show, the tool tip shows the whole value.
    if (value->toolTip() != text) value->setToolTip(text);
    const int frame = value->width() - value->contentsRect().width();
    // The frame is the part of the box that the style's border and padding take; without it the
    // last characters would be cut off.
    const int need = value->fontMetrics().horizontalAdvance(text) + frame + 2;
    const bool unitIsText = qobject_cast<QLabel*>(row.unit) != nullptr;
    const int unitWidth = !row.unit ? 0 : unitIsText ? row.unit->sizeHint().width() : row.unit->width();
    const int room = right - row.design.left() - (row.unit ? unitWidth + gap : 0);
    // The design width is the lower limit even when the room is smaller, so a short text brings
    // the box back to its design size.
    const int width = std::max(row.design.width(), std::min(need, room));
    if (value->width() != width) value->resize(width, row.design.height());
    if (!row.unit) continue;
    // QRect's right() is the last pixel inside the rectangle, hence the + 1 before the gap.
    const int unitLeft = std::max(row.design.right() + 1 + gap, value->geometry().right() + 1 + gap);
    const int unitRoom = std::max(unitWidth, right - unitLeft);
    row.unit->setGeometry(unitLeft, row.design.top(), unitIsText ? unitRoom : row.unit->width(),
                          row.unit->height());
  }
}

// The place is in pixels of the picture, not in twips of the canvas, because the box is a child of
// the picture and has to stand at a mark drawn there.
QLineEdit* LineCalcForm::AddPictureBox(const QString& name, const QString& toolTip, const QRect& place) {
  return InputBox(picture_, name, toolTip, place);
}

void LineCalcForm::SetLinePicture(std::function<void(QPainter&, const QRectF&)> paint) {
  // The cast holds because BuildDesign creates picture_ as a PaintedPicture; a different widget
  // there would make it invalid.
  static_cast<PaintedPicture*>(picture_)->paint = std::move(paint);
  picture_->update();
}

void LineCalcForm::BuildMenus() {
  QMenuBar* bar = menuBar();

  AddFileMenu();

  // The keys of the Calculate items are the window's own (HandleWindowKey); the
  // menu only shows them, so that one press runs one calculation.
  mnuCalculate_ = bar->addMenu("&Calculate");
  mnuCalculate_->setObjectName("mnuCalculate");
  // Qt shows the text after the tab in the shortcut column without registering a key for it.
  QAction* calcZ0 = mnuCalculate_->addAction("Calculate &ZO\tF4", this, [this] { CalcZ0(); });
  calcZ0->setObjectName("mnuCalculateZo");
  if (!options_.synthesisButtonCaption.isEmpty()) {
    QAction* calcD2 = mnuCalculate_->addAction(options_.synthesisMenuCaption + "\tF3", this, [this] { CalcD2(); });
    calcD2->setObjectName("mnuCalculateD2");
  }

  QMenu* select = bar->addMenu("&Select Parameters");
  select->setObjectName("mnuSelect");
  // The flag is set before the list opens, since the RowChosen and ListClosed handlers read it to
  // tell a menu visit from a direct one.
  select->addAction("&Dielectric", this, [this] {
          DielectricFromMenu = true;
          OpenListFromMenu(cbofpDielectric);
        })
      ->setObjectName("mnuSelectDielectric");
  select->addAction("&Frequency Units", this, [this] { OpenListFromMenu(cbofpFreqUnits); })
      ->setObjectName("mnuSelectFreqUnits");
  select->addAction("L&ength Units", this, [this] { OpenListFromMenu(cbofpLengthUnits); })
      ->setObjectName("mnuSelectLengthUnits");
  select->addAction("&Angle Untis", this, [this] { OpenListFromMenu(cbofpAngleUnits); })
      ->setObjectName("mnuSelectAngleUnits");

  AddOptionsMenu(options_.variant == LineVariant::Planar);
  AddHelpMenu(options_.helpItemName, options_.helpItemCaption, [this] { HelpItemClicked(); });
}

// ---------------------------------------------------------------- load steps

void LineCalcForm::FillDielectricList(const std::vector<DielectricRow>& rows) {
  ComboList* list = cbofpDielectric;
  // Both layouts keep Er in column 1, which TakeDielectricRow reads, so a further column has to
  // come after it.
  if (options_.variant == LineVariant::Planar) {
    list->SetColumnCount(3);
    list->SetColumnHeaders({"Dielectric Material", "Er", "Supplier"});
    list->SetColumnWidth(0, 28);
    list->SetColumnWidth(1, 9);
    list->SetColumnWidth(2, 11);
  } else {
    list->SetColumnCount(2);
    list->SetColumnHeaders({"Dielectric Material", "Er"});
    list->SetColumnWidth(0, 36);
    list->SetColumnWidth(1, 12);
  }
  QTreeWidget* table = list->ListWidget();
  table->setAlternatingRowColors(true);
  table->setStyleSheet(
      "QTreeWidget { alternate-background-color: rgb(223, 238, 255); }"
      "QHeaderView::section { background: rgb(200, 200, 200); border: none; border-right: 1px solid "
      "rgb(170, 170, 170); padding: 2px 4px; font-weight: bold; }");
  for (const DielectricRow& row : rows)
    list->AddItem(QString::fromStdString(rafton::lines::DielectricItemText(row, rafton::DecimalSep)));
}

void LineCalcForm::FillUnitLists() {
  // Rows are added in the order of UnitChoices because StoreUnitCode turns the row index back into
  // a code through UnitCodeAt; sorting a list would pair names with wrong codes. The names are
  // cleared first, so a second fill does not double them.
  auto fill = [](ComboList* list, UnitList kind, QStringList& names) {
    names.clear();
    for (const rafton::lines::UnitChoice& choice : rafton::lines::UnitChoices(kind)) names << choice.name;
    list->SetColumnCount(1);
    list->SetColumnWidth(0, 8);
    list->SetCol(0);
    for (const QString& name : names) list->AddItem(name);
  };
  fill(cbofpFreqUnits, UnitList::Freq, FreqUnitNames);
  fill(cbofpLengthUnits, UnitList::Length, LengthUnitNames);
  fill(cbofpAngleUnits, UnitList::Angle, AngleUnitNames);
}

void LineCalcForm::HideLossControls() {
  // The controls have empty rectangles but would still count as shown with their window, so they
  // are hidden explicitly before it appears.
  for (QWidget* control : std::initializer_list<QWidget*>{lblLossEqual, lblLoss, lblLossUnits, txtLossTan, lblLossTan})
    control->hide();
}

void LineCalcForm::SelectFirstUnits() {
  // Choosing row 0 also stores its code through the RowChosen handler, so the lists must have been
  // filled by now.
  cbofpFreqUnits->SetListIndex(0);
  cbofpLengthUnits->SetListIndex(0);
  cbofpAngleUnits->SetListIndex(0);
}

// Brings the window to its starting state. The derived constructor calls it last, because the
// defaults are written into boxes that it has created. The lists are filled before the first units
// are selected, and the wavelength's unit is copied from the length list after that.
void LineCalcForm::LoadLineCalc(const std::vector<rafton::lines::DielectricRow>& rows,
                                std::initializer_list<std::pair<QLineEdit*, QString>> dimensionDefaults) {
  HelpContextID = options_.helpContextId;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2});
  DielectricFromMenu = false;
  FillDielectricList(rows);
  FillUnitLists();
  HideLossControls();
  // Free space is assumed although no row of the list is chosen yet.
  txtEr->setEnabled(false);
  cbofpDielectric->SetText("  Free Space");
  txtEr->setText("1");
  txtFreq->setText("1");
  txtLength->setText("1000");
  // The window's own defaults come after the common ones, so a default given for a common box
  // would replace the text set above.
  for (const auto& [box, text] : dimensionDefaults) box->setText(text);
  SelectFirstUnits();
  lblWavelengthUnits->setText(cbofpLengthUnits->Text());
  StartBannerTimer();
}

// ---------------------------------------------------------------- status

void LineCalcForm::ResetStatus() {
  for (StatusPanel* panel : {StatusPanel1, StatusPanel2}) {
    // A panel that was not created is skipped, so a window without one of the two can still reset
    // its status.
    if (!panel) continue;
    panel->hide();
    panel->SetText(QString());
  }
}

namespace {

// A caption the calculation writes; one it leaves alone keeps its text.
void PutCaption(QLabel* label, const std::optional<std::string>& text) {
  if (label && text) label->setText(QString::fromStdString(*text));
}

}  // namespace

// Writes the values that are present and leaves the other labels as they were. The status is
// handled last and just when there is one: without it the function returns before touching the
// panels or the banner, so a caller that wants an old message gone calls ResetStatus first.
void LineCalcForm::ShowLineDisplay(const rafton::lines::LineDisplay& out) {
  PutCaption(lblWavelengthUnits, out.WavelengthUnits);
  PutCaption(lblPropVel, out.PropVel);
  PutCaption(lblFractLambda, out.FractLambda);
  PutCaption(lblElectLength, out.ElectLength);
  PutCaption(lblWavelength, out.Wavelength);
  PutCaption(lblAirLine, out.AirLine);
  PutCaption(lblAirLineUnits, out.AirLineUnits);
  PutCaption(lblDelay, out.Delay);
  PutCaption(lblDelayUnits, out.DelayUnits);
  for (int i = 0; i < out.dings; ++i) rafton::PlayWave("ding.wav");
  if (!out.statusVisible) return;
  // A panel number other than 2 falls back to the first panel.
  ShowStatus(out.statusPanel == 2 ? StatusPanel2 : StatusPanel1, out.statusText, out.statusLight);
  SetBannerVisible(out.bannerVisible);
}

// Runs a calculation so that no exception leaves it towards Qt's event loop. Success returns from
// inside the try; a caught failure falls through to the common display below, in the panel the
// caller names.
void LineCalcForm::RunGuarded(const std::function<void()>& calculation, int failurePanel) {
  // It stays empty for an exception that is neither of the two known kinds; the failure is still
  // shown.
  std::string what;
  try {
    calculation();
    return;
  } catch (const rafton::RuntimeFailure& failure) {
    what = failure.description();
  } catch (const std::exception& failure) {
    what = failure.what();
  } catch (...) {
  }
  // Whatever the calculation had shown of its status before it failed does
  // not stand.
  ResetStatus();
  ShowLineDisplay(rafton::lines::UnexpectedFailureDisplay(what, failurePanel));
}

// ---------------------------------------------------------------- lists

ComboList* LineCalcForm::UnitListOf(UnitList kind) const {
  // StoreUnitCode uses the result without a null test, so a new unit kind needs a case here and in
  // the switch there.
  switch (kind) {
    case UnitList::Freq: return cbofpFreqUnits;
    case UnitList::Length: return cbofpLengthUnits;
    case UnitList::Angle: return cbofpAngleUnits;
  }
  return nullptr;
}

void LineCalcForm::StoreUnitCode(UnitList kind) {
  // With no code for the row, as when none is chosen, the code in force is kept.
  const std::optional<std::string> code = rafton::lines::UnitCodeAt(kind, UnitListOf(kind)->ListIndex());
  if (!code) return;
  switch (kind) {
    case UnitList::Freq: FreqUnitCode = *code; break;
    case UnitList::Length: LengthUnitCode = *code; break;
    case UnitList::Angle: AngleUnitCode = *code; break;
  }
}

// Enter (13) stores the row's code and closes the list; Esc (27) goes back to the row held when
// the list got the focus. If row 0 was current and the user moved to row 2, Esc selects row 0
// again and so puts its code back. Closing either way leaves the focus on the Calculate button.
void LineCalcForm::ConnectUnitList(ComboList* list, UnitList kind) {
  // SavedListIndex is shared by all the lists, which works because just one has the focus at a
  // time and saves its row on getting it.
  connect(list, &ComboList::GotFocus, this, [this, list] { SavedListIndex = static_cast<std::int16_t>(list->ListIndex()); });
  connect(list, &ComboList::RowChosen, this, [this, kind] { StoreUnitCode(kind); });
  connect(list, &ComboList::KeyPressed, this, [this, list, kind](int code) {
    if (code == 13) {
      StoreUnitCode(kind);
      list->CloseList();
    } else if (code == 27) {
      list->SetListIndex(SavedListIndex);  // stores that row's code again
      list->CloseList();
    }
  });
  connect(list, &ComboList::ListClosed, this, [this] { cmdCalculate->setFocus(Qt::OtherFocusReason); });
}

// Copies the Er of the current row to ErValue and to the box, so both hold the same text. Whether
// the box can be edited is left to the caller.
void LineCalcForm::TakeDielectricRow() {
  cbofpDielectric->SetCol(1);
  ErValue = cbofpDielectric->ColumnText().toStdString();
  txtEr->setText(QString::fromStdString(ErValue));
}

// Opens the Er box for a value of the user's own. The box is enabled before it gets the focus,
// since Qt gives none to a disabled widget, and it is coloured after it is cleared, since a change
// of text removes the colour again.
void LineCalcForm::EnterCustomErMode() {
  cbofpDielectric->SetText(kCustomErPlaceholder);
  txtEr->setEnabled(true);
  txtEr->clear();
  rafton::platform::SetBoxBackColor(txtEr, rafton::platform::kBadInputColor);
  txtEr->setFocus(Qt::OtherFocusReason);
}

// The values fill DielectricState by position, so their order has to follow the struct's fields.
LineCalcForm::DielectricState LineCalcForm::CurrentDielectricState() const {
  return {cbofpDielectric->ListIndex(), cbofpDielectric->Text(), txtEr->text(), txtEr->isEnabled(),
          rafton::platform::BoxBackColor(txtEr), ErValue};
}

// Puts back what CurrentDielectricState took. The flag makes the RowChosen handler ignore the
// SetListIndex call, which would otherwise overwrite the Er box or enter the custom-Er state.
void LineCalcForm::RestoreDielectricState(const DielectricState& state) {
  restoringDielectric_ = true;
  cbofpDielectric->SetListIndex(state.listIndex);
  restoringDielectric_ = false;
  // The shown text can differ from the row, as with the assumed free space when no row is chosen,
  // so it is set after the row. The colour likewise follows the Er text, whose change would clear
  // it.
  cbofpDielectric->SetText(state.shownText);
  txtEr->setText(state.erText);
  rafton::platform::SetBoxBackColor(txtEr, state.erColor);
  txtEr->setEnabled(state.erEnabled);
  ErValue = state.erValue;
}

// Row 0 stands for a custom Er, and a higher row brings its own value and locks the Er box. When
// the list was opened from the menu, RowChosen just copies the row's Er and the decision about row
// 0 waits for ListClosed.
void LineCalcForm::ConnectDielectricList() {
  ComboList* list = cbofpDielectric;
  // The state is taken on focus as well as on opening, so Esc has something to return to when the
  // user moves through the rows with the list closed.
  connect(list, &ComboList::GotFocus, this, [this, list] {
    SavedListIndex = static_cast<std::int16_t>(list->ListIndex());
    dielectricBefore_ = CurrentDielectricState();
  });
  // Esc goes back to the state the list had when it dropped open.
  connect(list, &ComboList::ListOpening, this, [this] { dielectricBefore_ = CurrentDielectricState(); });
  connect(list, &ComboList::RowChosen, this, [this, list] {
    if (restoringDielectric_) return;
    if (DielectricFromMenu) {
      TakeDielectricRow();
    } else if (list->ListIndex() > 0) {
      TakeDielectricRow();
      txtEr->setEnabled(false);
    } else {
      EnterCustomErMode();
    }
  });
  connect(list, &ComboList::KeyPressed, this, [this, list](int code) {
    if (code == 13) {
      // Enter with no row chosen selects row 0, and its RowChosen enters the custom-Er state. In a
      // visit from the menu that handler just copies the row, and ListClosed enters the state
      // instead.
      if (list->ListIndex() < 0) {
        list->SetListIndex(0);
      } else if (list->ListIndex() == 0) {
        EnterCustomErMode();
      } else {
        TakeDielectricRow();
        txtEr->setEnabled(false);
      }
      list->CloseList();
    } else if (code == 27) {
      // The whole state comes back (row, shown text, Er box), not only the
      // row, whose choosing would otherwise enter the custom-Er state.
      RestoreDielectricState(dielectricBefore_);
      // This has to come before CloseList: with the flag still set, ListClosed would take a
      // restored row of 0 or below for a request for a custom Er and undo the restoring.
      DielectricFromMenu = false;
      list->CloseList();
    }
  });
  connect(list, &ComboList::ListClosed, this, [this, list] {
    // Decides where the focus goes. Row 3 sends it to the Calculate button. Row 0 in a direct
    // visit leaves it alone, because EnterCustomErMode has just put it in the Er box. No row (-1)
    // keeps the assumed value in a direct visit but enters the custom-Er state in a visit from the
    // menu.
    const int row = list->ListIndex();
    if (DielectricFromMenu) {
      if (row <= 0)
        EnterCustomErMode();
      else
        cmdCalculate->setFocus(Qt::OtherFocusReason);
      DielectricFromMenu = false;
    } else if (row != 0) {
      cmdCalculate->setFocus(Qt::OtherFocusReason);
      DielectricFromMenu = false;
    }
  });
}

void LineCalcForm::OpenListFromMenu(ComboList* list) {
  // The focus comes first so that the GotFocus handler saves the current row before the list
  // opens; Esc returns to that row.
  list->setFocus(Qt::OtherFocusReason);
  list->OpenList();
}

// ---------------------------------------------------------------- commands

void LineCalcForm::HelpItemClicked() {
  HelpContextID = options_.helpContextId;
  if (options_.helpThroughF1) {
    // sendEvent delivers the key before it returns, so the event can live on the stack. The window
    // then handles it as it would a typed F1.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
  } else {
    ShowHelpTopic();
  }
}

// ---------------------------------------------------------------- keys, events

bool LineCalcForm::HandleWindowKey(int key) {
  switch (key) {
    case Qt::Key_F3:
      // Without a synthesis F3 is reported as not handled, and CalcD2 is not called.
      if (options_.synthesisButtonCaption.isEmpty()) return false;
      CalcD2();
      return true;
    default: return CalcWindow::HandleWindowKey(key);
  }
}

// Claims F3 under the same condition under which HandleWindowKey acts on it; the two must change
// together.
bool LineCalcForm::IsWindowKey(int key) const {
  return CalcWindow::IsWindowKey(key) || (key == Qt::Key_F3 && !options_.synthesisButtonCaption.isEmpty());
}

bool LineCalcForm::eventFilter(QObject* watched, QEvent* event) {
  // The request is passed on after the fitting, so the group and the base class still see it.
  if (watched == resultsGroup_ && event->type() == QEvent::LayoutRequest) FitResults();
  return CalcWindow::eventFilter(watched, event);
}

// Qt posts no layout request for a label's text change while its parent is hidden, so texts
// written before the window appears are fitted here.
void LineCalcForm::showEvent(QShowEvent* event) {
  CalcWindow::showEvent(event);
  FitResults();
}

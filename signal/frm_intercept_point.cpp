/*
 * Runs the window that works out IP3, the intermodulation level or the signal level from the other
 * two and the stage's gain, and shows the result on an intercept diagram. The constructor builds
 * the controls and menus, then Load sets the opening state. Option clicks change which level rows
 * show and which boxes count as given, and that mode is stored in the widgets themselves.
 * CalcIntermods gathers texts and modes into an IntermodsInput, passes it to RunCalcIntermods with
 * the persistent Fields, and writes back the result, graph values and status. The arithmetic and
 * the input checks are done by that call, not here.
 */
#include "signal/frm_intercept_point.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "library/number_text.h"
#include "library/math_error.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/image_list.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "signal/ui_intercept_pictures.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::platform::Caption;
using rafton::platform::PaintedPicture;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;
using rafton::signal::GraphBox;
using rafton::signal::IntermodsInput;
using rafton::signal::IntermodsRun;
using rafton::signal::LevelBox;
using rafton::signal::Quantity;

namespace {

// Assigned in Load and again by the Help menu's action, so that action opens this topic whatever
// HelpContextID holds by then.
constexpr int kInterceptHelpContextId = 5;
// The same colour is written out as text in InterceptStyle's group frame background; change both
// together or the group boxes stand out from the window.
const QColor kInterceptWindowColor(244, 244, 229);

// Level rows: the input column's captions end at 750, the output column's at
// 4260; every box is 735 x 285.
constexpr int kBoxWidth = 735;
constexpr int kInterceptBoxHeight = 285;
// A caption's left edge is its right edge less this width: 750 - 700 = 50 for the input column, so
// a width above 750 would push those captions off the canvas.
constexpr int kCaptionWidth = 700;
constexpr int kInterceptUnitWidth = 450;
constexpr int kInCaptionRight = 750;
// Input boxes run from 810 to 810 + 735 = 1545, which leaves 65 twips before the unit at 1610. A
// wider box needs the unit moved too.
constexpr int kInBoxLeft = 810;
constexpr int kInUnitLeft = 1610;
constexpr int kOutCaptionRight = 4260;
// Output boxes run from 4350 to 5085, only 35 twips short of their unit at 5120.
constexpr int kOutBoxLeft = 4350;
constexpr int kOutUnitLeft = 5120;

// The diagram: its picture, and the points of its lines that the guide lines
// and the value boxes line up with, in twips of the client area.
constexpr int kDiagramLeft = 6900;
constexpr int kDiagramTop = 495;
constexpr int kDiagramWidth = 3660;
constexpr int kDiagramHeight = 6300;  // down to the status bar
// The diagram's points from here to kProductY are repeated as plain numbers in BuildDiagram's
// guide table, so a point moved here needs its guide lines moved as well.
constexpr int kAxisX = 7350;
constexpr int kAxisY = 4400;
constexpr int kInterceptX = 10395;
constexpr int kInterceptY = 960;
// The tone and its third-order product share this x, because both belong to the same input power;
// only their y differs.
constexpr int kToneX = 8325;
constexpr int kToneY = 2835;
constexpr int kProductY = 5328;
// The value boxes left of the vertical axis, their units ending short of it.
constexpr int kGraphBoxLeft = 6195;

// The graph="true" rule picks out the diagram's value boxes by a dynamic property that
// BuildDiagram sets as it creates them. Qt does not restyle a widget by itself when such a
// property changes after the style has been applied.
QString InterceptStyle() {
  const rafton::platform::GroupFrameStyle groups{
      .border = "#c6c2a4", .back = "rgb(244, 244, 229)", .radius = 4, .titleLeft = 8, .titlePadding = 3};
  return rafton::platform::CanvasStyleSheet(kInterceptWindowColor, groups, R"(
QLabel#lblTitle { font-size: 18pt; }
QLabel#lblTitle { color: #1f3b57; }
QLineEdit[graph="true"] { background: white; border: 1px solid #a9a58a; color: #102a43; }
)");
}

// Turns a point of the client area into one relative to the diagram picture. Each coordinate is
// converted to pixels before the subtraction, as the guide lines' coordinates are, so rounding
// does not part a drawn point from its guide. Adding 0.0 makes the value floating point, since the
// braces would refuse a narrowing from int.
QPointF DiagramPoint(int x, int y) {
  return {TwipsToPixels(x) - TwipsToPixels(kDiagramLeft) + 0.0, TwipsToPixels(y) - TwipsToPixels(kDiagramTop) + 0.0};
}

// Relies on index 0 being "Input" and index 1 "Output" in the group. The result is empty when
// neither is checked; value() yields null past the end of the list, so a group with no buttons
// also gives an empty result.
std::optional<bool> AtInput(const QList<QRadioButton*>& group) {
  if (group.value(0) && group[0]->isChecked()) return true;
  if (group.value(1) && group[1]->isChecked()) return false;
  return std::nullopt;
}

QLabel* LeftCaption(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
  return Caption(parent, name, text, rect, Qt::AlignLeft | Qt::AlignVCenter);
}

// The palette is a copy, so it takes effect only when set back. Without autoFillBackground a plain
// child widget would not fill its area with the Window colour.
void Paint(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Button, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

// The order matters: Load checks options, hides rows and writes texts through pointers that
// BuildDesign fills.
frmIP3::frmIP3(QWidget* parent) : CalcWindow("frmIP3", parent) {
  SetCalculateOnF4([this] { CalcIntermods(); });
  setWindowTitle("IM3 Calculator");
  BuildDesign();
  BuildMenus();
  Load();
}

// Reads back the two properties that SetGiven sets together. CalcIntermods uses this to tell a box
// the user supplies from one to be computed, so neither property may be changed elsewhere for
// looks alone.
bool frmIP3::IsGiven(const QLineEdit* box) { return box->isEnabled() && box->hasFrame(); }

// ---------------------------------------------------------------- design

void frmIP3::BuildDesign() {
  // The controls built below are children of this canvas, so its style sheet reaches them. Sibling
  // widgets stack in the order they are created, which makes the order of the build calls the
  // stacking order too.
  auto* canvas = new QWidget(this);
  canvas->setObjectName("canvas");
  canvas->setStyleSheet(InterceptStyle());
  SetScrollingContent(canvas);

  // The diagram lies under the boxes that stand over it.
  BuildDiagram(canvas);

  auto* title = Caption(canvas, "lblTitle", "Intermodulation Calculator", TwipsRect(150, 105, 5445, 405),
                        Qt::AlignLeft | Qt::AlignVCenter);
  // The style sheet gives lblTitle 18pt as well, and a sheet's font size wins over setFont, so a
  // new size has to be entered in both places.
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSize(18);
  title->setFont(titleFont);

  BuildLevelRows(canvas);
  BuildOptionGroups(canvas);

  cmdCalculate = new QPushButton("Calculate  [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setGeometry(TwipsRect(5085, 4080, 1425, 345));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcIntermods(); });

  // Only created here; Load puts it in its place with PlaceReturnButton.
  BuildReturnButton(canvas);
  // The window opens with the focus on the first control of its tab order.
  setFocusProxy(cmdCalculate);
  BuildStatusBarAndBanner();
}

// Builds the level rows from one table and leaves two ways to reach each box: the named member and
// the Row that shows, hides and reads it. The second-tone rows have Row members of their own
// instead of a LevelBox, so CalcIntermods, which goes through LevelBox values, does not read them.
void frmIP3::BuildLevelRows(QWidget* canvas) {
  struct Spec {
    Row* row;
    // Address of the window's member pointer, so the loop can store the new box in it.
    QLineEdit** box;
    const char* stem;  // box name without "txt"
    const char* captionName;
    const char* caption;
    const char* unitName;
    bool output;
    int top;
  };
  const Spec specs[] = {
      {&RowOf(LevelBox::IIP3), &txtIIP3, "IIP3", "lblIIP3", "IIP3 =", "lblDBmIIP3", false, 930},
      {&RowOf(LevelBox::OIP3), &txtOIP3, "OIP3", "lblOIP3", "OIP3 =", "lblDBmOIP3", true, 945},
      {&RowOf(LevelBox::Psig1In), &txtPsig1In, "Psig1In", "lblPsig1In", "Sig 1 =", "lblDBmPsig1In", false, 1635},
      {&RowOf(LevelBox::Psig1Out), &txtPsig1Out, "Psig1Out", "lblPsig1Out", "Sig 1 =", "lblDBmPsig1Out", true, 1635},
      {&rowPsig2In_, &txtPsig2In, "Psig2In", "lblPsig2In", "Sig 2 =", "lblDBmPsig2In", false, 1935},
      {&rowPsig2Out_, &txtPsig2Out, "Psig2Out", "lblPsig2Out", "Sig 2 =", "lblDBmPsig2Out", true, 1935},
      {&RowOf(LevelBox::IM1in), &txtIM1in, "IM1in", "lblIM1in", "IM 1 =", "lblDBmIM1In", false, 2220},
      {&RowOf(LevelBox::IM1out), &txtIM1out, "IM1out", "lblIM1out", "IM 1 =", "lblDBmIM1out", true, 2220},
      {&rowIM2in_, &txtIM2in, "IM2in", "lblIM2in", "IM 2 =", "lblDBmIM2In", false, 2520},
      {&rowIM2out_, &txtIM2out, "IM2out", "lblIM2out", "IM 2 =", "lblDBmIM2out", true, 2505},
  };
  for (const Spec& s : specs) {
    // For IIP3 the caption spans 50 to 750 and the box starts at 810; for OIP3 the caption spans
    // 3560 to 4260 and the box starts at 4350.
    const int captionRight = s.output ? kOutCaptionRight : kInCaptionRight;
    const int boxLeft = s.output ? kOutBoxLeft : kInBoxLeft;
    const int unitLeft = s.output ? kOutUnitLeft : kInUnitLeft;
    s.row->caption = Caption(canvas, s.captionName, s.caption,
                             TwipsRect(captionRight - kCaptionWidth, s.top, kCaptionWidth, kInterceptBoxHeight));
    *s.box = rafton::platform::InputBox(canvas, QString("txt") + s.stem, QString(),
                                        TwipsRect(boxLeft, s.top, kBoxWidth, kInterceptBoxHeight));
    s.row->box = *s.box;
    s.row->unit = LeftCaption(canvas, s.unitName, "dBm", TwipsRect(unitLeft, s.top, kInterceptUnitWidth, kInterceptBoxHeight));
  }

  // The stage between the two columns, with its gain.
  auto* image1 = new PaintedPicture("Image1", canvas);
  image1->setGeometry(TwipsRect(1935, 1140, 2040, 660));
  image1->paint = [](QPainter& p, const QRectF& area) { rafton::signal::PaintStageBlock(p, area); };
  Caption(canvas, "lblGain", "Gain =", TwipsRect(1935, 1920, 660, kInterceptBoxHeight));
  // The gain has no Row and no LevelBox: it is an input in every mode, and the option handlers
  // neither hide it nor disable it.
  txtGain = rafton::platform::InputBox(canvas, "txtGain", QString(), TwipsRect(2655, 1920, 660, kInterceptBoxHeight));
  LeftCaption(canvas, "lblGainDB", "dB", TwipsRect(3345, 1920, 400, kInterceptBoxHeight));

  // Typing into a box, or the program writing it, clears a check's mark.
  for (QLineEdit* box : {txtGain, txtIIP3, txtOIP3, txtPsig1In, txtPsig1Out, txtPsig2In, txtPsig2Out, txtIM1in,
                         txtIM1out, txtIM2in, txtIM2out})
    rafton::platform::WhitenOnChange(box);
}

void frmIP3::BuildOptionGroups(QWidget* canvas) {
  // A borderless reference frame with "Input" left and "Output" right.
  auto referencePair = [&](QList<QRadioButton*>& group, const char* groupName, const char* frameName,
                           const char* captionName, const char* caption, int captionTop, int frameTop,
                           const QStringList& texts, int frameWidth) {
    // The frames stand clear of the longest numbered caption.
    LeftCaption(canvas, captionName, caption, TwipsRect(765, captionTop, 1725, 240));
    // Radio buttons exclude each other among siblings of one parent, so each pair needs a frame of
    // its own. Directly on the canvas, choosing an IP3 reference would uncheck the signal
    // reference.
    auto* frame = new QFrame(canvas);
    frame->setObjectName(frameName);
    frame->setGeometry(TwipsRect(2535, frameTop, frameWidth, 405));
    Paint(frame, kInterceptWindowColor);
    const int lefts[] = {60, 1050};
    const int widths[] = {960, 1035};
    for (int i = 0; i < 2; ++i) {
      auto* option = new QRadioButton(texts[i], frame);
      option->setObjectName(QString("%1(%2)").arg(groupName).arg(i));
      option->setGeometry(TwipsRect(lefts[i], 120, widths[i], 255));
      Paint(option, kInterceptWindowColor);
      // Position in the list carries the meaning: AtInput and ReferenceRule take index 0 as the
      // input side and index 1 as the output side.
      group.append(option);
    }
    return frame;
  };
  const QStringList inOut = {"Input", "Output"};
  referencePair(optIP3ref, "optIP3ref", "Frame3", "lblInstruction3", "1. IP3 reference", 3375, 3225, inOut, 2100);
  referencePair(optSignalRef, "optSignalRef", "Frame2", "lblInstruction2", "2. Signal reference", 3795, 3640, inOut,
                2100);
  referencePair(optIMRef, "optIMRef", "Frame6", "Label9", "3. IM reference", 4215, 4055, inOut, 2100);
  referencePair(optSignalLevel, "optSignalLevel", "Frame1", "lblInstruction1", "4. Signal levels are", 4635, 4470,
                {"Equal", "Unequal"}, 2205);
  // referencePair does not hand back the caption it makes, so it is found by object name; the
  // string must match the one passed just above, or Load would use a null pointer.
  lblInstruction1 = canvas->findChild<QLabel*>("lblInstruction1");

  lblEqualNote = LeftCaption(canvas, "lblEqualNote", "Note: Sig is level of each individual signal",
                             TwipsRect(1080, 4965, 4000, 240));
  lblEqualOnly = LeftCaption(canvas, "lblEqualOnly", "Equal only - IM and Sig are not independent",
                             TwipsRect(1530, 5175, 4000, 240));

  // What to calculate, each option beside what it is calculated from.
  auto* frame5 = rafton::platform::Group(canvas, "Frame5", "5. Calculate ", TwipsRect(690, 5595, 3960, 1245));
  // SelectedQuantity casts the index of the checked option straight to Quantity, so this order
  // must stay that of the enumerators. The captions in givenTexts follow the same order.
  const char* quantities[] = {"IP3", "IM level", "Psig level"};
  const char* givenNames[] = {"Label33", "Label34", "Label35"};
  const char* givenTexts[] = {"Given:  Psig and IM level", "Given:  Psig level and IP3", "Given:  IP3 and IM level"};
  const int tops[] = {300, 570, 840};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(quantities[i], frame5);
    option->setObjectName(QString("optCalculate(%1)").arg(i));
    option->setGeometry(TwipsRect(240, tops[i], 1260, 255));
    Paint(option, kInterceptWindowColor);
    optCalculate.append(option);
    auto* given = LeftCaption(frame5, givenNames[i], givenTexts[i], TwipsRect(1530, tops[i], 2340, 255));
    Paint(given, kInterceptWindowColor);
  }

  auto* frame4 = rafton::platform::Group(canvas, "Frame4", "Graph Reference ", TwipsRect(9180, 3450, 1830, 735));
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(inOut[i], frame4);
    option->setObjectName(QString("optGraphRef(%1)").arg(i));
    option->setGeometry(TwipsRect(240, 225 + i * 240, 1200, 240));
    Paint(option, kInterceptWindowColor);
    // Choosing an option with the keyboard sends no mouse release, so it changes the reference
    // without recalculating; the graph then follows at the next calculation.
    option->installEventFilter(this);
    optGraphRef.append(option);
  }

  // clicked is emitted for a user's click but not for setChecked, so the opening choices made in
  // Load do not run these handlers.
  for (QRadioButton* o : optIP3ref) connect(o, &QRadioButton::clicked, this, [this] { optIP3ref_Click(); });
  for (QRadioButton* o : optSignalRef) connect(o, &QRadioButton::clicked, this, [this] { optSignalRef_Click(); });
  for (QRadioButton* o : optIMRef) connect(o, &QRadioButton::clicked, this, [this] { optIMRef_Click(); });
  for (QRadioButton* o : optCalculate) connect(o, &QRadioButton::clicked, this, [this] { optCalculate_Click(); });
  // The signal-level pair and the graph reference's own clicks do nothing;
  // a mouse release on the graph reference calculates (eventFilter).
}

void frmIP3::BuildDiagram(QWidget* canvas) {
  auto* image2 = new PaintedPicture("Image2", canvas);
  image2->setGeometry(TwipsRect(kDiagramLeft, kDiagramTop, kDiagramWidth, kDiagramHeight));
  const rafton::signal::InterceptDiagramPoints points{
      DiagramPoint(kAxisX, kAxisY), DiagramPoint(kInterceptX, kInterceptY), DiagramPoint(kToneX, kToneY),
      DiagramPoint(kToneX, kProductY)};
  // points is captured by value because the picture calls this long after BuildDiagram has
  // returned.
  image2->paint = [points](QPainter& p, const QRectF& area) {
    rafton::signal::PaintInterceptDiagram(p, area, points);
  };

  // The diagram's captions.
  LeftCaption(canvas, "Label20", "Pout", TwipsRect(7215, 315, 600, 240))->move(TwipsToPixels(kAxisX + 90), TwipsToPixels(315));
  LeftCaption(canvas, "Label19", "Pin", TwipsRect(10620, kAxisY + 30, 500, 240));
  // The 1 dB point's caption stands above and left of its dot.
  const QPointF p1dB = rafton::signal::CompressionPoint(points) + image2->pos();
  // Created at the origin for its size only. Its place comes from the computed compression point,
  // with the picture's position added to turn picture coordinates into canvas coordinates.
  auto* label2 = LeftCaption(canvas, "Label2", "P1dB", TwipsRect(0, 0, 600, 240));
  label2->move(static_cast<int>(p1dB.x()) - TwipsToPixels(300), static_cast<int>(p1dB.y()) - TwipsToPixels(330));
  // The left edge is kInterceptX - 900 and the width 1800, so the centred text stands exactly over
  // the intercept at 10395.
  Caption(canvas, "Label7", "Intercept Point", TwipsRect(kInterceptX - 900, 540, 1800, 240), Qt::AlignCenter);
  // The line captions wrap beside their lines, clear of the guide lines.
  Caption(canvas, "Label36", "Fundamental (slope = 1)", TwipsRect(7700, 1350, 1250, 480), Qt::AlignCenter)
      ->setWordWrap(true);
  LeftCaption(canvas, "Label37", " 3rd Order (slope = 3)", TwipsRect(9780, 2445, 1000, 480))->setWordWrap(true);

  // The dotted guide lines from the diagram's points to its value boxes.
  struct Guide {
    const char* name;
    QColor colour;
    int x1, y1, x2, y2;
    bool shown;
  };
  // Plain twips that must agree with the diagram constants: 7350 is kAxisX, 10395 and 960 the
  // intercept, 8325 and 2835 the tone, 5328 the product. The entries marked false belong to the
  // second tone.
  const Guide guides[] = {
      {"linIP3", Qt::red, 7350, 961, 10395, 960, true},
      {"linPsig1X", Qt::blue, 8505, 2835, 7350, 2835, true},
      {"linPsig1Y", Qt::blue, 8325, 2730, 8325, 5475, true},
      {"linIM1", Qt::blue, 8475, 5328, 7350, 5328, true},
      {"linPsig2X", Qt::blue, 8025, 3300, 7350, 3300, false},
      {"linPsig2Y", Qt::blue, 7840, 3210, 7840, 6510, false},
      {"linIM2", Qt::blue, 7350, 6388, 7990, 6388, false},
  };
  for (const Guide& g : guides) {
    auto* line = new PaintedPicture(g.name, canvas);
    // The ends may be listed in either order: linPsig1X runs from 8505 back to 7350. Sorting them
    // keeps the width and height from going negative.
    const int x1 = TwipsToPixels(std::min(g.x1, g.x2));
    const int x2 = TwipsToPixels(std::max(g.x1, g.x2));
    const int y1 = TwipsToPixels(std::min(g.y1, g.y2));
    const int y2 = TwipsToPixels(std::max(g.y1, g.y2));
    // The longer extent decides the direction, so linIP3 counts as horizontal although its ends
    // differ by one twip in y. The widget is a strip three pixels thick with the line's own pixel
    // in the middle, and the + 1 takes in the end pixel.
    if (y2 - y1 < x2 - x1) line->setGeometry(x1, y1 - 1, x2 - x1 + 1, 3);
    else line->setGeometry(x1 - 1, y1, 3, y2 - y1 + 1);
    // A copy for the lambda to keep, since the guide table is local and painting happens later.
    const QColor colour = g.colour;
    line->paint = [colour](QPainter& p, const QRectF& area) { rafton::signal::PaintGuideLine(p, area, colour); };
    // Collected here and hidden by Load in one pass, together with the second tone's value boxes.
    if (!g.shown) hiddenGraphParts_.append(line);
  }

  // The value boxes over the diagram, each with its caption and unit.
  struct ValueBox {
    QLineEdit** box;
    const char* name;
    // Null where the caption needs no later access; the others are the captions Load rewrites.
    QLabel** captionOut;
    const char* captionName;
    const char* caption;
    const char* unitName;
    const char* unit;
    int left, top, width, height;
    bool shown;
  };
  const ValueBox values[] = {
      {&txtGraphIP3, "txtGraphIP3", nullptr, "lblGraphIP3", "IP3 =", "lblDBmIP3", "dBm", kGraphBoxLeft, 810, 660, 285, true},
      {&txtGraphPsig1, "txtGraphPsig1", &lblGraphPsig1, "lblGraphPsig1", "Sig 1 =", "lblDBmPsig1", "dBm", kGraphBoxLeft, 2655,
       660, 285, true},
      {&txtGraphPsig2, "txtGraphPsig2", nullptr, "lblGraphPsig2", "Sig 2 =", "lblDBmPsig2", "dBm", kGraphBoxLeft, 3150, 660,
       285, false},
      {&txtGraphIM1dBm, "txtGraphIM1dBm", &lblGraphIM1dBm, "lblGraphIM1dBm", "IM 1 =", "lblDBmIM1", "dBm", kGraphBoxLeft,
       5115, 660, 285, true},
      {&txtGraphIM2dBm, "txtGraphIM2dBm", nullptr, "lblGraphIM2dBm", "IM 2 =", "lblDBmIM2", "dBm", kGraphBoxLeft, 6225, 660,
       285, false},
      {&txtGraphIM1dBC, "txtGraphIM1dBC", &lblGraphIM1dBC, "lblGraphIM1dBC", "IM 1 =", "lblDBcIM1", "dBC", 9210,
       5175, 735, 255, true},
      {&txtGraphIM2dBC, "txtGraphIM2dBC", nullptr, "lblGraphIM2dBC", "IM 2 =", "lblDBcIM2", "dBC", 8670, 6255, 735,
       285, false},
  };
  for (const ValueBox& v : values) {
    // The caption ends 30 twips before its box: for a box at 6195 it spans 5505 to 6165.
    auto* caption = Caption(canvas, v.captionName, v.caption, TwipsRect(v.left - 690, v.top, 660, v.height));
    if (v.captionOut) *v.captionOut = caption;
    auto* box = new QLineEdit(canvas);
    box->setObjectName(v.name);
    box->setProperty("graph", true);
    // The user can neither type here nor tab here, but CalcIntermods does read these texts back
    // and passes them to the run along with the inputs.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(TwipsRect(v.left, v.top, v.width, v.height));
    *v.box = box;
    // For the boxes at 6195 the unit starts at 6195 + 660 + 30 = 6885 and ends at 7335, just short
    // of the axis at 7350. Widening the box or the unit would put it over the axis.
    auto* unit = LeftCaption(canvas, v.unitName, v.unit, TwipsRect(v.left + v.width + 30, v.top, 450, v.height));
    if (!v.shown) hiddenGraphParts_ << caption << box << unit;
  }
}

void frmIP3::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  // Print commands the window does not offer: kept hidden, doing nothing.
  for (auto [name, caption] : {std::pair{"mnuFilePageSetup", "Page set&up"}, std::pair{"mnuFilePreview", "Print pre&view"},
                               std::pair{"mnuFilePrint", "&Print"}}) {
    QAction* item = file->addAction(caption);
    item->setObjectName(name);
    item->setVisible(false);
    item->setEnabled(false);
  }
  file->addSeparator()->setObjectName("dummy1");
  // setObjectName returns nothing, so the chained call above keeps no pointer; the separator is
  // reached as the last action, which holds only until another one is added.
  file->actions().last()->setVisible(false);
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("menFileReturn");
  file->addSeparator()->setObjectName("dummy2");
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit", [] { QCoreApplication::exit(0); })->setObjectName("menFileExitProgram");

  QMenu* calculate = menuBar()->addMenu("&Calculate");
  calculate->setObjectName("mnuCalculate");
  calculate->addAction("&Calculate Intermods", this, [this] { CalcIntermods(); })->setObjectName("mnuCalculateIntermods");

  // Called between the Calculate and Help menus because menus stand in the bar in the order they
  // are added.
  AddOptionsMenu(true);
  // Looked up by its first name and then renamed, so a later search of the menu bar for mnuOptions
  // will not find it. If no menu has that name, nothing is renamed.
  if (QMenu* options = menuBar()->findChild<QMenu*>("mnuOptions")) options->setObjectName("mnuCustomize");

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("menHelp");
  QAction* keyboard = help->addAction("&Keyboard Shortcuts");
  keyboard->setObjectName("mnuHelpKeyboard");
  keyboard->setVisible(false);
  keyboard->setEnabled(false);
  QAction* dummy8 = help->addSeparator();
  dummy8->setObjectName("dummy8");
  dummy8->setVisible(false);
  help->addAction("Intercept Point &Help", this, [this] {
        HelpContextID = kInterceptHelpContextId;
        ShowHelpTopic();
      })->setObjectName("menHelpIP3");
  help->addSeparator()->setObjectName("AboutSeperator");
  help->addAction("&About Rafton", this, [this] { ShowAbout(); })->setObjectName("menHelpAbout");
}

// ---------------------------------------------------------------- load

void frmIP3::Load() {
  HelpContextID = kInterceptHelpContextId;
  InitWebBanner();
  // The window, its frames and options take the window colour (the style
  // sheet and Paint above); the return button goes to the top right.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kInterceptWindowColor);
  setPalette(palette);
  PlaceReturnButton();
  InitStatusPanels({2, 2});
  // Fields outlives a calculation and is passed to every run, so its flags need a known state
  // before the first one.
  Fields.ErrorFlag = Fields.ErrorFlag2 = Fields.CautionFlag = Fields.WarningFlag = false;

  // The opening mode computes the IM level at the output from IP3 at the output and the signal at
  // the input. Since setChecked runs no click handler, the row visibility and given states set
  // below must be kept in step with these choices by hand.
  optCalculate[1]->setChecked(true);
  optIP3ref[1]->setChecked(true);
  optSignalRef[0]->setChecked(true);
  optIMRef[1]->setChecked(true);
  optSignalLevel[0]->setChecked(true);
  optGraphRef[1]->setChecked(true);

  // Equal tones only: the level choice never shows.
  lblInstruction1->hide();
  lblEqualOnly->hide();
  for (QRadioButton* o : optSignalLevel) o->hide();
  lblEqualNote->show();
  // All rows are hidden first and the three that fit the opening options are shown afterwards; the
  // other way round, this loop would hide them again.
  for (LevelBox box : rafton::signal::kCheckOrder) SetRowVisible(RowOf(box), false);
  for (Row* row : {&rowPsig2In_, &rowPsig2Out_, &rowIM2in_, &rowIM2out_}) SetRowVisible(*row, false);
  for (LevelBox box : {LevelBox::OIP3, LevelBox::Psig1In, LevelBox::IM1out}) SetRowVisible(RowOf(box), true);

  // These boxes are hidden or hold the result in the opening mode, and SetGiven with false also
  // empties them.
  for (QLineEdit* box : {txtIIP3, txtPsig1Out, txtIM1in, txtIM1out}) SetGiven(box, false);
  for (QLineEdit* box : {txtOIP3, txtPsig1In}) {
    SetGiven(box, true);
    box->clear();
  }

  // The second tone's guides, boxes, captions and units; nothing in this window shows them again.
  for (QWidget* part : hiddenGraphParts_) part->hide();
  // With a single tone on show the captions drop the number they were built with.
  lblGraphPsig1->setText("Sig =");
  lblGraphIM1dBm->setText("IM =");
  lblGraphIM1dBC->setText("IM =");

  // Written with the same decimal separator that CalcIntermods passes along for reading the boxes,
  // so the opening values can be read back. This has to come after the clearing above.
  txtGain->setText(ToQString(rafton::GeneralText(13.6, rafton::DecimalSep)));
  txtOIP3->setText(ToQString(rafton::GeneralText(24.1, rafton::DecimalSep)));
  txtPsig1In->setText(ToQString(rafton::GeneralText(-30, rafton::DecimalSep)));
  HideStatusPanels();
  StartBannerTimer();
}

// ---------------------------------------------------------------- input modes

frmIP3::Row& frmIP3::RowOf(LevelBox box) { return rows_[static_cast<std::size_t>(box)]; }

// Affects visibility only: a hidden row keeps its text and its given state, which is why
// CalcIntermods reports visibility separately for each box.
void frmIP3::SetRowVisible(Row& row, bool visible) {
  row.caption->setVisible(visible);
  row.box->setVisible(visible);
  row.unit->setVisible(visible);
}

// Enabled and frame change together because IsGiven requires both. A box that stops being given is
// emptied, so an old input cannot pass for a result; one that becomes given keeps whatever text it
// has.
void frmIP3::SetGiven(QLineEdit* box, bool given) {
  box->setEnabled(given);
  box->setFrame(given);
  if (!given) box->clear();
}

// Empty when no option is checked. The cast relies on the order in which BuildOptionGroups
// appended the options.
std::optional<Quantity> frmIP3::SelectedQuantity() const {
  for (int i = 0; i < optCalculate.size(); ++i)
    if (optCalculate[i]->isChecked()) return static_cast<Quantity>(i);
  return std::nullopt;
}

// Shows the row on the chosen side and hides the opposite one, then makes the shown box an input
// unless its quantity is the one being calculated. With "IM level" selected, a click on IM
// reference "Input" shows IM1in empty and disabled and hides IM1out. The second-tone rows are
// hidden either way, and are null for IP3, which has none.
void frmIP3::ReferenceRule(Quantity quantity, const QList<QRadioButton*>& group, Row* secondIn, Row* secondOut) {
  Row& in = RowOf(rafton::signal::InputBox(quantity));
  Row& out = RowOf(rafton::signal::OutputBox(quantity));
  // An empty selection compares unequal to any quantity, so with nothing selected the shown box
  // becomes an input.
  const bool computed = SelectedQuantity() == quantity;
  if (group[0]->isChecked()) {
    SetRowVisible(in, true);
    SetGiven(in.box, !computed);
    if (secondIn) SetRowVisible(*secondIn, false);
    SetRowVisible(out, false);
    if (secondOut) SetRowVisible(*secondOut, false);
  } else if (group[1]->isChecked()) {
    SetRowVisible(in, false);
    if (secondIn) SetRowVisible(*secondIn, false);
    SetRowVisible(out, true);
    SetGiven(out.box, !computed);
    if (secondOut) SetRowVisible(*secondOut, false);
  }
  ResetHighlights();
}

void frmIP3::optIP3ref_Click() { ReferenceRule(Quantity::IP3, optIP3ref, nullptr, nullptr); }

void frmIP3::optSignalRef_Click() { ReferenceRule(Quantity::PsigLevel, optSignalRef, &rowPsig2In_, &rowPsig2Out_); }

void frmIP3::optIMRef_Click() { ReferenceRule(Quantity::IMLevel, optIMRef, &rowIM2in_, &rowIM2out_); }

// Resets the given state of the boxes on both sides, shown or hidden, so a later change of
// reference finds them right. Boxes that become computed lose their text. Which rows show is left
// to ReferenceRule.
void frmIP3::optCalculate_Click() {
  if (const auto quantity = SelectedQuantity()) {
    for (LevelBox box : rafton::signal::kQuantityRuleOrder)
      SetGiven(RowOf(box).box, !rafton::signal::IsComputedFor(box, *quantity));
  }
  ResetHighlights();
}

// Covers the level boxes but not txtGain, whose mark goes when its text changes.
void frmIP3::ResetHighlights() {
  for (QLineEdit* box : {txtIIP3, txtIM1in, txtIM1out, txtIM2in, txtIM2out, txtOIP3, txtPsig1In, txtPsig1Out,
                         txtPsig2In, txtPsig2Out})
    rafton::platform::SetBoxBackColor(box, rafton::platform::kBoxColor);
}

// ---------------------------------------------------------------- calculation

void frmIP3::CalcIntermods() {
  // Done first so that a run stopped by bad input does not leave the previous run's status on
  // show.
  HideStatusPanels();
  IntermodsInput in;
  in.gain = txtGain->text().toStdString();
  for (LevelBox box : rafton::signal::kCheckOrder) {
    const QLineEdit* edit = RowOf(box).box;
    // isVisibleTo(this) tells whether the row is shown within the window even while the window
    // itself is not on screen; isVisible would then be false for every box.
    in.boxes[static_cast<std::size_t>(box)] = {edit->text().toStdString(), IsGiven(edit), edit->isVisibleTo(this)};
  }
  in.ip3AtInput = AtInput(optIP3ref);
  in.signalAtInput = AtInput(optSignalRef);
  in.imAtInput = AtInput(optIMRef);
  in.graphAtInput = AtInput(optGraphRef);
  in.quantity = SelectedQuantity();
  // One array serves both for reading the old texts and for writing the new ones, so its order
  // fixes what indexes 0 to 3 mean in in.graph and run.graph.
  QLineEdit* graph[] = {txtGraphIP3, txtGraphPsig1, txtGraphIM1dBm, txtGraphIM1dBC};
  for (int i = 0; i < 4; ++i) in.graph[static_cast<std::size_t>(i)] = graph[i]->text().toStdString();
  in.decimalSep = rafton::DecimalSep;

  rafton::BeginCalculation();
  const IntermodsRun run = rafton::signal::RunCalcIntermods(in, Fields);
  // A failure that names no level box belongs to the gain. The early return leaves the result box
  // and the graph with their former texts and the status panels hidden.
  if (run.bad) {
    if (run.bad->box) {
      rafton::platform::FlagBadBox(this, rafton::signal::LevelBoxes(), {*run.bad->box, run.bad->message});
    } else {
      rafton::platform::FlagBadInput(txtGain, run.bad->message);
    }
    return;
  }
  // The box is normally disabled at this point, which blocks the user but not setText.
  if (run.resultBox) RowOf(*run.resultBox).box->setText(ToQString(run.resultText));
  for (int i = 0; i < 4; ++i) {
    // An empty entry leaves that graph box as it was instead of clearing it.
    if (const auto& text = run.graph[static_cast<std::size_t>(i)]) graph[i]->setText(ToQString(*text));
  }
  // Without a status the panels stay hidden, as they were set at the start.
  if (!run.status) return;
  ShowStatus(*run.status);
}

void frmIP3::ShowStatus(const rafton::signal::IntermodsStatus& status) {
  // Played in the order the run listed them, before the panels change.
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  auto write = [this](StatusPanel* panel, const rafton::PanelShown& shown) {
    panel->SetText(ToQString(shown.text));
    // An empty key means no light; any other key both names the light and selects its picture.
    if (shown.light.empty()) {
      panel->ClearLight();
    } else {
      const QString key = ToQString(shown.light);
      panel->SetLight(key, StatusLights().Picture(key));
    }
    panel->setVisible(shown.visible);
  };
  write(StatusPanel1, status.panel1);
  write(StatusPanel3, status.panel3);
  SetBannerVisible(status.bannerVisible);
}

// ---------------------------------------------------------------- events

bool frmIP3::eventFilter(QObject* watched, QEvent* event) {
  // Releasing any mouse button over a graph reference option calculates with
  // the reference the release has selected, once the option has taken it.
  if (event->type() == QEvent::MouseButtonRelease && optGraphRef.contains(qobject_cast<QRadioButton*>(watched)))
    QMetaObject::invokeMethod(this, [this] { CalcIntermods(); }, Qt::QueuedConnection);
  // The release is passed on and not swallowed, because the option needs it to become checked
  // before the queued calculation reads the group.
  return CalcWindow::eventFilter(watched, event);
}

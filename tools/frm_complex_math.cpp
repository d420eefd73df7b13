/*
 * Lays out the calculator window in twips, passes what the user does to calc_ and writes the
 * answers back. A calculator key calls one method of calc_, and the ComplexDisplay it returns goes
 * through Apply, which touches just the texts that are set. Typing in the x boxes goes the other
 * way, straight into calc_, with Refreshing holding that path shut while Apply rewrites the
 * registers. shownCircuit carries the chosen circuit from ShowCircuit to the picture's paint
 * callback, and inLeaveMessage_ keeps the leave checks in eventFilter from nesting. The
 * constructor needs its order: separator, widgets, menus, then Load, which fills them.
 */
#include "tools/frm_complex_math.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/box_lookup.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::platform::Caption;
using rafton::platform::Group;
using rafton::platform::PaintedPicture;
using rafton::platform::TwipsRect;
using rafton::tools::CalcBox;
using rafton::tools::ComplexCalc;
using rafton::tools::ComplexDisplay;
using rafton::tools::kRegisterCount;

namespace {

constexpr int kComplexMathHelpContextId = 20;
const QColor kComplexMathBackColor(220, 230, 240);

// The register stack, in twips of the client area.
constexpr int kComplexLeft = 360;
constexpr int kRowsTop = 1080;
// The pitch less the box height leaves 75 twips between rows, so a box height above 390 would make
// the rows overlap.
constexpr int kComplexRowPitch = 390;
constexpr int kComplexBoxHeight = 315;
constexpr int kLetterLeft = 720;
constexpr int kReLeft = 1080;
constexpr int kPartWidth = 1800;
// The columns chain from the left: real parts from 1080 to 2880, "+ J" to 3360, imaginary parts to
// 5160. That leaves 600 twips before the operation keys at 5760, which do not move along if a part
// is widened.
constexpr int kPlusJLeft = kReLeft + kPartWidth;
constexpr int kPlusJWidth = 480;
constexpr int kImLeft = kPlusJLeft + kPlusJWidth;

// Keys below the stack.
constexpr int kKeyHeight = 375;
constexpr int kStackKeyWidth = 810;
constexpr int kKeyGap = 60;
// Each band below the stack is placed from the one above it: 1080 + 7 * 390 + 210 gives 4020 for
// the stack keys, then 4500, 4980, 5400, 5940 and 6360. Another register row pushes all of them
// down together.
constexpr int kStackKeysTop = kRowsTop + kRegisterCount * kComplexRowPitch + 210;
constexpr int kConstantsTop = kStackKeysTop + 480;
constexpr int kStoTop = kConstantsTop + 480;
constexpr int kRclTop = kStoTop + 420;
constexpr int kZoTop = kRclTop + 540;
constexpr int kFreqTop = kZoTop + 420;

// The operation keys: a grid of four columns right of the stack.
constexpr int kOpsLeft = 5760;
constexpr int kOpWidth = 1200;
constexpr int kOpPitchX = kOpWidth + kKeyGap;
constexpr int kOpPitchY = 435;
// Four columns at a pitch of 1260 end at 5760 + 4 * 1260 - 60 = 10740, just short of the circuit
// area at 10980. A fifth column would run into it.
constexpr int kOpColumns = 4;

// The circuit area right of the keys.
constexpr int kComplexCircuitLeft = 10980;

// The circuit pictures: a resistor as a zigzag, an inductor as loops, a
// capacitor as two plates, between two terminals.
void DrawResistor(QPainter& p, QPointF a, QPointF b) {
  const QLineF line(a, b);
  // The zigzag takes the middle 60 percent and each lead 20. The unit vector u and its normal n
  // let the same code draw in any direction, but a and b must differ, since u divides by the
  // length.
  const double len = line.length(), body = len * 0.6, lead = (len - body) / 2;
  const QPointF u = (b - a) / len, n(-u.y(), u.x());
  const double amp = len * 0.09;
  QPainterPath path(a);
  path.lineTo(a + u * lead);
  // Six peaks sit at the middles of six equal parts of the body, on alternate sides of the line.
  // For a length of 100 they fall at 25, 35, 45, 55, 65 and 75, each 9 off the line.
  for (int i = 0; i < 6; ++i) path.lineTo(a + u * (lead + body * (i + 0.5) / 6) + n * (i % 2 ? -amp : amp));
  path.lineTo(a + u * (lead + body));
  path.lineTo(b);
  p.drawPath(path);
}

void DrawInductor(QPainter& p, QPointF a, QPointF b) {
  const QLineF line(a, b);
  const double len = line.length(), body = len * 0.6, lead = (len - body) / 2;
  const QPointF u = (b - a) / len, n(-u.y(), u.x());
  QPainterPath path(a);
  path.lineTo(a + u * lead);
  const double step = body / 4;
  for (int i = 0; i < 4; ++i) {
    const QPointF s = a + u * (lead + step * i), e = a + u * (lead + step * (i + 1));
    // Both control points lie on the same side of the line, so the four arcs bulge one way like
    // the turns of a coil. A cubic curve reaches three quarters of its control height, here about
    // 0.68 of a step.
    path.cubicTo(s + n * step * 0.9, e + n * step * 0.9, e);
  }
  path.lineTo(b);
  p.drawPath(path);
}

void DrawCapacitor(QPainter& p, QPointF a, QPointF b) {
  const QLineF line(a, b);
  // Both sizes count from the centre: the plates stand 8 percent of the length to either side of
  // the midpoint and reach 22 percent up and down, so they are 16 percent apart and 44 percent
  // tall.
  const double len = line.length(), gap = len * 0.08, plate = len * 0.22;
  const QPointF u = (b - a) / len, n(-u.y(), u.x()), m = (a + b) / 2;
  p.drawLine(a, m - u * gap);
  p.drawLine(m + u * gap, b);
  p.drawLine(m - u * gap - n * plate, m - u * gap + n * plate);
  p.drawLine(m + u * gap - n * plate, m + u * gap + n * plate);
}

void DrawCircuit(QPainter& p, const QRectF& r, int type) {
  // The numbers are those of CircuitKind. kNoCircuit draws nothing, which leaves the picture's
  // plain background and so clears an earlier circuit.
  if (type < 1 || type > 5) return;
  p.setRenderHint(QPainter::Antialiasing);
  // The pen grows with the picture but never gets thinner than 1.5, so the lines stay visible when
  // the picture is small.
  p.setPen(QPen(QColor(20, 40, 70), std::max(1.5, r.width() / 80)));
  const double midY = r.center().y(), left = r.left() + r.width() * 0.08, right = r.right() - r.width() * 0.08;
  const double dot = r.width() / 40;
  auto terminal = [&](QPointF at) {
    // The white fill hides the wire end inside the terminal circle. The brush is put back
    // afterwards so that nothing drawn later is filled.
    p.setBrush(Qt::white);
    p.drawEllipse(at, dot, dot);
    p.setBrush(Qt::NoBrush);
  };
  auto element = [&](QPointF a, QPointF b, bool inductive) {
    if (inductive) DrawInductor(p, a, b);
    else DrawCapacitor(p, a, b);
  };
  const QPointF in(left, midY), out(right, midY);
  if (type == 1) {
    DrawResistor(p, in, out);
  } else if (type == 2 || type == 3) {
    const QPointF mid(r.center().x(), midY);
    DrawResistor(p, in, mid);
    // Type 2 is the series circuit with an inductor and type 3 the one with a capacitor; in the
    // parallel branch below, type 4 plays the same part against 5.
    element(mid, out, type == 2);
  } else {
    // Two branches between the rails: R below, L or C above.
    const double railL = left + r.width() * 0.14, railR = right - r.width() * 0.14;
    // For a picture 100 wide and 100 high the wires enter at 8 and 92, the rails stand at 22 and
    // 78, and the two branches run at heights 22 and 78.
    const double top = r.top() + r.height() * 0.22, bottom = r.bottom() - r.height() * 0.22;
    p.drawLine(in, QPointF(railL, midY));
    p.drawLine(QPointF(railR, midY), out);
    p.drawLine(QPointF(railL, top), QPointF(railL, bottom));
    p.drawLine(QPointF(railR, top), QPointF(railR, bottom));
    element(QPointF(railL, top), QPointF(railR, top), type == 4);
    DrawResistor(p, QPointF(railL, bottom), QPointF(railR, bottom));
  }
  // Drawn last, because the circles have to cover the ends of the wires.
  terminal(in);
  terminal(out);
}

// Indexed by memory number in BuildStackKeys, so it needs at least kMemoryCount entries.
const char* const kMemoryLetters[] = {"A", "B", "C", "D", "E", "F"};

QString ComplexStyle() {
  // The rule for disabled boxes matters here because registers 1 to 6, Yo and the decimals are
  // disabled boxes that show results. Without it their numbers would take the faint grey of an
  // inactive control.
  const rafton::platform::GroupFrameStyle groups{.border = "#9fb3c8", .radius = 4, .titleLeft = 8, .titlePadding = 3};
  return rafton::platform::CanvasStyleSheet(kComplexMathBackColor, groups, R"(
QLabel#lblHeading { color: #1f3b57; }
QLineEdit:disabled { color: #243b53; background: #eef2f6; }
)");
}

QPushButton* Key(QWidget* parent, const QString& name, const QString& caption, const QRect& rect) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(rect);
  return b;
}

QLineEdit* Box(QWidget* parent, const QString& name, const QRect& rect) {
  auto* box = rafton::platform::InputBox(parent, name, QString(), rect);
  // Right alignment keeps numbers with the same count of decimals lined up by their decimal points
  // down a column.
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

}  // namespace

frmComplexMath::frmComplexMath(QWidget* parent)
    : ToolForm("frmComplexMath", "Complex Math Calculator", kComplexMathBackColor, parent) {
  // The calculator reads its boxes with the user's separator from the first
  // text written into them.
  calc_.SetDecimalSeparator(rafton::DecimalSep);
  BuildDesign();
  BuildMenus();
  // Load writes into the boxes and the unit list, so it can run only after BuildDesign has made
  // them. The change signals are connected by then, so the starting texts already pass through the
  // handlers.
  Load();
}

// ---------------------------------------------------------------- design

void frmComplexMath::BuildDesign() {
  QWidget* canvas = Canvas();
  canvas->setStyleSheet(ComplexStyle());
  auto* heading = Caption(canvas, "lblHeading", "Complex Math Calculator for RF Circuits",
                          TwipsRect(kComplexLeft, 150, 7800, 480), Qt::AlignLeft | Qt::AlignVCenter);
  QFont headingFont = rafton::platform::ProgramFont();
  headingFont.setPointSizeF(16);
  headingFont.setBold(true);
  heading->setFont(headingFont);

  BuildRegisters(canvas);
  BuildStackKeys(canvas);
  BuildReference(canvas);
  BuildOperationKeys(canvas);
  BuildCircuitArea(canvas);
}

void frmComplexMath::BuildRegisters(QWidget* canvas) {
  const int headTop = kRowsTop - 330;
  lblMode = Caption(canvas, "lblMode", "Rectangular:", TwipsRect(kComplexLeft - 120, headTop, 1320, 285),
                    Qt::AlignLeft | Qt::AlignVCenter);
  lblReal = Caption(canvas, "lblReal", "Real", TwipsRect(kReLeft, headTop, kPartWidth, 285), Qt::AlignCenter);
  lblImag = Caption(canvas, "lblImag", "Imaginary", TwipsRect(kImLeft, headTop, kPartWidth, 285), Qt::AlignCenter);
  QFont bold = lblMode->font();
  bold.setBold(true);
  for (QLabel* l : {lblMode, lblReal, lblImag}) l->setFont(bold);

  for (int row = 0; row < kRegisterCount; ++row) {
    // The stack grows upwards: row 0 holds register 6 with the label "7:", and row 6 holds
    // register 0 with the label "1:" and the letter x. The labels count from 1, the registers from
    // 0.
    const int reg = kRegisterCount - 1 - row;  // the top row is register 6
    const int top = kRowsTop + row * kComplexRowPitch;
    Caption(canvas, QString(), QString("%1:").arg(reg + 1), TwipsRect(kComplexLeft, top, 330, kComplexBoxHeight));
    if (reg <= 1) {
      auto* letter = Caption(canvas, QString(), reg == 0 ? "x" : "y", TwipsRect(kLetterLeft, top, 300, kComplexBoxHeight),
                             Qt::AlignCenter);
      letter->setFont(bold);
    }
    txtRegisterRe[static_cast<std::size_t>(reg)] =
        Box(canvas, QString("txtRegisterRe(%1)").arg(reg), TwipsRect(kReLeft, top, kPartWidth, kComplexBoxHeight));
    // lblPlusJ is filled by row from the top, the reverse of the register arrays: lblPlusJ(0)
    // stands beside register 6.
    lblPlusJ << Caption(canvas, QString("lblPlusJ(%1)").arg(row), "+ J",
                        TwipsRect(kPlusJLeft, top, kPlusJWidth, kComplexBoxHeight), Qt::AlignCenter);
    txtRegisterIm[static_cast<std::size_t>(reg)] =
        Box(canvas, QString("txtRegisterIm(%1)").arg(reg), TwipsRect(kImLeft, top, kPartWidth, kComplexBoxHeight));
  }
  // Starts at 1 to leave the x row open for typing. The other rows change only through the stack
  // keys and operations.
  for (int reg = 1; reg < kRegisterCount; ++reg) {
    txtRegisterRe[static_cast<std::size_t>(reg)]->setEnabled(false);
    txtRegisterIm[static_cast<std::size_t>(reg)]->setEnabled(false);
  }
  // Only the x row takes typing; every change that reads as a number sets x.
  auto follow = [this](QLineEdit* box, ComplexCalc::Part part) {
    // textChanged also fires when the program sets the text, not just on typing. The Refreshing
    // test is what tells the two apart.
    connect(box, &QLineEdit::textChanged, this, [this, part](const QString& text) {
      if (!Refreshing) calc_.XChanged(part, text.toStdString());
    });
    // The filter brings the focus events of the x boxes to eventFilter, which selects the text on
    // entry and checks it on leaving.
    box->installEventFilter(this);
  };
  follow(txtRegisterRe[0], ComplexCalc::Part::Re);
  follow(txtRegisterIm[0], ComplexCalc::Part::Im);
}

void frmComplexMath::BuildStackKeys(QWidget* canvas) {
  // Places a key on a grid of six columns and lets it span several, taking in the gaps between
  // them: two columns are 2 * 810 + 60 = 1680 twips wide. The six memory keys fill one row
  // exactly.
  auto at = [](int column, int top, int columns = 1) {
    return TwipsRect(kComplexLeft + column * (kStackKeyWidth + kKeyGap), top,
                     columns * kStackKeyWidth + (columns - 1) * kKeyGap, kKeyHeight);
  };
  // The stack keys are as wide as their captions need.
  int keyLeft = kComplexLeft;
  // Each call moves keyLeft on, so the order of the calls below is the order on the window. The
  // six widths and five gaps add up to 5160 twips, the same width as the grid of six columns under
  // them.
  auto next = [&keyLeft](int width) {
    const QRect rect = TwipsRect(keyLeft, kStackKeysTop, width, kKeyHeight);
    keyLeft += width + kKeyGap;
    return rect;
  };
  cmdEnter = Key(canvas, "cmdEnter", "Enter", next(780));
  cmdDrop = Key(canvas, "cmdDrop", "&Drop ", next(660));
  cmdSwap = Key(canvas, "cmdSwap", "Swap x<>y", next(1080));
  cmdClear1 = Key(canvas, "cmdClear1", "Clear x", next(780));
  cmdClearAll = Key(canvas, "cmdClearAll", "Clear All", next(900));
  cmdUndo = Key(canvas, "cmdUndo", "&Undo", next(660));
  // Where a caption needs more room in the font in use, its key grows and
  // the keys after it move along.
  int stackShift = 0;
  for (QPushButton* key : {cmdEnter, cmdDrop, cmdSwap, cmdClear1, cmdClearAll, cmdUndo}) {
    // The key moves by what the keys before it have grown, and its own growth is added only
    // afterwards. The sum is in pixels, unlike the twips used for the layout.
    key->move(key->x() + stackShift, key->y());
    stackShift += rafton::platform::WidenToCaption(key);
  }
  connect(cmdEnter, &QPushButton::clicked, this, [this] { Apply(calc_.Enter()); });
  connect(cmdDrop, &QPushButton::clicked, this, [this] { Apply(calc_.Drop()); });
  connect(cmdSwap, &QPushButton::clicked, this, [this] { Apply(calc_.Swap()); });
  connect(cmdClear1, &QPushButton::clicked, this, [this] { Apply(calc_.ClearX()); });
  connect(cmdClearAll, &QPushButton::clicked, this, [this] { Apply(calc_.ClearAll()); });
  connect(cmdUndo, &QPushButton::clicked, this, [this] { Apply(calc_.Undo()); });

  cmdPi = Key(canvas, "cmdPi", QString::fromUtf8("\u03C0"), at(0, kConstantsTop));
  cmdConstE = Key(canvas, "cmdConstE", "e", at(1, kConstantsTop));
  QFont constantFont = cmdPi->font();
  constantFont.setPointSizeF(constantFont.pointSizeF() * 1.25);
  cmdPi->setFont(constantFont);
  cmdConstE->setFont(constantFont);
  cmdRclZo = Key(canvas, "cmdRclZo", "RCL Zo to x", at(2, kConstantsTop, 2));
  cmdRclYo = Key(canvas, "cmdRclYo", "RCL Yo to x", at(4, kConstantsTop, 2));
  connect(cmdPi, &QPushButton::clicked, this, [this] { Apply(calc_.Pi()); });
  connect(cmdConstE, &QPushButton::clicked, this, [this] { Apply(calc_.ConstE()); });
  connect(cmdRclZo, &QPushButton::clicked, this, [this] { Apply(calc_.RecallZo()); });
  connect(cmdRclYo, &QPushButton::clicked, this, [this] { Apply(calc_.RecallYo()); });

  for (int m = 0; m < rafton::tools::kMemoryCount; ++m) {
    const QString letter = kMemoryLetters[m];
    cmdSto << Key(canvas, "cmdSto" + letter, "STO " + letter, at(m, kStoTop));
    cmdRcl << Key(canvas, "cmdRcl" + letter, "RCL " + letter, at(m, kRclTop));
    // m is captured by value because the click comes long after the loop has ended. back() is the
    // key appended just above, so the connection has to follow its own append.
    connect(cmdSto.back(), &QPushButton::clicked, this, [this, m] { Apply(calc_.Store(m)); });
    connect(cmdRcl.back(), &QPushButton::clicked, this, [this, m] { Apply(calc_.Recall(m)); });
  }
}

void frmComplexMath::BuildReference(QWidget* canvas) {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  Caption(canvas, "lblZo", "Zo =", TwipsRect(kComplexLeft, kZoTop, 540, kComplexBoxHeight));
  txtZo = Box(canvas, "txtZo", TwipsRect(960, kZoTop, 1080, kComplexBoxHeight));
  Caption(canvas, "lblOhms", QString::fromUtf8("\u03A9"), TwipsRect(2100, kZoTop, 300, kComplexBoxHeight), left);
  Caption(canvas, "lblYo", "Yo =", TwipsRect(2520, kZoTop, 540, kComplexBoxHeight));
  txtYo = Box(canvas, "txtYo", TwipsRect(3120, kZoTop, 1260, kComplexBoxHeight));
  txtYo->setEnabled(false);
  Caption(canvas, "lblSiemens", "S", TwipsRect(4440, kZoTop, 300, kComplexBoxHeight), left);
  // Runs on every keystroke, so Yo follows while Zo is being typed. Apply never writes txtZo,
  // which is why this path needs no Refreshing test and cannot call itself again.
  connect(txtZo, &QLineEdit::textChanged, this, [this](const QString& text) { Apply(calc_.ZoChanged(text.toStdString())); });
  txtZo->installEventFilter(this);

  Caption(canvas, "lblFreq", "Freq =", TwipsRect(kComplexLeft - 120, kFreqTop, 660, kComplexBoxHeight));
  txtFreq = Box(canvas, "txtFreq", TwipsRect(960, kFreqTop, 1080, kComplexBoxHeight));
  rafton::platform::WhitenOnChange(txtFreq);
  cbofpFreqUnits = new rafton::platform::ComboList(canvas);
  cbofpFreqUnits->setObjectName("cbofpFreqUnits");
  cbofpFreqUnits->setGeometry(TwipsRect(2100, kFreqTop, 900, kComplexBoxHeight));
  // Remembers the row selected when the list gets the focus, so that Escape can go back to it
  // below.
  connect(cbofpFreqUnits, &rafton::platform::ComboList::GotFocus, this,
          [this] { calc_.UnitListFocused(cbofpFreqUnits->ListIndex()); });
  connect(cbofpFreqUnits, &rafton::platform::ComboList::RowChosen, this,
          [this] { calc_.UnitChosen(cbofpFreqUnits->ListIndex()); });
  // 13 is Enter and takes the current row; 27 is Escape and restores the remembered one. Both
  // close the list, after which the ListClosed handler moves the focus to the frequency box.
  connect(cbofpFreqUnits, &rafton::platform::ComboList::KeyPressed, this, [this](int code) {
    if (code == 13) {
      calc_.UnitChosen(cbofpFreqUnits->ListIndex());
      cbofpFreqUnits->CloseList();
    } else if (code == 27) {
      cbofpFreqUnits->SetListIndex(calc_.SavedListIndex());
      cbofpFreqUnits->CloseList();
    }
  });
  connect(cbofpFreqUnits, &rafton::platform::ComboList::ListClosed, this,
          [this] { txtFreq->setFocus(Qt::OtherFocusReason); });

  Caption(canvas, "lblFix", "Fix", TwipsRect(3120, kFreqTop, 420, kComplexBoxHeight));
  txtDecimalPlaces = Box(canvas, "txtDecimalPlaces", TwipsRect(3600, kFreqTop, 420, kComplexBoxHeight));
  txtDecimalPlaces->setEnabled(false);
  UpDown1 = new QWidget(canvas);
  UpDown1->setObjectName("UpDown1");
  UpDown1->setGeometry(TwipsRect(4050, kFreqTop, 270, kComplexBoxHeight));
  const QRect spin = UpDown1->rect();
  upDownUp = new QToolButton(UpDown1);
  upDownUp->setObjectName("UpDown1Up");
  upDownUp->setArrowType(Qt::UpArrow);
  upDownUp->setGeometry(0, 0, spin.width(), spin.height() / 2);
  upDownDown = new QToolButton(UpDown1);
  upDownDown->setObjectName("UpDown1Down");
  upDownDown->setArrowType(Qt::DownArrow);
  // The lower button takes whatever the halving leaves, so an odd height has no dead strip: 21
  // pixels split into 10 and 11.
  upDownDown->setGeometry(0, spin.height() / 2, spin.width(), spin.height() - spin.height() / 2);
  for (QToolButton* b : {upDownUp, upDownDown}) {
    b->setAutoRepeat(true);
    // Without focus of their own, the arrows leave the cursor in the box being edited, and a click
    // on them does not set off the check made on leaving that box.
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(upDownUp, &QToolButton::clicked, this, [this] { StepDecimals(1); });
  connect(upDownDown, &QToolButton::clicked, this, [this] { StepDecimals(-1); });
}

void frmComplexMath::BuildOperationKeys(QWidget* canvas) {
  // The function keys fill the grid in table order; the four normalising keys
  // sit in their frames below it, beside the two reflection keys.
  int cell = 0;
  // Thirty of the 34 keys go into the grid and fill seven rows and half of the eighth, so the
  // frames start below eight rows. More than 32 grid keys would run into the frames.
  const int framesTop = kRowsTop + 8 * kOpPitchY + 60;
  constexpr int kFrameHeight = 2400;
  fraZ = Group(canvas, "fraZ", " For x as Z ", TwipsRect(kOpsLeft, framesTop, 2 * kOpWidth + kKeyGap, kFrameHeight));
  fraY = Group(canvas, "fraY", " For x as Y ",
               TwipsRect(kOpsLeft + 2 * kOpPitchX, framesTop, 2 * kOpWidth + kKeyGap, kFrameHeight));
  // Below the normalising keys, the equivalent circuits of x.
  auto equiv = [&](QGroupBox* frame, const char* name, int slot, const char* tip) {
    // The slot decides both caption and place: series at 1230 and parallel at 1790 twips from the
    // top of the frame, below the two normalising keys, which end at 1125.
    QPushButton* b = Key(frame, name, "Equivalent " + QString(slot == 0 ? "Series" : "Parallel") + " Circuit",
                         TwipsRect(120, 1230 + (slot == 0 ? 0 : 1) * 560, 2 * kOpWidth - 180, 500));
    b->setToolTip(tip);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    b->setFont(f);
    return b;
  };
  cmdEquivSeriesZ = equiv(fraZ, "cmdEquivSeriesZ", 0, "Series equivalent circuit from Z in [Register x]");
  cmdEquivParallelZ = equiv(fraZ, "cmdEquivParallelZ", 1, "Parallel equivalent circuit from Z in [Register x]");
  cmdEquivParallelY = equiv(fraY, "cmdEquivParallelY", 1, "Parallel equivalent circuit from Y in [Register x]");
  cmdEquivSeriesY = equiv(fraY, "cmdEquivSeriesY", 0, "Series equivalent circuit from Y in [Register x]");
  // In the Y frame the parallel circuit stands above the series one.
  const QRect ySeries = cmdEquivSeriesY->geometry();
  // The two buttons trade places by exchanging their rectangles; the first one is kept in ySeries
  // because this line overwrites it.
  cmdEquivSeriesY->setGeometry(cmdEquivParallelY->geometry());
  cmdEquivParallelY->setGeometry(ySeries);
  using rafton::tools::EquivCommand;
  const std::pair<QPushButton*, EquivCommand> commands[] = {{cmdEquivSeriesZ, EquivCommand::SeriesZ},
                                                            {cmdEquivParallelZ, EquivCommand::ParallelZ},
                                                            {cmdEquivParallelY, EquivCommand::ParallelY},
                                                            {cmdEquivSeriesY, EquivCommand::SeriesY}};
  for (const auto& [b, command] : commands) {
    // The frequency text is read at the click, so the command uses what the box holds then. The
    // command is copied into the handler because the table it comes from is local to this
    // function.
    connect(b, &QPushButton::clicked, this,
            [this, command] { Apply(calc_.EquivalentCircuit(command, txtFreq->text().toStdString())); });
  }
  // Counters for the two frames: the first key of each lands at 300 and the second at 750, in the
  // order of the key table.
  int inZ = 0, inY = 0;
  for (const rafton::tools::ComplexOpKey& key : rafton::tools::ComplexOpKeys()) {
    using rafton::tools::ComplexOp;
    QPushButton* b = nullptr;
    const QString caption = QString::fromUtf8(key.caption);
    if (key.op == ComplexOp::NormalizeZ || key.op == ComplexOp::UnNormalizeZn) {
      b = Key(fraZ, key.button, caption, TwipsRect(120, 300 + inZ++ * 450, 2 * kOpWidth - 180, kKeyHeight));
    } else if (key.op == ComplexOp::NormalizeY || key.op == ComplexOp::UnNormalizeYn) {
      b = Key(fraY, key.button, caption, TwipsRect(120, 300 + inY++ * 450, 2 * kOpWidth - 180, kKeyHeight));
    } else {
      // Cells run left to right and then down: cell 5 is column 1 of row 1. The frame keys do not
      // advance cell, so they leave no holes in the grid.
      const int column = cell % kOpColumns, row = cell / kOpColumns;
      ++cell;
      b = Key(canvas, key.button, caption,
              TwipsRect(kOpsLeft + column * kOpPitchX, kRowsTop + row * kOpPitchY, kOpWidth, kKeyHeight));
    }
    if (*key.toolTip) b->setToolTip(QString::fromUtf8(key.toolTip));
    if (key.op == ComplexOp::Div) {
      QFont f = b->font();
      f.setPointSizeF(f.pointSizeF() * 1.3);
      b->setFont(f);
    }
    const ComplexOp op = key.op;
    connect(b, &QPushButton::clicked, this, [this, op] { Apply(calc_.Operate(op)); });
    operationKeys << b;
  }
}

void frmComplexMath::BuildCircuitArea(QWidget* canvas) {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  picCircuit = new PaintedPicture("picCircuit", canvas);
  picCircuit->setGeometry(TwipsRect(kComplexCircuitLeft, kRowsTop + 360, 1575, 1304));
  picCircuit->setAutoFillBackground(true);
  // The last three parameters are references to the window's own pointers, so each call both
  // creates a row and stores its box, label and unit label in the members.
  auto row = [&](int top, const char* box, const char* label, const char* units, const char* caption,
                 const char* unitCaption, QLineEdit*& boxField, QLabel*& labelField, QLabel*& unitsField) {
    labelField = Caption(canvas, label, caption, TwipsRect(kComplexCircuitLeft + 1680, top, 420, 285));
    boxField = Box(canvas, box, TwipsRect(kComplexCircuitLeft + 2160, top, 975, 285));
    unitsField = Caption(canvas, units, unitCaption, TwipsRect(kComplexCircuitLeft + 3195, top, 600, 285), left);
  };
  row(kRowsTop, "txtReactive", "lblReactive", "lblXunits", "X =", "X units", txtReactive, lblReactive, lblXunits);
  row(kRowsTop + 1200, "txtResistor", "lblResistor", "lblRunits", "R =", "R units", txtResistor, lblResistor,
      lblRunits);
  row(kRowsTop + 1800, "txtConductance", "lblConductive", "lblGunits", "G =", "G units", txtConductance,
      lblConductive, lblGunits);
  row(kRowsTop + 2200, "txtSusceptance", "lblSusceptive", "lblBunits", "B =", "B units", txtSusceptance,
      lblSusceptive, lblBunits);
  rafton::platform::WhitenOnChange(txtResistor);
  rafton::platform::WhitenOnChange(txtReactive);
  // The callback reads shownCircuit at each repaint and not now, so a new circuit needs only the
  // new number and an update().
  picCircuit->paint = [this](QPainter& p, const QRectF& r) { DrawCircuit(p, r, shownCircuit); };

  const int keysTop = kRowsTop + 1800 + 600;
  cmdEquivCkd = Key(canvas, "cmdEquivCkd", "Select Equivalent Circuit", TwipsRect(kComplexCircuitLeft, keysTop, 2700, 450));
  cmdZfromSeries =
      Key(canvas, "cmdZfromSeries", "Enter Z from Circuit Values", TwipsRect(kComplexCircuitLeft, keysTop + 540, 2700, 450));
  cmdYfromParallel = Key(canvas, "cmdYfromParallel", "Enter Y from Circuit Values",
                         TwipsRect(kComplexCircuitLeft, keysTop + 1080, 2700, 450));
  cmdEquivCkd->setToolTip("Click to cycle through circuit choices");
  cmdZfromSeries->setToolTip("[Register x] = impedance of circuit");
  cmdYfromParallel->setToolTip("[Register x] = admittance  of circuit");
  connect(cmdEquivCkd, &QPushButton::clicked, this, [this] { Apply(calc_.SelectCircuit()); });
  connect(cmdZfromSeries, &QPushButton::clicked, this, [this] { EnterFromCircuit(false); });
  connect(cmdYfromParallel, &QPushButton::clicked, this, [this] { EnterFromCircuit(true); });
}

void frmComplexMath::EnterFromCircuit(bool admittance) {
  // The values are given by position and all are strings, so they must keep the order of the
  // fields in CircuitInputs; a swapped pair would still compile. The unit labels go along because
  // they scale the numbers beside them: 10 beside "nH" is not 10 beside "pF".
  const rafton::tools::CircuitInputs in{txtResistor->text().toStdString(), lblRunits->text().toStdString(),
                                        txtReactive->text().toStdString(), lblXunits->text().toStdString(),
                                        txtFreq->text().toStdString()};
  Apply(calc_.EnterFromCircuit(admittance, in));
}

void frmComplexMath::ShowCircuit(const rafton::tools::CircuitDisplay& c) {
  // The type is set before the repaint is asked for, since the paint callback reads it.
  shownCircuit = c.type;
  picCircuit->update();
  for (QWidget* w : std::initializer_list<QWidget*>{txtConductance, lblConductive, lblGunits, txtSusceptance,
                                                    lblSusceptive, lblBunits})
    w->hide();
  // A text that is not set leaves the box alone. Cycling through the circuits relies on this: the
  // values typed stay while captions and units change.
  if (c.resistorText) txtResistor->setText(ToQString(*c.resistorText));
  if (c.reactiveText) txtReactive->setText(ToQString(*c.reactiveText));
  // A message in place of the R row widens its label to the text.
  const QRect home = TwipsRect(kComplexCircuitLeft + 1680, kRowsTop + 1200, 420, 285);
  // The text goes in before the geometry is set, because sizeHint measures the text the label
  // holds at that moment.
  lblResistor->setText(ToQString(c.resistorCaption));
  // An ordinary circuit puts the label back to its 420 twips, which also undoes the widening an
  // earlier message left behind.
  if (c.resistorBoxShown) lblResistor->setGeometry(home);
  else lblResistor->setGeometry(home.x(), home.y(), lblResistor->sizeHint().width(), home.height());
  lblResistor->show();
  txtResistor->setVisible(c.resistorBoxShown);
  lblRunits->setText(ToQString(c.rUnits));
  lblRunits->setVisible(c.rUnitsShown);
  lblReactive->setText(ToQString(c.elementCaption));
  lblXunits->setText(ToQString(c.xUnits));
  // A resistor alone has no second element, so its whole row goes, along with the caption and unit
  // just emptied.
  for (QWidget* w : std::initializer_list<QWidget*>{lblReactive, txtReactive, lblXunits}) w->setVisible(c.elementShown);
  // There is no hide for the other case: a message circuit leaves a visible picture visible but
  // blank, and a hidden one hidden.
  if (c.showPicture) picCircuit->show();
}

void frmComplexMath::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("mnuFileReturn");
  file->addSeparator();
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit", [] { QCoreApplication::exit(0); })->setObjectName("mnuFileExit");
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  help->addAction("Complex Math &Help", this, [this] {
        // ShowHelpTopic takes no argument, so the topic is set just before the call.
        HelpContextID = kComplexMathHelpContextId;
        ShowHelpTopic();
      })->setObjectName("mnuHelpComplexMath");
  help->addSeparator();
  help->addAction("&About Rafton", this, [this] { ShowAbout(); })->setObjectName("mnuHelpAbout");
}

// ---------------------------------------------------------------- load

void frmComplexMath::Load() {
  // Gives the picture and the two frames the window's colour. The picture fills its own
  // background, so this is also the colour left when no circuit is drawn.
  for (QWidget* w : {static_cast<QWidget*>(picCircuit), static_cast<QWidget*>(fraZ), static_cast<QWidget*>(fraY)}) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, kComplexMathBackColor);
    w->setPalette(palette);
  }
  PlaceReturnButton();
  HelpContextID = kComplexMathHelpContextId;
  HideCircuitArea();
  StatusPanel1->SetText(QString());
  StatusPanel1->hide();
  // Setting this text fires the handler from BuildReference, so the starting Zo is read by the
  // calculator like a typed one.
  txtZo->setText(rafton::tools::kStartZoText);
  txtFreq->setText(rafton::tools::kStartFreqText);
  Apply(calc_.LoadDisplay());

  cbofpFreqUnits->SetColumnCount(1);
  cbofpFreqUnits->SetColumnWidth(0, 8);
  for (const char* unit : rafton::tools::kFreqUnits) cbofpFreqUnits->AddItem(unit);
  // Can select a row only once the units have been added. The calculator starts from the same
  // index, so the list and its unit code agree from the start: 1000 in the box means 1000 MHz.
  cbofpFreqUnits->SetListIndex(rafton::tools::kStartFreqUnitIndex);

  InitWebBanner();
  StartBannerTimer();
}

// ---------------------------------------------------------------- display

void frmComplexMath::Apply(const ComplexDisplay& d) {
  // While the registers are rewritten their texts must not feed back into x.
  Refreshing = d.registersShown;
  // The boxes show rounded numbers, the registers hold full ones. With 3 decimals pi is written as
  // "3.142"; if that text reached XChanged, x would become 3.142 and lose its other digits. Where
  // registersShown is false, a text written to the x row does reach XChanged.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kRegisterCount); ++i) {
    if (d.re[i]) txtRegisterRe[i]->setText(ToQString(*d.re[i]));
    if (d.im[i]) txtRegisterIm[i]->setText(ToQString(*d.im[i]));
  }
  Refreshing = false;
  if (d.yo) txtYo->setText(ToQString(*d.yo));
  if (d.decimals) txtDecimalPlaces->setText(ToQString(*d.decimals));
  // Comes before ShowCircuit below, which would otherwise have its rows hidden again if one
  // display carried both.
  if (d.clearCircuit) {
    txtReactive->clear();
    txtResistor->clear();
    HideCircuitArea();
  }
  if (d.registersShown) {
    // setText drops the selection and puts the cursor at the end, so without this a digit typed
    // after Enter would be added to the number shown. A box without the focus is left alone.
    for (QLineEdit* box : {txtRegisterRe[0], txtRegisterIm[0]})
      if (box->hasFocus()) box->selectAll();
  }
  if (d.circuit) ShowCircuit(*d.circuit);
  // The rows of CircuitBoxes carry the names "txtResistor", "txtFreq" and "txtReactive", the
  // object names given when the boxes were built. Renaming a box means changing both.
  if (d.bad) rafton::platform::FlagBadBox(this, rafton::tools::CircuitBoxes(), *d.bad);
  // The message comes last, so the window already shows the finished state behind it.
  if (d.box) ShowBox(*d.box);
}

void frmComplexMath::ShowBox(const CalcBox& box) {
  rafton::MsgBox(box.text, rafton::MsgButtons::OK, box.exclamation ? rafton::MsgIcon::Exclamation : rafton::MsgIcon::None,
                 box.title);
}

void frmComplexMath::HideCircuitArea() {
  // Only hides: texts and shownCircuit stay as they are, and Apply empties the two value boxes
  // itself. ShowCircuit brings back the rows the next circuit needs.
  for (QWidget* w : std::initializer_list<QWidget*>{picCircuit, txtResistor, lblResistor, lblRunits, txtReactive,
                                                    lblReactive, lblXunits, txtConductance, lblConductive, lblGunits,
                                                    txtSusceptance, lblSusceptive, lblBunits})
    w->hide();
}

// No bound is tested here: a step up from 9 passes 10 on to SetDecimalPlaces, and a step down from
// 0 passes -1.
void frmComplexMath::StepDecimals(int step) { Apply(calc_.SetDecimalPlaces(calc_.DecimalPlaces() + step)); }

// ---------------------------------------------------------------- focus and keys

void frmComplexMath::LeaveXBox(QLineEdit* box) {
  // Whatever is not the real box counts as the imaginary one, so the caller must pass one of the
  // two x boxes.
  const ComplexCalc::Part part = box == txtRegisterRe[0] ? ComplexCalc::Part::Re : ComplexCalc::Part::Im;
  const ComplexCalc::XLeave leave = calc_.XLeft(part, box->text().toStdString());
  // Written with Refreshing off on purpose: an empty text does not read as a number and so left x
  // at its old value, and the "0" put in here goes through XChanged and brings x in line with the
  // box.
  if (leave.newText) box->setText(ToQString(*leave.newText));
  if (leave.box) ShowBox(*leave.box);
}

void frmComplexMath::LeaveZoBox() {
  if (const std::optional<CalcBox> box = calc_.ZoLeft(txtZo->text().toStdString())) ShowBox(*box);
}

bool frmComplexMath::IsWindowKey(int key) const {
  // The same four keys are the cases of HandleWindowKey, and both functions leave other keys to
  // ToolForm. A key added here needs its case there too.
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
         ToolForm::IsWindowKey(key);
}

bool frmComplexMath::HandleWindowKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp: Apply(calc_.Enter()); return true;
    case Qt::Key_PageDown: Apply(calc_.Drop()); return true;
    default: return ToolForm::HandleWindowKey(key);
  }
}

bool frmComplexMath::eventFilter(QObject* watched, QEvent* event) {
  const bool xBox = watched == txtRegisterRe[0] || watched == txtRegisterIm[0];
  if ((xBox || watched == txtZo) && event->type() == QEvent::FocusIn) {
    // The cast holds because watched is one of three line edits here. The box is also the timer's
    // context object, so the delayed call is dropped if the box is destroyed first.
    auto* box = static_cast<QLineEdit*>(watched);
    // After the click that brought the focus has placed the cursor.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  // A message box takes the focus itself, and that can send another FocusOut while the first is
  // still being handled. The flag keeps this from running the check again and stacking a second
  // message.
  if ((xBox || watched == txtZo) && event->type() == QEvent::FocusOut && !inLeaveMessage_) {
    // Switching to another program or opening a menu is no leaving of the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      inLeaveMessage_ = true;
      if (xBox) LeaveXBox(static_cast<QLineEdit*>(watched));
      else LeaveZoBox();
      inLeaveMessage_ = false;
    }
  }
  // The list is tested for null because the x boxes get this filter in BuildRegisters, before
  // BuildReference creates the list.
  if (event->type() == QEvent::KeyPress && cbofpFreqUnits && cbofpFreqUnits->IsListOpen()) {
    // Enter in the open unit list lifts the stack and still chooses the unit.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      // A held key lifts the stack once, not at every repeat. Returning false lets the key go on
      // to the list, whose own handler takes the row and closes it, and skips the filter of
      // ToolForm.
      if (!key->isAutoRepeat()) Apply(calc_.Enter());
      return false;
    }
  }
  return ToolForm::eventFilter(watched, event);
}

/*
 * Builds and runs the window that sizes and analyses a self-biased FET stage: a schematic with
 * input boxes and readouts on it, two groups of parameters, and a table over three case
 * temperatures. Construction makes the widgets, then the menus, then loads starting values, since
 * loading writes to widgets and to a menu action made before it. F4, the button and the menu lead
 * to one calculation, which gathers the boxes and the two switches (Rd in or out, V'p test point
 * in percent or mA), passes them to RunFetBias and shows the captions it returns. A refused input
 * ends that path before a readout changes.
 */
#include "bias/frm_fet_bias.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "bias/ui_bias_parts.h"
#include "library/math_error.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "library/tj_caution.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::bias::BiasInk;
using rafton::bias::BiasInkPen;
using rafton::bias::FetBox;
using rafton::bias::Plain;
using rafton::bias::S;
using rafton::platform::Caption;
using rafton::bias::ClickPicture;
using rafton::platform::FlexGrid;
using rafton::platform::Group;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::Readout;
using rafton::platform::TwipsRect;

namespace {

// Goes both to the window's own HelpContextID in Load and to the help item in BuildMenus, so the
// two cannot drift apart.
constexpr int kFetHelpContextId = 6;
const QColor kFetWindowColor(240, 245, 250);
const QColor kFetFrameColor(250, 245, 245);
const QColor kToggleColor(240, 240, 250);
// Height in twips shared by the boxes, readouts and most captions, so that items given the same
// top line up across a row.
constexpr int kFetRowHeight = 285;

// The drawing's place on the window; the circuit is laid out in window twips.
constexpr int kDrawLeft = 645;
constexpr int kDrawTop = 690;
// Width and height serve twice: they size Image1 and they are the divisors of the scale in
// PaintCircuit. Changing them resizes the picture but keeps the scale of the drawing. Window
// coordinates beyond 645 + 4140 = 4785 across or 690 + 3660 = 4350 down fall outside the picture.
constexpr int kDrawWidth = 4140;
constexpr int kDrawHeight = 3660;
// The drain and source lead, the FET's channel and its nodes.
constexpr int kLeadX = 3210;
constexpr int kChannelX = 3060;
// The drain and source stubs meet the channel at these heights, so both must stay between 2280 and
// 2820, the channel's ends in PaintCircuit. As set, each stub is 100 twips in from its end.
constexpr int kDrainY = 2380;
constexpr int kSourceY = 2720;
constexpr int kGateX = 2840;
// The drain branch's switchable part: a resistor or a short.
const QRect kRdPicture(3000, 870, 420, 660);
// Both resistor rectangles must be centred on the lead: 3000 + 420 / 2 = 3210, which is kLeadX. A
// resistor is drawn along the middle of its rectangle, so moving one without the other leaves a
// step in the wire.
const QRect kRsBody(3000, 3250, 420, 600);
// Where the calculated Vds and its caption sit with Rd in and out.
constexpr int kVdsTopRdIn = 3080;
constexpr int kVdsCaptionTopRdIn = 3090;
constexpr int kVdsTopRdOut = 2814;
constexpr int kVdsCaptionTopRdOut = 2830;
constexpr int kVdsLeft = 4230;
// The readout ends at 4230 + 645 = 4875, which leaves 25 twips before this units column. A wider
// kVdsCalcWidth needs this moved as well.
constexpr int kVdsUnitLeft = 4900;
// The calculated Vds, wide enough for its value whole.
constexpr int kVdsCalcWidth = 645;

QString FetStyle() {
  // The selectors in the sheet below match object names and the readout property, so renaming
  // txtVgs, cmdVpSpecToggle or lblBiasAna in the build methods silently drops their styling.
  // txtVgs is listed beside the readouts because it is a line edit that must look like one.
  const rafton::platform::GroupFrameStyle groups{
      .border = "#b9a9a9", .back = "rgb(250, 245, 245)", .titleInk = "#4a2f2f", .radius = 4, .marginTop = 8};
  return rafton::platform::CanvasStyleSheet(kFetWindowColor, groups, R"(
QGroupBox QLabel { font-weight: normal; color: black; background: transparent; }
QLabel[readout="true"], QLineEdit#txtVgs { background: white; border: 1px solid #8ea3ad; border-radius: 2px;
                         padding: 0 3px; color: #102a43; }
QPushButton#cmdVpSpecToggle { background: rgb(240, 240, 250); border: 1px solid #8d8dad; border-radius: 3px; }
QPushButton#cmdVpSpecToggle:pressed { background: rgb(220, 220, 240); }
QLabel#lblBiasAna { font-weight: bold; }
)");
}

// The literal is read as UTF-8 and then joined to ordinary strings for units and tool tips. This
// relies on the compiler storing narrow literals as UTF-8.
QString Deg() { return QString::fromUtf8("\u00B0"); }

QPen FetInkPen(double width = 1.5) { return BiasInkPen(width); }

// A resistor along the middle of r, from its top edge to its bottom edge.
void PaintFetResistor(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(FetInkPen());
  const double cx = r.center().x();
  // The straight leads take 18 % of the height at each end and the zigzag the 64 % between. For a
  // height of 100 the zigzag runs from 18 to 82.
  const double lead = r.height() * 0.18;
  const double top = r.top() + lead;
  const double bottom = r.bottom() - lead;
  // The swing follows the width but stops at 7 so that a wide rectangle does not give a flat,
  // sprawling zigzag: a width of 20 gives 5.6, a width of 28 would give 7.84 and is held at 7.
  const double amp = std::min(r.width() * 0.28, 7.0);
  QPainterPath zig;
  zig.moveTo(cx, r.top());
  zig.lineTo(cx, top);
  const int steps = 6;
  for (int i = 0; i < steps; ++i) {
    // Each peak sits in the middle of its sixth of the zigzag, even ones to the right and odd ones
    // to the left. With top 18 and bottom 82 the first is at 18 + 64 * 0.5 / 6 = 23.3 and the last
    // at 76.7, so the ends join the leads symmetrically.
    const double y = top + (bottom - top) * (i + 0.5) / steps;
    zig.lineTo(cx + ((i % 2) ? -amp : amp), y);
  }
  zig.lineTo(cx, bottom);
  zig.lineTo(cx, r.bottom());
  p.drawPath(zig);
}

// The resistor replaced by a short: a straight wire, with a faint outline of
// the part that is left out.
void PaintFetShort(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 170, 185), 1, Qt::DashLine));
  // The outline takes the same middle 64 % of the height as the zigzag in PaintFetResistor, so it
  // marks the spot where the resistor's body was. The wire is drawn after it to lie on top.
  p.drawRoundedRect(r.adjusted(3, r.height() * 0.18, -3, -r.height() * 0.18), 3, 3);
  p.setPen(FetInkPen());
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}

// A curly bracket opening to the right, its point at the middle of the left side.
void PaintBracket(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(FetInkPen(1.2));
  // The insets keep the stroke inside the picture. For a rectangle 12 wide and 46 high at the
  // origin, l = 2, m = 6, rr = 11, t = 2, b = 44 and c = 23: the upper half curves from (11, 2) to
  // (6, 8.3), drops straight to (6, 17.75) and curves out to the point at (2, 23). The lower half
  // mirrors it.
  const double l = r.left() + 2;
  const double m = r.center().x();
  const double rr = r.right() - 1;
  const double t = r.top() + 2;
  const double b = r.bottom() - 2;
  const double c = r.center().y();
  QPainterPath path;
  path.moveTo(rr, t);
  path.quadTo(m, t, m, t + (c - t) * 0.3);
  path.lineTo(m, c - (c - t) * 0.25);
  path.quadTo(m, c, l, c);
  path.quadTo(m, c, m, c + (b - c) * 0.25);
  path.lineTo(m, b - (b - c) * 0.3);
  path.quadTo(m, b, rr, b);
  p.drawPath(path);
}

void PaintFetGround(QPainter& p, QPointF at) { rafton::bias::PaintGround(p, at, 5, 8, 3); }

// The self-bias circuit, drawn in window twips mapped onto the picture: Vdd
// at the top, the drain branch (whose switchable part is its own picture),
// the FET with its gate at ground, and Rs in the source lead.
void PaintCircuit(QPainter& p, const QRectF& area) {
  p.setRenderHint(QPainter::Antialiasing);
  const double sx = area.width() / kDrawWidth;
  const double sy = area.height() / kDrawHeight;
  // Turns window twips into picture coordinates, so the circuit can use the same numbers as the
  // boxes and captions laid over it. In a picture 276 wide the scale is 276 / 4140 = 1/15, and the
  // lead at 3210 lands at (3210 - 645) / 15 = 171 from the left edge.
  auto P = [&](double x, double y) { return QPointF(area.left() + (x - kDrawLeft) * sx, area.top() + (y - kDrawTop) * sy); };
  p.setPen(FetInkPen());

  // Supply terminal and the drain branch above and below Rd's place.
  const QPointF vdd = P(kLeadX, 727);
  p.drawEllipse(vdd, 3.5, 3.5);
  // The wire starts at the rim of the terminal circle, not its centre, and stops at the top of
  // Rd's place. The gap down to the next line is filled by imgRd or imgShort, whichever is
  // showing.
  p.drawLine(vdd + QPointF(0, 3.5), P(kLeadX, kRdPicture.top()));
  p.drawLine(P(kLeadX, kRdPicture.bottom()), P(kLeadX, kDrainY));
  // The drain current's arrow.
  const QPointF tip = P(kLeadX, 1950);
  // The offsets of the arrowhead are in picture units and do not pass through P, so the head keeps
  // its size when the picture is scaled. Its wings lie 8 above the tip, which makes it point down,
  // towards the drain.
  QPainterPath arrow;
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(-4, -8));
  arrow.lineTo(tip + QPointF(4, -8));
  arrow.closeSubpath();
  p.setBrush(BiasInk());
  p.drawPath(arrow);
  p.setBrush(Qt::NoBrush);

  // The FET: channel, drain and source stubs, the gate with its arrow into
  // the channel (n-channel).
  p.setPen(FetInkPen(3));
  // The thick pen is for the channel bar alone; the next line puts the normal pen back before the
  // stubs are drawn.
  p.drawLine(P(kChannelX, 2280), P(kChannelX, 2820));
  p.setPen(FetInkPen());
  p.drawLine(P(kChannelX, kDrainY), P(kLeadX, kDrainY));
  p.drawLine(P(kChannelX, kSourceY), P(kLeadX, kSourceY));
  p.drawLine(P(kGateX, kSourceY), P(kChannelX, kSourceY));
  // The tip stops 30 twips short of the channel's centre line so that it does not run into the
  // thick bar.
  const QPointF gateTip = P(kChannelX - 30, kSourceY);
  QPainterPath gateArrow;
  gateArrow.moveTo(gateTip);
  gateArrow.lineTo(gateTip + QPointF(-8, -4));
  gateArrow.lineTo(gateTip + QPointF(-8, 4));
  gateArrow.closeSubpath();
  p.setBrush(BiasInk());
  p.drawPath(gateArrow);
  // The brush must be cleared before the circle around the FET is drawn, or the circle would be
  // filled with ink and hide the device.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(P(2930, 2230), P(3380, 2870)));

  // The gate held at 0 V.
  p.drawLine(P(kGateX, kSourceY), P(kGateX, 3500));
  PaintFetGround(p, P(kGateX, 3500));

  // Source lead, Rs and ground.
  p.drawLine(P(kLeadX, kSourceY), P(kLeadX, kRsBody.top()));
  // QRect's right() and bottom() are one less than left plus width and top plus height, so 1 is
  // added back. The rectangle then spans 3000 to 3420 and its middle is exactly 3210, on the lead.
  PaintFetResistor(p, QRectF(P(kRsBody.left(), kRsBody.top()), P(kRsBody.right() + 1, kRsBody.bottom() + 1)));
  p.drawLine(P(kLeadX, kRsBody.bottom()), P(kLeadX, 4050));
  PaintFetGround(p, P(kLeadX, 4050));
}

}  // namespace

// The order of the three calls matters: Load fills boxes made by BuildDesign, and through
// SetRdIncluded it sets the caption of mnuParametersRd, which exists only once the menus are
// built.
frmFETbias::frmFETbias(QWidget* parent) : BiasWindow("frmFETbias", parent) {
  SetCalculateOnF4([this] { CalcFetBias(); });
  setWindowTitle("FET Self Bias");
  BuildDesign();
  BuildMenus();
  Load();
}

// ---------------------------------------------------------------- design

void frmFETbias::BuildDesign() {
  // Widgets built from here on take the canvas, or a group on it, as their parent. Qt deletes
  // children with their parent, so the members that point to them are plain pointers and are not
  // deleted here.
  QWidget* canvas = BuildCanvas(kFetWindowColor, FetStyle());

  auto* title = Caption(canvas, "lblTitle", "FET Bias - Source Resistor", TwipsRect(150, 105, 4700, 480),
                        Qt::AlignLeft | Qt::AlignVCenter);
  title->setFont(rafton::platform::ProgramFont(18));
  // The title is sized to its text only after its font is set, because the subtitle is placed from
  // the title's real edges and not from the rectangle given above.
  title->adjustSize();
  auto* sub = Caption(canvas, "Label10", "(self bias)", QRect(), Qt::AlignLeft | Qt::AlignVCenter);
  QFont subFont = rafton::platform::ProgramFont(12);
  subFont.setBold(true);
  sub->setFont(subFont);
  sub->adjustSize();
  // Puts the subtitle 150 twips to the right of the title with its bottom near the title's, so the
  // two sizes of text seem to share a line. With the title's bottom at 50 and a subtitle 20 high,
  // its top goes to 50 - 20 - 2 = 28.
  sub->move(title->geometry().right() + rafton::platform::TwipsToPixels(150),
            title->geometry().bottom() - sub->height() - 2);

  BuildCircuit(canvas);
  BuildParameters(canvas);

  cmdCalculate = new QPushButton("Calculate  [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setGeometry(TwipsRect(6075, 4485, 1900, 420));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcFetBias(); });

  // The Alt-S in the last instruction is the mnemonic of the Select Parameters menu in BuildMenus,
  // and F4 is the key set in the constructor; a change there has to be repeated in these texts.
  const struct {
    const char* name;
    const char* text;
    int top;
  } steps[] = {{"lblInstruction1", "1. Enter values for Vdd, target Id, and target Vds.", 4365},
               {"lblInstruction2", "2. Enter Transistor Parameters. (%Idss/mA is a toggle)", 4605},
               {"lblInstruction3", "3. [F4] to calculate bias resistors and analyze circuit.", 4845},
               {"lblInstruction1A", "(Click Rd to toggle in/out or Menu Alt-S)", 5085}};
  for (const auto& s : steps)
    Caption(canvas, s.name, s.text, TwipsRect(405, s.top, 5500, 240), Qt::AlignLeft | Qt::AlignVCenter);

  Caption(canvas, "lblBiasAna", "Bias Analysis:", TwipsRect(480, 5460, 2000, 300), Qt::AlignLeft | Qt::AlignVCenter);
  BuildGrid(canvas);

  BuildReturnButton(canvas);
  BuildStatusBarAndBanner();

  // The chain needs widgets from BuildCircuit, BuildParameters and BuildReturnButton, so it comes
  // after them. The middle case temperature is left out because the user cannot edit it, and
  // cmdVpSpecToggle comes after Calculate so that tabbing through the boxes does not stop on it.
  const QList<QWidget*> chain = {txtIdTarget, txtVdsTarget, txtVdd,        txtVp[0],   txtVp[1],
                                 txtVp[2],    txtVpSpec,    txtVpTempco,   txtIdss[0], txtIdss[1],
                                 txtIdss[2],  txtIdssTempco, txtTheta,     txtTcase[0], txtTcase[2],
                                 cmdCalculate, cmdVpSpecToggle, cmdReturnMainMenu};
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  txtTcase[1]->setFocusPolicy(Qt::NoFocus);
  txtVgs->setFocusPolicy(Qt::NoFocus);
  // Giving focus to the window itself then lands in the target Id box, the first of the tab chain.
  setFocusProxy(txtIdTarget);

  // A triple's boxes are checked against each other, so they clear their
  // marks together; the Vds target's bound is Vdd.
  auto whitenAll = [this](const std::array<QLineEdit*, 3>& boxes) {
    // The inner handler copies the array of pointers, since the reference passed to this lambda is
    // gone by the time the user types. Correcting the typical Idss, for example, also clears the
    // marks on the minimum and maximum.
    for (QLineEdit* edited : boxes)
      connect(edited, &QLineEdit::textChanged, this, [boxes] {
        for (QLineEdit* b : boxes) rafton::platform::SetBoxBackColor(b, rafton::platform::kBoxColor);
      });
  };
  whitenAll(txtIdss);
  whitenAll(txtVp);
  whitenAll(txtTcase);
  rafton::platform::WhitenOnChange(txtVdd, txtVdsTarget);
  for (QLineEdit* b : {txtVdsTarget, txtIdTarget, txtVpSpec, txtVpTempco, txtIdssTempco, txtTheta})
    rafton::platform::WhitenOnChange(b);
}

// Lays the schematic's boxes, captions and switchable pictures over the drawing, at positions in
// the same window twips that PaintCircuit uses. A part moved in one has to be moved in the other,
// or a label no longer stands by its wire.
void frmFETbias::BuildCircuit(QWidget* canvas) {
  Image1 = new PaintedPicture("Image1", canvas);
  Image1->setGeometry(TwipsRect(kDrawLeft, kDrawTop, kDrawWidth, kDrawHeight));
  Image1->paint = PaintCircuit;
  Image1->lower();

  auto left = Qt::AlignLeft | Qt::AlignVCenter;
  // Supply.
  Caption(canvas, "lblVddEqual", "V<sub>dd</sub> =", TwipsRect(3500, 585, 800, kFetRowHeight));
  txtVdd = InputBox(canvas, "txtVdd", "Drain supply voltage", TwipsRect(4335, 585, 620, kFetRowHeight));
  Caption(canvas, "lblVddUnits", "V", TwipsRect(5000, 585, 300, kFetRowHeight), left);

  // Drain resistor, or the short in its place.
  auto* rd = new ClickPicture("imgRd", canvas);
  rd->setGeometry(TwipsRect(kRdPicture.x(), kRdPicture.y(), kRdPicture.width(), kRdPicture.height()));
  rd->paint = PaintFetResistor;
  rd->setToolTip("Click to take Rd out of the circuit");
  // A hidden widget gets no clicks, so this picture only needs to handle the way out and imgShort
  // the way back. The field is set first because SetRdIncluded changes the display but not
  // RdIncluded, which the calculation reads.
  rd->onClick = [this] {
    RdIncluded = false;
    SetRdIncluded(RdIncluded);
  };
  imgRd = rd;
  auto* shortPic = new ClickPicture("imgShort", canvas);
  // Both pictures take the same place, and SetRdIncluded shows exactly one of them at a time.
  shortPic->setGeometry(rd->geometry());
  shortPic->paint = PaintFetShort;
  shortPic->setToolTip("Click to put Rd back in the circuit");
  shortPic->onClick = [this] {
    RdIncluded = true;
    SetRdIncluded(RdIncluded);
  };
  imgShort = shortPic;
  lblRdEqual = Caption(canvas, "lblRdEqual", "R<sub>d</sub> =", TwipsRect(1000, 1020, 580, kFetRowHeight));
  lblRd = Readout(canvas, "lblRd", TwipsRect(1620, 1020, 680, kFetRowHeight));
  lblRdUnits = Caption(canvas, "lblRdUnits", "[Ohms]", TwipsRect(2340, 1020, 640, kFetRowHeight), left);
  rafton::platform::WidenToText(lblRdUnits);

  // Drain current: the target over the calculated value.
  Caption(canvas, "lblIdCaption", "I<sub>d</sub>", TwipsRect(700, 1750, 380, kFetRowHeight));
  auto* bracketId = new PaintedPicture("Image2", canvas);
  // The bracket spans both rows: from the target's top at 1545 to the bottom of the calculated
  // value, 1950 + 285 = 2235, which is 690 high. Its point at 1890 meets the middle of the caption
  // on its left.
  bracketId->setGeometry(TwipsRect(1120, 1545, 180, 690));
  bracketId->paint = PaintBracket;
  Image2 = bracketId;
  txtIdTarget = InputBox(canvas, "txtIdTarget", "Desired Drain current", TwipsRect(1320, 1545, 700, kFetRowHeight));
  Caption(canvas, "lblIdTgt", "mA (target)", TwipsRect(2050, 1545, 1120, kFetRowHeight), left);
  lblIdCalc = Readout(canvas, "lblIdCalc", TwipsRect(1320, 1950, 700, kFetRowHeight));
  Caption(canvas, "lblIdAct", "mA (calc)", TwipsRect(2050, 1950, 1120, kFetRowHeight), left);
  Caption(canvas, "Label2", "Idd = Id", TwipsRect(3300, 1800, 900, kFetRowHeight), left);

  // Drain-source voltage: the target over the calculated value.
  Caption(canvas, "lblVdsCaption", "V<sub>ds</sub>", TwipsRect(3440, 2720, 500, kFetRowHeight));
  auto* bracketVds = new PaintedPicture("imgBracket", canvas);
  // Reaches from the target at 2355 to 3080 + 285 = 3365, the bottom of the calculated Vds while
  // Rd is in. It is hidden with the target when Rd is out, as there is then one value and nothing
  // to join.
  bracketVds->setGeometry(TwipsRect(4020, 2355, 180, 1010));
  bracketVds->paint = PaintBracket;
  imgBracket = bracketVds;
  txtVdsTarget =
      InputBox(canvas, "txtVdsTarget", "Desired Drain-Source voltage", TwipsRect(kVdsLeft, 2355, 620, kFetRowHeight));
  lblVdsTgt = Caption(canvas, "lblVdsTgt", "V (target)", TwipsRect(kVdsUnitLeft, 2355, 900, kFetRowHeight), left);
  lblVdsCalc = Readout(canvas, "lblVdsCalc", TwipsRect(kVdsLeft, kVdsTopRdIn, kVdsCalcWidth, kFetRowHeight));
  lblVdsAct1 = Caption(canvas, "lblVdsAct1", "V (calc)", TwipsRect(kVdsUnitLeft, kVdsCaptionTopRdIn, 900, kFetRowHeight),
                       left);

  // Gate.
  Caption(canvas, "Label9", "V<sub>gs</sub> =", TwipsRect(1110, 2910, 600, kFetRowHeight));
  txtVgs = new QLineEdit(canvas);
  txtVgs->setObjectName("txtVgs");
  // Vgs is a result, filled in by ShowRun; it can be selected and copied but not typed into.
  txtVgs->setReadOnly(true);
  txtVgs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtVgs->setGeometry(TwipsRect(1750, 2910, 820, kFetRowHeight));
  Caption(canvas, "Label1", "V", TwipsRect(2600, 2910, 200, kFetRowHeight), left);
  Caption(canvas, "Label8", "Vg = 0", TwipsRect(1600, 3420, 1000, kFetRowHeight));

  // Source resistor.
  Caption(canvas, "Label20", "R<sub>s</sub> =", TwipsRect(3300, 3705, 480, kFetRowHeight));
  lblRs = Readout(canvas, "lblRs", TwipsRect(3810, 3705, 680, kFetRowHeight));
  lblRsUnits = Caption(canvas, "lblRsUnits", "[Ohms]", TwipsRect(4530, 3705, 700, kFetRowHeight), left);
}

// Builds the two parameter groups from two local helpers, one for a row of three headings and one
// for a row of three boxes. Both take their positions from the same columns, so headings, boxes
// and the calculated Vp readouts stay aligned. The index 0, 1, 2 means min, typical or nominal,
// and max throughout, and CalcFetBias copies the boxes by that index.
void frmFETbias::BuildParameters(QWidget* canvas) {
  const auto left = Qt::AlignLeft | Qt::AlignVCenter;
  const auto centre = Qt::AlignCenter;
  // The columns are 800 twips apart and the boxes 740 wide, which leaves a gap of 60.
  const int columns[3] = {960, 1760, 2560};
  constexpr int boxWidth = 740;
  constexpr int headHeight = 225;

  fraParam = Group(canvas, "fraParam", "FET Parameters", TwipsRect(6075, 465, 4800, 2730));
  // The third heading also carries the unit, so it is left-aligned and gets 300 twips more, 1040
  // in all, to let the unit run on past its box.
  auto heads = [&](QWidget* parent, const char* prefix, const std::array<QString, 3>& texts, int top) {
    for (int i = 0; i < 3; ++i)
      Caption(parent, QString("%1%2").arg(prefix).arg(i), texts[i],
              TwipsRect(columns[i], top, boxWidth + (i == 2 ? 300 : 0), headHeight), i == 2 ? left : centre);
  };
  auto triple = [&](QWidget* parent, std::array<QLineEdit*, 3>& boxes, const char* name,
                    const std::array<QString, 3>& tips, int top) {
    for (int i = 0; i < 3; ++i) {
      boxes[i] = InputBox(parent, QString("%1(%2)").arg(name).arg(i), tips[i],
                          TwipsRect(columns[i], top, boxWidth, kFetRowHeight));
      boxes[i]->setAlignment(Qt::AlignCenter);
    }
  };

  heads(fraParam, "lblVpHead", {"min", "typ", "max  V"}, 170);
  Caption(fraParam, "lblVpPrime", "V'<sub>p</sub> =", TwipsRect(60, 375, 860, kFetRowHeight));
  triple(fraParam, txtVp, "txtVp",
         {"Minimum V'p  (data sheet min Vp)", "Typical V'p  (data sheet typ Vp)", "Maximum V'p  (data sheet max Vp)"},
         375);

  Caption(fraParam, "lblVpSpec", "V'<sub>p</sub> spec'd at", TwipsRect(0, 795, 1180, kFetRowHeight));
  txtVpSpec = InputBox(fraParam, "txtVpSpec", QString(), TwipsRect(1200, 795, 420, kFetRowHeight));
  txtVpSpec->setAlignment(Qt::AlignCenter);
  cmdVpSpecToggle = new QPushButton("% Idss", fraParam);
  cmdVpSpecToggle->setObjectName("cmdVpSpecToggle");
  cmdVpSpecToggle->setToolTip("Toggles the V'p test point between % Idss or current");
  cmdVpSpecToggle->setGeometry(TwipsRect(1650, 795, 690, kFetRowHeight));
  // SetVpSpecMode flips the field it is given. Focus then goes to the test point box, because the
  // number in it now has another unit and is not converted.
  connect(cmdVpSpecToggle, &QPushButton::clicked, this, [this] {
    SetVpSpecMode(VpSpecMode);
    txtVpSpec->setFocus(Qt::OtherFocusReason);
  });
  Caption(fraParam, "lblVpTempco", QString::fromUtf8("\u2202V<sub>p</sub>/\u2202T ="), TwipsRect(2340, 795, 820, kFetRowHeight));
  txtVpTempco = InputBox(fraParam, "txtVpTempco", "Temperature coefficient for Vp", TwipsRect(3180, 795, 540, kFetRowHeight));
  txtVpTempco->setAlignment(Qt::AlignCenter);
  Caption(fraParam, "lblVpTempcoUnits", "mV/" + Deg() + "C", TwipsRect(3750, 795, 950, kFetRowHeight), left);

  Caption(fraParam, "lblVpCalcCaption", "V<sub>p</sub> =", TwipsRect(60, 1200, 860, kFetRowHeight));
  for (int i = 0; i < 3; ++i) {
    lblVpCalc[i] = Readout(fraParam, QString("lblVpCalc(%1)").arg(i), TwipsRect(columns[i], 1200, boxWidth, kFetRowHeight));
    lblVpCalc[i]->setAlignment(Qt::AlignCenter);
  }
  Caption(fraParam, "lblVpCalcUnits", "V", TwipsRect(columns[2] + boxWidth + 40, 1200, 300, kFetRowHeight), left);

  heads(fraParam, "lblIdssHead", {"min", "typ", "max  mA"}, 1600);
  Caption(fraParam, "lblIdss", "I<sub>dss</sub> =", TwipsRect(60, 1830, 860, kFetRowHeight));
  triple(fraParam, txtIdss, "txtIdss",
         {"Min Idss at 25 " + Deg() + "C", "Typ Idss at 25 " + Deg() + "C", "Max Idss at 25 " + Deg() + "C"}, 1830);

  Caption(fraParam, "lblIdssTempco", QString::fromUtf8("\u2202I<sub>dss</sub>/\u2202T ="), TwipsRect(20, 2250, 920, kFetRowHeight));
  txtIdssTempco =
      InputBox(fraParam, "txtIdssTempco", "Temperature coefficient for Idss", TwipsRect(960, 2250, 560, kFetRowHeight));
  txtIdssTempco->setAlignment(Qt::AlignCenter);
  Caption(fraParam, "lblIdssTempcoUnits", "% Idss/" + Deg() + "C", TwipsRect(1560, 2250, 900, kFetRowHeight), left);
  Caption(fraParam, "lblTheta", QString::fromUtf8("\u03B8<sub>jc</sub> ="), TwipsRect(2460, 2250, 660, kFetRowHeight));
  txtTheta = InputBox(fraParam, "txtTheta", "Thermal resistance of FET", TwipsRect(3160, 2250, 600, kFetRowHeight));
  txtTheta->setAlignment(Qt::AlignCenter);
  Caption(fraParam, "lblThetaUnits", Deg() + "C/W", TwipsRect(3800, 2250, 700, kFetRowHeight), left);

  fraTemps = Group(canvas, "fraTemps", "Analysis Temperatures ", TwipsRect(6075, 3390, 4800, 795));
  heads(fraTemps, "lblTcHead", {"min", "nom", "max " + Deg() + "C"}, 200);
  Caption(fraTemps, "lblTcase", "Tc =", TwipsRect(60, 430, 860, kFetRowHeight));
  triple(fraTemps, txtTcase, "txtTcase", {"Lowest case temperature for analysis", QString(),
                                          "Highest case temperature for analysis"}, 430);
}

// Sets up a table of four rows by four columns: labels in the first column, then one column for
// each case temperature. Row 0 holds the temperatures, and rows 1 to 3 hold Id, Pd and Tj. ShowRun
// and ShowTjOutlines address the cells by these fixed positions, so a row cannot be moved here
// alone.
void frmFETbias::BuildGrid(QWidget* canvas) {
  grdId = new FlexGrid("grdId", canvas);
  grdId->SetRows(4);
  grdId->SetCols(4);
  grdId->SetFixedRows(1);
  grdId->SetFixedCols(1);
  const int widths[4] = {1000, 1300, 1300, 1300};
  for (int c = 0; c < 4; ++c) {
    grdId->SetColWidth(c, widths[c]);
    grdId->SetColAlignment(c, Qt::AlignCenter);
  }
  // Gives 285 twips a row, 1140 for the four, so they fit in the grid's height of 1160 with 20 to
  // spare and no scroll bar is needed.
  for (int r = 0; r < 4; ++r) grdId->SetRowHeight(r, 1160 / 4 - 5);
  grdId->SetScrollBars(false);
  grdId->SetBackColorBkg(kFetWindowColor);
  // Display only: no current cell to show, nothing to select.
  grdId->setFocusPolicy(Qt::NoFocus);
  grdId->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The last label contains the degree sign, which is joined on at run time, so its entry is null
  // and the loop stops before it.
  const char* rows[4] = {"Tc = ", "  Id (mA) = ", "  Pd (mW) = ", nullptr};
  for (int r = 0; r < 3; ++r) grdId->SetTextMatrix(r, 0, rows[r]);
  grdId->SetTextMatrix(3, 0, "  Tj (" + Deg() + "C) = ");
  // These alignments must follow the column settings above, which centre the label column too.
  grdId->SetRangeAlignment(0, 0, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
  grdId->SetRangeAlignment(1, 0, 3, 0, Qt::AlignLeft | Qt::AlignVCenter);
  // The labels take the room they need in the font in use; the grid grows
  // with them and keeps its margin past the columns.
  grdId->WidenColumnToText(0);
  grdId->setGeometry(TwipsRect(480, 5460 + 365, grdId->ColumnsWidth() + 108, 1160));
}

void frmFETbias::BuildMenus() {
  MenuPlan plan;
  plan.calculate = [this] { CalcFetBias(); };
  plan.helpItemName = "menHelpFetBias";
  plan.helpItemCaption = "FET Bias &Help";
  plan.helpContextId = kFetHelpContextId;
  plan.withPlannedItems = true;
  plan.optionsMenuName = "mnuCustomize";
  plan.helpMenuName = "menHelp";
  // Adds this window's own menus to the bar. It also creates mnuParametersRd, which SetRdIncluded
  // uses without a null check, so this must have run before Load.
  plan.ownMenus = [this](QMenuBar* bar) {
    QMenu* select = bar->addMenu("&Select Parameters");
    select->setObjectName("mnuParameters");
    mnuParametersRd = select->addAction("Remove &Rd", this, [this] {
      // The caption doubles as the state: it names what a click will do. The same two strings
      // appear in SetRdIncluded and must match these to the letter, otherwise neither branch is
      // taken and the click leaves RdIncluded as it was.
      if (mnuParametersRd->text() == "Remove &Rd") {
        mnuParametersRd->setText("Add &Rd");
        RdIncluded = false;
      } else if (mnuParametersRd->text() == "Add &Rd") {
        mnuParametersRd->setText("Remove &Rd");
        RdIncluded = true;
      }
      SetRdIncluded(RdIncluded);
    });
    mnuParametersRd->setObjectName("mnuParametersRd");

    QMenu* apps = bar->addMenu("&Applications and Examples");
    apps->setObjectName("mnuApplications");
    rafton::bias::Planned(apps->addAction("&How to use FET Bias"))->setObjectName("mnuHowToUse");
    rafton::bias::Planned(apps->addSeparator());
    rafton::bias::Planned(apps->addAction("Application Examples"))->setObjectName("mnuAppExamples");
    rafton::bias::Planned(apps->menuAction());
    QMenu* tutorial = bar->addMenu("&Tutorial");
    tutorial->setObjectName("mnuTutorial");
    rafton::bias::Planned(tutorial->menuAction());
  };
  BuildBiasMenus(plan);
}

// ---------------------------------------------------------------- load

void frmFETbias::Load() {
  HelpContextID = kFetHelpContextId;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2, 2});
  Flags = rafton::bias::FetBiasFlags{};

  // The nominal case temperature stays at the 25 set below; the box is shown but disabled, and
  // CalcFetBias still reads it like the others.
  txtTcase[1]->setEnabled(false);
  lblRsUnits->setText(QString());

  // The starting values make a workable design: 3 V less 2 V across the FET leaves 1 V for Rd and
  // Rs together, which at 20 mA is 50 ohms in total.
  txtVdd->setText("3");
  txtIdTarget->setText("20");
  txtVdsTarget->setText("2");
  // Min and max go by sign, not by size: the minimum is the most negative voltage, -0.65, and the
  // maximum is -0.35.
  txtVp[0]->setText(Plain(-0.65));
  txtVp[1]->setText(Plain(-0.5));
  txtVp[2]->setText(Plain(-0.35));
  txtVpSpec->setText("10");
  txtVpTempco->setText("0");
  txtIdss[0]->setText("58");
  txtIdss[1]->setText("65");
  txtIdss[2]->setText("72");
  txtIdssTempco->setText(Plain(-0.13));
  txtTheta->setText("300");
  txtTcase[0]->setText("-25");
  txtTcase[1]->setText("25");
  txtTcase[2]->setText("65");

  // Mode, caption and tool tip are set directly because SetVpSpecMode toggles; calling it here
  // would leave the window in mA.
  VpSpecMode = false;
  cmdVpSpecToggle->setText("% Idss");
  txtVpSpec->setToolTip("% Idss at which V'p is specified");

  RdIncluded = true;
  imgRd->show();
  SetRdIncluded(RdIncluded);
  HideStatusPanels();
  StartWebBanner();
}

// ---------------------------------------------------------------- switches

void frmFETbias::SetRdIncluded(bool included) {
  // Brings the menu caption, the pictures and the Rd and Vds rows into line with the argument. It
  // does not set RdIncluded, so callers do that first. It starts no calculation either: the
  // calculated Vds is cleared, while the table and the other readouts keep their last values until
  // the next run.
  mnuParametersRd->setText(included ? "Remove &Rd" : "Add &Rd");
  imgRd->setVisible(included);
  imgShort->setVisible(!included);
  QWidget* const rows[] = {lblRd, lblRdEqual, lblRdUnits, imgBracket, txtVdsTarget, lblVdsTgt};
  for (QWidget* w : rows) w->setVisible(included);
  if (!included) lblRd->clear();
  // Without the target row the calculated Vds moves up beside the FET.
  const int top = included ? kVdsTopRdIn : kVdsTopRdOut;
  const int captionTop = included ? kVdsCaptionTopRdIn : kVdsCaptionTopRdOut;
  lblVdsAct1->setText("V (calc)");
  lblVdsAct1->setGeometry(TwipsRect(kVdsUnitLeft, captionTop, 900, kFetRowHeight));
  lblVdsCalc->setGeometry(TwipsRect(kVdsLeft, top, kVdsCalcWidth, kFetRowHeight));
  lblVdsCalc->clear();
}

// Flips the mode through the reference and renames the button and tool tip to suit. The number in
// the box keeps its digits but changes meaning: with a typical Idss of 65 mA, 10 stands for 6.5 mA
// in percent mode and for 10 mA after the switch.
void frmFETbias::SetVpSpecMode(bool& mode) {
  mode = !mode;
  cmdVpSpecToggle->setText(mode ? "mA" : "% Idss");
  txtVpSpec->setToolTip(mode ? "Id at which V'p is specified" : "% Idss at which V'p is specified");
}

// ---------------------------------------------------------------- calculation

void frmFETbias::CalcFetBias() {
  // Collects the boxes without checking them; whether a value is refused comes back in run.bad.
  // The Vds target is read even while its box is hidden, and rdIncluded tells the run which
  // circuit is meant.
  rafton::bias::FetBiasInputs in;
  in.idTarget = S(txtIdTarget);
  in.vdsTarget = S(txtVdsTarget);
  in.vdd = S(txtVdd);
  for (int i = 0; i < 3; ++i) {
    in.vp[i] = S(txtVp[i]);
    in.idss[i] = S(txtIdss[i]);
    in.tcase[i] = S(txtTcase[i]);
  }
  in.vpSpec = S(txtVpSpec);
  in.vpTempco = S(txtVpTempco);
  in.idssTempco = S(txtIdssTempco);
  in.theta = S(txtTheta);
  in.rdIncluded = RdIncluded;
  in.vpSpecMode = VpSpecMode;
  // The values are matched to the struct's fields by position, so this order has to follow its
  // declaration.
  const rafton::bias::FetBiasSettings settings{rafton::UseStdValues, rafton::StdValueTolerance, rafton::TjMaxTrip,
                                                rafton::DecimalSep};
  rafton::BeginCalculation();
  rafton::bias::FetBiasRun run = rafton::bias::RunFetBias(
      in, settings, [] { return rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep); });
  // A refused box changes nothing the user had: the previous design, table,
  // Tj outlines and status panels stay until a run passes its checks.
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::bias::FetBoxes(), *run.bad);
    return;
  }
  Flags = run.flags;
  // Clears the last run's panels before the new results appear. If this run carries no status, the
  // method returns below and they stay hidden.
  HideStatusPanels();
  ShowRun(run);
  if (!run.status) return;
  for (const std::string& sound : run.status->sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, run.status->panel1);
  LightPanel(StatusPanel2, run.status->panel2);
  LightPanel(StatusPanel3, run.status->panel3);
  SetBannerVisible(run.status->bannerVisible);
}

// Writes a run's captions to the window. CalcFetBias calls it only for a run without a refused
// box. The texts come ready formatted, so nothing is computed or rounded here.
void frmFETbias::ShowRun(const rafton::bias::FetBiasRun& run) {
  const rafton::bias::FetBiasCaptions& c = run.captions;
  lblRs->setText(ToQString(c.Rs));
  lblRsUnits->setText(ToQString(c.RsUnits));
  // With Rd out its row is hidden and stays empty.
  lblRd->setText(RdIncluded ? ToQString(c.Rd) : QString());
  // The run may leave the Rd units out; the label then keeps its present text.
  if (c.RdUnits) lblRdUnits->setText(ToQString(*c.RdUnits));
  txtVgs->setText(ToQString(c.Vgs));
  lblVdsCalc->setText(ToQString(c.VdsCalc));
  lblIdCalc->setText(ToQString(c.IdCalc));
  for (int k = 0; k < 3; ++k) lblVpCalc[k]->setText(ToQString(c.VpCalc[k]));
  // The run's grid is indexed by row, then temperature, and the column is shifted by one to pass
  // the labels: grid[3][2], Tj at the highest case temperature, goes to row 3, column 3.
  for (int j = 0; j < 3; ++j)
    for (int r = 0; r < 4; ++r) grdId->SetTextMatrix(r, j + 1, ToQString(c.grid[r][j]));
  ShowTjOutlines(run);
}

// Draws a red outline round each Tj cell the run has marked. Unmarked cells are set to width 0 in
// the same pass, which removes an outline left by an earlier run, and the viewport is then asked
// to repaint.
void frmFETbias::ShowTjOutlines(const rafton::bias::FetBiasRun& run) {
  for (int j = 0; j < 3; ++j)
    grdId->SetRangeCellBorders(3, j + 1, 3, j + 1, run.tjOutlined[j] ? 1 : 0,
                               run.tjOutlined[j] ? QColor(255, 0, 0) : QColor(0, 0, 0));
  grdId->viewport()->update();
}


/*
 * Builds and runs one bipolar transistor bias window, whose title, layout, optional boxes,
 * schematic and network come from a row of kRows picked by number. The constructor creates the
 * widgets, then the menus, then the change handlers, and last lets Load fill in the starting
 * values; later steps use pointers set by earlier ones. Button, menu and F4 all lead to
 * CalcBJTBias, which gathers the box texts through Inputs, passes them with the row's network to
 * RunBjtBias, and hands the result to Show and the status panels. The run's status is kept in
 * status_, which UpdateStatusPanels reads, so it must be stored first.
 */
#include "bias/frm_bjt_bias.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "bias/bjt_base_bias.h"
#include "bias/ui_bjt_base_bias_pictures.h"
#include "bias/bjt_collector_feedback.h"
#include "bias/bjt_emitter_feedback.h"
#include "bias/bjt_vfb_current_source.h"
#include "bias/bjt_voltage_feedback.h"
#include "bias/ui_bjt_feedback_pictures.h"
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

using rafton::bias::BjtBox;
using rafton::bias::Plain;
using rafton::bias::S;
using rafton::platform::Caption;
using rafton::platform::FlexGrid;
using rafton::platform::Group;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::Readout;
using rafton::platform::TwipsRect;

namespace {

const QColor kBjtWindowColor(240, 245, 250);
const QColor kBjtFrameColor(250, 245, 245);
const QColor kTotalCellColor(190, 190, 190);
// In twips, 1440 to the inch, like the other layout numbers here; TwipsRect turns them into widget
// geometry.
constexpr int kBjtRowHeight = 270;
constexpr int kBjtBoxWidth = 645;
// The step captions, the longest of them whole; the Calculate button stands
// after them.
constexpr int kStepWidth = 4200;
// The result of a divider row of the design rules, and its unit.
constexpr int kDividerResultWidth = 750;
// Together with kDividerResultWidth this is subtracted from the frame width to place a divider
// row, so widening either one narrows the text between the box and the result.
constexpr int kDividerUnitWidth = 330;

// The rules select by object name and by dynamic property: BuildResults sets heading to true on
// its two headings to get the bold font, so the property name must match in both places.
QString BjtStyle() {
  const rafton::platform::GroupFrameStyle groups{
      .border = "#a9b4c2", .back = "rgb(250, 245, 245)", .titleInk = "#1f3b57", .radius = 4};
  return rafton::platform::CanvasStyleSheet(kBjtWindowColor, groups, R"(
QGroupBox QLabel { font-weight: normal; background: transparent; }
QLabel { background: transparent; }
QLabel[readout="true"] { background: palette(base); color: palette(text); border: 1px solid #7f8c99;
                         padding: 0 3px; }
QLabel#lblTitle { color: #1f3b57; font-size: 18pt; }
QLabel[heading="true"] { font-weight: bold; }
)");
}

// The five windows. The network and schematic of a row come from that
// network's own files.
const BjtWindowRow kRows[5] = {
    {1, "frmBJTBias1", "Base Bias Network (non-stabilized)", 59, "menHelpBaseBias", "Base Bias &Help", false, false,
     {"lblRB", "lblRC"}, {"lblRcUnits"}, QRect(960, 855, 3330, 2955), QRect(7755, 2580, 3255, 2130), 825,
     &rafton::bias::BaseBiasNetwork, &BaseBiasSchematic},
    {2, "frmBJTBias2", "Collector Feedback Bias Network", 60, "menHelpCollectorFeedback",
     "Collector Feedback Bias &Help", false, false, {"lblRB", "lblRC"}, {"lblRcUnits"}, QRect(690, 1560, 3870, 2160),
     QRect(7620, 2715, 3390, 1935), 945, &rafton::bias::CollectorFeedbackNetwork, &CollectorFeedbackSchematic},
    {3, "frmBJTBias3", "V Feedback, Constant I Source Bias Network", 61, "menHelpVFeedbackConstantI",
     "V Feedback Constant I &Help", true, true, {"lblRB", "lblRB1", "lblRB2", "lblRC"},
     {"lblRcUnits", "lblRb1Units", "lblRbUnits", "lblRb2units"}, QRect(675, 1245, 4350, 2535),
     QRect(6360, 2700, 4650, 1905), 825, &rafton::bias::VfbCurrentSourceNetwork, &VfbCurrentSourceSchematic},
    {4, "frmBJTBias4", "Voltage Feedback Bias Network", 62, "menHelpVoltageFeedback", "Voltage Feedback &Help", false,
     true, {"lblRB1", "lblRB2", "lblRC"}, {"lblRcUnits", "lblRb1Units", "lblRb2units"}, QRect(675, 1245, 4350, 2535),
     QRect(6390, 2670, 4650, 2145), 825, &rafton::bias::VoltageFeedbackNetwork, &VoltageFeedbackSchematic},
    {5, "frmBJTBias5", "Emitter Feedback Bias Network", 63, "menHelpEmitterFeedbback", "Emitter Feedback &Help", false,
     true, {"lblRe", "lblRB1", "lblRB2"}, {"lblReUnits", "lblRb1Units", "lblRb2units"}, QRect(585, 1020, 4350, 2520),
     QRect(6885, 2655, 4125, 2235), 825, &rafton::bias::EmitterFeedbackNetwork, &EmitterFeedbackSchematic},
};

// A resistor value label's units label and the name in front of it.
struct ResistorNames {
  // The object name of the value label, which is also the key that NamesOf searches for.
  const char* label;
  // Must match the spelling in the kRows unit lists letter for letter, including the small u of
  // lblRb2units, because Load finds these labels by exact object name.
  const char* units;
  const char* caption;
};
constexpr ResistorNames kResistorNames[] = {
    {"lblRB", "lblRbUnits", "RB ="},   {"lblRC", "lblRcUnits", "RC ="},   {"lblRB1", "lblRb1Units", "RB1 ="},
    {"lblRB2", "lblRb2units", "RB2 ="}, {"lblRe", "lblReUnits", "RE ="},
};

// Compares by content, since the same name may sit at different addresses. An unknown label yields
// the first entry, RB, so a new resistor label needs its own entry in kResistorNames or it will be
// built under RB's name.
const ResistorNames& NamesOf(const char* label) {
  for (const ResistorNames& n : kResistorNames)
    if (QString(n.label) == label) return n;
  // The table has static lifetime, so the returned reference stays valid for callers that hold it.
  return kResistorNames[0];
}

QLabel* Unit(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
  return Caption(parent, name, text, rect, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

// Numbers count from 1 while the table counts from 0, so window 3 is kRows[2]. A number outside 1
// to 5 gives the first window instead of reading past the table.
const BjtWindowRow& BjtWindowRowOf(int number) {
  if (number < 1 || number > 5) return kRows[0];
  return kRows[number - 1];
}

// The row is looked up twice because the base class needs the form name before row_ has been
// initialised.
BJTBiasForm::BJTBiasForm(int number, QWidget* parent)
    : BiasWindow(BjtWindowRowOf(number).formName, parent), row_(BjtWindowRowOf(number)) {
  SetCalculateOnF4([this] { CalcBJTBias(); });
  setWindowTitle("Bipolar Transistor Bias");
  // Must come before the handlers and Load, which use the boxes through their pointers. Load runs
  // last, so its starting texts already pass through the change handlers.
  BuildDesign();
  BuildMenus();
  ConnectChangeHandlers();
  Load();
}

// ---------------------------------------------------------------- design

void BJTBiasForm::BuildDesign() {
  // Everything below is laid out on this canvas, which becomes the Qt parent of the widgets placed
  // directly on it.
  QWidget* canvas = BuildCanvas(kBjtWindowColor, BjtStyle());
  lblTitle = Caption(canvas, "lblTitle", row_.title, TwipsRect(210, 165, 8800, 405), Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = rafton::platform::ProgramFont();
  font.setPointSize(18);
  lblTitle->setFont(font);

  // The three build steps create the input boxes that the tab chain at the end of this method
  // lists, so they have to run before it.
  BuildSchematic(canvas);
  BuildParameters(canvas);
  BuildRules(canvas);

  const char* steps[3] = {"1. Enter values for Vcc, Vce, and  Ic.", "2. Enter Transistor Parameters.",
                          "3. Calculate bias resistors and analyze circuit."};
  // Tops in twips, one per step caption.
  const int stepTops[3] = {3975, 4275, 4590};
  for (int i = 0; i < 3; ++i)
    Caption(canvas, QString("lblStep%1").arg(i + 1), steps[i], TwipsRect(330, stepTops[i], kStepWidth, kBjtRowHeight),
            Qt::AlignLeft | Qt::AlignVCenter);
  cmdCalculate = new QPushButton("Calculate  [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  // Starts 90 twips after the step captions end: 330 + 4200 + 90 = 4620.
  cmdCalculate->setGeometry(TwipsRect(330 + kStepWidth + 90, 4530, 1440, 360));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcBJTBias(); });

  BuildResults(canvas);
  BuildReturnButton(canvas);

  // The typical case temperature, txtTcase[1], is left out because Load disables that box.
  // Calculate comes straight after the main values, ahead of the less often edited parameters.
  QList<QWidget*> chain = {txtVcc, txtIc, txtVce, txtHFE[0], txtHFE[1], txtHFE[2], txtTcase[0], txtTcase[2],
                           cmdCalculate, txtICBO, txtVBE};
  // The divider boxes exist just in windows whose row asks for them, so a null pointer must not
  // enter the chain.
  if (txtVRB2Mult) chain << txtVRB2Mult;
  if (txtIRB2Mult) chain << txtIRB2Mult;
  chain << txtTheta << txtIcboFactor << txtHfeTempCo << txtVbeTempCo << cmdReturnMainMenu;
  // Qt sets the tab order pair by pair, so each widget is linked to its predecessor, beginning
  // with the second.
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  // Focus given to the window itself lands in the Vcc box.
  setFocusProxy(txtVcc);
  BuildStatusBarAndBanner();
}

// Places the circuit picture and lays the boxes and readouts over it at the points the network's
// schematic supplies. The widgets are created after the picture, so as later siblings they stack
// above it.
void BJTBiasForm::BuildSchematic(QWidget* canvas) {
  const QRect& r = row_.image;
  Image1 = new PaintedPicture("Image1", canvas);
  Image1->setGeometry(TwipsRect(r.x(), r.y(), r.width(), r.height()));
  // Static, so the reference below stays valid when the row has no schematic; the default
  // positions are then used.
  static const BjtSchematic kNone;
  const BjtSchematic& s = row_.schematic ? row_.schematic() : kNone;
  Image1->paint = s.paint;

  // A box on the circuit: its caption in front, its unit behind.
  auto box = [&](QLineEdit** out, const char* name, const QString& caption, const QString& unit, const QString& tip,
                 QPoint at) {
    // Names are derived from the box: txtVcc gets the labels lblVccCaption and lblVccUnit. The
    // caption starts 480 twips left of the box and is 450 wide, which leaves a gap of 30.
    Caption(canvas, QString(name).replace("txt", "lbl") + "Caption", caption,
            TwipsRect(at.x() - 480, at.y(), 450, kBjtRowHeight));
    *out = InputBox(canvas, name, tip, TwipsRect(at.x(), at.y(), kBjtBoxWidth, kBjtRowHeight));
    Unit(canvas, QString(name).replace("txt", "lbl") + "Unit", unit, TwipsRect(at.x() + kBjtBoxWidth + 30, at.y(), 400, kBjtRowHeight));
  };
  box(&txtVcc, "txtVcc", "Vcc", "V", "Collector supply voltage", s.vcc);
  box(&txtIc, "txtIc", "Ic", "mA", "Desired Collector current", s.ic);
  box(&txtVce, "txtVce", "Vce", "V", "Desired Collector-Emitter voltage", s.vce);

  for (std::size_t i = 0; i < row_.resistorLabels.size(); ++i) {
    const ResistorNames& n = NamesOf(row_.resistorLabels[i]);
    // If the schematic gives fewer points than the row has resistors, the rest are stacked from
    // the picture's top left corner, 600 twips apart; index 2 would stand 1200 below the top.
    const QPoint at = i < s.resistors.size() ? s.resistors[i] : QPoint(r.x(), r.y() + static_cast<int>(i) * 600);
    Caption(canvas, QString(n.label) + "Caption", n.caption, TwipsRect(at.x() - 660, at.y(), 630, kBjtRowHeight));
    // Value and unit labels are appended in the order of row_.resistorLabels. Show writes by
    // index, so this order must agree with the resistor captions the network produces.
    ResistorLabels.push_back(Readout(canvas, n.label, TwipsRect(at.x(), at.y(), 840, kBjtRowHeight)));
    // The unit starts as [Ohms]. Load empties just the labels listed in the row, so in window 1
    // lblRcUnits goes blank while lblRbUnits keeps this text until Show replaces it.
    ResistorUnitLabels.push_back(Unit(canvas, n.units, "[Ohms]", TwipsRect(at.x(), at.y() + kBjtRowHeight + 15, 840, 240)));
  }
  lblIcc = Readout(canvas, "lblIcc", TwipsRect(s.icc.x(), s.icc.y(), 765, kBjtRowHeight));
  // A schematic that sets a width below the default has too little room for the text on one line,
  // so the label gets word wrap, top alignment and 480 twips of height instead of 240.
  const bool wrapIccUnits = s.iccUnitsWidth < BjtSchematic{}.iccUnitsWidth;
  QLabel* iccUnits =
      Caption(canvas, "lblIccUnits", "mA (typ, see <u>H</u>elp)",
              TwipsRect(s.icc.x() - 420, s.icc.y() + kBjtRowHeight + 15, s.iccUnitsWidth, wrapIccUnits ? 480 : 240),
              Qt::AlignLeft | (wrapIccUnits ? Qt::AlignTop : Qt::AlignVCenter));
  iccUnits->setWordWrap(wrapIccUnits);
  Caption(canvas, "lblIccCaption", "Icc", TwipsRect(s.icc.x() - 420, s.icc.y(), 390, kBjtRowHeight));
}

void BJTBiasForm::BuildParameters(QWidget* canvas) {
  fraParam = Group(canvas, "fraParam", "Transistor Parameters", TwipsRect(6660, row_.paramTop, 4350, 1575));
  QWidget* f = fraParam;
  // With a pitch of 900 the three boxes start at 1260, 2160 and 3060. The last unit starts at 3570
  // and is 720 wide, ending at 4290, just inside the frame's 4350.
  const int boxLeft = 1260;
  const int pitch = 315;
  // Three boxes with their units after them, the last unit the widest.
  const int boxWidth = 480;
  const int column = 900;
  // Shared by both lambdas through reference capture: each call advances it, so the order of the
  // calls below is the order of the rows. Four rows start at 285, 600, 915 and 1230, and the last
  // ends at 1500 of 1575.
  int top = 285;
  auto triple = [&](std::array<QLineEdit*, 3>& boxes, const char* name, const QString& caption,
                    const QString (&tips)[3], const QString (&after)[3]) {
    Caption(f, QString(name).replace("txt", "lbl") + "Caption", caption, TwipsRect(30, top, boxLeft - 60, kBjtRowHeight));
    for (int i = 0; i < 3; ++i) {
      const int left = boxLeft + i * column;
      boxes[static_cast<std::size_t>(i)] =
          InputBox(f, QString("%1(%2)").arg(name).arg(i), tips[i], TwipsRect(left, top, boxWidth, kBjtRowHeight));
      // The first two units have 900 - 480 - 60 = 360 twips before the next box. The last has no
      // neighbour and takes 720, enough to carry the degree unit for the whole row.
      Unit(f, QString("%1Unit(%2)").arg(QString(name).replace("txt", "lbl")).arg(i), after[i],
           TwipsRect(left + boxWidth + 30, top, i == 2 ? 720 : column - boxWidth - 60, kBjtRowHeight));
    }
    top += pitch;
  };
  auto single = [&](QLineEdit** box, const char* name, const QString& caption, const QString& unit, const QString& tip) {
    Caption(f, QString(name).replace("txt", "lbl") + "Caption", caption, TwipsRect(30, top, boxLeft - 60, kBjtRowHeight));
    *box = InputBox(f, name, tip, TwipsRect(boxLeft, top, boxWidth, kBjtRowHeight));
    Unit(f, QString(name).replace("txt", "lbl") + "Unit", unit, TwipsRect(boxLeft + boxWidth + 30, top, 1200, kBjtRowHeight));
    top += pitch;
  };
  triple(txtHFE, "txtHFE", "hFE", {"Minimum hFE", "Typical hFE", "Maximum hFE"}, {"min", "typ", "max"});
  single(&txtICBO, "txtICBO", QString::fromUtf8("Icbo @ 25 \u00B0C"), "uA", QString::fromUtf8("Icbo at 25 \u00B0C"));
  single(&txtTheta, "txtTheta", QString::fromUtf8("\u03B8jc"), QString::fromUtf8("\u00B0C/W"),
         "Thermal resistance of transistor");
  triple(txtTcase, "txtTcase", "Tcase",
         {"Lowest case temperature for analysis", QString(), "Highest case temperature for analysis"},
         {"min", "typ", QString::fromUtf8("max \u00B0C")});
}

void BJTBiasForm::BuildRules(QWidget* canvas) {
  const QRect& r = row_.rules;
  fraRules = Group(canvas, "fraRules", "Design Rules", TwipsRect(r.x(), r.y(), r.width(), r.height()));
  QWidget* f = fraRules;
  // Must equal the number of rule and divider calls below, because the pitch is computed from it;
  // a further row has to be counted here too.
  const int rows = 4 + (row_.hasVRB2Mult ? 1 : 0) + (row_.hasIRB2Mult ? 1 : 0);
  // Rows sit 420 apart unless the frame is too low. Window 3 has six rows in a height of 2535, so
  // (2535 - 330) / 6 = 367 applies; window 1 has four rows in 2955 and keeps 420.
  const int pitch = std::min(420, (r.height() - 330) / rows);
  // Rows closer than a box is high would lay the boxes over each other.
  const int rowHeight = std::min(kBjtRowHeight, pitch);
  const int boxLeft = 1500;
  int top = 300;
  auto rule = [&](QLineEdit** box, const char* name, const QString& caption, const QString& unit, const QString& tip) {
    Caption(f, QString(name).replace("txt", "lbl") + "Caption", caption, TwipsRect(60, top, boxLeft - 90, rowHeight));
    *box = InputBox(f, name, tip, TwipsRect(boxLeft, top, 600, rowHeight));
    Unit(f, QString(name).replace("txt", "lbl") + "Unit", unit, TwipsRect(boxLeft + 630, top, r.width() - boxLeft - 660, rowHeight));
    top += pitch;
  };
  rule(&txtVBE, "txtVBE", QString::fromUtf8("Vbe @ 25 \u00B0C"), "V", QString::fromUtf8("Base-Emitter voltage at 25 \u00B0C"));
  rule(&txtHfeTempCo, "txtHfeTempCo", QString::fromUtf8("\u2202hFE/\u2202T"), QString::fromUtf8("%/\u00B0C"),
       QString::fromUtf8("Temperature coefficient for hFE in % per \u00B0C"));
  rule(&txtVbeTempCo, "txtVbeTempCo", QString::fromUtf8("\u2202Vbe/\u2202T"), QString::fromUtf8("mV/\u00B0C"),
       "Temperature coefficient for Base-Emitter voltage");
  rule(&txtIcboFactor, "txtIcboFactor", QString::fromUtf8("\u2202Icbo/\u2202T"), QString::fromUtf8("x per 10 \u00B0C"),
       QString::fromUtf8("Mulitplier for Icbo for every 10 \u00B0C"));
  // The divider rows: multiplier, what it multiplies, and the result.
  auto divider = [&](QLineEdit** box, const char* name, const QString& caption, const QString& times, QLabel** result,
                     const char* resultName, const QString& unit, const QString& tip) {
    Caption(f, QString(name).replace("txt", "lbl") + "Caption", caption, TwipsRect(60, top, boxLeft - 90, rowHeight));
    *box = InputBox(f, name, tip, TwipsRect(boxLeft, top, 600, rowHeight));
    // The result and its unit end inside the frame, the narrowest one too.
    const int unitLeft = r.width() - 90 - kDividerUnitWidth;
    // Worked out from the right edge inwards. In a frame 4350 wide the unit starts at 3930 and the
    // result at 3150, leaving 990 for the text after the box; a narrower frame shrinks that text
    // first.
    const int resultLeft = unitLeft - 30 - kDividerResultWidth;
    Caption(f, QString(name).replace("txt", "lbl") + "Times", times,
            TwipsRect(boxLeft + 630, top, resultLeft - 30 - (boxLeft + 630), rowHeight), Qt::AlignLeft | Qt::AlignVCenter);
    *result = Readout(f, resultName, TwipsRect(resultLeft, top, kDividerResultWidth, rowHeight));
    Unit(f, QString(resultName) + "Units", unit, TwipsRect(unitLeft, top, kDividerUnitWidth, rowHeight));
    top += pitch;
  };
  // The pointers also record which rows exist: the tab chain, Load, Inputs and Show test them
  // before use.
  if (row_.hasVRB2Mult)
    divider(&txtVRB2Mult, "txtVRB2Mult", "V RB2", "x Vce  =", &lblVRB2, "lblVRB2", "V",
            "Fraction of Vce to set voltage divider");
  if (row_.hasIRB2Mult)
    divider(&txtIRB2Mult, "txtIRB2Mult", "I RB2", "x  Ic    =", &lblIRB2, "lblIRB2", "mA",
            "Desired current through voltage divider");
}

void BJTBiasForm::BuildResults(QWidget* canvas) {
  auto heading = [&](const char* name, const QString& text, int left) {
    QLabel* l = Caption(canvas, name, text, TwipsRect(left, 5070, 3500, kBjtRowHeight), Qt::AlignLeft | Qt::AlignVCenter);
    // Matches the heading rule in BjtStyle; without it the text has the normal weight.
    l->setProperty("heading", true);
  };
  heading("lblIcHeading", "Collector Current, Ic (mA):", 675);
  heading("lblStabilityHeading", "Stability Analysis:", 6360);
  grdIc = new FlexGrid("grdIc", canvas);
  grdIc->setGeometry(TwipsRect(675, 5385, 4120, 1175));
  grdStability = new FlexGrid("grdStability", canvas);
  grdStability->setGeometry(TwipsRect(6360, 5355, 4430, 1435));
  // Both grids just display results: without focus they stay out of the tab order, and with scroll
  // bars off their columns and rows must fit the geometry set above.
  for (FlexGrid* g : {grdIc, grdStability}) {
    g->setFocusPolicy(Qt::NoFocus);
    g->SetScrollBars(false);
    g->SetEditable(false);
    g->SetBackColorBkg(kBjtWindowColor);
  }

  Caption(canvas, "lblIcMaxMinCaption", "Ic max/min ratio =", TwipsRect(690, 6630, 1800, 240), Qt::AlignLeft | Qt::AlignVCenter);
  lblIcMaxMin = Readout(canvas, "lblIcMaxMin", TwipsRect(2520, 6615, 765, 270));
  Caption(canvas, "lblTjMaxCaption", "Tj max  =", TwipsRect(3480, 6630, 960, 240), Qt::AlignLeft | Qt::AlignVCenter);
  lblTjMax = Readout(canvas, "lblTjMax", TwipsRect(4470, 6615, 765, 270));
  Unit(canvas, "lblTjMaxUnits", QString::fromUtf8("\u00B0C"), TwipsRect(5295, 6630, 300, 240));
}

void BJTBiasForm::BuildMenus() {
  MenuPlan plan;
  // The menu runs the same method as the button and F4, so a calculation behaves alike however it
  // is started.
  plan.calculate = [this] { CalcBJTBias(); };
  plan.helpItemName = row_.helpItemName;
  plan.helpItemCaption = row_.helpItemCaption;
  plan.helpContextId = row_.helpContextId;
  BuildBiasMenus(plan);
}

// Editing a box takes back the colour that a failed check left on it. Boxes that belong together
// are reset as a group, so correcting one clears the marks on its partners.
void BJTBiasForm::ConnectChangeHandlers() {
  using rafton::platform::kBoxColor;
  using rafton::platform::SetBoxBackColor;
  // The lambda keeps its own copy of the list, because it runs long after this call has returned.
  auto together = [this](QLineEdit* edited, QList<QLineEdit*> reset) {
    connect(edited, &QLineEdit::textChanged, this, [reset] {
      for (QLineEdit* b : reset) SetBoxBackColor(b, kBoxColor);
    });
  };
  for (QLineEdit* b : txtHFE) together(b, {txtHFE[0], txtHFE[1], txtHFE[2]});
  for (QLineEdit* b : txtTcase) together(b, {txtTcase[0], txtTcase[1], txtTcase[2]});
  // Vcc and Vce reset each other, as either can be edited to cure a conflict between them.
  together(txtVcc, {txtVcc, txtVce});
  together(txtVce, {txtVce, txtVcc});
  // θjc too: a mark left on it would otherwise stay until the window closes.
  for (QLineEdit* b : {txtIc, txtICBO, txtTheta, txtVBE, txtHfeTempCo, txtVbeTempCo, txtIcboFactor, txtIRB2Mult,
                       txtVRB2Mult})
    if (b) together(b, {b});
}

// ---------------------------------------------------------------- load

void BJTBiasForm::InitGrids() {
  // Three case temperatures by three hFE values, plus a heading row and a heading column. Show
  // fills in everything but the corner cell.
  FlexGrid* g = grdIc;
  g->SetRows(4);
  g->SetCols(4);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  for (int c = 0; c < 4; ++c) {
    g->SetColWidth(c, 1000);
    g->SetColAlignment(c, Qt::AlignCenter);
  }
  // 1175 / 4 - 5 gives 288 twips a row, so four rows take 1152 of the grid's 1175.
  for (int r = 0; r < 4; ++r) g->SetRowHeight(r, 1175 / 4 - 5);
  g->SetTextMatrix(0, 0, "hFE = ");
  // Overrides the column's centring for the corner cell alone, so that its text runs on into the
  // hFE values to its right.
  g->SetRangeAlignment(0, 0, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

  FlexGrid* s = grdStability;
  // The rows are a heading, the three causes Icbo, Vbe and hFE, and the total. The total row has
  // no label in column 0 and uses column 1 for its caption instead of a stability factor.
  s->SetRows(5);
  s->SetCols(3);
  s->SetFixedRows(1);
  s->SetFixedCols(1);
  const int widths[3] = {1000, 1350, 1980};
  for (int c = 0; c < 3; ++c) {
    s->SetColWidth(c, widths[c]);
    s->SetColAlignment(c, Qt::AlignCenter);
  }
  // The heading "Delta Ic (mA); typ hFE, Tc" is wider than its column: the
  // heading row takes two lines and the four value rows share the rest of
  // the grid's height.
  constexpr int kHeadingRow = 465;
  s->SetRowHeight(0, kHeadingRow);
  // Five equal rows would take 5 * (287 - 5) = 1410 twips. Less the heading's 465 that leaves 945,
  // so each value row gets 236 in integer division.
  for (int r = 1; r < 5; ++r) s->SetRowHeight(r, (5 * (1435 / 5 - 5) - kHeadingRow) / 4);
  s->SetWordWrap(true);
  s->SetTextMatrix(0, 1, "Stability Factor");
  s->SetTextMatrix(0, 2, "Delta Ic (mA); typ hFE, Tc");
  s->SetTextMatrix(1, 0, "Icbo");
  s->SetTextMatrix(2, 0, "Vbe");
  s->SetTextMatrix(3, 0, "hFE");
  s->SetTextMatrix(4, 1, "Delta Ic, Total =");
  s->SetCellBackColor(4, 1, kTotalCellColor);
  s->SetRangeCellBorders(4, 1, 4, 1, 1, Qt::white);
  // The labels and headings take the room they need in the font in use.
  for (int c = 0; c < 3; ++c) s->WidenColumnToText(c);
  // The grid grows with its columns, since without scroll bars a widened column would be cut off.
  // Position and height are already in pixels, so just the width is converted from twips; the
  // extra 100 leaves a margin.
  s->setGeometry(s->x(), s->y(), rafton::platform::TwipsToPixels(s->ColumnsWidth() + 100), s->height());
}

// Sets the window to its starting state. The grids get their size and headings here, but no
// calculation is run, so the result cells stay blank until the user asks for one.
void BJTBiasForm::Load() {
  HelpContextID = row_.helpContextId;
  InitWebBanner();
  PlaceReturnButton();
  InitGrids();
  InitStatusPanels({2, 2});
  ErrorFlag = WarningFlag = CautionFlag = false;
  // The typical case temperature is fixed at the 25 written below; the user can change just the
  // lowest and the highest.
  txtTcase[1]->setEnabled(false);
  for (const char* name : row_.unitLabelsEmptied)
    if (auto* l = findChild<QLabel*>(name)) l->setText(QString());
  // Values with a fraction go through Plain, while whole numbers, which contain no decimal
  // separator, are written as literals.
  txtVcc->setText(Plain(2.7));
  txtIc->setText("5");
  txtVce->setText("2");
  txtHFE[0]->setText("50");
  txtHFE[1]->setText("80");
  txtHFE[2]->setText("150");
  txtICBO->setText(Plain(0.1));
  txtTheta->setText("300");
  txtTcase[0]->setText("-25");
  txtTcase[1]->setText("25");
  txtTcase[2]->setText("65");
  if (txtVRB2Mult) txtVRB2Mult->setText(Plain(0.75));
  if (txtIRB2Mult) txtIRB2Mult->setText(Plain(0.1));
  txtVBE->setText(Plain(0.78));
  txtHfeTempCo->setText(Plain(0.5));
  txtVbeTempCo->setText("-2");
  txtIcboFactor->setText("2");
  HideStatusPanels();
  StartBannerTimer();
}

// ---------------------------------------------------------------- calculation

rafton::bias::BjtBiasInputs BJTBiasForm::Inputs() const {
  // Passes on the texts as typed; the run checks and converts them, so no number is parsed in the
  // window.
  rafton::bias::BjtBiasInputs in;
  in.vcc = S(txtVcc);
  in.ic = S(txtIc);
  in.vce = S(txtVce);
  for (std::size_t i = 0; i < 3; ++i) {
    in.hfe[i] = S(txtHFE[i]);
    in.tcase[i] = S(txtTcase[i]);
  }
  in.icbo = S(txtICBO);
  in.theta = S(txtTheta);
  in.vbe = S(txtVBE);
  in.hfeTempCo = S(txtHfeTempCo);
  in.vbeTempCo = S(txtVbeTempCo);
  in.icboFactor = S(txtIcboFactor);
  // In a window without this box the field keeps the default of BjtBiasInputs.
  if (txtVRB2Mult) in.vrb2Mult = S(txtVRB2Mult);
  if (txtIRB2Mult) in.irb2Mult = S(txtIRB2Mult);
  return in;
}

// The boxes are read afresh on each call, together with the current preferences, so a changed
// preference takes effect at the next calculation.
void BJTBiasForm::CalcBJTBias() {
  // A row without a network has nothing to calculate, and calling the null pointer would crash.
  if (!row_.network) return;
  rafton::bias::BjtSettings settings;
  settings.useStdValues = rafton::UseStdValues;
  settings.tolerance = rafton::StdValueTolerance;
  settings.tjMaxTrip = rafton::TjMaxTrip;
  settings.tjLimitText = rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep);
  settings.decimalSep = rafton::DecimalSep;
  rafton::BeginCalculation();
  const rafton::bias::BjtBiasRun run = rafton::bias::RunBjtBias(Inputs(), row_.network(), settings);
  // The flags and texts are copied before the check for a bad box, so they describe this run even
  // when it ends early, whereas Working and status_ keep their values from the last completed one.
  const rafton::bias::BjtStatusFields& f = run.fields;
  ErrorFlag = f.ErrorFlag;
  ErrorText = f.ErrorText;
  SkipStatusUpdate = f.SkipStatusUpdate;
  WarningFlag = f.WarningFlag;
  WarningText = f.WarningText;
  CautionFlag = f.CautionFlag;
  CautionText = f.CautionText;
  if (run.bad) {
    // Results and status stay as the last calculation left them.
    rafton::platform::FlagBadBox(this, rafton::bias::BjtBoxes(), *run.bad);
    return;
  }
  // Clears the panels of the previous run. This matters most on the path below that writes
  // StatusPanel2 alone, where an old message in another panel would otherwise remain.
  HideStatusPanels();
  Working = run.working;
  Show(run);
  // From the button the tab chain goes on to txtICBO, and the space bar repeats the calculation.
  cmdCalculate->setFocus(Qt::OtherFocusReason);
  // Has to precede UpdateStatusPanels, which takes no argument and reads this member.
  status_ = run.status;
  if (!SkipStatusUpdate) {
    UpdateStatusPanels();
    return;
  }
  // The last resort writes its own panel.
  for (const std::string& sound : status_.sounds) rafton::PlayWave(sound);
  // Uses the base class function by its qualified name and lights just the second panel, in place
  // of the three that UpdateStatusPanels sets.
  CalcWindow::ShowStatus(StatusPanel2, status_.panel2.text, status_.panel2.light);
  SetBannerVisible(false);
}

// Copies finished captions into the widgets without formatting any number.
void BJTBiasForm::Show(const rafton::bias::BjtBiasRun& run) {
  const rafton::bias::BjtBiasCaptions& c = run.captions;
  for (std::size_t i = 0; i < ResistorLabels.size(); ++i) {
    // If the network returned fewer resistors than the window has labels, the remaining values and
    // units are blanked so that no earlier result stays visible.
    const bool has = i < c.resistors.size();
    ResistorLabels[i]->setText(has ? ToQString(c.resistors[i].value) : QString());
    ResistorUnitLabels[i]->setText(has ? ToQString(c.resistors[i].units) : QString());
  }
  for (int i = 0; i < 3; ++i) {
    // Index 0 of the captions goes to row or column 1, behind the headings: icCells[0][2], first
    // case temperature and third hFE, lands in row 1, column 3.
    const auto k = static_cast<std::size_t>(i);
    grdIc->SetTextMatrix(0, i + 1, ToQString(c.hfeHeaders[k]));
    grdIc->SetTextMatrix(i + 1, 0, ToQString(c.tcaseHeaders[k]));
    for (int h = 0; h < 3; ++h) grdIc->SetTextMatrix(i + 1, h + 1, ToQString(c.icCells[k][static_cast<std::size_t>(h)]));
    grdStability->SetTextMatrix(i + 1, 1, ToQString(c.stabilityFactors[k]));
  }
  // Runs to four where the stability factors stop at three, because the last entry is the total
  // beside the Delta Ic, Total caption.
  for (int i = 0; i < 4; ++i) grdStability->SetTextMatrix(i + 1, 2, ToQString(c.deltaIc[static_cast<std::size_t>(i)]));
  lblTjMax->setText(ToQString(c.tjMax));
  lblIcMaxMin->setText(ToQString(c.icMaxMin));
  lblIcc->setText(ToQString(c.icc));
  // The divider readouts are missing in windows without the matching multiplier box.
  if (lblVRB2) lblVRB2->setText(ToQString(c.extra.VRB2));
  if (lblIRB2) lblIRB2->setText(ToQString(c.extra.IRB2));
  grdIc->viewport()->update();
  grdStability->viewport()->update();
}

// Shows the status stored in status_ by the last completed run; sounds are started in their listed
// order before the panels change.
void BJTBiasForm::UpdateStatusPanels() {
  for (const std::string& sound : status_.sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, status_.panel1);
  LightPanel(StatusPanel2, status_.panel2);
  LightPanel(StatusPanel3, status_.panel3);
  SetBannerVisible(status_.bannerVisible);
}


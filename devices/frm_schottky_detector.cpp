/*
 * Builds and runs the small signal and large signal detector windows on one shared base class. The
 * base constructor lays out the widgets, then the derived constructor calls LoadWindow to fill in
 * the starting values and set up the error state. A calculation passes the box texts to the
 * derived window's library function together with its Fields, and ShowRun writes the returned
 * results, list and status. Charts draw from the sweep kept in Fields, not from the boxes, and
 * replace the inputs until ClosePlot brings them back. The library's math error flag is
 * program-wide, so it is cleared before a calculation or chart starts.
 */
#include "devices/frm_schottky_detector.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <qcustomplot.h>

#include "devices/ui_detector_chart.h"
#include "library/failure_watch.h"
#include "library/math_error.h"
#include "library/number_text.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::devices::DetectorBox;
using rafton::devices::DetectorRun;
using rafton::devices::DetectorStatus;
using rafton::platform::Caption;
using rafton::platform::PaintedPicture;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {

const QColor kDetectorWindowColor(255, 240, 240);
const QColor kListGrey(200, 200, 200);
// fromUtf8 needs the literal to reach it as UTF-8 bytes, so the compiler's execution character set
// has to be UTF-8.
const QString kDetectorOhm = QString::fromUtf8("\u03A9");

// The layout, in twips of the client area below the menu bar.
constexpr int kDetectorMargin = 240;
constexpr int kDetectorRow = 315;
constexpr int kDetectorPictureTop = 1140;
constexpr int kPictureWidth = 5100;
constexpr int kDetectorPictureHeight = 2400;
// Each column starts from the one before: 240 + 5100 + 180 puts the parameter frame at 5520, and
// the list follows at 5520 + 2880 + 240 = 8640. Widening the picture therefore moves both.
constexpr int kParamLeft = kDetectorMargin + kPictureWidth + 180;
constexpr int kParamWidth = 2880;
constexpr int kParamPitch = 375;
constexpr int kDetectorListLeft = kParamLeft + kParamWidth + 240;
// The Rl (and Rm) row stands under the picture; the sweep's heading keeps a
// row's room below it.
constexpr int kSweepTop = kDetectorPictureTop + kDetectorPictureHeight + 900;
// The rows below the picture are chained in the same way: kSweepTop is 1140 + 2400 + 900 = 4440,
// Calculate stands at 5160, the results at 5880 and the plot buttons at 7320. A new row has to go
// into this chain, or it will overlap the next one.
constexpr int kCalcTop = kSweepTop + 720;
constexpr int kDetectorResultsTop = kCalcTop + 720;
// Below the third row of results (Rg on the large-signal window), with room.
constexpr int kPlotTop = kDetectorResultsTop + 3 * 420 + 180;

// The rules find their widgets by object name (lblTitle, Image1) and by the properties "step" and
// "readout", so renaming a widget in BuildDesign without changing it here silently loses its look.
QString DetectorStyle() {
  const rafton::platform::GroupFrameStyle groups{.border = "#c9b7c9", .titleInk = "#3b2a4a"};
  return rafton::platform::CanvasStyleSheet(kDetectorWindowColor, groups, R"(
QGroupBox QLabel { font-weight: normal; }
QLabel[readout="true"] { background: white; border: 1px solid #a99aa9; border-radius: 2px; padding: 0 5px;
                         font-family: "DejaVu Sans Mono", monospace; color: #102a43; }
QLabel[step="true"] { font-weight: bold; color: #4a2040; }
QLabel#lblTitle { color: #5a1f3a; }
QWidget#Image1 { background: white; border: 1px solid #d8c8d0; }
)");
}

// The "step" property is what the bold heading rule in DetectorStyle selects on. Qt does not
// restyle a widget when such a property changes later, so it is set as soon as the label exists.
QLabel* StepLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
  QLabel* label = Caption(parent, name, text, rect, Qt::AlignLeft | Qt::AlignVCenter);
  label->setProperty("step", true);
  return label;
}

// The parent owns the button; the window's member pointers only refer to it.
QPushButton* DetectorButton(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  return button;
}

}  // namespace

// ---------------------------------------------------------------- design

DetectorWindow::DetectorWindow(const Variant& variant, QWidget* parent)
    : CalcWindow(variant.formName, parent), variant_(variant) {
  // The key handler is only stored here. CalcDetector is supplied by the derived windows, which do
  // not exist yet while this constructor runs, so it must not be called directly from here.
  SetCalculateOnF4([this] { CalcDetector(); });
  setWindowTitle(variant.title);
  BuildDesign();
  BuildMenus();
}

DetectorWindow::~DetectorWindow() {
  // The detector keeps the library's math boxes quiet while it is open only;
  // the other windows get their messages back.
  rafton::QuietMathErrors = quietBefore_;
}

// Creates the widgets of both windows on one canvas; variant_.input decides whether the Rm box and
// the Rg readout are made. Where they are not made, txtRm and lblRg stay null, which the other
// methods test before using them. Labels that must vanish behind a chart go through addLabel.
void DetectorWindow::BuildDesign() {
  QWidget* canvas = BuildCanvas(kDetectorWindowColor, DetectorStyle());
  const bool large = variant_.input == rafton::devices::DetectorInput::MatchingResistor;

  // The title is left out of calcLabels_, so it stays in view while a chart is shown.
  auto* title = Caption(canvas, "lblTitle", variant_.title, TwipsRect(kDetectorMargin, 120, 6000, 480),
                        Qt::AlignLeft | Qt::AlignVCenter);
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSizeF(20.25);
  title->setFont(titleFont);

  // calcLabels_ is the list CalcControls hands to HideCalcControls and ShowCalcControls. The label
  // is returned so that the call can wrap the one that creates it.
  auto addLabel = [this](QLabel* label) {
    calcLabels_ << label;
    return label;
  };
  addLabel(StepLabel(canvas, "Label16", "1.  Enter diode parameters and circuit values :",
                     TwipsRect(kDetectorMargin, 720, 6000, 300)));

  // The circuit, with the letters and boxes of its parts.
  auto* image1 = new PaintedPicture("Image1", canvas);
  // A widget derived from plain QWidget does not draw a style sheet background unless this
  // attribute is set; without it the white box and border of Image1 would be missing.
  image1->setAttribute(Qt::WA_StyledBackground);
  const QRect pictureRect = TwipsRect(kDetectorMargin, kDetectorPictureTop, kPictureWidth, kDetectorPictureHeight);
  image1->setGeometry(pictureRect);
  // Copied into a local so that the paint function holds its own value: it runs on later repaints,
  // long after BuildDesign has returned.
  const auto input = variant_.input;
  image1->paint = [input](QPainter& p, const QRectF& area) {
    rafton::devices::PaintDetectorCircuit(p, area.adjusted(8, 4, -8, -4), input);
  };
  // Turns a point given as fractions of the circuit into canvas pixels, then shifts it by an
  // offset in twips. The 8 and 4 pixel insets are the same as those given to PaintDetectorCircuit
  // above; change one without the other and the letters and boxes drift off the drawn parts.
  auto at = [&](const QPointF& f, int dxTwips, int dyTwips) {
    return QPoint(pictureRect.left() + 8 + static_cast<int>(f.x() * (pictureRect.width() - 16)) + TwipsToPixels(dxTwips),
                  pictureRect.top() + 4 + static_cast<int>(f.y() * (pictureRect.height() - 8)) + TwipsToPixels(dyTwips));
  };
  // Passing false for hidden keeps the letter out of calcLabels_, so HideCalcControls does not
  // touch it.
  auto letter = [&](const char* name, const QString& text, const QPointF& f, int dx, int dy, bool hidden = true) {
    QLabel* label = Caption(canvas, name, text, QRect(at(f, dx, dy), QSize(TwipsToPixels(600), TwipsToPixels(kDetectorRow))),
                            Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    if (hidden) addLabel(label);
    return label;
  };
  namespace anchor = rafton::devices::detector_anchor;
  addLabel(Caption(canvas, "Label9", "Pin -->", QRect(at({0.0, 0.06}, 60, 0), QSize(TwipsToPixels(900), TwipsToPixels(kDetectorRow))),
                   Qt::AlignLeft | Qt::AlignVCenter));
  // The choke's letter belongs to the small signal circuit only; the other window has the Rm box
  // at the same anchor instead.
  if (!large) letter("Label13", "L", anchor::kShunt, 150, -150, false);
  letter("Label12", "C", anchor::kCapacitor, 180, -150, false);
  letter("Label39", "Vo", anchor::kOutput, -240, -420);

  // Z0 above its resistor, Rl (and Rm) beside theirs.
  auto circuitBox = [&](QLineEdit** box, const char* captionName, const QString& caption, const char* name,
                        const char* unitName, const char* tip, const QPoint& topLeft) {
    // Right-aligned up to the box: "Rm =" needs more room than "Rl =".
    const QRect captionRect(topLeft - QPoint(TwipsToPixels(240), 0), QSize(TwipsToPixels(720), TwipsToPixels(kDetectorRow)));
    // The caption starts 240 twips left of the given point and is 720 wide, so the box begins
    // about 480 twips to the right of that point. The offsets passed in the calls below allow for
    // this.
    addLabel(Caption(canvas, captionName, caption, captionRect));
    // Wide enough for six digits with room inside the frame.
    *box = rafton::platform::InputBox(canvas, name, tip,
                                      QRect(captionRect.topRight() + QPoint(4, 0), QSize(TwipsToPixels(960), TwipsToPixels(kDetectorRow))));
    addLabel(Caption(canvas, unitName, kDetectorOhm,
                     QRect((*box)->geometry().topRight() + QPoint(3, 0), QSize(TwipsToPixels(200), TwipsToPixels(kDetectorRow))),
                     Qt::AlignLeft | Qt::AlignVCenter));
  };
  circuitBox(&txtZ0, "lblZ0Caption", "Z0 = ", "txtZ0", "Label24", "Source impedance", at(anchor::kSourceResistor, 0, -560));
  circuitBox(&txtRl, "lblRlCaption", "Rl =", "txtRl", "Label11", "External load resistance", at(anchor::kLoad, -660, 1110));
  if (large) {
    circuitBox(&txtRm, "Label6", "Rm =", "txtRm", "Label10", "Value of matching/DC return resistor",
               at(anchor::kShunt, -300, 1110));
  }

  // The diode's parameters.
  auto* fraDiodeParam = rafton::platform::Group(canvas, "fraDiodeParam", "Diode Parameters:",
                                                TwipsRect(kParamLeft, kDetectorPictureTop - 150, kParamWidth, kDetectorPictureHeight + 150));
  // The selector names the frame itself, so the background does not spread to the boxes and labels
  // inside it.
  fraDiodeParam->setStyleSheet(QString("QGroupBox#fraDiodeParam { background: %1; }").arg(variant_.paramBackColor.name()));
  // box is the address of a member pointer, which the loop fills in. unitLabel is null unless the
  // unit's label is needed later, as it is for Io and Iso, whose units are part of the input.
  struct ParamRow {
    QLineEdit** box;
    const char* name;
    const char* caption;
    const char* unitName;
    QString unit;
    QLabel** unitLabel;
    const char* tip;
  };
  const ParamRow params[] = {
      {&txtTempC, "txtTempC", "T =", "Label38", QString::fromUtf8("\u00B0C"), nullptr, "Operating temperature of diode"},
      {&txtIo, "txtIo", "Io =", "lblIoUnits", "[uA]", &lblIoUnits, "Externally applied bias current"},
      {&txtIso, "txtIso", "Iso =", "lblIsoUnits", "[uA]", &lblIsoUnits, "Diode saturation current at 25 deg C"},
      {&txtRs, "txtRs", "Rs =", "Label36", kDetectorOhm, nullptr, "Diode series resistance"},
      {&txtEg, "txtEg", "EG =", "Label37", "eV", nullptr, "Energy gap of diode"},
      {&txtIdeality, "txtIdeality", "n =", "", QString(), nullptr, "Ideality factor of diode"},
  };
  int row = 0;
  for (const ParamRow& r : params) {
    // Rows start at 330 and are 375 apart, so the sixth stands at 330 + 5 * 375 = 2205 and ends at
    // 2520, just inside the frame's height of 2550. A seventh row needs a taller frame.
    const int top = 330 + row++ * kParamPitch;
    // The caption's object name comes from the box's name without its first three letters:
    // "txtTempC" gives "lblTempCCaption".
    Caption(fraDiodeParam, QString("lbl%1Caption").arg(QString(r.name).mid(3)), r.caption, TwipsRect(120, top, 660, kDetectorRow));
    *r.box = rafton::platform::InputBox(fraDiodeParam, r.name, r.tip, TwipsRect(840, top, 1080, kDetectorRow));
    // The ideality factor has no unit, so its row ends here without a unit label.
    if (r.unit.isEmpty()) continue;
    QLabel* unit = Caption(fraDiodeParam, r.unitName, r.unit, TwipsRect(1980, top, 720, kDetectorRow), Qt::AlignLeft | Qt::AlignVCenter);
    if (r.unitLabel) *r.unitLabel = unit;
  }

  // The sweep.
  addLabel(StepLabel(canvas, "Label23", "2.  Enter Pin range:", TwipsRect(kDetectorMargin, kSweepTop - 360, 4000, 300)));
  struct SweepBox {
    QLineEdit** box;
    const char* name;
    const char* caption;
    const char* tip;
  };
  const SweepBox sweep[] = {
      {&txtPinStart, "txtPinStart", "Pin Start =", "Lower bound on input power for analysis"},
      {&txtPinStop, "txtPinStop", "Pin Stop =", "Upper bound on input power for analysis"},
      {&txtPinStep, "txtPinStep", "Pin Step =", "Increment over which input power is stepped"},
  };
  int left = kDetectorMargin;
  // A caption and its box take 1980 twips and the next pair starts 2220 further on, which leaves a
  // gap of 240. After three pairs left is 240 + 3 * 2220 = 6900, so the unit at left - 180 = 6720
  // stands 60 twips past the last box, which ends at 6660.
  for (const SweepBox& s : sweep) {
    addLabel(Caption(canvas, QString("lbl%1Caption").arg(QString(s.name).mid(3)), s.caption,
                     TwipsRect(left, kSweepTop, 1080, kDetectorRow)));
    *s.box = rafton::platform::InputBox(canvas, s.name, s.tip, TwipsRect(left + 1140, kSweepTop, 840, kDetectorRow));
    left += 2220;
  }
  // The unit a little after the step box, not against it.
  addLabel(Caption(canvas, "Label3", "dBm", TwipsRect(left - 180, kSweepTop, 600, kDetectorRow), Qt::AlignLeft | Qt::AlignVCenter));

  // Calculate and the results.
  addLabel(StepLabel(canvas, "Label15", "3.", TwipsRect(kDetectorMargin, kCalcTop, 300, 420)));
  cmdVo = DetectorButton(canvas, "cmdVo", "Calculate  [F4]", TwipsRect(kDetectorMargin + 360, kCalcTop, 2100, 420));
  connect(cmdVo, &QPushButton::clicked, this, [this] { CalcDetector(); });

  struct ResultRow {
    QLabel** value;
    const char* name;
    const char* captionName;
    QString caption;
    const char* unitName;
    QString unit;
    int column;
    int line;
  };
  const ResultRow results[] = {
      {&lblLambda, "lblLambda", "Label20", QString::fromUtf8("\u039B ="), "Label5", "1/V", 0, 0},
      {&lblIsat, "lblIsat", "Label18", "Is =", "lblIsUnits", "[uA]", 1, 0},
      {&lblVout0, "lblVout0", "Label19", "Vo(0) =", "Label2", "V", 0, 1},
      {&lblRv, "lblRv", "Label4", "Rv =", "Label8", kDetectorOhm, 1, 1},
  };
  for (const ResultRow& r : results) {
    const int x = kDetectorMargin + r.column * 4200;
    const int y = kDetectorResultsTop + r.line * 420;
    addLabel(Caption(canvas, r.captionName, r.caption, TwipsRect(x, y, 900, kDetectorRow)));
    *r.value = rafton::platform::Readout(canvas, r.name, TwipsRect(x + 960, y, 1800, kDetectorRow));
    QLabel* unit = Caption(canvas, r.unitName, r.unit, TwipsRect(x + 2820, y, 600, kDetectorRow), Qt::AlignLeft | Qt::AlignVCenter);
    // The comparison is between addresses of members, so it picks out the Is row whatever its text
    // says. The label is kept because LoadWindow rewrites its unit.
    if (r.value == &lblIsat) lblIsUnits = unit;
    addLabel(unit);
  }
  if (large) {
    const int y = kDetectorResultsTop + 2 * 420;
    addLabel(Caption(canvas, "Label1", "Rg =", TwipsRect(kDetectorMargin, y, 900, kDetectorRow)));
    lblRg = rafton::platform::Readout(canvas, "lblRg", TwipsRect(kDetectorMargin + 960, y, 1800, kDetectorRow));
    addLabel(Caption(canvas, "Label34", kDetectorOhm, TwipsRect(kDetectorMargin + 2820, y, 600, kDetectorRow), Qt::AlignLeft | Qt::AlignVCenter));
  }

  // The charts' commands; the charts themselves take the place of the
  // picture and the inputs while they are shown.
  addLabel(StepLabel(canvas, "Label17", "4.", TwipsRect(kDetectorMargin, kPlotTop, 300, 420)));
  cmdPlotVout = DetectorButton(canvas, "cmdPlotVout", "Plot &Vout vs. Pin", TwipsRect(kDetectorMargin + 360, kPlotTop, 2100, 420));
  cmdPlotGamma = DetectorButton(canvas, "cmdPlotGamma", "Plot &Gamma vs. Pin", TwipsRect(kDetectorMargin + 2580, kPlotTop, 2100, 420));
  // Made without a caption because the text depends on the chart that is up: PlotChart and
  // TogglePlot set it, and TogglePlot reads it back to find out which chart to draw next.
  cmdPlotToggle = DetectorButton(canvas, "cmdPlotToggle", QString(), TwipsRect(6885, 120, 1965, 360));
  cmdReturnFromPlot = DetectorButton(canvas, "cmdReturnFromPlot", "Clo&se Plot", TwipsRect(9000, 120, 1095, 360));
  // One plot widget serves both chart kinds; DrawChart draws into it again each time instead of
  // creating another.
  chartVout = new QCustomPlot(canvas);
  chartVout->setObjectName("chartVout");
  connect(cmdPlotVout, &QPushButton::clicked, this, [this] { PlotChart(rafton::devices::DetectorChartKind::OutputVoltage); });
  connect(cmdPlotGamma, &QPushButton::clicked, this, [this] { PlotChart(rafton::devices::DetectorChartKind::Sensitivity); });
  connect(cmdPlotToggle, &QPushButton::clicked, this, [this] { TogglePlot(); });
  connect(cmdReturnFromPlot, &QPushButton::clicked, this, [this] { ClosePlot(); });

  // The result list.
  fpListVout = new QTreeWidget(canvas);
  fpListVout->setObjectName("fpListVout");
  fpListVout->setColumnCount(3);
  // Each heading on two lines, its unit on the second: wrapping by itself
  // would split "mV/uW" at the slash.
  fpListVout->setHeaderLabels({"Input Power\n(dBm)", "Output Voltage\n(V)", "Sensitivity\n(mV/uW)"});
  fpListVout->setRootIsDecorated(false);
  // Tells Qt that rows are equally high, so it need not measure each of them, which matters for a
  // sweep with very many steps.
  fpListVout->setUniformRowHeights(true);
  fpListVout->setAlternatingRowColors(true);
  fpListVout->setSelectionMode(QAbstractItemView::SingleSelection);
  fpListVout->header()->setSectionResizeMode(QHeaderView::Stretch);
  // Two lines of heading; a narrow column still wraps a line at its spaces.
  fpListVout->header()->setDefaultAlignment(Qt::Alignment::fromInt(int(Qt::AlignCenter) | Qt::TextWordWrap));
  // Room for two lines of text plus 10 pixels of padding: with a line spacing of 16 the heading is
  // 42 pixels high.
  fpListVout->header()->setFixedHeight(2 * fpListVout->header()->fontMetrics().lineSpacing() + 10);
  QPalette listPalette = fpListVout->palette();
  listPalette.setColor(QPalette::AlternateBase, variant_.listBackColor);
  fpListVout->setPalette(listPalette);
  // The headings in the program's own face, by its name: a generic family
  // would be whatever fontconfig's aliases make of it on the machine.
  fpListVout->setStyleSheet(QString("QTreeWidget#fpListVout { border: 1px solid %1; background: white; "
                                    "alternate-background-color: %2; font-family: \"DejaVu Sans Mono\", monospace; }"
                                    "QHeaderView::section { background: %1; border: 0; border-right: 1px solid white; "
                                    "padding: 3px; font-family: \"%3\"; }")
                                .arg(kListGrey.name(), variant_.listBackColor.name(),
                                     rafton::platform::ProgramFontFamily()));
  // Only the position lasts: ShowRun resizes the list to the size that comes with each run and
  // leaves its top left corner here.
  fpListVout->setGeometry(TwipsRect(kDetectorListLeft, kDetectorPictureTop - 150, 5250, 2600));

  BuildReturnButton(canvas);

  // Tab runs from the circuit values to the diode, the sweep and Calculate;
  // the window opens in the Z0 box.
  QList<QWidget*> chain = {txtZ0};
  if (txtRm) chain << txtRm;
  chain << txtRl << txtTempC << txtIo << txtIso << txtRs << txtEg << txtIdeality << txtPinStart << txtPinStop
        << txtPinStep << cmdVo;
  // setTabOrder links just two widgets at a time, so the pairs have to be joined in order from the
  // front of the chain. Rm is in the chain only where its box exists.
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  setFocusProxy(txtZ0);

  BuildStatusBarAndBanner();

  // Typing into a box clears the mark a failed check left on it.
  for (QLineEdit* box : {txtEg, txtIdeality, txtIo, txtIso, txtPinStart, txtPinStep, txtPinStop, txtRl, txtRs,
                         txtTempC, txtZ0}) {
    rafton::platform::WhitenOnChange(box);
  }
  if (txtRm) rafton::platform::WhitenOnChange(txtRm);
}

// The commands here call the same methods as the buttons, and unlike the plot buttons they are not
// hidden while a chart is shown. CalcDetector and PlotChart must therefore cope with a chart that
// is already up.
void DetectorWindow::BuildMenus() {
  AddFileMenu();
  QMenu* calculate = menuBar()->addMenu("&Calculate");
  calculate->setObjectName("mnuCalculate");
  // F4 is the window's own key; the item only shows it.
  calculate->addAction("Calculate &Output parameters\tF4", this, [this] { CalcDetector(); })
      ->setObjectName("mnuCalculateVout");
  calculate->addAction("Plot &Vout vs. Pin", this, [this] { PlotChart(rafton::devices::DetectorChartKind::OutputVoltage); })
      ->setObjectName("mnuCalculatePlotVout");
  calculate->addAction("Plot &Sensitivity vs. Pin", this, [this] { PlotChart(rafton::devices::DetectorChartKind::Sensitivity); })
      ->setObjectName("mnuCalculatePlotGamma");
  const bool large = variant_.input == rafton::devices::DetectorInput::MatchingResistor;
  AddOptionsMenu(large);
  AddHelpMenu(large ? "menHelpLargeSigDet" : "menHelpSmallSigDet", variant_.helpItemCaption, variant_.helpContextId);
}

// ---------------------------------------------------------------- load

void DetectorWindow::LoadWindow(const QList<QPair<QLineEdit*, double>>& defaults) {
  // Runs once, from the derived constructor, when the base has already built the boxes that the
  // defaults point to. A null box in the list would crash the loop below.
  HelpContextID = variant_.helpContextId;
  InitWebBanner();
  cmdPlotToggle->hide();
  cmdReturnFromPlot->hide();
  chartVout->hide();
  PlaceReturnButton();
  InitStatusPanels({2, 2});
  fpListVout->hide();
  // The old setting has to be saved before it is overwritten, since the destructor puts it back. A
  // second call to this method would save true and lose the setting the other windows had.
  quietBefore_ = rafton::QuietMathErrors;
  rafton::QuietMathErrors = true;
  rafton::MathErrorFlag = false;
  // Replaces the bracketed units of the design. The texts for Io and Iso are more than decoration:
  // ReadBoxes passes them to the calculation as the units of those two inputs.
  for (QLabel* units : {lblIoUnits, lblIsoUnits, lblIsUnits}) units->setText("uA");
  // The numbers are written with the program's decimal separator, the same one ReadBoxes hands to
  // the calculation along with the texts.
  for (const auto& [box, value] : defaults) box->setText(ToQString(rafton::GeneralText(value, rafton::DecimalSep)));
  StartBannerTimer();
}

// Puts a finished status on the window: the sounds first, then the three panels and the banner. It
// decides nothing itself; what appears comes from the status alone.
void DetectorWindow::ShowStatus(const DetectorStatus& status) {
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  auto show = [this](StatusPanel* panel, const rafton::PanelShown& shown) {
    if (shown.visible) {
      ShowStatus(panel, shown.text, shown.light);
    } else {
      // Text and light are cleared as well as hidden, so nothing of an old message is left in the
      // panel.
      panel->hide();
      panel->SetText(QString());
      panel->ClearLight();
    }
  };
  show(StatusPanel1, status.panel1);
  show(StatusPanel2, status.panel2);
  show(StatusPanel3, status.panel3);
  SetBannerVisible(status.bannerVisible);
}

// Collects the texts exactly as typed; the number checks are left to the calculation, which
// reports a failed one through run.bad. On the small signal window rm keeps its default, as there
// is no box to read.
rafton::devices::DetectorTexts DetectorWindow::ReadBoxes() const {
  auto t = [](const QLineEdit* box) { return box->text().toStdString(); };
  rafton::devices::DetectorTexts texts;
  texts.tempC = t(txtTempC);
  texts.io = t(txtIo);
  texts.iso = t(txtIso);
  texts.rs = t(txtRs);
  texts.eg = t(txtEg);
  texts.ideality = t(txtIdeality);
  texts.z0 = t(txtZ0);
  texts.rl = t(txtRl);
  texts.pinStart = t(txtPinStart);
  texts.pinStop = t(txtPinStop);
  texts.pinStep = t(txtPinStep);
  if (txtRm) texts.rm = t(txtRm);
  texts.ioUnit = lblIoUnits->text().toStdString();
  texts.isoUnit = lblIsoUnits->text().toStdString();
  texts.decimalSep = rafton::DecimalSep;
  return texts;
}

// A run can end in three ways. With bad set, the box is flagged and nothing else is touched, so
// earlier results stay on display. With shown set, the results and the list are replaced. A
// status, if there is one, is shown whether or not there were results.
void DetectorWindow::ShowRun(const DetectorRun& run) {
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::devices::DetectorBoxes(), *run.bad);
    return;
  }
  if (run.shown) {
    lblIsat->setText(ToQString(run.lblIsat));
    lblLambda->setText(ToQString(run.lblLambda));
    lblVout0->setText(ToQString(run.lblVout0));
    lblRv->setText(ToQString(run.lblRv));
    if (lblRg) lblRg->setText(ToQString(run.lblRg));
    // Repainting is held back while the list is emptied and refilled, and must be switched on
    // again afterwards or the list would stay frozen.
    fpListVout->setUpdatesEnabled(false);
    fpListVout->clear();
    fpListVout->resize(TwipsToPixels(run.listSize.width), TwipsToPixels(run.listSize.height));
    // Every row copies one right-aligned item: the copies share its
    // alignment instead of setting it on each cell of tens of thousands.
    QTreeWidgetItem aligned;
    for (int c = 0; c < 3; ++c) aligned.setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(run.rows.size()));
    for (const std::array<std::string, 3>& row : run.rows) {
      auto* item = new QTreeWidgetItem(aligned);
      for (int c = 0; c < 3; ++c) item->setText(c, ToQString(row[static_cast<std::size_t>(c)]));
      items << item;
    }
    // The tree takes ownership of the items here, and clear() deletes them on the next run. Adding
    // them in one call spares an insertion for each row.
    fpListVout->addTopLevelItems(items);
    fpListVout->setUpdatesEnabled(true);
    // A chart that is up stays up with the sweep it was drawn from; the new
    // list shows when the chart closes.
    if (!ChartShown()) {
      // The list was hidden when the window loaded, so the first successful run is what brings it
      // up.
      fpListVout->show();
      fpListVout->setFocus(Qt::OtherFocusReason);
    }
  }
  if (run.status) ShowStatus(*run.status);
}

// Wraps the calculation of either window, given as a function because each calls its own library
// routine. The watch is made before calculate runs and read straight after it. mathErrorText_ is
// overwritten even when the text is empty, so an earlier failure does not linger for
// UpdateStatusPanels.
void DetectorWindow::ShowCalculation(const std::function<DetectorRun()>& calculate) {
  // The library's error state belongs to this calculation alone.
  rafton::MathErrorFlag = false;
  rafton::BeginCalculation();
  const rafton::FailureWatch watch;
  const DetectorRun run = calculate();
  mathErrorText_ = watch.ErrorText();
  ShowRun(run);
}

// ---------------------------------------------------------------- controls

QList<QWidget*> DetectorWindow::CalcControls() const {
  // Image1 and fraDiodeParam have no member pointer and are found by object name. A name that no
  // longer matches BuildDesign gives null, and hiding or showing it would crash. The diode boxes
  // are not listed because they are children of the frame and vanish with it.
  QList<QWidget*> controls = {cmdVo, findChild<QWidget*>("Image1"), cmdReturnMainMenu,
                              findChild<QWidget*>("fraDiodeParam"), fpListVout, lblLambda, lblIsat, lblVout0, lblRv,
                              txtRl, txtPinStart, txtPinStop, txtPinStep, txtZ0};
  if (txtRm) controls << txtRm << lblRg;
  controls << calcLabels_;
  return controls;
}

void DetectorWindow::HideCalcControls() {
  for (QWidget* control : CalcControls()) control->hide();
}

// Also shows the result list, so a list that ShowRun filled while a chart was up appears now.
void DetectorWindow::ShowCalcControls() {
  cmdPlotVout->show();
  cmdPlotGamma->show();
  cmdReturnFromPlot->hide();
  for (QWidget* control : CalcControls()) control->show();
}

// ---------------------------------------------------------------- charts

bool DetectorWindow::ChartShown() const { return chartVout->isVisibleTo(this); }

// Also passed to the calculations as a callback, so that they choose when the busy message
// appears. repaint() draws the bar at once; an ordinary update would wait for the event loop,
// which gets no turn until the work is done.
void DetectorWindow::ShowBusyStatus() {
  ShowStatus(StatusPanel1, rafton::devices::kDetectorBusy, "blu");
  for (StatusPanel* panel : {StatusPanel2, StatusPanel3}) {
    panel->hide();
    panel->SetText(QString());
  }
  sbrInfo->repaint();
}

rafton::devices::DetectorChart DetectorWindow::ChartOfSweep(rafton::devices::DetectorChartKind kind) const {
  return rafton::devices::BuildDetectorChart(kind, {}, {});
}

// The overrides clear their own Fields and then call this one for the shared flag.
void DetectorWindow::ClearChartFlags() { rafton::MathErrorFlag = false; }

void DetectorWindow::ShowChartStatus(const rafton::devices::DetectorChart&) {}

// Here mathErrorText_ changes only if drawing produced an error text, unlike in ShowCalculation.
// It has to be settled before ShowChartStatus, which passes it on to the status panels.
rafton::devices::DetectorChart DetectorWindow::DrawChart(rafton::devices::DetectorChartKind kind) {
  const rafton::FailureWatch watch;
  rafton::devices::DetectorChart chart = ChartOfSweep(kind);
  DrawDetectorChart(chartVout, chart);
  chartVout->show();
  if (!watch.ErrorText().empty()) mathErrorText_ = watch.ErrorText();
  return chart;
}

// The check for valid results comes before the busy status and the hiding, so a refused plot
// leaves panels and controls as they were; only the flags have been cleared by then.
void DetectorWindow::PlotChart(rafton::devices::DetectorChartKind kind) {
  ClearChartFlags();
  if (!ChartResultsValid()) {
    rafton::MsgBox(rafton::devices::kNoDataToPlot);
    return;
  }
  ShowBusyStatus();
  HideCalcControls();
  // The caption is also the toggle's memory: it holds the text from which TogglePlot works out the
  // chart for the next press.
  cmdPlotToggle->setText(rafton::devices::ToggleCaption(kind));
  cmdPlotToggle->show();
  cmdPlotVout->hide();
  cmdPlotGamma->hide();
  cmdReturnFromPlot->show();
  // Focus is moved by hand because the plot button that had it may just have been hidden.
  cmdReturnFromPlot->setFocus(Qt::OtherFocusReason);
  ShowChartStatus(DrawChart(kind));
}

// Works out the next chart from the button's caption through ChartNamedBy, so the caption must be
// a text that ToggleCaption produced. The controls need no hiding here, as PlotChart has done that
// already.
void DetectorWindow::TogglePlot() {
  ClearChartFlags();
  ShowBusyStatus();
  const std::optional<rafton::devices::DetectorChartKind> kind =
      rafton::devices::ChartNamedBy(cmdPlotToggle->text().toStdString());
  if (!kind) {
    // An empty chart carries no error of its own, so this replaces the busy message without
    // drawing anything.
    ShowChartStatus({});
    return;
  }
  cmdPlotToggle->setText(rafton::devices::ToggleCaption(*kind));
  const rafton::devices::DetectorChart chart = DrawChart(*kind);
  cmdReturnFromPlot->setFocus(Qt::OtherFocusReason);
  ShowChartStatus(chart);
}

// Returns to the inputs without calculating again: boxes, results and list come back as they
// stand, and the status panels stay hidden until the next calculation or chart.
void DetectorWindow::ClosePlot() {
  ClearChartFlags();
  HideStatusPanels();
  ShowCalcControls();
  cmdPlotToggle->hide();
  cmdReturnFromPlot->hide();
  cmdPlotVout->show();
  cmdPlotGamma->show();
  chartVout->hide();
}

// ---------------------------------------------------------------- small signal

frmSmallSigDet::frmSmallSigDet(QWidget* parent)
    : DetectorWindow({"frmSmallSigDet", "Small Signal Detector", "Small Signal Detector &Help", 55,
                      QColor(245, 240, 255), QColor(245, 240, 255), rafton::devices::DetectorInput::Choke},
                     parent) {
  // txtRm is null in this window and must not be added to these defaults.
  LoadWindow({{txtTempC, 25}, {txtIo, 0}, {txtIso, 0.06}, {txtRs, 6}, {txtEg, 0.35}, {txtIdeality, 1.15},
              {txtPinStart, -50}, {txtPinStop, 0}, {txtPinStep, 2}, {txtZ0, 50}, {txtRl, 100000}});
}

// Fields outlives the call: the sweep arrays the calculation leaves in it are what ChartOfSweep
// plots later. The boxes are read inside the function, after ShowCalculation has reset the error
// state.
void frmSmallSigDet::CalcDetector() {
  ShowCalculation([this] { return rafton::devices::RunDetectorCalc(ReadBoxes(), Fields, [this] { ShowBusyStatus(); }); });
}

void frmSmallSigDet::UpdateStatusPanels() {
  ShowStatus(rafton::devices::UpdateStatusPanels(Fields, rafton::MathErrorFlag, mathErrorText_));
}

// Both kinds share the Pin axis and differ only in the second array. Since the data comes from
// Fields, editing a box changes no chart until the next calculation.
rafton::devices::DetectorChart frmSmallSigDet::ChartOfSweep(rafton::devices::DetectorChartKind kind) const {
  const bool vout = kind == rafton::devices::DetectorChartKind::OutputVoltage;
  return rafton::devices::BuildDetectorChart(kind, Fields.SweepPin, vout ? Fields.SweepVout : Fields.SweepSens);
}

// Resets the flags but leaves the texts; ShowChartStatus then overwrites ErrorText with the
// chart's own.
void frmSmallSigDet::ClearChartFlags() {
  Fields.ErrorFlag = false;
  Fields.WarningFlag = false;
  DetectorWindow::ClearChartFlags();
}

// The chart's error goes through Fields, so a failed chart is reported by the same status code as
// a failed calculation.
void frmSmallSigDet::ShowChartStatus(const rafton::devices::DetectorChart& chart) {
  Fields.ErrorFlag = chart.errorFlag;
  Fields.ErrorText = chart.errorText;
  UpdateStatusPanels();
}

// ---------------------------------------------------------------- large signal

frmLargeSigDet::frmLargeSigDet(QWidget* parent)
    : DetectorWindow({"frmLargeSigDet", "Large Signal Detector", "Large Signal Detector &Help", 54,
                      QColor(245, 245, 245), QColor(216, 255, 210), rafton::devices::DetectorInput::MatchingResistor},
                     parent) {
  // This window's defaults include Rm, which is possible because its variant makes BuildDesign
  // create that box.
  LoadWindow({{txtTempC, 25}, {txtIo, 500}, {txtIso, 0.03}, {txtRs, 9}, {txtEg, 0.69}, {txtIdeality, 1.08},
              {txtPinStart, -20}, {txtPinStop, 30}, {txtPinStep, 5}, {txtZ0, 50}, {txtRm, 68}, {txtRl, 5000}});
}

void frmLargeSigDet::CalcDetector() {
  ShowCalculation([this] { return rafton::devices::RunLargeSignalCalc(ReadBoxes(), Fields, [this] { ShowBusyStatus(); }); });
}

void frmLargeSigDet::UpdateStatusPanels() {
  ShowStatus(rafton::devices::UpdateStatusPanels(Fields, rafton::MathErrorFlag, mathErrorText_));
}

// Unlike the small signal version, it reads PinW, VoutV and SensMvUw and passes
// kLargeSignalVoutAxis, whichever chart is asked for.
rafton::devices::DetectorChart frmLargeSigDet::ChartOfSweep(rafton::devices::DetectorChartKind kind) const {
  const bool vout = kind == rafton::devices::DetectorChartKind::OutputVoltage;
  return rafton::devices::BuildDetectorChart(kind, Fields.PinW, vout ? Fields.VoutV : Fields.SensMvUw,
                                             rafton::devices::kLargeSignalVoutAxis);
}

// A chart reports only its own failures: the texts of an earlier calculation
// or chart are gone with the flags.
void frmLargeSigDet::ClearChartFlags() {
  Fields.ErrorFlag = false;
  Fields.WarningFlag = false;
  Fields.ErrorText.clear();
  Fields.WarningText.clear();
  mathErrorText_.clear();
  // The base clears the library's MathErrorFlag, which UpdateStatusPanels reads as well; without
  // this call an old math error could be reported against the new chart.
  DetectorWindow::ClearChartFlags();
}

void frmLargeSigDet::ShowChartStatus(const rafton::devices::DetectorChart& chart) {
  Fields.ErrorFlag = chart.errorFlag;
  Fields.ErrorText = chart.errorText;
  UpdateStatusPanels();
}

/*
 * Runs a calculator window that turns an RF amplifier's supplies, signal powers, pulse timing and
 * thermal data into efficiencies and a junction temperature. The constructor creates the widgets
 * and menus, then loads units and defaults. A calculation starts from F4, the button or the menu,
 * reads the boxes as text and hands them to RunEfficiencyCalc with the chosen mode. The result
 * either names a bad box, which is marked, or carries texts and a status for the labels, panels
 * and banner. The time unit list works through its own signals and affects the unit labels, not
 * the numbers that are calculated.
 */
#include "devices/frm_amp_efficiency.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "devices/ui_amp_efficiency_pictures.h"
#include "library/number_text.h"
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

using rafton::devices::AmplifierLayout;
using rafton::devices::EffBox;
using rafton::devices::EffMode;
using rafton::devices::EffRun;
using rafton::devices::EffStatus;
using rafton::platform::Caption;
using rafton::platform::ComboList;
using rafton::platform::Group;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::Readout;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;

namespace {

constexpr int kEfficiencyHelpContextId = 56;
const QColor kEfficiencyWindowColor(229, 236, 239);

// The layout, in twips of the client area below the menu bar.
constexpr int kEfficiencyMargin = 360;
constexpr int kEfficiencyRow = 315;
constexpr int kEfficiencyPitch = 420;

// Left column: the mode, then the amplifier with its supplies and powers.
constexpr int kEfficiencyLeftWidth = 6840;
constexpr int kModeTop = 720;
constexpr int kModeHeight = 1200;
// The tops build on each other, so a change to one height moves what stands below it: 720 + 1200 +
// 120 puts the amplifier group at 2040 and its supply rows at 2400 and 2820.
constexpr int kAmpGroupTop = kModeTop + kModeHeight + 120;
constexpr int kAmpGroupHeight = 4800;
constexpr int kSupplyRow1 = kAmpGroupTop + 360;
constexpr int kSupplyRow2 = kSupplyRow1 + kEfficiencyPitch;
constexpr int kSupplyBlockWidth = 3600;
constexpr int kAmpPictureLeft = kEfficiencyMargin + 120;
constexpr int kAmpPictureTop = kSupplyRow2 + kEfficiencyRow + 120;
constexpr int kAmpPictureWidth = kEfficiencyLeftWidth - 240;
// The height is what remains of the group under the supply rows, less a gap of 120: 2040 + 4800 -
// 120 - 3255 = 3465. Taller supply rows shrink the picture instead of pushing it out of the frame.
constexpr int kAmpPictureHeight = kAmpGroupTop + kAmpGroupHeight - 120 - kAmpPictureTop;

// Right column: the pulse, the thermal data and the results.
constexpr int kEfficiencyRightLeft = kEfficiencyMargin + kEfficiencyLeftWidth + 240;
constexpr int kEfficiencyRightWidth = 6000;
constexpr int kPulseTop = kModeTop;
constexpr int kPulseHeight = 2880;
constexpr int kThermalTop = kPulseTop + kPulseHeight + 120;
constexpr int kThermalHeight = 960;
constexpr int kEfficiencyResultsTop = kThermalTop + kThermalHeight + 120;
// Worked back from the amplifier group's lower edge so that both columns end level: 2040 + 4800 -
// 4800 leaves 2040 twips. The three result rows need 390 + 2 * 420 + 315 = 1545 of them.
constexpr int kResultsHeight = kAmpGroupTop + kAmpGroupHeight - kEfficiencyResultsTop;
constexpr int kBottomRow = kAmpGroupTop + kAmpGroupHeight + 180;

// The rules find labels by the readout property and by object name, so renaming lblTitle would
// lose the title its colour without any error.
QString EfficiencyStyle() {
  const rafton::platform::GroupFrameStyle groups{.border = "#a9bac4", .back = "#f6f9fa", .titleInk = "#1f3b57"};
  return rafton::platform::CanvasStyleSheet(kEfficiencyWindowColor, groups, R"(
QGroupBox QLabel, QGroupBox QRadioButton { font-weight: normal; }
QLabel[readout="true"] { background: white; border: 1px solid #9aaab4; border-radius: 2px; padding: 0 5px;
                         font-family: "DejaVu Sans Mono", monospace; color: #102a43; }
QLabel#lblTitle { color: #1f3b57; }
)");
}

// A position in the amplifier picture, as twips of the client area.
int AmpX(double fraction) { return kAmpPictureLeft + static_cast<int>(fraction * kAmpPictureWidth); }
int AmpY(double fraction) { return kAmpPictureTop + static_cast<int>(fraction * kAmpPictureHeight); }

}  // namespace

frmAmplifierEfficiency::frmAmplifierEfficiency(QWidget* parent) : CalcWindow("frmAmplifierEfficiency", parent) {
  // The lambda reaches the widgets only when the key is pressed, so it can be registered before
  // they exist.
  SetCalculateOnF4([this] { CalcEfficiency(); });
  setWindowTitle("Amplifier Efficiency");
  // Has to come before Load, which writes through the pointers set here and relies on the list's
  // signals being connected. In the reverse order those pointers would still be null.
  BuildDesign();
  BuildMenus();
  Load();
}

// ---------------------------------------------------------------- design

void frmAmplifierEfficiency::BuildDesign() {
  // Widgets created with the canvas as parent scroll with it and are deleted with it, so the raw
  // pointers in the window's fields need no delete.
  auto* canvas = new QWidget(this);
  canvas->setObjectName("canvas");
  canvas->setAutoFillBackground(true);
  canvas->setStyleSheet(EfficiencyStyle());
  SetScrollingContent(canvas);

  auto* title = Caption(canvas, "lblTitle", "Amplifier Efficiency Calculator", TwipsRect(kEfficiencyMargin, 120, 6600, 480),
                        Qt::AlignLeft | Qt::AlignVCenter);
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSize(18);
  title->setFont(titleFont);

  const QString degC = QString::fromUtf8("\u00B0C");
  // Returns the new label so that a caller can keep it where the text is set later; such callers
  // pass an empty text. Fixed units such as V or dB ignore the result.
  auto units = [canvas](const QString& name, const QString& text, int left, int top, int width = 480) {
    return Caption(canvas, name, text, TwipsRect(left, top, width, kEfficiencyRow), Qt::AlignLeft | Qt::AlignVCenter);
  };

  // The calculation mode.
  auto* mode = Group(canvas, "fraCalcMode", "Calculation Mode:", TwipsRect(kEfficiencyMargin, kModeTop, kEfficiencyLeftWidth, kModeHeight));
  const char* modeCaptions[] = {"Enter Po and Pi, calc Gain", "Enter Po and Gain, calc Pi",
                                "Enter Pi and Gain, calc Po"};
  // The buttons are children of the group, so their positions count from its corner and Qt keeps
  // just one of them checked. The third ends at 300 + 2 * 270 + 270 = 1110, inside the group's
  // 1200.
  for (int i = 0; i < 3; ++i) {
    optCalcMode[i] = new QRadioButton(modeCaptions[i], mode);
    optCalcMode[i]->setObjectName(QString("optCalcMode(%1)").arg(i));
    optCalcMode[i]->setGeometry(TwipsRect(240, 300 + i * 270, 3600, 270));
  }
  // This choice fits the defaults in Load, which fill Po and Pi and leave the gain empty.
  optCalcMode[0]->setChecked(true);

  // The amplifier: supplies above, the input power left, the output power
  // right and the gain below.
  Group(canvas, "fraAmplifier", "Amplifier", TwipsRect(kEfficiencyMargin, kAmpGroupTop, kEfficiencyLeftWidth, kAmpGroupHeight));
  // The group's frame is created before the picture and the boxes because all are children of the
  // canvas and Qt draws later siblings on top. Created afterwards, the frame would cover them.
  auto* picture = new PaintedPicture("imgAmplifier", canvas);
  picture->setGeometry(TwipsRect(kAmpPictureLeft, kAmpPictureTop, kAmpPictureWidth, kAmpPictureHeight));
  picture->paint = [](QPainter& p, const QRectF& area) { rafton::devices::PaintAmplifier(p, area); };

  // Each row holds the addresses of the window's own pointers, so the loop can create a widget and
  // store it in the right field.
  struct Supply {
    const char* caption;
    QLineEdit** v;
    QLineEdit** i;
    QLabel** iUnits;
    const char* suffix;
    const char* vTip;
    const char* iTip;
  };
  const Supply supplies[] = {
      {"V1 =", &txtV1, &txtI1, &lblI1Units, "1", "Enter voltage for primary supply", "Enter current for primary supply"},
      {"V2 =", &txtV2, &txtI2, &lblI2Units, "2", "Enter voltage for 2nd supply (optional)",
       "Enter current for 2nd supply (optional)"},
  };
  for (int s = 0; s < 2; ++s) {
    const Supply& sup = supplies[s];
    // Block 0 starts at 540 and block 1 at 540 + 3600 = 4140. The caption stands at 2610, halfway
    // between the rows at 2400 and 2820, beside the brace that spans both.
    const int left = kEfficiencyMargin + 180 + s * kSupplyBlockWidth;
    const QString n = sup.suffix;
    Caption(canvas, "lblV" + n + "Caption", sup.caption,
            TwipsRect(left, (kSupplyRow1 + kSupplyRow2) / 2, 600, kEfficiencyRow));
    auto* brace = new PaintedPicture("imgBrace" + n, canvas);
    brace->setGeometry(TwipsRect(left + 630, kSupplyRow1, 210, kSupplyRow2 + kEfficiencyRow - kSupplyRow1));
    brace->paint = [](QPainter& p, const QRectF& area) { rafton::devices::PaintBrace(p, area); };
    *sup.v = InputBox(canvas, "txtV" + n, sup.vTip, TwipsRect(left + 900, kSupplyRow1, 960, kEfficiencyRow));
    // Named lblV1VoltUnits for the first supply because lblV1Units is the unit label of the Pv1
    // result.
    units("lblV" + n + "VoltUnits", "V", left + 1920, kSupplyRow1);
    *sup.i = InputBox(canvas, "txtI" + n, sup.iTip, TwipsRect(left + 900, kSupplyRow2, 960, kEfficiencyRow));
    *sup.iUnits = units("lblI" + n + "Units", QString(), left + 1920, kSupplyRow2);
  }

  // The signal boxes stand above the arrows they belong to.
  const int signalTop = AmpY(AmplifierLayout::kSignalY) - kEfficiencyRow - 90;
  const int pinLeft = AmpX(AmplifierLayout::kInputLeft);
  Caption(canvas, "lblPinCaption", "Pi =", TwipsRect(pinLeft, signalTop, 480, kEfficiencyRow));
  txtPin = InputBox(canvas, "txtPin", "Enter input power (peak or CW)", TwipsRect(pinLeft + 540, signalTop, 840, kEfficiencyRow));
  lblPinUnits = units("lblPinUnits", QString(), pinLeft + 1440, signalTop);
  const int poutLeft = AmpX(AmplifierLayout::kBodyRight) + 120;
  Caption(canvas, "lblPoutCaption", "Po =", TwipsRect(poutLeft, signalTop, 480, kEfficiencyRow));
  txtPout =
      InputBox(canvas, "txtPout", "Enter output power (peak or CW)", TwipsRect(poutLeft + 540, signalTop, 840, kEfficiencyRow));
  lblPoutUnits = units("lblPoutUnits", QString(), poutLeft + 1440, signalTop);
  // 0.74 of the picture's height is 2564 twips, so the gain row stands at 3255 + 2564 = 5819 and
  // ends at 6134, inside the picture's lower edge of 6720.
  const int gainTop = AmpY(0.74);
  const int gainLeft = AmpX(AmplifierLayout::kResistorX) + 300;
  Caption(canvas, "lblGainCaption", "Gain =", TwipsRect(gainLeft, gainTop, 660, kEfficiencyRow));
  txtGain = InputBox(canvas, "txtGain", "Enter amplifier gain", TwipsRect(gainLeft + 720, gainTop, 840, kEfficiencyRow));
  units("lblGainUnits", "dB", gainLeft + 1620, gainTop);

  // The pulse.
  Group(canvas, "fraPulse", "Pulse", TwipsRect(kEfficiencyRightLeft, kPulseTop, kEfficiencyRightWidth, kPulseHeight));
  Caption(canvas, "lblInputSignal", "Input Signal:", TwipsRect(kEfficiencyRightLeft + 180, kPulseTop + 300, 1800, kEfficiencyRow),
          Qt::AlignLeft | Qt::AlignVCenter);
  auto* pulse = new PaintedPicture("imgPulse", canvas);
  pulse->setGeometry(TwipsRect(kEfficiencyRightLeft + 180, kPulseTop + 600, 3480, 1500));
  pulse->paint = [](QPainter& p, const QRectF& area) { rafton::devices::PaintPulseTrain(p, area); };
  const int pulseLeft = kEfficiencyRightLeft + 3780;
  // The rows beside the drawing stand at 1320, 1740 and 2160. The time unit row is placed from the
  // group's lower edge instead, at 3105, so a taller group moves it down.
  const int pulseRow0 = kPulseTop + 600;
  Caption(canvas, "lblPeriodCaption", "T =", TwipsRect(pulseLeft, pulseRow0, 480, kEfficiencyRow));
  txtPulsePeriod = InputBox(canvas, "txtPulsePeriod", "For pulse operation, enter pulse period; for CW, make equal to width",
                            TwipsRect(pulseLeft + 540, pulseRow0, 900, kEfficiencyRow));
  lblPeriodUnits = units("lblPeriodUnits", QString(), pulseLeft + 1500, pulseRow0);
  Caption(canvas, "lblPulseWidthCaption", QString::fromUtf8("\u03C4 ="),
          TwipsRect(pulseLeft, pulseRow0 + kEfficiencyPitch, 480, kEfficiencyRow));
  txtPulseWidth = InputBox(canvas, "txtPulseWidth", "For pulse operation, enter pulse width; for CW, make equal to period",
                           TwipsRect(pulseLeft + 540, pulseRow0 + kEfficiencyPitch, 900, kEfficiencyRow));
  lblPulseWidthUnits = units("lblPulseWidthUnits", QString(), pulseLeft + 1500, pulseRow0 + kEfficiencyPitch);
  Caption(canvas, "lblDutyCycleCaption", "DC =", TwipsRect(pulseLeft, pulseRow0 + 2 * kEfficiencyPitch, 480, kEfficiencyRow));
  lblDutyCycle = Readout(canvas, "lblDutyCycle", TwipsRect(pulseLeft + 540, pulseRow0 + 2 * kEfficiencyPitch, 1080, kEfficiencyRow));
  units("lblDutyCycleUnits", "%", pulseLeft + 1680, pulseRow0 + 2 * kEfficiencyPitch, 300);
  const int unitsRow = kPulseTop + kPulseHeight - kEfficiencyRow - 180;
  Caption(canvas, "lblTimeUnitsCaption", "Time units for pulse:", TwipsRect(kEfficiencyRightLeft + 180, unitsRow, 1860, kEfficiencyRow),
          Qt::AlignLeft | Qt::AlignVCenter);
  cbofpTimeUnits = new ComboList(canvas);
  cbofpTimeUnits->setObjectName("cbofpTimeUnits");
  cbofpTimeUnits->setGeometry(TwipsRect(kEfficiencyRightLeft + 2100, unitsRow, 2100, kEfficiencyRow));

  // The thermal data.
  Group(canvas, "fraThermal", "Thermal", TwipsRect(kEfficiencyRightLeft, kThermalTop, kEfficiencyRightWidth, kThermalHeight));
  const int thermalRow = kThermalTop + 390;
  // x moves along the row, one step per quantity. The last unit label ends at 11520 + 1160 + 360 =
  // 13040, which leaves 400 twips to the group's right edge at 13440.
  int x = kEfficiencyRightLeft + 120;
  Caption(canvas, "lblThetaCaption", QString::fromUtf8("\u03B8<sub>j-c</sub> ="), TwipsRect(x, thermalRow, 660, kEfficiencyRow));
  txtTheta = InputBox(canvas, "txtTheta", "Enter device thermal resistance", TwipsRect(x + 700, thermalRow, 660, kEfficiencyRow));
  units("lblThetaUnits", QString::fromUtf8("\u00B0C/W"), x + 1400, thermalRow, 540);
  x += 2000;
  Caption(canvas, "lblTcaseCaption", "Tc =", TwipsRect(x, thermalRow, 420, kEfficiencyRow));
  txtTcase = InputBox(canvas, "txtTcase", "Enter case temperature of device", TwipsRect(x + 460, thermalRow, 660, kEfficiencyRow));
  units("lblTcaseUnits", degC, x + 1160, thermalRow, 360);
  x += 1960;
  Caption(canvas, "lblTjnCaption", "Tj =", TwipsRect(x, thermalRow, 420, kEfficiencyRow));
  // Holds a result, not an input: Load disables the box and CalcEfficiency writes to it, hence the
  // empty tooltip.
  txtTjn = InputBox(canvas, "txtTjn", QString(), TwipsRect(x + 460, thermalRow, 660, kEfficiencyRow));
  units("lblTjnUnits", degC, x + 1160, thermalRow, 360);

  // The results.
  Group(canvas, "fraResults", "Results", TwipsRect(kEfficiencyRightLeft, kEfficiencyResultsTop, kEfficiencyRightWidth, kResultsHeight));
  // unitLabel is null where the unit is a fixed %, as no field needs that label later. The other
  // rows pass an empty unit, and Load writes mW through the stored pointer.
  struct ResultRow {
    QLabel** value;
    const char* name;
    QString caption;
    QLabel** unitLabel;
    const char* unitName;
    QString unit;
  };
  const ResultRow results[] = {
      {&lblPv1, "lblPv1", "Pv1 =", &lblV1Units, "lblV1Units", QString()},
      {&lblPv2, "lblPv2", "Pv2 =", &lblV2Units, "lblV2Units", QString()},
      {&lblPdc, "lblPdc", "Pdc =", &lblPdcUnits, "lblPdcUnits", QString()},
      {&lblPdiss, "lblPdiss", "Pdiss =", &lblDissUnits, "lblDissUnits", QString()},
      {&lblSimpleEfficiency, "lblSimpleEfficiency", QString::fromUtf8("\u03B7<sub>simple</sub> ="), nullptr,
       "lblSimpleEfficiencyUnits", "%"},
      {&lblPAE, "lblPAE", QString::fromUtf8("\u03B7<sub>PAE</sub> ="), nullptr, "lblPAEUnits", "%"},
  };
  const int resultsRow0 = kEfficiencyResultsTop + 390;
  // The bound has to match the table's six rows. They fill the first column downwards, then the
  // second: i = 4, the simple efficiency, gets column 4 / 3 = 1 and row 4 % 3 = 1, so left is
  // 10500 and top 5610.
  for (int i = 0; i < 6; ++i) {
    const ResultRow& r = results[i];
    const int left = kEfficiencyRightLeft + 120 + (i / 3) * 2940;
    const int top = resultsRow0 + (i % 3) * kEfficiencyPitch;
    Caption(canvas, QString(r.name) + "Caption", r.caption, TwipsRect(left, top, 900, kEfficiencyRow));
    *r.value = Readout(canvas, r.name, TwipsRect(left + 960, top, 1260, kEfficiencyRow));
    QLabel* unit = units(r.unitName, r.unit, left + 2280, top, 540);
    if (r.unitLabel) *r.unitLabel = unit;
  }

  cmdCalculate = new QPushButton("Calculate  [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setToolTip("Calculate power and efficiencies");
  cmdCalculate->setGeometry(TwipsRect(kEfficiencyRightLeft + kEfficiencyRightWidth - 2160, kBottomRow, 2160, 420));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcEfficiency(); });

  BuildReturnButton(canvas);
  BuildStatusBarAndBanner();

  // The order of Tab: the supplies, the powers, the pulse, the thermal data.
  const QList<QWidget*> chain = {txtV1,          txtI1,         txtV2,          txtI2,    txtPin,
                                 txtGain,        txtPout,       txtPulsePeriod, txtPulseWidth,
                                 cbofpTimeUnits, txtTheta,      txtTcase,       cmdCalculate,
                                 cmdReturnMainMenu};
  // Each call links one pair, so the list's order is the order of Tab. It is built after
  // BuildReturnButton because it ends with the return button; txtTjn is left out since it is
  // disabled.
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  setFocusProxy(txtV1);

  // Typing into a box clears the mark a failed check left: the three power
  // boxes together, the two pulse boxes together, the others alone.
  const QList<QLineEdit*> powers = {txtPin, txtPout, txtGain};
  for (QLineEdit* box : powers) {
    // The list is captured by value because the handler outlives this function. textChanged also
    // fires when CalcEfficiency writes a new computed value, so that clears the marks as well.
    connect(box, &QLineEdit::textChanged, this, [powers] {
      for (QLineEdit* b : powers) rafton::platform::WhitenBoxes(b);
    });
  }
  rafton::platform::WhitenOnChange(txtPulsePeriod, txtPulseWidth);
  rafton::platform::WhitenOnChange(txtPulseWidth, txtPulsePeriod);
  for (QLineEdit* box : {txtV1, txtI1, txtV2, txtI2, txtTheta, txtTcase}) rafton::platform::WhitenOnChange(box);

  // Has to happen before Load selects the first row, or the unit labels would stay empty.
  ConnectTimeUnits();
}

void frmAmplifierEfficiency::BuildMenus() {
  AddFileMenu();
  // F4 is the window's own key (HandleWindowKey); the item only shows it, so
  // that one press calculates once.
  QMenu* calculate = menuBar()->addMenu("&Calculate");
  calculate->setObjectName("mnuCalculate");
  calculate->addAction("&Calculate Efficiency\tF4", this, [this] { CalcEfficiency(); })
      ->setObjectName("mnuCalculateEfficiency");
  QMenu* select = menuBar()->addMenu("&Select Parameters");
  select->setObjectName("mnuSelect");
  // Focus comes first so that GotFocus can store the current row before the open list lets the
  // user move to another.
  select->addAction("&Time Units", this, [this] {
          cbofpTimeUnits->setFocus(Qt::OtherFocusReason);
          cbofpTimeUnits->OpenList();
        })
      ->setObjectName("mnuSelectTimeUnits");
  AddOptionsMenu(false);
  AddHelpMenu("menHelpAmplifierEfficiency", "Amplifier Efficiency  &Help", kEfficiencyHelpContextId);
}

void frmAmplifierEfficiency::ConnectTimeUnits() {
  connect(cbofpTimeUnits, &ComboList::RowChosen, this, [this] { TakeTimeUnitRow(true); });
  // Once the list closes, the focus goes to the Calculate button, so the next key press can start
  // the calculation.
  connect(cbofpTimeUnits, &ComboList::ListClosed, this, [this] { cmdCalculate->setFocus(Qt::OtherFocusReason); });
  // Remembers the row to return to: entered on row 2 and moved to row 0, the list goes back to row
  // 2 on Escape.
  connect(cbofpTimeUnits, &ComboList::GotFocus, this, [this] { InitialIndex = cbofpTimeUnits->ListIndex(); });
  connect(cbofpTimeUnits, &ComboList::KeyPressed, this, [this](int code) {
    // 13 is Enter and 27 is Escape. Enter stores the code of the current row but leaves the
    // labels, which follow RowChosen.
    if (code == 13) {
      TakeTimeUnitRow(false);
      cbofpTimeUnits->CloseList();
    } else if (code == 27) {
      cbofpTimeUnits->SetListIndex(InitialIndex);  // a choice like any other: the labels follow
      cbofpTimeUnits->CloseList();
    }
  });
}

void frmAmplifierEfficiency::TakeTimeUnitRow(bool showInLabels) {
  // An index without a unit gives no code; the stored code and the labels then keep their former
  // values.
  const std::optional<std::string> code = rafton::devices::TimeUnitCodeAt(cbofpTimeUnits->ListIndex());
  if (!code) return;
  TimeUnitCode = ToQString(*code);
  if (!showInLabels) return;
  // One unit serves both pulse boxes. It is not among the texts ReadBoxes collects, so going from
  // microseconds to milliseconds changes what the labels say and not the duty cycle.
  lblPeriodUnits->setText(TimeUnitCode);
  lblPulseWidthUnits->setText(TimeUnitCode);
}

// ---------------------------------------------------------------- load

void frmAmplifierEfficiency::Load() {
  // The canvas gets its colour from the style sheet; the palette gives the window around it the
  // same one.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kEfficiencyWindowColor);
  setPalette(palette);
  setAutoFillBackground(true);
  HelpContextID = kEfficiencyHelpContextId;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2, 3});

  TimeUnitNames.clear();
  // TakeTimeUnitRow looks the code up by list index alone, so the rows must stay in the order of
  // TimeUnitRows. They also have to be added before a row is selected below.
  for (const auto& row : rafton::devices::TimeUnitRows()) TimeUnitNames << row.name;
  cbofpTimeUnits->SetColumnCount(1);
  cbofpTimeUnits->SetColumnWidth(0, 18);
  for (const QString& name : TimeUnitNames) cbofpTimeUnits->AddRow({name});

  // Volts times milliamps give milliwatts: 3 V at 152 mA is 456 mW. The signal powers are entered
  // in dBm, a logarithmic scale, and must not be compared directly with the mW results.
  for (QLabel* label : {lblV1Units, lblV2Units, lblPdcUnits, lblDissUnits}) label->setText("mW");
  for (QLabel* label : {lblI1Units, lblI2Units}) label->setText("mA");
  for (QLabel* label : {lblPinUnits, lblPoutUnits}) label->setText("dBm");
  txtTjn->setEnabled(false);
  cbofpTimeUnits->SetListIndex(2);  // microseconds; the labels follow the choice

  // Equal period and width mean CW, as the tooltips of the boxes say, so the window opens with an
  // unpulsed signal.
  txtPulsePeriod->setText("1");
  txtPulseWidth->setText("1");
  txtPin->setText("4");
  txtTheta->setText("175");
  txtTcase->setText("85");
  txtV1->setText("3");
  txtI1->setText("152");
  txtV2->setText("0");
  txtI2->setText("0");
  // Written with the same separator that ReadBoxes passes on, so the text can be read back; with a
  // comma the box holds 22,4. With 4 dBm in, the gain of these defaults is 18.4 dB, but nothing is
  // calculated until the user asks for it.
  txtPout->setText(QString::fromStdString(rafton::GeneralText(22.4, rafton::DecimalSep)));
  StartWebBanner();
}

// ---------------------------------------------------------------- calculation

EffMode frmAmplifierEfficiency::CalcMode() const {
  // The array index is the mode number, so the order of the buttons has to match EffModeAt: the
  // third button gives EffModeAt(2). Each index must have a mode, since the result is dereferenced
  // directly.
  for (int i = 0; i < 3; ++i) {
    if (optCalcMode[i]->isChecked()) return *rafton::devices::EffModeAt(i);
  }
  // Reached only when no button is checked.
  return EffMode::PoPiCalcGain;
}

rafton::devices::EffTexts frmAmplifierEfficiency::ReadBoxes() const {
  auto t = [](const QLineEdit* box) { return box->text().toStdString(); };
  // Values are matched by position and the box texts are all strings, so swapped entries would
  // still compile. Po comes before Pi here. The box that the mode computes is sent too, with
  // whatever text it holds.
  return {t(txtPulsePeriod), t(txtPulseWidth), t(txtV1),   t(txtI1),  t(txtV2),   t(txtI2),
          t(txtTheta),       t(txtTcase),      t(txtPout), t(txtPin), t(txtGain), rafton::DecimalSep};
}

void frmAmplifierEfficiency::CalcEfficiency() {
  // Done before the run, so that one ending at a bad box leaves no earlier warning lit.
  HideStatusPanels();
  // The junction limit is read from the shared state on each run, so a changed limit counts from
  // the next calculation.
  const EffRun run = rafton::devices::RunEfficiencyCalc(
      CalcMode(), ReadBoxes(), rafton::TjMaxTrip, Fields,
      rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep));
  // Returns before any result is written, so the figures of the last good run stay on screen
  // beside the marked box.
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::devices::EffBoxes(), *run.bad);
    return;
  }
  // An absent text leaves the label as it was instead of blanking it.
  auto write = [](QLabel* label, const std::optional<std::string>& text) {
    if (text) label->setText(ToQString(*text));
  };
  write(lblDutyCycle, run.DutyCycle);
  // Setting the text runs the box's change handling only when it differs.
  if (run.computed) {
    // With Po and Pi entered, this is the gain box. The pointer from FindBox is used directly, so
    // computedBox must be one of the boxes listed in EffBoxes.
    rafton::platform::FindBox(this, rafton::devices::EffBoxes(), run.computedBox)->setText(ToQString(*run.computed));
  }
  write(lblPv1, run.Pv1);
  write(lblPv2, run.Pv2);
  write(lblPdc, run.Pdc);
  write(lblPdiss, run.Pdiss);
  write(lblSimpleEfficiency, run.SimpleEfficiency);
  write(lblPAE, run.PAE);
  if (run.Tjn) txtTjn->setText(ToQString(*run.Tjn));
  // Without a status the panels stay as HideStatusPanels left them.
  if (run.status) ShowStatus(*run.status);
}

// Sounds are started in their listed order before the panels change. The banner is set both ways,
// so a status has to carry the right bannerVisible even when it lights no panel.
void frmAmplifierEfficiency::ShowStatus(const EffStatus& status) {
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, status.panel1);
  LightPanel(StatusPanel2, status.panel2);
  LightPanel(StatusPanel3, status.panel3);
  SetBannerVisible(status.bannerVisible);
}


/*
 * Calculates how an RF device's heat raises its case and junction above the heatsink, starting
 * from whichever of the three temperatures the user gives. The user types one temperature and
 * presses Enter in its box; eventFilter catches the key and tells CalcTemperatures which one is
 * known. The boxes go to RunThermalCalc as text, and the powers, temperatures and status are then
 * written back in that order. Fields stays with the window between runs and holds the caution,
 * warning and error flags.
 */
#include "devices/frm_device_thermal.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "devices/ui_thermal_pictures.h"
#include "library/common_services.h"
#include "library/number_text.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "library/tj_caution.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::devices::PowerRun;
using rafton::devices::ThermalBadBox;
using rafton::devices::ThermalBox;
using rafton::devices::ThermalRun;
using rafton::devices::ThermalSource;
using rafton::devices::ThermalStatus;
using rafton::platform::Caption;
using rafton::platform::Group;
using rafton::platform::PaintedPicture;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {

constexpr int kThermalHelpContextId = 57;
const QColor kThermalWindowColor(244, 244, 229);

// The layout, in twips of the client area below the menu bar.
constexpr int kThermalMargin = 360;
constexpr int kThermalLeftWidth = 5400;
constexpr int kThermalRightLeft = 6000;
constexpr int kThermalRightWidth = 7380;
constexpr int kThermalRowHeight = 315;
constexpr int kGroupsTop = 720;
constexpr int kStepsHeight = 2340;
// Positions build on each other down the left column: 720 + 2340 + 180 = 3240 for the power group,
// 3600 for its first input and 5580 for its first result. kBottom is the lower edge of both
// columns, so added rows have to fit above 7200.
constexpr int kPowerTop = kGroupsTop + kStepsHeight + 180;
constexpr int kBottom = 7200;

// Power inputs and results.
constexpr int kInputRow0 = kPowerTop + 360;
constexpr int kThermalPitch = 420;
constexpr int kInCaptionLeft = kThermalMargin + 120;
constexpr int kInCaptionWidth = 780;
constexpr int kThermalInBoxLeft = kInCaptionLeft + kInCaptionWidth + 60;
constexpr int kInBoxWidth = 1080;
constexpr int kThermalInUnitLeft = kThermalInBoxLeft + kInBoxWidth + 60;
constexpr int kResultRow0 = kInputRow0 + 4 * kThermalPitch + 300;
constexpr int kSumLeft = kThermalMargin + 120;
constexpr int kThermalResCaptionLeft = kSumLeft + 420;
constexpr int kThermalResCaptionWidth = 900;
constexpr int kThermalResValueLeft = kThermalResCaptionLeft + kThermalResCaptionWidth + 60;
constexpr int kThermalResValueWidth = 1320;
constexpr int kThermalResUnitLeft = kThermalResValueLeft + kThermalResValueWidth + 60;

// The heat path: the picture, then the temperature and theta rows beside the
// levels it draws.
constexpr int kPathPictureLeft = kThermalRightLeft + 120;
constexpr int kPathPictureTop = kGroupsTop + 300;
constexpr int kPathPictureWidth = 4500;
// Ends 120 above the group's lower edge: 7200 - 120 - 1020 = 6060.
constexpr int kPathPictureHeight = kBottom - 120 - kPathPictureTop;
constexpr int kPathCaptionLeft = kPathPictureLeft + kPathPictureWidth + 60;
constexpr int kPathCaptionWidth = 900;
constexpr int kPathBoxLeft = kPathCaptionLeft + kPathCaptionWidth + 60;
constexpr int kPathBoxWidth = 900;
constexpr int kPathUnitLeft = kPathBoxLeft + kPathBoxWidth + 60;
constexpr int kPathRow0 = kGroupsTop + 1140;  // Tj; theta jc, Tcase, theta ca and Ta follow
// The five rows start at 1860, 3060, 4260, 5460 and 6660, and the last ends at 6975. A pitch above
// 1256 would push Ta past the group's edge at 7200.
constexpr int kPathPitch = 1200;

QString ThermalStyle() {
  const rafton::platform::GroupFrameStyle groups{.border = "#c6c2a4", .back = "#fbfbf3", .titleInk = "#3d3a1e"};
  return rafton::platform::CanvasStyleSheet(kThermalWindowColor, groups, R"(
QGroupBox QLabel { font-weight: normal; }
QLabel[readout="true"] { background: white; border: 1px solid #a9a58a; border-radius: 2px; padding: 0 5px;
                         font-family: "DejaVu Sans Mono", monospace; color: #102a43; }
QLabel#lblTitle { color: #1f3b57; }
)");
}

// The centre of a heat-path row, in the picture's pixels.
double RowCentreInPicture(int rowTop) {
  return TwipsToPixels(rowTop + kThermalRowHeight / 2.0) - TwipsToPixels(kPathPictureTop);
}

}  // namespace

frmDeviceThermal::frmDeviceThermal(QWidget* parent) : CalcWindow("frmDeviceThermal", parent) {
  setWindowTitle("Device Thermal Calculator");
  // Load writes into the boxes and labels created here, so this has to run before it.
  BuildDesign();
  BuildMenus();
  Load();
}

// ---------------------------------------------------------------- design

void frmDeviceThermal::BuildDesign() {
  QWidget* canvas = BuildCanvas(kThermalWindowColor, ThermalStyle());

  auto* title = Caption(canvas, "lblTitle", "Device Thermal Calculator", TwipsRect(kThermalMargin, 120, 6000, 480),
                        Qt::AlignLeft | Qt::AlignVCenter);
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSize(18);
  title->setFont(titleFont);

  // The steps of use.
  auto* steps = Group(canvas, "fraSteps", "How to use", TwipsRect(kThermalMargin, kGroupsTop, kThermalLeftWidth, kStepsHeight));
  // These lines are placed by a layout because wrapped text has no fixed height. The stretch added
  // at the end takes up the spare space and keeps the steps together at the top.
  auto* stepRows = new QVBoxLayout(steps);
  stepRows->setContentsMargins(TwipsToPixels(180), TwipsToPixels(300), TwipsToPixels(120), TwipsToPixels(120));
  stepRows->setSpacing(2);
  const char* stepTexts[] = {
      "1.  Input supply voltage and current.",
      "2.  Input RF input and output power.",
      "3.  Input thermal resistance for device (and PCB, optional).",
      "4.  Input either of the three temperatures.",
      "5.  Press Enter (with cursor in temperature input field) to calculate remaining parameters.",
  };
  int stepIndex = 1;
  for (const char* text : stepTexts) {
    auto* step = new QLabel(text, steps);
    step->setObjectName(QString("lblStep%1").arg(stepIndex++));
    step->setWordWrap(true);
    stepRows->addWidget(step);
  }
  stepRows->addStretch();

  // Power: the inputs beside the device's picture, then the results.
  Group(canvas, "fraPower", "Power", TwipsRect(kThermalMargin, kPowerTop, kThermalLeftWidth, kBottom - kPowerTop));
  // box is the address of the window's field that receives the new widget. An added input needs a
  // row in this table and also a place in ReadBoxes, in the Tab order and in the list of boxes
  // whose marks are cleared.
  struct InputRow {
    QLineEdit** box;
    const char* name;
    const char* caption;
    const char* unitName;
    const char* unit;
    const char* toolTip;
  };
  const InputRow inputs[] = {
      {&txtVs, "txtVs", "Vin =", "lblVsUnits", "V", "Enter supply voltage"},
      {&txtIs, "txtIs", "Iin =", "lblIsUnits", "mA", "Enter supply current"},
      {&txtPin, "txtPin", "Pin =", "lblPinUnits", "dBm", "Enter RF input power"},
      {&txtPout, "txtPout", "Pout =", "lblPoutUnits", "dBm", "Enter RF output power"},
  };
  int row = 0;
  for (const InputRow& in : inputs) {
    const int top = kInputRow0 + row++ * kThermalPitch;
    // The caption's object name is made from the box's: txtVs gives lblVsCaption.
    Caption(canvas, QString(in.name).replace("txt", "lbl") + "Caption", in.caption,
            TwipsRect(kInCaptionLeft, top, kInCaptionWidth, kThermalRowHeight));
    *in.box = rafton::platform::InputBox(canvas, in.name, in.toolTip, TwipsRect(kThermalInBoxLeft, top, kInBoxWidth, kThermalRowHeight));
    Caption(canvas, in.unitName, in.unit, TwipsRect(kThermalInUnitLeft, top, 600, kThermalRowHeight), Qt::AlignLeft | Qt::AlignVCenter);
  }
  txtPin->setAlignment(Qt::AlignCenter);
  auto* image2 = new PaintedPicture("Image2", canvas);
  // Fills the space right of the unit labels, from 3120 to 120 short of the group's edge at 5760,
  // which makes it 2520 wide.
  image2->setGeometry(TwipsRect(kThermalInUnitLeft + 660, kInputRow0 - 120, kThermalMargin + kThermalLeftWidth - 120 - (kThermalInUnitLeft + 660),
                         4 * kThermalPitch + 60));
  image2->paint = [](QPainter& p, const QRectF& area) { rafton::devices::PaintDevicePowers(p, area); };

  auto* rule = new QFrame(canvas);
  rule->setObjectName("linPowerResults");
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  rule->setGeometry(TwipsRect(kThermalMargin + 120, kResultRow0 - 180, kThermalLeftWidth - 240, 30));

  struct ResultRow {
    QLabel** value;
    QLabel** units;
    const char* name;
    const char* caption;
  };
  const ResultRow results[] = {
      {&lblPdc, &lblPdcUnits, "lblPdc", "Pdc ="},
      {&lblPrf, &lblPrfUnits, "lblPrf", "Prf ="},
      {&lblPdiss, &lblPdissUnits, "lblPdiss", "Pdiss ="},
  };
  // The counter still holds 4 from the inputs. Without the reset the first result would stand at
  // 5580 + 4 * 420 = 7260, below the group.
  row = 0;
  for (const ResultRow& r : results) {
    const int top = kResultRow0 + row++ * kThermalPitch;
    Caption(canvas, QString(r.name) + "Caption", r.caption, TwipsRect(kThermalResCaptionLeft, top, kThermalResCaptionWidth, kThermalRowHeight));
    *r.value = rafton::platform::Readout(canvas, r.name, TwipsRect(kThermalResValueLeft, top, kThermalResValueWidth, kThermalRowHeight));
    *r.units = Caption(canvas, QString(r.name) + "Units", "[mW]", TwipsRect(kThermalResUnitLeft, top, 600, kThermalRowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter);
  }
  Caption(canvas, "lblPdissNote", "(Total power dissipated as heat)",
          TwipsRect(kThermalResCaptionLeft, kResultRow0 + 2 * kThermalPitch + kThermalRowHeight, 4200, 270), Qt::AlignLeft | Qt::AlignVCenter);
  // The sign starts 60 above the first result row and ends 60 below the third, 1275 twips in all,
  // so it spans Pdc, Prf and Pdiss.
  auto* sum = Caption(canvas, "lblSum", QString::fromUtf8("\u03A3"),
                      TwipsRect(kSumLeft, kResultRow0 - 60, 420, 2 * kThermalPitch + kThermalRowHeight + 120), Qt::AlignCenter);
  QFont sumFont = sum->font();
  sumFont.setPointSize(30);
  sum->setFont(sumFont);

  // The heat path.
  Group(canvas, "fraHeatPath", "Heat path", TwipsRect(kThermalRightLeft, kGroupsTop, kThermalRightWidth, kBottom - kGroupsTop));
  auto* image1 = new PaintedPicture("Image1", canvas);
  image1->setGeometry(TwipsRect(kPathPictureLeft, kPathPictureTop, kPathPictureWidth, kPathPictureHeight));
  // Tj, Tcase and Ta are rows 0, 2 and 4 of the path, with the thetas between them at 1 and 3.
  // Picture and boxes use the same row constants, so a changed pitch moves both.
  const rafton::devices::HeatPathLevels levels{RowCentreInPicture(kPathRow0),
                                               RowCentreInPicture(kPathRow0 + 2 * kPathPitch),
                                               RowCentreInPicture(kPathRow0 + 4 * kPathPitch)};
  // The levels are captured by value because painting happens after this function has returned.
  image1->paint = [levels](QPainter& p, const QRectF& area) { rafton::devices::PaintHeatPath(p, area, levels); };

  const QString degC = QString::fromUtf8("\u00B0C");
  const QString degCPerW = QString::fromUtf8("\u00B0C/W");
  struct PathRow {
    QLineEdit** box;
    const char* name;
    QString caption;
    QString unit;
    QString toolTip;
  };
  // The order here is the order on screen, and the levels handed to the picture count on it.
  // Swapped rows would put boxes beside the wrong levels.
  const PathRow path[] = {
      {&txtTjn, "txtTjn", "Tj =", degC, "Enter device junction temperaure"},
      {&txtThetaJc, "txtThetaJc", QString::fromUtf8("\u03B8<sub>jc</sub> ="), degCPerW,
       "Enter device thermal resistance"},
      {&txtTcase, "txtTcase", "Tcase =", degC, "Enter device \"case\" temperature"},
      {&txtThetaCa, "txtThetaCa", QString::fromUtf8("\u03B8<sub>ca</sub> ="), degCPerW,
       "(optional) Enter PCB thermal resistance"},
      {&txtTa, "txtTa", "Ta =", degC, "Enter system heatsink temperature"},
  };
  row = 0;
  for (const PathRow& r : path) {
    const int top = kPathRow0 + row++ * kPathPitch;
    // Cuts off the txt prefix, so txtThetaJc gives lblThetaJcCaption and lblThetaJcUnits.
    const QString stem = QString(r.name).mid(3);
    Caption(canvas, "lbl" + stem + "Caption", r.caption, TwipsRect(kPathCaptionLeft, top, kPathCaptionWidth, kThermalRowHeight));
    *r.box = rafton::platform::InputBox(canvas, r.name, r.toolTip, TwipsRect(kPathBoxLeft, top, kPathBoxWidth, kThermalRowHeight));
    Caption(canvas, "lbl" + stem + "Units", r.unit, TwipsRect(kPathUnitLeft, top, 660, kThermalRowHeight),
            Qt::AlignLeft | Qt::AlignVCenter);
  }
  // Filled after the loop, once the three pointers are set. eventFilter turns a position in this
  // list into a ThermalSource, so the order has to match kSources there.
  temperatureBoxes_ = {txtTa, txtTcase, txtTjn};

  BuildReturnButton(canvas);

  // The boxes' order of Tab, from the temperatures to the powers.
  const QList<QWidget*> chain = {txtTa, txtTcase, txtTjn, txtVs, txtIs, txtPin, txtPout, txtThetaJc, txtThetaCa,
                                 cmdReturnMainMenu};
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  // The window opens with the focus in the first box of that order.
  setFocusProxy(txtTa);

  BuildStatusBarAndBanner();

  // Typing into a box clears the mark a failed check left on it.
  for (QLineEdit* box : {txtVs, txtIs, txtPin, txtPout, txtThetaJc, txtThetaCa, txtTjn, txtTcase, txtTa})
    rafton::platform::WhitenOnChange(box);
}

void frmDeviceThermal::BuildMenus() {
  AddFileMenu();
  AddOptionsMenu(true);
  AddHelpMenu("menHelpDeviceThermal", "Device Thermal &Help", kThermalHelpContextId);
}

// ---------------------------------------------------------------- load

void frmDeviceThermal::Load() {
  HelpContextID = kThermalHelpContextId;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels({2, 2});
  // Replaces the [mW] the labels were created with. Volts times milliamps give milliwatts, so the
  // default supply of 3 V and 42 mA stands for 126 mW.
  for (QLabel* units : {lblPdcUnits, lblPrfUnits, lblPdissUnits}) units->setText("mW");
  // Decimal defaults in the user's number format.
  txtVs->setText("3");
  txtIs->setText("42");
  txtPin->setText(ToQString(rafton::GeneralText(2.1, rafton::DecimalSep)));
  txtPout->setText(ToQString(rafton::GeneralText(14.2, rafton::DecimalSep)));
  txtThetaJc->setText("220");
  txtThetaCa->setText("22");
  // No temperature gets a default and nothing is calculated here, so the window opens with its
  // panels hidden and its flags down until the user gives a temperature.
  HideStatusPanels();
  Fields.CautionFlag = false;
  Fields.WarningFlag = false;
  Fields.ErrorFlag = false;
  StartWebBanner();
}

// ---------------------------------------------------------------- calculation

rafton::devices::ThermalTexts frmDeviceThermal::ReadBoxes() const {
  auto t = [](const QLineEdit* box) { return box->text().toStdString(); };
  // Matched by position, with the temperatures running from Tj to Ta, the reverse of
  // temperatureBoxes_. All three are sent whatever they hold; the source given to RunThermalCalc
  // says which one is the known value.
  return {t(txtVs),      t(txtIs),  t(txtPin),   t(txtPout), t(txtThetaJc),
          t(txtThetaCa), t(txtTjn), t(txtTcase), t(txtTa),   rafton::DecimalSep};
}

void frmDeviceThermal::FlagBadBox(const ThermalBadBox& bad) {
  // The namespace has to be spelled out, since the plain name would find this member function and
  // not the shared one.
  rafton::platform::FlagBadBox(this, rafton::devices::ThermalBoxes(), bad);
}

// Writes only the values the run holds, so a field without a new value keeps its text. The thetas
// go back into their input boxes, and a changed text there clears the box's mark. Callers
// therefore mark a bad box after this call, not before.
void frmDeviceThermal::ShowPower(const PowerRun& run) {
  if (run.thetaJc) txtThetaJc->setText(ToQString(*run.thetaJc));
  if (run.thetaCa) txtThetaCa->setText(ToQString(*run.thetaCa));
  if (run.Pdc) lblPdc->setText(ToQString(*run.Pdc));
  if (run.Prf) lblPrf->setText(ToQString(*run.Prf));
  if (run.Pdiss) lblPdiss->setText(ToQString(*run.Pdiss));
}

// Works out the power part alone and leaves the temperature boxes as they are. Any powers the run
// returned are shown even when it also reports a bad box.
void frmDeviceThermal::CalcPower() {
  HideStatusPanels();
  const PowerRun run = rafton::devices::RunCalcPower(ReadBoxes(), Fields);
  ShowPower(run);
  if (run.bad) FlagBadBox(*run.bad);
}

// Builds the status from the flags already in Fields, without reading the boxes or calculating
// again. The limit text is passed as a function, which leaves it to the callee whether to build
// it.
void frmDeviceThermal::ErrMessage() {
  ShowStatus(rafton::devices::ErrMessage(
      Fields, rafton::TjMaxTrip,
      [] { return rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep); },
      rafton::DecimalSep));
}

void frmDeviceThermal::CalcTemperatures(ThermalSource source) {
  HideStatusPanels();
  // source tells the run which temperature to start from: with Tcase, the case temperature is
  // given and Tj and Ta follow from it.
  const ThermalRun run = rafton::devices::RunThermalCalc(
      source, ReadBoxes(), rafton::TjMaxTrip,
      [] { return rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep); }, Fields);
  // Comes before the check for a bad box so that the powers appear even if the temperatures could
  // not be worked out, and so that writing the thetas cannot wipe the mark set next.
  ShowPower(run.power);
  if (run.bad) {
    FlagBadBox(*run.bad);
    // The temperature boxes keep their texts, so the user can correct the marked box and press
    // Enter again.
    return;
  }
  // A temperature the run does not return is left as typed; one that is written changes the text
  // the next run reads.
  if (run.Tjn) txtTjn->setText(ToQString(*run.Tjn));
  if (run.Tcase) txtTcase->setText(ToQString(*run.Tcase));
  if (run.Ta) txtTa->setText(ToQString(*run.Ta));
  if (run.status) ShowStatus(*run.status);
}

// An empty sound list plays nothing, but the three panels and the banner are set on each call, so
// nothing of an earlier status remains.
void frmDeviceThermal::ShowStatus(const ThermalStatus& status) {
  for (const std::string& sound : status.sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, status.panel1);
  LightPanel(StatusPanel2, status.panel2);
  LightPanel(StatusPanel3, status.panel3);
  SetBannerVisible(status.bannerVisible);
}

bool frmDeviceThermal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The window sees its keys before the focused control; a key held down
    // acts once.
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter) {
      // The cast gives null for a widget that is not a line edit, and the list holds no null, so
      // the index is -1 for it as well as for the six boxes that are not temperatures.
      const int index = temperatureBoxes_.indexOf(qobject_cast<QLineEdit*>(watched));
      if (index >= 0) {
        if (!key->isAutoRepeat()) {
          // Runs parallel to temperatureBoxes_: Enter in txtTcase finds index 1 and so
          // ThermalSource::Tcase. A box added to that list needs its source here too, or the index
          // would run past the end.
          static constexpr ThermalSource kSources[] = {ThermalSource::Ta, ThermalSource::Tcase, ThermalSource::Tjn};
          CalcTemperatures(kSources[index]);
        }
        // Repeats of a held key end here too, so they reach neither the box nor the base class.
        return true;
      }
    }
  }
  // Other keys and events go on to the base class; without this call its own handling would be
  // lost.
  return CalcWindow::eventFilter(watched, event);
}


#include "lines/frm_microstrip.h"

#include <QLabel>
#include <QLineEdit>

#include "library/number_format.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "library/ui_seams.h"
#include "lines/laminate_table.h"
#include "lines/line_formats.h"
#include "lines/line_status.h"
#include "lines/ui_line_pictures.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

LineCalcOptions MicrostripOptions() {
  LineCalcOptions o;
  o.variant = LineVariant::Planar;
  o.formName = "frmMicrostrip";
  o.caption = "Microstrip";
  o.helpContextId = 2;
  o.helpItemName = "menHelpMicrostrip";
  o.helpItemCaption = "Microstrip &Help";
  o.helpThroughF1 = true;
  o.calculateToolTip = "Calculate Z0 from physical parameters";
  o.dimensionRows = 3;
  o.ownResultRows = 3;
  o.airLineAndDelay = true;
  return o;
}

QString Shown(const std::optional<double>& value, const char* pattern) {
  return value ? QString::fromStdString(rafton::FormatValue(*value, pattern)) : QString();
}

}  // namespace

frmMicrostrip::frmMicrostrip(QWidget* parent) : LineCalcForm(MicrostripOptions(), parent) {
  txtWidth = AddDimensionBox(0, "txtWidth", "Width  W =", "Enter line width in user-selected Length units");
  txtHeight = AddDimensionBox(1, "txtHeight", "Height  H =", "Enter substrate height in user-selected Length units");
  txtThickness = AddDimensionBox(2, "txtThickness", "Thickness  T =", "Enter thickness of microstrip");
  lblZ0 = AddResult(0, "lblZ0", "Z0 =", QString::fromUtf8("\u03A9"));
  lblKeff = AddResult(1, "lblKeff", QString::fromUtf8("\u03B5<sub>eff</sub> ="), QString());
  lblWHratio = AddResult(2, "lblWHratio", "W/H =", QString());
  SetTabChain({txtWidth, txtHeight, txtThickness});
  SetLinePicture(PaintMicrostrip);

  // The two boxes of the W/H ratio clear each other's mark.
  platform::WhitenOnChange(txtWidth, txtHeight);
  platform::WhitenOnChange(txtHeight, txtWidth);
  platform::WhitenOnChange(txtThickness);

  Load();
}

void frmMicrostrip::Load() {
  HelpContextID = 2;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels();
  DielectricFromMenu = false;
  FillDielectricList(LaminateTable());
  FillUnitLists();
  HideLossControls();
  txtEr->setEnabled(false);
  cbofpDielectric->SetText("  Free Space");
  txtEr->setText("1");
  txtFreq->setText("1");
  txtLength->setText("1000");
  txtHeight->setText("6");
  txtWidth->setText("12");
  txtThickness->setText(QString::fromStdString(rafton::GeneralText(2.1, rafton::DecimalSep)));
  SelectFirstUnits();
  lblWavelengthUnits->setText(cbofpLengthUnits->Text());
  StartBannerTimer();
}

bool frmMicrostrip::CheckInputs() {
  struct Check {
    QLineEdit* box;
    double minimum, maximum;
    bool zeroAllowed;
    std::string unitCode;
  };
  const Check checks[] = {
      {txtWidth, 1e-300, 1e300, false, LengthUnitCode},  {txtHeight, 1e-300, 1e300, false, LengthUnitCode},
      {txtThickness, 0, 1e300, true, LengthUnitCode},    {txtLength, 1e-300, 1e300, false, LengthUnitCode},
      {txtFreq, 1e-300, 1e300, false, FreqUnitCode},     {txtEr, 1, 1000, false, "none"},
  };
  for (const Check& c : checks) {
    if (!platform::ValidateInput(c.box, false)) return false;
    if (!platform::CheckRange(c.box, c.minimum, c.maximum, c.zeroAllowed, c.unitCode)) return false;
  }
  if (!platform::CheckRatio(txtWidth, txtHeight, 0.001, 1000, true)) {
    txtWidth->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void frmMicrostrip::CalcZ0() {
  // No failure of the calculation leaves the command that ran it.
  try {
    ResetStatus();
    MathErrorOccurred = false;
    if (!CheckInputs()) return;

    MicrostripInputs in;
    in.StripWidth = platform::BoxValue(txtWidth);
    in.SubstrateHeight = platform::BoxValue(txtHeight);
    in.StripThickness = platform::BoxValue(txtThickness);
    in.LineLength = platform::BoxValue(txtLength);
    in.FreqUser = platform::BoxValue(txtFreq);
    ErValue = txtEr->text().toStdString();
    in.Er = platform::BoxValue(txtEr);
    in.FreqUnitCode = FreqUnitCode;
    in.LengthUnitCode = LengthUnitCode;
    in.AngleUnitCode = AngleUnitCode;
    Inputs = in;
    Results = AnalyseMicrostrip(in);

    // Each failed step of the model is one report: a sound, the red text,
    // the banner hidden.
    for (std::size_t i = 0; i < Results.Model.failedSteps.size(); ++i) {
      MathErrorOccurred = true;
      rafton::PlayWave("ding.wav");
      ShowStatus(StatusPanel2, kMicrostripMathError, kLightRed);
      SetBannerVisible(false);
    }
    WriteResults();
    if (MathErrorOccurred) return;
    if (Results.StepFailed) {
      rafton::PlayWave("ding.wav");
      ShowStatus(StatusPanel2, kStatusResultOutOfRange, kLightRed);
      SetBannerVisible(false);
      return;
    }
    ShowAccuracyStatus();
  } catch (...) {
  }
}

void frmMicrostrip::WriteResults() {
  const MicrostripAnalysis& r = Results;
  lblWavelengthUnits->setText(QString::fromStdString(LengthUnitCode));
  lblZ0->setText(r.Z0 ? QString::fromStdString(rafton::FormatValue(*r.Z0, PlanarZ0Format(*r.Z0))) : QString());
  lblKeff->setText(Shown(r.KeffValue, kFormat3));
  lblPropVel->setText(Shown(r.VelocityFactor, kFormat3));
  lblWHratio->setText(Shown(r.WHRatio, kFormat3));
  lblFractLambda->setText(Shown(r.Line.lengthInWavelengths, kFormat3));
  if (const std::optional<std::string> pattern = ElectLengthFormat(AngleUnitCode))
    lblElectLength->setText(Shown(r.Line.electLength, pattern->c_str()));
  lblWavelength->setText(Shown(r.Line.wavelength, kFormat3));
  lblAirLine->setText(Shown(r.Line.airLine, kFormat3));
  lblAirLineUnits->setText(QString::fromStdString(LengthUnitCode + "  (Air Line equiv.)"));
  if (r.Line.delayS) {
    lblDelay->setText(QString::fromStdString(rafton::PrefixedValueText(*r.Line.delayS, "s", kFormat3)));
    lblDelayUnits->setText(QString::fromStdString(rafton::PrefixedUnit(*r.Line.delayS, "s", false)));
  } else {
    lblDelay->clear();
    lblDelayUnits->clear();
  }
}

void frmMicrostrip::ShowAccuracyStatus() {
  ShowStatus(StatusPanel1, kStatusNormal, kLightGreen);
  SetBannerVisible(true);
  for (const StatusNote& note : MicrostripAccuracy(Results.WHRatio.value_or(1.0), Inputs.Er,
                                                   Results.Model.staticFallback)) {
    if (note.ding) rafton::PlayWave("ding.wav");
    ShowStatus(StatusPanel1, note.text, note.light);
    SetBannerVisible(false);
  }
}

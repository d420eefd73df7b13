#include "lines/ui_planar_form.h"

#include <QLabel>
#include <QLineEdit>

#include "library/number_format.h"
#include "library/shared_state.h"
#include "library/seams.h"
#include "lines/laminate_table.h"
#include "lines/line_formats.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

QString ShownValue(const std::optional<double>& value, const char* pattern) {
  return value ? QString::fromStdString(rafton::FormatValue(*value, pattern)) : QString();
}

LineCalcOptions PlanarLineForm::PlanarOptions(const QString& formName, const QString& caption, int helpContextId,
                                              const QString& helpItemName, const QString& helpItemCaption,
                                              bool helpThroughF1, std::optional<QRect> lengthBoxOnPicture) {
  LineCalcOptions o;
  o.variant = LineVariant::Planar;
  o.formName = formName;
  o.caption = caption;
  o.helpContextId = helpContextId;
  o.helpItemName = helpItemName;
  o.helpItemCaption = helpItemCaption;
  o.helpThroughF1 = helpThroughF1;
  o.calculateToolTip = "Calculate Z0 from physical parameters";
  o.ownResultRows = 3;
  if (lengthBoxOnPicture) {
    o.dimensionRows = 0;
    o.dimensionsOnPicture = true;
    o.lengthBoxOnPicture = *lengthBoxOnPicture;
  }
  return o;
}

// ---------------------------------------------------------------- build, load

QLabel* PlanarLineForm::AddImpedanceResults(const QString& thirdName, const QString& thirdCaption, bool boldZ0) {
  lblZ0 = AddResult(0, "lblZ0", "Z0 =", QString::fromUtf8("\u03A9"));
  if (boldZ0) {
    QFont z0Font = lblZ0->font();
    z0Font.setBold(true);
    lblZ0->setFont(z0Font);
  }
  lblKeff = AddResult(1, "lblKeff", QString::fromUtf8("\u03B5<sub>eff</sub> ="), QString());
  return AddResult(2, thirdName, thirdCaption, QString());
}

void PlanarLineForm::LoadPlanar(std::initializer_list<std::pair<QLineEdit*, QString>> dimensionDefaults) {
  HelpContextID = Options().helpContextId;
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
  for (const auto& [box, text] : dimensionDefaults) box->setText(text);
  SelectFirstUnits();
  lblWavelengthUnits->setText(cbofpLengthUnits->Text());
  StartBannerTimer();
}

void PlanarLineForm::StartInWidthBox() {
  setFocusProxy(txtWidth);
  txtWidth->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- checks, inputs

bool PlanarLineForm::CheckBoxes(std::initializer_list<BoxCheck> dimensionChecks) {
  std::vector<BoxCheck> checks(dimensionChecks);
  checks.push_back({txtLength, 1e-300, 1e300, false, LengthUnitCode});
  checks.push_back({txtFreq, 1e-300, 1e300, false, FreqUnitCode});
  checks.push_back({txtEr, 1, 1000, false, "none"});
  for (const BoxCheck& c : checks) {
    if (!platform::ValidateInput(c.box, false)) return false;
    if (!platform::CheckRange(c.box, c.minimum, c.maximum, c.zeroAllowed, c.unitCode)) return false;
  }
  return true;
}

bool PlanarLineForm::CheckBoxRatio(QLineEdit* box1, QLineEdit* box2, double minRatio, double maxRatio,
                                   bool unityAllowed) {
  if (platform::CheckRatio(box1, box2, minRatio, maxRatio, unityAllowed)) return true;
  box1->setFocus(Qt::OtherFocusReason);
  return false;
}

double PlanarLineForm::ReadEr() {
  ErValue = txtEr->text().toStdString();
  return platform::BoxValue(txtEr);
}

// ---------------------------------------------------------------- calculation, status

void PlanarLineForm::CalcZ0() {
  // No failure of the calculation leaves the command that ran it.
  try {
    ResetStatus();
    MathErrorOccurred = false;
    if (!CheckInputs()) return;
    Analyse();
    WriteResults();
    if (MathErrorOccurred) return;
    ShowOutcome();
  } catch (...) {
  }
}

void PlanarLineForm::ReportFailure(const std::string& text, bool ding) {
  if (ding) rafton::PlayWave("ding.wav");
  ShowStatus(StatusPanel2, text, kLightRed);
  SetBannerVisible(false);
}

void PlanarLineForm::ReportMathFailure(const std::string& text) {
  MathErrorOccurred = true;
  ReportFailure(text);
}

bool PlanarLineForm::ReportStepFailure(bool failed) {
  if (failed) ReportFailure(kStatusResultOutOfRange);
  return failed;
}

void PlanarLineForm::ShowNormalStatus(const std::vector<StatusNote>& notes) {
  ShowStatus(StatusPanel1, kStatusNormal, kLightGreen);
  SetBannerVisible(true);
  for (const StatusNote& note : notes) {
    if (note.ding) rafton::PlayWave("ding.wav");
    ShowStatus(StatusPanel1, note.text, note.light);
    SetBannerVisible(false);
  }
}

void PlanarLineForm::WriteLineValues(const std::optional<double>& velocityFactor, const LineValues& line) {
  lblWavelengthUnits->setText(QString::fromStdString(LengthUnitCode));
  lblPropVel->setText(ShownValue(velocityFactor, kFormat3));
  lblFractLambda->setText(ShownValue(line.lengthInWavelengths, kFormat3));
  if (const std::optional<std::string> pattern = ElectLengthFormat(AngleUnitCode))
    lblElectLength->setText(ShownValue(line.electLength, pattern->c_str()));
  lblWavelength->setText(ShownValue(line.wavelength, kFormat3));
  if (!Options().airLineAndDelay) return;
  lblAirLine->setText(ShownValue(line.airLine, kFormat3));
  lblAirLineUnits->setText(QString::fromStdString(LengthUnitCode + "  (Air Line equiv.)"));
  if (line.delayS) {
    lblDelay->setText(QString::fromStdString(rafton::PrefixedValueText(*line.delayS, "s", kFormat3)));
    lblDelayUnits->setText(QString::fromStdString(rafton::PrefixedUnit(*line.delayS, "s", false)));
  } else {
    lblDelay->clear();
    lblDelayUnits->clear();
  }
}

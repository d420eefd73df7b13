#include "lines/frm_stripline.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/number_format.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "library/ui_seams.h"
#include "lines/laminate_table.h"
#include "lines/line_formats.h"
#include "lines/line_status.h"
#include "lines/ui_stripline_picture.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/twips.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

LineCalcOptions StriplineOptions() {
  LineCalcOptions o;
  o.variant = LineVariant::Planar;
  o.formName = "frmStripline";
  o.caption = "Stripline";
  o.helpContextId = 11;
  o.helpItemName = "menHelpStripline";
  o.helpItemCaption = "Stripline &Help";
  o.helpThroughF1 = false;
  o.calculateToolTip = "Calculate Z0 from physical parameters";
  o.dimensionRows = 0;  // the dimension boxes stand on the picture
  o.ownResultRows = 3;
  o.airLineAndDelay = false;
  return o;
}

QString Shown(const std::optional<double>& value, const char* pattern) {
  return value ? QString::fromStdString(rafton::FormatValue(*value, pattern)) : QString();
}

QLineEdit* PictureBox(QWidget* picture, const QString& name, const QString& toolTip, const QRect& place) {
  auto* box = new QLineEdit(picture);
  box->setObjectName(name);
  box->setToolTip(toolTip);
  box->setGeometry(place);
  platform::SetBoxBackColor(box, platform::kBoxColor);
  return box;
}

}  // namespace

frmStripline::frmStripline(QWidget* parent) : LineCalcForm(StriplineOptions(), parent) {
  BuildDimensionsOnPicture();
  lblZ0 = AddResult(0, "lblZ0", "Z0 =", QString::fromUtf8("\u03A9"));
  QFont z0Font = lblZ0->font();
  z0Font.setBold(true);
  lblZ0->setFont(z0Font);
  lblKeff = AddResult(1, "lblKeff", QString::fromUtf8("\u03B5<sub>eff</sub> ="), QString());
  lblWHratio = AddResult(2, "lblWHratio", "W/H =", QString());
  SetLinePicture(PaintStripline);

  const QList<QWidget*> tabs{txtWidth,        txtHeight,       txtThickness,     txtLength,
                             cmdCalculate,    txtFreq,         cbofpDielectric,  cbofpFreqUnits,
                             cbofpLengthUnits, cbofpAngleUnits, txtEr,           cmdReturnMainMenu};
  for (int i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);

  // Each box of the W/H and T/H ratios clears the mark of its partner: W and
  // H each other, T the height as well.
  platform::WhitenOnChange(txtWidth, txtHeight);
  platform::WhitenOnChange(txtHeight, txtWidth);
  platform::WhitenOnChange(txtThickness, txtHeight);

  Load();
}

// The boxes of the line's dimensions, the length among them, stand on the
// drawing at the marks they set, so the dimensions group keeps only the
// length-unit list.
void frmStripline::BuildDimensionsOnPicture() {
  QWidget* picture = findChild<QWidget*>("picLine");
  txtWidth = PictureBox(picture, "txtWidth", "Enter line width in user-selected Length units", kStriplineWidthBox);
  txtHeight = PictureBox(picture, "txtHeight", "Enter substrate height in user-selected Length units",
                         kStriplineHeightBox);
  txtHeight->setAlignment(Qt::AlignHCenter);
  txtThickness = PictureBox(picture, "txtThickness", "Enter thickness of strip", kStriplineThicknessBox);
  txtLength->setParent(picture);
  txtLength->setGeometry(kStriplineLengthBox);
  txtLength->show();
  findChild<QLabel*>("lblLengthCaption")->hide();
  auto* dimensions = findChild<QGroupBox*>("fraDimensions");
  dimensions->resize(dimensions->width(), cbofpLengthUnits->geometry().bottom() - dimensions->y() +
                                              platform::TwipsToPixels(240));
}

void frmStripline::Load() {
  HelpContextID = 11;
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
  txtHeight->setText("7");
  txtWidth->setText("3");
  txtThickness->setText(QString::fromStdString(rafton::GeneralText(0.01, rafton::DecimalSep)));
  SelectFirstUnits();
  lblWavelengthUnits->setText(cbofpLengthUnits->Text());
  StartBannerTimer();
  // The frame gives the window the focus when it shows it; it starts in W.
  setFocusProxy(txtWidth);
  txtWidth->setFocus(Qt::OtherFocusReason);
}

bool frmStripline::CheckInputs() {
  struct Check {
    QLineEdit* box;
    double minimum, maximum;
    bool zeroAllowed;
    std::string unitCode;
  };
  const Check checks[] = {
      {txtWidth, 1e-300, 1e300, false, LengthUnitCode}, {txtHeight, 1e-300, 1e300, false, LengthUnitCode},
      {txtThickness, 0, 1e300, true, LengthUnitCode},   {txtLength, 1e-300, 1e300, false, LengthUnitCode},
      {txtFreq, 1e-300, 1e300, false, FreqUnitCode},    {txtEr, 1, 1000, false, "none"},
  };
  for (const Check& c : checks) {
    if (!platform::ValidateInput(c.box, false)) return false;
    if (!platform::CheckRange(c.box, c.minimum, c.maximum, c.zeroAllowed, c.unitCode)) return false;
  }
  if (!platform::CheckRatio(txtWidth, txtHeight, 0.001, 1000, true)) {
    txtWidth->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (!platform::CheckRatio(txtThickness, txtHeight, 0, 0.99, false)) {
    txtThickness->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void frmStripline::CalcZ0() {
  // No failure of the calculation leaves the command that ran it.
  try {
    ResetStatus();
    MathErrorOccurred = false;
    if (!CheckInputs()) return;

    StriplineInputs in;
    in.WidthValue = platform::BoxValue(txtWidth);
    in.HeightValue = platform::BoxValue(txtHeight);
    in.ThicknessValue = platform::BoxValue(txtThickness);
    in.LengthValue = platform::BoxValue(txtLength);
    in.FreqValue = platform::BoxValue(txtFreq);
    ErValue = txtEr->text().toStdString();
    in.ErValue = platform::BoxValue(txtEr);
    in.FreqUnitCode = FreqUnitCode;
    in.LengthUnitCode = LengthUnitCode;
    in.AngleUnitCode = AngleUnitCode;
    Inputs = in;
    Results = AnalyseStripline(in);

    if (Results.ModelFailed) {
      MathErrorOccurred = true;
      rafton::PlayWave("ding.wav");
      ShowStatus(StatusPanel2, kStriplineMathError, kLightRed);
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

void frmStripline::WriteResults() {
  const StriplineAnalysis& r = Results;
  lblWavelengthUnits->setText(QString::fromStdString(LengthUnitCode));
  lblZ0->setText(Shown(r.Z0, kFormat1));
  lblKeff->setText(Shown(r.EffectiveEr, kFormat2));
  lblPropVel->setText(Shown(r.VelocityFactor, kFormat3));
  lblWHratio->setText(Shown(r.WidthHeightRatio, kFormat3));
  lblFractLambda->setText(Shown(r.Line.lengthInWavelengths, kFormat3));
  if (const std::optional<std::string> pattern = ElectLengthFormat(AngleUnitCode))
    lblElectLength->setText(Shown(r.Line.electLength, pattern->c_str()));
  lblWavelength->setText(Shown(r.Line.wavelength, kFormat3));
}

void frmStripline::ShowAccuracyStatus() {
  ShowStatus(StatusPanel1, kStatusNormal, kLightGreen);
  SetBannerVisible(true);
  if (!Results.WidthHeightRatio || !Results.ThicknessHeightRatio) return;
  for (const StatusNote& note : StriplineAccuracy(*Results.WidthHeightRatio, *Results.ThicknessHeightRatio)) {
    if (note.ding) rafton::PlayWave("ding.wav");
    ShowStatus(StatusPanel1, note.text, note.light);
    SetBannerVisible(false);
  }
}

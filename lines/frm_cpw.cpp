#include "lines/frm_cpw.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "library/number_format.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "library/ui_seams.h"
#include "lines/laminate_table.h"
#include "lines/line_formats.h"
#include "lines/line_status.h"
#include "lines/ui_cpw_picture.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/twips.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

LineCalcOptions CpwOptions() {
  LineCalcOptions o;
  o.variant = LineVariant::Planar;
  o.formName = "frmCPW";
  o.caption = "CPW";
  o.helpContextId = 7;
  o.helpItemName = "menHelpCPW";
  o.helpItemCaption = "Coplanar Waveguide &Help";
  o.helpThroughF1 = false;
  o.calculateToolTip = "Calculate Z0 from physical parameters";
  o.dimensionRows = 0;  // the dimension boxes stand on the picture
  o.ownResultRows = 3;
  o.airLineAndDelay = true;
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

frmCPW::frmCPW(QWidget* parent) : LineCalcForm(CpwOptions(), parent) {
  findChild<QLabel*>("lblTitle")->setText("Coplanar Waveguide");
  BuildDimensionsOnPicture();
  lblZ0 = AddResult(0, "lblZ0", "Z0 =", QString::fromUtf8("\u03A9"));
  QFont z0Font = lblZ0->font();
  z0Font.setBold(true);
  lblZ0->setFont(z0Font);
  lblKeff = AddResult(1, "lblKeff", QString::fromUtf8("\u03B5<sub>eff</sub> ="), QString());
  lblKe = AddResult(2, "lblKe", "Shape factor =", QString());
  SetLinePicture(PaintCpw);

  const QList<QWidget*> tabs{txtWidth, txtGap, txtThickness, txtHeight, txtLength, cmdCalculate,
                             txtFreq, cbofpDielectric, cbofpFreqUnits, cbofpLengthUnits, cbofpAngleUnits,
                             txtEr, cmdReturnMainMenu, optGroundplane[0], optGroundplane[1]};
  for (int i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);

  // W and H clear each other's mark; the gap and the thickness their own.
  platform::WhitenOnChange(txtWidth, txtHeight);
  platform::WhitenOnChange(txtHeight, txtWidth);
  platform::WhitenOnChange(txtGap);
  platform::WhitenOnChange(txtThickness);

  // The choice acts when it changes, by mouse, keyboard or program.
  for (int i = 0; i < 2; ++i) {
    connect(optGroundplane[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) optGroundplane_Click(i);
    });
  }

  Load();
}

// The boxes of the line's dimensions, the length among them, stand on the
// drawing at the marks they set, so the dimensions group keeps only the
// length-unit list.
void frmCPW::BuildDimensionsOnPicture() {
  QWidget* picture = findChild<QWidget*>("picLine");
  txtWidth = PictureBox(picture, "txtWidth", "Enter line width in user-selected Length units", kCpwWidthBox);
  txtGap = PictureBox(picture, "txtGap", "Enter spacing between center line and grounds", kCpwGapBox);
  txtHeight = PictureBox(picture, "txtHeight", "Enter substrate height in user-selected Length units",
                         kCpwHeightBox);
  txtHeight->setAlignment(Qt::AlignHCenter);
  txtThickness = PictureBox(picture, "txtThickness", "Enter conductor thickness", kCpwThicknessBox);
  txtLength->setParent(picture);
  txtLength->setGeometry(kCpwLengthBox);
  txtLength->setToolTip("Enter physical length of line in user-selected Length Units");
  txtLength->show();
  findChild<QLabel*>("lblLengthCaption")->hide();
  auto* dimensions = findChild<QGroupBox*>("fraDimensions");
  dimensions->resize(dimensions->width(), cbofpLengthUnits->geometry().bottom() - dimensions->y() +
                                              platform::TwipsToPixels(240));

  imgCpwGnd = MakeCpwGroundPlate(picture);

  fraGroundplane = new QFrame(picture);
  fraGroundplane->setObjectName("fraGroundplane");
  fraGroundplane->setGeometry(kCpwGroundChoice);
  auto* column = new QVBoxLayout(fraGroundplane);
  column->setContentsMargins(4, 2, 4, 2);
  column->setSpacing(2);
  const char* captions[] = {"With Groundplane", "No Groundplane"};
  for (int i = 0; i < 2; ++i) {
    optGroundplane[i] = new QRadioButton(captions[i], fraGroundplane);
    optGroundplane[i]->setObjectName(QString("optGroundplane(%1)").arg(i));
    column->addWidget(optGroundplane[i]);
  }
  optGroundplane[0]->setChecked(true);
}

void frmCPW::Load() {
  HelpContextID = 7;
  InitWebBanner();
  PlaceReturnButton();
  InitStatusPanels();
  DielectricFromMenu = false;
  FillDielectricList(LaminateTable());
  FillUnitLists();
  fraGroundplane->setFrameShape(QFrame::NoFrame);
  imgCpwGnd->setVisible(true);
  HideLossControls();
  txtEr->setEnabled(false);
  cbofpDielectric->SetText("  Free Space");
  txtEr->setText("1");
  txtFreq->setText("1");
  txtLength->setText("1000");
  txtHeight->setText("25");
  txtWidth->setText("10");
  txtThickness->setText(QString::fromStdString(rafton::GeneralText(0.1, rafton::DecimalSep)));
  txtGap->setText("5");
  SelectFirstUnits();
  lblWavelengthUnits->setText(cbofpLengthUnits->Text());
  StartBannerTimer();
  // The frame gives the window the focus when it shows it; it starts in W.
  setFocusProxy(txtWidth);
  txtWidth->setFocus(Qt::OtherFocusReason);
}

// The picture shows the ground plate or not; the results stay until the next
// calculation, which uses the model of the choice.
void frmCPW::optGroundplane_Click(int index) { imgCpwGnd->setVisible(index == 0); }

bool frmCPW::CheckInputs() {
  struct Check {
    QLineEdit* box;
    double minimum, maximum;
    std::string unitCode;
  };
  const Check checks[] = {
      {txtGap, 1e-300, 1e300, LengthUnitCode},    {txtWidth, 1e-300, 1e300, LengthUnitCode},
      {txtThickness, 1e-300, 1e300, LengthUnitCode}, {txtHeight, 1e-300, 1e300, LengthUnitCode},
      {txtLength, 1e-300, 1e300, LengthUnitCode}, {txtFreq, 1e-300, 1e300, FreqUnitCode},
      {txtEr, 1, 1000, "none"},
  };
  for (const Check& c : checks) {
    if (!platform::ValidateInput(c.box, false)) return false;
    if (!platform::CheckRange(c.box, c.minimum, c.maximum, false, c.unitCode)) return false;
  }
  return true;
}

void frmCPW::CalcZ0() {
  // No failure of the calculation leaves the command that ran it.
  try {
    ResetStatus();
    MathErrorOccurred = false;
    if (!CheckInputs()) return;

    CpwInputs in;
    in.GapValue = platform::BoxValue(txtGap);
    in.WidthValue = platform::BoxValue(txtWidth);
    in.HeightValue = platform::BoxValue(txtHeight);
    in.ThicknessValue = platform::BoxValue(txtThickness);
    in.LengthValue = platform::BoxValue(txtLength);
    in.FreqValue = platform::BoxValue(txtFreq);
    ErValue = txtEr->text().toStdString();
    in.ErValue = platform::BoxValue(txtEr);
    in.WithGroundplane = optGroundplane[0]->isChecked();
    in.FreqUnitCode = FreqUnitCode;
    in.LengthUnitCode = LengthUnitCode;
    in.AngleUnitCode = AngleUnitCode;
    Inputs = in;
    Results = AnalyseCpw(in);

    const bool outOfRange = Results.ModelRan && Results.Model.outcome == CpwOutcome::OutOfRange;
    if (outOfRange) {
      rafton::MsgBox(kCpwRangeText, rafton::MsgButtons::OK, rafton::MsgIcon::Exclamation,
                     in.WithGroundplane ? kCpwGndRangeTitle : kCpwRangeTitle);
    } else if (Results.ModelRan && Results.Model.outcome == CpwOutcome::MathFailure) {
      MathErrorOccurred = true;
      rafton::PlayWave("ding.wav");
      ShowStatus(StatusPanel2, kCpwMathErrorText, kLightRed);
      SetBannerVisible(false);
    }
    WriteResults();
    if (MathErrorOccurred) return;
    // A geometry outside the model has no impedance: the results that rest on
    // it are blank and the light is red, never "Normal" over a zero.
    if (outOfRange) {
      ShowStatus(StatusPanel2, kCpwRangeText, kLightRed);
      SetBannerVisible(false);
      return;
    }
    if (Results.StepFailed) {
      rafton::PlayWave("ding.wav");
      ShowStatus(StatusPanel2, kStatusResultOutOfRange, kLightRed);
      SetBannerVisible(false);
      return;
    }
    ShowStatus(StatusPanel1, kStatusNormal, kLightGreen);
    SetBannerVisible(true);
  } catch (...) {
  }
}

void frmCPW::WriteResults() {
  const CpwAnalysis& r = Results;
  lblWavelengthUnits->setText(QString::fromStdString(LengthUnitCode));
  lblZ0->setText(r.Z0 ? QString::fromStdString(rafton::FormatValue(*r.Z0, CpwZ0Format(*r.Z0))) : QString());
  lblKeff->setText(Shown(r.EffectiveEr, kFormat2));
  lblPropVel->setText(Shown(r.VelocityFactor, kFormat3));
  lblKe->setText(Shown(r.ShapeFactor, kFormat3));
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

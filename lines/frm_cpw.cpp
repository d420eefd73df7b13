#include "lines/frm_cpw.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "lines/ui_cpw_picture.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

LineCalcOptions CpwOptions() {
  return PlanarLineForm::PlanarOptions(CpwLine(), "frmCPW", "CPW", 7, "menHelpCPW", "Coplanar Waveguide &Help",
                                       false, kCpwLengthBox);
}

}  // namespace

frmCPW::frmCPW(QWidget* parent) : PlanarLineForm(CpwLine(), CpwOptions(), parent) {
  findChild<QLabel*>("lblTitle")->setText("Coplanar Waveguide");
  txtWidth = AddPictureBox("txtWidth", "Enter line width in user-selected Length units", kCpwWidthBox);
  txtGap = AddPictureBox("txtGap", "Enter spacing between center line and grounds", kCpwGapBox);
  txtHeight = AddPictureBox("txtHeight", "Enter substrate height in user-selected Length units", kCpwHeightBox);
  txtHeight->setAlignment(Qt::AlignHCenter);
  txtThickness = AddPictureBox("txtThickness", "Enter conductor thickness", kCpwThicknessBox);
  txtLength->setToolTip("Enter physical length of line in user-selected Length Units");
  BuildGroundplaneChoice();
  lblKe = AddImpedanceResults("lblKe", "Shape factor =", true);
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

  fraGroundplane->setFrameShape(QFrame::NoFrame);
  imgCpwGnd->setVisible(true);
  LoadPlanar({{txtHeight, "25"},
              {txtWidth, "10"},
              {txtThickness, QString::fromStdString(rafton::GeneralText(0.1, rafton::DecimalSep))},
              {txtGap, "5"}});
  StartInWidthBox();
}

// The ground plate over the drawing's lower edge, and the choice of it in the
// empty corner above the line.
void frmCPW::BuildGroundplaneChoice() {
  imgCpwGnd = MakeCpwGroundPlate(Picture());

  fraGroundplane = new QFrame(Picture());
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

// The picture shows the ground plate or not; the results stay until the next
// calculation, which uses the model of the choice.
void frmCPW::optGroundplane_Click(int index) { imgCpwGnd->setVisible(index == 0); }

void frmCPW::ReadOwnTexts(PlanarTexts& texts) const {
  texts.gap = txtGap->text().toStdString();
  texts.withGroundplane = optGroundplane[0]->isChecked();
}


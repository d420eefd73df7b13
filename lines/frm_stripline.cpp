#include "lines/frm_stripline.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "lines/line_formats.h"
#include "lines/ui_stripline_picture.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

LineCalcOptions StriplineOptions() {
  LineCalcOptions o = PlanarLineForm::PlanarOptions("frmStripline", "Stripline", 11, "menHelpStripline",
                                                    "Stripline &Help", false, kStriplineLengthBox);
  o.airLineAndDelay = false;
  return o;
}

}  // namespace

frmStripline::frmStripline(QWidget* parent) : PlanarLineForm(StriplineOptions(), parent) {
  txtWidth = AddPictureBox("txtWidth", "Enter line width in user-selected Length units", kStriplineWidthBox);
  txtHeight = AddPictureBox("txtHeight", "Enter substrate height in user-selected Length units", kStriplineHeightBox);
  txtHeight->setAlignment(Qt::AlignHCenter);
  txtThickness = AddPictureBox("txtThickness", "Enter thickness of strip", kStriplineThicknessBox);
  lblWHratio = AddImpedanceResults("lblWHratio", "W/H =", true);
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

  LoadPlanar({{txtHeight, "7"},
              {txtWidth, "3"},
              {txtThickness, QString::fromStdString(rafton::GeneralText(0.01, rafton::DecimalSep))}});
  StartInWidthBox();
}

bool frmStripline::CheckInputs() {
  return CheckBoxes({{txtWidth, 1e-300, 1e300, false, LengthUnitCode},
                     {txtHeight, 1e-300, 1e300, false, LengthUnitCode},
                     {txtThickness, 0, 1e300, true, LengthUnitCode}}) &&
         CheckBoxRatio(txtWidth, txtHeight, 0.001, 1000, true) &&
         CheckBoxRatio(txtThickness, txtHeight, 0, 0.99, false);
}

void frmStripline::Analyse() {
  StriplineInputs in;
  ReadCommonInputs(in);
  Inputs = in;
  Results = AnalyseStripline(in);
  if (Results.ModelFailed) ReportMathFailure(kStriplineMathError);
}

void frmStripline::WriteResults() {
  const StriplineAnalysis& r = Results;
  lblZ0->setText(ShownValue(r.Z0, kFormat1));
  lblKeff->setText(ShownValue(r.EffectiveEr, kFormat2));
  lblWHratio->setText(ShownValue(r.WidthHeightRatio, kFormat3));
  WriteLineValues(r.VelocityFactor, r.Line);
}

void frmStripline::ShowOutcome() {
  if (ReportStepFailure(Results.StepFailed)) return;
  if (!Results.WidthHeightRatio || !Results.ThicknessHeightRatio) {
    ShowNormalStatus();
    return;
  }
  ShowNormalStatus(StriplineAccuracy(*Results.WidthHeightRatio, *Results.ThicknessHeightRatio));
}

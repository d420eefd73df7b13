/*
 * Builds the stripline window on PlanarLineForm. The constructor first adds the picture's boxes
 * and the W/H caption, then links them for tabbing and for clearing marks, and last loads the
 * opening texts. That order matters: the tab list, the mark links and the load all use the box
 * pointers, so the boxes must be created first.
 */
#include "lines/frm_stripline.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "lines/ui_stripline_picture.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

LineCalcOptions StriplineOptions() {
  return PlanarLineForm::PlanarOptions(StriplineLine(), "frmStripline", "Stripline", 11, "menHelpStripline",
                                       "Stripline &Help", false, kStriplineLengthBox);
}

}  // namespace

frmStripline::frmStripline(QWidget* parent) : PlanarLineForm(StriplineLine(), StriplineOptions(), parent) {
  txtWidth = AddPictureBox("txtWidth", "Enter line width in user-selected Length units", kStriplineWidthBox);
  txtHeight = AddPictureBox("txtHeight", "Enter substrate height in user-selected Length units", kStriplineHeightBox);
  txtHeight->setAlignment(Qt::AlignHCenter);
  txtThickness = AddPictureBox("txtThickness", "Enter thickness of strip", kStriplineThicknessBox);
  lblWHratio = AddImpedanceResults("lblWHratio", "W/H =", true);
  SetLinePicture(PaintStripline);

  const QList<QWidget*> tabs{txtWidth,        txtHeight,       txtThickness,     txtLength,
                             cmdCalculate,    txtFreq,         cbofpDielectric,  cbofpFreqUnits,
                             cbofpLengthUnits, cbofpAngleUnits, txtEr,           cmdReturnMainMenu};
  // Starts at 1 because each call links a widget to the one before it: the 12 entries make 11
  // links.
  for (int i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);

  // Each box of the W/H and T/H ratios clears the mark of its partner: W and
  // H each other, T the height as well.
  platform::WhitenOnChange(txtWidth, txtHeight);
  platform::WhitenOnChange(txtHeight, txtWidth);
  platform::WhitenOnChange(txtThickness, txtHeight);

  // The thickness text is formed with the decimal separator in force, since 0.01 has a fraction; 7
  // and 3 need no separator.
  LoadPlanar({{txtHeight, "7"},
              {txtWidth, "3"},
              {txtThickness, QString::fromStdString(rafton::GeneralText(0.01, rafton::DecimalSep))}});
  StartInWidthBox();
}

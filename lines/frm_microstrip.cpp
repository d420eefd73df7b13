/*
 * Sets up the microstrip window on top of PlanarLineForm: it adds the dimension boxes, the ratio
 * result and the picture, wires the clearing of error marks and loads the starting values. The
 * calculation itself is not done here; the line description handed to the base carries it.
 */
#include "lines/frm_microstrip.h"

#include <QLabel>
#include <QLineEdit>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "lines/ui_line_pictures.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

// Three dimension rows under the picture; the air line and the delay shown.
LineCalcOptions MicrostripOptions(const PlanarLine& line) {
  return PlanarLineForm::PlanarOptions(line, "frmMicrostrip", "Microstrip", 2, "menHelpMicrostrip",
                                       "Microstrip &Help", true);
}

}  // namespace

frmMicrostrip::frmMicrostrip(QWidget* parent) : frmMicrostrip(MicrostripLine(), parent) {}

// The same description goes to the base and to its options, so a substituted model and its window
// settings stay in step.
frmMicrostrip::frmMicrostrip(const PlanarLine& line, QWidget* parent)
    : PlanarLineForm(line, MicrostripOptions(line), parent) {
  txtWidth = AddDimensionBox(0, "txtWidth", "Width  W =", "Enter line width in user-selected Length units");
  txtHeight = AddDimensionBox(1, "txtHeight", "Height  H =", "Enter substrate height in user-selected Length units");
  txtThickness = AddDimensionBox(2, "txtThickness", "Thickness  T =", "Enter thickness of microstrip");
  lblWHratio = AddImpedanceResults("lblWHratio", "W/H =", false);
  // The chain takes the box pointers, so the boxes must exist by now.
  SetTabChain({txtWidth, txtHeight, txtThickness});
  SetLinePicture(PaintMicrostrip);

  // The two boxes of the W/H ratio clear each other's mark.
  platform::WhitenOnChange(txtWidth, txtHeight);
  platform::WhitenOnChange(txtHeight, txtWidth);
  platform::WhitenOnChange(txtThickness);

  // The thickness is written with the locale's decimal separator, for instance "2,1" where that is
  // a comma; the whole numbers need no such care.
  LoadPlanar({{txtHeight, "6"},
              {txtWidth, "12"},
              {txtThickness, QString::fromStdString(rafton::GeneralText(2.1, rafton::DecimalSep))}});
}

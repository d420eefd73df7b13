#include "lines/frm_microstrip.h"

#include <QLabel>
#include <QLineEdit>

#include "library/number_format.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "lines/line_formats.h"
#include "lines/ui_line_pictures.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

namespace {

// Three dimension rows under the picture; the air line and the delay shown.
LineCalcOptions MicrostripOptions() {
  return PlanarLineForm::PlanarOptions("frmMicrostrip", "Microstrip", 2, "menHelpMicrostrip", "Microstrip &Help",
                                       true);
}

}  // namespace

frmMicrostrip::frmMicrostrip(QWidget* parent) : PlanarLineForm(MicrostripOptions(), parent) {
  txtWidth = AddDimensionBox(0, "txtWidth", "Width  W =", "Enter line width in user-selected Length units");
  txtHeight = AddDimensionBox(1, "txtHeight", "Height  H =", "Enter substrate height in user-selected Length units");
  txtThickness = AddDimensionBox(2, "txtThickness", "Thickness  T =", "Enter thickness of microstrip");
  lblWHratio = AddImpedanceResults("lblWHratio", "W/H =", false);
  SetTabChain({txtWidth, txtHeight, txtThickness});
  SetLinePicture(PaintMicrostrip);

  // The two boxes of the W/H ratio clear each other's mark.
  platform::WhitenOnChange(txtWidth, txtHeight);
  platform::WhitenOnChange(txtHeight, txtWidth);
  platform::WhitenOnChange(txtThickness);

  LoadPlanar({{txtHeight, "6"},
              {txtWidth, "12"},
              {txtThickness, QString::fromStdString(rafton::GeneralText(2.1, rafton::DecimalSep))}});
}

bool frmMicrostrip::CheckInputs() {
  return CheckBoxes({{txtWidth, 1e-300, 1e300, false, LengthUnitCode},
                     {txtHeight, 1e-300, 1e300, false, LengthUnitCode},
                     {txtThickness, 0, 1e300, true, LengthUnitCode}}) &&
         CheckBoxRatio(txtWidth, txtHeight, 0.001, 1000, true);
}

void frmMicrostrip::Analyse() {
  MicrostripInputs in;
  in.StripWidth = platform::BoxValue(txtWidth);
  in.SubstrateHeight = platform::BoxValue(txtHeight);
  in.StripThickness = platform::BoxValue(txtThickness);
  in.LineLength = platform::BoxValue(txtLength);
  in.FreqUser = platform::BoxValue(txtFreq);
  in.Er = ReadEr();
  PutUnitCodes(in);
  Inputs = in;
  Results = AnalyseMicrostrip(in);

  // Each failed step of the model is one report: a sound, the red text,
  // the banner hidden.
  for (std::size_t i = 0; i < Results.Model.failedSteps.size(); ++i) ReportMathFailure(kMicrostripMathError);
}

void frmMicrostrip::WriteResults() {
  const MicrostripAnalysis& r = Results;
  lblZ0->setText(r.Z0 ? QString::fromStdString(rafton::FormatValue(*r.Z0, PlanarZ0Format(*r.Z0))) : QString());
  lblKeff->setText(ShownValue(r.KeffValue, kFormat3));
  lblWHratio->setText(ShownValue(r.WHRatio, kFormat3));
  WriteLineValues(r.VelocityFactor, r.Line);
}

void frmMicrostrip::ShowOutcome() {
  if (ReportStepFailure(Results.StepFailed)) return;
  ShowNormalStatus(MicrostripAccuracy(Results.WHRatio.value_or(1.0), Inputs.Er, Results.Model.staticFallback));
}

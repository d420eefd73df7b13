/*
 * Runs the calculation shared by the planar line windows, leaving the checks and the formulas to
 * RunPlanarCalc. A window builds its options with PlanarOptions, adds its result labels and loads
 * its defaults; after that CalcZ0 takes the box texts through RunChecked. The run ends either in
 * FlagBadBox, which marks the failing box, or in Show, which writes the results.
 */
#include "lines/ui_planar_form.h"

#include <QLabel>
#include <QLineEdit>

#include "library/seams.h"
#include "library/shared_state.h"
#include "lines/laminate_table.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"

using namespace rafton::lines;
namespace platform = rafton::platform;

LineCalcOptions PlanarLineForm::PlanarOptions(const PlanarLine& line, const QString& formName,
                                              const QString& caption, int helpContextId,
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
  o.airLineAndDelay = line.airLineAndDelay;
  // With the length box on the picture the options ask for no dimension rows; otherwise the
  // defaults of LineCalcOptions stay in force.
  if (lengthBoxOnPicture) {
    o.dimensionRows = 0;
    o.dimensionsOnPicture = true;
    o.lengthBoxOnPicture = *lengthBoxOnPicture;
  }
  return o;
}

// The form keeps only a reference to line, which must outlive it.
PlanarLineForm::PlanarLineForm(const PlanarLine& line, LineCalcOptions options, QWidget* parent)
    : LineCalcForm(std::move(options), parent), line_(line) {}

// ---------------------------------------------------------------- build, load

QLabel* PlanarLineForm::AddImpedanceResults(const QString& thirdName, const QString& thirdCaption, bool boldZ0) {
  // Rows 0 to 2 are the three that PlanarOptions reserves in ownResultRows.
  lblZ0 = AddResult(0, "lblZ0", "Z0 =", QString::fromUtf8("\u03A9"));
  if (boldZ0) {
    QFont z0Font = lblZ0->font();
    z0Font.setBold(true);
    lblZ0->setFont(z0Font);
  }
  lblKeff = AddResult(1, "lblKeff", QString::fromUtf8("\u03B5<sub>eff</sub> ="), QString());
  lblThird_ = AddResult(2, thirdName, thirdCaption, QString());
  return lblThird_;
}

void PlanarLineForm::LoadPlanar(std::initializer_list<std::pair<QLineEdit*, QString>> dimensionDefaults) {
  LoadLineCalc(LaminateTable(), dimensionDefaults);
}

void PlanarLineForm::StartInWidthBox() {
  // The proxy passes on focus that the form receives later; the second call asks for it now.
  setFocusProxy(txtWidth);
  txtWidth->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- calculation

void PlanarLineForm::CalcZ0() {
  RunGuarded([this] { RunChecked(); }, 2);
}

void PlanarLineForm::RunChecked() {
  // Cleared before the checks, so a run that stops at a bad box does not keep the last run's
  // error.
  ResetStatus();
  MathErrorOccurred = false;
  PlanarTexts texts;
  texts.width = txtWidth->text().toStdString();
  texts.height = txtHeight->text().toStdString();
  texts.thickness = txtThickness->text().toStdString();
  texts.length = txtLength->text().toStdString();
  texts.freq = txtFreq->text().toStdString();
  texts.er = txtEr->text().toStdString();
  texts.decimalSep = rafton::DecimalSep;
  ReadOwnTexts(texts);
  const PlanarRun run = RunPlanarCalc(line_, texts, {FreqUnitCode, LengthUnitCode, AngleUnitCode});
  if (run.bad) {
    FlagBadBox(*run.bad);
    return;
  }
  // Set only after the checks pass, so a rejected entry leaves the previous value in place.
  ErValue = texts.er;
  MathErrorOccurred = run.out.mathErrorOccurred;
  Show(run.out);
}

void PlanarLineForm::FlagBadBox(const PlanarBadBox& bad) {
  const auto boxOf = [this](PlanarBox box) {
    return platform::FindBox<PlanarBox, PlanarTexts>(this, line_.checks, box);
  };
  platform::FlagBadInput(boxOf(bad.box), bad.message, bad.partner ? boxOf(*bad.partner) : nullptr);
  // The box to focus is named separately from the one flagged, and focus moves only if the lookup
  // finds it.
  if (QLineEdit* focus = boxOf(bad.focus)) focus->setFocus(Qt::OtherFocusReason);
}

void PlanarLineForm::Show(const PlanarOutputs& out) {
  if (out.rangeBox) {
    rafton::MsgBox(out.rangeBox->text, rafton::MsgButtons::OK, rafton::MsgIcon::Exclamation, out.rangeBox->title);
  }
  auto put = [](QLabel* label, const std::optional<std::string>& text) {
    // A result without a text leaves its label as it was, and a label not yet added is skipped.
    if (label && text) label->setText(QString::fromStdString(*text));
  };
  put(lblZ0, out.Z0);
  put(lblKeff, out.Keff);
  put(lblThird_, out.Third);
  ShowLineDisplay(out);
}

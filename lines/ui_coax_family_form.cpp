/*
 * Drives one calculator window from a CoaxFamilyLine description. The constructor hands the
 * description to the base template as options, adds the two dimension boxes, the Z0 box and the
 * ratio, and loads the defaults last, when the boxes exist. CalcZ0 and CalcD2 both pass through
 * Run, which guards RunChecked against exceptions. RunChecked sends the box texts to
 * RunCoaxFamilyCalc and ends either in FlagBadBox or in Show. The description is held by
 * reference, so it must outlive the window.
 */
#include "lines/ui_coax_family_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QRectF>

#include "library/seams.h"
#include "library/shared_state.h"
#include "lines/bulk_dielectric_table.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/qt_text.h"

using rafton::platform::ToQString;

using rafton::lines::BadBox;
using rafton::lines::CoaxBox;
using rafton::lines::CoaxCalc;
using rafton::lines::CoaxFamilyLine;
using rafton::lines::CoaxFamilyOutputs;

namespace {

// With boxes on the picture the template gets no dimension rows; otherwise rows 0 and 1 are kept
// for the two dimensions and the length follows in row 2. The two own result rows are filled by
// the constructor with Z0 (row 0) and the ratio (row 1), so the template's line values start at
// row 2.
rafton::lines::LineCalcOptions OptionsOf(const CoaxFamilyLine& line, bool boxesOnPicture) {
  rafton::lines::LineCalcOptions o;
  o.variant = rafton::lines::LineVariant::CoaxFamily;
  o.formName = line.formName;
  o.caption = line.caption;
  o.helpContextId = line.helpContextId;
  o.helpItemName = line.helpItemName;
  o.helpItemCaption = line.helpItemCaption;
  o.helpThroughF1 = line.helpThroughF1;
  o.calculateToolTip = "Calculates Z0 from physical dimensions";
  o.synthesisButtonCaption = line.synthesisButtonCaption;
  o.synthesisButtonToolTip = line.synthesisButtonToolTip;
  o.synthesisMenuCaption = line.synthesisMenuCaption;
  o.dimensionRows = boxesOnPicture ? 0 : 2;
  o.dimensionsOnPicture = boxesOnPicture;
  o.ownResultRows = 2;
  o.airLineAndDelay = line.airLineAndDelay;
  return o;
}

// A caption the calculation writes; one it leaves alone keeps its text.
void Put(QLabel* label, const std::optional<std::string>& text) {
  if (label && text) label->setText(ToQString(*text));
}

}  // namespace

CoaxFamilyForm::CoaxFamilyForm(const CoaxFamilyLine& line, LinePainter picture, const QString& outerDefault,
                               const QString& innerDefault, QWidget* parent, BoxPlaces boxes)
    : LineCalcForm(OptionsOf(line, boxes != nullptr), parent), line_(line) {
  // The places are worked out from the picture's present size, which the base constructor has
  // already set. The same test on boxes chose the template's layout, so here the length box is
  // already on the picture and needs just its final place.
  if (boxes) {
    const rafton::lines::PictureBoxes places = boxes(QRectF(Picture()->rect()));
    txtOuter = AddPictureBox(line.outerBoxName, line.outerToolTip, places.outer);
    txtInnerDiam = AddPictureBox("txtInnerDiam", line.innerToolTip, places.inner);
    txtLength->setGeometry(places.length);
  } else {
    txtOuter = AddDimensionBox(0, line.outerBoxName, line.outerCaption, line.outerToolTip);
    txtInnerDiam = AddDimensionBox(1, "txtInnerDiam", line.innerCaption, line.innerToolTip);
  }
  txtLength->setToolTip(line.lengthToolTip);
  for (QLineEdit* box : {txtOuter, txtInnerDiam, txtLength}) box->setAlignment(Qt::AlignCenter);

  txtZ0 = AddResultBox(0, "txtZ0", "Z0 =", QString::fromUtf8("\u03A9"), line.z0ToolTip);
  QFont bold = txtZ0->font();
  bold.setBold(true);
  bold.setPointSizeF(9.75);
  txtZ0->setFont(bold);
  lblD1D2Ratio = AddResult(1, "lblD1D2Ratio", line.ratioCaption, QString());
  SetTabChain({txtOuter, txtInnerDiam}, {txtZ0});
  SetLinePicture(std::move(picture));

  // The analysis checks the two dimensions as a ratio, so typing into either
  // clears the mark of both.
  rafton::platform::WhitenOnChange(txtOuter, txtInnerDiam);
  rafton::platform::WhitenOnChange(txtInnerDiam, txtOuter);
  rafton::platform::WhitenOnChange(txtZ0);

  Load(outerDefault, innerDefault);
}

void CoaxFamilyForm::Load(const QString& outerDefault, const QString& innerDefault) {
  LoadLineCalc(rafton::lines::BasicDielectricTable(), {{txtOuter, outerDefault}, {txtInnerDiam, innerDefault}});
}

void CoaxFamilyForm::CalcZ0() { Run(CoaxCalc::Analysis); }

void CoaxFamilyForm::CalcD2() { Run(CoaxCalc::Synthesis); }

void CoaxFamilyForm::Run(CoaxCalc calc) {
  RunGuarded([this, calc] { RunChecked(calc); }, 1);
}

void CoaxFamilyForm::RunChecked(CoaxCalc calc) {
  // ShowLineDisplay leaves the panels alone when there is no new status, so the message of the
  // previous run has to go first.
  ResetStatus();
  const rafton::lines::CoaxFamilyTexts texts{txtOuter->text().toStdString(),
                                             txtInnerDiam->text().toStdString(),
                                             txtZ0->text().toStdString(),
                                             txtLength->text().toStdString(),
                                             txtFreq->text().toStdString(),
                                             txtEr->text().toStdString(),
                                             rafton::DecimalSep};
  const rafton::lines::CoaxUnits units{FreqUnitCode, LengthUnitCode, AngleUnitCode};
  const rafton::lines::CoaxFamilyRun run = rafton::lines::RunCoaxFamilyCalc(line_, calc, texts, units, Fields);
  // Rejected input ends the run before ErValue and the shown results are touched: the old results
  // stay on the window beside the marked box.
  if (run.bad) {
    FlagBadBox(*run.bad);
    return;
  }
  ErValue = texts.er;
  Show(run.out, calc);
}

// Boxes are found by object name, so the names given in the constructor must agree with
// CoaxBoxName. The box that takes the focus is given separately from the box that is marked.
void CoaxFamilyForm::FlagBadBox(const BadBox& bad) {
  const auto boxOf = [this](CoaxBox box) {
    return rafton::platform::FindBox(this, rafton::lines::CoaxBoxName(line_, box));
  };
  rafton::platform::FlagBadInput(boxOf(bad.box), bad.message, bad.partner ? boxOf(*bad.partner) : nullptr);
  if (QLineEdit* focus = boxOf(bad.focus)) focus->setFocus(Qt::OtherFocusReason);
}

void CoaxFamilyForm::Show(const CoaxFamilyOutputs& out, CoaxCalc calc) {
  // A box the calculation writes counts as changed even when its text stays
  // the same: it loses any mark a failed check left on it.
  auto write = [](QLineEdit* box, const std::optional<std::string>& text, QLineEdit* partner) {
    if (!text) return;
    box->setText(ToQString(*text));
    rafton::platform::WhitenBoxes(box, partner);
  };
  QLineEdit* synthesised =
      line_.synthesised == rafton::lines::SynthesisedSize::Inner ? txtInnerDiam : txtOuter;
  // The partner is the dimension that is not written: with Inner synthesised, txtInnerDiam gets
  // the text and txtOuter loses its mark along with it, since the two are checked as a ratio.
  write(synthesised, out.Dimension, synthesised == txtInnerDiam ? txtOuter : txtInnerDiam);
  write(txtZ0, out.Z0, nullptr);
  Put(lblD1D2Ratio, out.SizeRatio);

  if (calc == CoaxCalc::Synthesis) {
    // Ready for the next wanted impedance: the caret after the last character.
    txtZ0->setFocus(Qt::OtherFocusReason);
    txtZ0->setCursorPosition(static_cast<int>(txtZ0->text().size()));
  }

  ShowLineDisplay(out);
}

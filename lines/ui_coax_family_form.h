#pragma once

#include <functional>

#include "lines/coax_family.h"
#include "lines/ui_oblique_drawing.h"
#include "lines/ui_line_calc_form.h"

class QLabel;
class QLineEdit;
class QPainter;
class QRectF;

// The coax-family window: the line-calculator template with two dimension
// boxes, the Z0 box (result of the analysis, input of the synthesis) and the
// size ratio, run by the line's description. Round and square coax, slab and
// trough line, parallel wires and wire over ground are this window with their
// own CoaxFamilyLine and picture.
class CoaxFamilyForm : public LineCalcForm {
  Q_OBJECT

 public:
  using LinePainter = std::function<void(QPainter&, const QRectF&)>;

  // Where a picture's boxes stand, for a picture of the given frame.
  using BoxPlaces = rafton::lines::PictureBoxes (*)(const QRectF& frame);

  // The defaults of the two dimension boxes are the window's own. With box
  // places the dimension boxes and the length stand on the picture at their
  // marks, without captions; without, they are rows under the picture.
  CoaxFamilyForm(const rafton::lines::CoaxFamilyLine& line, LinePainter picture, const QString& outerDefault,
                 const QString& innerDefault, QWidget* parent = nullptr, BoxPlaces boxes = nullptr);

  // The analysis: Z0 and the line values from the two dimensions.
  void CalcZ0() override;
  // The synthesis: the other dimension from Z0 and the known one.
  void CalcD2() override;

  const rafton::lines::CoaxFamilyLine& Line() const { return line_; }

  // OuterSize, InnerSize, SizeRatio, Z0Value ... of the last calculation.
  rafton::lines::CoaxFamilyFields Fields;

  // The window's own controls. txtOuter is named after the line (txtOuterDiam,
  // txtOuterDimen or txtSpacing).
  QLineEdit* txtOuter = nullptr;
  QLineEdit* txtInnerDiam = nullptr;
  QLineEdit* txtZ0 = nullptr;
  QLabel* lblD1D2Ratio = nullptr;

 private:
  void Load(const QString& outerDefault, const QString& innerDefault);
  void Run(rafton::lines::CoaxCalc calc);
  void RunChecked(rafton::lines::CoaxCalc calc);
  void Show(const rafton::lines::CoaxFamilyOutputs& out, rafton::lines::CoaxCalc calc);
  void FlagBadBox(const rafton::lines::BadBox& bad);

  const rafton::lines::CoaxFamilyLine& line_;
};

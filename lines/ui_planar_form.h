#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

#include "lines/planar_lines.h"
#include "lines/ui_line_calc_form.h"

class QLabel;
class QLineEdit;

// What the planar line windows (microstrip, stripline, coplanar waveguide)
// share above the template: the laminate list and its load steps, the boxes
// W, H and T, the Z0 and effective-Er results and the window's third result,
// and the calculation, run by the line's PlanarLine: the window reads its
// boxes, calls the core and writes what it returns.
class PlanarLineForm : public LineCalcForm {
  Q_OBJECT

 public:
  // The options every planar window starts from. With lengthBoxOnPicture the
  // dimension boxes stand on the picture, the length box there.
  static rafton::lines::LineCalcOptions PlanarOptions(const rafton::lines::PlanarLine& line, const QString& formName,
                                                      const QString& caption, int helpContextId,
                                                      const QString& helpItemName, const QString& helpItemCaption,
                                                      bool helpThroughF1,
                                                      std::optional<QRect> lengthBoxOnPicture = std::nullopt);

  PlanarLineForm(const rafton::lines::PlanarLine& line, rafton::lines::LineCalcOptions options,
                 QWidget* parent = nullptr);

  // Reads and checks the boxes, runs the analysis, writes the results and the
  // status. A box that fails its check is flagged and nothing else changes.
  void CalcZ0() final;

  const rafton::lines::PlanarLine& Line() const { return line_; }

  // The model failed during the current calculation.
  bool MathErrorOccurred = false;

  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLineEdit* txtThickness = nullptr;
  QLabel* lblZ0 = nullptr;
  QLabel* lblKeff = nullptr;

 protected:
  // A window with more boxes than W, H and T adds their texts.
  virtual void ReadOwnTexts(rafton::lines::PlanarTexts&) const {}

  // Z0 and the effective Er in the first two result rows, the window's own
  // third result below them.
  QLabel* AddImpedanceResults(const QString& thirdName, const QString& thirdCaption, bool boldZ0);

  // The load steps of a planar window with the free-space dielectric, the
  // length of 1000 and frequency of 1, then the window's dimension defaults.
  void LoadPlanar(std::initializer_list<std::pair<QLineEdit*, QString>> dimensionDefaults);
  // The frame gives the window the focus when it shows it; it starts in W.
  void StartInWidthBox();

 private:
  void RunChecked();
  void FlagBadBox(const rafton::lines::PlanarBadBox& bad);
  void Show(const rafton::lines::PlanarOutputs& out);

  const rafton::lines::PlanarLine& line_;
  QLabel* lblThird_ = nullptr;
};

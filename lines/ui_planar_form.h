#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lines/line_status.h"
#include "lines/line_values.h"
#include "lines/ui_line_calc_form.h"
#include "platform/flag_bad_input.h"

class QLabel;
class QLineEdit;

// What the planar line windows (microstrip, stripline, coplanar waveguide)
// share above the template: the laminate list and its load steps, the boxes
// W, H and T, the Z0 and effective-Er results, the checks of the boxes, and
// the course of a calculation with its status. A window adds its own boxes
// and implements the steps of CalcZ0.
class PlanarLineForm : public LineCalcForm {
  Q_OBJECT

 public:
  // The options every planar window starts from. With lengthBoxOnPicture the
  // dimension boxes stand on the picture, the length box there.
  static rafton::lines::LineCalcOptions PlanarOptions(const QString& formName, const QString& caption,
                                                      int helpContextId, const QString& helpItemName,
                                                      const QString& helpItemCaption, bool helpThroughF1,
                                                      std::optional<QRect> lengthBoxOnPicture = std::nullopt);

  using LineCalcForm::LineCalcForm;

  // Reads and checks the boxes, runs the analysis, writes the results and the
  // status. A box that fails its check is flagged and nothing else changes.
  void CalcZ0() final;

  // The model failed during the current calculation.
  bool MathErrorOccurred = false;

  QLineEdit* txtWidth = nullptr;
  QLineEdit* txtHeight = nullptr;
  QLineEdit* txtThickness = nullptr;
  QLabel* lblZ0 = nullptr;
  QLabel* lblKeff = nullptr;

 protected:
  // The steps of CalcZ0: the checks (false when a box failed), the analysis
  // with its reports of a failed model, the results, and (unless the model
  // failed) the status of the outcome.
  virtual bool CheckInputs() = 0;
  virtual void Analyse() = 0;
  virtual void WriteResults() = 0;
  virtual void ShowOutcome() = 0;

  // Z0 and the effective Er in the first two result rows, the window's own
  // third result below them.
  QLabel* AddImpedanceResults(const QString& thirdName, const QString& thirdCaption, bool boldZ0);

  // The load steps of a planar window with the free-space dielectric, the
  // length of 1000 and frequency of 1, then the window's dimension defaults.
  void LoadPlanar(std::initializer_list<std::pair<QLineEdit*, QString>> dimensionDefaults);
  // The frame gives the window the focus when it shows it; it starts in W.
  void StartInWidthBox();

  // The range checks of the window's dimension boxes, then those of the
  // length, the frequency and Er; false at the first box that fails.
  struct BoxCheck {
    QLineEdit* box;
    double minimum, maximum;
    bool zeroAllowed;
    std::string unitCode;
  };
  bool CheckBoxes(std::initializer_list<BoxCheck> dimensionChecks);
  // A ratio check that puts the focus in the first box when it fails.
  bool CheckBoxRatio(QLineEdit* box1, QLineEdit* box2, double minRatio, double maxRatio, bool unityAllowed);

  // Er as typed, kept in ErValue, and the unit codes in force, for the inputs
  // of an analysis.
  double ReadEr();
  template <class Inputs>
  void PutUnitCodes(Inputs& in) const {
    in.FreqUnitCode = FreqUnitCode;
    in.LengthUnitCode = LengthUnitCode;
    in.AngleUnitCode = AngleUnitCode;
  }
  // W, H, T, the length, the frequency, Er and the unit codes, for inputs
  // that name them WidthValue, HeightValue ... ErValue.
  template <class Inputs>
  void ReadCommonInputs(Inputs& in) {
    in.WidthValue = rafton::platform::BoxValue(txtWidth);
    in.HeightValue = rafton::platform::BoxValue(txtHeight);
    in.ThicknessValue = rafton::platform::BoxValue(txtThickness);
    in.LengthValue = rafton::platform::BoxValue(txtLength);
    in.FreqValue = rafton::platform::BoxValue(txtFreq);
    in.ErValue = ReadEr();
    PutUnitCodes(in);
  }

  // The status steps: a failure in red (with a sound unless told otherwise)
  // and the banner hidden; a failed model, which ends the calculation after
  // the results; a failed value step, reported when failed is true; the
  // normal outcome with its accuracy notes.
  void ReportFailure(const std::string& text, bool ding = true);
  void ReportMathFailure(const std::string& text);
  bool ReportStepFailure(bool failed);
  void ShowNormalStatus(const std::vector<rafton::lines::StatusNote>& notes = {});

  // The line values under the window's own results, the air line and the delay
  // where the window shows them; the wavelength's unit is the length unit.
  void WriteLineValues(const std::optional<double>& velocityFactor, const rafton::lines::LineValues& line);
};

// A value in the pattern, blank when it is missing.
QString ShownValue(const std::optional<double>& value, const char* pattern);

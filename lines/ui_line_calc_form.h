#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "lines/dielectric_table.h"
#include "lines/line_display.h"
#include "lines/line_units.h"
#include "platform/calc_window.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;

namespace rafton::platform {
class ComboList;
class StatusPanel;
}  // namespace rafton::platform

namespace rafton::lines {

// The two kinds of line calculator window.
enum class LineVariant {
  Planar,      // microstrip, stripline, coplanar waveguide: laminate list with suppliers
  CoaxFamily,  // round and square coax, slab and trough line, wires: bulk list, synthesis on F3
};

// What tells one line window from another in the template.
struct LineCalcOptions {
  LineVariant variant = LineVariant::Planar;
  QString formName;           // "frmMicrostrip"
  QString caption;            // "Microstrip": window caption and title label
  int helpContextId = 0;
  QString helpItemName;       // "menHelpMicrostrip"
  QString helpItemCaption;    // "Microstrip &Help"
  bool helpThroughF1 = true;  // the help item presses F1 rather than opening the topic itself
  QString calculateToolTip;   // of cmdCalculate
  // The synthesis command (F3, cmdCalculateD2, mnuCalculateD2); none when the
  // button caption is empty.
  QString synthesisButtonCaption;  // "Calculate D2  [F3]"
  QString synthesisButtonToolTip;  // "Calculates D2 from Z0 and D1"
  QString synthesisMenuCaption;    // "Calculate &D2"
  // Rows the window fills itself: its dimension boxes above txtLength, and its
  // own results (Z0, ratio ...) above the line values the template places.
  int dimensionRows = 3;
  int ownResultRows = 3;
  bool airLineAndDelay = true;  // the window shows the air-line length and the delay
  // The dimension boxes stand on the picture at the marks they set, the length
  // box at lengthBoxOnPicture; the dimensions group keeps only the length-unit
  // list. The window places its own boxes with AddPictureBox.
  bool dimensionsOnPicture = false;
  QRect lengthBoxOnPicture;
};

}  // namespace rafton::lines

// The line-calculator window template: a maximised child window of the frame
// with its title, the picture of the line, the unit and dielectric lists, the
// frequency, length and Er boxes, the line-value results, the Calculate and
// Main Menu buttons, the menus, the keys F1, F3, F4 and F8 (seen before the
// focused control), the status bar with two panels and the web banner. A line
// window derives from it, adds its dimension boxes and results, runs the load
// steps in its own constructor and implements CalcZ0 (and CalcD2).
class LineCalcForm : public CalcWindow {
  Q_OBJECT

 public:
  explicit LineCalcForm(rafton::lines::LineCalcOptions options, QWidget* parent = nullptr);

  // The analysis (F4, cmdCalculate, mnuCalculateZo) and the synthesis (F3,
  // cmdCalculateD2, mnuCalculateD2, coax family only).
  virtual void CalcZ0() = 0;
  virtual void CalcD2() {}

  const rafton::lines::LineCalcOptions& Options() const { return options_; }

  // The window's fields.
  std::string FreqUnitCode = "GHz";
  std::string LengthUnitCode = "mil";
  std::string AngleUnitCode = "deg";
  std::string ErValue;               // the Er text of the last chosen row or of txtEr
  std::int16_t SavedListIndex = -1;  // kept for Esc by whichever list last got the focus
  bool DielectricFromMenu = false;
  QStringList FreqUnitNames, LengthUnitNames, AngleUnitNames;

  // The template's controls.
  rafton::platform::ComboList* cbofpFreqUnits = nullptr;
  rafton::platform::ComboList* cbofpLengthUnits = nullptr;
  rafton::platform::ComboList* cbofpAngleUnits = nullptr;
  rafton::platform::ComboList* cbofpDielectric = nullptr;
  QLineEdit* txtLength = nullptr;
  QLineEdit* txtFreq = nullptr;
  QLineEdit* txtEr = nullptr;
  QPushButton* cmdCalculate = nullptr;
  QPushButton* cmdCalculateD2 = nullptr;  // coax family only
  QLabel* lblPropVel = nullptr;
  QLabel* lblWavelength = nullptr;
  QLabel* lblWavelengthUnits = nullptr;
  QLabel* lblFractLambda = nullptr;
  QLabel* lblElectLength = nullptr;
  QLabel* lblAirLine = nullptr;
  QLabel* lblAirLineUnits = nullptr;
  QLabel* lblDelay = nullptr;
  QLabel* lblDelayUnits = nullptr;
  // The loss controls of the design; hidden, no loss is calculated.
  QLabel* lblLossEqual = nullptr;
  QLabel* lblLoss = nullptr;
  QLabel* lblLossUnits = nullptr;
  QLineEdit* txtLossTan = nullptr;
  QLabel* lblLossTan = nullptr;

  // Status-bar and banner steps of the calculations.
  void ResetStatus();  // both panels hidden and empty
  // The line values, the sounds, the status and the banner of a calculation.
  void ShowLineDisplay(const rafton::lines::LineDisplay& out);

 protected:
  // The load steps, run by the window's constructor in its order.
  void FillDielectricList(const std::vector<rafton::lines::DielectricRow>& rows);
  void FillUnitLists();
  void HideLossControls();
  void SelectFirstUnits();  // row 0 of each unit list, which puts its code in force
  // The load of every line window: help context, banner, return button,
  // status panels, the dielectric list with free space assumed (Er 1, its box
  // disabled), the unit lists, length 1000 and frequency 1, then the window's
  // dimension defaults in the order given, the first units and the banner timer.
  void LoadLineCalc(const std::vector<rafton::lines::DielectricRow>& rows,
                    std::initializer_list<std::pair<QLineEdit*, QString>> dimensionDefaults);

  // The layout the window's own controls join, in twips of the client area.
  // The content keeps its design size; a smaller window scrolls it.
  QWidget* Canvas() const { return canvas_; }
  QWidget* Picture() const { return picture_; }
  QLineEdit* AddDimensionBox(int row, const QString& name, const QString& caption, const QString& toolTip);
  // A result row: caption, the value (a readout label, or a box for a value
  // that is also an input) and a unit text.
  // unitLabel receives the unit label, named after the value with "Units".
  QLabel* AddResult(int row, const QString& name, const QString& caption, const QString& unit,
                    QLabel** unitLabel = nullptr);
  QLineEdit* AddResultBox(int row, const QString& name, const QString& caption, const QString& unit,
                          const QString& toolTip);
  // A dimension box on the picture, in the picture's pixels.
  QLineEdit* AddPictureBox(const QString& name, const QString& toolTip, const QRect& place);
  // The order of Tab through the window's boxes and the template's controls.
  void SetTabChain(const QList<QWidget*>& dimensionBoxes, const QList<QWidget*>& resultBoxes = {});
  // The picture of the line, drawn into the picture frame at any size.
  void SetLinePicture(std::function<void(QPainter&, const QRectF&)> paint);

  // The template's operations.
  void StoreUnitCode(rafton::lines::UnitList list);
  void TakeDielectricRow();
  void EnterCustomErMode();

  // F1, F3 (with a synthesis), F4 and F8; HandleWindowKey runs its action.
  // Runs a calculation. A failure no check foresaw ends it with its own words
  // in red on the panel given (with the sound, the banner hidden), never in
  // silence.
  void RunGuarded(const std::function<void()>& calculation, int failurePanel);

  bool IsWindowKey(int key) const override;
  bool HandleWindowKey(int key) override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct DielectricState {
    int listIndex = -1;
    QString shownText;
    QString erText;
    bool erEnabled = false;
    QColor erColor;
    std::string erValue;
  };

  void BuildDesign();
  void BuildMenus();
  void ConnectUnitList(rafton::platform::ComboList* list, rafton::lines::UnitList kind);
  void ConnectDielectricList();
  rafton::platform::ComboList* UnitListOf(rafton::lines::UnitList kind) const;
  DielectricState CurrentDielectricState() const;
  void RestoreDielectricState(const DielectricState& state);
  void OpenListFromMenu(rafton::platform::ComboList* list);
  void HelpItemClicked();
  // The groups of the design, which hold their controls; a rectangle in
  // twips of the canvas, in the group's own pixels.
  QRect InGroup(const QWidget* group, int left, int top, int width, int height) const;
  // Each result box as wide as its text needs, growing into the free room on
  // its right (its unit moves along); what still does not fit is in its tool
  // tip, which always shows the whole value.
  void FitResults();

  rafton::lines::LineCalcOptions options_;
  struct ResultRow {
    QLabel* value;
    QWidget* unit;  // the unit caption, or the angle list, right of the value
    QRect design;   // the value's place at design size
  };

  QWidget* canvas_ = nullptr;
  QWidget* picture_ = nullptr;
  QGroupBox* dimensionsGroup_ = nullptr;
  QGroupBox* materialGroup_ = nullptr;
  QGroupBox* resultsGroup_ = nullptr;
  QLabel* title_ = nullptr;
  std::vector<ResultRow> results_;
  QMenu* mnuCalculate_ = nullptr;
  DielectricState dielectricBefore_;
  bool restoringDielectric_ = false;
};

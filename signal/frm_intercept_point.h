#pragma once

#include <QList>
#include <array>

#include "platform/calc_window.h"
#include "signal/intercept_calc.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The intercept-point calculator: the third-order intercept point, the level
// of each of two equal tones or the level of each third-order product from
// the other two, each at the input or the output of a stage of given gain,
// and the three shown on a fixed intercept diagram. The option groups decide
// which boxes are shown and given; the calculation is signal/intercept_calc.h.
class frmIP3 : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmIP3(QWidget* parent = nullptr);

  void CalcIntermods();

  // The input-mode rules of the option groups.
  void optIP3ref_Click();
  void optSignalRef_Click();
  void optIMRef_Click();
  void optCalculate_Click();

  rafton::signal::IntermodsFields Fields;

  QLineEdit* txtGain = nullptr;
  QLineEdit* txtIIP3 = nullptr;
  QLineEdit* txtOIP3 = nullptr;
  QLineEdit* txtPsig1In = nullptr;
  QLineEdit* txtPsig1Out = nullptr;
  QLineEdit* txtPsig2In = nullptr;
  QLineEdit* txtPsig2Out = nullptr;
  QLineEdit* txtIM1in = nullptr;
  QLineEdit* txtIM1out = nullptr;
  QLineEdit* txtIM2in = nullptr;
  QLineEdit* txtIM2out = nullptr;
  QLineEdit* txtGraphIP3 = nullptr;
  QLineEdit* txtGraphPsig1 = nullptr;
  QLineEdit* txtGraphPsig2 = nullptr;
  QLineEdit* txtGraphIM1dBm = nullptr;
  QLineEdit* txtGraphIM2dBm = nullptr;
  QLineEdit* txtGraphIM1dBC = nullptr;
  QLineEdit* txtGraphIM2dBC = nullptr;
  QPushButton* cmdCalculate = nullptr;
  // objectNames optIP3ref(0), optIP3ref(1) ...
  QList<QRadioButton*> optIP3ref, optSignalRef, optIMRef, optSignalLevel, optCalculate, optGraphRef;

  // A level box is given when it is enabled and three-dimensional.
  static bool IsGiven(const QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* caption = nullptr;
    QLineEdit* box = nullptr;
    QLabel* unit = nullptr;
  };

  void BuildDesign();
  void BuildLevelRows(QWidget* canvas);
  void BuildOptionGroups(QWidget* canvas);
  void BuildDiagram(QWidget* canvas);
  void BuildMenus();
  void Load();

  Row& RowOf(rafton::signal::LevelBox box);
  static void SetRowVisible(Row& row, bool visible);
  // Given: enabled, three-dimensional, text kept. Computed: disabled, flat,
  // emptied.
  static void SetGiven(QLineEdit* box, bool given);
  std::optional<rafton::signal::Quantity> SelectedQuantity() const;
  // The rule of a reference choice for one quantity: the row of the chosen
  // side shown with its box's state, the others of that quantity hidden.
  void ReferenceRule(rafton::signal::Quantity quantity, const QList<QRadioButton*>& group, Row* secondIn,
                     Row* secondOut);
  void ResetHighlights();
  void ShowStatus(const rafton::signal::IntermodsStatus& status);
  using CalcWindow::ShowStatus;

  std::array<Row, 6> rows_;  // by LevelBox
  Row rowPsig2In_, rowPsig2Out_, rowIM2in_, rowIM2out_;
  QList<QWidget*> hiddenGraphParts_;
  QLabel* lblGraphPsig1 = nullptr;
  QLabel* lblGraphIM1dBm = nullptr;
  QLabel* lblGraphIM1dBC = nullptr;
  QLabel* lblInstruction1 = nullptr;
  QLabel* lblEqualNote = nullptr;
  QLabel* lblEqualOnly = nullptr;
};

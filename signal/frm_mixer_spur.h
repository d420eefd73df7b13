#pragma once

#include <QList>

#include "platform/calc_window.h"
#include "signal/mixer_spur.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

// The mixer spur finder: the RF range, the LO range or a fixed LO, the IF
// window and the highest harmonic orders give every spur pair (m, n) with its
// band of RF frequencies. The window reads its boxes, runs the search of
// signal/mixer_spur.h and writes what it returns.
class frmMixerSpur : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmMixerSpur(QWidget* parent = nullptr);

  // The Calculate command: shows the decimal places, then searches.
  void CalculateCommand();
  void FindSpurs();
  void optScheme_Click(int index);

  QLineEdit* txtRFmin = nullptr;
  QLineEdit* txtRFmax = nullptr;
  QLineEdit* txtRFharmonicM = nullptr;
  QLineEdit* txtIFmin = nullptr;
  QLineEdit* txtIFmax = nullptr;
  QLineEdit* txtLOmin = nullptr;
  QLineEdit* txtLOmax = nullptr;
  QLineEdit* txtLOharmonicN = nullptr;
  QLineEdit* txtDecimalPlaces = nullptr;
  QSpinBox* UpDown1 = nullptr;
  QSpinBox* UpDown2 = nullptr;
  QSpinBox* UpDown3 = nullptr;
  QLabel* lblRFmin = nullptr;
  QLabel* lblRFmax = nullptr;
  QLabel* lblLOmin = nullptr;
  QLabel* lblLOmax = nullptr;
  QLabel* lblDisplayDecimal = nullptr;
  QLabel* lblNumber = nullptr;
  QLabel* lblNumberOfSpurs = nullptr;
  QGroupBox* fraMixerScheme = nullptr;
  QList<QRadioButton*> optScheme;
  QPushButton* cmdCalculate = nullptr;
  QTreeWidget* fpListIF = nullptr;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  // A spin control tied to its box: it steps the box's number by 1 within
  // 0 to 100 and writes it back.
  QSpinBox* TieSpinner(const char* name, QLineEdit* box, const QRect& rect);
  void ShowStatus(const rafton::signal::SpurStatus& status);
  using CalcWindow::ShowStatus;
};

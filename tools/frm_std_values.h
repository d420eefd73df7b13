#pragma once

#include <QList>
#include <string>

#include "tools/std_value_finder.h"
#include "tools/ui_tool_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The standard component value finder: a raw value, a tolerance, and a click
// on the kind of component give the nearest E-series value with its prefixed
// unit and the difference from the raw value.
class frmStdValues : public ToolForm {
  Q_OBJECT

 public:
  explicit frmStdValues(QWidget* parent = nullptr);

  // One calculation on the window's current inputs and ComponentUnit.
  void CalcStandardValue();

  // The window's fields.
  std::string ComponentUnit = "Ohm";
  std::int16_t ToleranceCode = 5;

  QLineEdit* txtNumber = nullptr;
  QGroupBox* fraTolerance = nullptr;
  QList<QRadioButton*> optTol;  // objectNames optTol(0) ... optTol(4)
  QPushButton* cmdResistor = nullptr;
  QPushButton* cmdCapacitor = nullptr;
  QPushButton* cmdInductor = nullptr;
  QLabel* lblPrefValue = nullptr;
  QLabel* lblPrefUnits = nullptr;
  QLabel* lblDeltaNumeric = nullptr;
  QLabel* lblDeltaPercent = nullptr;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  // A component button or menu item: the unit, the button colours, then the
  // calculation.
  void ComponentChosen(rafton::tools::Component component);
  int SelectedToleranceIndex() const;

  rafton::tools::Component component_ = rafton::tools::Component::Resistor;
};

#pragma once

#include <QStringList>
#include <QVector>

#include "tools/ui_tool_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rafton::platform {
class PickList;
}

// The engineering constants table: a list of constants by name; picking one
// shows name = value units with its comment, and a button copies the value
// text to the clipboard. Nothing is computed and no status light shows.
class frmConstants : public ToolForm {
  Q_OBJECT

 public:
  explicit frmConstants(QWidget* parent = nullptr);

  // The list's pick of the current row.
  void ShowSelectedConstant();

  // The window's table, filled at every load.
  int LastConstantIndex = 0;
  QStringList ConstantNames;
  QVector<double> ConstantValues;
  QStringList ConstantUnits;
  QStringList ConstantComments;
  QStringList ConstantSymbols;

  rafton::platform::PickList* lstConstants = nullptr;
  QLabel* lblConstantName = nullptr;
  QLabel* lblEqualSign = nullptr;
  QLineEdit* txtConstant = nullptr;
  QLabel* lblUnits = nullptr;
  QLabel* lblConstantComments = nullptr;
  QLabel* lblSymbol = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  void CopyConstant();
  void UpdateCopyCommand();

  bool constantShown_ = false;
};

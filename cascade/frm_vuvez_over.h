#pragma once

#include <QString>

#include "cascade/cascade_calc.h"
#include "platform/calc_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rafton::platform {
class FlexGrid;
}

// The receiver cascade window: the stage grid (one column per stage), the
// system parameters and the system results. Every calculation reads the grid
// texts, runs cascade/cascade_calc.h and writes the record it returns.
class frmVuvezOver : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmVuvezOver(QWidget* parent = nullptr);

  // The one calculation: checks, cascade, results, sensitivity, tint, status.
  void CalcCascade();
  // Lays the stage grid out for a stage count, keeping the stages that remain
  // and appending default ones.
  void SetNumberOfStages(int count);

  bool CalcOnEdit = true;
  bool IP3AtOutput = true;
  int OldNumberStages = 0;
  int CurrentNumberStages = 0;
  rafton::cascade::CascadeFields Fields;

  QLabel* lblTitle = nullptr;
  QPushButton* cmdSetStages = nullptr;
  QLineEdit* txtNumberStages = nullptr;
  QPushButton* cmdCalculate = nullptr;
  QPushButton* cmdClear = nullptr;
  QLineEdit* txtTitle = nullptr;
  rafton::platform::FlexGrid* grdVuvezOver = nullptr;
  rafton::platform::FlexGrid* grdInput = nullptr;
  rafton::platform::FlexGrid* grdAnalysis = nullptr;
  QLabel* lblSysParam = nullptr;
  QLabel* lblSummary = nullptr;

  // The picture of a stage file in the program folder; a null pixmap when the
  // file is missing or unreadable.
  static QPixmap StagePicture(const QString& fileName);

 protected:
  void PlaceReturnButton() override;
  bool IsWindowKey(int key) const override;
  bool HandleWindowKey(int key) override;

 private:
  void BuildDesign();
  void BuildMenus();
  void Load();
  void LayOutInputGrid();
  void LayOutAnalysisGrid();
  void LoadStartupExample();
  void SetStageHeading(int col);
  void SetIP3Option(bool atOutput);
  void SetCalcOption(bool onEdit);
  void OnStageCellChange();
  void OnInputCellChange();

  QAction* mnuOptCalcOnEdit = nullptr;
  QAction* mnuOptCalcOnCommand = nullptr;
  QAction* mnuOptInterceptPointOutput = nullptr;
  QAction* mnuOptInterceptPointInput = nullptr;
};

#pragma once

#include <QPointer>
#include <QString>
#include <vector>

#include "cascade/cascade_calc.h"
#include "cascade/cascade_setup.h"
#include "platform/calc_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSensColor;
class frmVuvezOverPreferences;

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
  ~frmVuvezOver() override;

  // The one calculation: checks, cascade, results, sensitivity, tint, status.
  void CalcCascade();
  // Lays the stage grid out for a stage count, keeping the stages that remain
  // and appending default ones. A count above MaxStages opens the
  // maximum-stages dialog instead, changes nothing and gives false.
  bool SetNumberOfStages(int count);
  // Loads a built-in chain whole and calculates it; a chain longer than the
  // limit, or one whose pictures are missing, is refused before anything
  // changes.
  void LoadExample(rafton::cascade::ExampleId id);
  // Resets every stage and the system parameters, then calculates.
  void ClearStageData();
  // The two dialogs, shown modeless (created when not open, else brought
  // forward). They close with the window.
  void ShowMaxStagesDialog();
  void ShowSensColorDialog();
  frmVuvezOverPreferences* MaxStagesDialog() const;
  frmSensColor* SensColorDialog() const;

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
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildDesign();
  void BuildMenus();
  // The widths of the stage grid's columns, twips.
  std::vector<int> StageColumnWidths() const;
  // The two system grids at the top given (twips), their captions above them.
  void PlaceSystemGrids(int topTwips);
  void Load();
  void LayOutInputGrid();
  void LayOutAnalysisGrid();
  void LoadStartupExample();
  void cmdSetStages_Click();
  void cmdClear_Click();
  // The stage columns sized to their names, then the grid placed.
  void FitStageColumnsToNames();
  // The stage grid centred at its columns' width, the system grids below it.
  void PlaceStageGrid();
  void SetStageHeading(int col);
  void SetIP3Option(bool atOutput);
  void ShowIP3Option(bool atOutput);
  // The dialog's owner: the window the cascade window stands in.
  QWidget* DialogOwner();
  void SetCalcOption(bool onEdit);
  void OnStageCellChange();
  void OnInputCellChange();

  QAction* mnuOptCalcOnEdit = nullptr;
  QAction* mnuOptCalcOnCommand = nullptr;
  QAction* mnuOptInterceptPointOutput = nullptr;
  QAction* mnuOptInterceptPointInput = nullptr;
  QPointer<frmVuvezOverPreferences> maxStagesDialog_;
  QPointer<frmSensColor> sensColorDialog_;
};

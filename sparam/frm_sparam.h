#pragma once

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <string>

#include "library/seams.h"
#include "platform/calc_window.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/text_file_view.h"
#include "sparam/analyser_calculate.h"
#include "sparam/analyser_plot_settings.h"
#include "sparam/analyser_status.h"
#include "sparam/analyser_views.h"
#include "sparam/grid_interpolation.h"
#include "sparam/param_line_types.h"
#include "sparam/plot_color_client.h"
#include "sparam/plot_colours.h"
#include "sparam/rect_plot.h"
#include "sparam/snp_data_set.h"
#include "sparam/ui_plot_colours.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace rafton::platform {
class FlexGrid;
class ParamNode;
class ParamTree;
}  // namespace rafton::platform
namespace rafton::sparam {
class ParamTreeSet;
class SmithPlots;
}  // namespace rafton::sparam

// The S-parameter analyser: six data-set slots loaded from Touchstone files,
// a display type, a frequency frame and the parameter trees, and Calculate,
// which checks the selection, brings the frequency grid up to date and hands
// over to the display of the visible tree. The frame's own menus are hidden
// while the window is open; its tool bar takes their place.
//
// The parameter trees and the displays are parts of their own behind the
// interfaces of sparam/analyser_views.h; the window starts with its own six
// parameter trees and the displays on its output controls, which
// SetParameterTrees and SetDisplays replace.
class frmSparam : public CalcWindow, public rafton::sparam::PlotColorClient {
  Q_OBJECT

 public:
  explicit frmSparam(QWidget* parent = nullptr);
  ~frmSparam() override;

  // Commands.
  void Calculate() override;
  void GetSnpFile(int DataSet);
  void ReadSnpFile(const std::string& FileTitle, int DataSet, const std::string& FileName);
  void ViewSnpFile(int DataSet);
  void UpdateStatusPanels();
  void HideFrameMenus();
  void RestoreFrameMenus();
  // The tool bar's click handling, by tool ID.
  void DispatchToolCommand(const QString& id);
  // A circle combo's edited text into the circle settings, by the combo's ID.
  void ApplyCircleToolText(const QString& id);
  // Opens the help topic and keeps it as the window's topic for F1.
  void OpenHelpTopic(int contextId);
  // White = -1 the white scheme, 0 the black one; any other value neither.
  void SetBackgroundScheme(int White);

  // Event handlers.
  void optDisplay_Click(int index);
  void SetFreqFrame(const std::string& TreeName);
  void optFreq_Click(int index);
  void chkDataSets_Click(int index);
  // A click on a node of tree i: a leaf toggles its tick; the offset box
  // follows "2key Cascade"; a file-view leaf is the one chosen data set and
  // shows its file.
  void SSTree_Click(int index);
  // Unticks every leaf of the visible tree.
  void cmdDeselect_Click();

  // The parameter trees.
  void BuildTabularTree();
  void BuildRectangularTree();
  void BuildSmithTree();
  void BuildPolarTree();
  void BuildSmithCirclesTree();
  void BuildFileTree();
  void ShowParameterTree(const std::string& TreeName) { trees_->ShowParameterTree(TreeName); }
  void EnableParameterNodes() { trees_->EnableParameterNodes(onePortChecked_, allNoiseChecked_); }
  // The node's depth: 1 the root, 2 a group, 3 a leaf, 0 for none.
  int GetIndentation(const rafton::platform::ParamNode* Node);

  // Unloads the window after the frame's menus are back.
  void ReturnToMainMenu() override;

  // The parts built elsewhere.
  void SetParameterTrees(std::unique_ptr<rafton::sparam::ParameterTrees> trees);
  void SetDisplays(std::unique_ptr<rafton::sparam::SparamDisplays> displays);
  rafton::sparam::ParameterTrees& Trees() { return *trees_; }
  // The colour scheme the table and graphs draw with, over the colour
  // dialog's values that outlive the window: the data sets' colours, the
  // graphs' back and fore colours and the data-sheet flag are its fields.
  rafton::sparam::PlotColorScheme& PlotColors() override { return plotColors_; }
  const rafton::sparam::PlotColorScheme& PlotColors() const { return plotColors_; }
  // The rectangular graph's plot-area scheme as the colour dialog holds it now.
  rafton::sparam::PlotAreaScheme PlotAreaSchemeNow() const;
  // The Smith and polar displays and the Smith charts' cursor readout.
  rafton::sparam::SmithPlots& SmithCharts() { return *smithPlots_; }

  // The four graphs in the order the keys and plot options look for the
  // visible one: rectangular, Smith, circles, polar.
  std::array<QWidget*, 4> Graphs() const;
  // The first visible one of them, if any.
  QWidget* FirstVisibleGraph() const;
  // Hands a graph the action code of Esc (19, undo a zoom) or F9 (4, full
  // screen).
  void GraphAction(QWidget* graph, rafton::GraphCommand command);
  // While a worked example runs, neither a second example nor a return or
  // exit can start.
  bool WorkedExampleRunning() const { return exampleRunning_; }

  // Window state.
  const rafton::sparam::SnpSlots& Slots() const { return slots_; }
  const rafton::sparam::AnalysisGridData& GridData() const { return gridData_; }
  // The status the panels show at the next UpdateStatusPanels.
  rafton::sparam::AnalyserStatus& Status() { return status_; }
  const rafton::sparam::AnalyserSelection& Selection() const { return selection_; }
  std::int16_t OnePortChecked() const { return onePortChecked_; }
  std::int16_t AllNoiseChecked() const { return allNoiseChecked_; }
  // The drawing choices the tool bar changes and the displays read.
  rafton::sparam::AnalyserPlotSettings& PlotSettings() { return plotSettings_; }
  const rafton::sparam::AnalyserPlotSettings& PlotSettings() const { return plotSettings_; }

 protected:
  bool IsWindowKey(int key) const override;
  bool HandleWindowKey(int key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The return button is the tool bar's last tool: where the window is
  // narrower than the whole bar, the bar's last tools go on a second row,
  // whole groups of them, as many as the first row needs.
  void PlaceReturnButton() override;
  void PlaceBanner() override;
  void ContentResized() override;
  void ContentViewChanged() override;

 private:
  void BuildDesign();
  void BuildToolBar();
  void Form_Load();
  void LayoutControls();
  // Keeps the content tall enough for the charts' share of the window.
  void KeepChartsShare();
  // Sizes the frames' controls to their captions in the window's font and
  // keeps what the frames need.
  void FitFramesToText();
  // The right-hand frames' width in twips that their controls need.
  int RightFramesNeed() const;
  // The data sets' controls in two columns across the frame's width, twips.
  void LayOutDataSets(int frameWidth);
  // The left column's width in twips that its frames and buttons need.
  int LeftFramesNeed() const;
  // The left column's width in twips: the frames, buttons and trees.
  int TreeColumnNeed() const;
  void FitMinimumToTrees();
  int LeftColumnWidth(int scaleWidth) const;
  void SetBoxEnabled(QLineEdit* box, bool enabled);
  void SetGraphBorder(bool single);
  std::array<bool, rafton::sparam::NumDataSets + 1> CheckedBoxes() const;
  void ApplyAfterRead(int k);
  void ShowDevError(const std::string& prefix, int number);
  // A load that failed: the fatal message, then back to the main menu.
  void LoadFailed(int number);

  void BuildTree(int tree);

  // The tool bar's commands and the worked examples (frm_sparam_tools.cpp).
  void RunToolCommand(const QString& id);
  // A worked example, 0 ... 7.
  void RunWorkedExample(int n);
  rafton::sparam::RectPlotSettings RectPlotSettingsNow() const;
  class OutputControlDisplays;

  rafton::sparam::SnpSlots slots_;
  rafton::sparam::AnalysisGridData gridData_;
  rafton::sparam::AnalyserStatus status_;
  // The text of the library's last failure in this calculation, which the
  // red panel shows after ErrorText.
  std::string errorText_;
  rafton::sparam::AnalyserSelection selection_;
  std::int16_t onePortChecked_ = rafton::sparam::kFlagFalse;
  std::int16_t allNoiseChecked_ = rafton::sparam::kFlagTrue;
  rafton::sparam::AnalyserPlotSettings plotSettings_;
  rafton::MsgResult lastMsgResult_ = rafton::MsgResult::OK;
  bool exampleRunning_ = false;

  // Controls.
  QToolBar* SSActiveToolBars1 = nullptr;
  // The menu band's second row, holding its last tools while the window is
  // too narrow for the band on one row.
  QToolBar* toolBarRow2_ = nullptr;
  QGroupBox* fraDisplay = nullptr;
  std::array<QRadioButton*, 7> optDisplay{};
  QGroupBox* fraFreq = nullptr;
  QLabel* lblStart = nullptr;
  QLabel* lblStop = nullptr;
  QLabel* lblStep = nullptr;
  QLineEdit* txtStart = nullptr;
  QLineEdit* txtStop = nullptr;
  QLineEdit* txtStep = nullptr;
  std::array<QRadioButton*, 3> optFreq{};  // 1 and 2
  QCheckBox* chkFreqFromFile = nullptr;
  QLabel* lblPoints = nullptr;
  QLineEdit* txtPoints = nullptr;
  QPushButton* cmdCalc = nullptr;
  QPushButton* cmdDeselect = nullptr;
  QFrame* picTree = nullptr;
  std::array<rafton::platform::ParamTree*, rafton::sparam::kNumTrees> SSTree{};
  QGroupBox* fraDataSets = nullptr;
  std::array<QCheckBox*, rafton::sparam::NumDataSets + 1> chkDataSets{};     // 1 ... 6
  std::array<QLabel*, rafton::sparam::NumDataSets + 1> lblChkDataSets{};     // 1 ... 6
  std::array<QFrame*, rafton::sparam::NumDataSets> Line1{};                   // 0 ... 5
  QGroupBox* fraPlotParams = nullptr;
  std::array<QRadioButton*, 2> optAutoScale{};
  QLineEdit* txtYmax = nullptr;
  QLineEdit* txtYmin = nullptr;
  QLineEdit* txtOffset = nullptr;
  QPushButton* cmdPlotColorScheme = nullptr;
  QFrame* picGraph = nullptr;
  rafton::platform::RectGraph* peRectPlot = nullptr;
  rafton::platform::SmithGraph* peSmith = nullptr;
  rafton::platform::SmithGraph* peSmithCircles = nullptr;
  rafton::platform::SmithGraph* pePolar = nullptr;
  rafton::platform::TextFileView* rtbFileViewer = nullptr;
  rafton::platform::FlexGrid* grdTabular = nullptr;
  QLabel* picSplash = nullptr;
  QLineEdit* txtSmithGamma = nullptr;
  QLineEdit* txtZNorm = nullptr;
  QLineEdit* txtYNorm = nullptr;
  QPushButton* Command2 = nullptr;

  rafton::sparam::PlotColorScheme plotColors_{rafton::sparam::PlotColorDialog()};
  std::unique_ptr<rafton::sparam::ParameterTrees> trees_;
  // The window's own trees while they are the ones in use.
  rafton::sparam::ParamTreeSet* paramTrees_ = nullptr;
  std::unique_ptr<rafton::sparam::SparamDisplays> displays_;
  std::unique_ptr<rafton::sparam::SmithPlots> smithPlots_;
  QButtonGroup* displayGroup_ = nullptr;
  QWidget* canvas_ = nullptr;
  QList<QWidget*> treeWidgets_;
  // The open dialog's file title of its last choice; empty until one.
  std::string dialogFileTitle_;
  bool loading_ = false;
  // What the frames need for their captions, twips (FitFramesToText).
  int displayNeed_ = 0;
  int freqNeed_ = 0;
  // The plot options' need, pixels, with the colour button at its built-in
  // caption, the longer of the two it may show.
  int plotOptionsNeed_ = 0;
};

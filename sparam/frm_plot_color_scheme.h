#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "sparam/plot_color_client.h"
#include "sparam/plot_colours.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// "Plot Color Setup": the modeless dialog in which the user edits the
// rectangular graph's plot-area scheme and re-plots. It shows and edits the
// run-long dialog values (PlotColorDialog()); nothing here re-plots by itself,
// so a change shows at the next Calculate.
//
// There is one dialog for the whole run. The first analyser window to start
// builds it; every later one only attaches itself, so the dialog's values
// and its one-time load survive between analyser windows. Closing only hides
// it, and it hides with the analyser it serves.
//
// Of its seven pages only the plot-area page is reachable: the tab strip
// that would switch to the others stays hidden.
class frmPlotColorScheme : public QWidget {
  Q_OBJECT

 public:
  // The dialog, made and loaded on the first call (its controls come with
  // its first showing). The analyser given becomes the one that Re-Plot and
  // F4 recalculate; the first load gives its opening button, if named, the
  // dialog's short caption.
  static frmPlotColorScheme& Touch(rafton::sparam::PlotColorClient& analyser, QPushButton* opener = nullptr);
  // The dialog with its controls when it has been made, else null.
  static frmPlotColorScheme* Existing();
  // The analyser's "Set up plot area": shows the dialog, or brings it to
  // the front when it is shown already. The opener is Touch's.
  static void ShowFor(rafton::sparam::PlotColorClient& analyser, QPushButton* opener = nullptr);
  // The analyser is going: a dialog that serves it hides, keeping its values
  // for the next one.
  static void Release(const rafton::sparam::PlotColorClient& analyser);

  // The analyser that Re-Plot recalculates; null once it has closed.
  rafton::sparam::PlotColorClient* Analyser() const { return analyser_; }

  // Event handlers.
  void cmdRePlot_Click();
  void cmdClosePlotColor_Click();
  void cmdPlotAreaDefault_Click();
  void cmdDataSheetFormat_Click();
  void LoadBackgroundImage();
  void imgGradientTopToBottom_Click();
  void imgGradientLeftToRight_Click();
  // A click on any swatch: the colour dialog, then the swatch's colour.
  void Swatch_Click(QLabel* swatch);
  // The hidden tab strip's change of page.
  void tabColorScheme_Click(int tab);
  // 0 "Parameter", 1 "Directory", 2 "File Mask", 3 "Multicolor"; any other
  // index changes nothing.
  void SetColorMode(int index);

  // Writes every control from the dialog's values.
  void Refresh();

  // Plot-area page.
  QPushButton* cmdRePlot = nullptr;
  QPushButton* cmdClosePlotColor = nullptr;
  QLabel* Label13 = nullptr;
  QTabBar* tabColorScheme = nullptr;
  std::array<QWidget*, 7> picContainer{};
  QLabel* Label14 = nullptr;
  QLabel* Label31 = nullptr;
  std::array<QRadioButton*, 3> optPlotBackground{};
  QLabel* picPlotBackground = nullptr;
  QLabel* picGradientStart = nullptr;
  QLabel* picGradientStop = nullptr;
  QLabel* imgGradientTopToBottom = nullptr;
  QLabel* imgBorderGradientTopToBottom = nullptr;
  QLabel* imgGradientLeftToRight = nullptr;
  QLabel* imgBorderGradientLeftToRight = nullptr;
  QLabel* Label27 = nullptr;
  QLabel* Label33 = nullptr;
  QLabel* imgPlotBackground = nullptr;
  QGroupBox* fraGraphicStretch = nullptr;
  std::array<QRadioButton*, 3> optPicStretch{};
  QLabel* picPlotGrid = nullptr;
  QLabel* picChartArea = nullptr;
  QPushButton* cmdPlotAreaDefault = nullptr;
  QLineEdit* txtYaxisLabel = nullptr;
  QPushButton* cmdDataSheetFormat = nullptr;
  QPushButton* cmdPlotImage = nullptr;

  // Dormant pages.
  std::array<QLabel*, rafton::sparam::kNumParamColors> picParam{};
  std::array<QLabel*, rafton::sparam::kNumDirColors> picDir{};
  std::array<QLabel*, rafton::sparam::kNumDirColors> lblDirectory{};
  std::array<QLabel*, rafton::sparam::kNumFileMasks> picMask{};
  std::array<QLineEdit*, rafton::sparam::kNumFileMasks> txtFileMask{};
  // picSpecFileTx, picSpecFileRx, picSpecFileIso, picSpecFileRevIso,
  // picSpecFileTxRL, picSpecFileRxRL, picSpecFileAntRL.
  std::array<QLabel*, rafton::sparam::kNumSpecColors> picSpecFile{};
  std::array<QRadioButton*, 6> RectLineWeight{};
  std::array<QRadioButton*, 6> SmithLineWeight{};
  std::array<QRadioButton*, 4> SpecLineWeight{};
  std::array<QRadioButton*, 2> SmithRLcircle{};
  QPushButton* cmdParamDefault = nullptr;
  QPushButton* cmdResetFileMaskColors = nullptr;
  QPushButton* cmdSpec = nullptr;
  QPushButton* cmdDefaultLineStyle = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmPlotColorScheme();
  void BuildDesign();
  void BuildPlotAreaPage(QWidget* page);
  void BuildDormantPages();
  void Form_Load(QPushButton* opener);
  void EnsureBuilt();
  void LoadStep(const std::function<void()>& run);
  void Attach(rafton::sparam::PlotColorClient& analyser);
  QLabel* NewSwatch(QWidget* parent, const char* name, const QRect& rect);
  // The scheme operations over the dialog's values, with the attached
  // analyser's own values when one is open.
  rafton::sparam::PlotColorScheme& Scheme();
  long* ColourOf(QLabel* swatch);
  void ShowLoadError(int number);

  rafton::sparam::PlotColorClient* analyser_ = nullptr;
  bool built_ = false;
  QButtonGroup* backgroundGroup_ = nullptr;
  QButtonGroup* stretchGroup_ = nullptr;
  // A scheme for the resets while no analyser is open; its window values
  // belong to nobody.
  rafton::sparam::PlotColorScheme spare_;
};

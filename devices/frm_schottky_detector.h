#pragma once

#include <QList>
#include <functional>
#include <string>

#include "devices/detector_charts.h"
#include "devices/large_signal_detector.h"
#include "devices/schottky_detector.h"
#include "devices/ui_detector_pictures.h"
#include "platform/calc_window.h"

class QAction;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The Schottky diode detector windows: the circuit picture with Z0 and Rl,
// the diode parameters, the input-power sweep, the Calculate command, four
// result labels and the result list with one row per point. The small-signal
// window calculates by devices/schottky_detector.h; the large-signal window
// has the same controls with the matching resistor Rm and the source
// resistance Rg it gives, and calculates by devices/large_signal_detector.h.
class DetectorWindow : public CalcWindow {
  Q_OBJECT

 public:
  // Makes the calculator's controls visible again when a chart closes.
  void ShowCalcControls();
  // Hides them while a chart is shown.
  void HideCalcControls();

  // The plot commands (buttons and menu items alike): refuse without valid
  // results, else hide the calculator and draw the chart named.
  void PlotChart(rafton::devices::DetectorChartKind kind);
  // Draws the chart the toggle's caption names, valid results or not.
  void TogglePlot();
  // Back to the input view with an empty status bar.
  void ClosePlot();

  QLineEdit* txtTempC = nullptr;
  QLineEdit* txtIo = nullptr;
  QLineEdit* txtIso = nullptr;
  QLineEdit* txtRs = nullptr;
  QLineEdit* txtEg = nullptr;
  QLineEdit* txtIdeality = nullptr;
  QLineEdit* txtZ0 = nullptr;
  QLineEdit* txtRl = nullptr;
  QLineEdit* txtPinStart = nullptr;
  QLineEdit* txtPinStop = nullptr;
  QLineEdit* txtPinStep = nullptr;
  QLineEdit* txtRm = nullptr;  // large-signal window only
  QLabel* lblIoUnits = nullptr;
  QLabel* lblIsoUnits = nullptr;
  QLabel* lblIsUnits = nullptr;
  QLabel* lblLambda = nullptr;
  QLabel* lblIsat = nullptr;
  QLabel* lblVout0 = nullptr;
  QLabel* lblRv = nullptr;
  QLabel* lblRg = nullptr;  // large-signal window only
  QPushButton* cmdVo = nullptr;
  QPushButton* cmdPlotVout = nullptr;
  QPushButton* cmdPlotGamma = nullptr;
  QPushButton* cmdPlotToggle = nullptr;
  QPushButton* cmdReturnFromPlot = nullptr;
  QTreeWidget* fpListVout = nullptr;
  // The one chart, over the picture and the inputs; hidden until a chart
  // command draws it.
  QCustomPlot* chartVout = nullptr;

 protected:
  struct Variant {
    QString formName;
    QString title;
    QString helpItemCaption;
    int helpContextId;
    QColor paramBackColor;
    QColor listBackColor;
    rafton::devices::DetectorInput input;
  };
  DetectorWindow(const Variant& variant, QWidget* parent);
  ~DetectorWindow() override;

  // The load steps every detector window shares, with its defaults in the
  // order they are written.
  void LoadWindow(const QList<QPair<QLineEdit*, double>>& defaults);
  void ShowStatus(const rafton::devices::DetectorStatus& status);
  using CalcWindow::ShowStatus;
  // The boxes' texts and the box of each role.
  rafton::devices::DetectorTexts ReadBoxes() const;
  // Writes what a calculation shows: the failed box, or the labels, the list
  // (shown only in the input view) and the status.
  void ShowRun(const rafton::devices::DetectorRun& run);
  // Runs one calculation with the library's error state emptied before it
  // and shows it.
  void ShowCalculation(const std::function<rafton::devices::DetectorRun()>& calculate);

  virtual void CalcDetector() = 0;
  // What the charts read of the window's calculation: whether it ended
  // cleanly, the chart of its stored sweep, and the status after drawing.
  virtual bool ChartResultsValid() const { return false; }
  virtual rafton::devices::DetectorChart ChartOfSweep(rafton::devices::DetectorChartKind kind) const;
  virtual void ClearChartFlags();
  virtual void ShowChartStatus(const rafton::devices::DetectorChart& chart);
  void ShowBusyStatus();
  bool ChartShown() const;

  // The text of the library's last failure in the last calculation or chart,
  // which the red status shows after the window's own text.
  std::string mathErrorText_;

 private:
  void BuildDesign();
  void BuildMenus();
  QList<QWidget*> CalcControls() const;
  // Builds and draws the chart of the sweep and shows it.
  rafton::devices::DetectorChart DrawChart(rafton::devices::DetectorChartKind kind);

  Variant variant_;
  bool quietBefore_ = false;
  QList<QWidget*> calcLabels_;
};

class frmSmallSigDet : public DetectorWindow {
  Q_OBJECT

 public:
  explicit frmSmallSigDet(QWidget* parent = nullptr);

  // Checks the boxes, works out the model and the sweep, and shows them.
  void CalcDetector() override;
  // Shows the status of the last calculation.
  void UpdateStatusPanels();

  rafton::devices::DetectorFields Fields;

 protected:
  bool ChartResultsValid() const override { return Fields.ResultsValid; }
  rafton::devices::DetectorChart ChartOfSweep(rafton::devices::DetectorChartKind kind) const override;
  void ClearChartFlags() override;
  void ShowChartStatus(const rafton::devices::DetectorChart& chart) override;
};

// The large-signal window: the matching resistor Rm and the source
// resistance Rg it gives, calculated by devices/large_signal_detector.h.
class frmLargeSigDet : public DetectorWindow {
  Q_OBJECT

 public:
  explicit frmLargeSigDet(QWidget* parent = nullptr);

  // Checks the boxes, works out the model and the sweep, and shows them.
  void CalcDetector() override;
  // Shows the status of the last calculation or chart.
  void UpdateStatusPanels();

  rafton::devices::LargeSignalFields Fields;

 protected:
  bool ChartResultsValid() const override { return Fields.DataReady; }
  rafton::devices::DetectorChart ChartOfSweep(rafton::devices::DetectorChartKind kind) const override;
  void ClearChartFlags() override;
  void ShowChartStatus(const rafton::devices::DetectorChart& chart) override;
};

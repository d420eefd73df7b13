#pragma once

#include <QString>
#include <string>

#include "sparam/analyser_plot_settings.h"
#include "sparam/analyser_views.h"
#include "sparam/smith_points.h"

class QLineEdit;
class QWidget;

namespace rafton::platform {
class SmithGraph;
}  // namespace rafton::platform

namespace rafton::sparam {

class PlotColorScheme;

// The analyser's controls its Smith charts draw on and read out into.
struct SmithChartControls {
  QWidget* window = nullptr;     // takes the cross cursor over a chart
  QWidget* graphArea = nullptr;  // picGraph: the charts' size and surround
  platform::SmithGraph* smith = nullptr;    // peSmith
  platform::SmithGraph* circles = nullptr;  // peSmithCircles
  platform::SmithGraph* polar = nullptr;    // pePolar
  QLineEdit* gamma = nullptr;               // txtSmithGamma
  QLineEdit* zNorm = nullptr;               // txtZNorm
  QLineEdit* yNorm = nullptr;               // txtYNorm
};

// The analyser's Smith chart (peSmith) and polar chart (pePolar) displays,
// and the cursor readout of its two Smith charts (peSmith and
// peSmithCircles): each mouse move over them writes the reflection
// coefficient, normalised impedance and admittance under the cursor into
// txtSmithGamma, txtZNorm and txtYNorm.
class SmithPlots {
 public:
  // Connects the readout to the Smith charts. The settings and colours are
  // the window's own, read at each display: they outlive this.
  SmithPlots(const SmithChartControls& controls, const AnalyserPlotSettings& settings,
             const PlotColorScheme& colours);

  DisplayOutcome PlotSmith(const DisplayRun& run);
  DisplayOutcome PlotPolar(const DisplayRun& run);

  // The readout for the chart's last mouse position; errorPrefix names the
  // chart in a developer-mode error box ("Error SP19 - ", "Error SP20 - ").
  void ShowReadout(platform::SmithGraph& chart, const char* errorPrefix);
  // The reference impedance the readout's admittance is taken against: that
  // of the data sets last drawn, 50 ohms before any.
  double ReadoutZ0() const { return z0Ohm_; }

 private:
  void Draw(platform::SmithGraph& chart, bool smith, const ChartPlan& plan);

  SmithChartControls c_;
  const AnalyserPlotSettings& settings_;
  const PlotColorScheme& colours_;
  double z0Ohm_ = 50.0;
};

// The readout boxes show the Symbol-font letters of their texts as the
// user reads them: the leading G as a capital gamma and Ð as the angle sign.
QString ReadoutDisplayText(const std::string& text);

}  // namespace rafton::sparam

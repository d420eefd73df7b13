#pragma once

#include <QString>
#include <string>

#include "sparam/analyser_views.h"
#include "sparam/smith_points.h"

class frmSparam;
class QLineEdit;

namespace rafton::platform {
class SmithGraph;
}  // namespace rafton::platform

namespace rafton::sparam {

// The analyser's Smith chart (peSmith) and polar chart (pePolar) displays,
// and the cursor readout of its two Smith charts (peSmith and
// peSmithCircles): each mouse move over them writes the reflection
// coefficient, normalised impedance and admittance under the cursor into
// txtSmithGamma, txtZNorm and txtYNorm.
class SmithPlots {
 public:
  // Connects the readout to the window's Smith charts.
  explicit SmithPlots(frmSparam& window);

  DisplayOutcome PlotSmith(const DisplayRun& run);
  DisplayOutcome PlotPolar(const DisplayRun& run);

  // The readout for the chart's last mouse position; errorPrefix names the
  // chart in a developer-mode error box ("Error SP19 - ", "Error SP20 - ").
  void ShowReadout(platform::SmithGraph& chart, const char* errorPrefix);
  // The reference impedance the readout's admittance is taken against: that
  // of the data sets last drawn, 50 ohms before any.
  double ReadoutZ0() const { return z0Ohm_; }

 private:
  bool PointLabelsShown(bool smith) const;
  ChartSettings Settings(bool smith) const;
  void Draw(platform::SmithGraph& chart, bool smith, const ChartPlan& plan);

  frmSparam& w_;
  double z0Ohm_ = 50.0;
};

// The readout boxes show the Symbol-font letters of their texts as the
// user reads them: the leading G as a capital gamma and Ð as the angle sign.
QString ReadoutDisplayText(const std::string& text);

}  // namespace rafton::sparam

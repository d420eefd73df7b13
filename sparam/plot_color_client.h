#pragma once

#include "sparam/plot_colours.h"

namespace rafton::sparam {

// What the plot colour dialog asks of the analyser it serves: the colour
// scheme it edits, and a re-plot with it.
class PlotColorClient {
 public:
  virtual PlotColorScheme& PlotColors() = 0;
  virtual void Calculate() = 0;

 protected:
  ~PlotColorClient() = default;
};

}  // namespace rafton::sparam

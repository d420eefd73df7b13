#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sparam/analyser_status.h"
#include "sparam/grid_interpolation.h"
#include "sparam/snp_data_set.h"

// What the analyser's Calculate command and reader need of the parts of the
// window built elsewhere: the six parameter trees and the five display
// procedures. The window holds one implementation of each, and tests hold
// recording fakes.
namespace rafton::sparam {

// The trees SSTree(0) ... SSTree(5), one per display type.
enum TreeIndex : int {
  kTabularTree = 0,
  kRectangularTree = 1,
  kSmithTree = 2,
  kPolarTree = 3,
  kSmithCirclesTree = 4,
  kFileTree = 5,
};
inline constexpr int kNumTrees = 6;

// Check values of a tree node.
inline constexpr int kUnchecked = 1;
inline constexpr int kChecked = 2;

// Keys the window's own steps look up.
inline constexpr const char* kCascadeKey = "2key Cascade";
// "2key TData Set #" + n, n = 1 ... 6, in the file-view tree.
std::string FileViewKey(int dataSet);
// "2key GtDiff" + n, n = 1 ... 5, in the rectangular-plot tree.
std::string GainDiffKey(int n);

class ParameterTrees {
 public:
  virtual ~ParameterTrees() = default;

  virtual bool IsVisible(int tree) const = 0;
  // Makes the tree of the name visible and hides the others; names are
  // "Tabular", "Rectangular", "Smith", "Polar", "SmithCircles" and "Text".
  virtual void ShowParameterTree(const std::string& treeName) = 0;
  // The keys of the leaves that are enabled and have check value 2, in node
  // order.
  virtual std::vector<std::string> SelectedKeys(int tree) const = 0;
  // A node's check value (1 or 2); 0 when the tree has no such node.
  virtual int CheckValue(int tree, const std::string& key) const = 0;
  virtual void SetCheckValue(int tree, const std::string& key, int value) = 0;
  virtual void SetNodeText(int tree, const std::string& key, const std::string& text) = 0;
  virtual void SetNodeEnabled(int tree, const std::string& key, bool enabled) = 0;
  // Disables the nodes that need two-port data while a one-port set is
  // checked, and those that need noise data while a checked set has none.
  virtual void EnableParameterNodes(std::int16_t onePortChecked, std::int16_t allNoiseChecked) = 0;
};

// What a display procedure is handed by Calculate: the selection and the
// data, to read only.
struct DisplayRun {
  std::int16_t NumCurves = 0;  // NumChecked x NumParams, at most 60
  int NumChecked = 0;
  int NumParams = 0;
  // Keys 0 ... NumParams - 1; element NumParams is empty.
  std::vector<std::string> ParamKeys;
  float TxILOffset = 0.0f;  // dB, added to transmission values
  // Checked[n]: data set n's box is checked (n = 1 ... 6).
  std::array<bool, NumDataSets + 1> Checked{};
  const SnpSlots* Slots = nullptr;
  const AnalysisGridData* Grid = nullptr;
  std::string DecimalSep = ".";  // the locale's, for every number the display writes
};

// What a display leaves in the window besides its picture, for the window to
// apply: the status it lit (every field cleared at its start, and the
// library's error text with it), the PlotSlot of every data set, the grid's point
// count where the display changed it, and whether the display ends by
// running the status procedure itself.
struct DisplayOutcome {
  AnalyserStatus Status;
  // PlotSlot[n], n = 1 ... 6: 999 for a set not shown, else its rank.
  std::array<std::int16_t, NumDataSets + 1> PlotSlot{};
  std::optional<std::int32_t> GridLast;  // the circle chart's one point
  bool UpdateStatus = false;

  bool Shown(int n) const { return n >= 1 && n <= NumDataSets && PlotSlot[static_cast<std::size_t>(n)] != 999; }
  // Lights the red status with the text.
  void Fail(const std::string& errorText);
};

// What every display procedure does first: a cleared status, and PlotSlot
// 999 for a set not shown, 0, 1, 2 ... for the checked sets in slot order.
DisplayOutcome StartDisplay(const DisplayRun& run);

// The window's side of a display: PlotSlot into every slot, the status, the
// library's error text emptied, and GridLast where the display set it.
void ApplyDisplayOutcome(const DisplayOutcome& outcome, SnpSlots& slots, AnalysisGridData& grid,
                         AnalyserStatus& status, std::string& lastErrorText);

// The display procedures of the five drawing display types: each draws its
// record and gives back the record's outcome.
class SparamDisplays {
 public:
  virtual ~SparamDisplays() = default;
  virtual DisplayOutcome ListTabular(const DisplayRun& run) = 0;
  virtual DisplayOutcome PlotRectangular(const DisplayRun& run) = 0;
  virtual DisplayOutcome PlotSmith(const DisplayRun& run) = 0;
  virtual DisplayOutcome PlotPolar(const DisplayRun& run) = 0;
  virtual DisplayOutcome PlotSmithCircles(const DisplayRun& run) = 0;
};

}  // namespace rafton::sparam

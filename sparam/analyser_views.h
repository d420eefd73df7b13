#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sparam/analyser_status.h"
#include "sparam/grid_interpolation.h"
#include "sparam/snp_data_set.h"

// What the analyser's Calculate command and reader need of the parts of the
// window built elsewhere: the six parameter trees and the five display
// procedures. The window holds one implementation of each; until the real
// trees and displays are there it holds placeholders, and tests hold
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

// What a display procedure is handed by Calculate.
struct DisplayRun {
  std::int16_t NumCurves = 0;  // NumChecked x NumParams, at most 60
  int NumChecked = 0;
  int NumParams = 0;
  // Keys 0 ... NumParams - 1; element NumParams is empty.
  std::vector<std::string> ParamKeys;
  float TxILOffset = 0.0f;  // dB, added to transmission values
  // Checked[n]: data set n's box is checked (n = 1 ... 6).
  std::array<bool, NumDataSets + 1> Checked{};
  SnpSlots* Slots = nullptr;           // PlotSlot is the display's to write
  AnalysisGridData* Grid = nullptr;    // the circle chart sets Grid.GridLast to 1
  AnalyserStatus* Status = nullptr;    // cleared by the display at its start
  std::string* LastErrorText = nullptr;
  // The window's status procedure, for the displays that end with it.
  std::function<void()> UpdateStatusPanels;
};

// What every display procedure does first: clears the status fields and
// LastErrorText, then writes PlotSlot of every slot: 999 for a set not
// shown, 0, 1, 2 ... for the checked sets in slot order.
void StartDisplay(DisplayRun& run);

// The display procedures of the five drawing display types.
class SparamDisplays {
 public:
  virtual ~SparamDisplays() = default;
  virtual void ListTabular(DisplayRun& run) = 0;
  virtual void PlotRectangular(DisplayRun& run) = 0;
  virtual void PlotSmith(DisplayRun& run) = 0;
  virtual void PlotPolar(DisplayRun& run) = 0;
  virtual void PlotSmithCircles(DisplayRun& run) = 0;
};

}  // namespace rafton::sparam

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/seams.h"
#include "sparam/analyser_status.h"
#include "sparam/analyser_views.h"
#include "sparam/frequency_grid.h"
#include "sparam/grid_interpolation.h"
#include "sparam/snp_data_set.h"

// The analyser's Calculate command as plain steps. The window reads its
// boxes, runs PrepareCalculate, writes what the plan asks (the points box,
// the cleared panels, the refusal), and when the plan proceeds runs
// RunCalculateDisplay, which brings the grid up to date, hands over to the
// display of the visible tree and gives the readout and status to show.
namespace rafton::sparam {

// The most curves one display draws: checked data sets x parameters.
inline constexpr int kMaxCurves = 60;

// The refusals' texts and titles.
inline constexpr const char* kNoFilesText = "You must load at least one SnP data file ";
inline constexpr const char* kNoFilesTitle = "No files loaded";
inline constexpr const char* kMixedZText = "Cannot compare SnP files with mixed characteristic impedances ";
inline constexpr const char* kMixedZTitle = "Incompatible Snp files";
inline constexpr const char* kFileViewText =
    "Click a data set in the \"Select Parameters to Display\" tree to view a file, or select a different "
    "Display Type ";
inline constexpr const char* kNoDataSetsText = "You must select at least one set of data to analyze ";
inline constexpr const char* kNoDataSetsTitle = "No data sets selected";
inline constexpr const char* kNoDisplayText = "Please select a Display Type ";
inline constexpr const char* kNoDisplayTitle = "No Display Type selected";
inline constexpr const char* kNoParamsText = "You must select at least one parameter analyze ";
inline constexpr const char* kNoParamsTitle = "No parameters selected";
inline constexpr const char* kTooManyCurvesText =
    "Maximum number of (Data Sets) x (Parameters) is 60. \r\n  Please deselect some Data Sets or Parameters.";
inline constexpr const char* kTooManyCurvesTitle = "Plot error";

// The boxes Calculate checks.
enum class CalcBox { None, Start, Stop, Step, Ymax, Ymin, Offset };
// Each box by its control's name; their checks depend on the frequency mode
// and are formed by the run.
struct CalculateInputs;
std::span<const BoxRow<CalcBox, CalculateInputs>> CalcBoxes();

// The value of a text as the analyser reads its boxes leniently: its longest
// leading decimal number (leading blanks skipped, optional sign, digits, at
// most one decimalSep, the locale's separator as the boxes are written with
// it, optional exponent), 0 when there is none. A number beyond the double
// range is a run-time failure (overflow).
double LeadingNumber(const std::string& text, const std::string& decimalSep);

// What Calculate reads of the window.
struct CalculateInputs {
  std::string Start, Stop, Step;       // txtStart, txtStop, txtStep
  std::string Ymax, Ymin, Offset;      // txtYmax, txtYmin, txtOffset
  std::string DecimalSep = ".";        // the locale's, as the boxes are written
  bool DevMode = false;                // developer mode: failures also show their box
  FreqOption Option = FreqOption::StartStop;  // optFreq(1) or optFreq(2)
  bool NopSelected = false;            // optDisplay(6)
  // Checked[n]: chkDataSets(n) is checked, n = 1 ... 6.
  std::array<bool, NumDataSets + 1> Checked{};
};

// The selection, kept by the window between runs: a run that stops before a
// step leaves that step's fields as they were.
struct AnalyserSelection {
  int NumChecked = 0;
  std::int16_t OnePortChecked = kFlagFalse;
  int NumParams = 0;
  std::vector<std::string> ParamKeys;  // 0 ... NumParams, the last empty
  float TxILOffset = 0.0f;
};

struct CalcPlan {
  // True when every check passed and the display is to run.
  bool Proceed = false;

  // A box refused by its field check: flag it with the message.
  CalcBox BadBox = CalcBox::None;
  std::string BadMessage;
  // A refusal shown in a message box (OK button).
  std::optional<MsgBoxRequest> Box;

  // The points box rewritten to an odd count (with its leading blank); the
  // window writes it before it shows any later refusal.
  std::optional<std::string> StepBoxText;
  // The panels were cleared, picSplash hidden and picGraph's border removed.
  bool ClearPanels = false;
  // "nop" was selected: it is deselected.
  bool DeselectNop = false;

  // For RunCalculateDisplay.
  int DisplayTree = -1;  // first visible of trees 0 ... 4
  std::int16_t NumCurves = 0;
  GridRequest Grid;
  std::array<bool, NumDataSets + 1> Checked{};
  std::string DecimalSep = ".";  // the inputs', for the display's numbers
  bool DevMode = false;          // the inputs', for the interpolation's boxes
};

// Steps 1 to 13 of Calculate, in order: clears status and lastErrorText; sets
// the offset; refuses no file loaded, a bad box (Start-Stop: start, stop,
// step, Y max, Y min, offset; Center-BW: centre, bandwidth, points, which must
// be a whole number; circle chart: the single frequency), then rewrites an
// even point count to odd, refuses mixed reference impedances, the file view
// and an empty selection, "nop", no parameter and more than 60 curves. Only
// the boxes of loaded slots count as checked. A box that does not read as a
// number throws RuntimeFailure to the caller's trap.
CalcPlan PrepareCalculate(const CalculateInputs& in, const SnpSlots& slots, const ParameterTrees& trees,
                          AnalyserSelection& selection, AnalyserStatus& status, std::string& lastErrorText);

struct CalcFinish {
  // The display ran.
  bool Drawn = false;
  // A box the grid cannot be built from: flag it with the message.
  CalcBox BadBox = CalcBox::None;
  std::string BadMessage;
  // Line1(n - 1) visible exactly when set n is checked (set when drawn).
  std::array<bool, NumDataSets + 1> LineVisible{};
  // The "Freqs: File/Plot" readout (set when drawn).
  std::optional<std::string> PointsReadout;
  // UpdateStatusPanels is to run at the end.
  bool UpdateStatus = false;
};

// Steps 15 to 20: builds the grid when NeedInterpolation is -1 (always for
// the circle chart, which must use the frequency of its box), runs the
// display of plan.DisplayTree, marks the grid to be built again after the
// circle chart. A grid the boxes cannot give, or an interpolation that
// fails, stops here with ErrorFlag and its text set and nothing drawn.
// lastErrorText takes the text of a library routine's failure that no
// display's outcome replaced.
CalcFinish RunCalculateDisplay(const CalcPlan& plan, const AnalyserSelection& selection, SnpSlots& slots,
                               AnalysisGridData& grid, SparamDisplays& displays, AnalyserStatus& status,
                               std::string& lastErrorText, const std::function<void()>& updateStatusPanels);

// FilePoints, " / " and the number of analysis frequencies the display used
// (1 for a single frequency), each number after a blank: " 201 /  26".
std::string PointsReadout(float filePoints, const FrequencyGrid& grid);

}  // namespace rafton::sparam

#pragma once

#include <cstdint>

#include "library/validation.h"
#include "sparam/snp_data_set.h"

// The analysis frequency grid: the one list of frequencies at which the
// analyser shows every data set, whatever frequencies the files hold. It is
// built from the three frequency boxes as a Start-Stop sweep, a Center-BW
// sweep or a single frequency.
namespace rafton::sparam {

// The most frequencies a grid holds.
inline constexpr std::int32_t kMaxGridFreqs = 32767;

// The refusals of a grid the boxes cannot give.
inline constexpr const char* kGridStepTooSmallText =
    "Step too small for the frequency range: neighbouring analysis frequencies would be equal. ";
inline constexpr const char* kGridBandwidthTooSmallText =
    "Bandwidth too small for the number of points: neighbouring analysis frequencies would be "
    "equal. ";
inline constexpr const char* kGridTooManyStepText =
    "Too many analysis frequencies: the grid holds at most 32767. Please use a larger step. ";
inline constexpr const char* kGridTooManyPointsText =
    "Too many analysis frequencies: the grid holds at most 32767. Please use fewer points. ";

// The selected frequency option.
enum class FreqOption { StartStop, CenterBw };

// The frequency box a refusal is about.
enum class GridBox { None, Start, Stop, Step };  // txtStart, txtStop, txtStep

// What the frequency boxes hold, as numbers read by the reader of the input
// checks (BoxValue), so the grid sees the very numbers the checks passed.
struct GridRequest {
  FreqOption option = FreqOption::StartStop;
  double start = 0.0;  // Start-Stop: start, MHz; Center-BW: centre, MHz; circle chart: the frequency
  double stop = 0.0;   // Start-Stop: stop, MHz; Center-BW: bandwidth, MHz
  double step = 0.0;   // Start-Stop: step, MHz; Center-BW: number of points
  bool circleChart = false;  // the display option "Smith Chart: Gain/Noise Circles" is selected
};

// The grid as the displays read it.
//   Sweep (SingleFreqGrid = 0): GridFreq[0 ... GridLast - 1] ascending, MHz,
//     and a spare GridFreq[GridLast] = 0 that the interpolation fills like any
//     other point and no display uses.
//   Single frequency (SingleFreqGrid = -1): GridLast = 2 and GridFreq[0],
//     [1] and [2] all hold the frequency.
// GridLast is both the upper index of GridFreq and of the grid dimension of
// the interpolated data, and the number of frequencies the displays use.
struct FrequencyGrid {
  CheckedArray<double> GridFreq;  // empty before the first build
  std::int32_t GridLast = 0;
  std::int16_t SingleFreqGrid = kFlagFalse;
};

// The grid, or the refusal of the box named by `box`.
struct GridBuild {
  FieldCheck check;  // passed, or the message for the user
  GridBox box = GridBox::None;
  FrequencyGrid grid;  // valid when check passed
};

// Builds the grid:
//   Start-Stop: start, start + step, start + 2 step ... up to stop; stop = start
//     exactly gives the single frequency start.
//   Center-BW: the same sweep from centre - BW/2 to centre + BW/2 in steps of
//     BW / (points - 1); exactly 1 point gives the single frequency centre,
//     and a point count that is not whole is refused.
//   Circle chart: the single frequency in the start box, whichever option is
//     selected, since that is the only box the chart offers.
// Each sweep point is start + i * step in double precision (no running sum,
// which drifts), and the end is reached within a billionth of a step, so that
// 0 to 1 in steps of 0.1 has 11 points and its last is exactly 1; a stop that
// does not lie on the step ends the sweep at the last point below it. A sweep
// of more than kMaxGridFreqs points, a step too small to tell neighbouring
// points apart (or not above 0) are refused, and so are a stop below the
// start and fewer than 1 point, with the words of the boxes' own range checks.
GridBuild BuildAnalysisGrid(const GridRequest& request);

}  // namespace rafton::sparam

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "library/cplx_num.h"
#include "library/validation.h"
#include "sparam/frequency_grid.h"
#include "sparam/snp_data_set.h"

// Every loaded data set put onto the analysis frequency grid. The displays
// read only what is here, never the file data.
namespace rafton::sparam {

// The grid and the interpolated data of the analyser window.
struct AnalysisGridData {
  FrequencyGrid Grid;  // GridFreq, GridLast, SingleFreqGrid
  // GridS[n](p, i, j): Sij of data set n at GridFreq[p] in rectangular form
  // {real, imaginary}, p = 0 ... GridLast, i, j = 1 ... NumPorts of the set.
  CheckedArray<SParamTable> GridS{NumDataSets + 1};
  // GridNoise[n].NFmin[p] (dB) and .Rn[p] (normalised) at GridFreq[p], p = 0
  // ... GridLast; only for sets with noise data. GammaOpt stays empty.
  CheckedArray<NoiseData> GridNoise{NumDataSets + 1};
  // GridGammaOpt[n][p]: optimum source reflection coefficient at GridFreq[p],
  // rectangular {real, imaginary}; only for sets with noise data.
  CheckedArray<CheckedArray<CplxNum>> GridGammaOpt{NumDataSets + 1};
};

// What a run did. Exactly one of three:
//   complete: the grid is new, every loaded set is on it, NeedInterpolation
//     is 0; the display may run.
//   refused (refusal not passed): the boxes give no grid; nothing changed.
//     The window flags the box `box` with the message and draws nothing.
//   failed (failedSet != 0): the interpolation of that data set failed;
//     nothing changed (the grid and every set's outputs are those of the last
//     complete run), NeedInterpolation stays -1, and errorText holds
//     "Error SP08 - " with the failure number, two blanks and the description
//     for the window's red status panel. The display must not run.
struct InterpolationOutcome {
  bool complete = false;
  FieldCheck refusal;
  GridBox box = GridBox::None;
  int failedSet = 0;
  int failureNumber = 0;
  std::string errorText;
};

// Builds the grid (BuildAnalysisGrid) and puts every usable data set (loaded,
// read done; checked or not) onto it: new GridS; for a set with noise data
// new GridNoise and GridGammaOpt (a set without keeps its old ones); the
// S-parameter step; the noise step. Slots that are not usable keep their old
// outputs. One bracket index serves the whole run, starting at 0.
//
// S-parameters, at every grid point and port pair, from the file interval
// that holds the frequency (the first or last interval beyond the file's
// range, so they are extrapolated, not held):
//   "RI": real and imaginary parts, each linear in frequency, single
//     precision; a one-point file is copied.
//   "MA", "DB": linear magnitude (10^(dB/20) for "DB") and angle, each linear
//     in frequency, the angle along the shorter arc (350 deg to 10 deg passes
//     through 0; half a turn apart passes through +180 from the first angle);
//     the magnitude limited to +-1000000, then converted to rectangular form.
// Noise parameters, at every grid point: inside the noise range NFmin (dB),
// Rn, |Gopt| and the angle of Gopt (shorter arc) linear in frequency; below
// the first noise frequency the first point, above the last the last point,
// held; |Gopt| is a plain magnitude in every format. Gopt is then converted to
// rectangular form.
//
// Any failure (an index outside an array, an overflow, two points of equal
// frequency around a grid point) ends the run as "failed" above; when devMode
// is set (the caller's developer mode) it also shows errorText in a box, after
// the box of the step that failed.
InterpolationOutcome InterpolateDataSets(const GridRequest& request, SnpSlots& slots,
                                         AnalysisGridData& data, bool devMode = false);

namespace interpolation_testing {
// How many bracket walks InterpolateDataSets has taken on the plain search
// (AscendingBrackets) since the program began, one a table.
std::size_t PlainBracketWalks();
// How many grid points of "RI" data it has worked in one go, every port
// pair at once, since the program began.
std::size_t PlainRiPoints();
}  // namespace interpolation_testing

}  // namespace rafton::sparam

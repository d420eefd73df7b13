#include "sparam/frequency_grid.h"

#include <cmath>
#include <string>
#include <utility>

#include "library/number_text.h"

namespace rafton::sparam {

namespace {

// How close, as a fraction of the step, the last step must come to the stop
// frequency to count as reaching it. Far above the rounding of (stop - start)
// / step for any grid that fits, far below any step a user means.
constexpr double kEndTolerance = 1e-9;

GridBuild Refuse(std::string text, GridBox box) {
  GridBuild b;
  b.check = FieldCheck::Fail(std::move(text));
  b.box = box;
  return b;
}

GridBuild SingleFrequency(double freq) {
  GridBuild b;
  b.grid.SingleFreqGrid = kFlagTrue;
  b.grid.GridLast = 2;
  b.grid.GridFreq = CheckedArray<double>(3);
  for (double& f : b.grid.GridFreq) f = freq;
  return b;
}

// The messages and boxes of one sweep mode.
struct SweepTexts {
  const char* tooSmall;
  GridBox tooSmallBox;
  const char* tooMany;
};

GridBuild Sweep(double lo, double hi, double step, const SweepTexts& texts) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return Refuse(texts.tooMany, GridBox::Step);
  if (!(step > 0.0) || !std::isfinite(step)) return Refuse(texts.tooSmall, texts.tooSmallBox);
  if (hi < lo) return Refuse("Input value too low. Must be > " + PlainNumberText(lo), GridBox::Stop);

  // Decide the count before anything is allocated: a tiny step must not
  // allocate (or loop over) billions of points.
  const double steps = (hi - lo) / step;
  if (!std::isfinite(steps) || steps + kEndTolerance >= static_cast<double>(kMaxGridFreqs)) {
    return Refuse(texts.tooMany, GridBox::Step);
  }
  const auto count = static_cast<std::int32_t>(std::floor(steps + kEndTolerance)) + 1;

  GridBuild b;
  b.grid.SingleFreqGrid = kFlagFalse;
  b.grid.GridLast = count;
  b.grid.GridFreq = CheckedArray<double>(count + 1);  // the spare last element stays 0
  for (std::int32_t i = 0; i < count; ++i) b.grid.GridFreq[i] = lo + static_cast<double>(i) * step;
  // A last point that reaches the stop within the tolerance is the stop
  // itself, not a rounding error beside it.
  double& last = b.grid.GridFreq[count - 1];
  if (std::fabs(last - hi) <= kEndTolerance * step) last = hi;

  // A step below the resolution of the frequencies gives equal neighbours.
  for (std::int32_t i = 1; i < count; ++i) {
    if (!(b.grid.GridFreq[i] > b.grid.GridFreq[i - 1])) return Refuse(texts.tooSmall, texts.tooSmallBox);
  }
  return b;
}

}  // namespace

GridBuild BuildAnalysisGrid(const GridRequest& request) {
  // The circle chart draws at one frequency, the one in its only enabled box
  // ("Freq:"). Its stop and step boxes are disabled and never checked, so
  // under Center-BW they may hold anything; a sweep built from them would put
  // the circles at centre - BW/2, a frequency the user neither typed nor sees.
  if (request.circleChart) return SingleFrequency(request.start);

  if (request.option == FreqOption::StartStop) {
    if (request.stop == request.start) return SingleFrequency(request.start);
    return Sweep(request.start, request.stop, request.step,
                 {kGridStepTooSmallText, GridBox::Step, kGridTooManyStepText});
  }

  const double centre = request.start;
  const double bandwidth = request.stop;
  const double points = request.step;
  if (points == 1.0) return SingleFrequency(centre);
  const SweepTexts texts{kGridBandwidthTooSmallText, GridBox::Stop, kGridTooManyPointsText};
  if (!(points > 1.0)) return Refuse("Input value too low. Must be > " + PlainNumberText(1.0), GridBox::Step);
  // A point count with a fraction has no sweep of its own: the last step
  // would fall short of the band's upper edge.
  if (FieldCheck whole = CheckWholeNumber(points); !whole) return Refuse(std::move(whole.message), GridBox::Step);
  if (!(points - 1.0 < static_cast<double>(kMaxGridFreqs))) return Refuse(texts.tooMany, GridBox::Step);
  if (!(bandwidth > 0.0)) return Refuse(texts.tooSmall, texts.tooSmallBox);
  return Sweep(centre - bandwidth / 2.0, centre + bandwidth / 2.0, bandwidth / (points - 1.0), texts);
}

}  // namespace rafton::sparam

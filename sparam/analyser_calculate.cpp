#include "sparam/analyser_calculate.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "library/failure_watch.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/validation.h"

namespace rafton::sparam {

namespace {

using CalcRow = BoxRow<CalcBox, CalculateInputs>;

CalcRow Row(CalcBox box, const BoxCheck& check) {
  CalcRow row = RowOf(CalcBoxes(), box);
  row.check = check;
  return row;
}

// The boxes of one frequency mode in order; the first that fails is the
// plan's bad box, and numbers keeps those that passed. range gives a row its
// check as its turn comes.
template <class RangeOf>
bool CheckBoxes(std::span<const CalcRow> rows, const CalculateInputs& in, BoxNumbers<CalcBox>& numbers,
                CalcPlan& plan, RangeOf&& range) {
  auto bad = ReadBoxes(rows, in, numbers, range, in.DecimalSep);
  if (!bad) return true;
  plan.BadBox = bad->box;
  plan.BadMessage = std::move(bad->message);
  return false;
}

bool CheckBoxes(std::span<const CalcRow> rows, const CalculateInputs& in, BoxNumbers<CalcBox>& numbers,
                CalcPlan& plan) {
  return CheckBoxes(rows, in, numbers, plan, [](const CalcRow& row) { return row.check; });
}

MsgBoxRequest Box(const char* text, const char* title, MsgIcon icon = MsgIcon::Exclamation) {
  MsgBoxRequest r;
  r.text = text;
  r.buttons = MsgButtons::OK;
  r.icon = icon;
  r.title = title;
  return r;
}

// Each box a grid can refuse, with the Calculate box its number was read from.
constexpr std::pair<GridBox, CalcBox> kBoxesOfGrid[] = {
    {GridBox::Start, CalcBox::Start},
    {GridBox::Stop, CalcBox::Stop},
    {GridBox::Step, CalcBox::Step},
};

CalcBox BoxOfGrid(GridBox box) {
  for (const auto& [grid, calc] : kBoxesOfGrid)
    if (grid == box) return calc;
  return CalcBox::None;
}

}  // namespace

std::span<const BoxRow<CalcBox, CalculateInputs>> CalcBoxes() {
  using In = CalculateInputs;
  static constexpr BoxRow<CalcBox, In> rows[] = {
      {CalcBox::Start, "txtStart", {}, BoxField<&In::Start>}, {CalcBox::Stop, "txtStop", {}, BoxField<&In::Stop>},
      {CalcBox::Step, "txtStep", {}, BoxField<&In::Step>},    {CalcBox::Ymax, "txtYmax", {}, BoxField<&In::Ymax>},
      {CalcBox::Ymin, "txtYmin", {}, BoxField<&In::Ymin>},    {CalcBox::Offset, "txtOffset", {}, BoxField<&In::Offset>},
  };
  return rows;
}

std::string FileViewKey(int dataSet) { return "2key TData Set #" + std::to_string(dataSet); }
std::string GainDiffKey(int n) { return "2key GtDiff" + std::to_string(n); }

DisplayOutcome StartDisplay(const DisplayRun& run) {
  DisplayOutcome outcome;
  std::int16_t rank = 0;
  for (int k = 1; k <= NumDataSets; ++k)
    outcome.PlotSlot[static_cast<std::size_t>(k)] = run.Checked[k] ? rank++ : static_cast<std::int16_t>(999);
  return outcome;
}

void DisplayOutcome::Fail(const std::string& errorText) {
  Status.ErrorFlag = kFlagTrue;
  Status.ErrorText = errorText;
}

void ApplyDisplayOutcome(const DisplayOutcome& outcome, SnpSlots& slots, AnalysisGridData& grid,
                         AnalyserStatus& status, std::string& lastErrorText) {
  status = outcome.Status;
  lastErrorText.clear();
  for (int k = 1; k <= NumDataSets; ++k) slots.DataSets[k].PlotSlot = outcome.PlotSlot[static_cast<std::size_t>(k)];
  if (outcome.GridLast) grid.Grid.GridLast = *outcome.GridLast;
}

double LeadingNumber(const std::string& text, const std::string& decimalSep) {
  auto digitAt = [&text](std::size_t k) { return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); };
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t from = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  for (; digitAt(i); ++i) digits = true;
  if (!decimalSep.empty() && text.compare(i, decimalSep.size(), decimalSep) == 0) {
    i += decimalSep.size();
    for (; digitAt(i); ++i) digits = true;
  }
  if (!digits) return 0.0;
  std::string number = text.substr(from, i - from);
  // An exponent counts only when digits follow it; D is the Fortran form.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expDigits = j;
    while (digitAt(j)) ++j;
    if (j > expDigits) number += "E" + text.substr(i + 1, j - i - 1);
  }
  double value = 0.0;
  if (!ReadGeneralText(number, decimalSep, value)) throw RuntimeFailure(kOverflow);
  return value;
}

CalcPlan PrepareCalculate(const CalculateInputs& in, const SnpSlots& slots, const ParameterTrees& trees,
                          AnalyserSelection& selection, AnalyserStatus& status, std::string& lastErrorText) {
  CalcPlan plan;
  plan.DecimalSep = in.DecimalSep;
  plan.DevMode = in.DevMode;
  // 1. Status.
  status.Clear();
  lastErrorText.clear();

  // 2. Offset: none while the cascade is shown; the box is checked later.
  if (trees.CheckValue(kRectangularTree, kCascadeKey) == kChecked)
    selection.TxILOffset = 0.0f;
  else
    selection.TxILOffset = chk::ToSingle(LeadingNumber(in.Offset, in.DecimalSep));

  // 3. Files.
  bool anyLoaded = false;
  for (int k = 1; k <= NumDataSets; ++k) anyLoaded = anyLoaded || IsUsable(slots, k);
  if (!anyLoaded) {
    plan.Box = Box(kNoFilesText, kNoFilesTitle);
    return plan;
  }

  // 4. Boxes of the frequency mode.
  const bool circles = trees.IsVisible(kSmithCirclesTree);
  plan.Grid.circleChart = circles;
  plan.Grid.option = in.Option;
  BoxNumbers<CalcBox> numbers;
  if (circles) {
    if (!CheckBoxes(std::array{Row(CalcBox::Start, {0, 1000000, false})}, in, numbers, plan)) return plan;
    plan.Grid.start = numbers[CalcBox::Start];
  } else if (in.Option == FreqOption::StartStop) {
    constexpr BoxCheck kLevel{-1000000, 1000000, true};
    const CalcRow rows[] = {
        Row(CalcBox::Start, {0, 100000, true}), Row(CalcBox::Stop, {0, 100000, false}),  // Stop from Start up
        Row(CalcBox::Step, {0, 10000, false}),  Row(CalcBox::Ymax, kLevel),
        Row(CalcBox::Ymin, kLevel),             Row(CalcBox::Offset, kLevel),
    };
    const auto range = [&numbers](const CalcRow& row) -> std::optional<BoxCheck> {
      if (row.box != CalcBox::Stop) return row.check;
      return Bounded(row.check, numbers.Find(CalcBox::Start), row.check.maximum);
    };
    if (!CheckBoxes(rows, in, numbers, plan, range)) return plan;
    plan.Grid.start = numbers[CalcBox::Start];
    plan.Grid.stop = numbers[CalcBox::Stop];
    plan.Grid.step = numbers[CalcBox::Step];
  } else {
    const CalcRow rows[] = {
        Row(CalcBox::Start, {0, 1000000, false}),
        Row(CalcBox::Stop, {0, 1000000, false}),  // up to twice the centre
        Row(CalcBox::Step, {1, 500, false}),
    };
    const auto range = [&numbers](const CalcRow& row) {
      BoxCheck check = row.check;
      if (row.box == CalcBox::Stop) check.maximum = 2 * numbers[CalcBox::Start];  // the centre passed first
      return check;
    };
    if (!CheckBoxes(rows, in, numbers, plan, range)) return plan;
    // A number of points is a count: 10.5 points has no sweep of its own.
    if (FieldCheck whole = CheckWholeNumber(numbers[CalcBox::Step]); !whole) {
      plan.BadBox = CalcBox::Step;
      plan.BadMessage = whole.message;
      return plan;
    }
    plan.Grid.start = numbers[CalcBox::Start];
    plan.Grid.stop = numbers[CalcBox::Stop];
    plan.Grid.step = numbers[CalcBox::Step];
  }

  // 5. An odd number of points, so that the grid has a centre point.
  if (in.Option == FreqOption::CenterBw) {
    const double points = circles ? LeadingNumber(in.Step, in.DecimalSep) : plan.Grid.step;
    const double rounded = std::nearbyint(points);  // halves to even
    if (std::fmod(std::fabs(rounded), 2.0) == 0.0) {
      plan.StepBoxText = PlainNumberText(points + 1.0);
      plan.Grid.step = points + 1.0;
    }
  }

  // Only a box of a loaded slot can be checked; a stale tick counts for
  // nothing.
  for (int k = 1; k <= NumDataSets; ++k) plan.Checked[k] = in.Checked[k] && IsUsable(slots, k);

  // 6. Reference impedances.
  bool haveZ = false;
  float refZ = 0.0f;
  for (int k = 1; k <= NumDataSets; ++k) {
    if (!plan.Checked[k]) continue;
    const float z = slots.DataSets[k].RefZ;
    if (haveZ && z != refZ) {
      plan.Box = Box(kMixedZText, kMixedZTitle);
      return plan;
    }
    haveZ = true;
    refZ = z;
  }

  // 7. Selection of data sets.
  selection.NumChecked = 0;
  selection.OnePortChecked = kFlagFalse;
  for (int k = 1; k <= NumDataSets; ++k) {
    if (!plan.Checked[k]) continue;
    ++selection.NumChecked;
    if (slots.DataSets[k].NumPorts == 1) selection.OnePortChecked = kFlagTrue;
  }

  // 8. File view, empty selection.
  if (trees.IsVisible(kFileTree)) {
    plan.Box = Box(kFileViewText, "", MsgIcon::Information);
    return plan;
  }
  if (selection.NumChecked == 0) {
    plan.Box = Box(kNoDataSetsText, kNoDataSetsTitle);
    return plan;
  }

  // 9. The panels are cleared from here on.
  plan.ClearPanels = true;

  // 10. Display type.
  if (in.NopSelected) {
    plan.DeselectNop = true;
    plan.Box = Box(kNoDisplayText, kNoDisplayTitle);
    return plan;
  }

  // 11. Parameters of every visible tree among 0 ... 4.
  std::vector<std::string> keys;
  for (int t = kTabularTree; t <= kSmithCirclesTree; ++t) {
    if (!trees.IsVisible(t)) continue;
    if (plan.DisplayTree < 0) plan.DisplayTree = t;
    for (std::string& key : trees.SelectedKeys(t)) keys.push_back(std::move(key));
  }
  selection.NumParams = static_cast<int>(keys.size());
  if (selection.NumParams == 0) {
    plan.Box = Box(kNoParamsText, kNoParamsTitle);
    return plan;
  }

  // 12. Limit.
  const long curves = static_cast<long>(selection.NumChecked) * selection.NumParams;
  if (curves > kMaxCurves) {
    plan.Box = Box(kTooManyCurvesText, kTooManyCurvesTitle);
    return plan;
  }
  plan.NumCurves = static_cast<std::int16_t>(curves);

  // 13. Keys, with the empty one at the end.
  keys.emplace_back();
  selection.ParamKeys = std::move(keys);
  plan.Proceed = true;
  return plan;
}

CalcFinish RunCalculateDisplay(const CalcPlan& plan, const AnalyserSelection& selection, SnpSlots& slots,
                               AnalysisGridData& grid, SparamDisplays& displays, AnalyserStatus& status,
                               std::string& lastErrorText, const std::function<void()>& updateStatusPanels) {
  CalcFinish finish;
  if (!plan.Proceed) return finish;
  // A library routine that fails on the way reports its own text, which the
  // red panel shows; a display's outcome starts without one.
  const FailureWatch watch;
  auto keepErrorText = [&watch, &lastErrorText] {
    if (!watch.ErrorText().empty()) lastErrorText = watch.ErrorText();
  };

  // 15. The grid. The circle chart always builds its single frequency from
  // its box: a sweep left from another display would put its circles at the
  // sweep's first point instead.
  if (slots.NeedInterpolation == kFlagTrue || plan.Grid.circleChart) {
    const InterpolationOutcome outcome = InterpolateDataSets(plan.Grid, slots, grid, plan.DevMode);
    if (!outcome.complete) {
      status.ErrorFlag = kFlagTrue;
      if (!outcome.refusal) {
        finish.BadBox = BoxOfGrid(outcome.box);
        finish.BadMessage = outcome.refusal.message;
        status.ErrorText = outcome.refusal.message;
      } else {
        status.ErrorText = outcome.errorText;
      }
      keepErrorText();
      finish.UpdateStatus = true;
      return finish;
    }
  }

  // 16. Colour lines of the checked sets.
  for (int k = 1; k <= NumDataSets; ++k) finish.LineVisible[k] = plan.Checked[k];

  // 17. The display of the visible tree; the caller's NumCurves is its own.
  DisplayRun run;
  run.NumCurves = plan.NumCurves;
  run.NumChecked = selection.NumChecked;
  run.NumParams = selection.NumParams;
  run.ParamKeys = selection.ParamKeys;
  run.TxILOffset = selection.TxILOffset;
  run.Checked = plan.Checked;
  run.Slots = &slots;
  run.Grid = &grid;
  run.DecimalSep = plan.DecimalSep;
  std::optional<DisplayOutcome> outcome;
  switch (plan.DisplayTree) {
    case kTabularTree: outcome = displays.ListTabular(run); break;
    case kRectangularTree: outcome = displays.PlotRectangular(run); break;
    case kSmithTree: outcome = displays.PlotSmith(run); break;
    case kPolarTree: outcome = displays.PlotPolar(run); break;
    case kSmithCirclesTree: outcome = displays.PlotSmithCircles(run); break;
    default: break;
  }
  if (outcome) {
    ApplyDisplayOutcome(*outcome, slots, grid, status, lastErrorText);
    if (outcome->UpdateStatus && updateStatusPanels) updateStatusPanels();
  } else {
    keepErrorText();
  }
  if (plan.DisplayTree == kSmithCirclesTree) slots.NeedInterpolation = kFlagTrue;
  finish.Drawn = true;

  // 18. Readout.
  finish.PointsReadout = PointsReadout(slots.FilePoints, grid.Grid);
  // 20. Status.
  finish.UpdateStatus = status.SkipStatusUpdate != kFlagTrue;
  return finish;
}

std::string PointsReadout(float filePoints, const FrequencyGrid& grid) {
  const double used = grid.SingleFreqGrid == kFlagTrue ? 1.0 : static_cast<double>(grid.GridLast);
  return PlainNumberText(filePoints) + " / " + PlainNumberText(used);
}

}  // namespace rafton::sparam

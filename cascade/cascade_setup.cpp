/*
 * Supplies the four built-in receiver chains, turns the typed stage count and stage limit into
 * checked whole numbers, and works out in twips where the stage grid and the system grids stand.
 * The two readers follow the same path: ValidateInput for a number, CheckRange for its limits,
 * then ToInteger16 to round it. They report a refusal in the entry they return, so the caller
 * decides how to show it. No control is touched here, and the example tables are the only data
 * kept between calls.
 */
#include "cascade/cascade_setup.h"

#include <cmath>
#include <optional>

#include "library/constants.h"
#include "library/runtime_failure.h"
#include "library/validation.h"

namespace rafton::cascade {

namespace {

// The 1.9 GHz wireless receiver: the start-up chain and example 3 differ only
// in the name of the first stage.
std::vector<StageSetup> WirelessReceiver(const char* firstName) {
  return {
      {"bpf.wmf", firstName, 3.2, -3.2, 100, 0, 0},
      {"qeb-21.wmf", "Orvex QEB-21xxx", 0.9, 13.8, 14.5, 0, 0},
      {"bpf.wmf", "Image Filter", 3.5, -3.5, 100, 0, 0},
      {"wyx-6x.wmf", "Orvex WYX-60417", 1.7, 14.1, 9.8, 0, 0},
      {"mixer.wmf", "Orvex SWEK-4931", 9, 13, 20, 0, 0},
      {"bpf.wmf", "IF Filter", 3.1, -3.1, 100, 0, 0},
      {"swek-45xx.wmf", "Orvex SWEK-450x", 6, 52, 12, 0, 0},
  };
}

}  // namespace

// The tables are local statics: the first call builds all four whatever id it asks for, and they
// last until the program ends, so a caller may keep the reference. The six system values stand in
// input-grid order: {-50, 25, 1, 25, 10, 290} is -50 dBm input, 25 degC analysis, 1 MHz, 25 degC
// reference, 10 dB S/N and a 290 K source.
const CascadeExample& Example(ExampleId id) {
  static const CascadeExample startup{"VuvezOver   Example: 1.9 GHz Wireless Receiver",
                                      WirelessReceiver("Orvex Duplexer"),
                                      {-50, 25, 1, 25, 10, 290},
                                      kRowNF,
                                      kFirstStageCol,
                                      false,
                                      "Startup Example Error"};
  static const CascadeExample example1{
      "VuvezOver   Example:  10-Stage Dual Conversion Receiver Analysis at 85\u00B0 C",
      {
          {"loss.wmf", "Input Loss", 0.6, -0.6, 100, 0, 0},
          {"bpf.wmf", "RF Filter", 0.4, -0.4, 100, 0, 0},
          {"amp.wmf", "LNA Stage 1", 1.4, 11, 7, 0.008, -0.012},
          {"amp.wmf", "LNA Stage 2", 1.9, 19, -6, 0.013, -0.005},
          {"mixer.wmf", "1st Mixer", 8.5, 9, 100, 0.006, -0.011},
          {"bpf.wmf", "1st IF Filter", 0.5, -0.5, 14.4, 0, 0},
          {"amp.wmf", "1st IF Amplifier", 4.4, 17.8, -3, 0.01, -0.018},
          {"mixer.wmf", "2nd Mixer", 17, 8.5, 15, 0.009, -0.005},
          {"bpf.wmf", "2nd IF Filter", 0.8, -0.8, 100, 0, 0},
          {"stage.wmf", "2nd IF Amp", 6, 18, 26, 0.023, -0.023},
      },
      {-60, 85, 1.5, 25, 5.92, 290},
      kRowName,
      kFirstStageCol,
      true,
      "Example 1 Error"};
  static const CascadeExample example2{
      "VuvezOver   Example:  12.2 to 12.7 GHz LNA for Digital Satellite System",
      {
          {"qeb-21a.wmf", "Orvex QEB-214xx", 1.25, 9.5, 15, 0.01, -0.02},
          {"qeb-21a.wmf", "Orvex QEB-21407", 1.4, 10, 15, 0.01, -0.02},
          {"mixer.wmf", "Active Mixer QEB-21407", 5.9, 2.8, 2, 0, 0},
          {"joq-73.wmf", "Orvex JOQ-73205", 5, 21.5, 15.3, 0.003, 0.014},
      },
      {-60, 25, 1, 25, 10, 290},
      kRowName,
      kFirstStageCol,
      true,
      "Example 2 Error"};
  static const CascadeExample example3{"VuvezOver   Example:  1.9 GHz Wireless Receiver",
                                       WirelessReceiver("SAW Duplexer"),
                                       {-50, 25, 1, 25, 10, 290},
                                       kRowName,
                                       kFirstStageCol,
                                       true,
                                       "Example 3 Error"};
  switch (id) {
    case ExampleId::Startup: return startup;
    case ExampleId::Example1: return example1;
    case ExampleId::Example2: return example2;
    case ExampleId::Example3: return example3;
  }
  return startup;
}

std::int16_t ToInteger16(double value) {
  const double rounded = std::nearbyint(value);  // halves to even
  // Written as a negated range test so that a NaN, which fails both comparisons, throws too. It
  // has to stand before the cast, which is undefined for a value outside the type. 32767.4 rounds
  // to 32767 and passes; 32767.5 rounds to 32768 and throws.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw RuntimeFailure(kOverflow);
  return static_cast<std::int16_t>(rounded);
}

StageCountEntry ReadStageCount(const std::string& text, const std::string& decimalSep) {
  StageCountEntry entry;
  std::optional<double> value;
  FieldCheck check = ValidateInput(text, false, decimalSep, value);
  // The value is read only after the first check has passed, as a refused text may leave it empty.
  // A refusal from either check keeps the verdict at its default, Flagged.
  if (check) check = CheckRange(*value, 0, kNoBound, false);
  if (!check) {
    entry.message = check.message;
    return entry;
  }
  // A number such as 40000 passes the range check, which has no upper bound, and overflows here;
  // the failure becomes a verdict so that no exception reaches the window.
  try {
    entry.count = ToInteger16(*value);
  } catch (const RuntimeFailure&) {
    entry.verdict = StageCountEntry::Verdict::Failed;
    entry.message = kSetStagesError;
    return entry;
  }
  // A positive entry can still round to nothing: 0.4 and 0.5 both give 0, while 0.6 gives 1.
  if (entry.count == 0) {
    entry.verdict = StageCountEntry::Verdict::TooFew;
    entry.message = kTooFewStagesMessage;
    return entry;
  }
  entry.verdict = StageCountEntry::Verdict::Accepted;
  return entry;
}

StageGridLayout LayOutStageGrid(const std::vector<int>& colWidths, int rows, int row0Height, int row1Height) {
  constexpr int kShownColumns = 10;  // the two label columns and eight stages
  constexpr int kGridTop = 500;
  constexpr int kSystemGridsTop = 5830;
  const int stages = static_cast<int>(colWidths.size()) - kFirstStageCol;
  StageGridLayout layout;
  layout.scrolls = stages >= 9;
  const int shown = layout.scrolls ? kShownColumns : static_cast<int>(colWidths.size());
  for (int c = 0; c < shown; ++c) layout.width += colWidths[c];
  layout.width += 75;
  constexpr int kScrollBarRoom = 260;
  // Row 1 counts with its own height and the other rows with that of row 0.
  layout.height = row1Height + (rows - 1) * row0Height + 270 + (layout.scrolls ? kScrollBarRoom : 0);
  // Centred on the window's design width.
  layout.left = (11175 - layout.width) / 2;
  layout.top = kGridTop;
  // Moves down by the same room the grid's height gained, so the gap between them stays as it was.
  layout.systemGridsTop = kSystemGridsTop + (layout.scrolls ? kScrollBarRoom : 0);
  return layout;
}

StageLimitEntry ReadStageLimit(const std::string& text, const std::string& decimalSep) {
  StageLimitEntry entry;
  std::optional<double> value;
  FieldCheck check = ValidateInput(text, false, decimalSep, value);
  // A limit below one stage would refuse every chain, and one above 32767
  // does not fit the stage count it bounds.
  if (check) check = CheckRange(*value, 1, kLargestStageLimit, false);
  if (!check) {
    entry.message = check.message;
    return entry;
  }
  entry.accepted = true;
  // Cannot overflow: a value from 1 to 32767 rounds to a whole number in that same range, so no
  // failure needs catching here.
  entry.limit = ToInteger16(*value);
  return entry;
}

}  // namespace rafton::cascade

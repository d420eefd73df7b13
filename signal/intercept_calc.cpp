#include "signal/intercept_calc.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/failure_watch.h"
#include "library/number_text.h"
#include "library/validation.h"

namespace rafton::signal {

namespace {

constexpr const char* kErrorPrefix = "Error IP2-";

// A level taken at the input is referred to the output by adding the gain.
double ToOutput(double level, bool atInput, double gain) { return atInput ? level + gain : level; }
// An output level wanted at the input is the output level less the gain.
double FromOutput(double level, bool atInput, double gain) { return atInput ? level - gain : level; }

std::size_t Index(LevelBox box) { return static_cast<std::size_t>(box); }
std::size_t Index(GraphBox box) { return static_cast<std::size_t>(box); }

// One step of the calculation under its failure trap.
template <class Body>
void TrappedStep(IntermodsFields& fields, Body&& body) {
  try {
    body();
  } catch (const RuntimeFailure& failure) {
    TrapIntermodsFailure(failure, fields);
  }
}

constexpr BoxCheck kLevelCheck{-kLevelLimit, kLevelLimit, true};

// A level box's text in the input.
template <LevelBox Box>
const std::string& LevelText(const IntermodsInput& in) {
  return in.boxes[Index(Box)].text;
}

// One level box: its row among the checks, and the quantity it holds in the
// input or the output column.
struct LevelRow {
  BoxRow<LevelBox, IntermodsInput> row;
  Quantity quantity;
  bool atInput;
};

// In the order of the checks, which is the order of LevelBox.
constexpr LevelRow kLevelRows[] = {
    {{LevelBox::OIP3, "txtOIP3", kLevelCheck, LevelText<LevelBox::OIP3>}, Quantity::IP3, false},
    {{LevelBox::IIP3, "txtIIP3", kLevelCheck, LevelText<LevelBox::IIP3>}, Quantity::IP3, true},
    {{LevelBox::IM1in, "txtIM1in", kLevelCheck, LevelText<LevelBox::IM1in>}, Quantity::IMLevel, true},
    {{LevelBox::IM1out, "txtIM1out", kLevelCheck, LevelText<LevelBox::IM1out>}, Quantity::IMLevel, false},
    {{LevelBox::Psig1In, "txtPsig1In", kLevelCheck, LevelText<LevelBox::Psig1In>}, Quantity::PsigLevel, true},
    {{LevelBox::Psig1Out, "txtPsig1Out", kLevelCheck, LevelText<LevelBox::Psig1Out>}, Quantity::PsigLevel, false},
};
static_assert(std::size(kLevelRows) == kCheckOrder.size());
static_assert([] {
  for (std::size_t i = 0; i < kCheckOrder.size(); ++i)
    if (kLevelRows[i].row.box != kCheckOrder[i]) return false;
  return true;
}());

const LevelRow& LevelRowOf(LevelBox box) {
  for (const LevelRow& level : kLevelRows)
    if (level.row.box == box) return level;
  throw RuntimeFailure(kInvalidArgument);
}

LevelBox LevelBoxOf(Quantity quantity, bool atInput) {
  for (const LevelRow& level : kLevelRows)
    if (level.quantity == quantity && level.atInput == atInput) return level.row.box;
  throw RuntimeFailure(kInvalidArgument);
}

}  // namespace

std::span<const BoxRow<LevelBox, IntermodsInput>> LevelBoxes() {
  static constexpr auto rows = [] {
    std::array<BoxRow<LevelBox, IntermodsInput>, std::size(kLevelRows)> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = kLevelRows[i].row;
    return boxes;
  }();
  return rows;
}

// ---------------------------------------------------------------- formulas

double IMlarge(bool RefIM, double Sig1, double Sig2, bool RefSig, double IP, bool RefIP, double Gain) {
  const double s1 = ToOutput(Sig1, RefSig, Gain);
  const double s2 = ToOutput(Sig2, RefSig, Gain);
  const double ip = ToOutput(IP, RefIP, Gain);
  if (s1 != s2) return 0.0;
  return FromOutput(3.0 * s1 - 2.0 * ip, RefIM, Gain);
}

double IMsmall(bool, double, double, bool, double, bool, double) { return 0.0; }

double SigLarge(bool RefSig, double IP, bool RefIP, double IM1, double, bool RefIM, double Gain) {
  const double ip = ToOutput(IP, RefIP, Gain);
  const double im1 = ToOutput(IM1, RefIM, Gain);
  return FromOutput((2.0 * ip + im1) / 3.0, RefSig, Gain);
}

double SigSmall(bool, double, double, double, bool, double, double, bool, double) { return 0.0; }

double IP3(bool RefIP, double Sig1, double Sig2, bool RefSig, double IM1, double IM2, bool RefIM, double Gain) {
  const double s1 = ToOutput(Sig1, RefSig, Gain);
  const double s2 = ToOutput(Sig2, RefSig, Gain);
  const double im1 = ToOutput(IM1, RefIM, Gain);
  const double im2 = ToOutput(IM2, RefIM, Gain);

  // The effective tone level moves a third of the way from the larger tone
  // towards the smaller one.
  double s = s1;
  if (s1 > s2) s = s1 - (s1 - s2) / 3.0;
  if (s2 > s1) s = s2 - (s2 - s1) / 3.0;

  double m = im1;
  if (im1 != im2) {
    if (s1 == s2) {
      m = 0.0;
    } else {
      const double tone = im1 > im2 ? s1 : s2;
      const double product = s1 > s2 ? im1 : im2;
      m = s - tone + product;
    }
  }
  return FromOutput((3.0 * s - m) * 0.5, RefIP, Gain);
}

// ---------------------------------------------------------------- boxes and modes

LevelBox InputBox(Quantity quantity) { return LevelBoxOf(quantity, true); }
LevelBox OutputBox(Quantity quantity) { return LevelBoxOf(quantity, false); }
Quantity QuantityOf(LevelBox box) { return LevelRowOf(box).quantity; }

bool IsComputedFor(LevelBox box, Quantity calculated) { return QuantityOf(box) == calculated; }

// ---------------------------------------------------------------- calculation

void TrapIntermodsFailure(const RuntimeFailure& failure, IntermodsFields& fields) {
  if (failure.number() == kTypeMismatch) return;
  fields.ErrorFlag = true;
  fields.ErrorText = ErrorText(kErrorPrefix, failure.number());
}

IntermodsStatus IntermodsStatusOf(const IntermodsFields& f, const std::string& lastErrorText) {
  IntermodsStatus s;
  const bool error = f.ErrorFlag || f.ErrorFlag2;
  s.panel1 = {!error && !f.CautionFlag && !f.WarningFlag, kIntermodsNormal, "grn"};
  s.bannerVisible = true;
  if (f.CautionFlag) {
    s.sounds.push_back("ding.wav");
    s.panel1 = {true, f.CautionText, "yel"};
    s.bannerVisible = false;
  }
  if (error) {
    s.sounds.push_back("laser.wav");
    s.panel3 = {true, f.ErrorText + "   " + lastErrorText, "red"};
    s.bannerVisible = false;
  }
  return s;
}

namespace {

// The boxes a run checks: the gain, which is no level box, then the level
// boxes the user can see and type in.
using CheckedBox = std::optional<LevelBox>;
constexpr BoxRow<CheckedBox, IntermodsInput> kGainRow{std::nullopt, "txtGain", kLevelCheck,
                                                      BoxField<&IntermodsInput::gain>};

// A box's text and the number it holds, read once; a step that wants the
// number of a text that holds none meets the type mismatch BoxValue gives.
struct LevelReading {
  std::string text;
  std::optional<double> number;

  double Number() const {
    if (!number) throw RuntimeFailure(kTypeMismatch);
    return *number;
  }
};

LevelReading ReadingOf(std::string text, const std::string& decimalSep) {
  double value = 0.0;
  const bool read = ReadBoxNumber(text, decimalSep, value);
  return {std::move(text), read ? std::optional<double>(value) : std::nullopt};
}

IntermodsRun IntermodsRunSteps(const IntermodsInput& in, IntermodsFields& f) {
  IntermodsRun run;
  f.ErrorFlag = f.ErrorFlag2 = f.CautionFlag = f.WarningFlag = false;
  f.ErrorText.clear();
  f.CautionText.clear();
  f.WarningText.clear();

  if (in.ip3AtInput) f.IP3AtInput = *in.ip3AtInput;
  if (in.signalAtInput) f.SignalAtInput = *in.signalAtInput;
  if (in.imAtInput) f.IMAtInput = *in.imAtInput;

  // The gain, then the given boxes the user can see. A hidden box is the
  // other column's copy of a quantity: it takes no part in the result, so it
  // neither blocks nor marks the calculation.
  std::vector<BoxRow<CheckedBox, IntermodsInput>> asked = {kGainRow};
  for (const BoxRow<LevelBox, IntermodsInput>& row : LevelBoxes()) {
    const LevelBoxState& state = in.boxes[Index(row.box)];
    if (state.given && state.shown) asked.push_back({row.box, row.name, row.check, row.text});
  }
  BoxNumbers<CheckedBox> numbers;
  if (auto bad = ReadBoxes<CheckedBox, IntermodsInput>(asked, in, numbers, in.decimalSep)) {
    run.bad = IntermodsBadBox{bad->box, std::move(bad->message)};
    return run;
  }
  const double gain = numbers[kGainRow.box];

  // Each level box as the steps read it: a checked box with the number its
  // check read, any other with what its text holds.
  std::array<LevelReading, 6> levels;
  for (const BoxRow<LevelBox, IntermodsInput>& row : LevelBoxes()) {
    const std::optional<double> checked = numbers.Find(row.box);
    levels[Index(row.box)] =
        checked ? LevelReading{row.text(in), checked} : ReadingOf(row.text(in), in.decimalSep);
  }
  auto value = [&](LevelBox box) { return levels[Index(box)].Number(); };

  if (in.quantity) {
    TrappedStep(f, [&] {
      const double tone =
          *in.quantity == Quantity::PsigLevel ? 0.0 : value(LevelBoxOf(Quantity::PsigLevel, f.SignalAtInput));
      const double product =
          *in.quantity == Quantity::IMLevel ? 0.0 : value(LevelBoxOf(Quantity::IMLevel, f.IMAtInput));
      const double intercept = *in.quantity == Quantity::IP3 ? 0.0 : value(LevelBoxOf(Quantity::IP3, f.IP3AtInput));
      double result = 0.0;
      LevelBox target = LevelBox::OIP3;
      switch (*in.quantity) {
        case Quantity::IP3:
          result = IP3(f.IP3AtInput, tone, tone, f.SignalAtInput, product, product, f.IMAtInput, gain);
          target = LevelBoxOf(Quantity::IP3, f.IP3AtInput);
          break;
        case Quantity::IMLevel:
          result = IMlarge(f.IMAtInput, tone, tone, f.SignalAtInput, intercept, f.IP3AtInput, gain);
          target = LevelBoxOf(Quantity::IMLevel, f.IMAtInput);
          break;
        case Quantity::PsigLevel:
          result = SigLarge(f.SignalAtInput, intercept, f.IP3AtInput, product, product, f.IMAtInput, gain);
          target = LevelBoxOf(Quantity::PsigLevel, f.SignalAtInput);
          break;
      }
      run.resultText = GeneralText(chk::Finite(result), in.decimalSep);
      run.resultBox = target;
      // From here on the box holds the result as the user reads it.
      levels[Index(target)] = ReadingOf(run.resultText, in.decimalSep);
    });
  }

  // The graph shows each level from the shown box of its pair, referred to
  // the graph's side.
  std::array<LevelReading, 4> graph;
  for (std::size_t i = 0; i < graph.size(); ++i) graph[i] = ReadingOf(in.graph[i], in.decimalSep);
  auto set = [&](GraphBox box, LevelReading shown) {
    run.graph[Index(box)] = shown.text;
    graph[Index(box)] = std::move(shown);
  };
  auto shownText = [&](double level) { return ReadingOf(GeneralText(level, in.decimalSep), in.decimalSep); };
  auto fill = [&](GraphBox graphBox, Quantity quantity) {
    const LevelBox inBox = InputBox(quantity);
    const LevelBox outBox = OutputBox(quantity);
    if (in.boxes[Index(inBox)].shown) {
      if (in.graphAtInput == true) set(graphBox, levels[Index(inBox)]);
      if (in.graphAtInput == false) TrappedStep(f, [&] { set(graphBox, shownText(chk::Add(value(inBox), gain))); });
    } else if (in.boxes[Index(outBox)].shown) {
      if (in.graphAtInput == false) set(graphBox, levels[Index(outBox)]);
      if (in.graphAtInput == true) TrappedStep(f, [&] { set(graphBox, shownText(chk::Sub(value(outBox), gain))); });
    }
  };
  auto graphValue = [&](GraphBox box) { return graph[Index(box)].Number(); };
  fill(GraphBox::IP3, Quantity::IP3);
  fill(GraphBox::IM1dBm, Quantity::IMLevel);
  fill(GraphBox::Psig1, Quantity::PsigLevel);
  TrappedStep(f, [&] {
    set(GraphBox::IM1dBc, shownText(chk::Sub(graphValue(GraphBox::IM1dBm), graphValue(GraphBox::Psig1))));
  });

  // The cautions compare numbers; a graph box without one raises none.
  TrappedStep(f, [&] {
    if (graphValue(GraphBox::IP3) < graphValue(GraphBox::Psig1)) {
      f.CautionFlag = true;
      f.CautionText = kSignalAboveIntercept;
    }
  });
  TrappedStep(f, [&] {
    if (graphValue(GraphBox::IM1dBc) > 0.0) {
      f.CautionFlag = true;
      f.CautionText = kIMAboveSignal;
    }
  });

  run.status = IntermodsStatusOf(f, std::string());
  return run;
}

}  // namespace

IntermodsRun RunCalcIntermods(const IntermodsInput& in, IntermodsFields& f) {
  const FailureWatch watch;
  IntermodsRun run = IntermodsRunSteps(in, f);
  if (run.status) AppendFailureText(run.status->panel3, watch);
  return run;
}

}  // namespace rafton::signal

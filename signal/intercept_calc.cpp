#include "signal/intercept_calc.h"

#include <cstddef>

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

LevelBox BoxFor(bool atInput, Quantity quantity) { return atInput ? InputBox(quantity) : OutputBox(quantity); }

// One step of the calculation under its failure trap.
template <class Body>
void Step(IntermodsFields& fields, Body&& body) {
  try {
    body();
  } catch (const RuntimeFailure& failure) {
    TrapIntermodsFailure(failure, fields);
  }
}

constexpr BoxCheck kLevelCheck{-kLevelLimit, kLevelLimit, true};

}  // namespace

std::span<const BoxRow<LevelBox>> LevelBoxes() {
  static constexpr BoxRow<LevelBox> rows[] = {
      {LevelBox::OIP3, "txtOIP3", kLevelCheck},       {LevelBox::IIP3, "txtIIP3", kLevelCheck},
      {LevelBox::IM1in, "txtIM1in", kLevelCheck},     {LevelBox::IM1out, "txtIM1out", kLevelCheck},
      {LevelBox::Psig1In, "txtPsig1In", kLevelCheck}, {LevelBox::Psig1Out, "txtPsig1Out", kLevelCheck},
  };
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

LevelBox InputBox(Quantity quantity) {
  switch (quantity) {
    case Quantity::IP3: return LevelBox::IIP3;
    case Quantity::IMLevel: return LevelBox::IM1in;
    case Quantity::PsigLevel: break;
  }
  return LevelBox::Psig1In;
}

LevelBox OutputBox(Quantity quantity) {
  switch (quantity) {
    case Quantity::IP3: return LevelBox::OIP3;
    case Quantity::IMLevel: return LevelBox::IM1out;
    case Quantity::PsigLevel: break;
  }
  return LevelBox::Psig1Out;
}

Quantity QuantityOf(LevelBox box) {
  switch (box) {
    case LevelBox::OIP3:
    case LevelBox::IIP3: return Quantity::IP3;
    case LevelBox::IM1in:
    case LevelBox::IM1out: return Quantity::IMLevel;
    case LevelBox::Psig1In:
    case LevelBox::Psig1Out: break;
  }
  return Quantity::PsigLevel;
}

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
  if (const FieldCheck gain = CheckBoxText(in.gain, kLevelCheck, in.decimalSep); !gain) {
    run.bad = IntermodsBadBox{std::nullopt, gain.message};
    return run;
  }
  std::vector<BoxRow<LevelBox>> asked;
  for (const BoxRow<LevelBox>& row : LevelBoxes()) {
    const LevelBoxState& state = in.boxes[Index(row.box)];
    if (state.given && state.shown) asked.push_back(row);
  }
  const auto textOf = [&](LevelBox box) -> const std::string& { return in.boxes[Index(box)].text; };
  if (auto bad = FirstBadBox<LevelBox>(asked, textOf, in.decimalSep)) {
    run.bad = IntermodsBadBox{bad->box, std::move(bad->message)};
    return run;
  }

  std::array<std::string, 6> text;
  for (LevelBox box : kCheckOrder) text[Index(box)] = in.boxes[Index(box)].text;
  auto value = [&](LevelBox box) { return BoxValue(text[Index(box)], in.decimalSep); };

  if (in.quantity) {
    Step(f, [&] {
      const double gain = BoxValue(in.gain, in.decimalSep);
      const double tone = *in.quantity == Quantity::PsigLevel ? 0.0 : value(BoxFor(f.SignalAtInput, Quantity::PsigLevel));
      const double product = *in.quantity == Quantity::IMLevel ? 0.0 : value(BoxFor(f.IMAtInput, Quantity::IMLevel));
      const double intercept = *in.quantity == Quantity::IP3 ? 0.0 : value(BoxFor(f.IP3AtInput, Quantity::IP3));
      double result = 0.0;
      LevelBox target = LevelBox::OIP3;
      switch (*in.quantity) {
        case Quantity::IP3:
          result = IP3(f.IP3AtInput, tone, tone, f.SignalAtInput, product, product, f.IMAtInput, gain);
          target = BoxFor(f.IP3AtInput, Quantity::IP3);
          break;
        case Quantity::IMLevel:
          result = IMlarge(f.IMAtInput, tone, tone, f.SignalAtInput, intercept, f.IP3AtInput, gain);
          target = BoxFor(f.IMAtInput, Quantity::IMLevel);
          break;
        case Quantity::PsigLevel:
          result = SigLarge(f.SignalAtInput, intercept, f.IP3AtInput, product, product, f.IMAtInput, gain);
          target = BoxFor(f.SignalAtInput, Quantity::PsigLevel);
          break;
      }
      run.resultText = GeneralText(chk::Finite(result), in.decimalSep);
      run.resultBox = target;
      text[Index(target)] = run.resultText;
    });
  }

  // The graph shows each level from the shown box of its pair, referred to
  // the graph's side.
  std::array<std::string, 4> graph = in.graph;
  auto set = [&](GraphBox box, const std::string& shownText) {
    graph[Index(box)] = shownText;
    run.graph[Index(box)] = shownText;
  };
  auto fill = [&](GraphBox graphBox, Quantity quantity) {
    const LevelBox inBox = InputBox(quantity);
    const LevelBox outBox = OutputBox(quantity);
    if (in.boxes[Index(inBox)].shown) {
      if (in.graphAtInput == true) set(graphBox, text[Index(inBox)]);
      if (in.graphAtInput == false)
        Step(f, [&] {
          set(graphBox, GeneralText(chk::Add(value(inBox), BoxValue(in.gain, in.decimalSep)), in.decimalSep));
        });
    } else if (in.boxes[Index(outBox)].shown) {
      if (in.graphAtInput == false) set(graphBox, text[Index(outBox)]);
      if (in.graphAtInput == true)
        Step(f, [&] {
          set(graphBox, GeneralText(chk::Sub(value(outBox), BoxValue(in.gain, in.decimalSep)), in.decimalSep));
        });
    }
  };
  auto graphValue = [&](GraphBox box) { return BoxValue(graph[Index(box)], in.decimalSep); };
  fill(GraphBox::IP3, Quantity::IP3);
  fill(GraphBox::IM1dBm, Quantity::IMLevel);
  fill(GraphBox::Psig1, Quantity::PsigLevel);
  Step(f, [&] {
    set(GraphBox::IM1dBc,
        GeneralText(chk::Sub(graphValue(GraphBox::IM1dBm), graphValue(GraphBox::Psig1)), in.decimalSep));
  });

  // The cautions compare numbers; a graph box without one raises none.
  Step(f, [&] {
    if (graphValue(GraphBox::IP3) < graphValue(GraphBox::Psig1)) {
      f.CautionFlag = true;
      f.CautionText = kSignalAboveIntercept;
    }
  });
  Step(f, [&] {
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

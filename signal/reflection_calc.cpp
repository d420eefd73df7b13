#include "signal/reflection_calc.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "library/constants.h"
#include "library/math_real.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/units.h"
#include "library/validation.h"

namespace rafton::signal {

namespace {

constexpr double kDbPowerLimit = 1000.0;

constexpr const char* kPatternRho = "0.000";
constexpr const char* kPatternOhms = "0.000";
constexpr const char* kPatternMho = "0.00000";
constexpr const char* kPatternSwr = "0.00";
constexpr const char* kPatternDb = "0.000";
constexpr const char* kPatternRatio = "0.000";
constexpr const char* kPatternPower = "0.000";

// The texts of the short- and open-circuit rows: plain digits.
constexpr const char* kPlainZero = "0";

constexpr const char* kPowerUnits[] = {"dBm", "dBW", "dBmV", "pW", "nW", "uW", "mW", "W", "kW"};
constexpr std::size_t kDbUnitCount = 3;

// A value as a number: nothing counts as 0, a text must read.
double Num(const ReflValue& value, const std::string& decimalSep) {
  if (const double* number = std::get_if<double>(&value)) return chk::Arg(*number);
  if (const std::string* text = std::get_if<std::string>(&value)) return BoxValue(*text, decimalSep);
  return 0.0;
}

bool IsEmpty(const ReflValue& value) { return std::holds_alternative<std::monostate>(value); }

// One conversion's arithmetic under its failure trap.
template <class Body>
ReflValue Converted(ReflectionFields& f, Body&& body) {
  try {
    return body();
  } catch (const RuntimeFailure&) {
    f.ErrorFlag = true;
    return std::monostate{};
  }
}

// 10^(-db / k), the ratio of a positive dB figure.
double RatioOfDb(double db, double k) { return chk::Pow(10.0, chk::Div(-db, k)); }

// (1 - 10^(-db / 10))^0.5: |G| from a loss of T in dB.
double RhoOfTransDb(double db) { return chk::Pow(chk::Sub(1.0, RatioOfDb(db, 10.0)), 0.5); }

// |(R - Z0) / (R + Z0)|
double RhoOfResistance(double ohms, double z0) {
  return std::fabs(chk::Div(chk::Sub(ohms, z0), chk::Add(ohms, z0)));
}

// -10 log10(1 - Rho^2), through the library's logarithm.
double LossOfRho(double rho) { return -10.0 * Log10(chk::Sub(1.0, chk::Mul(rho, rho))); }

// One step of a handler's own arithmetic (not a conversion): its value, or
// none after a failure.
template <class Body>
std::optional<double> HandlerStep(Body&& body) {
  try {
    return body();
  } catch (const RuntimeFailure&) {
    return std::nullopt;
  }
}

using Conversion = ReflValue (*)(const ReflValue&, ReflectionFields&);

// |G| itself, the conversion of the |G| box both ways.
ReflValue SameRho(const ReflValue& rho, ReflectionFields&) { return rho; }
// The load boxes' |G| against the Zs last accepted.
ReflValue RhoOfLoadOhms(const ReflValue& ohms, ReflectionFields& f) {
  return RhoFromLoadResistance(ohms, f.SystemImpedance, f);
}
ReflValue RhoOfLoadMho(const ReflValue& mho, ReflectionFields& f) {
  return RhoFromLoadConductance(mho, f.SystemImpedance, f);
}

// A box's text among the window's texts.
template <ReflBox Box>
const std::string& ReflText(const ReflTexts& texts) {
  return texts[static_cast<std::size_t>(Box)];
}

// One box of the window: its row among the checks and, for a box of the
// right-hand column, |G| from its number and what it shows at a |G|.
struct ReflRow {
  BoxRow<ReflBox, ReflTexts> row;
  Conversion toRho = nullptr;    // the typed number to |G|
  Conversion fromRho = nullptr;  // |G| to what the box shows, in pattern
  const char* pattern = nullptr;
  bool keepsT = false;  // T, which the power split uses
  // A load box: the other one, whose value is the reciprocal of this one's.
  std::optional<ReflBox> reciprocal = std::nullopt;
};

constexpr BoxCheck kAnyLevel{0.0, kNoBound, true};

// In the order of ReflBox, which is the order the window finds its boxes in.
constexpr ReflRow kReflRows[] = {
    {.row = {ReflBox::Z0, "txtZ0", {0.0, kNoBound, false}, ReflText<ReflBox::Z0>}},
    {.row = {ReflBox::Gamma, "txtGamma", {0.0, 1.0, true}, ReflText<ReflBox::Gamma>},
     .toRho = SameRho,
     .fromRho = SameRho,
     .pattern = kPatternRho},
    {.row = {ReflBox::Zload, "txtZload", kAnyLevel, ReflText<ReflBox::Zload>},
     .toRho = RhoOfLoadOhms,
     .fromRho = LoadResistanceFromRho,
     .pattern = kPatternOhms,
     .reciprocal = ReflBox::Yload},
    {.row = {ReflBox::Yload, "txtYload", kAnyLevel, ReflText<ReflBox::Yload>},
     .toRho = RhoOfLoadMho,
     .fromRho = LoadConductanceFromRho,
     .pattern = kPatternMho,
     .reciprocal = ReflBox::Zload},
    {.row = {ReflBox::SWR, "txtSWR", {1.0, kNoBound, true}, ReflText<ReflBox::SWR>},
     .toRho = RhoFromSWR,
     .fromRho = SWRfromRho,
     .pattern = kPatternSwr},
    {.row = {ReflBox::RL, "txtRL", kAnyLevel, ReflText<ReflBox::RL>},
     .toRho = RhoFromReturnLoss,
     .fromRho = ReturnLossFromRho,
     .pattern = kPatternDb},
    {.row = {ReflBox::Lmm, "txtLmm", kAnyLevel, ReflText<ReflBox::Lmm>},
     .toRho = RhoFromMismatchLoss,
     .fromRho = MismatchLossFromRho,
     .pattern = kPatternDb},
    {.row = {ReflBox::Tmag, "txtTmag", {0.0, 1.0, true}, ReflText<ReflBox::Tmag>},
     .toRho = RhoFromTransCoeffMag,
     .fromRho = TransmissionCoeffMagFromRho,
     .pattern = kPatternRatio,
     .keepsT = true},
    {.row = {ReflBox::TdB, "txtTdB", kAnyLevel, ReflText<ReflBox::TdB>},
     .toRho = RhoFromTransCoeffDB,
     .fromRho = TransmissionCoeffdBFromRho,
     .pattern = kPatternDb},
    {.row = {ReflBox::Pinc, "txtPinc", {0.0, kNoBound, true}, ReflText<ReflBox::Pinc>}},
    {.row = {ReflBox::Prefl, "txtPrefl", {0.0, kNoBound, false}, ReflText<ReflBox::Prefl>}},
    {.row = {ReflBox::Ptran, "txtPtran", {0.0, kNoBound, false}, ReflText<ReflBox::Ptran>}},
};
static_assert(std::size(kReflRows) == kReflBoxCount);
static_assert([] {
  for (std::size_t i = 0; i < std::size(kReflRows); ++i)
    if (kReflRows[i].row.box != static_cast<ReflBox>(i)) return false;
  return true;
}());

const ReflRow* FindReflRow(ReflBox box) {
  for (const ReflRow& r : kReflRows)
    if (r.row.box == box) return &r;
  return nullptr;
}

const ReflRow& ReflRowOf(ReflBox box) {
  if (const ReflRow* r = FindReflRow(box)) return *r;
  throw RuntimeFailure(kInvalidArgument);
}

// One box's check through its row, against range; the number it read is kept
// in numbers.
std::optional<ReflBadBox> ReadBox(const BoxRow<ReflBox, ReflTexts>& row, const ReflTexts& texts,
                                  const BoxCheck& range, BoxNumbers<ReflBox>& numbers,
                                  const std::string& decimalSep) {
  return ReadBoxes<ReflBox, ReflTexts>(
      std::span(&row, 1), texts, numbers, [&range](const BoxRow<ReflBox, ReflTexts>&) { return range; },
      decimalSep);
}

// The writes of the output rows, in their order, for the current |G|.
class Writer {
 public:
  Writer(ReflRun& run, ReflectionFields& f) : run_(run), f_(f) {}

  void Put(ReflBox box, std::string text) { run_.writes.push_back({box, std::move(text)}); }

  // What a box of the right-hand column holds at f.CurrentRho; the box of T
  // keeps T for the power split.
  ReflValue Value(const ReflRow& out) {
    const ReflValue value = out.fromRho(f_.CurrentRho, f_);
    if (out.keepsT) {
      if (const double* t = std::get_if<double>(&value)) f_.PowerTransCoeff = *t;
    }
    return value;
  }

  // Output row of one box, from f.CurrentRho.
  void Row(const ReflRow& out) { Put(out.row.box, ShownValue(Value(out), out.pattern, f_.DecimalSep)); }

  // A box the handler computes itself from the typed number; blank under
  // the caution when it cannot be computed.
  void Own(ReflBox box, const std::optional<double>& value, const char* pattern) {
    if (!value) f_.CautionFlag = true;
    Put(box, ShownText(value, pattern, f_.DecimalSep));
  }

 private:
  ReflRun& run_;
  ReflectionFields& f_;
};

// The rows of a short or an open circuit, |G| = 1; the open box is the one
// that shows " Infinite" for the load (Yload of a short, Zload of an open).
void WritePole(Writer& w, ReflectionFields& f, ReflBox openBox) {
  f.CurrentRho = 1.0;
  w.Put(ReflBox::Gamma, FormatValue(1.0, kPatternRho, f.DecimalSep));
  w.Put(openBox, kInfinite);
  w.Put(ReflBox::SWR, kInfinite);
  w.Put(ReflBox::RL, kPlainZero);
  w.Put(ReflBox::Lmm, kInfinite);
  const ReflValue t = TransmissionCoeffMagFromRho(1.0, f);
  f.PowerTransCoeff = IsEmpty(t) ? 0.0 : std::get<double>(t);
  w.Put(ReflBox::Tmag, kPlainZero);
  w.Put(ReflBox::TdB, kUndefined);
}

}  // namespace

// ---------------------------------------------------------------- conversions

ReflValue RhoFromSWR(const ReflValue& swr, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double s = Num(swr, f.DecimalSep);
    return chk::Div(chk::Sub(s, 1.0), chk::Add(s, 1.0));
  });
}

ReflValue RhoFromReturnLoss(const ReflValue& returnLossDb, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue { return RatioOfDb(Num(returnLossDb, f.DecimalSep), 20.0); });
}

ReflValue RhoFromMismatchLoss(const ReflValue& mismatchLossDb, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue { return RhoOfTransDb(Num(mismatchLossDb, f.DecimalSep)); });
}

ReflValue RhoFromTransCoeffMag(const ReflValue& transCoeffRatio, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue { return chk::Pow(chk::Sub(1.0, Num(transCoeffRatio, f.DecimalSep)), 0.5); });
}

ReflValue RhoFromTransCoeffDB(const ReflValue& transCoeffDb, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue { return RhoOfTransDb(Num(transCoeffDb, f.DecimalSep)); });
}

ReflValue RhoFromLoadResistance(const ReflValue& loadOhms, const ReflValue& sysZ0, ReflectionFields& f) {
  return Converted(
      f, [&]() -> ReflValue { return RhoOfResistance(Num(loadOhms, f.DecimalSep), Num(sysZ0, f.DecimalSep)); });
}

ReflValue RhoFromLoadConductance(const ReflValue& loadMho, const ReflValue& sysZ0, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double g = Num(loadMho, f.DecimalSep);
    if (g == 0.0) return 1.0;
    return RhoOfResistance(chk::Div(1.0, g), Num(sysZ0, f.DecimalSep));
  });
}

ReflValue LoadConductanceFromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    if (Num(rho, f.DecimalSep) == 1.0) return 0.0;
    return chk::Div(1.0, Num(LoadResistanceFromRho(rho, f), f.DecimalSep));
  });
}

ReflValue LoadResistanceFromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double r = Num(rho, f.DecimalSep);
    if (r == 1.0) return std::string(kInfinite);
    return chk::Div(chk::Mul(chk::Add(1.0, r), chk::Arg(f.SystemImpedance)), chk::Sub(1.0, r));
  });
}

ReflValue SWRfromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double r = Num(rho, f.DecimalSep);
    if (r == 1.0) return std::string(kInfinite);
    return chk::Div(chk::Add(1.0, r), chk::Sub(1.0, r));
  });
}

ReflValue ReturnLossFromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double r = Num(rho, f.DecimalSep);
    if (r == 0.0) return std::string(kInfinite);
    return -20.0 * Log10(r);
  });
}

ReflValue MismatchLossFromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double r = Num(rho, f.DecimalSep);
    if (r == 1.0) return std::string(kInfinite);
    return LossOfRho(r);
  });
}

ReflValue TransmissionCoeffMagFromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double r = Num(rho, f.DecimalSep);
    return chk::Sub(1.0, chk::Mul(r, r));
  });
}

ReflValue TransmissionCoeffdBFromRho(const ReflValue& rho, ReflectionFields& f) {
  return Converted(f, [&]() -> ReflValue {
    const double r = Num(rho, f.DecimalSep);
    if (r == 1.0) return std::string(kUndefined);
    return LossOfRho(r);
  });
}

std::string ShownValue(const ReflValue& value, const std::string& pattern, const std::string& decimalSep) {
  if (const double* number = std::get_if<double>(&value)) return FormatValue(*number, pattern, decimalSep);
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  return std::string();
}

// ---------------------------------------------------------------- status

ReflStatus ErrMessage(ReflectionFields& f) {
  ReflStatus s;
  // A panel left over from an earlier state would contradict this one, so
  // each state shows one panel and hides the other.
  if (f.ErrorFlag) {
    s.sounds.push_back("ding.wav");
    s.panel2 = {true, kReflError, "red"};
  } else if (f.CautionFlag) {
    s.sounds.push_back("ding.wav");
    s.panel1 = {true, kReflCaution, "yel"};
  } else {
    s.panel1 = {true, kReflNormal, "grn"};
    s.bannerVisible = true;
  }
  f.ErrorFlag = false;
  f.CautionFlag = false;
  return s;
}

// ---------------------------------------------------------------- boxes

std::span<const BoxRow<ReflBox, ReflTexts>> ReflBoxes() {
  static constexpr auto rows = [] {
    std::array<BoxRow<ReflBox, ReflTexts>, std::size(kReflRows)> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = kReflRows[i].row;
    return boxes;
  }();
  return rows;
}

bool IsReflectionBox(ReflBox box) {
  const ReflRow* r = FindReflRow(box);
  return r && r->toRho;
}

std::string DefaultGammaText(const std::string& decimalSep) { return GeneralText(kDefaultGamma, decimalSep); }
std::string DefaultZ0Text(const std::string& decimalSep) { return GeneralText(kDefaultZ0, decimalSep); }
std::string DefaultPincText(const std::string& decimalSep) { return GeneralText(kDefaultPinc, decimalSep); }

ReflectionFields FieldsAtLoad() {
  ReflectionFields f;
  // The defaults' texts read back exactly, so the numbers stand for the boxes.
  f.SystemImpedance = kDefaultZ0;
  f.CurrentRho = kDefaultGamma;
  const ReflValue t = TransmissionCoeffMagFromRho(f.CurrentRho, f);
  f.PowerTransCoeff = IsEmpty(t) ? 0.0 : std::get<double>(t);
  f.ErrorFlag = false;
  return f;
}

std::span<const char* const> PowerUnitCodes() { return kPowerUnits; }

std::optional<std::string> PowerUnitCodeAt(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= std::size(kPowerUnits)) return std::nullopt;
  return std::string(kPowerUnits[position]);
}

bool IsDbPowerUnit(const std::string& code) {
  for (std::size_t i = 0; i < kDbUnitCount; ++i) {
    if (code == kPowerUnits[i]) return true;
  }
  return false;
}

// ---------------------------------------------------------------- reflection entries

ReflRun RunReflectionEnter(ReflBox box, const ReflTexts& texts, ReflectionFields& f) {
  ReflRun run;
  if (!IsReflectionBox(box)) return run;
  const ReflRow& typedRow = ReflRowOf(box);
  BoxNumbers<ReflBox> numbers;
  run.bad = ReadBox(typedRow.row, texts, typedRow.row.check, numbers, f.DecimalSep);
  if (run.bad) return run;
  const double typed = numbers[box];
  Writer w(run, f);

  if (typedRow.reciprocal) {
    const ReflBox reciprocal = *typedRow.reciprocal;
    const bool resistance = box == ReflBox::Zload;
    // A typed Zl equal to the Zs box, text for text, is the matched load.
    if (resistance && (typed == 0.0 || typedRow.row.text(texts) == ReflRowOf(ReflBox::Z0).row.text(texts)))
      f.CautionFlag = true;
    if (typed == 0.0) {
      if (!resistance) f.CautionFlag = true;
      WritePole(w, f, reciprocal);
    } else {
      const ReflValue rho = typedRow.toRho(typed, f);
      if (IsEmpty(rho)) {
        run.statuses.push_back(ErrMessage(f));
        return run;
      }
      f.CurrentRho = std::get<double>(rho);
      for (const ReflRow& out : kReflRows) {
        if (!out.fromRho || out.row.box == box) continue;
        if (out.row.box == reciprocal) {
          // The other load box is the reciprocal of the typed one, which
          // says on which side of Zs the load lies; |G| alone cannot.
          w.Own(reciprocal, HandlerStep([&] { return chk::Div(1.0, typed); }), out.pattern);
        } else {
          w.Row(out);
        }
      }
    }
    run.statuses.push_back(ErrMessage(f));
    return run;
  }

  const ReflValue rho = typedRow.toRho(typed, f);
  // A failed conversion is no |G| of 0: nothing is written and the red
  // status says so.
  if (IsEmpty(rho)) {
    run.statuses.push_back(ErrMessage(f));
    return run;
  }
  f.CurrentRho = std::get<double>(rho);
  if (f.CurrentRho == 1.0 || f.CurrentRho == 0.0) f.CautionFlag = true;
  // The typed box is not written back; the T the power split uses is that of
  // the |G| it gave.
  if (typedRow.keepsT) w.Value(typedRow);
  for (const ReflRow& out : kReflRows) {
    if (out.fromRho && out.row.box != box) w.Row(out);
  }
  run.statuses.push_back(ErrMessage(f));
  return run;
}

// ---------------------------------------------------------------- powers

namespace {

// A power typed in the unit, in watts; none when the converter reported a
// failure of its own.
std::optional<double> ToWatts(double value, const std::string& unit) {
  return TryConvertUnit(value, unit, kToSI);
}

// The text of a power in watts in the unit. No power has no level in dB: it
// shows kNoPower, which no box reads back as a number.
std::optional<std::string> PowerText(const std::optional<double>& watts, const std::string& unit,
                                     const std::string& decimalSep) {
  if (!watts) return std::nullopt;
  if (*watts == 0.0 && IsDbPowerUnit(unit)) return std::string(kNoPower);
  const std::optional<double> shown = TryConvertUnit(*watts, unit, kFromSI);
  if (!shown) return std::nullopt;
  return FormatValue(*shown, kPatternPower, decimalSep);
}

BoxCheck PowerRange(const BoxRow<ReflBox, ReflTexts>& row, bool db) {
  if (db) return {-kDbPowerLimit, kDbPowerLimit, true};
  return row.check;
}

// One of the powers a typed power gives, in watts, from the typed one and T.
struct PowerShare {
  ReflBox box;
  double (*watts)(double typedW, double t);
};

// A split that is all or nothing: at this T the typed power passes whole
// into one box and none into the other. In a dB unit the whole box shows the
// typed text itself and the other kNoPower.
struct WholeSplit {
  double t;
  ReflBox none;
  ReflBox whole;
};

// What a typed power box computes.
struct PowerRow {
  ReflBox box;
  double ReflectionFields::*keptW;  // where the typed power is kept, in watts
  std::array<PowerShare, 2> shares;  // the other two boxes, in the order they are written
  std::span<const WholeSplit> wholeSplits;
  // The transmitted power: with nothing transmitted (T = 0) it cannot be, and
  // the other two are undefined.
  bool needsTransmission = false;
};

constexpr WholeSplit kIncidentWholeSplits[] = {
    {1.0, ReflBox::Prefl, ReflBox::Ptran},
    {0.0, ReflBox::Ptran, ReflBox::Prefl},
};
constexpr WholeSplit kReflectedWholeSplits[] = {
    {0.0, ReflBox::Ptran, ReflBox::Pinc},
};

// Pt = T Pi, Pr = (1 - T) Pi.
constexpr PowerRow kPowerRows[] = {
    {ReflBox::Pinc,
     &ReflectionFields::IncidentPowerW,
     {{{ReflBox::Ptran, [](double pi, double t) { return chk::Mul(pi, t); }},
       {ReflBox::Prefl, [](double pi, double t) { return chk::Mul(chk::Sub(1.0, t), pi); }}}},
     kIncidentWholeSplits},
    // With nothing reflected (T = 1) no reflected power fits: both other
    // boxes are left blank under the caution.
    {ReflBox::Prefl,
     &ReflectionFields::ReflectedPowerW,
     {{{ReflBox::Pinc, [](double pr, double t) { return chk::Div(pr, chk::Sub(1.0, t)); }},
       {ReflBox::Ptran, [](double pr, double t) { return chk::Div(chk::Mul(pr, t), chk::Sub(1.0, t)); }}}},
     kReflectedWholeSplits},
    {ReflBox::Ptran,
     &ReflectionFields::TransmittedPowerW,
     {{{ReflBox::Pinc, [](double pt, double t) { return chk::Div(pt, t); }},
       {ReflBox::Prefl, [](double pt, double t) { return chk::Mul(chk::Div(pt, t), chk::Sub(1.0, t)); }}}},
     {},
     true},
};

const PowerRow* FindPowerRow(ReflBox box) {
  for (const PowerRow& r : kPowerRows)
    if (r.box == box) return &r;
  return nullptr;
}

}  // namespace

bool IsPowerBox(ReflBox box) { return FindPowerRow(box) != nullptr; }

ReflRun RunPowerEnter(ReflBox box, const ReflTexts& texts, ReflectionFields& f) {
  ReflRun run;
  const PowerRow* power = FindPowerRow(box);
  if (!power) return run;
  const BoxRow<ReflBox, ReflTexts>& row = ReflRowOf(box).row;
  const std::string& text = row.text(texts);
  const std::string& unit = f.PowerUnitCode;
  const bool db = IsDbPowerUnit(unit);
  BoxNumbers<ReflBox> numbers;
  run.bad = ReadBox(row, texts, PowerRange(row, db), numbers, f.DecimalSep);
  if (run.bad) return run;
  const double t = f.PowerTransCoeff;
  const double typed = numbers[box];

  auto put = [&](ReflBox target, std::string shown) { run.writes.push_back({target, std::move(shown)}); };
  // A computed power: its text, or a blank box under the caution.
  auto putPower = [&](ReflBox target, const std::optional<double>& watts) {
    const std::optional<std::string> shown = PowerText(watts, unit, f.DecimalSep);
    if (!shown) f.CautionFlag = true;
    put(target, shown.value_or(std::string()));
  };
  if (db) {
    for (const WholeSplit& split : power->wholeSplits) {
      if (t == split.t) {
        put(split.none, kNoPower);
        put(split.whole, text);
        return run;
      }
    }
  }
  if (power->needsTransmission && t == 0.0) {
    // Nothing can be transmitted.
    f.CautionFlag = true;
    put(box, db ? kNoPower : kPlainZero);
    for (const PowerShare& share : power->shares) put(share.box, kPowerUndefined);
  } else {
    const std::optional<double> p = ToWatts(typed, unit);
    if (p) f.*power->keptW = *p;
    for (const PowerShare& share : power->shares)
      putPower(share.box, p ? HandlerStep([&] { return share.watts(*p, t); }) : std::nullopt);
  }
  run.statuses.push_back(ErrMessage(f));
  return run;
}

// ---------------------------------------------------------------- Zs

std::optional<ReflBadBox> RunZsLostFocus(const ReflTexts& texts, ReflectionFields& f) {
  const BoxRow<ReflBox, ReflTexts>& row = ReflRowOf(ReflBox::Z0).row;
  BoxNumbers<ReflBox> numbers;
  if (auto bad = ReadBox(row, texts, row.check, numbers, f.DecimalSep)) return bad;
  f.SystemImpedance = numbers[ReflBox::Z0];
  return std::nullopt;
}

}  // namespace rafton::signal

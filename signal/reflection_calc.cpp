#include "signal/reflection_calc.h"

#include <cmath>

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
std::optional<double> Step(Body&& body) {
  try {
    return body();
  } catch (const RuntimeFailure&) {
    return std::nullopt;
  }
}

const BoxCheck& OwnCheck(ReflBox box) { return ReflBoxes()[static_cast<std::size_t>(box)].check; }

// The writes of the output rows, in their order, for the current |G|.
class Writer {
 public:
  Writer(ReflRun& run, ReflectionFields& f) : run_(run), f_(f) {}

  void Put(ReflBox box, std::string text) { run_.writes.push_back({box, std::move(text)}); }

  // Output row of one box, from f.CurrentRho.
  void Row(ReflBox box) {
    const ReflValue rho = f_.CurrentRho;
    switch (box) {
      case ReflBox::Gamma: Put(box, FormatValue(f_.CurrentRho, kPatternRho, f_.DecimalSep)); break;
      case ReflBox::Zload: Put(box, ShownValue(LoadResistanceFromRho(rho, f_), kPatternOhms, f_.DecimalSep)); break;
      case ReflBox::Yload: Put(box, ShownValue(LoadConductanceFromRho(rho, f_), kPatternMho, f_.DecimalSep)); break;
      case ReflBox::SWR: Put(box, ShownValue(SWRfromRho(rho, f_), kPatternSwr, f_.DecimalSep)); break;
      case ReflBox::RL: Put(box, ShownValue(ReturnLossFromRho(rho, f_), kPatternDb, f_.DecimalSep)); break;
      case ReflBox::Lmm: Put(box, ShownValue(MismatchLossFromRho(rho, f_), kPatternDb, f_.DecimalSep)); break;
      case ReflBox::Tmag:
        StoreT();
        Put(box, tShown_);
        break;
      case ReflBox::TdB: Put(box, ShownValue(TransmissionCoeffdBFromRho(rho, f_), kPatternDb, f_.DecimalSep)); break;
      default: break;
    }
  }

  // T of the current |G|, kept for the power split.
  void StoreT() {
    const ReflValue t = TransmissionCoeffMagFromRho(f_.CurrentRho, f_);
    tShown_ = ShownValue(t, kPatternRatio, f_.DecimalSep);
    if (const double* value = std::get_if<double>(&t)) f_.PowerTransCoeff = *value;
  }

  // A box the handler computes itself from the typed number; blank under
  // the caution when it cannot be computed.
  void Own(ReflBox box, const std::optional<double>& value, const char* pattern) {
    if (!value) f_.CautionFlag = true;
    Put(box, ShownText(value, pattern, f_.DecimalSep));
  }

 private:
  ReflRun& run_;
  ReflectionFields& f_;
  std::string tShown_;
};

constexpr ReflBox kOutputOrder[] = {ReflBox::Gamma, ReflBox::Zload, ReflBox::Yload, ReflBox::SWR,
                                    ReflBox::RL,    ReflBox::Lmm,   ReflBox::Tmag,  ReflBox::TdB};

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

const std::string& TextOf(const ReflTexts& texts, ReflBox box) { return texts[static_cast<std::size_t>(box)]; }
std::string& TextOf(ReflTexts& texts, ReflBox box) { return texts[static_cast<std::size_t>(box)]; }

std::span<const BoxRow<ReflBox>> ReflBoxes() {
  static constexpr BoxCheck kAnyLevel{0.0, kNoBound, true};
  static constexpr BoxRow<ReflBox> rows[] = {
      {ReflBox::Z0, "txtZ0", {0.0, kNoBound, false}},      {ReflBox::Gamma, "txtGamma", {0.0, 1.0, true}},
      {ReflBox::Zload, "txtZload", kAnyLevel},          {ReflBox::Yload, "txtYload", kAnyLevel},
      {ReflBox::SWR, "txtSWR", {1.0, kNoBound, true}},     {ReflBox::RL, "txtRL", kAnyLevel},
      {ReflBox::Lmm, "txtLmm", kAnyLevel},              {ReflBox::Tmag, "txtTmag", {0.0, 1.0, true}},
      {ReflBox::TdB, "txtTdB", kAnyLevel},              {ReflBox::Pinc, "txtPinc", {0.0, kNoBound, true}},
      {ReflBox::Prefl, "txtPrefl", {0.0, kNoBound, false}}, {ReflBox::Ptran, "txtPtran", {0.0, kNoBound, false}},
  };
  static_assert(std::size(rows) == kReflBoxCount);
  return rows;
}

bool IsReflectionBox(ReflBox box) { return box >= ReflBox::Gamma && box <= ReflBox::TdB; }
bool IsPowerBox(ReflBox box) { return box >= ReflBox::Pinc && box <= ReflBox::Ptran; }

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
  const std::string& text = TextOf(texts, box);
  run.bad = CheckOneBox(box, text, OwnCheck(box), f.DecimalSep);
  if (run.bad) return run;
  const double typed = BoxValue(text, f.DecimalSep);
  Writer w(run, f);

  if (box == ReflBox::Zload || box == ReflBox::Yload) {
    const bool resistance = box == ReflBox::Zload;
    // A typed Zl equal to the Zs box, text for text, is the matched load.
    if (resistance && (typed == 0.0 || text == TextOf(texts, ReflBox::Z0))) f.CautionFlag = true;
    if (typed == 0.0) {
      if (!resistance) f.CautionFlag = true;
      WritePole(w, f, resistance ? ReflBox::Yload : ReflBox::Zload);
    } else {
      const ReflValue rho = resistance ? RhoFromLoadResistance(text, f.SystemImpedance, f)
                                       : RhoFromLoadConductance(text, f.SystemImpedance, f);
      if (IsEmpty(rho)) {
        run.statuses.push_back(ErrMessage(f));
        return run;
      }
      f.CurrentRho = std::get<double>(rho);
      w.Row(ReflBox::Gamma);
      // The other load box is the reciprocal of the typed one, which says on
      // which side of Zs the load lies; |G| alone cannot.
      const std::optional<double> other = Step([&] { return chk::Div(1.0, typed); });
      if (resistance) {
        w.Own(ReflBox::Yload, other, kPatternMho);
      } else {
        w.Own(ReflBox::Zload, other, kPatternOhms);
      }
      for (ReflBox row : {ReflBox::SWR, ReflBox::RL, ReflBox::Lmm, ReflBox::Tmag, ReflBox::TdB}) w.Row(row);
    }
    run.statuses.push_back(ErrMessage(f));
    return run;
  }

  ReflValue rho;
  switch (box) {
    case ReflBox::Gamma: rho = typed; break;
    case ReflBox::SWR: rho = RhoFromSWR(text, f); break;
    case ReflBox::RL: rho = RhoFromReturnLoss(text, f); break;
    case ReflBox::Lmm: rho = RhoFromMismatchLoss(text, f); break;
    case ReflBox::Tmag: rho = RhoFromTransCoeffMag(text, f); break;
    case ReflBox::TdB: rho = RhoFromTransCoeffDB(text, f); break;
    default: break;
  }
  // A failed conversion is no |G| of 0: nothing is written and the red
  // status says so.
  if (IsEmpty(rho)) {
    run.statuses.push_back(ErrMessage(f));
    return run;
  }
  f.CurrentRho = std::get<double>(rho);
  if (f.CurrentRho == 1.0 || f.CurrentRho == 0.0) f.CautionFlag = true;
  if (box == ReflBox::Tmag) w.StoreT();
  for (ReflBox row : kOutputOrder) {
    if (row != box) w.Row(row);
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

BoxCheck PowerRange(ReflBox box, bool db) {
  if (db) return {-kDbPowerLimit, kDbPowerLimit, true};
  return OwnCheck(box);
}

}  // namespace

ReflRun RunPowerEnter(ReflBox box, const ReflTexts& texts, ReflectionFields& f) {
  ReflRun run;
  if (!IsPowerBox(box)) return run;
  const std::string& text = TextOf(texts, box);
  const std::string& unit = f.PowerUnitCode;
  const bool db = IsDbPowerUnit(unit);
  run.bad = CheckOneBox(box, text, PowerRange(box, db), f.DecimalSep);
  if (run.bad) return run;
  const double t = f.PowerTransCoeff;
  const double typed = BoxValue(text, f.DecimalSep);

  auto put = [&](ReflBox target, std::string shown) { run.writes.push_back({target, std::move(shown)}); };
  // A computed power: its text, or a blank box under the caution.
  auto putPower = [&](ReflBox target, const std::optional<double>& watts) {
    const std::optional<std::string> shown = PowerText(watts, unit, f.DecimalSep);
    if (!shown) f.CautionFlag = true;
    put(target, shown.value_or(std::string()));
  };
  switch (box) {
    case ReflBox::Pinc: {
      // All or nothing passes: in a dB unit the passing power is the typed
      // text itself, and the other has no level.
      if (t == 1.0 && db) {
        put(ReflBox::Prefl, kNoPower);
        put(ReflBox::Ptran, text);
        return run;
      }
      if (t == 0.0 && db) {
        put(ReflBox::Ptran, kNoPower);
        put(ReflBox::Prefl, text);
        return run;
      }
      const std::optional<double> pi = ToWatts(typed, unit);
      if (pi) f.IncidentPowerW = *pi;
      putPower(ReflBox::Ptran, pi ? Step([&] { return chk::Mul(*pi, t); }) : std::nullopt);
      putPower(ReflBox::Prefl, pi ? Step([&] { return chk::Mul(chk::Sub(1.0, t), *pi); }) : std::nullopt);
      break;
    }
    case ReflBox::Prefl: {
      if (t == 0.0 && db) {
        put(ReflBox::Ptran, kNoPower);
        put(ReflBox::Pinc, text);
        return run;
      }
      const std::optional<double> pr = ToWatts(typed, unit);
      if (pr) f.ReflectedPowerW = *pr;
      // With nothing reflected (T = 1) no reflected power fits: both other
      // boxes are left blank under the caution.
      putPower(ReflBox::Pinc, pr ? Step([&] { return chk::Div(*pr, chk::Sub(1.0, t)); }) : std::nullopt);
      putPower(ReflBox::Ptran, pr ? Step([&] { return chk::Div(chk::Mul(*pr, t), chk::Sub(1.0, t)); })
                                  : std::nullopt);
      break;
    }
    default: {
      if (t == 0.0) {
        // Nothing can be transmitted.
        f.CautionFlag = true;
        put(ReflBox::Ptran, db ? kNoPower : kPlainZero);
        put(ReflBox::Pinc, kPowerUndefined);
        put(ReflBox::Prefl, kPowerUndefined);
        break;
      }
      const std::optional<double> pt = ToWatts(typed, unit);
      if (pt) f.TransmittedPowerW = *pt;
      putPower(ReflBox::Pinc, pt ? Step([&] { return chk::Div(*pt, t); }) : std::nullopt);
      putPower(ReflBox::Prefl, pt ? Step([&] { return chk::Mul(chk::Div(*pt, t), chk::Sub(1.0, t)); })
                                  : std::nullopt);
      break;
    }
  }
  run.statuses.push_back(ErrMessage(f));
  return run;
}

// ---------------------------------------------------------------- Zs

std::optional<ReflBadBox> RunZsLostFocus(const std::string& text, ReflectionFields& f) {
  if (auto bad = CheckOneBox(ReflBox::Z0, text, OwnCheck(ReflBox::Z0), f.DecimalSep)) return bad;
  f.SystemImpedance = BoxValue(text, f.DecimalSep);
  return std::nullopt;
}

}  // namespace rafton::signal

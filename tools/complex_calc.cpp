/*
 * Keeps the state of a stack calculator for complex numbers and works out its keys, without
 * touching a window. Each key is a row of a constant table that joins an operation to its compute
 * function, an optional guard and flags; Operate finds the row, refuses or computes, and only then
 * changes the registers. Register 0 is x and register 1 is y. The stack keys and Operate answer
 * with a ComplexDisplay that carries just the texts or the message to show. Entry handlers parse
 * typed text into x or Zo, and Operate relies on the validity flag that ZoChanged leaves behind.
 */
#include "tools/complex_calc.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "library/complex.h"
#include "library/complex_functions.h"
#include "library/constants.h"
#include "library/failure_watch.h"
#include "library/math_error.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/reactance.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/units.h"
#include "library/validation.h"
#include "tools/complex_calc_parts.h"

namespace rafton::tools {

namespace {

using C = CplxNum;

using calc_parts::IsFinite;
using calc_parts::IsZero;
using calc_parts::kOne;
using calc_parts::kOutOfRange;

// The base of Log as a complex number, since CplxLn and CplxDiv work on complex operands.
constexpr C kTen{10.0, 0.0};

// ---------------------------------------------------------------- refusals

constexpr Refusal kDivisionByZero{"Division by 0 \u00B1 j 0 is undefined", "Data Error"};
constexpr Refusal kInverseOfZero{"Inverse of 0 \u00B1 j 0 is undefined.", "Math Error"};
constexpr Refusal kUndefinedAtZero{"Undefined for 0 \u00B1 j 0", "Data Error"};
constexpr Refusal kZeroToPower{"0 \u00B1 j 0 to a power with Re(x) \u2264 0 is undefined", "Data Error"};
constexpr Refusal kTanPole{"TAN is undefined where cos x = 0", "Data Error"};
constexpr Refusal kTanhPole{"TANH is undefined where cosh x = 0", "Data Error"};
constexpr Refusal kAtPlusMinusJ{"Not defined for x = 0 \u00B1 j 1", "Data Error"};
constexpr Refusal kAtPlusMinusOne{"Not defined for x = \u00B11 + j 0", "Data Error"};
constexpr Refusal kGammaOfOne{"Not defined for x = 1 \u00B1 j 0", "Data Error"};
constexpr Refusal kAtMinusZo{"Not defined for x = -Zo", "Data Error"};
constexpr Refusal kCannotNormalize{"Cannot normalize to Zo = 0", "Data Error"};
constexpr Refusal kNotDefinedForZo{"Not defined for Zo = 0", "Data Error"};

// A failure in the key's own steps.
const CalcBox kOwnTrap{"Math error - check numeric inputs", "Oops", true};

// Null means go ahead. The address of r is handed out, so r must outlive the call; the guards pass
// only constants of this namespace.
const Refusal* RefuseZeroX(const C& x, const Refusal& r) { return IsZero(x) ? &r : nullptr; }

// Div works out y / x, so the divisor to test is x and not y.
const Refusal* GuardDiv(const C& x, const C&, const C&) { return RefuseZeroX(x, kDivisionByZero); }
const Refusal* GuardInverse(const C& x, const C&, const C&) { return RefuseZeroX(x, kInverseOfZero); }
// Shared by Ln and Log, which have no value at 0, and by Cot and Coth, which have a pole there.
const Refusal* GuardAtZero(const C& x, const C&, const C&) { return RefuseZeroX(x, kUndefinedAtZero); }

// 0^x is 0 for Re x > 0 and 1 for x = 0; anywhere else it has no value.
const Refusal* GuardPower(const C& x, const C& y, const C&) {
  // With y = 0, the exponents 2 and 0 pass, while -1 and 0 + j 1 are refused because their real
  // part is not above 0. A nonzero y passes with any x.
  return IsZero(y) && !IsZero(x) && x.Re <= 0.0 ? &kZeroToPower : nullptr;
}

// tan z = (sin 2a + j sinh 2b) / (cos 2a + cosh 2b): a pole where that
// denominator is 0 in double arithmetic (b = 0, cos 2a = -1).
const Refusal* GuardTan(const C& x, const C&, const C&) {
  // cosh is at least 1 and cos at least -1, so the sum reaches 0 only when both are at those
  // limits. For x = pi/2 as a double, cos gives -1 and cosh(0) gives 1, and the key is refused.
  return std::cos(2.0 * x.Re) + std::cosh(2.0 * x.Im) == 0.0 ? &kTanPole : nullptr;
}
// tanh z = (sinh 2a + j sin 2b) / (cosh 2a + cos 2b), likewise.
const Refusal* GuardTanh(const C& x, const C&, const C&) {
  // Here the roles of the parts are exchanged: x = j pi/2 gives cosh(0) = 1 and cos(pi) = -1.
  return std::cosh(2.0 * x.Re) + std::cos(2.0 * x.Im) == 0.0 ? &kTanhPole : nullptr;
}
// arctan and arccot have their logarithmic poles at +-j.
const Refusal* GuardPlusMinusJ(const C& x, const C&, const C&) {
  // The comparison is exact on purpose: only the pole itself is refused, and a neighbouring value
  // is computed normally.
  return x.Re == 0.0 && std::fabs(x.Im) == 1.0 ? &kAtPlusMinusJ : nullptr;
}
// artanh at +-1.
const Refusal* GuardPlusMinusOne(const C& x, const C&, const C&) {
  return x.Im == 0.0 && std::fabs(x.Re) == 1.0 ? &kAtPlusMinusOne : nullptr;
}
// Z = Zo (1 + G) / (1 - G): G = 1 is an open circuit, no finite Z.
const Refusal* GuardGammaToZ(const C& x, const C&, const C&) {
  return x.Re == 1.0 && x.Im == 0.0 ? &kGammaOfOne : nullptr;
}
// G = (Z - Zo) / (Z + Zo): Z = -Zo leaves no G.
const Refusal* GuardZtoGamma(const C& x, const C&, const C& zo) {
  // Tests the same sum that ZtoGamma divides by: with Zo = 50, x = -50 + j 0 would make it 0.
  return x.Re == -zo.Re && x.Im == -zo.Im ? &kAtMinusZo : nullptr;
}

// ---------------------------------------------------------------- results

C Add(const C& x, const C& y, const C&) { return CplxAdd(x, y); }
// The operand entered first sits in y and is the left one: 5, Enter, 3, minus gives 2.
C Sub(const C& x, const C& y, const C&) { return CplxSub(y, x); }
C Mult(const C& x, const C& y, const C&) { return CplxMul(x, y); }
// As with Sub, y comes first: 6, Enter, 3, divide gives 2.
C Div(const C& x, const C& y, const C&) { return CplxDiv(y, x); }
// y^x = e^(x ln y), the principal value; 0^x where the guard lets it through.
C YtoX(const C& x, const C& y, const C&) {
  // y = 0 must be settled before CplxLn, as 0 has no logarithm. The guard has already refused
  // exponents with a real part of 0 or less other than 0 itself, so what remains is 1 for x = 0
  // and otherwise 0.
  if (IsZero(y)) return IsZero(x) ? kOne : C{};
  const C l = CplxLn(y);
  // For y = 2 and x = 3 this is 3 * 0.693 = 2.079, and e^2.079 is 8.
  const C p = CplxMul(x, l);
  return CplxExp(p);
}
C Square(const C& x, const C&, const C&) { return CplxMul(x, x); }
C Inverse(const C& x, const C&, const C&) { return CplxDiv(kOne, x); }
C Sqrt(const C& x, const C&, const C&) { return CplxSqrt(x); }
C Ln(const C& x, const C&, const C&) { return CplxLn(x); }
C InverseLn(const C& x, const C&, const C&) { return CplxExp(x); }
// ln x / ln 10 with the complex division: both the log of the magnitude and
// the angle are divided by ln 10.
C Log(const C& x, const C&, const C&) {
  // For x = -10 the logarithm is 2.3026 + j 3.1416, and dividing by 2.3026 gives 1 + j 1.3644.
  const C a = CplxLn(x);
  const C b = CplxLn(kTen);
  return CplxDiv(a, b);
}
C Sin(const C& x, const C&, const C&) { return CplxSin(x); }
C Asin(const C& x, const C&, const C&) { return CplxArcSin(x); }
C Cos(const C& x, const C&, const C&) { return CplxCos(x); }
C Acos(const C& x, const C&, const C&) { return CplxArcCos(x); }
C Tan(const C& x, const C&, const C&) { return CplxTan(x); }
C Atan(const C& x, const C&, const C&) { return CplxArcTan(x); }
C Cot(const C& x, const C&, const C&) { return CplxCot(x); }
C Acot(const C& x, const C&, const C&) { return CplxArcCot(x); }
C Sinh(const C& x, const C&, const C&) { return CplxSinh(x); }
C Cosh(const C& x, const C&, const C&) { return CplxCosh(x); }
C Tanh(const C& x, const C&, const C&) { return CplxTanh(x); }
C Atanh(const C& x, const C&, const C&) { return CplxArcTanh(x); }
C Coth(const C& x, const C&, const C&) { return CplxCoth(x); }
// The magnitude is a real number but has to fit a register, so it goes into the real part with 0
// beside it.
C Mag(const C& x, const C&, const C&) { return {CplxAbs(x), 0.0}; }
C Conjg(const C& x, const C&, const C&) { return CplxConj(x); }
// {|x|, angle in degrees in (-180, 180]}.
C RectToPolarDeg(const C& x, const C&, const C&) { return RectToPolar(x); }
// x read as {magnitude, angle in degrees}; the routine rewrites its record,
// so it gets a copy.
C PolarToRectDeg(const C& x, const C&, const C&) {
  C p = x;
  return PolarToRect(p);
}
C NormalizeZ(const C& x, const C&, const C& zo) { return CplxDiv(x, zo); }     // Zn = Z / Zo
C UnNormalizeZn(const C& x, const C&, const C& zo) { return CplxMul(x, zo); }  // Z = Zn Zo
// Multiplying by Zo avoids a separate Yo: with Zo = 50, Y = 0.02 gives Yn = 1.
C NormalizeY(const C& x, const C&, const C& zo) { return CplxMul(x, zo); }     // Yn = Y / Yo = Y Zo
C UnNormalizeYn(const C& x, const C&, const C& zo) { return CplxDiv(x, zo); }  // Y = Yn Yo = Yn / Zo
// With G = 0.5 and Zo = 50 this is 50 * 1.5 / 0.5 = 150. The guard has excluded G = 1, where the
// divisor d would be 0.
C GammaToZ(const C& x, const C&, const C& zo) {
  const C s = CplxAdd(kOne, x);
  const C d = CplxSub(kOne, x);
  const C q = CplxDiv(s, d);
  return CplxMul(zo, q);
}
// The way back from GammaToZ: Z = 150 with Zo = 50 gives 100 / 200 = 0.5.
C ZtoGamma(const C& x, const C&, const C& zo) {
  const C d = CplxSub(x, zo);
  const C s = CplxAdd(x, zo);
  return CplxDiv(d, s);
}

using O = ComplexOp;

// clang-format off
constexpr ComplexOpKey kKeys[] = {
    {O::Add,            "cmdAdd",            "+",             "", true,  false, true,  Add,            nullptr},
    {O::Sub,            "cmdSub",            "-",             "", true,  false, true,  Sub,            nullptr},
    {O::Mult,           "cmdMult",           "x",             "", true,  false, true,  Mult,           nullptr},
    {O::Div,            "cmdDiv",            "\u00F7",        "", true,  false, true,  Div,            GuardDiv},
    {O::YtoX,           "cmdYtoX",           "y ^ x",         "", true,  false, true,  YtoX,           GuardPower},
    {O::Square,         "cmdSquare",         "x ^ 2",         "", false, false, true,  Square,         nullptr},
    {O::Inverse,        "cmdInverse",        "1 / x",         "", false, false, true,  Inverse,        GuardInverse},
    {O::Sqrt,           "cmdSqrt",           "SQR",           "", false, false, true,  Sqrt,           nullptr},
    {O::Ln,             "cmdLn",             "LN [e]",        "", false, false, true,  Ln,             GuardAtZero},
    {O::InverseLn,      "cmdInverseLn",      "e ^ x",         "", false, false, true,  InverseLn,      nullptr},
    {O::Log,            "cmdLog",            "LOG [10]",      "", false, false, true,  Log,            GuardAtZero},
    {O::Sin,            "cmdSin",            "SIN",           "", false, false, true,  Sin,            nullptr},
    {O::Asin,           "cmdAsin",           "ASIN",          "", false, false, true,  Asin,           nullptr},
    {O::Cos,            "cmdCos",            "COS",           "", false, false, true,  Cos,            nullptr},
    {O::Acos,           "cmdAcos",           "ACOS",          "", false, false, true,  Acos,           nullptr},
    {O::Tan,            "cmdTan",            "TAN",           "", false, false, true,  Tan,            GuardTan},
    {O::Atan,           "cmdAtan",           "ATAN",          "", false, false, true,  Atan,           GuardPlusMinusJ},
    {O::Cot,            "cmdCot",            "COT",           "", false, false, true,  Cot,            GuardAtZero},
    {O::Acot,           "cmdAcot",           "ACOT",          "", false, false, true,  Acot,           GuardPlusMinusJ},
    {O::Sinh,           "cmdSinh",           "SINH",          "", false, false, true,  Sinh,           nullptr},
    {O::Cosh,           "cmdCosh",           "COSH",          "", false, false, true,  Cosh,           nullptr},
    {O::Tanh,           "cmdTanh",           "TANH",          "", false, false, true,  Tanh,           GuardTanh},
    {O::Atanh,          "cmdAtanh",          "ATANH",         "", false, false, true,  Atanh,          GuardPlusMinusOne},
    {O::Coth,           "cmdCoth",           "COTH",          "", false, false, true,  Coth,           GuardAtZero},
    {O::Mag,            "cmdMag",            "| x |",         "", false, false, true,  Mag,            nullptr},
    {O::Conjg,          "cmdConjg",          "Conjugate",     "", false, false, false, Conjg,          nullptr},
    {O::RectToPolarDeg, "cmdRectToPolarDeg", "R to P (deg)",  "", false, false, true,  RectToPolarDeg, nullptr},
    {O::PolarToRectDeg, "cmdPolarToRectDeg", "P (deg) to R",  "", false, false, true,  PolarToRectDeg, nullptr},
    {O::NormalizeZ,     "cmdNormalizeZ",     "Normalize Z",   "[Register x] / Zo", false, true, true, NormalizeZ,    nullptr},
    {O::UnNormalizeZn,  "cmdUnNormalizeZn",  "Unnormalize Zn", "[Register x] * Zo", false, true, true, UnNormalizeZn, nullptr},
    {O::NormalizeY,     "cmdNormalizeY",     "Normalize Y",   "[Register x] / Yo", false, true, true, NormalizeY,    nullptr},
    {O::UnNormalizeYn,  "cmdUnNormalizeYn",  "Unnormalize Yn", "[Register x] * Yo", false, true, true, UnNormalizeYn, nullptr},
    {O::GammaToZ,       "cmdGammaToZ",       "\u0393  --> Z", "", false, true,  true,  GammaToZ,       GuardGammaToZ},
    {O::ZtoGamma,       "cmdZtoGamma",       "Z  --> \u0393", "", false, true,  true,  ZtoGamma,       GuardZtoGamma},
};
// clang-format on

static_assert(std::size(kKeys) == 34);

}  // namespace

// The span points into the constant table, so it stays valid for the whole run, and callers need
// not copy it.
std::span<const ComplexOpKey> ComplexOpKeys() { return kKeys; }

// A linear search, so apart from the first row the order of the table does not matter here. An
// operation without a row falls back to that first row, Add; the static_assert above counts rows
// but does not notice a missing or doubled operation.
const ComplexOpKey& KeyOf(ComplexOp op) {
  for (const ComplexOpKey& key : kKeys)
    if (key.op == op) return key;
  return kKeys[0];
}

// Only NormalizeZ has wording of its own; the other keys that use Zo share one text.
const Refusal& ZoRefusal(ComplexOp op) { return op == ComplexOp::NormalizeZ ? kCannotNormalize : kNotDefinedForZo; }

std::string RegisterText(double value, int decimals, const std::string& decimalSep) {
  std::string pattern = "0";
  // Three decimals give the pattern 0.000; with 0 the pattern is a bare 0, so no separator is left
  // dangling. The pattern is written with a point in every locale, and the real separator is
  // passed on its own.
  if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return FormatValue(value, pattern, decimalSep);
}

bool ReadRegisterText(const std::string& text, const std::string& decimalSep, double& value) {
  const auto first = text.find_first_not_of(' ');
  // Text that is empty or only blanks is not a number here; callers that want it to mean 0 must
  // handle it themselves.
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(' ');
  const std::string number = text.substr(first, last - first + 1);
  if (ReadGeneralText(number, decimalSep, value)) return true;
  // The local separator has priority, and the point is tried only after it fails. With a comma
  // locale both 1,5 and 1.5 can therefore be entered.
  return decimalSep != "." && ReadGeneralText(number, ".", value);
}

namespace {

// The length of the number at the start of text: an optional sign, digits
// with at most one separator, and an exponent only where digits follow it.
std::size_t NumberLength(const std::string& text, const std::string& sep) {
  // Returns a count of characters, 0 when there is no number: "50 ohm" gives 2, "1.5e" gives 3
  // because no digit follows the e, and "1e+3x" gives 4.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, seen = false;
  while (i < text.size()) {
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // have for non-ASCII text.
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      digits = true;
    } else if (!seen && text.compare(i, sep.size(), sep) == 0) {
      i += sep.size();
      // A second separator ends the number, so "1.2.3" is read as far as 1.2.
      seen = true;
    } else {
      break;
    }
  }
  // A lone sign or separator does not count as a number.
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    // j runs ahead while i stays at the end of the mantissa; i follows only once an exponent digit
    // has been found.
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > expStart) i = j;
  }
  return i;
}

}  // namespace

// Reads leniently: the number at the start counts and what follows is ignored, so "50 ohm" is 50.
// ReadRegisterText, in contrast, hands over the whole trimmed text. A negative Zo is accepted.
std::optional<double> ReadZoText(const std::string& text, const std::string& decimalSep) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::string rest = text.substr(first);
  std::string sep = decimalSep.empty() ? "." : decimalSep;
  std::size_t n = NumberLength(rest, sep);
  // The longer reading wins. In a comma locale "37.5" has length 2 with the comma but 4 with the
  // point, so the point is taken; "37,5" keeps the comma, and so does a tie.
  if (sep != "." && NumberLength(rest, ".") > n) {
    sep = ".";
    n = NumberLength(rest, sep);
  }
  double v = 0.0;
  if (n == 0 || !ReadGeneralText(rest.substr(0, n), sep, v)) return std::nullopt;  // also beyond the double range
  // Yo is computed as 1 / Zo, so Zo must have a finite reciprocal. This refuses 0 and also tiny
  // values such as 1e-310, whose reciprocal overflows.
  if (v == 0.0 || !std::isfinite(1.0 / v)) return std::nullopt;
  return v;
}

// ---------------------------------------------------------------- the stack

ComplexCalc::ComplexCalc() { reg_[0] = {0.25, 0.5}; }

// Only texts are rounded to the chosen decimals; the registers keep their full precision.
ComplexDisplay ComplexCalc::ShowRegisters() const {
  ComplexDisplay d;
  for (std::size_t i = 0; i < kRegisterCount; ++i) {
    d.re[i] = RegisterText(reg_[i].Re, decimals_, decimalSep_);
    d.im[i] = RegisterText(reg_[i].Im, decimals_, decimalSep_);
  }
  d.registersShown = true;
  return d;
}

// Takes the register texts and adds the fields that the stack keys leave alone, for a window that
// has nothing on show yet.
ComplexDisplay ComplexCalc::LoadDisplay() const {
  ComplexDisplay d = ShowRegisters();
  d.yo = RegisterText(yo_.Re, decimals_, decimalSep_);
  d.decimals = GeneralText(decimals_, decimalSep_);
  return d;
}

// Every register up one level; x stays and is copied into y, and the old top
// register is lost.
void ComplexCalc::LiftRegisters() {
  // The undo copy has to be taken before the first register moves.
  SaveUndo();
  // The loop runs from the top down so that each register is read before it is overwritten;
  // upwards, x would end up in every register. It stops at 1, so the unsigned index never drops
  // below 0.
  for (std::size_t i = kRegisterCount - 1; i >= 1; --i) reg_[i] = reg_[i - 1];
}

ComplexDisplay ComplexCalc::LiftWith(const CplxNum& value, bool extraUndo) {
  if (extraUndo) SaveUndo();
  LiftRegisters();
  // value is read after the lift, so it must not refer to a register above x. The callers pass
  // temporaries or a memory cell.
  reg_[0] = value;
  return ShowRegisters();
}

// Leaves x in both x and y, so Enter followed by + doubles it.
ComplexDisplay ComplexCalc::Enter() {
  LiftRegisters();
  return ShowRegisters();
}

ComplexDisplay ComplexCalc::Drop() {
  SaveUndo();
  // Runs upwards, the reverse of the lift, and stops one short of the top because it reads
  // register i + 1.
  for (std::size_t i = 0; i + 1 < kRegisterCount; ++i) reg_[i] = reg_[i + 1];
  // The top register has nothing above it to take over and becomes 0.
  reg_[kRegisterCount - 1] = {};
  return ShowRegisters();
}

ComplexDisplay ComplexCalc::Swap() {
  SaveUndo();
  std::swap(reg_[0], reg_[1]);
  return ShowRegisters();
}

ComplexDisplay ComplexCalc::ClearX() {
  SaveUndo();
  reg_[0] = {};
  // The register holds 0 but its two texts are blanked, ready for typing. The other registers are
  // not mentioned, as they did not change.
  ComplexDisplay d;
  d.re[0] = std::string();
  d.im[0] = std::string();
  return d;
}

ComplexDisplay ComplexCalc::ClearAll() {
  SaveUndo();
  reg_ = {};
  // The memories go as well, and Undo does not bring them back: it restores the registers only.
  // Zo, Yo and the decimals are left alone here.
  memory_ = {};
  ComplexDisplay d;
  for (std::size_t i = 0; i < kRegisterCount; ++i) {
    d.re[i] = std::string();
    d.im[i] = std::string();
  }
  d.clearCircuit = true;
  return d;
}

ComplexDisplay ComplexCalc::Undo() {
  // There is a single level: undo_ itself is not changed, so a second Undo shows the same
  // registers again and there is no redo.
  reg_ = undo_;
  return ShowRegisters();
}

ComplexDisplay ComplexCalc::Pi() { return LiftWith({kPi, 0.0}, false); }
ComplexDisplay ComplexCalc::ConstE() { return LiftWith({kE, 0.0}, false); }

ComplexDisplay ComplexCalc::Store(int memory) {
  // An index outside the memories changes nothing and gives an empty display.
  if (memory < 0 || memory >= kMemoryCount) return {};
  SaveUndo();
  memory_[static_cast<std::size_t>(memory)] = reg_[0];
  return {};
}

ComplexDisplay ComplexCalc::Recall(int memory) {
  if (memory < 0 || memory >= kMemoryCount) return {};
  // A recalled value pushes the stack up like a newly entered one; the memory keeps its content.
  return LiftWith(memory_[static_cast<std::size_t>(memory)], true);
}

// zo_ holds the last valid entry, so this recalls that one even while the Zo box contains
// something unreadable.
ComplexDisplay ComplexCalc::RecallZo() { return LiftWith({zo_.Re, 0.0}, true); }
ComplexDisplay ComplexCalc::RecallYo() { return LiftWith({yo_.Re, 0.0}, true); }

// ---------------------------------------------------------------- operations

ComplexDisplay ComplexCalc::Operate(ComplexOp op) {
  const ComplexOpKey& key = KeyOf(op);
  // A refusal fills only the message, so the register texts on show stay as they are.
  auto refuse = [](const Refusal& r) {
    ComplexDisplay d;
    d.box = CalcBox{r.text, r.title, true};
    return d;
  };
  // This has to come before the guard: zo_ still holds the last good value while the entry is
  // invalid, and GuardZtoGamma would test against that old number.
  if (key.usesZo && !zoValid_) return refuse(ZoRefusal(op));
  // These are copies, so the compute functions never work on the registers themselves.
  const CplxNum x = reg_[0], y = reg_[1];
  if (key.guard)
    if (const Refusal* r = key.guard(x, y, zo_)) return refuse(*r);

  // The result is worked out before anything changes: a result the library
  // could not finish is never stored, so a failed key leaves the registers
  // and the undo copy as they were, like a refused one.
  std::optional<CplxNum> computed;
  try {
    // An empty result means that the library has reported a failure; a RuntimeFailure that escapes
    // is turned into the key's own message below.
    computed = TryLibrary([&] { return key.compute(x, y, zo_); });
  } catch (const RuntimeFailure&) {
    ComplexDisplay d;
    d.box = kOwnTrap;
    return d;
  }
  const bool reported = !computed;
  // The zero only stands in so that result has a value. It is never stored, because a reported
  // failure returns a few lines down.
  const CplxNum result = computed.value_or(CplxNum{});
  // Also stops results that were computed but are infinite or not a number, so that neither ever
  // enters a register.
  if (reported || !IsFinite(result)) {
    ComplexDisplay d;
    // The library has shown its own box unless its boxes are quietened.
    if (!reported || QuietMathErrors) d.box = kOutOfRange;
    return d;
  }

  // Conjugate is the one row without this flag. Undo after it goes back to the state saved by an
  // earlier key, and a second Conjugate reverses the first.
  if (key.takesUndo) SaveUndo();
  reg_[0] = result;
  if (key.twoOperands) {
    // y is consumed: registers 2 to 6 fall into 1 to 5.
    for (std::size_t i = 1; i + 1 < kRegisterCount; ++i) reg_[i] = reg_[i + 1];
    // With 3, 5, 7 from x upwards, Add leaves 8, 7 and a 0 that enters at the top.
    reg_[kRegisterCount - 1] = {};
  }
  return ShowRegisters();
}

// ---------------------------------------------------------------- entries

void ComplexCalc::XChanged(Part part, const std::string& text) {
  double v = 0.0;
  // Text that does not read as a number, blank text included, leaves the register at its last
  // readable value. No undo copy is taken for typing.
  if (!ReadRegisterText(text, decimalSep_, v)) return;
  (part == Part::Re ? reg_[0].Re : reg_[0].Im) = v;
}

// Checks the text when the field is left and changes no register itself: blank text is to be
// replaced by 0, unreadable text gets a message, and a readable number gives an empty answer.
ComplexCalc::XLeave ComplexCalc::XLeft(Part part, const std::string& text) const {
  XLeave leave;
  if (IsBlankText(text)) {
    leave.newText = "0";
    return leave;
  }
  double v = 0.0;
  if (!ReadRegisterText(text, decimalSep_, v)) {
    leave.box = CalcBox{part == Part::Re ? "Entry for Real(x) must be numeric" : "Entry for Imag(x) must be numeric",
                        std::string(), false};
  }
  return leave;
}

ComplexDisplay ComplexCalc::ZoChanged(const std::string& text) {
  ComplexDisplay d;
  const std::optional<double> zo = ReadZoText(text, decimalSep_);
  // The flag is set before the early return, so a bad entry blocks the Zo keys at once while zo_
  // and yo_ keep their last good values.
  zoValid_ = zo.has_value();
  if (!zo) return d;
  zo_ = {*zo, 0.0};
  // The quotient is finite because ReadZoText has refused every value for which it would not be.
  yo_ = {1.0 / *zo, 0.0};
  // Five places are used here whatever decimals_ says: Zo = 75 gives 0.01333.
  d.yo = RegisterText(yo_.Re, 5, decimalSep_);
  return d;
}

std::optional<CalcBox> ComplexCalc::ZoLeft(const std::string& text) const {
  // Uses the same reader as ZoChanged, so the two agree on which texts are acceptable.
  if (ReadZoText(text, decimalSep_)) return std::nullopt;
  return CalcBox{"Zo cannot be zero", std::string(), false};
}

ComplexDisplay ComplexCalc::SetDecimalPlaces(int places) {
  // Values outside the range are pulled to its ends: -2 becomes 0, and anything above
  // kMaxDecimalPlaces becomes that limit.
  decimals_ = places < 0 ? 0 : (places > kMaxDecimalPlaces ? kMaxDecimalPlaces : places);
  ComplexDisplay d = ShowRegisters();
  // Sends back the number actually used, which can differ from the one asked for.
  d.decimals = GeneralText(decimals_, decimalSep_);
  return d;
}

void ComplexCalc::UnitChosen(int index) {
  // An index outside the list, such as the -1 of an empty selection, keeps the unit chosen before.
  if (index >= 0 && index < static_cast<int>(kFreqUnits.size()))
    freqUnitCode_ = kFreqUnits[static_cast<std::size_t>(index)];
}

}  // namespace rafton::tools

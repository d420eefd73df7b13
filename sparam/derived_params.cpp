#include "sparam/derived_params.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "library/complex.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "sparam/two_port.h"

namespace rafton::sparam {

namespace {

constexpr const char* kGainPattern = "###0.00";
constexpr const char* kMagnitudePattern = "###0.0000";
constexpr const char* kDbPattern = "###0.000";
constexpr const char* kAnglePattern = "###0.00";
constexpr const char* kResistancePattern = "###0.0";

constexpr double kMagnitudeFloor = 1.0e-6;    // -120 dB
constexpr double kMagnitudeCeiling = 1.0e6;   // +120 dB
constexpr float kFactorLimit = 1.0e6f;        // K and B1 limits
constexpr double kVswrMagnitudeLimit = 0.998;  // VSWR 999

// Rounds to single precision as a stored Single would; beyond the float range
// an infinity of the same sign, so no out-of-range conversion happens.
float Single(double x) { return ToSingleOrInfinite(x); }

double Sq(double x) { return x * x; }

// log10 as the library forms it, ln(x) / ln(10), but without its failure
// report: the callers pass positive numbers, and anything that still comes out
// non-finite is caught by NumberDecision below.
double Lg(double x) { return std::log(x) / std::log(10.0); }
double Db10(double x) { return 10.0 * Lg(x); }

// A cell's value as WordDecision and NumberDecision keep it: a number that is
// not finite is an empty point.
std::optional<double> FiniteOrEmpty(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

bool IncludesBounds(SElement element, bool db) {
  switch (element) {
    case SElement::S11:
    case SElement::S22:
      return true;
    case SElement::S12:
      return !db;
    case SElement::S21:
      return false;
  }
  return true;
}

bool TakesOffset(SElement element) { return element == SElement::S12 || element == SElement::S21; }

// Whether m lies below or above the range 1e-6 ... 1e6, bounds inside or out.
enum class Range { Below, Inside, Above };
Range MagnitudeRange(double m, bool includeBounds) {
  if (includeBounds ? m < kMagnitudeFloor : m <= kMagnitudeFloor) return Range::Below;
  if (includeBounds ? m > kMagnitudeCeiling : m >= kMagnitudeCeiling) return Range::Above;
  return Range::Inside;
}

// A gain given as a power ratio, in dB; empty where it has no value.
std::optional<double> GainDb(std::optional<double> ratio) { return ratio ? FiniteOrEmpty(Db10(*ratio)) : std::nullopt; }

// What a cell is, decided once for its column: the parts of its text, why it
// is a word, its back colour and its curve's point. The table's cell, the
// parts a listing sizes its columns from, and so the text, are all read from
// this one decision; the curves take the value from the Value functions the
// decisions are built on.
struct CellDecision {
  CellTextParts parts;
  CellLimit limit = CellLimit::None;
  long backColor = kCellWhite;
  std::optional<double> value;
};

// A word such as "> 120"; it may stand over a point that is still plotted.
CellDecision WordDecision(const char* word, CellLimit limit, std::optional<double> value = std::nullopt) {
  CellDecision d;
  d.parts.word = word;
  d.limit = limit;
  if (value && std::isfinite(*value)) d.value = value;
  return d;
}

CellDecision UndefinedDecision() { return WordDecision(kUndefinedText, CellLimit::Undefined); }

// A number in its pattern; a value that is not finite cannot be shown and is
// "Undefined" with an empty point.
CellDecision NumberDecision(double value, const char* pattern) {
  if (!std::isfinite(value)) return UndefinedDecision();
  CellDecision d;
  d.parts.number = value;
  d.parts.pattern = pattern;
  d.value = value;
  return d;
}

// The number of a cell that may have none: in its pattern, or "Undefined".
CellDecision NumberOrUndefinedDecision(std::optional<double> value, const char* pattern) {
  return value ? NumberDecision(*value, pattern) : UndefinedDecision();
}

// A geometric factor: +infinity is "Infinite" (white), no value "Undefined"
// (highlighted), a number white when it exceeds 1.
CellDecision GeometricDecision(std::optional<double> mu) {
  if (mu && std::isinf(*mu) && *mu > 0.0) return WordDecision(kInfiniteText, CellLimit::Infinite);
  CellDecision d = mu ? NumberDecision(*mu, kGainPattern) : UndefinedDecision();
  d.backColor = d.value && *d.value > 1.0 ? kCellWhite : kCellHighlight;
  return d;
}

DerivedCell CellOfDecision(const CellDecision& d, const std::string& decimalSep) {
  DerivedCell cell;
  cell.text = CellPartsText(d.parts, decimalSep);
  cell.backColor = d.backColor;
  cell.limit = d.limit;
  cell.value = d.value;
  return cell;
}

}  // namespace

double Db20(double m) { return 20.0 * Lg(m); }

double AngleDeg(Complex z) { return RectToPolar(CplxNum{z.real(), z.imag()}).Im; }

namespace {

DisplayedK DisplayedKOf(std::optional<double> k, const SMatrix2& s) {
  DisplayedK shown;
  shown.value = k;
  if (!shown.value) return shown;
  shown.single = Single(*shown.value);
  shown.aboveOne = *shown.single > 1.0f || (*shown.single == 1.0f && two_port::KExceedsOne(s));
  return shown;
}

}  // namespace

DisplayedK KAsDisplayed(const SMatrix2& s) { return DisplayedKOf(two_port::RollettK(s), s); }

DisplayedK KAsDisplayed(const two_port::PointTerms& t) { return DisplayedKOf(two_port::RollettK(t), t.s); }

Complex ElementOf(const SMatrix2& s, SElement element) {
  switch (element) {
    case SElement::S11:
      return s.s11;
    case SElement::S12:
      return s.s12;
    case SElement::S21:
      return s.s21;
    case SElement::S22:
      return s.s22;
  }
  return s.s11;
}

// ---- S-parameter columns ----------------------------------------------------

namespace {

constexpr const char* kDiffMagnitudePattern = "###0.000";
constexpr const char* kDiffAnglePattern = "###0";

// |Sij|, "###0.0000"; "> 1E6" and "< 1E-6" outside 1e-6 ... 1e6. The S21
// column excludes both bounds, the others include them.
CellDecision SMagnitudeDecision(SElement element, Complex sij) {
  const double m = std::abs(sij);
  switch (MagnitudeRange(m, IncludesBounds(element, false))) {
    case Range::Below:
      return WordDecision("< 1E-6", CellLimit::Below, m);
    case Range::Above:
      return WordDecision("> 1E6", CellLimit::Above, m);
    case Range::Inside:
      break;
  }
  return NumberDecision(m, kMagnitudePattern);
}

// 20 log10 |Sij|, "###0.000"; "> 120" and "< -120" outside the same magnitude
// range. Only the S12 and S21 columns add txILOffsetDb, and they exclude both
// bounds; S11 and S22 include them. The limits test the magnitude, before any
// offset.
CellDecision SMagnitudeDbDecision(SElement element, Complex sij, double txILOffsetDb) {
  const double m = std::abs(sij);
  const std::optional<double> value = SMagnitudeDbValue(element, m, txILOffsetDb);
  switch (MagnitudeRange(m, IncludesBounds(element, true))) {
    case Range::Below:
      return WordDecision("< -120", CellLimit::Below, value);
    case Range::Above:
      return WordDecision("> 120", CellLimit::Above, value);
    case Range::Inside:
      break;
  }
  return NumberOrUndefinedDecision(value, kDbPattern);
}

// The angle of Sij in degrees, in (-180, 180], "###0.00"; 0 for Sij = 0.
CellDecision SAngleDecision(Complex sij) { return NumberDecision(AngleDeg(sij), kAnglePattern); }

}  // namespace

std::optional<double> SMagnitudeDbValue(SElement element, double magnitude, double txILOffsetDb) {
  const double offset = TakesOffset(element) ? txILOffsetDb : 0.0;
  return magnitude > 0.0 ? FiniteOrEmpty(Db20(magnitude) + offset) : std::nullopt;
}

std::optional<Complex> DifferentialPortGamma(const SMatrix2& s) {
  const Complex one(1.0, 0.0);
  const Complex two(2.0, 0.0);
  const Complex p = one - s.s22 - s.s12;
  const Complex q = one - s.s11 - s.s21;
  const Complex num = (two * s.s11 - s.s21) * p + q * (one + s.s22 - two * s.s12);
  const Complex den = (two - s.s21) * p + q * (one + s.s22);

  // Both sums are products of terms of about this size; below the tolerance a
  // sum is rounding noise, not a value.
  const double scale = 1.0 + std::abs(s.s11) + std::abs(s.s12) + std::abs(s.s21) + std::abs(s.s22);
  const double tolerance = 64.0 * DBL_EPSILON * scale * scale;
  if (std::abs(den) > tolerance) return num / den;
  if (std::abs(num) > tolerance) return std::nullopt;

  // A lone series element: S is symmetric and reciprocal, S11 + S21 = 1, and
  // Γ = (1 + 3a − 3b) / (3 + a − b) with a = S11 = S22, b = S12 = S21.
  const Complex a = (s.s11 + s.s22) / 2.0;
  const Complex b = (s.s12 + s.s21) / 2.0;
  const Complex d = 3.0 + a - b;
  if (std::abs(d) <= tolerance) return std::nullopt;
  return (1.0 + 3.0 * a - 3.0 * b) / d;
}

namespace {

CellDecision DifferentialPortDecision(const SMatrix2& s) {
  const std::optional<Complex> gamma = DifferentialPortGamma(s);
  if (!gamma || !std::isfinite(gamma->real()) || !std::isfinite(gamma->imag())) return UndefinedDecision();
  const CplxNum polar = RectToPolar(CplxNum{gamma->real(), gamma->imag()});
  if (!std::isfinite(polar.Re)) return UndefinedDecision();
  CellDecision d;
  d.parts.number = polar.Re;
  d.parts.pattern = kDiffMagnitudePattern;
  d.parts.second = polar.Im;
  d.parts.secondPattern = kDiffAnglePattern;
  d.value = polar.Re;
  return d;
}

}  // namespace

DerivedCell DifferentialPort(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(DifferentialPortDecision(s), decimalSep);
}

// ---- Gains --------------------------------------------------------------------

std::optional<double> MaxAvailableGainValue(const two_port::PointTerms& t) {
  if (t.m21 == 0.0) return std::nullopt;
  // B1 is tested as its single-precision value.
  if (!KAsDisplayed(t).aboveOne || !(Single(two_port::B1(t)) > 0.0f)) return std::nullopt;
  return FiniteOrEmpty(two_port::MaxAvailableGainDb(t));
}

namespace {

// MSG, Gt, the isolation and K need no more of a point than S and the
// magnitudes of its transmissions; their values are formed from these alone,
// so that a listing's cell of one of them works no other term of its point.

// MSG in dB from S, |S12| and |S21|.
std::optional<double> MaxStableGainDbOf(const SMatrix2& s, double m12, double m21) {
  // Without reverse transmission the column shows |S21| itself.
  if (!(m21 > 0.0)) return std::nullopt;
  return FiniteOrEmpty(m12 > 0.0 ? two_port::MaxStableGainDb(s, m12, m21) : Db20(m21));
}

// Gt in dB from |S21| and |S21|².
std::optional<double> TransducerGainDbOf(double m21, double a21, double txILOffsetDb) {
  return m21 > 0.0 ? FiniteOrEmpty(Db10(a21) + txILOffsetDb) : std::nullopt;
}

// The isolation in dB from |S12|.
std::optional<double> IsolationDbOf(double m12, double txILOffsetDb) {
  return m12 > 0.0 ? FiniteOrEmpty(Db20(m12) + txILOffsetDb) : std::nullopt;
}

// K's point: K where it is finite and S12 and S21 are not 0.
std::optional<double> StabilityKOf(bool oneWay, std::optional<double> k) {
  if (oneWay) return std::nullopt;
  return FiniteOrEmpty(k);
}

}  // namespace

std::optional<double> MaxStableGainValue(const two_port::PointTerms& t) {
  return MaxStableGainDbOf(t.s, t.m12, t.m21);
}

std::optional<double> TransducerGainValue(const two_port::PointTerms& t, double txILOffsetDb) {
  return TransducerGainDbOf(t.m21, t.a21, txILOffsetDb);
}

std::optional<double> MaxUnilateralGainValue(const two_port::PointTerms& t) {
  return GainDb(two_port::MaxUnilateralGain(t));
}

std::optional<double> UnilateralPowerGainValue(const two_port::PointTerms& t) {
  return GainDb(two_port::UnilateralPowerGain(t));
}

std::optional<double> IsolationValue(const two_port::PointTerms& t, double txILOffsetDb) {
  return IsolationDbOf(t.m12, txILOffsetDb);
}

namespace {

// Gt, the isolation and MSG: a gain in dB limited on the magnitude m of one
// transmission, "< -120" / "> 120" outside 1e-6 ... 1e6 (bounds shown as
// numbers), whatever the offset.
CellDecision LimitedGainDecision(double m, std::optional<double> value) {
  if (m < kMagnitudeFloor) return WordDecision("< -120", CellLimit::Below, value);
  if (m > kMagnitudeCeiling) return WordDecision("> 120", CellLimit::Above, value);
  return NumberOrUndefinedDecision(value, kGainPattern);
}

CellDecision MaxAvailableGainDecision(const two_port::PointTerms& t) {
  return NumberOrUndefinedDecision(MaxAvailableGainValue(t), kGainPattern);
}

CellDecision MaxStableGainDecision(const SMatrix2& s) {
  const double m12 = std::abs(s.s12);
  const double m21 = std::abs(s.s21);
  CellDecision d = LimitedGainDecision(m21, MaxStableGainDbOf(s, m12, m21));
  // |S21| itself is marked.
  if (m12 == 0.0 && d.limit == CellLimit::None) d.parts.marker = kUnilateralMarker;
  return d;
}

CellDecision TransducerGainDecision(const SMatrix2& s, double txILOffsetDb) {
  const double m21 = std::abs(s.s21);
  return LimitedGainDecision(m21, TransducerGainDbOf(m21, std::norm(s.s21), txILOffsetDb));
}

// Gtumax and U from S: a cell of either needs no magnitude of a transmission
// (the terms a curve's point shares work three), and gives what its value
// from the terms gives.
CellDecision MaxUnilateralGainDecision(const SMatrix2& s) {
  return NumberOrUndefinedDecision(GainDb(two_port::MaxUnilateralGain(s)), kGainPattern);
}

CellDecision UnilateralPowerGainDecision(const SMatrix2& s) {
  return NumberOrUndefinedDecision(GainDb(two_port::UnilateralPowerGain(s)), kGainPattern);
}

CellDecision IsolationDecision(const SMatrix2& s, double txILOffsetDb) {
  const double m12 = std::abs(s.s12);
  return LimitedGainDecision(m12, IsolationDbOf(m12, txILOffsetDb));
}

}  // namespace

DerivedCell MaxAvailableGain(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(MaxAvailableGainDecision(two_port::TermsOf(s)), decimalSep);
}

DerivedCell MaxStableGain(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(MaxStableGainDecision(s), decimalSep);
}

DerivedCell TransducerGain(const SMatrix2& s, double txILOffsetDb, const std::string& decimalSep) {
  return CellOfDecision(TransducerGainDecision(s, txILOffsetDb), decimalSep);
}

DerivedCell MaxUnilateralGain(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(MaxUnilateralGainDecision(s), decimalSep);
}

DerivedCell UnilateralPowerGain(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(UnilateralPowerGainDecision(s), decimalSep);
}

DerivedCell Isolation(const SMatrix2& s, double txILOffsetDb, const std::string& decimalSep) {
  return CellOfDecision(IsolationDecision(s, txILOffsetDb), decimalSep);
}

// ---- Port reflection ------------------------------------------------------------

std::optional<double> MismatchGainValue(double gammaMagnitude) {
  const double m = gammaMagnitude;
  // At |Γ| = 1 no power enters the port: the gain tends to -infinity.
  if (m >= 1.0) return std::nullopt;
  return FiniteOrEmpty(Db10((1.0 - m) * (1.0 + m)));
}

std::optional<double> ReturnLossValue(double gammaMagnitude) {
  return gammaMagnitude > 0.0 ? FiniteOrEmpty(-Db20(gammaMagnitude)) : std::nullopt;
}

std::optional<double> VswrValue(double gammaMagnitude) {
  const double m = gammaMagnitude;
  return m < 1.0 ? FiniteOrEmpty((1.0 + m) / (1.0 - m)) : std::nullopt;
}

namespace {

CellDecision MismatchGainDecision(Complex gamma) {
  return NumberOrUndefinedDecision(MismatchGainValue(std::abs(gamma)), kGainPattern);
}

CellDecision ReturnLossDecision(Complex gamma, PortSide side) {
  const double m = std::abs(gamma);
  const std::optional<double> value = ReturnLossValue(m);
  if (m < kMagnitudeFloor) return WordDecision("> 120", CellLimit::Above, value);
  if (m > kMagnitudeCeiling) return WordDecision("< -120", CellLimit::Below, value);
  return NumberOrUndefinedDecision(value, side == PortSide::In ? "###0.000" : "###0.00");
}

CellDecision VswrDecision(Complex gamma) {
  const double m = std::abs(gamma);
  const std::optional<double> value = VswrValue(m);
  if (m > kVswrMagnitudeLimit) return WordDecision("> 1000", CellLimit::Above, value);
  return NumberOrUndefinedDecision(value, kGainPattern);
}

}  // namespace

DerivedCell MismatchGain(Complex gamma, const std::string& decimalSep) {
  return CellOfDecision(MismatchGainDecision(gamma), decimalSep);
}

DerivedCell ReturnLoss(Complex gamma, PortSide side, const std::string& decimalSep) {
  return CellOfDecision(ReturnLossDecision(gamma, side), decimalSep);
}

DerivedCell Vswr(Complex gamma, const std::string& decimalSep) {
  return CellOfDecision(VswrDecision(gamma), decimalSep);
}

// ---- Stability factors ------------------------------------------------------------

std::optional<double> StabilityKValue(const two_port::PointTerms& t) {
  return StabilityKOf(t.m12 == 0.0 || t.m21 == 0.0, two_port::RollettK(t));
}

// B1's and μ's cells hold the number wherever it is finite (an infinite μ
// shows "Infinite" with an empty point).
std::optional<double> StabilityB1Value(const two_port::PointTerms& t) {
  // Within the entries' rounding of 0, B1's tests take 0 and its number is
  // the data's.
  const double b1 = two_port::B1(t);
  return FiniteOrEmpty(b1 == 0.0 ? two_port::B1Value(t.s) : b1);
}

std::optional<double> StabilityMu1Value(const two_port::PointTerms& t) { return FiniteOrEmpty(two_port::Mu1(t)); }

std::optional<double> StabilityMu2Value(const two_port::PointTerms& t) { return FiniteOrEmpty(two_port::Mu2(t)); }

namespace {

CellDecision StabilityKDecision(const SMatrix2& s) {
  // A magnitude is 0 exactly where both parts are (never by underflow): no
  // magnitude is worked for the test.
  const bool oneWay = s.s12 == Complex(0.0, 0.0) || s.s21 == Complex(0.0, 0.0);
  if (oneWay) return WordDecision(kInfiniteText, CellLimit::Infinite);
  const DisplayedK shown = KAsDisplayed(s);
  if (!shown.single) {
    CellDecision d = UndefinedDecision();
    d.backColor = kCellHighlight;
    return d;
  }
  // The text and the test use K rounded to single precision.
  const float ks = *shown.single;
  CellDecision d;
  if (ks > kFactorLimit) {
    d = WordDecision("> 1E6", CellLimit::Above);
  } else {
    // A K below the single range has no Single text; the double stands in.
    d = NumberDecision(std::isfinite(ks) ? static_cast<double>(ks) : *shown.value, kGainPattern);
  }
  d.value = StabilityKOf(false, shown.value);
  d.backColor = shown.aboveOne ? kCellWhite : kCellHighlight;
  return d;
}

CellDecision StabilityB1Decision(const SMatrix2& s) {
  // The limits and the colour test B1 in single precision, 0 where it lies
  // within the entries' rounding; the text is the double the data hold.
  const double decided = two_port::B1(s);
  const float b1s = Single(decided);
  const double b1 = decided == 0.0 ? two_port::B1Value(s) : decided;
  CellDecision d;
  if (b1s > kFactorLimit) {
    d = WordDecision("> 1E6", CellLimit::Above, b1);
  } else if (b1s < -kFactorLimit) {
    d = WordDecision("< -1E6", CellLimit::Below, b1);
  } else {
    d = NumberDecision(b1, kGainPattern);
  }
  d.backColor = b1s > 0.0f ? kCellWhite : kCellHighlight;
  return d;
}

CellDecision StabilityMu1Decision(const SMatrix2& s) { return GeometricDecision(two_port::Mu1(s)); }

CellDecision StabilityMu2Decision(const SMatrix2& s) { return GeometricDecision(two_port::Mu2(s)); }

}  // namespace

DerivedCell StabilityK(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(StabilityKDecision(s), decimalSep);
}

DerivedCell StabilityB1(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(StabilityB1Decision(s), decimalSep);
}

DerivedCell StabilityMu1(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(StabilityMu1Decision(s), decimalSep);
}

DerivedCell StabilityMu2(const SMatrix2& s, const std::string& decimalSep) {
  return CellOfDecision(StabilityMu2Decision(s), decimalSep);
}

// ---- Noise parameters ------------------------------------------------------------

std::optional<double> MinNoiseFigureValue(const NoisePoint& noise) { return FiniteOrEmpty(noise.nfMinDb); }

namespace {

// The noise figure at Z0 in dB; empty where it has none, and `unbounded` set
// where that is because it grows without bound.
std::optional<double> NoiseFigureAtZ0Db(const NoisePoint& noise, bool& unbounded) {
  unbounded = false;
  const double a = std::abs(noise.gammaOpt);
  const double b = std::abs(1.0 + noise.gammaOpt);
  const double fMin = std::pow(10.0, noise.nfMinDb / 10.0);
  double f = fMin;
  if (b == 0.0) {
    // Γopt = −1: a short at the optimum; the noise term grows without bound.
    if (noise.rn > 0.0) {
      unbounded = true;
      return std::nullopt;
    }
    if (noise.rn < 0.0) return std::nullopt;
  } else {
    f += 4.0 * noise.rn * Sq(a) / Sq(b);
  }
  if (!(f > 0.0) || !std::isfinite(f)) return std::nullopt;
  return FiniteOrEmpty(Db10(f));
}

CellDecision MinNoiseFigureDecision(const NoisePoint& noise) { return NumberDecision(noise.nfMinDb, kGainPattern); }

CellDecision NoiseFigureAtZ0Decision(const NoisePoint& noise) {
  bool unbounded = false;
  const std::optional<double> value = NoiseFigureAtZ0Db(noise, unbounded);
  if (unbounded) return WordDecision(kInfiniteText, CellLimit::Infinite);
  return NumberOrUndefinedDecision(value, kGainPattern);
}

CellDecision NormNoiseResistanceDecision(const NoisePoint& noise) {
  return NumberDecision(noise.rn, kResistancePattern);
}

CellDecision NoiseResistanceDecision(const NoisePoint& noise, double z0Ohm) {
  return NumberOrUndefinedDecision(NoiseResistanceValue(noise, z0Ohm), kResistancePattern);
}

}  // namespace

DerivedCell NoiseFigureAtZ0(const NoisePoint& noise, const std::string& decimalSep) {
  return CellOfDecision(NoiseFigureAtZ0Decision(noise), decimalSep);
}

std::optional<double> NoiseFigureAtZ0Value(const NoisePoint& noise) {
  bool unbounded = false;
  return NoiseFigureAtZ0Db(noise, unbounded);
}

DerivedCell NormNoiseResistance(const NoisePoint& noise, const std::string& decimalSep) {
  return CellOfDecision(NormNoiseResistanceDecision(noise), decimalSep);
}

std::optional<double> NormNoiseResistanceValue(const NoisePoint& noise) { return FiniteOrEmpty(noise.rn); }

std::optional<double> NoiseResistanceValue(const NoisePoint& noise, double z0Ohm) {
  return FiniteOrEmpty(Single(static_cast<double>(Single(noise.rn)) * Single(z0Ohm)));
}

DerivedCell NoiseResistance(const NoisePoint& noise, double z0Ohm, const std::string& decimalSep) {
  return CellOfDecision(NoiseResistanceDecision(noise, z0Ohm), decimalSep);
}

// ---- Table columns by parameter key -------------------------------------------

namespace {

// A column's decision at point p of a network the column has a cell at.
using DecisionOfPoint = std::function<CellDecision(const Network&, std::size_t, double)>;

struct ColumnRow {
  TabularColumn column;
  DecisionOfPoint decide;
};

DecisionOfPoint OfS(CellDecision (*f)(const SMatrix2&)) {
  return [f](const Network& net, std::size_t p, double) { return f(net.s[p]); };
}
DecisionOfPoint OfTerms(CellDecision (*f)(const two_port::PointTerms&)) {
  return [f](const Network& net, std::size_t p, double) { return f(two_port::TermsOf(net.s[p])); };
}
DecisionOfPoint OfSOffset(CellDecision (*f)(const SMatrix2&, double)) {
  return [f](const Network& net, std::size_t p, double offset) { return f(net.s[p], offset); };
}
DecisionOfPoint OfNoise(CellDecision (*f)(const NoisePoint&)) {
  return [f](const Network& net, std::size_t p, double) { return f(net.noise->points[p]); };
}

std::vector<ColumnRow> MakeColumns() {
  std::vector<ColumnRow> rows;
  const auto add = [&rows](const char* key, const char* header, bool twoPort, bool noise, DecisionOfPoint decide) {
    rows.push_back({{key, header, twoPort, noise}, std::move(decide)});
  };
  struct SKeys {
    SElement element;
    const char* magKey;
    const char* magHeader;
    const char* dbKey;
    const char* dbHeader;
    const char* angKey;
    const char* angHeader;
  };
  const SKeys sKeys[] = {
      {SElement::S11, "1key A11", "S11 (Mag)", "1key R11", "S11 (dB)", "1key P11", "S11 (Ang)"},
      {SElement::S12, "2key A12", "S12 (Mag)", "2key R12", "S12 (dB)", "2key P12", "S12 (Ang)"},
      {SElement::S21, "2key A21", "S21 (Mag)", "2key R21", "S21 (dB)", "2key P21", "S21 (Ang)"},
      {SElement::S22, "2key A22", "S22 (Mag)", "2key R22", "S22 (dB)", "2key P22", "S22 (Ang)"},
  };
  for (const SKeys& k : sKeys) {
    const SElement e = k.element;
    const bool twoPort = e != SElement::S11;
    add(k.magKey, k.magHeader, twoPort, false,
        [e](const Network& net, std::size_t p, double) { return SMagnitudeDecision(e, ElementOf(net.s[p], e)); });
    add(k.dbKey, k.dbHeader, twoPort, false, [e](const Network& net, std::size_t p, double offset) {
      return SMagnitudeDbDecision(e, ElementOf(net.s[p], e), offset);
    });
    add(k.angKey, k.angHeader, twoPort, false,
        [e](const Network& net, std::size_t p, double) { return SAngleDecision(ElementOf(net.s[p], e)); });
  }
  add("2key S2P-to-Differential Port", "Diff Z (MA)", true, false, OfS(DifferentialPortDecision));
  add("2key GMAG", "MAG (dB)", true, false, OfTerms(MaxAvailableGainDecision));
  add("2key GMSG", "MSG (dB)", true, false, OfS(MaxStableGainDecision));
  add("2key Gt", "Gt (dB)", true, false, OfSOffset(TransducerGainDecision));
  add("2key Gtu", "Gtumax (dB)", true, false, OfS(MaxUnilateralGainDecision));
  add("2key GU", "U (dB)", true, false, OfS(UnilateralPowerGainDecision));
  add("2key Isol", "Isol (dB)", true, false, OfSOffset(IsolationDecision));
  add("1key GMM Gain In", "MM In (dB)", false, false,
      [](const Network& net, std::size_t p, double) { return MismatchGainDecision(net.s[p].s11); });
  add("2key GMM Gain Out", "MM Out (dB)", true, false,
      [](const Network& net, std::size_t p, double) { return MismatchGainDecision(net.s[p].s22); });
  add("1key RL In", "RL In (dB)", false, false,
      [](const Network& net, std::size_t p, double) { return ReturnLossDecision(net.s[p].s11, PortSide::In); });
  add("2key RL Out", "RL Out (dB)", true, false,
      [](const Network& net, std::size_t p, double) { return ReturnLossDecision(net.s[p].s22, PortSide::Out); });
  add("1key VSWR In", "SWR In", false, false,
      [](const Network& net, std::size_t p, double) { return VswrDecision(net.s[p].s11); });
  add("2key VSWR Out", "SWR Out", true, false,
      [](const Network& net, std::size_t p, double) { return VswrDecision(net.s[p].s22); });
  add("2key KMu1", "Mu 1", true, false, OfS(StabilityMu1Decision));
  add("2key KMu2", "Mu 2", true, false, OfS(StabilityMu2Decision));
  add("2key K", "K", true, false, OfS(StabilityKDecision));
  add("2key KB1", "B1", true, false, OfS(StabilityB1Decision));
  add("2key NnFopt", "NFopt (dB)", true, true, OfNoise(MinNoiseFigureDecision));
  add("2key NnF Zo", "NF Zo (dB)", true, true, OfNoise(NoiseFigureAtZ0Decision));
  add("2key Onrn", "rn (ohms)", true, true, OfNoise(NormNoiseResistanceDecision));
  add("2key OnRn", "Rn (ohms)", true, true, [](const Network& net, std::size_t p, double) {
    return NoiseResistanceDecision(net.noise->points[p], net.z0Ohm);
  });
  return rows;
}

const std::vector<ColumnRow>& Columns() {
  static const std::vector<ColumnRow> rows = MakeColumns();
  return rows;
}

const ColumnRow* FindRow(const std::string& key) {
  for (const ColumnRow& row : Columns()) {
    if (key == row.column.key) return &row;
  }
  return nullptr;
}

// The row of a column FindTabularColumn gave, or of a copy of one by its key.
const ColumnRow* RowOfColumn(const TabularColumn& column) {
  const std::vector<ColumnRow>& rows = Columns();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const ColumnRow& r) { return &r.column == &column; });
  return row == rows.end() ? FindRow(column.key) : &*row;
}

// Whether the column has a cell at p of net: a point of the network, a
// two-port column on a two-port, a noise column where p has noise data.
bool HasTabularCell(const TabularColumn& column, const Network& net, std::size_t p) {
  if (p >= net.s.size()) return false;
  if (column.twoPort && net.ports != 2) return false;
  if (column.noise && (!net.noise || p >= net.noise->points.size())) return false;
  return true;
}

std::optional<CellDecision> DecisionOfRow(const ColumnRow* row, const Network& net, std::size_t p,
                                          double txILOffsetDb) {
  if (!row || !HasTabularCell(row->column, net, p)) return std::nullopt;
  return row->decide(net, p, txILOffsetDb);
}

std::optional<DerivedCell> CellOfRow(const ColumnRow* row, const Network& net, std::size_t p, double txILOffsetDb,
                                     const std::string& decimalSep) {
  const std::optional<CellDecision> d = DecisionOfRow(row, net, p, txILOffsetDb);
  if (!d) return std::nullopt;
  return CellOfDecision(*d, decimalSep);
}

}  // namespace

const TabularColumn* FindTabularColumn(const std::string& key) {
  const ColumnRow* row = FindRow(key);
  return row ? &row->column : nullptr;
}

std::optional<DerivedCell> TabularCell(const std::string& key, const Network& net, std::size_t p,
                                       double txILOffsetDb, const std::string& decimalSep) {
  return CellOfRow(FindRow(key), net, p, txILOffsetDb, decimalSep);
}

std::optional<DerivedCell> TabularCell(const TabularColumn& column, const Network& net, std::size_t p,
                                       double txILOffsetDb, const std::string& decimalSep) {
  return CellOfRow(RowOfColumn(column), net, p, txILOffsetDb, decimalSep);
}

// ---- Table cells before their text ---------------------------------------------

// The parts are the cell's own decision read before its text is made.

std::string CellPartsText(const CellTextParts& parts, const std::string& decimalSep) {
  if (parts.word) return parts.word;
  std::string text = FormatValue(parts.number, parts.pattern, decimalSep);
  text += parts.marker;
  if (parts.second) {
    text += "  ";
    text += FormatValue(*parts.second, parts.secondPattern, decimalSep);
  }
  return text;
}

std::optional<CellTextParts> TabularCellParts(const TabularColumn& column, const Network& net, std::size_t p,
                                              double txILOffsetDb) {
  const std::optional<CellDecision> d = DecisionOfRow(RowOfColumn(column), net, p, txILOffsetDb);
  if (!d) return std::nullopt;
  return d->parts;
}

std::size_t ForEachTabularCellParts(const TabularColumn& column, const Network& net, std::size_t count,
                                    double txILOffsetDb,
                                    const std::function<void(std::size_t, const CellTextParts&)>& each) {
  const ColumnRow* row = RowOfColumn(column);
  if (!row) return 0;
  std::size_t p = 0;
  for (; p < count && HasTabularCell(row->column, net, p); ++p) each(p, row->decide(net, p, txILOffsetDb).parts);
  return p;
}

}  // namespace rafton::sparam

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
// non-finite is caught by Number below.
double Lg(double x) { return std::log(x) / std::log(10.0); }
double Db10(double x) { return 10.0 * Lg(x); }

DerivedCell Text(const char* text, CellLimit limit, std::optional<double> value = std::nullopt) {
  DerivedCell cell;
  cell.text = text;
  cell.limit = limit;
  if (value && std::isfinite(*value)) cell.value = value;
  return cell;
}

DerivedCell Undefined() { return Text(kUndefinedText, CellLimit::Undefined); }

// A number in its pattern; a value that is not finite cannot be shown and is
// "Undefined" with an empty point.
DerivedCell Number(double value, const char* pattern, const std::string& decimalSep) {
  if (!std::isfinite(value)) return Undefined();
  DerivedCell cell;
  cell.text = FormatValue(value, pattern, decimalSep);
  cell.value = value;
  return cell;
}

// The number of a cell that may have none: in its pattern, or "Undefined".
DerivedCell NumberOrUndefined(std::optional<double> value, const char* pattern, const std::string& decimalSep) {
  return value ? Number(*value, pattern, decimalSep) : Undefined();
}

// A cell's value as Text and Number keep it: a number that is not finite is
// an empty point.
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

// A geometric factor: +infinity is "Infinite" (white), no value "Undefined"
// (highlighted), a number white when it exceeds 1.
DerivedCell GeometricCell(std::optional<double> mu, const std::string& decimalSep) {
  if (mu && std::isinf(*mu) && *mu > 0.0) return Text(kInfiniteText, CellLimit::Infinite);
  DerivedCell cell = mu ? Number(*mu, kGainPattern, decimalSep) : Undefined();
  cell.backColor = cell.value && *cell.value > 1.0 ? kCellWhite : kCellHighlight;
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
  shown.aboveOne = *shown.single > 1.0f || (*shown.single == 1.0f && two_port::KExceedsOneBeyondRounding(s));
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

DerivedCell SMagnitude(SElement element, Complex sij, const std::string& decimalSep) {
  const double m = std::abs(sij);
  switch (MagnitudeRange(m, IncludesBounds(element, false))) {
    case Range::Below:
      return Text("< 1E-6", CellLimit::Below, m);
    case Range::Above:
      return Text("> 1E6", CellLimit::Above, m);
    case Range::Inside:
      break;
  }
  return Number(m, kMagnitudePattern, decimalSep);
}

std::optional<double> SMagnitudeDbValue(SElement element, double magnitude, double txILOffsetDb) {
  const double offset = TakesOffset(element) ? txILOffsetDb : 0.0;
  return magnitude > 0.0 ? FiniteOrEmpty(Db20(magnitude) + offset) : std::nullopt;
}

DerivedCell SMagnitudeDb(SElement element, Complex sij, double txILOffsetDb, const std::string& decimalSep) {
  const double m = std::abs(sij);
  const std::optional<double> value = SMagnitudeDbValue(element, m, txILOffsetDb);
  switch (MagnitudeRange(m, IncludesBounds(element, true))) {
    case Range::Below:
      return Text("< -120", CellLimit::Below, value);
    case Range::Above:
      return Text("> 120", CellLimit::Above, value);
    case Range::Inside:
      break;
  }
  return NumberOrUndefined(value, kDbPattern, decimalSep);
}

DerivedCell SAngle(Complex sij, const std::string& decimalSep) { return Number(AngleDeg(sij), kAnglePattern, decimalSep); }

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

DerivedCell DifferentialPort(const SMatrix2& s, const std::string& decimalSep) {
  const std::optional<Complex> gamma = DifferentialPortGamma(s);
  if (!gamma || !std::isfinite(gamma->real()) || !std::isfinite(gamma->imag())) return Undefined();
  const CplxNum polar = RectToPolar(CplxNum{gamma->real(), gamma->imag()});
  if (!std::isfinite(polar.Re)) return Undefined();
  DerivedCell cell;
  cell.text = FormatValue(polar.Re, "###0.000", decimalSep) + "  " + FormatValue(polar.Im, "###0", decimalSep);
  cell.value = polar.Re;
  return cell;
}

// ---- Gains --------------------------------------------------------------------

std::optional<double> MaxAvailableGainValue(const two_port::PointTerms& t) {
  if (t.m21 == 0.0) return std::nullopt;
  // B1 is tested as its single-precision value.
  if (!KAsDisplayed(t).aboveOne || !(Single(two_port::B1(t)) > 0.0f)) return std::nullopt;
  return GainDb(two_port::MaxAvailableGain(t));
}

DerivedCell MaxAvailableGain(const SMatrix2& s, const std::string& decimalSep) {
  return NumberOrUndefined(MaxAvailableGainValue(two_port::TermsOf(s)), kGainPattern, decimalSep);
}

std::optional<double> MaxStableGainValue(const two_port::PointTerms& t) {
  // Without reverse transmission the column shows |S21| itself.
  if (!(t.m21 > 0.0)) return std::nullopt;
  return FiniteOrEmpty(t.m12 > 0.0 ? two_port::MaxStableGainDb(t) : Db20(t.m21));
}

DerivedCell MaxStableGain(const SMatrix2& s, const std::string& decimalSep) {
  const two_port::PointTerms t = two_port::TermsOf(s);
  const std::optional<double> value = MaxStableGainValue(t);
  if (t.m21 < kMagnitudeFloor) return Text("< -120", CellLimit::Below, value);
  if (t.m21 > kMagnitudeCeiling) return Text("> 120", CellLimit::Above, value);
  DerivedCell cell = NumberOrUndefined(value, kGainPattern, decimalSep);
  // |S21| itself is marked.
  if (t.m12 == 0.0 && cell.limit == CellLimit::None) cell.text += kUnilateralMarker;
  return cell;
}

std::optional<double> TransducerGainValue(const two_port::PointTerms& t, double txILOffsetDb) {
  return t.m21 > 0.0 ? FiniteOrEmpty(Db10(t.a21) + txILOffsetDb) : std::nullopt;
}

DerivedCell TransducerGain(const SMatrix2& s, double txILOffsetDb, const std::string& decimalSep) {
  const two_port::PointTerms t = two_port::TermsOf(s);
  const std::optional<double> value = TransducerGainValue(t, txILOffsetDb);
  if (t.m21 < kMagnitudeFloor) return Text("< -120", CellLimit::Below, value);
  if (t.m21 > kMagnitudeCeiling) return Text("> 120", CellLimit::Above, value);
  return NumberOrUndefined(value, kGainPattern, decimalSep);
}

std::optional<double> MaxUnilateralGainValue(const two_port::PointTerms& t) {
  return GainDb(two_port::MaxUnilateralGain(t));
}

DerivedCell MaxUnilateralGain(const SMatrix2& s, const std::string& decimalSep) {
  return NumberOrUndefined(MaxUnilateralGainValue(two_port::TermsOf(s)), kGainPattern, decimalSep);
}

std::optional<double> UnilateralPowerGainValue(const two_port::PointTerms& t) {
  return GainDb(two_port::UnilateralPowerGain(t));
}

DerivedCell UnilateralPowerGain(const SMatrix2& s, const std::string& decimalSep) {
  return NumberOrUndefined(UnilateralPowerGainValue(two_port::TermsOf(s)), kGainPattern, decimalSep);
}

std::optional<double> IsolationValue(const two_port::PointTerms& t, double txILOffsetDb) {
  return t.m12 > 0.0 ? FiniteOrEmpty(Db20(t.m12) + txILOffsetDb) : std::nullopt;
}

DerivedCell Isolation(const SMatrix2& s, double txILOffsetDb, const std::string& decimalSep) {
  const two_port::PointTerms t = two_port::TermsOf(s);
  const std::optional<double> value = IsolationValue(t, txILOffsetDb);
  if (t.m12 < kMagnitudeFloor) return Text("< -120", CellLimit::Below, value);
  if (t.m12 > kMagnitudeCeiling) return Text("> 120", CellLimit::Above, value);
  return NumberOrUndefined(value, kGainPattern, decimalSep);
}

// ---- Port reflection ------------------------------------------------------------

std::optional<double> MismatchGainValue(double gammaMagnitude) {
  const double m = gammaMagnitude;
  // At |Γ| = 1 no power enters the port: the gain tends to -infinity.
  if (m >= 1.0) return std::nullopt;
  return FiniteOrEmpty(Db10((1.0 - m) * (1.0 + m)));
}

DerivedCell MismatchGain(Complex gamma, const std::string& decimalSep) {
  return NumberOrUndefined(MismatchGainValue(std::abs(gamma)), kGainPattern, decimalSep);
}

std::optional<double> ReturnLossValue(double gammaMagnitude) {
  return gammaMagnitude > 0.0 ? FiniteOrEmpty(-Db20(gammaMagnitude)) : std::nullopt;
}

DerivedCell ReturnLoss(Complex gamma, PortSide side, const std::string& decimalSep) {
  const double m = std::abs(gamma);
  const std::optional<double> value = ReturnLossValue(m);
  if (m < kMagnitudeFloor) return Text("> 120", CellLimit::Above, value);
  if (m > kMagnitudeCeiling) return Text("< -120", CellLimit::Below, value);
  return NumberOrUndefined(value, side == PortSide::In ? "###0.000" : "###0.00", decimalSep);
}

std::optional<double> VswrValue(double gammaMagnitude) {
  const double m = gammaMagnitude;
  return m < 1.0 ? FiniteOrEmpty((1.0 + m) / (1.0 - m)) : std::nullopt;
}

DerivedCell Vswr(Complex gamma, const std::string& decimalSep) {
  const double m = std::abs(gamma);
  const std::optional<double> value = VswrValue(m);
  if (m > kVswrMagnitudeLimit) return Text("> 1000", CellLimit::Above, value);
  return NumberOrUndefined(value, kGainPattern, decimalSep);
}

// ---- Stability factors ------------------------------------------------------------

std::optional<double> StabilityKValue(const two_port::PointTerms& t) {
  if (t.m12 == 0.0 || t.m21 == 0.0) return std::nullopt;
  return FiniteOrEmpty(two_port::RollettK(t));
}

DerivedCell StabilityK(const SMatrix2& s, const std::string& decimalSep) {
  const two_port::PointTerms t = two_port::TermsOf(s);
  if (t.m12 == 0.0 || t.m21 == 0.0) return Text(kInfiniteText, CellLimit::Infinite);
  const DisplayedK shown = KAsDisplayed(t);
  if (!shown.single) {
    DerivedCell cell = Undefined();
    cell.backColor = kCellHighlight;
    return cell;
  }
  // The text and the test use K rounded to single precision.
  const float ks = *shown.single;
  DerivedCell cell;
  if (ks > kFactorLimit) {
    cell = Text("> 1E6", CellLimit::Above);
  } else {
    // A K below the single range has no Single text; the double stands in.
    cell = Number(std::isfinite(ks) ? static_cast<double>(ks) : *shown.value, kGainPattern, decimalSep);
  }
  cell.value = StabilityKValue(t);
  cell.backColor = shown.aboveOne ? kCellWhite : kCellHighlight;
  return cell;
}

DerivedCell StabilityB1(const SMatrix2& s, const std::string& decimalSep) {
  const double b1 = two_port::B1(s);
  // The limits and the colour test B1 in single precision; the text is the double.
  const float b1s = Single(b1);
  DerivedCell cell;
  if (b1s > kFactorLimit) {
    cell = Text("> 1E6", CellLimit::Above, b1);
  } else if (b1s < -kFactorLimit) {
    cell = Text("< -1E6", CellLimit::Below, b1);
  } else {
    cell = Number(b1, kGainPattern, decimalSep);
  }
  cell.backColor = b1s > 0.0f ? kCellWhite : kCellHighlight;
  return cell;
}

DerivedCell StabilityMu1(const SMatrix2& s, const std::string& decimalSep) { return GeometricCell(two_port::Mu1(s), decimalSep); }

DerivedCell StabilityMu2(const SMatrix2& s, const std::string& decimalSep) { return GeometricCell(two_port::Mu2(s), decimalSep); }

// B1's and μ's cells hold the number wherever it is finite (an infinite μ
// shows "Infinite" with an empty point).
std::optional<double> StabilityB1Value(const two_port::PointTerms& t) { return FiniteOrEmpty(two_port::B1(t)); }

std::optional<double> StabilityMu1Value(const two_port::PointTerms& t) { return FiniteOrEmpty(two_port::Mu1(t)); }

std::optional<double> StabilityMu2Value(const two_port::PointTerms& t) { return FiniteOrEmpty(two_port::Mu2(t)); }

// ---- Noise parameters ------------------------------------------------------------

DerivedCell MinNoiseFigure(const NoisePoint& noise, const std::string& decimalSep) { return Number(noise.nfMinDb, kGainPattern, decimalSep); }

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

}  // namespace

DerivedCell NoiseFigureAtZ0(const NoisePoint& noise, const std::string& decimalSep) {
  bool unbounded = false;
  const std::optional<double> value = NoiseFigureAtZ0Db(noise, unbounded);
  if (unbounded) return Text(kInfiniteText, CellLimit::Infinite);
  return NumberOrUndefined(value, kGainPattern, decimalSep);
}

std::optional<double> NoiseFigureAtZ0Value(const NoisePoint& noise) {
  bool unbounded = false;
  return NoiseFigureAtZ0Db(noise, unbounded);
}

DerivedCell NormNoiseResistance(const NoisePoint& noise, const std::string& decimalSep) { return Number(noise.rn, kResistancePattern, decimalSep); }

std::optional<double> NormNoiseResistanceValue(const NoisePoint& noise) { return FiniteOrEmpty(noise.rn); }

std::optional<double> NoiseResistanceValue(const NoisePoint& noise, double z0Ohm) {
  return FiniteOrEmpty(Single(static_cast<double>(Single(noise.rn)) * Single(z0Ohm)));
}

DerivedCell NoiseResistance(const NoisePoint& noise, double z0Ohm, const std::string& decimalSep) {
  return NumberOrUndefined(NoiseResistanceValue(noise, z0Ohm), kResistancePattern, decimalSep);
}

// ---- Table columns by parameter key -------------------------------------------

namespace {

using CellOfPoint = std::function<DerivedCell(const Network&, std::size_t, double, const std::string&)>;

struct ColumnRow {
  TabularColumn column;
  CellOfPoint cell;
};

CellOfPoint OfS(DerivedCell (*f)(const SMatrix2&, const std::string&)) {
  return [f](const Network& net, std::size_t p, double, const std::string& decimalSep) { return f(net.s[p], decimalSep); };
}
CellOfPoint OfSOffset(DerivedCell (*f)(const SMatrix2&, double, const std::string&)) {
  return [f](const Network& net, std::size_t p, double offset, const std::string& decimalSep) {
    return f(net.s[p], offset, decimalSep);
  };
}
CellOfPoint OfNoise(DerivedCell (*f)(const NoisePoint&, const std::string&)) {
  return [f](const Network& net, std::size_t p, double, const std::string& decimalSep) {
    return f(net.noise->points[p], decimalSep);
  };
}

std::vector<ColumnRow> MakeColumns() {
  std::vector<ColumnRow> rows;
  const auto add = [&rows](const char* key, const char* header, bool twoPort, bool noise, CellOfPoint cell) {
    rows.push_back({{key, header, twoPort, noise}, std::move(cell)});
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
        [e](const Network& net, std::size_t p, double, const std::string& decimalSep) { return SMagnitude(e, ElementOf(net.s[p], e), decimalSep); });
    add(k.dbKey, k.dbHeader, twoPort, false, [e](const Network& net, std::size_t p, double offset, const std::string& decimalSep) {
      return SMagnitudeDb(e, ElementOf(net.s[p], e), offset, decimalSep);
    });
    add(k.angKey, k.angHeader, twoPort, false,
        [e](const Network& net, std::size_t p, double, const std::string& decimalSep) { return SAngle(ElementOf(net.s[p], e), decimalSep); });
  }
  add("2key S2P-to-Differential Port", "Diff Z (MA)", true, false, OfS(DifferentialPort));
  add("2key GMAG", "MAG (dB)", true, false, OfS(MaxAvailableGain));
  add("2key GMSG", "MSG (dB)", true, false, OfS(MaxStableGain));
  add("2key Gt", "Gt (dB)", true, false, OfSOffset(TransducerGain));
  add("2key Gtu", "Gtumax (dB)", true, false, OfS(MaxUnilateralGain));
  add("2key GU", "U (dB)", true, false, OfS(UnilateralPowerGain));
  add("2key Isol", "Isol (dB)", true, false, OfSOffset(Isolation));
  add("1key GMM Gain In", "MM In (dB)", false, false,
      [](const Network& net, std::size_t p, double, const std::string& decimalSep) { return MismatchGain(net.s[p].s11, decimalSep); });
  add("2key GMM Gain Out", "MM Out (dB)", true, false,
      [](const Network& net, std::size_t p, double, const std::string& decimalSep) { return MismatchGain(net.s[p].s22, decimalSep); });
  add("1key RL In", "RL In (dB)", false, false,
      [](const Network& net, std::size_t p, double, const std::string& decimalSep) { return ReturnLoss(net.s[p].s11, PortSide::In, decimalSep); });
  add("2key RL Out", "RL Out (dB)", true, false,
      [](const Network& net, std::size_t p, double, const std::string& decimalSep) { return ReturnLoss(net.s[p].s22, PortSide::Out, decimalSep); });
  add("1key VSWR In", "SWR In", false, false,
      [](const Network& net, std::size_t p, double, const std::string& decimalSep) { return Vswr(net.s[p].s11, decimalSep); });
  add("2key VSWR Out", "SWR Out", true, false,
      [](const Network& net, std::size_t p, double, const std::string& decimalSep) { return Vswr(net.s[p].s22, decimalSep); });
  add("2key KMu1", "Mu 1", true, false, OfS(StabilityMu1));
  add("2key KMu2", "Mu 2", true, false, OfS(StabilityMu2));
  add("2key K", "K", true, false, OfS(StabilityK));
  add("2key KB1", "B1", true, false, OfS(StabilityB1));
  add("2key NnFopt", "NFopt (dB)", true, true, OfNoise(MinNoiseFigure));
  add("2key NnF Zo", "NF Zo (dB)", true, true, OfNoise(NoiseFigureAtZ0));
  add("2key Onrn", "rn (ohms)", true, true, OfNoise(NormNoiseResistance));
  add("2key OnRn", "Rn (ohms)", true, true, [](const Network& net, std::size_t p, double, const std::string& decimalSep) {
    return NoiseResistance(net.noise->points[p], net.z0Ohm, decimalSep);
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

std::optional<DerivedCell> CellOfRow(const ColumnRow* row, const Network& net, std::size_t p, double txILOffsetDb,
                                     const std::string& decimalSep) {
  if (!row || p >= net.s.size()) return std::nullopt;
  if (row->column.twoPort && net.ports != 2) return std::nullopt;
  if (row->column.noise && (!net.noise || p >= net.noise->points.size())) return std::nullopt;
  return row->cell(net, p, txILOffsetDb, decimalSep);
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
  const std::vector<ColumnRow>& rows = Columns();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const ColumnRow& r) { return &r.column == &column; });
  return CellOfRow(row == rows.end() ? FindRow(column.key) : &*row, net, p, txILOffsetDb, decimalSep);
}

// ---- Table cells before their text ---------------------------------------------

// Each column's parts follow its cell function above branch for branch, with
// the same numbers; the test compares the two on edge and random networks.

namespace {

constexpr const char* kDiffMagnitudePattern = "###0.000";
constexpr const char* kDiffAnglePattern = "###0";

CellTextParts WordParts(const char* word) {
  CellTextParts parts;
  parts.word = word;
  return parts;
}

// As Number: a value that is not finite shows "Undefined".
CellTextParts NumberParts(double value, const char* pattern) {
  if (!std::isfinite(value)) return WordParts(kUndefinedText);
  CellTextParts parts;
  parts.number = value;
  parts.pattern = pattern;
  return parts;
}

// The number of a limited quantity: an empty value can only stand under a
// limit text; should it reach the number, "Undefined" is all it can show.
CellTextParts OptionalNumberParts(std::optional<double> value, const char* pattern) {
  return value ? NumberParts(*value, pattern) : WordParts(kUndefinedText);
}

CellTextParts GainParts(std::optional<double> ratio) {
  if (!ratio) return WordParts(kUndefinedText);
  return NumberParts(Db10(*ratio), kGainPattern);
}

CellTextParts GeometricParts(std::optional<double> mu) {
  if (mu && std::isinf(*mu) && *mu > 0.0) return WordParts(kInfiniteText);
  return mu ? NumberParts(*mu, kGainPattern) : WordParts(kUndefinedText);
}

CellTextParts SMagnitudeParts(SElement element, Complex sij) {
  const double m = std::abs(sij);
  switch (MagnitudeRange(m, IncludesBounds(element, false))) {
    case Range::Below:
      return WordParts("< 1E-6");
    case Range::Above:
      return WordParts("> 1E6");
    case Range::Inside:
      break;
  }
  return NumberParts(m, kMagnitudePattern);
}

CellTextParts SMagnitudeDbParts(SElement element, Complex sij, double txILOffsetDb) {
  const double m = std::abs(sij);
  const double offset = TakesOffset(element) ? txILOffsetDb : 0.0;
  switch (MagnitudeRange(m, IncludesBounds(element, true))) {
    case Range::Below:
      return WordParts("< -120");
    case Range::Above:
      return WordParts("> 120");
    case Range::Inside:
      break;
  }
  return OptionalNumberParts(m > 0.0 ? std::optional<double>(Db20(m) + offset) : std::nullopt, kDbPattern);
}

CellTextParts DifferentialPortParts(const SMatrix2& s) {
  const std::optional<Complex> gamma = DifferentialPortGamma(s);
  if (!gamma || !std::isfinite(gamma->real()) || !std::isfinite(gamma->imag())) return WordParts(kUndefinedText);
  const CplxNum polar = RectToPolar(CplxNum{gamma->real(), gamma->imag()});
  if (!std::isfinite(polar.Re)) return WordParts(kUndefinedText);
  CellTextParts parts;
  parts.number = polar.Re;
  parts.pattern = kDiffMagnitudePattern;
  parts.second = polar.Im;
  parts.secondPattern = kDiffAnglePattern;
  return parts;
}

CellTextParts MaxAvailableGainParts(const SMatrix2& s) {
  if (std::abs(s.s21) == 0.0) return WordParts(kUndefinedText);
  if (!KAsDisplayed(s).aboveOne || !(Single(two_port::B1(s)) > 0.0f)) return WordParts(kUndefinedText);
  return GainParts(two_port::MaxAvailableGain(s));
}

CellTextParts MaxStableGainParts(const SMatrix2& s) {
  const double m21 = std::abs(s.s21);
  const double m12 = std::abs(s.s12);
  std::optional<double> value;
  if (m21 > 0.0) value = m12 > 0.0 ? two_port::MaxStableGainDb(s) : Db20(m21);
  if (m21 < kMagnitudeFloor) return WordParts("< -120");
  if (m21 > kMagnitudeCeiling) return WordParts("> 120");
  CellTextParts parts = OptionalNumberParts(value, kGainPattern);
  if (m12 == 0.0 && !parts.word) parts.marker = kUnilateralMarker;
  return parts;
}

// Gt and the isolation: 20 log10 |s| in dB plus the offset, limited on |s|.
CellTextParts LimitedDbParts(double m, std::optional<double> value) {
  if (m < kMagnitudeFloor) return WordParts("< -120");
  if (m > kMagnitudeCeiling) return WordParts("> 120");
  return OptionalNumberParts(value, kGainPattern);
}

CellTextParts TransducerGainParts(const SMatrix2& s, double txILOffsetDb) {
  const double m21 = std::abs(s.s21);
  return LimitedDbParts(
      m21, m21 > 0.0 ? std::optional<double>(Db10(two_port::TransducerGain(s)) + txILOffsetDb) : std::nullopt);
}

CellTextParts IsolationParts(const SMatrix2& s, double txILOffsetDb) {
  const double m12 = std::abs(s.s12);
  return LimitedDbParts(m12, m12 > 0.0 ? std::optional<double>(Db20(m12) + txILOffsetDb) : std::nullopt);
}

CellTextParts MismatchGainParts(Complex gamma) {
  const double m = std::abs(gamma);
  if (m >= 1.0) return WordParts(kUndefinedText);
  return NumberParts(Db10((1.0 - m) * (1.0 + m)), kGainPattern);
}

CellTextParts ReturnLossParts(Complex gamma, PortSide side) {
  const double m = std::abs(gamma);
  if (m < kMagnitudeFloor) return WordParts("> 120");
  if (m > kMagnitudeCeiling) return WordParts("< -120");
  return OptionalNumberParts(m > 0.0 ? std::optional<double>(-Db20(m)) : std::nullopt,
                             side == PortSide::In ? "###0.000" : "###0.00");
}

CellTextParts VswrParts(Complex gamma) {
  const double m = std::abs(gamma);
  if (m > kVswrMagnitudeLimit) return WordParts("> 1000");
  return OptionalNumberParts(m < 1.0 ? std::optional<double>((1.0 + m) / (1.0 - m)) : std::nullopt, kGainPattern);
}

CellTextParts StabilityKParts(const SMatrix2& s) {
  if (std::abs(s.s12) == 0.0 || std::abs(s.s21) == 0.0) return WordParts(kInfiniteText);
  const DisplayedK shown = KAsDisplayed(s);
  if (!shown.single) return WordParts(kUndefinedText);
  const float ks = *shown.single;
  if (ks > kFactorLimit) return WordParts("> 1E6");
  return NumberParts(std::isfinite(ks) ? static_cast<double>(ks) : *shown.value, kGainPattern);
}

CellTextParts StabilityB1Parts(const SMatrix2& s) {
  const double b1 = two_port::B1(s);
  const float b1s = Single(b1);
  if (b1s > kFactorLimit) return WordParts("> 1E6");
  if (b1s < -kFactorLimit) return WordParts("< -1E6");
  return NumberParts(b1, kGainPattern);
}

CellTextParts NoiseFigureAtZ0Parts(const NoisePoint& noise) {
  const double a = std::abs(noise.gammaOpt);
  const double b = std::abs(1.0 + noise.gammaOpt);
  double f = std::pow(10.0, noise.nfMinDb / 10.0);
  if (b == 0.0) {
    if (noise.rn > 0.0) return WordParts(kInfiniteText);
    if (noise.rn < 0.0) return WordParts(kUndefinedText);
  } else {
    f += 4.0 * noise.rn * Sq(a) / Sq(b);
  }
  if (!(f > 0.0) || !std::isfinite(f)) return WordParts(kUndefinedText);
  return NumberParts(Db10(f), kGainPattern);
}

using PartsOfPoint = std::function<CellTextParts(const Network&, std::size_t, double)>;

PartsOfPoint PartsOfS(CellTextParts (*f)(const SMatrix2&)) {
  return [f](const Network& net, std::size_t p, double) { return f(net.s[p]); };
}
PartsOfPoint PartsOfSOffset(CellTextParts (*f)(const SMatrix2&, double)) {
  return [f](const Network& net, std::size_t p, double offset) { return f(net.s[p], offset); };
}

struct PartsRow {
  std::string key;
  PartsOfPoint parts;
};

// The parts of each column's cells, by key, as MakeColumns pairs keys with cells.
std::vector<PartsRow> MakePartsRows() {
  std::vector<PartsRow> rows;
  const struct {
    SElement element;
    const char* magKey;
    const char* dbKey;
    const char* angKey;
  } sKeys[] = {
      {SElement::S11, "1key A11", "1key R11", "1key P11"},
      {SElement::S12, "2key A12", "2key R12", "2key P12"},
      {SElement::S21, "2key A21", "2key R21", "2key P21"},
      {SElement::S22, "2key A22", "2key R22", "2key P22"},
  };
  for (const auto& k : sKeys) {
    const SElement e = k.element;
    rows.push_back({k.magKey, [e](const Network& net, std::size_t p, double) {
                      return SMagnitudeParts(e, ElementOf(net.s[p], e));
                    }});
    rows.push_back({k.dbKey, [e](const Network& net, std::size_t p, double offset) {
                      return SMagnitudeDbParts(e, ElementOf(net.s[p], e), offset);
                    }});
    rows.push_back({k.angKey, [e](const Network& net, std::size_t p, double) {
                      return NumberParts(AngleDeg(ElementOf(net.s[p], e)), kAnglePattern);
                    }});
  }
  const auto noise = [](CellTextParts (*f)(const NoisePoint&, double)) -> PartsOfPoint {
    return [f](const Network& net, std::size_t p, double) { return f(net.noise->points[p], net.z0Ohm); };
  };
  rows.push_back({"2key S2P-to-Differential Port", PartsOfS(DifferentialPortParts)});
  rows.push_back({"2key GMAG", PartsOfS(MaxAvailableGainParts)});
  rows.push_back({"2key GMSG", PartsOfS(MaxStableGainParts)});
  rows.push_back({"2key Gt", PartsOfSOffset(TransducerGainParts)});
  rows.push_back({"2key Gtu", PartsOfS([](const SMatrix2& s) { return GainParts(two_port::MaxUnilateralGain(s)); })});
  rows.push_back({"2key GU", PartsOfS([](const SMatrix2& s) { return GainParts(two_port::UnilateralPowerGain(s)); })});
  rows.push_back({"2key Isol", PartsOfSOffset(IsolationParts)});
  rows.push_back({"1key GMM Gain In", PartsOfS([](const SMatrix2& s) { return MismatchGainParts(s.s11); })});
  rows.push_back({"2key GMM Gain Out", PartsOfS([](const SMatrix2& s) { return MismatchGainParts(s.s22); })});
  rows.push_back({"1key RL In", PartsOfS([](const SMatrix2& s) { return ReturnLossParts(s.s11, PortSide::In); })});
  rows.push_back({"2key RL Out", PartsOfS([](const SMatrix2& s) { return ReturnLossParts(s.s22, PortSide::Out); })});
  rows.push_back({"1key VSWR In", PartsOfS([](const SMatrix2& s) { return VswrParts(s.s11); })});
  rows.push_back({"2key VSWR Out", PartsOfS([](const SMatrix2& s) { return VswrParts(s.s22); })});
  rows.push_back({"2key KMu1", PartsOfS([](const SMatrix2& s) { return GeometricParts(two_port::Mu1(s)); })});
  rows.push_back({"2key KMu2", PartsOfS([](const SMatrix2& s) { return GeometricParts(two_port::Mu2(s)); })});
  rows.push_back({"2key K", PartsOfS(StabilityKParts)});
  rows.push_back({"2key KB1", PartsOfS(StabilityB1Parts)});
  rows.push_back({"2key NnFopt", noise([](const NoisePoint& n, double) { return NumberParts(n.nfMinDb, kGainPattern); })});
  rows.push_back({"2key NnF Zo", noise([](const NoisePoint& n, double) { return NoiseFigureAtZ0Parts(n); })});
  rows.push_back({"2key Onrn", noise([](const NoisePoint& n, double) { return NumberParts(n.rn, kResistancePattern); })});
  rows.push_back({"2key OnRn", noise([](const NoisePoint& n, double z0Ohm) {
                    return NumberParts(Single(static_cast<double>(Single(n.rn)) * Single(z0Ohm)), kResistancePattern);
                  })});
  return rows;
}

const PartsOfPoint* PartsOfKey(const std::string& key) {
  static const std::vector<PartsRow> rows = MakePartsRows();
  for (const PartsRow& row : rows)
    if (row.key == key) return &row.parts;
  return nullptr;
}

// Whether TabularCell has a cell of the column at p, as CellOfRow decides.
bool HasTabularCell(const TabularColumn& column, const Network& net, std::size_t p) {
  if (p >= net.s.size()) return false;
  if (column.twoPort && net.ports != 2) return false;
  if (column.noise && (!net.noise || p >= net.noise->points.size())) return false;
  return true;
}

}  // namespace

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
  const PartsOfPoint* parts = PartsOfKey(column.key);
  if (!parts || !HasTabularCell(column, net, p)) return std::nullopt;
  return (*parts)(net, p, txILOffsetDb);
}

std::size_t ForEachTabularCellParts(const TabularColumn& column, const Network& net, std::size_t count,
                                    double txILOffsetDb,
                                    const std::function<void(std::size_t, const CellTextParts&)>& each) {
  const PartsOfPoint* parts = PartsOfKey(column.key);
  if (!parts) return 0;
  std::size_t p = 0;
  for (; p < count && HasTabularCell(column, net, p); ++p) each(p, (*parts)(net, p, txILOffsetDb));
  return p;
}

}  // namespace rafton::sparam

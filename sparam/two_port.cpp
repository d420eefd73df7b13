#include "sparam/two_port.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace rafton::sparam::two_port {

namespace {

// How far below 0 a radicand may lie, relative to the size of its terms, and
// still count as 0. The gain and noise radicands cancel to a few parts in
// 1e16 at a circle of radius 0; the match radicand is read where K passed a
// single-precision test, so it may lie below 0 by a few parts in ten million.
constexpr double kGainRootTolerance = 1e-9;
constexpr double kMatchRootTolerance = 1e-6;
// B and C of the match are sums of terms of the size of 1 + |S11|² + |S22|²
// + |Δ|²; at a few hundred rounding steps of that they are noise, not values.
constexpr double kRoundingLevel = 512.0 * DBL_EPSILON;
// N − 2|S12·S21| (K − 1 times 2|S12·S21|) carries a few rounding steps of its
// terms 1, |S11|², |S22|², 2|S12·S21| and |Δ|², the last formed from products
// as large as (|S11·S22| + |S12·S21|)². Against 50-digit evaluations, and on
// lossless networks (where it is 0 but for the rounding of their data), it
// stays within 2 steps of their sum; 8 steps bound it.
constexpr double kKDifferenceRounding = 8.0 * DBL_EPSILON;

// √x for a radicand that may lie below 0 by rounding; empty where it lies
// clearly below.
std::optional<double> RootWithin(double radicand, double scale, double tolerance) {
  if (radicand >= 0.0) return std::sqrt(radicand);
  if (radicand >= -tolerance * scale) return 0.0;
  return std::nullopt;
}

// B1 and B2 of a lossless two-port are 0, and rounding leaves them a hair to
// either side; at rounding level beside their terms they count as 0, so the
// sign a display tests is the network's, not the rounding's.
double AuxiliaryFactor(double own, double other, double delta) {
  const double b = 1.0 + own - other - delta;
  return std::abs(b) <= kRoundingLevel * (1.0 + own + other + delta) ? 0.0 : b;
}

Complex MatchNumerator(const SMatrix2& s, Port port) {
  const Complex d = Delta(s);
  return port == Port::In ? s.s11 - d * std::conj(s.s22) : s.s22 - d * std::conj(s.s11);
}

// A gain level as the normalised gain g = G/|S21|² held in two weights,
// g = weights.g / weights.one with the larger of them 1: every term of a
// gain circle is a sum of the two, so that none of them leaves the double
// range however large g is (a near-unilateral device's MSG can lie beyond
// it) or however small.
struct GainWeights {
  double one;
  double g;
};
GainWeights WeightsOfRatio(double a21, double gainRatio) {
  const double g = gainRatio / a21;
  return g <= 1.0 ? GainWeights{1.0, g} : GainWeights{a21 / gainRatio, 1.0};
}
GainWeights WeightsOfDb(double a21, double levelDb) {
  const double ratio = std::pow(10.0, levelDb / 10.0);
  if (std::isfinite(ratio) && ratio > 0.0) return WeightsOfRatio(a21, ratio);
  // G itself beyond the double range: ln g = ln(10)·level/10 − ln|S21|².
  const double lnG = std::log(10.0) * (levelDb / 10.0) - std::log(a21);
  return lnG <= 0.0 ? GainWeights{1.0, std::exp(lnG)} : GainWeights{std::exp(-lnG), 1.0};
}

// What a gain circle is built on: the denominator 1 + g(|S11|² − |Δ|²)
// (|S22|² for the load plane) and the centre g·C*/den, both times the weight
// of 1. Empty where the circle is at infinity: a denominator no larger than
// the rounding of its terms.
struct GainCircleBase {
  double den;
  Complex centre;
};
std::optional<GainCircleBase> GainCircleBaseOf(const SMatrix2& s, Port port, const GainWeights& w) {
  const double own = port == Port::In ? std::norm(s.s11) : std::norm(s.s22);
  const double d = std::norm(Delta(s));
  const double den = w.one + w.g * (own - d);
  if (std::abs(den) <= kRoundingLevel * (w.one + w.g * (own + d))) return std::nullopt;
  return GainCircleBase{den, w.g * std::conj(MatchNumerator(s, port)) / den};
}

CircleResult GainCircleOf(const SMatrix2& s, Port port, const GainWeights& w) {
  const std::optional<GainCircleBase> base = GainCircleBaseOf(s, port, w);
  if (!base) return {std::nullopt, NoCircle::AtInfinity};
  // 1 − 2K·g|S12·S21| + (g|S12·S21|)² with 2K|S12·S21| as the Rollett
  // numerator, so that a K beyond the number range (S12·S21 of 0 or
  // underflowed) leaves the radius its limit, the unilateral circle; times
  // the weight of 1 squared.
  const double num = RollettNumerator(s);
  const double gl = w.g * std::abs(s.s12 * s.s21);
  const double kgl = num * w.g * w.one;
  const std::optional<double> root = RootWithin(w.one * w.one - kgl + gl * gl,
                                                w.one * w.one + std::abs(kgl) + gl * gl, kGainRootTolerance);
  if (!root) return {std::nullopt, NoCircle::Unreachable};
  return {Circle{base->centre, *root / std::abs(base->den)}, NoCircle::None};
}

// Whether S is unitary, the two-port lossless, to within rounding: both
// columns of unit length and orthogonal.
bool LosslessWithinRounding(const SMatrix2& s) {
  const double a11 = std::norm(s.s11), a12 = std::norm(s.s12), a21 = std::norm(s.s21), a22 = std::norm(s.s22);
  const Complex cross = s.s11 * std::conj(s.s12) + s.s21 * std::conj(s.s22);
  const double scale = 1.0 + a11 + a12 + a21 + a22;
  return std::abs(1.0 - a11 - a21) <= kRoundingLevel * scale && std::abs(1.0 - a12 - a22) <= kRoundingLevel * scale &&
         std::abs(cross) <= kRoundingLevel * scale;
}

// The denominator |S11|² − |Δ|² (|S22|² for the load plane) of a stability
// circle, and whether the circle is the unit circle of a lossless two-port
// whose denominator is no more than rounding.
struct StabilityDenominator {
  double den;
  bool losslessUnitCircle;
};
StabilityDenominator StabilityDenominatorOf(const SMatrix2& s, Port port) {
  const double own = port == Port::In ? std::norm(s.s11) : std::norm(s.s22);
  const double d = std::norm(Delta(s));
  const double den = own - d;
  return {den, std::abs(den) <= kRoundingLevel * (own + d) && LosslessWithinRounding(s)};
}

// μ of the port whose reflection is own: (1 − |own|²) / (|S12·S21| + |other − conj(own)·Δ|),
// from |own|² and |S12·S21|.
std::optional<double> GeometricOf(double ownNorm, double loop, Complex own, Complex other, Complex delta) {
  const double num = 1.0 - ownNorm;
  const double den = loop + std::abs(other - std::conj(own) * delta);
  if (den == 0.0) {
    if (num > 0.0) return std::numeric_limits<double>::infinity();
    return std::nullopt;
  }
  return num / den;
}

// 1 − |S11|² − |S22|² + |Δ|² from its squared magnitudes.
double RollettNumeratorOf(double a11, double a22, double ad) { return 1.0 - a11 - a22 + ad; }

// K from the Rollett numerator and |S12·S21|.
std::optional<double> RollettKOf(double num, double loop) {
  const double den = 2.0 * loop;
  if (den > 0.0) return num / den;
  if (num != 0.0) return std::copysign(std::numeric_limits<double>::infinity(), num);
  return std::nullopt;
}

// MAG from |S21|², the Rollett numerator and |S12·S21|.
std::optional<double> MaxAvailableGainOf(double a21, double num, double loop) {
  if (a21 == 0.0) return std::nullopt;
  if (!(num > 0.0)) return std::nullopt;
  // 1/K = den/num; K >= 1 puts it in [0, 1].
  const double invK = 2.0 * loop / num;
  const std::optional<double> root = RootWithin((1.0 - invK) * (1.0 + invK), 1.0, kGainRootTolerance);
  if (!root) return std::nullopt;
  return 2.0 * a21 / (num * (1.0 + *root));
}

// The maximum unilateral transducer gain from |S21|², |S11|² and |S22|².
std::optional<double> MaxUnilateralGainOf(double a21, double a11, double a22) {
  const double d1 = 1.0 - a11;
  const double d2 = 1.0 - a22;
  // A factor of 0 leaves the gain without a value: it tends to +infinity on
  // one side and is negative on the other.
  if (a21 == 0.0 || d1 == 0.0 || d2 == 0.0 || (d1 > 0.0) != (d2 > 0.0)) return std::nullopt;
  return a21 / (d1 * d2);
}

// U from S and the Rollett numerator.
std::optional<double> UnilateralPowerGainOf(const SMatrix2& s, double rollettNumerator) {
  const double num = std::norm(s.s21 - s.s12);
  const double den = rollettNumerator - 2.0 * (s.s21 * std::conj(s.s12)).real();
  if (!(num > 0.0) || !(den > 0.0)) return std::nullopt;
  return num / den;
}

}  // namespace

Complex Delta(const SMatrix2& s) { return s.s11 * s.s22 - s.s12 * s.s21; }

double RollettNumerator(const SMatrix2& s) {
  return RollettNumeratorOf(std::norm(s.s11), std::norm(s.s22), std::norm(Delta(s)));
}

std::optional<double> RollettK(const SMatrix2& s) { return RollettKOf(RollettNumerator(s), std::abs(s.s12 * s.s21)); }

bool KExceedsOneBeyondRounding(const SMatrix2& s) {
  const double a11 = std::norm(s.s11), a22 = std::norm(s.s22);
  const double loop = std::abs(s.s12 * s.s21);
  const double products = std::abs(s.s11) * std::abs(s.s22) + loop;
  const double terms = 1.0 + a11 + a22 + std::norm(Delta(s)) + 2.0 * loop + products * products;
  return RollettNumerator(s) - 2.0 * loop > kKDifferenceRounding * terms;
}

double B1(const SMatrix2& s) { return AuxiliaryFactor(std::norm(s.s11), std::norm(s.s22), std::norm(Delta(s))); }

double B2(const SMatrix2& s) { return AuxiliaryFactor(std::norm(s.s22), std::norm(s.s11), std::norm(Delta(s))); }

std::optional<double> Mu1(const SMatrix2& s) {
  return GeometricOf(std::norm(s.s11), std::abs(s.s12 * s.s21), s.s11, s.s22, Delta(s));
}

std::optional<double> Mu2(const SMatrix2& s) {
  return GeometricOf(std::norm(s.s22), std::abs(s.s12 * s.s21), s.s22, s.s11, Delta(s));
}

std::optional<double> MaxAvailableGain(const SMatrix2& s) {
  return MaxAvailableGainOf(std::norm(s.s21), RollettNumerator(s), std::abs(s.s12 * s.s21));
}

std::optional<double> MaxStableGain(const SMatrix2& s) {
  const double m21 = std::abs(s.s21);
  const double m12 = std::abs(s.s12);
  if (m21 == 0.0 || m12 == 0.0) return std::nullopt;
  return m21 / m12;
}

std::optional<double> MaxStableGainDb(const SMatrix2& s) {
  const double m21 = std::abs(s.s21);
  const double m12 = std::abs(s.s12);
  if (m21 == 0.0 || m12 == 0.0) return std::nullopt;
  const double ln10 = std::log(10.0);
  return 10.0 * (std::log(m21) / ln10 - std::log(m12) / ln10);
}

double TransducerGain(const SMatrix2& s) { return std::norm(s.s21); }

std::optional<double> MaxUnilateralGain(const SMatrix2& s) {
  return MaxUnilateralGainOf(std::norm(s.s21), std::norm(s.s11), std::norm(s.s22));
}

std::optional<double> UnilateralPowerGain(const SMatrix2& s) { return UnilateralPowerGainOf(s, RollettNumerator(s)); }

std::optional<Complex> SimultaneousMatch(const SMatrix2& s, Port port) {
  const Complex d = Delta(s);
  const double a11 = std::norm(s.s11), a22 = std::norm(s.s22), ad = std::norm(d);
  const bool source = port == Port::In;
  const double b = source ? 1.0 + a11 - a22 - ad : 1.0 + a22 - a11 - ad;
  const Complex c = MatchNumerator(s, port);
  const double cc = 4.0 * std::norm(c);
  const double terms = 1.0 + a11 + a22 + ad;
  const double disc = b * b - cc;
  if (!std::isfinite(disc)) return Complex(std::numeric_limits<double>::quiet_NaN(), 0.0);
  // A lossless two-port: B and C vanish together, and what is left of them
  // is rounding.
  if (std::abs(b) <= kRoundingLevel * terms && std::abs(c) <= kRoundingLevel * terms) return std::nullopt;
  const std::optional<double> root = RootWithin(disc, b * b + cc + terms * terms, kMatchRootTolerance);
  if (!root) return std::nullopt;
  // For B > 0 the root is taken as 2C* / (B + √...), which has no
  // cancellation and gives 0 for C = 0 (a device matched already).
  if (b > 0.0) return 2.0 * std::conj(c) / (b + *root);
  if (std::norm(c) == 0.0) return Complex(0.0, 0.0);
  return (b - *root) / (2.0 * c);
}

std::optional<Complex> GainCircleCentre(const SMatrix2& s, Port port, double gainRatio) {
  const double a21 = std::norm(s.s21);
  if (a21 == 0.0) return std::nullopt;
  const std::optional<GainCircleBase> base = GainCircleBaseOf(s, port, WeightsOfRatio(a21, gainRatio));
  if (!base) return std::nullopt;
  return base->centre;
}

std::optional<Complex> GainCircleCentreDb(const SMatrix2& s, Port port, double levelDb) {
  const double a21 = std::norm(s.s21);
  if (a21 == 0.0) return std::nullopt;
  const std::optional<GainCircleBase> base = GainCircleBaseOf(s, port, WeightsOfDb(a21, levelDb));
  if (!base) return std::nullopt;
  return base->centre;
}

CircleResult GainCircle(const SMatrix2& s, Port port, double gainRatio) {
  const double a21 = std::norm(s.s21);
  if (a21 == 0.0) return {std::nullopt, NoCircle::AtInfinity};
  return GainCircleOf(s, port, WeightsOfRatio(a21, gainRatio));
}

CircleResult GainCircleDb(const SMatrix2& s, Port port, double levelDb) {
  const double a21 = std::norm(s.s21);
  if (a21 == 0.0) return {std::nullopt, NoCircle::AtInfinity};
  return GainCircleOf(s, port, WeightsOfDb(a21, levelDb));
}

CircleResult StabilityCircle(const SMatrix2& s, Port port) {
  const StabilityDenominator sd = StabilityDenominatorOf(s, port);
  if (sd.losslessUnitCircle) return {Circle{Complex(0.0, 0.0), 1.0}, NoCircle::None};
  const double den = sd.den;
  if (den == 0.0) return {std::nullopt, NoCircle::AtInfinity};
  return {Circle{std::conj(MatchNumerator(s, port)) / den, std::abs(s.s12 * s.s21) / std::abs(den)}, NoCircle::None};
}

double StabilityCircleClearance(const SMatrix2& s, Port port) {
  if (StabilityDenominatorOf(s, port).losslessUnitCircle) return 1.0;
  const double other = port == Port::In ? std::norm(s.s22) : std::norm(s.s11);
  return std::abs(1.0 - other) / (std::abs(MatchNumerator(s, port)) + std::abs(s.s12 * s.s21));
}

std::optional<Line> StabilityLine(const SMatrix2& s, Port port) {
  const Complex c = MatchNumerator(s, port);
  const double magnitude = std::abs(c);
  if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return std::nullopt;
  const double other = port == Port::In ? std::norm(s.s22) : std::norm(s.s11);
  const Complex normal = std::conj(c) / magnitude;
  return Line{normal * ((1.0 - other) / (magnitude + std::abs(s.s12 * s.s21))), normal};
}

bool PassiveWithinRounding(const SMatrix2& s) {
  const double a11 = std::norm(s.s11), a12 = std::norm(s.s12), a21 = std::norm(s.s21), a22 = std::norm(s.s22);
  const double products = std::abs(s.s11) * std::abs(s.s22) + std::abs(s.s12) * std::abs(s.s21);
  const double scale = 1.0 + a11 + a12 + a21 + a22 + products * products;
  const double tolerance = -kRoundingLevel * scale;
  return 1.0 - a11 - a21 >= tolerance && 1.0 - a12 - a22 >= tolerance &&
         1.0 - a11 - a12 - a21 - a22 + std::norm(Delta(s)) >= tolerance;
}

CircleResult NoiseCircle(const NoisePoint& noise, double figureRatio) {
  if (noise.rn == 0.0) return {std::nullopt, NoCircle::AtInfinity};
  const double fmin = std::pow(10.0, noise.nfMinDb / 10.0);
  const double n = (figureRatio - fmin) * std::norm(1.0 + noise.gammaOpt) / (4.0 * noise.rn);
  const double rest = 1.0 - std::norm(noise.gammaOpt);
  const double den = 1.0 + n;
  if (den == 0.0) return {std::nullopt, NoCircle::AtInfinity};
  const std::optional<double> root = RootWithin(n * n + n * rest, n * n + std::abs(n * rest), kGainRootTolerance);
  if (!root) return {std::nullopt, NoCircle::Unreachable};
  return {Circle{noise.gammaOpt / den, *root / std::abs(den)}, NoCircle::None};
}

// ---- the terms a point's quantities share ---------------------------------------

PointTerms TermsOf(const SMatrix2& s) {
  PointTerms t;
  t.s = s;
  t.delta = Delta(s);
  t.a11 = std::norm(s.s11);
  t.a22 = std::norm(s.s22);
  t.a21 = std::norm(s.s21);
  t.ad = std::norm(t.delta);
  t.numerator = RollettNumeratorOf(t.a11, t.a22, t.ad);
  t.loop = std::abs(s.s12 * s.s21);
  t.m12 = std::abs(s.s12);
  t.m21 = std::abs(s.s21);
  return t;
}

std::optional<double> RollettK(const PointTerms& t) { return RollettKOf(t.numerator, t.loop); }

// (Qualified: a file-local function of S of the same name elsewhere must not
// be found by its argument.)
bool KExceedsOneBeyondRounding(const PointTerms& t) { return two_port::KExceedsOneBeyondRounding(t.s); }

double B1(const PointTerms& t) { return AuxiliaryFactor(t.a11, t.a22, t.ad); }

std::optional<double> Mu1(const PointTerms& t) { return GeometricOf(t.a11, t.loop, t.s.s11, t.s.s22, t.delta); }

std::optional<double> Mu2(const PointTerms& t) { return GeometricOf(t.a22, t.loop, t.s.s22, t.s.s11, t.delta); }

std::optional<double> MaxAvailableGain(const PointTerms& t) { return MaxAvailableGainOf(t.a21, t.numerator, t.loop); }

std::optional<double> MaxStableGainDb(const PointTerms& t) { return two_port::MaxStableGainDb(t.s); }

std::optional<double> MaxUnilateralGain(const PointTerms& t) { return MaxUnilateralGainOf(t.a21, t.a11, t.a22); }

std::optional<double> UnilateralPowerGain(const PointTerms& t) { return UnilateralPowerGainOf(t.s, t.numerator); }

}  // namespace rafton::sparam::two_port

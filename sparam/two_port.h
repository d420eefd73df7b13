#pragma once

#include <optional>

#include "sparam/network.h"

// The two-port quantities of one network point as plain numbers: the
// determinant, the stability factors, the gains as power ratios, the
// simultaneous-match reflections and the circles of the circle chart. Every
// published formula is written here once; the table's cells, the curves, the
// circles and the Smith points are built on these, and the display rules
// (single-precision tests, limit texts, failure numbers) stay with the
// display that needs them.
//
// Notation: S11 ... S22 linear, normalised to Z0; Δ = S11·S22 − S12·S21.
// An empty optional means the quantity has no value at that point.
namespace rafton::sparam::two_port {

enum class Port { In, Out };

// Δ = S11·S22 − S12·S21.
Complex Delta(const SMatrix2& s);

// Rollett's numerator 1 − |S11|² − |S22|² + |Δ|², shared by K, MAG and U, as
// the doubles of S hold it: where its terms cancel to below what double
// precision tells from their rounding (a lossless or nearly lossless
// two-port, where it is 2|S12·S21| to within a few parts in 1e10 beside
// terms of 1), it is worked exactly from the data. Beyond the double range,
// the infinity of its sign.
double RollettNumerator(const SMatrix2& s);

// Rollett's stability factor K = (1 − |S11|² − |S22|² + |Δ|²) / (2|S12·S21|),
// from the numerator above, so that a lossless ladder's K is its data's (1
// to many digits, where the rounding of its terms once gave 1461.69), and
// at the scale
// of the entries, so that entries up to the double range's edge keep theirs
// and a product |S12·S21| below the normal range its digits. ±infinity where
// S12 or S21 is 0 under a non-zero numerator, or where K lies beyond the
// double range; empty where the quotient is 0/0.
std::optional<double> RollettK(const SMatrix2& s);

// Whether K exceeds 1 as the doubles of S hold it: whether N − 2|S12·S21| is
// positive, decided from the sign of N² − 4|S12|²|S21|² worked exactly. A
// line with 1e-6 Np of loss, K − 1 = 2e-12, does, and so does a lossless
// ladder whose data put K at 1.00000000034. This is the numeric test alone:
// what the displays take as K > 1 is KAsDisplayed (derived_params.h), which
// asks it only where single precision shows 1.
bool KExceedsOne(const SMatrix2& s);

// B1 = 1 + |S11|² − |S22|² − |Δ|² and B2 = 1 + |S22|² − |S11|² − |Δ|², as the
// doubles of S hold them (worked exactly where double precision does not
// settle them: entries of 2^21 hold B1 = 1 beside terms of 2^43), and 0
// where B lies within what the entries' own rounding can move it by, its
// side of 0 not the data's to tell: a lossless two-port's, and one whose
// entries of 7e7 cancel in Δ to leave B1 = 0.79 beside a rounding several
// times as large.
// Beyond the double range, −infinity (the −|Δ|² of entries beyond about
// 1e77) or the infinity of its sign.
double B1(const SMatrix2& s);
double B2(const SMatrix2& s);
// B1 as the data hold it, within their rounding too: the number a B1 cell
// shows beside the sign its tests take from B1 above.
double B1Value(const SMatrix2& s);

// Geometric stability factors (Edwards–Sinsky)
// μ1 = (1 − |S11|²) / (|S12·S21| + |S22 − conj(S11)·Δ|) and
// μ2 = (1 − |S22|²) / (|S12·S21| + |S11 − conj(S22)·Δ|), as the doubles of S
// hold them where the numerator or the second magnitude cancels (a nearly
// lossless two-port, whose μ is 1 to the last digits). The denominator is a
// sum of magnitudes: where it vanishes μ is +infinity for a positive
// numerator and has no value otherwise.
std::optional<double> Mu1(const SMatrix2& s);
std::optional<double> Mu2(const SMatrix2& s);

// Maximum available gain |S21/S12|·(K − √(K² − 1)) as a power ratio, written
// 2|S21|² / ((1 − |S11|² − |S22|² + |Δ|²)·(1 + √(1 − 1/K²))) so that it stays
// exact as K grows and is the unilateral gain when S12 = 0, from the
// numerator as RollettNumerator gives it. Empty where
// S21 = 0, where the numerator is not positive, or where K lies below 1 by
// more than rounding (a K short of 1 only by rounding counts as 1).
std::optional<double> MaxAvailableGain(const SMatrix2& s);
// The same in dB, as every display shows it: 10·ln(MAG)/ln(10), or, where
// |S21|² lies below the normal range and keeps only part of its digits, from
// the logarithm of |S21| itself (its components scaled by a power of 2).
std::optional<double> MaxAvailableGainDb(const SMatrix2& s);

// Maximum stable gain |S21| / |S12| as a power ratio; empty where S12 or S21
// is 0.
std::optional<double> MaxStableGain(const SMatrix2& s);
// The same in dB, as every display shows it: 10·(log10|S21| − log10|S12|), a
// difference of logarithms (each formed ln(x) / ln(10), as the library does)
// so that a reciprocal network's 0 dB is not left to the rounding of the
// quotient, and a quotient beyond the double range still has its figure. A
// magnitude below the normal range (a subnormal |S12|, which would keep only
// the few digits left to it) or beyond the double range is taken from its
// components scaled by a power of 2. Empty where S12 or S21 is 0.
std::optional<double> MaxStableGainDb(const SMatrix2& s);
// The same from |S12| and |S21| as std::abs gives them, where a display has
// them already.
std::optional<double> MaxStableGainDb(const SMatrix2& s, double m12, double m21);

// Transducer gain between the reference terminations, |S21|².
double TransducerGain(const SMatrix2& s);

// Maximum unilateral transducer gain |S21|² / ((1 − |S11|²)(1 − |S22|²));
// empty where it is not positive or where |S11| or |S22| is exactly 1.
std::optional<double> MaxUnilateralGain(const SMatrix2& s);

// Mason's unilateral power gain U = |S21/S12 − 1|² / (2(K·|S21/S12| − Re(S21/S12))),
// written |S21 − S12|² / (1 − |S11|² − |S22|² + |Δ|² − 2 Re(S21·conj S12)) so
// that a unilateral network gives its finite U. Empty where U is not positive
// or its denominator vanishes.
std::optional<double> UnilateralPowerGain(const SMatrix2& s);

// The source (In: Γms) or load (Out: Γml) reflection of a simultaneous
// conjugate match, the root of smaller magnitude of C Γ² − B Γ + C* = 0,
// Γ = (B − √(B² − 4|C|²)) / 2C with B = B1, C = S11 − Δ·conj(S22) (source)
// or B = B2, C = S22 − Δ·conj(S11) (load), B as B1 and B2 give it and C in
// twice the precision where it cancels. B² − 4|C|² = 4|S12·S21|²(K² − 1),
// worked where it cancels from the data's own N² − 4|S12|²|S21|², the same
// for both ports: a radicand negative only by rounding (K = 1 to within a
// few parts in ten million) counts as 0. Empty where no match exists: the
// radicand clearly negative (K < 1), or B1 or B2 within the entries'
// rounding of 0 (a lossless two-port, which every source matches as well as
// any other), so that both ports have a match or neither has. Not finite
// where S is not.
std::optional<Complex> SimultaneousMatch(const SMatrix2& s, Port port);

// A circle in the plane of a reflection coefficient.
struct Circle {
  Complex centre;
  double radius = 0.0;
};

// A circle held so that it stays exact however large it grows, and passes
// into the straight line it tends to: its point foot nearest the plane's
// origin, the unit normal there (the circle's centre lies along it) and the
// signed curvature k, the centre at foot + normal / k and the radius 1 / |k|.
// k = 0 is the straight line through foot at right angles to the normal. The
// foot is worked as its own quotient, so that it keeps its digits where the
// centre and the radius run off together; its signed distance from the
// origin along the normal is kept as worked, since the normal's length is 1
// only to rounding (a foot at the rim must not pass beyond it by that).
struct Contour {
  Complex foot;
  Complex normal{1.0, 0.0};
  double curvature = 0.0;
  double distance = 0.0;
};

// Why a circle has no value.
enum class NoCircle {
  None,
  AtInfinity,   // a zero denominator: no finite centre (a straight line)
  Unreachable,  // the radius's radicand clearly negative: the level lies beyond the device
  BeyondRange,  // the terms of the circle lie beyond the double range (entries far beyond any device)
};

// A circle, or its straight line (circle empty, reason AtInfinity, contour
// set) where the denominator is 0. The contour is set wherever the circle or
// its line has one (not for the noise circles, which stay within the chart).
struct CircleResult {
  std::optional<Circle> circle;
  NoCircle reason = NoCircle::None;
  std::optional<Contour> contour;
};

// The available-gain circle (In: source plane) or the power-gain circle
// (Out: load plane) of a gain level in dB: with g = G/|S21|² the
// normalised gain, centre g·C*/(1 + g(|S11|² − |Δ|²)) and radius
// √(1 − 2K g|S12·S21| + (g|S12·S21|)²) / |1 + g(|S11|² − |Δ|²)| (S22 in the
// place of S11 for the load plane), C as for the match. The level is taken in
// dB so that it holds where its power ratio lies beyond the double range (a
// near-unilateral device's MSG and the circles below it). The denominator and
// C are worked in twice the double precision from the data as read, so that
// they keep their digits where their terms cancel. A radicand negative only by
// rounding (at MAG, where the circle shrinks to the match) counts as 0. Where
// K runs off beyond the number range (S12·S21 of 0 or underflowed) the radius
// takes its limit, the unilateral circle; where g does, the stability circle.
// At infinity where S21 is 0 and where the denominator is 0 (the straight
// line in the contour where C is not 0). However small, the denominator is
// the data's own: a two-port lossless to within the rounding of its data but
// not exactly (a lossy ladder deep in its stopband) has the circles its data
// give. Beyond the range (BeyondRange) where |Sij|² or |Δ|² lies beyond the
// double range.
CircleResult GainCircleDb(const SMatrix2& s, Port port, double levelDb);
// The centre alone, which a level beyond the device's reach has as well;
// empty where the circle is at infinity, beyond the range, and where a
// lossless two-port's denominator is no more than the rounding of its data
// (its circle of MSG is the whole plane, with no centre for a label).
std::optional<Complex> GainCircleCentreDb(const SMatrix2& s, Port port, double levelDb);

// Whether the terms of a plane's gain and stability circles lie within the
// double range: not where |Sij|² or |Δ|² leaves it (entries beyond about
// 1.3e154, or beyond about 1.2e77 where their products do not cancel in Δ),
// where every circle of the plane is BeyondRange.
bool CircleTermsWithinRange(const SMatrix2& s, Port port);

// The stability circle in the source (In) or load (Out) plane: the
// reflections there for which the other port reflects with magnitude 1.
// Centre C*/(|S11|² − |Δ|²), radius |S12·S21| / ||S11|² − |Δ|²| (S22 for the
// load plane), the denominator and C worked as for the gain circles; its
// contour's foot lies at (1 − |S22|²) / (|C| + |S12·S21|) along C*/|C|
// (|S11| for the load plane), its curvature is (|S11|² − |Δ|²) / |S12·S21|.
// A lossless two-port's circle is the unit circle (C = 0 and
// |S11|² − |Δ|² = −|S12|²); where its transmission is so small that the
// denominator is no more than the rounding of its data (deep in a filter's
// stopband), the circle is given as the unit circle it is to the precision
// of its data. Where the denominator is 0 the circle is its straight line
// (StabilityLine), in the contour. Beyond the range (BeyondRange) where
// |Sij|² or |Δ|² lies beyond the double range.
CircleResult StabilityCircle(const SMatrix2& s, Port port);

// Where the denominator |S11|² − |Δ|² (|S22|² for the load plane) is 0 the
// stability circle is a straight line, its limit as the centre runs off
// along ±conj(C) and the circle keeps passing at a finite distance:
// 2·Re(C·Γ) = 1 − |S22|² (|S11|² for the load plane). Given by the unit
// normal conj(C)/|C| and the foot, the line's point nearest the chart's
// centre, at (1 − |S22|²) / (|C| + |S12·S21|) along the normal (|C| is
// |S12·S21| on the line), the foot of the circle's contour. Empty where C is
// 0: no line within reach, the whole plane on one side.
struct Line {
  Complex foot;
  Complex normal;
};
std::optional<Line> StabilityLine(const SMatrix2& s, Port port);

// Whether S is unitary, the two-port lossless, to within the rounding of its
// data: both columns of unit length and orthogonal to a few hundred rounding
// steps. A lossless two-port's stability circles are the rim of the chart.
bool LosslessWithinRounding(const SMatrix2& s);

// Whether the two-port is passive, I − SᴴS positive semidefinite, to within
// the rounding of its data: whether the smaller eigenvalue of I − SᴴS lies
// below 0 by no more than a few hundred rounding steps of the size of SᴴS
// (1 + |S11|² + |S12|² + |S21|² + |S22|²), the eigenvalue worked from the
// determinant 1 − |S11|² − |S12|² − |S21|² − |S22|² + |Δ|² in twice the
// double precision so that a network active by more than that never counts.
// A passive two-port returns no more than it receives at one port whatever
// passive termination the other port has: no source or load on the chart
// makes it unstable.
bool PassiveWithinRounding(const SMatrix2& s);

// The constant noise-figure circle of the figure F (a power ratio) in the
// source plane: N = (F − Fmin)|1 + Γopt|² / (4 rn), centre Γopt / (1 + N),
// radius √(N² + N(1 − |Γopt|²)) / (1 + N). Unreachable below Fmin.
CircleResult NoiseCircle(const NoisePoint& noise, double figureRatio);

// ---- the terms a point's quantities share -------------------------------------

// A display that shows many quantities of each point (the rectangular plot's
// curves) works the terms they share once a point. Each function of the terms
// below gives, bit for bit, what its namesake above gives for the same S: both
// are the one formula, fed the same numbers.
struct PointTerms {
  SMatrix2 s;
  Complex delta;           // Δ
  double a11 = 0.0;        // |S11|²
  double a22 = 0.0;        // |S22|²
  double a21 = 0.0;        // |S21|²
  double ad = 0.0;         // |Δ|²
  double numerator = 0.0;  // 1 − |S11|² − |S22|² + |Δ|², as RollettNumerator gives it
  double loop = 0.0;       // |S12·S21|
  std::optional<double> k;  // RollettK
  double m12 = 0.0;        // |S12|
  double m21 = 0.0;        // |S21|
};
PointTerms TermsOf(const SMatrix2& s);

std::optional<double> RollettK(const PointTerms& t);
bool KExceedsOne(const PointTerms& t);
double B1(const PointTerms& t);
std::optional<double> Mu1(const PointTerms& t);
std::optional<double> Mu2(const PointTerms& t);
std::optional<double> MaxAvailableGain(const PointTerms& t);
std::optional<double> MaxAvailableGainDb(const PointTerms& t);
std::optional<double> MaxStableGainDb(const PointTerms& t);
std::optional<double> MaxUnilateralGain(const PointTerms& t);
std::optional<double> UnilateralPowerGain(const PointTerms& t);

}  // namespace rafton::sparam::two_port

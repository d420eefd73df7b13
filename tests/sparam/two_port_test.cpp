#include "sparam/two_port.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "support/sparam_transistors.h"

using namespace rafton::sparam;
namespace tp = rafton::sparam::two_port;

namespace {

// A series impedance z (normalised) between the ports: S11 = S22 = z/(z + 2),
// S12 = S21 = 2/(z + 2). A pure reactance is lossless.
SMatrix2 Series(Complex z) {
  const Complex a = z / (z + 2.0), b = 2.0 / (z + 2.0);
  return {a, b, b, a};
}

// The textbook forms, written out independently of the layer: K with the
// product of magnitudes, MAG as |S21/S12|(K − √(K² − 1)), Mason's U in its
// original form.
double TextbookK(const SMatrix2& s) {
  const Complex d = s.s11 * s.s22 - s.s12 * s.s21;
  return (1 - std::norm(s.s11) - std::norm(s.s22) + std::norm(d)) / (2 * std::abs(s.s12) * std::abs(s.s21));
}
double TextbookMag(const SMatrix2& s) {
  const double k = TextbookK(s);
  return std::abs(s.s21 / s.s12) * (k - std::sqrt(k * k - 1));
}
double TextbookU(const SMatrix2& s) {
  const Complex q = s.s21 / s.s12;
  return std::norm(q - 1.0) / (2 * (TextbookK(s) * std::abs(q) - q.real()));
}

TEST(TwoPort, WorkedFiguresOfAFeedbackAmplifier) {
  // S11 = S22 = 0.3, S12 = 0.05, S21 = 3, worked by hand: Δ = 0.09 − 0.15,
  // K = 0.8236 / 0.3, B1 = 0.9964, MSG = 60, Gt = 9, Gtumax = 9 / 0.91²,
  // μ1 = μ2 = 0.91 / (0.15 + |0.3 + 0.018|), U = 2.95² / (0.8236 − 0.3).
  const SMatrix2 s{0.3, 0.05, 3.0, 0.3};
  EXPECT_NEAR(std::abs(tp::Delta(s) - Complex(-0.06, 0.0)), 0.0, 1e-15);
  EXPECT_NEAR(*tp::RollettK(s), 0.8236 / 0.3, 1e-13);
  EXPECT_NEAR(tp::B1(s), 0.9964, 1e-14);
  EXPECT_NEAR(tp::B2(s), 0.9964, 1e-14);
  EXPECT_NEAR(*tp::MaxStableGain(s), 60.0, 1e-12);
  EXPECT_NEAR(tp::TransducerGain(s), 9.0, 1e-14);
  EXPECT_NEAR(*tp::MaxUnilateralGain(s), 9.0 / (0.91 * 0.91), 1e-12);
  EXPECT_NEAR(*tp::Mu1(s), 0.91 / 0.468, 1e-13);
  EXPECT_NEAR(*tp::Mu2(s), 0.91 / 0.468, 1e-13);
  EXPECT_NEAR(*tp::UnilateralPowerGain(s), 2.95 * 2.95 / 0.5236, 1e-12);
  const double k = 0.8236 / 0.3;
  EXPECT_NEAR(*tp::MaxAvailableGain(s), 60.0 * (k - std::sqrt(k * k - 1)), 1e-11);
  EXPECT_NEAR(10 * std::log10(*tp::MaxAvailableGain(s)), 10.54, 0.005);
}

TEST(TwoPort, AgreesWithTheTextbookFormsOnRandomTwoPorts) {
  std::mt19937 rng(53);
  std::uniform_real_distribution<double> mag(0.0, 1.2), gain(0.5, 12.0), feedback(0.001, 0.3), ang(-180, 180);
  int stable = 0;
  for (int i = 0; i < 5000; ++i) {
    const SMatrix2 s{Polar(mag(rng), ang(rng)), Polar(feedback(rng), ang(rng)), Polar(gain(rng), ang(rng)),
                     Polar(mag(rng), ang(rng))};
    const double k = TextbookK(s);
    EXPECT_NEAR(*tp::RollettK(s), k, 1e-12 * (1 + std::abs(k)));
    const std::optional<double> u = tp::UnilateralPowerGain(s);
    if (u) {
      EXPECT_NEAR(*u, TextbookU(s), 1e-9 * *u);
    }
    if (k > 1.001 && tp::RollettNumerator(s) > 0) {
      ++stable;
      ASSERT_TRUE(tp::MaxAvailableGain(s).has_value());
      EXPECT_NEAR(*tp::MaxAvailableGain(s), TextbookMag(s), 1e-9 * TextbookMag(s));
    }
    if (k < 0.999) {
      EXPECT_FALSE(tp::MaxAvailableGain(s).has_value());
    }
  }
  EXPECT_GT(stable, 100);
}

TEST(TwoPort, ValuesThatDoNotExist) {
  struct Case {
    const char* what;
    SMatrix2 s;
    bool k, mag, msg, gtu, u;
  };
  const Case cases[] = {
      {"no transmission", {0.5, 0.0, 0.0, 0.5}, true, false, false, false, false},
      {"unilateral", {0.5, 0.0, 2.0, 0.5}, true, true, false, true, true},
      {"no forward gain", {0.5, 0.1, 0.0, 0.5}, true, false, false, false, true},
      {"|S11| = 1", {1.0, 0.1, 2.0, 0.5}, true, false, true, false, false},
      {"|S11| > 1 > |S22|", {1.5, 0.1, 2.0, 0.5}, true, false, true, false, false},
      {"potentially unstable", {Polar(0.894, -60.6), Polar(0.02, 62.4), Polar(3.122, 123.6), Polar(0.781, -27.6)},
       true, false, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tp::RollettK(c.s).has_value(), c.k) << c.what;
    EXPECT_EQ(tp::MaxAvailableGain(c.s).has_value(), c.mag) << c.what;
    EXPECT_EQ(tp::MaxStableGain(c.s).has_value(), c.msg) << c.what;
    EXPECT_EQ(tp::MaxUnilateralGain(c.s).has_value(), c.gtu) << c.what;
    EXPECT_EQ(tp::UnilateralPowerGain(c.s).has_value(), c.u) << c.what;
  }
  // S12 = 0 with S21 = 0 too leaves K infinite (the numerator is not 0); the
  // quotient has no value only as 0/0.
  EXPECT_FALSE(tp::RollettK(SMatrix2{1.0, 0.0, 0.0, 0.0}).has_value());
  // Without reverse transmission K is beyond any bound and MAG is the
  // unilateral gain |S21|² / (1 − |S11|² − |S22|² + |S11 S22|²).
  const SMatrix2 uni{0.5, 0.0, 2.0, 0.5};
  EXPECT_TRUE(std::isinf(*tp::RollettK(uni)));
  EXPECT_NEAR(*tp::MaxAvailableGain(uni), 4.0 / (0.75 * 0.75), 1e-12);
  // μ with a vanishing denominator: +infinity over a positive numerator.
  EXPECT_TRUE(std::isinf(*tp::Mu1(SMatrix2{0.0, 0.0, 2.0, 0.0})));
  EXPECT_FALSE(tp::Mu1(SMatrix2{1.0, 0.0, 2.0, 0.0}).has_value());
}

TEST(TwoPort, LosslessSeriesElementsSitAtKEqualOneWithoutAMatch) {
  // A series capacitor or inductor: K = 1 and B1 = 0 in exact arithmetic, so
  // MAG = MSG = 1 and no simultaneous match exists. Rounding leaves the sum
  // of B1 a hair on either side of 0 and C beside it; at some reactances the
  // old radicand test took that for a failure, and the sign a display tested
  // was the rounding's. B1 and B2 give that hair as 0.
  int roundedPositive = 0;
  for (int i = 1; i <= 400; ++i) {
    const double x = (i % 2 ? -1.0 : 1.0) * 0.025 * i;
    const SMatrix2 s = Series(Complex(0.0, x));
    EXPECT_NEAR(*tp::RollettK(s), 1.0, 1e-12) << x;
    EXPECT_EQ(tp::B1(s), 0.0) << x;
    EXPECT_EQ(tp::B2(s), 0.0) << x;
    const double rawB1 = 1 + std::norm(s.s11) - std::norm(s.s22) - std::norm(tp::Delta(s));
    if (rawB1 > 0.0 && static_cast<float>(*tp::RollettK(s)) >= 1.0f) ++roundedPositive;
    ASSERT_TRUE(tp::MaxAvailableGain(s).has_value()) << x;
    EXPECT_NEAR(*tp::MaxAvailableGain(s), 1.0, 1e-7) << x;
    EXPECT_FALSE(tp::SimultaneousMatch(s, tp::Port::In).has_value()) << x;
    EXPECT_FALSE(tp::SimultaneousMatch(s, tp::Port::Out).has_value()) << x;
  }
  EXPECT_GT(roundedPositive, 0);
  // A lossy series element has a match, and it matches both ports at once.
  const SMatrix2 lossy = Series(Complex(1.0, 1.0));
  const std::optional<Complex> ms = tp::SimultaneousMatch(lossy, tp::Port::In);
  const std::optional<Complex> ml = tp::SimultaneousMatch(lossy, tp::Port::Out);
  ASSERT_TRUE(ms && ml);
  const Complex gout = lossy.s22 + lossy.s12 * lossy.s21 * *ms / (1.0 - lossy.s11 * *ms);
  EXPECT_LT(std::abs(gout - std::conj(*ml)), 1e-12);
}

TEST(TwoPort, CirclesAndWhyTheyHaveNoValue) {
  const SMatrix2 stable{Polar(0.72, -116), Polar(0.03, 57), Polar(2.60, 76), Polar(0.73, -54)};
  // At MAG the gain circle shrinks to the match.
  const double mag = *tp::MaxAvailableGain(stable);
  const tp::CircleResult at = tp::GainCircle(stable, tp::Port::In, mag);
  ASSERT_TRUE(at.circle);
  EXPECT_LT(at.circle->radius, 1e-6);
  EXPECT_LT(std::abs(at.circle->centre - *tp::SimultaneousMatch(stable, tp::Port::In)), 1e-6);
  EXPECT_EQ(tp::GainCircle(stable, tp::Port::In, mag * 1.3).reason, tp::NoCircle::Unreachable);
  // Without reverse transmission K is infinite but the circle is not: every
  // source on it gives the level, Ga = |S21|²(1 − |Γs|²) / (|1 − S11 Γs|²(1 − |S22|²)).
  const SMatrix2 uni{0.5, 0.0, 2.0, 0.5};
  const tp::CircleResult level = tp::GainCircle(uni, tp::Port::In, 4.0);
  ASSERT_TRUE(level.circle);
  for (int a = 0; a < 360; a += 45) {
    const Complex gs = level.circle->centre + Polar(level.circle->radius, a);
    EXPECT_NEAR(4.0 * (1 - std::norm(gs)) / (std::norm(1.0 - 0.5 * gs) * 0.75), 4.0, 1e-12) << a;
  }
  EXPECT_EQ(tp::GainCircle(SMatrix2{0.5, 0.1, 0.0, 0.5}, tp::Port::In, 1.0).reason, tp::NoCircle::AtInfinity);
  // |S11| = |Δ|: the input stability circle is a straight line.
  EXPECT_EQ(tp::StabilityCircle(SMatrix2{0.5, 1.0, 0.5, 0.0}, tp::Port::In).reason, tp::NoCircle::AtInfinity);
  const NoisePoint noise{1.0, Polar(0.6, -170), 0.2};
  EXPECT_EQ(tp::NoiseCircle(noise, std::pow(10.0, 0.05)).reason, tp::NoCircle::Unreachable);
  EXPECT_EQ(tp::NoiseCircle(NoisePoint{1.0, 0.3, 0.0}, 2.0).reason, tp::NoCircle::AtInfinity);
  const tp::CircleResult nf = tp::NoiseCircle(noise, std::pow(10.0, 0.1));
  ASSERT_TRUE(nf.circle);
  EXPECT_EQ(nf.circle->radius, 0.0);
}

}  // namespace

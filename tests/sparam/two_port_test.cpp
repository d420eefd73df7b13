#include "sparam/two_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/edge_two_ports.h"
#include "support/lossless_ladder.h"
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

// Two-ports that are not lossless, whose B1 lies within a few hundred
// rounding steps of its terms (entries of 2^21 and more whose Δ cancels),
// and those whose |Δ|² lies beyond the double range: B1 is what the doubles
// hold, worked exactly in fractions (scripts/two_port_references.py), or
// the −infinity that −|Δ|² overflows to; B2 likewise where the ports are
// the same. A lossless two-port's B1 stays 0 however its rounding falls.
struct ExactB1Case {
  const char* what;
  SMatrix2 s;
  double b1;
};
const ExactB1Case kExactB1Cases[] = {
    {"all four 2^21", {{2097152.0, 0.0}, {2097152.0, 0.0}, {2097152.0, 0.0}, {2097152.0, 0.0}}, 1.0},
    {"Delta cancelling, entries of 2e+06",
     {{1216206.3564236765, -91289.28766287125},
      {1174197.8040191794, -544950.5760010266},
      {1022097.8489710423, -525099.0073510339},
      {819323.3669415137, -903438.351981457}},
     0.999959298483136},
    {"Delta cancelling, entries of 7e+07",
     {{-3448080.5716108573, -56018179.3622459},
      {13617897.39095908, 59100485.278940134},
      {37849408.93812156, -35564898.57247296},
      {-34033245.4596123, 44628061.600016326}},
     0.789282477867101},
    {"Delta cancelling, entries of 1e+09",
     {{-587455263.5942363, 720700201.8361404},
      {614657155.3253822, 360321122.18266886},
      {-164258137.5706917, 1202207102.5987494},
      {929643008.7963116, -16623593.094396174}},
     -2478.5198752364786},
};

TEST(TwoPort, B1IsWhatTheDoublesHoldBesideTermsFarLargerThanIt) {
  for (const ExactB1Case& c : kExactB1Cases) {
    EXPECT_NEAR(tp::B1Value(c.s), c.b1, 1e-12 * std::max(1.0, std::abs(c.b1))) << c.what;
    EXPECT_EQ(tp::B1(tp::TermsOf(c.s)), tp::B1(c.s)) << c.what;
  }
  // B1 keeps its sign where it lies beyond what the entries' rounding can
  // move it by (2^21: terms of 2^43 move it by 2^-7; entries of 2e6 by
  // 2e-3), and is 0 where it does not (entries of 7e7 and 1e9 move it by
  // more than 0.79 and 2478).
  EXPECT_EQ(tp::B1(kExactB1Cases[0].s), 1.0);
  EXPECT_EQ(tp::B1(kExactB1Cases[1].s), tp::B1Value(kExactB1Cases[1].s));
  EXPECT_EQ(tp::B1(kExactB1Cases[2].s), 0.0);
  EXPECT_EQ(tp::B1(kExactB1Cases[3].s), 0.0);
  EXPECT_EQ(tp::B2(kExactB1Cases[0].s), 1.0);
  // Beyond about 1e77 |Δ|² leaves the double range, and beyond about 1.3e154
  // |S11|² and |S22|² as well: B1 is about −|Δ|².
  for (double m : {1e78, 1e100, 1e150, 1e160, 1e300}) {
    const SMatrix2 s{Polar(m, 17.0), Polar(0.7 * m, -63.0), Polar(1.3 * m, 115.0), Polar(0.5 * m, 52.0)};
    EXPECT_EQ(tp::B1(s), -std::numeric_limits<double>::infinity()) << m;
  }
  // An ideal through: Δ = −1 and B1 = 0 exactly; a lossless line within rounding.
  EXPECT_EQ(tp::B1(SMatrix2{0.0, 1.0, 1.0, 0.0}), 0.0);
  EXPECT_EQ(tp::B1(Series(Complex(0.0, -2.5))), 0.0);
}

// References worked to 50 digits (scripts/two_port_references.py) from the
// very doubles of each row: lossless networks, whose K and B1 lie off 1 and 0
// only by the rounding of their data and which have no match; pads; lines
// with 1e-4 Np of loss, whose K exceeds 1 by less than single precision
// shows; and near-unilateral devices, whose K lies beyond the single range,
// beyond the double range, or above half of it (where 2K overflows).
struct TwoPortReference {
  const char* what;
  SMatrix2 s;
  double k, mu1, mu2, b1, mag, msg;
  std::optional<Complex> ms, ml;
  double level;  // half the MAG, as a power ratio
  Complex gainCentreIn;
  double gainRadiusIn;
  Complex gainCentreOut;
  double gainRadiusOut;
  double clearanceIn, clearanceOut;  // ||centre| − radius| of the stability circles
};

constexpr double kBeyondDoubleRange = std::numeric_limits<double>::infinity();

const TwoPortReference kTwoPortReferences[] = {
      {"lossless line, 100 ohms, 63 degrees",
       {{0.5146719856501019, 0.20956130028476738}, {0.31352419152720534, -0.769999603855191},
        {0.31352419152720534, -0.769999603855191}, {0.5146719856501019, 0.20956130028476738}},
       1.0, 1.0000000000000001016, 1.0000000000000001016,
       3.3365059709480036039e-16, 0.9999999999999998032, 1.0,
       std::nullopt,
       std::nullopt,
       0.4999999999999999016, {1.3898975125939792119e-16, -1.4304787776989911298e-17}, 0.99999999999999975864,
       {1.3898975125939792119e-16, -1.4304787776989911298e-17}, 0.99999999999999975864,
       1.0000000000000001016, 1.0000000000000001016},
      {"lossless series L, shunt C",
       {{0.43589220783634075, 0.597410541339586}, {0.6592585040948788, -0.1359295884731709},
        {0.6592585040948788, -0.1359295884731709}, {-0.16403303088999893, 0.7211064668501717}},
       1.0, 0.99999999999999995441, 0.99999999999999971518,
       -9.896064816637053126e-17, 1.0, 1.0,
       std::nullopt,
       std::nullopt,
       0.5, {-6.7570948836248600972e-17, 1.6209256159527287368e-16}, 1.0000000000000001092,
       {-1.0313971898767690276e-17, -2.2998269955110113861e-16}, 0.99999999999999981538,
       0.99999999999999971518, 0.99999999999999995441},
      {"lossless series capacitor",
       {{0.6097560975609757, -0.48780487804878053}, {0.39024390243902446, 0.48780487804878053},
        {0.39024390243902446, 0.48780487804878053}, {0.6097560975609757, -0.48780487804878053}},
       1.0, 0.9999999999999988007, 0.9999999999999988007,
       -5.199093188488538933e-16, 0.99999999999999960067, 1.0,
       std::nullopt,
       std::nullopt,
       0.49999999999999980033, {-3.3306690738754690585e-16, -4.1633363423443361628e-16}, 1.0000000000000006661,
       {-3.3306690738754690585e-16, -4.1633363423443361628e-16}, 1.0000000000000006661,
       0.9999999999999988007, 0.9999999999999988007},
      {"0.001 dB pad",
       {{0.0, 0.0}, {0.9998848773724686, 0.0},
        {0.9998848773724686, 0.0}, {0.0, 0.0}},
       1.0000000265094906695, 1.0002302850208248469, 1.0002302850208248469,
       0.00046041099691234268332, 0.99976976799815649222, 1.0,
       Complex{0.0, 0.0},
       Complex{0.0, 0.0},
       0.49988488399907824611, {0.0, 0.0}, 0.99976987396291428523,
       {0.0, 0.0}, 0.99976987396291428523,
       1.0002302850208248469, 1.0002302850208248469},
      {"3 dB pad",
       {{0.0, 0.0}, {0.7079457843841379, 0.0},
        {0.7079457843841379, 0.0}, {0.0, 0.0}},
       1.2482247742980759437, 1.9952623149688796028, 1.9952623149688796028,
       0.74881135684904198925, 0.50118723362727228464, 1.0,
       Complex{0.0, 0.0},
       Complex{0.0, 0.0},
       0.25059361681363614232, {0.0, 0.0}, 0.75618579966165781785,
       {0.0, 0.0}, 0.75618579966165781785,
       1.9952623149688796028, 1.9952623149688796028},
      {"line with 1e-4 Np, 122 ohms",
       {{0.7004938866972278, 0.09249578038510686}, {0.09263515637874392, -0.7014476594483318},
        {0.09263515637874394, -0.7014476594483319}, {0.7004938866972276, 0.09249578038510685}},
       1.0000000200000000667, 1.0000819073265013949, 1.0000819073265011424,
       0.00028548831140541828394, 0.99980001999866663119, 1.0000000000000001581,
       Complex{0.41892289223057328432, -2.0078926671638584396e-13},
       Complex{0.41892289222930240177, 3.8468911661781543838e-14},
       0.4999000099993333156, {0.00020309726090370992792, -9.734428661042811642e-17}, 0.99971503486666401181,
       {0.00020309726090283163121, 1.8650044514980404886e-17}, 0.99971503486666463774,
       1.0000819073265011424, 1.0000819073265013949},
      {"line with 1e-4 Np, 38 ohms",
       {{-0.22021078896070737, 0.09987414774854789}, {0.4007863709739766, 0.8835764546391878},
        {0.4007863709739767, 0.8835764546391879}, {-0.22021078896070737, 0.09987414774854789}},
       1.0000000200000000667, 1.0001523736074659157, 1.0001523736074659157,
       0.00039055571763173134697, 0.99980001999866680104, 1.0000000000000001278,
       Complex{-0.13519619028161259313, 5.7734980685808565381e-14},
       Complex{-0.13519619028161259313, 5.7734980685808565381e-14},
       0.49990000999933340052, {-0.000055051884395349230404, 2.3509682304377299181e-17}, 0.99979265863347074595,
       {-0.000055051884395349230404, 2.3509682304377299181e-17}, 0.99979265863347074595,
       1.0001523736074659157, 1.0001523736074659157},
      {"near-unilateral transistor, |S12 S21| 3e-40",
       {{0.21741465268600416, -0.5592234515803357}, {9.553364891256059e-41, 2.955202066613395e-41},
        {0.802496485873762, 2.8906745562515788}, {0.46053049700144255, -0.19470917115432526}},
       8.0000000000000031683e+38, 1.9999999999999999391, 1.6666666666666669246,
       1.0199999999999998957, 18.749999999999994772, 3.0000000000000003516e+40,
       Complex{0.21741465268600415617, 0.55922345158033570645},
       Complex{0.46053049700144255141, 0.19470917115432526123},
       9.3749999999999973861, {0.13256991017439276914, 0.34098990950020467588}, 0.55188821946267129715,
       {0.26316028400082431738, 0.1112623835167572931}, 0.60609152673132644246,
       1.6666666666666669246, 1.9999999999999999391},
      {"isolator, |S12 S21| 1e-200",
       {{0.018117887723833683, -0.046601954298361316}, {1.0508701380381667e-200, 3.2507222732747352e-201},
        {0.24074894576212863, 0.8672023668754737}, {0.036842439760115406, -0.015576733692346021}},
       5.0298181818181813549e+199, 24.999999999999998162, 20.000000000000000006,
       1.0008959999999999998, 0.81333140543666862521, 8.1818181818181813728e+199,
       Complex{0.01811788772383368315, 0.046601954298361315809},
       Complex{0.036842439760115405778, 0.015576733692346021384},
       0.4066657027183343126, {0.0090702817140594158449, 0.023330139823960608665}, 0.70622179147292230848,
       {0.018435968654981688242, 0.0077946025281955671468}, 0.70654064285092979211,
       20.000000000000000006, 24.999999999999998162},
      {"ideal amplifier, |S12 S21| 1e-300",
       {{0.0, 0.0}, {1e-301, 0.0},
        {10.0, 0.0}, {0.0, 0.0}},
       4.9999999999999996675e+299, 9.999999999999999335e+299, 9.999999999999999335e+299,
       1.0, 100.0, 9.999999999999999335e+301,
       Complex{0.0, 0.0},
       Complex{0.0, 0.0},
       50.0, {0.0, 0.0}, 0.7071067811865475244,
       {0.0, 0.0}, 0.7071067811865475244,
       9.999999999999999335e+299, 9.999999999999999335e+299},
      {"S12 S21 below the double range",
       {{0.2632747685671118, 0.1438276615812609}, {0.0, 5e-324},
        {0.4, 0.0}, {-0.29130278558299966, -0.6365081987779772}},
       kBeyondDoubleRange, 1.4285714285714286474, 3.3333333333333335548,
       0.55590000000000005068, 0.34475328592975651652, kBeyondDoubleRange,
       Complex{0.26327476856711179432, -0.14382766158126089606},
       Complex{-0.29130278558299965708, 0.63650819877797715218},
       0.17237664296487825826, {0.137840192967074237, -0.075302440618461201655}, 0.67378761348665785511,
       {-0.19291575204172162055, 0.42152860846223651008}, 0.47764828927833014813,
       3.3333333333333335548, 1.4285714285714286474},
      {"subnormal S12, K above half the double range",
       {{0.3, 0.0}, {1.15e-309, 0.0},
        {3.0, 0.0}, {0.3, 0.0}},
       1.2001449275362329901e+308, 3.3333333333333334567, 3.3333333333333334567,
       0.9919000000000000012, 10.868252626494384577, kBeyondDoubleRange,
       Complex{0.2999999999999999889, 0.0},
       Complex{0.2999999999999999889, 0.0},
       5.4341263132471922885, {0.15706806282722512453, 0.0}, 0.67378761348665785306,
       {0.15706806282722512453, 0.0}, 0.67378761348665785306,
       3.3333333333333334567, 3.3333333333333334567},
};

// |got − want| relative to want, or to 1 where want is smaller; a want beyond
// the double range asks for an infinity.
void ExpectNearReference(double got, double want, double tolerance, const std::string& what) {
  if (std::isinf(want)) {
    EXPECT_EQ(got, want) << what;
    return;
  }
  EXPECT_LE(std::abs(got - want), tolerance * std::max(1.0, std::abs(want))) << what << ": " << got << " for " << want;
}

TEST(TwoPort, LimitsOfNearLosslessAndNearUnilateralTwoPortsAgreeWithFiftyDigitReferences) {
  for (const TwoPortReference& r : kTwoPortReferences) {
    const std::string w = r.what;
    ExpectNearReference(*tp::RollettK(r.s), r.k, 1e-13, w + " K");
    ExpectNearReference(*tp::Mu1(r.s), r.mu1, 1e-13, w + " mu1");
    ExpectNearReference(*tp::Mu2(r.s), r.mu2, 1e-13, w + " mu2");
    ExpectNearReference(tp::B1(r.s), r.b1, 1e-13, w + " B1");
    ASSERT_TRUE(tp::MaxAvailableGain(r.s).has_value()) << w;
    // MAG = MSG / (K + √(K² − 1)) moves with the square root of K − 1: a
    // lossless network's K, 1 to within the rounding of its data, leaves MAG
    // good to about √ε.
    const double magTolerance = std::abs(r.k - 1.0) < 1e-12 ? 3e-8 : 1e-12;
    ExpectNearReference(*tp::MaxAvailableGain(r.s), r.mag, magTolerance, w + " MAG");
    ExpectNearReference(*tp::MaxStableGain(r.s), r.msg, 1e-13, w + " MSG");
    for (const tp::Port port : {tp::Port::In, tp::Port::Out}) {
      const bool in = port == tp::Port::In;
      const std::string side = in ? " in" : " out";
      const std::optional<Complex>& want = in ? r.ms : r.ml;
      const std::optional<Complex> match = tp::SimultaneousMatch(r.s, port);
      ASSERT_EQ(match.has_value(), want.has_value()) << w << side;
      if (want) {
        EXPECT_LE(std::abs(*match - *want), 1e-12) << w << side;
      }
      const tp::CircleResult gain = tp::GainCircleDb(r.s, port, 10.0 * std::log10(r.level));
      ASSERT_TRUE(gain.circle) << w << side;
      EXPECT_LE(std::abs(gain.circle->centre - (in ? r.gainCentreIn : r.gainCentreOut)), 1e-12) << w << side;
      ExpectNearReference(gain.circle->radius, in ? r.gainRadiusIn : r.gainRadiusOut, 1e-12, w + side + " gain radius");
      // The clearance of the stability circle, from the circle where it has
      // one within the number range and from its contour's foot always.
      const double clearance = in ? r.clearanceIn : r.clearanceOut;
      const tp::CircleResult stability = tp::StabilityCircle(r.s, port);
      ASSERT_TRUE(stability.contour) << w << side;
      ExpectNearReference(std::abs(stability.contour->foot), clearance, 1e-13, w + side + " clearance");
      if (stability.circle) {
        const double t = std::abs(std::abs(stability.circle->centre) - stability.circle->radius);
        ExpectNearReference(t, clearance, 1e-13, w + side + " stability circle");
      }
    }
  }
}

TEST(TwoPort, KExceedsOneAsTheDoublesHoldIt) {
  // The reference rows: pads, lossy lines and near-unilateral devices do.
  // The lossless ones, whose K is 1 to 31 digits, lie on the side their data
  // put them (N² − 4|S12|²|S21|² of 7.4e-32, −1.6e-32 and 9.7e-32, worked
  // in fractions from these doubles).
  for (const TwoPortReference& r : kTwoPortReferences) {
    const std::string w = r.what;
    const bool above = w == "lossless series L, shunt C" ? false : w.rfind("lossless", 0) == 0 ? true : r.k > 1.0;
    EXPECT_EQ(tp::KExceedsOne(r.s), above) << r.what;
  }
}

TEST(TwoPort, GainCirclesOfAKAboveHalfTheDoubleRange) {
  // |S12| subnormal: K = 1.2e308, so 2K is beyond the double range while K
  // and every circle are not. The available-gain and power-gain circles at
  // MAG - 1 dB, worked to 50 digits from these doubles.
  const SMatrix2 s{0.3, 1.15e-309, 3.0, 0.3};
  ASSERT_GT(*tp::RollettK(s), std::numeric_limits<double>::max() / 2);
  const double mag = *tp::MaxAvailableGain(s);
  EXPECT_NEAR(10 * std::log10(mag), 10.361597247971376684, 1e-12);
  for (const tp::Port port : {tp::Port::In, tp::Port::Out}) {
    const tp::CircleResult c = tp::GainCircleDb(s, port, 10.0 * std::log10(mag) - 1.0);
    ASSERT_TRUE(c.circle);
    EXPECT_NEAR(c.circle->centre.real(), 0.24279267422870108726, 1e-13);
    EXPECT_EQ(c.circle->centre.imag(), 0.0);
    EXPECT_NEAR(c.circle->radius, 0.42047778335465421922, 1e-13);
  }
}

TEST(TwoPort, GainCirclesOfALevelBeyondTheDoubleRange) {
  // |S12| 1e-305 and |S21| 5000: MSG is 3086.99 dB, its power ratio beyond
  // the double range. The circles at MSG and 1 dB below it in either plane,
  // worked at 50 digits (scripts/two_port_references.py): points at the
  // stability circle's centre to within 1e-150.
  const SMatrix2 s{{1.0392304845413265, -0.5999999999999999}, {7.66044443118978e-306, 6.427876096865392e-306},
                   {1294.0952255126037, 4829.629131445342}, {0.4698463103929542, -0.17101007166283436}};
  ASSERT_TRUE(std::isinf(*tp::MaxStableGain(s)));
  const double msgDb = *tp::MaxStableGainDb(s);
  EXPECT_NEAR(msgDb, 3086.9897000433601889, 1e-10);
  const struct {
    tp::Port port;
    double belowDb;
    Complex centre;
    double radius;
  } circles[] = {
      {tp::Port::In, 0.0, {0.72168783648703224499, 0.41666666666666654979}, 1.1893733869134379293e-151},
      {tp::Port::In, 1.0, {0.72168783648703224499, 0.41666666666666654979}, 1.3344988891725067314e-151},
      {tp::Port::Out, 0.0, {1.8793852415718167268, 0.68404028665133737886}, 1.1677484162422842504e-150},
      {tp::Port::Out, 1.0, {1.8793852415718167268, 0.68404028665133737886}, 1.3102352730057335877e-150},
  };
  for (const auto& c : circles) {
    const tp::CircleResult r = tp::GainCircleDb(s, c.port, msgDb - c.belowDb);
    ASSERT_TRUE(r.circle) << c.belowDb;
    EXPECT_LE(std::abs(r.circle->centre - c.centre), 1e-12) << c.belowDb;
    EXPECT_NEAR(r.circle->radius, c.radius, 1e-10 * c.radius) << c.belowDb;
    EXPECT_EQ(tp::GainCircleCentreDb(s, c.port, msgDb - c.belowDb), r.circle->centre) << c.belowDb;
  }
}

TEST(TwoPort, PassiveWithinRoundingAtItsEdgeRelativeToTheData) {
  // S = diag(√(1 + δ), √(1 − δ)) times a 45° rotation: I − SᴴS has the
  // eigenvalues ∓δ on a diagonal of 0, so the determinant is only −δ². The
  // edge lies at a few hundred rounding steps of SᴴS's size, 3.4e-13 here:
  // active by 1e-13 counts as passive, by 1e-12 or 3.4e-7 it does not.
  const double c = std::sqrt(0.5);
  const auto rotated = [c](double delta) {
    const double up = std::sqrt(1.0 + delta), down = std::sqrt(1.0 - delta);
    return SMatrix2{up * c, -up * c, down * c, down * c};
  };
  EXPECT_TRUE(tp::PassiveWithinRounding(rotated(0.0)));
  EXPECT_TRUE(tp::PassiveWithinRounding(rotated(1e-13)));
  EXPECT_FALSE(tp::PassiveWithinRounding(rotated(1e-12)));
  EXPECT_FALSE(tp::PassiveWithinRounding(rotated(3.4e-7)));
  // A scaled unitary S: I − SᴴS = (1 − a²) I, at the edge from both sides.
  const auto scaled = [](double excess) {
    const double a = std::sqrt(1.0 + excess);
    return SMatrix2{a * 0.6, Complex(0.0, a * 0.8), Complex(0.0, a * 0.8), a * 0.6};
  };
  EXPECT_TRUE(tp::PassiveWithinRounding(scaled(-1e-3)));
  EXPECT_TRUE(tp::PassiveWithinRounding(scaled(1e-13)));
  EXPECT_FALSE(tp::PassiveWithinRounding(scaled(1e-12)));
  // Every |Sij| = 2^30 and Δ = 0: far from passive, whatever the size of its
  // products.
  const double big = std::ldexp(1.0, 30);
  EXPECT_FALSE(tp::PassiveWithinRounding(SMatrix2{big, big, big, big}));
  EXPECT_FALSE(tp::PassiveWithinRounding(SMatrix2{big, Complex(0.0, big), Complex(0.0, big), -big}));
  // Small and lossy networks are passive.
  EXPECT_TRUE(tp::PassiveWithinRounding(SMatrix2{0.1, 0.5, 0.5, 0.2}));
  EXPECT_TRUE(tp::PassiveWithinRounding(SMatrix2{0.0, 1e-300, 1e-300, 0.0}));
}

TEST(TwoPort, MaxStableGainOfASubnormalReverseTransmission) {
  // |S12| of a few steps of the smallest subnormal, where std::abs keeps no
  // more than a digit of it: MSG worked at 40 digits.
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    Complex s12;
    double s21;
    double msgDb;
  } cases[] = {
      {{tiny, tiny}, 1.0, 3231.5570034528381306},
      {{2 * tiny, 3 * tiny}, 1.0, 3227.4924366696238527},
      {{-tiny, tiny}, 3.0, 3236.328216000034755},
  };
  for (const auto& c : cases) {
    const SMatrix2 s{0.5, c.s12, c.s21, 0.5};
    ASSERT_TRUE(tp::MaxStableGainDb(s)) << c.msgDb;
    EXPECT_NEAR(*tp::MaxStableGainDb(s), c.msgDb, 1e-9) << c.msgDb;
  }
}

TEST(TwoPort, MaxAvailableGainOfASubnormalForwardGain) {
  // |S21|² = 1e-322, twenty steps of the smallest subnormal: MAG in dB from
  // ln|S21| itself, worked at 50 digits from these doubles.
  const SMatrix2 s{0.3, 1e-170, 1e-161, 0.3};
  ASSERT_TRUE(tp::MaxAvailableGainDb(s));
  EXPECT_NEAR(*tp::MaxAvailableGainDb(s), -3219.1808278464218718, 1e-9);
}

TEST(TwoPort, CirclesAndWhyTheyHaveNoValue) {
  const SMatrix2 stable{Polar(0.72, -116), Polar(0.03, 57), Polar(2.60, 76), Polar(0.73, -54)};
  // At MAG the gain circle shrinks to the match.
  const double mag = *tp::MaxAvailableGain(stable);
  const tp::CircleResult at = tp::GainCircleDb(stable, tp::Port::In, 10.0 * std::log10(mag));
  ASSERT_TRUE(at.circle);
  EXPECT_LT(at.circle->radius, 1e-6);
  EXPECT_LT(std::abs(at.circle->centre - *tp::SimultaneousMatch(stable, tp::Port::In)), 1e-6);
  EXPECT_EQ(tp::GainCircleDb(stable, tp::Port::In, 10.0 * std::log10(mag * 1.3)).reason, tp::NoCircle::Unreachable);
  // Without reverse transmission K is infinite but the circle is not: every
  // source on it gives the level, Ga = |S21|²(1 − |Γs|²) / (|1 − S11 Γs|²(1 − |S22|²)).
  const SMatrix2 uni{0.5, 0.0, 2.0, 0.5};
  const tp::CircleResult level = tp::GainCircleDb(uni, tp::Port::In, 10.0 * std::log10(4.0));
  ASSERT_TRUE(level.circle);
  for (int a = 0; a < 360; a += 45) {
    const Complex gs = level.circle->centre + Polar(level.circle->radius, a);
    EXPECT_NEAR(4.0 * (1 - std::norm(gs)) / (std::norm(1.0 - 0.5 * gs) * 0.75), 4.0, 1e-12) << a;
  }
  EXPECT_EQ(tp::GainCircleDb(SMatrix2{0.5, 0.1, 0.0, 0.5}, tp::Port::In, 0.0).reason, tp::NoCircle::AtInfinity);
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

namespace {

// Bit for bit, a NaN equal to a NaN.
bool SameBits(std::optional<double> a, std::optional<double> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || *a == *b || (std::isnan(*a) && std::isnan(*b));
}

}  // namespace

// The functions of a point's shared terms are the functions of S, fed the
// same numbers: on edge and random two-ports they agree to the last bit.
TEST(TwoPort, SharedTermsGiveWhatSGives) {
  for (const SMatrix2& s : EdgeAndRandomTwoPorts(3000, 75)) {
    const tp::PointTerms t = tp::TermsOf(s);
    SCOPED_TRACE(testing::Message() << s.s11 << s.s12 << s.s21 << s.s22);
    EXPECT_TRUE(SameBits(t.numerator, tp::RollettNumerator(s)));
    EXPECT_TRUE(SameBits(tp::RollettK(t), tp::RollettK(s)));
    EXPECT_EQ(tp::KExceedsOne(t), tp::KExceedsOne(s));
    EXPECT_TRUE(SameBits(tp::B1(t), tp::B1(s)));
    EXPECT_TRUE(SameBits(tp::Mu1(t), tp::Mu1(s)));
    EXPECT_TRUE(SameBits(tp::Mu2(t), tp::Mu2(s)));
    EXPECT_TRUE(SameBits(tp::MaxAvailableGain(t), tp::MaxAvailableGain(s)));
    EXPECT_TRUE(SameBits(tp::MaxAvailableGainDb(t), tp::MaxAvailableGainDb(s)));
    EXPECT_TRUE(SameBits(tp::MaxStableGainDb(t), tp::MaxStableGainDb(s)));
    EXPECT_TRUE(SameBits(t.a21, tp::TransducerGain(s)));
    EXPECT_TRUE(SameBits(tp::MaxUnilateralGain(t), tp::MaxUnilateralGain(s)));
    EXPECT_TRUE(SameBits(tp::UnilateralPowerGain(t), tp::UnilateralPowerGain(s)));
  }
}

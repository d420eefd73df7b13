#include "sparam/smith_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "sparam/network.h"
#include "support/library_fixture.h"
#include "support/sparam_transistors.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// The simultaneous conjugate match written out the plain textbook way:
// Γ = (B - sqrt(B^2 - 4|C|^2)) / 2C.
Complex TextbookMatch(const SMatrix2& s, bool source) {
  const Complex d = s.s11 * s.s22 - s.s12 * s.s21;
  const Complex c = source ? s.s11 - d * std::conj(s.s22) : s.s22 - d * std::conj(s.s11);
  const double b = source ? 1 + std::norm(s.s11) - std::norm(s.s22) - std::norm(d)
                          : 1 + std::norm(s.s22) - std::norm(s.s11) - std::norm(d);
  return (b - std::sqrt(b * b - 4 * std::norm(c))) / (2.0 * c);
}

TEST(SimultaneousMatch, AgreesWithTheTextbookFormulasAndMatchesBothPorts) {
  for (const SMatrix2& s : {kStable, SMatrix2{Polar(0.5, 170), Polar(0.05, 30), Polar(4.0, 80), Polar(0.4, -30)}}) {
    const Reflection ms = GammaMs(s), ml = GammaMl(s);
    ASSERT_EQ(ms.kind, PointKind::Value);
    ASSERT_EQ(ml.kind, PointKind::Value);
    EXPECT_LT(std::abs(ms.gamma - TextbookMatch(s, true)), 1e-12);
    EXPECT_LT(std::abs(ml.gamma - TextbookMatch(s, false)), 1e-12);
    // Conjugate match at both ports at once: Γin(Γml) = Γms*, Γout(Γms) = Γml*.
    const Complex gin = s.s11 + s.s12 * s.s21 * ml.gamma / (1.0 - s.s22 * ml.gamma);
    const Complex gout = s.s22 + s.s12 * s.s21 * ms.gamma / (1.0 - s.s11 * ms.gamma);
    EXPECT_LT(std::abs(gin - std::conj(ms.gamma)), 1e-12);
    EXPECT_LT(std::abs(gout - std::conj(ml.gamma)), 1e-12);
  }
  EXPECT_NEAR(std::abs(GammaMs(kStable).gamma), 0.872, 0.002);
  EXPECT_NEAR(std::arg(GammaMs(kStable).gamma) / kDeg, 123, 0.5);
  EXPECT_NEAR(std::abs(GammaMl(kStable).gamma), 0.876, 0.002);
  EXPECT_NEAR(std::arg(GammaMl(kStable).gamma) / kDeg, 61, 0.5);
}

TEST(SimultaneousMatch, EmptyOrWithoutValueWhereNoMatchExists) {
  struct Case {
    const char* what;
    SMatrix2 s;
    PointKind kind;
  };
  const Case cases[] = {
      {"unilateral", {Polar(0.6, -60), 0.0, Polar(3, 90), Polar(0.5, -30)}, PointKind::Empty},
      {"no forward gain", {Polar(0.6, -60), Polar(0.1, 20), 0.0, Polar(0.5, -30)}, PointKind::Empty},
      {"K < 1", kUnstable, PointKind::Empty},
      // K = 2.125 but |Δ| = 4, so B1 < 0.
      {"K >= 1, B1 <= 0", {0.0, 2.0, 2.0, 0.0}, PointKind::NoValue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GammaMs(c.s).kind, c.kind) << c.what;
    EXPECT_EQ(GammaMl(c.s).kind, c.kind) << c.what;
  }
}

TEST(SimultaneousMatch, RootNegativeOnlyByRoundingIsZero) {
  // S11 = a, S22 = 0, S12 = S21 = t with t^2 = 1 - 0.5: K = 1 exactly for
  // a = 0.5. A hair above 0.5 the true K lies just below 1, its single
  // precision value is 1, and B1^2 - 4|C1|^2 comes out about -2e-9.
  const double t = std::sqrt(0.5);
  const SMatrix2 s{0.5 + 1e-9, t, t, 0.0};
  const Reflection ms = GammaMs(s);
  ASSERT_EQ(ms.kind, PointKind::Value);
  EXPECT_NEAR(ms.gamma.real(), 1.0, 1e-6);
  EXPECT_NEAR(ms.gamma.imag(), 0.0, 1e-9);
  // A matched device needs no matching: C1 = 0 gives 0, not 0 / 0.
  const Reflection matched = GammaMs(SMatrix2{0.0, 0.1, 2.0, 0.0});
  ASSERT_EQ(matched.kind, PointKind::Value);
  EXPECT_EQ(matched.gamma, Complex(0.0, 0.0));
  // A value that is not a number is a real failure.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(GammaMs(SMatrix2{nan, 0.1, 2.0, 0.2}), RuntimeFailure);
}

// The single magnitude is std::abs's rounded, bit for bit (the same number,
// or both not numbers): at zeros, infinities, not-numbers, the edges of the
// quick way's range, magnitudes on and beside the midpoints between two
// singles (where a root's last digit decides), and a million random points
// of every size.
TEST(ChartPoints, SingleMagnitudeIsTheCarefulOnesRounded) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Complex> cases = {{0.0, 0.0},    {-0.0, 0.0},     {inf, 1.0},       {1.0, -inf},    {nan, 1.0},
                                {inf, nan},    {3.0, 4.0},      {1e-150, 1e-150}, {1e150, 1e150}, {1e-151, 0.0},
                                {1e151, 1e151}, {1e300, 1e300}, {4.9e-324, 0.0},  {1e-40, 1e-40}, {3e38, 3e38},
                                {1.0, 1e-200}, {1e-200, 1.0}};
  std::mt19937_64 random(75);
  for (int k = 0; k < 20000; ++k) {
    // A midpoint between two neighbouring singles, and its neighbours.
    const float f = std::ldexp(1.0f + static_cast<float>(random() % (1u << 23)) / (1u << 23), static_cast<int>(random() % 60) - 30);
    const double mid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2.0f * f))) / 2.0;
    for (double m : {mid, std::nextafter(mid, 0.0), std::nextafter(mid, inf)}) {
      cases.push_back({m, 0.0});
      cases.push_back({0.6 * m, 0.8 * m});
    }
  }
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-160, 160);
  for (int k = 0; k < 1000000; ++k) {
    const double s = std::pow(10.0, scale(random) / (k % 4 == 0 ? 1.0 : 40.0));
    cases.push_back({unit(random) * s, unit(random) * (k % 3 == 0 ? s * 1e-9 : s)});
  }
  int differ = 0;
  for (const Complex& g : cases) {
    const float careful = static_cast<float>(std::abs(g)), quick = SingleMagnitude(g);
    if (!(std::memcmp(&careful, &quick, sizeof careful) == 0 || (std::isnan(careful) && std::isnan(quick)))) {
      if (++differ < 5) ADD_FAILURE() << g.real() << " " << g.imag();
    }
  }
  EXPECT_EQ(differ, 0);
}

// The Smith chart's impedance in plain operations is the complex
// division's, bit for bit, wherever it is taken, and it is taken for
// nearly every reflection a chart shows: inside and beyond the unit circle,
// close to the open circuit, on either axis, with signed zeros, and at
// scales across the range (where it refuses, the division serves).
TEST(ChartPoints, PlainImpedanceIsTheComplexQuotientToTheLastBit) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Complex> cases = {{0.0, 0.0},     {-0.0, 0.0},      {0.0, -0.0},     {0.5, 0.0},     {0.0, 0.5},
                                {-1.0, 0.0},    {1.0, 1e-300},    {1.0, 1e-20},    {1.0 - 1e-16, 1e-17},
                                {1.0, -1e-9},   {inf, 1.0},       {nan, 0.0},      {1e300, 1e300}, {-1e160, 3.0},
                                {1e-310, 0.25}, {0.25, 4.9e-324}, {1.0 + 1e-12, 0.0}};
  std::mt19937_64 random(8101);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-40, 40);
  for (int k = 0; k < 1000000; ++k) {
    const int kind = k % 5;
    if (kind == 0) {
      // Near the open circuit, from far and very close.
      const double e = std::pow(10.0, -scale(random) / 2.0 - 20.0);
      cases.push_back({1.0 - e * unit(random), e * unit(random)});
    } else if (kind == 1) {
      cases.push_back({unit(random) * std::pow(10.0, scale(random) * 4), unit(random) * std::pow(10.0, scale(random) * 4)});
    } else if (kind == 2) {
      cases.push_back({unit(random), k % 2 == 0 ? 0.0 : -0.0});
    } else {
      cases.push_back({unit(random) * 1.2, unit(random) * 1.2});
    }
  }
  std::size_t plain = 0, differ = 0, onChart = 0, plainOnChart = 0;
  for (const Complex& g : cases) {
    Complex z(-7.0, -7.0);
    const bool chartLike = std::abs(g) < 1.7 && std::fabs(g.imag()) > 1e-60 && std::abs(1.0 - g) > 1e-6;
    onChart += chartLike;
    const bool taken = PlainImpedanceOf(g, z);
    plainOnChart += chartLike && taken;
    if (!taken) {
      EXPECT_EQ(z, Complex(-7.0, -7.0)) << "a refusal leaves z";
      continue;
    }
    ++plain;
    const Complex careful = (1.0 + g) / (1.0 - g);
    if (std::memcmp(&careful, &z, sizeof z) != 0 && ++differ < 5)
      ADD_FAILURE() << g.real() << " " << g.imag() << ": " << z << " for " << careful;
  }
  EXPECT_EQ(differ, 0u);
  EXPECT_GT(plain, cases.size() / 2);
  EXPECT_GT(onChart, 400000u);
  EXPECT_EQ(plainOnChart, onChart) << "the plain quotient serves every point of a chart's reach not within 1e-60 of the real axis";
}

// The polar angle from the polynomial arc tangent is the careful one's
// single, bit for bit, wherever it is taken, and it is taken for nearly
// every point: at random reflections across the chart and beyond it, close
// to both axes, the conjugates' mirrored values, angles next to a single's
// rounding midpoint (where it refuses), and the negative real axis's
// neighbourhood (where the careful angle turns by 360 degrees).
TEST(ChartPoints, PlainPolarAngleIsTheCarefulOnesRounded) {
  const auto careful = [](const Complex& g) {
    double angle = std::atan2(g.imag(), g.real()) * 180.0 / 3.14159265358979;
    if (angle <= -180.0) angle += 360.0;
    if (g == Complex(0.0, 0.0)) angle = 0.0;
    return static_cast<float>(angle);
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Complex> cases = {{0.0, 0.0},     {-1.0, 0.0},     {-1.0, -0.0},     {-1.0, 1e-300}, {-1.0, -1e-300},
                                {-1.0, 1e-17},  {-1.0, -1e-17},  {-1.0, -1e-9},    {1.0, 1e-200},  {1e-200, 1.0},
                                {inf, 1.0},     {nan, 1.0},      {1e300, 1.0},     {0.3, -0.3},    {-0.3, -0.3},
                                {0.0, -1.0},    {1.0, 1.0},      {1e-151, 1e-151}, {1.0, -1.0},    {-0.25, 1.0}};
  std::mt19937_64 random(8104);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-30, 30);
  for (int k = 0; k < 1500000; ++k) {
    const double m = k % 10 == 0 ? std::pow(10.0, scale(random)) : 1.0 + unit(random);
    const double a = k % 7 == 0 ? 3.14159265358979 * (1.0 - std::pow(10.0, scale(random) / 3.0 - 10.0)) : 3.2 * unit(random);
    cases.push_back(std::polar(m, a));
    cases.push_back(std::conj(cases.back()));
  }
  // Angles whose degrees lie next to a rounding midpoint of a single.
  const std::size_t midpoints = cases.size();
  for (int k = 0; k < 20000; ++k) {
    const float f = static_cast<float>(179.0 * unit(random));
    const double mid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 200.0f))) / 2.0;
    cases.push_back(std::polar(0.7, mid * 3.14159265358979 / 180.0));
  }
  std::size_t plain = 0, moderate = 0, plainModerate = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Complex& g = cases[i];
    float degrees = -999.0f;
    const bool taken = PlainPolarAngle(g, degrees);
    // Off the axes, within the range, not by the negative real axis and not
    // made to lie by a midpoint.
    const bool inReach = i < midpoints && std::fabs(g.real()) > 1e-140 && std::fabs(g.imag()) > 1e-140 &&
                         std::abs(g) < 1e140 && !(g.real() < 0.0 && std::fabs(g.imag()) < 1e-6 * -g.real());
    moderate += inReach;
    plainModerate += inReach && taken;
    if (!taken) {
      ASSERT_EQ(degrees, -999.0f);
      continue;
    }
    ++plain;
    const float expected = careful(g);
    ASSERT_EQ(std::memcmp(&degrees, &expected, sizeof degrees), 0) << g << ": " << degrees << " for " << expected;
  }
  EXPECT_GT(moderate, 2000000u);
  EXPECT_GT(plain, cases.size() * 9 / 10);
  EXPECT_GT(plainModerate, moderate - moderate / 10000) << "the plain angle serves nearly every point in reach";
}

// The polar chart draws S11* from S11's angle negated: that is the angle
// of the conjugate, bit for bit, only while atan2 is odd in its first
// argument, signed zeros and the negative real axis included.
TEST(ChartPoints, TheConjugatesAngleIsTheNegatedAngle) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Complex> cases = {{0.0, 0.0},  {-0.0, 0.0}, {-1.0, 0.0}, {-1.0, -0.0}, {1.0, 0.0},   {0.0, 1.0},
                                {-0.0, 1.0}, {inf, 1.0},  {-inf, 1.0}, {inf, inf},   {-inf, inf},  {1.0, inf},
                                {nan, 1.0},  {1.0, nan},  {-1e-310, 1e-310}, {1e308, 1e-308}, {-1e-308, 1e308}};
  std::mt19937_64 random(76);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-300, 300);
  for (int k = 0; k < 1000000; ++k)
    cases.push_back({unit(random) * std::pow(10.0, scale(random) / 10.0), unit(random) * std::pow(10.0, scale(random) / 10.0)});
  int differ = 0;
  for (const Complex& g : cases) {
    const double conj = std::atan2(-g.imag(), g.real()), negated = -std::atan2(g.imag(), g.real());
    if (!(std::memcmp(&conj, &negated, sizeof conj) == 0 || (std::isnan(conj) && std::isnan(negated)))) {
      if (++differ < 5) ADD_FAILURE() << g.real() << " " << g.imag();
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST(ChartLabels, FrequencyInMegahertzAsPlainText) {
  EXPECT_EQ(FrequencyLabel(1000.0), " 1000");
  EXPECT_EQ(FrequencyLabel(1850.5), " 1850.5");
  EXPECT_EQ(FrequencyLabel(0.5), " .5");
  EXPECT_EQ(FrequencyLabel(1234.56789), " 1234.568");
}

// The label made from the single's digits in integer steps is the text
// of the seven digits read back and written plainly, wherever it is made:
// at random frequencies of every decade it covers, at halves of the last
// digit (ties, rounded to even), at values that round up to a new decade,
// and across a sweep's running sums; below 1 MHz and from 10 GHz up the
// careful path answers.
TEST(ChartLabels, PlainLabelIsTheCarefulText) {
  const auto careful = [](double mhz) {
    double shown = 0.0;
    const std::string seven = SingleText(static_cast<float>(mhz), ".");
    if (!ReadGeneralText(seven, ".", shown)) shown = mhz;
    return PlainNumberText(shown);
  };
  std::vector<double> cases = {1.0, 9.9999999, 9.99999999, 99.999996, 999999.94, 9999999.0, 1234.5625, 1234.5615,
                               1850.5, 1e7 - 0.5, 0.99999999, 0.5, 1e7, 2e7, 0.0, -5.0};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int k = 0; k < 300000; ++k) cases.push_back(std::pow(10.0, unit(random) * 7.6 - 0.3));
  // Sums of a float step, as the grid makes them.
  float f = 100.0f;
  for (int k = 0; k < 40000; ++k, f += static_cast<float>(10000.0 / 32766.0)) cases.push_back(f);
  std::size_t plain = 0;
  for (const double mhz : cases) {
    std::string text = "untouched";
    if (PlainFrequencyLabel(mhz, text)) {
      ++plain;
      ASSERT_EQ(text, careful(mhz)) << mhz;
      const float single = static_cast<float>(mhz);
      ASSERT_TRUE(single >= 1.0f && single < 1e7f) << mhz;
    } else {
      ASSERT_EQ(text, "untouched");
    }
    ASSERT_EQ(FrequencyLabel(mhz), careful(mhz)) << mhz;
  }
  EXPECT_GT(plain, cases.size() * 9 / 10);
}

// Six slots on a grid of `points` frequencies from 1000 MHz in 500 MHz steps;
// every set is two-port with S(p) = s for all points unless set otherwise.
class ChartPlanTest : public LibraryTest {
 protected:
  void Prepare(int points, const SMatrix2& s, bool single = false) {
    grid.Grid.GridLast = points;
    grid.Grid.SingleFreqGrid = single ? kFlagTrue : kFlagFalse;
    std::vector<double> f;
    for (int p = 0; p <= points; ++p) f.push_back(single ? 1000.0 : 1000.0 + 500.0 * p);
    grid.Grid.GridFreq = CheckedArray<double>(f);
    for (int n = 1; n <= NumDataSets; ++n) {
      SnpDataSet& set = slots.DataSets[n];
      set.Loaded = set.ReadDone = kFlagTrue;
      set.NumPorts = 2;
      set.RefZ = 50.0f;
      grid.GridS[n] = SParamTable(points + 1, 2);
      for (int p = 0; p <= points; ++p) SetS(n, p, s);
    }
    for (int k = 0; k <= 30; ++k) settings.lineTypes[k] = 10 + k;
    for (int n = 1; n <= NumDataSets; ++n) settings.dataSetColor[n] = 100 * n;
  }
  void SetS(int n, int p, const SMatrix2& s) {
    const Complex v[2][2] = {{s.s11, s.s12}, {s.s21, s.s22}};
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) grid.GridS[n](p, i, j) = CplxNum{v[i - 1][j - 1].real(), v[i - 1][j - 1].imag()};
  }
  void GiveNoise(int n, const Complex& gopt) {
    slots.DataSets[n].HasNoise = kFlagTrue;
    const long points = grid.Grid.GridLast + 1;
    grid.GridNoise[n].NFmin = CheckedArray<float>(points);
    grid.GridNoise[n].Rn = CheckedArray<float>(points);
    grid.GridGammaOpt[n] = CheckedArray<CplxNum>(std::vector<CplxNum>(points, CplxNum{gopt.real(), gopt.imag()}));
  }
  // A plan whose outcome the window's state has taken over.
  ChartPlan Applied(ChartPlan plan) {
    ApplyDisplayOutcome(plan.outcome, slots, grid, status, lastError);
    return plan;
  }
  DisplayRun Run(std::vector<std::string> keys, std::vector<int> checked) {
    DisplayRun run;
    run.NumParams = static_cast<int>(keys.size());
    keys.push_back("");
    run.ParamKeys = keys;
    for (int n : checked) run.Checked[n] = true;
    run.NumChecked = static_cast<int>(checked.size());
    run.NumCurves = static_cast<std::int16_t>(run.NumChecked * run.NumParams);
    run.Slots = &slots;
    run.Grid = &grid;
    return run;
  }

  SnpSlots slots;
  AnalysisGridData grid;
  AnalyserStatus status;
  std::string lastError = "old";
  ChartSettings settings;
};

TEST_F(ChartPlanTest, CurvesRunParameterByParameterThenSetBySet) {
  Prepare(3, kStable);
  status.WarningFlag = kFlagTrue;
  DisplayRun run = Run({"1key S11", "not a key", "2key S22"}, {1, 3});
  const ChartPlan plan = Applied(PlanSmith(run, settings));
  ASSERT_EQ(plan.curves.size(), 4u);
  const int sets[] = {1, 3, 1, 3};
  const int lines[] = {10, 10, 12, 12};
  const char* labels[] = {"S11", "", "S22", ""};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(plan.curves[c].dataSet, sets[c]);
    EXPECT_EQ(plan.curves[c].color, 100 * sets[c]);
    EXPECT_EQ(plan.curves[c].lineType, lines[c]);
    EXPECT_EQ(plan.curves[c].label, labels[c]);
    EXPECT_EQ(plan.curves[c].points.size(), 3u);
  }
  EXPECT_EQ(plan.legend, (std::vector<int>{0, 2}));
  EXPECT_EQ(plan.numCurves, 6);  // as Calculate reserved them
  EXPECT_EQ(plan.pointsPerCurve, 3);
  EXPECT_EQ(slots.DataSets[1].PlotSlot, 0);
  EXPECT_EQ(slots.DataSets[2].PlotSlot, 999);
  EXPECT_EQ(slots.DataSets[3].PlotSlot, 1);
  EXPECT_EQ(status.WarningFlag, kFlagFalse);
  EXPECT_EQ(lastError, "");
  EXPECT_FALSE(plan.failed);
  EXPECT_EQ(plan.PointLabel(0, 1), " 1500");
}

TEST_F(ChartPlanTest, SmithPointsAreNormalisedImpedances) {
  Prepare(3, SMatrix2{Complex(0.0, 0.0), 0.1, 2.0, Complex(0.6, 0.2)});
  SetS(1, 1, SMatrix2{Complex(1.0, 0.0), 0.1, 2.0, Complex(0.0, 0.5)});
  DisplayRun run = Run({"1key S11", "1key S11*", "2key S22*"}, {1});
  const ChartPlan plan = Applied(PlanSmith(run, settings));
  ASSERT_EQ(plan.curves.size(), 3u);
  const PlotPoint& match = plan.curves[0].points[0];
  EXPECT_EQ(match.kind, PointKind::Value);
  EXPECT_FLOAT_EQ(match.x, 1.0f);
  EXPECT_FLOAT_EQ(match.y, 0.0f);
  // S11 = 1 is the open circuit, not the short.
  EXPECT_TRUE(std::isinf(plan.curves[0].points[1].x));
  EXPECT_EQ(plan.PointLabel(0, 1), " 1500");
  // z of 0.6 + j0.2 and of its conjugate.
  const Complex z = (1.0 + Complex(0.6, 0.2)) / (1.0 - Complex(0.6, 0.2));
  EXPECT_FLOAT_EQ(plan.curves[2].points[0].x, static_cast<float>(z.real()));
  EXPECT_FLOAT_EQ(plan.curves[2].points[0].y, static_cast<float>(-z.imag()));
}

TEST_F(ChartPlanTest, MatchPointsAndNoiseCurves) {
  Prepare(2, kStable);
  SetS(2, 0, kUnstable);
  SetS(2, 1, kUnstable);
  GiveNoise(3, Complex(0.3, 0.4));
  DisplayRun run = Run({"2key SGamma ms", "2key SnGamma Opt", "2key S2P-to-Differential Port"}, {1, 2, 3});
  const ChartPlan plan = Applied(PlanSmith(run, settings));
  // Γms of sets 1, 2, 3; Γopt of set 3 only; the differential port of all.
  ASSERT_EQ(plan.curves.size(), 7u);
  EXPECT_EQ(plan.numCurves, 9);
  EXPECT_EQ(plan.curves[0].points[0].kind, PointKind::Value);
  for (std::size_t p = 0; p < plan.curves[1].points.size(); ++p) {
    EXPECT_EQ(plan.curves[1].points[p].kind, PointKind::Empty);
    EXPECT_EQ(plan.PointLabel(1, p), "");
  }
  EXPECT_EQ(plan.curves[3].dataSet, 3);
  EXPECT_EQ(plan.curves[3].label, "Gamma Opt");
  const Complex z = (1.0 + Complex(0.3, 0.4)) / (1.0 - Complex(0.3, 0.4));
  EXPECT_FLOAT_EQ(plan.curves[3].points[0].x, static_cast<float>(z.real()));
  EXPECT_EQ(plan.curves[4].label, "Diff Z");
  EXPECT_EQ(plan.legend, (std::vector<int>{0, 3, 4}));
}

TEST_F(ChartPlanTest, SingleFrequencyGridDrawsLinesAndPoints) {
  settings.smithPlotMethod = 0;
  Prepare(2, kStable, true);
  for (bool smith : {true, false}) {
    DisplayRun run = Run({"1key S11"}, {1});
    const ChartPlan plan = smith ? Applied(PlanSmith(run, settings)) : Applied(PlanPolar(run, settings));
    EXPECT_EQ(plan.method, 2);
    ASSERT_EQ(plan.curves[0].points.size(), 2u);
    EXPECT_EQ(plan.curves[0].points[0].x, plan.curves[0].points[1].x);
    EXPECT_EQ(plan.PointLabel(0, 1), " 1000");
  }
  settings.smithPlotMethod = 1;
  Prepare(3, kStable);
  DisplayRun run = Run({"1key S11"}, {1});
  EXPECT_EQ(Applied(PlanSmith(run, settings)).method, 1);
}

TEST_F(ChartPlanTest, PolarRadialRangeIsAutomaticWhenTransmissionIsShown) {
  Prepare(2, SMatrix2{Complex(-0.5, 0.0), 0.05, Complex(0.0, 3.0), Complex(0.2, -0.2)});
  struct Case {
    std::vector<std::string> keys;
    bool automatic;
  };
  const Case cases[] = {
      {{"1key S11", "2key S22"}, false},
      {{"1key S11", "2key S21", "2key S22"}, true},
      {{"2key S12", "1key S11*"}, true},
  };
  for (const Case& c : cases) {
    DisplayRun run = Run(c.keys, {1});
    EXPECT_EQ(Applied(PlanPolar(run, settings)).radialAutomatic, c.automatic) << c.keys.size();
  }
  DisplayRun run = Run({"1key S11", "1key S11*", "2key S21", "2key S2P-to-Differential Port"}, {1});
  const ChartPlan plan = Applied(PlanPolar(run, settings));
  ASSERT_EQ(plan.curves.size(), 3u);  // no differential port on the polar chart
  EXPECT_FLOAT_EQ(plan.curves[0].points[0].x, 180.0f);
  EXPECT_FLOAT_EQ(plan.curves[1].points[0].x, 180.0f);
  EXPECT_FLOAT_EQ(plan.curves[0].points[0].y, 0.5f);
  EXPECT_FLOAT_EQ(plan.curves[2].points[0].x, 90.0f);
  EXPECT_FLOAT_EQ(plan.curves[2].points[0].y, 3.0f);
}

TEST_F(ChartPlanTest, FailureEndsThePlotAndLightsRed) {
  Prepare(3, kStable);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  SetS(3, 1, SMatrix2{0.3, nan, 2.0, 0.2});
  DisplayRun run = Run({"1key S11", "2key SGamma ml"}, {1, 3});
  const ChartPlan plan = Applied(PlanSmith(run, settings));
  EXPECT_TRUE(plan.failed);
  // S11 of both sets and Γml of set 1 were finished before the failure.
  EXPECT_EQ(plan.curves.size(), 3u);
  EXPECT_EQ(status.ErrorFlag, kFlagTrue);
  EXPECT_EQ(status.ErrorText, "Error SP04 - 5  Invalid procedure call or argument");
  DisplayRun polar = Run({"2key SGamma ms"}, {3});
  EXPECT_EQ(Applied(PlanPolar(polar, settings)).errorText.rfind("Error SP05 - 5", 0), 0u);
}

// Six data sets worked at once, curve by curve: the first failure in the
// order of the loops (parameter by parameter, then set by set) ends the
// plan, whichever set or parameter it lies in. The curves before it are
// each what its key and set give alone, and the legend, the radial range
// and the error text are as far as the loops got.
TEST_F(ChartPlanTest, TheFirstFailureInLoopOrderEndsAPlanOfSixSets) {
  Prepare(3, kStable);
  for (int n = 1; n <= NumDataSets; ++n)
    for (int p = 0; p <= 3; ++p)
      SetS(n, p, SMatrix2{kStable.s11 * std::polar(1.0 - 0.05 * n, 0.1 * n), kStable.s12,
                          kStable.s21 * std::polar(1.0, -0.2 * p), kStable.s22 * (1.0 - 0.03 * p)});
  // Set 4: K is not a number at point 1; set 5: S21 beyond single range at point 2.
  SetS(4, 1, SMatrix2{0.3, std::numeric_limits<double>::quiet_NaN(), 2.0, 0.2});
  SetS(5, 2, SMatrix2{0.3, 0.05, 1e39, 0.2});
  const std::string invalid = "5  Invalid procedure call or argument", overflow = "6  Overflow";
  struct Case {
    bool smith;
    std::vector<std::string> keys;
    std::size_t curves;
    std::vector<int> legend;
    bool radialAutomatic;
    std::string error;
  };
  const Case cases[] = {
      {false, {"2key S21", "2key SGamma ms"}, 4, {0}, true, "Error SP05 - " + overflow},
      {false, {"2key SGamma ms", "2key SGamma ml", "2key S21"}, 3, {0}, false, "Error SP05 - " + invalid},
      {false, {"1key S11", "2key SGamma ml", "2key SGamma ms"}, 9, {0, 6}, false, "Error SP05 - " + invalid},
      {true, {"1key S11*", "2key SGamma ml", "2key SGamma ms"}, 9, {0, 6}, false, "Error SP04 - " + invalid},
  };
  for (const Case& c : cases) {
    const ChartPlan plan = Applied(c.smith ? PlanSmith(Run(c.keys, {1, 2, 3, 4, 5, 6}), settings)
                                           : PlanPolar(Run(c.keys, {1, 2, 3, 4, 5, 6}), settings));
    const std::string what = c.keys[0] + (c.smith ? " Smith" : " polar");
    EXPECT_TRUE(plan.failed) << what;
    EXPECT_EQ(plan.errorText, c.error) << what;
    EXPECT_EQ(status.ErrorText, c.error) << what;
    EXPECT_EQ(plan.legend, c.legend) << what;
    EXPECT_EQ(plan.radialAutomatic, c.radialAutomatic) << what;
    ASSERT_EQ(plan.curves.size(), c.curves) << what;
    for (std::size_t i = 0; i < plan.curves.size(); ++i) {
      const PlotCurve& curve = plan.curves[i];
      const int set = static_cast<int>(i % NumDataSets) + 1;
      EXPECT_EQ(curve.dataSet, set) << what << " curve " << i;
      const ChartPlan alone = c.smith ? PlanSmith(Run({c.keys[i / NumDataSets]}, {set}), settings)
                                      : PlanPolar(Run({c.keys[i / NumDataSets]}, {set}), settings);
      ASSERT_FALSE(alone.failed) << what << " curve " << i;
      ASSERT_EQ(curve.points.size(), alone.curves[0].points.size());
      for (std::size_t p = 0; p < curve.points.size(); ++p) {
        const PlotPoint &a = curve.points[p], &b = alone.curves[0].points[p];
        EXPECT_TRUE(a.kind == b.kind && (a.kind != PointKind::Value || (a.x == b.x && a.y == b.y)))
            << what << " curve " << i << " point " << p;
      }
    }
  }
}

TEST_F(ChartPlanTest, ALosslessTwoPortDrawsEveryCurveWithGapsForItsMatch) {
  // A series reactance swept across the grid: K = 1 and B1 = 0 but for
  // rounding at every point, so no match exists anywhere, and the rounding
  // must neither end the plot nor cost the curves after the match.
  constexpr int kPoints = 400;
  Prepare(kPoints, kStable);
  for (int p = 0; p <= kPoints; ++p) {
    const Complex z(0.0, (p % 2 ? -1.0 : 1.0) * 0.025 * (p + 1));
    const Complex a = z / (z + 2.0), b = 2.0 / (z + 2.0);
    SetS(1, p, SMatrix2{a, b, b, a});
  }
  for (bool smith : {true, false}) {
    DisplayRun run = Run({"1key S11", "2key SGamma ms", "2key SGamma ml", "2key S22"}, {1});
    const ChartPlan plan = smith ? Applied(PlanSmith(run, settings)) : Applied(PlanPolar(run, settings));
    EXPECT_FALSE(plan.failed) << plan.errorText;
    EXPECT_EQ(status.ErrorFlag, kFlagFalse);
    ASSERT_EQ(plan.curves.size(), 4u);
    for (int c : {0, 3})
      for (const PlotPoint& pt : plan.curves[c].points) EXPECT_EQ(pt.kind, PointKind::Value);
    for (int c : {1, 2})
      for (const PlotPoint& pt : plan.curves[c].points) EXPECT_NE(pt.kind, PointKind::Value);
  }
}

TEST_F(ChartPlanTest, ANearUnilateralDeviceTakesTheMatchItsInfiniteKGives) {
  // An isolating amplifier whose |S12·S21| falls from 1e-30 to below the
  // double range across the grid: K leaves the single range at about 1e-39.
  // The match stays the exact one, close to S11* and S22*, at every point,
  // and every curve after it is drawn.
  const double loops[] = {1e-30, 3e-40, 1e-45, 1e-120, 1e-300, 0.0};
  constexpr int kPoints = 6;
  Prepare(kPoints, kStable);
  std::vector<SMatrix2> shown;
  for (int p = 0; p <= kPoints; ++p) {
    const double loop = loops[std::min(p, kPoints - 1)];
    // The last point's S12 is the least double, whose product with S21 is 0.
    const Complex s12 = loop > 0.0 ? Polar(loop / 3.0, 20) : Complex(0.0, 5e-324);
    shown.push_back(SMatrix2{Polar(0.6, -70), s12, Polar(loop > 0.0 ? 3.0 : 0.4, 75), Polar(0.5, -23)});
    SetS(1, p, shown.back());
  }
  ASSERT_EQ(std::abs(shown[kPoints - 1].s12 * shown[kPoints - 1].s21), 0.0);
  for (bool smith : {true, false}) {
    DisplayRun run = Run({"2key SGamma ms", "2key SGamma ml", "1key S11"}, {1});
    const ChartPlan plan = smith ? Applied(PlanSmith(run, settings)) : Applied(PlanPolar(run, settings));
    EXPECT_FALSE(plan.failed) << plan.errorText;
    EXPECT_EQ(status.ErrorFlag, kFlagFalse);
    ASSERT_EQ(plan.curves.size(), 3u);
    for (int p = 0; p < kPoints; ++p) {
      const Reflection ms = GammaMs(shown[p]), ml = GammaMl(shown[p]);
      ASSERT_EQ(ms.kind, PointKind::Value) << p;
      ASSERT_EQ(ml.kind, PointKind::Value) << p;
      EXPECT_LT(std::abs(ms.gamma - std::conj(shown[p].s11)), 1e-12) << p;
      EXPECT_LT(std::abs(ml.gamma - std::conj(shown[p].s22)), 1e-12) << p;
      for (int c = 0; c < 3; ++c) EXPECT_EQ(plan.curves[c].points[p].kind, PointKind::Value) << c << " " << p;
    }
  }
  // Where |S11| exceeds 1 a unilateral device is potentially unstable: K
  // tends to -infinity and the match is a gap.
  EXPECT_EQ(GammaMs(SMatrix2{1.2, 1e-45, 3.0, 0.5}).kind, PointKind::Empty);
  EXPECT_EQ(TermsOf(SMatrix2{1.2, 1e-45, 3.0, 0.5}).k, -std::numeric_limits<float>::infinity());
}

TEST_F(ChartPlanTest, ReferenceImpedanceOfTheShownData) {
  Prepare(2, kStable);
  slots.DataSets[2].RefZ = 75.0f;
  DisplayRun run = Run({"1key S11"}, {2, 4});
  EXPECT_DOUBLE_EQ(Applied(PlanSmith(run, settings)).z0Ohm, 75.0);
}

TEST(SmithReadoutTexts, KnownCursorPositions) {
  rafton::DecimalSep = ".";
  struct Case {
    double r, x, z0;
    const char* gamma;
    const char* zn;
    const char* yn;
  };
  const Case cases[] = {
      {1, 0, 50, "G = 0.   \xC3\x90 0.\xC2\xB0", "Zn = 1.   0.", "Yn = 0.02   0."},
      {2, 0, 50, "G = 0.333   \xC3\x90 0.\xC2\xB0", "Zn = 2.   0.", "Yn = 0.01   0."},
      {0, 1, 50, "G = 1.   \xC3\x90 90.\xC2\xB0", "Zn = 0.   1.", "Yn = 0.   -0.02"},
      {1, 0, 75, "G = 0.   \xC3\x90 0.\xC2\xB0", "Zn = 1.   0.", "Yn = 0.01333   0."},
      {0.5, -0.5, 50, "G = 0.447   \xC3\x90 -116.6\xC2\xB0", "Zn = 0.5   -0.5", "Yn = 0.02   0.02"},
  };
  for (const Case& c : cases) {
    const ReadoutTexts t = SmithReadout(c.r, c.x, c.z0, ".");
    EXPECT_TRUE(t.inside);
    EXPECT_EQ(t.gamma, c.gamma);
    EXPECT_EQ(t.zn, c.zn);
    EXPECT_EQ(t.yn, c.yn);
  }
  for (const ReadoutTexts& t : {SmithReadout(-0.2, 0.3, 50, "."), SmithReadout(std::nan(""), 0, 50, ".")}) {
    EXPECT_FALSE(t.inside);
    EXPECT_EQ(t.gamma, "G = ");
    EXPECT_EQ(t.zn, "Zn = ");
    EXPECT_EQ(t.yn, "Yn = ");
  }
  // The short circuit has no finite admittance; the open circuit no impedance.
  EXPECT_EQ(SmithReadout(0, 0, 50, ".").yn, "Yn = ");
  const ReadoutTexts open = SmithReadout(std::numeric_limits<double>::infinity(), 0, 50, ".");
  EXPECT_TRUE(open.inside);
  EXPECT_EQ(open.zn, "Zn = ");
  EXPECT_EQ(open.gamma, "G = 1.   \xC3\x90 0.\xC2\xB0");
}

}  // namespace

namespace {

// Every point of a plan is the careful form's, bit for bit: on random
// networks (with points on the real axis, at the origin and by the open
// circuit among them), the Smith chart's impedances are the complex
// division's and the polar chart's angles atan2's, for the parameters, their
// conjugates (which share a turn) and the reflections worked per point.
TEST_F(ChartPlanTest, PlanPointsAreTheCarefulFormsToTheLastBit) {
  const int points = 4000;
  Prepare(points, kStable);
  std::mt19937_64 random(8105);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const auto any = [&](int p) -> Complex {
    switch (p % 13) {
      case 0: return {unit(random), 0.0};
      case 1: return {0.0, 0.0};
      case 2: return {1.0 - 1e-9 * std::fabs(unit(random)), 1e-12 * unit(random)};
      case 3: return {-0.5, p % 2 == 0 ? 1e-300 : -0.0};
      // So close above or below the negative real axis that its angle or
      // its conjugate's reaches -180 degrees, where the careful one turns.
      case 4: return {-1.0 + 1e-3 * unit(random), 1e-17 * unit(random)};
      // Lossless: a resistance whose quotient cancels to a signed 0, which
      // the conjugate's does not share.
      case 5: return {0.6, p % 2 == 0 ? 0.8 : -0.8};
      default: return {unit(random), unit(random)};
    }
  };
  for (int n = 1; n <= NumDataSets; ++n) {
    for (int p = 0; p <= points; ++p) SetS(n, p, SMatrix2{any(p), 0.1 * any(p + 5), 2.0 * any(p + 5), any(p + 7)});
    GiveNoise(n, Complex(0.3, -0.2));
    for (int p = 0; p <= points; ++p) grid.GridGammaOpt[n][p] = CplxNum{0.5 * unit(random), 0.5 * unit(random)};
  }
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const std::vector<std::string> keys = {"1key S11", "1key S11*", "2key S22", "2key S22*", "2key SnGamma Opt"};
  // Then S11 and S22* each without its mirror, which no other curve shares.
  for (const auto& [smith, lone] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
    std::vector<std::string> shown = lone ? std::vector<std::string>{"1key S11", "2key S22*"} : keys;
    if (!smith && !lone) {
      shown.push_back("2key S21");
      shown.push_back("2key S12");
    }
    const std::size_t sharedBefore = smith_points_testing::SharedMirrorPoints();
    const ChartPlan plan = smith ? PlanSmith(Run(shown, {1, 2, 3, 4, 5, 6}), settings)
                                 : PlanPolar(Run(shown, {1, 2, 3, 4, 5, 6}), settings);
    ASSERT_FALSE(plan.failed) << plan.errorText;
    // Both plans take most points of S11, S22 and their conjugates from the
    // set's mirror point (the others on the axes, near 180 degrees, at a
    // rounding too close to call or by the open circuit).
    const std::size_t shared = smith_points_testing::SharedMirrorPoints() - sharedBefore;
    if (lone)
      EXPECT_EQ(shared, 0u) << (smith ? "Smith" : "polar");
    else
      EXPECT_GT(shared, static_cast<std::size_t>(4 * NumDataSets * points / 2)) << (smith ? "Smith" : "polar");
    ASSERT_EQ(plan.curves.size(), shown.size() * NumDataSets);
    for (std::size_t c = 0; c < plan.curves.size(); ++c) {
      const std::string& key = shown[c / NumDataSets];
      const int n = plan.curves[c].dataSet;
      const std::optional<Network> net = NetworkFromGrid(slots, grid, n);
      ASSERT_TRUE(net);
      for (int p = 0; p < points; ++p) {
        const SMatrix2 s = net->s[static_cast<std::size_t>(p)];
        const CplxNum o = grid.GridGammaOpt[n][p];
        const Complex g = key == "1key S11"    ? s.s11
                          : key == "1key S11*" ? std::conj(s.s11)
                          : key == "2key S22"  ? s.s22
                          : key == "2key S22*" ? std::conj(s.s22)
                          : key == "2key S21"  ? s.s21
                          : key == "2key S12"  ? s.s12
                                               : Complex(o.Re, o.Im);
        const PlotPoint& pt = plan.curves[c].points[static_cast<std::size_t>(p)];
        ASSERT_EQ(pt.kind, PointKind::Value);
        float x = 0.0f, y = 0.0f;
        if (smith) {
          if (g == Complex(1.0, 0.0)) {
            x = std::numeric_limits<float>::infinity();
          } else {
            const Complex z = (1.0 + g) / (1.0 - g);
            x = static_cast<float>(z.real());
            y = static_cast<float>(z.imag());
          }
        } else {
          double angle = std::atan2(g.imag(), g.real()) * 180.0 / 3.14159265358979;
          if (angle <= -180.0) angle += 360.0;
          if (g == Complex(0.0, 0.0)) angle = 0.0;
          x = static_cast<float>(angle);
          y = static_cast<float>(std::abs(g));
        }
        ASSERT_TRUE(same(pt.x, x) && same(pt.y, y))
            << (smith ? "Smith " : "polar ") << key << " set " << n << " point " << p << ": " << g;
      }
    }
  }
}

}  // namespace

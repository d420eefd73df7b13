#include "sparam/smith_circles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <complex>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "sparam/derived_params.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"
#include "support/lossless_ladder.h"
#include "support/sparam_transistors.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// The textbook gains and reflections, written out directly.
Complex GammaIn(const SMatrix2& s, Complex gl) { return s.s11 + s.s12 * s.s21 * gl / (1.0 - s.s22 * gl); }
Complex GammaOut(const SMatrix2& s, Complex gs) { return s.s22 + s.s12 * s.s21 * gs / (1.0 - s.s11 * gs); }
double AvailableGain(const SMatrix2& s, Complex gs) {
  return std::norm(s.s21) * (1 - std::norm(gs)) / (std::norm(1.0 - s.s11 * gs) * (1 - std::norm(GammaOut(s, gs))));
}
double PowerGain(const SMatrix2& s, Complex gl) {
  return std::norm(s.s21) * (1 - std::norm(gl)) / ((1 - std::norm(GammaIn(s, gl))) * std::norm(1.0 - s.s22 * gl));
}
double GainDb(double x) { return 10 * std::log10(x); }
// The gain and stability circles the chart is built on; the case has them.
two_port::Port PortOfPlane(bool input) { return input ? two_port::Port::In : two_port::Port::Out; }
Circle CircleOfResult(const two_port::CircleResult& r) {
  EXPECT_TRUE(r.circle);
  return r.circle.value_or(Circle{});
}
Circle GainCircleAt(const SMatrix2& s, bool input, double levelDb) {
  return CircleOfResult(two_port::GainCircleDb(s, PortOfPlane(input), levelDb));
}
Circle StabilityCircleIn(const SMatrix2& s, bool input) {
  return CircleOfResult(two_port::StabilityCircle(s, PortOfPlane(input)));
}
std::vector<Complex> OnCircle(const Circle& c) {
  std::vector<Complex> v;
  for (int a = 0; a < 360; a += 45) v.push_back(c.centre + std::polar(c.radius, a * kDeg));
  return v;
}

TEST(GainCircles, EveryPointOfACircleHasItsGain) {
  struct Case {
    const SMatrix2* s;
    double belowTopDb;
  };
  for (const Case& c : {Case{&kStable, 1.0}, Case{&kStable, 3.0}, Case{&kUnstable, 1.0}, Case{&kUnstable, 4.0}}) {
    const SMatrix2& s = *c.s;
    const bool stable = TermsOf(s).k > 1.0f;
    const double top = stable ? MaxAvailableGainDb(s) : MaxStableGainDb(s);
    const double level = top - c.belowTopDb;
    for (bool input : {true, false}) {
      const Circle circle = GainCircleAt(s, input, level);
      EXPECT_GT(circle.radius, 0.0);
      for (const Complex& g : OnCircle(circle)) {
        const double gain = input ? AvailableGain(s, g) : PowerGain(s, g);
        EXPECT_NEAR(GainDb(gain), level, 1e-9) << input << " " << level;
      }
    }
  }
  // The textbook MAG of the stable device and its circle of radius 0 at the
  // simultaneous match.
  const StabilityTerms t = TermsOf(kStable);
  const double k = t.k;
  EXPECT_NEAR(MaxAvailableGainDb(kStable), GainDb(std::abs(kStable.s21 / kStable.s12) * (k - std::sqrt(k * k - 1))), 1e-5);
  EXPECT_NEAR(MaxStableGainDb(kUnstable), GainDb(3.122 / 0.020), 1e-12);
  for (bool input : {true, false}) {
    const Circle peak = GainCircleAt(kStable, input, MaxAvailableGainDb(kStable));
    EXPECT_LT(peak.radius, 1e-6);
    const Complex match = input ? GammaMs(kStable).gamma : GammaMl(kStable).gamma;
    EXPECT_LT(std::abs(peak.centre - match), 1e-6);
  }
  // A level the device cannot reach has no circle.
  EXPECT_EQ(two_port::GainCircleDb(kStable, two_port::Port::In, MaxAvailableGainDb(kStable) + 1.0).reason,
            two_port::NoCircle::Unreachable);
}

TEST(StabilityCircles, BoundTheReflectionsWhereTheOtherPortReflectsFully) {
  for (const SMatrix2& s : {kStable, kUnstable}) {
    for (const Complex& g : OnCircle(StabilityCircleIn(s, true))) EXPECT_NEAR(std::abs(GammaOut(s, g)), 1.0, 1e-9);
    for (const Complex& g : OnCircle(StabilityCircleIn(s, false))) EXPECT_NEAR(std::abs(GammaIn(s, g)), 1.0, 1e-9);
  }
  // |S11| = |Delta|: the input circle is a straight line.
  const two_port::CircleResult line = two_port::StabilityCircle(SMatrix2{0.5, 1.0, 0.5, 0.0}, two_port::Port::In);
  EXPECT_FALSE(line.circle);
  EXPECT_EQ(line.reason, two_port::NoCircle::AtInfinity);
}

TEST(StabilityCircles, WholeChartStableUnstableOrSplit) {
  struct Case {
    const char* what;
    SMatrix2 s;
    StabilityRegion in, out;
  };
  const Case cases[] = {
      {"unconditionally stable", kStable, StabilityRegion::WholeChartStable, StabilityRegion::WholeChartStable},
      {"potentially unstable", kUnstable, StabilityRegion::CircleOnChart, StabilityRegion::CircleOnChart},
      // A negative D: the input circle (centre 1.28, radius 2.05) crosses the
      // chart; |centre| + radius would call it outside.
      {"negative D", {-0.1, 0.3, 2.0, -0.5}, StabilityRegion::CircleOnChart, StabilityRegion::CircleOnChart},
      // |S22| = 1.2: the input circle misses the chart, whose centre gives
      // |Gout| = 1.2, so no source is stable.
      {"|S22| above 1", {0.5, 0.01, 1.0, 1.2}, StabilityRegion::WholeChartUnstable, StabilityRegion::CircleOnChart},
      // A circle around the whole chart, with the centre stable and unstable.
      {"around, stable", {0.1, 0.5, 1.1, 0.2}, StabilityRegion::WholeChartStable, StabilityRegion::WholeChartStable},
      {"around, unstable", {0.1, 0.1, 1.0, 1.5}, StabilityRegion::WholeChartUnstable, StabilityRegion::CircleOnChart},
  };
  for (const Case& c : cases) {
    const Circle in = StabilityCircleIn(c.s, true), out = StabilityCircleIn(c.s, false);
    EXPECT_EQ(RegionOf(in, std::abs(c.s.s22)), c.in) << c.what;
    EXPECT_EQ(RegionOf(out, std::abs(c.s.s11)), c.out) << c.what;
  }
  // The worked input circle of the negative-D case.
  const SMatrix2 s{-0.1, 0.3, 2.0, -0.5};
  const Circle in = StabilityCircleIn(s, true);
  EXPECT_NEAR(in.centre.real(), 0.375 / 0.2925, 1e-12);
  EXPECT_NEAR(in.radius, 0.6 / 0.2925, 1e-12);
  EXPECT_LT(TermsOf(s).k, 1.0f);
}

TEST(NoiseCircles, EveryPointOfACircleHasItsNoiseFigure) {
  const NoisePoint noise{1.0, Polar(0.6, -170), 0.2};
  for (double nf : {1.5, 2.0, 3.5}) {
    const Circle c = NoiseCircle(noise, nf);
    const double fmin = std::pow(10.0, 0.1), f = std::pow(10.0, nf / 10);
    for (const Complex& g : OnCircle(c)) {
      const double fg =
          fmin + 4 * noise.rn * std::norm(g - noise.gammaOpt) / ((1 - std::norm(g)) * std::norm(1.0 + noise.gammaOpt));
      EXPECT_NEAR(fg, f, 1e-12) << nf;
    }
  }
  // At NFmin the circle is the optimum itself; with Gopt = 0 the circles are
  // centred with radius sqrt(N / (1 + N)).
  const Circle at = NoiseCircle(noise, 1.0);
  EXPECT_EQ(at.radius, 0.0);
  EXPECT_LT(std::abs(at.centre - noise.gammaOpt), 1e-15);
  const Circle centred = NoiseCircle(NoisePoint{1.0, 0.0, 0.25}, 2.0);
  const double n = (std::pow(10.0, 0.2) - std::pow(10.0, 0.1)) / (4 * 0.25);
  EXPECT_NEAR(centred.radius, std::sqrt(n / (1 + n)), 1e-12);
  EXPECT_EQ(centred.centre, Complex(0.0, 0.0));
  EXPECT_THROW(NoiseCircle(NoisePoint{1.0, 0.3, 0.0}, 2.0), RuntimeFailure);
  EXPECT_THROW(NoiseCircle(noise, 0.5), RuntimeFailure);
}

TEST(CircleCounts, LimitedToTheToolBarsRange) {
  EXPECT_EQ(LimitedCircleCount(0), 1);
  EXPECT_EQ(LimitedCircleCount(-40000), 1);
  EXPECT_EQ(LimitedCircleCount(3), 3);
  EXPECT_EQ(LimitedCircleCount(70000), 5);
}

// Six two-port slots on a one-point grid with S = s unless set otherwise.
class CirclesPlanTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    grid.Grid.GridLast = 2;
    grid.Grid.SingleFreqGrid = kFlagTrue;
    grid.Grid.GridFreq = CheckedArray<double>(std::vector<double>(3, 4000.0));
    for (int n = 1; n <= NumDataSets; ++n) {
      SnpDataSet& set = slots.DataSets[n];
      set.Loaded = set.ReadDone = kFlagTrue;
      set.NumPorts = 2;
      set.RefZ = 50.0f;
      grid.GridS[n] = SParamTable(3, 2);
      SetS(n, kStable);
      settings.dataSetColor[n] = 100 * n;
    }
  }
  void SetS(int n, const SMatrix2& s) {
    const Complex v[2][2] = {{s.s11, s.s12}, {s.s21, s.s22}};
    for (int p = 0; p < 3; ++p)
      for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) grid.GridS[n](p, i, j) = CplxNum{v[i - 1][j - 1].real(), v[i - 1][j - 1].imag()};
  }
  void GiveNoise(int n, float nfMin, const Complex& gopt, float rn) {
    slots.DataSets[n].HasNoise = kFlagTrue;
    grid.GridNoise[n].NFmin = CheckedArray<float>(std::vector<float>(3, nfMin));
    grid.GridNoise[n].Rn = CheckedArray<float>(std::vector<float>(3, rn));
    grid.GridGammaOpt[n] = CheckedArray<CplxNum>(std::vector<CplxNum>(3, CplxNum{gopt.real(), gopt.imag()}));
  }
  CirclesPlan Plan(std::vector<std::string> keys, std::vector<int> checked) {
    DisplayRun run;
    run.NumParams = static_cast<int>(keys.size());
    keys.push_back("");
    run.ParamKeys = keys;
    for (int n : checked) run.Checked[n] = true;
    run.NumChecked = static_cast<int>(checked.size());
    run.NumCurves = static_cast<std::int16_t>(run.NumChecked * run.NumParams);
    run.Slots = &slots;
    run.Grid = &grid;
    CirclesPlan plan = PlanSmithCircles(run, settings);
    ApplyDisplayOutcome(plan.outcome, slots, grid, status, lastError);
    return plan;
  }
  // The drawn circle of a curve, read back from its chart points.
  static Complex GammaOfPoint(const PlotPoint& p) {
    const Complex z(p.x, p.y);
    return (z - 1.0) / (z + 1.0);
  }
  static int Drawn(const CirclesPlan& plan) {
    int n = 0;
    for (const PlotCurve& c : plan.curves)
      if (!c.points.empty() && c.points[0].kind == PointKind::Value) ++n;
    return n;
  }

  SnpSlots slots;
  AnalysisGridData grid;
  AnalyserStatus status;
  std::string lastError = "old";
  CircleSettings settings;
};

TEST_F(CirclesPlanTest, GainCirclesBelowTheMaximumWithTheirLabels) {
  SetS(3, kUnstable);
  const CirclesPlan plan = Plan({kGainCirclesInKey, kGainCirclesOutKey}, {1, 3});
  EXPECT_EQ(grid.Grid.GridLast, 1);
  EXPECT_EQ(plan.numCurves, (2 * 2) * (3 + 3));
  EXPECT_EQ(plan.pointsPerCurve, 181);
  EXPECT_EQ(plan.subtitle, kCirclesSubtitle);
  ASSERT_EQ(plan.curves.size(), 12u);
  // Input circles of set 1, then of set 3, then the output circles.
  const int sets[] = {1, 1, 1, 3, 3, 3, 1, 1, 1, 3, 3, 3};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(plan.curves[c].dataSet, sets[c]);
    EXPECT_EQ(plan.curves[c].color, 100 * sets[c]);
    EXPECT_EQ(plan.curves[c].lineType, c < 6 ? 0 : 6);
    ASSERT_EQ(plan.curves[c].points.size(), 181u);
  }
  // Curve 4: the second input circle of set 3, MSG - 2 dB; its points
  // lie on the textbook circle, and the curve closes.
  const double msg = MaxStableGainDb(kUnstable);
  const Circle want = GainCircleAt(kUnstable, true, msg - 2.0);
  for (const PlotPoint& p : plan.curves[4].points)
    EXPECT_NEAR(std::abs(GammaOfPoint(p) - want.centre), want.radius, 1e-5);
  EXPECT_FLOAT_EQ(plan.curves[4].points.front().x, plan.curves[4].points.back().x);
  EXPECT_FLOAT_EQ(plan.curves[4].points.front().y, plan.curves[4].points.back().y);

  ASSERT_EQ(plan.annotations.size(), 4u);
  const double mag = MaxAvailableGainDb(kStable);
  EXPECT_EQ(plan.annotations[0].text, "MAG 1= " + FormatValue(mag, "##0.00", "."));
  EXPECT_EQ(plan.annotations[1].text, "MSG 3= " + FormatValue(msg, "##0.00", "."));
  EXPECT_EQ(plan.annotations[2].text, plan.annotations[0].text);
  EXPECT_EQ(plan.annotations[0].kind, 13);
  EXPECT_FALSE(plan.annotations[1].kind);
  EXPECT_EQ(plan.annotations[2].kind, 14);
  EXPECT_EQ(plan.annotations[1].color, 300);
  // MAG stands at the simultaneous match, MSG at the centre of its circle.
  const Complex ms = GammaMs(kStable).gamma;
  const Complex zms = (1.0 + ms) / (1.0 - ms);
  EXPECT_NEAR(plan.annotations[0].position->first, zms.real(), 1e-12);
  EXPECT_NEAR(plan.annotations[0].position->second, zms.imag(), 1e-12);
  const Complex c = GainCircleAt(kUnstable, true, msg).centre;
  EXPECT_NEAR(plan.annotations[1].position->first, ((1.0 + c) / (1.0 - c)).real(), 1e-9);
  EXPECT_FALSE(status.ErrorFlag);
}

TEST_F(CirclesPlanTest, GainCasesWithoutAMaximumDrawNothingAndSayWhy) {
  // Set 1: K > 1 with B1 < 0; set 2: K < 1 with B1 < 0; set 3: no forward
  // gain. None has a maximum gain, and each says that its circles are not
  // defined, as every family does for such a frequency.
  SetS(1, SMatrix2{0.0, 2.0, 2.0, 0.0});
  SetS(2, SMatrix2{0.0, 1.2, 1.0, 0.9});
  SetS(3, SMatrix2{0.5, 0.1, 0.0, 0.5});
  ASSERT_GT(TermsOf(SMatrix2{0.0, 2.0, 2.0, 0.0}).k, 1.0f);
  ASSERT_LE(TermsOf(SMatrix2{0.0, 1.2, 1.0, 0.9}).k, 1.0f);
  ASSERT_LT(TermsOf(SMatrix2{0.0, 1.2, 1.0, 0.9}).b1, 0.0f);
  const CirclesPlan plan = Plan({kGainCirclesInKey}, {1, 2, 3, 4});
  EXPECT_EQ(Drawn(plan), 3);  // set 4's circles only, from the first subset
  EXPECT_EQ(plan.curves[0].dataSet, 4);
  ASSERT_EQ(plan.annotations.size(), 4u);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(plan.annotations[n].text, kCirclesNotDefined) << n;
    EXPECT_EQ(plan.annotations[n].position, std::make_pair(0.0, 0.0)) << n;
    EXPECT_EQ(plan.annotations[n].color, 100 * (n + 1)) << n;
  }
  EXPECT_EQ(plan.annotations[2].text, kCirclesNotDefined);
  EXPECT_EQ(plan.annotations[2].position, std::make_pair(0.0, 0.0));
  EXPECT_EQ(plan.annotations[2].color, 300);
  EXPECT_EQ(plan.annotations[3].text.substr(0, 6), "MAG 4=");
  EXPECT_FALSE(status.ErrorFlag);
}

TEST_F(CirclesPlanTest, CountsAndStepsOfTheCircles) {
  settings.numGainCircles = 12;  // more than the tool bar offers
  settings.gainCircleStep = 0.0f;
  const CirclesPlan plan = Plan({kGainCirclesOutKey, "not a circle key"}, {2});
  EXPECT_EQ(plan.numCurves, 2 * 5);
  ASSERT_EQ(Drawn(plan), 5);
  // Step 0: every circle is the point of the maximum itself.
  const Complex ml = GammaMl(kStable).gamma;
  for (const PlotCurve& c : plan.curves) EXPECT_LT(std::abs(GammaOfPoint(c.points[90]) - ml), 1e-5);
  EXPECT_FALSE(status.ErrorFlag);
}

TEST_F(CirclesPlanTest, StabilityCirclesCautionsAndMessages) {
  // 1 stable at both ports, 2 and 3 (the negative-D device) split at
  // both, 4 with the whole source plane unstable.
  SetS(2, kUnstable);
  SetS(3, SMatrix2{-0.1, 0.3, 2.0, -0.5});
  SetS(4, SMatrix2{0.5, 0.01, 1.0, 1.2});
  const CirclesPlan plan = Plan({kStabilityCircleInKey, kStabilityCircleOutKey}, {1, 2, 3, 4});
  EXPECT_EQ(plan.numCurves, 8 * 2);
  EXPECT_EQ(plan.subtitle, kCirclesSubtitle);
  EXPECT_EQ(status.CautionFlag, kFlagTrue);
  EXPECT_EQ(status.CautionText,
            "Data sets unconditionally stable:    1 : Input  ,  1 : Output  ");
  // Input circles of 2 and 3 drawn, then the output circles of 2, 3 and 4.
  ASSERT_EQ(plan.curves.size(), 8u);
  const int drawnSets[] = {0, 2, 3, 0, 0, 2, 3, 4};
  for (int c = 0; c < 8; ++c) {
    const bool drawn = plan.curves[c].points[0].kind == PointKind::Value;
    EXPECT_EQ(drawn, drawnSets[c] != 0) << c;
    if (drawn) {
      EXPECT_EQ(plan.curves[c].dataSet, drawnSets[c]);
    }
    EXPECT_EQ(plan.curves[c].lineType, c < 4 ? 0 : 6);
  }
  const Circle in2 = StabilityCircleIn(kUnstable, true);
  for (const PlotPoint& p : plan.curves[1].points) {
    EXPECT_NEAR(std::abs(GammaOfPoint(p) - in2.centre), in2.radius, 1e-5);
  }
  ASSERT_EQ(plan.annotations.size(), 6u);
  const char* texts[] = {"Input Stable",  "Input Stable",  kCirclesOutOfBounds,
                         "Output Stable", "Output Stable", "Output Stable"};
  const double ys[] = {0.15, 0.25, 0.0, -0.25, -0.35, -0.45};
  const long colours[] = {200, 300, 400, 200, 300, 400};
  for (int a = 0; a < 6; ++a) {
    EXPECT_EQ(plan.annotations[a].text, texts[a]);
    EXPECT_NEAR(plan.annotations[a].position->second, ys[a], 1e-12);
    EXPECT_EQ(plan.annotations[a].color, colours[a]);
  }
  EXPECT_FALSE(status.ErrorFlag);
}

TEST_F(CirclesPlanTest, OutputCautionAloneStartsWithItsOwnHead) {
  SetS(1, kUnstable);
  Plan({kStabilityCircleOutKey}, {1, 2});
  EXPECT_EQ(status.CautionText, "Data sets unconditionally stable:   2 : Output  ");
}

TEST_F(CirclesPlanTest, NoiseCirclesWithTheMinimumAtTheOptimum) {
  GiveNoise(1, 1.0f, Complex(0.5, 0.2), 0.2f);
  GiveNoise(2, 0.8f, Complex(0.0, 0.0), 0.3f);
  settings.noiseCircleStep = 0.5f;
  const CirclesPlan plan = Plan({kNoiseCirclesKey}, {1, 2});
  EXPECT_EQ(plan.subtitle, "  ");
  ASSERT_EQ(Drawn(plan), 6);
  const NoisePoint noise{1.0, Complex(0.5, 0.2), 0.2f};
  const double levels[] = {1.5, 2.0, 2.5};
  for (int c = 0; c < 3; ++c) {
    const Circle want = NoiseCircle(noise, levels[c]);
    for (const PlotPoint& p : plan.curves[c].points)
      EXPECT_NEAR(std::abs(GammaOfPoint(p) - want.centre), want.radius, 1e-5);
  }
  ASSERT_EQ(plan.annotations.size(), 2u);
  EXPECT_EQ(plan.annotations[0].text, "NFmin 1= 1.00");
  EXPECT_EQ(plan.annotations[1].text, "NFmin 2= 0.80");
  EXPECT_EQ(plan.annotations[0].kind, 17);
  const Complex z = (1.0 + Complex(0.5, 0.2)) / (1.0 - Complex(0.5, 0.2));
  EXPECT_NEAR(plan.annotations[0].position->first, z.real(), 1e-7);
  EXPECT_EQ(plan.annotations[1].position, std::make_pair(1.0, 0.0));
  EXPECT_EQ(plan.annotations[1].color, 200);
}

TEST_F(CirclesPlanTest, AFailedCircleIsSkippedAndTheRestDraws) {
  // Set 1 has no noise data; set 2 has rn = 0; the stability circles of
  // both still draw and the failure is the red error text.
  GiveNoise(2, 1.0f, Complex(0.3, 0.1), 0.0f);
  SetS(1, kUnstable);
  SetS(2, kUnstable);
  const CirclesPlan plan = Plan({kStabilityCircleInKey, kNoiseCirclesKey}, {1, 2});
  EXPECT_TRUE(plan.failed);
  EXPECT_EQ(status.ErrorFlag, kFlagTrue);
  EXPECT_EQ(status.ErrorText, "Error SP06 -11  Division by zero");
  EXPECT_EQ(Drawn(plan), 2);
  ASSERT_EQ(plan.annotations.size(), 3u);
  EXPECT_EQ(plan.annotations[2].text, "NFmin 2= 1.00");

  const CirclesPlan noNoise = Plan({kNoiseCirclesKey}, {1});
  EXPECT_EQ(status.ErrorText, "Error SP06 -9  Subscript out of range");
  EXPECT_EQ(Drawn(noNoise), 0);
  EXPECT_TRUE(noNoise.annotations.empty());
}

// Networks at the edges of single precision: a 0.001 dB pad and a line
// with 1e-4 Np of loss (K above 1 by less than single precision shows), a
// lossless line (K = 1 and B1 = 0 but for rounding), and two near-unilateral
// devices (K beyond the single range; the second's stability circles beyond
// the double range).
class CirclesAtTheEdgesTest : public CirclesPlanTest {
 protected:
  void SetUp() override {
    CirclesPlanTest::SetUp();
    SetS(1, kPad);
    SetS(2, kLossyLine);
    SetS(3, kLosslessLine);
    SetS(4, kNearUnilateral);
    SetS(5, kIdealAmplifier);
  }
  static constexpr double kPadLoss = 0.9998848773724686;  // 0.001 dB
  const SMatrix2 kPad{0.0, kPadLoss, kPadLoss, 0.0};
  const SMatrix2 kLossyLine{{0.7004938866972278, 0.09249578038510686}, {0.09263515637874392, -0.7014476594483318},
                            {0.09263515637874394, -0.7014476594483319}, {0.7004938866972276, 0.09249578038510685}};
  const SMatrix2 kLosslessLine{{0.5146719856501019, 0.20956130028476738}, {0.31352419152720534, -0.769999603855191},
                               {0.31352419152720534, -0.769999603855191}, {0.5146719856501019, 0.20956130028476738}};
  const SMatrix2 kNearUnilateral{Polar(0.6, -70), Polar(1e-40, 17), Polar(3.0, 75), Polar(0.5, -23)};
  const SMatrix2 kIdealAmplifier{0.0, 1e-301, 10.0, 0.0};
};

TEST_F(CirclesAtTheEdgesTest, GainCirclesAndLabelsWithoutAFailure) {
  const std::vector<int> sets{1, 2, 3, 4, 5};
  for (float step : {1.0f, 0.0f}) {
    settings.gainCircleStep = step;
    for (bool input : {true, false}) {
      const CirclesPlan plan = Plan({input ? kGainCirclesInKey : kGainCirclesOutKey}, sets);
      EXPECT_FALSE(plan.failed) << plan.errorText;
      EXPECT_EQ(status.ErrorFlag, kFlagFalse);
      ASSERT_EQ(plan.annotations.size(), 5u);
      // The pad and the lossy line are unconditionally stable though single
      // precision shows K as 1: MAG at their match (the pad's at the chart's
      // centre). The lossless line has no circles, and says why.
      EXPECT_EQ(plan.annotations[0].text, "MAG 1= " + FormatValue(MaxAvailableGainDb(kPad), "##0.00", "."));
      EXPECT_EQ(plan.annotations[0].position, std::make_pair(1.0, 0.0));
      EXPECT_EQ(plan.annotations[1].text, "MAG 2= " + FormatValue(MaxAvailableGainDb(kLossyLine), "##0.00", "."));
      const Complex match = *two_port::SimultaneousMatch(kLossyLine, input ? two_port::Port::In : two_port::Port::Out);
      const Complex z = (1.0 + match) / (1.0 - match);
      EXPECT_NEAR(plan.annotations[1].position->first, z.real(), 1e-12);
      EXPECT_NEAR(plan.annotations[1].position->second, z.imag(), 1e-12);
      EXPECT_EQ(plan.annotations[2].position, std::make_pair(0.0, 0.0));
      EXPECT_EQ(plan.annotations[2].text, kGainCirclesUndecided);
      // The near-unilateral devices are unconditionally stable, with MAG at
      // S11* (S22*): the ideal amplifier's 20 dB at the chart's centre.
      const Complex conj = std::conj(input ? kNearUnilateral.s11 : kNearUnilateral.s22);
      const Complex zc = (1.0 + conj) / (1.0 - conj);
      EXPECT_EQ(plan.annotations[3].text, "MAG 4= " + FormatValue(MaxAvailableGainDb(kNearUnilateral), "##0.00", "."));
      EXPECT_NEAR(plan.annotations[3].position->first, zc.real(), 1e-12);
      EXPECT_NEAR(plan.annotations[3].position->second, zc.imag(), 1e-12);
      EXPECT_EQ(plan.annotations[4].text, "MAG 5= 20.00");
      EXPECT_EQ(plan.annotations[4].position, std::make_pair(1.0, 0.0));
      // Three circles under MAG for each but the lossless line, at a step of
      // 0 the match itself.
      std::vector<int> drawnSets;
      for (const PlotCurve& c : plan.curves)
        if (!c.points.empty() && c.points[0].kind == PointKind::Value) drawnSets.push_back(c.dataSet);
      EXPECT_EQ(drawnSets, (std::vector<int>{1, 1, 1, 2, 2, 2, 4, 4, 4, 5, 5, 5})) << step << " " << input;
    }
  }
}

TEST_F(CirclesAtTheEdgesTest, StabilityCirclesWithoutAFailure) {
  const CirclesPlan plan = Plan({kStabilityCircleInKey, kStabilityCircleOutKey}, {1, 2, 4, 5});
  EXPECT_FALSE(plan.failed) << plan.errorText;
  EXPECT_EQ(status.CautionText,
            "Data sets unconditionally stable:    1 : Input  ,  2 : Input  ,  4 : Input  ,  5 : Input  ,  1 : Output  "
            ",  2 : Output  ,  4 : Output  ,  5 : Output  ");
  // The lossless line's circle is the rim of the chart, drawn or listed as
  // rounding puts it, but never a failure.
  Plan({kStabilityCircleInKey, kStabilityCircleOutKey}, {3});
  EXPECT_EQ(status.ErrorFlag, kFlagFalse);
}

// Lines with 1e-6 Np of loss, worked to 50 digits from these very doubles
// (scripts/two_port_references.py): K exceeds 1 by 2e-12, less than single
// precision shows but far more than the rounding of its terms, and MAG lies
// 8.69e-6 dB below MSG. The first is the line of 7.35 Z0 and 2.172 rad, the
// others of random impedance and length.
// K - 1 and MAG in dB are the same for every one of them.
constexpr double kSlightlyLossyKMinusOne = 2.0e-12;
constexpr double kSlightlyLossyMagDb = -8.6858896e-6;
struct SlightlyLossyLine {
  const char* what;
  SMatrix2 s;
  double matchMagnitude;
};
const SlightlyLossyLine kSlightlyLossyLines[] = {
      {"line with 1e-6 Np, 7.35 Z0, 2.172 rad",
       {{0.9323426916913636, -0.17085062850846927}, {-0.057438467991565205, -0.31344414207416205},
        {-0.057438467991565205, -0.31344414207416205}, {0.9323426916913636, -0.17085062850846927}},
       0.760479041904},
      {"line with 1e-6 Np, 0.1420 Z0, 1.3199 rad",
       {{-0.9556040591153977, -0.06818197358608563}, {0.02040098495030723, -0.2859288550531627},
        {0.020400984950307222, -0.2859288550531626}, {-0.9556040591153978, -0.06818197358608565}},
       0.751313485078},
      {"line with 1e-6 Np, 1.2670 Z0, 3.9463 rad",
       {{0.12386429525751506, 0.11590978858234194}, {-0.6733694279757372, 0.7195791642682842},
        {-0.6733694279757372, 0.7195791642682842}, {0.12386429525751502, 0.1159097885823419}},
       0.117776797532},
      {"line with 1e-6 Np, 6.7739 Z0, 3.1282 rad",
       {{0.0020557037173907344, -0.04427891457197369}, {-0.9979421941393001, -0.04625603834217878},
        {-0.9979421941392999, -0.04625603834217877}, {0.0020557037173907344, -0.04427891457197369}},
       0.742728874861},
      {"line with 1e-6 Np, 0.8977 Z0, 3.8762 rad",
       {{-0.04860979487646856, -0.053504598390215395}, {-0.738215335486888, 0.6706791059079765},
        {-0.738215335486888, 0.6706791059079765}, {-0.04860979487646854, -0.053504598390215374}},
       0.0539073615531},
      {"line with 1e-6 Np, 0.1330 Z0, 5.5938 rad",
       {{-0.8770533601706223, 0.2781027581486879}, {0.1183966639739821, 0.3733862815221181},
        {0.1183966639739821, 0.3733862815221181}, {-0.8770533601706221, 0.2781027581486878}},
       0.765225066243},
      {"line with 1e-6 Np, 0.1263 Z0, 3.1701 rad",
       {{-0.012578419166564653, -0.10964251869379858}, {-0.9874149719316236, 0.11324322827238593},
        {-0.9874149719316236, 0.11324322827238593}, {-0.012578419166564651, -0.10964251869379857}},
       0.775725827799},
      {"line with 1e-6 Np, 0.4139 Z0, 6.2388 rad",
       {{-0.002784226051022614, 0.04428701878778574}, {0.9970465705081863, 0.06265955574326187},
        {0.9970465705081861, 0.06265955574326186}, {-0.002784226051022614, 0.04428701878778574}},
       0.414527194293},
      {"line with 1e-6 Np, 0.6642 Z0, 5.6806 rad",
       {{-0.138722935900889, 0.1858717298811342}, {0.7795541666789759, 0.5818082976793109},
        {0.7795541666789757, 0.5818082976793107}, {-0.138722935900889, 0.1858717298811342}},
       0.20177863239},
      {"line with 1e-6 Np, 0.1162 Z0, 4.1273 rad",
       {{-0.9514005913998776, -0.14452346137650263}, {-0.0408403877882625, 0.26885182077079084},
        {-0.0408403877882625, 0.26885182077079084}, {-0.9514005913998776, -0.14452346137650263}},
       0.791793585392},
};

TEST_F(CirclesPlanTest, TheTableTheSmithChartAndTheCircleChartAgreeOnASlightlyLossyLine) {
  for (const SlightlyLossyLine& line : kSlightlyLossyLines) {
    const std::string w = line.what;
    ASSERT_EQ(static_cast<float>(*two_port::RollettK(line.s)), 1.0f) << w;
    EXPECT_NEAR(*two_port::RollettK(line.s) - 1.0, kSlightlyLossyKMinusOne, 1e-13) << w;
    // K's cell is white and MAG has its number; K - 1 is known to a few parts
    // in a thousand, MAG in dB as well.
    EXPECT_EQ(StabilityK(line.s, ".").backColor, kCellWhite) << w;
    const DerivedCell mag = MaxAvailableGain(line.s, ".");
    ASSERT_TRUE(mag.value) << w << ": " << mag.text;
    EXPECT_NEAR(*mag.value, kSlightlyLossyMagDb, 3e-3 * std::abs(kSlightlyLossyMagDb)) << w;
    // The Smith chart's source match.
    const Reflection ms = GammaMs(line.s);
    ASSERT_EQ(ms.kind, PointKind::Value) << w;
    EXPECT_NEAR(std::abs(ms.gamma), line.matchMagnitude, 1e-8) << w;
    // The circle chart labels MAG at that match.
    SetS(1, line.s);
    const CirclesPlan plan = Plan({kGainCirclesInKey}, {1});
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    ASSERT_EQ(plan.annotations.size(), 1u) << w;
    EXPECT_EQ(plan.annotations[0].text, "MAG 1= " + FormatValue(*mag.value, "##0.00", ".")) << w;
    ASSERT_TRUE(plan.annotations[0].position) << w;
    const Complex z = (1.0 + ms.gamma) / (1.0 - ms.gamma);
    EXPECT_NEAR(plan.annotations[0].position->first, z.real(), 1e-9) << w;
    EXPECT_NEAR(plan.annotations[0].position->second, z.imag(), 1e-9) << w;
  }
}

TEST_F(CirclesPlanTest, GainCirclesOfAKAboveHalfTheDoubleRangeHaveTheirRadius) {
  // |S12| subnormal, K = 1.2e308: the circle at MAG - 1 dB, worked to 50
  // digits, has centre 0.24279 and radius 0.42048; none of them is a point.
  SetS(1, SMatrix2{0.3, 1.15e-309, 3.0, 0.3});
  const CirclesPlan plan = Plan({kGainCirclesInKey}, {1});
  EXPECT_FALSE(plan.failed) << plan.errorText;
  ASSERT_EQ(Drawn(plan), 3);
  EXPECT_EQ(plan.annotations[0].text, "MAG 1= 10.36");
  for (const PlotPoint& p : plan.curves[0].points)
    EXPECT_NEAR(std::abs(GammaOfPoint(p) - 0.24279267422870108726), 0.42047778335465421922, 1e-6);
}

TEST_F(CirclesPlanTest, ALosslessNetworkDeepInItsStopbandHasTheUnitCircle) {
  // A 9th-order Butterworth low-pass at 10 times its cutoff, a 6-element LC
  // high-pass at 0.02 of its scale and a series reactance of 1e9 Z0: |S21|
  // below 3e-9, so |S11|^2 - |Delta|^2 is rounding and so is what the
  // stability circle is built on. A lossless two-port's circle is the unit
  // circle, drawn or listed as stable, never a failure.
  std::vector<std::pair<bool, double>> butterworth, highPass;
  for (int k = 1; k <= 9; ++k) butterworth.push_back({k % 2 == 1, 10.0 * 2.0 * std::sin((2 * k - 1) * kPi / 18.0)});
  // Series capacitors and shunt inductors of 1 at 0.02: -50 each.
  for (int k = 1; k <= 6; ++k) highPass.push_back({k % 2 == 1, -1.0 / 0.02});
  const SMatrix2 nets[] = {SOfLadder(ChainOfLadder(butterworth)), SOfLadder(ChainOfLadder(highPass)),
                           SOfLadder(ChainOfLadder({{true, 1e9}}))};
  for (int n = 1; n <= 3; ++n) {
    const SMatrix2& s = nets[n - 1];
    ASSERT_LT(std::abs(s.s21), 3e-9) << n;
    ASSERT_GT(std::abs(s.s21), 0.0) << n;
    SetS(n, s);
    for (bool input : {true, false}) {
      const Circle c = StabilityCircleIn(s, input);
      EXPECT_LT(std::abs(c.centre), 1e-6) << n << input;
      EXPECT_NEAR(c.radius, 1.0, 1e-6) << n << input;
    }
  }
  const CirclesPlan plan =
      Plan({kStabilityCircleInKey, kStabilityCircleOutKey, kGainCirclesInKey, kGainCirclesOutKey}, {1, 2, 3});
  EXPECT_FALSE(plan.failed) << plan.errorText;
  EXPECT_EQ(status.ErrorFlag, kFlagFalse) << status.ErrorText;
  // The unit circle in both planes of each, labelled; no gain circles (B1 is
  // 0 but for rounding).
  EXPECT_EQ(Drawn(plan), 6);
  ASSERT_EQ(plan.annotations.size(), 12u);
  EXPECT_EQ(plan.annotations[0].text, "Input Stable");
  EXPECT_EQ(plan.annotations[5].text, "Output Stable");
  // Every drawn point on the rim (the open circuit among them).
  for (const PlotCurve& curve : plan.curves)
    for (const PlotPoint& p : curve.points)
      if (p.kind == PointKind::Value && !std::isinf(p.x)) {
        EXPECT_NEAR(std::abs(GammaOfPoint(p)), 1.0, 1e-5) << curve.dataSet;
      }
}

// Two-ports whose stability circle has a denominator |S11|^2 - |Delta|^2
// (|S22|^2 for the load plane) that rounds to exactly 0, with a clearance
// that double precision puts at or inside the rim, worked at 50 digits from
// these very doubles (scripts/two_port_references.py): passive ones whose
// whole chart is stable, and active devices whose circle, a straight line to
// the chart, crosses it at its point nearest the chart's centre.
struct StraightStabilityCase {
  const char* what;
  SMatrix2 s;
  bool input;
  std::optional<Complex> nearest;  // none: the whole chart is stable
};
const StraightStabilityCase kStraightStabilityCases[] = {
      {"7-element ladder lossy at port 1, |S21| 7.9e-12, source plane (circle 9.9e-7 across)",
       {{0.9995038708170386, 0.03149622524076356}, {-3.070937253443647e-13, 7.870965179269632e-12},
        {-3.070937253443647e-13, 7.870965179269632e-12}, {0.9989194860828516, 0.04647429745538331}},
       true, std::nullopt},
      {"8-element ladder lossy at port 2, |S21| 1.2e-09, load plane (circle 0.16 across)",
       {{-0.9808278698412837, -0.19487608817556318}, {1.1522848033242639e-09, 1.6472773576054294e-10},
        {1.1522848033242639e-09, 1.6472773576054294e-10}, {0.9961428223236211, 0.08774666665245186}},
       false, std::nullopt},
      {"lossy, matched at port 2, source plane (circle 9.9e+16 across)",
       {{0.4648499399790707, 0.18415898919535356}, {-0.5958440661531843, -0.38074906280914167},
        {0.5254806368943407, -0.4731491310877767}, {0.0, 0.0}},
       true, std::nullopt},
      {"lossy, matched at port 1, load plane (circle 1.6e+16 across)",
       {{0.0, 0.0}, {0.3585355960017391, -0.6094688067486946},
        {-0.6624350779308995, -0.24734544169376368}, {0.4560703174396461, 0.20493868729573844}},
       false, std::nullopt},
      {"active device, source plane (circle 2.4e+15 across)",
       {{1.4901149898789365, 0.6505622219470502}, {-0.1187671076613185, -0.0687317294173737},
        {2.39265272132095, 0.18656392565894195}, {0.7617569492672094, 0.23944617382922678}},
       true, Complex{0.48222016832239086, -0.26494989890860116}},
      {"active device, load plane (circle 1.6e+17 across)",
       {{-0.3066424159441421, -0.13717565514719562}, {-4.608912247881248, 1.4474497424611183},
        {-0.06837936941377924, -0.22050656749207645}, {-0.8491868052670193, -0.12105617890969438}},
       false, Complex{-0.38290125087705614, 0.10758078928211695}},
};

TEST_F(CirclesPlanTest, AStabilityCircleWhoseDenominatorRoundsToZeroHasItsReferenceAnswer) {
  for (const StraightStabilityCase& c : kStraightStabilityCases) {
    const std::string w = c.what;
    const double own = c.input ? std::norm(c.s.s11) : std::norm(c.s.s22);
    ASSERT_EQ(own - std::norm(two_port::Delta(c.s)), 0.0) << w;
    SetS(1, c.s);
    const CirclesPlan plan = Plan({c.input ? kStabilityCircleInKey : kStabilityCircleOutKey}, {1});
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    EXPECT_EQ(status.ErrorFlag, kFlagFalse) << w;
    if (!c.nearest) {
      EXPECT_EQ(status.CautionText, c.input ? "Data sets unconditionally stable:    1 : Input  "
                                            : "Data sets unconditionally stable:   1 : Output  ")
          << w;
      EXPECT_EQ(Drawn(plan), 0) << w;
      EXPECT_TRUE(plan.annotations.empty()) << w;
      continue;
    }
    // The circle is drawn across the chart with its label; it passes where
    // the reference circle does.
    EXPECT_EQ(status.CautionFlag, kFlagFalse) << w;
    EXPECT_EQ(Drawn(plan), 1) << w;
    EXPECT_EQ(plan.annotations.size(), 1u) << w;
    if (!plan.annotations.empty()) {
      EXPECT_EQ(plan.annotations[0].text, c.input ? "Input Stable" : "Output Stable") << w;
    }
    const std::optional<two_port::Line> line =
        two_port::StabilityLine(c.s, c.input ? two_port::Port::In : two_port::Port::Out);
    EXPECT_TRUE(line) << w;
    if (line) {
      EXPECT_NEAR(line->foot.real(), c.nearest->real(), 1e-13) << w;
      EXPECT_NEAR(line->foot.imag(), c.nearest->imag(), 1e-13) << w;
    }
  }
}

// Stability circles and lines as the circle chart draws them, each with the
// point of the circle nearest the chart's centre, the unit normal there
// towards the circle's centre and the curvature 1/radius (0: a straight
// line), worked at 50 digits from these very doubles
// (scripts/two_port_references.py): the chart's first point of
// resources/3v10ma.s2p, devices whose circle of radius 300 to 1e12 crosses,
// touches or misses the chart, a small circle, a straight line (a zero
// denominator) and a device with |S11| of 1 to the last bit whose load-plane
// denominator double precision puts at exactly 0, its circle off the chart.
struct ChartCircleReference {
  const char* what;
  SMatrix2 s;
  bool input;
  Complex foot;
  Complex normal;
  double curvature;
};
const ChartCircleReference kChartCircleReferences[] = {
      {"3v10ma.s2p at 0.5 GHz, source plane",
       {{0.9924789266353432, -0.11307869023276203}, {0.0006629762468582954, 0.009577080061067762},
        {-4.158811664717771, 0.3762860313742741}, {0.7281905210382723, -0.041987201264308376}},
       true, {0.90557066939561313, 0.16092138360081348},
       {0.98457542541552896, 0.17496065748570499}, 11.625085732095042},
      {"3v10ma.s2p at 0.5 GHz, load plane",
       {{0.9924789266353432, -0.11307869023276203}, {0.0006629762468582954, 0.009577080061067762},
        {-4.158811664717771, 0.3762860313742741}, {0.7281905210382723, -0.041987201264308376}},
       false, {-0.0001616190395971855, 0.027421977591736461},
       {-0.0058936753223008623, 0.99998263214477645}, 0.0061332259884293089},
      {"straight line Re G = 0.5, source plane",
       {{1.5, 0.0}, {0.25, 0.0},
        {-3.0, 0.0}, {0.5, 0.0}},
       true, {0.5, 0.0},
       {1.0, 0.0}, 0.0},
      {"small circle, source plane",
       {{0.5, 0.2}, {0.3, 0.0},
        {2.0, 0.0}, {0.0, 0.4}},
       true, {0.80684252772109226, 0.13831586189504439},
       {-0.98562225481326666, -0.16896381511084571}, 0.35399999999999998},
      {"radius 300, crossing, source plane",
       {{0.938908890493343, 0.34173488882748215}, {1.0008340283569641, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {0.4698463103929542, -0.17101007166283434},
       {-0.9396926207859084, 0.34202014332566869}, 0.0033333333333332317},
      {"radius 3400, crossing, source plane",
       {{5.700310573443581, -15.661474584414663}, {16.666740196402827, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {0.010260604299770064, 0.028190778623577249},
       {-0.34202014332566882, -0.93969262078590835}, 0.0002941176470549207},
      {"radius 1e5, crossing, source plane",
       {{-0.3571228691871994, 0.35712286918719943}, {0.5050530050628801, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {-0.70003571337468194, -0.70003571337468205},
       {0.70710678118654747, 0.70710678118654758}, 9.9999999997562464e-6},
      {"radius 1e8, crossing, source plane",
       {{-1.174615773633154, -0.42752517830203574}, {1.2500000025, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {-0.37587704831436333, 0.13680805733026754},
       {0.93969262078590834, -0.34202014332566885}, 9.9999997911232102e-9},
      {"radius 1e12, crossing, source plane",
       {{0.6470476127562371, 2.414814565722429}, {2.50000000000025, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {0.051763809020504149, -0.19318516525781366},
       {-0.25881904510252074, 0.96592582628906829}, 1.0002684253075496e-12},
      {"radius 3400, touching, source plane",
       {{0.3213465340968595, 0.38296588647763}, {0.5000735402265039, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {0.64278760968653936, -0.76604444311897798},
       {-0.64278760968653938, 0.76604444311897799}, 0.00029411764705860883},
      {"radius 1e8, missing, source plane",
       {{0.4919119620795431, 0.08673735104786275}, {0.4995005020004996, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       true, {0.98579256076522017, -0.17382182584459726},
       {-0.98480775301220806, 0.17364817766693035}, 1.0000000195497438e-8},
      {"|S11| 1 to the last bit, |S12| 1e-20, source plane",
       {{0.6, 0.8}, {1e-20, 0.0},
        {3.0, 0.0}, {0.0, 0.5}},
       true, {0.59999999999999995, -0.80000000000000001},
       {0.59999999999999996, -0.80000000000000003}, 2.5000000000000002e+19},
      {"|S11| 1 to the last bit, |S12| 1e-20, load plane",
       {{0.6, 0.8}, {1e-20, 0.0},
        {3.0, 0.0}, {0.0, 0.5}},
       false, {-0.0016156152110599236, -1.995146605007368},
       {-0.00080977241336562803, -0.99999967213426553}, 370.87434154171889},
};

// Pixels per unit of G on a full-screen chart.
constexpr double kFullScreenScale = 1000.0;

// G of a chart point as the chart maps it: the single-precision impedance
// taken to G in double, an infinite one the open circuit.
Complex ChartGamma(const PlotPoint& p) {
  if (std::isinf(p.x) || std::isinf(p.y)) return Complex(1.0, 0.0);
  const Complex z(p.x, p.y);
  return (z - 1.0) / (z + 1.0);
}

// How far G lies from the reference circle, in pixels of the full-screen
// chart: ||G − centre|² − r²| / (|G − centre| + r), written in q = G − foot
// so that it holds for a line and for a circle of any size.
double PixelsOff(const ChartCircleReference& r, Complex g) {
  const Complex q = g - r.foot;
  const double k = r.curvature;
  const double power = k * std::norm(q) - 2.0 * (q * std::conj(r.normal)).real();
  return kFullScreenScale * std::abs(power) / (std::abs(k * q - r.normal) + 1.0);
}

// The distance of a point from a polyline.
double PixelsFromPolyline(const std::vector<Complex>& line, Complex g) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Complex d = line[i + 1] - line[i];
    const double along = std::norm(d) > 0.0 ? ((g - line[i]) * std::conj(d)).real() / std::norm(d) : 0.0;
    const double t = std::clamp(along, 0.0, 1.0);
    best = std::min(best, std::abs(g - (line[i] + t * d)));
  }
  if (line.size() == 1) best = std::abs(g - line[0]);
  return kFullScreenScale * best;
}

TEST_F(CirclesPlanTest, StabilityCirclesAreDrawnWithinAPixelOfTheirFiftyDigitCircles) {
  for (const ChartCircleReference& r : kChartCircleReferences) {
    const std::string w = r.what;
    SetS(1, r.s);
    const CirclesPlan plan = Plan({r.input ? kStabilityCircleInKey : kStabilityCircleOutKey}, {1});
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    ASSERT_EQ(plan.curves.size(), 1u) << w;
    // The runs of drawn points, as the chart joins them.
    std::vector<std::vector<Complex>> runs(1);
    for (const PlotPoint& p : plan.curves[0].points) {
      if (p.kind == PointKind::Value) {
        runs.back().push_back(ChartGamma(p));
      } else if (!runs.back().empty()) {
        runs.emplace_back();
      }
    }
    const double clearance = std::abs(r.foot);
    if (clearance > 1.0) {
      // A circle that misses the chart draws nothing inside it.
      for (const auto& run : runs)
        for (const Complex& g : run) EXPECT_GE(std::abs(g), 1.0 - 1.0 / kFullScreenScale) << w;
      continue;
    }
    // Every point and every chord within a pixel of the circle.
    for (const auto& run : runs) {
      for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_LE(PixelsOff(r, run[i]), 1.0) << w << " point " << i << " " << run[i];
        if (i + 1 < run.size()) {
          EXPECT_LE(PixelsOff(r, 0.5 * (run[i] + run[i + 1])), 1.0) << w << " chord " << i;
        }
      }
    }
    // The whole of the circle's arc inside the chart is drawn: its points
    // from rim to rim, chords a from the foot, lie within a pixel of the
    // drawing. |G|² = |foot|² + a²(1 + |foot|·k) along the arc.
    const double k = r.curvature;
    const double f = (r.foot * std::conj(r.normal)).real();
    double reach = std::sqrt(std::max(0.0, (1.0 - clearance) * (1.0 + clearance) / (1.0 + f * k)));
    if (k > 0.0) reach = std::min(reach, 2.0 / k);
    const Complex tangent = Complex(0.0, 1.0) * r.normal;
    for (int i = 0; i <= 200; ++i) {
      const double a = reach * (i - 100) / 100.0;
      const double half = a * k / 2.0;
      const Complex g = r.foot + r.normal * (a * half) + tangent * (a * std::sqrt(1.0 - half * half));
      if (std::abs(g) > 1.0) continue;
      double best = std::numeric_limits<double>::infinity();
      for (const auto& run : runs) best = std::min(best, PixelsFromPolyline(run, g));
      EXPECT_LE(best, 1.0) << w << " arc point " << i << " " << g;
    }
  }
}

// Ladders lossy in every element deep in their stopband: S is unitary to
// within the rounding test of the data, and so is the load plane's
// 1 + g(|S22|^2 - |Delta|^2) at these levels, but neither is exactly, and the
// output gain circles exist. MAG in dB and the circles 1, 2 and 3 dB below
// it, worked at 60 digits from these very doubles
// (scripts/two_port_references.py): MAG is the data's (-0.00045 dB, once
// -18.45 dB made of the rounding of the numerator's terms).
struct LossyStopbandCase {
  const char* what;
  SMatrix2 s;
  double topDb;
  Circle want[3];
};
const LossyStopbandCase kLossyStopbandCases[] = {
      {"ladder, |S21| 2.2e-09",
       {{0.9999534697991753, 0.009646669704468076}, {2.1823855098538393e-09, 2.3604168152930635e-11},
        {2.1823855098538393e-09, 2.3604168152930635e-11}, {-0.999928194330481, -0.01198357971276664}},
       -0.00044938036416927498,
       {{{-0.99992210599045505, 0.011983506747417321}, 6.0887768747830041e-6},
        {{-0.99991444439118713, 0.011983414927438571}, 1.3750926599121993e-5},
        {{-0.99990479917611759, 0.011983299334934742}, 2.3396834388183353e-5}}},
      {"ladder, |S21| 1.6e-11",
       {{0.9998127070417726, 0.019353315935945112}, {-1.6174847371194803e-11, -7.400330482856667e-13},
        {-1.6174847371194803e-11, -7.400330482856667e-13}, {-0.9974029374495252, -0.07202347094341273}},
       -0.044641264139876627,
       {{{-0.99740293662372711, 0.072023470883781014}, 8.2751719360750406e-10},
        {{-0.99740293562322026, 0.072023470811533407}, 1.8309535941769174e-9},
        {{-0.99740293436365677, 0.072023470720579058}, 3.0939060295878101e-9}}},
      {"ladder, |S21| 2.2e-16",
       {{0.9999709639002237, 0.007620456437208576}, {-2.1908969591923717e-18, 2.2010392063223787e-16},
        {-2.1908969591923717e-18, 2.2010392063223787e-16}, {0.9999245200222812, 0.0122863443698659}},
       -58.519891872757681,
       {{{0.99992452002222013, -0.01228634436986515}, 1.3457428218429901e-13},
        {{0.99992452002214331, -0.012286344369864206}, 2.2694102784180847e-13},
        {{0.99992452002204659, -0.012286344369863017}, 3.3215708018922808e-13}}},
};

TEST_F(CirclesPlanTest, OutputGainCirclesOfALadderLosslessWithinRoundingAreDrawnWithinAPixel) {
  for (const LossyStopbandCase& c : kLossyStopbandCases) {
    const std::string w = c.what;
    ASSERT_TRUE(two_port::LosslessWithinRounding(c.s)) << w;
    ASSERT_NEAR(MaxAvailableGainDb(c.s), c.topDb, 1e-9) << w;
    SetS(1, c.s);
    const CirclesPlan plan = Plan({kGainCirclesOutKey}, {1});
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    EXPECT_EQ(status.ErrorFlag, kFlagFalse) << w;
    ASSERT_EQ(Drawn(plan), 3) << w;
    for (int k = 0; k < 3; ++k) {
      const Circle& want = c.want[k];
      for (const PlotPoint& p : plan.curves[k].points) {
        const double off = std::abs(std::abs(GammaOfPoint(p) - want.centre) - want.radius);
        EXPECT_LE(kFullScreenScale * off, 1.0) << w << " circle " << k;
      }
    }
    // The circles close in on the point of MAG, where the label stands:
    // inside the smallest of them.
    ASSERT_EQ(plan.annotations.size(), 1u) << w;
    EXPECT_EQ(plan.annotations[0].text, "MAG 1= " + FormatValue(c.topDb, "##0.00", ".")) << w;
    ASSERT_TRUE(plan.annotations[0].position) << w;
    const Complex z(plan.annotations[0].position->first, plan.annotations[0].position->second);
    EXPECT_LT(std::abs((z - 1.0) / (z + 1.0) - c.want[0].centre), c.want[0].radius) << w;
  }
}

TEST_F(CirclesPlanTest, EntriesFarBeyondAnyDeviceDrawTheirCirclesOrReportAnOverflow) {
  // S11 = S12 = S21 = S22 = a: Delta is 0 exactly, beside products of |a|^2.
  // The stability circles are centred on 1/a with radius 1, and the gain
  // circle of G (a power ratio) on (G / (1 + G)) / a with radius
  // sqrt((1 + G)^2 - G/|a|^2) / (1 + G): each the unit circle to within a
  // pixel. Beyond |a|^2 of the double range the chart reports an overflow.
  // From 2^511.5 to the square root of the largest double 2|a|^2 leaves the
  // range while |a|^2 does not: the circles are still drawn.
  for (double magnitude : {1e4, 1e14, 1e16, 1e17, 1e30, 1e40, 1e77, 1e100, 1e150, 0x1.6a09e667f3bcdp+511, 1.2e154,
                           1.3407807929942596e154, 1e160, 1e200, 1e300}) {
    for (double degrees : {0.0, 37.0, -120.0}) {
      const Complex a = Polar(magnitude, degrees);
      const SMatrix2 s{a, a, a, a};
      const std::string w = std::to_string(magnitude) + " at " + std::to_string(degrees);
      SetS(1, s);
      const CirclesPlan plan = Plan({kStabilityCircleInKey, kStabilityCircleOutKey}, {1});
      const bool beyond = magnitude > 1.3407807929942596e154;
      if (beyond) {
        EXPECT_TRUE(plan.failed) << w;
        EXPECT_EQ(plan.errorText, ErrorText(kCirclesErrorPrefix, kOverflow)) << w;
        EXPECT_EQ(Drawn(plan), 0) << w;
      } else {
        EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
        ASSERT_EQ(Drawn(plan), 2) << w;
        for (const PlotCurve& curve : plan.curves)
          for (const PlotPoint& p : curve.points)
            EXPECT_LE(kFullScreenScale * std::abs(std::abs(ChartGamma(p) - 1.0 / a) - 1.0), 1.0) << w;
      }
      for (double levelDb : {10.0, -1.0, -3.0}) {
        for (bool input : {true, false}) {
          const two_port::CircleResult r = two_port::GainCircleDb(s, PortOfPlane(input), levelDb);
          if (beyond) {
            EXPECT_EQ(r.reason, two_port::NoCircle::BeyondRange) << w;
            EXPECT_FALSE(r.circle) << w;
            continue;
          }
          ASSERT_TRUE(r.circle) << w << " " << levelDb;
          const double g = std::pow(10.0, levelDb / 10.0);
          EXPECT_LT(kFullScreenScale * std::abs(r.circle->centre - (g / (1 + g)) / a), 1e-3) << w << " " << levelDb;
          const double radius = std::sqrt((1 + g) * (1 + g) - g / (magnitude * magnitude)) / (1 + g);
          EXPECT_LT(kFullScreenScale * std::abs(r.circle->radius - radius), 1e-3) << w << " " << levelDb;
        }
      }
    }
  }
}

TEST_F(CirclesPlanTest, EntriesUpToTheDoubleRangesEdgeGiveOneCauseInEveryFamilyAndCell) {
  // S11 = S12 = S21 = S22 = a: K = (1 − 2|a|²)/(2|a|²), −1 to every digit
  // shown, and B1 = 1 exactly, far within what the entries' rounding can
  // move it by, so that the gain families say so while the stability
  // families draw their circles. The table's cells show the data's K and B1
  // at every scale; the circles' terms leave the double range with |a|² and
  // every family reports the one overflow.
  for (double magnitude : {0x1.6a09e667f3bcdp+511, 1.2e154, 1.3407807929942596e154, 1.35e154, 1e200}) {
    const Complex a = Polar(magnitude, 37.0);
    const SMatrix2 s{a, a, a, a};
    const std::string w = std::to_string(magnitude);
    EXPECT_EQ(StabilityK(s, ".").text, "-1.00") << w;
    EXPECT_EQ(StabilityB1(s, ".").text, "1.00") << w;
    EXPECT_EQ(StabilityB1(s, ".").backColor, kCellHighlight) << w;
    EXPECT_EQ(MaxAvailableGain(s, ".").text, kUndefinedText) << w;
    SetS(1, s);
    const CirclesPlan plan =
        Plan({kGainCirclesInKey, kGainCirclesOutKey, kStabilityCircleInKey, kStabilityCircleOutKey}, {1});
    if (magnitude > 1.3407807929942596e154) {
      EXPECT_TRUE(plan.failed) << w;
      EXPECT_EQ(plan.errorText, ErrorText(kCirclesErrorPrefix, kOverflow)) << w;
      EXPECT_EQ(Drawn(plan), 0) << w;
      for (const CircleAnnotation& label : plan.annotations) EXPECT_EQ(label.text, "") << w;
      continue;
    }
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    ASSERT_EQ(plan.annotations.size(), 4u) << w;
    EXPECT_EQ(plan.annotations[0].text, kGainCirclesUndecided) << w;
    EXPECT_EQ(plan.annotations[1].text, kGainCirclesUndecided) << w;
    EXPECT_EQ(plan.annotations[2].text, "Input Stable") << w;
    EXPECT_EQ(plan.annotations[3].text, "Output Stable") << w;
    EXPECT_EQ(Drawn(plan), 2) << w;
  }
}

TEST_F(CirclesPlanTest, GainCirclesOfEntriesWhoseB1IsSmallBesideItsTerms) {
  // S11 = S12 = S21 = S22 = a of 2^21: B1 = 1 exactly beside |a|^2 of 2^42,
  // K = (1 - 2|a|^2) / (2|a|^2) below 1 and MSG 0 dB. The circles of G (a
  // power ratio) at -1, -2 and -3 dB lie on (G / (1 + G)) / a with radius
  // sqrt((1 + G)^2 - G/|a|^2) / (1 + G), the label at the centre of the
  // circle of MSG (G = 1): 1 / (2a).
  for (double degrees : {0.0, 37.0}) {
    const Complex a = Polar(2097152.0, degrees);
    SetS(1, SMatrix2{a, a, a, a});
    const CirclesPlan plan = Plan({kGainCirclesInKey, kGainCirclesOutKey}, {1});
    EXPECT_FALSE(plan.failed) << plan.errorText;
    ASSERT_EQ(Drawn(plan), 6) << degrees;
    for (int c = 0; c < 6; ++c) {
      const double g = std::pow(10.0, -(c % 3 + 1) / 10.0);
      const Complex centre = (g / (1 + g)) / a;
      const double radius = std::sqrt((1 + g) * (1 + g) - g / std::norm(a)) / (1 + g);
      for (const PlotPoint& p : plan.curves[c].points)
        EXPECT_LE(kFullScreenScale * std::abs(std::abs(ChartGamma(p) - centre) - radius), 1.0) << degrees << " " << c;
    }
    ASSERT_EQ(plan.annotations.size(), 2u);
    for (const CircleAnnotation& label : plan.annotations) {
      EXPECT_EQ(label.text, "MSG 1= 0.00");
      const Complex z = (1.0 + 0.5 / a) / (1.0 - 0.5 / a);
      ASSERT_TRUE(label.position);
      EXPECT_NEAR(label.position->first, z.real(), 1e-9);
      EXPECT_NEAR(label.position->second, z.imag(), 1e-9);
    }
  }
  // Lossless series capacitors (0.01 pF at 1 to 20 GHz, Z0 = 50 ohms): B1 is
  // 0 but for the rounding of their data, which does not tell whether they
  // are stable; each gain family says so in the set's colour.
  for (double ghz : {1.0, 7.0, 13.0, 20.0}) {
    const Complex z(0.0, -1.0 / (2 * kPi * ghz * 1e9 * 0.01e-12 * 50.0));
    const Complex s11 = z / (z + 2.0), s21 = 2.0 / (z + 2.0);
    SetS(2, SMatrix2{s11, s21, s21, s11});
    const CirclesPlan plan = Plan({kGainCirclesInKey, kGainCirclesOutKey}, {2});
    EXPECT_FALSE(plan.failed) << plan.errorText;
    EXPECT_EQ(Drawn(plan), 0) << ghz;
    ASSERT_EQ(plan.annotations.size(), 2u);
    for (const CircleAnnotation& message : plan.annotations) {
      EXPECT_EQ(message.text, kGainCirclesUndecided) << ghz;
      EXPECT_EQ(message.position, std::make_pair(0.0, 0.0));
      EXPECT_EQ(message.color, 200);
    }
  }
}

TEST_F(CirclesPlanTest, EntriesWhoseDeltaSquaredOverflowsReportOneOverflow) {
  // Beyond about 1.2e77 |Delta|^2 of entries whose products do not cancel
  // leaves the double range, and beyond about 1.3e154 |Sij|^2 as well: the
  // gain circles report the stability circles' overflow, and nothing else.
  for (double m : {1e76, 1e78, 1e100, 1e154, 1e155, 1e200, 1e300}) {
    const SMatrix2 s{Polar(m, 17.0), Polar(0.7 * m, -63.0), Polar(1.3 * m, 115.0), Polar(0.5 * m, 52.0)};
    SetS(1, s);
    for (const char* key : {kGainCirclesInKey, kGainCirclesOutKey, kStabilityCircleInKey, kStabilityCircleOutKey}) {
      const CirclesPlan plan = Plan({key}, {1});
      const std::string w = std::to_string(m) + " " + key;
      if (m < 1e77) {
        EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
        continue;
      }
      EXPECT_TRUE(plan.failed) << w;
      EXPECT_EQ(plan.errorText, ErrorText(kCirclesErrorPrefix, kOverflow)) << w;
      EXPECT_EQ(Drawn(plan), 0) << w;
    }
  }
}

TEST_F(CirclesPlanTest, GainCirclesWhoseStabilityDenominatorRoundsToZeroHaveTheirCircles) {
  // |S11| of 1 to the last bit and |S12| 1e-20: double precision puts the
  // load plane's |S22|^2 - |Delta|^2 at exactly 0, and 1 + g(|S22|^2 -
  // |Delta|^2) at MSG's g of 3e19 is no longer rounding beside 1 but the
  // whole of it. The load-plane circles at MSG less 1, 2 and 3 dB, worked at
  // 50 digits (scripts/two_port_references.py), lie off the chart; the
  // source-plane ones are dots at the rim, at S11*.
  const SMatrix2 s{{0.6, 0.8}, 1e-20, 3.0, {0.0, 0.5}};
  ASSERT_EQ(std::norm(s.s22) - std::norm(two_port::Delta(s)), 0.0);
  const Circle want[] = {
      {{-0.0016233089146614275, -2.004647670926649}, 0.10120454632165118},
      {{-0.001624741791789692, -2.0064171516286623}, 0.11366191379476242},
      {{-0.0016265492780391048, -2.0086492425556521}, 0.12768875224113012},
  };
  SetS(1, s);
  const CirclesPlan plan = Plan({kGainCirclesInKey, kGainCirclesOutKey}, {1});
  EXPECT_FALSE(plan.failed) << plan.errorText;
  EXPECT_EQ(status.ErrorFlag, kFlagFalse) << status.ErrorText;
  ASSERT_EQ(Drawn(plan), 6);
  for (int c = 0; c < 3; ++c) {
    for (const PlotPoint& p : plan.curves[c].points) EXPECT_LT(std::abs(GammaOfPoint(p) - Complex(0.6, -0.8)), 1e-6);
    for (const PlotPoint& p : plan.curves[3 + c].points) {
      EXPECT_NEAR(std::abs(GammaOfPoint(p) - want[c].centre), want[c].radius, 1e-6) << c;
    }
  }
  ASSERT_EQ(plan.annotations.size(), 2u);
  EXPECT_EQ(plan.annotations[1].text, "MSG 1= " + MaxStableGain(s, ".").text);
}

// Ladders lossy at one end deep in their stopband whose stability
// denominator double precision leaves at rounding but not 0: a circle built
// on it crosses the chart or calls the whole chart unstable. Worked at 50
// digits from these very doubles (scripts/two_port_references.py), each is
// passive and its chart all stable.
struct PassiveRoundingCase {
  const char* what;
  SMatrix2 s;
  bool input;
};
const PassiveRoundingCase kPassiveRoundingCases[] = {
      {"8-element ladder lossy at port 1, |S21| 1.7e-09, source plane (double precision: crosses)",
       {{0.995508466421153, 0.09467255823056295}, {1.705493631721366e-09, 1.8032218758455557e-10},
        {1.705493631721366e-09, 1.8032218758455557e-10}, {-0.9932953729043567, -0.11560407504407007}},
       true},
      {"9-element ladder lossy at port 1, |S21| 2.2e-18, source plane (double precision: unstable)",
       {{0.9999336922931924, 0.011515685631658203}, {2.854601144536456e-20, -2.1621114447350273e-18},
        {2.854601144536456e-20, -2.1621114447350273e-18}, {0.9998891727148079, 0.014887655547363767}},
       true},
      {"7-element ladder lossy at port 2, |S21| 3.7e-13, load plane (double precision: crosses)",
       {{0.9996560637268324, 0.026225069192947387}, {-1.2373393498864231e-14, 3.735652735486264e-13},
        {-1.2373393498864231e-14, 3.735652735486264e-13}, {0.9992004027654005, 0.03998193474345302}},
       false},
      {"9-element ladder lossy at port 2, |S21| 1.0e-10, load plane (double precision: unstable)",
       {{0.9899746014560953, 0.14124549009382664}, {1.51312198251977e-11, -1.0389246535394651e-10},
        {1.51312198251977e-11, -1.0389246535394651e-10}, {0.9891367296386597, 0.14699840090250854}},
       false},
};

TEST_F(CirclesPlanTest, APassiveLadderWhoseDenominatorIsRoundingIsStableAllOver) {
  for (const PassiveRoundingCase& c : kPassiveRoundingCases) {
    const std::string w = c.what;
    SetS(1, c.s);
    const CirclesPlan plan = Plan({c.input ? kStabilityCircleInKey : kStabilityCircleOutKey}, {1});
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    EXPECT_EQ(status.CautionText, c.input ? "Data sets unconditionally stable:    1 : Input  "
                                          : "Data sets unconditionally stable:   1 : Output  ")
        << w;
    EXPECT_EQ(Drawn(plan), 0) << w;
    EXPECT_TRUE(plan.annotations.empty()) << w;
  }
}

TEST_F(CirclesPlanTest, MaxStableGainIsTheTablesFigure) {
  // Three potentially unstable data sets, the second reciprocal, the third
  // with so little reverse transmission that |S21| / |S12| lies beyond the
  // double range: the chart's MSG labels are the table's MSG cells, the
  // reciprocal one exactly 0 dB, and the third has its figure and its
  // circles below it.
  const SMatrix2 reciprocal{0.5, 0.9, 0.9, 0.5};
  const SMatrix2 beyond{{1.0392304845413265, -0.5999999999999999}, {7.66044443118978e-306, 6.427876096865392e-306},
                        {1294.0952255126037, 4829.629131445342}, {0.4698463103929542, -0.17101007166283436}};
  for (const SMatrix2& s : {reciprocal, beyond}) {
    ASSERT_LT(TermsOf(s).k, 1.0f);
    ASSERT_GT(TermsOf(s).b1, 0.0f);
  }
  ASSERT_TRUE(std::isinf(std::abs(beyond.s21) / std::abs(beyond.s12)));
  SetS(1, kUnstable);
  SetS(2, reciprocal);
  SetS(3, beyond);
  for (bool input : {true, false}) {
    const CirclesPlan plan = Plan({input ? kGainCirclesInKey : kGainCirclesOutKey}, {1, 2, 3});
    EXPECT_FALSE(plan.failed) << plan.errorText;
    ASSERT_EQ(plan.annotations.size(), 3u);
    EXPECT_EQ(plan.annotations[0].text, "MSG 1= " + MaxStableGain(kUnstable, ".").text);
    EXPECT_EQ(plan.annotations[1].text, "MSG 2= 0.00");
    EXPECT_EQ(plan.annotations[2].text, "MSG 3= " + MaxStableGain(beyond, ".").text);
    EXPECT_EQ(plan.annotations[2].text, "MSG 3= 3086.99");
    EXPECT_TRUE(plan.annotations[2].position) << input;
    int drawn = 0;
    for (const PlotCurve& c : plan.curves)
      if (c.dataSet == 3 && !c.points.empty() && c.points[0].kind == PointKind::Value) ++drawn;
    EXPECT_EQ(drawn, 3) << input;
  }
  EXPECT_EQ(MaxStableGain(reciprocal, ".").value, 0.0);
  EXPECT_EQ(MaxStableGainDb(reciprocal), 0.0);
}

TEST_F(CirclesPlanTest, TransferCheckKeepsTheSubsetForTheNextSet) {
  SetS(2, SMatrix2{0.5, 0.0, 2.0, 0.5});
  SetS(1, kUnstable);
  SetS(3, kUnstable);
  const CirclesPlan plan = Plan({kStabilityCircleOutKey}, {1, 2, 3});
  ASSERT_EQ(plan.curves.size(), 2u);
  EXPECT_EQ(plan.curves[0].dataSet, 1);
  EXPECT_EQ(plan.curves[1].dataSet, 3);
  ASSERT_EQ(plan.annotations.size(), 3u);
  EXPECT_EQ(plan.annotations[1].text, kCirclesNotDefined);
  EXPECT_EQ(plan.annotations[1].color, 200);
  EXPECT_EQ(slots.DataSets[2].PlotSlot, 1);
}

// Near-lossless two-ports (lossless ladders whose K double precision made of
// the rounding of its terms, ladders with 1e-8 ... 1e-18 of loss deep in
// their stopband, an ideal line, a through, a pad and Butterworth low-passes
// in their stopband with S12 from its own formula), cell by cell and label by
// label as their very doubles give them at 80 digits
// (scripts/two_port_references.py): K's and B1's texts and whether their
// cells are white, MAG, MSG, mu1 and mu2, the matches and the gain families'
// label.
struct NearLosslessRow {
  const char* what;
  SMatrix2 s;
  const char* k;
  bool kWhite;
  const char* b1;
  bool b1White;
  const char* mag;
  const char* msg;
  const char* mu1;
  bool mu1White;
  const char* mu2;
  bool mu2White;
  Reflection ms, ml;
  const char* label;
};
const NearLosslessRow kNearLosslessRows[] = {
      {"lossless 8-element ladder, double K 0",
       {{-0.9824629764243719, -0.18645776989807744}, {1.942436661282398e-09, -6.880878600518482e-09},
        {1.942436661282398e-09, -6.880878600518482e-09}, {-0.9349367855651765, -0.3548143274968691}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "-0.71", false, "-0.67", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"lossless 8-element ladder, double K 0.997772",
       {{-0.9967669863539451, -0.08034659242843946}, {8.804969932601956e-09, -1.1078567989252397e-07},
        {8.804969932601956e-09, -1.1078567989252397e-07}, {-0.9969448517104635, -0.07810865923820047}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"lossless 9-element ladder, double K 0",
       {{0.42086504423170346, 0.907123263147763}, {2.2209298620776836e-09, -3.6209539609867783e-09},
        {2.2209298620776836e-09, -3.6209539609867783e-09}, {0.9993508205017013, -0.03602690054078859}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", true, "1.00", true,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"lossless 8-element ladder, double K 1.00183",
       {{0.9997874675672259, 0.02061600580708064}, {2.196419750674403e-07, 1.6550392252438212e-07},
        {2.196419750674403e-07, 1.6550392252438212e-07}, {-0.29544152426265957, -0.9553608248935483}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", false, "0.99", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"lossless 7-element ladder, double K 1461.69",
       {{0.9844533469312586, -0.17564625733514158}, {-1.9481096285835986e-10, 5.118061311142322e-12},
        {-1.9481096285835986e-10, 5.118061311142322e-12}, {-0.9923180850556569, -0.12371264313510542}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"lossless 8-element ladder, double K 0.994472",
       {{0.738675048723792, -0.6740616977643059}, {7.140005235944046e-08, -1.2210180086931082e-08},
        {7.140005235944046e-08, -1.2210180086931082e-08}, {-0.9206910557439666, -0.3902921724465601}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "0.93", false, "0.84", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"4-element ladder with 1e-08 of loss, |S21| 7.1e-09",
       {{0.9999469029137087, 0.010304908886977332}, {7.1112715605134446e-09, 1.3636779684336614e-10},
        {7.1112715605134446e-09, 1.3636779684336614e-10}, {-0.9996068288027332, -0.028039030833007187}},
       "1.00", true, "0.00", true, "-0.21", "< -120", "1.00", true, "1.00", true,
       {PointKind::Value, {0.99994689870412734, -0.01030490884358846}},
       {PointKind::Value, {-0.99960681735123308, 0.028039030511772285}},
       "MAG 1= -0.21"},
      {"7-element ladder with 1e-10 of loss, |S21| 8.1e-07",
       {{0.9681856193135442, 0.2502331043294306}, {-2.1633526254499612e-07, 7.849725214539287e-07},
        {-2.1633526254499612e-07, 7.849725214539287e-07}, {0.9596843179335599, 0.2810800772978663}},
       "1.00", true, "0.00", true, "0.00", "< -120", "1.00", true, "1.00", true,
       {PointKind::Value, {0.96818487665950329, -0.25023291236937078}},
       {PointKind::Value, {0.95968348852634798, -0.28107983435521008}},
       "MAG 1= 0.00"},
      {"7-element ladder with 1e-12 of loss, |S21| 3.2e-15",
       {{0.9999524409840769, 0.009752731410543046}, {-3.164762390702559e-17, 3.217911426812404e-15},
        {-3.164762390702559e-17, 3.217911426812404e-15}, {0.9999508354139741, 0.009915984816214933}},
       "20.23", true, "0.00", true, "-16.07", "< -120", "1.00", true, "1.00", true,
       {PointKind::Value, {0.99995244098407636, -0.0097527314105430414}},
       {PointKind::Value, {0.99995083541397361, -0.0099159848162149284}},
       "MAG 1= -16.07"},
      {"7-element ladder with 1e-14 of loss, |S21| 1.7e-10",
       {{0.9987842030820059, 0.049296203442473346}, {-8.685668384142524e-12, 1.6923535222015206e-10},
        {-8.685668384142524e-12, 1.6923535222015206e-10}, {0.9985830936847154, 0.05321470668022461}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", true, "1.00", true,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"4-element ladder with 1e-16 of loss, |S21| 8.2e-07",
       {{0.999774648041555, 0.021228592339565897}, {8.154011136271223e-07, 2.1845940942428825e-08},
        {8.154011136271223e-07, 2.1845940942428825e-08}, {-0.9994770981690532, -0.03233465996270718}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"7-element ladder with 1e-18 of loss, |S21| 1.7e-13",
       {{0.9995660057535549, 0.02945844771681161}, {-5.183615809022083e-15, 1.6563235770334684e-13},
        {-5.183615809022083e-15, 1.6563235770334684e-13}, {0.9994519573058497, 0.03310264396548393}},
       "1.00", true, "0.00", false, "Undefined", "< -120", "1.00", true, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"ideal line, 63 degrees",
       {{0.0, 0.0}, {0.4535961214255773, 0.8912073600614354},
        {0.4535961214255773, 0.8912073600614354}, {0.0, 0.0}},
       "1.00", true, "0.00", false, "Undefined", "0.00", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"through",
       {{0.0, 0.0}, {1.0, 0.0},
        {1.0, 0.0}, {0.0, 0.0}},
       "1.00", false, "0.00", false, "Undefined", "0.00", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"3 dB pad",
       {{0.0, 0.0}, {0.7079457843841379, 0.0},
        {0.7079457843841379, 0.0}, {0.0, 0.0}},
       "1.25", true, "0.75", true, "-3.00", "0.00", "2.00", true, "2.00", true,
       {PointKind::Value, {0.0, 0.0}},
       {PointKind::Value, {0.0, 0.0}},
       "MAG 1= -3.00"},
      {"Butterworth low-pass of order 3 at 40 times its cut-off, S12 from its formula",
       {{-0.9987499997561646, -0.04998437498779679}, {-7.810058591843252e-07, 1.5605468746190077e-05},
        {-7.810058591843252e-07, 1.5605468746190077e-05}, {-0.9987499997561646, -0.04998437498779679}},
       "1.00", true, "0.00", false, "Undefined", "0.00", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"Butterworth low-pass of order 5 at 12 times its cut-off, S12 from its formula",
       {{-0.9637944771843536, -0.266646218298306}, {1.0715913479709438e-06, -3.873273844137223e-06},
        {1.0715913479709438e-06, -3.873273844137223e-06}, {-0.9637944771843536, -0.26664621829830587}},
       "1.00", true, "0.00", false, "Undefined", "0.00", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"Butterworth low-pass of order 7 at 5 times its cut-off, S12 from its formula",
       {{-0.6191458695658663, -0.7852759973637852}, {-1.0051532766256461e-05, 7.925067130443085e-06},
        {-1.0051532766256461e-05, 7.925067130443085e-06}, {-0.6191458695658653, -0.7852759973637861}},
       "1.00", true, "0.00", false, "Undefined", "0.00", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
      {"Butterworth low-pass of order 9 at 3 times its cut-off, S12 from its formula",
       {{0.3659332231048659, -0.9306411089388378}, {4.7281472330432494e-05, 1.8591336012168128e-05},
        {4.7281466694042444e-05, 1.8591333795908434e-05}, {0.36593322310486576, -0.9306411089388378}},
       "1.00", true, "0.00", false, "Undefined", "0.00", "1.00", false, "1.00", false,
       {PointKind::NoValue, {}},
       {PointKind::NoValue, {}},
       kGainCirclesUndecided},
};

TEST_F(CirclesPlanTest, NearLosslessRowsReadWhatTheirDoublesHold) {
  for (const NearLosslessRow& r : kNearLosslessRows) {
    const std::string w = r.what;
    const DerivedCell k = StabilityK(r.s, ".");
    EXPECT_EQ(k.text, r.k) << w;
    EXPECT_EQ(k.backColor, r.kWhite ? kCellWhite : kCellHighlight) << w;
    const DerivedCell b1 = StabilityB1(r.s, ".");
    EXPECT_EQ(b1.text, r.b1) << w;
    EXPECT_EQ(b1.backColor, r.b1White ? kCellWhite : kCellHighlight) << w;
    EXPECT_EQ(MaxAvailableGain(r.s, ".").text, r.mag) << w;
    EXPECT_EQ(MaxStableGain(r.s, ".").text, r.msg) << w;
    const DerivedCell mu1 = StabilityMu1(r.s, "."), mu2 = StabilityMu2(r.s, ".");
    EXPECT_EQ(mu1.text, r.mu1) << w;
    EXPECT_EQ(mu1.backColor, r.mu1White ? kCellWhite : kCellHighlight) << w;
    EXPECT_EQ(mu2.text, r.mu2) << w;
    EXPECT_EQ(mu2.backColor, r.mu2White ? kCellWhite : kCellHighlight) << w;
    const Reflection ms = GammaMs(r.s), ml = GammaMl(r.s);
    EXPECT_EQ(ms.kind, r.ms.kind) << w;
    EXPECT_EQ(ml.kind, r.ml.kind) << w;
    if (ms.kind == PointKind::Value && r.ms.kind == PointKind::Value) {
      EXPECT_LE(std::abs(ms.gamma - r.ms.gamma), 1e-9) << w;
    }
    if (ml.kind == PointKind::Value && r.ml.kind == PointKind::Value) {
      EXPECT_LE(std::abs(ml.gamma - r.ml.gamma), 1e-9) << w;
    }
    SetS(1, r.s);
    const CirclesPlan plan = Plan({kGainCirclesInKey, kGainCirclesOutKey}, {1});
    EXPECT_FALSE(plan.failed) << w << ": " << plan.errorText;
    ASSERT_EQ(plan.annotations.size(), 2u) << w;
    EXPECT_EQ(plan.annotations[0].text, r.label) << w << " (source plane)";
    EXPECT_EQ(plan.annotations[1].text, r.label) << w << " (load plane)";
    // A family with a top level draws its three circles below it.
    const std::string label = r.label;
    const bool top = label.rfind("MAG", 0) == 0 || label.rfind("MSG", 0) == 0;
    EXPECT_EQ(Drawn(plan), top ? 6 : 0) << w;
  }
}

// A lossless element swept as a Touchstone file holds it: |S| and its angle
// in degrees to nine digits, read back as doubles.
SMatrix2 AsPrinted(const SMatrix2& s) {
  const auto printed = [](Complex z) {
    const auto nine = [](double v) {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g", v);
      return std::strtod(text, nullptr);
    };
    return Polar(nine(std::abs(z)), nine(std::arg(z) * 180.0 / kPi));
  };
  return {printed(s.s11), printed(s.s12), printed(s.s21), printed(s.s22)};
}

TEST_F(CirclesPlanTest, AGainFamilyThatDrawsNoCircleSaysWhy) {
  // A series 0.01 pF capacitor, a series 0.1 nH inductor and a 100-ohm line
  // in a 50-ohm system, 403 points from 10 MHz to 40 GHz: lossless to the
  // file's nine digits, so that B1 lies on either side of 0 beyond the
  // entries' rounding, or within it. Every point of either plane draws its
  // circles with their label or says why it draws none.
  int drawn = 0, undefined = 0;
  for (int element = 0; element < 3; ++element) {
    for (int p = 0; p < 403; ++p) {
      const double hz = 1e7 + p * (4e10 - 1e7) / 402.0;
      const double w = 2.0 * kPi * hz;
      SMatrix2 s;
      if (element == 2) {
        const double theta = w * 0.05 / 2.99792458e8;
        const Complex ch = std::cos(theta), sh = Complex(0.0, std::sin(theta));
        const Complex a = ch, b = 2.0 * sh, c = sh / 2.0, d = ch, den = a + b + c + d;
        s = {(a + b - c - d) / den, 2.0 / den, 2.0 / den, (-a + b - c + d) / den};
      } else {
        const Complex z = element == 0 ? Complex(0.0, -1.0 / (w * 1e-14 * 50.0)) : Complex(0.0, w * 1e-10 / 50.0);
        const Complex a = z / (z + 2.0), b = 2.0 / (z + 2.0);
        s = {a, b, b, a};
      }
      s = AsPrinted(s);
      SetS(1, s);
      for (const char* key : {kGainCirclesInKey, kGainCirclesOutKey}) {
        const CirclesPlan plan = Plan({key}, {1});
        const std::string what = std::to_string(element) + " at " + std::to_string(hz) + " " + key;
        EXPECT_FALSE(plan.failed) << what << ": " << plan.errorText;
        ASSERT_EQ(plan.annotations.size(), 1u) << what;
        const std::string& text = plan.annotations[0].text;
        if (Drawn(plan) > 0) {
          ++drawn;
          EXPECT_TRUE(text.rfind("MAG 1= ", 0) == 0 || text.rfind("MSG 1= ", 0) == 0) << what << ": " << text;
        } else {
          if (text == kCirclesNotDefined) ++undefined;
          EXPECT_TRUE(text == kCirclesNotDefined || text == kGainCirclesUndecided) << what << ": " << text;
        }
      }
    }
  }
  EXPECT_GT(drawn, 100);
  EXPECT_GT(undefined, 100);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "devices/detector_equations.h"
#include "library/complex_functions.h"
#include "library/runtime_failure.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::devices;

// q/kT at 25 degC.
const double kQOverKT25 = 1.60217733e-19 / (1.380658e-23 * 298.15);

class DetectorEquationsTest : public LibraryTest {};

// The log-domain I0 follows the library's I0 wherever that one is finite,
// and goes on beyond it.
TEST_F(DetectorEquationsTest, LnBesselI0FollowsTheLibraryAndGoesBeyondIt) {
  for (double x : {0.0, 1e-4, 0.5, 1.0, 3.7499, 3.75, 10.0, 100.0, 700.0, 713.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(LnBesselI0(x), std::log(rafton::BesselI0(x)), 1e-12 * std::fmax(1.0, x));
    EXPECT_EQ(LnBesselI0(-x), LnBesselI0(x));
  }
  // Near 0 it keeps its digits: ln I0(x) is about x^2/4.
  EXPECT_NEAR(LnBesselI0(2e-4) / 1e-8, 1.0, 1e-6);
  // Far beyond the double range of I0 itself: x - ln(2 pi x)/2 + 1/(8x).
  for (double x : {1e3, 1e5, 1e9}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(LnBesselI0(x), x - 0.5 * std::log(2.0 * 3.14159265358979 * x) + 1.0 / (8.0 * x), 1e-6);
  }
}

TEST_F(DetectorEquationsTest, FindRootOutcomes) {
  // A plain root, to the tolerance.
  RootSearch r = FindRoot([](double x) { return x * x - 2.0; }, 0.0, 2.0, 1e-12);
  ASSERT_TRUE(r.converged());
  EXPECT_NEAR(r.root, std::sqrt(2.0), 1e-11);
  EXPECT_LE(r.evaluations, kRootIterationLimit + 2);

  // An upper end that is a root ends the first iteration there.
  r = FindRoot([](double x) { return x - 3.0; }, -1.0, 3.0, 1e-6);
  ASSERT_TRUE(r.converged());
  EXPECT_EQ(r.root, 3.0);
  EXPECT_EQ(r.iterations, 1);

  // One sign over the interval: nothing is searched and no value comes back
  // (the bracket end is not passed off as a root).
  r = FindRoot([](double x) { return x - 20.0; }, 0.0, 15.0, 1e-6);
  EXPECT_EQ(r.outcome, RootOutcome::NoSignChange);
  EXPECT_EQ(r.evaluations, 2);

  // Values far beyond the square root of the double range at the ends still
  // decide by their sign.
  r = FindRoot([](double x) { return std::sinh(x) * 1e200; }, -10.0, 5.0, 1e-10);
  ASSERT_TRUE(r.converged());
  EXPECT_NEAR(r.root, 0.0, 1e-10);

  // A value known only by its sign.
  r = FindRoot([](double x) { return x < -1.0 ? -INFINITY : std::log1p(x + 1.0) - 1.0; }, -10.0, 10.0, 1e-12);
  ASSERT_TRUE(r.converged());
  EXPECT_NEAR(r.root, std::exp(1.0) - 2.0, 1e-11);

  // A failing evaluation is a failure, not a root at the point that failed.
  r = FindRoot([](double x) { return x > 1.0 ? throw rafton::RuntimeFailure(rafton::kOverflow) : x - 5.0; }, 0.0,
               10.0, 1e-6);
  EXPECT_EQ(r.outcome, RootOutcome::Failed);
  EXPECT_EQ(r.failureNumber, rafton::kOverflow);
  r = FindRoot([](double) { return NAN; }, 0.0, 1.0, 1e-6);
  EXPECT_EQ(r.outcome, RootOutcome::Failed);
  EXPECT_EQ(r.failureNumber, rafton::kTypeMismatch);

  // A jump at 0 with no absolute tolerance never meets the relative one:
  // the limit ends it and no estimate is offered.
  r = FindRoot([](double x) { return x < 0.0 ? -1.0 : 1.0; }, -1.0, 2.0, 0.0);
  EXPECT_EQ(r.outcome, RootOutcome::IterationLimit);
  EXPECT_EQ(r.iterations, kRootIterationLimit);
  EXPECT_EQ(r.evaluations, kRootIterationLimit + 2);
}

// The large-signal detector's defaults: Rg = 68 || 50 ohm, Io 500 uA,
// Is 0.03 uA, Rs 9 ohm, n 1.08, Rl 5000 ohm, 25 degC.
DetectorModel DefaultDiodeModel() {
  return {500e-6, 9.0, 1.08, 5000.0, 0.03e-6, 68.0 * 50.0 / 118.0, kQOverKT25};
}

TEST_F(DetectorEquationsTest, BalanceOfABiasedDiode) {
  const DetectorCoefficients k = CoefficientsOf(DefaultDiodeModel());
  const RootSearch zero = SolveZeroSignalVout(k, -10.0, 10.0, 1e-10);
  ASSERT_TRUE(zero.converged());
  EXPECT_NEAR(zero.root, -0.269, 0.0005);
  EXPECT_NEAR(ZeroSignalEquation(k, zero.root), 0.0, 1e-9);
  // Below -A B the residual is known only to be negative.
  EXPECT_EQ(ZeroSignalEquation(k, -k.AB - 1.0), -INFINITY);

  struct Row {
    double dbm, upper, volts, within;
  };
  // The 30 dBm point lies near 14.9 V: above a 14 V interval, inside a wider one.
  const Row rows[] = {{-20.0, 14.0, 0.017, 0.0005}, {30.0, 20.0, 14.9, 0.01}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dbm);
    const double watts = std::pow(10.0, row.dbm / 10.0) / 1000.0;
    const double lnI0x = LnBesselI0(DriveArgument(k, watts));
    const RootSearch v = SolveDetectorVout(k, zero.root, lnI0x, 0.0, row.upper, 1e-4);
    ASSERT_TRUE(v.converged());
    EXPECT_NEAR(v.root, row.volts, row.within);
    EXPECT_EQ(DetectorEquation(k, zero.root, lnI0x, 0.0), -lnI0x);
  }
  const double lnI0x = LnBesselI0(DriveArgument(k, 1.0));
  EXPECT_EQ(SolveDetectorVout(k, zero.root, lnI0x, 0.0, 14.0, 1e-4).outcome, RootOutcome::NoSignChange);
}

TEST_F(DetectorEquationsTest, CoefficientsRefuseADiodeWithoutSaturationCurrent) {
  DetectorModel m = DefaultDiodeModel();
  m.IsatT = 0.0;
  try {
    CoefficientsOf(m);
    FAIL() << "no failure";
  } catch (const rafton::RuntimeFailure& failure) {
    EXPECT_EQ(failure.number(), rafton::kDivisionByZero);
  }
}

}  // namespace

#include "lines/microstrip_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "library/checked_real.h"
#include "library/constants.h"
#include "library/math_real.h"
#include "lines/line_constants.h"

namespace rafton::lines {

using chk::Real;
using chk::exp, chk::ln, chk::pow;

namespace {

// η0 = (μ0 / ε0)^0.5, formed at each use.
Real FreeSpaceImpedance() { return pow(Real(kMu0) / kEps0, 0.5); }

// F(u) = 6 + (2π − 6) exp(−(30.666 / u)^0.7528)
Real HammerstadF(Real u) { return 6 + (kTwoPi - 6) * exp(-pow(30.666 / u, 0.7528)); }

// Z01(u) = η0 / (2π) ln(F / u + ((2 / u)^2 + 1)^0.5), the air-filled line
Real AirLineZ01(Real u, Real F) { return FreeSpaceImpedance() / kTwoPi * ln(F / u + pow(pow(2 / u, 2) + 1, 0.5)); }

// Runs the model's numbered steps: a step whose arithmetic fails keeps its
// quantity's previous value and is listed by its number.
class StepLog {
 public:
  explicit StepLog(std::vector<int>& failed) : failed_(failed) {}

  template <class Body>
  void operator()(int number, Body&& body) {
    try {
      body();
    } catch (const RuntimeFailure&) {
      failed_.push_back(number);
    }
  }

 private:
  std::vector<int>& failed_;
};

// The line's inputs in SI.
struct MicrostripModelInputs {
  Real W, h, t, er, f;
};

// The static line as steps 1 to 14 leave it. F and Z01 are the working
// values of the last air-line step, which the thickness factor starts from.
struct StaticLine {
  Real u, u1, ur, ee, F, Z01, Z0s;
};

// Steps 1 to 14: the strip widened for its thickness (u1 for the air line,
// ur for the dielectric), and the static effective dielectric constant and Z0
// of the widened strip.
StaticLine StaticMicrostrip(const MicrostripModelInputs& in, StepLog& step) {
  const Real W = in.W, h = in.h, t = in.t, er = in.er;
  const Real e = std::exp(1.0);
  StaticLine s;
  Real& u = s.u;
  Real dW1, W1, dWr, Wr, a, b;
  step(1, [&] { u = W / h; });
  step(2, [&] {
    if (t > 0) {
      const Real coth = Coth(pow(6.517 * u, 0.5).v);
      dW1 = t / kPi * ln(1 + 4 * e / (t / h * pow(coth, 2)));
    } else {
      dW1 = 0;
    }
  });
  step(3, [&] { W1 = W + dW1; });
  step(4, [&] { s.u1 = W1 / h; });
  step(5, [&] {
    if (t > 0)
      dWr = (1 / Real(Cosh(pow(er - 1, 0.5).v)) + 1) * (dW1 / 2);
    else
      dWr = 0;
  });
  step(6, [&] { Wr = W + dWr; });
  step(7, [&] { s.ur = Wr / h; });
  // From here on u is the width ratio of the widened strip, dispersion included.
  step(8, [&] { u = s.ur; });
  step(9, [&] {
    a = 1 + ln((pow(u, 4) + pow(u / 52, 2)) / (pow(u, 4) + 0.432)) / 49 + ln(pow(u / 18.1, 3) + 1) / 18.7;
  });
  step(10, [&] { b = 0.564 * pow((er - 0.9) / (er + 3), 0.053); });
  step(11, [&] { s.ee = (er + 1) * 0.5 + (er - 1) * 0.5 * pow(1 + 10 / u, -a * b); });
  step(12, [&] { s.F = HammerstadF(u); });
  step(13, [&] { s.Z01 = AirLineZ01(u, s.F); });
  step(14, [&] { s.Z0s = s.Z01 / pow(s.ee, 0.5); });
  return s;
}

// The dispersed effective dielectric constant, before the thickness factor,
// with f h in Hz.m and fn, f h in GHz.mm, that the Z0 dispersion reads.
struct DispersedKeff {
  Real fh, fn, keff;
};

// The frequency-height step and steps 15 to 20: the dispersion of the
// effective dielectric constant.
DispersedKeff DisperseKeff(const MicrostripModelInputs& in, const StaticLine& s, StepLog& step) {
  const Real er = in.er, u = s.u;
  DispersedKeff d;
  Real P1, P2, P3, P4, P;
  const Real& fh = d.fh;
  step(kStepFreqHeight, [&] {
    d.fh = in.f * in.h;
    d.fn = d.fh / 1e6;
  });
  step(15, [&] {
    P1 = 0.27488 + (0.6315 + 0.525 / pow(1 + 0.157 * fh / 1e7, 20)) * u - 0.065683 * exp(-8.7513 * u);
  });
  step(16, [&] { P2 = 0.33622 * (1 - exp(-0.03442 * er)); });
  step(17, [&] { P3 = 0.0363 * exp(-4.6 * u) * (1 - exp(-pow(fh / 1e7 / 3.87, 4.97))); });
  step(18, [&] { P4 = 1 + 2.751 * (1 - exp(-pow(er / 15.916, 8))); });
  step(19, [&] { P = P1 * P2 * pow((0.1844 + P3 * P4) * 10 * fh / 1e7, 1.5763); });
  step(20, [&] { d.keff = er - (er - s.ee) / (1 + P); });
  return d;
}

// Steps 21 to 38: the dispersion of Z0 acting on the static Z0s. Sets
// staticFallback where the dispersion factor is left out.
Real DisperseZ0(const MicrostripModelInputs& in, const StaticLine& s, const DispersedKeff& d, StepLog& step,
                bool& staticFallback) {
  const Real er = in.er, u = s.u, fn = d.fn, keff = d.keff, ee = s.ee;
  Real R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15, R16, R17, Z0;
  step(21, [&] { R1 = 0.03891 * pow(er, 1.4); });
  step(22, [&] { R2 = 0.267 * pow(u, 7); });
  step(23, [&] { R3 = 4.766 * exp(-3.228 * pow(u, 0.641)); });
  step(24, [&] { R4 = 0.016 + pow(0.0514 * er, 4.524); });
  step(25, [&] { R5 = pow(fn / 28.843, 12); });
  step(26, [&] { R6 = 22.2 * pow(u, 1.92); });
  step(27, [&] { R7 = 1.206 - 0.3144 * exp(-R1) * (1 - exp(-R2)); });
  step(28, [&] { R8 = 1 + 1.275 * (1 - exp(-0.004625 * R3 * pow(er, 1.674) * pow(fn / 18.365, 2.745))); });
  step(29, [&] {
    R9 = 5.086 * R4 * (R5 / (0.3838 + 0.386 * R4)) * (exp(-R6) / (1 + 1.2992 * R5)) *
         (pow(er - 1, 6) / (1 + 10 * pow(er - 1, 6)));
  });
  step(30, [&] { R10 = 0.00044 * pow(er, 2.136) + 0.0184; });
  step(31, [&] { R11 = pow(fn / 19.47, 6) / (1 + 0.0962 * pow(fn / 19.47, 6)); });
  step(32, [&] { R12 = 1 / (1 + 0.00245 * pow(u, 2)); });
  step(33, [&] { R13 = 0.9408 * pow(keff, R8) - 0.9603; });
  step(34, [&] { R14 = (0.9408 - R9) * pow(ee, R8) - 0.9603; });
  step(35, [&] { R15 = 0.707 * R10 * pow(fn / 12.3, 1.097); });
  step(36, [&] { R16 = 1 + 0.0503 * pow(er, 2) * R11 * (1 - exp(-pow(u / 15, 6))); });
  step(37, [&] { R17 = R7 * (1 - 1.1241 * (R12 / R16) * exp(-0.026 * pow(fn, 1.15656) - R15)); });
  // The dispersion factor D = (R13 / R14)^R17 has a pole where R14 crosses
  // zero and turns negative beyond it: just above er = 1, and at high er and
  // f h where R9 grows towards 0.94. It is used where it is negligible, and
  // else only inside its domain; outside it the static Z0s is shown.
  step(38, [&] {
    std::optional<Real> D;
    try {
      D = pow(R13 / R14, R17);
    } catch (const RuntimeFailure&) {
    }
    const bool negligible = D && std::fabs(D->v - 1) <= kNegligibleDispersion;
    staticFallback = !negligible && !DispersionInDomain(R13.v, R14.v, ee.v, R8.v);
    Z0 = staticFallback ? s.Z0s : *D * s.Z0s;
  });
  return Z0;
}

// Steps 39 to 47: the thickness factor (Z01(u1) / Z01(ur))^2 of the
// effective dielectric constant, each air line over the static ee.
Real ThicknessFactorKeff(const StaticLine& s, Real keff, StepLog& step) {
  Real u = s.u, F = s.F, Z01 = s.Z01, A, B;
  step(39, [&] { u = s.u1; });
  step(40, [&] { F = HammerstadF(u); });
  step(41, [&] { Z01 = AirLineZ01(u, F); });
  step(42, [&] { A = Z01 / pow(s.ee, 0.5); });
  step(43, [&] { u = s.ur; });
  step(44, [&] { F = HammerstadF(u); });
  step(45, [&] { Z01 = AirLineZ01(u, F); });
  step(46, [&] { B = Z01 / pow(s.ee, 0.5); });
  step(47, [&] { keff = pow(A / B, 2) * keff; });
  return keff;
}

}  // namespace

bool DispersionInDomain(double R13, double R14, double ee, double R8) {
  if (!(R13 > 0 && R14 > 0)) return false;
  // R14 = (0.9408 - R9) ee^R8 - 0.9603: a difference whose leading term is
  // 0.9408 ee^R8. A small fraction of that term left over is cancellation,
  // not a value.
  const double leading = 0.9408 * std::pow(ee, R8);
  return R14 > kDispersionMargin * leading && R13 / R14 < kDispersionRatioMax;
}

MicrostripZ0Result MicrostripZ0(double widthM, double heightM, double krel, double freqHz, double thicknessM) {
  MicrostripZ0Result result;
  std::vector<int>& failed = result.failedSteps;
  StepLog step(failed);
  const MicrostripModelInputs in{widthM, heightM, thicknessM, krel, freqHz};

  const StaticLine line = StaticMicrostrip(in, step);
  const DispersedKeff dispersed = DisperseKeff(in, line, step);
  const Real Z0 = DisperseZ0(in, line, dispersed, step, result.staticFallback);
  const Real keff = ThicknessFactorKeff(line, dispersed.keff, step);

  auto anyFailed = [&failed](int first, int last) {
    return std::any_of(failed.begin(), failed.end(), [=](int n) { return n >= first && n <= last; });
  };
  const bool fhFailed = anyFailed(kStepFreqHeight, kStepFreqHeight);
  result.z0 = Z0.v;
  result.keff = keff.v;
  result.z0Static = line.Z0s.v;
  result.z0Valid = !anyFailed(1, 38) && !fhFailed;
  result.keffValid = !anyFailed(1, 20) && !anyFailed(39, 47) && !fhFailed;
  return result;
}

}  // namespace rafton::lines

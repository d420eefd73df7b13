/*
 * Finds the output voltage of a diode detector, first without drive and then with it, from
 * residuals kept as logarithms so that strong drive does not overflow. CoefficientsOf comes first,
 * and SolveZeroSignalVout yields the vout0 that the driven equation is measured from. For a given
 * drive, DriveArgument feeds LnBesselI0, whose result goes into the ceiling, the tolerance and
 * SolveDetectorVout. Both solvers hand their equation to FindRoot, which reports a RuntimeFailure
 * in its record instead of passing it on.
 */
#include "devices/detector_equations.h"

#include <cmath>
#include <limits>

#include "library/number_text.h"
#include "library/runtime_failure.h"

namespace rafton::devices {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Abramowitz and Stegun 9.8.1 without its leading 1, in t^2 = (x/3.75)^2:
// I0(x) - 1 = t^2 (3.5156229 + t^2 (3.0899424 + ...)).
constexpr double kI0SmallTail[] = {3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
// 9.8.2 in 3.75/x: sqrt(x) e^(-x) I0(x).
constexpr double kI0Large[] = {0.39894228,  0.01328592, 0.00225319, -0.00157565, 0.00916281,
                               -0.02057706, 0.02635537, -0.01647633, 0.00392377};
// Both the boundary between the two polynomials and the scale of their arguments, so it cannot be
// moved without new coefficients.
constexpr double kI0Split = 3.75;

// Coefficients run from the lowest power up: {1, 2, 3} at z = 2 goes 3, 8, 17. The loop tests i
// before decrementing it, so the unsigned index stops after 0 without wrapping into use.
template <std::size_t N>
double Horner(const double (&c)[N], double z) {
  double r = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) r = r * z + c[i];
  return r;
}

// Zero and NaN count as neither sign, so SameSign is false for them; that lets an exact zero at an
// end of the interval through as a root.
bool Positive(double x) { return x > 0.0; }
bool Negative(double x) { return x < 0.0; }
// Both of one strict sign. The product is never formed: the values at the
// ends of a wide interval are far beyond the square root of the double range.
bool SameSign(double a, double b) { return (Positive(a) && Positive(b)) || (Negative(a) && Negative(b)); }

std::string RangeText(const char* what, double lower, double upper, const char* tail, const std::string& decimalSep) {
  return std::string(what) + " lies outside " + GeneralText(lower, decimalSep) + " V to " +
         GeneralText(upper, decimalSep) + " V: " + tail;
}

}  // namespace

DetectorCoefficients CoefficientsOf(const DetectorModel& m) {
  DetectorCoefficients k;
  k.s = chk::Div(m.QOverKT, m.Ideality);
  const double ioOverIs = chk::Div(m.Io, m.IsatT);
  // log1p keeps the digits of a bias much smaller than Is, which forming 1 + Io/Is would round
  // away.
  k.lnA = std::log1p(chk::Arg(ioOverIs));
  k.AB = chk::Mul(m.Rl, chk::Add(m.IsatT, m.Io));
  k.C = chk::Mul(k.s, chk::Add(1.0, chk::Div(chk::Add(m.SourceR, m.Rs), m.Rl)));
  k.D = chk::Mul(k.s, chk::Mul(m.Rs, m.Io));
  k.sourceR = m.SourceR;
  // AB divides the voltage in both equations and must be positive for them to rise with v. Io =
  // -Is gives 0 and is refused; written as a negation, the test refuses NaN too.
  if (!(k.AB > 0.0)) throw RuntimeFailure(kDivisionByZero);
  return k;
}

double LnBesselI0(double x) {
  const double a = std::fabs(chk::Arg(x));
  if (a < kI0Split) {
    const double t2 = (a / kI0Split) * (a / kI0Split);
    // The polynomial gives I0 - 1 directly, so small arguments keep their digits: x = 0.001 yields
    // about 2.5e-7.
    return std::log1p(t2 * Horner(kI0SmallTail, t2));
  }
  // The logarithm of e^a times the polynomial over sqrt(a), taken term by term. For a = 1000 it is
  // about 995.6, while e^1000 itself exceeds a double.
  return a + std::log(Horner(kI0Large, kI0Split / a)) - 0.5 * std::log(a);
}

double DriveArgument(const DetectorCoefficients& k, double powerW) {
  return chk::Mul(k.s, chk::Sqrt(chk::Mul(8.0, chk::Mul(k.sourceR, powerW))));
}

double ZeroSignalEquation(const DetectorCoefficients& k, double v) {
  // ln(A + v/B) = ln A + ln(1 + v/(A B)).
  const double ratio = chk::Div(chk::Arg(v), k.AB);
  // Tested before log1p, which is NaN below -1. NaN would end FindRoot as Failed, while minus
  // infinity still tells it which way to go.
  if (ratio <= -1.0) return -kInfinity;
  return chk::Add(chk::Add(k.lnA, std::log1p(ratio)), chk::Add(chk::Mul(k.C, v), k.D));
}

double DetectorEquation(const DetectorCoefficients& k, double vout0, double lnI0x, double v) {
  // Follows from 1 + (vout0 + v)/AB = (1 + vout0/AB)(1 + v/(AB + vout0)); the first factor cancels
  // with lnA, D and C vout0 only if vout0 really is the zero-signal root.
  const double ratio = chk::Div(chk::Arg(v), chk::Add(k.AB, vout0));
  if (ratio <= -1.0) return -kInfinity;
  return chk::Sub(chk::Add(std::log1p(ratio), chk::Mul(k.C, v)), lnI0x);
}

// Without drive this is 0, and a search from 0 to 0 meets the exact zero at once and returns 0.
double DetectorVoutCeiling(const DetectorCoefficients& k, double lnI0x) { return chk::Div(lnI0x, k.C); }

double DetectorVoutTolerance(const DetectorCoefficients& k, double lnI0x, double absoluteTol) {
  constexpr double kRelativeTol = 1e-7;
  // With lnI0x = 1e-4 and C = 40 the ceiling is 2.5e-6 V and the tolerance at most 2.5e-13 V.
  return std::fmin(absoluteTol, kRelativeTol * lnI0x / k.C);
}

RootSearch FindRoot(const std::function<double(double)>& f, double lower, double upper, double tol) {
  RootSearch search;
  auto eval = [&](double x) {
    ++search.evaluations;
    const double y = f(x);
    // Every comparison with NaN is false, so without this it would pass for a sign change.
    if (std::isnan(y)) throw RuntimeFailure(kTypeMismatch);
    return y;
  };
  try {
    double a = lower, b = upper, c = upper;
    double fa = eval(a), fb = eval(b);
    if (SameSign(fa, fb)) {
      search.outcome = RootOutcome::NoSignChange;
      return search;
    }
    // From here b is the best estimate, a the previous one and c the far end of the bracket; d is
    // the latest step and e the one before it.
    double fc = fb, d = 0.0, e = 0.0;
    for (int iteration = 1; iteration <= kRootIterationLimit; ++iteration) {
      search.iterations = iteration;
      // b and c no longer enclose the root, so c goes back to a. The first pass normally lands
      // here, since c starts equal to b.
      if (SameSign(fb, fc)) {
        c = a;
        fc = fa;
        d = b - a;
        e = d;
      }
      if (std::fabs(fc) < std::fabs(fb)) {
        a = b;
        b = c;
        c = a;
        fa = fb;
        fb = fc;
        fc = fa;
      }
      // For b = 1 and tol = 1e-6 this is 6e-8 + 5e-7 = 5.6e-7; the relative term keeps a tol of 0
      // from demanding more than rounding allows.
      const double tol1 = 2.0 * kRootEps * std::fabs(b) + 0.5 * tol;
      const double xm = 0.5 * (c - b);
      if (std::fabs(xm) <= tol1 || fb == 0.0) {
        search.outcome = RootOutcome::Converged;
        search.root = b;
        return search;
      }
      // Interpolation needs the sizes of the values; a value known only by
      // its sign leaves bisection.
      const bool sized = std::isfinite(fa) && std::isfinite(fb) && std::isfinite(fc);
      bool interpolated = false;
      if (sized && std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
        const double s = fb / fa;
        double p, q;
        // Only two distinct points allow a secant step; three give the inverse quadratic one.
        if (a == c) {
          p = 2.0 * xm * s;
          q = 1.0 - s;
        } else {
          const double qa = fa / fc;
          const double r = fb / fc;
          p = s * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
          q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
        }
        // Moves the sign into q, so that p can be compared directly with both limits below.
        if (p > 0.0) q = -q;
        p = std::fabs(p);
        // The step p/q must stay within three quarters of the way from b to c, and by min2 below
        // half the step before last; a step away from c makes min1 negative and is refused.
        const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
        const double min2 = std::fabs(e * q);
        // A comparison with a value that is not a number fails: bisection.
        if (2.0 * p < (min1 < min2 ? min1 : min2) && std::isfinite(p / q)) {
          e = d;
          d = p / q;
          interpolated = true;
        }
      }
      if (!interpolated) {
        d = xm;
        e = d;
      }
      a = b;
      fa = fb;
      // Moves by at least tol1 towards c, so that tiny steps cannot stall and the far end of the
      // bracket gets drawn in.
      b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
      fb = eval(b);
    }
    // The root field still holds its default 0 here, so converged() has to be asked before using
    // it.
    search.outcome = RootOutcome::IterationLimit;
  } catch (const RuntimeFailure& failure) {
    search.outcome = RootOutcome::Failed;
    search.failureNumber = failure.number();
  }
  return search;
}

RootSearch SolveZeroSignalVout(const DetectorCoefficients& k, double lower, double upper, double tol) {
  return FindRoot([&k](double v) { return ZeroSignalEquation(k, v); }, lower, upper, tol);
}

RootSearch SolveDetectorVout(const DetectorCoefficients& k, double vout0, double lnI0x, double lower, double upper,
                             double tol) {
  return FindRoot([&](double v) { return DetectorEquation(k, vout0, lnI0x, v); }, lower, upper, tol);
}

std::string ZeroSignalRangeText(double lower, double upper, const std::string& decimalSep) {
  return RangeText("Vo(0)", lower, upper, "not solved ", decimalSep);
}

std::string DetectorRangeText(double lower, double upper, const std::string& decimalSep) {
  return RangeText("Vout", lower, upper, "row not solved ", decimalSep);
}

}  // namespace rafton::devices

#pragma once

#include <functional>
#include <string>

// The Schottky diode detector's current balance and the root finder that
// solves it, shared by the small- and the large-signal detector windows.
//
// A diode of saturation current Is, ideality n and series resistance Rs,
// biased by an external current Io, driven by a source of resistance Rg with
// the available power P and loaded by Rl, settles at the output voltage Vt
// where
//
//   (Is + Io + Vt/Rl) e^(s ((1 + (Rg + Rs)/Rl) Vt + Rs Io)) = Is I0(x)
//
// with s = q/(n k T) and x = s sqrt(8 Rg P), the peak open-circuit voltage of
// the source over nkT/q. Without drive I0(x) = 1 and Vt is the zero-signal
// output Vo(0); with drive the detected voltage is v = Vt - Vo(0).
//
// Both sides are taken in the log domain: the exponential and I0(x) of a hot
// or strongly driven diode lie far beyond the range of a double (ln I0(x) is
// about x), while their logarithms stay small, so every row is solved for
// what it is instead of against a capped value.
namespace rafton::devices {

// The diode and the circuit around it, in SI units.
struct DetectorModel {
  double Io = 0.0;        // external bias current, A
  double Rs = 0.0;        // series resistance, ohm
  double Ideality = 1.0;  // n
  double Rl = 0.0;        // load resistance, ohm
  double IsatT = 0.0;     // saturation current at the operating temperature, A
  double SourceR = 0.0;   // resistance of the source that drives the diode, ohm
  double QOverKT = 0.0;   // q/kT, 1/V
};

// The terms of the balance, with A = 1 + Io/Is, B = Rl Is,
// C = s (1 + (Rg + Rs)/Rl) and D = s Rs Io.
struct DetectorCoefficients {
  double s = 0.0;     // q/(n k T), 1/V
  double lnA = 0.0;   // ln(1 + Io/Is)
  double AB = 0.0;    // A B = Rl (Is + Io), V: the output at which the diode carries no current
  double C = 0.0;     // 1/V
  double D = 0.0;     // dimensionless
  double sourceR = 0.0;
};

// The coefficients of a model; a term beyond the range of a double (or a
// saturation current of 0) throws RuntimeFailure.
DetectorCoefficients CoefficientsOf(const DetectorModel& model);

// ln I0(x) for the modified Bessel function of order zero, by the polynomial
// approximations 9.8.1 (|x| < 3.75) and 9.8.2 (|x| >= 3.75) of Abramowitz and
// Stegun taken in the log domain: finite for every finite x (about
// |x| - ln(2 pi |x|)/2 for large |x|) and accurate near 0, where it is about
// x^2/4.
double LnBesselI0(double x);

// The drive argument x = s sqrt(8 Rg P), P in watts.
double DriveArgument(const DetectorCoefficients& k, double powerW);

// The zero-signal balance as a residual in volts' log domain:
//   ln(A + V/B) + C V + D,
// strictly increasing in V, 0 at Vo(0). Below V = -A B the diode would have
// to carry a negative current through its exponential: the residual is minus
// infinity there (its sign is known, its size is not).
double ZeroSignalEquation(const DetectorCoefficients& k, double v);

// The driven balance at the rise v above vout0:
//   ln(1 + v/(A B + Vo(0))) + C v - ln I0(x),
// which is the zero-signal residual at vout0 + v less ln I0(x), with the
// residual at Vo(0) itself taken as the 0 it is at the root. 0 at v = 0
// without drive; increasing in v.
double DetectorEquation(const DetectorCoefficients& k, double vout0, double lnI0x, double v);

// A rise at which the driven balance has surely turned positive: ln I0(x)/C
// (the log term of DetectorEquation is never negative above 0), so 0 to this
// brackets the detected voltage at any drive.
double DetectorVoutCeiling(const DetectorCoefficients& k, double lnI0x);

// The tolerance of the detected voltage: absoluteTol, and at low drive, where
// the voltage itself is microvolts or less and the sensitivity divides it by a
// tiny power, a part in 1e7 of its size (about ln I0(x)/C), so that the
// sensitivity keeps its digits.
double DetectorVoutTolerance(const DetectorCoefficients& k, double lnI0x, double absoluteTol);

// ---------------------------------------------------------------- root finder

enum class RootOutcome {
  Converged,       // root holds a root to the tolerance
  NoSignChange,    // the equation keeps one sign over the interval: no root in it
  IterationLimit,  // not converged within the iteration limit
  Failed,          // an evaluation failed (failureNumber)
};

struct RootSearch {
  RootOutcome outcome = RootOutcome::Failed;
  double root = 0.0;  // only when Converged
  int iterations = 0;
  int evaluations = 0;
  int failureNumber = 0;  // only when Failed: the run-time failure number

  bool converged() const { return outcome == RootOutcome::Converged; }
};

inline constexpr int kRootIterationLimit = 200;
inline constexpr double kRootEps = 3e-8;  // relative precision term of the tolerance

// Brent's method (inverse quadratic interpolation with a bisection fallback)
// for a root of f between lower and upper, to the absolute tolerance tol.
// The interval must hold a sign change (an end where f is exactly 0 counts as
// a root); otherwise nothing is searched. f may return +-infinity where only
// its sign is known: the search bisects while such a value is in play. A
// RuntimeFailure thrown by f, or a value that is not a number, ends the search
// as Failed. At most kRootIterationLimit iterations (and two more evaluations
// for the ends): a search that has not met its tolerance by then is
// IterationLimit and carries no root.
RootSearch FindRoot(const std::function<double(double)>& f, double lower, double upper, double tol);

// The zero-signal output Vo(0): the root of ZeroSignalEquation.
RootSearch SolveZeroSignalVout(const DetectorCoefficients& k, double lower, double upper, double tol);
// The detected voltage at one drive: the root of DetectorEquation.
RootSearch SolveDetectorVout(const DetectorCoefficients& k, double vout0, double lnI0x, double lower, double upper,
                             double tol);

// Texts of the solvers' outcomes.
inline constexpr const char* kZeroSignalLimitText = "Error LS07 Root extraction exceeded maximum iterations ";
inline constexpr const char* kDetectorLimitText = "Error LS06 Root extraction exceeded maximum iterations ";
inline constexpr const char* kZeroSignalTrapCode = "Error LS02-";
inline constexpr const char* kDetectorTrapCode = "Error LS05-";

// The warning of an interval without a root: "Vo(0) lies outside -10 V to
// 10 V: not solved ", "Vout lies outside 0 V to 15 V: row not solved ", the
// bounds written with decimalSep.
std::string ZeroSignalRangeText(double lower, double upper, const std::string& decimalSep);
std::string DetectorRangeText(double lower, double upper, const std::string& decimalSep);

}  // namespace rafton::devices

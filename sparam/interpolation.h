#pragma once

#include <cfloat>
#include <cmath>

#include "sparam/snp_data_set.h"

// The two numeric tools of the interpolation onto the analysis grid: finding
// the table interval that holds a frequency, and the straight line through
// two points.
namespace rafton::sparam {

// Hunt-and-bisect search in a monotonic table InArray[1 ... N] (element 0 is
// never read). Jlo is the starting guess on entry (normally the previous
// result) and the answer on return: for an ascending table t[j] <= ValueX <=
// t[j + 1], where t[0] stands for minus infinity and t[N + 1] for plus
// infinity, so 0 means at or below t[1] and N above t[N]; a descending table
// is bracketed the mirrored way. The table counts as ascending when t[N] >
// t[1], otherwise (equal ends, N = 1) as descending.
//
// From the guess the step doubles until ValueX is bracketed, then the bracket
// is halved: neighbouring grid frequencies cost a few comparisons, not a full
// bisection. A guess <= 0 or > N starts cold. A value equal to an element is
// "reached" by the hunt but not by the halving, so t[N] gives N - 1 from a
// cold start and N when the hunt climbs onto it; both brackets hold it.
//
// N = 0 gives 0 without reading the table. A failure (an index outside the
// table) shows "Error SP09 - " with its number and description when devMode
// is set (the caller's developer mode) and not otherwise, leaves Jlo as it
// came in and returns the failure number; 0 when the search completed.
int BracketValueX(const CheckedArray<double>& InArray, long N, double ValueX, long& Jlo,
                  bool devMode = false);

// BracketValueX over a table it counts as ascending (t[N] > t[1]) whose
// every index 1 ... N exists: the very answer, from the very comparisons in
// the same order, without the checks (no index it reads can be outside the
// table, and nothing else can fail). An interpolation searches once or more
// for each grid point of a rising grid, mostly finding the interval it
// already holds. Where the table does not qualify, usable() is false and the
// caller searches with BracketValueX, which reports what fails.
class AscendingBrackets {
 public:
  AscendingBrackets(const CheckedArray<double>& InArray, long N);
  bool usable() const { return usable_; }
  // The Jlo BracketValueX gives for ValueX from the guess Jlo (usable only).
  long Next(double ValueX, long Jlo) const {
    // The hunt's first two comparisons settle the usual case: the value
    // still in the guess's interval (or at or beyond the last element).
    if (Jlo >= 1 && Jlo <= n_ && ValueX >= t_[Jlo] && (Jlo == n_ || ValueX < t_[Jlo + 1])) return Jlo;
    return Search(ValueX, Jlo);
  }

 private:
  long Search(double ValueX, long Jlo) const;
  const double* t_ = nullptr;
  long n_ = 0;
  bool usable_ = false;
};

// The ordinate at x of the straight line through (x1, y1) and (x2, y2):
//   extrapolate: y1 + (x - x1)(y2 - y1) / (x2 - x1) for every x, formed in
//     double precision and rounded to single precision;
//   otherwise the end values are held: the ordinate of the lower abscissa at
//     or below it, that of the higher at or above it, the line in between
//     (with x1 = x2 this path never divides).
// The abscissae are frequencies in double precision (close file points must
// stay apart); the ordinates are single-precision values.
//
// A failure (x1 = x2 while extrapolating, a result beyond single precision)
// gives 0; when devMode is set (the caller's developer mode) it first shows a
// box with the failure's description, the exclamation icon and the title
// "Error:  SP10 " and the failure number. When failure is not null it
// receives the failure number, or 0.
float InterpolateLinear(double x1, float y1, double x2, float y2, double x, bool extrapolate,
                        int* failure = nullptr, bool devMode = false);

// The extrapolating InterpolateLinear on one interval at one abscissa, for
// the many ordinates of a grid point: the terms of the abscissae are formed
// once. At(y1, y2) gives the line's value where InterpolateLinear would give
// it without a failure, bit for bit, and false where that is not sure (an
// abscissa or a term not finite, equal abscissae, a value beyond single
// precision): the caller then asks InterpolateLinear, which names the
// failure.
class LineAtX {
 public:
  LineAtX(double x1, double x2, double x)
      : x1_(x1), x2_(x2), x_(x), offset_(x - x1), run_(x2 - x1),
        plain_(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(x) && std::isfinite(offset_) &&
               std::isfinite(run_) && run_ != 0.0) {}
  bool At(float y1, float y2, float& value) const {
    // With finite abscissae and terms, any ordinate or step that is not
    // finite makes the value infinite or not a number, which the range test
    // refuses.
    const double v = Value(y1, y2);
    if (!plain_ || !(std::fabs(v) <= static_cast<double>(FLT_MAX))) return false;
    value = static_cast<float>(v);
    return true;
  }
  // Whether the abscissae and their terms allow At a value at all.
  bool plain() const { return plain_; }
  // The line's value before its range test: where plain() holds and it is
  // within the single range, At's value is this one narrowed.
  double Value(float y1, float y2) const {
    return static_cast<double>(y1) + offset_ * (static_cast<double>(y2) - static_cast<double>(y1)) / run_;
  }
  double x1() const { return x1_; }
  double x2() const { return x2_; }
  double x() const { return x_; }

 private:
  double x1_, x2_, x_, offset_, run_;
  bool plain_;
};

}  // namespace rafton::sparam

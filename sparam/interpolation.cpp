#include "sparam/interpolation.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "library/runtime_failure.h"
#include "library/seams.h"

namespace rafton::sparam {

namespace bracket_hunt {

// The bracket of x in a table of n entries from a guess Jlo: hunts out from
// the guess in doubling steps, then halves. `reached(k)` says x lies at or
// past entry k, `before(k)` that it lies before it and `beyond(k)` that it
// lies past it, each in the table's own direction; every caller asks them in
// this one order, so that ties fall the same way for all.
template <class Reached, class Before, class Beyond>
long Hunt(long n, long Jlo, const Reached& reached, const Before& before, const Beyond& beyond) {
  long lo = 0;
  long hi = 0;
  if (Jlo <= 0 || Jlo > n) {
    lo = 0;
    hi = n + 1;
  } else if (reached(Jlo)) {
    lo = Jlo;
    for (long step = 1;; step *= 2) {
      hi = lo + step;
      if (hi > n) {
        hi = n + 1;
        break;
      }
      if (!reached(hi)) break;
      lo = hi;
    }
  } else {
    hi = Jlo;
    for (long step = 1;; step *= 2) {
      lo = hi - step;
      if (lo < 1) {
        lo = 0;
        break;
      }
      if (!before(lo)) break;
      hi = lo;
    }
  }
  while (hi - lo != 1) {
    const long m = (hi + lo) / 2;
    if (beyond(m)) {
      lo = m;
    } else {
      hi = m;
    }
  }
  return lo;
}

}  // namespace bracket_hunt

int BracketValueX(const CheckedArray<double>& InArray, long N, double ValueX, long& Jlo, bool devMode) {
  try {
    if (N == 0) {
      Jlo = 0;
      return 0;
    }
    const double x = ValueX;
    const bool ascending = InArray[N] > InArray[1];
    // The same three relations for both directions, negated for a descending
    // table, so that ties fall the way the tie rule says.
    const auto reached = [&](long k) { return ascending ? x >= InArray[k] : x < InArray[k]; };
    const auto before = [&](long k) { return ascending ? x < InArray[k] : x >= InArray[k]; };
    const auto beyond = [&](long k) { return ascending ? x > InArray[k] : x <= InArray[k]; };
    Jlo = bracket_hunt::Hunt(N, Jlo, reached, before, beyond);
    return 0;
  } catch (const RuntimeFailure& failure) {
    if (devMode) MsgBox(ErrorText("Error SP09 - ", failure.number()));
    return failure.number();
  }
}

AscendingBrackets::AscendingBrackets(const CheckedArray<double>& InArray, long N) {
  const std::vector<double>& t = InArray.values();
  usable_ = N >= 1 && N < InArray.size() && t[static_cast<std::size_t>(N)] > t[1];
  if (usable_) {
    t_ = t.data();
    n_ = N;
  }
}

long AscendingBrackets::Search(double ValueX, long Jlo) const {
  // BracketValueX's steps for an ascending table, on the table's own values
  // without their checked reads.
  const double x = ValueX;
  const double* t = t_;
  return bracket_hunt::Hunt(
      n_, Jlo, [x, t](long k) { return x >= t[k]; }, [x, t](long k) { return x < t[k]; },
      [x, t](long k) { return x > t[k]; });
}

namespace {

// The line's value at x where its inputs and every step of it are finite
// doubles and the value fits in single precision: then the checked sums
// below would give this very value, in the same operations and order,
// without their calls and checks (a sweep interpolates millions of
// values). Anything else is left to them, which name the failure.
bool PlainLineValue(double x1, float y1, double x2, float y2, double x, float& value) {
  const double run = x2 - x1;
  const double rise = (x - x1) * (static_cast<double>(y2) - static_cast<double>(y1));
  const double v = static_cast<double>(y1) + rise / run;
  if (!(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(x) && std::isfinite(y1) && std::isfinite(y2) &&
        std::isfinite(x - x1) && std::isfinite(rise) && std::isfinite(run) && run != 0.0 && std::isfinite(v) &&
        std::fabs(v) <= static_cast<double>(FLT_MAX)))
    return false;
  value = static_cast<float>(v);
  return true;
}

}  // namespace

float InterpolateLinear(double x1, float y1, double x2, float y2, double x, bool extrapolate, int* failure,
                        bool devMode) {
  if (failure) *failure = 0;
  try {
    if (!extrapolate) {
      double loX = x1, hiX = x2;
      float loY = y1, hiY = y2;
      if (!(x2 > x1)) {
        loX = x2;
        loY = y2;
        hiX = x1;
        hiY = y1;
      }
      if (x <= loX) return loY;
      if (x >= hiX) return hiY;
    }
    if (float value = 0.0f; PlainLineValue(x1, y1, x2, y2, x, value)) return value;
    const double rise = chk::Mul(chk::Sub(x, x1), chk::Sub(y2, y1));
    return chk::ToSingle(chk::Add(y1, chk::Div(rise, chk::Sub(x2, x1))));
  } catch (const RuntimeFailure& f) {
    if (devMode) {
      MsgBox(f.description(), MsgButtons::OK, MsgIcon::Exclamation,
             "Error:  SP10 " + std::to_string(f.number()));
    }
    if (failure) *failure = f.number();
    return 0.0f;
  }
}

}  // namespace rafton::sparam

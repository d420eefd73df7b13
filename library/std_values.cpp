/*
 * Rounds a value to a preferred number by splitting it into mantissa and decimal exponent,
 * searching one decade of a table and scaling the entry found back up. NearestStdValue does that
 * work, with StdSeries choosing the table. The three prefixed functions each call it afresh and
 * pass the rounded value to the number formatting, so a label and its number agree only when both
 * calls get the same value, unit and tolerance. No state is kept between calls.
 */
#include "library/std_values.h"

#include <cmath>
#include <cstdlib>

#include "library/math_real.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/units_error.h"

namespace rafton {

namespace {

// The preferred numbers of one decade as IEC 60063 publishes them, closed by
// 10. They are data, not 10^(i/n): E24, E12 and E6 carry the historic values
// (2.7, 3.0 ... 4.7, 8.2) and E192 has 9.20 where the formula gives 9.19.
constexpr double kE6[] = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8, 10.0};

// Entries must rise in every table: the search in NearestStdValue stops at the first midpoint
// above the mantissa, so a value out of order could hide those after it.
constexpr double kE12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2, 10.0};

constexpr double kE24[] = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0, 3.3,
                           3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1, 10.0};

constexpr double kE96[] = {
    1.00, 1.02, 1.05, 1.07, 1.10, 1.13, 1.15, 1.18, 1.21, 1.24, 1.27, 1.30, 1.33, 1.37, 1.40, 1.43,
    1.47, 1.50, 1.54, 1.58, 1.62, 1.65, 1.69, 1.74, 1.78, 1.82, 1.87, 1.91, 1.96, 2.00, 2.05, 2.10,
    2.15, 2.21, 2.26, 2.32, 2.37, 2.43, 2.49, 2.55, 2.61, 2.67, 2.74, 2.80, 2.87, 2.94, 3.01, 3.09,
    3.16, 3.24, 3.32, 3.40, 3.48, 3.57, 3.65, 3.74, 3.83, 3.92, 4.02, 4.12, 4.22, 4.32, 4.42, 4.53,
    4.64, 4.75, 4.87, 4.99, 5.11, 5.23, 5.36, 5.49, 5.62, 5.76, 5.90, 6.04, 6.19, 6.34, 6.49, 6.65,
    6.81, 6.98, 7.15, 7.32, 7.50, 7.68, 7.87, 8.06, 8.25, 8.45, 8.66, 8.87, 9.09, 9.31, 9.53, 9.76,
    10.0};

constexpr double kE192[] = {
    1.00, 1.01, 1.02, 1.04, 1.05, 1.06, 1.07, 1.09, 1.10, 1.11, 1.13, 1.14, 1.15, 1.17, 1.18, 1.20,
    1.21, 1.23, 1.24, 1.26, 1.27, 1.29, 1.30, 1.32, 1.33, 1.35, 1.37, 1.38, 1.40, 1.42, 1.43, 1.45,
    1.47, 1.49, 1.50, 1.52, 1.54, 1.56, 1.58, 1.60, 1.62, 1.64, 1.65, 1.67, 1.69, 1.72, 1.74, 1.76,
    1.78, 1.80, 1.82, 1.84, 1.87, 1.89, 1.91, 1.93, 1.96, 1.98, 2.00, 2.03, 2.05, 2.08, 2.10, 2.13,
    2.15, 2.18, 2.21, 2.23, 2.26, 2.29, 2.32, 2.34, 2.37, 2.40, 2.43, 2.46, 2.49, 2.52, 2.55, 2.58,
    2.61, 2.64, 2.67, 2.71, 2.74, 2.77, 2.80, 2.84, 2.87, 2.91, 2.94, 2.98, 3.01, 3.05, 3.09, 3.12,
    3.16, 3.20, 3.24, 3.28, 3.32, 3.36, 3.40, 3.44, 3.48, 3.52, 3.57, 3.61, 3.65, 3.70, 3.74, 3.79,
    3.83, 3.88, 3.92, 3.97, 4.02, 4.07, 4.12, 4.17, 4.22, 4.27, 4.32, 4.37, 4.42, 4.48, 4.53, 4.59,
    4.64, 4.70, 4.75, 4.81, 4.87, 4.93, 4.99, 5.05, 5.11, 5.17, 5.23, 5.30, 5.36, 5.42, 5.49, 5.56,
    5.62, 5.69, 5.76, 5.83, 5.90, 5.97, 6.04, 6.12, 6.19, 6.26, 6.34, 6.42, 6.49, 6.57, 6.65, 6.73,
    6.81, 6.90, 6.98, 7.06, 7.15, 7.23, 7.32, 7.41, 7.50, 7.59, 7.68, 7.77, 7.87, 7.96, 8.06, 8.16,
    8.25, 8.35, 8.45, 8.56, 8.66, 8.76, 8.87, 8.98, 9.09, 9.20, 9.31, 9.42, 9.53, 9.65, 9.76, 9.88,
    10.0};

// t * 10^e as one double product. Below 1e-300 the power itself would lose
// digits as a subnormal (or vanish), so the exponent is applied in two steps.
double Scaled(double t, int e) {
  // For e = -310 this is t * 1e-10 * 1e-300: the first product is still a normal double, so digits
  // are lost only in the final step.
  if (e < -300) return chk::Mul(chk::Mul(t, chk::Pow(10.0, e + 300)), 1e-300);
  return chk::Mul(t, chk::Pow(10.0, e));
}

}  // namespace

// The spans view constant arrays of static lifetime, so callers may keep them. The comparisons are
// exact: 0.1 selects nothing, although code 0 stands for 0.1 %.
std::span<const double> StdSeries(double tolerance) {
  if (tolerance == 0) return kE192;
  if (tolerance == 1) return kE96;
  if (tolerance == 5) return kE24;
  if (tolerance == 10) return kE12;
  if (tolerance == 20) return kE6;
  return {};
}

std::optional<double> NearestStdValue(double value, double tolerance) {
  // This must come before the split, since an infinity or NaN has no decimal exponent to cast to
  // int below. It also precedes the code check, so such a value returns even for an unknown code.
  if (!std::isfinite(value)) return value;
  const CplxNum split = SplitSci(value);
  if (split.Re == 0.0) return 0.0;
  const std::span<const double> t = StdSeries(tolerance);
  if (t.empty()) return std::nullopt;

  // The magnitude is rounded; the sign is put back on the result.
  const double m = std::fabs(split.Re);
  const int e = static_cast<int>(split.Im);
  // The bound keeps t[k + 1] inside the table and lets k end on the closing 10. At code 20, 8500
  // has m = 8.5, past the midpoint 8.4 of 6.8 and 10, and becomes 10 * 10^3 = 10000.
  std::size_t k = 0;
  while (k + 1 < t.size() && m >= (t[k] + t[k + 1]) * 0.5) ++k;

  // Stays empty if the scaling throws. Rounding up can itself overflow: 1.75e308 at code 10
  // selects 1.8, and 1.8e308 exceeds the largest double.
  std::optional<double> result;
  try {
    result = std::copysign(Scaled(t[k], e), split.Re);
  } catch (const RuntimeFailure& failure) {
    ReportUnitsError(kSvNearestStdValue, failure.number());
  }
  return result;
}

std::optional<double> StdPrefixedValue(double value, const std::string& unit, double tolerance,
                                       bool /*dBmFlag*/) {
  // Rounding comes before the prefix is chosen, so 990 at code 5 is prefixed as 1000.
  const std::optional<double> standard = NearestStdValue(value, tolerance);
  if (!standard) return std::nullopt;
  return detail::PrefixedValueAs(kSvStdPrefixedValue, *standard, unit);
}

std::string StdPrefixedUnit(double value, const std::string& unit, double tolerance, bool dBmFlag) {
  const std::optional<double> standard = NearestStdValue(value, tolerance);
  // The empty text also covers an overflow, which NearestStdValue has already reported under its
  // own routine code.
  if (!standard) return {};
  return detail::PrefixedUnitAs(kSvStdPrefixedUnit, *standard, unit, dBmFlag);
}

std::string StdPrefixedValueText(double value, const std::string& unit, double tolerance, const std::string& pattern,
                                 const std::string& decimalSep) {
  const std::optional<double> standard = NearestStdValue(value, tolerance);
  if (!standard) return {};
  return PrefixedValueText(*standard, unit, pattern, decimalSep);
}

}  // namespace rafton

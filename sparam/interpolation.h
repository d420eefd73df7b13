#pragma once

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

}  // namespace rafton::sparam

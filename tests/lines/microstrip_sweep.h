#pragma once

// A sweep of the microstrip model over Er 1 to 100, f h 0.001 to 100 GHz.mm
// and W/H 0.01 to 100 (h 1 mm, no thickness), shared by the table test and
// the report program. It runs along lines: for each of coarse x coarse values
// of two quantities, `fine` points of the third, evenly spaced on a log scale
// (Er - 1 included as 1 itself at the start). Between neighbouring points of a
// line a change of Z0 above 2 % is a step; a step is covered when one of its
// two points is cautioned (the static Z0 shown).

#include <algorithm>
#include <cmath>
#include <string>

#include "lines/microstrip_model.h"

namespace sweep {

struct Report {
  long points = 0;
  long cautioned = 0;
  long failed = 0;            // points with a failed model step
  long uncoveredSteps = 0;    // steps of more than 2 % with neither point cautioned
  long uncautionedAbove1000 = 0;
  double worstStep = 0.0;     // the largest uncovered relative step
  std::string worstAt;
  double highestZ0 = 0.0;     // the highest Z0 shown without a caution
};

struct Range {
  double low, high;
};

inline double LogPoint(const Range& r, int i, int n) {
  return n == 1 ? r.low : r.low * std::pow(r.high / r.low, static_cast<double>(i) / (n - 1));
}

inline Report Sweep(int coarse, int fine) {
  const Range ranges[3] = {{1.0, 100.0}, {0.001, 100.0}, {0.01, 100.0}};  // Er, f h, W/H
  const char* names[3] = {"Er", "fh", "W/H"};
  Report r;
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (int i = 0; i < coarse; ++i) {
      for (int j = 0; j < coarse; ++j) {
        double prevZ0 = 0.0;
        bool prevCautioned = true;
        for (int k = 0; k < fine; ++k) {
          double q[3];
          q[axis] = LogPoint(ranges[axis], k, fine);
          q[a] = LogPoint(ranges[a], i, coarse);
          q[b] = LogPoint(ranges[b], j, coarse);
          const double er = q[0], fhGHzMm = q[1], wh = q[2];
          const auto m = rafton::lines::MicrostripZ0(wh * 1e-3, 1e-3, er, fhGHzMm * 1e9, 0.0);
          ++r.points;
          if (!m.failedSteps.empty()) ++r.failed;
          const bool cautioned = m.staticFallback;
          if (cautioned) ++r.cautioned;
          if (!cautioned) {
            r.highestZ0 = std::max(r.highestZ0, m.z0);
            if (m.z0 > 1000) ++r.uncautionedAbove1000;
          }
          if (k > 0 && !cautioned && !prevCautioned) {
            const double step = std::fabs(m.z0 / prevZ0 - 1);
            if (step > 0.02) {
              ++r.uncoveredSteps;
              if (step > r.worstStep) {
                r.worstStep = step;
                r.worstAt = std::string("along ") + names[axis] + " at Er " + std::to_string(er) + ", fh " +
                            std::to_string(fhGHzMm) + " GHz.mm, W/H " + std::to_string(wh);
              }
            }
          }
          prevZ0 = m.z0;
          prevCautioned = cautioned;
        }
      }
    }
  }
  return r;
}

}  // namespace sweep

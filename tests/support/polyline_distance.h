#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/banded_paint.h"

// How far a point lies from a polyline, for tests that hold a drawn line to
// the line through all its points: the segments are sorted into squares of
// the plane first, so that a line of tens of thousands of points answers at
// once.
namespace rafton::testing {

inline double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  const QPointF d = b - a;
  const double length = QPointF::dotProduct(d, d);
  const double t = length > 0.0 ? std::clamp(QPointF::dotProduct(p - a, d) / length, 0.0, 1.0) : 0.0;
  const QPointF off = p - (a + t * d);
  return std::hypot(off.x(), off.y());
}

// The part of segment a -> b inside box, as its ends; false where none.
inline bool InsideOf(const QRectF& box, QPointF& a, QPointF& b) {
  double first = 0.0, last = 1.0;
  if (!rafton::platform::SpanInside(box, a, b, first, last)) return false;
  const QPointF from = a + first * (b - a), to = a + last * (b - a);
  a = from;
  b = to;
  return true;
}

// A polyline's segments within `window`, by the squares they cross.
// Distance is exact up to 1 (a pixel) for a point in the window, and
// infinite or more than 1 beyond that.
class NearestSegments {
 public:
  NearestSegments(const std::vector<QPointF>& line, const QRectF& window) : line_(line) {
    for (std::size_t k = 0; k + 1 < line.size() || (k == 0 && line.size() == 1); ++k) {
      const QPointF a = line[k], b = line.size() == 1 ? line[0] : line[k + 1];
      // The part of the segment inside the window grown by a square.
      QPointF from = a, to = b;
      if (!InsideOf(window.adjusted(-kSquare, -kSquare, kSquare, kSquare), from, to)) continue;
      const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
      // Samples a quarter of a square apart: a point of the segment within
      // 1 of a point lies in the square of a sample next to that point's.
      const int steps = static_cast<int>(std::ceil(length / (0.25 * kSquare)));
      std::int64_t lastKey = std::numeric_limits<std::int64_t>::min();
      for (int s = 0; s <= steps; ++s) {
        const std::int64_t key = Key(from + (steps ? static_cast<double>(s) / steps : 0.0) * (to - from));
        if (key == lastKey) continue;
        lastKey = key;
        std::vector<std::size_t>& in = squares_[key];
        if (in.empty() || in.back() != k) in.push_back(k);
      }
    }
  }

  // Stops at the first segment within `enough` of p: a distance no more
  // than enough then, and the true one where it is more.
  double Distance(const QPointF& p, double enough = 0.0) const {
    double nearest = std::numeric_limits<double>::infinity();
    const std::int64_t cx = static_cast<std::int64_t>(std::floor(p.x() / kSquare));
    const std::int64_t cy = static_cast<std::int64_t>(std::floor(p.y() / kSquare));
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto at = squares_.find(KeyOf(cx + dx, cy + dy));
        if (at == squares_.end()) continue;
        for (std::size_t k : at->second) {
          const QPointF& a = line_[k];
          const QPointF& b = line_.size() == 1 ? line_[0] : line_[k + 1];
          nearest = std::min(nearest, DistanceToSegment(p, a, b));
          if (nearest <= enough) return nearest;
        }
      }
    return nearest;
  }

 private:
  static constexpr double kSquare = 2.0;
  static std::int64_t KeyOf(std::int64_t x, std::int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
  static std::int64_t Key(const QPointF& p) {
    return KeyOf(static_cast<std::int64_t>(std::floor(p.x() / kSquare)), static_cast<std::int64_t>(std::floor(p.y() / kSquare)));
  }
  const std::vector<QPointF>& line_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> squares_;
};

// The farthest a point of polyline `a` inside `window` (its points and
// places a quarter pixel apart along each segment) lies from polyline `b`;
// above 1 means at least that far. A point within `enough` of `b` counts
// as no farther than enough (where a test asks only whether every point is
// that near, this is its answer at once).
inline double FarthestInside(const std::vector<QPointF>& a, const std::vector<QPointF>& b, const QRectF& window,
                             double enough = 0.0) {
  const NearestSegments near(b, window);
  double farthest = 0.0;
  const auto check = [&](const QPointF& p) {
    if (window.contains(p)) farthest = std::max(farthest, near.Distance(p, enough));
  };
  if (a.size() == 1) check(a[0]);
  for (std::size_t k = 0; k + 1 < a.size(); ++k) {
    QPointF from = a[k], to = a[k + 1];
    if (!InsideOf(window, from, to)) continue;
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25)));
    for (int s = 0; s <= steps; ++s) check(from + (static_cast<double>(s) / steps) * (to - from));
  }
  if (!a.empty()) check(a.back());
  return farthest;
}

}  // namespace rafton::testing

#include "platform/pixel_polyline.h"

#include <cmath>
#include <limits>

namespace rafton::platform {

namespace pixel_polyline {
// Rounding in the tests below may not carry a point past the tolerance.
constexpr double kRoundingRoom = 1e-7;
// The least tolerance, as a part of a point's distance from the anchor,
// whose turn the directions below still tell apart from none: beneath it
// the two bounds of the stretch's direction round to the one direction to
// the point and no longer tell it from its reverse, and a distance whose
// squares leave the double range gives no direction at all.
constexpr double kLeastTurn = 1e-9;
}  // namespace pixel_polyline

PolylineThinner::PolylineThinner(double tolerance, std::vector<QPointF>& kept)
    : tolerance_(tolerance * (1.0 - pixel_polyline::kRoundingRoom)), kept_(kept) {}

void PolylineThinner::Unconstrain() {
  unconstrained_ = true;
  loX_ = loY_ = hiX_ = hiY_ = 0.0;
}

void PolylineThinner::Constrain(double vx, double vy, double r) {
  // A point within the tolerance of the anchor is within it of any
  // stretch from there; one farther off allows the directions that pass it
  // within the tolerance: less than a quarter turn to either side.
  if (!(r > tolerance_)) return;
  const double s = tolerance_ / r;
  if (!(s >= pixel_polyline::kLeastTurn)) {
    // Too far off to tell its directions apart (at tolerance 0 always):
    // the point is kept with the next one, as the farthest no stretch
    // reaches.
    farthest_ = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  const double c = std::sqrt(1.0 - s * s);
  const double ux = vx / r, uy = vy / r;
  const double lx = ux * c + uy * s, ly = uy * c - ux * s;
  const double hx = ux * c - uy * s, hy = uy * c + ux * s;
  if (unconstrained_) {
    loX_ = lx, loY_ = ly, hiX_ = hx, hiY_ = hy;
    unconstrained_ = false;
    return;
  }
  // Both ranges hold the direction to p (it was allowed), so the narrower
  // bound on each side is their common range.
  if (loX_ * ly - loY_ * lx > 0.0) loX_ = lx, loY_ = ly;
  if (hx * hiY_ - hy * hiX_ > 0.0) hiX_ = hx, hiY_ = hy;
}

void PolylineThinner::Add(const QPointF& p) {
  if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
    // A point that is not a number (a gap) or lies at infinity stays, as
    // do its neighbours: the line is thinned on either side of it alone.
    Finish();
    kept_.push_back(p);
    return;
  }
  if (!started_) {
    started_ = true;
    hasLast_ = false;
    anchor_ = p;
    Unconstrain();
    farthest_ = 0.0;
    kept_.push_back(p);
    return;
  }
  double vx = p.x() - anchor_.x(), vy = p.y() - anchor_.y();
  double r = std::sqrt(vx * vx + vy * vy);
  // The stretch from the anchor to p may replace the points since the
  // anchor when its direction passes each of them closely enough and it
  // reaches at least as far as the farthest: then each lies beside it.
  // (Unconstrained, both bounds are nought and every direction passes.)
  const bool along = loX_ * vy - loY_ * vx >= 0.0 && vx * hiY_ - vy * hiX_ >= 0.0;
  if (hasLast_ && !(along && r >= farthest_)) {
    kept_.push_back(last_);
    anchor_ = last_;
    Unconstrain();
    vx = p.x() - anchor_.x(), vy = p.y() - anchor_.y();
    r = std::sqrt(vx * vx + vy * vy);
    farthest_ = 0.0;
  }
  Constrain(vx, vy, r);
  if (r > farthest_) farthest_ = r;
  last_ = p;
  hasLast_ = true;
}

void PolylineThinner::Finish() {
  if (started_ && hasLast_) kept_.push_back(last_);
  started_ = false;
  hasLast_ = false;
}

std::vector<QPointF> ThinnedPolyline(const QPointF* points, std::size_t count, double tolerance) {
  std::vector<QPointF> kept;
  PolylineThinner thinner(tolerance, kept);
  for (std::size_t i = 0; i < count; ++i) thinner.Add(points[i]);
  thinner.Finish();
  return kept;
}

}  // namespace rafton::platform

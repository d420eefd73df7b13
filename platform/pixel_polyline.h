#pragma once

#include <QPointF>
#include <cstddef>
#include <vector>

// A polyline as a raster device can show it. A sweep of tens of thousands
// of points puts several of them on every pixel it crosses, and Qt's
// stroker joins each one to the next: its work grows with every point,
// while the pixels do not change. The line is drawn instead through as
// few of its points as keep it within a fraction of a pixel of the line
// through all of them.
namespace rafton::platform {

// How far, in device pixels, a drawn line may stray from the line through
// every point: well below what an antialiased edge can show.
inline constexpr double kPixelTolerance = 1.0 / 9.0;

// Takes a line's points one by one and keeps those the line must pass
// through: the first, the last, and each one the line from the last kept
// point on could not leave out without passing further than `tolerance`
// from a point between. Each point left out lies within `tolerance` of the
// straight stretch that replaces it, and every stretch ends no nearer its
// start than the points it replaces, so the kept line and the line through
// every point stay within `tolerance` of each other everywhere (each lies
// within that distance of the other). One pass, a few operations a point.
// A point not a number or at infinity (a gap) is kept with the points on
// either side of it.
class PolylineThinner {
 public:
  // `kept` receives the points kept, in order; it is not cleared.
  PolylineThinner(double tolerance, std::vector<QPointF>& kept);
  // The line's next point.
  void Add(const QPointF& p);
  // Ends the line: its last point is kept. The thinner may then start a
  // new line with Add.
  void Finish();

 private:
  // Adds the constraint point p (as seen from the anchor) puts on the
  // direction of the stretch that will replace it.
  void Constrain(double vx, double vy, double r);
  // Any direction allowed: both bounds nought, which every direction passes.
  void Unconstrain();

  double tolerance_;
  std::vector<QPointF>& kept_;
  bool started_ = false;
  bool hasLast_ = false;
  QPointF anchor_, last_;
  // The directions from the anchor the replacing stretch may take: between
  // lo_ and hi_ (counterclockwise), or any while unconstrained_ (both
  // nought then).
  bool unconstrained_ = true;
  double loX_ = 0, loY_ = 0, hiX_ = 0, hiY_ = 0;
  // The farthest the points since the anchor lie from it; not a number
  // where one lies too far off for its directions to be told apart, which
  // no stretch then replaces.
  double farthest_ = 0;
};

// The points of `count` points at `points` the thinner keeps.
std::vector<QPointF> ThinnedPolyline(const QPointF* points, std::size_t count, double tolerance = kPixelTolerance);
inline std::vector<QPointF> ThinnedPolyline(const std::vector<QPointF>& points, double tolerance = kPixelTolerance) {
  return ThinnedPolyline(points.data(), points.size(), tolerance);
}

}  // namespace rafton::platform

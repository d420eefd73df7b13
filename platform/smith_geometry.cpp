#include "platform/smith_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "library/constants.h"

namespace rafton::platform {

namespace {

bool IsNumber(double v) { return !std::isnan(v); }

double ArgDeg(Cplx v) { return std::atan2(v.imag(), v.real()) * kDegPerRad; }

// Angle in [0, 360).
double Wrap360(double deg) {
  double w = std::fmod(deg, 360.0);
  if (w < 0.0) w += 360.0;
  return w;
}

// The arc of a circle that starts at from, passes via and ends at to.
PlaneArc ArcThrough(Cplx centre, double radius, Cplx from, Cplx via, Cplx to) {
  PlaneArc arc;
  arc.centre = centre;
  arc.radius = radius;
  arc.startDeg = ArgDeg(from - centre);
  const double ccwSpan = Wrap360(ArgDeg(to - centre) - arc.startDeg);
  const double viaOffset = Wrap360(ArgDeg(via - centre) - arc.startDeg);
  arc.spanDeg = viaOffset <= ccwSpan ? ccwSpan : ccwSpan - 360.0;
  return arc;
}

Cplx GammaOrOne(Cplx z) { return GammaFromImpedance(z).value_or(Cplx(1.0, 0.0)); }

}  // namespace

std::optional<Cplx> GammaFromImpedance(Cplx z) {
  if (const std::optional<Cplx> plain = GammaByPlainDivision(z)) return plain;
  if (!IsNumber(z.real()) || !IsNumber(z.imag())) return std::nullopt;
  if (std::isinf(z.real()) || std::isinf(z.imag())) return Cplx(1.0, 0.0);
  const Cplx denominator = z + 1.0;
  if (denominator == Cplx(0.0, 0.0)) return std::nullopt;
  const Cplx gamma = (z - 1.0) / denominator;
  if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag())) return std::nullopt;
  return gamma;
}

Cplx ImpedanceFromGamma(Cplx gamma) {
  const Cplx denominator = 1.0 - gamma;
  if (denominator == Cplx(0.0, 0.0)) return {std::numeric_limits<double>::infinity(), 0.0};
  return (1.0 + gamma) / denominator;
}

double NiceRadialMax(double largest) {
  if (!(largest > 0.0) || !std::isfinite(largest)) return 1.0;
  const double decade = std::pow(10.0, std::floor(std::log10(largest)));
  for (double m : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
    // A hair of tolerance keeps a magnitude of 1 held in single precision
    // (0.99999994 or 1.00000001) at 1.
    if (m * decade >= largest * (1.0 - 1e-7)) return m * decade;
  }
  return 10.0 * decade;
}

double RingStep(double span) {
  if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
  const double decade = std::pow(10.0, std::floor(std::log10(span)) - 2.0);
  for (int e = 0; e < 4; ++e) {
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
      const double step = m * decade * std::pow(10.0, e);
      const double rings = span / step;
      if (rings <= 6.0 + 1e-9 && std::abs(rings - std::round(rings)) < 1e-6) return step;
    }
  }
  return span / 5.0;
}

std::optional<Cplx> PlaneFromChart(ChartKind kind, double x, double y, const RadialRange& range) {
  if (kind == ChartKind::Smith) return GammaFromImpedance(Cplx(x, y));
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return PolarPlane(x, y, range);
}

std::pair<double, double> ChartFromPlane(ChartKind kind, Cplx plane, const RadialRange& range) {
  if (kind == ChartKind::Smith) {
    const Cplx z = ImpedanceFromGamma(plane);
    return {z.real(), z.imag()};
  }
  const double rho = std::abs(plane);
  double angle = rho == 0.0 ? 0.0 : ArgDeg(plane);
  if (angle <= -180.0) angle = 180.0;
  return {angle, range.min + rho * (range.max - range.min)};
}

PlaneMap MakePlaneMap(const PixelRect& area, const PlaneRect& view) {
  const double viewWidth = view.xMax - view.xMin;
  const double viewHeight = view.yMax - view.yMin;
  PlaneMap map;
  if (viewWidth > 0.0 && viewHeight > 0.0 && area.width > 0.0 && area.height > 0.0) {
    map.scale = std::min(area.width / viewWidth, area.height / viewHeight);
  }
  const double viewCx = (view.xMin + view.xMax) / 2.0;
  const double viewCy = (view.yMin + view.yMax) / 2.0;
  map.originX = area.left + area.width / 2.0 - map.scale * viewCx;
  map.originY = area.top + area.height / 2.0 + map.scale * viewCy;
  return map;
}

Cplx PixelToPlane(const PlaneMap& map, double px, double py) {
  return {(px - map.originX) / map.scale, (map.originY - py) / map.scale};
}

PlaneRect PlaneRectFromPixels(const PlaneMap& map, double x0, double y0, double x1, double y1) {
  const Cplx a = PixelToPlane(map, x0, y0);
  const Cplx b = PixelToPlane(map, x1, y1);
  return {std::min(a.real(), b.real()), std::min(a.imag(), b.imag()), std::max(a.real(), b.real()),
          std::max(a.imag(), b.imag())};
}

PlaneArc ResistanceArc(double r, double reactanceLimit) {
  const Cplx centre(r / (1.0 + r), 0.0);
  const double radius = 1.0 / (1.0 + r);
  if (std::isinf(reactanceLimit)) return {centre, radius, 0.0, 360.0};
  return ArcThrough(centre, radius, GammaOrOne(Cplx(r, -reactanceLimit)), GammaOrOne(Cplx(r, 0.0)),
                    GammaOrOne(Cplx(r, reactanceLimit)));
}

PlaneArc ReactanceArc(double x, double resistanceLimit) {
  const Cplx centre(1.0, 1.0 / x);
  const double radius = 1.0 / std::abs(x);
  const Cplx rim = GammaOrOne(Cplx(0.0, x));
  const bool toInfinity = std::isinf(resistanceLimit);
  const Cplx end = toInfinity ? Cplx(1.0, 0.0) : GammaOrOne(Cplx(resistanceLimit, x));
  const Cplx via = GammaOrOne(Cplx(toInfinity ? 1.0 : resistanceLimit / 2.0, x));
  return ArcThrough(centre, radius, rim, via, end);
}

Cplx ArcPoint(const PlaneArc& arc, double fraction) {
  const double angle = (arc.startDeg + fraction * arc.spanDeg) * kRadPerDeg;
  return arc.centre + arc.radius * Cplx(std::cos(angle), std::sin(angle));
}

bool QtArcServes(double r, const QRectF& bounds, const QRectF& within) {
  return r * kCubicArcStray <= kArcCubicLimit && within.contains(bounds);
}

QRectF ArcBounds(const QPointF& centre, double r, double startDeg, double spanDeg) {
  const double from = std::min(startDeg, startDeg + spanDeg), to = std::max(startDeg, startDeg + spanDeg);
  const auto point = [&](double deg) {
    return QPointF(centre.x() + r * std::cos(deg * kRadPerDeg), centre.y() - r * std::sin(deg * kRadPerDeg));
  };
  const QPointF a = point(from), b = point(to);
  double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
  double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
  // The circle's extremes the arc passes: right, top, left and bottom.
  for (double deg = 90.0 * std::ceil(from / 90.0); deg <= to; deg += 90.0) {
    const int quarter = static_cast<int>(std::lround(deg / 90.0)) % 4;
    switch ((quarter + 4) % 4) {
      case 0: right = centre.x() + r; break;
      case 1: top = centre.y() - r; break;
      case 2: left = centre.x() - r; break;
      default: bottom = centre.y() + r; break;
    }
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

std::vector<std::pair<double, double>> ArcSpansWithin(const QPointF& centre, double r, double startDeg,
                                                      double spanDeg, const QRectF& within) {
  const double start = std::min(startDeg, startDeg + spanDeg) * kRadPerDeg;
  const double end = std::max(startDeg, startDeg + spanDeg) * kRadPerDeg;
  const auto point = [&](double a) { return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a)); };
  // Where the circle crosses the rectangle's sides, in [0, 2 pi).
  std::vector<double> cuts;
  const auto cross = [&](double c, bool vertical) {
    // cos a = c (a side x = const) or sin a = c (y = const).
    if (!(std::abs(c) <= 1.0)) return;
    const double a = vertical ? std::acos(c) : std::asin(c);
    const double both[2] = {a, vertical ? -a : kPi - a};
    for (double t : both) {
      const double wrapped = t - 2.0 * kPi * std::floor(t / (2.0 * kPi));
      const QPointF p = point(wrapped);
      const bool onSide = vertical ? p.y() >= within.top() && p.y() <= within.bottom()
                                   : p.x() >= within.left() && p.x() <= within.right();
      if (onSide) cuts.push_back(wrapped);
    }
  };
  cross((within.left() - centre.x()) / r, true);
  cross((within.right() - centre.x()) / r, true);
  cross((centre.y() - within.top()) / r, false);
  cross((centre.y() - within.bottom()) / r, false);
  std::sort(cuts.begin(), cuts.end());
  // The stretches between two cuts that lie inside; with no cut the circle
  // is wholly inside or wholly outside.
  std::vector<std::pair<double, double>> inside;
  if (cuts.empty()) {
    if (within.contains(point(0.0))) inside.emplace_back(0.0, 2.0 * kPi);
  } else {
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      const double from = cuts[i];
      const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + 2.0 * kPi;
      if (to > from && within.contains(point(0.5 * (from + to)))) inside.emplace_back(from, to);
    }
  }
  std::vector<std::pair<double, double>> spans;
  for (const auto& [from, to] : inside) {
    const double shift = 2.0 * kPi * std::floor((start - from) / (2.0 * kPi));
    for (int k = 0; k < 3; ++k) {
      const double lo = std::max(start, from + shift + 2.0 * kPi * k);
      const double hi = std::min(end, to + shift + 2.0 * kPi * k);
      if (hi > lo) spans.emplace_back(lo, hi);
    }
  }
  return spans;
}

void AddArcWithin(QPainterPath& path, const QPointF& centre, double r, double startDeg, double spanDeg,
                  const QRectF& within) {
  if (!(r > 0.0) || !std::isfinite(r)) return;
  const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  if (QtArcServes(r, ArcBounds(centre, r, startDeg, spanDeg), within)) {
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, spanDeg);
    return;
  }
  // A chord of angle step strays r (1 - cos(step / 2)) from its arc.
  const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - kArcSag / r));
  for (const auto& [from, to] : ArcSpansWithin(centre, r, startDeg, spanDeg, within)) {
    const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int i = 0; i <= pieces; ++i) {
      const double a = from + (to - from) * i / pieces;
      const QPointF p(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
      if (i == 0) path.moveTo(p);
      else path.lineTo(p);
    }
  }
}

}  // namespace rafton::platform

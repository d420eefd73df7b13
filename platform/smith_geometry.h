#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cmath>
#include <complex>
#include <optional>
#include <utility>
#include <vector>

#include "library/constants.h"
#include "library/plain_division.h"

// The plane geometry of the Smith and polar charts, kept apart from the
// drawing so that it can be checked number by number.
//
// Both charts draw on one plane: the reflection-coefficient plane of the
// Smith chart (the unit circle is |G| = 1) and, on the polar chart, the plane
// in which the outer ring of the radial range is the unit circle. Chart
// coordinates are what callers write: x + jy the normalised impedance on the
// Smith chart, x the angle in degrees and y the magnitude on the polar chart.
namespace rafton::platform {

using Cplx = std::complex<double>;

enum class ChartKind { Polar = 0, Smith = 1 };

// G = (z - 1) / (z + 1) of a normalised impedance. An infinite z (open
// circuit) is the chart's infinity point G = 1; z = -1 (G infinite) and
// non-numbers have no place on the plane.
std::optional<Cplx> GammaFromImpedance(Cplx z);

// The same G in plain operations, where they are the complex division's
// own (library/plain_division.h): with every part of z - 1 and z + 1
// between 2^-200 and 2^200 in magnitude, the same G to the last bit,
// without the call. None for any other z (on the real axis, z = 1, the far
// and the tiny ones, non-numbers), which GammaFromImpedance divides as it
// is. Inline: the chart takes every point of every curve through it.
inline std::optional<Cplx> GammaByPlainDivision(Cplx z) {
  // (a + jb) / (c + jd) with a = Re z - 1, c = Re z + 1 and b = d = Im z.
  const double a = z.real() - 1.0, b = z.imag(), c = z.real() + 1.0;
  if (!InPlainRange(a) || !InPlainRange(b) || !InPlainRange(c)) return std::nullopt;
  return PlainQuotient(a, b, c, b);
}

// z = (1 + G) / (1 - G). G = 1 is the open circuit: an infinite resistance
// {+inf, 0}, never a division failure.
Cplx ImpedanceFromGamma(Cplx gamma);

// The magnitudes the polar chart's plane spans: min at the centre, max on the
// unit circle.
struct RadialRange {
  double min = 0.0;
  double max = 1.0;
  bool operator==(const RadialRange&) const = default;
};

// A "round" upper end for a radial range that holds magnitudes up to largest:
// 1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten, never below
// largest. Nothing to hold (largest not above 0 or not a number) gives 1.
double NiceRadialMax(double largest);

// The spacing of the polar chart's rings over a radial span: the finest
// step of 1, 2, 2.5 or 5 times a power of ten that divides the span into
// at most six rings (0.2 for 1, 0.25 for 1.5); a span that no such step
// divides gets five equal rings.
double RingStep(double span);

// Plane position of a point in chart coordinates; none for non-numbers (a
// gap) and for an impedance of -1. A magnitude below the range's minimum sits
// at the centre.
std::optional<Cplx> PlaneFromChart(ChartKind kind, double x, double y, const RadialRange& range);

// The polar chart's plane place of a finite angle x (degrees) and
// magnitude y, as PlaneFromChart gives it; inline for the chart's loop over
// every point.
inline Cplx PolarPlane(double x, double y, const RadialRange& range) {
  const double rho = std::max(0.0, (y - range.min) / (range.max - range.min));
  const double angle = x * kRadPerDeg;
  return Cplx(rho * std::cos(angle), rho * std::sin(angle));
}

// Chart coordinates of a plane position: the inverse of PlaneFromChart. On
// the Smith chart G = 1 gives {+inf, 0}; on the polar chart the angle is in
// degrees above -180 up to 180 (0 at the centre).
std::pair<double, double> ChartFromPlane(ChartKind kind, Cplx plane, const RadialRange& range);

// A rectangle of the plane (y upwards) and one of the screen (y downwards).
struct PlaneRect {
  double xMin = -1.0;
  double yMin = -1.0;
  double xMax = 1.0;
  double yMax = 1.0;
  bool operator==(const PlaneRect&) const = default;
};
struct PixelRect {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// The mapping of a plane rectangle into a pixel area with one scale for both
// axes (circles stay circles), the view centred in the area.
struct PlaneMap {
  double scale = 1.0;    // pixels per plane unit
  double originX = 0.0;  // pixel of the plane's origin
  double originY = 0.0;
  bool operator==(const PlaneMap&) const = default;
};
PlaneMap MakePlaneMap(const PixelRect& area, const PlaneRect& view);
Cplx PixelToPlane(const PlaneMap& map, double px, double py);

// The plane rectangle between two pixel corners, in any order.
PlaneRect PlaneRectFromPixels(const PlaneMap& map, double x0, double y0, double x1, double y1);

// A circular arc of the plane: centre and radius, start angle and signed span
// in degrees, counter-clockwise positive with y upwards.
struct PlaneArc {
  Cplx centre;
  double radius = 0.0;
  double startDeg = 0.0;
  double spanDeg = 360.0;
};

// The constant-resistance circle r >= 0, the part with |x| up to
// reactanceLimit (infinite: the whole circle). It runs from r - j limit
// through r to r + j limit.
PlaneArc ResistanceArc(double r, double reactanceLimit);

// The constant-reactance arc x != 0 inside the unit circle, from the rim
// (resistance 0) to the resistance resistanceLimit (infinite: up to G = 1).
PlaneArc ReactanceArc(double x, double resistanceLimit);

// The point of an arc at a fraction 0..1 of its span.
Cplx ArcPoint(const PlaneArc& arc, double fraction);

// --- circles in pixels, as the grid draws them ---
// Angles here are Qt's: degrees, counter-clockwise on the screen (y
// downwards); a span may be negative or reach past a full turn.

// Qt 6.4's QPainterPath::arcTo draws an arc as one cubic Bezier curve per
// quarter circle or part of one, whose control points lie 0.5523 of the
// radius along the tangents; such a curve strays outwards from its circle
// by this part of the radius at most (2.725e-4, a test measures Qt's).
inline constexpr double kCubicArcStray = 2.7e-4;
// An arc whose cubic curves would stray further than this, pixels, is drawn
// through points of its circle instead.
inline constexpr double kArcCubicLimit = 0.25;
// A circle drawn through points of it strays from it between two points by
// at most this, pixels.
inline constexpr double kArcSag = 0.02;

// The box an arc of the circle of radius r about centre covers.
QRectF ArcBounds(const QPointF& centre, double r, double startDeg, double spanDeg);

// The parts of an arc that lie within a rectangle, as spans of angle
// (radians, from < to, counter-clockwise on the screen), in the arc's order;
// a span of the arc past a full turn gives each part of every turn.
std::vector<std::pair<double, double>> ArcSpansWithin(const QPointF& centre, double r, double startDeg,
                                                      double spanDeg, const QRectF& within);

// Whether an arc of radius r covering `bounds` is drawn as Qt's own arc:
// one that lies inside `within`, on a circle small enough that its cubic
// curves stay within kArcCubicLimit of it.
bool QtArcServes(double r, const QRectF& bounds, const QRectF& within);

// Adds to `path` as much of an arc as comes within a rectangle (the plot,
// grown by what a line can reach into it). An arc that Qt's own serves
// (QtArcServes) is added as Qt's arc; any other as lines through points of
// the circle itself, each within kArcSag of it, where it comes within: a
// cubic arc strays from its circle by 0.027 % of the radius, tens of pixels
// in a deep zoom, and Qt would flatten and stroke all of a circle whose
// radius is millions of pixels. A radius not above 0, or not finite, adds
// nothing.
void AddArcWithin(QPainterPath& path, const QPointF& centre, double r, double startDeg, double spanDeg,
                  const QRectF& within);

}  // namespace rafton::platform

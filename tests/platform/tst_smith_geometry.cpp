#include <QPainterPath>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "library/constants.h"
#include "platform/smith_geometry.h"

namespace geo = rafton::platform;

namespace {

constexpr double kTwoPi = 2.0 * rafton::kPi;

// A point of the circle at an angle (radians, counter-clockwise on the
// screen, y downwards), as the grid's arcs take it.
QPointF OnCircle(const QPointF& centre, double r, double a) {
  return {centre.x() + r * std::cos(a), centre.y() - r * std::sin(a)};
}

struct ArcCase {
  const char* name;
  QPointF centre;
  double r;
  double startDeg, spanDeg;
  QRectF within;
  double insideRad;  // how much of the arc's angle lies within
};

// Circles against the rectangle (0, 0)-(100, 100).
const QRectF kBox(0.0, 0.0, 100.0, 100.0);
const ArcCase kArcCases[] = {
    {"inside, whole", {50, 50}, 10, 0, 360, kBox, kTwoPi},
    {"inside, a part", {50, 50}, 10, 30, 60, kBox, kTwoPi / 6},
    {"inside, a negative span", {50, 50}, 10, 90, -135, kBox, kTwoPi * 135 / 360},
    {"outside", {300, 50}, 10, 0, 360, kBox, 0.0},
    {"round the box, never in it", {50, 50}, 1000, 0, 360, kBox, 0.0},
    {"tangent inside, to all four sides", {50, 50}, 50, 0, 360, kBox, kTwoPi},
    {"tangent outside, above", {50, -10}, 10, 0, 360, kBox, 0.0},
    {"about a corner", {0, 0}, 10, 0, 360, kBox, kTwoPi / 4},
    // Through the corner (0, 0) and the sides at (20, 0) and (0, 20).
    {"through a corner", {10, 10}, std::sqrt(200.0), 0, 360, kBox, kTwoPi / 2},
    {"past a full turn, inside", {50, 50}, 10, 0, 450, kBox, kTwoPi * 450 / 360},
    {"two turns across a side", {0, 50}, 10, 0, 720, kBox, kTwoPi},
    {"two turns back across a side", {0, 50}, 10, 45, -720, kBox, kTwoPi},
};

}  // namespace

class SmithGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  // The plain division gives G = (z - 1) / (z + 1) as the complex division
  // does, to the last bit, on random sweeps' impedances (as single
  // precision gives them) and on any float pair, and serves nearly all of
  // a sweep's; where it declines (the real axis, z = 1, the far, the tiny,
  // infinities and non-numbers) the chart's G is still the division's.
  void plainGammaIsTheComplexDivisions() {
    const auto careful = [](geo::Cplx z) { return (z - 1.0) / (z + 1.0); };
    const auto sameBits = [](geo::Cplx a, geo::Cplx b) {
      return std::memcmp(&a, &b, sizeof a) == 0;
    };
    std::mt19937_64 random(90);
    std::uniform_real_distribution<double> angle(-rafton::kPi, rafton::kPi), magnitude(0.0, 1.2);
    std::lognormal_distribution<float> spread(0.0f, 6.0f);
    int sweep = 0, sweepPlain = 0, mismatched = 0;
    for (int i = 0; i < 200000; ++i) {
      // A reflection as a sweep hands it over, and any pair of floats.
      const std::complex<double> g = std::polar(magnitude(random), angle(random));
      const std::complex<double> zg = (1.0 + g) / (1.0 - g);
      geo::Cplx z(static_cast<float>(zg.real()), static_cast<float>(zg.imag()));
      if (i % 2 == 1) {
        const std::uint64_t bits = random();
        float x, y;
        const std::uint32_t lo = static_cast<std::uint32_t>(bits), hi = static_cast<std::uint32_t>(bits >> 32);
        std::memcpy(&x, i % 4 == 1 ? &lo : &hi, sizeof x);
        std::memcpy(&y, &hi, sizeof y);
        if (i % 4 == 3) {
          x = spread(random) * (bits & 1 ? 1.0f : -1.0f);
          y = spread(random) * (bits & 2 ? 1.0f : -1.0f);
        }
        z = geo::Cplx(x, y);
      } else {
        ++sweep;
      }
      const std::optional<geo::Cplx> plain = geo::GammaByPlainDivision(z);
      if (plain && i % 2 == 0) ++sweepPlain;
      const geo::Cplx want = careful(z);
      if (plain && !sameBits(*plain, want)) ++mismatched;
      const std::optional<geo::Cplx> chart = geo::GammaFromImpedance(z);
      if (chart && std::isfinite(z.real()) && std::isfinite(z.imag()) && !sameBits(*chart, want)) ++mismatched;
    }
    QCOMPARE(mismatched, 0);
    QVERIFY2(sweepPlain >= sweep * 999 / 1000, qPrintable(QString("%1 of %2").arg(sweepPlain).arg(sweep)));
    // The edges: each declined by the plain division, and each G the
    // division's (or none, or the infinity point, as before).
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const geo::Cplx edges[] = {{0.5, 0.0},   {1.0, 0.3},     {-3.0, 0.0},     {0.0, 0.0},   {1e-70, 1e-70},
                               {1e70, 2e70}, {3.0, 1e-300},  {1e300, 1e300},  {-1.0, 0.0},  {kInf, 1.0},
                               {1.0, kInf},  {kNaN, 1.0},    {0.25, -kNaN},   {-1.0, 1e-210}};
    for (const geo::Cplx& z : edges) {
      QVERIFY2(!geo::GammaByPlainDivision(z), qPrintable(QString("%1 %2").arg(z.real()).arg(z.imag())));
      const std::optional<geo::Cplx> chart = geo::GammaFromImpedance(z);
      const geo::Cplx want = careful(z);
      if (std::isnan(z.real()) || std::isnan(z.imag()) || z == geo::Cplx(-1.0, 0.0)) {
        QVERIFY(!chart);
      } else if (std::isinf(z.real()) || std::isinf(z.imag())) {
        QVERIFY(chart && *chart == geo::Cplx(1.0, 0.0));
      } else if (std::isfinite(want.real()) && std::isfinite(want.imag())) {
        QVERIFY2(chart && sameBits(*chart, want), qPrintable(QString("%1 %2").arg(z.real()).arg(z.imag())));
      }
    }
    // Beside the edges, a plain one on each side of the branch |c| < |d|.
    for (const geo::Cplx& z : {geo::Cplx(0.5, 2.0), geo::Cplx(2.0, 0.5), geo::Cplx(-0.75, -0.1)}) {
      const std::optional<geo::Cplx> plain = geo::GammaByPlainDivision(z);
      QVERIFY(plain && sameBits(*plain, careful(z)));
    }
  }

  // The parts of an arc within a rectangle are where its points lie within
  // it, angle by angle, and add up to the angle expected; each span lies
  // in the arc and its ends where the circle meets the rectangle or the
  // arc ends.
  void arcSpansAreWhereTheArcIsWithin() {
    for (const ArcCase& c : kArcCases) {
      const auto spans = geo::ArcSpansWithin(c.centre, c.r, c.startDeg, c.spanDeg, c.within);
      const double lo = std::min(c.startDeg, c.startDeg + c.spanDeg) * rafton::kRadPerDeg;
      const double hi = std::max(c.startDeg, c.startDeg + c.spanDeg) * rafton::kRadPerDeg;
      double total = 0.0;
      for (const auto& [from, to] : spans) {
        QVERIFY2(from < to && from >= lo - 1e-12 && to <= hi + 1e-12, c.name);
        total += to - from;
      }
      QVERIFY2(std::abs(total - c.insideRad) < 1e-9, qPrintable(QString("%1: %2 rad within").arg(c.name).arg(total)));
      // Every angle of the arc, a little off the circle's crossings, is in
      // a span as many times as the arc passes it within the rectangle.
      const QRectF grown = c.within.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
      for (double a = lo + 1e-4; a < hi; a += 1e-3) {
        const QPointF p = OnCircle(c.centre, c.r, a);
        const bool near = std::abs(p.x() - c.within.left()) < 1e-2 || std::abs(p.x() - c.within.right()) < 1e-2 ||
                          std::abs(p.y() - c.within.top()) < 1e-2 || std::abs(p.y() - c.within.bottom()) < 1e-2;
        if (near) continue;
        const bool in = std::any_of(spans.begin(), spans.end(), [&](const auto& s) { return a > s.first && a < s.second; });
        QVERIFY2(in == grown.contains(p), qPrintable(QString("%1: angle %2").arg(c.name).arg(a)));
      }
    }
  }

  // The box of an arc is that of its points: the circle's extremes it
  // passes and its ends, for arcs of every quarter, either way round and
  // past a full turn.
  void arcBoundsHoldTheArc() {
    const QPointF centre(40.0, -25.0);
    const double r = 12.5;
    for (double start : {-200.0, -90.0, -30.0, 0.0, 10.0, 89.0, 90.0, 180.0, 300.0}) {
      for (double span : {-450.0, -360.0, -100.0, -1.0, 0.5, 45.0, 90.0, 181.0, 360.0, 400.0}) {
        const QRectF box = geo::ArcBounds(centre, r, start, span);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        constexpr int kSteps = 20000;
        for (int k = 0; k <= kSteps; ++k) {
          const QPointF p = OnCircle(centre, r, (start + span * k / kSteps) * rafton::kRadPerDeg);
          left = std::min(left, p.x());
          right = std::max(right, p.x());
          top = std::min(top, p.y());
          bottom = std::max(bottom, p.y());
        }
        // Sampled, an extreme may be missed by the sag between two samples.
        const double sag = r * (1.0 - std::cos(std::abs(span) * rafton::kRadPerDeg / kSteps));
        const QString what = QString("start %1 span %2").arg(start).arg(span);
        QVERIFY2(std::abs(box.left() - left) <= sag + 1e-9 && std::abs(box.right() - right) <= sag + 1e-9 &&
                     std::abs(box.top() - top) <= sag + 1e-9 && std::abs(box.bottom() - bottom) <= sag + 1e-9,
                 qPrintable(what));
      }
    }
  }

  // An arc is Qt's own only inside the rectangle and on a circle whose
  // cubic curves stay within a quarter pixel of it; any other is drawn
  // through points of the circle, each on it and within the rectangle,
  // no chord straying from the circle by more than the sag allowed. No
  // radius to draw draws nothing.
  void arcsWithinAreQtsOrPointsOfTheCircle() {
    const QRectF picture(-8.0, -8.0, 516.0, 516.0), wide(-1000.0, -1000.0, 2000.0, 2000.0);
    const double largest = geo::kArcCubicLimit / geo::kCubicArcStray;
    struct Case {
      const char* name;
      QPointF centre;
      double r;
      QRectF within;
      bool qts;
    };
    const Case cases[] = {
        {"small, inside", {250, 250}, 100, picture, true},
        {"small, reaching out", {450, 250}, 100, picture, false},
        {"as large as Qt's arcs serve", {0, 0}, largest * 0.999, wide, true},
        {"a little larger", {0, 0}, largest * 1.001, wide, false},
        {"huge, through the picture", {250, 1.0e7 + 250}, 1.0e7, picture, false},
    };
    for (const Case& c : cases) {
      const QRectF& within = c.within;
      const QRectF bounds = geo::ArcBounds(c.centre, c.r, 0.0, 360.0);
      QCOMPARE(geo::QtArcServes(c.r, bounds, within), c.qts);
      QPainterPath path;
      geo::AddArcWithin(path, c.centre, c.r, 0.0, 360.0, within);
      QVERIFY2(!path.isEmpty(), c.name);
      bool curves = false;
      for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo()) curves = true;
        if (c.qts || e.type == QPainterPath::CurveToDataElement) continue;
        const QPointF p(e.x, e.y);
        QVERIFY2(std::abs(std::hypot(p.x() - c.centre.x(), p.y() - c.centre.y()) - c.r) <= 1e-6 * c.r, c.name);
        QVERIFY2(within.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(p), c.name);
        if (e.isLineTo()) {
          const QPointF q(path.elementAt(i - 1).x, path.elementAt(i - 1).y);
          const double half = std::hypot(p.x() - q.x(), p.y() - q.y()) / 2.0;
          const double sag = c.r - std::sqrt(std::max(0.0, c.r * c.r - half * half));
          QVERIFY2(sag <= geo::kArcSag * 1.0001, qPrintable(QString("%1: a chord strays %2").arg(c.name).arg(sag)));
        }
      }
      QCOMPARE(curves, c.qts);
    }
    // A huge circle through the picture gives only what comes within.
    QPainterPath huge;
    geo::AddArcWithin(huge, {250, 1.0e7 + 250}, 1.0e7, 0.0, 360.0, picture);
    QVERIFY(huge.elementCount() < 100000);
    for (double r : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
      QPainterPath none;
      geo::AddArcWithin(none, {250, 250}, r, 0.0, 360.0, picture);
      QVERIFY(none.isEmpty());
    }
  }

  // Qt's own arcs stray from their circle by what the copy of its rule
  // says, and no further: a Qt that drew arcs otherwise would change
  // which grid circles may be its arcs.
  void qtsArcsStrayAsTheCopySays() {
    const double r = 1000.0;
    const QPointF centre(0.0, 0.0);
    QPainterPath path;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    path.arcMoveTo(box, 0.0);
    path.arcTo(box, 0.0, 360.0);
    double most = 0.0;
    int curves = 0;
    for (int i = 1; i + 2 < path.elementCount(); ++i) {
      if (!path.elementAt(i).isCurveTo()) continue;
      ++curves;
      const QPointF p0(path.elementAt(i - 1).x, path.elementAt(i - 1).y), p1(path.elementAt(i).x, path.elementAt(i).y),
          p2(path.elementAt(i + 1).x, path.elementAt(i + 1).y), p3(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
      for (int k = 0; k <= 1000; ++k) {
        const double t = k / 1000.0, u = 1.0 - t;
        const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        most = std::max(most, std::abs(std::hypot(p.x(), p.y()) - r) / r);
      }
    }
    QCOMPARE(curves, 4);
    QVERIFY2(std::abs(most - geo::kCubicArcStray) <= 0.02 * geo::kCubicArcStray,
             qPrintable(QString("Qt's arc strays %1 of its radius").arg(most)));
  }
};

QTEST_MAIN(SmithGeometryTest)
#include "tst_smith_geometry.moc"

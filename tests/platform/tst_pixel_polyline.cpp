#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/pixel_polyline.h"
#include "support/polyline_distance.h"

using rafton::platform::ThinnedPolyline;

namespace {

// Lines of the kinds a chart draws, and of kinds that try the thinner: a
// dense sweep's spiral with sub-pixel noise, a noisy walk, a line that turns
// back on itself, points repeated many times over, a zigzag of less than
// the tolerance, a straight line, and few points far apart.
std::vector<QPointF> Curve(int kind, std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<QPointF> line;
  switch (kind) {
    case 0: {  // a dense sweep's spiral
      const double turns = 2.0 + unit(random), noise = 0.02 * (1.0 + unit(random));
      for (int k = 0; k < 3000; ++k) {
        const double t = k / 2999.0, angle = 6.283185307 * turns * t, radius = 200.0 * (1.0 - 0.7 * t);
        line.emplace_back(250.0 + radius * std::cos(angle) + noise * unit(random),
                          250.0 + radius * std::sin(angle) + noise * unit(random));
      }
      break;
    }
    case 1: {  // a noisy walk
      QPointF at(100, 100);
      for (int k = 0; k < 3000; ++k) line.push_back(at += QPointF(0.3 + 0.3 * unit(random), 0.6 * unit(random)));
      break;
    }
    case 2: {  // out and back along itself, with turns on the way
      for (int k = 0; k < 600; ++k) line.emplace_back(k * 0.25, 0.01 * unit(random));
      for (int k = 600; k >= 0; --k) line.emplace_back(k * 0.25 + 0.02 * unit(random), 0.05);
      for (int k = 0; k < 300; ++k) line.emplace_back(0.0, -k * 0.3);
      break;
    }
    case 3: {  // every point several times over
      for (int k = 0; k < 500; ++k)
        for (int r = 0; r < 1 + k % 4; ++r) line.emplace_back(20.0 * std::cos(k * 0.02), 20.0 * std::sin(k * 0.02));
      break;
    }
    case 4: {  // a zigzag of about the tolerance
      const double height = 0.11 * (1.0 + 0.2 * unit(random));
      for (int k = 0; k < 2000; ++k) line.emplace_back(k * 0.37, (k % 2 ? height : 0.0));
      break;
    }
    case 5: {  // a straight line
      const QPointF step(unit(random), unit(random));
      for (int k = 0; k < 1000; ++k) line.push_back(QPointF(3, 4) + k * step);
      break;
    }
    default: {  // few points far apart
      for (int k = 0; k < 40; ++k) line.emplace_back(1e3 * unit(random), 3e2 * unit(random));
      break;
    }
  }
  return line;
}

}  // namespace

class PixelPolylineTest : public QObject {
  Q_OBJECT

 private slots:
  // A thinned line keeps its first and last points and only points of its
  // own, in order, and lies within the tolerance of the line through every
  // point everywhere, and that line within the tolerance of it, on random
  // lines of every kind; a chart's dense sweep keeps a small part of its
  // points.
  void thinnedLinesStayWithinTheirTolerance() {
    std::mt19937 random(9);
    for (int kind = 0; kind < 7; ++kind)
      for (int trial = 0; trial < 3; ++trial)
        for (double tolerance : {rafton::platform::kPixelTolerance, 0.5 / 9.0}) {
          const std::vector<QPointF> line = Curve(kind, random);
          const std::vector<QPointF> kept = ThinnedPolyline(line, tolerance);
          const QString where = QString("kind %1, trial %2, tolerance %3").arg(kind).arg(trial).arg(tolerance);
          QVERIFY2(kept.size() >= 2 && kept.front() == line.front() && kept.back() == line.back(), qPrintable(where));
          std::size_t next = 0;
          for (const QPointF& p : kept) {
            while (next < line.size() && line[next] != p) ++next;
            QVERIFY2(next < line.size(), qPrintable(where + ": a point not of the line, or out of order"));
          }
          const QRectF everywhere(-2e3, -2e3, 4e3, 4e3);
          const double away = rafton::testing::FarthestInside(kept, line, everywhere);
          const double missed = rafton::testing::FarthestInside(line, kept, everywhere);
          QVERIFY2(away <= tolerance + 1e-9 && missed <= tolerance + 1e-9,
                   qPrintable(where + QString(": %1 and %2 apart").arg(away).arg(missed)));
          if ((kind == 0 || kind == 3 || kind == 5) && tolerance == rafton::platform::kPixelTolerance)
            QVERIFY2(kept.size() * 8 < line.size(), qPrintable(where + QString(": %1 of %2 kept").arg(kept.size()).arg(line.size())));
          if (kind == 6) QCOMPARE(kept.size(), line.size());
        }
  }

  // The smallest lines: one point stays one, two stay two, a thinner
  // starts afresh after each line it finishes, and a gap splits a line.
  void shortLinesAndSeveralLines() {
    QCOMPARE(ThinnedPolyline(std::vector<QPointF>{}).size(), std::size_t{0});
    QCOMPARE(ThinnedPolyline(std::vector<QPointF>{{1, 2}}), (std::vector<QPointF>{{1, 2}}));
    QCOMPARE(ThinnedPolyline(std::vector<QPointF>{{1, 2}, {1, 2}}), (std::vector<QPointF>{{1, 2}, {1, 2}}));
    std::vector<QPointF> kept;
    rafton::platform::PolylineThinner thinner(0.1, kept);
    for (int line = 0; line < 2; ++line) {
      for (int k = 0; k <= 10; ++k) thinner.Add(QPointF(k, line));
      thinner.Finish();
    }
    QCOMPARE(kept, (std::vector<QPointF>{{0, 0}, {10, 0}, {0, 1}, {10, 1}}));
    // A gap, or a point at infinity, stays where it was, with its neighbours.
    const double gap = std::numeric_limits<double>::quiet_NaN(), far = std::numeric_limits<double>::infinity();
    const std::vector<QPointF> gapped = ThinnedPolyline(
        std::vector<QPointF>{{0, 0}, {1, 0}, {2, 0}, {gap, gap}, {3, 0}, {4, 0}, {5, far}, {6, 0}, {7, 0}, {8, 0}});
    QCOMPARE(gapped.size(), std::size_t{8});
    QVERIFY(std::isnan(gapped[2].x()) && gapped[1] == QPointF(2, 0) && gapped[3] == QPointF(3, 0));
    QVERIFY(std::isinf(gapped[5].y()) && gapped[4] == QPointF(4, 0) && gapped[6] == QPointF(6, 0));
    QCOMPARE(gapped.back(), QPointF(8, 0));
  }

  // A corner stays however far off it lies or however small the tolerance
  // beside it: a line that turns exactly back on itself keeps its turning
  // point at tolerance 0 and where the tolerance is a tiny part of the
  // distance, and a corner whose steps' squares leave the double range
  // stays; each of these points lies far from a line without it.
  void cornersStayAtEveryScale() {
    const double ninth = rafton::platform::kPixelTolerance;
    struct Case {
      const char* name;
      double tolerance;
      std::vector<QPointF> line;
    };
    const std::vector<Case> cases{
        {"back along itself, at tolerance 0", 0.0, {{0, 0}, {1, 0}, {-2, 0}}},
        {"back along a slant, at tolerance 0", 0.0, {{0, 0}, {0.6, 0.8}, {-1.2, -1.6}}},
        {"back along itself, 1e16 px out", ninth, {{0, 0}, {1e16, 0}, {-2e16, 0}}},
        {"back along a slant, 3e16 px out", ninth, {{5, 7}, {5 + 3e16, 7 + 4e16}, {5 - 6e16, 7 - 8e16}}},
        {"back along itself, 30 px out", ninth, {{0, 0}, {30, 0}, {-60, 0}}},
        {"a corner 1.4e154 px out", ninth, {{0, 0}, {1.4e154, 0}, {0, 1.4e154}, {1, 1}}},
        {"a corner 1e300 px out", ninth, {{0, 0}, {1e300, 0}, {0, 1e300}, {1, 1}}},
        {"a corner 1e300 px out, at tolerance 0", 0.0, {{0, 0}, {1e300, 0}, {0, 1e300}, {1, 1}}},
    };
    for (const Case& c : cases) QVERIFY2(ThinnedPolyline(c.line, c.tolerance) == c.line, c.name);
    // Points on a straight line far off are still left out at 1/9 px.
    const std::vector<QPointF> straight{{0, 0}, {1e7, 1e7}, {2e7, 2e7}, {3e7, 3e7}};
    QCOMPARE(ThinnedPolyline(straight, ninth), (std::vector<QPointF>{{0, 0}, {3e7, 3e7}}));
  }
};

QTEST_MAIN(PixelPolylineTest)
#include "tst_pixel_polyline.moc"

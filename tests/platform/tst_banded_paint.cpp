#include <QElapsedTimer>
#include <QPainter>
#include <QtTest>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "library/parallel.h"
#include "platform/banded_paint.h"
#include "platform/pixel_polyline.h"
#include "support/polyline_distance.h"

using rafton::platform::DashedOutline;

namespace {

// How many pixels of two pictures differ, and by how much at most in any
// channel.
struct Difference {
  int pixels = 0;
  int most = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (p == q) continue;
      ++d.pixels;
      d.most = std::max({d.most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return d;
}

// A sweep-like line seen `zoom` times closer: a wavy spiral whose middle
// runs through the picture, most of it outside once zoomed.
std::vector<QPointF> Line(std::mt19937& random, const QSizeF& size, double zoom, int points, double noise = 1.0) {
  std::uniform_real_distribution<double> jitter(-0.5, 0.5);
  const double turns = 1.5 + jitter(random);
  const auto at = [&](double t) {
    const double angle = 2.0 * 3.14159265358979 * turns * t;
    const double radius = (0.45 - 0.3 * t) * size.height() * (1.0 + 0.1 * t);
    return zoom * radius * QPointF(std::cos(angle), std::sin(angle));
  };
  const QPointF centre = QPointF(size.width() / 2.0, size.height() / 2.0) - at(0.5);
  std::vector<QPointF> line;
  for (int k = 0; k < points; ++k)
    line.push_back(centre + at(static_cast<double>(k) / (points - 1)) + noise * QPointF(jitter(random), jitter(random)));
  return line;
}

// Segments from points inside the picture to points `near` to `far` away
// and back, as a deep zoom into a sparse sweep draws them; every third far
// point lies beyond what Qt's rasterizer takes without clipping first.
std::vector<QPointF> FarLine(std::mt19937& random, const QSizeF& size, double near, double far) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<QPointF> line;
  for (int k = 0; k < 9; ++k) {
    const QPointF inside(size.width() * unit(random), size.height() * unit(random));
    if (k % 2 == 0) {
      line.push_back(inside);
    } else {
      const double angle = 2.0 * 3.14159265358979 * unit(random);
      const double reach = k % 3 == 0 ? 2e7 : near + (far - near) * unit(random);
      line.push_back(inside + reach * QPointF(std::cos(angle), std::sin(angle)));
    }
  }
  return line;
}

// The outline of `line` made on a thread of its own, or nothing where it
// is not made within `seconds`: a walk that never ends fails its test
// rather than hanging it (its thread is then left running to the
// program's end). The pen is made on that thread, which alone uses it.
std::shared_ptr<const DashedOutline> MadeWithin(double seconds, const std::vector<QPointF>& line, const QRectF& picture,
                                                double width, Qt::PenStyle style) {
  auto made = std::make_shared<std::promise<std::shared_ptr<const DashedOutline>>>();
  std::future<std::shared_ptr<const DashedOutline>> outline = made->get_future();
  std::thread([made, line, picture, width, style] {
    const QPen pen(Qt::black, width, style, Qt::RoundCap, Qt::RoundJoin);
    made->set_value(std::make_shared<const DashedOutline>(pen, line.data(), static_cast<qsizetype>(line.size()), picture,
                                                          rafton::platform::kPixelTolerance));
  }).detach();
  if (outline.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready) return nullptr;
  return outline.get();
}

}  // namespace

class BandedPaintTest : public QObject {
  Q_OBJECT

 private slots:
  // A wide dashed line's outline, filled in bands of columns on several
  // cores, is the picture Qt's own stroke of the line makes on the whole
  // picture, whatever the pen and however much of the line lies outside:
  // whole, zoomed and deeply zoomed lines, and a line of long segments
  // that reach far beyond the picture.
  void dashedOutlinesInBandsAreQtsStroke() {
    const QSize size(433, 311);
    std::mt19937 random(2024);
    const std::size_t bandedBefore = rafton::platform::PicturesPaintedInBands();
    int cases = 0;
    // The charts' round pens, and beside each a square cap on a bevel
    // join; a pattern of its own whose dash is twice its space.
    for (Qt::PenStyle style : {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::CustomDashLine})
      for (double width : {1.5, 2.5, 3.5})
        for (bool smooth : {true, false})
          for (double zoom : {1.0, 12.0, 1200.0, -1.0, -2.0}) {
            // Segments far beyond the picture: long enough to be walked
            // dash by dash (-1), or to be drawn solid (-2).
            const std::vector<QPointF> line = zoom == -1.0   ? FarLine(random, QSizeF(size), 3e3, 3e4)
                                              : zoom == -2.0 ? FarLine(random, QSizeF(size), 2.5e5, 4e5)
                                                             : Line(random, QSizeF(size), zoom, zoom > 100.0 ? 400 : 3000);
            for (bool square : {false, true}) {
              QPen pen(QColor::fromHsv(cases * 37 % 360, 255, 180), width, style, square ? Qt::SquareCap : Qt::RoundCap,
                       square ? Qt::BevelJoin : Qt::RoundJoin);
              if (style == Qt::CustomDashLine) pen.setDashPattern({3.0, 1.5});
              QImage qt(size, QImage::Format_ARGB32_Premultiplied);
              qt.fill(Qt::white);
              {
                QPainter p(&qt);
                p.setRenderHint(QPainter::Antialiasing, smooth);
                p.setPen(pen);
                p.drawPolyline(line.data(), static_cast<int>(line.size()));
              }
              const DashedOutline outline(pen, line.data(), static_cast<qsizetype>(line.size()), QRectF(QPointF(), size));
              QImage banded(size, QImage::Format_ARGB32_Premultiplied);
              banded.fill(Qt::white);
              rafton::SetParallelWorkers(5);
              rafton::platform::PaintInBands(
                  banded, rafton::kPointsWorthAThread,
                  [&](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, smooth); },
                  [&](rafton::platform::BandPainters& band) { outline.Fill(band, pen.brush()); });
              rafton::SetParallelWorkers(0);
              const Difference d = Compare(qt, banded);
              QVERIFY2(d.pixels == 0, qPrintable(QString("style %1%7 width %2 smooth %3 zoom %4: %5 pixels differ, by %6 at most")
                                                     .arg(static_cast<int>(style))
                                                     .arg(width)
                                                     .arg(smooth)
                                                     .arg(zoom)
                                                     .arg(d.pixels)
                                                     .arg(d.most)
                                                     .arg(square ? " square bevel" : "")));
              ++cases;
            }
          }
    QCOMPARE(rafton::platform::PicturesPaintedInBands(), bandedBefore + cases);
  }

  // Each dash of a line thinned to a ninth of a pixel stays within that
  // of the same dash through every point, both ways, with the same ends,
  // on every pattern and width, whole, zoomed and far-reaching lines: the
  // pattern is walked along every point either way, so the dashes are the
  // same dashes.
  void thinnedDashesStayWithinANinthOfAPixel() {
    const QSize size(433, 311);
    const QRectF picture(QPointF(), size);
    // Wherever a dash may paint a pixel.
    const QRectF window = picture.adjusted(-8, -8, 8, 8);
    const double ninth = rafton::platform::kPixelTolerance;
    std::mt19937 random(4711);
    std::size_t every = 0, kept = 0, dashes = 0;
    for (Qt::PenStyle style : {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine})
      for (double width : {1.5, 2.5, 3.5})
        for (double zoom : {1.0, 12.0, 1200.0, -1.0}) {
          // A sweep's dense points, with noise of a fiftieth of a pixel.
          const std::vector<QPointF> line =
              zoom < 0.0 ? FarLine(random, QSizeF(size), 3e3, 3e4) : Line(random, QSizeF(size), zoom, 20000, 0.04);
          const QPen pen(Qt::black, width, style, Qt::RoundCap, Qt::RoundJoin);
          const auto whole = DashedOutline::Dashes(pen, line.data(), static_cast<qsizetype>(line.size()), picture);
          const auto thinned = DashedOutline::Dashes(pen, line.data(), static_cast<qsizetype>(line.size()), picture, ninth);
          const QString where = QString("style %1 width %2 zoom %3").arg(static_cast<int>(style)).arg(width).arg(zoom);
          QVERIFY2(!whole.empty() && thinned.size() == whole.size(),
                   qPrintable(where + QString(": %1 dashes thinned, %2 whole").arg(thinned.size()).arg(whole.size())));
          for (std::size_t i = 0; i < whole.size(); ++i) {
            const std::vector<QPointF>& a = thinned[i];
            const std::vector<QPointF>& b = whole[i];
            every += b.size();
            kept += a.size();
            const double away = rafton::testing::FarthestInside(a, b, window, ninth);
            const double missed = rafton::testing::FarthestInside(b, a, window, ninth);
            QVERIFY2(a.front() == b.front() && a.back() == b.back() && away <= ninth + 1e-9 && missed <= ninth + 1e-9,
                     qPrintable(where + QString(", dash %1 of %2 points: %3 and %4 apart")
                                            .arg(i)
                                            .arg(b.size())
                                            .arg(away)
                                            .arg(missed)));
          }
          dashes += whole.size();
        }
    // The dashes were thinned.
    QVERIFY2(kept * 2 < every, qPrintable(QString("%1 of %2 points kept in %3 dashes").arg(kept).arg(every).arg(dashes)));
  }

  // A dotted line that runs so far beside the picture that no dash moves
  // the walk's sum along, while a segment still does (Qt's own walk never
  // ends there), still ends at once, with its dots in view a dot and a gap
  // long; one that runs less far, or so far that no segment after it moves
  // the sum either, where Qt's walk ends, paints what Qt's stroke paints.
  void dashedWalksEndHoweverFarTheLineRuns() {
    const QSize size(300, 200);
    const QRectF picture(QPointF(), size);
    const auto farLine = [](double far) {
      // Out to the far point and back, out of the picture and back by
      // segments short enough to be dashed, then a straight run across it.
      std::vector<QPointF> line{{20, 100}, {150, 60}, {150 + far, 60 - 0.3 * far}, {40, 150}, {30000, 150}, {30, 120}};
      for (int k = 0; k <= 700; ++k) line.emplace_back(30 + 0.37 * k, 120);
      return line;
    };
    const double width = 1.5;
    for (double far : {5e16, 1e18, 1e20}) {
      const std::vector<QPointF> line = farLine(far);
      QElapsedTimer timer;
      timer.start();
      const std::shared_ptr<const DashedOutline> outline = MadeWithin(10.0, line, picture, width, Qt::DotLine);
      QVERIFY2(outline, qPrintable(QString("far %1: not made within 10 s").arg(far)));
      QVERIFY2(timer.elapsed() < 2000, qPrintable(QString("far %1: made in %2 ms").arg(far).arg(timer.elapsed())));
      QVERIFY(!outline->Empty());
      // The dots along the run, and the gaps between them.
      const QPen pen(Qt::black, width, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
      const auto dashes = DashedOutline::Dashes(pen, line.data(), static_cast<qsizetype>(line.size()), picture);
      std::vector<std::pair<double, double>> dots;
      for (const std::vector<QPointF>& dash : dashes)
        if (std::all_of(dash.begin(), dash.end(), [](const QPointF& p) { return p.y() == 120.0 && p.x() > 31.0; }))
          dots.emplace_back(dash.front().x(), dash.back().x());
      QVERIFY2(dots.size() > 40, qPrintable(QString("far %1: %2 dots along the run").arg(far).arg(dots.size())));
      for (std::size_t i = 0; i + 1 < dots.size(); ++i) {
        const double dot = dots[i].second - dots[i].first, gap = dots[i + 1].first - dots[i].second;
        QVERIFY2(std::abs(dot - width) < 1e-6 && std::abs(gap - 2 * width) < 1e-6,
                 qPrintable(QString("far %1: a dot of %2 px and a gap of %3").arg(far).arg(dot).arg(gap)));
      }
    }
    for (double far : {1e9, 1e15, 5e15, 1e30})
      for (bool smooth : {true, false}) {
        const std::vector<QPointF> line = farLine(far);
        const QPen pen(Qt::darkBlue, width, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin);
        QImage qt(size, QImage::Format_ARGB32_Premultiplied), ours(size, QImage::Format_ARGB32_Premultiplied);
        qt.fill(Qt::white);
        ours.fill(Qt::white);
        {
          QPainter p(&qt);
          p.setRenderHint(QPainter::Antialiasing, smooth);
          p.setPen(pen);
          p.drawPolyline(line.data(), static_cast<int>(line.size()));
        }
        const DashedOutline outline(pen, line.data(), static_cast<qsizetype>(line.size()), picture);
        {
          QPainter p(&ours);
          p.setRenderHint(QPainter::Antialiasing, smooth);
          outline.Fill(p, picture, pen.brush());
        }
        const Difference d = Compare(qt, ours);
        QVERIFY2(d.pixels == 0, qPrintable(QString("far %1, smooth %2: %3 pixels differ").arg(far).arg(smooth).arg(d.pixels)));
      }
  }

  // A line with points that are not numbers, or a pen whose offset is
  // none, ends and draws what Qt draws: Qt passes over a point that is not
  // finite and draws nothing of a line that starts at one. Qt itself
  // dashes for ever with an offset that is not finite; that line is drawn
  // as with no offset.
  void dashedLinesWithPointsThatAreNotNumbersEnd() {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const QSize size(240, 160);
    const std::vector<QPointF> line{{10, 10}, {90, 40}, {150, 30}, {200, 120}, {60, 140}, {30, 60}};
    const auto with = [&](std::size_t at, std::initializer_list<QPointF> put) {
      std::vector<QPointF> changed = line;
      changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), put);
      return changed;
    };
    struct Case {
      const char* name;
      std::vector<QPointF> points;
      double offset;
    };
    const std::vector<Case> cases{
        {"a point not a number", with(2, {{nan, 50}}), 0.0},
        {"a point not a number beside one", with(3, {{80, nan}, {nan, nan}}), 0.0},
        {"two points at infinity", with(2, {{inf, 50}, {inf, 70}}), 0.0},
        {"points at infinities apart", with(4, {{-inf, 5}, {inf, -inf}}), 0.0},
        {"a first point not a number", with(0, {{nan, 20}}), 0.0},
        {"an offset not a number", line, nan},
        {"an infinite offset", line, inf},
    };
    for (const Case& c : cases)
      for (bool smooth : {true, false}) {
        QPen pen(Qt::darkRed, 2.5, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin);
        QImage qt(size, QImage::Format_ARGB32_Premultiplied);
        qt.fill(Qt::white);
        {
          QPainter p(&qt);
          p.setRenderHint(QPainter::Antialiasing, smooth);
          p.setPen(pen);
          p.drawPolyline(c.points.data(), static_cast<int>(c.points.size()));
        }
        pen.setDashOffset(c.offset);
        const DashedOutline outline(pen, c.points.data(), static_cast<qsizetype>(c.points.size()), QRectF(QPointF(), size));
        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::white);
        {
          QPainter p(&ours);
          p.setRenderHint(QPainter::Antialiasing, smooth);
          outline.Fill(p, QRectF(QPointF(), size), pen.brush());
        }
        const Difference d = Compare(qt, ours);
        QVERIFY2(d.pixels == 0, qPrintable(QString("%1, smooth %2: %3 pixels differ").arg(c.name).arg(smooth).arg(d.pixels)));
        QCOMPARE(outline.Empty(), !std::isfinite(c.points[0].x()));
      }
  }

  // A solid line whose segments beside the painted columns are bent into
  // corners paints those columns as the line itself does, to the last bit,
  // whatever the pen: slanting segments wholly left or right of them, long
  // and short, steep and shallow, and segments that cross them.
  void cornersBesideKeepEveryPixel() {
    const QSize size(260, 150);
    const QRectF columns(100.0, 0.0, 60.0, 150.0);
    const QRectF reach = columns.adjusted(-8.0, -8.0, 8.0, 8.0);
    std::mt19937 random(31);
    // Half the points near the columns, half far from them.
    std::uniform_real_distribution<double> far(-400.0, 660.0), near(70.0, 190.0), y(-60.0, 210.0);
    int bent = 0;
    for (int trial = 0; trial < 30; ++trial) {
      std::vector<QPointF> line;
      for (int k = 0; k < 40; ++k) line.emplace_back(k % 4 < 2 ? near(random) : far(random), y(random));
      const std::vector<QPointF> corners = rafton::platform::CornersBeside(line, reach);
      bent += static_cast<int>(corners.size() - line.size());
      const bool square = trial % 2 == 1;
      const QPen pen(Qt::darkGreen, trial % 3 == 0 ? 1.5 : (trial % 3 == 1 ? 2.5 : 3.5), Qt::SolidLine,
                     square ? Qt::SquareCap : Qt::RoundCap, square ? Qt::BevelJoin : Qt::RoundJoin);
      QImage whole(size, QImage::Format_ARGB32_Premultiplied), kept(size, QImage::Format_ARGB32_Premultiplied);
      for (QImage* picture : {&whole, &kept}) {
        picture->fill(Qt::white);
        QPainter p(picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(columns);
        p.setPen(pen);
        const std::vector<QPointF>& drawn = picture == &whole ? line : corners;
        p.drawPolyline(drawn.data(), static_cast<int>(drawn.size()));
      }
      const Difference d = Compare(whole, kept);
      QVERIFY2(d.pixels == 0, qPrintable(QString("trial %1: %2 pixels differ, by %3 at most").arg(trial).arg(d.pixels).arg(d.most)));
    }
    // The lines had segments beside the columns to bend.
    QVERIFY(bent > 100);
  }

  // A solid line's segments cut far outside the picture draw, antialiased
  // as the charts draw, the picture the whole segments draw, but for the
  // few levels of coverage Qt's rasterizer loses along an edge of millions
  // of pixels; a line within the reach is kept as it is.
  void solidLinesCutFarAwayDrawTheirPicture() {
    const QSize size(401, 307);
    const QRectF box = QRectF(QPointF(), size).adjusted(-2048, -2048, 2048, 2048);
    std::mt19937 random(77);
    for (int trial = 0; trial < 24; ++trial) {
      const std::vector<QPointF> line = FarLine(random, QSizeF(size), 1e4, 3e6);
      const std::vector<QPointF> cut = rafton::platform::CutFar(line, box);
      for (const QPointF& p : cut) QVERIFY(box.contains(p));
      QImage whole(size, QImage::Format_ARGB32_Premultiplied), kept(size, QImage::Format_ARGB32_Premultiplied);
      for (QImage* picture : {&whole, &kept}) {
        picture->fill(Qt::white);
        QPainter p(picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::darkBlue, trial % 3 == 0 ? 1.5 : 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const std::vector<QPointF>& drawn = picture == &whole ? line : cut;
        p.drawPolyline(drawn.data(), static_cast<int>(drawn.size()));
      }
      const Difference d = Compare(whole, kept);
      QVERIFY2(d.most <= 6, qPrintable(QString("trial %1: %2 pixels differ, by %3 at most").arg(trial).arg(d.pixels).arg(d.most)));
    }
    const std::vector<QPointF> near = Line(random, QSizeF(size), 3.0, 500);
    QCOMPARE(rafton::platform::CutFar(near, box), near);
  }
};

QTEST_MAIN(BandedPaintTest)
#include "tst_banded_paint.moc"

#include "platform/banded_paint.h"

#include <QLineF>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "library/parallel.h"
#include "platform/pixel_polyline.h"

namespace rafton::platform {

namespace {
std::atomic<std::size_t> picturesInBands{0};
}  // namespace

std::size_t PicturesPaintedInBands() { return picturesInBands.load(); }

BandPainters::BandPainters(const QImage& image, uchar* bits, int left, int right)
    : image_(image), bits_(bits), left_(left), right_(right) {
  const double ratio = image.devicePixelRatio();
  band_ = QRectF(left / ratio, 0.0, (right - left) / ratio, image.height() / ratio);
  tiles_ = std::max(1, (image.height() + kTileRows - 1) / kTileRows);
  tileImages_.resize(static_cast<std::size_t>(tiles_));
  tilePainters_.resize(static_cast<std::size_t>(tiles_));
}

BandPainters::~BandPainters() {
  if (own_) own_->end();
  if (whole_) whole_->end();
  for (const std::shared_ptr<QPainter>& painter : tilePainters_)
    if (painter) painter->end();
}

QRectF BandPainters::Tile(int tile) const {
  const double ratio = image_.devicePixelRatio();
  const int top = tile * kTileRows, bottom = std::min(image_.height(), top + kTileRows);
  return QRectF(band_.left(), top / ratio, band_.width(), (bottom - top) / ratio);
}

QPainter& BandPainters::OwnTile(int tile) {
  std::shared_ptr<QPainter>& painter = tilePainters_[static_cast<std::size_t>(tile)];
  if (!painter) {
    const int top = tile * kTileRows, bottom = std::min(image_.height(), top + kTileRows);
    uchar* bits = bits_ + static_cast<qsizetype>(top) * image_.bytesPerLine() +
                  static_cast<qsizetype>(left_) * (image_.depth() / 8);
    std::unique_ptr<QImage>& device = tileImages_[static_cast<std::size_t>(tile)];
    device = std::make_unique<QImage>(bits, right_ - left_, bottom - top, image_.bytesPerLine(), image_.format());
    painter = Begun(*device);
    // A shift by whole device pixels: every point lands where it did.
    const QRectF at = Tile(tile);
    painter->translate(-at.left(), -at.top());
    if (setUp_) setUp_(*painter);
  }
  return *painter;
}

std::shared_ptr<QPainter> BandPainters::Begun(QImage& device) {
  device.setDevicePixelRatio(image_.devicePixelRatio());
  std::shared_ptr<QPainter> painter = make_ ? make_() : std::make_shared<QPainter>();
  painter->begin(&device);
  return painter;
}

QPainter& BandPainters::Own() {
  if (!own_) {
    // The band's columns as an image of their own, with the picture's rows.
    uchar* bits = bits_ + static_cast<qsizetype>(left_) * (image_.depth() / 8);
    ownImage_ = std::make_unique<QImage>(bits, right_ - left_, image_.height(), image_.bytesPerLine(), image_.format());
    own_ = Begun(*ownImage_);
    // A shift by whole device pixels: every point lands where it did.
    own_->translate(-band_.left(), 0.0);
    if (setUp_) setUp_(*own_);
  }
  return *own_;
}

QPainter& BandPainters::Whole() {
  if (!whole_) {
    wholeImage_ = std::make_unique<QImage>(bits_, image_.width(), image_.height(), image_.bytesPerLine(),
                                           image_.format());
    whole_ = Begun(*wholeImage_);
    if (setUp_) setUp_(*whole_);
    // Within the clip the set-up gave, the band's columns alone.
    whole_->setClipRect(band_, whole_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  return *whole_;
}

bool BandPainters::Hairline(const QPen& pen) const { return IsHairline(pen, image_.devicePixelRatio()); }

QPainter& BandPainters::For(const QPen& pen) {
  return IsHairline(pen, image_.devicePixelRatio()) ? Whole() : Own();
}

int BandCount(int columns, std::size_t points, int minimumColumns) {
  const int byColumns = std::max(1, columns / std::max(1, minimumColumns));
  const std::size_t workers = ParallelWorkersFor(PointsOfWork{points});
  if (workers <= 1) return 1;
  return static_cast<int>(std::min<std::size_t>(workers, static_cast<std::size_t>(byColumns)));
}

void PaintInBands(QImage& image, std::size_t points, const std::function<void(QPainter&)>& setUp,
                  const std::function<void(BandPainters&)>& paint, int minimumColumns,
                  const std::function<std::shared_ptr<QPainter>()>& makePainter,
                  const std::function<void()>& besides, const QRectF& area) {
  if (image.isNull()) return;
  // The columns the strokes may paint.
  int first = 0, last = image.width();
  if (!area.isEmpty()) {
    const double ratio = image.devicePixelRatio();
    first = std::clamp(static_cast<int>(std::floor(area.left() * ratio)), 0, image.width());
    last = std::clamp(static_cast<int>(std::ceil(area.right() * ratio)), first, image.width());
    if (first == last) return;
  }
  // A band starts at a whole byte.
  const int bands = image.depth() % 8 == 0 ? BandCount(last - first, points, minimumColumns) : 1;
  // The pixels are found once, here: asking a QImage for them writes to
  // it, which the bands must not do at once.
  uchar* const bits = image.bits();
  std::vector<int> edges(static_cast<std::size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b)
    edges[static_cast<std::size_t>(b)] = first + static_cast<int>(static_cast<long long>(last - first) * b / bands);
  if (bands == 1) {
    // Nothing worth a thread: all on the calling thread.
    if (besides) besides();
    BandPainters painters(image, bits, first, last);
    painters.setUp_ = setUp;
    painters.make_ = makePainter;
    paint(painters);
    return;
  }
  ++picturesInBands;
  ForEachInParallelBeside(
      static_cast<std::size_t>(bands),
      [&](std::size_t b) {
        BandPainters painters(image, bits, edges[b], edges[b + 1]);
        painters.setUp_ = setUp;
        painters.make_ = makePainter;
        paint(painters);
      },
      besides);
}

namespace {

// Dashes a piece holds at most: few enough that a tile of a band leaves out
// most of a long line (a piece reaching a tile is flattened and walked
// whole), enough that a fill's own cost stays small.
constexpr int kDashesPerPiece = 8;
// A segment longer than this many periods of its pattern Qt draws solid
// (QDashStroker::processCurrentSubpath's repetition limit, Qt 6.4).
constexpr double kMostPeriodsDashed = 10000.0;
// A pixel's coverage reaches a little beyond the outline's own bounds.
constexpr double kCoverageReach = 2.0;

// Whether two rectangles overlap, as QRectF::intersects tells of two
// rectangles of some size: inline, for it is asked of every piece for
// every tile.
bool BoundsMeet(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Whether the box spanned by p and q meets the box from tl to br, as Qt's
// dasher (QDashStroker::processCurrentSubpath, Qt 6.4) tests a dash before
// it keeps it.
[[gnu::always_inline]] inline bool BoxesMeet(const QPointF& p, const QPointF& q, const QPointF& tl, const QPointF& br) {
  return (p.x() > tl.x() || q.x() > tl.x()) && (p.x() < br.x() || q.x() < br.x()) && (p.y() > tl.y() || q.y() > tl.y()) &&
         (p.y() < br.y() || q.y() < br.y());
}

// Whether the segment from p to q may meet the box from tl to br: the test
// Qt's dasher (QDashStroker::processCurrentSubpath, Qt 6.4) makes before it
// carries the pattern's count across a segment without dashing it. Asked
// of every segment of a line walked twice over (see the walk's two kinds),
// it is kept inline: a call costs more than the test.
[[gnu::always_inline]] inline bool SegmentMayMeet(QPointF p, QPointF q, const QPointF& tl, const QPointF& br) {
  if (!BoxesMeet(p, q, tl, br)) return false;
  if (p.x() == q.x() || p.y() == q.y()) return true;
  if (p.y() > q.y()) std::swap(p, q);
  const QPointF w = q - p;
  // The box's two corners across the segment's direction lie on opposite
  // sides of its line when the line crosses the box.
  const QPointF u = p.x() < q.x() ? QPointF(tl.x(), br.y()) - p : tl - p;
  const QPointF v = p.x() < q.x() ? QPointF(br.x(), tl.y()) - p : br - p;
  const double a = u.x() * w.y() - u.y() * w.x();
  const double b = v.x() * w.y() - v.y() * w.x();
  return (a < 0 && b > 0) || (a > 0 && b < 0);
}

// The centre lines of the dashes, each drawn through the points of it that
// keep it within `tolerance` of the whole (every point, where 0).
class ThinnedCentre {
 public:
  ThinnedCentre(QPainterPath& path, double tolerance) : path_(path), tolerance_(tolerance), thinner_(tolerance, points_) {}
  void MoveTo(const QPointF& p) {
    if (tolerance_ <= 0.0) {
      path_.moveTo(p);
      return;
    }
    Flush();
    thinner_.Add(p);
  }
  void LineTo(const QPointF& p) {
    if (tolerance_ <= 0.0) path_.lineTo(p);
    else thinner_.Add(p);
  }
  // Puts the dash being made into the path.
  void Flush() {
    if (tolerance_ <= 0.0) return;
    thinner_.Finish();
    if (points_.empty()) return;
    path_.moveTo(points_[0]);
    for (std::size_t k = 1; k < points_.size(); ++k) path_.lineTo(points_[k]);
    points_.clear();
  }

 private:
  QPainterPath& path_;
  double tolerance_;
  std::vector<QPointF> points_;
  PolylineThinner thinner_;
};

[[gnu::always_inline]] inline bool IsFinitePoint(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// A segment's length. Qt's dasher takes it from QLineF::length (std::hypot),
// whose care against overflow costs several times a square root: on a
// sweep walked point by point, most of the dashing's work. The square root
// of the sum of squares is within a unit in the last place of it, no more
// than the rounding the walk's sums of lengths carry anyway: a dash moves
// along the line by billionths of a pixel at the most, even along a deeply
// zoomed sweep millions of pixels long, far below the 1/64 of a pixel Qt's
// rasterizer resolves. Where the squares could overflow or vanish,
// std::hypot as Qt.
[[gnu::always_inline]] inline double SegmentLength(const QPointF& p, const QPointF& q) {
  const double dx = q.x() - p.x(), dy = q.y() - p.y();
  const double squares = dx * dx + dy * dy;
  return squares > 1e-290 && squares < 1e290 ? std::sqrt(squares) : std::hypot(dx, dy);
}

// A pen's dash pattern in the picture's units, and where on it a line
// starts, as Qt 6.4's dasher (QDashStroker::processCurrentSubpath) takes
// them from a wide pen.
struct DashPattern {
  DashPattern(const QPen& pen, double width) {
    // The dashes in pen widths, at most 32 of them.
    const QList<qreal> pattern = pen.dashPattern();
    const int given = static_cast<int>(std::min<qsizetype>(pattern.size(), 32));
    dashes.resize(static_cast<std::size_t>(given));
    for (int i = 0; i < given; ++i) {
      dashes[static_cast<std::size_t>(i)] = std::max(pattern[i], 0.0) * width;
      period += dashes[static_cast<std::size_t>(i)];
      longest = std::max(longest, dashes[static_cast<std::size_t>(i)]);
    }
    if (qFuzzyIsNull(period)) return;
    // An odd last dash is dropped (after it counted in the period).
    used = given & -2;
    perPeriod = 1.0 / period;
    if (used == 0) return;
    into = std::fmod(pen.dashOffset() * width, period);
    // An offset that is not finite leaves no place on the pattern (Qt
    // 6.4's dasher walks such a line for ever): the pattern starts at its
    // start.
    if (!std::isfinite(into)) into = 0.0;
    if (into < 0.0) into += period;
    while (into >= dash(index)) {
      into -= dash(index);
      if (++index >= used) index = 0;
    }
  }
  double dash(int i) const { return dashes[static_cast<std::size_t>(i)]; }
  // Whether the pen draws anything: a pattern of no length draws nothing.
  bool Draws() const { return period > 0.0; }

  std::vector<double> dashes;
  double period = 0.0, longest = 0.0, perPeriod = 0.0;
  // The dashes walked: an even count, 0 where the line is drawn whole.
  int used = 0;
  // Where the line starts: the dash `index`, `into` of it already used.
  int index = 0;
  double into = 0.0;
};

}  // namespace

DashedOutline::DashedOutline(const QPen& pen, const QPointF* points, qsizetype count, const QRectF& picture,
                             double tolerance)
    : DashedOutline(pen, points, count, picture, tolerance, nullptr) {}

// The walk of Qt 6.4's dasher, QDashStroker::processCurrentSubpath, step for
// step, in its sums and their order (a dash's end is where the one before
// ended, plus its length, less what of it was used, less where its segment
// starts, all along the whole line):
//  1. the pattern in pen widths, at most 32 dashes, an odd last one dropped;
//     a pattern of no length draws nothing;
//  2. the offset, as the dash the line starts in and how much of it is used;
//  3. the picture grown by the pen's width (or miter limit, the larger)
//     times its longest dash, which a kept dash's box must meet;
//  4. for each segment (a point that is not finite passed over): its length
//     and where it ends along the line;
//  5. a segment that cannot meet the grown picture, or longer than 10,000
//     periods of the pattern: the count carried across it, whole periods at
//     once and then a period's dashes at the most, the long one drawn solid
//     on from any dash still open;
//  6. any other segment walked dash by dash, a dash or gap ending where its
//     length is used up or running on into the next segment; a dash whose
//     box meets the grown picture kept, one carried on from the segment
//     before going on in its subpath, any other starting one of its own;
//  7. the dashes stroked as QPainterPathStroker strokes them.
// Qt's walk never ends once the line walked is so long that no dash of the
// pattern moves the sum along (about 4e16 px for a pen of 1.5 px, far
// beside a deep zoom): a whole period walked without moving on, the walk
// goes on along the segment from its own start, where every dash moves it,
// and so does the rest of the line. Where Qt's walk ends, it is left as Qt
// walks it.
DashedOutline::DashedOutline(const QPen& pen, const QPointF* points, qsizetype count, const QRectF& picture,
                             double tolerance, std::vector<QPainterPath>* centres) {
  // Qt's dasher draws nothing of a line whose first point is not finite.
  if (count < 2 || !IsFinitePoint(points[0])) return;
  const double width = pen.widthF() == 0.0 ? 1.0 : pen.widthF();
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(pen.capStyle());
  stroker.setJoinStyle(pen.joinStyle());
  stroker.setMiterLimit(pen.miterLimit());
  const DashPattern pattern(pen, width);
  if (!pattern.Draws()) return;
  QPainterPath centre;
  ThinnedCentre drawn(centre, tolerance);
  const int used = pattern.used;
  if (used == 0) {
    // No pattern to follow: the line drawn whole.
    drawn.MoveTo(points[0]);
    for (qsizetype k = 1; k < count; ++k) drawn.LineTo(points[k]);
    drawn.Flush();
    AddPiece(stroker, centre, centres);
    return;
  }
  const double period = pattern.period, perPeriod = pattern.perPeriod;
  const auto dash = [&](int i) { return pattern.dash(i); };
  int index = pattern.index;
  double into = pattern.into;
  const double pad = std::max(width, pen.miterLimit()) * pattern.longest;
  const bool clipping = !picture.isEmpty();
  const QPointF tl(picture.left() - pad, picture.top() - pad);
  const QPointF br(picture.right() + pad, picture.bottom() + pad);

  double at = 0.0;     // how far along the line the walk is
  double start = 0.0;  // where the current segment starts
  // Where the walk was when the pattern last began again: the same the
  // next time, a whole period moved nothing (the walk only moves on).
  double periodAt = -1.0;
  // Below this far along the line, every period of the pattern moves the
  // walk on by most of its length (a step's sums round by a unit in the
  // last place of the length walked): only past it is the walk watched.
  // A segment that is dashed adds 10,000 periods at the most, so it is a
  // segment carried across that goes past.
  const double watchFrom = period * std::ldexp(1.0, 50) / used;
  QPointF from = points[0];
  QPointF dashFrom = from;  // where the dash or gap being walked started
  bool open = false;        // whether a dash may go on in the centre path
  int inPiece = 0;
  // A dash that starts a subpath of its own, where a piece may end.
  const auto startSubpath = [&] {
    drawn.Flush();
    if (inPiece >= kDashesPerPiece) {
      AddPiece(stroker, centre, centres);
      inPiece = 0;
    }
    drawn.MoveTo(dashFrom);
    ++inPiece;
  };
  // The walk over the segments from the k-th point on; unwatched, it hands
  // the rest of the line to the watched walk once it goes past watchFrom.
  const auto walk = [&]<bool kWatched>(qsizetype k) {
    for (; k < count; ++k) {
      const QPointF to = points[k];
      // A point that is not finite is passed over, the line going on from
      // the one before, as Qt's dasher does: its segments have no length to
      // walk the pattern along.
      if (!IsFinitePoint(to)) continue;
      const QLineF segment(from, to);
      double length = SegmentLength(from, to);
      double stop = start + length;
      bool done = at >= stop;
      // A segment beyond the picture is not dashed: the pattern's count is
      // carried across it, whole periods at once. Nor is one so long beside
      // its pattern that its dashes would cost more than they show: Qt
      // draws that one solid, and carries the count the same way, a
      // period's dashes at the most.
      const bool beyond = clipping && !SegmentMayMeet(from, to, tl, br);
      const double periods = length * perPeriod;
      if (beyond || periods > kMostPeriodsDashed) {
        // (Most segments of a sweep are shorter than a period: no floor.)
        if (periods >= 1.0) length -= std::floor(periods) * period;
        int steps = used;
        while (!done) {
          const double end = at + dash(index) - into - start;
          if (end > length) {
            into = dash(index) - (end - length);
            at = stop;
            done = true;
          } else {
            at = --steps > 0 ? end + start : stop;
            done = at >= stop;
            if (++index >= used) index = 0;
            into = 0.0;
          }
        }
        if (beyond) {
          open = false;
        } else {
          // Drawn on from any dash still open.
          if (!open) startSubpath();
          drawn.LineTo(to);
          open = true;
        }
        dashFrom = to;
        if (!kWatched && stop >= watchFrom) {
          start = stop;
          from = to;
          return k + 1;
        }
      }
      while (!done) {
        const bool continues = into > 0.0;
        const bool on = (index & 1) == 0;
        const double end = at + dash(index) - into - start;
        QPointF reached;
        if (end > length) {
          // The dash or gap runs on into the next segment.
          into = dash(index) - (end - length);
          at = stop;
          done = true;
          reached = segment.p2();
        } else {
          reached = segment.pointAt(end / length);
          at = end + start;
          done = at >= stop;
          if (++index >= used) {
            index = 0;
            if constexpr (kWatched) {
              if (at == periodAt) {
                // A whole period moved the walk nowhere: on from here
                // along the segment from its own start.
                at -= start;
                start = 0.0;
                stop = length;
                done = at >= stop;
              }
              periodAt = at;
            }
          }
          into = 0.0;
        }
        if (on) {
          if (!clipping || BoxesMeet(dashFrom, reached, tl, br)) {
            // A dash carried on from the segment before goes on from where
            // it was; any other starts a subpath of its own.
            if (!continues || !open) {
              startSubpath();
              open = true;
            }
            drawn.LineTo(reached);
          } else {
            open = false;
          }
        }
        dashFrom = reached;
      }
      start = stop;
      from = to;
    }
    return count;
  };
  const qsizetype rest = walk.template operator()<false>(1);
  if (rest < count) walk.template operator()<true>(rest);
  drawn.Flush();
  AddPiece(stroker, centre, centres);
}

std::vector<std::vector<QPointF>> DashedOutline::Dashes(const QPen& pen, const QPointF* points, qsizetype count,
                                                        const QRectF& picture, double tolerance) {
  std::vector<QPainterPath> centres;
  (void)DashedOutline(pen, points, count, picture, tolerance, &centres);
  std::vector<std::vector<QPointF>> dashes;
  for (const QPainterPath& path : centres)
    for (int e = 0; e < path.elementCount(); ++e) {
      const QPainterPath::Element element = path.elementAt(e);
      if (element.isMoveTo() || dashes.empty()) dashes.emplace_back();
      dashes.back().emplace_back(element.x, element.y);
    }
  return dashes;
}

void DashedOutline::AddPiece(const QPainterPathStroker& stroker, QPainterPath& centre,
                             std::vector<QPainterPath>* centres) {
  if (centre.isEmpty()) return;
  if (centres) {
    centres->push_back(std::move(centre));
    centre = QPainterPath();
    return;
  }
  Piece piece{stroker.createStroke(centre), {}};
  centre = QPainterPath();
  if (piece.outline.isEmpty()) return;
  piece.bounds = piece.outline.controlPointRect();
  // Qt's rasterizer clips a path that reaches this far to its device
  // before it fills it, and then draws the whole path otherwise (its
  // curves made straight first): the whole outline goes to the whole
  // picture, as Qt's own stroke would. The limit is QT_RASTER_COORD_LIMIT
  // of Qt 6.4's raster engine, which QRasterPaintEngine::fill's outline
  // mapper (QOutlineMapper) applies; the test of the dashed outlines
  // against Qt's own stroke has lines that reach past it.
  constexpr double kRasterLimit = 32767.0;
  const QRectF& b = piece.bounds;
  needsWhole_ = needsWhole_ || b.left() < -kRasterLimit || b.right() > kRasterLimit || b.top() < -kRasterLimit ||
                b.bottom() > kRasterLimit || b.width() > kRasterLimit || b.height() > kRasterLimit;
  // A path keeps what a fill works out of it on its first fill: one fill
  // here leaves the bands only reading it.
  QImage spot(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter warm(&spot);
  warm.fillPath(piece.outline, Qt::black);
  pieces_.push_back(std::move(piece));
}

void DashedOutline::FillReaching(QPainter& painter, const std::vector<const Piece*>& pieces, const QRectF& reach,
                                 const QBrush& brush) {
  const QRectF near = reach.adjusted(-kCoverageReach, -kCoverageReach, kCoverageReach, kCoverageReach);
  const Piece* only = nullptr;
  QPainterPath together;
  for (const Piece* piece : pieces) {
    if (!BoundsMeet(piece->bounds, near)) continue;
    if (!only) {
      only = piece;
      continue;
    }
    if (together.isEmpty()) {
      together.setFillRule(Qt::WindingFill);
      together.addPath(only->outline);
    }
    together.addPath(piece->outline);
  }
  if (!together.isEmpty())
    painter.fillPath(together, brush);
  else if (only)
    painter.fillPath(only->outline, brush);
}

void DashedOutline::Fill(QPainter& painter, const QRectF& reach, const QBrush& brush) const {
  if (needsWhole_) {
    painter.fillPath(Whole(), brush);
    return;
  }
  std::vector<const Piece*> all(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) all[i] = &pieces_[i];
  FillReaching(painter, all, reach, brush);
}

void DashedOutline::Fill(BandPainters& band, const QBrush& brush) const {
  if (needsWhole_) {
    Fill(band.Whole(), band.Band(), brush);
    return;
  }
  // The pieces that reach the band, found once for all its tiles.
  const QRectF inBand = band.Band().adjusted(-kCoverageReach, -kCoverageReach, kCoverageReach, kCoverageReach);
  std::vector<const Piece*> reaching;
  for (const Piece& piece : pieces_)
    if (BoundsMeet(piece.bounds, inBand)) reaching.push_back(&piece);
  if (reaching.empty()) return;
  for (int t = 0; t < band.Tiles(); ++t) {
    // A tile's painter is begun only for a tile some piece reaches.
    const QRectF tile = band.Tile(t);
    const QRectF near = tile.adjusted(-kCoverageReach, -kCoverageReach, kCoverageReach, kCoverageReach);
    if (std::any_of(reaching.begin(), reaching.end(), [&](const Piece* piece) { return BoundsMeet(piece->bounds, near); }))
      FillReaching(band.OwnTile(t), reaching, tile, brush);
  }
}

QPainterPath DashedOutline::Whole() const {
  QPainterPath whole;
  whole.setFillRule(Qt::WindingFill);
  for (const Piece& piece : pieces_) whole.addPath(piece.outline);
  return whole;
}

bool IsHairline(const QPen& pen, double devicePixelRatio) {
  if (pen.style() == Qt::NoPen) return false;
  const double width = pen.widthF();
  if (pen.isCosmetic()) return width <= 1.0;
  return width * std::max(1.0, devicePixelRatio) <= 1.0;
}

}  // namespace rafton::platform

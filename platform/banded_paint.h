#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A picture's costly strokes painted in bands of its columns, every band on
// its own core at once. A sweep of tens of thousands of points per curve
// and dozens of curves keeps a single core busy for longer than a user
// waits for a zoom; split by columns (the curves of a sweep run across the
// width, many of them through the same rows), every pixel still sees the
// same strokes in the same order, so the picture is the one a single
// painter makes.
namespace rafton::platform {

class BandPainters {
 public:
  // The band of columns [left, right) of a picture whose pixels start at
  // bits.
  BandPainters(const QImage& image, uchar* bits, int left, int right);
  ~BandPainters();
  BandPainters(const BandPainters&) = delete;
  BandPainters& operator=(const BandPainters&) = delete;

  // The band in the picture's own (device-independent) coordinates.
  QRectF Band() const { return band_; }
  // A painter for a fill, in the picture's coordinates, on the band's
  // columns as a device of their own: Qt's rasterizer leaves out at once
  // what lies beyond its device, and a pixel's coverage is the same on a
  // narrower device. Right for a filled outline, which is how Qt draws a
  // wide pen too.
  QPainter& Own();
  // A painter on the whole picture that writes only the band's columns:
  // right for a hairline pen, whose stepping (and dash pattern) starts from
  // where the line meets the picture's edge, not the band's.
  QPainter& Whole();
  // The painter for a stroke with this pen, by the rules above.
  QPainter& For(const QPen& pen);
  // The band cut across into tiles of kTileRows rows, each a device of its
  // own as Own() is: Qt's rasterizer goes over the whole of an outline it
  // fills for every few dozen rows the outline spans on its device, so a
  // tall line costs that many times its length on a band's full height,
  // and once on a tile. A wide solid line is stroked on each tile it
  // reaches, cut to that tile.
  int Tiles() const { return tiles_; }
  // A tile's rectangle in the picture's coordinates, and its painter.
  QRectF Tile(int tile) const;
  QPainter& OwnTile(int tile);
  // Whether a stroke with this pen is a hairline, drawn on Whole().
  bool Hairline(const QPen& pen) const;

 private:
  friend void PaintInBands(QImage&, std::size_t, const std::function<void(QPainter&)>&,
                           const std::function<void(BandPainters&)>&, int,
                           const std::function<std::shared_ptr<QPainter>()>&, const std::function<void()>&,
                           const QRectF&);
  std::shared_ptr<QPainter> Begun(QImage& device);

  const QImage& image_;
  uchar* bits_;
  int left_, right_;
  QRectF band_;
  int tiles_ = 1;
  std::unique_ptr<QImage> ownImage_, wholeImage_;
  std::vector<std::unique_ptr<QImage>> tileImages_;
  std::vector<std::shared_ptr<QPainter>> tilePainters_;
  // Shared, not unique: a painter of a kind of its own (QPainter has no
  // virtual destructor) is deleted as what it was made.
  std::shared_ptr<QPainter> own_, whole_;
  std::function<void(QPainter&)> setUp_;
  std::function<std::shared_ptr<QPainter>()> make_;
};

// How many bands a picture this many pixels wide, with strokes of this many
// points, is painted in: one a core, and 1 where there is one core, too few
// columns or too few points to be worth the split. (Each band walks every
// stroke that reaches it: more bands than cores cost more work than they
// save waiting.)
int BandCount(int columns, std::size_t points, int minimumColumns = 32);

// The rows of a band's tile: fewer than Qt's rasterizer takes at a time.
inline constexpr int kTileRows = 64;

// Calls paint once for every band of `image` (strokes of `points` points
// in all; which no other QImage may share, and which a painter on it leaves untouched until this returns),
// all bands at once. setUp gives each of a band's painters the state the
// strokes expect (render hints, clip), in the picture's coordinates; the
// bands' painters end before this returns. makePainter, where given, makes
// each band's painter (not yet begun), for strokes drawn by a painter of a
// kind of its own. besides, where given, runs on the calling thread while
// the bands are painted (work that must stay on it), before it takes its
// share of the bands. area, where given, is the part of the picture (in its
// own coordinates) the strokes may paint, such as the part a window shows
// anew: only its columns are split into bands.
void PaintInBands(QImage& image, std::size_t points, const std::function<void(QPainter&)>& setUp,
                  const std::function<void(BandPainters&)>& paint, int minimumColumns = 32,
                  const std::function<std::shared_ptr<QPainter>()>& makePainter = {},
                  const std::function<void()>& besides = {}, const QRectF& area = {});

// How many pictures have been painted in more than one band since the
// program started: a test's proof that its pictures took the banded path.
std::size_t PicturesPaintedInBands();

// A solid line as it shows inside `reach`: a stretch of points that all lie
// beyond one side of it is drawn the same from its first point straight to
// its last (the straight line stays beyond that side too, as did the
// stretch), so the points between are left out. A zoomed view, or a band of
// a picture, leaves most of a long sweep outside, and a stroke's work grows
// with every point. A point that is not a number lies beyond no side and
// stays, so the line's gaps stay where they were.
template <class Points>
Points CutOutside(const Points& line, const QRectF& reach) {
  const auto sides = [&](const QPointF& p) {
    return (p.x() < reach.left() ? 1 : 0) | (p.x() > reach.right() ? 2 : 0) | (p.y() < reach.top() ? 4 : 0) |
           (p.y() > reach.bottom() ? 8 : 0);
  };
  Points kept;
  kept.reserve(line.size());
  decltype(line.size()) i = 0;
  while (i < line.size()) {
    // The stretch from i on whose points share a side.
    int shared = sides(line[i]);
    auto j = i;
    while (shared != 0 && j + 1 < line.size() && (shared & sides(line[j + 1])) != 0) shared &= sides(line[++j]);
    kept.push_back(line[i]);
    if (j > i) kept.push_back(line[j]);
    i = j + 1;
  }
  return kept;
}

// A line whose segments that lie wholly beside `reach`, both ends left of
// it or both right of it, run instead along their rows' direction first
// and then across, through a corner that lies beside it too. Qt's
// rasterizer walks an edge cell by cell across every row it spans, beside
// its device as inside it: a slanting segment far beside a band's tile
// costs hundreds of cells a row, a vertical one one cell and a horizontal
// one none. A pixel's coverage is the sum of what the edges in its row
// left of it cover, and each row's share of a chain of edges beside the
// pixels is fixed by the chain's ends alone; the parts of the stroke that
// change (the segment's two sides and its joins) stay within the pen's
// reach of the segment. So with `reach` wider than the painted pixels by
// more than that, every pixel keeps its coverage, to the last bit; nothing
// else is changed.
template <class Points>
Points CornersBeside(const Points& line, const QRectF& reach) {
  Points kept;
  kept.reserve(line.size() + line.size() / 8);
  for (decltype(line.size()) k = 0; k < line.size(); ++k) {
    const QPointF& b = line[k];
    if (k > 0) {
      const QPointF& a = line[k - 1];
      const bool beside = (a.x() < reach.left() && b.x() < reach.left()) || (a.x() > reach.right() && b.x() > reach.right());
      if (beside && a.x() != b.x() && a.y() != b.y()) kept.push_back(QPointF(a.x(), b.y()));
    }
    kept.push_back(b);
  }
  return kept;
}

// Whether a line may paint inside `reach`: not when all its points lie
// beyond one side of it, as CutOutside leaves a line that never comes near.
template <class Points>
bool LineMayReach(const Points& line, const QRectF& reach) {
  int shared = 15;
  for (const QPointF& p : line) {
    shared &= (p.x() < reach.left() ? 1 : 0) | (p.x() > reach.right() ? 2 : 0) | (p.y() < reach.top() ? 4 : 0) |
              (p.y() > reach.bottom() ? 8 : 0);
    if (shared == 0) return true;
  }
  return false;
}

// Where along the segment a -> b it runs inside `box`, as the fractions
// `first` to `last` of its way from a (0 to 1); false where it runs
// nowhere inside.
inline bool SpanInside(const QRectF& box, const QPointF& a, const QPointF& b, double& first, double& last) {
  first = 0.0;
  last = 1.0;
  const double d[2] = {b.x() - a.x(), b.y() - a.y()};
  const double low[2] = {box.left() - a.x(), box.top() - a.y()};
  const double high[2] = {box.right() - a.x(), box.bottom() - a.y()};
  for (int axis = 0; axis < 2 && first <= last; ++axis) {
    if (d[axis] == 0.0) {
      if (low[axis] > 0.0 || high[axis] < 0.0) return false;
      continue;
    }
    const double u = low[axis] / d[axis], v = high[axis] / d[axis];
    first = std::max(first, std::min(u, v));
    last = std::min(last, std::max(u, v));
  }
  return first <= last;
}

// A solid line without gaps, with its segments that reach beyond `box` (far
// larger than any picture) cut at the box's edge and joined along the
// outside by points held to the box: Qt's rasterizer walks every row an
// edge spans, inside the picture or not, so an edge millions of pixels long
// (a deep zoom) costs what millions of rows cost. Within the box every
// segment keeps its direction, so what a picture well inside it shows is
// unchanged.
template <class Points>
Points CutFar(const Points& line, const QRectF& box) {
  const auto inside = [&](const QPointF& p) {
    return p.x() >= box.left() && p.x() <= box.right() && p.y() >= box.top() && p.y() <= box.bottom();
  };
  if (std::all_of(line.begin(), line.end(), inside)) return line;
  const auto held = [&](const QPointF& p) {
    return QPointF(std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom()));
  };
  Points kept;
  kept.reserve(line.size() + 8);
  const auto add = [&](const QPointF& p) {
    if (kept.empty() || kept.back().x() != p.x() || kept.back().y() != p.y()) kept.push_back(p);
  };
  if (!line.empty()) add(held(line[0]));
  for (decltype(line.size()) k = 1; k < line.size(); ++k) {
    const QPointF& a = line[k - 1];
    const QPointF& b = line[k];
    double first = 0.0, last = 1.0;
    if (SpanInside(box, a, b, first, last)) {
      if (first > 0.0) add(a + first * (b - a));
      if (last < 1.0) add(a + last * (b - a));
    }
    add(held(b));
  }
  return kept;
}

// The outline Qt fills for a polyline drawn with a wide dashed pen on a
// picture whose area, in the line's coordinates, is `picture`: a copy of
// Qt 6.4's dasher, QDashStroker::processCurrentSubpath, as
// QPaintEngineEx::stroke gives it a wide dashed pen (the pattern in pen
// widths, at most 32 dashes and an odd last one dropped, the offset, the
// picture grown by the pen's reach), and of the stroke QPainterPathStroker
// makes of the dashes; a test compares the two pixel for pixel. Qt dashes
// only the stretches that come near its device and carries the pattern's
// count across the others, so a zoomed view, most of whose line lies
// outside, costs what its picture shows; this walks the line the same way,
// step for step, so that within the picture the outline is the one Qt
// strokes. Qt dashes against its device's edges, and a band's device has
// edges of its own, across which the count would be carried with rounding
// of its own: that is why the outline is made here, once, rather than by a
// band's painter.
//
// The outline is kept in pieces of a few dashes each, with their bounds: a
// band fills together the pieces that reach it (a piece beyond a band's
// columns adds nothing to their pixels) and leaves out the rest. Each
// piece was filled once here, by its one owner, so that the bands only
// read what a fill works out of a path.
class DashedOutline {
 public:
  DashedOutline() = default;
  // With a tolerance above 0, each dash is drawn through as few of its
  // points as keep it within that distance of the dash through all of them
  // (see PolylineThinner): the pattern is still walked along every point,
  // so the dashes stay where they were.
  DashedOutline(const QPen& pen, const QPointF* points, qsizetype count, const QRectF& picture,
                double tolerance = 0.0);

  // Fills the pieces that reach `reach` (a band, in the painter's
  // coordinates), all in one fill, as Qt fills the one outline.
  void Fill(QPainter& painter, const QRectF& reach, const QBrush& brush) const;
  // Fills it on the band's painters it needs: on each of the band's tiles
  // it reaches, the pieces that reach that tile (Qt's rasterizer goes over
  // a whole path for every few dozen rows of its device, see
  // BandPainters::Tiles), or on the whole picture where the outline reaches
  // so far beyond it that Qt clips it to its device before the fill.
  void Fill(BandPainters& band, const QBrush& brush) const;
  bool NeedsWholePicture() const { return needsWhole_; }
  bool Empty() const { return pieces_.empty(); }
  // The whole outline as one path, for a test.
  QPainterPath Whole() const;
  // The centre lines of the dashes the outline strokes, each from its
  // start to its end, for a test that holds a thinned dash to the dash
  // through all its points.
  static std::vector<std::vector<QPointF>> Dashes(const QPen& pen, const QPointF* points, qsizetype count,
                                                  const QRectF& picture, double tolerance = 0.0);

 private:
  struct Piece {
    QPainterPath outline;
    QRectF bounds;
  };
  // Where centres is given, the dashes' centre lines go there, unstroked.
  DashedOutline(const QPen& pen, const QPointF* points, qsizetype count, const QRectF& picture, double tolerance,
                std::vector<QPainterPath>* centres);
  void AddPiece(const QPainterPathStroker& stroker, QPainterPath& centre, std::vector<QPainterPath>* centres);
  // Fills together those of `pieces` that reach `reach`.
  static void FillReaching(QPainter& painter, const std::vector<const Piece*>& pieces, const QRectF& reach,
                           const QBrush& brush);
  std::vector<Piece> pieces_;
  bool needsWhole_ = false;
};

// Whether Qt draws a stroke with this pen as a hairline (stepped pixel by
// pixel) rather than as a filled outline, at this device pixel ratio.
bool IsHairline(const QPen& pen, double devicePixelRatio);

}  // namespace rafton::platform

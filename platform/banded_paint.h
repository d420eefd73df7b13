#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <cstddef>
#include <functional>
#include <memory>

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

 private:
  friend void PaintInBands(QImage&, std::size_t, const std::function<void(QPainter&)>&,
                           const std::function<void(BandPainters&)>&, int,
                           const std::function<std::shared_ptr<QPainter>()>&, const std::function<void()>&);
  std::shared_ptr<QPainter> Begun(QImage& device);

  const QImage& image_;
  uchar* bits_;
  int left_, right_;
  QRectF band_;
  std::unique_ptr<QImage> ownImage_, wholeImage_;
  // Shared, not unique: a painter of a kind of its own (QPainter has no
  // virtual destructor) is deleted as what it was made.
  std::shared_ptr<QPainter> own_, whole_;
  std::function<void(QPainter&)> setUp_;
  std::function<std::shared_ptr<QPainter>()> make_;
};

// How many bands a picture this many pixels wide, with strokes of this many
// points, is painted in: 1 where there is one core, too few columns or too
// few points to be worth the split.
int BandCount(int columns, std::size_t points, int minimumColumns = 32);

// Calls paint once for every band of `image` (strokes of `points` points
// in all; which no other QImage may share, and which a painter on it leaves untouched until this returns),
// all bands at once. setUp gives each of a band's painters the state the
// strokes expect (render hints, clip), in the picture's coordinates; the
// bands' painters end before this returns. makePainter, where given, makes
// each band's painter (not yet begun), for strokes drawn by a painter of a
// kind of its own. besides, where given, runs on the calling thread while
// the bands are painted (work that must stay on it), before it takes its
// share of the bands.
void PaintInBands(QImage& image, std::size_t points, const std::function<void(QPainter&)>& setUp,
                  const std::function<void(BandPainters&)>& paint, int minimumColumns = 32,
                  const std::function<std::shared_ptr<QPainter>()>& makePainter = {},
                  const std::function<void()>& besides = {});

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

// The outline Qt fills for a polyline of `count` points drawn with a wide
// dashed pen, its dash pattern running on from the first point however
// much of the line lies outside any picture (Qt's own dashing on a device
// restarts the count where the line comes back into the device, which a
// band would do at its own edges). Within a picture that holds the whole
// line, it is the outline Qt strokes. Filled once here, so that bands on
// other threads only read what a fill works out of a path.
QPainterPath DashedOutlineForBands(const QPen& pen, const QPointF* points, qsizetype count);

// Whether Qt draws a stroke with this pen as a hairline (stepped pixel by
// pixel) rather than as a filled outline, at this device pixel ratio.
bool IsHairline(const QPen& pen, double devicePixelRatio);

}  // namespace rafton::platform

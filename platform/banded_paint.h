#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <memory>

// A picture's costly strokes painted in horizontal bands of its rows, every
// band on its own core at once. A sweep of tens of thousands of points per
// curve and dozens of curves keeps a single core busy for longer than a user
// waits for a zoom; split by rows, every pixel still sees the same strokes
// in the same order, so the picture is the one a single painter makes.
namespace rafton::platform {

class BandPainters {
 public:
  // The band of rows [top, bottom) of a picture whose pixels start at bits.
  BandPainters(const QImage& image, uchar* bits, int top, int bottom);
  ~BandPainters();
  BandPainters(const BandPainters&) = delete;
  BandPainters& operator=(const BandPainters&) = delete;

  // The band in the picture's own (device-independent) coordinates.
  QRectF Band() const { return band_; }
  // A painter for a stroke or fill that the band paints as the whole
  // picture would: on the band's rows alone, in the picture's coordinates.
  // Right for a filled outline, which is how Qt draws a wide pen.
  QPainter& Rows();
  // A painter on the whole picture that writes only the band's rows: right
  // for a hairline pen, whose stepping (and dash pattern) starts from where
  // the line meets the picture's edge, not the band's.
  QPainter& Whole();
  // The painter for a stroke with this pen, by the rules above, at the
  // picture's pixel ratio.
  QPainter& For(const QPen& pen);

 private:
  const QImage& image_;
  uchar* bits_;
  int top_, bottom_;
  QRectF band_;
  std::unique_ptr<QImage> rowsImage_, wholeImage_;
  std::unique_ptr<QPainter> rows_, whole_;
  std::function<void(QPainter&)> setUp_;
  friend void PaintInBands(QImage&, const std::function<void(QPainter&)>&,
                           const std::function<void(BandPainters&)>&, int);
};

// How many bands a picture of this many rows is painted in: 1 where there
// is one core or too few rows to be worth the split.
int BandCount(int rows, int minimumRows = 32);

// Calls paint once for every band of `image` (which no other QImage may
// share, and which a painter on it leaves untouched until this returns),
// all bands at once. setUp gives each of a band's painters the state the
// strokes expect (render hints, clip, transform), in the picture's
// coordinates; the bands' painters end before this returns.
void PaintInBands(QImage& image, const std::function<void(QPainter&)>& setUp,
                  const std::function<void(BandPainters&)>& paint, int minimumRows = 32);

// Whether Qt draws a stroke with this pen as a hairline (stepped pixel by
// pixel) rather than as a filled outline, at this device pixel ratio.
bool IsHairline(const QPen& pen, double devicePixelRatio);

}  // namespace rafton::platform

#include "platform/banded_paint.h"

#include <algorithm>
#include <vector>

#include "library/parallel.h"

namespace rafton::platform {

BandPainters::BandPainters(const QImage& image, uchar* bits, int top, int bottom)
    : image_(image), bits_(bits), top_(top), bottom_(bottom) {
  const double ratio = image.devicePixelRatio();
  band_ = QRectF(0.0, top / ratio, image.width() / ratio, (bottom - top) / ratio);
}

BandPainters::~BandPainters() {
  if (rows_) rows_->end();
  if (whole_) whole_->end();
}

QPainter& BandPainters::Rows() {
  if (!rows_) {
    // The band's rows as an image of their own: Qt's rasterizer leaves out
    // every row outside its device at once, and each row's coverage
    // depends only on the outline's edges in that row.
    uchar* bits = bits_ + static_cast<qsizetype>(top_) * image_.bytesPerLine();
    rowsImage_ = std::make_unique<QImage>(bits, image_.width(), bottom_ - top_, image_.bytesPerLine(), image_.format());
    rowsImage_->setDevicePixelRatio(image_.devicePixelRatio());
    rows_ = std::make_unique<QPainter>(rowsImage_.get());
    // A shift by whole device pixels: every point lands where it did.
    rows_->translate(0.0, -band_.top());
    if (setUp_) setUp_(*rows_);
  }
  return *rows_;
}

QPainter& BandPainters::Whole() {
  if (!whole_) {
    wholeImage_ = std::make_unique<QImage>(bits_, image_.width(), image_.height(), image_.bytesPerLine(),
                                           image_.format());
    wholeImage_->setDevicePixelRatio(image_.devicePixelRatio());
    whole_ = std::make_unique<QPainter>(wholeImage_.get());
    if (setUp_) setUp_(*whole_);
    // Within the clip the set-up gave, the band's rows alone.
    whole_->setClipRect(band_, whole_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  return *whole_;
}

QPainter& BandPainters::For(const QPen& pen) {
  return IsHairline(pen, image_.devicePixelRatio()) ? Whole() : Rows();
}

int BandCount(int rows, int minimumRows) {
  const int byRows = std::max(1, rows / std::max(1, minimumRows));
  return static_cast<int>(std::min<std::size_t>(ParallelWorkers(), static_cast<std::size_t>(byRows)));
}

void PaintInBands(QImage& image, const std::function<void(QPainter&)>& setUp,
                  const std::function<void(BandPainters&)>& paint, int minimumRows) {
  if (image.isNull()) return;
  const int bands = BandCount(image.height(), minimumRows);
  // The pixels are found once, here: asking a QImage for them writes to
  // it, which the bands must not do at once.
  uchar* const bits = image.bits();
  std::vector<int> edges(static_cast<std::size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b)
    edges[static_cast<std::size_t>(b)] = static_cast<int>(static_cast<long long>(image.height()) * b / bands);
  ForEachInParallel(static_cast<std::size_t>(bands), [&](std::size_t b) {
    BandPainters painters(image, bits, edges[b], edges[b + 1]);
    painters.setUp_ = setUp;
    paint(painters);
  });
}

bool IsHairline(const QPen& pen, double devicePixelRatio) {
  if (pen.style() == Qt::NoPen) return false;
  const double width = pen.widthF();
  if (pen.isCosmetic()) return width <= 1.0;
  return width * std::max(1.0, devicePixelRatio) <= 1.0;
}

}  // namespace rafton::platform

#include "platform/banded_paint.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <vector>

#include "library/parallel.h"

namespace rafton::platform {

BandPainters::BandPainters(const QImage& image, uchar* bits, int left, int right)
    : image_(image), bits_(bits), left_(left), right_(right) {
  const double ratio = image.devicePixelRatio();
  band_ = QRectF(left / ratio, 0.0, (right - left) / ratio, image.height() / ratio);
}

BandPainters::~BandPainters() {
  if (own_) own_->end();
  if (whole_) whole_->end();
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

QPainter& BandPainters::For(const QPen& pen) {
  return IsHairline(pen, image_.devicePixelRatio()) ? Whole() : Own();
}

int BandCount(int columns, std::size_t points, int minimumColumns) {
  const int byColumns = std::max(1, columns / std::max(1, minimumColumns));
  const std::size_t workers = ParallelWorkersFor(PointsOfWork{points});
  if (workers <= 1) return 1;
  // Twice as many bands as cores: where the strokes crowd into some bands,
  // a core done with a light band takes another.
  return static_cast<int>(std::min<std::size_t>(2 * workers, static_cast<std::size_t>(byColumns)));
}

void PaintInBands(QImage& image, std::size_t points, const std::function<void(QPainter&)>& setUp,
                  const std::function<void(BandPainters&)>& paint, int minimumColumns,
                  const std::function<std::shared_ptr<QPainter>()>& makePainter,
                  const std::function<void()>& besides) {
  if (image.isNull()) return;
  // A band starts at a whole byte.
  const int bands = image.depth() % 8 == 0 ? BandCount(image.width(), points, minimumColumns) : 1;
  // The pixels are found once, here: asking a QImage for them writes to
  // it, which the bands must not do at once.
  uchar* const bits = image.bits();
  std::vector<int> edges(static_cast<std::size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b)
    edges[static_cast<std::size_t>(b)] = static_cast<int>(static_cast<long long>(image.width()) * b / bands);
  if (bands == 1) {
    // Nothing worth a thread: all on the calling thread.
    if (besides) besides();
    BandPainters painters(image, bits, 0, image.width());
    painters.setUp_ = setUp;
    painters.make_ = makePainter;
    paint(painters);
    return;
  }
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

QPainterPath DashedOutlineForBands(const QPen& pen, const QPointF* points, qsizetype count) {
  if (count < 2) return {};
  QPainterPath path;
  path.moveTo(points[0]);
  for (qsizetype k = 1; k < count; ++k) path.lineTo(points[k]);
  QPainterPath outline = QPainterPathStroker(pen).createStroke(path);
  // A path keeps what a fill works out of it (its bounds, the form the
  // paint engine reads) on its first fill: one fill here, by the path's one
  // owner, leaves the bands only reading it.
  QImage spot(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter warm(&spot);
  warm.fillPath(outline, Qt::black);
  return outline;
}

bool IsHairline(const QPen& pen, double devicePixelRatio) {
  if (pen.style() == Qt::NoPen) return false;
  const double width = pen.widthF();
  if (pen.isCosmetic()) return width <= 1.0;
  return width * std::max(1.0, devicePixelRatio) <= 1.0;
}

}  // namespace rafton::platform

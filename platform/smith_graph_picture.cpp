#include <QBuffer>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <memory>

#include "platform/smith_graph.h"
#include "platform/smith_graph_parts.h"
#include "platform/twips.h"

namespace rafton::platform {

using namespace smith_parts;

void SmithGraph::PaintLegend(QPainter& painter, const Layout& layout) const {
  if (layout.legendRect.isEmpty()) return;
  const QFontMetricsF fm = painter.fontMetrics();
  painter.setPen(QPen(data_.secondSurround, 1.0));
  painter.setBrush(data_.plotArea);
  painter.drawRect(layout.legendRect);
  double y = layout.legendRect.top() + 5.0 + fm.height() * 0.7;
  for (int curve : data_.legend) {
    if (curve < 0 || curve >= CurveCount()) continue;
    const Curve& entry = data_.curves[static_cast<std::size_t>(curve)];
    const double x = layout.legendRect.left() + 8.0;
    // The entry's line is the curve's own: its colour and its line type.
    const QColor line = entry.color.isValid() ? entry.color : data_.fore;
    painter.setPen(QPen(line, LineTypeWidth(entry.lineType), LineTypeStyle(entry.lineType), Qt::FlatCap));
    painter.drawLine(QPointF(x, y), QPointF(x + 32.0, y));
    painter.setPen(data_.fore);
    painter.drawText(QPointF(x + 40.0, y + (fm.ascent() - fm.descent()) / 2.0), entry.label);
    y += fm.height() * 1.4;
  }
}

void SmithGraph::Paint(QPainter& painter, const QSizeF& size, bool onScreen, QImage* frame) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  const Layout layout = MakeLayout(size, onScreen ? leftReserve_ : 0.0);
  const RadialRange range = EffectiveRadialRange();

  painter.fillRect(QRectF(QPointF(0, 0), size), data_.surround);
  painter.setPen(QPen(data_.secondSurround, 1.0));
  painter.setBrush(data_.plotArea);
  painter.drawRect(layout.plotRect);

  painter.save();
  // Within what the painter may paint already (the part a window shows
  // anew).
  painter.setClipRect(layout.plotRect.adjusted(1, 1, -1, -1),
                      painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  if (data_.kind == ChartKind::Smith) {
    PaintSmithGrid(painter, layout);
  } else {
    PaintPolarGrid(painter, layout, range);
  }
  const std::vector<TextPlace> gridLabels = GridLabelsShown(QFontMetricsF(font(), painter.device()), layout, range);
  painter.setPen(data_.fore);
  PaintTexts(painter, gridLabels);
  PaintCurves(painter, layout, range, gridLabels, frame);
  PaintAnnotations(painter, layout, range);
  painter.restore();

  if (!layout.titleRect.isEmpty()) {
    painter.setPen(data_.fore);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF fm(font());
    double y = layout.titleRect.top();
    if (!IsBlank(data_.title)) {
      painter.setFont(bold);
      painter.drawText(QRectF(layout.titleRect.left(), y, layout.titleRect.width(), fm.height() * 1.25),
                       Qt::AlignCenter, data_.title.trimmed());
      y += fm.height() * 1.25;
      painter.setFont(font());
    }
    if (!IsBlank(data_.subtitle)) {
      painter.drawText(QRectF(layout.titleRect.left(), y, layout.titleRect.width(), fm.height() * 1.25),
                       Qt::AlignCenter, data_.subtitle.trimmed());
    }
  }
  PaintLegend(painter, layout);
}

void SmithGraph::PaintDragRect(QPainter& painter) const {
  if (!dragStart_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(data_.fore, 1.0, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(*dragStart_, dragNow_).normalized());
}

void SmithGraph::paintEvent(QPaintEvent* event) {
  repaintAsked_ = false;
  // The chart is painted on a picture of its own, whose columns the curves
  // can be painted in on every core at once, and then shown as it is.
  // The picture is kept for the next paint (a picture new every paint costs
  // the system fresh memory every time), which paints again the part the
  // window shows anew: where the window scrolls, the strip it uncovers.
  const double ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  bool fresh = false;
  if (frame_.size() != pixels || frame_.devicePixelRatio() != ratio) {
    frame_ = QImage(pixels, QImage::Format_RGB32);
    frame_.setDevicePixelRatio(ratio);
    fresh = true;
  }
  QPainter painter(this);
  if (frame_.isNull()) {
    Paint(painter, size(), true);
    PaintDragRect(painter);
    return;
  }
  // A paint that asks for what the kept picture already shows (a window
  // over the chart moved away, a strip of a scroll, a repaint of nothing
  // changed) shows it as it is. The rectangle of a zoom being dragged goes
  // over the picture, not into it, so a drag paints nothing else anew.
  const FrameKey key{generation_, font(), logicalDpiX(), logicalDpiY()};
  const QRect shown = fresh ? rect() : event->rect();
  if (fresh || !frameShows_ || !(*frameShows_ == key)) {
    QPainter framePainter(&frame_);
    if (shown != rect()) framePainter.setClipRect(shown);
    Paint(framePainter, size(), true, &frame_);
    ++picturePaints_;
    if (shown != rect()) ++picturePartPaints_;
    // Painted in part, the rest of the picture may show an earlier state.
    if (shown == rect()) frameShows_ = key;
    else frameShows_.reset();
  }
  painter.drawImage(shown, frame_, QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
  PaintDragRect(painter);
}

// ---------------------------------------------------------------- copies

void SmithGraph::SetExportSetting(int setting) {
  data_.exportSetting = setting == kExportGivenSize ? kExportGivenSize : kExportAsShown;
}

QSize SmithGraph::CopySize(int widthTwips, int heightTwips) const {
  QSize wanted = size();
  if (data_.exportSetting == kExportGivenSize && widthTwips > 0 && heightTwips > 0) {
    wanted = QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  }
  return wanted.isEmpty() ? QSize(500, 500) : wanted;
}

QImage SmithGraph::RenderImage(const QSize& size) const {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.setDotsPerMeterX(3780);  // 96 dpi, as on screen
  image.setDotsPerMeterY(3780);
  image.fill(data_.surround);
  QPainter painter(&image);
  Paint(painter, size, false, &image);
  painter.end();
  return image;
}

QByteArray SmithGraph::RenderSvg(const QSize& size) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(96);
  generator.setTitle(data_.kind == ChartKind::Smith ? QStringLiteral("Smith chart") : QStringLiteral("Polar chart"));
  QPainter painter;
  if (!painter.begin(&generator)) return {};
  Paint(painter, size, false);
  painter.end();
  return bytes;
}

bool SmithGraph::CopyBitmapToClipboard(int widthTwips, int heightTwips) {
  const QImage image = RenderImage(CopySize(widthTwips, heightTwips));
  if (image.isNull()) return false;
  auto data = std::make_unique<QMimeData>();
  data->setImageData(image);
  PutPictureOnClipboard(std::move(data));
  return true;
}

bool SmithGraph::CopyVectorToClipboard(int widthTwips, int heightTwips) {
  const QSize copySize = CopySize(widthTwips, heightTwips);
  const QByteArray svg = RenderSvg(copySize);
  if (svg.isEmpty()) return false;
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("image/svg+xml"), svg);
  data->setImageData(RenderImage(copySize));
  PutPictureOnClipboard(std::move(data));
  return true;
}

}  // namespace rafton::platform

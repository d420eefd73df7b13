#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "library/parallel.h"
#include "platform/banded_paint.h"
#include "platform/pixel_polyline.h"
#include "platform/smith_graph.h"
#include "platform/smith_graph_parts.h"

namespace rafton::platform {

using namespace smith_parts;

namespace {

constexpr double kMarkerRadius = 2.5;

// Beyond this reach outside the clip a solid line's segments are cut.
constexpr double kFarReach = 2048.0;

// A solid line, already cut to what can reach the band, stroked on it: a
// hairline on the whole picture (its stepping starts where it meets the
// picture's edge), a wide line on each tile it reaches, cut to the tile,
// its segments beside the tile bent into corners that cost the rasterizer
// no walk across the rows (see CornersBeside).
// `tileCut` is room for the cuts.
void StrokeSolidInBand(BandPainters& band, const QPen& pen, const std::vector<QPointF>& line, const QRectF& clip,
                       std::vector<QPointF>& tileCut) {
  if (band.Hairline(pen)) {
    QPainter& p = band.Whole();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line.data(), static_cast<int>(line.size()));
    return;
  }
  for (int t = 0; t < band.Tiles(); ++t) {
    const QRectF tileReach = band.Tile(t).intersected(clip).adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
    if (tileReach.isEmpty()) continue;
    tileCut = CutOutside(line, tileReach);
    if (tileCut.size() < 2 || !LineMayReach(tileCut, tileReach)) continue;
    tileCut = CornersBeside(tileCut, tileReach);
    QPainter& p = band.OwnTile(t);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(tileCut.data(), static_cast<int>(tileCut.size()));
  }
}

}  // namespace

const std::vector<std::vector<SmithGraph::RunShape>>& SmithGraph::CurveShapes(const PlaneMap& map,
                                                                              const RadialRange& range,
                                                                              const QRectF& clip, bool raster,
                                                                              double devicePixel) const {
  const DataRead& read = Read();
  const ShapeFrame frame{data_.method, {map, range}, clip, raster, devicePixel, lineTolerance_};
  const std::size_t curves = data_.curves.size();
  // A new frame takes the set of the frame before if it is that one (an
  // undone zoom, a window resized back); else that set's vectors are filled
  // again. The set left is kept for going back.
  if (!(shapes_.frame == frame)) {
    std::swap(shapes_, lastShapes_);
    if (!(shapes_.frame == frame)) {
      shapes_.frame = frame;
      shapes_.keys.clear();
    }
  }
  ShapeSet& set = shapes_;
  // The curves whose shapes are still to be made for their points and
  // line type as they are now.
  std::vector<CurveShapeKey> keys(curves);
  std::vector<std::size_t> stale;
  PointsOfWork amount{0};
  for (std::size_t c = 0; c < curves; ++c) {
    keys[c] = {read.curves[c].planeMade, LineTypeStyle(data_.curves[c].lineType) == Qt::SolidLine};
    if (c < set.keys.size() && set.keys[c] == keys[c]) continue;
    stale.push_back(c);
    amount.points += read.plane[c].size();
    // The other frame's shapes of a curve that changed serve no frame.
    if (c < lastShapes_.keys.size() && !(lastShapes_.keys[c] == keys[c])) {
      lastShapes_.keys[c] = {};
      std::vector<RunShape>().swap(lastShapes_.shapes[c]);
      if (c < lastShapes_.outlines.size()) lastShapes_.outlines[c].reset();
    }
  }
  set.shapes.resize(curves);
  set.made.resize(curves, 0);
  if (stale.empty() && set.keys.size() == curves) return set.shapes;
  const bool lines = data_.method != PlotMethod::Points;
  const bool markers = data_.method != PlotMethod::Line;
  const std::vector<std::vector<Cplx>>& plane = read.plane;
  // Beyond this reach outside the clip a line or a dot paints no pixel.
  const QRectF reach = clip.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  const QRectF far = clip.adjusted(-kFarReach, -kFarReach, kFarReach, kFarReach);
  // Each curve in a part of its own, which writes only its own shapes.
  const bool thin = raster && lineTolerance_ > 0.0;
  ForEachInParallel(stale.size(), amount, [&](std::size_t i) {
    const std::size_t c = stale[i];
    const bool solid = keys[c].solid;
    // The runs' vectors are kept and filled again, so that a new view
    // takes no fresh memory for a line of every point (a dashed one).
    std::vector<RunShape>& shapes = set.shapes[c];
    std::size_t runs = 0;
    const std::vector<Cplx>& at = plane[c];
    // Each run of points between gaps.
    for (std::size_t begin = 0; begin < at.size();) {
      if (std::isnan(at[begin].real())) {
        ++begin;
        continue;
      }
      std::size_t end = begin + 1;
      while (end < at.size() && !std::isnan(at[end].real())) ++end;
      const std::size_t count = end - begin;
      if (runs == shapes.size()) shapes.emplace_back();
      RunShape& shape = shapes[runs++];
      shape.line.clear();
      shape.dots.clear();
      // A point between two gaps has no line to draw; it shows as a dot.
      const bool dots = markers || count == 1;
      // Vector copies keep every point. On a raster device a solid line is
      // drawn through the points that keep it within the tolerance of the
      // line through all of them; a dashed line keeps every point, inside
      // and out, for its pattern is walked along the whole line from its
      // start (its dashes are thinned as its outline is made). A thinned
      // line without dots takes its points into the thinner as they are
      // placed, in the same order, without the run of all of them.
      if (lines && count > 1 && thin && solid && !dots) {
        PolylineThinner thinner(lineTolerance_ * devicePixel, shape.line);
        for (std::size_t p = begin; p < end; ++p) thinner.Add(ToPixel(map, at[p]));
        thinner.Finish();
        shape.line = CutFar(CutOutside(shape.line, reach), far);
      } else if (lines && count > 1 && !dots && !(raster && solid)) {
        // Every point, in the line's own vector.
        shape.line.resize(count);
        for (std::size_t p = begin; p < end; ++p) shape.line[p - begin] = ToPixel(map, at[p]);
      } else {
        std::vector<QPointF> run(count);
        for (std::size_t p = begin; p < end; ++p) run[p - begin] = ToPixel(map, at[p]);
        if (lines && count > 1) {
          if (thin && solid) shape.line = ThinnedPolyline(run, lineTolerance_ * devicePixel);
          else shape.line = run;
          if (raster && solid) shape.line = CutFar(CutOutside(shape.line, reach), far);
        }
        if (dots) {
          shape.dots = std::move(run);
          if (raster)
            shape.dots.erase(std::remove_if(shape.dots.begin(), shape.dots.end(),
                                            [&](const QPointF& p) { return !reach.contains(p); }),
                             shape.dots.end());
        }
      }
      begin = end;
    }
    shapes.resize(runs);
  });
  for (std::size_t c : stale) set.made[c] = nextShape_++;
  shapesMade_ += static_cast<int>(stale.size());
  set.keys = std::move(keys);
  return set.shapes;
}

QPen SmithGraph::CurvePen(const Curve& curve) const {
  const QColor color = curve.color.isValid() ? curve.color : data_.fore;
  return QPen(color, LineTypeWidth(curve.lineType), LineTypeStyle(curve.lineType), Qt::RoundCap, Qt::RoundJoin);
}

void SmithGraph::PaintCurvesAtOnce(QPainter& painter, const Shapes& shapes, const QRectF& clip, bool part) const {
  // A paint of part of the plot (the strip a scrolled window uncovers)
  // strokes of a solid line only what can reach that part, and draws the
  // dots there; Qt's dashing leaves out by itself what lies beyond the
  // picture.
  const QRectF reach = clip.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  std::vector<QPointF> cut;
  for (std::size_t c = 0; c < data_.curves.size(); ++c) {
    const Curve& curve = data_.curves[c];
    if (curve.points.empty()) continue;
    const QPen pen = CurvePen(curve);
    for (const RunShape& run : shapes[c]) {
      if (!run.line.empty()) {
        const bool cutHere = part && pen.style() == Qt::SolidLine;
        if (cutHere) cut = CutOutside(run.line, reach);
        const std::vector<QPointF>& line = cutHere ? cut : run.line;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
      }
      if (!run.dots.empty()) {
        painter.setPen(QPen(pen.color(), 1.0));
        painter.setBrush(pen.color());
        for (const QPointF& p : run.dots)
          if (!part || reach.contains(p)) painter.drawEllipse(p, kMarkerRadius, kMarkerRadius);
      }
    }
  }
}

const std::vector<std::optional<SmithGraph::KeptOutlines>>& SmithGraph::DashedOutlines(const Shapes& shapes,
                                                                                        const QRectF& picture,
                                                                                        double devicePixel) const {
  // Made as Qt strokes the line on the whole picture, not by each band
  // against its own device's edges; a paint of a part of the picture (a
  // strip a scroll uncovers) takes them as they were.
  const std::size_t curves = data_.curves.size();
  std::vector<std::optional<KeptOutlines>>& outlineCache = shapes_.outlines;
  outlineCache.resize(curves);
  std::vector<std::size_t> stale;
  std::vector<OutlineKey> keys(curves);
  PointsOfWork dashed{0};
  for (std::size_t c = 0; c < curves; ++c) {
    const Curve& curve = data_.curves[c];
    const Qt::PenStyle style = LineTypeStyle(curve.lineType);
    if (curve.points.empty() || style == Qt::SolidLine) {
      outlineCache[c].reset();
      continue;
    }
    keys[c] = {shapes_.made[c], LineTypeWidth(curve.lineType), style, picture, devicePixel, lineTolerance_};
    if (outlineCache[c] && outlineCache[c]->key == keys[c]) continue;
    stale.push_back(c);
    for (const RunShape& run : shapes[c]) dashed.points += run.line.size();
  }
  // Each curve's outlines in a part of their own, which writes only those;
  // what they replace goes first, so that a curve's old and new outlines
  // are not held at once.
  ForEachInParallel(stale.size(), dashed, [&](std::size_t i) {
    const std::size_t c = stale[i];
    std::optional<KeptOutlines>& kept = outlineCache[c];
    kept.reset();
    KeptOutlines made{keys[c], std::vector<DashedOutline>(shapes[c].size())};
    const QPen pen = CurvePen(data_.curves[c]);
    for (std::size_t r = 0; r < shapes[c].size(); ++r) {
      const std::vector<QPointF>& line = shapes[c][r].line;
      if (line.size() > 1)
        made.runs[r] = DashedOutline(pen, line.data(), static_cast<qsizetype>(line.size()), picture,
                                     lineTolerance_ * devicePixel);
    }
    kept = std::move(made);
  });
  for (std::size_t c : stale) outlinesMade_ += static_cast<int>(outlineCache[c]->runs.size());
  return outlineCache;
}

void SmithGraph::PaintBand(BandPainters& band, const Shapes& shapes,
                           const std::vector<std::optional<KeptOutlines>>& dashed, const QRectF& clip) const {
  // A band draws of a solid line only what can reach its columns, of a
  // dashed one the pieces that reach them, and of the dots only those.
  const QRectF reach = band.Band().intersected(clip).adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  std::vector<QPointF> cut, tileCut;
  for (std::size_t c = 0; c < data_.curves.size(); ++c) {
    const Curve& curve = data_.curves[c];
    if (curve.points.empty()) continue;
    const QPen pen = CurvePen(curve);
    const QPen dotPen(pen.color(), 1.0);
    for (std::size_t r = 0; r < shapes[c].size(); ++r) {
      const RunShape& run = shapes[c][r];
      if (dashed[c]) {
        if (run.line.size() > 1) dashed[c]->runs[r].Fill(band, pen.color());
      } else if (!run.line.empty()) {
        cut = CutOutside(run.line, reach);
        StrokeSolidInBand(band, pen, cut, clip, tileCut);
      }
      if (!run.dots.empty()) {
        QPainter& p = band.For(dotPen);
        p.setPen(dotPen);
        p.setBrush(pen.color());
        for (const QPointF& at : run.dots)
          if (reach.contains(at)) p.drawEllipse(at, kMarkerRadius, kMarkerRadius);
      }
    }
  }
}

void SmithGraph::PaintCurvesInBands(QPainter& painter, QImage& frame, const Shapes& shapes, std::size_t points,
                                    const QRectF& clip, const std::function<void()>& besides) const {
  const std::vector<std::optional<KeptOutlines>>& dashed = DashedOutlines(
      shapes, QRectF(QPointF(0.0, 0.0), frame.deviceIndependentSize()), 1.0 / std::max(1.0, frame.devicePixelRatio()));
  const QPainter::RenderHints hints = painter.renderHints();
  PaintInBands(
      frame, points,
      [&](QPainter& p) {
        p.setRenderHints(hints);
        p.setClipRect(clip);
      },
      [&](BandPainters& band) { PaintBand(band, shapes, dashed, clip); }, 32, {}, besides, clip);
}

void SmithGraph::PaintCurves(QPainter& painter, const Layout& layout, const RadialRange& range,
                             const std::vector<TextPlace>& gridLabels, QImage* frame) const {
  const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
  const double devicePixel = 1.0 / std::max(1.0, painter.device()->devicePixelRatioF());
  const QRectF clip = painter.clipBoundingRect();
  // The curves' shapes are kept for the whole plot, whatever part of it a
  // paint shows anew: a window scrolled over the chart shows a new strip
  // every paint.
  const QRectF plot = layout.plotRect.adjusted(1, 1, -1, -1);
  const Shapes& shapes = CurveShapes(layout.map, range, frame ? plot : clip, raster, devicePixel);
  std::size_t points = 0;
  for (const std::vector<RunShape>& runs : shapes)
    for (const RunShape& run : runs) points += run.line.size() + run.dots.size();
  // A picture is painted in bands, in one on one core: a band strokes a
  // wide line on tiles, and its dashes thinned. The picture of every point
  // as Qt strokes it (no tolerance) is painted at once.
  const bool banded = frame && raster && lineTolerance_ > 0.0;
  const QFont labelFont = PointLabelFont();
  const std::vector<TextPlace>* placed = nullptr;
  const auto placeLabels = [&] { placed = &PlacedPointLabels(labelFont, layout, range, gridLabels); };
  if (banded) {
    // The labels' places, which the curves' pixels do not change, are
    // found on this thread while the bands are painted. Placing them may
    // write the label caches (the placed labels, the measured texts, the
    // label maker's texts, the runs' boxes) and the plane cache, and nothing else; no band
    // reads any of these: a band reads only the curves' shapes, the dashed
    // outlines and the curves' pens.
    PaintCurvesInBands(painter, *frame, shapes, points, clip, placeLabels);
  } else {
    PaintCurvesAtOnce(painter, shapes, clip, raster && !clip.contains(plot));
  }
  // The labels go on top of every curve, so that no later curve hides one.
  if (!placed) placeLabels();
  PaintPointLabels(painter, labelFont, *placed);
}

}  // namespace rafton::platform

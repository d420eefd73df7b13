#include "platform/taken_boxes.h"

#include <algorithm>
#include <cmath>

namespace rafton::platform {

namespace {

// Cells are numbered row by row within a span wide enough for any widget.
constexpr std::int64_t kRowSpan = 4000003;
// Coordinates beyond this share the edge cells, and a box crossing more
// cells than this each way is kept aside: labels are a few cells wide.
constexpr double kFarEdge = 1e6;
constexpr std::int64_t kMostCells = 64;

}  // namespace

TakenBoxes::TakenBoxes(double cell) : cell_(std::isfinite(cell) ? std::max(4.0, cell) : 4.0) {}

bool TakenBoxes::SpanOf(const QRectF& box, CellSpan& span) const {
  const double x2 = box.x() + box.width(), y2 = box.y() + box.height();
  // Tested before min and max, which would pass over a NaN.
  if (!std::isfinite(box.x()) || !std::isfinite(x2) || !std::isfinite(box.y()) || !std::isfinite(y2)) return false;
  const double left = std::min(box.x(), x2), right = std::max(box.x(), x2);
  const double top = std::min(box.y(), y2), bottom = std::max(box.y(), y2);
  // Clamped first, so that the cell numbers are integers for certain.
  const auto cell = [this](double v) {
    return static_cast<std::int64_t>(std::floor(std::clamp(v, -kFarEdge, kFarEdge) / cell_));
  };
  span = {cell(left), cell(right), cell(top), cell(bottom)};
  return span.right - span.left < kMostCells && span.bottom - span.top < kMostCells;
}

const QRectF* TakenBoxes::Meeting(const QRectF& box) const {
  for (std::size_t k : aside_) {
    if (Overlap(boxes_[k], box)) return &boxes_[k];
  }
  CellSpan span;
  if (!SpanOf(box, span)) {
    for (const QRectF& taken : boxes_) {
      if (Overlap(taken, box)) return &taken;
    }
    return nullptr;
  }
  for (std::int64_t i = span.left; i <= span.right; ++i) {
    for (std::int64_t j = span.top; j <= span.bottom; ++j) {
      const auto found = cells_.find(i * kRowSpan + j);
      if (found == cells_.end()) continue;
      for (std::size_t k : found->second) {
        if (Overlap(boxes_[k], box)) return &boxes_[k];
      }
    }
  }
  return nullptr;
}

void TakenBoxes::Take(const QRectF& box) {
  const std::size_t index = boxes_.size();
  boxes_.push_back(box);
  CellSpan span;
  if (!SpanOf(box, span)) {
    aside_.push_back(index);
    return;
  }
  for (std::int64_t i = span.left; i <= span.right; ++i) {
    for (std::int64_t j = span.top; j <= span.bottom; ++j) cells_[i * kRowSpan + j].push_back(index);
  }
}

CoveredPixels::CoveredPixels(const QRect& bounds)
    : bounds_(bounds.normalized()),
      pixels_(static_cast<std::size_t>(bounds_.width()) * static_cast<std::size_t>(bounds_.height()), 0) {}

void CoveredPixels::Cover(const QRectF& box, std::uint32_t mark) {
  if (mark == 0) return;
  // The extent of a box of any sign of width and height; one with an edge
  // that is not a number covers nothing, an infinite edge reaches the
  // bounds.
  const double x2 = box.x() + box.width(), y2 = box.y() + box.height();
  // Tested before min and max, which would pass over a NaN.
  if (std::isnan(box.x()) || std::isnan(x2) || std::isnan(box.y()) || std::isnan(y2)) return;
  const double l = std::min(box.x(), x2), r = std::max(box.x(), x2);
  const double t = std::min(box.y(), y2), b = std::max(box.y(), y2);
  // Pixel (i, j) spans [i, i + 1) x [j, j + 1): wholly inside from the
  // first whole pixel at or after the box's left edge to the last one that
  // ends at or before its right.
  const auto from = [](double edge, int low, int high) {
    return static_cast<int>(std::clamp(edge, static_cast<double>(low), static_cast<double>(high)));
  };
  const int left = from(std::ceil(l), bounds_.left(), bounds_.left() + bounds_.width());
  const int right = from(std::floor(r), bounds_.left(), bounds_.left() + bounds_.width());
  const int top = from(std::ceil(t), bounds_.top(), bounds_.top() + bounds_.height());
  const int bottom = from(std::floor(b), bounds_.top(), bounds_.top() + bounds_.height());
  // A box narrower or lower than a pixel covers none wholly.
  if (right <= left || bottom <= top) return;
  for (int j = top; j < bottom; ++j) {
    const std::size_t row = static_cast<std::size_t>(j - bounds_.top()) * static_cast<std::size_t>(bounds_.width());
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left - bounds_.left())),
              pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right - bounds_.left())),
              mark);
  }
}

}  // namespace rafton::platform

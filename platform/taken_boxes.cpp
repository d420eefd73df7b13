#include "platform/taken_boxes.h"

#include <algorithm>
#include <cmath>

namespace rafton::platform {

namespace {

// Cells are numbered row by row within a span wide enough for any widget.
constexpr std::int64_t kRowSpan = 4000003;

}  // namespace

TakenBoxes::TakenBoxes(double cell) : cell_(std::max(4.0, cell)) {}

// Boxes far outside the widget share the edge cells.
std::int64_t TakenBoxes::CellOf(double v) const {
  return static_cast<std::int64_t>(std::floor(std::clamp(v, -1e6, 1e6) / cell_));
}

bool TakenBoxes::Clear(const QRectF& box) const {
  for (std::int64_t i = CellOf(box.left()); i <= CellOf(box.right()); ++i) {
    for (std::int64_t j = CellOf(box.top()); j <= CellOf(box.bottom()); ++j) {
      const auto found = cells_.find(i * kRowSpan + j);
      if (found == cells_.end()) continue;
      for (std::size_t k : found->second) {
        if (Overlap(boxes_[k], box)) return false;
      }
    }
  }
  return true;
}

void TakenBoxes::Take(const QRectF& box) {
  const std::size_t index = boxes_.size();
  boxes_.push_back(box);
  for (std::int64_t i = CellOf(box.left()); i <= CellOf(box.right()); ++i) {
    for (std::int64_t j = CellOf(box.top()); j <= CellOf(box.bottom()); ++j) cells_[i * kRowSpan + j].push_back(index);
  }
}

CoveredPixels::CoveredPixels(const QRect& bounds)
    : bounds_(bounds.normalized()),
      pixels_(static_cast<std::size_t>(bounds_.width()) * static_cast<std::size_t>(bounds_.height()), 0) {}

void CoveredPixels::Cover(const QRectF& box) {
  const QRectF b = box.normalized();
  if (!std::isfinite(b.left()) || !std::isfinite(b.right()) || !std::isfinite(b.top()) ||
      !std::isfinite(b.bottom()))
    return;
  // Pixel (i, j) spans [i, i + 1) x [j, j + 1): wholly inside from the
  // first whole pixel at or after the box's left edge to the last one that
  // ends at or before its right.
  const auto from = [](double edge, int low, int high) {
    return static_cast<int>(std::clamp(std::ceil(edge), static_cast<double>(low), static_cast<double>(high)));
  };
  const int left = from(b.left(), bounds_.left(), bounds_.left() + bounds_.width());
  const int right = from(std::floor(b.right()), bounds_.left(), bounds_.left() + bounds_.width());
  const int top = from(b.top(), bounds_.top(), bounds_.top() + bounds_.height());
  const int bottom = from(std::floor(b.bottom()), bounds_.top(), bounds_.top() + bounds_.height());
  for (int j = top; j < bottom; ++j) {
    const std::size_t row = static_cast<std::size_t>(j - bounds_.top()) * static_cast<std::size_t>(bounds_.width());
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left - bounds_.left())),
              pixels_.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right - bounds_.left())),
              std::uint8_t{1});
  }
}

bool CoveredPixels::Covered(const QPointF& at) const {
  const double x = std::floor(at.x()) - bounds_.left();
  const double y = std::floor(at.y()) - bounds_.top();
  // Written so that NaN fails too.
  if (!(x >= 0.0 && x < bounds_.width() && y >= 0.0 && y < bounds_.height())) return false;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(bounds_.width()) + static_cast<std::size_t>(x)] != 0;
}

}  // namespace rafton::platform

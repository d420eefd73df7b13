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
        if (boxes_[k].intersects(box)) return false;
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

}  // namespace rafton::platform

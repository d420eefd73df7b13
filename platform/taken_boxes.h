#pragma once

#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rafton::platform {

// Boxes already taken, found by the cells of a coarse grid they cross, so
// that placing n labels costs in proportion to n, not n squared. A cell about
// twice a text's height keeps each look-up to a few boxes.
class TakenBoxes {
 public:
  explicit TakenBoxes(double cell);
  // No box taken so far shares any area with `box` (touching edges share
  // none).
  bool Clear(const QRectF& box) const;
  void Take(const QRectF& box);
  std::size_t Count() const { return boxes_.size(); }

 private:
  std::int64_t CellOf(double v) const;
  double cell_;
  std::vector<QRectF> boxes_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

}  // namespace rafton::platform

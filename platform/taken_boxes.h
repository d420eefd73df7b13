#pragma once

#include <QRect>
#include <QRectF>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rafton::platform {

// A box's extent as the overlap test below takes it, worked out once for a
// box that is tested against many others (the label that refuses the next
// points of its curve): its edges by its normalised extent, and whether it
// has no width or height, which meets nothing.
struct BoxEdges {
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
  bool none = true;
  BoxEdges() = default;
  explicit BoxEdges(const QRectF& a) : left(a.x()), right(a.x()), top(a.y()), bottom(a.y()) {
    if (a.width() < 0) left += a.width(); else right += a.width();
    if (a.height() < 0) top += a.height(); else bottom += a.height();
    none = left == right || top == bottom;
  }
  // The two boxes share area, as Overlap answers.
  bool Meets(const QRectF& b) const {
    if (none) return false;
    double l2 = b.x(), r2 = b.x();
    if (b.width() < 0) l2 += b.width(); else r2 += b.width();
    if (l2 == r2) return false;
    if (left >= r2 || l2 >= right) return false;
    double t2 = b.y(), b2 = b.y();
    if (b.height() < 0) t2 += b.height(); else b2 += b.height();
    if (t2 == b2) return false;
    return !(top >= b2 || t2 >= bottom);
  }
};

// The same answer as QRectF::intersects (two boxes share area; touching
// edges share none, a box of no width or height meets nothing), inline: a
// long sweep asks it millions of times.
inline bool Overlap(const QRectF& a, const QRectF& b) { return BoxEdges(a).Meets(b); }

// Boxes already taken, found by the cells of a coarse grid they cross, so
// that placing n labels costs in proportion to n, not n squared. A cell about
// twice a text's height keeps each look-up to a few boxes.
//
// Any box is taken and asked about with the answer of comparing it with every
// taken box by Overlap: one of negative width or height by its normalised
// extent, and one the grid cannot hold (an edge not a number or infinite, or
// a span of more cells than a label's neighbourhood has) is kept aside and
// compared with every box, or compared with every box when asked about.
class TakenBoxes {
 public:
  explicit TakenBoxes(double cell);
  // No box taken so far shares any area with `box` (touching edges share
  // none).
  bool Clear(const QRectF& box) const { return !Meeting(box); }
  // A taken box that shares area with `box`, or none.
  const QRectF* Meeting(const QRectF& box) const;
  void Take(const QRectF& box);
  std::size_t Count() const { return boxes_.size(); }
  // The box taken index-th (from 0).
  const QRectF& Box(std::size_t index) const { return boxes_[index]; }

 private:
  // The first and last cell columns and rows a box crosses; false for a box
  // the grid does not hold.
  struct CellSpan {
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;
  };
  bool SpanOf(const QRectF& box, CellSpan& span) const;
  double cell_;
  std::vector<QRectF> boxes_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
  // The boxes the grid does not hold.
  std::vector<std::size_t> aside_;
};

// The whole pixels within `bounds` that some taken box covers entirely, each
// with the mark of the last box that does: a box no wider than a hair
// centred in such a pixel meets that box for certain, so a crowded place is
// refused with one look-up, before any box is compared.
class CoveredPixels {
 public:
  explicit CoveredPixels(const QRect& bounds);
  // Marks the pixels `box` covers with `mark` (not 0).
  void Cover(const QRectF& box, std::uint32_t mark = 1);
  // `at` lies in a pixel that a box covers entirely (false outside the
  // bounds).
  bool Covered(const QPointF& at) const { return MarkAt(at) != 0; }
  // The mark of the last box that covers the pixel `at` lies in entirely;
  // 0 for none and outside the bounds. Inline: a long sweep asks it for
  // every place of every point.
  std::uint32_t MarkAt(const QPointF& at) const {
    const double x = std::floor(at.x()) - bounds_.left();
    const double y = std::floor(at.y()) - bounds_.top();
    // Written so that NaN fails too.
    if (!(x >= 0.0 && x < bounds_.width() && y >= 0.0 && y < bounds_.height())) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(bounds_.width()) +
                   static_cast<std::size_t>(x)];
  }

 private:
  QRect bounds_;
  std::vector<std::uint32_t> pixels_;
};

// The boxes a chart's point labels may not cover: the labels placed so far
// and what the chart reserved (grid texts, legend, title). On a long sweep
// most points lie under labels placed just before them, so a place is
// refused cheaply where a sliver at its inner edge, which the label would
// cover whatever its text, meets a placed box: first by the pixel the
// sliver's middle lies in, then by the last few labels placed, then by the
// index. Only a place that passes is measured and compared whole.
class PlacedLabels {
 public:
  PlacedLabels(double cell, const QRect& bounds) : taken_(cell), covered_(bounds) {}
  // A box no label may cover, that is not a label itself.
  void Reserve(const QRectF& box) {
    covered_.Cover(box, static_cast<std::uint32_t>(taken_.Count() + 1));
    taken_.Take(box);
  }
  // A label placed at `box`.
  void Take(const QRectF& box) {
    Reserve(box);
    if (recent_.size() == kRecent) recent_.erase(recent_.begin());
    recent_.push_back(box);
  }
  // The whole box meets no placed or reserved box. `hint`, where given,
  // is a box tried first and set to the box found to meet it: the box that
  // refused a place for one point likely refuses it for the next too.
  bool Clear(const QRectF& box, QRectF* hint = nullptr) const {
    if (hint && Overlap(*hint, box)) return false;
    const QRectF* meeting = taken_.Meeting(box);
    if (meeting && hint) *hint = *meeting;
    return !meeting;
  }
  // The sliver meets a placed or reserved box. `hint`, where given, is a
  // box tried first and set to the box found to meet the sliver, as for
  // Clear. Inline: a long sweep asks it for every place of every point.
  bool SliverTaken(const QRectF& sliver, QRectF* hint = nullptr) const {
    if (SliverSoonTaken(sliver, hint)) return true;
    const QRectF* meeting = taken_.Meeting(sliver);
    if (meeting && hint) *hint = *meeting;
    return meeting != nullptr;
  }
  // The cheap part of SliverTaken: the sliver meets a placed or reserved
  // box found without the index (false: it may or may not meet one).
  bool SliverSoonTaken(const QRectF& sliver, QRectF* hint = nullptr) const {
    if (hint && Overlap(*hint, sliver)) return true;
    if (const std::uint32_t mark = covered_.MarkAt(sliver.center())) {
      if (hint) *hint = taken_.Box(mark - 1);
      return true;
    }
    for (auto box = recent_.rbegin(); box != recent_.rend(); ++box) {
      if (Overlap(*box, sliver)) {
        if (hint) *hint = *box;
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr std::size_t kRecent = 8;
  TakenBoxes taken_;
  CoveredPixels covered_;
  std::vector<QRectF> recent_;
};

}  // namespace rafton::platform

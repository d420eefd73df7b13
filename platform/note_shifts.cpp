#include "platform/note_shifts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace rafton::platform {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// A box whose edges are numbers within this many pixels of the origin goes
// into the grid; any other (an annotation written at an absurd place, a
// marker beyond the double range) is kept apart and, where it could meet a
// text, that text is placed by trying every box.
constexpr double kRegularReach = 1e8;

bool IsRegular(const QRectF& r) {
  for (double v : {r.left(), r.top(), r.right(), r.bottom()})
    if (!(std::abs(v) <= kRegularReach)) return false;
  return r.width() >= 1e-3 && r.height() >= 1e-3;
}

// Whether a box and a text's column share some width: the boxes that can
// stop the text, or cover it wherever it moves.
bool InColumn(const QRectF& box, const QRectF& ground) {
  return !(box.right() <= ground.left() || box.left() >= ground.right());
}

// The shift of one ground found by trying every taken box: each edge above
// or below it in its column, the nearest first (down before up at the same
// distance), until a place is clear.
double ShiftByScan(const QRectF& ground, const std::vector<QRectF>& taken, const QRectF& inside) {
  std::vector<double> shifts{0.0};
  for (const QRectF& t : taken) {
    if (!InColumn(t, ground)) continue;
    shifts.push_back(t.bottom() - ground.top());
    shifts.push_back(t.top() - ground.bottom());
  }
  std::stable_sort(shifts.begin(), shifts.end(), [](double a, double b) {
    return std::abs(a) < std::abs(b) || (std::abs(a) == std::abs(b) && a > b);
  });
  for (double dy : shifts) {
    const QRectF moved = ground.translated(0.0, dy);
    if (dy != 0.0 && !inside.contains(moved)) continue;
    if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(moved); })) return dy;
  }
  return 0.0;
}

// The boxes taken so far, each distinct box once (several messages written
// at one point share one box), the regular ones also by the cells of a
// coarse grid they cross.
class NoteGrid {
 public:
  explicit NoteGrid(double cell) : cell_(std::max(4.0, cell)) {}

  void Take(const QRectF& box) {
    if (!seen_.insert(Bits(box)).second) return;
    all_.push_back(box);
    if (!IsRegular(box)) {
      strays_.push_back(box);
      return;
    }
    const auto index = static_cast<std::uint32_t>(regular_.size());
    regular_.push_back(box);
    stamps_.push_back(0);
    ForCells(box, [&](std::uint64_t key) { cells_[key].push_back(index); });
  }
  // Every distinct box, in the order taken.
  const std::vector<QRectF>& All() const { return all_; }
  // The boxes kept out of the grid.
  const std::vector<QRectF>& Strays() const { return strays_; }
  // Calls f once for each regular box in the cells that area (regular)
  // crosses: every box that meets the area, and some near it.
  template <class F>
  void ForEachNear(const QRectF& area, F&& f) const {
    ++round_;
    ForCells(area, [&](std::uint64_t key) {
      const auto found = cells_.find(key);
      if (found == cells_.end()) return;
      for (std::uint32_t i : found->second) {
        if (stamps_[i] == round_) continue;
        stamps_[i] = round_;
        f(regular_[i]);
      }
    });
  }

 private:
  using BoxKey = std::array<std::uint64_t, 4>;
  struct BoxKeyHash {
    std::size_t operator()(const BoxKey& k) const {
      std::uint64_t h = 1469598103934665603ull;
      for (std::uint64_t v : k) h = (h ^ v) * 1099511628211ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  static BoxKey Bits(const QRectF& r) {
    BoxKey key{};
    const double parts[] = {r.x(), r.y(), r.width(), r.height()};
    for (int i = 0; i < 4; ++i) std::memcpy(&key[static_cast<std::size_t>(i)], &parts[i], sizeof(double));
    return key;
  }
  template <class F>
  void ForCells(const QRectF& box, F&& f) const {
    auto cellOf = [this](double v) {
      return static_cast<std::int64_t>(std::floor(std::clamp(v, -kRegularReach, kRegularReach) / cell_));
    };
    for (std::int64_t i = cellOf(box.left()); i <= cellOf(box.right()); ++i) {
      for (std::int64_t j = cellOf(box.top()); j <= cellOf(box.bottom()); ++j)
        f((static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint32_t>(j));
    }
  }

  double cell_;
  std::unordered_set<BoxKey, BoxKeyHash> seen_;
  std::vector<QRectF> all_;
  std::vector<QRectF> strays_;
  std::vector<QRectF> regular_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  mutable std::vector<std::uint32_t> stamps_;
  mutable std::uint32_t round_ = 0;
};

// Room reused from one text to the next.
struct Scratch {
  std::vector<QRectF> byTop;
  std::vector<QRectF> byBottom;
  std::vector<double> down;
  std::vector<double> up;
};

// The shift of one regular ground that no stray box can meet, the same as
// ShiftByScan gives, found from the boxes in its column near it. The boxes
// in a window round the ground give every stop whose place lies in the
// window, and everything that could cover it there; the window grows until
// the nearest clear stop is one of those, or it holds the plot's height.
double ShiftNear(const QRectF& g, const NoteGrid& grid, const QRectF& inside, Scratch& s) {
  bool clear = true;
  grid.ForEachNear(g, [&](const QRectF& t) { clear = clear && !t.intersects(g); });
  if (clear) return 0.0;
  // Moved, a ground must lie inside, and it moves only up or down.
  if (g.left() < inside.left() || g.right() > inside.right()) return 0.0;
  const double h = g.height();
  // The band in which a stop can lie inside (rounding in the shifts keeps
  // a stop within a hair of its edge, far less than these 2 pixels).
  const double bandTop = inside.top() - 2.0;
  const double bandBottom = inside.bottom() + 2.0;
  double reach = std::max({0.0, bandTop - g.bottom(), g.top() - bandBottom}) + 4.0 * h;
  for (;;) {
    const double top = std::max(bandTop, g.top() - reach);
    const double bottom = std::min(bandBottom, g.bottom() + reach);
    const bool wholeBelow = bottom >= bandBottom;
    const bool wholeAbove = top <= bandTop;
    s.byTop.clear();
    grid.ForEachNear(QRectF(g.left(), top, g.width(), bottom - top), [&](const QRectF& t) {
      if (InColumn(t, g)) s.byTop.push_back(t);
    });
    s.down.clear();
    s.up.clear();
    for (const QRectF& t : s.byTop) {
      for (const double dy : {t.bottom() - g.top(), t.top() - g.bottom()}) {
        if (dy > 0.0) s.down.push_back(dy);
        if (dy < 0.0) s.up.push_back(dy);
      }
    }
    std::sort(s.down.begin(), s.down.end());
    std::sort(s.up.begin(), s.up.end(), std::greater<>());
    s.byBottom = s.byTop;
    std::sort(s.byTop.begin(), s.byTop.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    std::sort(s.byBottom.begin(), s.byBottom.end(),
              [](const QRectF& a, const QRectF& b) { return a.bottom() > b.bottom(); });
    // Every stop whose ground would lie between these is known here, and
    // every box that could cover it.
    const double lowestKnown = wholeBelow ? kNoLimit : bottom - h - 1.0;
    const double highestKnown = wholeAbove ? -kNoLimit : top + 1.0;

    // Down: the stops in order, the boxes joining as the ground's bottom
    // passes their tops; covered while one of them reaches below its top.
    std::optional<double> down;
    double lowestBottom = -kNoLimit;
    std::size_t k = 0;
    for (const double dy : s.down) {
      const QRectF moved = g.translated(0.0, dy);
      if (moved.top() > lowestKnown) break;
      while (k < s.byTop.size() && s.byTop[k].top() < moved.bottom())
        lowestBottom = std::max(lowestBottom, s.byTop[k++].bottom());
      if (lowestBottom > moved.top() || !inside.contains(moved)) continue;
      down = dy;
      break;
    }
    // Up, the same way round.
    std::optional<double> up;
    double highestTop = kNoLimit;
    k = 0;
    for (const double dy : s.up) {
      const QRectF moved = g.translated(0.0, dy);
      if (moved.top() < highestKnown) break;
      while (k < s.byBottom.size() && s.byBottom[k].bottom() > moved.top())
        highestTop = std::min(highestTop, s.byBottom[k++].top());
      if (highestTop < moved.bottom() || !inside.contains(moved)) continue;
      up = dy;
      break;
    }
    std::optional<double> best = down;
    if (up && (!down || -*up < *down)) best = up;
    // The nearest stop found is the answer once every stop as near is known.
    if (best) {
      const double far = std::abs(*best);
      const bool belowKnown = wholeBelow || g.translated(0.0, far).top() <= lowestKnown;
      const bool aboveKnown = wholeAbove || g.translated(0.0, -far).top() >= highestKnown;
      if (belowKnown && aboveKnown) return *best;
    } else if (wholeBelow && wholeAbove) {
      return 0.0;
    }
    reach *= 2.0;
  }
}

}  // namespace

std::vector<double> NoteShifts(const std::vector<QRectF>& grounds, const std::vector<QRectF>& taken,
                               const QRectF& inside) {
  std::vector<double> shifts;
  if (grounds.empty()) return shifts;
  shifts.reserve(grounds.size());
  const double line = IsRegular(grounds.front()) ? grounds.front().height() : 8.0;
  NoteGrid grid(2.0 * line);
  for (const QRectF& box : taken) grid.Take(box);
  const bool regularInside = IsRegular(inside);
  Scratch scratch;
  for (const QRectF& ground : grounds) {
    bool near = regularInside && IsRegular(ground);
    for (const QRectF& stray : grid.Strays()) near = near && !InColumn(stray, ground);
    const double dy = near ? ShiftNear(ground, grid, inside, scratch) : ShiftByScan(ground, grid.All(), inside);
    shifts.push_back(dy);
    grid.Take(ground.translated(0.0, dy));
  }
  return shifts;
}

}  // namespace rafton::platform

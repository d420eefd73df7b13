#include "platform/note_shifts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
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
// at one point share one box); the regular ones also by the cells of a
// coarse grid they cross, and in each column of the grid the heights they
// cover there.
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
    for (std::int64_t k = CellOf(box.left()); k <= CellOf(box.right()); ++k) Join(runs_[k], box.top(), box.bottom());
  }
  // Every distinct box, in the order taken.
  const std::vector<QRectF>& All() const { return all_; }
  // The boxes kept out of the grid.
  const std::vector<QRectF>& Strays() const { return strays_; }
  // The grid's columns that lie wholly inside a text's column, a pixel in
  // from either side: every box of such a column is in the text's column.
  std::pair<std::int64_t, std::int64_t> ColumnsWithin(const QRectF& ground) const {
    return {static_cast<std::int64_t>(std::ceil((ground.left() + 1.5) / cell_)),
            static_cast<std::int64_t>(std::floor((ground.right() - 1.5) / cell_)) - 1};
  }
  // In grid column k, the heights its boxes cover, as runs of boxes that
  // overlap or touch: the run whose top lies above `below` (the first
  // from the bottom), as its top and bottom, or none.
  std::optional<std::pair<double, double>> RunAbove(std::int64_t k, double below) const {
    const auto column = runs_.find(k);
    if (column == runs_.end()) return std::nullopt;
    auto run = column->second.lower_bound(below);
    if (run == column->second.begin()) return std::nullopt;
    --run;
    return std::make_pair(run->first, run->second);
  }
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
  std::int64_t CellOf(double v) const {
    return static_cast<std::int64_t>(std::floor(std::clamp(v, -kRegularReach, kRegularReach) / cell_));
  }
  template <class F>
  void ForCells(const QRectF& box, F&& f) const {
    for (std::int64_t i = CellOf(box.left()); i <= CellOf(box.right()); ++i) {
      for (std::int64_t j = CellOf(box.top()); j <= CellOf(box.bottom()); ++j)
        f((static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint32_t>(j));
    }
  }
  // Adds the heights top to bottom to a column's runs, joining every run
  // they overlap or touch.
  static void Join(std::map<double, double>& runs, double top, double bottom) {
    auto next = runs.upper_bound(top);
    if (next != runs.begin()) {
      const auto before = std::prev(next);
      if (before->second >= top) {
        top = before->first;
        bottom = std::max(bottom, before->second);
        runs.erase(before);
      }
    }
    while (next != runs.end() && next->first <= bottom) {
      bottom = std::max(bottom, next->second);
      next = runs.erase(next);
    }
    runs[top] = bottom;
  }

  double cell_;
  std::unordered_set<BoxKey, BoxKeyHash> seen_;
  std::vector<QRectF> all_;
  std::vector<QRectF> strays_;
  std::vector<QRectF> regular_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::unordered_map<std::int64_t, std::map<double, double>> runs_;
  mutable std::vector<std::uint32_t> stamps_;
  mutable std::uint32_t round_ = 0;
};

// Room reused from one step to the next.
struct Scratch {
  std::vector<QRectF> boxes;
  std::vector<double> stops;
};

// The search for the nearest clear stop one way (down or up) from a ground.
// Every stop on the near side of `frontier` (a ground's top) is known not
// to be clear; a step looks at the next few lines' worth of stops, where
// the boxes near the ground's column give every stop and everything that
// could cover it, after leaping over the heights that a whole column of
// the grid inside the text's column covers.
struct Walk {
  double frontier;
  std::optional<double> found;
  bool ended = false;
};

void StepDown(Walk& w, const QRectF& g, const NoteGrid& grid, const QRectF& inside, Scratch& s) {
  const double h = g.height();
  const auto [first, last] = grid.ColumnsWithin(g);
  // No stop above the plot's top is inside.
  w.frontier = std::max(w.frontier, inside.top());
  // A run covers a ground whose bottom passes its top and whose top is above
  // its bottom: so are the grounds down to its bottom.
  for (bool leapt = true; leapt;) {
    leapt = false;
    for (std::int64_t k = first; k <= last; ++k) {
      const auto run = grid.RunAbove(k, w.frontier + h);
      if (run && run->second > w.frontier) {
        w.frontier = run->second;
        leapt = true;
      }
    }
  }
  if (w.frontier > inside.bottom()) {
    w.ended = true;
    return;
  }
  const double reach = 4.0 * h + 4.0;
  const double known = w.frontier + reach - h - 1.0;
  s.boxes.clear();
  grid.ForEachNear(QRectF(g.left(), w.frontier - 1.0, g.width(), reach + 1.0), [&](const QRectF& t) {
    if (InColumn(t, g)) s.boxes.push_back(t);
  });
  s.stops.clear();
  for (const QRectF& t : s.boxes) {
    for (const double dy : {t.bottom() - g.top(), t.top() - g.bottom()}) {
      if (dy <= 0.0) continue;
      const double top = g.translated(0.0, dy).top();
      if (top >= w.frontier && top <= known) s.stops.push_back(dy);
    }
  }
  std::sort(s.stops.begin(), s.stops.end());
  std::sort(s.boxes.begin(), s.boxes.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
  // The stops in order, the boxes joining as the ground's bottom passes
  // their tops; covered while one of them reaches below the ground's top.
  double lowestBottom = -kNoLimit;
  std::size_t k = 0;
  for (const double dy : s.stops) {
    const QRectF moved = g.translated(0.0, dy);
    while (k < s.boxes.size() && s.boxes[k].top() < moved.bottom())
      lowestBottom = std::max(lowestBottom, s.boxes[k++].bottom());
    if (lowestBottom > moved.top() || !inside.contains(moved)) continue;
    w.found = dy;
    return;
  }
  w.frontier = known;
}

void StepUp(Walk& w, const QRectF& g, const NoteGrid& grid, const QRectF& inside, Scratch& s) {
  const double h = g.height();
  const auto [first, last] = grid.ColumnsWithin(g);
  // No stop below the plot's bottom is inside.
  w.frontier = std::min(w.frontier, inside.bottom());
  // A run whose bottom is below the frontier covers every ground above it
  // whose bottom passes the run's top.
  for (bool leapt = true; leapt;) {
    leapt = false;
    for (std::int64_t k = first; k <= last; ++k) {
      const auto run = grid.RunAbove(k, w.frontier + h);
      if (run && run->second > w.frontier && run->first - h + 1.0 < w.frontier) {
        w.frontier = run->first - h + 1.0;
        leapt = true;
      }
    }
  }
  if (w.frontier < inside.top()) {
    w.ended = true;
    return;
  }
  const double reach = 4.0 * h + 4.0;
  const double known = w.frontier - reach + 1.0;
  s.boxes.clear();
  grid.ForEachNear(QRectF(g.left(), w.frontier - reach, g.width(), reach + h + 1.0), [&](const QRectF& t) {
    if (InColumn(t, g)) s.boxes.push_back(t);
  });
  s.stops.clear();
  for (const QRectF& t : s.boxes) {
    for (const double dy : {t.bottom() - g.top(), t.top() - g.bottom()}) {
      if (dy >= 0.0) continue;
      const double top = g.translated(0.0, dy).top();
      if (top <= w.frontier && top >= known) s.stops.push_back(dy);
    }
  }
  std::sort(s.stops.begin(), s.stops.end(), std::greater<>());
  std::sort(s.boxes.begin(), s.boxes.end(), [](const QRectF& a, const QRectF& b) { return a.bottom() > b.bottom(); });
  // The same way round: the boxes join as the ground's top passes their
  // bottoms; covered while one of them reaches above the ground's bottom.
  double highestTop = kNoLimit;
  std::size_t k = 0;
  for (const double dy : s.stops) {
    const QRectF moved = g.translated(0.0, dy);
    while (k < s.boxes.size() && s.boxes[k].bottom() > moved.top())
      highestTop = std::min(highestTop, s.boxes[k++].top());
    if (highestTop < moved.bottom() || !inside.contains(moved)) continue;
    w.found = dy;
    return;
  }
  w.frontier = known;
}

// The shift of one regular ground that no stray box can meet, the same as
// ShiftByScan gives: the nearer of the nearest clear stops below and above
// it, each way searched only as far as the other way's find.
double ShiftNear(const QRectF& g, const NoteGrid& grid, const QRectF& inside, Scratch& s) {
  bool clear = true;
  grid.ForEachNear(g, [&](const QRectF& t) { clear = clear && !t.intersects(g); });
  if (clear) return 0.0;
  // Moved, a ground must lie inside, and it moves only up or down.
  if (g.left() < inside.left() || g.right() > inside.right()) return 0.0;
  Walk down{g.top(), std::nullopt, false};
  Walk up{g.top(), std::nullopt, false};
  for (;;) {
    // Down wins a tie: up must find a stop nearer than down's, down one
    // as near as up's.
    const bool downDone = down.found || down.ended || (up.found && down.frontier > g.translated(0.0, -*up.found).top());
    const bool upDone = up.found || up.ended || (down.found && up.frontier < g.translated(0.0, -*down.found).top());
    if (downDone && upDone) break;
    if (!downDone && (upDone || down.frontier - g.top() <= g.top() - up.frontier)) {
      StepDown(down, g, grid, inside, s);
    } else {
      StepUp(up, g, grid, inside, s);
    }
  }
  if (down.found && (!up.found || *down.found <= -*up.found)) return *down.found;
  return up.found.value_or(0.0);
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

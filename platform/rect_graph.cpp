#include "platform/rect_graph.h"

#include "library/parallel.h"
#include "platform/banded_paint.h"
#include "platform/kept_placings.h"
#include "platform/picture_clipboard.h"
#include "platform/program_fonts.h"
#include "platform/taken_boxes.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QResizeEvent>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

namespace rafton::platform {

namespace {

constexpr int kZoomMinPixels = 4;
constexpr double kAutoMargin = 0.05;  // of the data's span, above and below

QColor TextColorOn(const QColor& back) { return back.lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black); }

// For each pixel of the plot area, the last taken box that touches it. Along
// a curve one box refuses long runs of points; the box a place's corners or
// middle lie in is the likely one, and one exact overlap test with it
// refuses the place without a search. A box found so is only a guess: a
// place it does not meet goes on to the full tests.
class RectLabelTouches {
 public:
  explicit RectLabelTouches(const QRect& bounds)
      : left_(bounds.left()), top_(bounds.top()), width_(std::max(0, bounds.width())),
        height_(std::max(0, bounds.height())),
        owner_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), -1) {}

  void Mark(const QRectF& box, std::int32_t index) {
    const QRectF b = box.normalized();
    const double l = b.left() - left_, r = b.right() - left_, t = b.top() - top_, u = b.bottom() - top_;
    // Written so that NaN and boxes wholly outside mark nothing.
    if (!(r > 0.0 && l < width_ && u > 0.0 && t < height_)) return;
    const int i0 = l <= 0.0 ? 0 : static_cast<int>(l);
    const int i1 = r >= width_ ? width_ - 1 : static_cast<int>(r);
    const int j0 = t <= 0.0 ? 0 : static_cast<int>(t);
    const int j1 = u >= height_ ? height_ - 1 : static_cast<int>(u);
    for (int j = j0; j <= j1; ++j) {
      std::int32_t* row = owner_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(width_);
      std::fill(row + i0, row + i1 + 1, index);
    }
  }
  // The box last marked at (x, y), or -1.
  std::int32_t At(double x, double y) const {
    const double u = x - left_, v = y - top_;
    if (!(u >= 0.0 && u < width_ && v >= 0.0 && v < height_)) return -1;
    return owner_[static_cast<std::size_t>(v) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(u)];
  }

 private:
  int left_, top_, width_, height_;
  std::vector<std::int32_t> owner_;
};

// The plot area's edges, in pixels of the chart.
struct RectPlotBounds {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// A labelled point that may show its label, in pixels of the chart.
struct RectLabelFoot {
  QPointF at;
  int point = 0;
};

// Room between a label's text and its point.
constexpr int kLabelPadBelow = 3;
// How many places above and below its point, a line apart, a sweep's end
// tries with its label starting or ending at the point: beside it, and one
// line further. A label stacked farther reads as a neighbour's value.
constexpr int kEndSteps = 2;

// Whether a point at `at` may show a label: a box over it lies inside the
// plot area only where the point does across (a label is moved inward no
// farther than its point), and above the point's foot, 3 pixels up, so a
// point above the area or more than that below it shows none. Written so
// that NaN fails too.
inline bool RectFootInside(const QPointF& at, const RectPlotBounds& area) {
  return at.x() >= area.left && at.x() <= area.right && at.y() >= area.top && at.y() <= area.bottom + kLabelPadBelow;
}

// A value's pixel on a vertical axis. On a linear axis that is not
// reversed (the chart's), the same sum QCPAxis::coordToPixel of QCustomPlot
// 2.1 works, to the bit, without a call a point: a long sweep's labels ask
// it for every point; on any other axis, coordToPixel itself.
class RectYPixels {
 public:
  explicit RectYPixels(const QCPAxis* axis)
      : axis_(axis), linear_(axis->scaleType() == QCPAxis::stLinear && !axis->rangeReversed()),
        lower_(axis->range().lower), size_(axis->range().size()), bottom_(axis->axisRect()->bottom()),
        height_(axis->axisRect()->height()) {}
  double operator()(double value) const {
    return linear_ ? bottom_ - (value - lower_) / size_ * height_ : axis_->coordToPixel(value);
  }

 private:
  const QCPAxis* axis_;
  bool linear_;
  double lower_, size_, bottom_, height_;
};

// The square of the distance between a box, given by its edges, and a
// point, 0 on or inside it.
inline double RectBoxDistance2(double boxLeft, double boxTop, double boxRight, double boxBottom, const QPointF& at) {
  const double left = boxLeft - at.x(), right = at.x() - boxRight;
  const double top = boxTop - at.y(), bottom = at.y() - boxBottom;
  const double dx = left > 0.0 ? left : right > 0.0 ? right : 0.0;
  const double dy = top > 0.0 ? top : bottom > 0.0 ? bottom : 0.0;
  return dx * dx + dy * dy;
}
inline double RectBoxDistance2(const QRectF& box, const QPointF& at) {
  return RectBoxDistance2(box.left(), box.top(), box.right(), box.bottom(), at);
}

// The least and greatest Y of a run of a curve's points that can be drawn
// (the first above the second where none can), worked out at the run's
// first use: not a number before.
using RectYExtent = std::pair<float, float>;
constexpr RectYExtent kRectExtentNotMade{std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::quiet_NaN()};
// The points of a run that share one extent, and the runs of a span that
// share one too.
constexpr int kRectRun = 16;
constexpr int kRectSpan = 16;

// The curves' drawn points found near a label's box: a label reads as
// another curve's value where a point of that curve lies nearer its box
// than its own point. A point is drawn where it has a value (not empty, not
// off a log axis) and its pixel lies in the plot area, edges included.
// Across, a sweep's points are found by halving where their X pixels rise
// with them, once for the curves that share their X values; down, a span of
// kRectSpan runs, or a run of kRectRun points, whose Ys' extent the box's
// rows miss is passed over in two sums. Each answer is the one a look at
// every point gives.
class RectDrawnPoints {
 public:
  struct Curve {
    const double* xPixels = nullptr;  // none for a curve without a drawn point
    const double* x = nullptr;
    const float* y = nullptr;
    int n = 0;
    std::size_t same = 0;  // the first curve of the very same points
    bool rising = false;
    std::optional<RectYPixels> yPixel;
    std::vector<RectYExtent>* extents = nullptr;  // of the runs
    std::vector<RectYExtent>* spans = nullptr;
  };
  struct Found {
    QPointF at;
    std::size_t curve = 0;  // the first curve of its points
  };
  RectDrawnPoints(const RectPlotBounds& area, float empty, bool xLog, std::vector<Curve> curves)
      : area_(area), empty_(empty), xLog_(xLog), curves_(std::move(curves)) {}

  // A drawn point of a curve other than `own` (nor one of the very same
  // points: `own` is the first of them) whose distance from `box`, squared,
  // is below `limit`; none where there is none.
  // Asked again for the same box, it answers from what it found before:
  // the subsets of one curve drawn again (a file in several data sets) walk
  // the same points and, with the same texts, ask for the same boxes.
  std::optional<Found> Nearer(std::size_t own, const QRectF& box, double limit) {
    const Query query{own, box.left(), box.top(), box.width(), box.height(), limit};
    const auto asked = answers_.find(query);
    if (asked != answers_.end()) return asked->second;
    std::optional<Found> found = Search(own, box, limit);
    answers_.emplace(query, found);
    return found;
  }

 private:
  // A question Nearer was asked; doubles equal as numbers are one key.
  struct Query {
    std::size_t own = 0;
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0, limit = 0.0;
    bool operator==(const Query&) const = default;
  };
  struct QueryHash {
    std::size_t operator()(const Query& q) const {
      std::size_t h = q.own;
      for (const double v : {q.left, q.top, q.width, q.height, q.limit}) {
        // Zero and minus zero are equal, and so hash alike.
        const std::uint64_t bits = v == 0.0 ? 0 : std::bit_cast<std::uint64_t>(v);
        h = (h ^ static_cast<std::size_t>(bits ^ (bits >> 29))) * 0x9E3779B97F4A7C15ull;
      }
      return h;
    }
  };
  std::optional<Found> Search(std::size_t own, const QRectF& box, double limit) {
    // A pixel beyond the reach for the root's rounding.
    const double reach = std::sqrt(limit) + 1.0;
    const double left = box.left() - reach, right = box.right() + reach;
    const double top = box.top() - reach, bottom = box.bottom() + reach;
    const double* searched = nullptr;
    int from = 0, to = 0;
    for (std::size_t c = 0; c < curves_.size(); ++c) {
      Curve& curve = curves_[c];
      // A curve of the very same points as an earlier one has none other.
      if (curve.same == own || curve.same != c || !curve.xPixels) continue;
      const double* const xs = curve.xPixels;
      if (!curve.rising) {
        from = 0;
        to = curve.n;
        searched = nullptr;
      } else if (xs != searched) {
        from = static_cast<int>(std::lower_bound(xs, xs + curve.n, left) - xs);
        to = static_cast<int>(std::upper_bound(xs + from, xs + curve.n, right) - xs);
        searched = xs;
      }
      const RectYPixels& yPixel = *curve.yPixel;
      // Whether an extent's rows miss the box's reach. A pixel moves one way
      // as its value rises, at every step of the sum.
      const auto misses = [&](const RectYExtent& e) {
        if (!(e.first <= e.second)) return true;
        const double high = yPixel(e.second), low = yPixel(e.first);
        return std::max(high, low) < top || std::min(high, low) > bottom;
      };
      // From the last point back: the point found is the curve's last one
      // that refuses the box, which along a sweep refuses the most of the
      // places after it too.
      constexpr int kSpanPoints = kRectRun * kRectSpan;
      for (int span = (to - 1) / kSpanPoints; to > from && span >= from / kSpanPoints; --span) {
        if (misses(SpanOf(curve, span))) continue;
        const int firstRun = std::max(from / kRectRun, span * kRectSpan);
        for (int run = std::min((to - 1) / kRectRun, (span + 1) * kRectSpan - 1); run >= firstRun; --run) {
          if (misses(ExtentOf(curve, run))) continue;
          const int start = std::max(from, run * kRectRun);
          for (int p = std::min(to, (run + 1) * kRectRun) - 1; p >= start; --p) {
            const float y = curve.y[p];
            if (y == empty_ || (xLog_ && curve.x[p] <= 0.0)) continue;
            const QPointF q(xs[p], yPixel(y));
            if (!(q.x() >= area_.left && q.x() <= area_.right && q.y() >= area_.top && q.y() <= area_.bottom)) continue;
            if (RectBoxDistance2(box, q) < limit) return Found{q, curve.same};
          }
        }
      }
    }
    return std::nullopt;
  }
  // An extent grown to hold `low` to `high`; made so where it held none.
  static void Widen(RectYExtent& e, float low, float high) {
    if (e.first > e.second) {
      e = {low, high};
    } else {
      e.first = std::min(e.first, low);
      e.second = std::max(e.second, high);
    }
  }
  RectYExtent SpanOf(Curve& curve, int span) {
    RectYExtent& e = (*curve.spans)[static_cast<std::size_t>(span)];
    if (!std::isnan(e.first)) return e;
    e = {1.0f, 0.0f};
    const int end = std::min((curve.n + kRectRun - 1) / kRectRun, (span + 1) * kRectSpan);
    for (int run = span * kRectSpan; run < end; ++run) {
      const RectYExtent r = ExtentOf(curve, run);
      if (r.first <= r.second) Widen(e, r.first, r.second);
    }
    return e;
  }
  RectYExtent ExtentOf(Curve& curve, int run) {
    RectYExtent& e = (*curve.extents)[static_cast<std::size_t>(run)];
    if (!std::isnan(e.first)) return e;
    e = {1.0f, 0.0f};
    const int end = std::min(curve.n, (run + 1) * kRectRun);
    for (int p = run * kRectRun; p < end; ++p) {
      const float y = curve.y[p];
      if (y == empty_ || !std::isfinite(y) || (xLog_ && curve.x[p] <= 0.0)) continue;
      Widen(e, y, y);
    }
    return e;
  }

  const RectPlotBounds area_;
  const float empty_;
  const bool xLog_;
  std::vector<Curve> curves_;
  std::unordered_map<Query, std::optional<Found>, QueryHash> answers_;
};

// A label's text's box, and where its text is drawn from: its point, or
// for a label moved inward from a side, its point moved with it.
struct RectLabelPlace {
  QRectF box;
  QPointF origin;
};

// A point label's place and the rule that refuses it. Its text's box stands
// centred above its point with its foot 3 pixels above it; where that box
// would reach past the plot area's left or right side, it is moved inward
// until it is whole, its edge on the side it crossed: a label at the sweep's
// first or last point then starts or ends at its point, and every moved
// label still stands over its point, since only a point inside the area's
// sides shows a label (RectFootInside).
// A place is free where the box lies wholly inside the plot area (not above
// its top or below its bottom, nor wider than the area), where, grown by
// the gap (a space of the label font) on every side, it meets no box taken
// (the chart's own texts, reserved first, and the labels placed before it),
// and where no drawn point of another curve lies nearer the box than its
// own point, so that the value reads as its own curve's (RectDrawnPoints).
// Place takes the box where it is free.
// A label of a sweep's first or last point, where that place is refused
// and the point lies inside the plot area, tries more (PlaceAside), so that
// the start and stop values show beside a curve whose neighbours or the
// chart's own texts crowd the place above: its box centred below the
// point, its top 3 pixels under it, moved inward as above; then beside the
// point, centred on it across, starting 3 pixels right of it; then ending
// 3 pixels left of it; then, for k = 0 and 1 lines (a line the text's
// height and the gap), above the point with its foot 3 pixels and k lines
// above it, starting at the point across, then ending there; then below
// it, its top 3 pixels and k lines under it, starting there, then ending
// there. The first of these that is free is the label's; where none is,
// the label is left out.
//
// The shortcuts, each exact. A place is tried first against the box that
// refused the last one, then against the boxes its middle and corners lie
// in: one overlap test each; the refusing box's edges are worked out once,
// as it refuses long runs, and RefusedRun walks such a run in one loop. On a long sweep most points lie under the labels
// placed just before them: a sliver round a point's foot, up the middle of
// its label from below its foot to above the height of the lowest text
// measured so far, but never above a line, lies inside the label's text
// grown by the gap whatever the text (every text is a pixel wide or more
// and a line high; a text of two lines measured first says nothing of the
// next one's), so a point whose sliver is taken is refused before its text
// is made and measured. A box moved inward from a side covers its centred
// place's side away from it and ends at the side it crossed, so the sliver
// stops within the gap beyond either side.
// Likewise the point of another curve that refused the last place: where it
// lies nearer than 3 pixels (less a hair) to the middle of the place over a
// point, the least width across, from 3 pixels above the point up the
// height of the lowest text, which every box over the point holds (moved
// inward, as far as it lies inside the plot area), it is nearer any such
// box than the point itself, 3 pixels below the box; so a run of a curve's
// points passing by another curve is refused before a text is made.
class RectLabelPlaces {
 public:
  RectLabelPlaces(const QFontMetrics& fm, const RectPlotBounds& area, const QRect& bounds,
                  const std::vector<QRectF>& reserved, RectDrawnPoints& drawn)
      : gap_(fm.horizontalAdvance(QLatin1Char(' '))), line_(fm.height()), reach_(gap_ >= 0.5 ? gap_ - 0.25 : 0.0),
        area_(area), sliverFloor_(area.left - reach_), sliverCeiling_(area.right + reach_),
        taken_(fm.height() * 2.0, bounds), touches_(bounds), drawn_(drawn) {
    for (const QRectF& box : reserved) {
      taken_.Reserve(box);
      Mark(box);
    }
  }
  // The curve of the next points' labels (the first of the very same
  // points), and the width every text of them has at least (0 where none is known): centred on its point as
  // every box is, the sliver grows to it.
  void SetCurve(std::size_t curve, int least) {
    curve_ = curve;
    middleTried_ = -std::numeric_limits<double>::infinity();
    innerOffset_ = qRound(-least / 2.0);
    innerWidth_ = least;
    sliverOffset_ = qRound(-least / 2.0) - reach_;
    sliverWidth_ = std::max(0.25, least + 2.0 * reach_);
    // Moved inward, a box fits across the plot area wherever it is no wider.
    leastTooWide_ = least > area_.right - area_.left + kHair;
  }
  // How many of `feet`, from the first, the box or the other curve's point
  // that refused the last place refuses too, as Place would: a long sweep's
  // points lie in long runs under the label just placed, or beside another
  // curve, each tested here in a few sums.
  std::size_t RefusedRun(std::span<const RectLabelFoot> feet) {
    const bool byPoint = NearOther();
    if (refuser_.none && !byPoint) return 0;
    KeepBand();
    const double offset = sliverOffset_, width = sliverWidth_, floor = sliverFloor_, ceiling = sliverCeiling_;
    const double rise = sliverRise_, height = sliverHeight_;
    const BoxEdges r = refuser_;
    const auto byBox = [&](const QPointF& at) {
      const double centredLeft = at.x() + offset;
      const double sliverLeft = std::max(centredLeft, floor);
      const double sliverRight = std::min(centredLeft + width, ceiling);
      const double sliverTop = at.y() - rise, sliverBottom = sliverTop + height;
      return sliverLeft != sliverRight && sliverTop != sliverBottom && !(r.left >= sliverRight || sliverLeft >= r.right) &&
             !(r.top >= sliverBottom || sliverTop >= r.bottom);
    };
    const auto byNear = [&](const QPointF& at) { return byPoint && NearRefuses(at); };
    // Either refuses; the one that refused the last point is asked first,
    // as a run beside another curve or under a label goes on refused by it.
    bool nearFirst = nearFirst_;
    std::size_t i = 0;
    for (; i < feet.size(); ++i) {
      const QPointF& at = feet[i].at;
      if (nearFirst ? byNear(at) : byBox(at)) continue;
      if (!(nearFirst ? byBox(at) : byNear(at))) break;
      nearFirst = !nearFirst;
    }
    nearFirst_ = nearFirst;
    return i;
  }
  // The height of the lowest text measured so far, 0 before the first: it
  // only falls, so one that is the same as before has stayed so since.
  int Lowest() const { return lowest_; }
  // The place of the label placed for the point at `at`; none where the
  // rule refuses it. `shape()` gives its text's box from its point, or
  // nullptr for a point without a text.
  template <class Shape>
  std::optional<RectLabelPlace> Place(const QPointF& at, const Shape& shape) {
    KeepBand();
    // Each edge a sum or two from the point: the quarter pixel the sliver
    // keeps inside the text's grown box leaves room for their rounding.
    const double centredLeft = at.x() + sliverOffset_;
    const double sliverLeft = std::max(centredLeft, sliverFloor_);
    const double sliverRight = std::min(centredLeft + sliverWidth_, sliverCeiling_);
    const double sliverTop = at.y() - sliverRise_, sliverBottom = sliverTop + sliverHeight_;
    // The box that refused the last place, tested here as Overlap would:
    // the sliver is never of negative size.
    if (!refuser_.none && sliverLeft != sliverRight && sliverTop != sliverBottom &&
        !(refuser_.left >= sliverRight || sliverLeft >= refuser_.right) &&
        !(refuser_.top >= sliverBottom || sliverTop >= refuser_.bottom))
      return std::nullopt;
    if (NearOther() && NearRefuses(at)) return std::nullopt;
    // Beside another curve the place is most likely refused by the point
    // that refused the last one: tried first where there is one.
    const QRect* text = nullptr;
    if (NearOther()) {
      if (!(text = Measured(shape))) return std::nullopt;
      const QRectF box = Inward(QRectF(*text).translated(at));
      if (RectBoxDistance2(box, *near_) < RectBoxDistance2(box, at)) {
        // A point the walk has left behind the middle refuses only a few
        // places more: one near the middle, found at most once a pixel,
        // refuses the next ones before their texts are made.
        if (near_->x() < at.x() + innerOffset_ && !(at.x() - middleTried_ < 1.0)) SeekMiddle(at);
        return std::nullopt;
      }
    }
    const QRectF sliver(sliverLeft, sliverTop, sliverRight - sliverLeft, sliverHeight_);
    if (RefusedNearby(sliver) || taken_.SliverTaken(sliver)) return std::nullopt;
    // A text is as high as the lowest measured so far or higher, and as
    // wide as the least width or wider: where a box of that height would
    // reach past the plot area's top by more than a hair, or one of that
    // width is wider than the area, every box is, and no text need be made.
    if (lowest_ > 0 && at.y() - (lowest_ + kLabelPadBelow) < area_.top - kHair) return std::nullopt;
    if (leastTooWide_) return std::nullopt;
    if (!text && !(text = Measured(shape))) return std::nullopt;
    const QRectF centred = QRectF(*text).translated(at);
    const QRectF box = Inward(centred);
    if (!Free(box, at, true)) return std::nullopt;
    Take(box);
    // Drawn from its point, moved with the box where the box moved inward.
    QPointF origin = at;
    if (box.left() != centred.left()) origin.setX(box.left() - text->left());
    return RectLabelPlace{box, origin};
  }
  // The place of an end's label that Place refused, below, beside or a
  // line above or below its point; none where each is refused. Tried only
  // for a sweep's ends, a few labels a picture, so without shortcuts.
  template <class Shape>
  std::optional<RectLabelPlace> PlaceAside(const QPointF& at, const Shape& shape) {
    if (!(at.y() >= area_.top && at.y() <= area_.bottom)) return std::nullopt;
    const QRect* text = Measured(shape);
    if (!text) return std::nullopt;
    const QRectF above = QRectF(*text).translated(at);
    QRectF below = above;
    below.moveTop(at.y() + kLabelPadBelow);
    const double besideTop = at.y() - above.height() / 2.0;
    const double w = above.width(), h = above.height();
    std::vector<QRectF> boxes = {Inward(below), QRectF(at.x() + kLabelPadBelow, besideTop, w, h),
                                 QRectF(at.x() - kLabelPadBelow - w, besideTop, w, h)};
    // Then a line further up or down at each step, the label starting at
    // its point or ending there, as a column of labels at the plot's side
    // reads.
    for (int k = 0; k < kEndSteps; ++k) {
      const double rise = k * (h + gap_);
      for (const double top : {at.y() - kLabelPadBelow - h - rise, at.y() + kLabelPadBelow + rise}) {
        boxes.push_back(QRectF(at.x(), top, w, h));
        boxes.push_back(QRectF(at.x() - w, top, w, h));
      }
    }
    for (const QRectF& box : boxes) {
      if (!Free(box, at, false)) continue;
      Take(box);
      return RectLabelPlace{box, box.topLeft() - QPointF(text->topLeft())};
    }
    return std::nullopt;
  }

 private:
  // The text's box from its point, with the lowest text's height kept.
  template <class Shape>
  const QRect* Measured(const Shape& shape) {
    const QRect* text = shape();
    if (text) lowest_ = std::min(lowest_ == 0 ? text->height() : std::min(lowest_, text->height()), line_);
    return text;
  }
  // A box that would reach past the plot area's left or right side moved
  // inward until its edge lies on that side.
  QRectF Inward(QRectF box) const {
    if (box.left() < area_.left)
      box.moveLeft(area_.left);
    else if (box.right() > area_.right)
      box.moveRight(area_.right);
    return box;
  }
  // Whether `box` is free for the label of the point at `at`: drawn whole
  // inside the plot area, a gap from every box taken, and no other curve's
  // drawn point nearer it than `at`. `over`: the box is the place over the
  // point (Place's).
  bool Free(const QRectF& box, const QPointF& at, bool over) {
    if (!(box.left() >= area_.left && box.right() <= area_.right && box.top() >= area_.top &&
          box.bottom() <= area_.bottom))
      return false;
    // The point that refused the last place first: along a curve that
    // passes by another it refuses long runs of places.
    const double own = RectBoxDistance2(box, at);
    if (NearOther() && RectBoxDistance2(box, *near_) < own) return false;
    const QRectF grown = box.adjusted(-gap_, -gap_, gap_, gap_);
    if (RefusedNearby(grown) || !taken_.Clear(grown)) return false;
    if (std::optional<RectDrawnPoints::Found> q = drawn_.Nearer(curve_, box, own)) {
      // Kept for the next points, which the quick test refuses where the
      // point lies near the middle of their places over them: a point so
      // near this one's middle serves the most of them.
      near_ = q->at;
      nearOf_ = q->curve;
      if (over && !NearRefuses(at)) SeekMiddle(at);
      return false;
    }
    return true;
  }
  // Whether a drawn point of another curve refused a place last.
  bool NearOther() const { return near_ && nearOf_ != curve_; }
  // The edges of the middle of every place over the point at `at` (see the
  // class's note).
  struct MiddleEdges {
    double left, right, head, foot;
  };
  MiddleEdges MiddleOf(const QPointF& at) const {
    const double foot = at.y() - kLabelPadBelow;
    return {std::max(at.x() + innerOffset_, area_.left), std::min(at.x() + innerOffset_ + innerWidth_, area_.right),
            foot - band_, foot};
  }
  // Looks for another curve's point near the middle of the places over the
  // point at `at`, and keeps it where there is one.
  void SeekMiddle(const QPointF& at) {
    middleTried_ = at.x();
    const MiddleEdges m = MiddleOf(at);
    const QRectF middle(m.left, m.head, m.right - m.left, m.foot - m.head);
    if (const std::optional<RectDrawnPoints::Found> q = drawn_.Nearer(curve_, middle, kNearReach * kNearReach)) {
      near_ = q->at;
      nearOf_ = q->curve;
    }
  }
  // Whether the point that refused a place lies nearer every box over the
  // point at `at` than `at` itself (see the class's note).
  bool NearRefuses(const QPointF& at) const {
    const MiddleEdges m = MiddleOf(at);
    return RectBoxDistance2(m.left, m.head, m.right, m.foot, *near_) < kNearReach * kNearReach;
  }
  // The sliver's band above the foot for the lowest text measured so far.
  void KeepBand() {
    if (bandOf_ == lowest_) return;
    bandOf_ = lowest_;
    band_ = lowest_ > 1 ? lowest_ - 0.5 : 0.25;
    sliverHeight_ = band_ + 2.0 * gap_;
    sliverRise_ = kLabelPadBelow + 0.25 + band_ + gap_;
  }
  void Take(const QRectF& box) {
    taken_.Take(box);
    Mark(box);
    // The label just placed refuses the next points of its curve.
    refuser_ = BoxEdges(box);
  }
  void Mark(const QRectF& box) {
    touches_.Mark(box, static_cast<std::int32_t>(boxes_.size()));
    boxes_.push_back(box);
  }
  bool RefusedNearby(const QRectF& place) {
    if (refuser_.Meets(place)) return true;
    const QPointF probes[] = {place.center(), place.topLeft(), place.topRight(), place.bottomLeft(),
                              place.bottomRight()};
    for (const QPointF& at : probes) {
      const std::int32_t i = touches_.At(at.x(), at.y());
      if (i >= 0 && Overlap(boxes_[static_cast<std::size_t>(i)], place)) {
        refuser_ = BoxEdges(boxes_[static_cast<std::size_t>(i)]);
        return true;
      }
    }
    return false;
  }

  static constexpr double kHair = 1e-6;
  // How near the middle of the places over a point another curve's point
  // refuses them all: 3 pixels, less what keeps clear of the boxes' rounding.
  static constexpr double kNearReach = kLabelPadBelow - 0.01;
  // The room kept round every label's text: a space, as between two words.
  const double gap_;
  const int line_;
  // How far the sliver reaches either side of the least width.
  const double reach_;
  const RectPlotBounds area_;
  // The sliver's reach beyond the plot area's sides, the gap less a hair.
  const double sliverFloor_, sliverCeiling_;
  PlacedLabels taken_;
  // Every box taken so far, reserved or placed, and where each lies.
  std::vector<QRectF> boxes_;
  RectLabelTouches touches_;
  BoxEdges refuser_;
  // The height of the lowest text measured so far (0 before the first),
  // and the sliver's band above the foot for it.
  int lowest_ = 0;
  int bandOf_ = -1;
  double band_ = 0.0, sliverHeight_ = 0.0, sliverRise_ = 0.0;
  // The sliver's left edge from the point, and its width.
  double sliverOffset_ = -reach_, sliverWidth_ = 0.25;
  // The left edge from the point and the width of the middle of a box over
  // it that every text covers.
  double innerOffset_ = 0.0, innerWidth_ = 0.0;
  bool leastTooWide_ = false;
  RectDrawnPoints& drawn_;
  // The curve of the labels placed now, and the drawn point of another
  // curve that refused a place last, with its curve.
  std::size_t curve_ = 0;
  std::optional<QPointF> near_;
  std::size_t nearOf_ = 0;
  // Whether the other curve's point, not the box, refused the run's last point.
  bool nearFirst_ = false;
  // Where a point near the middle was last looked for.
  double middleTried_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

// A curve of the chart. The curves of one chart are painted together, at
// the first one's turn, in bands of columns on every core (their line and
// point pixels each worked on a core of its own first): a sweep of tens of
// thousands of points in dozens of curves keeps one core busy longer than a
// user waits for a zoom. Every pixel sees the same strokes in the same
// order, so the picture is the one the curves paint one by one; where that
// cannot hold (a vector copy, one core, a curve with a fill or a
// selection) each curve paints itself as any graph does.
class RectCurveGraph : public QCPGraph {
 public:
  using Batch = std::vector<QPointer<RectCurveGraph>>;
  RectCurveGraph(QCPAxis* keyAxis, QCPAxis* valueAxis, std::shared_ptr<Batch> batch)
      : QCPGraph(keyAxis, valueAxis), batch_(std::move(batch)) {
    batch_->push_back(this);
  }

 protected:
  void draw(QCPPainter* painter) override;

 private:
  // What one curve paints, worked before the bands.
  struct Strokes {
    RectCurveGraph* graph = nullptr;
    QVector<QPointF> lines, scatters;
    // A wide dashed line's outline, as Qt strokes it on the whole picture
    // (not by each band against its own device's edges), one for each run
    // between gaps.
    std::optional<std::vector<DashedOutline>> dashed;
    // Whether one of them reaches so far beyond the picture that it is
    // filled on the whole picture.
    bool dashedNeedsWhole = false;
  };
  // Whether this painter paints the chart's curves together.
  bool Together(QCPPainter* painter) const;
  // Whether this curve is painted as Strokes hold it.
  bool Plain() const;
  // The points of all the chart's curves.
  std::size_t BatchPoints() const;
  void DrawTogether(QCPPainter* painter);
  Strokes StrokesOf(const QRectF& picture);
  void Paint(QCPPainter& painter, const Strokes& strokes, BandPainters& band);

  std::shared_ptr<Batch> batch_;
};

bool RectCurveGraph::Plain() const {
  return selection().isEmpty() && (brush().style() == Qt::NoBrush || brush().color().alpha() == 0) &&
         !channelFillGraph() && (lineStyle() == lsLine || lineStyle() == lsNone);
}

std::size_t RectCurveGraph::BatchPoints() const {
  std::size_t points = 0;
  for (const QPointer<RectCurveGraph>& g : *batch_)
    if (g) points += static_cast<std::size_t>(g->dataCount());
  return points;
}

bool RectCurveGraph::Together(QCPPainter* painter) const {
  if (!painter || painter->modes().testFlag(QCPPainter::pmVectorized)) return false;
  QPaintDevice* device = painter->device();
  if (!device || (device->devType() != QInternal::Pixmap && device->devType() != QInternal::Image)) return false;
  if (!painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster) return false;
  // The curves together take the place of their run of the layer's
  // children: nothing else may lie between them.
  if (!layer() || batch_->empty() || !batch_->front()) return false;
  if (BandCount(static_cast<int>(device->width() * device->devicePixelRatioF()), BatchPoints()) < 2) return false;
  const QList<QCPLayerable*>& children = layer()->children();
  const qsizetype first = children.indexOf(batch_->front().data());
  if (first < 0 || first + static_cast<qsizetype>(batch_->size()) > children.size()) return false;
  for (std::size_t i = 0; i < batch_->size(); ++i) {
    const QPointer<RectCurveGraph>& g = (*batch_)[i];
    if (!g || children[first + static_cast<qsizetype>(i)] != g.data() || !g->Plain()) return false;
  }
  return true;
}

void RectCurveGraph::draw(QCPPainter* painter) {
  if (!Together(painter)) {
    QCPGraph::draw(painter);
    return;
  }
  // The first curve the layer paints paints them all.
  for (const QPointer<RectCurveGraph>& g : *batch_) {
    if (!g->realVisibility()) continue;
    if (g.data() == this) DrawTogether(painter);
    return;
  }
}

RectCurveGraph::Strokes RectCurveGraph::StrokesOf(const QRectF& picture) {
  Strokes s;
  s.graph = this;
  if (mKeyAxis.isNull() || mValueAxis.isNull() || mKeyAxis->range().size() <= 0 || mDataContainer->isEmpty())
    return s;
  if (mLineStyle == lsNone && mScatterStyle.isNone()) return s;
  // The one segment of a curve without a selection, as a graph takes it.
  const QCPDataRange all(0, dataCount());
  if (mLineStyle != lsNone) {
    getLines(&s.lines, all.adjusted(-1, 1));
    // A pen's dash pattern is worked out of its style at its first use and
    // kept in the pen: asked for here, the bands only read it.
    (void)mPen.dashPattern();
    if (mPen.style() != Qt::SolidLine && mPen.style() != Qt::NoPen && !IsHairline(mPen, 1.0)) {
      // Each run between gaps is a polyline of its own, as a graph draws it.
      s.dashed.emplace();
      const auto run = [&](qsizetype from, qsizetype to) {
        if (to - from >= 2) s.dashed->emplace_back(mPen, s.lines.constData() + from, to - from, picture);
      };
      qsizetype start = 0;
      for (qsizetype k = 0; k < s.lines.size(); ++k) {
        const QPointF& p = s.lines[k];
        if (std::isnan(p.x()) || std::isnan(p.y()) || std::isinf(p.y())) {
          run(start, k);
          start = k + 1;
        }
      }
      run(start, s.lines.size());
      for (const DashedOutline& outline : *s.dashed) s.dashedNeedsWhole = s.dashedNeedsWhole || outline.NeedsWholePicture();
    }
  }
  if (!mScatterStyle.isNone()) getScatters(&s.scatters, all);
  return s;
}

void RectCurveGraph::Paint(QCPPainter& painter, const Strokes& s, BandPainters& band) {
  // As a layer paints a child: its clip, its antialiasing, then the graph.
  painter.save();
  painter.setClipRect(clipRect().translated(0, -1), Qt::IntersectClip);
  applyDefaultAntialiasingHint(&painter);
  if (!s.lines.isEmpty() && mLineStyle != lsNone) {
    painter.setPen(mPen);
    painter.setBrush(Qt::NoBrush);
    if (s.dashed) {
      if (mPen.color().alpha() != 0) {
        applyDefaultAntialiasingHint(&painter);
        for (const DashedOutline& outline : *s.dashed) outline.Fill(painter, band.Band(), mPen.brush());
      }
    } else if (mPen.style() == Qt::SolidLine) {
      // Of a solid line the band draws only what can reach its columns: its
      // pen (3 pixels at most) and the half-pixel shift of antialiasing are
      // well within the margin.
      const QRectF reach = band.Band().intersected(QRectF(clipRect().translated(0, -1))).adjusted(-9, -9, 9, 9);
      drawLinePlot(&painter, CutOutside(s.lines, reach));
    } else {
      drawLinePlot(&painter, s.lines);
    }
  }
  painter.restore();
}

void RectCurveGraph::DrawTogether(QCPPainter* painter) {
  QPaintDevice* device = painter->device();
  const QRectF picture(0.0, 0.0, device->width() / device->devicePixelRatioF(),
                       device->height() / device->devicePixelRatioF());
  std::vector<Strokes> strokes(batch_->size());
  ForEachInParallel(strokes.size(), PointsOfWork{BatchPoints()}, [&](std::size_t i) {
    RectCurveGraph* g = (*batch_)[i].data();
    if (g->realVisibility()) strokes[i] = g->StrokesOf(picture);
  });
  QImage frame = device->devType() == QInternal::Pixmap ? static_cast<QPixmap*>(device)->toImage()
                                                        : static_cast<QImage*>(device)->copy();
  if (frame.isNull()) return;
  // What the curves may paint: the bands split its columns alone.
  QRect area;
  for (const Strokes& s : strokes)
    if (s.graph) area = area.united(s.graph->clipRect().translated(0, -1));
  // Each band paints every curve in order: the line on the painter its pen
  // needs, then the points.
  PaintInBands(
      frame, BatchPoints(), [painter](QPainter& p) { p.setRenderHints(painter->renderHints() & ~QPainter::Antialiasing); },
      [&](BandPainters& band) {
        for (const Strokes& s : strokes) {
          if (!s.graph) continue;
          RectCurveGraph* g = s.graph;
          if (!s.lines.isEmpty() && g->mLineStyle != lsNone)
            g->Paint(static_cast<QCPPainter&>(s.dashed ? (s.dashedNeedsWhole ? band.Whole() : band.Own()) : band.For(g->mPen)), s,
                     band);
          if (!s.scatters.isEmpty()) {
            QCPPainter& p = static_cast<QCPPainter&>(band.Whole());
            p.save();
            p.setClipRect(g->clipRect().translated(0, -1), Qt::IntersectClip);
            g->applyDefaultAntialiasingHint(&p);
            g->drawScatterPlot(&p, s.scatters, g->mScatterStyle);
            p.restore();
          }
        }
      },
      32, [] { return std::shared_ptr<QPainter>(std::make_shared<QCPPainter>()); }, {}, QRectF(area));
  // The bands' picture back in place, pixel for pixel.
  painter->save();
  painter->setWorldTransform(QTransform());
  painter->setClipRect(area);
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->drawImage(QPointF(0.0, 0.0), frame);
  painter->restore();
}

// Every point label of the graph as one item of the chart, in the subset's
// colour, as a text item of the chart would draw it. A label stands centred
// 3 pixels above its point, or, where the plot's left or right side would
// cut it, moved inward until it is whole (RectLabelPlaces), so that the
// sweep's first and last values, often the ones a user reads first, show
// where there is room for them. Labels are placed in order, those of the
// sweep's ends first (each subset's first and last points with a value,
// subset by subset), then the others subset by subset, point by point: one
// is left out where its text, grown by a space of the label font on every
// side, would meet a label placed before it or one of the chart's own texts
// (the notes, the line annotations' texts, a legend), so that no two labels
// run together into one number and none hides a note; where its text's
// box still does not lie wholly inside the plot area, since a label the
// plot's edge cuts reads as another number ("21.4" as ".4"); and where a
// point of another curve lies nearer it than its own, since it would read
// as that curve's value. The item keeps the data of the Draw that made it (shared, not
// copied, while the graph keeps it too), as the curves do, and makes each
// point's text once for that data, however often the view changes. The
// labels are placed when the view they are drawn in differs from the last
// one (axis ranges, plot area, device), so a replot of the same view only
// draws them.
class RectGraph::LabelsItem : public QCPAbstractItem {
 public:
  LabelsItem(QCustomPlot* plot, RectGraph& graph)
      : QCPAbstractItem(plot), graph_(graph), subsets_(graph.subsets_), noData_(graph.noData_), xLog_(graph.xLog_),
        measured_(graph.labelsMeasured_) {
    setClipToAxisRect(true);
    setClipAxisRect(plot->axisRect());
    setSelectable(false);
    textOf_.resize(subsets_.size());
    stepTexts_.resize(subsets_.size());
    walks_.assign(subsets_.size(), {-1, 0});
    extents_.resize(subsets_.size());
    spans_.resize(subsets_.size());
    ends_.resize(subsets_.size());
    for (std::size_t s = 0; s < subsets_.size(); ++s) ends_[s] = EndsOf(subsets_[s]);
    // The curves of one sweep share their X values: their pixels are found
    // once a placing, for the first subset that has them.
    xFrom_.resize(subsets_.size());
    for (std::size_t s = 0; s < subsets_.size(); ++s) {
      xFrom_[s] = s;
      const QVector<double>& x = subsets_[s].x;
      for (std::size_t r = 0; r < s; ++r) {
        const QVector<double>& other = subsets_[r].x;
        if (xFrom_[r] == r && other.size() == x.size() &&
            (other.constData() == x.constData() ||
             std::memcmp(other.constData(), x.constData(), sizeof(double) * static_cast<std::size_t>(x.size())) == 0)) {
          xFrom_[s] = r;
          break;
        }
      }
    }
    // A subset of the same points as an earlier one, against the same axis,
    // is that curve drawn again: a label of either reads as the value of
    // both, and the one point each shows at a place does not refuse the
    // other's label there.
    sameAs_.resize(subsets_.size());
    for (std::size_t s = 0; s < subsets_.size(); ++s) {
      sameAs_[s] = s;
      const Subset& sub = subsets_[s];
      for (std::size_t r = 0; r < s; ++r) {
        const Subset& other = subsets_[r];
        if (sameAs_[r] == r && xFrom_[r] == xFrom_[s] && other.right == sub.right &&
            (other.y.constData() == sub.y.constData() ||
             std::memcmp(other.y.constData(), sub.y.constData(), sizeof(float) * static_cast<std::size_t>(sub.y.size())) ==
                 0)) {
          sameAs_[s] = r;
          break;
        }
      }
    }
  }

  double selectTest(const QPointF&, bool, QVariant*) const override { return -1.0; }
  const std::vector<PlacedLabel>& Placed() const {
    static const std::vector<PlacedLabel> kNone;
    return current_ ? current_->placed : kNone;
  }

 protected:
  void draw(QCPPainter* painter) override;

 private:
  // Everything a placing reads besides the item's own data: the view, the
  // device, the label font and the chart's own texts.
  struct View {
    QCPRange x, y, y2;
    QRect viewport, plotArea, clip;
    QTransform transform;
    int dpiX = 0, dpiY = 0;
    QFont font;
    std::vector<QRectF> reserved;
    // The same chart size, device and font: a view of other axis ranges
    // may have a plot area of its own still, as its tick texts take more
    // or less room.
    bool SameFrame(const View& o) const {
      return viewport == o.viewport && transform == o.transform && dpiX == o.dpiX && dpiY == o.dpiY &&
             font == o.font;
    }
    bool operator==(const View& o) const {
      return x == o.x && y == o.y && y2 == o.y2 && plotArea == o.plotArea && clip == o.clip && SameFrame(o) &&
             reserved == o.reserved;
    }
  };
  // The labels as placed for one view.
  struct Placing {
    View view;
    std::vector<PlacedLabel> placed;
    std::vector<QRect> shapes;  // each placed text's box from its origin
    std::vector<QPointF> origins;  // where each placed text is drawn from
  };
  static constexpr int kAlign = Qt::TextDontClip | Qt::AlignTop | Qt::AlignHCenter;
  static constexpr std::int32_t kNotMade = -1;
  static constexpr std::int32_t kNoText = -2;
  static constexpr int kLongestStride = 64;

  // The labels placed for the view the painter paints: the ordered walk,
  // subset by subset, point by point, of the points FindFeet leaves, each
  // taken or refused by RectLabelPlaces.
  void Place(QCPPainter* painter, const std::vector<QRectF>& reserved, Placing& placing);
  // Each labelled subset's X values in pixels, for the first subset of each
  // set of X values the subsets share, each set on a core of its own; also
  // of each subset with a value, whose points a label may stand nearer.
  // rising[set] tells whether a set's pixels never fall from point to point.
  std::vector<std::vector<double>> XPixels(std::vector<char>& rising) const;
  // The sweep's start and stop values, often the ones a user reads first,
  // come before every other label: each labelled subset's first and last
  // points with a value, subset by subset, where they may show a label,
  // above the point or, where that is refused, beside it (PlaceAside).
  void PlaceEnds(RectLabelPlaces& places, std::span<const std::size_t> labelled, std::span<const int> least,
                 const std::vector<std::vector<double>>& xPixels, const RectPlotBounds& area, const QFontMetrics& fm,
                 Placing& placing);
  // The text's box from point p of subset s, made and measured only when a
  // place asks for it (a quick refusal asks for none); t is set where it is.
  auto ShapeFor(std::size_t s, int p, std::int32_t& t, const QFontMetrics& fm) {
    return [this, s, p, &t, &fm]() -> const QRect* {
      t = TextOf(s, p);
      return t < 0 ? nullptr : &ShapeOf(t, fm);
    };
  }
  void Keep(Placing& placing, std::size_t s, const RectLabelFoot& foot, std::int32_t t,
            const RectLabelPlace& at) const;
  // Every subset's points with a value as RectDrawnPoints finds them.
  RectDrawnPoints DrawnPoints(const std::vector<std::vector<double>>& xPixels, const std::vector<char>& rising,
                              const RectPlotBounds& area);
  // The points of `subsets` that may show a label, in pixels, each subset
  // on a core of its own into feet[i] (in the order of `subsets`): not an
  // empty point, not one off a log axis, and one where a box round it can
  // lie inside the plot area.
  void FindFeet(const std::vector<std::vector<double>>& xPixels, const RectPlotBounds& area,
                std::span<const std::size_t> subsets, std::vector<std::vector<RectLabelFoot>>& feet) const;
  // A subset's first and last points with a value (not empty, not off a
  // log axis), the same one for a single such point; -1 for none.
  std::pair<int, int> EndsOf(const Subset& sub) const;
  // The texts' boxes measured before stay while the label font is the
  // same by value and measures the same (a painter's font is made anew at
  // every paint; its measures tell a change of resolution); otherwise they
  // are measured again.
  void KeepShapesFor(const QFont& font, const QFontMetrics& fm);
  // The placing of the view now shown is current_: the one kept for it
  // when the user went back to it, or a new one. What stays kept are the
  // placings of the views the zoom stack goes back to, at the frame now
  // shown.
  void TakePlacing(QCPPainter* painter, View view);
  // The index of point p's text in texts_, made at its first use.
  std::int32_t TextOf(std::size_t s, int p);
  // A step format's texts are made one by one along a curve where its Ys
  // leave those made before, as they do along most of it: each point a
  // text. Where point p made one soon after the last that did, the text of
  // a point further on is made too, the stride doubling while they keep
  // coming (up to kLongestStride): every Y between the two that share a
  // text is then known without a text made, and a stride that overshoots
  // costs one text.
  void WalkAhead(std::size_t s, int p);
  // The index of a text in texts_, added at its first use; kNoText for none.
  std::int32_t Intern(const QString& label);
  // Where text t is drawn from its point, in the metrics of this placing.
  const QRect& ShapeOf(std::int32_t t, const QFontMetrics& fm);
  // A width every label box of a format with this least text has, or 0.
  static int LeastWidth(const QString& least, const QFontMetrics& fm);
  // The boxes of the chart's own texts inside the plot, which no label covers.
  std::vector<QRectF> ReservedTexts() const;

  RectGraph& graph_;
  const std::vector<Subset> subsets_;
  const double noData_;
  const bool xLog_;
  std::optional<Placing> current_;
  std::vector<Placing> kept_;
  // The first subset with the same X values as each.
  std::vector<std::size_t> xFrom_;
  // The first subset with the same points (X and Y) on the same axis as each.
  std::vector<std::size_t> sameAs_;
  // Each point's text, as an index into texts_, made once for the data.
  std::vector<std::vector<std::int32_t>> textOf_;
  // For each subset of a step format, the texts made so far by their Y.
  std::vector<std::map<float, std::int32_t>> stepTexts_;
  // For each subset, the last point whose text a step format made, and the
  // stride WalkAhead takes from it.
  std::vector<std::pair<int, int>> walks_;
  // Each subset's first and last points with a value (EndsOf).
  std::vector<std::pair<int, int>> ends_;
  // For each subset, its runs' and spans' extents of Y, made at their
  // first use.
  std::vector<std::vector<RectYExtent>> extents_, spans_;
  QStringList texts_;
  QHash<QString, std::int32_t> textIndex_;
  // Each text's box from its point, measured in shapeFont_.
  std::vector<std::optional<QRect>> shapes_;
  std::optional<std::pair<QFont, std::vector<int>>> shapeFont_;
  int& measured_;
};

std::int32_t RectGraph::LabelsItem::TextOf(std::size_t s, int p) {
  std::vector<std::int32_t>& of = textOf_[s];
  if (of.empty()) of.assign(static_cast<std::size_t>(subsets_[s].x.size()), kNotMade);
  std::int32_t& t = of[static_cast<std::size_t>(p)];
  if (t != kNotMade) return t;
  const Subset& sub = subsets_[s];
  if (!sub.labelSteps || (!sub.labels.isEmpty() && !sub.labels[p].isEmpty())) return t = Intern(sub.LabelAt(p));
  // A step format: the texts made for this subset so far, by their Y. A Y
  // met before, or lying between two Ys of one text, has that text.
  std::map<float, std::int32_t>& known = stepTexts_[s];
  const float y = sub.y[p];
  // Zero and minus zero are one key, but a format may tell them apart.
  if (y == 0.0f) return t = Intern(sub.LabelAt(p));
  const auto above = known.lower_bound(y);
  if (above != known.end()) {
    if (above->first == y) return t = above->second;
    if (above != known.begin() && std::prev(above)->second == above->second) return t = above->second;
  }
  t = Intern(sub.LabelAt(p));
  known.emplace_hint(above, y, t);
  WalkAhead(s, p);
  return t;
}

void RectGraph::LabelsItem::WalkAhead(std::size_t s, int p) {
  std::pair<int, int>& walk = walks_[s];  // the last point that made a text, the stride
  const bool soon = walk.first >= 0 && p > walk.first && p - walk.first <= walk.second + 2;
  walk = {p, soon ? std::min(std::max(1, 2 * walk.second), kLongestStride) : 0};
  const int q = p + walk.second;
  const Subset& sub = subsets_[s];
  if (walk.second == 0 || q >= sub.y.size()) return;
  std::int32_t& t = textOf_[s][static_cast<std::size_t>(q)];
  const float y = sub.y[q];
  if (t != kNotMade || (!sub.labels.isEmpty() && !sub.labels[q].isEmpty())) return;
  if (y == static_cast<float>(noData_) || !std::isfinite(y) || y == 0.0f) return;
  std::map<float, std::int32_t>& known = stepTexts_[s];
  const auto above = known.lower_bound(y);
  if (above != known.end() &&
      (above->first == y || (above != known.begin() && std::prev(above)->second == above->second))) {
    t = above->second;
    return;
  }
  t = Intern(sub.LabelAt(q));
  known.emplace_hint(above, y, t);
}

std::int32_t RectGraph::LabelsItem::Intern(const QString& label) {
  if (label.isEmpty()) return kNoText;
  auto found = textIndex_.constFind(label);
  if (found == textIndex_.cend()) {
    found = textIndex_.insert(label, static_cast<std::int32_t>(texts_.size()));
    texts_ << label;
    shapes_.emplace_back();
  }
  return *found;
}

const QRect& RectGraph::LabelsItem::ShapeOf(std::int32_t t, const QFontMetrics& fm) {
  std::optional<QRect>& shape = shapes_[static_cast<std::size_t>(t)];
  if (!shape) {
    ++measured_;
    QRect text = fm.boundingRect(0, 0, 0, 0, kAlign, texts_[t]);
    const QRect box = text.adjusted(0, 0, 0, kLabelPadBelow);
    text.moveTopLeft(QPointF(-box.width() / 2.0, -box.height()).toPoint());
    shape = text;
  }
  return *shape;
}

void RectGraph::LabelsItem::KeepShapesFor(const QFont& font, const QFontMetrics& fm) {
  std::vector<int> measures = {fm.ascent(), fm.descent(), fm.height(), fm.leading(), fm.averageCharWidth(),
                               fm.maxWidth(), fm.xHeight()};
  for (const char c : {'0', '1', '4', '7', '.', '-', ' '}) measures.push_back(fm.horizontalAdvance(QLatin1Char(c)));
  measures.push_back(fm.horizontalAdvance(QStringLiteral("11.4-7")));
  if (shapeFont_ && shapeFont_->first == font && shapeFont_->second == measures) return;
  for (std::optional<QRect>& shape : shapes_) shape.reset();
  shapeFont_.emplace(font, std::move(measures));
}

int RectGraph::LabelsItem::LeastWidth(const QString& least, const QFontMetrics& fm) {
  if (least.isEmpty()) return 0;
  // Each digit as the narrowest one; four fifths of the advance less a
  // pixel leave room for any kerning and the box's rounding.
  int narrowest = fm.horizontalAdvance(QLatin1Char('0'));
  for (char d = '1'; d <= '9'; ++d) narrowest = std::min(narrowest, fm.horizontalAdvance(QLatin1Char(d)));
  int width = 0;
  for (const QChar c : least) width += c.isDigit() ? narrowest : fm.horizontalAdvance(c);
  return std::max(0, static_cast<int>(std::floor(0.8 * width)) - 1);
}

std::vector<QRectF> RectGraph::LabelsItem::ReservedTexts() const {
  std::vector<QRectF> boxes;
  QCustomPlot* plot = parentPlot();
  for (int i = 0; i < plot->itemCount(); ++i) {
    const auto* text = qobject_cast<const QCPItemText*>(plot->item(i));
    if (!text || !text->visible() || text->text().isEmpty()) continue;
    boxes.push_back(QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition()).normalized());
  }
  if (plot->legend && plot->legend->visible()) boxes.push_back(QRectF(plot->legend->outerRect()));
  return boxes;
}

std::vector<std::vector<double>> RectGraph::LabelsItem::XPixels(std::vector<char>& rising) const {
  QCustomPlot* const plot = parentPlot();
  std::vector<std::vector<double>> xPixels(subsets_.size());
  rising.assign(subsets_.size(), 0);
  std::vector<std::size_t> xSets;
  for (std::size_t s = 0; s < subsets_.size(); ++s) {
    if ((subsets_[s].HasLabels() || ends_[s].first >= 0) &&
        std::find(xSets.begin(), xSets.end(), xFrom_[s]) == xSets.end())
      xSets.push_back(xFrom_[s]);
  }
  rafton::PointsOfWork amount{0};
  for (std::size_t set : xSets) amount.points += static_cast<std::size_t>(subsets_[set].x.size());
  rafton::ForEachInParallel(xSets.size(), amount, [&](std::size_t i) {
    const QVector<double>& x = subsets_[xSets[i]].x;
    std::vector<double>& xs = xPixels[xSets[i]];
    xs.resize(static_cast<std::size_t>(x.size()));
    // A pixel not a number leaves the set not rising (but alone).
    bool up = true;
    for (qsizetype p = 0; p < x.size(); ++p) {
      xs[static_cast<std::size_t>(p)] = plot->xAxis->coordToPixel(x[p]);
      if (p > 0) up = up && xs[static_cast<std::size_t>(p)] >= xs[static_cast<std::size_t>(p) - 1];
    }
    rising[xSets[i]] = up ? 1 : 0;
  });
  return xPixels;
}

void RectGraph::LabelsItem::FindFeet(const std::vector<std::vector<double>>& xPixels, const RectPlotBounds& area,
                                     std::span<const std::size_t> subsets,
                                     std::vector<std::vector<RectLabelFoot>>& feet) const {
  QCustomPlot* const plot = parentPlot();
  const float empty = static_cast<float>(noData_);
  rafton::PointsOfWork amount{0};
  for (std::size_t s : subsets) amount.points += static_cast<std::size_t>(subsets_[s].x.size());
  rafton::ForEachInParallel(subsets.size(), amount, [&](std::size_t i) {
    const Subset& sub = subsets_[subsets[i]];
    const double* const xs = xPixels[xFrom_[subsets[i]]].data();
    const RectYPixels yPixel(sub.right ? plot->yAxis2 : plot->yAxis);
    const float* const ys = sub.y.constData();
    const double* const xs0 = sub.x.constData();
    const int n = static_cast<int>(sub.x.size());
    // Written in place and cut to the feet found: a long sweep's points
    // each pass here, most of them feet.
    std::vector<RectLabelFoot>& found = feet[i];
    found.resize(static_cast<std::size_t>(n));
    RectLabelFoot* const out = found.data();
    std::size_t k = 0;
    // A Y that is not finite has a pixel that is not either, which
    // RectFootInside refuses.
    const auto walk = [&](auto offAxis) {
      for (int p = 0; p < n; ++p) {
        const float y = ys[p];
        if (y == empty || offAxis(p)) continue;
        const QPointF at(xs[p], yPixel(y));
        if (!RectFootInside(at, area)) continue;
        out[k++] = {at, p};
      }
    };
    if (xLog_)
      walk([&](int p) { return xs0[p] <= 0.0; });
    else
      walk([](int) { return false; });
    found.resize(k);
  });
}

void RectGraph::LabelsItem::Place(QCPPainter* painter, const std::vector<QRectF>& reserved, Placing& placing) {
  placing.placed.clear();
  placing.shapes.clear();
  placing.origins.clear();
  const QFontMetrics fm = painter->fontMetrics();
  KeepShapesFor(painter->font(), fm);
  const QRectF clip(clipRect());
  // The plot area as a box test sees it, before the chart's layout has
  // given the area its height too.
  const RectPlotBounds area{std::min(clip.left(), clip.right()), std::min(clip.top(), clip.bottom()),
                    std::max(clip.left(), clip.right()), std::max(clip.top(), clip.bottom())};
  // The pixels of the points come first, worked out on every core: for each
  // set of X values the subsets share, and then for a few subsets at a
  // time, each point's place and whether it is left out whatever was placed
  // before it (an empty point, one off a log axis, one where no box round
  // it can lie inside the plot area). The one ordered pass then takes the
  // points left, subset by subset, point by point, after the sweep's ends.
  std::vector<char> rising;
  const std::vector<std::vector<double>> xPixels = XPixels(rising);
  RectDrawnPoints drawn = DrawnPoints(xPixels, rising, area);
  RectLabelPlaces places(fm, area, clipRect().adjusted(-1, -1, 1, 1), reserved, drawn);
  std::vector<std::size_t> labelled;
  for (std::size_t s = 0; s < subsets_.size(); ++s)
    if (subsets_[s].HasLabels()) labelled.push_back(s);
  // Where every text of a subset's format holds its least text, its box is
  // at least that text's width. A point with a text of its own (given by
  // SetPointLabel) has no such width.
  std::vector<int> least(labelled.size());
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    const Subset& sub = subsets_[labelled[i]];
    least[i] = sub.labels.isEmpty() ? LeastWidth(sub.labelLeast, fm) : 0;
  }
  PlaceEnds(places, labelled, least, xPixels, area, fm, placing);
  // Subsets of the very same points on the same axis have the very same
  // feet: they are found once, for the first labelled one, and kept until
  // the last of them has been walked (a file loaded into several data sets
  // draws each of its curves that often).
  std::vector<std::size_t> ownerOf(labelled.size()), lastUse(labelled.size()), owners;
  std::vector<std::size_t> firstOfCurve(subsets_.size(), labelled.size());
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    std::size_t& first = firstOfCurve[sameAs_[labelled[i]]];
    if (first == labelled.size()) {
      first = i;
      owners.push_back(i);
    }
    ownerOf[i] = first;
    lastUse[first] = i;
  }
  const std::size_t batch = std::max<std::size_t>(1, rafton::ParallelWorkers());
  std::vector<std::vector<RectLabelFoot>> feet(labelled.size());
  // The runs of an owner's feet its walk refused without a text, with the
  // lowest text's height then: a run refused by a box taken or by another
  // curve's point near the middle of every place over its points, which
  // stay taken and drawn, is refused to a later subset of the same feet
  // and the same least width while that height stays.
  struct RefusedFeet {
    std::size_t from, to;
    int lowest;
  };
  std::vector<std::vector<RefusedFeet>> refusedOf(labelled.size());
  std::vector<std::size_t> batchSubsets;
  std::vector<std::vector<RectLabelFoot>> batchFeet;
  std::size_t nextOwner = 0;
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    const std::size_t owner = ownerOf[i];
    // The feet of the next few owners, on a core each.
    if (nextOwner < owners.size() && owners[nextOwner] == i) {
      const std::size_t count = std::min(batch, owners.size() - nextOwner);
      batchSubsets.clear();
      for (std::size_t k = 0; k < count; ++k) batchSubsets.push_back(labelled[owners[nextOwner + k]]);
      batchFeet.resize(count);
      FindFeet(xPixels, area, batchSubsets, batchFeet);
      for (std::size_t k = 0; k < count; ++k) feet[owners[nextOwner + k]] = std::move(batchFeet[k]);
      nextOwner += count;
    }
    const std::size_t s = labelled[i];
    places.SetCurve(sameAs_[s], least[i]);
    // The ends, placed first, are the first and last feet where they are
    // feet at all; they are the same points for every subset of one owner.
    std::span<const RectLabelFoot> rest(feet[owner]);
    if (!rest.empty() && rest.front().point == ends_[s].first) rest = rest.subspan(1);
    if (!rest.empty() && rest.back().point == ends_[s].second) rest = rest.first(rest.size() - 1);
    std::vector<RefusedFeet>& refused = refusedOf[owner];
    const bool skips = owner != i && least[owner] == least[i];
    std::size_t next = 0;  // the first of `refused` that may lie ahead
    for (std::size_t j = 0; j < rest.size();) {
      if (skips) {
        while (next < refused.size() && refused[next].to <= j) ++next;
        if (next < refused.size() && refused[next].from <= j && refused[next].lowest == places.Lowest()) {
          graph_.labelsPassedOver_ += static_cast<long long>(refused[next].to - j);
          j = refused[next].to;
          continue;
        }
      }
      const std::size_t run = places.RefusedRun(rest.subspan(j));
      if (owner == i && run > 0) refused.push_back({j, j + run, places.Lowest()});
      j += run;
      if (j >= rest.size()) break;
      const RectLabelFoot& foot = rest[j];
      std::int32_t t = kNoText;
      if (const std::optional<RectLabelPlace> at = places.Place(foot.at, ShapeFor(s, foot.point, t, fm)))
        Keep(placing, s, foot, t, *at);
      ++j;
    }
    if (lastUse[owner] == i) {
      std::vector<RectLabelFoot>().swap(feet[owner]);
      std::vector<RefusedFeet>().swap(refused);
    }
  }
}

void RectGraph::LabelsItem::PlaceEnds(RectLabelPlaces& places, std::span<const std::size_t> labelled,
                                      std::span<const int> least, const std::vector<std::vector<double>>& xPixels,
                                      const RectPlotBounds& area, const QFontMetrics& fm, Placing& placing) {
  QCustomPlot* const plot = parentPlot();
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    const std::size_t s = labelled[i];
    const Subset& sub = subsets_[s];
    const auto [first, last] = ends_[s];
    if (first < 0) continue;
    places.SetCurve(sameAs_[s], least[i]);
    const RectYPixels yPixel(sub.right ? plot->yAxis2 : plot->yAxis);
    for (int k = 0; k < (last == first ? 1 : 2); ++k) {
      const int p = k == 0 ? first : last;
      const RectLabelFoot foot{QPointF(xPixels[xFrom_[s]][static_cast<std::size_t>(p)], yPixel(sub.y[p])), p};
      if (!RectFootInside(foot.at, area)) continue;
      std::int32_t t = kNoText;
      std::optional<RectLabelPlace> at = places.Place(foot.at, ShapeFor(s, p, t, fm));
      if (!at) at = places.PlaceAside(foot.at, ShapeFor(s, p, t, fm));
      if (at) Keep(placing, s, foot, t, *at);
    }
  }
}

void RectGraph::LabelsItem::Keep(Placing& placing, std::size_t s, const RectLabelFoot& foot, std::int32_t t,
                                 const RectLabelPlace& at) const {
  placing.placed.push_back({static_cast<int>(s), foot.point, foot.at, at.box, texts_[t], subsets_[s].color});
  placing.shapes.push_back(*shapes_[static_cast<std::size_t>(t)]);
  placing.origins.push_back(at.origin);
}

RectDrawnPoints RectGraph::LabelsItem::DrawnPoints(const std::vector<std::vector<double>>& xPixels,
                                                   const std::vector<char>& rising, const RectPlotBounds& area) {
  QCustomPlot* const plot = parentPlot();
  std::vector<RectDrawnPoints::Curve> curves(subsets_.size());
  for (std::size_t s = 0; s < subsets_.size(); ++s) {
    const Subset& sub = subsets_[s];
    if (ends_[s].first < 0) continue;
    RectDrawnPoints::Curve& c = curves[s];
    c.same = sameAs_[s];
    c.xPixels = xPixels[xFrom_[s]].data();
    c.x = sub.x.constData();
    c.y = sub.y.constData();
    c.n = static_cast<int>(sub.x.size());
    c.rising = rising[xFrom_[s]] != 0;
    c.yPixel.emplace(sub.right ? plot->yAxis2 : plot->yAxis);
    if (extents_[s].empty()) {
      const std::size_t runs = static_cast<std::size_t>((c.n + kRectRun - 1) / kRectRun);
      extents_[s].assign(runs, kRectExtentNotMade);
      spans_[s].assign((runs + kRectSpan - 1) / kRectSpan, kRectExtentNotMade);
    }
    c.extents = &extents_[s];
    c.spans = &spans_[s];
  }
  return RectDrawnPoints(area, static_cast<float>(noData_), xLog_, std::move(curves));
}

std::pair<int, int> RectGraph::LabelsItem::EndsOf(const Subset& sub) const {
  const float empty = static_cast<float>(noData_);
  const auto valued = [&](int p) { return !(sub.y[p] == empty || !std::isfinite(sub.y[p])) && !(xLog_ && sub.x[p] <= 0.0); };
  int first = 0, last = static_cast<int>(sub.x.size()) - 1;
  while (first <= last && !valued(first)) ++first;
  if (first > last) return {-1, -1};
  while (!valued(last)) --last;
  return {first, last};
}

void RectGraph::LabelsItem::TakePlacing(QCPPainter* painter, View view) {
  TakeKept(
      current_, kept_, [&](const Placing& k) { return k.view == view; },
      [&] {
        Placing made;
        Place(painter, view.reserved, made);
        made.view = view;
        ++graph_.labelPlacements_;
        return made;
      });
  // A view the user can go back to is one of the zoom stack's, in the frame
  // shown now; any other is dropped, and so is a second one of the same.
  KeepOnly(
      kept_, *current_,
      [&](const Placing& k) {
        return k.view.SameFrame(current_->view) &&
               std::any_of(graph_.zoomStack_.begin(), graph_.zoomStack_.end(), [&](const RectGraph::View& z) {
                 return k.view.x == QCPRange(z.xLo, z.xHi) && k.view.y == QCPRange(z.yLo, z.yHi) &&
                        k.view.y2 == QCPRange(z.y2Lo, z.y2Hi);
               });
      },
      [](const Placing& a, const Placing& b) { return a.view == b.view; });
}

void RectGraph::LabelsItem::draw(QCPPainter* painter) {
  painter->setFont(rafton::platform::ProgramFont(7));
  View view{parentPlot()->xAxis->range(),
            parentPlot()->yAxis->range(),
            parentPlot()->yAxis2->range(),
            parentPlot()->viewport(),
            parentPlot()->axisRect()->rect(),
            clipRect(),
            painter->transform(),
            painter->device() ? painter->device()->logicalDpiX() : 0,
            painter->device() ? painter->device()->logicalDpiY() : 0,
            painter->font(),
            ReservedTexts()};
  if (!current_ || !(current_->view == view)) TakePlacing(painter, std::move(view));
  const QTransform base = painter->transform();
  painter->setBrush(Qt::NoBrush);
  const std::vector<PlacedLabel>& placed = current_->placed;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedLabel& l = placed[i];
    QTransform moved = base;
    moved.translate(current_->origins[i].x(), current_->origins[i].y());
    painter->setTransform(moved);
    painter->setPen(QPen(l.color));
    painter->drawText(current_->shapes[i], kAlign, l.text);
  }
  painter->setTransform(base);
}

RectGraph::RectGraph(QWidget* parent) : QWidget(parent) {
  plot_ = new QCustomPlot(this);
  plot_->setObjectName("chart");
  plot_->setGeometry(rect());
  plot_->setSelectionRectMode(QCP::srmCustom);
  plot_->selectionRect()->setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
  plot_->selectionRect()->setBrush(QColor(120, 120, 120, 40));
  connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this,
          [this](const QRect& rect, QMouseEvent*) { ZoomTo(rect); });
  setFocusPolicy(Qt::ClickFocus);
  Reset();
}

RectGraph::~RectGraph() = default;

void RectGraph::Reset() {
  mainTitle_.clear();
  subTitle_.clear();
  borderColor_ = Qt::white;
  plotAreaColor_ = Qt::white;
  gridColor_ = QColor(140, 140, 140);
  background_ = Background::Solid;
  pictureFile_.clear();
  pictureStyle_ = PictureStyle::AtOwnSize;
  gradientDirection_ = GradientDirection::TopToBottom;
  gradientStart_ = gradientEnd_ = Qt::white;
  method_ = PlotMethod::Line;
  showLabels_ = false;
  xTitle_.clear();
  yTitle_.clear();
  rightTitle_.clear();
  xLog_ = false;
  yManual_ = false;
  yMin_ = 0.0;
  yMax_ = 1.0;
  noData_ = kDefaultNoData;
  subsets_.clear();
  points_ = 0;
  showAnnotations_ = false;
  lines_.clear();
  noteRows_ = noteColumns_ = 0;
  notesBack_ = Qt::white;
  notesShown_ = false;
  notes_.clear();
  zoomStack_.clear();
  plot_->clearGraphs();
  plot_->clearItems();
  plot_->replot();
}

// ---------------------------------------------------------------- settings

void RectGraph::SetMainTitle(const QString& text) { mainTitle_ = text; }
void RectGraph::SetSubTitle(const QString& text) { subTitle_ = text; }
void RectGraph::SetBorderColor(const QColor& c) { borderColor_ = c; }
void RectGraph::SetPlotAreaColor(const QColor& c) { plotAreaColor_ = c; }
void RectGraph::SetGridColor(const QColor& c) { gridColor_ = c; }
void RectGraph::SetBackground(Background kind) { background_ = kind; }

void RectGraph::SetPicture(const QString& file, PictureStyle style) {
  pictureFile_ = file;
  pictureStyle_ = style;
}

void RectGraph::SetGradient(GradientDirection direction, const QColor& start, const QColor& end) {
  gradientDirection_ = direction;
  gradientStart_ = start;
  gradientEnd_ = end;
}

void RectGraph::SetYManualScale(double minimum, double maximum) {
  yManual_ = true;
  yMin_ = std::min(minimum, maximum);
  yMax_ = std::max(minimum, maximum);
}

void RectGraph::SetSubsetCount(int n) {
  n = std::max(0, n);
  const int old = SubsetCount();
  subsets_.resize(static_cast<std::size_t>(n));
  for (int s = old; s < n; ++s) {
    subsets_[s].x.fill(0.0, points_);
    subsets_[s].y.fill(static_cast<float>(noData_), points_);
  }
}

void RectGraph::SetPointCount(int n) {
  n = std::max(0, n);
  for (Subset& s : subsets_) {
    const int old = static_cast<int>(s.x.size());
    s.x.resize(n);
    s.y.resize(n);
    // Through plain pointers: an element access of a vector that may be
    // shared checks its sharing every time.
    if (n > old) {
      std::fill(s.x.data() + old, s.x.data() + n, 0.0);
      std::fill(s.y.data() + old, s.y.data() + n, static_cast<float>(noData_));
    }
    if (!s.labels.isEmpty()) s.labels.resize(n);
  }
  points_ = n;
}

bool RectGraph::Has(int s, int p) const { return s >= 0 && s < SubsetCount() && p >= 0 && p < points_; }

void RectGraph::SetSubsetColor(int s, const QColor& c) {
  if (s >= 0 && s < SubsetCount()) subsets_[s].color = c;
}
void RectGraph::SetSubsetLineType(int s, int lineType) {
  if (s >= 0 && s < SubsetCount()) subsets_[s].lineType = lineType;
}
void RectGraph::SetSubsetOnRightAxis(int s, bool right) {
  if (s >= 0 && s < SubsetCount()) subsets_[s].right = right;
}
QColor RectGraph::SubsetColor(int s) const { return s >= 0 && s < SubsetCount() ? subsets_[s].color : QColor(); }
int RectGraph::SubsetLineType(int s) const { return s >= 0 && s < SubsetCount() ? subsets_[s].lineType : 0; }
bool RectGraph::SubsetOnRightAxis(int s) const { return s >= 0 && s < SubsetCount() && subsets_[s].right; }

void RectGraph::SetPoint(int s, int p, double x, double y) {
  SetPointX(s, p, x);
  SetPointY(s, p, y);
}
void RectGraph::SetPointX(int s, int p, double x) {
  if (Has(s, p)) subsets_[s].x[p] = x;
}
void RectGraph::SetPointY(int s, int p, double y) {
  if (Has(s, p)) subsets_[s].y[p] = static_cast<float>(y);
}
void RectGraph::SetSubsetPoints(int s, std::span<const float> x, std::span<const float> y) {
  if (s < 0 || s >= SubsetCount()) return;
  Subset& sub = subsets_[static_cast<std::size_t>(s)];
  const std::size_t n = std::min({x.size(), y.size(), static_cast<std::size_t>(points_)});
  double* xs = sub.x.data();
  float* ys = sub.y.data();
  for (std::size_t p = 0; p < n; ++p) {
    xs[p] = x[p];
    ys[p] = y[p];
  }
}
void RectGraph::SetPointLabel(int s, int p, const QString& text) {
  if (!Has(s, p)) return;
  Subset& sub = subsets_[s];
  if (sub.labels.isEmpty()) {
    if (text.isEmpty()) return;
    sub.labels.resize(points_);
  }
  sub.labels[p] = text;
}
double RectGraph::PointX(int s, int p) const { return Has(s, p) ? subsets_[s].x[p] : 0.0; }
double RectGraph::PointY(int s, int p) const { return Has(s, p) ? subsets_[s].y[p] : noData_; }
void RectGraph::SetSubsetLabelFormat(int s, LabelFormat format, bool steps, const QString& least) {
  if (s < 0 || s >= SubsetCount()) return;
  subsets_[s].labelFormat = std::move(format);
  subsets_[s].labelSteps = steps;
  subsets_[s].labelLeast = least;
}

QString RectGraph::Subset::LabelAt(int p) const {
  if (!labels.isEmpty() && !labels[p].isEmpty()) return labels[p];
  return labelFormat ? labelFormat(static_cast<double>(y[p])) : QString();
}

QString RectGraph::PointLabel(int s, int p) const {
  if (!Has(s, p)) return {};
  // An empty point keeps the text it was given, and makes none.
  if (IsEmptyPoint(s, p)) return subsets_[s].labels.isEmpty() ? QString() : subsets_[s].labels[p];
  return subsets_[s].LabelAt(p);
}
bool RectGraph::IsEmptyPoint(int s, int p) const {
  if (!Has(s, p)) return true;
  const float y = subsets_[s].y[p];
  return y == static_cast<float>(noData_) || !std::isfinite(y);
}

void RectGraph::SetNotesTable(int rows, int columns, const QColor& back, bool shown) {
  noteRows_ = std::max(0, rows);
  noteColumns_ = std::max(0, columns);
  notesBack_ = back;
  notesShown_ = shown;
  notes_.resize(static_cast<std::size_t>(noteRows_));
  for (auto& row : notes_) row.resize(static_cast<std::size_t>(noteColumns_));
}

void RectGraph::SetNote(int row, int column, const QString& text, const QColor& textColor) {
  if (row < 0 || row >= noteRows_ || column < 0 || column >= noteColumns_) return;
  notes_[row][column] = NoteCell{text, textColor};
}

QString RectGraph::Note(int row, int column) const {
  if (row < 0 || row >= noteRows_ || column < 0 || column >= noteColumns_) return {};
  return notes_[row][column].text;
}

QColor RectGraph::NoteColor(int row, int column) const {
  if (row < 0 || row >= noteRows_ || column < 0 || column >= noteColumns_) return {};
  return notes_[row][column].color;
}

// ---------------------------------------------------------------- line types

// Thin, medium and thick lines in five dash patterns: codes 0 to 4 are thin
// (solid, dash, dot, dash-dot, dash-dot-dot), 5 and 6 medium and thick solid,
// 7 to 10 medium and 11 to 14 thick in the four broken patterns.
int RectGraph::LineWidthOf(int lineType) {
  if (lineType == 5 || (lineType >= 7 && lineType <= 10)) return 2;
  if (lineType == 6 || (lineType >= 11 && lineType <= 14)) return 3;
  return 1;
}

Qt::PenStyle RectGraph::PenStyleOf(int lineType) {
  static const Qt::PenStyle kBroken[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
  if (lineType >= 1 && lineType <= 4) return kBroken[lineType - 1];
  if (lineType >= 7 && lineType <= 10) return kBroken[lineType - 7];
  if (lineType >= 11 && lineType <= 14) return kBroken[lineType - 11];
  return Qt::SolidLine;
}

// ---------------------------------------------------------------- drawing

void RectGraph::SyncSize() const {
  if (plot_->geometry() != rect()) plot_->setGeometry(rect());
}

void RectGraph::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SyncSize();
}

void RectGraph::Draw() {
  SyncSize();
  plot_->clearGraphs();
  plot_->clearItems();
  zoomStack_.clear();

  const QString titleText = subTitle_.isEmpty() ? mainTitle_ : mainTitle_ + "\n" + subTitle_;
  if (!titleText.isEmpty() && !title_) {
    plot_->plotLayout()->insertRow(0);
    title_ = new QCPTextElement(plot_, QString(), rafton::platform::ProgramFont(11, QFont::Bold));
    plot_->plotLayout()->addElement(0, 0, title_);
  } else if (titleText.isEmpty() && title_) {
    plot_->plotLayout()->remove(title_);
    plot_->plotLayout()->simplify();
    title_ = nullptr;
  }
  if (title_) {
    title_->setText(titleText);
    title_->setTextColor(TextColorOn(borderColor_));
  }

  ApplyBackground();
  ApplyAxes();
  BuildCurves();

  double lo = 0.0, hi = 0.0;
  if (!DataRange(true, false, lo, hi)) {
    lo = xLog_ ? 1.0 : 0.0;
    hi = xLog_ ? 10.0 : 1.0;
  } else if (lo == hi) {
    if (xLog_) {
      lo /= 2.0;
      hi *= 2.0;
    } else {
      const double d = lo == 0.0 ? 1.0 : std::abs(lo) * 0.1;
      lo -= d;
      hi += d;
    }
  }
  plot_->xAxis->setRange(lo, hi);
  // Minor lines help a log axis read across decades; inside one they crowd.
  plot_->xAxis->grid()->setSubGridVisible(xLog_ && hi >= 10.0 * lo);

  auto autoY = [this](bool right, QCPAxis* axis) {
    double ylo = 0.0, yhi = 0.0;
    if (!DataRange(false, right, ylo, yhi)) {
      ylo = 0.0;
      yhi = 1.0;
    } else if (ylo == yhi) {
      ylo -= 1.0;
      yhi += 1.0;
    } else {
      const double m = (yhi - ylo) * kAutoMargin;
      ylo -= m;
      yhi += m;
    }
    axis->setRange(ylo, yhi);
  };
  if (yManual_)
    plot_->yAxis->setRange(yMin_, yMax_ > yMin_ ? yMax_ : yMin_ + 1.0);
  else
    autoY(false, plot_->yAxis);
  autoY(true, plot_->yAxis2);

  BuildAnnotations();
  BuildNotes();
  BuildLabels();
  plot_->replot();
}

void RectGraph::ApplyBackground() {
  plot_->setBackground(QBrush(borderColor_));
  QCPAxisRect* rect = plot_->axisRect();
  rect->setBackground(QPixmap());
  rect->setBackground(QBrush(plotAreaColor_));
  if (background_ == Background::Picture) {
    const QPixmap picture(pictureFile_);
    if (!picture.isNull()) {
      if (pictureStyle_ == PictureStyle::Tile) {
        rect->setBackground(QBrush(picture));
      } else {
        rect->setBackground(QBrush(Qt::white));
        rect->setBackground(picture, pictureStyle_ == PictureStyle::Stretch, Qt::IgnoreAspectRatio);
      }
    }
  } else if (background_ == Background::Gradient) {
    QLinearGradient gradient(0, 0, gradientDirection_ == GradientDirection::LeftToRight ? 1 : 0,
                             gradientDirection_ == GradientDirection::TopToBottom ? 1 : 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, gradientStart_);
    gradient.setColorAt(1, gradientEnd_);
    rect->setBackground(QBrush(gradient));
  }
}

void RectGraph::ApplyAxes() {
  const QColor text = TextColorOn(borderColor_);
  const bool anyRight = std::any_of(subsets_.begin(), subsets_.end(), [](const Subset& s) { return s.right; });
  for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis, plot_->yAxis2}) {
    axis->setLabelFont(rafton::platform::ProgramFont(9));
    axis->setTickLabelFont(rafton::platform::ProgramFont(8));
    axis->setLabelColor(text);
    axis->setTickLabelColor(text);
    axis->setBasePen(QPen(text, 1));
    axis->setTickPen(QPen(text, 1));
    axis->setSubTickPen(QPen(text, 1));
    axis->grid()->setPen(QPen(gridColor_, 0, Qt::DotLine));
    axis->grid()->setSubGridPen(QPen(gridColor_.lighter(130), 0, Qt::DotLine));
    axis->grid()->setZeroLinePen(Qt::NoPen);
    axis->grid()->setSubGridVisible(false);
  }
  plot_->xAxis->setLabel(xTitle_);
  plot_->yAxis->setLabel(yTitle_);
  plot_->yAxis2->setLabel(rightTitle_);
  // The top and right axes close the plot area's frame; the right one is a
  // scale only while it has subsets or a title.
  const bool rightScale = anyRight || !rightTitle_.isEmpty();
  plot_->yAxis2->setVisible(true);
  plot_->yAxis2->setTicks(rightScale);
  plot_->yAxis2->setTickLabels(rightScale);
  plot_->yAxis2->grid()->setVisible(false);
  plot_->xAxis2->setVisible(true);
  plot_->xAxis2->setTicks(false);
  plot_->xAxis2->setTickLabels(false);
  plot_->xAxis2->grid()->setVisible(false);
  plot_->xAxis2->setBasePen(QPen(text, 1));

  if (xLog_) {
    plot_->xAxis->setScaleType(QCPAxis::stLogarithmic);
    auto ticker = QSharedPointer<QCPAxisTickerLog>::create();
    ticker->setLogBase(10);
    ticker->setSubTickCount(8);
    plot_->xAxis->setTicker(ticker);
  } else {
    plot_->xAxis->setScaleType(QCPAxis::stLinear);
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
  }
  plot_->xAxis->setNumberFormat("g");
  plot_->xAxis->setNumberPrecision(6);
}

void RectGraph::BuildCurves() {
  const float empty = static_cast<float>(noData_);
  const double gap = std::numeric_limits<double>::quiet_NaN();
  for (Span& span : spans_) span = Span{};
  // Each curve's data and ranges, worked on a core of its own.
  struct Built {
    QVector<QCPGraphData> data;
    bool rising = true;
    bool found = false;
    double xLo = 0.0, xHi = 0.0, yLo = 0.0, yHi = 0.0;
  };
  std::vector<Built> built(subsets_.size());
  const PointsOfWork amount{subsets_.size() * static_cast<std::size_t>(std::max(0, points_))};
  ForEachInParallel(subsets_.size(), amount, [&](std::size_t i) {
    const Subset& s = subsets_[i];
    Built& b = built[i];
    // The chart's points are written straight into the vector its data
    // container takes over (shared, not copied), with the automatic ranges
    // in the same pass, through a plain pointer: an element access or an
    // append of a vector checks its sharing and room every time.
    b.data.resize(s.x.size());
    QCPGraphData* out = b.data.data();
    qsizetype n = 0;
    // A sweep's X rises point by point: told so, the chart keeps the order
    // instead of sorting it again on every change. Only a strict rise is
    // told, where sorting could change nothing.
    double last = -std::numeric_limits<double>::infinity();
    const double* x = s.x.constData();
    const float* y = s.y.constData();
    for (int p = 0; p < s.x.size(); ++p) {
      // An empty point breaks the line where it can be placed; one without a
      // usable X (0 on a log axis) is left out.
      const double xp = x[p];
      if (!std::isfinite(xp) || (xLog_ && xp <= 0.0)) continue;
      const float yp = y[p];
      const bool isEmpty = yp == empty || !std::isfinite(yp);
      if (!(last < xp)) b.rising = false;
      last = xp;
      out[n].key = xp;
      out[n].value = isEmpty ? gap : static_cast<double>(yp);
      ++n;
      if (isEmpty) continue;
      if (!b.found) {
        b.xLo = b.xHi = xp;
        b.yLo = b.yHi = static_cast<double>(yp);
        b.found = true;
      } else {
        b.xLo = std::min(b.xLo, xp);
        b.xHi = std::max(b.xHi, xp);
        b.yLo = std::min(b.yLo, static_cast<double>(yp));
        b.yHi = std::max(b.yHi, static_cast<double>(yp));
      }
    }
    b.data.resize(n);
  });
  auto batch = std::make_shared<RectCurveGraph::Batch>();
  for (std::size_t i = 0; i < subsets_.size(); ++i) {
    const Subset& s = subsets_[i];
    Built& b = built[i];
    QCPGraph* g = new RectCurveGraph(plot_->xAxis, s.right ? plot_->yAxis2 : plot_->yAxis, batch);
    g->setName(QStringLiteral("Graph ") + QString::number(plot_->graphCount()));
    QPen pen(s.color, LineWidthOf(s.lineType), PenStyleOf(s.lineType));
    g->setPen(pen);
    g->setLineStyle(method_ == PlotMethod::Points ? QCPGraph::lsNone : QCPGraph::lsLine);
    if (method_ != PlotMethod::Line)
      g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(s.color, 1), QBrush(s.color), 5));
    if (b.found) {
      spans_[0].Take(b.xLo);
      spans_[0].Take(b.xHi);
      Span& values = spans_[s.right ? 2 : 1];
      values.Take(b.yLo);
      values.Take(b.yHi);
    }
    g->data()->set(b.data, b.rising);
  }
}

void RectGraph::Span::Take(double v) {
  if (!found) {
    lo = hi = v;
    found = true;
  } else {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

bool RectGraph::DataRange(bool xAxis, bool right, double& lo, double& hi) const {
  const Span& span = spans_[xAxis ? 0 : right ? 2 : 1];
  if (!span.found) return false;
  lo = span.lo;
  hi = span.hi;
  return true;
}

void RectGraph::BuildAnnotations() {
  if (!showAnnotations_) return;
  for (const LineAnnotation& a : lines_) {
    auto* line = new QCPItemStraightLine(plot_);
    line->setPen(QPen(a.color, LineWidthOf(a.lineType), PenStyleOf(a.lineType)));
    // Two X values that are valid on a linear and a log axis alike.
    line->point1->setCoords(1.0, a.y);
    line->point2->setCoords(10.0, a.y);
    if (!a.text.isEmpty()) {
      auto* text = new QCPItemText(plot_);
      text->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
      text->position->setTypeY(QCPItemPosition::ptPlotCoords);
      text->position->setAxes(plot_->xAxis, plot_->yAxis);
      text->position->setAxisRect(plot_->axisRect());
      text->position->setCoords(0.0, a.y);
      text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
      text->setText(a.text);
      text->setFont(rafton::platform::ProgramFont(8));
      text->setColor(a.color);
      text->setClipToAxisRect(true);
    }
  }
}

void RectGraph::BuildNotes() {
  if (!notesShown_) return;
  QCPItemText* above = nullptr;
  for (int r = 0; r < noteRows_; ++r) {
    QString text;
    QColor color = Qt::black;
    for (int c = 0; c < noteColumns_; ++c) {
      if (notes_[r][c].text.isEmpty()) continue;
      if (!text.isEmpty()) text += "  ";
      text += notes_[r][c].text;
      color = notes_[r][c].color;
    }
    if (text.isEmpty()) continue;
    auto* item = new QCPItemText(plot_);
    item->setObjectName(QString("note%1").arg(r));
    if (!above) {
      item->position->setType(QCPItemPosition::ptAxisRectRatio);
      item->position->setAxisRect(plot_->axisRect());
      item->position->setCoords(0.99, 0.02);
    } else {
      item->position->setParentAnchor(above->bottomRight);
      item->position->setCoords(0, 0);
    }
    item->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
    item->setText(text);
    item->setFont(rafton::platform::ProgramFont(8));
    item->setColor(color);
    item->setBrush(QBrush(notesBack_));
    item->setPen(QPen(QColor(160, 160, 160), 0));
    item->setPadding(QMargins(4, 1, 4, 1));
    item->setClipToAxisRect(false);
    above = item;
  }
}

void RectGraph::BuildLabels() {
  if (!showLabels_) return;
  if (std::none_of(subsets_.begin(), subsets_.end(), [](const Subset& s) { return s.HasLabels(); })) return;
  labels_ = new LabelsItem(plot_, *this);
}

std::vector<RectGraph::PlacedLabel> RectGraph::PlacedPointLabels() const {
  if (!labels_) return {};
  return labels_->Placed();
}

std::vector<QRectF> RectGraph::PointLabelRects() const {
  std::vector<QRectF> boxes;
  if (!labels_) return boxes;
  for (const PlacedLabel& l : labels_->Placed()) boxes.push_back(l.box);
  return boxes;
}

QStringList RectGraph::PointLabelTexts() const {
  QStringList texts;
  if (!labels_) return texts;
  for (const PlacedLabel& l : labels_->Placed()) texts << l.text;
  return texts;
}

// ---------------------------------------------------------------- interaction

void RectGraph::Action(int code) {
  if (code == GraphCommandCode(GraphCommand::Draw)) Draw();
  if (code == GraphCommandCode(GraphCommand::FullScreen)) ShowFullScreen();
  if (code == GraphCommandCode(GraphCommand::UndoZoom)) UndoZoom();
}

RectGraph::View RectGraph::CurrentView() const {
  return View{plot_->xAxis->range().lower,  plot_->xAxis->range().upper,  plot_->yAxis->range().lower,
              plot_->yAxis->range().upper,  plot_->yAxis2->range().lower, plot_->yAxis2->range().upper};
}

void RectGraph::SetView(const View& v) {
  plot_->xAxis->setRange(v.xLo, v.xHi);
  plot_->yAxis->setRange(v.yLo, v.yHi);
  plot_->yAxis2->setRange(v.y2Lo, v.y2Hi);
  plot_->replot();
}

void RectGraph::ZoomTo(const QRect& pixels) {
  const QRect r = pixels.normalized();
  if (r.width() < kZoomMinPixels || r.height() < kZoomMinPixels) return;
  zoomStack_.push_back(CurrentView());
  const double x1 = plot_->xAxis->pixelToCoord(r.left());
  const double x2 = plot_->xAxis->pixelToCoord(r.right());
  plot_->xAxis->setRange(std::min(x1, x2), std::max(x1, x2));
  for (QCPAxis* axis : {plot_->yAxis, plot_->yAxis2}) {
    const double y1 = axis->pixelToCoord(r.top());
    const double y2 = axis->pixelToCoord(r.bottom());
    axis->setRange(std::min(y1, y2), std::max(y1, y2));
  }
  plot_->replot();
}

bool RectGraph::UndoZoom() {
  if (zoomStack_.empty()) return false;
  const View v = zoomStack_.back();
  zoomStack_.pop_back();
  SetView(v);
  return true;
}

void RectGraph::ShowFullScreen() {
  if (fullScreen_) return;
  homeParent_ = parentWidget();
  homeGeometry_ = geometry();
  homeVisible_ = isVisibleTo(parentWidget());
  if (homeParent_) {
    // A window closed under the full-screen view takes its graph with it.
    connect(homeParent_, &QObject::destroyed, this, &QObject::deleteLater, Qt::UniqueConnection);
  }
  fullScreen_ = true;
  setParent(nullptr);
  setWindowFlags(Qt::Window);
  setWindowTitle("Rafton");
  showFullScreen();
  setFocus();
  plot_->replot();
}

void RectGraph::LeaveFullScreen() {
  if (!fullScreen_) return;
  fullScreen_ = false;
  hide();
  setParent(homeParent_);
  setGeometry(homeGeometry_);
  setVisible(homeVisible_);
  plot_->replot();
}

void RectGraph::keyPressEvent(QKeyEvent* event) {
  if (fullScreen_ && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F9)) {
    if (event->key() == Qt::Key_Escape && UndoZoom()) return;
    LeaveFullScreen();
    return;
  }
  QWidget::keyPressEvent(event);
}

void RectGraph::closeEvent(QCloseEvent* event) {
  if (fullScreen_) {
    event->ignore();
    LeaveFullScreen();
    return;
  }
  QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- copies

QImage RectGraph::ToImage(const QSize& size) const {
  SyncSize();
  const QSize s = size.isValid() ? size : plot_->size();
  return plot_->toPixmap(s.width(), s.height()).toImage();
}

QByteArray RectGraph::ToSvg(const QSize& size) const {
  SyncSize();
  const QSize s = size.isValid() ? size : plot_->size();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(s);
  svg.setViewBox(QRect(QPoint(0, 0), s));
  svg.setTitle("Rafton");
  QCPPainter painter;
  if (painter.begin(&svg)) {
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    plot_->toPainter(&painter, s.width(), s.height());
    painter.end();
  }
  return bytes;
}

void RectGraph::CopyBitmapToClipboard() const {
  auto data = std::make_unique<QMimeData>();
  data->setImageData(ToImage());
  PutPictureOnClipboard(std::move(data));
}

void RectGraph::CopySvgToClipboard() const {
  auto data = std::make_unique<QMimeData>();
  data->setData("image/svg+xml", ToSvg());
  PutPictureOnClipboard(std::move(data));
}

}  // namespace rafton::platform

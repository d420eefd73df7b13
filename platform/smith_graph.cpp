#include "platform/smith_graph.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/parallel.h"
#include "platform/banded_paint.h"
#include "platform/kept_placings.h"
#include "platform/note_shifts.h"
#include "platform/taken_boxes.h"
#include "platform/twips.h"

namespace rafton::platform {

namespace {

const QColor kDefaultFore(140, 140, 140);
const QColor kDefaultSecondSurround(160, 160, 160);

constexpr double kMargin = 4.0;
constexpr double kMarkerRadius = 2.5;
// The least room between a point label and a grid value text, pixels.
constexpr double kGridTextGap = 2.0;
constexpr double kMinZoomPixels = 4.0;
constexpr double kMinViewSpan = 1e-9;
// A line on screen leaves out the points closer than this to the last point
// it drew, unless the line would miss them by more than kBendPixels (device
// pixels; see Thinned).
constexpr double kThinPixels = 0.25;
constexpr double kBendPixels = 0.02;

// The grid of the Smith chart: labelled circles and arcs over the whole chart,
// and finer ones that stop where the chart gets crowded (near the infinity
// point), as on the printed charts.
struct GridLine {
  double value;
  double limit;  // reactance limit of a resistance circle, resistance limit of a reactance arc
};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMajorValues[] = {0.2, 0.5, 1.0, 2.0, 5.0};
// The same values in the order their texts matter, 1 first and then
// outwards: where a small chart has room for only some, these are kept.
constexpr double kMajorValuesByImportance[] = {1.0, 0.5, 2.0, 0.2, 5.0};
constexpr GridLine kMinorLines[] = {{0.1, 2.0}, {0.3, 2.0}, {0.4, 2.0}, {0.6, 2.0}, {0.7, 2.0},
                                    {0.8, 2.0}, {0.9, 2.0}, {1.5, 5.0}, {3.0, 5.0}, {4.0, 5.0},
                                    {10.0, kInf}};

// Nothing but white space (as trimming takes it away), found without a copy:
// a long sweep asks it of every point.
bool IsBlank(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// A grid value as a short text: k steps of a round step can carry a last-digit
// error (3 x 0.2 = 0.6000000000000001), which ten significant digits remove.
QString RoundValueText(double value, const std::string& separator) {
  if (value != 0.0) {
    const double scale = std::pow(10.0, 9.0 - std::floor(std::log10(std::abs(value))));
    value = std::round(value * scale) / scale;
  }
  return FromStd(GeneralText(value, separator));
}

QColor Blend(const QColor& a, const QColor& b, double towardB) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * towardB),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * towardB),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * towardB));
}

// A point of the chart's plane in pixels, inline: every point of every
// curve takes it at each new view.
QPointF ToPixel(const PlaneMap& map, Cplx plane) {
  return {map.originX + map.scale * plane.real(), map.originY - map.scale * plane.imag()};
}

// The run as a line draws it on a raster device: a sweep of thousands of
// points puts many of them within a fraction of a pixel of each other, and
// the stroker's work grows with every point while the picture does not. A
// point within `within` pixels of the last one kept is left out (the line
// passes at most that far from it) unless it bends the line by more than
// `bend` pixels. The first and last two points always stay, so that the
// line's ends point the way they did.
std::vector<QPointF> Thinned(const std::vector<QPointF>& run, double within, double bend) {
  if (run.size() < 5) return run;
  std::vector<QPointF> kept;
  kept.reserve(run.size());
  kept.push_back(run[0]);
  kept.push_back(run[1]);
  const double limit = within * within;
  const double bendLimit = bend * bend;
  for (std::size_t i = 2; i + 2 < run.size(); ++i) {
    const QPointF step = run[i] - kept.back();
    const double stepSq = step.x() * step.x() + step.y() * step.y();
    if (stepSq > limit) {
      kept.push_back(run[i]);
      continue;
    }
    // A turn or a spike of the data stays: the point is kept when the line
    // past it to the next point would miss it by more than a hair.
    const QPointF chord = run[i + 1] - kept.back();
    const double chordSq = chord.x() * chord.x() + chord.y() * chord.y();
    const double cross = step.x() * chord.y() - step.y() * chord.x();
    const double offSq = chordSq > 0.0 ? cross * cross / chordSq : stepSq;
    if (offSq > bendLimit) kept.push_back(run[i]);
  }
  kept.push_back(run[run.size() - 2]);
  kept.push_back(run.back());
  return kept;
}

// How far outside the rectangle it is drawn in a line or a dot can reach
// into it, pixels: the widest pen's half and its antialiased edge, with
// room to spare.
constexpr double kClipReach = 8.0;
// Beyond this reach outside the clip a solid line's segments are cut.
constexpr double kFarReach = 2048.0;
// A grid circle drawn through points of it strays from it between two
// points by at most this, pixels.
constexpr double kArcSag = 0.02;
// Qt draws an arc as cubic curves of a quarter circle (or parts of them),
// which stray from the circle by up to this part of its radius; an arc that
// would stray further than kArcCubicLimit pixels is drawn through points.
constexpr double kCubicArcStray = 2.7e-4;
constexpr double kArcCubicLimit = 0.25;

// Whether an arc of radius r covering `bounds` is drawn as Qt's own arc:
// one that lies inside `within` on a circle small enough.
bool QtArcServes(double r, const QRectF& bounds, const QRectF& within) {
  return r * kCubicArcStray <= kArcCubicLimit && within.contains(bounds);
}

// The box an arc covers (Qt's angles: degrees, counter-clockwise on screen).
QRectF ArcBounds(const QPointF& centre, double r, double startDeg, double spanDeg) {
  const double from = std::min(startDeg, startDeg + spanDeg), to = std::max(startDeg, startDeg + spanDeg);
  const auto point = [&](double deg) {
    return QPointF(centre.x() + r * std::cos(deg * kRadPerDeg), centre.y() - r * std::sin(deg * kRadPerDeg));
  };
  const QPointF a = point(from), b = point(to);
  double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
  double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
  // The circle's extremes the arc passes: right, top, left and bottom.
  for (double deg = 90.0 * std::ceil(from / 90.0); deg <= to; deg += 90.0) {
    const int quarter = static_cast<int>(std::lround(deg / 90.0)) % 4;
    switch ((quarter + 4) % 4) {
      case 0: right = centre.x() + r; break;
      case 1: top = centre.y() - r; break;
      case 2: left = centre.x() - r; break;
      default: bottom = centre.y() + r; break;
    }
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The parts of a circle's arc (Qt's angles: degrees, counter-clockwise on
// screen) that lie within a rectangle, as spans of angle (radians, start and
// end with start < end).
std::vector<std::pair<double, double>> ArcSpansWithin(const QPointF& centre, double r, double startDeg,
                                                      double spanDeg, const QRectF& within) {
  const double start = std::min(startDeg, startDeg + spanDeg) * kRadPerDeg;
  const double end = std::max(startDeg, startDeg + spanDeg) * kRadPerDeg;
  const auto point = [&](double a) { return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a)); };
  // Where the circle crosses the rectangle's sides, in [0, 2 pi).
  std::vector<double> cuts;
  const auto cross = [&](double c, bool vertical) {
    // cos a = c (a side x = const) or sin a = c (y = const).
    if (!(std::abs(c) <= 1.0)) return;
    const double a = vertical ? std::acos(c) : std::asin(c);
    const double both[2] = {a, vertical ? -a : kPi - a};
    for (double t : both) {
      const double wrapped = t - 2.0 * kPi * std::floor(t / (2.0 * kPi));
      const QPointF p = point(wrapped);
      const bool onSide = vertical ? p.y() >= within.top() && p.y() <= within.bottom()
                                   : p.x() >= within.left() && p.x() <= within.right();
      if (onSide) cuts.push_back(wrapped);
    }
  };
  cross((within.left() - centre.x()) / r, true);
  cross((within.right() - centre.x()) / r, true);
  cross((centre.y() - within.top()) / r, false);
  cross((centre.y() - within.bottom()) / r, false);
  std::sort(cuts.begin(), cuts.end());
  // The stretches between two cuts that lie inside; with no cut the circle
  // is wholly inside or wholly outside.
  std::vector<std::pair<double, double>> inside;
  if (cuts.empty()) {
    if (within.contains(point(0.0))) inside.emplace_back(0.0, 2.0 * kPi);
  } else {
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      const double from = cuts[i];
      const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + 2.0 * kPi;
      if (to > from && within.contains(point(0.5 * (from + to)))) inside.emplace_back(from, to);
    }
  }
  std::vector<std::pair<double, double>> spans;
  for (const auto& [from, to] : inside) {
    const double shift = 2.0 * kPi * std::floor((start - from) / (2.0 * kPi));
    for (int k = 0; k < 3; ++k) {
      const double lo = std::max(start, from + shift + 2.0 * kPi * k);
      const double hi = std::min(end, to + shift + 2.0 * kPi * k);
      if (hi > lo) spans.emplace_back(lo, hi);
    }
  }
  return spans;
}

// A grid circle's arc, as much of it as comes within a rectangle (the
// plot, grown by what a line can reach into it). An arc that lies inside,
// on a circle small enough, is Qt's own arc; any other is a line through
// points of the circle itself where it comes within: a cubic arc strays
// from its circle by 0.027 % of the radius, tens of pixels in a deep zoom,
// and Qt would flatten and stroke all of a circle whose radius is millions
// of pixels.
void AddArcWithin(QPainterPath& path, const QPointF& centre, double r, double startDeg, double spanDeg,
                  const QRectF& within) {
  if (!(r > 0.0) || !std::isfinite(r)) return;
  const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  if (QtArcServes(r, ArcBounds(centre, r, startDeg, spanDeg), within)) {
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, spanDeg);
    return;
  }
  // A chord of angle step strays r (1 - cos(step / 2)) from its arc.
  const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - kArcSag / r));
  for (const auto& [from, to] : ArcSpansWithin(centre, r, startDeg, spanDeg, within)) {
    const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int i = 0; i <= pieces; ++i) {
      const double a = from + (to - from) * i / pieces;
      const QPointF p(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
      if (i == 0) path.moveTo(p);
      else path.lineTo(p);
    }
  }
}

void AddArc(QPainterPath& path, const PlaneMap& map, const PlaneArc& arc, const QRectF& within) {
  AddArcWithin(path, ToPixel(map, arc.centre), arc.radius * map.scale, arc.startDeg, arc.spanDeg, within);
}

// The box a text covers from its baseline start: its advance wide, from its
// ascent above the baseline to its descent below.
QRectF TextBox(const QFontMetricsF& fm, const QPointF& baseline, const QString& text) {
  return QRectF(baseline.x(), baseline.y() - fm.ascent(), fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

// The baseline start of a text centred on a point.
QPointF CentredBaseline(const QFontMetricsF& fm, const QPointF& at, const QString& text) {
  return {at.x() - fm.horizontalAdvance(text) / 2.0, at.y() + (fm.ascent() - fm.descent()) / 2.0};
}

// The baseline start of a label outside the rim at a plane angle, clear of
// the circle.
QPointF RimLabelBaseline(const QFontMetricsF& fm, const PlaneMap& map, double angleRad, const QString& text) {
  const double clearance = (fm.horizontalAdvance(text) * std::abs(std::cos(angleRad)) +
                            fm.height() * std::abs(std::sin(angleRad))) / 2.0 + 3.0;
  const double radius = 1.0 + clearance / map.scale;
  return CentredBaseline(fm, ToPixel(map, Cplx(radius * std::cos(angleRad), radius * std::sin(angleRad))), text);
}

// The room outside the rim that its texts take on every side.
double SmithRimLabelPad(const QFontMetricsF& fm) {
  return fm.horizontalAdvance(QStringLiteral("-150\u00B0")) / 2.0 + fm.height() * 0.5 + 6.0;
}

// The height of the title rows over the chart, and with the gap under them.
double SmithTitleHeight(const QFontMetricsF& fm, int lines) { return lines * fm.height() * 1.25; }
double SmithHeaderHeight(const QFontMetricsF& fm, int lines) {
  return lines > 0 ? SmithTitleHeight(fm, lines) + 2.0 : 0.0;
}

// The plot area's top and the first text row's distance below it.
constexpr double kHeaderTop = 4.0;

// The half size of the square an annotation's marker covers, its pen
// included.
constexpr double kNoteMarkerReach = 4.5;


// The pixel positions of a point where each of its label's places is
// refused for a reason that holds for every later point there: a bound of
// the plot the place crosses, or a box taken (the taken boxes only grow).
// Each reason keeps the positions where its test gives the same answer, a
// hair inside, so that rounding cannot make a point pass that its tests
// would refuse; a reason found by the whole text holds only for a text of
// the same width.
struct LabelRefusals {
  static constexpr double kHairInside = 1e-6;
  double left = -kInf, top = -kInf, right = kInf, bottom = kInf;
  double width = -1.0;  // below 0: a text of any width
  bool holds = true;
  bool Hold(const QPointF& at) const {
    return holds && at.x() > left && at.x() < right && at.y() > top && at.y() < bottom;
  }
  // Positions left of x and above y.
  void KeepBelow(double x, double y) {
    right = std::min(right, x - kHairInside);
    bottom = std::min(bottom, y - kHairInside);
  }
  // Positions right of x and below y.
  void KeepAbove(double x, double y) {
    left = std::max(left, x + kHairInside);
    top = std::max(top, y + kHairInside);
  }
  // Positions where a box at `offset` from the point, of `size`, shares
  // area with `taken` (as Overlap takes it).
  void KeepMeeting(const QRectF& taken, const QPointF& offset, const QSizeF& size) {
    const QRectF t = taken.normalized();
    KeepAbove(t.left() - offset.x() - size.width(), t.top() - offset.y() - size.height());
    KeepBelow(t.right() - offset.x(), t.bottom() - offset.y());
  }
  // Positions where `box`, placed so for the point at `at`, crosses the
  // bound of `inside` it crosses there (as QRectF::contains takes it).
  void KeepOutside(const QRectF& inside, const QRectF& box, const QPointF& at) {
    const double ox = box.left() - at.x(), oy = box.top() - at.y();
    if (box.width() <= 0.0 || box.height() <= 0.0) {
      holds = false;
    } else if (box.left() < inside.left()) {
      KeepBelow(inside.left() - ox, kInf);
    } else if (box.right() > inside.right()) {
      KeepAbove(inside.right() - ox - box.width(), -kInf);
    } else if (box.top() < inside.top()) {
      KeepBelow(kInf, inside.top() - oy);
    } else if (box.bottom() > inside.bottom()) {
      KeepAbove(-kInf, inside.bottom() - oy - box.height());
    } else {
      holds = false;
    }
  }
};

// A point label's four places beside its point, 4 pixels off it: above
// right first, as the chart always drew it; then below right, above left
// and below left. A label takes the first place whose box lies inside the
// plot and, grown by the gap (a space of the label font) on every side,
// meets no box taken (placed labels and the chart's own texts): two texts
// nearer than a space read as one number, across lines as on one. Place
// takes it there.
//
// The shortcuts, each exact: a sliver across the inner edge of a place, at
// the point's side, lies inside the label there grown by the gap whatever
// its width (every text is wider than a hair), so where the label just
// placed, the box that refused the place last or the pixel under the sliver
// refuses it, the place is refused before the text is looked up; and a
// point where one of the last few points refused at every place would be
// refused again for the same reasons (LabelRefusals) is refused with a few
// tests. Most points of a long sweep are refused so.
class PointLabelPlaces {
 public:
  PointLabelPlaces(const QFontMetricsF& fm, const QRectF& inside, PlacedLabels& taken)
      : ascent_(fm.ascent()), height_(fm.ascent() + fm.descent()),
        gap_(std::max(0.0, fm.horizontalAdvance(QLatin1Char(' ')))), inside_(inside), taken_(taken) {
    for (LabelRefusals& r : refusals_) r.holds = false;
  }
  // The baseline start of the label placed for the point at `at`; none
  // where every place is refused. `text()` gives the label (its text and
  // width; a blank text has no place).
  template <class Text>
  std::optional<QPointF> Place(const QPointF& at, const Text& text) {
    // The refusal that refused the last point is tried first: the points
    // of a run most often lie in one.
    const auto refuses = [&](const LabelRefusals& r) {
      return r.Hold(at) && (r.width < 0.0 || text().width == r.width);
    };
    if (refuses(refusals_[lastRefusal_])) return std::nullopt;
    for (std::size_t i = 0; i < refusals_.size(); ++i) {
      if (i != lastRefusal_ && refuses(refusals_[i])) {
        lastRefusal_ = i;
        return std::nullopt;
      }
    }
    LabelRefusals here;
    for (int k = 0; k < 4; ++k) {
      const Spot& spot = kSpots[k];
      const double dy = spot.gapsBelow ? kGap + ascent_ : -kGap;
      const double top = at.y() + dy - ascent_;
      // Each refusal is kept, beside its test, as the points it holds for.
      if (top < inside_.top() - kHair) {
        here.KeepBelow(kInf, inside_.top() - kHair - dy + ascent_);
        continue;
      }
      if (top + height_ > inside_.bottom() + kHair) {
        here.KeepAbove(-kInf, inside_.bottom() + kHair - dy + ascent_ - height_);
        continue;
      }
      const double edge = spot.right ? at.x() + kGap : at.x() - kGap;
      if (spot.right && edge < inside_.left() - kHair) {
        here.KeepBelow(inside_.left() - kHair - kGap, kInf);
        continue;
      }
      if (!spot.right && edge > inside_.right() + kHair) {
        here.KeepAbove(inside_.right() + kHair + kGap, -kInf);
        continue;
      }
      // From the gap before the text's inner edge to the gap past it, less
      // a hair each way: inside the grown box of any text 2 hairs wide.
      const double sliverLeft = spot.right ? edge - gap_ + kSliver : edge - gap_ - 2.0 * kSliver;
      const QRectF sliver(sliverLeft, top - gap_ + kSliver, 2.0 * gap_ + kSliver, height_ + 2.0 * gap_ - 2.0 * kSliver);
      if (taken_.SliverSoonTaken(sliver, &refused_[k])) {
        here.KeepMeeting(refused_[k], sliver.topLeft() - at, sliver.size());
        continue;
      }
      if (text().text.isEmpty()) return std::nullopt;
      const double width = text().width;
      const QPointF baseline = at + QPointF(spot.right ? kGap : -kGap - width, dy);
      const QRectF box = Box(baseline, width);
      here.width = width;
      if (!inside_.contains(box)) {
        here.KeepOutside(inside_, box, at);
        continue;
      }
      const QRectF grown = box.adjusted(-gap_, -gap_, gap_, gap_);
      if (!taken_.Clear(grown, &refusedWhole_[k])) {
        here.KeepMeeting(refusedWhole_[k], grown.topLeft() - at, grown.size());
        continue;
      }
      taken_.Take(box);
      return baseline;
    }
    if (here.holds) {
      refusals_[next_] = here;
      next_ = (next_ + 1) % refusals_.size();
    }
    return std::nullopt;
  }
  // The box of a label of `width` from its baseline start.
  QRectF Box(const QPointF& baseline, double width) const {
    return {baseline.x(), baseline.y() - ascent_, width, height_};
  }

 private:
  struct Spot {
    bool right;      // the text starts at the gap right of the point, or ends at the gap left of it
    bool gapsBelow;  // its top is the gap below the point, or its baseline the gap above
  };
  static constexpr Spot kSpots[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  static constexpr double kGap = 4.0;
  static constexpr double kSliver = 0.125;
  // Within a hair of the plot's edge the whole box decides.
  static constexpr double kHair = 0.01;
  double ascent_, height_;
  // The room kept round every label's text.
  double gap_;
  QRectF inside_;
  PlacedLabels& taken_;
  // The box that refused each place last, by its sliver and whole: the box
  // that refused a place for one point likely refuses it for the next too.
  QRectF refused_[4], refusedWhole_[4];
  // The refusals of the last few points refused at every place: the curves
  // that wind through crowded labels leave one such region and come back.
  std::array<LabelRefusals, 8> refusals_;
  std::size_t next_ = 0;
  // The one of them that refused a point last.
  std::size_t lastRefusal_ = 0;
};
}  // namespace

Qt::PenStyle SmithGraph::LineTypeStyle(int code) {
  switch (code) {
    case 1: case 7: case 9: return Qt::DashLine;
    case 2: case 8: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

double SmithGraph::LineTypeWidth(int code) {
  switch (code) {
    case 5: case 7: case 8: return 2.5;
    case 6: case 9: return 3.5;
    default: return 1.5;
  }
}

SmithGraph::SmithGraph(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  Reset();
}

SmithGraph::~SmithGraph() { delete fullScreen_.data(); }

void SmithGraph::Changed() {
  ++dataGeneration_;
  ViewChanged();
}

void SmithGraph::ViewChanged() {
  ++generation_;
  // A sweep writes its points and labels one by one, thousands of them: the
  // repaint asked for the first covers every change until it comes. A
  // hidden or empty chart asks none (Qt paints it when it shows).
  if (repaintAsked_) return;
  repaintAsked_ = isVisible() && updatesEnabled() && !rect().isEmpty();
  update();
}

void SmithGraph::Reset() {
  ChartData fresh;
  fresh.surround = palette().color(QPalette::Window);
  fresh.secondSurround = kDefaultSecondSurround;
  fresh.fore = kDefaultFore;
  fresh.plotArea = Qt::white;
  data_ = std::move(fresh);
  notePlaces_.reset();
  dragStart_.reset();
  Changed();
}

void SmithGraph::SetChartKind(ChartKind kind) {
  data_.kind = kind;
  Changed();
}

void SmithGraph::SetPlottingMethod(PlotMethod method) {
  data_.method = method;
  Changed();
}

void SmithGraph::SetPlaceTwips(double left, double top, double width, double height) {
  setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(0, TwipsToPixels(width)),
              std::max(0, TwipsToPixels(height)));
}

void SmithGraph::SetDeveloperSwitch(bool on) { data_.developer = on; }

void SmithGraph::SetSurroundColor(const QColor& color) {
  data_.surround = color;
  Changed();
}

void SmithGraph::SetSecondSurroundColor(const QColor& color) {
  data_.secondSurround = color;
  Changed();
}

void SmithGraph::SetForeColor(const QColor& color) {
  data_.fore = color;
  Changed();
}

void SmithGraph::SetPlotAreaColor(const QColor& color) {
  data_.plotArea = color;
  Changed();
}

void SmithGraph::SetTitle(const QString& text) {
  data_.title = text;
  Changed();
}

void SmithGraph::SetSubtitle(const QString& text) {
  data_.subtitle = text;
  Changed();
}

void SmithGraph::SetPointLabels(bool on) {
  data_.pointLabels = on;
  Changed();
}

void SmithGraph::SetDecimalSeparator(const std::string& separator) {
  decimalSep_ = separator.empty() ? std::string(".") : separator;
  Changed();
}

void SmithGraph::SetCurveCount(int count) {
  data_.curves.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxCount)));
  Changed();
}

void SmithGraph::SetPointsPerCurve(int count) {
  data_.pointsPerCurve = std::clamp(count, 0, kMaxCount);
  for (Curve& curve : data_.curves) {
    if (curve.points.size() > static_cast<std::size_t>(data_.pointsPerCurve)) {
      curve.points.resize(static_cast<std::size_t>(data_.pointsPerCurve));
    }
  }
  Changed();
}

void SmithGraph::SetActionCode(int code) {
  switch (code) {
    case kActionEndSetUp: Changed(); break;
    case kActionUndoZoom: UndoZoom(); break;
    case kActionFullScreen: ShowFullScreen(); break;
    default: break;
  }
}

void SmithGraph::SetRadialMode(int mode) {
  data_.radialMode = mode == kRadialFixed ? kRadialFixed : kRadialAutomatic;
  Changed();
}

void SmithGraph::SetRadialMin(double value) {
  data_.radialMin = value;
  Changed();
}

void SmithGraph::SetRadialMax(double value) {
  data_.radialMax = value;
  Changed();
}

RadialRange SmithGraph::EffectiveRadialRange() const {
  if (data_.radialMode == kRadialFixed && std::isfinite(data_.radialMin) && std::isfinite(data_.radialMax) &&
      data_.radialMax > data_.radialMin) {
    return {data_.radialMin, data_.radialMax};
  }
  // Every paint and every look-up asks it: the largest magnitude is found
  // once for each change of the data.
  if (rangeCache_ && rangeCache_->first == dataGeneration_) return rangeCache_->second;
  double largest = 0.0;
  for (const Curve& curve : data_.curves) {
    for (const Point& point : curve.points) {
      if (point.state == PointState::Written && std::isfinite(point.x) && std::isfinite(point.y)) {
        largest = std::max(largest, std::abs(static_cast<double>(point.y)));
      }
    }
  }
  rangeCache_.emplace(dataGeneration_, RadialRange{0.0, NiceRadialMax(largest)});
  return rangeCache_->second;
}

bool SmithGraph::SetCurveLineType(int curve, int code) {
  if (curve < 0 || curve >= CurveCount()) return false;
  data_.curves[static_cast<std::size_t>(curve)].lineType = code;
  Changed();
  return true;
}

bool SmithGraph::SetCurveColor(int curve, const QColor& color) {
  if (curve < 0 || curve >= CurveCount()) return false;
  data_.curves[static_cast<std::size_t>(curve)].color = color;
  Changed();
  return true;
}

bool SmithGraph::SetCurveLabel(int curve, const QString& label) {
  if (curve < 0 || curve >= CurveCount()) return false;
  data_.curves[static_cast<std::size_t>(curve)].label = label;
  Changed();
  return true;
}

int SmithGraph::CurveLineType(int curve) const {
  return curve >= 0 && curve < CurveCount() ? data_.curves[static_cast<std::size_t>(curve)].lineType : 0;
}

QColor SmithGraph::CurveColor(int curve) const {
  return curve >= 0 && curve < CurveCount() ? data_.curves[static_cast<std::size_t>(curve)].color : QColor();
}

QString SmithGraph::CurveLabel(int curve) const {
  return curve >= 0 && curve < CurveCount() ? data_.curves[static_cast<std::size_t>(curve)].label : QString();
}

bool SmithGraph::SetLegendEntry(int entry, int curve) {
  if (entry < 0 || entry >= kMaxCount || curve < 0 || curve >= kMaxCount) return false;
  if (data_.legend.size() <= static_cast<std::size_t>(entry)) data_.legend.resize(entry + 1, -1);
  data_.legend[static_cast<std::size_t>(entry)] = curve;
  Changed();
  return true;
}

QStringList SmithGraph::LegendLabels() const {
  QStringList labels;
  for (int curve : data_.legend) {
    if (curve >= 0 && curve < CurveCount()) labels << data_.curves[static_cast<std::size_t>(curve)].label;
  }
  return labels;
}

SmithGraph::Point* SmithGraph::PointAt(int curve, int point) {
  if (curve < 0 || curve >= CurveCount() || point < 0 || point >= data_.pointsPerCurve) return nullptr;
  std::vector<Point>& points = data_.curves[static_cast<std::size_t>(curve)].points;
  if (points.size() <= static_cast<std::size_t>(point)) points.resize(static_cast<std::size_t>(point) + 1);
  return &points[static_cast<std::size_t>(point)];
}

bool SmithGraph::SetPoint(int curve, int point, float x, float y) {
  Point* target = PointAt(curve, point);
  if (!target) return false;
  target->x = x;
  target->y = y;
  target->state = PointState::Written;
  Changed();
  return true;
}

bool SmithGraph::SetPointLabel(int curve, int point, const QString& label) {
  Point* target = PointAt(curve, point);
  if (!target) return false;
  target->label = label;
  Changed();
  return true;
}

bool SmithGraph::SetPointEmpty(int curve, int point) {
  Point* target = PointAt(curve, point);
  if (!target) return false;
  *target = Point{};
  target->state = PointState::Empty;
  Changed();
  return true;
}

bool SmithGraph::SetCurvePoints(int curve, const std::vector<PointEntry>& entries) {
  if (curve < 0 || curve >= CurveCount()) return false;
  std::vector<Point>& points = data_.curves[static_cast<std::size_t>(curve)].points;
  const std::size_t limit = static_cast<std::size_t>(data_.pointsPerCurve);
  // As the calls point by point, the curve reaches its last point written.
  std::size_t reach = 0;
  bool all = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].write == PointWrite::Keep) continue;
    if (i >= limit) {
      all = false;
      break;
    }
    reach = i + 1;
  }
  if (points.size() < reach) points.resize(reach);
  for (std::size_t i = 0; i < reach; ++i) {
    const PointEntry& entry = entries[i];
    Point& target = points[i];
    if (entry.write == PointWrite::Value) {
      target.x = entry.x;
      target.y = entry.y;
      target.state = PointState::Written;
    } else if (entry.write == PointWrite::Empty) {
      target = Point{};
      target.state = PointState::Empty;
    }
  }
  Changed();
  return all;
}

void SmithGraph::SetPointLabelMaker(std::function<QString(int point)> maker) {
  if (maker) {
    auto made = std::make_shared<LabelMaker>();
    made->make = std::move(maker);
    data_.labelMaker = std::move(made);
  } else {
    data_.labelMaker.reset();
  }
  Changed();
}

const QString& SmithGraph::LabelMaker::Label(std::size_t point, std::size_t count) const {
  // A sweep's chart looks up nearly every point's label when it places
  // them: all are made at the first, on every core.
  if (made.size() < count) {
    made.assign(count, QString());
    constexpr std::size_t kPart = 512;
    ForEachInParallel((count + kPart - 1) / kPart, PointsOfWork{count}, [&](std::size_t part) {
      for (std::size_t p = part * kPart; p < std::min(count, (part + 1) * kPart); ++p)
        made[p] = make(static_cast<int>(p));
    });
  }
  static const QString none;
  return point < made.size() ? made[point] : none;
}

SmithGraph::Annotation* SmithGraph::AnnotationAt(int index) {
  if (index < 0 || index >= kMaxCount) return nullptr;
  if (data_.annotations.size() <= static_cast<std::size_t>(index)) data_.annotations.resize(index + 1);
  notePlaces_.reset();
  return &data_.annotations[static_cast<std::size_t>(index)];
}

bool SmithGraph::SetAnnotationPosition(int index, double x, double y) {
  Annotation* target = AnnotationAt(index);
  if (!target) return false;
  target->position = std::make_pair(x, y);
  Changed();
  return true;
}

bool SmithGraph::SetAnnotationText(int index, const QString& text) {
  Annotation* target = AnnotationAt(index);
  if (!target) return false;
  target->text = text;
  Changed();
  return true;
}

bool SmithGraph::SetAnnotationColor(int index, const QColor& color) {
  Annotation* target = AnnotationAt(index);
  if (!target) return false;
  target->color = color;
  Changed();
  return true;
}

bool SmithGraph::SetAnnotationKind(int index, int kind) {
  Annotation* target = AnnotationAt(index);
  if (!target) return false;
  target->kind = kind;
  Changed();
  return true;
}

QString SmithGraph::AnnotationText(int index) const {
  return index >= 0 && index < AnnotationCount() ? data_.annotations[static_cast<std::size_t>(index)].text
                                                  : QString();
}

// ---------------------------------------------------------------- geometry

SmithGraph::Layout SmithGraph::MakeLayout(const QSizeF& size, double leftReserve) const {
  const QFontMetricsF fm(font());
  Layout layout;
  layout.plotRect = QRectF(kMargin, kMargin, std::max(1.0, size.width() - 2 * kMargin),
                           std::max(1.0, size.height() - 2 * kMargin));
  double top = layout.plotRect.top() + kHeaderTop;
  int headerLines = 0;
  if (!IsBlank(data_.title)) ++headerLines;
  if (!IsBlank(data_.subtitle)) ++headerLines;
  if (headerLines > 0) {
    layout.titleRect = QRectF(layout.plotRect.left(), top, layout.plotRect.width(), SmithTitleHeight(fm, headerLines));
    top = layout.titleRect.bottom() + 2.0;
  }
  double right = layout.plotRect.right();
  const QStringList labels = LegendLabels();
  if (!labels.isEmpty()) {
    double widest = 0.0;
    for (const QString& label : labels) widest = std::max(widest, fm.horizontalAdvance(label));
    const double width = widest + 52.0;
    const double height = labels.size() * fm.height() * 1.4 + 10.0;
    layout.legendRect = QRectF(layout.plotRect.right() - 6.0 - width, top + 6.0, width, height);
    right = layout.legendRect.left() - 4.0;
  }
  // Room outside the rim for its labels.
  const double pad = SmithRimLabelPad(fm);
  double left = layout.plotRect.left();
  if (leftReserve > layout.plotRect.left()) {
    layout.reserved = QRectF(layout.plotRect.left(), layout.plotRect.top(), leftReserve - layout.plotRect.left(),
                             layout.plotRect.height());
    left = std::max(left, std::min(leftReserve, right - 10.0));
  }
  const QRectF free(left, top, std::max(1.0, right - left), layout.plotRect.bottom() - top);
  const double side = std::max(10.0, std::min(free.width(), free.height()) - 2 * pad);
  layout.chartRect = QRectF(free.center().x() - side / 2.0, free.center().y() - side / 2.0, side, side);
  layout.map = MakePlaneMap({layout.chartRect.left(), layout.chartRect.top(), side, side}, data_.view);
  return layout;
}

const std::vector<std::vector<Cplx>>& SmithGraph::PlanePoints(const RadialRange& range) const {
  if (planeKey_ && planeKey_->first == dataGeneration_ && planeKey_->second.min == range.min &&
      planeKey_->second.max == range.max)
    return planeCache_;
  constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
  planeCache_.assign(data_.curves.size(), {});
  const PointsOfWork amount{data_.curves.size() * static_cast<std::size_t>(data_.pointsPerCurve)};
  // Each curve in a part of its own, which writes only its own places.
  ForEachInParallel(data_.curves.size(), amount, [&](std::size_t c) {
    const std::vector<Point>& points = data_.curves[c].points;
    std::vector<Cplx>& plane = planeCache_[c];
    plane.reserve(points.size());
    for (const Point& point : points) {
      std::optional<Cplx> at;
      if (point.state == PointState::Written) at = PlaneFromChart(data_.kind, point.x, point.y, range);
      plane.push_back(at ? *at : Cplx(kGap, kGap));
    }
  });
  planeKey_.emplace(dataGeneration_, range);
  return planeCache_;
}

std::vector<std::vector<QPointF>> SmithGraph::Polylines(const std::vector<Cplx>& plane, const PlaneMap& map) const {
  std::vector<std::vector<QPointF>> runs;
  std::vector<QPointF> run;
  for (const Cplx& at : plane) {
    if (!std::isnan(at.real())) {
      run.push_back(ToPixel(map, at));
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

std::vector<std::vector<QPointF>> SmithGraph::CurvePolylines(int curve) const {
  if (curve < 0 || curve >= CurveCount()) return {};
  return Polylines(PlanePoints(EffectiveRadialRange())[static_cast<std::size_t>(curve)], ScreenLayout().map);
}

void SmithGraph::SetLeftReserve(double pixels) {
  leftReserve_ = std::max(0.0, pixels);
  Changed();
}

QRectF SmithGraph::RimRect() const {
  const PlaneMap map = ScreenLayout().map;
  const QPointF centre = ToPixel(map, Cplx(0.0, 0.0));
  return QRectF(centre.x() - map.scale, centre.y() - map.scale, 2.0 * map.scale, 2.0 * map.scale);
}

double SmithGraph::HeightAroundRim(int headerLines) const {
  const QFontMetricsF fm(font());
  return 2.0 * kMargin + kHeaderTop + SmithHeaderHeight(fm, std::max(0, headerLines)) + 2.0 * SmithRimLabelPad(fm);
}

std::vector<QRectF> SmithGraph::GridLabelRects() const {
  std::vector<QRectF> boxes;
  for (const TextPlace& t : GridLabelsShown(QFontMetricsF(font()), ScreenLayout(), EffectiveRadialRange()))
    boxes.push_back(t.box);
  return boxes;
}

QStringList SmithGraph::GridLabelTexts() const {
  QStringList texts;
  for (const TextPlace& t : GridLabelsShown(QFontMetricsF(font()), ScreenLayout(), EffectiveRadialRange()))
    texts << t.text;
  return texts;
}

std::vector<QRectF> SmithGraph::PointLabelRects() const {
  const Layout layout = ScreenLayout();
  const RadialRange range = EffectiveRadialRange();
  const std::vector<TextPlace> grid = GridLabelsShown(QFontMetricsF(font()), layout, range);
  std::vector<QRectF> boxes;
  for (const TextPlace& t : PlacedPointLabels(PointLabelFont(), layout, range, grid)) boxes.push_back(t.box);
  return boxes;
}

std::vector<QRectF> SmithGraph::LabelReservedRects() const {
  const Layout layout = ScreenLayout();
  return LabelReserve(layout, GridLabelsShown(QFontMetricsF(font()), layout, EffectiveRadialRange()));
}

std::pair<double, double> SmithGraph::PixelToChart(const QPointF& pixel) const {
  const PlaneMap map = ScreenLayout().map;
  return ChartFromPlane(data_.kind, PixelToPlane(map, pixel.x(), pixel.y()), EffectiveRadialRange());
}

std::optional<QPointF> SmithGraph::ChartToPixel(double x, double y) const {
  const std::optional<Cplx> plane = PlaneFromChart(data_.kind, x, y, EffectiveRadialRange());
  if (!plane) return std::nullopt;
  return ToPixel(ScreenLayout().map, *plane);
}

void SmithGraph::ZoomToPixels(const QPointF& corner1, const QPointF& corner2) {
  if (std::abs(corner1.x() - corner2.x()) < kMinZoomPixels || std::abs(corner1.y() - corner2.y()) < kMinZoomPixels) {
    return;
  }
  const PlaneMap map = ScreenLayout().map;
  const PlaneRect view = PlaneRectFromPixels(map, corner1.x(), corner1.y(), corner2.x(), corner2.y());
  if (view.xMax - view.xMin < kMinViewSpan || view.yMax - view.yMin < kMinViewSpan) return;
  data_.zoomStack.push_back(data_.view);
  data_.view = view;
  ViewChanged();
}

void SmithGraph::UndoZoom() {
  if (data_.zoomStack.empty()) return;
  data_.view = data_.zoomStack.back();
  data_.zoomStack.pop_back();
  ViewChanged();
}

void SmithGraph::ShowFullScreen() {
  if (isFullScreenView_) {
    close();
    return;
  }
  if (fullScreen_) {
    fullScreen_->raise();
    fullScreen_->activateWindow();
    return;
  }
  auto* view = new SmithGraph(nullptr);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setFocusPolicy(Qt::StrongFocus);
  view->isFullScreenView_ = true;
  view->data_ = data_;
  view->decimalSep_ = decimalSep_;
  view->setFont(font());
  view->setWindowTitle(window() ? window()->windowTitle() : QString());
  fullScreen_ = view;
  view->showFullScreen();
  view->activateWindow();
  view->setFocus();
}

NumberTextWidths::NumberTextWidths(const QFontMetricsF& fm) : fm_(fm) {
  for (int& k : index_) k = -1;
  for (int a = 0; a < kCount; ++a) {
    advance_[static_cast<int>(kChars[a])] = fm.horizontalAdvance(QString(QLatin1Char(kChars[a])));
    index_[static_cast<int>(kChars[a])] = a;
  }
  for (int a = 0; a < kCount; ++a) {
    for (int b = 0; b < kCount; ++b) {
      const QString pair = QString(QLatin1Char(kChars[a])) + QLatin1Char(kChars[b]);
      kerning_[a][b] = fm.horizontalAdvance(pair) - advance_[static_cast<int>(kChars[a])] -
                       advance_[static_cast<int>(kChars[b])];
    }
  }
  for (const char* sample : {"1111", "11.11", " 1711.17", "-1E+11", "-0.0001", "1 111 111", "0123456789", "9876543210",
                             "1.1E-11", "2,7e+7", " 10000.5", "-7.77E-07", "44.4", "1-1-1"}) {
    const QString text = QString::fromLatin1(sample);
    adds_ = adds_ && Width(text) == fm.horizontalAdvance(text);
  }
}

double NumberTextWidths::Width(const QString& text) const {
  if (!adds_) return fm_.horizontalAdvance(text);
  double width = 0.0;
  int last = -1;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const int k = u < 128 ? index_[u] : -1;
    if (k < 0) return fm_.horizontalAdvance(text);
    width += advance_[u];
    if (last >= 0) width += kerning_[last][k];
    last = k;
  }
  return width;
}

// ---------------------------------------------------------------- drawing

void SmithGraph::PaintSmithGrid(QPainter& painter, const Layout& layout) const {
  const PlaneMap& map = layout.map;
  const QColor minor = Blend(data_.fore, data_.plotArea, 0.55);
  // The plot, not the part of it a paint shows anew: a strip of it painted
  // alone is what the whole paint shows there.
  const QRectF within = layout.plotRect.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);

  QPainterPath minorPath;
  for (const GridLine& line : kMinorLines) {
    AddArc(minorPath, map, ResistanceArc(line.value, line.limit), within);
    AddArc(minorPath, map, ReactanceArc(line.value, line.limit), within);
    AddArc(minorPath, map, ReactanceArc(-line.value, line.limit), within);
  }
  painter.setPen(QPen(minor, 0.7));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(minorPath);

  QPainterPath majorPath;
  for (double value : kMajorValues) {
    AddArc(majorPath, map, ResistanceArc(value, kInf), within);
    AddArc(majorPath, map, ReactanceArc(value, kInf), within);
    AddArc(majorPath, map, ReactanceArc(-value, kInf), within);
  }
  majorPath.moveTo(ToPixel(map, Cplx(-1.0, 0.0)));
  majorPath.lineTo(ToPixel(map, Cplx(1.0, 0.0)));
  painter.setPen(QPen(data_.fore, 1.0));
  painter.drawPath(majorPath);

  QPainterPath rim;
  AddArc(rim, map, ResistanceArc(0.0, kInf), within);
  painter.setPen(QPen(data_.fore, 1.6));
  painter.drawPath(rim);
}

void SmithGraph::PaintPolarGrid(QPainter& painter, const Layout& layout, const RadialRange& range) const {
  const PlaneMap& map = layout.map;
  const QColor minor = Blend(data_.fore, data_.plotArea, 0.55);
  const double span = range.max - range.min;
  const double step = RingStep(span);
  const QPointF centre = ToPixel(map, Cplx(0.0, 0.0));

  // Rings at round magnitudes, and the outer ring at the range's maximum.
  std::vector<std::pair<double, double>> rings;  // plane radius, magnitude
  for (int k = 1; k * step < span * (1.0 - 1e-9); ++k) rings.emplace_back(k * step / span, range.min + k * step);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(minor, 0.7));
  // The fine spokes start at the first ring, where they would crowd the centre.
  const double innermost = rings.empty() ? 0.0 : rings.front().first;
  for (int deg = 0; deg < 360; deg += 10) {
    if (deg % 30 == 0) continue;
    const Cplx unit(std::cos(deg * kRadPerDeg), std::sin(deg * kRadPerDeg));
    painter.drawLine(ToPixel(map, innermost * unit), ToPixel(map, unit));
  }
  // A ring that reaches beyond the plot, or too large for Qt's cubic arcs,
  // is drawn as much as comes within the plot, through points of its own
  // circle.
  const QRectF within = layout.plotRect.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  const auto drawRing = [&](double r) {
    if (QtArcServes(r, QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), within)) {
      painter.drawEllipse(centre, r, r);
    } else {
      QPainterPath path;
      AddArcWithin(path, centre, r, 0.0, 360.0, within);
      painter.drawPath(path);
    }
  };
  painter.setPen(QPen(data_.fore, 1.0));
  for (const auto& ring : rings) drawRing(ring.first * map.scale);
  for (int deg = 0; deg < 360; deg += 30) {
    const double a = deg * kRadPerDeg;
    painter.drawLine(centre, ToPixel(map, Cplx(std::cos(a), std::sin(a))));
  }
  painter.setPen(QPen(data_.fore, 1.6));
  drawRing(map.scale);
}

std::vector<SmithGraph::TextPlace> SmithGraph::GridLabels(const QFontMetricsF& fm, const Layout& layout,
                                                          const RadialRange& range) const {
  const PlaneMap& map = layout.map;
  std::vector<TextPlace> texts;
  // Two values closer than a space read as one number ("0.20.4"): on a small
  // chart a value that would come that close to one already placed is left
  // out. The values come in the order they matter, so that the ones left are
  // spread evenly: every other one where the chart has room for half.
  const double apart = std::max(kGridTextGap, fm.horizontalAdvance(QLatin1Char(' ')));
  TakenBoxes placed(fm.height() * 2.0);
  auto add = [&](const QString& text, const QPointF& baseline) {
    const QRectF box = TextBox(fm, baseline, text);
    if (!placed.Clear(box.adjusted(-apart, -kGridTextGap, apart, kGridTextGap))) return;
    placed.Take(box);
    texts.push_back({text, baseline, box});
  };
  auto rim = [&](double angleRad, const QString& text) { add(text, RimLabelBaseline(fm, map, angleRad, text)); };
  if (data_.kind == ChartKind::Smith) {
    // Resistance values along the real axis, 1 first and then outwards.
    for (double value : kMajorValuesByImportance) {
      const QString text = FromStd(FormatValue(value, "0.0", decimalSep_));
      const QPointF at = ToPixel(map, Cplx((value - 1.0) / (value + 1.0), 0.0));
      add(text, QPointF(at.x() - fm.horizontalAdvance(text) - 2.0, at.y() - 3.0));
    }
    // Reactance values outside the rim: its ends, then j1 and -j1, then
    // outwards from them.
    rim(kPi, QStringLiteral("0"));
    rim(0.0, QStringLiteral("\u221E"));
    for (double value : kMajorValuesByImportance) {
      const double angle = std::arg(*GammaFromImpedance(Cplx(0.0, value)));
      rim(angle, "j" + FromStd(FormatValue(value, "0.0", decimalSep_)));
      rim(-angle, "-j" + FromStd(FormatValue(value, "0.0", decimalSep_)));
    }
    return texts;
  }
  // The rings' magnitudes below the positive real axis, from the outer ring
  // inwards, and the angles outside the rim, the right angles first.
  const double span = range.max - range.min;
  const double step = RingStep(span);
  std::vector<std::pair<double, double>> rings;  // plane radius, magnitude
  rings.emplace_back(1.0, range.max);
  if (range.min != 0.0) rings.emplace_back(0.0, range.min);
  for (int k = static_cast<int>(std::ceil(span / step)); k >= 1; --k) {
    if (k * step < span * (1.0 - 1e-9)) rings.emplace_back(k * step / span, range.min + k * step);
  }
  for (const auto& ring : rings) {
    const QString text = RoundValueText(ring.second, decimalSep_);
    const QPointF at = ToPixel(map, Cplx(ring.first, 0.0));
    add(text, QPointF(at.x() - fm.horizontalAdvance(text) - 2.0, at.y() + fm.ascent() + 1.0));
  }
  for (int deg : {0, 90, 180, -90, 30, 60, 120, 150, -150, -120, -60, -30})
    rim(deg * kRadPerDeg, RoundValueText(deg, decimalSep_) + QChar(0x00B0));
  return texts;
}

std::vector<SmithGraph::TextPlace> SmithGraph::GridLabelsShown(const QFontMetricsF& fm, const Layout& layout,
                                                               const RadialRange& range) const {
  std::vector<TextPlace> texts = GridLabels(fm, layout, range);
  if (data_.annotations.empty()) return texts;
  // An annotation's ground would hide part of a value, leaving a fragment
  // that reads as another number: such a value is left out.
  const auto held = AnnotationPlaces(fm, layout, range);
  const std::vector<NotePlace>& notes = *held;
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const TextPlace& t) {
                               return std::any_of(notes.begin(), notes.end(), [&](const NotePlace& n) {
                                 return !n.ground.isEmpty() && n.ground.intersects(t.box);
                               });
                             }),
              texts.end());
  return texts;
}

void SmithGraph::PaintTexts(QPainter& painter, const std::vector<TextPlace>& texts) const {
  for (const TextPlace& t : texts) painter.drawText(t.baseline, t.text);
}

QFont SmithGraph::PointLabelFont() const {
  QFont labelFont = font();
  labelFont.setPointSizeF(std::max(6.0, labelFont.pointSizeF() * 0.85));
  return labelFont;
}

std::vector<QRectF> SmithGraph::LabelReserve(const Layout& layout, const std::vector<TextPlace>& gridLabels) {
  // A frequency that touches a grid value reads as one number with it
  // ("10000.5"): the chart's texts keep the labels' gap round them, as the
  // labels do round each other.
  std::vector<QRectF> boxes;
  boxes.reserve(gridLabels.size() + 2);
  for (const TextPlace& t : gridLabels) boxes.push_back(t.box);
  for (const QRectF& box : {layout.legendRect, layout.titleRect})
    if (!box.isEmpty()) boxes.push_back(box);
  return boxes;
}

QRectF SmithGraph::PointLabelBounds(const Layout& layout) {
  QRectF inside = layout.plotRect.adjusted(1, 1, -1, -1);
  // The edge other controls cover spans the plot's height: a label right
  // of it meets it nowhere, and needs no gap from it, not being a text.
  if (!layout.reserved.isEmpty() && layout.reserved.right() > inside.left())
    inside.setLeft(std::min(layout.reserved.right(), inside.right()));
  return inside;
}

const SmithGraph::LabelText& SmithGraph::MeasureLabel(std::size_t point, const QString& label,
                                                      const QFontMetricsF& fm) const {
  if (textCache_.size() <= point) textCache_.resize(point + 1);
  LabelText& m = textCache_[point];
  // A label held at the same place in memory is the same text: the one
  // kept here holds it, so its place cannot be taken by another.
  if (m.label.constData() != label.constData() || m.label.size() != label.size()) {
    m.label = label;
    m.text = IsBlank(label) ? QString() : label.trimmed();
    auto width = textWidths_.constFind(m.text);
    if (width == textWidths_.cend()) {
      if (!numberWidths_) numberWidths_.emplace(fm);
      width = textWidths_.insert(m.text, numberWidths_->Width(m.text));
    }
    m.width = *width;
  }
  return m;
}

std::vector<SmithGraph::TextPlace> SmithGraph::PointLabels(const QFont& labelFont, const Layout& layout,
                                                           const RadialRange& range,
                                                           const std::vector<TextPlace>& gridLabels) const {
  std::vector<TextPlace> placed;
  if (!data_.pointLabels) return placed;
  const QFontMetricsF fm(labelFont);
  std::vector<double> metrics = {fm.ascent(), fm.descent(), fm.height(), fm.leading(), fm.averageCharWidth(),
                                 fm.maxWidth(), fm.xHeight()};
  for (const char c : {'0', '1', '4', '7', '.', '-', ' '}) metrics.push_back(fm.horizontalAdvance(QString(QLatin1Char(c))));
  metrics.push_back(fm.horizontalAdvance(QStringLiteral("11.4-7")));
  if (!textFont_ || !(textFont_->first == labelFont) || textFont_->second != metrics) {
    textFont_.emplace(labelFont, std::move(metrics));
    textCache_.clear();
    textWidths_.clear();
    numberWidths_.reset();
  }
  const QRectF inside = PointLabelBounds(layout);
  PlacedLabels taken(fm.height() * 2.0, inside.toAlignedRect());
  for (const QRectF& box : LabelReserve(layout, gridLabels)) taken.Reserve(box);
  PointLabelPlaces places(fm, inside, taken);
  const std::vector<std::vector<Cplx>>& plane = PlanePoints(range);
  for (std::size_t c = 0; c < data_.curves.size(); ++c) {
    const std::vector<Point>& points = data_.curves[c].points;
    for (std::size_t p = 0; p < points.size(); ++p) {
      if (std::isnan(plane[c][p].real())) continue;
      // The text is looked up only for a point whose place is not refused
      // without it.
      const LabelText* label = nullptr;
      const auto text = [&]() -> const LabelText& {
        if (!label) label = &MeasuredLabel(p, LabelOf(points[p], p), fm);
        return *label;
      };
      if (const std::optional<QPointF> baseline = places.Place(ToPixel(layout.map, plane[c][p]), text))
        placed.push_back({label->text, *baseline, places.Box(*baseline, label->width), static_cast<int>(c)});
    }
  }
  return placed;
}

const std::vector<SmithGraph::TextPlace>& SmithGraph::PlacedPointLabels(const QFont& labelFont, const Layout& layout,
                                                                        const RadialRange& range,
                                                                        const std::vector<TextPlace>& gridLabels) const {
  LabelKey key{dataGeneration_, labelFont, layout.plotRect, layout.legendRect, layout.titleRect, layout.reserved,
               {layout.map, range}, {}};
  key.grid.reserve(gridLabels.size());
  for (const TextPlace& t : gridLabels) key.grid.push_back(t.box);
  if (labelCache_ && labelCache_->key == key) return labelCache_->labels;
  TakeKept(
      labelCache_, keptLabels_, [&](const KeptLabels& k) { return k.key == key; },
      [&] {
        ++labelPlacements_;
        return KeptLabels{key, data_.view, PointLabels(labelFont, layout, range, gridLabels)};
      });
  // A view the user can go back to is one of the zoom stack's, in the frame
  // placed now; any other is dropped, and so is a second one of the same.
  const auto sameView = [](const PlaneRect& a, const PlaneRect& b) {
    return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
  };
  KeepOnly(
      keptLabels_, *labelCache_,
      [&](const KeptLabels& k) {
        return k.key.SameFrame(labelCache_->key) &&
               std::any_of(data_.zoomStack.begin(), data_.zoomStack.end(),
                           [&](const PlaneRect& z) { return sameView(z, k.view); });
      },
      [](const KeptLabels& a, const KeptLabels& b) { return a.key == b.key; });
  return labelCache_->labels;
}

const std::vector<std::vector<SmithGraph::RunShape>>& SmithGraph::CurveShapes(const PlaneMap& map,
                                                                              const RadialRange& range,
                                                                              const QRectF& clip, bool raster,
                                                                              double devicePixel) const {
  const ShapeKey key{generation_, data_.kind, data_.method, {map, range}, clip, raster, devicePixel};
  if (shapeKey_ && *shapeKey_ == key) return shapeCache_;
  const bool lines = data_.method != PlotMethod::Points;
  const bool markers = data_.method != PlotMethod::Line;
  const std::vector<std::vector<Cplx>>& plane = PlanePoints(range);
  shapeCache_.assign(data_.curves.size(), {});
  // Beyond this reach outside the clip a line or a dot paints no pixel.
  const QRectF reach = clip.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  const QRectF far = clip.adjusted(-kFarReach, -kFarReach, kFarReach, kFarReach);
  const PointsOfWork amount{data_.curves.size() * static_cast<std::size_t>(data_.pointsPerCurve)};
  // Each curve in a part of its own, which writes only its own shapes.
  ForEachInParallel(data_.curves.size(), amount, [&](std::size_t c) {
    const bool solid = LineTypeStyle(data_.curves[c].lineType) == Qt::SolidLine;
    for (std::vector<QPointF>& run : Polylines(plane[c], map)) {
      RunShape shape;
      // Vector copies keep every point. A dashed line keeps its points
      // outside too: its dashes run on from its start.
      if (lines && run.size() > 1) {
        shape.line = raster ? Thinned(run, kThinPixels * devicePixel, kBendPixels * devicePixel) : run;
        if (raster && solid) shape.line = CutFar(CutOutside(shape.line, reach), far);
      }
      // A point between two gaps has no line to draw; it shows as a dot.
      if (markers || run.size() == 1) {
        shape.dots = std::move(run);
        if (raster)
          shape.dots.erase(std::remove_if(shape.dots.begin(), shape.dots.end(),
                                          [&](const QPointF& p) { return !reach.contains(p); }),
                           shape.dots.end());
      }
      shapeCache_[c].push_back(std::move(shape));
    }
  });
  shapeKey_ = key;
  return shapeCache_;
}

bool SmithGraph::PlaneView::operator==(const PlaneView& o) const {
  return map.scale == o.map.scale && map.originX == o.map.originX && map.originY == o.map.originY &&
         range.min == o.range.min && range.max == o.range.max;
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
  const std::vector<std::vector<RunShape>>& shapes = CurveShapes(layout.map, range, frame ? plot : clip, raster, devicePixel);
  const auto penOf = [&](const Curve& curve) {
    const QColor color = curve.color.isValid() ? curve.color : data_.fore;
    return QPen(color, LineTypeWidth(curve.lineType), LineTypeStyle(curve.lineType), Qt::RoundCap, Qt::RoundJoin);
  };
  // The labels' places, which the curves' pixels do not change: on a
  // picture they are found while its bands are painted.
  const QFont labelFont = PointLabelFont();
  const std::vector<TextPlace>* placed = nullptr;
  std::size_t points = 0;
  for (const std::vector<RunShape>& runs : shapes)
    for (const RunShape& run : runs) points += run.line.size() + run.dots.size();
  // Work for one band is painted as Qt strokes it, with nothing made for
  // bands.
  const bool banded = frame && raster &&
                      BandCount(static_cast<int>(std::ceil(clip.width() * frame->devicePixelRatio())), points) > 1;
  if (!banded) {
    // A paint of part of the plot (the strip a scrolled window uncovers)
    // strokes of a solid line only what can reach that part, and draws the
    // dots there; Qt's dashing leaves out by itself what lies beyond the
    // picture.
    const bool part = raster && !clip.contains(plot);
    const QRectF reach = clip.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
    std::vector<QPointF> cut;
    for (std::size_t c = 0; c < data_.curves.size(); ++c) {
      const Curve& curve = data_.curves[c];
      if (curve.points.empty()) continue;
      const QPen pen = penOf(curve);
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
  } else {
    // On a picture the curves are painted in bands of its columns on every
    // core. A dashed line's outline is made once, as Qt strokes it on the
    // whole picture, not by each band against its own device's edges.
    std::vector<std::pair<std::size_t, std::size_t>> dashedRuns;
    PointsOfWork dashed{0};
    for (std::size_t c = 0; c < data_.curves.size(); ++c) {
      if (data_.curves[c].points.empty() || LineTypeStyle(data_.curves[c].lineType) == Qt::SolidLine) continue;
      for (std::size_t r = 0; r < shapes[c].size(); ++r)
        if (shapes[c][r].line.size() > 1) {
          dashedRuns.emplace_back(c, r);
          dashed.points += shapes[c][r].line.size();
        }
    }
    const QRectF picture(QPointF(0.0, 0.0), frame->deviceIndependentSize());
    std::vector<DashedOutline> outlines(dashedRuns.size());
    ForEachInParallel(outlines.size(), dashed, [&](std::size_t i) {
      const std::vector<QPointF>& line = shapes[dashedRuns[i].first][dashedRuns[i].second].line;
      outlines[i] = DashedOutline(penOf(data_.curves[dashedRuns[i].first]), line.data(),
                                  static_cast<qsizetype>(line.size()), picture);
    });
    const QPainter::RenderHints hints = painter.renderHints();
    PaintInBands(
        *frame, points,
        [&](QPainter& p) {
          p.setRenderHints(hints);
          p.setClipRect(clip);
        },
        [&](BandPainters& band) {
          // A band draws of a solid line only what can reach its columns,
          // of a dashed one the pieces that reach them, and of the dots
          // only those.
          const QRectF reach =
              band.Band().intersected(clip).adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
          std::size_t nextDashed = 0;
          std::vector<QPointF> cut, tileCut;
          for (std::size_t c = 0; c < data_.curves.size(); ++c) {
            const Curve& curve = data_.curves[c];
            if (curve.points.empty()) continue;
            const QPen pen = penOf(curve);
            const QPen dotPen(pen.color(), 1.0);
            for (std::size_t r = 0; r < shapes[c].size(); ++r) {
              const RunShape& run = shapes[c][r];
              if (nextDashed < dashedRuns.size() && dashedRuns[nextDashed] == std::make_pair(c, r)) {
                outlines[nextDashed++].Fill(band, pen.color());
              } else if (!run.line.empty()) {
                cut = CutOutside(run.line, reach);
                if (band.Hairline(pen)) {
                  QPainter& p = band.Whole();
                  p.setPen(pen);
                  p.setBrush(Qt::NoBrush);
                  p.drawPolyline(cut.data(), static_cast<int>(cut.size()));
                } else {
                  // A wide line on each tile it reaches, cut to the tile.
                  for (int t = 0; t < band.Tiles(); ++t) {
                    const QRectF tileReach =
                        band.Tile(t).intersected(clip).adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
                    if (tileReach.isEmpty()) continue;
                    tileCut = CutOutside(cut, tileReach);
                    if (tileCut.size() < 2 || !LineMayReach(tileCut, tileReach)) continue;
                    QPainter& p = band.OwnTile(t);
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawPolyline(tileCut.data(), static_cast<int>(tileCut.size()));
                  }
                }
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
        },
        32, {}, [&] { placed = &PlacedPointLabels(labelFont, layout, range, gridLabels); }, clip);
  }
  // The labels go on top of every curve, so that no later curve hides one.
  if (!placed) placed = &PlacedPointLabels(labelFont, layout, range, gridLabels);
  const std::vector<TextPlace>& labels = *placed;
  if (labels.empty()) return;
  painter.save();
  painter.setFont(labelFont);
  for (const TextPlace& label : labels) {
    const QColor color = data_.curves[static_cast<std::size_t>(label.curve)].color;
    painter.setPen(color.isValid() ? color : data_.fore);
    painter.drawText(label.baseline, label.text);
  }
  painter.restore();
}

std::shared_ptr<const std::vector<SmithGraph::NotePlace>> SmithGraph::AnnotationPlaces(
    const QFontMetricsF& fm, const Layout& layout, const RadialRange& range) const {
  // Metrics compare equal only as the same font at the same resolution.
  NoteKey key{fm, data_.kind, data_.fore, layout.plotRect, layout.legendRect, {layout.map, range}};
  if (notePlaces_ && notePlaces_->key == key) return notePlaces_->places;
  auto places = std::make_shared<const std::vector<NotePlace>>(PlaceAnnotations(fm, layout, range));
  notePlaces_ = NotePlaces{std::move(key), places};
  return places;
}

std::vector<SmithGraph::NotePlace> SmithGraph::PlaceAnnotations(const QFontMetricsF& fm, const Layout& layout,
                                                                const RadialRange& range) const {
  std::vector<NotePlace> places;
  for (const Annotation& note : data_.annotations) {
    const bool marker = note.kind == kAnnotationDot || note.kind == kAnnotationSquare || note.kind == kAnnotationCross;
    if (!note.position || (note.text.isEmpty() && !marker)) continue;
    const std::optional<Cplx> plane = PlaneFromChart(data_.kind, note.position->first, note.position->second, range);
    if (!plane) continue;
    NotePlace place;
    place.at = ToPixel(layout.map, *plane);
    place.kind = marker ? note.kind : kAnnotationText;
    place.color = note.color.value_or(data_.fore);
    place.text = note.text;
    places.push_back(std::move(place));
  }
  // A text covers neither a marker nor the legend, nor a text placed before
  // it (messages for several data sets at one point, a gain label next to a
  // noise label): it moves up or down as little as that takes, down first,
  // and stays where it was written when no place inside the plot is clear.
  std::vector<QRectF> taken;
  for (const NotePlace& place : places) {
    if (place.kind != kAnnotationText)
      taken.emplace_back(place.at.x() - kNoteMarkerReach, place.at.y() - kNoteMarkerReach, 2 * kNoteMarkerReach,
                         2 * kNoteMarkerReach);
  }
  if (!layout.legendRect.isEmpty()) taken.push_back(layout.legendRect);
  std::vector<QRectF> grounds;
  for (NotePlace& place : places) {
    if (place.text.isEmpty()) continue;
    const double width = fm.horizontalAdvance(place.text);
    double x = place.at.x() + (place.kind != kAnnotationText ? 6.0 : 2.0);
    x = std::min(x, layout.plotRect.right() - 3.0 - width);
    x = std::max(x, layout.plotRect.left() + 3.0);
    const double y = place.at.y() + (fm.ascent() - fm.descent()) / 2.0;
    place.baseline = QPointF(x, y);
    place.ground = QRectF(x - 1.0, y - fm.ascent(), width + 2.0, fm.ascent() + fm.descent());
    grounds.push_back(place.ground);
  }
  const std::vector<double> shifts = NoteShifts(grounds, taken, layout.plotRect.adjusted(1, 1, -1, -1));
  std::size_t next = 0;
  for (NotePlace& place : places) {
    if (place.text.isEmpty()) continue;
    const double shift = shifts[next++];
    place.baseline = QPointF(place.baseline.x(), place.baseline.y() + shift);
    place.ground = place.ground.translated(0.0, shift);
  }
  return places;
}

std::vector<QRectF> SmithGraph::AnnotationRects() const {
  std::vector<QRectF> boxes;
  for (const NotePlace& place : *AnnotationPlaces(QFontMetricsF(font()), ScreenLayout(), EffectiveRadialRange()))
    if (!place.ground.isEmpty()) boxes.push_back(place.ground);
  return boxes;
}

void SmithGraph::PaintAnnotations(QPainter& painter, const Layout& layout, const RadialRange& range) const {
  const auto held = AnnotationPlaces(painter.fontMetrics(), layout, range);
  const std::vector<NotePlace>& places = *held;
  for (const NotePlace& place : places) {
    const QPointF at = place.at;
    painter.setPen(QPen(place.color, 1.2));
    painter.setBrush(place.color);
    if (place.kind == kAnnotationDot) painter.drawEllipse(at, 3.0, 3.0);
    if (place.kind == kAnnotationSquare) painter.drawRect(QRectF(at.x() - 3.0, at.y() - 3.0, 6.0, 6.0));
    if (place.kind == kAnnotationCross) {
      painter.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
      painter.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
    }
  }
  // The texts go over every marker, each on a ground of the plot-area colour
  // that keeps it readable over the grid and the circles.
  for (const NotePlace& place : places) {
    if (place.ground.isEmpty()) continue;
    painter.setPen(QPen(place.color, 1.2));
    painter.fillRect(place.ground, data_.plotArea);
    painter.drawText(place.baseline, place.text);
  }
}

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
    // Painted in part, the rest of the picture may show an earlier state.
    if (shown == rect()) frameShows_ = key;
    else frameShows_.reset();
  }
  painter.drawImage(shown, frame_, QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
  PaintDragRect(painter);
}

void SmithGraph::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  lastMouse_ = QPoint(static_cast<int>(std::clamp(std::floor(pos.x()), -32768.0, 32767.0)),
                      static_cast<int>(std::clamp(std::floor(pos.y()), -32768.0, 32767.0)));
  if (dragStart_) {
    dragNow_ = pos;
    update();
  }
  emit MouseMoved();
}

void SmithGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragStart_ = event->position();
    dragNow_ = event->position();
  }
  QWidget::mousePressEvent(event);
}

void SmithGraph::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragStart_) {
    const QPointF start = *dragStart_;
    dragStart_.reset();
    ZoomToPixels(start, event->position());
    update();
  }
  QWidget::mouseReleaseEvent(event);
}

void SmithGraph::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (isFullScreenView_ && data_.zoomStack.empty()) {
      close();
    } else {
      UndoZoom();
    }
    return;
  }
  if (event->key() == Qt::Key_F9) {
    ShowFullScreen();
    return;
  }
  QWidget::keyPressEvent(event);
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

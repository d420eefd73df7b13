#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>

#include "library/parallel.h"
#include "platform/kept_placings.h"
#include "platform/note_shifts.h"
#include "platform/smith_graph.h"
#include "platform/smith_graph_parts.h"
#include "platform/taken_boxes.h"

namespace rafton::platform {

using namespace smith_parts;

namespace {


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
  // The point lies among the positions kept (whether the reasons hold at
  // all is the caller's to ask).
  bool Hold(const QPointF& at) const { return at.x() > left && at.x() < right && at.y() > top && at.y() < bottom; }
  // Holds nowhere.
  static LabelRefusals None() {
    LabelRefusals none;
    none.left = kInf;
    none.holds = false;
    return none;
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
  // Positions where the grown box of a text of `textWidth` at the point at
  // `at` meets `taken`; where `taken` meets the place's sliver as well,
  // positions where it meets the sliver, for a text of any width.
  void KeepMeetingGrown(const QRectF& taken, const QRectF& sliver, const QRectF& grown, const QPointF& at,
                        double textWidth) {
    if (Overlap(taken, sliver)) {
      KeepMeeting(taken, sliver.topLeft() - at, sliver.size());
      return;
    }
    width = textWidth;
    KeepMeeting(taken, grown.topLeft() - at, grown.size());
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
// refuses it, the place is refused before the text is looked up; so is a
// place where the text's edge at the point's side lies past a side of the
// plot (its box lies inside at neither side then, whatever its width); and a
// point where one of the last few points refused at every place would be
// refused again for the same reasons (LabelRefusals) is refused with a few
// tests. Most points of a long sweep are refused so.
class PointLabelPlaces {
 public:
  PointLabelPlaces(const QFontMetricsF& fm, const QRectF& inside, PlacedLabels& taken)
      : ascent_(fm.ascent()), height_(fm.ascent() + fm.descent()),
        gap_(std::max(0.0, fm.horizontalAdvance(QLatin1Char(' ')))), inside_(inside), taken_(taken) {
    refusals_.fill(LabelRefusals::None());
    // Beyond these a place's inner edge lies past a side of the plot at
    // every place (a pixel further, whatever the rounding of the tests).
    reachLeft_ = inside.left() - kHair - kGap - 1.0;
    reachRight_ = inside.right() + kHair + kGap + 1.0;
    reachTop_ = inside.top() - kHair - kGap - 1.0;
    reachBottom_ = inside.bottom() + kHair + kGap + 1.0 + std::max(0.0, ascent_ - height_);
  }
  // The baseline start of the label placed for the point at `at`; none
  // where every place is refused. `text()` gives the label (its text and
  // width; a blank text has no place).
  template <class Text>
  // `at` lies in reach (InReach).
  std::optional<QPointF> Place(const QPointF& at, const Text& text) {
    if (RefusedAgain(at, text)) return std::nullopt;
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
      // The text's edge at the point's side past a side of the plot: the
      // inner edge, or the outer one, which lies further out whatever the
      // text's width, is outside it.
      const double edge = spot.right ? at.x() + kGap : at.x() - kGap;
      if (edge < inside_.left() - kHair) {
        here.KeepBelow(inside_.left() - kHair + (spot.right ? -kGap : kGap), kInf);
        continue;
      }
      if (edge > inside_.right() + kHair) {
        here.KeepAbove(inside_.right() + kHair + (spot.right ? -kGap : kGap), -kInf);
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
      if (!inside_.contains(box)) {
        here.width = width;
        here.KeepOutside(inside_, box, at);
        continue;
      }
      const QRectF grown = box.adjusted(-gap_, -gap_, gap_, gap_);
      if (!taken_.Clear(grown, &refusedWhole_[k])) {
        here.KeepMeetingGrown(refusedWhole_[k], sliver, grown, at, width);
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
  // Whether a place of the point at `at` may be taken at all: beyond the
  // reach (where most of a zoomed sweep lies) every place is refused, and
  // no place of a point that is not a number is tried.
  bool InReach(const QPointF& at) const {
    return at.x() > reachLeft_ && at.x() < reachRight_ && at.y() > reachTop_ && at.y() < reachBottom_;
  }
  // Whether every point within the pixels `box` (its edges included)
  // would be refused at every place: the box lies beyond the reach, or
  // within the positions where the refusals of a point refused before hold
  // for a text of any width.
  bool RefusesAll(const QRectF& box) const {
    if (box.right() <= reachLeft_ || box.left() >= reachRight_ || box.bottom() <= reachTop_ ||
        box.top() >= reachBottom_)
      return true;
    for (const LabelRefusals& r : refusals_) {
      if (r.width < 0.0 && r.Hold(box.topLeft()) && r.Hold(box.bottomRight())) return true;
    }
    return false;
  }
  // The box of a label of `width` from its baseline start.
  QRectF Box(const QPointF& baseline, double width) const {
    return {baseline.x(), baseline.y() - ascent_, width, height_};
  }

 private:
  // Whether the refusals of a point refused before refuse this one too.
  // The one that refused the last point is tried first: the points of a
  // run most often lie in one.
  template <class Text>
  bool RefusedAgain(const QPointF& at, const Text& text) {
    // Only refusals that hold are kept, and the slots not filled yet hold
    // nowhere.
    const auto refuses = [&](const LabelRefusals& r) {
      return r.Hold(at) && (r.width < 0.0 || text().width == r.width);
    };
    if (refuses(refusals_[lastRefusal_])) return true;
    for (std::size_t i = 0; i < refusals_.size(); ++i) {
      if (i != lastRefusal_ && refuses(refusals_[i])) {
        lastRefusal_ = i;
        return true;
      }
    }
    return false;
  }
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
  // The points that may have a place lie within these.
  double reachLeft_, reachRight_, reachTop_, reachBottom_;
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

// A point label's halo: the plot's colour over the curves round its
// glyphs, so that no line or dot shows through a text or between its
// characters (a dash between "1641" and ".25" reads as "1641:25"). It
// covers the text's ink, from its first glyph's left edge to its last
// one's right and from its tallest glyph's top to its lowest one's bottom,
// and kHaloReach beyond, in whole pixels: a glyph's antialiased edge
// touches pixels up to one past its outline, and each of them must take
// the plot's colour whole, or a line under it shows through.
constexpr double kHaloReach = 2.0;

// The boxes of the title's and subtitle's texts as the chart draws them,
// each centred in a row of a line and a quarter from the top of the
// title's room: a point label keeps clear of the texts, not of the rows.
std::vector<QRectF> TitleTextBoxes(const QFont& font, const QString& title, const QString& subtitle,
                                   const QRectF& titleRect) {
  std::vector<QRectF> boxes;
  if (titleRect.isEmpty()) return boxes;
  const QFontMetricsF fm(font);
  double y = titleRect.top();
  QFont bold = font;
  bold.setBold(true);
  for (const auto& [text, rowFont] : {std::pair{&title, bold}, std::pair{&subtitle, font}}) {
    if (IsBlank(*text)) continue;
    const QRectF row(titleRect.left(), y, titleRect.width(), fm.height() * 1.25);
    boxes.push_back(QFontMetricsF(rowFont).boundingRect(row, Qt::AlignCenter, text->trimmed()));
    y += row.height();
  }
  return boxes;
}

// The ink of the characters of number texts in one font: each one's box
// from its pen position on the baseline, from the font's metrics.
class LabelInk {
 public:
  explicit LabelInk(const QFontMetricsF& fm) : fm_(fm) {}
  // The box the glyphs of `text` cover, drawn from `baseline` with `box`
  // its advance wide; `box` itself where a character is not one of the
  // table's.
  QRectF Of(const QPointF& baseline, const QString& text, const QRectF& box) {
    if (text.isEmpty()) return box;
    double top = 0.0, bottom = 0.0;
    for (const QChar c : text) {
      const Ink* ink = Find(c);
      if (!ink) return box;
      top = std::min(top, ink->bounds.top());
      bottom = std::max(bottom, ink->bounds.bottom());
    }
    const Ink& first = *Find(text.front());
    const Ink& last = *Find(text.back());
    const double left = baseline.x() + first.bounds.left();
    const double right = baseline.x() + box.width() - last.advance + last.bounds.right();
    return QRectF(QPointF(left, baseline.y() + top), QPointF(right, baseline.y() + bottom));
  }

 private:
  struct Ink {
    QRectF bounds;
    double advance = 0.0;
    bool known = false;
  };
  const Ink* Find(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u >= 0x7F) return nullptr;
    Ink& ink = table_[u - 0x20];
    if (!ink.known) {
      ink.bounds = fm_.boundingRect(c);
      ink.advance = fm_.horizontalAdvance(c);
      ink.known = true;
    }
    return &ink;
  }
  QFontMetricsF fm_;
  std::array<Ink, 0x7F - 0x20> table_{};
};

// A number text's glyphs drawn at given pen positions in one raw font,
// each character's glyph looked up once.
class LabelGlyphs {
 public:
  explicit LabelGlyphs(const QRawFont& font) : font_(font) { glyph_.fill(kUnknown); }
  bool Usable() const { return font_.isValid(); }
  // False, nothing drawn, where a character has no glyph of the font.
  bool Draw(QPainter& painter, const QPointF& baseline, const QString& text, const std::vector<double>& x) {
    indexes_.clear();
    places_.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const quint32 index = Glyph(text[i]);
      if (index == 0 || index == kUnknown) return false;
      indexes_.push_back(index);
      places_.emplace_back(x[static_cast<std::size_t>(i)], 0.0);
    }
    QGlyphRun run;
    run.setRawFont(font_);
    run.setRawData(indexes_.data(), places_.data(), static_cast<int>(indexes_.size()));
    painter.drawGlyphRun(baseline, run);
    return true;
  }

 private:
  static constexpr quint32 kUnknown = 0xFFFFFFFFu;
  quint32 Glyph(QChar c) {
    const char16_t u = c.unicode();
    if (u >= glyph_.size()) return kUnknown;
    if (glyph_[u] == kUnknown) {
      const QList<quint32> found = font_.glyphIndexesForString(QString(c));
      glyph_[u] = found.size() == 1 ? found.front() : 0;
    }
    return glyph_[u];
  }
  QRawFont font_;
  std::array<quint32, 128> glyph_;
  std::vector<quint32> indexes_;
  std::vector<QPointF> places_;
};

}  // namespace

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

bool NumberTextWidths::Positions(const QString& text, std::vector<double>& x) const {
  x.clear();
  if (!adds_) return false;
  double pen = 0.0;
  int last = -1;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const int k = u < 128 ? index_[u] : -1;
    if (k < 0) {
      x.clear();
      return false;
    }
    if (last >= 0) pen += kerning_[last][k];
    x.push_back(pen);
    pen += advance_[u];
    last = k;
  }
  return true;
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

void SmithGraph::PaintPointLabels(QPainter& painter, const QFont& labelFont,
                                  const std::vector<TextPlace>& labels) const {
  if (labels.empty()) return;
  painter.save();
  painter.setFont(labelFont);
  const QFontMetricsF fm(labelFont, painter.device());
  // Every halo first, then every text: a halo hides the curves under a
  // text, never a text placed before it. Whole pixels fill without an
  // antialiased edge's work.
  LabelInk ink(fm);
  for (const TextPlace& label : labels) {
    const QRectF glyphs = ink.Of(label.baseline, label.text, label.box);
    painter.fillRect(glyphs.adjusted(-kHaloReach, -kHaloReach, kHaloReach, kHaloReach).toAlignedRect(), data_.plotArea);
  }
  // A number's glyphs are placed from the advances and kernings its width
  // was measured by, where the label's widths add so in this font at this
  // resolution on a raster device, without shaping each text again:
  // shaped, a text's glyphs stand at those very places (the sums are exact
  // in the 64ths of a pixel glyphs are placed by). The reference picture
  // (no line tolerance) and a vector copy draw each text as Qt lays it out.
  const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
  const bool placed = raster && lineTolerance_ > 0.0 && numberWidths_ && numberWidths_->Adds() && textFont_ &&
                      textFont_->first == labelFont && fm.fontDpi() == QFontMetricsF(labelFont).fontDpi();
  LabelGlyphs glyphs(placed ? QRawFont::fromFont(labelFont) : QRawFont());
  std::vector<double> x;
  // The labels come curve by curve: the pen changes with the curve.
  std::optional<QColor> pen;
  for (const TextPlace& label : labels) {
    const QColor curve = data_.curves[static_cast<std::size_t>(label.curve)].color;
    const QColor color = curve.isValid() ? curve : data_.fore;
    if (pen != color) {
      painter.setPen(color);
      pen = color;
    }
    if (!glyphs.Usable() || !numberWidths_->Positions(label.text, x) || !glyphs.Draw(painter, label.baseline, label.text, x))
      painter.drawText(label.baseline, label.text);
  }
  painter.restore();
}

QFont SmithGraph::PointLabelFont() const {
  QFont labelFont = font();
  labelFont.setPointSizeF(std::max(6.0, labelFont.pointSizeF() * 0.85));
  return labelFont;
}

std::vector<QRectF> SmithGraph::LabelReserve(const Layout& layout, const std::vector<TextPlace>& gridLabels) const {
  // A frequency that touches a grid value reads as one number with it
  // ("10000.5"): the chart's texts keep the labels' gap round them, as the
  // labels do round each other.
  std::vector<QRectF> boxes;
  boxes.reserve(gridLabels.size() + 3);
  for (const TextPlace& t : gridLabels) boxes.push_back(t.box);
  if (!layout.legendRect.isEmpty()) boxes.push_back(layout.legendRect);
  for (const QRectF& box : TitleTextBoxes(font(), data_.title, data_.subtitle, layout.titleRect)) boxes.push_back(box);
  return boxes;
}

QRectF SmithGraph::WholeTextBounds(const Layout& layout) {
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
    // A label made anew with the text measured (a maker of the same texts)
    // keeps its measure, and is held from now on.
    const bool same = m.measured && m.label == label;
    m.label = label;
    if (same) return m;
    m.measured = true;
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
  const QRectF inside = WholeTextBounds(layout);
  PlacedLabels taken(fm.height() * 2.0, inside.toAlignedRect());
  for (const QRectF& box : LabelReserve(layout, gridLabels)) taken.Reserve(box);
  PointLabelPlaces places(fm, inside, taken);
  const std::vector<std::vector<Cplx>>& plane = PlanePoints();
  // Held here: the loop below runs over every point of every curve.
  const PlaneMap map = layout.map;
  const std::vector<std::vector<PlaneRect>*> runs = LabelRunBoxes();
  for (std::size_t c = 0; c < data_.curves.size(); ++c) {
    const Curve& curve = data_.curves[c];
    const Cplx* const planeAt = plane[c].data();
    const std::size_t count = std::min(curve.points.size(), plane[c].size());
    const std::vector<PlaneRect>& boxes = *runs[c];
    // The text is looked up only for a point whose place is not refused
    // without it (made once for the curve, the look-up of point p). A curve
    // without labels of its own takes every point's from the maker's texts,
    // which its first look-up makes whole where they were not yet: from
    // then on point p's is the maker's p-th, without LabelOf's tests.
    std::size_t p = 0;
    const LabelText* label = nullptr;
    const QString* made = nullptr;
    std::size_t madeCount = 0;
    const auto text = [&]() -> const LabelText& {
      if (label) return *label;
      if (p < madeCount) {
        label = &MeasuredLabel(p, made[p], fm);
        return *label;
      }
      label = &MeasuredLabel(p, LabelOf(curve, p), fm);
      if (!made && curve.labels.empty() && data_.labelMaker &&
          data_.labelMaker->made.size() >= static_cast<std::size_t>(data_.pointsPerCurve)) {
        made = data_.labelMaker->made.data();
        madeCount = data_.labelMaker->made.size();
      }
      return *label;
    };
    for (std::size_t run = 0; run * kLabelRun < count; ++run) {
      // A run's points lie within its box in pixels, as ToPixel rounds
      // each (it rounds in step with its operands); a run wholly where
      // every place is refused, or of gaps alone, is passed over.
      const PlaneRect& box = boxes[run];
      if (box.xMin > box.xMax) continue;
      const QPointF a = ToPixel(map, Cplx(box.xMin, box.yMax)), b = ToPixel(map, Cplx(box.xMax, box.yMin));
      const QRectF pixels(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                          QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
      if (places.RefusesAll(pixels)) {
        ++labelRunsPassed_;
        continue;
      }
      const std::size_t end = std::min(count, (run + 1) * kLabelRun);
      for (p = run * kLabelRun; p < end; ++p) {
        // A gap, not a number, is in no reach.
        const QPointF at = ToPixel(map, planeAt[p]);
        if (!places.InReach(at)) continue;
        label = nullptr;
        if (const std::optional<QPointF> baseline = places.Place(at, text))
          placed.push_back({label->text, *baseline, places.Box(*baseline, label->width), static_cast<int>(c)});
      }
    }
  }
  return placed;
}

std::vector<std::vector<PlaneRect>*> SmithGraph::LabelRunBoxes() const {
  const DataRead& read = Read();
  const std::size_t curves = read.plane.size();
  labelRuns_.resize(curves);
  std::vector<std::vector<PlaneRect>*> boxes(curves);
  std::vector<std::size_t> stale;
  PointsOfWork amount{0};
  for (std::size_t c = 0; c < curves; ++c) {
    boxes[c] = &labelRuns_[c].boxes;
    if (labelRuns_[c].planeMade == read.curves[c].planeMade && read.curves[c].planeMade != 0) continue;
    stale.push_back(c);
    amount.points += read.plane[c].size();
  }
  // Each curve's boxes in a part of their own, which writes only those.
  ForEachInParallel(stale.size(), amount, [&](std::size_t i) {
    const std::size_t c = stale[i];
    const std::vector<Cplx>& at = read.plane[c];
    std::vector<PlaneRect>& made = labelRuns_[c].boxes;
    made.assign((at.size() + kLabelRun - 1) / kLabelRun, PlaneRect{kInf, kInf, -kInf, -kInf});
    for (std::size_t p = 0; p < at.size(); ++p) {
      if (std::isnan(at[p].real())) continue;
      PlaneRect& box = made[p / kLabelRun];
      box.xMin = std::min(box.xMin, at[p].real());
      box.xMax = std::max(box.xMax, at[p].real());
      box.yMin = std::min(box.yMin, at[p].imag());
      box.yMax = std::max(box.yMax, at[p].imag());
    }
  });
  for (std::size_t c : stale) labelRuns_[c].planeMade = read.curves[c].planeMade;
  return boxes;
}

const std::vector<SmithGraph::TextPlace>& SmithGraph::PlacedPointLabels(const QFont& labelFont, const Layout& layout,
                                                                        const RadialRange& range,
                                                                        const std::vector<TextPlace>& gridLabels) const {
  LabelKey key{LabelDataStamp(), labelFont, layout.plotRect, layout.legendRect, layout.titleRect, layout.reserved,
               {layout.map, range}, LabelReserve(layout, gridLabels)};
  if (labelCache_ && labelCache_->key == key) return labelCache_->labels;
  // The frame the labels were placed in last, which a window resized back
  // goes back to.
  std::optional<LabelKey> before;
  if (labelCache_) before = labelCache_->key;
  TakeKept(
      labelCache_, keptLabels_, [&](const KeptLabels& k) { return k.key == key; },
      [&] {
        ++labelPlacements_;
        return KeptLabels{key, data_.view, PointLabels(labelFont, layout, gridLabels)};
      });
  // A view the user can go back to is one of the zoom stack's, in the frame
  // placed now, or the one shown last in the frame before (the same data);
  // any other is dropped, and so is a second one of the same.
  KeepOnly(
      keptLabels_, *labelCache_,
      [&](const KeptLabels& k) {
        if (before && k.key == *before && k.key.generation == labelCache_->key.generation &&
            !k.key.SameFrame(labelCache_->key))
          return true;
        return k.key.SameFrame(labelCache_->key) &&
               std::any_of(data_.zoomStack.begin(), data_.zoomStack.end(),
                           [&](const PlaneRect& z) { return z == k.view; });
      },
      [](const KeptLabels& a, const KeptLabels& b) { return a.key == b.key; });
  return labelCache_->labels;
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

std::shared_ptr<const std::vector<SmithGraph::NotePlace>> SmithGraph::AnnotationPlaces(
    const QFont& textFont, const QFontMetricsF& fm, const Layout& layout, const RadialRange& range) const {
  NoteKey key{textFont, fm.fontDpi(), data_.kind, data_.fore, layout.plotRect, layout.legendRect, {layout.map, range}};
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
  for (const NotePlace& place : *AnnotationPlaces(font(), QFontMetricsF(font()), ScreenLayout(), EffectiveRadialRange()))
    if (!place.ground.isEmpty()) boxes.push_back(place.ground);
  return boxes;
}

void SmithGraph::PaintAnnotations(QPainter& painter, const Layout& layout, const RadialRange& range) const {
  const auto held = AnnotationPlaces(painter.font(), painter.fontMetrics(), layout, range);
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

}  // namespace rafton::platform

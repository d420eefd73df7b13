#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "library/constants.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "platform/smith_graph.h"
#include "platform/smith_graph_parts.h"
#include "platform/taken_boxes.h"

namespace rafton::platform {

using namespace smith_parts;

namespace {

// The least room between a point label and a grid value text, pixels.
constexpr double kGridTextGap = 2.0;

// The grid of the Smith chart: labelled circles and arcs over the whole chart,
// and finer ones that stop where the chart gets crowded (near the infinity
// point), as on the printed charts.
struct GridLine {
  double value;
  double limit;  // reactance limit of a resistance circle, resistance limit of a reactance arc
};
constexpr double kMajorValues[] = {0.2, 0.5, 1.0, 2.0, 5.0};
// The same values in the order their texts matter, 1 first and then
// outwards: where a small chart has room for only some, these are kept.
constexpr double kMajorValuesByImportance[] = {1.0, 0.5, 2.0, 0.2, 5.0};
constexpr GridLine kMinorLines[] = {{0.1, 2.0}, {0.3, 2.0}, {0.4, 2.0}, {0.6, 2.0}, {0.7, 2.0},
                                    {0.8, 2.0}, {0.9, 2.0}, {1.5, 5.0}, {3.0, 5.0}, {4.0, 5.0},
                                    {10.0, kInf}};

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

// What the controls over the chart's left edge cover of a layout whose
// reserve is `reserved`: the boxes given, or the whole reserve. Copies and
// the full-screen view have no reserve, and nothing over them.
std::vector<QRectF> CoveredOnScreen(const QRectF& reserved, const std::vector<QRectF>& boxes) {
  if (reserved.isEmpty()) return {};
  if (boxes.empty()) return {reserved};
  return boxes;
}

}  // namespace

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
  // A value is drawn whole or not at all: cut by the plot's edge, or by
  // a control laid over its left edge, "180°" reads as "80°". Beside and
  // between those controls a value reads whole.
  const QRectF shown = layout.plotRect.adjusted(1, 1, -1, -1);
  const std::vector<QRectF> covers = CoveredOnScreen(layout.reserved, leftCovers_);
  auto add = [&](const QString& text, const QPointF& baseline) {
    const QRectF box = TextBox(fm, baseline, text);
    if (!shown.contains(box)) return;
    if (std::any_of(covers.begin(), covers.end(), [&](const QRectF& c) { return c.intersects(box); })) return;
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
  const auto held = AnnotationPlaces(font(), fm, layout, range);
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

void SmithGraph::SetLeftCovers(std::vector<QRectF> boxes) {
  if (boxes == leftCovers_) return;
  leftCovers_ = std::move(boxes);
  Changed();
}

void SmithGraph::PaintTexts(QPainter& painter, const std::vector<TextPlace>& texts) const {
  for (const TextPlace& t : texts) painter.drawText(t.baseline, t.text);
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

}  // namespace rafton::platform

#include "platform/smith_graph.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "library/parallel.h"
#include "platform/smith_graph_parts.h"
#include "platform/twips.h"

namespace rafton::platform {

using namespace smith_parts;

namespace {

const QColor kDefaultFore(140, 140, 140);
const QColor kDefaultSecondSurround(160, 160, 160);

constexpr double kMargin = 4.0;
constexpr double kMinZoomPixels = 4.0;
constexpr double kMinViewSpan = 1e-9;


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
  const std::size_t limit = static_cast<std::size_t>(data_.pointsPerCurve);
  for (Curve& curve : data_.curves) {
    if (curve.points.size() > limit) curve.points.resize(limit);
    if (curve.labels.size() > limit) curve.labels.resize(limit);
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

RadialRange SmithGraph::EffectiveRadialRange() const { return Read().range; }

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
  if (!PointAt(curve, point)) return false;
  std::vector<QString>& labels = data_.curves[static_cast<std::size_t>(curve)].labels;
  const std::size_t p = static_cast<std::size_t>(point);
  // A sweep gives no point a label of its own: none is kept for it.
  if (labels.size() <= p && !label.isEmpty()) labels.resize(p + 1);
  if (p < labels.size()) labels[p] = label;
  Changed();
  return true;
}

bool SmithGraph::SetPointEmpty(int curve, int point) {
  Point* target = PointAt(curve, point);
  if (!target) return false;
  *target = Point{};
  target->state = PointState::Empty;
  std::vector<QString>& labels = data_.curves[static_cast<std::size_t>(curve)].labels;
  if (static_cast<std::size_t>(point) < labels.size()) labels[static_cast<std::size_t>(point)] = QString();
  Changed();
  return true;
}

bool SmithGraph::SetCurvePoints(int curve, const std::vector<PointEntry>& entries) {
  if (curve < 0 || curve >= CurveCount()) return false;
  std::vector<Point>& points = data_.curves[static_cast<std::size_t>(curve)].points;
  const std::size_t limit = static_cast<std::size_t>(data_.pointsPerCurve);
  // As the calls point by point, the curve reaches its last point written
  // (found from the end: a sweep writes its last point).
  std::size_t reach = std::min(entries.size(), limit);
  while (reach > 0 && entries[reach - 1].write == PointWrite::Keep) --reach;
  const bool all = std::none_of(entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), limit)),
                                entries.end(), [](const PointEntry& e) { return e.write != PointWrite::Keep; });
  if (points.size() < reach) points.resize(reach);
  std::vector<QString>& labels = data_.curves[static_cast<std::size_t>(curve)].labels;
  for (std::size_t i = 0; i < reach; ++i) {
    const PointEntry& entry = entries[i];
    Point& target = points[i];
    if (entry.write == PointWrite::Value) {
      target = {entry.x, entry.y, PointState::Written};
    } else if (entry.write == PointWrite::Empty) {
      target = {0.0f, 0.0f, PointState::Empty};
      if (i < labels.size()) labels[i] = QString();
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

void SmithGraph::DataRead::Refresh(const ChartData& data, std::uint64_t dataGeneration) {
  if (curves.size() != data.curves.size()) pointsChanged = true;
  curves.resize(data.curves.size());
  plane.resize(data.curves.size());
  const PointsOfWork amount{data.curves.size() * static_cast<std::size_t>(data.pointsPerCurve)};
  // The points that changed, compared and taken as their bytes: a point has
  // no padding, so equal bytes are equal bits. Each curve in a part of its
  // own, which writes only its own entry.
  std::vector<char> changed(data.curves.size(), 0);
  ForEachInParallel(data.curves.size(), amount, [&](std::size_t c) {
    const Curve& curve = data.curves[c];
    CurveRead& read = curves[c];
    read.ownLabels =
        std::any_of(curve.labels.begin(), curve.labels.end(), [](const QString& label) { return !label.isEmpty(); });
    const std::vector<Point>& points = curve.points;
    if (read.points.size() == points.size() &&
        (points.empty() || std::memcmp(read.points.data(), points.data(), points.size() * sizeof(Point)) == 0))
      return;
    read.points = points;
    // The largest magnitude in single precision, as the points hold it:
    // a float's magnitude is exact, and so is its double.
    float largest = 0.0f;
    for (const Point& point : points)
      if (point.state == PointState::Written && std::isfinite(point.x) && std::isfinite(point.y))
        largest = std::max(largest, std::fabs(point.y));
    read.largest = largest;
    changed[c] = 1;
  });
  pointsChanged = pointsChanged || std::find(changed.begin(), changed.end(), 1) != changed.end();
  if (data.radialMode == kRadialFixed && std::isfinite(data.radialMin) && std::isfinite(data.radialMax) &&
      data.radialMax > data.radialMin) {
    range = {data.radialMin, data.radialMax};
  } else {
    double largest = 0.0;
    for (const CurveRead& curve : curves) largest = std::max(largest, curve.largest);
    range = {0.0, NiceRadialMax(largest)};
  }
  // The plane points of the curves that changed, or of every curve in a
  // new kind or range: a new view or size maps them again without their
  // trigonometry.
  const PlaneBasis now{data.kind, range};
  const bool sameBasis = basis == now;
  constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
  ForEachInParallel(data.curves.size(), amount, [&](std::size_t c) {
    if (sameBasis && !changed[c]) return;
    const std::vector<Point>& points = curves[c].points;
    std::vector<Cplx>& places = plane[c];
    places.resize(points.size());
    // As PlaneFromChart places them, the chart's kind taken once for the
    // curve: a written Smith point through the plain division where it
    // serves, a finite polar one straight to its place.
    if (now.kind == ChartKind::Smith) {
      for (std::size_t p = 0; p < points.size(); ++p) {
        const Point& point = points[p];
        Cplx place(kGap, kGap);
        if (point.state == PointState::Written) {
          const Cplx z(point.x, point.y);
          if (const std::optional<Cplx> plain = GammaByPlainDivision(z)) place = *plain;
          else place = GammaFromImpedance(z).value_or(place);
        }
        places[p] = place;
      }
    } else {
      for (std::size_t p = 0; p < points.size(); ++p) {
        const Point& point = points[p];
        places[p] = point.state == PointState::Written && std::isfinite(point.x) && std::isfinite(point.y)
                        ? PolarPlane(point.x, point.y, now.range)
                        : Cplx(kGap, kGap);
      }
    }
  });
  for (std::size_t c = 0; c < curves.size(); ++c)
    if (!sameBasis || changed[c]) curves[c].planeMade = nextPlane++;
  basis = now;
  key = ReadKey{dataGeneration};
}

bool SmithGraph::SameMadeLabels(const std::shared_ptr<const LabelMaker>& before,
                                const std::shared_ptr<const LabelMaker>& now, std::size_t count) {
  if (before == now) return true;
  if (!before || !now || before->made.size() < count) return false;
  now->Label(0, count);
  return now->made.size() >= count && std::equal(before->made.begin(), before->made.begin() + count, now->made.begin());
}

std::uint64_t SmithGraph::DataRead::LabelStamp(const ChartData& data, std::uint64_t dataGeneration) {
  if (labels && labels->generation == dataGeneration) return labels->stamp;
  LabelData now;
  now.generation = dataGeneration;
  now.maker = data.labelMaker;
  now.kind = data.kind;
  now.pointsPerCurve = data.pointsPerCurve;
  now.shown = data.pointLabels;
  now.ownLabels = std::any_of(curves.begin(), curves.end(), [](const CurveRead& c) { return c.ownLabels; });
  // The texts are compared only where every other input is the same, and
  // only where labels are shown: that makes every label.
  const LabelData* before = labels ? &*labels : nullptr;
  const bool same = before && !pointsChanged && now.shown && before->shown && !now.ownLabels && !before->ownLabels &&
                    now.kind == before->kind && now.pointsPerCurve == before->pointsPerCurve &&
                    SameMadeLabels(before->maker, now.maker, static_cast<std::size_t>(std::max(0, now.pointsPerCurve)));
  now.stamp = before ? before->stamp + (same ? 0 : 1) : 0;
  pointsChanged = false;
  labels = std::move(now);
  return labels->stamp;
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
  return Polylines(PlanePoints()[static_cast<std::size_t>(curve)], ScreenLayout().map);
}

std::vector<std::vector<QPointF>> SmithGraph::DrawnPolylines(int curve) const {
  if (curve < 0 || curve >= CurveCount()) return {};
  const Layout layout = ScreenLayout();
  const Shapes& shapes =
      CurveShapes(layout.map, EffectiveRadialRange(), layout.plotRect.adjusted(1, 1, -1, -1), true, 1.0);
  std::vector<std::vector<QPointF>> lines;
  for (const RunShape& run : shapes[static_cast<std::size_t>(curve)])
    if (!run.line.empty()) lines.push_back(run.line);
  return lines;
}

void SmithGraph::SetLineTolerance(double devicePixels) {
  lineTolerance_ = std::max(0.0, devicePixels);
  ViewChanged();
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

}  // namespace rafton::platform

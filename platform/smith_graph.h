#pragma once

#include "platform/picture_clipboard.h"
#include "platform/pixel_polyline.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/plot_method.h"
#include "platform/banded_paint.h"
#include "platform/smith_geometry.h"

class QMimeData;
class QPainter;
class QPen;

namespace rafton::platform {

class BandPainters;

// Widths of number texts ("1234.5", "-2E+09") in one font, as
// QFontMetricsF::horizontalAdvance gives them, without shaping each text: a
// text of these characters is as wide as the sum of its characters'
// advances and of the kerning of each neighbouring pair (the advance of the
// pair less its two characters'). Advances and kerning are multiples of
// 1/64 pixel, so the sum is exact. A font is taken so only where longer
// texts of every kind measure so too (the kerning is by pairs alone); any
// other text, or a font that fails the check, is measured by the font.
class NumberTextWidths {
 public:
  explicit NumberTextWidths(const QFontMetricsF& fm);
  double Width(const QString& text) const;
  // Whether the font passed the check, so that Width adds advances.
  bool Adds() const { return adds_; }
  // The pen positions of a text's characters along its baseline, from 0,
  // as Width adds them (each character's advance and its pair's kerning);
  // false, `x` left empty, for a text Width measures by the font.
  bool Positions(const QString& text, std::vector<double>& x) const;

 private:
  static constexpr char kChars[] = "0123456789.,-+Ee ";
  static constexpr int kCount = static_cast<int>(sizeof(kChars)) - 1;
  QFontMetricsF fm_;
  double advance_[128] = {};
  double kerning_[kCount][kCount] = {};
  int index_[128] = {};
  bool adds_ = true;
};

// The Smith and polar chart. Callers set the chart up (Reset first), write
// curves point by point in chart coordinates (the normalised impedance x + jy
// on the Smith chart, angle in degrees and magnitude on the polar chart),
// enter curves in the legend and place annotations; the chart repaints by
// itself after every change.
//
// A point that is never written, marked empty, or has no place on the chart
// (a non-number, an impedance of -1) is a gap: lines stop before it and go
// on after it. An infinite impedance is the open circuit, drawn at the
// chart's infinity point (G = 1). Nothing here ever shows a message box: a
// write outside the counts is refused (false) and changes nothing.
//
// The user zooms by dragging a rectangle with the left button; Esc undoes the
// last zoom and F9 shows the chart full screen (Esc or F9 there closes it).
class SmithGraph : public QWidget {
  Q_OBJECT

 public:
  // Radial range modes of the polar chart.
  static constexpr int kRadialAutomatic = 0;
  static constexpr int kRadialFixed = 3;
  // Action codes.
  static constexpr int kActionEndSetUp = GraphCommandCode(GraphCommand::Draw);
  static constexpr int kActionFullScreen = GraphCommandCode(GraphCommand::FullScreen);
  static constexpr int kActionUndoZoom = GraphCommandCode(GraphCommand::UndoZoom);
  // Annotation kinds: text alone, or a marker at the position with the text
  // beside it.
  static constexpr int kAnnotationText = 0;
  static constexpr int kAnnotationDot = 13;
  static constexpr int kAnnotationSquare = 14;
  static constexpr int kAnnotationCross = 17;
  // Export settings: copies the size of the chart on screen, or the size the
  // copy is given.
  static constexpr int kExportAsShown = 1;
  static constexpr int kExportGivenSize = 2;
  // Curve, point and legend counts are 16-bit.
  static constexpr int kMaxCount = 32767;

  // Line-type codes: 0 thin solid, 1 thin dash, 2 thin dot, 3 thin dash-dot,
  // 4 thin dash-dot-dot, 5 medium solid, 6 thick solid, 7 medium dash,
  // 8 medium dot, 9 thick dash; any other code draws thin solid.
  static Qt::PenStyle LineTypeStyle(int code);
  static double LineTypeWidth(int code);

  explicit SmithGraph(QWidget* parent = nullptr);
  ~SmithGraph() override;

  // --- whole chart ---
  // Empties the chart and sets every setting back to its default (Smith kind,
  // lines, no labels, automatic radial range 0..1, default colours, full view,
  // export as shown); size, place and visibility stay.
  void Reset();
  void SetChartKind(ChartKind kind);
  ChartKind Kind() const { return data_.kind; }
  void SetPlottingMethod(PlotMethod method);
  PlotMethod PlottingMethod() const { return data_.method; }
  void SetPlaceTwips(double left, double top, double width, double height);
  void SetDeveloperSwitch(bool on);
  bool DeveloperSwitch() const { return data_.developer; }
  // The first surround colour fills the widget around the plot area, the
  // second the legend box.
  void SetSurroundColor(const QColor& color);
  void SetSecondSurroundColor(const QColor& color);
  QColor SurroundColor() const { return data_.surround; }
  // Grid and lettering.
  void SetForeColor(const QColor& color);
  QColor ForeColor() const { return data_.fore; }
  void SetPlotAreaColor(const QColor& color);
  QColor PlotAreaColor() const { return data_.plotArea; }
  void SetTitle(const QString& text);
  void SetSubtitle(const QString& text);
  QString Title() const { return data_.title; }
  QString Subtitle() const { return data_.subtitle; }
  void SetPointLabels(bool on);
  bool PointLabels() const { return data_.pointLabels; }
  // The decimal separator of the grid's value texts ("0.5" or "0,5"), given
  // by the window from its settings; a reset keeps it. Empty is the point.
  void SetDecimalSeparator(const std::string& separator);
  const std::string& DecimalSeparator() const { return decimalSep_; }
  // Counts below 0 are 0, above kMaxCount kMaxCount. Points already written
  // inside the new counts stay.
  void SetCurveCount(int count);
  int CurveCount() const { return static_cast<int>(data_.curves.size()); }
  void SetPointsPerCurve(int count);
  int PointsPerCurve() const { return data_.pointsPerCurve; }
  // 0 ends a set-up (the chart repaints), 19 undoes the last zoom, 4 shows the
  // chart full screen; other codes do nothing.
  void SetActionCode(int code);
  // Polar chart: mode 3 fixed (with SetRadialMin and SetRadialMax), mode 0
  // automatic (from 0 to a round value above the largest magnitude written).
  // A fixed range whose maximum is not above its minimum falls back to the
  // automatic one.
  void SetRadialMode(int mode);
  void SetRadialMin(double value);
  void SetRadialMax(double value);
  int RadialMode() const { return data_.radialMode; }
  RadialRange EffectiveRadialRange() const;

  // --- curves (numbered from 0), legend entries, points ---
  bool SetCurveLineType(int curve, int code);
  bool SetCurveColor(int curve, const QColor& color);
  bool SetCurveLabel(int curve, const QString& label);
  int CurveLineType(int curve) const;
  QColor CurveColor(int curve) const;
  QString CurveLabel(int curve) const;
  // Legend entry g shows the label and line type of a curve; the legend lists
  // only the entries made, in entry order.
  bool SetLegendEntry(int entry, int curve);
  // Labels of the legend as drawn, in order.
  QStringList LegendLabels() const;
  bool SetPoint(int curve, int point, float x, float y);
  bool SetPointLabel(int curve, int point, const QString& label);
  // Marks a point as having no value: a gap in the curve, whatever it held.
  bool SetPointEmpty(int curve, int point);
  // A curve's points written in one call, point i of the list at point i:
  // a value as SetPoint writes it, a gap as SetPointEmpty marks it, or
  // nothing written (the point keeps what it held).
  enum class PointWrite : std::uint8_t { Keep, Value, Empty };
  struct PointEntry {
    float x = 0.0f;
    float y = 0.0f;
    PointWrite write = PointWrite::Keep;
  };
  // The chart then holds what the calls point by point would have left it;
  // false when the curve is outside the count or a point to write lies
  // past the points per curve (that point is refused, the others written).
  bool SetCurvePoints(int curve, const std::vector<PointEntry>& points);
  // The label of point p of every curve whose point p has no label of its
  // own (none set, or an empty one): maker(p), once for all curves. A sweep
  // labels its points with the grid's frequencies so without a text per
  // point. Nothing is made until a label is looked up (the point-label
  // switch on); then the labels of every point up to the points per curve
  // are made at once, by calls on several threads together, so the maker
  // must write nothing another call reads. An empty maker makes none; Reset
  // removes it.
  void SetPointLabelMaker(std::function<QString(int point)> maker);

  // --- annotations (numbered from 0; the list grows as they are written) ---
  // Position in chart coordinates. An annotation shows once it has a
  // position and either a text or a marker kind; its colour is the fore
  // colour until it is given one.
  bool SetAnnotationPosition(int index, double x, double y);
  bool SetAnnotationText(int index, const QString& text);
  bool SetAnnotationColor(int index, const QColor& color);
  bool SetAnnotationKind(int index, int kind);
  int AnnotationCount() const { return static_cast<int>(data_.annotations.size()); }
  QString AnnotationText(int index) const;

  // --- interaction ---
  // Last mouse position over the chart, in the chart's pixels.
  QPoint LastMousePosition() const { return lastMouse_; }
  // Chart coordinates under a pixel of the chart as it is shown (zoom
  // included): the normalised resistance and reactance on the Smith chart
  // (+inf, 0 at the infinity point), angle and magnitude on the polar chart.
  std::pair<double, double> PixelToChart(const QPointF& pixel) const;
  // The pixel where a point in chart coordinates is drawn; none for a gap.
  std::optional<QPointF> ChartToPixel(double x, double y) const;
  // The curve's drawn polylines in pixels: one per run of points between
  // gaps (a run of one point is drawn as a dot).
  std::vector<std::vector<QPointF>> CurvePolylines(int curve) const;
  // The curve's lines as a paint of the chart as shown strokes them on a
  // raster device of its resolution: a solid line within the line
  // tolerance of CurvePolylines' line wherever it can show (it is cut short
  // beyond the plot), a dashed one through all its points (its dashes are
  // drawn through as few of them as keep within the tolerance).
  std::vector<std::vector<QPointF>> DrawnPolylines(int curve) const;
  // How far, in device pixels, a line drawn on a raster device may stray
  // from the line through all its points: kPixelTolerance, or 0 for the
  // picture of every point stroked as Qt strokes it (a test's reference).
  void SetLineTolerance(double devicePixels);
  // The plane rectangle shown; the full view is the whole unit circle.
  PlaneRect View() const { return data_.view; }
  // Pixels at the chart's left edge that controls laid over it take (the
  // window's readout boxes): on screen the chart, its labels and the point
  // labels stand right of them. Copies and the full-screen view use the
  // whole width.
  void SetLeftReserve(double pixels);
  // The boxes those controls take, in the chart's pixels: on screen a grid
  // value is left out where one of them would cut it, and stands in the
  // rest of the reserve. None given, the whole reserve counts as covered.
  void SetLeftCovers(std::vector<QRectF> boxes);
  // The square of the unit circle, the rim, in the chart's pixels as shown.
  QRectF RimRect() const;
  // The height the chart takes besides its rim where its height sets the
  // rim's size: the margins, the room of the rim's texts above and below it,
  // and headerLines rows of title and subtitle.
  double HeightAroundRim(int headerLines) const;
  // The boxes the grid's value texts cover as shown: the values along the
  // real axis and those outside the rim. Where the chart is too small for
  // all of them, a value that would touch one placed before it is left out:
  // the outer ring, the chart's centre line and its right angles come first.
  // A value an annotation's text would cover, wholly or in part, is left
  // out too, and so is one that would not lie wholly inside the plot's
  // border or that a box of the left reserve's controls would cut (a zoom
  // moves the values with the chart): a value is shown whole or not at all.
  std::vector<QRectF> GridLabelRects() const;
  // The grid's value texts as shown, in the order of GridLabelRects.
  QStringList GridLabelTexts() const;
  // The boxes of the point labels as shown (none while the point-label switch
  // is off). Each stands beside its point, right of the reserved edge, a
  // space of its font clear of the chart's own texts and of every label
  // placed before it; a label that finds no clear place is left out.
  std::vector<QRectF> PointLabelRects() const;
  // The boxes of the chart's own texts the point labels keep clear of, as
  // shown: the grid's texts, the legend and the title.
  std::vector<QRectF> LabelReservedRects() const;
  // How many times the point labels have been placed: once for each change
  // of the chart's data or of where its parts go, however often it paints;
  // not again for a view an undone zoom goes back to, which takes the
  // labels placed for it before.
  int PointLabelPlacements() const { return labelPlacements_; }
  // The runs of points the label placing passed over whole.
  int PointLabelRunsPassed() const { return labelRunsPassed_; }
  // How many times the picture the chart keeps for the screen has been
  // painted, whole or in part: not for a paint of what it shows already.
  int PicturePaints() const { return picturePaints_; }
  // How many of those painted only a part of it: the part a window showed
  // anew (a strip a scroll uncovered, the part of the chart in view).
  int PicturePartPaints() const { return picturePartPaints_; }
  // How many curves' shapes (their runs as drawn) have been made, and how
  // many dashed runs' outlines: again only for a curve whose plane points
  // or line type changed, or for a new view or device; never for a colour.
  int CurveShapesMade() const { return shapesMade_; }
  int DashedOutlinesMade() const { return outlinesMade_; }
  // The boxes of the annotations' texts as shown, each on its ground of the
  // plot-area colour, in annotation order (those not shown left out). A text
  // stands beside its place, moved up or down as little as keeps it off the
  // texts placed before it, every annotation's marker and the legend.
  std::vector<QRectF> AnnotationRects() const;
  // Zooms to the pixel rectangle between two corners (as a drag does).
  void ZoomToPixels(const QPointF& corner1, const QPointF& corner2);
  void UndoZoom();
  int ZoomDepth() const { return static_cast<int>(data_.zoomStack.size()); }
  void ShowFullScreen();
  // The open full-screen view, if any.
  SmithGraph* FullScreenView() const { return fullScreen_.data(); }

  // --- copies ---
  void SetExportSetting(int setting);
  int ExportSetting() const { return data_.exportSetting; }
  QImage RenderImage(const QSize& size) const;
  QByteArray RenderSvg(const QSize& size) const;
  // Copies to the clipboard as a bitmap, or as a vector picture (SVG, with a
  // bitmap beside it for programs that take no SVG). Under the export setting
  // 2 the copy is widthTwips x heightTwips, otherwise the chart's own size.
  bool CopyBitmapToClipboard(int widthTwips, int heightTwips);
  bool CopyVectorToClipboard(int widthTwips, int heightTwips);

 signals:
  // The mouse moved over the chart; LastMousePosition holds where.
  void MouseMoved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // As wide as the coordinates, so that a point has no padding and two
  // points as read compare bit for bit as their bytes.
  enum class PointState : std::uint32_t { Unwritten, Written, Empty };
  struct Point {
    float x = 0.0f;
    float y = 0.0f;
    PointState state = PointState::Unwritten;
  };
  struct Curve {
    int lineType = 0;
    QColor color;
    QString label;
    std::vector<Point> points;
    // The labels of the points that were given one, by point (shorter than
    // the points, or empty: a sweep labels its points by a label maker).
    std::vector<QString> labels;
  };
  // The labels a maker gave, by point, shared with the full-screen view:
  // points 0 ... count - 1 are made at the first look-up.
  struct LabelMaker {
    std::function<QString(int)> make;
    mutable std::vector<QString> made;
    const QString& Label(std::size_t point, std::size_t count) const;
  };
  struct Annotation {
    std::optional<std::pair<double, double>> position;
    QString text;
    std::optional<QColor> color;
    int kind = kAnnotationText;
  };
  // Everything the chart shows, so that the full-screen view can take a copy.
  struct ChartData {
    ChartKind kind = ChartKind::Smith;
    PlotMethod method = PlotMethod::Line;
    bool developer = false;
    QColor surround;
    QColor secondSurround;
    QColor fore;
    QColor plotArea;
    QString title;
    QString subtitle;
    bool pointLabels = false;
    std::shared_ptr<const LabelMaker> labelMaker;
    int pointsPerCurve = 0;
    int radialMode = kRadialAutomatic;
    double radialMin = 0.0;
    double radialMax = 1.0;
    std::vector<Curve> curves;
    std::vector<int> legend;  // curve per entry; -1 for an entry not made
    std::vector<Annotation> annotations;
    PlaneRect view;
    std::vector<PlaneRect> zoomStack;
    int exportSetting = kExportAsShown;
  };
  // Where the parts of the chart go for a given size.
  struct Layout {
    QRectF titleRect;
    QRectF plotRect;   // the plot area, filled with its colour
    QRectF chartRect;  // the square the full view maps into
    QRectF legendRect;
    QRectF reserved;   // the left edge other controls cover (may be empty)
    PlaneMap map;
  };
  // A text the chart draws: its baseline start and the box it covers.
  struct TextPlace {
    QString text;
    QPointF baseline;
    QRectF box;
    int curve = -1;  // the curve of a point label
  };

  // Where an annotation's marker and text go, and their colour.
  struct NotePlace {
    QPointF at;  // the annotation's position
    int kind = kAnnotationText;
    QColor color;
    QString text;
    QPointF baseline;
    QRectF ground;  // the box behind the text; empty without a text
  };

  // Where the plane goes in pixels and which magnitudes it spans: what
  // every cached part of the chart depends on, compared in one place.
  struct PlaneView {
    PlaneMap map;
    RadialRange range;
    bool operator==(const PlaneView& other) const = default;
  };

  // What the annotations' places depend on besides the annotations, which
  // drop them when they change.
  struct NoteKey {
    // The font by value and the resolution its metrics were taken at: the
    // places are measured in both.
    QFont font;
    qreal fontDpi = 0.0;
    ChartKind kind{};
    QColor fore;
    QRectF plotRect, legendRect;
    PlaneView view;
    bool operator==(const NoteKey& other) const = default;
  };
  // The annotations' places for the font, layout and range given, which
  // are worked out again only when one of them or an annotation changed.
  struct NotePlaces {
    NoteKey key;
    std::shared_ptr<const std::vector<NotePlace>> places;
  };

  Layout MakeLayout(const QSizeF& size, double leftReserve) const;
  // `fm` measures `textFont` on the device painted.
  std::shared_ptr<const std::vector<NotePlace>> AnnotationPlaces(const QFont& textFont, const QFontMetricsF& fm,
                                                                 const Layout& layout,
                                                                 const RadialRange& range) const;
  std::vector<NotePlace> PlaceAnnotations(const QFontMetricsF& fm, const Layout& layout,
                                          const RadialRange& range) const;
  Layout ScreenLayout() const { return MakeLayout(size(), leftReserve_); }
  std::vector<TextPlace> GridLabels(const QFontMetricsF& fm, const Layout& layout, const RadialRange& range) const;
  // The grid's texts less those an annotation's text covers, wholly or in
  // part.
  std::vector<TextPlace> GridLabelsShown(const QFontMetricsF& fm, const Layout& layout,
                                         const RadialRange& range) const;
  // Placed from the plane points as read, in the effective radial range.
  std::vector<TextPlace> PointLabels(const QFont& labelFont, const Layout& layout,
                                     const std::vector<TextPlace>& gridLabels) const;
  // Each curve's run boxes (labelRuns_), brought up to date.
  std::vector<std::vector<PlaneRect>*> LabelRunBoxes() const;
  // The chart's own texts, which a point label keeps its gap from as from
  // another label: the grid's texts, the legend and the title's texts (in
  // that order).
  std::vector<QRectF> LabelReserve(const Layout& layout, const std::vector<TextPlace>& gridLabels) const;
  // Where a point label's box lies wholly, or the text is left out: the
  // plot less its border, right of the reserved edge.
  static QRectF WholeTextBounds(const Layout& layout);
  // A point label's text as drawn (trimmed; empty for a blank label) and
  // its width. The curves label point p with one text, most often the
  // very same string: what was found is kept by point, for the label held
  // at the same place in memory, until the font changes, so that every
  // new view places the texts measured once.
  struct LabelText {
    QString label, text;
    double width = 0.0;
    bool measured = false;
  };
  const LabelText& MeasuredLabel(std::size_t point, const QString& label, const QFontMetricsF& fm) const {
    if (point < textCache_.size()) {
      const LabelText& kept = textCache_[point];
      if (kept.label.constData() == label.constData() && kept.label.size() == label.size()) return kept;
    }
    return MeasureLabel(point, label, fm);
  }
  const LabelText& MeasureLabel(std::size_t point, const QString& label, const QFontMetricsF& fm) const;
  // Point p's label: its own, or else the label maker's (looked up for
  // nearly every point each time the labels are placed).
  const QString& LabelOf(const Curve& curve, std::size_t p) const {
    static const QString kNone;
    const QString& own = p < curve.labels.size() ? curve.labels[p] : kNone;
    if (!own.isEmpty() || !data_.labelMaker) return own;
    const LabelMaker& maker = *data_.labelMaker;
    const std::size_t count = static_cast<std::size_t>(data_.pointsPerCurve);
    if (maker.made.size() >= count && p < maker.made.size()) return maker.made[p];
    return maker.Label(p, count);
  }
  // What the point labels' places depend on: the data (by LabelDataStamp,
  // which a zoom leaves), the font, the layout and the view.
  struct LabelKey {
    std::uint64_t generation = 0;
    QFont font;
    QRectF plotRect, legendRect, titleRect, reserved;
    PlaneView view;
    // The chart's texts the labels keep clear of (LabelReserve).
    std::vector<QRectF> grid;
    bool operator==(const LabelKey& other) const = default;
    // The same data and frame, whatever the view.
    bool SameFrame(const LabelKey& o) const {
      return generation == o.generation && font == o.font && plotRect == o.plotRect && legendRect == o.legendRect &&
             titleRect == o.titleRect && reserved == o.reserved;
    }
  };
  // Point labels as placed for a key, and the view they were placed in.
  struct KeptLabels {
    LabelKey key;
    PlaneRect view;
    std::vector<TextPlace> labels;
  };
  // The point labels of PointLabels, kept until the data or the layout they
  // were placed for changes; those of the views the zoom stack goes back to
  // (in the same frame) are kept too, and taken again when the user goes
  // back to one.
  const std::vector<TextPlace>& PlacedPointLabels(const QFont& labelFont, const Layout& layout,
                                                  const RadialRange& range,
                                                  const std::vector<TextPlace>& gridLabels) const;
  QFont PointLabelFont() const;
  // A run of a curve as it is drawn: its line (thinned on a raster device;
  // empty where none is drawn) and the points that take a dot.
  struct RunShape {
    std::vector<QPointF> line, dots;
  };
  using Shapes = std::vector<std::vector<RunShape>>;
  // What every curve's shapes depend on besides the curve itself: the
  // plotting method, the view and the device. Keyed on the view: a zoom
  // or a resize remakes every shape.
  struct ShapeFrame {
    PlotMethod method{};
    PlaneView view;
    QRectF clip;
    bool raster = false;
    double devicePixel = 1.0;
    double tolerance = 0.0;
    bool operator==(const ShapeFrame& other) const = default;
  };
  // What one curve's shapes depend on: its plane points (keyed on the data
  // generation, through the stamp the read gave them) and whether its line
  // is solid (keyed on the line type). Not its colour.
  struct CurveShapeKey {
    std::uint64_t planeMade = 0;
    bool solid = true;
    bool operator==(const CurveShapeKey& other) const = default;
  };
  // What a dashed line's outline depends on besides its points: the pen's
  // width and style (keyed on the line type, not the colour) and the
  // picture it is dashed on. `shapeMade` is the stamp of the curve's
  // shapes it was made from.
  struct OutlineKey {
    std::uint64_t shapeMade = 0;
    double width = 0.0;
    Qt::PenStyle style = Qt::SolidLine;
    QRectF picture;
    double devicePixel = 1.0;
    double tolerance = 0.0;
    bool operator==(const OutlineKey& other) const = default;
  };
  // Each curve's points on the plane (a gap not a number), as the read
  // holds them in the effective radial range.
  const std::vector<std::vector<Cplx>>& PlanePoints() const { return Read().plane; }
  // What the chart reads from its data, in one place: each curve's points
  // as read, the largest magnitude among them and the radial range, the
  // plane points with the basis (chart kind and range) they were worked
  // out in, and the label stamp. Keyed on the data generation and brought
  // up to date by Refresh alone; a curve whose points are the very ones
  // read before (Calculate again on the same data) keeps its plane points,
  // and their stamp.
  struct ReadKey {
    std::uint64_t dataGeneration = 0;
    bool operator==(const ReadKey& other) const = default;
  };
  struct PlaneBasis {
    ChartKind kind{};
    RadialRange range;
    bool operator==(const PlaneBasis& other) const = default;
  };
  // The data generation the label stamp last looked at, its stamp then, and
  // what the labels were placed from that the points do not tell.
  struct LabelData {
    std::uint64_t generation = 0;
    std::uint64_t stamp = 0;
    std::shared_ptr<const LabelMaker> maker;
    ChartKind kind{};
    int pointsPerCurve = 0;
    bool shown = false, ownLabels = false;
  };
  struct DataRead {
    std::optional<ReadKey> key;
    // Each curve's points as last read, compared bit for bit (a NaN is the
    // same NaN again, 0 and -0 differ), the largest magnitude among those
    // written, whether a point has a label of its own, and the stamp of
    // its plane points.
    struct CurveRead {
      std::vector<Point> points;
      double largest = 0.0;
      bool ownLabels = false;
      std::uint64_t planeMade = 0;
    };
    std::vector<CurveRead> curves;
    RadialRange range;
    std::optional<PlaneBasis> basis;
    std::vector<std::vector<Cplx>> plane;
    // The stamp the next plane points made take.
    std::uint64_t nextPlane = 1;
    // A curve's points changed since the label stamp last looked.
    bool pointsChanged = true;
    std::optional<LabelData> labels;

    // Reads what changed since the generation it holds: the points of the
    // curves that changed, the range, and the plane points of those curves
    // (of every curve where the kind or the range changed).
    void Refresh(const ChartData& data, std::uint64_t dataGeneration);
    // Advances where the data changed what the point labels are placed
    // from (the points, their label texts, the chart kind, the labels
    // shown), and not for the same data given again: Calculate on it keeps
    // the placing. Points with labels of their own always advance it. Its
    // texts are compared at the first look, which makes every label.
    std::uint64_t LabelStamp(const ChartData& data, std::uint64_t dataGeneration);
  };
  const DataRead& Read() const {
    if (!(read_.key == ReadKey{dataGeneration_})) read_.Refresh(data_, dataGeneration_);
    return read_;
  }
  std::uint64_t LabelDataStamp() const {
    Read();
    return read_.LabelStamp(data_, dataGeneration_);
  }
  // The maker gives the texts `before` gave for every point (both made).
  static bool SameMadeLabels(const std::shared_ptr<const LabelMaker>& before,
                             const std::shared_ptr<const LabelMaker>& now, std::size_t count);
  // Each curve's runs as drawn, kept curve by curve (CurveShapeKey) while
  // the frame they were made in stays. `clip` is the rectangle the curves
  // are drawn in.
  const std::vector<std::vector<RunShape>>& CurveShapes(const PlaneMap& map, const RadialRange& range,
                                                        const QRectF& clip, bool raster,
                                                        double devicePixel) const;
  std::vector<std::vector<QPointF>> Polylines(const std::vector<Cplx>& plane, const PlaneMap& map) const;
  // On screen the rubber band shows and the left reserve holds.
  // `frame`, where given, is the picture the painter paints on (no other
  // image sharing it): its curves are painted in bands on every core.
  void Paint(QPainter& painter, const QSizeF& size, bool onScreen, QImage* frame = nullptr) const;
  void PaintSmithGrid(QPainter& painter, const Layout& layout) const;
  void PaintPolarGrid(QPainter& painter, const Layout& layout, const RadialRange& range) const;
  void PaintTexts(QPainter& painter, const std::vector<TextPlace>& texts) const;
  // The curves and their point labels: at once on the painter, or, on a
  // picture with work for more than one band, in bands on every core.
  void PaintCurves(QPainter& painter, const Layout& layout, const RadialRange& range,
                   const std::vector<TextPlace>& gridLabels, QImage* frame) const;
  QPen CurvePen(const Curve& curve) const;
  // The curves on the painter alone. `part`: the paint shows only the part
  // `clip` of the plot anew.
  void PaintCurvesAtOnce(QPainter& painter, const Shapes& shapes, const QRectF& clip, bool part) const;
  // Each dashed curve's outlines, one for each of its runs (none for a run
  // without a line), as Qt dashes them on the whole picture; kept curve by
  // curve (OutlineKey) and made again, on every core, only for a curve
  // whose shapes or pen's form changed or for a new picture.
  struct KeptOutlines {
    OutlineKey key;
    std::vector<DashedOutline> runs;
  };
  const std::vector<std::optional<KeptOutlines>>& DashedOutlines(const Shapes& shapes, const QRectF& picture,
                                                                 double devicePixel) const;
  // The curves' shapes made in one frame (keyed on the view), curve by
  // curve: each curve's key, the stamp its shapes were given when made,
  // and its dashed outlines.
  struct ShapeSet {
    std::optional<ShapeFrame> frame;
    Shapes shapes;
    std::vector<CurveShapeKey> keys;
    std::vector<std::uint64_t> made;
    std::vector<std::optional<KeptOutlines>> outlines;
  };
  // The curves on one band of the picture, within `clip`.
  void PaintBand(BandPainters& band, const Shapes& shapes, const std::vector<std::optional<KeptOutlines>>& dashed,
                 const QRectF& clip) const;
  // The curves on `frame`, which the painter paints on, in bands of its
  // columns on every core; `besides` runs on this thread meanwhile.
  void PaintCurvesInBands(QPainter& painter, QImage& frame, const Shapes& shapes, std::size_t points,
                          const QRectF& clip, const std::function<void()>& besides) const;
  // The point labels, over every curve.
  void PaintPointLabels(QPainter& painter, const QFont& labelFont, const std::vector<TextPlace>& labels) const;
  void PaintAnnotations(QPainter& painter, const Layout& layout, const RadialRange& range) const;
  void PaintLegend(QPainter& painter, const Layout& layout) const;
  // The rectangle of a zoom being dragged, over the chart on screen.
  void PaintDragRect(QPainter& painter) const;
  QSize CopySize(int widthTwips, int heightTwips) const;
  Point* PointAt(int curve, int point);
  Annotation* AnnotationAt(int index);
  // A change of the data or of a setting, and a change of the view alone
  // (a zoom), which keeps what does not depend on it.
  void Changed();
  void ViewChanged();

  ChartData data_;
  QPoint lastMouse_;
  std::optional<QPointF> dragStart_;
  QPointF dragNow_;
  bool isFullScreenView_ = false;
  double leftReserve_ = 0.0;
  std::vector<QRectF> leftCovers_;
  std::string decimalSep_ = ".";
  QPointer<SmithGraph> fullScreen_;
  // Keyed on NoteKey (the font, the layout and the view), and dropped by
  // every write of an annotation.
  mutable std::optional<NotePlaces> notePlaces_;
  // generation_ is advanced by every change of what the chart shows,
  // dataGeneration_ by every one but a change of the view alone (a zoom):
  // what is read from the data (the radial range, the points' plane places,
  // the label stamp) is kept by the second, the picture by the first.
  std::uint64_t generation_ = 0;
  std::uint64_t dataGeneration_ = 0;
  // What was read from the data, keyed on dataGeneration_.
  mutable DataRead read_;
  // The label font the widths below were measured in, with its metrics (a
  // font made anew is a new object each paint; its metrics tell a change of
  // screen resolution).
  mutable std::optional<std::pair<QFont, std::vector<double>>> textFont_;
  mutable std::optional<NumberTextWidths> numberWidths_;
  mutable std::vector<LabelText> textCache_;
  mutable QHash<QString, double> textWidths_;
  // A repaint asked for and not painted yet.
  bool repaintAsked_ = false;
  // Keyed on LabelKey: the label stamp (which the data generation
  // advances only where the labels' data changed), the font, the layout and
  // the view.
  mutable std::optional<KeptLabels> labelCache_;
  mutable std::vector<KeptLabels> keptLabels_;
  mutable int labelPlacements_ = 0;
  // Each curve's points in runs of kLabelRun, with the plane box of each
  // run's points (xMin > xMax where all are gaps), for the point labels to
  // pass over a run that lies where its every point's places are refused.
  // Keyed curve by curve on the stamp of the curve's plane points.
  static constexpr std::size_t kLabelRun = 32;
  struct RunBoxes {
    std::uint64_t planeMade = 0;
    std::vector<PlaneRect> boxes;
  };
  mutable std::vector<RunBoxes> labelRuns_;
  mutable int labelRunsPassed_ = 0;
  // The picture the chart was last painted on, for the next paint, and
  // what it shows where it was painted whole: the chart's state, its font
  // and the screen's resolution the font was measured at.
  QImage frame_;
  struct FrameKey {
    std::uint64_t generation = 0;
    QFont font;
    int dpiX = 0, dpiY = 0;
    bool operator==(const FrameKey&) const = default;
  };
  // Keyed on the chart's generation_.
  std::optional<FrameKey> frameShows_;
  int picturePaints_ = 0;
  double lineTolerance_ = kPixelTolerance;
  int picturePartPaints_ = 0;
  // The curves' shapes and outlines in the frame painted last, and in the
  // one before it, which an undone zoom or a window resized back goes back
  // to: what it holds of a curve is dropped once the curve's points or
  // line type change.
  mutable ShapeSet shapes_, lastShapes_;
  mutable std::uint64_t nextShape_ = 1;
  mutable int shapesMade_ = 0;
  mutable int outlinesMade_ = 0;
};

}  // namespace rafton::platform

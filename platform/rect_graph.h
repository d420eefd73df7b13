#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "library/plot_method.h"

class QCustomPlot;
class QCPTextElement;
class QKeyEvent;

namespace rafton::platform {

// A rectangular (scientific) graph: numbered subsets (curves) with a colour
// and a line type over a common number of points, each point an X, a Y and a
// label. A point whose Y is the no-data value is an empty point: it is not
// drawn, shows no label and takes no part in the automatic axis ranges.
//
// Settings and data are written first; Draw() then builds the picture from
// them (the graph's "action 0"). After that the user can zoom into a
// rectangle dragged with the left mouse button and undo each zoom (Esc),
// view the graph full screen (F9, Esc to leave) and copy it to the clipboard
// as a bitmap or as an SVG drawing.
class RectGraph : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kDefaultNoData = -9999.0;

  enum class Background { Solid, Picture, Gradient };
  enum class PictureStyle { AtOwnSize, Stretch, Tile };
  enum class GradientDirection { TopToBottom, LeftToRight };

  struct LineAnnotation {
    double y = 0.0;
    QString text;
    int lineType = 0;
    QColor color;
  };

  explicit RectGraph(QWidget* parent = nullptr);
  ~RectGraph() override;

  // Every setting back to its default, no subsets, no annotations, no notes;
  // an undone zoom and an empty picture.
  void Reset();

  // ---- the whole graph
  void SetMainTitle(const QString& text);
  void SetSubTitle(const QString& text);
  QString MainTitle() const { return mainTitle_; }
  QString SubTitle() const { return subTitle_; }
  // The area around the plot, the plot area and its grid.
  void SetBorderColor(const QColor& c);
  QColor BorderColor() const { return borderColor_; }
  void SetPlotAreaColor(const QColor& c);
  QColor PlotAreaColor() const { return plotAreaColor_; }
  void SetGridColor(const QColor& c);
  QColor GridColor() const { return gridColor_; }
  // A solid fill in the plot-area colour, a picture file, or a two-colour
  // gradient. A picture that cannot be read leaves the plot area solid.
  void SetBackground(Background kind);
  Background BackgroundKind() const { return background_; }
  void SetPicture(const QString& file, PictureStyle style);
  void SetPictureStyle(PictureStyle style) { pictureStyle_ = style; }
  QString PictureFile() const { return pictureFile_; }
  PictureStyle PictureStyleOf() const { return pictureStyle_; }
  void SetGradient(GradientDirection direction, const QColor& start, const QColor& end);
  GradientDirection GradientDirectionOf() const { return gradientDirection_; }
  QColor GradientStart() const { return gradientStart_; }
  QColor GradientEnd() const { return gradientEnd_; }

  void SetPlottingMethod(PlotMethod m) { method_ = m; }
  PlotMethod PlottingMethod() const { return method_; }
  void SetShowPointLabels(bool on) { showLabels_ = on; }
  bool ShowPointLabels() const { return showLabels_; }

  void SetXAxisTitle(const QString& t) { xTitle_ = t; }
  void SetYAxisTitle(const QString& t) { yTitle_ = t; }
  void SetRightYAxisTitle(const QString& t) { rightTitle_ = t; }
  QString XAxisTitle() const { return xTitle_; }
  QString YAxisTitle() const { return yTitle_; }
  QString RightYAxisTitle() const { return rightTitle_; }
  void SetXLogScale(bool log) { xLog_ = log; }
  bool XLogScale() const { return xLog_; }
  // The left Y axis follows the data, or keeps a fixed range. The right axis
  // always follows its own subsets.
  void SetYAutoScale() { yManual_ = false; }
  void SetYManualScale(double minimum, double maximum);
  bool YManualScale() const { return yManual_; }

  void SetNoDataValue(double v) { noData_ = v; }
  double NoDataValue() const { return noData_; }

  // ---- subsets and points
  // Counts keep the data already written inside the new bounds; new subsets
  // and points start empty (X 0, Y the no-data value, no label).
  void SetSubsetCount(int n);
  void SetPointCount(int n);
  int SubsetCount() const { return static_cast<int>(subsets_.size()); }
  int PointCount() const { return points_; }
  // Writes outside the counts are ignored; reads outside them give the
  // no-data value, 0 or nothing.
  void SetSubsetColor(int s, const QColor& c);
  void SetSubsetLineType(int s, int lineType);
  // Draws the subset against the right-hand Y axis.
  void SetSubsetOnRightAxis(int s, bool right);
  QColor SubsetColor(int s) const;
  int SubsetLineType(int s) const;
  bool SubsetOnRightAxis(int s) const;
  void SetPoint(int s, int p, double x, double y);
  void SetPointX(int s, int p, double x);
  // Y is stored in single precision, as read back.
  void SetPointY(int s, int p, double y);
  // SetPoint for points 0, 1, ... of subset s from two arrays, as far as
  // both reach within the point count: a long sweep in one call.
  void SetSubsetPoints(int s, std::span<const float> x, std::span<const float> y);
  void SetPointLabel(int s, int p, const QString& text);
  // A subset's labels as its Y values (as read back) formatted, made only
  // for the labels a picture draws, so that a long sweep keeps no text a
  // point. A text SetPointLabel gives a point comes first.
  // With steps, the format is a step function of Y, as a rounding is: a Y
  // between two Ys that give one text gives that text too, so that along a
  // curve most texts are found among those made before without formatting.
  // A least text, where given, is one every text of the format holds, in
  // order, on one line, each digit of it standing for any digit: a place
  // refused to a label that narrow is refused before any text is made.
  using LabelFormat = std::function<QString(double y)>;
  void SetSubsetLabelFormat(int s, LabelFormat format, bool steps = false, const QString& least = {});
  double PointX(int s, int p) const;
  double PointY(int s, int p) const;
  QString PointLabel(int s, int p) const;
  bool IsEmptyPoint(int s, int p) const;

  // ---- annotations and the notes table
  void SetShowAnnotations(bool on) { showAnnotations_ = on; }
  bool ShowAnnotations() const { return showAnnotations_; }
  // A horizontal line across the plot at y (left axis) with its text.
  void AddLineAnnotation(const LineAnnotation& a) { lines_.push_back(a); }
  const std::vector<LineAnnotation>& LineAnnotations() const { return lines_; }
  // One table of text cells in the top right corner of the plot area.
  void SetNotesTable(int rows, int columns, const QColor& back, bool shown);
  void SetNote(int row, int column, const QString& text, const QColor& textColor);
  QString Note(int row, int column) const;
  QColor NoteColor(int row, int column) const;
  bool NotesShown() const { return notesShown_; }
  QColor NotesBackColor() const { return notesBack_; }

  // ---- drawing and interaction
  // Builds the picture from the settings and data (action 0).
  void Draw();
  // The action codes the analyser hands over (GraphCommandCode): 0 draw,
  // 4 full screen, 19 undo a zoom. Other codes do nothing.
  void Action(int code);
  // Zooms to a rectangle in pixels of the plot, remembering the view before.
  void ZoomTo(const QRect& pixels);
  // Back to the view before the last zoom; false when there was none.
  bool UndoZoom();
  int ZoomDepth() const { return static_cast<int>(zoomStack_.size()); }
  void ShowFullScreen();
  void LeaveFullScreen();
  bool IsFullScreenView() const { return fullScreen_; }

  // The graph at its own size (or the size given) as a picture or an SVG
  // drawing, and copies of them on the clipboard.
  QImage ToImage(const QSize& size = QSize()) const;
  QByteArray ToSvg(const QSize& size = QSize()) const;
  void CopyBitmapToClipboard() const;
  void CopySvgToClipboard() const;

  // The drawing itself, for tests that read axis ranges and curves.
  QCustomPlot* Chart() const { return plot_; }

  // The point labels as the last picture drew them (none while they are
  // off), in the order they were placed: the sweep's ends first (each
  // subset's first and last points with a value, subset by subset), then
  // the others subset by subset, point by point.
  // A label stands centred above its point; one that would reach past the
  // plot area's left or right side is moved inward until it is whole (at
  // the sweep's first or last point it starts or ends there). A label whose
  // text, grown by a space of the label font on every side, would meet one
  // placed before it or a text of the chart's own (a note, a line
  // annotation's text) is left out, and so is one that is still not wholly
  // inside the plot area, and one where a drawn point of another curve (a
  // point with a value inside the plot area, of a subset that is not of the
  // very same points) lies nearer its box than its own point, whose value
  // it would seem to be. A first or last point's label so left out, where
  // the point lies inside the plot area, takes instead the first of these
  // the same rule lets it have: below its point (moved inward the same
  // way), beside it on the right, beside it on the left, and then, at the
  // point and a line further, above the point starting at it, above it
  // ending at it, below it starting at it, below it ending at it; where it
  // has none, it is left out.
  struct PlacedLabel {
    int subset = 0;
    int point = 0;
    QPointF at;  // the point, in pixels of the chart
    QRectF box;  // the text's box, in pixels of the chart, moved inward where it is
    QString text;
    QColor color;
  };
  std::vector<PlacedLabel> PlacedPointLabels() const;
  std::vector<QRectF> PointLabelRects() const;
  QStringList PointLabelTexts() const;
  // How many times the labels have been placed: once for each Draw and each
  // change of the view (zoom, size, the copy's device), not for every replot
  // and not again for a view an undone zoom goes back to, which takes the
  // labels placed for it before.
  int PointLabelPlacements() const { return labelPlacements_; }
  // How many label texts have been measured: each text once a Draw while
  // the label font and the resolution stay, however often the view changes.
  int PointLabelsMeasured() const { return labelsMeasured_; }
  // How many points a placing passed over without asking, as those a
  // subset of the very same points refused before without a text.
  long long PointLabelsPassedOver() const { return labelsPassedOver_; }

  // The line width in pixels and Qt pen style of a line-type code.
  static int LineWidthOf(int lineType);
  static Qt::PenStyle PenStyleOf(int lineType);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The full-screen view closed by the window manager goes back into its
  // window instead of vanishing with the graph.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Subset {
    QColor color = Qt::black;
    int lineType = 0;
    bool right = false;
    QVector<double> x;
    QVector<float> y;
    QVector<QString> labels;  // allocated at the first label
    LabelFormat labelFormat;
    bool labelSteps = false;
    QString labelLeast;
    bool HasLabels() const { return !labels.isEmpty() || labelFormat; }
    // The label of a point that is not empty.
    QString LabelAt(int p) const;
  };
  struct NoteCell {
    QString text;
    QColor color = Qt::black;
  };
  struct View {
    double xLo, xHi, yLo, yHi, y2Lo, y2Hi;
  };

  class LabelsItem;

  bool Has(int s, int p) const;
  void SyncSize() const;
  void ApplyBackground();
  void ApplyAxes();
  void BuildCurves();
  void BuildAnnotations();
  void BuildNotes();
  void BuildLabels();
  // The automatic ranges' extent of the points BuildCurves gave the chart:
  // X, the left Y axis and the right one.
  struct Span {
    bool found = false;
    double lo = 0.0, hi = 0.0;
    void Take(double v);
  };
  bool DataRange(bool xAxis, bool right, double& lo, double& hi) const;
  View CurrentView() const;
  void SetView(const View& v);

  QCustomPlot* plot_ = nullptr;
  QCPTextElement* title_ = nullptr;
  QString mainTitle_, subTitle_;
  QColor borderColor_ = Qt::white;
  QColor plotAreaColor_ = Qt::white;
  QColor gridColor_ = QColor(140, 140, 140);
  Background background_ = Background::Solid;
  QString pictureFile_;
  PictureStyle pictureStyle_ = PictureStyle::AtOwnSize;
  GradientDirection gradientDirection_ = GradientDirection::TopToBottom;
  QColor gradientStart_ = Qt::white, gradientEnd_ = Qt::white;
  PlotMethod method_ = PlotMethod::Line;
  bool showLabels_ = false;
  QString xTitle_, yTitle_, rightTitle_;
  bool xLog_ = false;
  bool yManual_ = false;
  double yMin_ = 0.0, yMax_ = 1.0;
  double noData_ = kDefaultNoData;
  std::vector<Subset> subsets_;
  int points_ = 0;
  bool showAnnotations_ = false;
  std::vector<LineAnnotation> lines_;
  int noteRows_ = 0, noteColumns_ = 0;
  QColor notesBack_ = Qt::white;
  bool notesShown_ = false;
  std::vector<std::vector<NoteCell>> notes_;
  Span spans_[3];
  std::vector<View> zoomStack_;
  bool fullScreen_ = false;
  QPointer<QWidget> homeParent_;
  QRect homeGeometry_;
  bool homeVisible_ = false;
  // One item of the chart holds and draws every point label.
  QPointer<LabelsItem> labels_;
  int labelPlacements_ = 0;
  int labelsMeasured_ = 0;
  long long labelsPassedOver_ = 0;
};

}  // namespace rafton::platform

#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/common_services.h"
#include "library/plot_method.h"
#include "library/seams.h"
#include "sparam/analyser_views.h"
#include "sparam/network.h"
#include "sparam/param_line_types.h"
#include "sparam/plot_colours.h"
#include "sparam/snp_data_set.h"

// The analyser's rectangular plot as plain steps: PlotRectangular's set-up,
// its key loop over the selected parameters and the curve sections, built
// into one record of everything the graph is to show. The window writes the
// record to its graph, then shows the record's message or failure box.
//
// Every curve value is single precision. A point the quantity has no value
// for is an empty point: Y is the no-data value, it is not drawn, shows no
// label and is left out of the automatic axis ranges.
namespace rafton::sparam {

inline constexpr float kNoDataValue = -9999.0f;
inline constexpr std::int16_t kSlotNotShown = 999;
inline constexpr const char* kFrequencyAxisTitle = "Frequency (MHz)";
// Where the run's failure text starts: the status panel and, in developer
// mode, a box show it with the failure number and description.
inline constexpr const char* kRectPlotErrorCode = "Error SP03 - ";

// Frequency scales.
inline constexpr int kLinearFreqScale = 0;
inline constexpr int kLogFreqScale = 2;

// ---- the rules the sections share --------------------------------------------

// A unit suffix of the left Y-axis title and the marker that tells it is
// there already.
struct UnitSuffix {
  const char* suffix;
  const char* marker;
};
inline constexpr UnitSuffix kDbUnit{" (dB)", "dB"};
inline constexpr UnitSuffix kOhmsUnit{" (ohms)", "ohms"};
inline constexpr UnitSuffix kSecondsUnit{" (s)", "s"};
inline constexpr UnitSuffix kDegreesUnit{" (°)", "°"};

// Appends the suffix unless the title already holds the marker (a
// case-sensitive substring test, so " (ohms)" already satisfies "s").
void ApplyYAxisTitleRule(std::string& title, const UnitSuffix& unit);

// The line type of the key at this ordinal: the 31 entries repeat, so any
// number of selected keys has one.
int LineTypeAt(const ParamLineTypes& paramLineType, int ordinal);

// The left Y axis: automatic, or the two boxes' numbers (already checked by
// Calculate).
struct YScale {
  bool manual = false;
  double minimum = 0.0;
  double maximum = 0.0;
};
YScale YScaleOf(bool manualChosen, const std::string& ymaxText, const std::string& yminText,
                const std::string& decimalSep);

// "Must have files loaded and selected for both Data Sets 1 and 2. " for the
// gain difference n = 1 (data set n + 1 against data set 1) ... 5.
std::string GainDiffMessage(int n);
// The gain-difference number 1 ... 5 of a key "2key GtDiff1" ... "2key
// GtDiff5", 0 for any other key.
int GainDiffNumber(const std::string& key);

// The least-squares straight line y = intercept + slope x; level through the
// mean when every x is the same.
struct LinearFit {
  double intercept = 0.0;
  double slope = 0.0;
};
LinearFit FitLine(const std::vector<double>& x, const std::vector<double>& y);

// The integer nearest to q, a half going to the even one (2.5 gives 2).
int NearestHalfToEven(double q);

// The gain-flatness note of one data set from its gains (dB, empty where a
// point has no transmission) and its midband gain: minimum, average, midband,
// maximum and half the spread, "* * *" where there is nothing to take. The
// points without a gain are left out of every statistic.
std::string FlatnessText(const std::vector<std::optional<double>>& gainDb, std::optional<double> midbandDb,
                         const std::string& decimalSep);

// ---- the plot-area scheme ---------------------------------------------------------

enum class PlotBackground { Solid, Picture, Gradient };
enum class PictureFill { AtOwnSize, Stretch, Tile };

// What the graph's plot area gets.
struct PlotAreaFill {
  PlotBackground kind = PlotBackground::Solid;
  long color = RgbColor(255, 255, 255);  // the solid colour, white under a picture or gradient
  std::optional<PictureFill> picture;    // none: the graph keeps its own style
  std::string pictureFile;
  bool leftToRight = false;
  long gradientStart = 0;
  long gradientStop = 0;
};
// The fill of the colour dialog's scheme: its chosen background kind (solid
// white when none is), the picture and its style, or the gradient.
PlotAreaFill PlotAreaFillOf(const PlotAreaScheme& scheme);

// ---- the record --------------------------------------------------------------------

// A point label: the value times scale in the pattern, then the suffix.
struct LabelFormat {
  std::string pattern = "##0.0";
  double scale = 1.0;
  std::string suffix;

  // The label of a Y value that is not the no-data value, written with
  // decimalSep.
  std::string Text(float y, const std::string& decimalSep) const;
};

// What every label of the format shows, in order, whatever its value, each
// digit of it standing for any digit; empty where the pattern can show
// labels of other shapes (named, scientific and percent patterns, none).
std::string LeastLabelOf(const LabelFormat& format, const std::string& separator);


struct PlotSubset {
  long color = 0;
  int lineType = 0;
  bool rightAxis = false;
  std::vector<float> x;  // MHz
  std::vector<float> y;  // the quantity, or kNoDataValue
  LabelFormat label;

  bool IsEmpty(std::size_t p) const { return p >= y.size() || y[p] == kNoDataValue; }
  // The label of point p, written with decimalSep; empty at an empty point.
  std::string Label(std::size_t p, const std::string& decimalSep) const;
};

struct PlotLineAnnotation {
  double y = 0.0;
  std::string text;
  int lineType = 6;
  long color = RgbColor(200, 0, 0);
};

// One column, one row per data-set slot (row r for slot r + 1).
struct PlotNotes {
  bool shown = false;
  long backColor = RgbColor(255, 255, 255);
  std::array<std::string, NumDataSets> text{};
  std::array<long, NumDataSets> color{};
};

// What PlotRectangular reads of the window besides the run.
struct RectPlotSettings {
  int RectPlotMethod = RectPlotCode(PlotMethod::Line);
  int RectFreqScale = kLinearFreqScale;
  bool LabelFreqs = false;
  ParamLineTypes ParamLineType{};
  std::array<long, NumDataSets + 1> DataSetColor{};
  bool ManualY = false;  // optAutoScale(1)
  std::string YmaxText, YminText;
  int GraphAreaWidth = 0;  // picGraph, twips
  int GraphAreaHeight = 0;
  PlotAreaScheme Scheme;
  bool DevMode = false;
};

struct RectPlotRecord {
  int PlottingMethod = RectPlotCode(PlotMethod::Line);
  int Left = 0, Top = 0, Width = 0, Height = 0;  // twips inside picGraph
  std::string MainTitle, SubTitle;
  long BorderColor = RgbColor(255, 255, 255);
  PlotAreaFill Fill;
  long GridColor = 0;
  bool ShowPointLabels = false;
  bool ShowAnnotations = false;
  YScale Y;
  std::string XAxisTitle;
  bool LogX = false;
  std::string YAxisTitle;
  std::string RightYAxisTitle;
  float NoDataValue = kNoDataValue;
  int PointCount = 0;
  // NumCurves subsets; the ones no section filled hold only empty points.
  CheckedArray<PlotSubset> Subsets;
  std::vector<PlotLineAnnotation> LineAnnotations;
  PlotNotes Notes;

  // The box to show after the graph is drawn: a gain difference that ended
  // the plot, or the failure text in developer mode.
  std::optional<MsgBoxRequest> Box;
  // Every key was handled.
  bool Completed = false;
  // The status and PlotSlot the window takes over.
  DisplayOutcome Outcome;
};

// ---- the run ---------------------------------------------------------------------------

// Kinds of curves already on the graph, which later sections read.
enum class DrawnKind {
  DbCurve,
  ReturnLoss,
  VswrIn,
  VswrOut,
  NoiseFigure,
  NormNoiseResistance,
  NoiseResistance,
  S21Linearity,
  S12Linearity,
  Count
};

// The state of one plot and the graph operations the curve sections share.
class RectPlotFrame {
 public:
  RectPlotFrame(const DisplayRun& run, const RectPlotSettings& settings, RectPlotRecord& record);
  ~RectPlotFrame();
  RectPlotFrame(const RectPlotFrame&) = delete;
  RectPlotFrame& operator=(const RectPlotFrame&) = delete;

  const DisplayRun& Run() const { return run_; }
  const RectPlotSettings& Settings() const { return settings_; }
  RectPlotRecord& Record() { return record_; }

  // Data sets 1 ... 6 whose PlotSlot is not 999, in slot order.
  const std::vector<int>& ShownDataSets() const { return shown_; }
  // Data set k on the grid's shown points; a shown set the grid does not
  // hold is an index failure.
  const Network& NetworkOf(int k);
  int Points() const { return record_.PointCount; }
  float FreqAt(int p) const;

  // The subset at SubsetIndex (an index failure past the subset count).
  PlotSubset& Current();

  // One curve per shown data set: line type from ParamOrdinal, the data
  // set's colour, the quantity at each point (empty where it has none), the
  // label format; then the title rule with the unit (when given) and the mark.
  using Quantity = std::function<std::optional<double>(const Network& net, std::size_t p)>;
  void StandardCurve(const Quantity& quantity, const LabelFormat& label, const UnitSuffix* unit,
                     std::optional<DrawnKind> mark);

  void ApplyTitleRule(const UnitSuffix& unit);
  void Mark(DrawnKind kind) { drawn_[static_cast<std::size_t>(kind)] = true; }
  bool Drawn(DrawnKind kind) const { return drawn_[static_cast<std::size_t>(kind)]; }
  // A horizontal line across the plot, with its text, in thick red.
  void AddLineAnnotation(double y, const std::string& text);
  // The note of data set k (1 ... 6), replacing its earlier one, and the
  // table shown on the plot-area colour.
  void WriteNote(int k, const std::string& text);
  // Draws the subsets first ... last (inclusive) against the right-hand axis,
  // with its title, and narrows the graph to leave room for it.
  void UseRightAxis(int first, int last, const std::string& title);

  // Point Y values are stored in single precision.
  static float Single(double value);

  int SubsetIndex = 0;
  int ParamOrdinal = 0;
  std::string YAxisTitle;
  int LineAnnotationCount = 0;

  // The curves of the run's two-port quantities read from the terms their
  // points share (MAG, K ...): a data set's are worked all together, a point
  // at a time, when the first of them is drawn (rect_plot.cpp).
  struct TermCurves;
  TermCurves& Terms();

 private:
  const DisplayRun& run_;
  const RectPlotSettings& settings_;
  RectPlotRecord& record_;
  std::vector<int> shown_;
  std::array<std::optional<Network>, NumDataSets + 1> nets_{};
  std::array<bool, static_cast<std::size_t>(DrawnKind::Count)> drawn_{};
  std::unique_ptr<TermCurves> terms_;
};

// The rectangular plot of the run: starts its outcome as every display does
// (status and the library's error text cleared, every PlotSlot), sets the graph up and adds the
// curves of the selected keys in order. A run-time failure ends it with the
// curves drawn so far, lights the red status with "Error SP03 - ", its
// number and description, and in developer mode puts that text in a box. A
// gain difference whose two data sets are not both checked ends it with its
// message box and the same message as the red status.
RectPlotRecord RunPlotRectangular(const DisplayRun& run, const RectPlotSettings& settings);

}  // namespace rafton::sparam

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sparam/analyser_views.h"
#include "sparam/network.h"
#include "sparam/smith_points.h"
#include "sparam/two_port.h"

// The analyser's circle chart as data: the gain, stability and noise circles
// of every shown data set at one frequency (grid point 0), their labels and
// messages, the chart's subtitle and the status the plot leaves. The chart
// window only copies the plan onto the graph control.
namespace rafton::sparam {

// The parameter keys of the circles tree.
inline constexpr const char* kGainCirclesInKey = "2key CGain Circles In";
inline constexpr const char* kGainCirclesOutKey = "2key CGain Circles Out";
inline constexpr const char* kStabilityCircleInKey = "2key CStability Circle In";
inline constexpr const char* kStabilityCircleOutKey = "2key CStability Circle Out";
inline constexpr const char* kNoiseCirclesKey = "2key CnNoise Circles";

inline constexpr const char* kCirclesSubtitle = "Input - Thin line    Output - Thick line";
inline constexpr const char* kCirclesNotDefined = "Circles not defined at this frequency";
inline constexpr const char* kCirclesOutOfBounds = "Circles out of bounds";
inline constexpr const char* kCirclesErrorPrefix = "Error SP06 -";
// A gain family whose B1 lies within what the entries' own rounding can move
// it by (a lossless two-port): the data do not tell whether the device is
// unconditionally stable.
inline constexpr const char* kGainCirclesUndecided = "Gain circles not defined: B1 = 0 within rounding";


// Points of one drawn circle: every 2 degrees from 0 to 360.
inline constexpr int kCirclePoints = 181;
// The counts the tool bar offers.
inline constexpr int kMinCircleCount = 1;
inline constexpr int kMaxCircleCount = 5;
// A circle count limited to what the tool bar offers.
int LimitedCircleCount(int count);

using Circle = two_port::Circle;

// The maximum available gain and the maximum stable gain (two_port) in dB,
// as the gain labels show them, MSG the table's very figure. MAG fails
// (kInvalidArgument) where K lies below 1 by more than rounding, MSG
// (kDivisionByZero) without transmission either way.
double MaxAvailableGainDb(const SMatrix2& s);
double MaxStableGainDb(const SMatrix2& s);

// Where the chart (|G| <= 1) is stable, from the stability circle of the
// plane and the other port's |S|: a circle crossing the chart splits it;
// one that misses it (outside it or around it) leaves the whole chart on
// the side of its centre G = 0, which is stable exactly when the other
// port's |S| is below 1.
enum class StabilityRegion { CircleOnChart, WholeChartStable, WholeChartUnstable };
StabilityRegion RegionOf(const Circle& circle, double otherPortMagnitude);

// The points the chart is given for a circle, as normalised impedances in
// single precision: a circle of radius up to 6 as its 181 points every 2
// degrees from 0 to 360; a larger one, or the straight line of a zero
// denominator, as its arc inside the chart in 181 points from rim to rim
// (nothing, all points empty, where it misses the chart), worked from its
// contour so that each point lies on the circle however large it is. Every
// chord lies within a pixel of the circle on a chart 1,000 px in radius.
// Fails (kOverflow) for a circle beyond the number range.
std::vector<PlotPoint> CircleChartPoints(const two_port::CircleResult& circle);

// The constant noise-figure circle of nfDb in the source plane. Fails
// (kDivisionByZero) for rn = 0 and (kInvalidArgument) for a figure below
// the minimum.
Circle NoiseCircle(const NoisePoint& noise, double nfDb);

// The window's circle settings and colours.
struct CircleSettings {
  int numGainCircles = 3;
  float gainCircleStep = 1.0f;
  int numNoiseCircles = 3;
  float noiseCircleStep = 0.5f;
  std::array<long, NumDataSets + 1> dataSetColor{};  // 1 ... NumDataSets; labels too
};

struct CircleAnnotation {
  // None: the annotation holds its place and colour only and is not shown.
  std::optional<std::pair<double, double>> position;  // chart coordinates
  std::string text;
  long color = 0;
  std::optional<int> kind;  // the chart's marker kind; none for its default
};

struct CirclesPlan {
  int numCurves = 0;
  int pointsPerCurve = kCirclePoints;
  std::string subtitle = "  ";
  // Curve c is subset c; a curve with no points is left empty.
  std::vector<PlotCurve> curves;
  std::vector<CircleAnnotation> annotations;
  bool failed = false;  // one or more circles or labels could not be computed
  std::string errorText;
  // The status, PlotSlot, one-point grid and status run the window takes over.
  DisplayOutcome outcome;
};

// The circle display: starts as every display does, sets GridLast to 1,
// then runs the families of the selected keys in key order. A value that
// cannot be computed skips its circle or label, records "Error SP06 -"
// with the failure in the red error status and lets the rest draw; a circle
// or label point that does not exist for the network (a gain level beyond
// its reach, a lossless two-port's match or circle of MSG) is a gap, not a
// failure. Gain circles follow MAG where K > 1 (KAsDisplayed) and MSG
// otherwise; a family that draws circles labels them, at the centre of the
// first one drawn where the top level has no point. A data set whose B1 is
// 0 to within rounding writes kGainCirclesUndecided in place of its gain
// circles, one whose B1 is below 0 (no maximum gain) kCirclesNotDefined, and
// one whose circles' terms lie beyond the double range fails with an
// overflow in every family. A stability circle that misses the chart lists the data set in
// the caution text when the chart is all stable, and writes "Circles out of
// bounds" when it is all unstable. A circle or line whose denominator is 0
// is its straight line, drawn where it crosses the chart; a passive
// two-port's chart (not lossless) is all stable. Every circle goes to the
// chart as CircleChartPoints gives it.
CirclesPlan PlanSmithCircles(const DisplayRun& run, const CircleSettings& settings);

}  // namespace rafton::sparam

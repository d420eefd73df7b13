#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "library/plot_method.h"
#include "sparam/analyser_views.h"
#include "sparam/network.h"
#include "sparam/param_line_types.h"

// The analyser's Smith and polar displays as data: which curves are drawn in
// which order, colour and line type, and every point of them, plus the
// reflection coefficients placed on the charts besides S11 and S22 (the
// conjugates, the simultaneous-match source and load reflections and the
// optimum noise source reflection), and the cursor readout texts of the
// Smith charts. The chart windows only copy these onto the graph control.
namespace rafton::sparam {

// A point of a curve: a value, an empty point (the quantity does not exist
// there, drawn as a gap), or no value at all (nothing is written, so the
// chart shows a gap as well).
enum class PointKind { Value, Empty, NoValue };

struct Reflection {
  PointKind kind = PointKind::Value;
  Complex gamma;
};

// The stability factor and B1 in single precision, as the match points and
// the circle families test them.
struct StabilityTerms {
  Complex delta;  // S11 S22 - S12 S21
  float k = 0.0f;          // KAsDisplayed: single precision, infinite beyond its range
  float b1 = 0.0f;
  bool kAboveOne = false;  // KAsDisplayed: K > 1 as every display takes it
};
// K as every display reads it (KAsDisplayed). Fails (kInvalidArgument) when K
// or B1 is not a number (K as 0/0).
StabilityTerms TermsOf(const SMatrix2& s);

// Source (Ms) and load (Ml) reflection coefficients of a simultaneous
// conjugate match. Empty where the device has no reverse or no forward
// transmission (S12 or S21 of magnitude 0) or is potentially unstable
// (K < 1); no value where K >= 1 but B1 <= 0. K and B1 are tested on their
// single-precision values (K = 1 passes), as for the maximum available gain.
// A square root of a value negative only by rounding (K = 1 to within the
// precision of its terms) is taken as 0, and a lossless two-port (B and C
// both rounding) has no match: a gap. A near-unilateral device, whose K lies
// beyond the single range, passes the K test as the infinity K tends to and
// keeps its match, close to S11* and S22* where |S11| and |S22| are below 1.
// A result that is not a number is a run-time failure (kInvalidArgument).
Reflection GammaMs(const SMatrix2& s);
Reflection GammaMl(const SMatrix2& s);

// The quantities the two charts offer.
enum class ChartQuantity { DiffZ, GammaMs, GammaMl, S11Conj, S22Conj, GammaOpt, S11, S22, S12, S21 };

struct ChartParam {
  const char* key;
  const char* label;
  ChartQuantity quantity;
};
// The parameter of a Smith or polar tree key (compared in full, case
// included); none for any other text.
std::optional<ChartParam> SmithParam(const std::string& key);
std::optional<ChartParam> PolarParam(const std::string& key);

// The quantity at one point: gammaOpt is the set's optimum source reflection
// there (only read for GammaOpt). The differential port is empty where its
// reflection has no finite value.
Reflection QuantityAt(ChartQuantity quantity, const SMatrix2& s, const Complex& gammaOpt);

// |g| rounded to single precision, bit for bit as static_cast<float>(std::abs(g))
// gives it: a plain square root where its error provably cannot change the
// rounding, the careful std::abs otherwise.
float SingleMagnitude(const Complex& g);

// z = (1 + g) / (1 - g), the normalised impedance of a reflection, in plain
// operations where they give the complex division's result bit for bit: the
// steps of its scaled (Smith's) quotient where the imaginary part of g and
// 1 - g lie from 2^-200 to 2^200 in magnitude and 1 + g does or is zero, so
// that every step is a normal number and its guards against overflow and
// underflow change nothing. False, and z untouched, anywhere else (g on the
// real axis, at or next to the open circuit, huge, tiny or not finite),
// where the caller divides as std::complex does.
bool PlainImpedanceOf(const Complex& g, Complex& z);

// The polar chart's angle of g in degrees, above -180 up to 180, rounded to
// single precision, bit for bit as from std::atan2: taken from a polynomial
// arc tangent (relative error below 1e-14) where every value within 1e-12
// of the angle it gives rounds to the same single, so the careful one does
// too. False, and degrees untouched, elsewhere: g on an axis, tiny, huge or
// not finite, an angle near -180 (where the careful one turns by 360), or a
// rounding too close to call.
bool PlainPolarAngle(const Complex& g, float& degrees);

// The grid frequency in MHz as a point label: the plain number text with a
// leading blank for a value that is not negative, a period as decimal sign
// and at most seven significant digits (" 1850.5").
std::string FrequencyLabel(double mhz);
// FrequencyLabel's text worked from the digits of the single-precision value
// in integer steps, where they are exact (from 1 up to 10,000,000 MHz): the
// same text. False, and text untouched, elsewhere.
bool PlainFrequencyLabel(double mhz, std::string& text);

// A point of a curve. A point with a value at grid point p is labelled with
// the chart plan's label of p (the grid frequency), which all curves share.
struct PlotPoint {
  PointKind kind = PointKind::NoValue;
  float x = 0.0f;  // Smith: normalised resistance (+inf: open circuit); polar: angle, degrees
  float y = 0.0f;  // Smith: normalised reactance; polar: magnitude
};

struct PlotCurve {
  int lineType = 0;
  long color = 0;       // colour number of the data set
  std::string label;    // the parameter's first curve only
  int dataSet = 0;      // 1 ... NumDataSets
  std::vector<PlotPoint> points;
};

// The window's plot settings the charts take.
struct ChartSettings {
  int smithPlotMethod = SmithPlotCode(PlotMethod::Line);
  ParamLineTypes lineTypes{};
  std::array<long, NumDataSets + 1> dataSetColor{};  // 1 ... NumDataSets
  // Whether the chart shows point labels: a chart that does not gets none
  // built (a label is a text per point, the costliest part of a long sweep).
  bool pointLabels = true;
};

// Everything one display run puts on its chart.
struct ChartPlan {
  int method = 0;  // lines and points on a single-frequency grid
  int numCurves = 0;
  int pointsPerCurve = 0;
  // Polar chart: the radial range is automatic when a transmission
  // parameter is shown, so that curves above 1 are never clipped; fixed at
  // 0 to 1 otherwise.
  bool radialAutomatic = false;
  std::vector<PlotCurve> curves;
  std::vector<int> legend;  // curve number of each legend entry
  // The frequency (MHz) grid point p of every curve is labelled with, its
  // text FrequencyLabel's, made only where a label is looked up; none where
  // the chart shows no labels.
  std::vector<double> labelMHz;
  // The label point p of a curve is drawn with: empty for a point without a
  // value, or without labels.
  std::string PointLabel(std::size_t curve, std::size_t point) const;
  // The reference impedance of the shown data sets (ohms), for the readout.
  double z0Ohm = 50.0;
  // A run-time failure ended the run: the curves are those finished before
  // it, the status holds the red error text and errorText the same text.
  bool failed = false;
  std::string errorText;
  // The status and PlotSlot the window takes over.
  DisplayOutcome outcome;
};

// The Smith display ("Error SP04 - " on a failure) and the polar display
// ("Error SP05 - "). Each starts as every display does (StartDisplay) and
// lights the red error status of its outcome on a failure.
ChartPlan PlanSmith(const DisplayRun& run, const ChartSettings& settings);
ChartPlan PlanPolar(const DisplayRun& run, const ChartSettings& settings);

// The cursor readout at chart coordinates (r, x), the normalised impedance
// under the cursor, with the data's reference impedance z0Ohm: inside or on
// the unit circle "G = |G|   Ð angle°", "Zn = r   x" and "Yn = g   b" with the
// admittance in siemens (1 / (z z0Ohm)); outside it the bare "G = ", "Zn = "
// and "Yn = ".
struct ReadoutTexts {
  bool inside = false;  // the crosshair pointer
  std::string gamma = "G = ";
  std::string zn = "Zn = ";
  std::string yn = "Yn = ";
};
ReadoutTexts SmithReadout(double r, double x, double z0Ohm, const std::string& decimalSep);

namespace smith_points_testing {
// How many points of S11, S11*, S22 and S22* the Smith and polar plans have
// taken from their data set's mirror point, not worked for the curve, since
// the program began.
std::size_t SharedMirrorPoints();
}  // namespace smith_points_testing

}  // namespace rafton::sparam

#pragma once

#include <optional>
#include <string>
#include <vector>

// The detector windows' two charts of a stored sweep: output voltage on a
// logarithmic axis and voltage sensitivity on a linear one, both against the
// input power in dBm. Everything a chart shows (place, titles, colours,
// axis limits and divisions, the points) is worked out here from the stored
// sweep alone; the window only draws the record. Reading the sweep never
// changes it.
namespace rafton::devices {

enum class DetectorChartKind { OutputVoltage, Sensitivity };

struct ChartColor {
  int r = 0, g = 0, b = 0;
  bool operator==(const ChartColor&) const = default;
};

struct ChartAxis {
  std::string title;
  bool logarithmic = false;
  // No limits of its own: the axis spans the points.
  bool automatic = false;
  double minimum = 0.0;
  double maximum = 0.0;
  int majorDivisions = 0;
  int minorDivisions = 0;  // per major division
  ChartColor majorGrid, minorGrid;
};

// Place of the chart in twips.
struct ChartPlace {
  int left = 0, top = 0, width = 0, height = 0;
};

struct DetectorChart {
  DetectorChartKind kind = DetectorChartKind::OutputVoltage;
  ChartPlace place;
  std::string title;
  ChartColor line;
  ChartAxis x, y;
  // One point per sweep row: x in dBm, y empty where the row has no value
  // the axis can show (an unsolved row, or a value at or below zero on the
  // logarithmic axis); the line breaks there.
  std::vector<double> xs;
  std::vector<std::optional<double>> ys;
  // A failure while the axes were worked out: "Error LS03-..." (the
  // library routine that failed reports its own text).
  bool errorFlag = false;
  std::string errorText;
};

inline constexpr const char* kPlotVoutCaption = "Plot &Vout vs. Pin";
inline constexpr const char* kPlotGammaCaption = "Plot &Gamma vs. Pin";
inline constexpr const char* kNoDataToPlot = "No data to plot. Run 'Calculate  [F4]' first.";
// Output voltages of exactly zero stand this high on the logarithmic axis.
inline constexpr double kVoutFloor = 1e-7;

// The toggle's caption while a chart is up: it names the other chart.
const char* ToggleCaption(DetectorChartKind shown);
// The chart a toggle caption names; none for any other caption.
std::optional<DetectorChartKind> ChartNamedBy(const std::string& caption);

// Major divisions of the input-power axis: one per 5 dB of the span rounded
// up to a multiple of 5 dB (37 dB gives 8, 40 dB gives 8, 2.5 dB gives 1).
int PowerAxisDivisions(double span);
// Minor divisions per decade for a number of decades: 1 gives 20, 2 to 6
// give 10, any other number `otherwise`.
int VoutMinorDivisions(int decades, int otherwise = 5);

// What a detector asks of its logarithmic voltage axis: where an exact zero
// stands, the minor divisions outside 1 to 6 decades, and whether the axis
// spans the positive points only, a zero being a gap like a negative value
// (a negative value is a gap either way; left in the span, it fails the axis
// and reports in red). An axis with zeros and no positive point stands at the
// floor.
struct VoutAxisRule {
  double zeroFloor = kVoutFloor;
  int otherMinorDivisions = 5;
  bool positiveOnly = false;
};
// The large-signal detector's: 2 minor divisions, the span of its positive
// points, zeros as gaps and an axis of only zeros at 0.1 mV.
inline constexpr VoutAxisRule kLargeSignalVoutAxis{1e-4, 2, true};

// The logarithmic voltage axis from the smallest and largest voltage: the
// decade at or below the smallest; the largest itself when its mantissa is
// whole, else the decade above; one major division per decade. Zeros count
// as the rule's floor (kVoutFloor unless told). A negative value reports
// through the library's math error (its limit is 0) and the decade count then
// throws RuntimeFailure 11.
struct VoutAxisLimits {
  double minimum = 0.0;
  double maximum = 0.0;
  int majorDivisions = 0;
  int minorDivisions = 0;
};
VoutAxisLimits VoutAxis(double smallest, double largest);
VoutAxisLimits VoutAxis(double smallest, double largest, const VoutAxisRule& rule);

// The chart of a stored sweep: input power in watts, and the values of the
// chart (volts, or mV/uW), empty where a row was not solved. The power axis
// spans the stored sweep's first and last powers.
DetectorChart BuildDetectorChart(DetectorChartKind kind, const std::vector<double>& sweepPin,
                                 const std::vector<std::optional<double>>& values);
DetectorChart BuildDetectorChart(DetectorChartKind kind, const std::vector<double>& sweepPin,
                                 const std::vector<std::optional<double>>& values, const VoutAxisRule& rule);

}  // namespace rafton::devices

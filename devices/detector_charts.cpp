#include "devices/detector_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "library/math_real.h"
#include "library/runtime_failure.h"
#include "library/units.h"

namespace rafton::devices {

namespace {

constexpr double kPowerStep = 5.0;  // dB per major division of the power axis
constexpr const char* kChartTrapCode = "Error LS03-";

const ChartColor kWhite{255, 255, 255};
const ChartColor kRed{255, 0, 0};
const ChartColor kGridGreen{0, 220, 100};
const ChartColor kBlack{0, 0, 0};

// dBm back from the stored watts carries the last bits of the conversion;
// a sweep from -50 dBm must give an axis from -50, not -50.0000000001.
double DbmOf(double watts) {
  const double dbm = ConvertUnit(watts, "dBm", kFromSI);
  return std::round(dbm * 1e9) / 1e9;
}

}  // namespace

const char* ToggleCaption(DetectorChartKind shown) {
  return shown == DetectorChartKind::OutputVoltage ? kPlotGammaCaption : kPlotVoutCaption;
}

std::optional<DetectorChartKind> ChartNamedBy(const std::string& caption) {
  if (caption == kPlotVoutCaption) return DetectorChartKind::OutputVoltage;
  if (caption == kPlotGammaCaption) return DetectorChartKind::Sensitivity;
  return std::nullopt;
}

int PowerAxisDivisions(double span) {
  return static_cast<int>(std::lround(RoundOutToStep(span, kPowerStep) / kPowerStep));
}

int VoutMinorDivisions(int decades, int otherwise) {
  if (decades == 1) return 20;
  if (decades >= 2 && decades <= 6) return 10;
  return otherwise;
}

VoutAxisLimits VoutAxis(double smallest, double largest) { return VoutAxis(smallest, largest, VoutAxisRule{}); }

VoutAxisLimits VoutAxis(double smallest, double largest, const VoutAxisRule& rule) {
  VoutAxisLimits axis;
  if (smallest == 0.0) smallest = rule.zeroFloor;
  if (largest == 0.0) largest = rule.zeroFloor;
  axis.minimum = LogAxisMin(smallest, 10.0);
  axis.maximum = LogAxisMax(largest, 10.0);
  // A limit the library could not place leaves the decade count to fail.
  const double decades = Log10(chk::Div(axis.maximum, axis.minimum));
  axis.majorDivisions = static_cast<int>(std::lround(decades));
  axis.minorDivisions = VoutMinorDivisions(axis.majorDivisions, rule.otherMinorDivisions);
  return axis;
}

DetectorChart BuildDetectorChart(DetectorChartKind kind, const std::vector<double>& sweepPin,
                                 const std::vector<std::optional<double>>& values) {
  return BuildDetectorChart(kind, sweepPin, values, VoutAxisRule{});
}

DetectorChart BuildDetectorChart(DetectorChartKind kind, const std::vector<double>& sweepPin,
                                 const std::vector<std::optional<double>>& values, const VoutAxisRule& rule) {
  DetectorChart c;
  c.kind = kind;
  const bool vout = kind == DetectorChartKind::OutputVoltage;
  c.place = vout ? ChartPlace{1100, 811, 9300, 6840} : ChartPlace{1550, 1200, 8000, 6000};
  c.title = vout ? "Output Voltage vs. Input Power" : "Voltage Sensitivity vs. Input Power";
  c.line = kRed;

  const std::size_t n = std::min(sweepPin.size(), values.size());
  c.xs.reserve(n);
  c.ys.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    c.xs.push_back(DbmOf(sweepPin[i]));
    std::optional<double> y = values[i];
    if (vout && y) {
      if (*y == 0.0 && !rule.positiveOnly) {
        y = rule.zeroFloor;
      } else if (!(*y > 0.0)) {
        y.reset();
      }
    }
    c.ys.push_back(y);
  }

  c.x.title = "Input Power (dBm)";
  c.x.majorGrid = kGridGreen;
  c.x.minorGrid = kBlack;
  c.x.minorDivisions = 5;
  if (!c.xs.empty()) {
    c.x.minimum = std::min(c.xs.front(), c.xs.back());
    c.x.maximum = std::max(c.xs.front(), c.xs.back());
  }
  if (c.x.maximum == c.x.minimum) {
    // One point: a 5 dB window around it.
    c.x.minimum -= kPowerStep / 2;
    c.x.maximum += kPowerStep / 2;
  }
  c.x.majorDivisions = PowerAxisDivisions(c.x.maximum - c.x.minimum);

  c.y.majorGrid = kGridGreen;
  if (!vout) {
    c.y.title = "Voltage Sensitivity (mV/uW)";
    c.y.minorGrid = kGridGreen;
    c.y.automatic = true;
    return c;
  }
  c.y.title = "Output Voltage (V)";
  c.y.minorGrid = kBlack;
  c.y.logarithmic = true;

  // The sweep runs from low to high power, so its voltages rise; the
  // smallest and largest solved value bound the axis either way.
  std::optional<double> smallest, largest;
  bool zeros = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!values[i]) continue;
    if (rule.positiveOnly && !(*values[i] > 0.0)) {
      zeros = zeros || *values[i] == 0.0;
      continue;
    }
    smallest = std::min(smallest.value_or(*values[i]), *values[i]);
    largest = std::max(largest.value_or(*values[i]), *values[i]);
  }
  if (!smallest && zeros) {
    // Only zeros: the axis stands at the floor, with nothing drawn on it.
    smallest = largest = rule.zeroFloor;
  } else if (!smallest) {
    // Nothing solved: the floor up to 1 V.
    smallest = rule.zeroFloor;
    largest = 1.0;
  }
  try {
    const VoutAxisLimits axis = VoutAxis(*smallest, *largest, rule);
    c.y.minimum = axis.minimum;
    c.y.maximum = axis.maximum;
    c.y.majorDivisions = axis.majorDivisions;
    c.y.minorDivisions = axis.minorDivisions;
  } catch (const RuntimeFailure& failure) {
    c.errorFlag = true;
    c.errorText = ErrorText(kChartTrapCode, failure.number());
    c.y.automatic = true;
  }
  return c;
}

}  // namespace rafton::devices

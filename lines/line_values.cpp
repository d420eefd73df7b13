/*
 * Derives wavelength, electrical length, air line and delay as a chain of guarded steps. Each step
 * runs only when its inputs are present, and a failure empties that value and those computed from
 * it, while independent values still come out. All steps share one failure flag.
 */
#include "lines/line_values.h"

#include <cmath>

#include "library/checked_real.h"
#include "library/constants.h"
#include "library/units.h"
#include "lines/line_constants.h"

namespace rafton::lines {

using chk::Real;
using chk::pow;

namespace {

// One step of the line values: empty when an input is missing, empty and
// failed when its own arithmetic fails.
template <class Body>
std::optional<double> LineValueStep(bool inputsPresent, bool& failed, Body&& body) {
  // A missing input is not a failure here, so the flag keeps its state and marks only steps that
  // broke themselves.
  if (!inputsPresent) return std::nullopt;
  try {
    return body();
  } catch (const RuntimeFailure&) {
    failed = true;
    return std::nullopt;
  }
}

}  // namespace

// The flag is set but never cleared here, so one flag can gather the outcome of several calls.
std::optional<double> ConvertChecked(double value, const std::string& unitCode, int toBase, bool& failed) {
  const std::optional<double> converted = TryConvertUnit(value, unitCode, static_cast<std::int16_t>(toBase));
  if (!converted || !std::isfinite(*converted)) {
    failed = true;
    return std::nullopt;
  }
  return converted;
}

// A keff of 4 gives 0.5. No flag reports a failure; a caller detects it by a present keff with an
// empty result.
std::optional<double> VelocityFactor(std::optional<double> keff) {
  if (!keff) return std::nullopt;
  try {
    return (1 / pow(Real(*keff), 0.5)).v;
  } catch (const RuntimeFailure&) {
    return std::nullopt;
  }
}

LineValues ComputeLineValues(const LineValueInputs& in) {
  LineValues out;
  bool& failed = out.stepFailed;
  const bool vp = in.velocityFactor.has_value();

  // A conversion inside a step reports through ConvertChecked; the step is
  // then empty.
  auto convert = [](Real value, const std::string& unit) -> double {
    bool conversionFailed = false;
    const std::optional<double> converted = ConvertChecked(value.v, unit, 0, conversionFailed);
    // Throwing passes the failed conversion to LineValueStep, which sets the shared flag; the
    // local one is not read.
    if (!converted) throw RuntimeFailure(kOverflow);
    return *converted;
  };

  // At 1 GHz with Vp 0.5 this is 0.1499 m, shown as 149.9 in mm. A line of half that length then
  // gives n = 0.5 and 180 degrees.
  out.wavelength = LineValueStep(vp && in.freqHz, failed, [&] {
    return convert(kSpeedOfLight / Real(*in.freqHz) * *in.velocityFactor, in.lengthUnitCode);
  });
  out.lengthInWavelengths =
      LineValueStep(out.wavelength.has_value(), failed, [&] { return (Real(in.lineLength) / *out.wavelength).v; });
  out.electLength = LineValueStep(out.lengthInWavelengths.has_value(), failed,
                         [&] { return convert(kTwoPi * Real(*out.lengthInWavelengths), in.angleUnitCode); });
  // Starts from the length in metres, because convert takes SI values and returns the user's unit.
  out.airLine = LineValueStep(vp && in.lengthSI, failed,
                     [&] { return convert(Real(*in.lengthSI) / *in.velocityFactor, in.lengthUnitCode); });
  out.delayS = LineValueStep(vp && in.lengthSI, failed,
                    [&] { return (Real(*in.lengthSI) / (Real(*in.velocityFactor) * kSpeedOfLight)).v; });
  return out;
}

}  // namespace rafton::lines

/*
 * Carries the microstrip inputs from user units through SI and the model to Z0, keff and the line
 * values, then grades the accuracy. Failures do not stop the run: each one leaves its value empty,
 * and later parts work with what is present.
 */
#include "lines/microstrip_analysis.h"

#include "library/checked_real.h"

namespace rafton::lines {

using chk::Real;

MicrostripAnalysis AnalyseMicrostrip(const MicrostripInputs& in) {
  MicrostripAnalysis out;
  bool& failed = out.StepFailed;

  // Into SI: the frequency first, then the lengths.
  out.FreqHz = ConvertChecked(in.FreqUser, in.FreqUnitCode, -1, failed);
  out.LengthSI = ConvertChecked(in.LineLength, in.LengthUnitCode, -1, failed);
  out.SubstrateHeightSI = ConvertChecked(in.SubstrateHeight, in.LengthUnitCode, -1, failed);
  out.StripThicknessSI = ConvertChecked(in.StripThickness, in.LengthUnitCode, -1, failed);
  out.StripWidthSI = ConvertChecked(in.StripWidth, in.LengthUnitCode, -1, failed);

  // Both sizes are in the same user unit, so the ratio needs no conversion and survives a failed
  // one.
  try {
    out.WHRatio = (Real(in.StripWidth) / in.SubstrateHeight).v;
  } catch (const RuntimeFailure&) {
    failed = true;
  }

  // This tests presence, not value, so a thickness of zero still runs the model. The line length
  // is left out because the model does not take it.
  out.ModelRan = out.FreqHz && out.SubstrateHeightSI && out.StripThicknessSI && out.StripWidthSI;
  if (out.ModelRan) {
    out.Model = MicrostripZ0(*out.StripWidthSI, *out.SubstrateHeightSI, in.Er, *out.FreqHz, *out.StripThicknessSI);
    // The model returns numbers even when steps failed, so only those it marks valid are copied.
    if (out.Model.z0Valid) out.Z0 = out.Model.z0;
    if (out.Model.keffValid) out.KeffValue = out.Model.keff;
  }

  out.VelocityFactor = lines::VelocityFactor(out.KeffValue);
  // An empty keff is not counted here; only a present keff that yields no velocity factor is.
  if (out.KeffValue && !out.VelocityFactor) failed = true;
  out.Line = ComputeLineValues({out.VelocityFactor, out.FreqHz, in.LineLength, out.LengthSI, in.LengthUnitCode,
                                in.AngleUnitCode});
  if (out.Line.stepFailed) failed = true;
  return out;
}

std::vector<StatusNote> MicrostripAccuracy(double whRatio, double er, bool staticFallback) {
  std::vector<StatusNote> notes;
  // The limits overlap on purpose of order: W/H of 150 adds the yellow note and then the red one,
  // which replaces it.
  if (whRatio > 20 || whRatio < 0.05) notes.push_back({kWarnWHRatio, kLightYellow});
  if (whRatio > 100 || whRatio < 0.01) notes.push_back({kWarnWHRatioExtreme, kLightRed});
  if (er > 50) notes.push_back({kWarnEr, kLightYellow});
  if (er > 200) notes.push_back({kWarnErExtreme, kLightRed});
  // The caution does not hide a red W/H or Er warning.
  if (staticFallback) notes.push_back({kWarnStaticZ0, kLightYellow, true, false});
  return notes;
}

}  // namespace rafton::lines

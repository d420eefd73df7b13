#include "lines/stripline_model.h"

#include "library/checked_real.h"
#include "library/constants.h"

namespace rafton::lines {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

StriplineZ0Result StriplineZ0(double WHratio, double Krel, double ThicknessStripSI,
                              double HeightStripSI, double WidthStripSI) {
  StriplineZ0Result result;
  result.keff = Krel;
  result.keffValid = true;
  try {
    const Real wh = WHratio, er = Krel, t = ThicknessStripSI, h = HeightStripSI,
               w = WidthStripSI;
    const Real x = t / h;
    const Real m = 2.0 / (1.0 + (2.0 / 3.0) * x / (1.0 - x));
    // The fringing of a strip without thickness is already in the formula. A
    // strip thinner than kNegligibleThickness of H is that strip: its delta,
    // about x ln(1/x), is far below the last digit of w', while the terms
    // under the logarithm would underflow to zero for x below about 1e-154.
    Real delta = 0.0;
    if (x.v > kNegligibleThickness) {
      const Real q = x / (2.0 - x);
      const Real fringe = 0.0796 * x / (wh + 1.1 * x);
      delta = x / (kPi * (1.0 - x)) * (1.0 - 0.5 * ln(q * q + pow(fringe, m)));
    }
    const Real wPrime = w / (h - t) + delta;
    const Real a = (8.0 / kPi) / wPrime;
    const Real z0 = (30.0 / sqrt(er)) * ln(1.0 + (4.0 / kPi) / wPrime * (a + sqrt(a * a + 6.27)));
    result.z0 = result.z0Static = z0.v;
    result.z0Valid = true;
  } catch (const RuntimeFailure&) {
    result.z0Valid = false;
    result.failedSteps = {1};
  }
  return result;
}

StriplineAnalysis AnalyseStripline(const StriplineInputs& in) {
  StriplineAnalysis out;
  bool& failed = out.StepFailed;

  out.FreqHz = ConvertChecked(in.FreqValue, in.FreqUnitCode, -1, failed);
  out.LengthSI = ConvertChecked(in.LengthValue, in.LengthUnitCode, -1, failed);
  out.WidthSI = ConvertChecked(in.WidthValue, in.LengthUnitCode, -1, failed);
  out.HeightSI = ConvertChecked(in.HeightValue, in.LengthUnitCode, -1, failed);
  out.ThicknessSI = ConvertChecked(in.ThicknessValue, in.LengthUnitCode, -1, failed);

  try {
    out.WidthHeightRatio = (Real(in.WidthValue) / in.HeightValue).v;
  } catch (const RuntimeFailure&) {
    failed = true;
  }
  if (out.ThicknessSI && out.HeightSI) {
    try {
      out.ThicknessHeightRatio = (Real(*out.ThicknessSI) / *out.HeightSI).v;
    } catch (const RuntimeFailure&) {
      failed = true;
    }
  }

  out.ModelRan = out.WidthHeightRatio && out.ThicknessSI && out.HeightSI && out.WidthSI;
  if (out.ModelRan) {
    out.Model = StriplineZ0(*out.WidthHeightRatio, in.ErValue, *out.ThicknessSI, *out.HeightSI, *out.WidthSI);
    const StriplineZ0Result& model = out.Model;
    out.ModelFailed = !model.z0Valid;
    if (model.z0Valid) out.Z0 = model.z0;
    out.EffectiveEr = model.keff;
  }

  // The velocity rests on Er alone, so it and the line values stand even when
  // the impedance formula fails.
  out.VelocityFactor = lines::VelocityFactor(in.ErValue);
  if (!out.VelocityFactor) failed = true;
  out.Line = ComputeLineValues({out.VelocityFactor, out.FreqHz, in.LengthValue, out.LengthSI,
                                in.LengthUnitCode, in.AngleUnitCode});
  // The stripline shows no air line and no delay: only the values it shows count.
  if (!out.Line.wavelength || !out.Line.lengthInWavelengths || !out.Line.electLength) failed = true;
  return out;
}

std::vector<StatusNote> StriplineAccuracy(double WidthHeightRatio, double ThicknessHeightRatio) {
  std::vector<StatusNote> notes;
  if (WidthHeightRatio < 0.05 || WidthHeightRatio > 0.5) notes.push_back({kWarnStriplineWH, kLightYellow});
  if (WidthHeightRatio > 5.0 || WidthHeightRatio < 0.01) {
    notes.push_back({kWarnStriplineWHExtreme, kLightRed});
  }
  if (ThicknessHeightRatio > 0.25) notes.push_back({kWarnStriplineTH, kLightYellow});
  return notes;
}

}  // namespace rafton::lines

/*
 * Computes the impedance and effective dielectric constant of a coplanar line, then the values
 * that depend on them. AnalyseCpw converts the inputs to SI and runs one of two thin wrappers
 * around the shared Analyse, which turns the geometry into moduli and the moduli into ratios
 * through EllipticRatio. Checked arithmetic throws RuntimeFailure, which is caught here and turned
 * into an outcome or a failure flag, while missing values travel on as empty optionals.
 */
#include "lines/cpw_model.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "library/math_real.h"

namespace rafton::lines {

using chk::Real;
using chk::ln, chk::sqrt;

namespace {

bool IsModulus(Real k) { return k.v > 0.0 && k.v < 1.0; }

Real Complement(Real k) { return sqrt(1.0 - k * k); }

Real Ratio(Real k) { return EllipticRatio(k.v); }

CpwZ0Result Analyse(bool groundPlane, double widthM, double gapM, double thicknessM,
                    double heightM, double krel) {
  CpwZ0Result result;
  try {
    const Real w = widthM, g = gapM, t = thicknessM, h = heightM, er = krel;
    const Real k0 = w / (w + 2.0 * g);
    const double inner = (kPi * w / (4.0 * h)).v;
    const double outer = (kPi * (w + 2.0 * g) / (4.0 * h)).v;
    // The library's hyperbolic functions report their own failures (a sinh
    // beyond about 709.78 overflows) and give 0, so the division fails next.
    const Real fInner = groundPlane ? Tanh(inner) : Sinh(inner);
    const Real fOuter = groundPlane ? Tanh(outer) : Sinh(outer);
    const Real k1 = fInner / fOuter;
    // The metal's thickness widens the strip and narrows the gaps.
    const Real delta = (1.25 * t / kPi) * (1.0 + ln(4.0 * kPi * w / t));
    const Real we = w + delta;
    const Real ge = g - delta;
    const Real ke = we / (we + 2.0 * ge);
    // Stored before the range test, so a refused geometry still reports its ke.
    result.effectiveModulus = ke.v;

    // The moduli are tested first, so Complement never takes the root of a negative number. The
    // complements need their own test: for k = 1e-9, 1 - k * k rounds to 1, and EllipticRatio
    // would divide by zero. A delta larger than the gap makes ge negative and is refused here
    // through ke.
    if (!IsModulus(k0) || !IsModulus(k1) || !IsModulus(ke) || !IsModulus(Complement(k0)) ||
        !IsModulus(Complement(k1)) || !IsModulus(Complement(ke))) {
      result.outcome = CpwOutcome::OutOfRange;
      result.outOfRange = true;
      return result;
    }

    const Real r0 = Ratio(k0), r1 = Ratio(k1), re = Ratio(ke);
    // With a ground plane, es is the mean of 1 and Er weighted by re and r1: equal weights and Er
    // = 3 give 2.
    const Real es = groundPlane ? (re + er * r1) / (re + r1) : 1.0 + ((er - 1.0) / 2.0) * r1 / r0;
    // Thickness pulls es towards 1; as T shrinks, the correction fades and eeff approaches es.
    const Real eeff = es - (es - 1.0) / (1.0 + w * r0 / (0.7 * t));
    const Real z0 = groundPlane ? (60.0 * kPi / sqrt(eeff)) / (re + r1)
                                : (30.0 * kPi / sqrt(eeff)) / re;
    result.z0 = result.z0Static = z0.v;
    result.keff = eeff.v;
    result.z0Valid = result.keffValid = true;
    result.outcome = CpwOutcome::Ok;
  } catch (const RuntimeFailure&) {
    result.outcome = CpwOutcome::MathFailure;
    result.z0 = result.z0Static = 0.0;
    result.keff = 0.0;
    result.failedSteps = {1};
  }
  return result;
}

}  // namespace

double EllipticRatio(double k) {
  const Real m = k;
  if (m.v > kEllipticSwitch) {
    const Real s = sqrt(m);
    return (ln(2.0 * (1.0 + s) / (1.0 - s)) / kPi).v;
  }
  // For k = 0.5 the complement is about 0.866 and its root 0.931, which gives a ratio of about
  // 0.782.
  const Real s = sqrt(Complement(m));
  return (kPi / ln(2.0 * (1.0 + s) / (1.0 - s))).v;
}

CpwZ0Result CpwZ0(double WidthCpwSI, double GapCpwSI, double ThicknessCpwSI, double HeightCpwSI,
                  double Krel) {
  return Analyse(false, WidthCpwSI, GapCpwSI, ThicknessCpwSI, HeightCpwSI, Krel);
}

CpwZ0Result CpwGndZ0(double WidthCpwSI, double GapCpwSI, double ThicknessCpwSI,
                     double HeightCpwSI, double Krel) {
  return Analyse(true, WidthCpwSI, GapCpwSI, ThicknessCpwSI, HeightCpwSI, Krel);
}

CpwAnalysis AnalyseCpw(const CpwInputs& in) {
  CpwAnalysis out;
  bool& failed = out.StepFailed;

  out.WidthSI = ConvertChecked(in.WidthValue, in.LengthUnitCode, -1, failed);
  out.GapSI = ConvertChecked(in.GapValue, in.LengthUnitCode, -1, failed);
  out.ThicknessSI = ConvertChecked(in.ThicknessValue, in.LengthUnitCode, -1, failed);
  out.HeightSI = ConvertChecked(in.HeightValue, in.LengthUnitCode, -1, failed);
  out.LengthSI = ConvertChecked(in.LengthValue, in.LengthUnitCode, -1, failed);
  out.FreqHz = ConvertChecked(in.FreqValue, in.FreqUnitCode, -1, failed);

  // Length and frequency are left out on purpose: Z0 does not depend on them, so it is still
  // computed when either fails to convert.
  out.ModelRan = out.WidthSI && out.GapSI && out.ThicknessSI && out.HeightSI;
  if (out.ModelRan) {
    out.Model = in.WithGroundplane
                    ? CpwGndZ0(*out.WidthSI, *out.GapSI, *out.ThicknessSI, *out.HeightSI, in.ErValue)
                    : CpwZ0(*out.WidthSI, *out.GapSI, *out.ThicknessSI, *out.HeightSI, in.ErValue);
    if (out.Model.outcome == CpwOutcome::Ok) {
      out.Z0 = out.Model.z0;
      out.EffectiveEr = out.Model.keff;
    }
  }

  out.VelocityFactor = lines::VelocityFactor(out.EffectiveEr);
  // An empty EffectiveEr is not counted here, because the model's own outcome already tells why it
  // is missing.
  if (out.EffectiveEr && !out.VelocityFactor) failed = true;
  out.Line = ComputeLineValues({out.VelocityFactor, out.FreqHz, in.LengthValue, out.LengthSI,
                                in.LengthUnitCode, in.AngleUnitCode});
  if (out.Line.stepFailed) failed = true;

  // Uses the uncorrected W and G, so the shape factor is available even when the model refuses the
  // geometry.
  if (out.WidthSI && out.GapSI) {
    try {
      out.ShapeFactor = (Real(*out.WidthSI) / (Real(*out.WidthSI) + 2.0 * *out.GapSI)).v;
    } catch (const RuntimeFailure&) {
      failed = true;
    }
  }
  return out;
}

}  // namespace rafton::lines

/*
 * Designs an emitter feedback stage with a base divider and predicts its collector current, its
 * drift and its supply current. The design fixes the divider current first and then RE, RB2 and
 * RB1, each needing the ones before it. Stability and cell current both expand one closed form N /
 * D into single terms, so a change to a term in one has to be matched in the other. The network
 * table at the end ties these functions to the analysis, which hands the resistors back as a list
 * in the order RE, RB1, RB2.
 */
#include "bias/bjt_emitter_feedback.h"

#include "library/checked_real.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

namespace rafton::bias {

using chk::Real;

EmitterFeedbackDesign DesignEmitterFeedback(const BjtDesign& d) {
  EmitterFeedbackDesign r;
  const double IbTyp = d.IbTyp;
  r.IRB2 = (Real(d.IRB2Mult) * d.Ic).v;
  const Real Ie = Real(IbTyp) + d.Ic;
  // For Vcc 12 V, Vce 6 V, Vbe 0.6 V, Ic 10 mA, IbTyp 0.1 mA and IRB2 1 mA, RE is about 594 ohms,
  // RB2 is 6.6 / 0.001 = 6600 and RB1 is 5.4 / 0.0011, about 4909.
  r.RE = chk::ToSingle(((Real(d.Vcc) - d.Vce) / Ie).v);
  // The divider design reads the stored single-precision values.
  r.RB2 = chk::ToSingle(((Ie * r.RE + d.Vbe) / r.IRB2).v);
  // RB2 IRB2 is the base voltage as the rounded RB2 gives it, so RB1 absorbs that rounding.
  r.RB1 = chk::ToSingle(((Real(d.Vcc) - Real(r.RB2) * r.IRB2) / (Real(IbTyp) + r.IRB2)).v);
  return r;
}

StabilityFactors EmitterFeedbackStability(const BjtDesign& d, const EmitterFeedbackDesign& r) {
  const Real h = d.HfeTyp();
  const Real Icbo = d.Icbo;
  const Real Vcc = d.Vcc;
  const Real RE = r.RE;
  const Real RB1 = r.RB1;
  const Real RB2 = r.RB2;
  // rb and V0 are formed here from IbTyp, with the values of the device model.
  const Real ib = d.IbTyp;
  const Real rb = Real(1) / (Real(40) * ib);
  const Real V0 = Real(d.Vbe) - ib * rb;
  const Real h2 = pow(h, 2);

  const Real D = rb / h + RE / h + RE + RB1 * rb / (RB2 * h) + RB1 * RE / (RB2 * h) +
                 RB1 * RE / RB2 + RB1 / h;
  // This is the whole factor of Icbo in N below. D holds no Icbo, so dividing the factor by D
  // gives SIcbo directly.
  const Real sIcboNum = rb / h + rb + RE / h + RE + RB1 * rb / (RB2 * h) + RB1 * rb / RB2 +
                        RB1 * RE / (RB2 * h) + RB1 * RE / RB2 + RB1 / h + RB1;
  const Real N = -V0 + Icbo * rb / h + Icbo * rb + Icbo * RE / h + Icbo * RE - RB1 * V0 / RB2 +
                 Icbo * RB1 * rb / (RB2 * h) + Icbo * RB1 * rb / RB2 +
                 Icbo * RB1 * RE / (RB2 * h) + Icbo * RB1 * RE / RB2 + Icbo * RB1 / h +
                 Icbo * RB1 + Vcc;
  const Real Np = -rb * Icbo / h2 - RE * Icbo / h2 - RB1 * rb * Icbo / (h2 * RB2) -
                  RB1 * RE * Icbo / (h2 * RB2) - RB1 * Icbo / h2;
  // Only the terms of D divided by h survive here, each turning from 1 / h into -1 / h2; RE and
  // RB1 RE / RB2 drop out. Np is Icbo times this sum and vanishes when Icbo is 0.
  const Real Dp = -rb / h2 - RE / h2 - RB1 * rb / (h2 * RB2) - RB1 * RE / (h2 * RB2) - RB1 / h2;

  StabilityFactors s;
  s.SIcbo = (sIcboNum / D).v;
  s.SVbe = ((Real(-1) - RB1 / RB2) / D).v;
  s.SHfe = (Np / D - (N / pow(D, 2)) * Dp).v;
  return s;
}

NetworkIcResult EmitterFeedbackIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                 float REf, float RB1f, float RB2f) {
  NetworkIcResult out;
  try {
    const Real h = hFE;
    const Real I = Icbo;
    const Real RE = REf;
    const Real RB1 = RB1f;
    const Real RB2 = RB2f;
    const Real ib = (Real(Ic) - (Real(1) + h) * I) / h;
    const Real rb = Real(1) / (Real(40) * ib);
    const Real V0 = Real(Vbe) - rb * ib;
    const Real A = V0 - I * rb / h - I * rb - RE * I / h - RE * I + RB1 * V0 / RB2 -
                   RB1 * rb * I / (RB2 * h) - RB1 * rb * I / RB2 - RB1 * RE * I / (RB2 * h) -
                   RB1 * RE * I / RB2 - RB1 * I / h - RB1 * I;
    const Real Dh = rb / h + RE / h + RE + RB1 * rb / (RB2 * h) + RB1 * RE / (RB2 * h) +
                    RB1 * RE / RB2 + RB1 / h;
    // A gathers everything but Vcc with its sign reversed, so the factor -1 restores N. With the
    // example resistors, hFE 100 and no Icbo, A is about 1.003 and Dh about 1100, giving 10.997 /
    // 1100, or 10 mA: the design current comes back at the typical gain.
    out.amperes = ((A - Vcc) * Real(-1) / Dh).v;
  } catch (const RuntimeFailure& failure) {
    // The cell then holds the drift terms alone; the red state reports it.
    out.amperes = 0;
    out.failure = failure.number();
  }
  return out;
}

double EmitterFeedbackIccMa(double typicalCellMa, double IbTyp, double IRB2) {
  // The cell is already in mA while the other two are in amperes, so only their sum is scaled: 10
  // + (0.0001 + 0.001) * 1000 = 11.1 mA.
  return (Real(typicalCellMa) + (Real(IbTyp) + IRB2) * 1000).v;
}

namespace {

EmitterFeedbackDesign EmitterFeedbackFromList(const BjtDesign& d, std::span<const float> R) {
  EmitterFeedbackDesign r;
  // The list carries resistors only, so IRB2 is formed again by the rule the design uses; the two
  // must stay the same.
  r.IRB2 = (Real(d.IRB2Mult) * d.Ic).v;
  r.RE = R[0];
  r.RB1 = R[1];
  r.RB2 = R[2];
  return r;
}

}  // namespace

const BjtNetwork& EmitterFeedbackNetwork() {
  static const BjtNetwork network = [] {
    BjtNetwork n;
    n.number = 5;
    // Zero is excluded because IRB2 divides in the design of RB2.
    n.extraChecks = {{BjtBox::IRB2Mult, 0, 100, false}};
    n.resistorNames = {"RE", "RB1", "RB2"};
    n.design = [](const BjtDesign& d) {
      const EmitterFeedbackDesign r = DesignEmitterFeedback(d);
      return std::vector<float>{r.RE, r.RB1, r.RB2};
    };
    n.stability = [](const BjtDesign& d, std::span<const float> R) {
      return EmitterFeedbackStability(d, EmitterFeedbackFromList(d, R));
    };
    n.networkIc = [](const BjtDesign& d, double hfe, std::span<const float> R) {
      return EmitterFeedbackIc(d.Ic, d.Vcc, hfe, d.Icbo, d.Vbe, R[0], R[1], R[2]);
    };
    n.supplyCurrentMa = [](const BjtDesign& d, std::span<const float> R, double typicalCellMa) {
      return EmitterFeedbackIccMa(typicalCellMa, d.IbTyp, EmitterFeedbackFromList(d, R).IRB2);
    };
    n.extraResults = [](const BjtDesign& d, std::span<const float> R, const std::string& decimalSep) {
      return ExtraResults{"", FormatValue((Real(EmitterFeedbackFromList(d, R).IRB2) * 1000).v, "0.000", decimalSep)};
    };
    return n;
  }();
  return network;
}

}  // namespace rafton::bias

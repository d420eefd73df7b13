/*
 * Designs a voltage feedback stage with RB1 from collector to base and RB2 from base to ground,
 * then predicts its current and drift. The design picks the divider current as a multiple of Ic
 * and works outward from the base: RB2, RB1, RC. Stability and cell current share one closed form,
 * written out term by term in both places, the first at the typical gain and the second at
 * whatever gain is passed in. The network table hands these steps to the analysis and keeps the
 * resistor list in the order RB1, RB2, RC.
 */
#include "bias/bjt_voltage_feedback.h"

#include "library/checked_real.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

namespace rafton::bias {

using chk::Real;

VoltageFeedbackDesign DesignVoltageFeedback(const BjtDesign& d) {
  VoltageFeedbackDesign r;
  const double IbTyp = d.IbTyp;
  r.IRB2 = (Real(d.IRB2Mult) * d.Ic).v;
  // With Vcc 12 V, Vce 6 V, Vbe 0.6 V, Ic 10 mA, IbTyp 0.1 mA and IRB2 1 mA, RB2 is 600 ohms, RB1
  // is 5.4 / 0.0011, about 4909, and RC is 6 / 0.0111, about 541.
  r.RB2 = chk::ToSingle((Real(d.Vbe) / r.IRB2).v);
  r.RB1 = chk::ToSingle(((Real(d.Vce) - Real(r.RB2) * r.IRB2) / (Real(IbTyp) + r.IRB2)).v);
  r.RC = chk::ToSingle(((Real(d.Vcc) - d.Vce) / ((Real(d.Ic) + r.IRB2) + IbTyp)).v);
  return r;
}

StabilityFactors VoltageFeedbackStability(const BjtDesign& d, const VoltageFeedbackDesign& r) {
  const Real h = d.HfeTyp();
  const Real Icbo = d.Icbo;
  const Real Vcc = d.Vcc;
  const Real RB1 = r.RB1;
  const Real RB2 = r.RB2;
  const Real RC = r.RC;
  // rb and V0 are formed here from IbTyp, with the values of the device model.
  const Real ib = d.IbTyp;
  const Real rb = Real(1) / (Real(40) * ib);
  const Real V0 = Real(d.Vbe) - ib * rb;
  const Real h2 = pow(h, 2);

  const Real D = RC + RC / h + RC * rb / (RB2 * h) + RB1 / h + RB1 * rb / (RB2 * h) + rb / h;
  const Real sIcboNum = RC / h + RC + RC * rb / (RB2 * h) + RC * rb / RB2 + RB1 / h + RB1 +
                        RB1 * rb / (RB2 * h) + RB1 * rb / RB2 + rb / h + rb;
  // N is Vcc less V0 times 1 + (RC + RB1) / RB2, plus Icbo times sIcboNum; N / D is the collector
  // current.
  const Real N = Icbo * RC / h + Icbo * RC - RC * V0 / RB2 + RC * rb * Icbo / (RB2 * h) +
                 RC * rb * Icbo / RB2 + Icbo * RB1 / h + Icbo * RB1 - RB1 * V0 / RB2 +
                 RB1 * rb * Icbo / (RB2 * h) + RB1 * rb * Icbo / RB2 - V0 + rb * Icbo / h +
                 rb * Icbo + Vcc;
  const Real Np = -RC * Icbo / h2 - RC * rb * Icbo / (h2 * RB2) - RB1 * Icbo / h2 -
                  RB1 * rb * Icbo / (h2 * RB2) - rb * Icbo / h2;
  // RC is the one term of D without h, so it alone leaves no trace in Dp.
  const Real Dp = -RC / h2 - RC * rb / (h2 * RB2) - RB1 / h2 - RB1 * rb / (h2 * RB2) - rb / h2;

  StabilityFactors s;
  s.SIcbo = (sIcboNum / D).v;
  // The example resistors at h 100 give about -10.08 / 620, or -0.0163 A/V: a 10 mV rise in Vbe
  // takes roughly 0.16 mA off the collector current.
  s.SVbe = ((-RC / RB2 - RB1 / RB2 - Real(1)) / D).v;
  s.SHfe = (Np / D - (N * Dp) / pow(D, 2)).v;
  return s;
}

NetworkIcResult VoltageFeedbackIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                 float RB1f, float RB2f, float RCf) {
  NetworkIcResult out;
  try {
    const Real h = hFE;
    const Real I = Icbo;
    const Real RB1 = RB1f;
    const Real RB2 = RB2f;
    const Real RC = RCf;
    // The base current is worked out again for this hFE, so a higher gain means a smaller ib and a
    // larger rb; V0 stays 25 mV below Vbe.
    const Real ib = (Real(Ic) - I * (Real(1) + h)) / h;
    const Real rb = Real(1) / (Real(40) * ib);
    const Real V0 = Real(Vbe) - ib * rb;
    const Real A = -RC * I / h - RC * I + RC * V0 / RB2 - RC * rb * I / (RB2 * h) -
                   RC * rb * I / RB2 - RB1 * I / h - RB1 * I + RB1 * V0 / RB2 -
                   RB1 * rb * I / (RB2 * h) - RB1 * rb * I / RB2 + V0 - rb * I / h - rb * I;
    const Real Dh = RC + RC / h + RC * rb / (RB2 * h) + RB1 / h + RB1 * rb / (RB2 * h) + rb / h;
    // With hFE 100 and no Icbo, A is about 5.8 V and Dh about 620 ohms, so the cell returns 6.2 /
    // 620, the 10 mA it was designed for.
    out.amperes = ((Real(Vcc) - A) / Dh).v;
  } catch (const RuntimeFailure& failure) {
    // The cell then holds the drift terms alone; the red state reports it.
    out.amperes = 0;
    out.failure = failure.number();
  }
  return out;
}

double VoltageFeedbackIccMa(double Vcc, double Vce, float RC) {
  // Vce is the design target, not a value recomputed from the resistors: 6 / 541 * 1000 is about
  // 11.1 mA, the sum of Ic, IRB2 and IbTyp.
  return ((Real(Vcc) - Vce) / RC * 1000).v;
}

namespace {

VoltageFeedbackDesign VoltageFeedbackFromList(const BjtDesign& d, std::span<const float> R) {
  VoltageFeedbackDesign r;
  // The divider current follows from the design rule alone, so the resistors in the list do not
  // alter the figure shown for it.
  r.IRB2 = (Real(d.IRB2Mult) * d.Ic).v;
  r.RB1 = R[0];
  r.RB2 = R[1];
  r.RC = R[2];
  return r;
}

}  // namespace

const BjtNetwork& VoltageFeedbackNetwork() {
  // Built on the first call and shared by later ones; the callbacks capture nothing and take all
  // their data as arguments.
  static const BjtNetwork network = [] {
    BjtNetwork n;
    n.number = 4;
    n.extraChecks = {{BjtBox::IRB2Mult, 0, 100, false}};
    n.resistorNames = {"RB1", "RB2", "RC"};
    n.design = [](const BjtDesign& d) {
      const VoltageFeedbackDesign r = DesignVoltageFeedback(d);
      return std::vector<float>{r.RB1, r.RB2, r.RC};
    };
    n.stability = [](const BjtDesign& d, std::span<const float> R) {
      return VoltageFeedbackStability(d, VoltageFeedbackFromList(d, R));
    };
    n.networkIc = [](const BjtDesign& d, double hfe, std::span<const float> R) {
      return VoltageFeedbackIc(d.Ic, d.Vcc, hfe, d.Icbo, d.Vbe, R[0], R[1], R[2]);
    };
    n.supplyCurrentMa = [](const BjtDesign& d, std::span<const float> R, double) {
      return VoltageFeedbackIccMa(d.Vcc, d.Vce, R[2]);
    };
    n.extraResults = [](const BjtDesign& d, std::span<const float> R, const std::string& decimalSep) {
      return ExtraResults{"", FormatValue((Real(VoltageFeedbackFromList(d, R).IRB2) * 1000).v, "0.000", decimalSep)};
    };
    return n;
  }();
  return network;
}

}  // namespace rafton::bias

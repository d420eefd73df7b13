/*
 * Sizes the two resistors of a collector feedback stage, works out its collector current and
 * drift, and offers all of it to the bias analysis as a table of callbacks. The design step turns
 * the targets into RB and RC. The stability and current functions then take those resistors and
 * evaluate the same closed form, one through its derivatives and the other for a given gain.
 * Between callbacks the resistors travel as a bare list, so the order RB, RC must match
 * throughout.
 */
#include "bias/bjt_collector_feedback.h"

#include "library/checked_real.h"
#include "library/runtime_failure.h"

namespace rafton::bias {

using chk::Real;

CollectorFeedbackResistors DesignCollectorFeedback(const BjtDesign& d) {
  // The design takes Vbe itself as the base voltage: at the design point the
  // junction carries IbTyp and V0 + IbTyp rb is Vbe.
  CollectorFeedbackResistors r;
  // With Vcc 12 V, Vce 6 V, Vbe 0.6 V, Ic 10 mA and IbTyp 0.1 mA, RB is 5.4 / 0.0001 = 54000 ohms
  // and RC is 6 / 0.0101, about 594 ohms.
  r.RB = chk::ToSingle(((Real(d.Vce) - d.Vbe) / d.IbTyp).v);
  r.RC = chk::ToSingle(((Real(d.Vcc) - d.Vce) / (Real(d.Ic) + d.IbTyp)).v);
  return r;
}

StabilityFactors CollectorFeedbackStability(const BjtDesign& d, const CollectorFeedbackResistors& r) {
  const Real h = d.HfeTyp();
  const Real Icbo = d.Icbo;
  const Real RB = r.RB;
  const Real RC = r.RC;
  const Real U = Real(d.Vcc) - d.V0;
  const Real X = Real(d.RbDyn) + RB + RC;
  const Real D = Real(d.RbDyn) + RB + (Real(1) + h) * RC;
  const Real N = h * (U + X * Icbo) + X * Icbo;
  StabilityFactors s;
  s.SIcbo = ((Real(1) + h) * X / D).v;
  s.SVbe = (-h / D).v;
  // Quotient rule on Ic = N / D: per unit of h, N grows by U + X Icbo and D by RC.
  s.SHfe = ((D * (U + X * Icbo) - RC * N) / (D * D)).v;
  return s;
}

NetworkIcResult CollectorFeedbackIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                    float RB, float RC) {
  NetworkIcResult out;
  try {
    const Real h = hFE;
    const Real ib = (Real(Ic) - (Real(1) + h) * Icbo) / h;
    const Real rb = Real(1) / (Real(40) * ib);
    // The product ib rb is 25 mV at any nonzero ib, so a change of hFE moves rb but leaves v0
    // where it was.
    const Real v0 = Real(Vbe) - ib * rb;
    const Real num = h * (Real(Vcc) - v0) + (Real(1) + h) * Icbo * (rb + RB + RC);
    const Real den = rb + RB + (Real(1) + h) * RC;
    out.amperes = (num / den).v;
  } catch (const RuntimeFailure& failure) {
    out.failure = failure.number();
  }
  return out;
}

double CollectorFeedbackIccMa(double Vcc, double Vce, float RC) {
  return ((Real(Vcc) - Vce) / RC * 1000).v;
}

namespace {

CollectorFeedbackResistors CollectorFeedbackFromList(std::span<const float> R) { return {R[0], R[1]}; }

}  // namespace

const BjtNetwork& CollectorFeedbackNetwork() {
  static const BjtNetwork network = [] {
    BjtNetwork n;
    n.number = 2;
    n.resistorNames = {"RB", "RC"};
    n.design = [](const BjtDesign& d) {
      const CollectorFeedbackResistors r = DesignCollectorFeedback(d);
      return std::vector<float>{r.RB, r.RC};
    };
    n.stability = [](const BjtDesign& d, std::span<const float> R) {
      return CollectorFeedbackStability(d, CollectorFeedbackFromList(R));
    };
    n.networkIc = [](const BjtDesign& d, double hfe, std::span<const float> R) {
      return CollectorFeedbackIc(d.Ic, d.Vcc, hfe, d.Icbo, d.Vbe, R[0], R[1]);
    };
    n.supplyCurrentMa = [](const BjtDesign& d, std::span<const float> R, double) {
      return CollectorFeedbackIccMa(d.Vcc, d.Vce, R[1]);
    };
    return n;
  }();
  return network;
}

}  // namespace rafton::bias

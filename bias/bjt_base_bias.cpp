#include "bias/bjt_base_bias.h"

#include "library/runtime_failure.h"

namespace rafton::bias {

namespace {

using namespace chk;

// RB from the loop Vcc = V0 + RB·IbTyp + RbDyn·(IbTyp + Icbo / h), in the
// form that keeps the design's own rounding:
//   RB = −1·(h·Vcc − V0·h + Icbo·h·RbDyn − RbDyn·Ic) / (Icbo·h + Icbo − Ic)
// RC = (Vcc − Vce) / Ic.
std::vector<float> Design(const BjtDesign& d) {
  const double h = d.HfeTyp();
  const double num = Sub(Add(Sub(Mul(h, d.Vcc), Mul(d.V0, h)), Mul(Mul(d.Icbo, h), d.RbDyn)), Mul(d.RbDyn, d.Ic));
  const double den = Sub(Add(Mul(d.Icbo, h), d.Icbo), d.Ic);
  const float RB = ToSingle(Div(Mul(-1.0, num), den));
  const float RC = ToSingle(Div(Sub(d.Vcc, d.Vce), d.Ic));
  return {RB, RC};
}

// SIcbo = h + 1; SVbe = −h / (RB + RbDyn); SHfe = (Vcc − V0) / (RB + RbDyn) + Icbo.
StabilityFactors Stability(const BjtDesign& d, std::span<const float> R) {
  const double h = d.HfeTyp();
  const double loop = Add(R[kBaseBiasRB], d.RbDyn);
  StabilityFactors s;
  s.SIcbo = Add(h, 1.0);
  s.SVbe = Div(Mul(-1.0, h), loop);
  s.SHfe = Add(Div(Sub(d.Vcc, d.V0), loop), d.Icbo);
  return s;
}

// Icc = the typical cell as shown + the current through RB, (Vcc − V0) / RB.
double SupplyMa(const BjtDesign& d, std::span<const float> R, double typicalCellMa) {
  return Add(typicalCellMa, Mul(Div(Sub(d.Vcc, d.V0), R[kBaseBiasRB]), 1000.0));
}

}  // namespace

NetworkIcResult BaseBiasIc(double Ic, double Vcc, double hfe, double Icbo, double Vbe, float RB, float /*RC*/) {
  try {
    const double IB = Div(Sub(Ic, Mul(Add(1.0, hfe), Icbo)), hfe);
    const double rb = Div(1.0, Mul(40.0, IB));
    const double V0 = Sub(Vbe, Div(Mul(IB, 1.0), Mul(40.0, IB)));
    return {Add(Div(Mul(Sub(Vcc, V0), hfe), Add(rb, RB)), Mul(Add(1.0, hfe), Icbo)), 0};
  } catch (const RuntimeFailure& e) {
    return {0.0, e.number()};
  }
}

const BjtNetwork& BaseBiasNetwork() {
  static const BjtNetwork network = [] {
    BjtNetwork n;
    n.number = 1;
    n.resistorNames = {"RB", "RC"};
    n.design = Design;
    n.stability = Stability;
    n.networkIc = [](const BjtDesign& d, double hfe, std::span<const float> R) {
      return BaseBiasIc(d.Ic, d.Vcc, hfe, d.Icbo, d.Vbe, R[kBaseBiasRB], R[kBaseBiasRC]);
    };
    n.supplyCurrentMa = SupplyMa;
    return n;
  }();
  return network;
}

}  // namespace rafton::bias

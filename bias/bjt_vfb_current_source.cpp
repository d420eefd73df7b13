/*
 * Designs and analyses a voltage feedback stage whose base is fed through RB from a divider tap.
 * The design starts from two chosen quantities, the divider voltage and current, and derives four
 * resistors from them and the targets. The stability function differentiates a closed form at the
 * typical gain, and the current function evaluates the same form for one gain in separately
 * trapped steps, so a failure need not end the calculation. The network table passes the resistors
 * between these steps as a list in the order RB, RB1, RB2, RC.
 */
#include "bias/bjt_vfb_current_source.h"

#include "library/checked_real.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

namespace rafton::bias {

using chk::Real;

VfbCurrentSourceDesign DesignVfbCurrentSource(const BjtDesign& d) {
  VfbCurrentSourceDesign r;
  r.VRB2 = (Real(d.VRB2Mult) * d.Vce).v;
  r.IRB2 = (Real(d.IRB2Mult) * d.Ic).v;
  // No resistor depends on another here, since VRB2 and IRB2 stay in double precision. With Vcc 12
  // V, Vce 6 V, VRB2 3 V, IRB2 1 mA, Ic 10 mA and IbTyp 0.1 mA, RB2 is 3000 ohms, RC about 541 and
  // RB1 about 2727.
  r.RB2 = chk::ToSingle((Real(r.VRB2) / r.IRB2).v);
  r.RC = chk::ToSingle(((Real(d.Vcc) - d.Vce) / (Real(d.Ic) + r.IRB2 + d.IbTyp)).v);
  r.RB1 = chk::ToSingle(((Real(d.Vce) - r.VRB2) / (Real(d.IbTyp) + r.IRB2)).v);
  // Vbe itself is the base voltage at the design point (V0 + IbTyp rb).
  r.RB = chk::ToSingle(((Real(r.VRB2) - d.Vbe) / d.IbTyp).v);
  return r;
}

StabilityFactors VfbCurrentSourceStability(const BjtDesign& d, const VfbCurrentSourceDesign& r) {
  const Real h = d.HfeTyp();
  const Real Icbo = d.Icbo;
  const Real RB = r.RB;
  const Real RB1 = r.RB1;
  const Real RB2 = r.RB2;
  const Real RC = r.RC;
  const Real one = 1;
  const Real Rsum = RB1 + RB2 + RC;
  const Real D = (RB + d.RbDyn) * Rsum + RB2 * (RB1 + (one + h) * RC);
  // N / D is the base current, and the collector current is h N / D + (1 + h) Icbo; the three
  // factors below are derivatives of that sum.
  const Real N = Real(d.Vcc) * RB2 - Real(d.V0) * Rsum - (one + h) * Icbo * RC * RB2;
  StabilityFactors s;
  s.SIcbo = ((one + h) - h * (one + h) * RB2 * RC / D).v;
  s.SVbe = (-h * Rsum / D).v;
  s.SHfe = (-h * RB2 * RC * N / (D * D) + (N - h * RB2 * RC * Icbo) / D + Icbo).v;
  return s;
}

namespace {

// One statement under the network's trap: a failure keeps the number and
// leaves the statement's value as it was (0).
template <class Statement>
void Trapped(NetworkIcResult& out, Statement&& statement) {
  try {
    // A throw inside the statement comes before its assignment, which is why the target keeps its
    // earlier value.
    statement();
  } catch (const RuntimeFailure& failure) {
    out.failure = failure.number();
  }
}

VfbCurrentSourceDesign VfbCurrentSourceFromList(const BjtDesign& d, std::span<const float> R) {
  VfbCurrentSourceDesign r;
  r.VRB2 = (Real(d.VRB2Mult) * d.Vce).v;
  r.IRB2 = (Real(d.IRB2Mult) * d.Ic).v;
  r.RB = R[0];
  r.RB1 = R[1];
  r.RB2 = R[2];
  r.RC = R[3];
  return r;
}

}  // namespace

NetworkIcResult VfbCurrentSourceIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                   float RB, float RB1, float RB2, float RC) {
  NetworkIcResult out;
  const Real h = hFE;
  const Real one = 1;
  Real ib, n1, n2, d1, d2, L;
  // ib has to come first because n1 and d1 read it. If it is zero both of those fail and stay 0,
  // yet the last step still runs, so a nonzero current can accompany a failure number.
  Trapped(out, [&] { ib = (Real(Ic) - (one + h) * Icbo) / h; });
  Trapped(out, [&] {
    n1 = -(Real(RB1) + RB2 + RC) * (Real(Vbe) - ib * (one / (Real(40) * ib)));
  });
  Trapped(out, [&] { n2 = ((one + h) * Icbo * RC - Vcc) * RB2; });
  Trapped(out, [&] { d1 = (Real(RB) + one / (Real(40) * ib)) * (Real(RB1) + RB2 + RC); });
  Trapped(out, [&] { d2 = (Real(RC) * h + RC + RB1) * RB2; });
  Trapped(out, [&] { L = (one + h) * Icbo; });
  // n1 - n2 and d1 + d2 are N and D of the stability function. The example resistors with hFE 100
  // and no Icbo give 100 * 32396 / 323960000, about 10 mA.
  Trapped(out, [&] { out.amperes = (h * (n1 - n2) / (d1 + d2) + L).v; });
  return out;
}

double VfbCurrentSourceIccMa(double Vcc, double Vce, float RC) {
  return ((Real(Vcc) - Vce) / RC * 1000).v;
}

const BjtNetwork& VfbCurrentSourceNetwork() {
  static const BjtNetwork network = [] {
    BjtNetwork n;
    n.number = 3;
    n.extraChecks = {{BjtBox::VRB2Mult, 0, 1, false}, {BjtBox::IRB2Mult, 0, 100, false}};
    n.resistorNames = {"RB", "RB1", "RB2", "RC"};
    // The whole of Vce across RB2 (a fraction of 1) leaves RB1 a wire.
    n.wiresAllowed = {"RB1"};
    n.design = [](const BjtDesign& d) {
      const VfbCurrentSourceDesign r = DesignVfbCurrentSource(d);
      return std::vector<float>{r.RB, r.RB1, r.RB2, r.RC};
    };
    n.stability = [](const BjtDesign& d, std::span<const float> R) {
      return VfbCurrentSourceStability(d, VfbCurrentSourceFromList(d, R));
    };
    n.networkIc = [](const BjtDesign& d, double hfe, std::span<const float> R) {
      // The four resistors are all plain floats, so the compiler would accept them in a wrong
      // order.
      return VfbCurrentSourceIc(d.Ic, d.Vcc, hfe, d.Icbo, d.Vbe, R[0], R[1], R[2], R[3]);
    };
    n.supplyCurrentMa = [](const BjtDesign& d, std::span<const float> R, double) {
      return VfbCurrentSourceIccMa(d.Vcc, d.Vce, R[3]);
    };
    // The design's divider values, not recomputed from the shown resistors.
    n.extraResults = [](const BjtDesign& d, std::span<const float> R, const std::string& decimalSep) {
      const VfbCurrentSourceDesign r = VfbCurrentSourceFromList(d, R);
      return ExtraResults{FormatValue(r.VRB2, "0.00", decimalSep),
                          FormatValue((Real(r.IRB2) * 1000).v, "0.000", decimalSep)};
    };
    return n;
  }();
  return network;
}

}  // namespace rafton::bias

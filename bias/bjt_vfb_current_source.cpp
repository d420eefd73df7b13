#include "bias/bjt_vfb_current_source.h"

#include "library/runtime_failure.h"
#include "lines/checked_real.h"

namespace rafton::bias {

using lines::Real;

const std::array<BjtExtraCheck, 2>& VfbCurrentSourceChecks() {
  static const std::array<BjtExtraCheck, 2> checks{{
      {"txtVRB2Mult", 0, 1, false},
      {"txtIRB2Mult", 0, 100, false},
  }};
  return checks;
}

VfbCurrentSourceDesign DesignVfbCurrentSource(const BjtDesignTargets& d, double IbTyp,
                                              double VRB2Mult, double IRB2Mult) {
  VfbCurrentSourceDesign r;
  r.VRB2 = (Real(VRB2Mult) * d.Vce).v;
  r.IRB2 = (Real(IRB2Mult) * d.Ic).v;
  r.RB2 = chk::ToSingle((Real(r.VRB2) / r.IRB2).v);
  r.RC = chk::ToSingle(((Real(d.Vcc) - d.Vce) / (Real(d.Ic) + r.IRB2 + IbTyp)).v);
  r.RB1 = chk::ToSingle(((Real(d.Vce) - r.VRB2) / (Real(IbTyp) + r.IRB2)).v);
  // Vbe itself is the base voltage at the design point (V0 + IbTyp rb).
  r.RB = chk::ToSingle(((Real(r.VRB2) - d.Vbe) / IbTyp).v);
  return r;
}

std::array<NamedResistor, 4> VfbCurrentSourceResistors(const VfbCurrentSourceDesign& d) {
  return {{{"RB", d.RB}, {"RB1", d.RB1}, {"RB2", d.RB2}, {"RC", d.RC}}};
}

StabilityFactors VfbCurrentSourceStability(const BjtDesignTargets& d, const BjtJunction& j,
                                              const VfbCurrentSourceDesign& r) {
  const Real h = d.hFEtyp;
  const Real Icbo = d.Icbo;
  const Real RB = r.RB;
  const Real RB1 = r.RB1;
  const Real RB2 = r.RB2;
  const Real RC = r.RC;
  const Real one = 1;
  const Real Rsum = RB1 + RB2 + RC;
  const Real D = (RB + j.RbDyn) * Rsum + RB2 * (RB1 + (one + h) * RC);
  const Real N = Real(d.Vcc) * RB2 - Real(j.V0) * Rsum - (one + h) * Icbo * RC * RB2;
  StabilityFactors s;
  s.SIcbo = ((one + h) - h * (one + h) * RB2 * RC / D).v;
  s.SVbe = (-h * Rsum / D).v;
  s.SHfe = (-h * RB2 * RC * N / (D * D) + (N - h * RB2 * RC * Icbo) / D + Icbo).v;
  return s;
}

namespace {

// One statement under the network's trap: a failure keeps the number and
// leaves the target as it was (0).
template <class Statement>
void Trapped(NetworkIcResult& out, Statement&& statement) {
  try {
    statement();
  } catch (const RuntimeFailure& failure) {
    out.failure = failure.number();
  }
}

}  // namespace

NetworkIcResult VfbCurrentSourceIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                  float RB, float RB1, float RB2, float RC) {
  NetworkIcResult out;
  const Real h = hFE;
  const Real one = 1;
  Real ib, n1, n2, d1, d2, L;
  Trapped(out, [&] { ib = (Real(Ic) - (one + h) * Icbo) / h; });
  Trapped(out, [&] {
    n1 = -(Real(RB1) + RB2 + RC) * (Real(Vbe) - ib * (one / (Real(40) * ib)));
  });
  Trapped(out, [&] { n2 = ((one + h) * Icbo * RC - Vcc) * RB2; });
  Trapped(out, [&] { d1 = (Real(RB) + one / (Real(40) * ib)) * (Real(RB1) + RB2 + RC); });
  Trapped(out, [&] { d2 = (Real(RC) * h + RC + RB1) * RB2; });
  Trapped(out, [&] { L = (one + h) * Icbo; });
  Trapped(out, [&] { out.amperes = (h * (n1 - n2) / (d1 + d2) + L).v; });
  return out;
}

double VfbCurrentSourceIccMa(double Vcc, double Vce, float RC) {
  return ((Real(Vcc) - Vce) / RC * 1000).v;
}

}  // namespace rafton::bias

#pragma once

#include "bias/bjt_bias_analysis.h"

// Voltage feedback with a constant current source: RC from Vcc to the
// collector; a divider from the collector to the common node, RB1 collector
// to tap and RB2 tap to common; RB from the tap to the base. RC carries the
// collector, divider and base currents; the drop VRB2 - Vbe across RB sets
// the base current.
namespace rafton::bias {

struct VfbCurrentSourceDesign {
  double VRB2 = 0;  // V
  double IRB2 = 0;  // A
  float RB = 0;
  float RB1 = 0;
  float RB2 = 0;
  float RC = 0;
};

// In this order: VRB2 = VRB2Mult Vce, IRB2 = IRB2Mult Ic, RB2 = VRB2 / IRB2,
// RC = (Vcc - Vce) / (Ic + IRB2 + IbTyp), RB1 = (Vce - VRB2) / (IbTyp + IRB2),
// RB = (VRB2 - Vbe) / IbTyp, each resistor stored in single precision.
// Throws RuntimeFailure.
VfbCurrentSourceDesign DesignVfbCurrentSource(const BjtDesign& d);

// With Rsum = RB1 + RB2 + RC, D = (RB + rb) Rsum + RB2 (RB1 + (1 + h) RC) and
// N = Vcc RB2 - V0 Rsum - (1 + h) Icbo RC RB2:
// SIcbo = (1 + h) - h (1 + h) RB2 RC / D, SVbe = -h Rsum / D,
// SHfe = -h RB2 RC N / D^2 + (N - h RB2 RC Icbo) / D + Icbo.
// Throws RuntimeFailure.
StabilityFactors VfbCurrentSourceStability(const BjtDesign& d, const VfbCurrentSourceDesign& r);

// The cell's collector current for gain hFE, seven statements each under the
// trap (a failed one leaves its value 0 and the next goes on):
// IB' = (Ic - (1 + hFE) Icbo) / hFE; N1 = -Rsum (Vbe - IB' / (40 IB'));
// N2 = ((1 + hFE) Icbo RC - Vcc) RB2; D1 = (RB + 1 / (40 IB')) Rsum;
// D2 = (RC hFE + RC + RB1) RB2; L = (1 + hFE) Icbo;
// Icell = hFE (N1 - N2) / (D1 + D2) + L.
NetworkIcResult VfbCurrentSourceIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                   float RB, float RB1, float RB2, float RC);

// The supply current in mA, all of it through RC: (Vcc - Vce) / RC * 1000.
// Throws RuntimeFailure.
double VfbCurrentSourceIccMa(double Vcc, double Vce, float RC);

// The network of window 3: the design rules VRB2 as a fraction of Vce
// (0 < x <= 1) and IRB2 as a multiple of Ic (0 < x <= 100), checked in that
// order; resistors in the order shown: RB, RB1, RB2, RC; the divider voltage
// and current as further results.
const BjtNetwork& VfbCurrentSourceNetwork();

}  // namespace rafton::bias

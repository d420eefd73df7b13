#pragma once

#include "bias/bjt_bias_analysis.h"

// Emitter feedback bias: the collector at Vcc, RE from the emitter to
// ground taking the whole of Vcc - Vce, and the base fed from a divider, RB1
// from Vcc to the base and RB2 from the base to ground.
namespace rafton::bias {

struct EmitterFeedbackDesign {
  double IRB2 = 0;  // A
  float RE = 0;
  float RB1 = 0;
  float RB2 = 0;
};

// In this order: IRB2 = IRB2Mult Ic, RE = (Vcc - Vce) / (IbTyp + Ic),
// RB2 = ((IbTyp + Ic) RE + Vbe) / IRB2 with the stored RE,
// RB1 = (Vcc - RB2 IRB2) / (IbTyp + IRB2) with the stored RB2, each stored in
// single precision. Throws RuntimeFailure.
EmitterFeedbackDesign DesignEmitterFeedback(const BjtDesign& d);

// The exact partial derivatives of the closed form N / D at the typical gain
// with rb and V0 held; compactly, with k = 1 + RB1 / RB2 and
// G = k rb + k RE + RB1: D = G / h + k RE, SIcbo = (1 + 1/h) G / D,
// SVbe = -k / D, SHfe = N'/D - (N / D^2) D' with N' = -Icbo G / h^2,
// D' = -G / h^2. Computed term by term, left to right, rb and V0 formed from
// IbTyp. Throws RuntimeFailure (IbTyp = 0 here).
StabilityFactors EmitterFeedbackStability(const BjtDesign& d, const EmitterFeedbackDesign& r);

// The cell's collector current for gain hFE, with the junction taken at the
// design current and this hFE: (A - Vcc) (-1) / Dh, term by term; compactly
// (Vcc - k V0h + Icbo (1 + 1/hFE) Gh) / (Gh / hFE + k RE).
// A failure anywhere (IBh = 0) is caught and leaves the current 0.
NetworkIcResult EmitterFeedbackIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                 float RE, float RB1, float RB2);

// The supply current in mA: the typical cell as the grid shows it plus the
// design base and divider currents through RB1, cell + (IbTyp + IRB2) * 1000.
// Throws RuntimeFailure.
double EmitterFeedbackIccMa(double typicalCellMa, double IbTyp, double IRB2);

// The network of window 5: the design rule IRB2 as a multiple of Ic
// (0 < x <= 100); resistors in the order shown: RE, RB1, RB2; the divider
// current as a further result.
const BjtNetwork& EmitterFeedbackNetwork();

}  // namespace rafton::bias

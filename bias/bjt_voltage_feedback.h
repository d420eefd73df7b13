#pragma once

#include "bias/bjt_bias_analysis.h"

// Voltage feedback bias: RC from Vcc to the collector, the feedback resistor
// RB1 from the collector to the base, RB2 from the base to ground, the
// emitter grounded. RB2 carries the divider current at Vbe, RB1 that current
// plus the base current, RC the whole supply current.
namespace rafton::bias {

struct VoltageFeedbackDesign {
  double IRB2 = 0;  // A
  float RB1 = 0;
  float RB2 = 0;
  float RC = 0;
};

// In this order: IRB2 = IRB2Mult Ic, RB2 = Vbe / IRB2,
// RB1 = (Vce - RB2 IRB2) / (IbTyp + IRB2) with the stored RB2,
// RC = (Vcc - Vce) / ((Ic + IRB2) + IbTyp), each stored in single precision.
// Throws RuntimeFailure.
VoltageFeedbackDesign DesignVoltageFeedback(const BjtDesign& d);

// The exact partial derivatives of the closed form N / D at the typical gain
// with rb and V0 held; compactly, with k = 1 + (RC + RB1) / RB2 and
// G = (RC + RB1)(1 + rb / RB2) + rb: D = RC + G / h, SIcbo = (1 + 1/h) G / D,
// SVbe = -k / D, SHfe = N'/D - N D'/D^2 with N' = -Icbo G / h^2, D' = -G / h^2.
// Computed term by term, left to right, rb and V0 formed from IbTyp here.
// Throws RuntimeFailure (IbTyp = 0 here).
StabilityFactors VoltageFeedbackStability(const BjtDesign& d, const VoltageFeedbackDesign& r);

// The cell's collector current for gain hFE, with the junction taken at the
// design current and this hFE: (Vcc - A) / Dh, A and Dh term by term; in
// compact form (Vcc - kh V0h + Icbo (1 + 1/hFE) Gh) / (RC + Gh / hFE).
// A failure anywhere (IBh = 0) is caught and leaves the current 0.
NetworkIcResult VoltageFeedbackIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                 float RB1, float RB2, float RC);

// The supply current in mA, all of it through RC: (Vcc - Vce) / RC * 1000.
// Throws RuntimeFailure.
double VoltageFeedbackIccMa(double Vcc, double Vce, float RC);

// The network of window 4: the design rule IRB2 as a multiple of Ic
// (0 < x <= 100); resistors in the order shown: RB1, RB2, RC; the divider
// current as a further result.
const BjtNetwork& VoltageFeedbackNetwork();

}  // namespace rafton::bias

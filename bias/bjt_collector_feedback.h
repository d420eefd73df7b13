#pragma once

#include "bias/bjt_bias_analysis.h"

// Collector feedback bias: RC from Vcc to the collector, the feedback
// resistor RB from the collector to the base, the emitter grounded. RC
// carries the collector and base currents; RB sees Vce less Vbe.
namespace rafton::bias {

struct CollectorFeedbackResistors {
  float RB = 0;  // collector to base
  float RC = 0;  // Vcc to collector
};

// RB = (Vce - Vbe) / IbTyp, then RC = (Vcc - Vce) / (Ic + IbTyp), each stored
// in single precision. Throws RuntimeFailure (IbTyp = 0 at RB).
CollectorFeedbackResistors DesignCollectorFeedback(const BjtDesign& d);

// With U = Vcc - V0, X = rb + RB + RC and D = rb + RB + (1 + h) RC:
// SIcbo = (1 + h) X / D, SVbe = -h / D,
// SHfe = (D (U + X Icbo) - RC N) / D^2 with N = h (U + X Icbo) + X Icbo.
// Throws RuntimeFailure.
StabilityFactors CollectorFeedbackStability(const BjtDesign& d, const CollectorFeedbackResistors& r);

// The cell's collector current for gain hFE, solving
// Vcc = RC (Icell + Ib) + Ib (RB + rb') + V0' with Icell = hFE Ib + (1 + hFE) Icbo,
// the junction taken at the design current and this hFE:
// Icell = (hFE (Vcc - V0') + (1 + hFE) Icbo (rb' + RB + RC)) / (rb' + RB + (1 + hFE) RC).
// A failure (IB' = 0) is caught here and leaves the current 0.
NetworkIcResult CollectorFeedbackIc(double Ic, double Vcc, double hFE, double Icbo, double Vbe,
                                    float RB, float RC);

// The supply current in mA: the whole of it flows through RC,
// (Vcc - Vce) / RC * 1000. Throws RuntimeFailure.
double CollectorFeedbackIccMa(double Vcc, double Vce, float RC);

// The network of window 2; resistors in the order shown: RB, RC.
const BjtNetwork& CollectorFeedbackNetwork();

}  // namespace rafton::bias

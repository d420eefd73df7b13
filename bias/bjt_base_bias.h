#pragma once

#include "bias/bjt_bias_analysis.h"

// Base bias (non-stabilized): RB from Vcc to the base, RC from Vcc to the
// collector, emitter grounded. The base current is set by RB alone, so the
// collector current follows hFE in proportion: no feedback.
namespace rafton::bias {

// Resistors in the order shown: RB, RC.
inline constexpr std::size_t kBaseBiasRB = 0;
inline constexpr std::size_t kBaseBiasRC = 1;

// The network of window 1.
const BjtNetwork& BaseBiasNetwork();

// The closed form at a cell's hFE, from the base current the design current
// would need there, IB = (Ic − (1 + hFE)·Icbo) / hFE, and the junction
// resistance at it, 1 / (40·IB):
//   Ic = (Vcc − (Vbe − IB·1/(40·IB)))·hFE / (1/(40·IB) + RB) + (1 + hFE)·Icbo
// RC does not enter. A failed step gives 0 with its failure number.
NetworkIcResult BaseBiasIc(double Ic, double Vcc, double hfe, double Icbo, double Vbe, float RB, float RC);

}  // namespace rafton::bias

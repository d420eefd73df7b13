#pragma once

#include "lines/coax_family.h"

// Wire over ground: one round wire of diameter D whose centre is at the height
// H over a ground plane, in a dielectric Er.
namespace rafton::lines::wire_over_ground {

// By the image method the wire and its image below the plane form a
// parallel-wire pair spaced 2H, of which the wire over ground carries half
// the voltage at the same current:
// Z0 = eta0 / (2 pi sqrt(Er)) * ln(4H/D - 1), ohms; H and D in metres.
// Throws RuntimeFailure when the formula cannot give a finite value (H not
// above D/4).
double WireOverGndZ0(double SpaceSI, double WireDiamSI, double Krel);

// H = D/4 * (1 + e^(2 pi sqrt(eps0/mu0) sqrt(Er) Z0)), metres: the exact
// inverse of WireOverGndZ0. Throws RuntimeFailure when H overflows.
double LineS(double Z0, double WireDiamSI, double Krel);

// The lowest Z0 the synthesis takes: a wire whose centre is no higher over
// the plane than its diameter (H/D <= 1, which the analysis refuses) has
// Z0 <= eta0 / (2 pi sqrt(Er)) * ln 3. The bound is rounded up to the
// hundredth of an ohm, so that the message names the bound it applies.
double SynthesisZ0Floor(double Krel);

// The wire-over-ground window's description: boxes, checks, warnings and the
// two functions above.
const CoaxFamilyLine& Line();

}  // namespace rafton::lines::wire_over_ground

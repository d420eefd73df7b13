#pragma once

#include "lines/coax_family.h"

// Parallel-wire line: two round wires of diameter D whose centres stand S
// apart, in a dielectric Er.
namespace rafton::lines::parallel_wire {

// Z0 = eta0 / (pi sqrt(Er)) * ln((S - D/2) / (D/2)) = eta0 / (pi sqrt(Er)) *
// ln(2S/D - 1), ohms; S and D in metres. Throws RuntimeFailure when the
// formula cannot give a finite value (S not above D/2).
double ParallelWireZ0(double SpaceSI, double WireDiamSI, double Krel);

// S = D/2 + D/2 * e^(pi sqrt(eps0/mu0) sqrt(Er) Z0), metres: the exact inverse
// of ParallelWireZ0. Throws RuntimeFailure when S overflows.
double LineS(double Z0, double WireDiamSI, double Krel);

// The parallel-wire window's description: boxes, checks, warnings and the
// two functions above.
const CoaxFamilyLine& Line();

}  // namespace rafton::lines::parallel_wire

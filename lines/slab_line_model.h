#pragma once

#include "lines/coax_family.h"

// Slab line: a round inner conductor of diameter D2 midway between two
// parallel ground planes that stand D1 apart, in a dielectric Er.
namespace rafton::lines::slab_line {

// Z0 = eta0 / (2 pi sqrt(Er)) * ln((4/pi) * D1/D2), ohms. Throws RuntimeFailure
// when the formula cannot give a finite value (a ratio that is not positive).
double SlabZ0(double D1D2Ratio, double Krel);

// D1/D2 = e^(2 pi sqrt(eps0/mu0) sqrt(Er) Z0) / (4/pi), the exact inverse of
// SlabZ0.
double SlabD1D2Ratio(double Z0, double Krel);

// The slab line window's description: boxes, checks, warnings and the two
// functions above.
const CoaxFamilyLine& Line();

}  // namespace rafton::lines::slab_line

#pragma once

#include "lines/coax_family.h"

// Square coaxial line: a round inner conductor of diameter D2 on the axis of a
// square outer conductor of inside width D1, filled with a dielectric Er.
namespace rafton::lines::square_coax {

// The round-coax formula with the square-coax factor on the ratio:
// Z0 = eta0 / (2 pi sqrt(Er)) * ln(1.0787 * D1/D2), ohms.
double CoaxZ0(double D1D2Ratio, double Krel);

// D1/D2 = e^(2 pi sqrt(eps0/mu0) sqrt(Er) Z0) / 1.0787, the exact inverse.
double CoaxD1D2Ratio(double Z0, double Krel);

const CoaxFamilyLine& Line();

}  // namespace rafton::lines::square_coax

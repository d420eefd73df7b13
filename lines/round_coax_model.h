#pragma once

#include "lines/coax_family.h"

// Round coaxial line: an inner conductor of diameter D2 on the axis of a round
// outer conductor of inside diameter D1, filled with a dielectric Er.
namespace rafton::lines::round_coax {

// Z0 = eta0 / (2 pi sqrt(Er)) * ln(D1/D2), ohms. Throws RuntimeFailure when
// the formula cannot give a finite value (a ratio that is not positive).
double CoaxZ0(double D1D2Ratio, double Krel);

// D1/D2 = e^(sqrt(Er) * 2 pi Z0 / eta0), the exact inverse of CoaxZ0.
double CoaxD1D2Ratio(double Z0, double Krel);

// The round coax window's description: its boxes, checks, warnings and the
// two functions above.
const CoaxFamilyLine& Line();

}  // namespace rafton::lines::round_coax

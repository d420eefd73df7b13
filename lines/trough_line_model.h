#pragma once

#include "lines/coax_family.h"

// Trough line: a round centre conductor of diameter D2 along a rectangular
// trough of width D1, in a dielectric Er.
namespace rafton::lines::trough_line {

// Z0 = eta0 / (2 pi sqrt(Er)) * ln(1.17 * D1/D2), ohms. Throws RuntimeFailure
// when the formula cannot give a finite value (a ratio that is not positive).
double TroughZ0(double D1D2Ratio, double Krel);

// D1/D2 = e^(2 pi sqrt(eps0/mu0) sqrt(Er) Z0) / 1.17, the exact inverse of
// TroughZ0.
double TroughD1D2Ratio(double Z0, double Krel);

// The trough line window's description: boxes, checks, warnings and the two
// functions above.
const CoaxFamilyLine& Line();

}  // namespace rafton::lines::trough_line

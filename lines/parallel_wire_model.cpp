/*
 * Computes the impedance of a parallel-wire line from spacing and diameter, finds the spacing for
 * a wanted impedance, and packs both functions with the window's texts into one description. The
 * arithmetic runs in checked reals, so a failed step leaves as an exception.
 */
#include "lines/parallel_wire_model.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "lines/line_constants.h"
#include "lines/wire_lines.h"

namespace rafton::lines::parallel_wire {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

double ParallelWireZ0(double SpaceSI, double WireDiamSI, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  const Real radius = Real(WireDiamSI) / 2.0;
  // A spacing of 10 mm with 2 mm wires gives ln((10 - 1) / 1) = ln 9; touching wires, S = D, give
  // ln 1 and so zero ohms.
  return (eta0 * (Real(1.0) / kPi) * pow(Krel, -0.5) * ln((Real(SpaceSI) - radius) / radius)).v;
}

double LineS(double Z0, double WireDiamSI, double Krel) {
  const Real radius = Real(WireDiamSI) / 2.0;
  const Real exponent = pow(Krel, 0.5) * sqrt(Real(kEps0) / kMu0) * kPi * Z0;
  // Solves (S - r) / r = e^exponent for S; Z0 = 0 gives 2r, the wires touching.
  return (radius + radius * pow(kNaturalBase, exponent)).v;
}

const CoaxFamilyLine& Line() {
  static const CoaxFamilyLine line =
      WireLine({.formName = "frmParallelWires",
                .caption = "Parallel Wires",
                .helpContextId = 13,
                .helpItemName = "mnuHelpParallelWire",
                .helpItemCaption = "Parallel Wire &Help",
                .outerCaption = "Spacing S =",
                .innerCaption = "Wire diameter D =",
                .outerToolTip = "Enter spacing between wire centers in user-selected Length Units",
                .innerToolTip = "Enter diameter of wires in user-selected Length Units",
                .lengthToolTip = "Enter physical length of line in user-selected Length Units"},
               "S/D =", "Calculate D2  [F3]", "Calculate &D2", &ParallelWireZ0, &LineS);
  return line;
}

}  // namespace rafton::lines::parallel_wire

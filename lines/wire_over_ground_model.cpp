/*
 * Gives the impedance of a wire over ground through the parallel-wire model, and solves the same
 * relation for the height. The two functions must stay inverses, so a change to one needs its
 * match in the other. Line() hands both, with a Z0 floor computed from the first, to the shared
 * wire description.
 */
#include "lines/wire_over_ground_model.h"

#include <cmath>

#include "library/checked_real.h"
#include "library/constants.h"
#include "lines/line_constants.h"
#include "lines/parallel_wire_model.h"
#include "lines/wire_lines.h"

namespace rafton::lines::wire_over_ground {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

double WireOverGndZ0(double SpaceSI, double WireDiamSI, double Krel) {
  // Half of the pair formed with the image, 2H apart.
  return (Real(0.5) * parallel_wire::ParallelWireZ0((Real(2.0) * SpaceSI).v, WireDiamSI, Krel)).v;
}

double LineS(double Z0, double WireDiamSI, double Krel) {
  const Real quarter = Real(WireDiamSI) / 4.0;
  const Real exponent = pow(Krel, 0.5) * sqrt(Real(kEps0) / kMu0) * (Real(2.0) * kPi) * Z0;
  // Z0 = 0 makes the exponent 0 and H = D/4 + D/4 = D/2, the wire just touching the plane.
  return (quarter + quarter * pow(kNaturalBase, exponent)).v;
}

double SynthesisZ0Floor(double Krel) {
  // H/D = 1 in Z0 = eta0 / (2 pi sqrt(Er)) * ln(4H/D - 1).
  const double atUnity = WireOverGndZ0(1.0, 1.0, Krel);
  // The 1e-9 keeps rounding noise from lifting an exact hundredth to the next; Er = 1 gives about
  // 65.871, hence 65.88.
  return std::ceil(atUnity * 100.0 - 1e-9) / 100.0;
}

const CoaxFamilyLine& Line() {
  // Built once, on the first call, so the returned reference stays valid.
  static const CoaxFamilyLine line = [] {
    CoaxFamilyLine wire =
      WireLine({.formName = "frmWireOverGround",
                .caption = "Wire Over Ground",
                .helpContextId = 22,
                .helpItemName = "mnuHelpWireOverGround",
                .helpItemCaption = "Wire Over Ground &Help",
                .outerCaption = "Height H =",
                .innerCaption = "Wire diameter D =",
                .outerToolTip = "Enter height of wire over ground in user-selected Length Units",
                .innerToolTip = "Enter diameter of wire in user-selected Length Units",
                .lengthToolTip = "Enter physical length of wire in user-selected Length Units"},
               "H/D =", "Calculate H  [F3]", "Calculate &H", &WireOverGndZ0, &LineS);
    wire.synthesisZ0Floor = &SynthesisZ0Floor;
    return wire;
  }();
  return line;
}

}  // namespace rafton::lines::wire_over_ground

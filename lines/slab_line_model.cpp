#include "lines/slab_line_model.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "lines/coax_lines.h"
#include "lines/line_constants.h"

namespace rafton::lines::slab_line {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

namespace {
// The rod between two planes acts as a round coax whose outer diameter is
// 4/pi times the plane spacing; formed from the program's pi at each use.
Real SlabFactor() { return Real(4.0) / kPi; }
}  // namespace

double SlabZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(SlabFactor() * D1D2Ratio)).v;
}

double SlabD1D2Ratio(double Z0, double Krel) {
  const Real exponent = sqrt(Real(kEps0) / kMu0) * (Real(2.0) * kPi) * Z0 * pow(Krel, 0.5);
  return (pow(kNaturalBase, exponent) / SlabFactor()).v;
}

const CoaxFamilyLine& Line() {
  // No warning of the slab line sounds.
  static const CoaxFamilyLine line =
      CoaxLine({.formName = "frmSlabLine",
                .caption = "Slab Line",
                .helpContextId = 67,
                .helpItemName = "mnuHelpSlabLine",
                .helpItemCaption = "Slab Line &Help",
                .outerCaption = "Plane spacing D1 =",
                .innerCaption = "Inner diameter D2 =",
                .outerToolTip = "Enter distance between ground planes in user-selected Length Units",
                .innerToolTip = "Enter diameter of inner conductor in user-selected Length Units",
                .lengthToolTip = "Enter physical length of line in user-selected Length Units"},
               &SlabZ0, &SlabD1D2Ratio, 15.0, 427.0, {false, false, false, false}, {false, false, false, false});
  return line;
}

}  // namespace rafton::lines::slab_line

/*
 * Relates the diameter ratio of a round coax to its impedance in both directions and describes the
 * window that uses the two functions. Both take the ratio rather than the diameters, so the length
 * unit plays no part in them.
 */
#include "lines/round_coax_model.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "lines/coax_lines.h"
#include "lines/line_constants.h"

namespace rafton::lines::round_coax {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

double CoaxZ0(double D1D2Ratio, double Krel) {
  // Wrapping kMu0 first makes the division a checked one; two plain doubles would divide
  // unchecked.
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  // A ratio of 2.3 at Er = 1 gives about 50 ohms, and Er = 4 halves that; a ratio of 1 gives zero.
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(D1D2Ratio)).v;
}

double CoaxD1D2Ratio(double Z0, double Krel) {
  const Real exponent = pow(Krel, 0.5) * (Real(Z0) * 2.0 * kPi) * sqrt(Real(kEps0) / kMu0);
  return pow(kNaturalBase, exponent).v;
}

const CoaxFamilyLine& Line() {
  // The lambda runs once, on the first call, and lets the two flags below be set before the
  // description becomes const.
  static const CoaxFamilyLine line = [] {
    // Every warning of the round coax sounds, in both calculations.
    CoaxFamilyLine l = CoaxLine({.formName = "frmRndCoax",
                                 .caption = "Round Coax",
                                 .helpContextId = 24,
                                 .helpItemName = "mnuHelpRoundCoax",
                                 .helpItemCaption = "Round Coax &Help",
                                 .outerCaption = "Outer diameter D1 =",
                                 .innerCaption = "Inner diameter D2 =",
                                 .outerToolTip = "Enter outer diameter of coax in user-selected Length Units",
                                 .innerToolTip = "Enter inner diameter of coax in user-selected Length Units",
                                 .lengthToolTip = "Enter physical length of coax in user-selected Length Units",
                                 .outerBoxName = "txtOuterDiam"},
                                &CoaxZ0, &CoaxD1D2Ratio, 0.2, 413.0, {true, true, true, true},
                                {true, true, true, true});
    // The one window of the four with its own box name (above), the air-line
    // length and delay, and help through F1.
    l.airLineAndDelay = true;
    l.helpThroughF1 = true;
    return l;
  }();
  return line;
}

}  // namespace rafton::lines::round_coax

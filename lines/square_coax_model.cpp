/*
 * Relates the width-to-diameter ratio of a square coax to its impedance and back, and describes
 * its window. The formulas are those of a round coax with kSquareFactor applied to the ratio.
 */
#include "lines/square_coax_model.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "lines/coax_lines.h"
#include "lines/line_constants.h"

namespace rafton::lines::square_coax {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

namespace {
// A square outer conductor of width D1 acts as a round one of 1.0787 D1.
constexpr double kSquareFactor = 1.0787;
}  // namespace

double CoaxZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  // A ratio of 1 gives ln 1.0787, about 0.076, and so some 4.5 ohms at Er = 1 instead of zero.
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(Real(kSquareFactor) * D1D2Ratio)).v;
}

double CoaxD1D2Ratio(double Z0, double Krel) {
  const Real exponent = Real(2.0) * kPi * sqrt(Real(kEps0) / kMu0) * pow(Krel, 0.5) * Z0;
  // Divides by the factor that CoaxZ0 multiplies by; both must use the same constant or the round
  // trip no longer returns the ratio. Z0 = 0 gives 1 / 1.0787, about 0.927.
  return (pow(kNaturalBase, exponent) / kSquareFactor).v;
}

const CoaxFamilyLine& Line() {
  // The analysis' warnings are silent; the synthesis' all sound.
  static const CoaxFamilyLine line =
      CoaxLine({.formName = "frmSqrCoax",
                .caption = "Square Coax",
                .helpContextId = 26,
                .helpItemName = "mnuHelpSquareCoax",
                .helpItemCaption = "Square Coax &Help",
                .outerCaption = "Outer width D1 =",
                .innerCaption = "Inner diameter D2 =",
                .outerToolTip = "Enter dimension of outer conductor in user-selected Length Units",
                .innerToolTip = "Enter diameter of inner conductor in user-selected Length Units",
                .lengthToolTip = "Enter physical length of coax in user-selected Length Units"},
               &CoaxZ0, &CoaxD1D2Ratio, 5.1, 415.0, {false, false, false, false}, {true, true, true, true});
  return line;
}

}  // namespace rafton::lines::square_coax

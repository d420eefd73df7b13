#include "lines/trough_line_model.h"

#include "library/checked_real.h"
#include "library/constants.h"
#include "lines/coax_lines.h"
#include "lines/line_constants.h"

namespace rafton::lines::trough_line {

using chk::Real;
using chk::ln, chk::pow, chk::sqrt;

namespace {
// The trough of width D1 acts as a round coax of outer diameter 1.17 D1.
constexpr double kTroughFactor = 1.17;
}  // namespace

double TroughZ0(double D1D2Ratio, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  return (eta0 * (Real(1.0) / (Real(2.0) * kPi)) * pow(Krel, -0.5) * ln(Real(kTroughFactor) * D1D2Ratio)).v;
}

double TroughD1D2Ratio(double Z0, double Krel) {
  const Real exponent = sqrt(Real(kEps0) / kMu0) * (Real(2.0) * kPi) * Z0 * pow(Krel, 0.5);
  return (pow(kNaturalBase, exponent) / kTroughFactor).v;
}

const CoaxFamilyLine& Line() {
  // The analysis is silent; the synthesis sounds before its two Z0 warnings
  // and the high-Er one, not before the extreme-Er one.
  static const CoaxFamilyLine line =
      CoaxLine({.formName = "frmTroughLine",
                .caption = "Trough Line",
                .helpContextId = 66,
                .helpItemName = "mnuHelpTroughLine",
                .helpItemCaption = "Trough Line &Help",
                .outerCaption = "Trough width D1 =",
                .innerCaption = "Diameter D2 =",
                .outerToolTip = "Enter width of trough in user-selected Length Units",
                .innerToolTip = "Enter diameter of center conductor in user-selected Length Units",
                .lengthToolTip = "Enter physical length of line in user-selected Length Units"},
               &TroughZ0, &TroughD1D2Ratio, 10.0, 422.0, {false, false, false, false}, {true, true, true, false});
  return line;
}

}  // namespace rafton::lines::trough_line

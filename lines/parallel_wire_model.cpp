#include "lines/parallel_wire_model.h"

#include "library/constants.h"
#include "lines/checked_real.h"
#include "lines/line_constants.h"
#include "lines/wire_lines.h"

namespace rafton::lines::parallel_wire {

double ParallelWireZ0(double SpaceSI, double WireDiamSI, double Krel) {
  const Real eta0 = sqrt(Real(kMu0) / kEps0);
  const Real radius = Real(WireDiamSI) / 2.0;
  return (eta0 * (Real(1.0) / kPi) * pow(Krel, -0.5) * ln((Real(SpaceSI) - radius) / radius)).v;
}

double LineS(double Z0, double WireDiamSI, double Krel) {
  const Real radius = Real(WireDiamSI) / 2.0;
  const Real exponent = pow(Krel, 0.5) * sqrt(Real(kEps0) / kMu0) * kPi * Z0;
  return (radius + radius * pow(kNaturalBase, exponent)).v;
}

const CoaxFamilyLine& Line() {
  static const CoaxFamilyLine line = [] {
    CoaxFamilyLine l = WireLine(&ParallelWireZ0, &LineS);
    l.formName = "frmParallelWires";
    l.caption = "Parallel Wires";
    l.helpContextId = 13;
    l.helpItemName = "mnuHelpParallelWire";
    l.helpItemCaption = "Parallel Wire &Help";
    l.outerCaption = "Spacing S =";
    l.innerCaption = "Wire diameter D =";
    l.outerToolTip = "Enter spacing between wire centers in user-selected Length Units";
    l.innerToolTip = "Enter diameter of wires in user-selected Length Units";
    l.lengthToolTip = "Enter physical length of line in user-selected Length Units";
    l.synthesisButtonCaption = "Calculate D2  [F3]";
    l.synthesisMenuCaption = "Calculate &D2";
    l.ratioCaption = "S/D =";
    return l;
  }();
  return line;
}

}  // namespace rafton::lines::parallel_wire

#pragma once

#include "lines/coax_family.h"

// What the two wire lines (parallel wires, wire over ground) share: one
// analysis and one synthesis with the same checks, bounds, warnings and
// texts. The outer box is the spacing S (or the height H), the inner box the
// wire diameter D; the synthesis computes S (H) from Z0 and D.
namespace rafton::lines {

// A wire line's description: what the two windows share, and the window's
// own names and texts, among them the captions of its ratio, its synthesis
// button and its synthesis menu item. z0 is the Z0 function of the spacing
// and the diameter in metres, spacing its inverse.
CoaxFamilyLine WireLine(const CoaxFamilyWindow& window, const char* ratioCaption,
                        const char* synthesisButtonCaption, const char* synthesisMenuCaption,
                        double (*z0)(double spaceSI, double wireDiamSI, double krel),
                        double (*spacing)(double z0, double wireDiamSI, double krel));

}  // namespace rafton::lines

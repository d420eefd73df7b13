#pragma once

#include "lines/coax_family.h"

// What the four D1/D2 lines (round and square coax, slab line, trough line)
// share: a round inner conductor of diameter D2 in an outer conductor of size
// D1, one analysis and one synthesis with the same checks, ratio bounds,
// warning texts and button and menu texts. The synthesis computes D2 from Z0
// and D1.
namespace rafton::lines {

// A D1/D2 line's description with everything the four windows share filled
// in. z0 is the line's Z0 function of D1/D2, ratio its inverse; the synthesis
// takes Z0 from z0Min to z0Max. The dings tell which rungs of the analysis'
// and the synthesis' ladders play "ding.wav". The window's outer box is
// txtOuterDimen, it has no air-line length or delay and its help item opens
// the topic itself; a window that differs sets its own.
CoaxFamilyLine CoaxLine(const CoaxFamilyWindow& window, double (*z0)(double d1d2Ratio, double krel),
                        double (*ratio)(double z0, double krel), double z0Min, double z0Max,
                        const bool (&analysisDings)[4], const bool (&synthesisDings)[4]);

}  // namespace rafton::lines

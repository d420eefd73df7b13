#pragma once

#include "bias/frm_bjt_bias.h"

// The base-bias window's schematic: RB from Vcc to the base, RC from Vcc to
// the collector, the emitter grounded, with the places of its boxes and labels.
const BjtSchematic& BaseBiasSchematic();

#pragma once

#include "bias/frm_bjt_bias.h"

// The schematics of the collector feedback, the two voltage feedback and the
// emitter feedback windows, with the places of their boxes and labels.
const BjtSchematic& CollectorFeedbackSchematic();
const BjtSchematic& VfbCurrentSourceSchematic();
const BjtSchematic& VoltageFeedbackSchematic();
const BjtSchematic& EmitterFeedbackSchematic();

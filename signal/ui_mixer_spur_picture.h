#pragma once

#include <QRectF>

class QPainter;

namespace rafton::signal {

// The mixer symbol: a circle with a cross, the RF line entering on the left,
// the IF line leaving on the right, and the LO source with a sine wave below.
void PaintMixerSymbol(QPainter& p, const QRectF& area);

}  // namespace rafton::signal

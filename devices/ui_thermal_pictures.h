#pragma once

#include <QRectF>

class QPainter;

// The pictures of the device thermal calculator, drawn to any size.
namespace rafton::devices {

// The heights (in the picture's own coordinates) at which the heat path
// drawing puts the junction, the case and the heatsink, so that each level
// lines up with its temperature box beside the picture.
struct HeatPathLevels {
  double junction;
  double caseBottom;
  double heatsink;
};

// The heat path in cross-section: the die ("Semiconductor") on its lead frame
// inside the package, the board and the heatsink, each named at the left, and
// at the right the two thermal resistances in series between the three
// temperature levels.
void PaintHeatPath(QPainter& p, const QRectF& area, const HeatPathLevels& levels);

// The device as an amplifier: the supply from above, RF in from the left, RF
// out to the right and the heat it gives off below.
void PaintDevicePowers(QPainter& p, const QRectF& area);

}  // namespace rafton::devices

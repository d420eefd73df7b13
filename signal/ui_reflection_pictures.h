#pragma once

#include <QRectF>

class QPainter;

// The pictures of the reflection calculator, drawn to any size.
namespace rafton::signal {

// The circuit: a source "Vs" with its impedance Zs, a line "Zo = Zs" and the
// resistive "Load" at its end, where the reflection happens.
void PaintReflectionCircuit(QPainter& p, const QRectF& area);

// Where the three powers go: the incident power from the left into the load,
// the transmitted power on to the right, the reflected power back down to
// the left. The two heights are where the arrows meet the boxes beside the
// picture (in the picture's coordinates); the reflected arrow ends at the
// bottom edge at reflectedX.
struct PowerFlowPlaces {
  double incidentY;
  double transmittedY;
  double reflectedX;
};
void PaintPowerFlow(QPainter& p, const QRectF& area, const PowerFlowPlaces& places);

}  // namespace rafton::signal

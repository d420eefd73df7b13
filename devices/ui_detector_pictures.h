#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

// The circuit of the Schottky detector windows, drawn to any size: the source
// of impedance Z0 at the left, a shunt element at the diode's input (the DC
// return choke L, or the matching resistor Rm of the large-signal detector),
// the series diode, the video capacitor C and the load Rl across the output
// Vo.
namespace rafton::devices {

enum class DetectorInput { Choke, MatchingResistor };

// Where the window puts the letters and boxes that name the parts, as
// fractions of the picture's width and height.
namespace detector_anchor {
inline constexpr QPointF kSourceResistor{0.20, 0.30};  // Z0, on the top rail
inline constexpr QPointF kShunt{0.38, 0.575};          // L or Rm
inline constexpr QPointF kCapacitor{0.68, 0.575};      // C
inline constexpr QPointF kLoad{0.82, 0.575};           // Rl
inline constexpr QPointF kOutput{0.955, 0.30};         // Vo
}  // namespace detector_anchor

void PaintDetectorCircuit(QPainter& p, const QRectF& area, DetectorInput input);

}  // namespace rafton::devices

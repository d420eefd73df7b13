#pragma once

#include <QRectF>

class QPainter;

// The pictures of the RFIC bias windows: the bias network around the stage,
// and the coupling capacitor's two faces (the part, or the short left where
// it is switched out).
namespace rafton::bias {

// Where the parts of the schematic stand, as fractions of its size.
struct SchematicPlaces {
  static constexpr double kLine = 0.70;   // the signal line
  static constexpr double kCin = 0.17;    // centre of Cin
  static constexpr double kCout = 0.86;   // centre of Cout
  static constexpr double kNode = 0.62;   // the bias feed on the output
  static constexpr double kSupply = 0.12; // the supply rail
  static constexpr double kCb = 0.95;     // the bypass capacitor
};

// The bias network around one RFIC stage, with gaps in the line for the
// coupling capacitors' own symbols, symbolWidth pixels wide.
void PaintSchematic(QPainter& p, const QRectF& area, bool currentBiased, double symbolWidth);

// A coupling capacitor across the whole symbol.
void PaintCapacitor(QPainter& p, const QRectF& r);
// The capacitor replaced by a short.
void PaintRficShort(QPainter& p, const QRectF& r);

}  // namespace rafton::bias

#pragma once

#include <QRectF>
#include <vector>

class QFont;
class QPainter;

// The balun window's drawings, in twips of the schematic's own design size
// scaled to the area they are given.
namespace rafton::signal {

// Where the parts of one schematic stand, in twips from the picture's left
// edge, so that the value labels and element symbols placed on the window
// line up with them.
struct BalunSchematic {
  bool sixElement = true;
  int feedX;       // the node that feeds both arms
  int seriesL1X;   // centre of L1 on the -90 degree line
  int shuntC1X;    // the input-side shunt capacitor (six elements only)
  int shuntC2X;    // the terminal-side shunt capacitor
  int seriesC3X;   // first series capacitor on the +90 degree line
  int shuntL2X;    // the shunt inductor of the +90 degree arm
  int seriesC4X;   // second series capacitor (six elements only)
  int parasiticX;  // the dashed Cp
  int resonantX;   // the place of the resonating element (left blank)
  int terminalX;   // the balanced output terminals
  int loadX;       // the place of the load element (left blank)
  int rpX;         // the parallel load resistance
};

// The two lines of the balanced port, in twips from the picture's top.
inline constexpr int kBalunTopLine = 105;
inline constexpr int kBalunBottomLine = 1425;
inline constexpr int kBalunSchematicWidth = 7860;

// A schematic's picture: its place on the window (twips) and where its parts
// stand, matched to the places of the window's labels.
struct BalunSolutionPlace {
  int left, top, width, height;
  BalunSchematic schematic;
};
const BalunSolutionPlace& BalunSolution(bool sixElement);

void PaintBalunSchematic(QPainter& p, const QRectF& area, const BalunSchematic& s);

// The boxes that what PaintBalunSchematic draws covers (wires, symbols and
// their texts, in the picture's font), in the coordinates `area` is given in.
std::vector<QRectF> BalunSchematicParts(const QRectF& area, const BalunSchematic& s, const QFont& font);

// A value text's box moved along its row to the place nearest its own, within
// left .. right, that keeps `gap` from every obstacle. With no such place the
// box stays where it is.
QRectF PlaceClearInRow(const QRectF& box, const std::vector<QRectF>& obstacles, double left, double right,
                       double gap);

// The element symbols drawn over the schematic between the port's lines.
void PaintVerticalCapacitor(QPainter& p, const QRectF& area);
void PaintVerticalInductor(QPainter& p, const QRectF& area);

}  // namespace rafton::signal

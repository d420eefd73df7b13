#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;
class QRectF;

// Drawing pieces for the pictures of the slab, trough and wire lines, seen in
// an oblique view: the cross-section at the front in true shape, the length of
// the line running back along one depth vector.
namespace rafton::lines {

// Where a picture's dimension boxes stand, in the picture's pixels: each next
// to the mark of the dimension it sets.
struct PictureBoxes {
  QRect outer;   // D1, S or H
  QRect inner;   // D2 or D
  QRect length;  // L
};

}  // namespace rafton::lines

namespace rafton::lines::oblique {

// The lettering and arrow size of a picture, both following its frame's height.
struct Scale {
  QFont font;
  double arrow;
};

// Saves the painter and sets it up for a picture in frame; the caller restores it.
Scale BeginPicture(QPainter& p, const QRectF& frame);

// The unit vector perpendicular to depth, pointing up and to the left.
QPointF UpLeft(QPointF depth);

// A dimension box of the pictures centred at a point.
QRect BoxAt(QPointF centre);

inline const QColor kInk(30, 45, 70);
inline const QColor kRodMetal(150, 156, 164);   // grey rods and wires
inline const QColor kPlateMetal(92, 140, 200);  // blue-shaded plates and grounds
inline const QColor kCopper(196, 128, 70);      // the trough's centre conductor

// A round conductor of radius r whose front end is centred at front and whose
// back end lies at front + depth; shaded across its width.
void Rod(QPainter& p, QPointF front, double r, QPointF depth, const QColor& metal);

// A flat plate: its top face from the front edge (left to right at height y)
// back along depth, and its front face thickness t below that edge.
void Plate(QPainter& p, double left, double right, double y, double t, QPointF depth, const QColor& metal,
           int alpha = 255);

// A dimension line from a to b with an arrow head at each end and its letter
// centred at labelAt.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& letter, QPointF labelAt, double arrow,
               const QFont& base);

// A thin dashed extension line.
void Extension(QPainter& p, QPointF a, QPointF b);

// "εr" with the r as a subscript, centred at a point.
void EpsilonR(QPainter& p, QPointF at, const QFont& base);

}  // namespace rafton::lines::oblique

#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;
class QWidget;

// The picture of the coplanar waveguide: the substrate in oblique view with
// the centre strip between the two ground strips on its top face, and the
// marks W, G, T, H, L and the dielectric's letter. The ground plane under the
// substrate is a picture of its own that lies over the lower part of the line
// and shows or hides with the ground-plane choice.
namespace rafton::lines {

// The drawing's own size in pixels; it is drawn unscaled from the top left of
// the picture frame, so that the boxes stand at their marks.
inline constexpr QSize kCpwPictureSize{408, 228};

// Where each dimension box stands, in the picture's coordinates: next to its mark.
inline constexpr QRect kCpwGapBox{166, 23, 48, 22};
inline constexpr QRect kCpwWidthBox{226, 23, 48, 22};
inline constexpr QRect kCpwThicknessBox{356, 100, 48, 22};
inline constexpr QRect kCpwHeightBox{4, 140, 48, 22};
inline constexpr QRect kCpwLengthBox{350, 184, 48, 22};
// The ground-plane choice, in the empty corner above the line.
inline constexpr QRect kCpwGroundChoice{4, 2, 150, 44};

void PaintCpw(QPainter& p, const QRectF& area);

// The ground plate (imgCpwGnd), a child of the picture placed over the
// substrate's lower edge.
QWidget* MakeCpwGroundPlate(QWidget* picture);

}  // namespace rafton::lines

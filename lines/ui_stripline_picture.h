#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

// The picture of the stripline: the dielectric between two ground planes in
// oblique view, cut open at the near end to show the strip midway between
// them, with the marks W, T, H, L and the dielectric's letter.
namespace rafton::lines {

// The drawing's own size in pixels; it is drawn unscaled from the top left of
// the picture frame, so that the boxes stand at their marks.
inline constexpr QSize kStriplinePictureSize{408, 228};

// Where each dimension box stands, in the picture's coordinates: next to its mark.
inline constexpr QRect kStriplineWidthBox{158, 140, 48, 22};
inline constexpr QRect kStriplineThicknessBox{240, 109, 48, 22};
inline constexpr QRect kStriplineHeightBox{4, 115, 48, 22};
inline constexpr QRect kStriplineLengthBox{350, 182, 48, 22};

void PaintStripline(QPainter& p, const QRectF& area);

}  // namespace rafton::lines

#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;

// The pictures of the boxes, the information pages and the tutorial, drawn
// rather than stored.
namespace rafton::shell {

// The program's icon, square, of the given size in pixels.
QPixmap ProgramIcon(int size);

// The About picture, 496 x 362 pixels: the maker's mark and the program's
// name on a coloured band across the upper part, white below.
QPixmap AboutPicture();

// The credits box's background tile and the drawing beside the roles
// (127 x 78 pixels).
QPixmap CreditsTile();
QPixmap CreditsDrawing();

// The program page's picture: the maker's mark, the program's name and a
// banner of program screens on white at the top, a plain ground below. Drawn
// into area; the top part keeps its size, the ground fills the rest.
void PaintProgramPagePicture(QPainter& painter, const QRect& area);
// The maker's page picture: mark, heading and a banner of devices at the top,
// the plain ground below.
void PaintMakerPagePicture(QPainter& painter, const QRect& area);
// The colour of the two pages' plain ground.
QColor ProgramPageGround();
QColor MakerPageGround();

// The tutorial's background, its banner, the life-curve figure (the four
// regions share the width in the proportions of RegionBounds) and the
// navigation arrows (18 x 26 pixels).
void PaintGuildBackground(QPainter& painter, const QRect& area);
void PaintGuildBanner(QPainter& painter, const QRect& area);
void PaintLifeCurve(QPainter& painter, const QRect& area);
// The left edges of regions 1 to 4 and the right edge of region 4 as
// fractions of the figure's width.
const double* LifeCurveRegionBounds();
QPixmap GuildArrow(bool pointsRight);

}  // namespace rafton::shell

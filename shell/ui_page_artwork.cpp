/*
 * Paints the program's larger artwork: its icon, the about and credits pictures, two page
 * backgrounds, and the frame, banner and life curve of the guild page. Functions that return a
 * pixmap create it and paint on it themselves, while the Paint functions draw on the caller's
 * painter and bracket their work with save and restore, so the caller's pen, font, clip and
 * transform come back unchanged. The two page pictures are put together from shared helpers for
 * the maker's mark, the thumbnail windows and the chip packages, at fixed offsets from the area's
 * top left corner. The life curve takes its region bounds from a table that callers can also read,
 * so that they can line up with the shading.
 */
#include "shell/ui_page_artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "library/constants.h"
#include "shell/ui_artwork.h"

namespace rafton::shell {

namespace {

const QColor kNavy(18, 52, 86);
const QColor kDeepBlue(14, 42, 74);
const QColor kTeal(22, 96, 130);
const QColor kAmber(236, 150, 40);
const QColor kGuildBrown(110, 78, 36);
const QColor kGuildGold(196, 160, 82);

// The size is in points, so text follows the paint device's resolution, while the boxes it is
// drawn into are in painter units. The size must be above zero.
QFont Font(double points, bool bold = false, bool italic = false, const char* family = "DejaVu Sans") {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The maker's mark: a ring crossed by an orbit, with the name beside it.
void PaintMakerMark(QPainter& p, const QPointF& origin, double height, const QColor& ink, const QColor& accent) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double r = height / 2;
  const QPointF c(origin.x() + r, origin.y() + r);
  // Line widths follow the height down to a floor: the ring is about 4.9 wide at height 44 and 2.4
  // at 22, and below 13.5 it stays at 1.5 so that it does not fade away.
  p.setPen(QPen(ink, std::max(1.5, height / 9)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.78, r * 0.78);
  p.setPen(QPen(accent, std::max(1.2, height / 12)));
  // Moving the origin to the centre first makes the orbit turn about the ring's middle. It reaches
  // r from there and the ring only 0.78 r, so its ends stick out. The restore puts the axes back,
  // and the name is drawn upright.
  p.translate(c);
  p.rotate(-28);
  p.drawEllipse(QPointF(0, 0), r, r * 0.36);
  p.restore();
  p.save();
  QFont name = Font(height * 0.42, true);
  name.setLetterSpacing(QFont::PercentageSpacing, 118);
  p.setFont(name);
  p.setPen(ink);
  // The name starts 1.2 heights from the left, which leaves a gap of a fifth of the height after
  // the mark: 8.8 units at height 44.
  p.drawText(QRectF(origin.x() + height * 1.2, origin.y(), height * 6, height), Qt::AlignLeft | Qt::AlignVCenter,
             "ORVEX");
  p.restore();
}

// A small window of the program as a thumbnail: title bar and content.
template <class Content>
void PaintScreen(QPainter& p, const QRectF& box, const QString& title, Content content) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The shadow is painted first and shifted by 3 and 4 units, so the window covers it except along
  // the right and lower edges.
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(box.translated(3, 4), 5, 5);
  p.setBrush(QColor(250, 251, 253));
  p.setPen(QPen(QColor(150, 164, 178), 1));
  p.drawRoundedRect(box, 5, 5);
  const QRectF bar(box.left(), box.top(), box.width(), 20);
  // The title bar is a plain rectangle, so it is clipped to the window's rounded outline;
  // otherwise its square corners would stand out at the top. The inner save and restore keeps this
  // clip from reaching the title and the content.
  QPainterPath outline;
  outline.addRoundedRect(box, 5, 5);
  p.save();
  p.setClipPath(outline);
  QLinearGradient shade(bar.topLeft(), bar.topRight());
  shade.setColorAt(0, kNavy);
  shade.setColorAt(1, kTeal);
  p.fillRect(bar, shade);
  p.restore();
  p.setPen(Qt::white);
  p.setFont(Font(7.5, true));
  p.drawText(bar.adjusted(8, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
  // The content gets the box less a margin of 8, and 28 at the top to clear the 20-unit bar: a box
  // of 188 x 200 leaves 172 x 164. The clip is 2 units wider on each side, so lines along the edge
  // keep their full width. It replaces the caller's clip until the restore, which also undoes
  // whatever pen, brush or font the content sets.
  const QRectF inside = box.adjusted(8, 28, -8, -8);
  p.setClipRect(inside.adjusted(-2, -2, 2, 2));
  content(inside);
  p.restore();
}

// Draws the package chosen by kind on a card. Kinds 0 to 3 have their own cases, and other values
// give the bare die.
void PaintChipPackage(QPainter& p, const QRectF& card, int kind) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient photo(card.topLeft(), card.bottomLeft());
  photo.setColorAt(0, QColor(232, 236, 240));
  photo.setColorAt(1, QColor(196, 204, 212));
  p.setPen(QPen(QColor(170, 178, 186), 1));
  p.setBrush(photo);
  p.drawRoundedRect(card, 6, 6);
  const QPointF c = card.center();
  // One unit of s is 1/130 of the card's width, so the numbers below are painter units on a
  // 130-unit card and halve on one of 65. The height does not enter, so the card should be about
  // square.
  const double s = card.width() / 130.0;
  QLinearGradient body(c - QPointF(0, 30 * s), c + QPointF(0, 30 * s));
  body.setColorAt(0, QColor(58, 60, 66));
  body.setColorAt(1, QColor(24, 25, 28));
  const QColor lead(206, 208, 212), leadEdge(140, 144, 150);
  // Sets the lead's pen and brush on each call, which is why the cases choose the body's pen and
  // brush again after drawing leads.
  auto leadRect = [&](const QRectF& r) {
    p.setPen(QPen(leadEdge, 1));
    p.setBrush(lead);
    p.drawRect(r);
  };
  switch (kind) {
    case 0: {  // three-lead small-outline transistor
      // The leads come before the body, which hides their inner ends. At scale 1 the lower ones
      // run from 10 to 32 below the centre and the body ends at 16, so 16 units of each show.
      for (double dx : {-22.0, 22.0}) leadRect(QRectF(c.x() + dx * s - 5 * s, c.y() + 10 * s, 10 * s, 22 * s));
      leadRect(QRectF(c.x() - 5 * s, c.y() - 32 * s, 10 * s, 22 * s));
      p.setPen(Qt::NoPen);
      p.setBrush(body);
      p.drawRoundedRect(QRectF(c.x() - 34 * s, c.y() - 16 * s, 68 * s, 32 * s), 3 * s, 3 * s);
      break;
    }
    case 1: {  // eight-lead small-outline package
      // The upper row is shifted up by the lead's own length of 12, so both rows start at the
      // body's edge, 26 from the centre, and point outward.
      for (int i = 0; i < 4; ++i)
        for (double side : {-1.0, 1.0})
          leadRect(QRectF(c.x() - 27 * s + i * 16 * s, c.y() + side * 26 * s - (side < 0 ? 12 * s : 0), 7 * s,
                          12 * s));
      p.setPen(Qt::NoPen);
      p.setBrush(body);
      p.drawRoundedRect(QRectF(c.x() - 36 * s, c.y() - 26 * s, 72 * s, 52 * s), 3 * s, 3 * s);
      p.setBrush(QColor(90, 92, 98));
      p.drawEllipse(QPointF(c.x() - 26 * s, c.y() - 16 * s), 3.5 * s, 3.5 * s);
      break;
    }
    case 2: {  // leadless quad package: pads on four sides
      // Here the body goes first, because the pads lie on it. They reach from 30 to 35 units from
      // the centre and so stand 1 unit out of the body's edge at 34.
      p.setPen(Qt::NoPen);
      p.setBrush(body);
      p.drawRoundedRect(QRectF(c.x() - 34 * s, c.y() - 34 * s, 68 * s, 68 * s), 2 * s, 2 * s);
      for (int i = 0; i < 5; ++i) {
        const double t = -24 * s + i * 12 * s;
        leadRect(QRectF(c.x() + t - 3 * s, c.y() + 30 * s, 6 * s, 5 * s));
        leadRect(QRectF(c.x() + t - 3 * s, c.y() - 35 * s, 6 * s, 5 * s));
        leadRect(QRectF(c.x() + 30 * s, c.y() + t - 3 * s, 5 * s, 6 * s));
        leadRect(QRectF(c.x() - 35 * s, c.y() + t - 3 * s, 5 * s, 6 * s));
      }
      p.setBrush(QColor(90, 92, 98));
      p.drawEllipse(QPointF(c.x() - 22 * s, c.y() - 22 * s), 3 * s, 3 * s);
      break;
    }
    case 3: {  // power transistor with a wide tab
      // The tab and the leads run under the body, by 4 units at the top and 2 at the bottom, so no
      // gap opens between the parts.
      leadRect(QRectF(c.x() - 18 * s, c.y() - 38 * s, 36 * s, 20 * s));
      for (double dx : {-20.0, 0.0, 20.0}) leadRect(QRectF(c.x() + dx * s - 4 * s, c.y() + 14 * s, 8 * s, 22 * s));
      p.setPen(Qt::NoPen);
      p.setBrush(body);
      p.drawRoundedRect(QRectF(c.x() - 30 * s, c.y() - 22 * s, 60 * s, 38 * s), 3 * s, 3 * s);
      break;
    }
    default: {  // a bare die with bond wires on a carrier
      p.setPen(QPen(QColor(180, 150, 70), 1));
      p.setBrush(QColor(214, 180, 96));
      p.drawRect(QRectF(c.x() - 40 * s, c.y() - 30 * s, 80 * s, 60 * s));
      QLinearGradient die(c - QPointF(16 * s, 16 * s), c + QPointF(16 * s, 16 * s));
      die.setColorAt(0, QColor(120, 130, 170));
      die.setColorAt(1, QColor(60, 66, 104));
      p.setBrush(die);
      p.setPen(QPen(QColor(40, 44, 70), 1));
      p.drawRect(QRectF(c.x() - 16 * s, c.y() - 16 * s, 32 * s, 32 * s));
      p.setPen(QPen(QColor(240, 210, 120), 1.2));
      // The factor i - 1 spreads the wires toward the carrier: the top pair ends 6 units higher
      // than it starts, the middle pair stays level and the bottom pair ends 6 lower.
      for (int i = 0; i < 3; ++i) {
        const double y = c.y() - 10 * s + i * 10 * s;
        p.drawLine(QPointF(c.x() - 12 * s, y), QPointF(c.x() - 36 * s, y + (i - 1) * 6 * s));
        p.drawLine(QPointF(c.x() + 12 * s, y), QPointF(c.x() + 36 * s, y + (i - 1) * 6 * s));
      }
      break;
    }
  }
  p.restore();
}

}  // namespace

// The shapes are fractions of size, so one routine serves both small and large icons. The size has
// to be positive, because a pixmap of size 0 is null and cannot be painted on.
QPixmap ProgramIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
  QLinearGradient ground(box.topLeft(), box.bottomRight());
  ground.setColorAt(0, kDeepBlue);
  ground.setColorAt(1, kTeal);
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(box, size * 0.18, size * 0.18);
  PaintSmithGrid(p, box.center(), size * 0.36, QColor(255, 255, 255, 200));
  p.setPen(QPen(kAmber, std::max(1.0, size / 14.0), Qt::SolidLine, Qt::RoundCap));
  QPainterPath wave;
  // The wave makes one and a half periods over 76 percent of the width, starting 12 percent in. As
  // y grows downward, the positive first half of the sine shows as a dip.
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    const QPointF pt(box.left() + size * 0.12 + t * size * 0.76,
                     box.center().y() + size * 0.16 * std::sin(kTwoPi * 1.5 * t));
    // The first point has to open the path, since lineTo on an empty QPainterPath would start a
    // line at the origin.
    if (i == 0)
      wave.moveTo(pt);
    else
      wave.lineTo(pt);
  }
  p.drawPath(wave);
  return pixmap;
}

QPixmap AboutPicture() {
  QPixmap pixmap(496, 362);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF band(0, 0, 496, 190);
  QLinearGradient ground(band.topLeft(), band.bottomRight());
  ground.setColorAt(0, kDeepBlue);
  ground.setColorAt(0.6, QColor(20, 78, 112));
  ground.setColorAt(1, kTeal);
  p.fillRect(band, ground);
  p.save();
  // The chart is larger than the band: from its centre at (392, 100) a radius of 118 reaches y 218
  // and x 510, past the band's 190 and 496. The clip cuts it off there, and the restore lifts the
  // clip for the text below.
  p.setClipRect(band);
  PaintSmithGrid(p, QPointF(392, 100), 118, QColor(255, 255, 255, 55));
  p.restore();
  PaintMakerMark(p, QPointF(22, 16), 22, QColor(230, 240, 250), kAmber);
  p.setPen(Qt::white);
  p.setFont(Font(38, true));
  p.drawText(QRectF(22, 52, 340, 70), Qt::AlignLeft | Qt::AlignVCenter, "Rafton");
  p.setFont(Font(10.5));
  p.setPen(QColor(214, 232, 246));
  p.drawText(QRectF(25, 122, 360, 22), Qt::AlignLeft | Qt::AlignVCenter,
             "RF, microwave and wireless design calculators");
  // Covers the band's last 4 rows, 186 to 190, so it has to follow the band's fill.
  p.fillRect(QRectF(0, 186, 496, 4), kAmber);
  p.setFont(Font(8.5));
  p.setPen(QColor(70, 84, 98));
  p.drawText(QRectF(24, 204, 440, 18), Qt::AlignLeft | Qt::AlignVCenter,
             "Transmission lines, bias networks, cascades, S-parameters and circuit tools");
  p.setPen(QColor(110, 120, 130));
  p.drawText(QRectF(24, 224, 440, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("Copyright \u00A9 2026 Rafton developers. Released under the MIT License."));
  return pixmap;
}

QPixmap CreditsTile() {
  QPixmap tile(40, 40);
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(226, 224, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(20, 20), 7, 7);
  p.drawEllipse(QPointF(20, 20), 2.5, 2.5);
  p.setPen(QPen(QColor(232, 230, 208), 1));
  // When tiles are laid edge to edge, the strokes in these two opposite corners meet those of the
  // diagonal neighbours and form one line.
  p.drawLine(QPointF(0, 0), QPointF(6, 6));
  p.drawLine(QPointF(40, 40), QPointF(34, 34));
  return tile;
}

QPixmap CreditsDrawing() {
  QPixmap pixmap(127, 78);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // An antenna mast on a hill, radiating to both sides.
  QPainterPath hill;
  hill.moveTo(0, 78);
  hill.cubicTo(30, 60, 90, 60, 127, 78);
  p.fillPath(hill, QColor(196, 206, 180));
  const QPointF top(63.5, 14);
  p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(top, QPointF(52, 66));
  p.drawLine(top, QPointF(75, 66));
  p.setPen(QPen(kNavy, 1));
  // The rungs end on the legs, which spread 11.5 to each side over a drop of 52. The fourth rung,
  // for example, is at y 64, 50 below the top, and gets a half length of about 11.06. Moving the
  // legs' feet means changing both numbers.
  for (int i = 1; i < 5; ++i) {
    const double y = 14 + i * 12.5;
    const double half = (y - 14) * 11.5 / 52;
    p.drawLine(QPointF(63.5 - half, y), QPointF(63.5 + half, y));
  }
  p.setBrush(kAmber);
  p.setPen(Qt::NoPen);
  p.drawEllipse(top, 3.5, 3.5);
  p.setBrush(Qt::NoBrush);
  // The radii are 17, 26 and 35, and the opacity falls from 180 through 130 to 80, so the waves
  // fade outward. The arcs cover 80 degrees each, from -40 to 40 on the right and from 140 to 220
  // on the left, given in sixteenths of a degree.
  for (int i = 1; i <= 3; ++i) {
    p.setPen(QPen(QColor(236, 150, 40, 230 - i * 50), 1.8, Qt::SolidLine, Qt::RoundCap));
    const double r = 8 + i * 9;
    p.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    p.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 140 * 16, 80 * 16);
  }
  return pixmap;
}

// The page picture uses this colour both for its ground and for the end of its fade, so the two
// cannot drift apart.
QColor ProgramPageGround() { return QColor(115, 154, 188); }
QColor MakerPageGround() { return QColor(38, 78, 118); }

// Only the backgrounds stretch with the area; the rest keeps its size. The row of thumbnails needs
// 30 + 4 x 188 + 3 x 17 = 833 units of width and the white part 470 of height, and nothing here
// clips to the area, so it should be at least that large.
void PaintProgramPagePicture(QPainter& p, const QRect& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double topHeight = 470;
  p.fillRect(area, ProgramPageGround());
  const QRectF top(area.left(), area.top(), area.width(), topHeight);
  p.fillRect(top, Qt::white);
  // The gradient's ends are in painter coordinates, so they have to match the strip filled below:
  // the last 30 units of the white part, which run into the ground colour.
  QLinearGradient fade(0, top.bottom() - 30, 0, top.bottom());
  fade.setColorAt(0, QColor(255, 255, 255));
  fade.setColorAt(1, ProgramPageGround());
  p.fillRect(QRectF(top.left(), top.bottom() - 30, top.width(), 30), fade);

  const double x0 = area.left() + 30;
  PaintMakerMark(p, QPointF(x0, area.top() + 20), 24, kNavy, kAmber);
  p.setPen(kNavy);
  p.setFont(Font(34, true));
  p.drawText(QRectF(x0, area.top() + 52, 400, 60), Qt::AlignLeft | Qt::AlignVCenter, "Rafton");
  p.setFont(Font(11));
  p.setPen(QColor(60, 84, 108));
  p.drawText(QRectF(x0 + 3, area.top() + 110, 600, 22), Qt::AlignLeft | Qt::AlignVCenter,
             "RF, microwave and wireless design calculators");

  // A banner of program screens.
  const double y = area.top() + 156, w = 188, h = 200, gap = 17;
  // The content callbacks run inside PaintScreen, before it returns, so capturing local variables
  // by reference is fine. They place their shapes from the rectangle they are given.
  PaintScreen(p, QRectF(x0, y, w, h), "S-parameters", [&](const QRectF& r) {
    const QPointF c = r.center();
    const double rad = std::min(r.width(), r.height()) / 2 - 2;
    PaintSmithGrid(p, c, rad, QColor(40, 90, 140, 150));
    QPainterPath trace;
    for (int i = 0; i <= 60; ++i) {
      const double t = i / 60.0;
      // The angle runs from -2.6 to 2.0 radians while the distance shrinks from 0.78 to 0.43 of
      // the chart's radius, which gives an inward spiral. The sine is subtracted below because y
      // grows downward.
      const double a = -2.6 + 4.6 * t, m = 0.78 - 0.35 * t;
      const QPointF pt(c.x() + rad * m * std::cos(a), c.y() - rad * m * std::sin(a));
      if (i == 0)
        trace.moveTo(pt);
      else
        trace.lineTo(pt);
    }
    p.setPen(QPen(QColor(210, 60, 40), 1.6));
    p.drawPath(trace);
  });
  PaintScreen(p, QRectF(x0 + (w + gap), y, w, h), "Microstrip", [&](const QRectF& r) {
    // Heights are counted from gy, the ground plane's upper face: the dielectric takes the 50
    // units above it and the conductor the next 8. The dimension lines repeat these numbers, 30 to
    // each side for W and 50 high for H, so they must change together with the shapes.
    const double gy = r.bottom() - 16;
    p.fillRect(QRectF(r.left() + 6, gy, r.width() - 12, 6), QColor(190, 120, 40));
    p.fillRect(QRectF(r.left() + 6, gy - 50, r.width() - 12, 50), QColor(150, 196, 150));
    p.fillRect(QRectF(r.center().x() - 30, gy - 58, 60, 8), QColor(200, 130, 40));
    p.setPen(QPen(QColor(40, 60, 80), 1));
    p.setFont(Font(8, true));
    p.drawText(QRectF(r.center().x() - 30, gy - 80, 60, 16), Qt::AlignCenter, "W");
    p.drawText(QRectF(r.right() - 30, gy - 40, 22, 20), Qt::AlignCenter, "H");
    p.drawText(QRectF(r.center().x() + 32, gy - 66, 16, 14), Qt::AlignCenter, "T");
    p.drawLine(QPointF(r.center().x() - 30, gy - 64), QPointF(r.center().x() + 30, gy - 64));
    p.drawLine(QPointF(r.right() - 18, gy - 50), QPointF(r.right() - 18, gy));
  });
  PaintScreen(p, QRectF(x0 + 2 * (w + gap), y, w, h), "Receiver cascade", [&](const QRectF& r) {
    const int rows = 6, cols = 4;
    const double rh = r.height() / rows, cw = r.width() / cols;
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        const QRectF cell(r.left() + j * cw, r.top() + i * rh, cw, rh);
        // Row 0 is the heading in one flat colour. The others shift with row and column: row 5,
        // column 3 gives red 180, green 140 and blue 190. A much larger table would leave QColor's
        // range of 0 to 255; row 17 would already give green -4.
        p.fillRect(cell.adjusted(1, 1, -1, -1), i == 0 ? QColor(210, 222, 234)
                                                     : QColor(120 + 20 * j, 200 - 12 * i, 140 + 10 * i, 90));
        // The remainder of i + j varies the bar from 30 to 60 percent of the cell's width, in
        // steps that run diagonally through the table.
        p.fillRect(QRectF(cell.left() + 4, cell.center().y() - 1.5, cell.width() * (0.3 + 0.1 * ((i + j) % 4)), 3),
                   QColor(60, 80, 100, 160));
      }
  });
  p.setFont(Font(9.5, false, true));
  p.setPen(QColor(70, 94, 118));
  p.drawText(QRectF(x0, y + h + 14, 4 * w + 3 * gap, 22), Qt::AlignLeft | Qt::AlignVCenter,
             "Transmission lines  \u2022  bias networks  \u2022  detectors  \u2022  receiver cascades  \u2022  "
             "S-parameters  \u2022  circuit tools");
  PaintScreen(p, QRectF(x0 + 3 * (w + gap), y, w, h), "Gain and match", [&](const QRectF& r) {
    p.setPen(QPen(QColor(215, 222, 230), 1));
    for (int i = 1; i < 5; ++i) {
      p.drawLine(QPointF(r.left(), r.top() + i * r.height() / 5), QPointF(r.right(), r.top() + i * r.height() / 5));
      p.drawLine(QPointF(r.left() + i * r.width() / 5, r.top()), QPointF(r.left() + i * r.width() / 5, r.bottom()));
    }
    QPainterPath gain, match;
    // Gain is measured down from the top: a shallow parabola, highest at t = 0.45 with 0.25 of the
    // height and down to about 0.40 at the right end. Match is measured up from the bottom: a bell
    // around t = 0.5 that rises from 0.15 to 0.65.
    for (int i = 0; i <= 80; ++i) {
      const double t = i / 80.0;
      const QPointF g(r.left() + t * r.width(), r.top() + r.height() * (0.25 + 0.5 * std::pow(t - 0.45, 2)));
      const QPointF m(r.left() + t * r.width(),
                      r.bottom() - r.height() * (0.15 + 0.5 * std::exp(-std::pow((t - 0.5) / 0.12, 2))));
      if (i == 0) {
        gain.moveTo(g);
        match.moveTo(m);
      } else {
        gain.lineTo(g);
        match.lineTo(m);
      }
    }
    p.setPen(QPen(QColor(30, 90, 170), 1.6));
    p.drawPath(gain);
    p.setPen(QPen(QColor(220, 120, 30), 1.6));
    p.drawPath(match);
  });
  p.restore();
}

// The cards need 36 + 5 x 130 + 4 x 18 = 758 units of width and the upper part 396 of height; the
// ground colour fills what lies below.
void PaintMakerPagePicture(QPainter& p, const QRect& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double topHeight = 396;
  p.fillRect(area, MakerPageGround());
  const QRectF top(area.left(), area.top(), area.width(), topHeight);
  QLinearGradient white(top.topLeft(), top.bottomLeft());
  white.setColorAt(0, Qt::white);
  white.setColorAt(0.85, QColor(240, 244, 248));
  white.setColorAt(1, QColor(214, 224, 234));
  p.fillRect(top, white);
  p.fillRect(QRectF(top.left(), top.bottom() - 5, top.width(), 5), kAmber);

  const double x0 = area.left() + 36;
  PaintMakerMark(p, QPointF(x0, area.top() + 24), 44, kNavy, kAmber);
  p.setPen(kNavy);
  p.setFont(Font(22, true));
  p.drawText(QRectF(x0, area.top() + 84, 700, 40), Qt::AlignLeft | Qt::AlignVCenter, "RF Semiconductors");
  p.setFont(Font(11));
  p.setPen(QColor(60, 84, 108));
  p.drawText(QRectF(x0 + 2, area.top() + 124, 700, 24), Qt::AlignLeft | Qt::AlignVCenter,
             "Amplifiers, modules, mixers, switches and discretes for wireless designs");
  const double y = area.top() + 178, card = 130, gap = 18;
  // The loop index is also the package kind, so the fifth card, i = 4, takes the default case with
  // the bare die. A sixth would repeat it.
  for (int i = 0; i < 5; ++i) PaintChipPackage(p, QRectF(x0 + i * (card + gap), y, card, card), i);
  p.restore();
}

namespace {

// Five ascending bounds enclose four regions, region i lying between bounds i and i + 1. They are
// fractions of the plot's width, and the first and last are also where the curve starts and ends.
constexpr double kRegionBounds[5] = {0.02, 0.2, 0.42, 0.74, 0.98};

}  // namespace

// Returns the table itself, which holds five values, lives as long as the program and is not to be
// freed. The fractions refer to the plot inside PaintLifeCurve's margins, not to its whole area:
// in an area 431 wide the plot is 400 wide and starts at 22.5, so the bound 0.2 lies 102.5 from
// the left.
const double* LifeCurveRegionBounds() { return kRegionBounds; }

void PaintGuildBackground(QPainter& p, const QRect& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(area, QColor(244, 244, 229));
  // A radius of 70 percent of the longer side is close to a square's distance from centre to
  // corner, so the darker rim colour builds up toward the corners.
  QRadialGradient glow(area.center(), std::max(area.width(), area.height()) * 0.7);
  glow.setColorAt(0, QColor(255, 255, 240, 120));
  glow.setColorAt(1, QColor(220, 210, 170, 60));
  p.fillRect(area, glow);
  const QRectF outer = QRectF(area).adjusted(7.5, 7.5, -7.5, -7.5);
  const QRectF inner = outer.adjusted(4, 4, -4, -4);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kGuildGold, 2));
  p.drawRect(outer);
  p.setPen(QPen(kGuildBrown, 0.8));
  p.drawRect(inner);
  p.setBrush(kGuildGold);
  p.setPen(QPen(kGuildBrown, 0.8));
  // Drawn after both frames so that the diamonds cover their corners. They reach 6 units out from
  // the outer frame, which is inset by 7.5, and so stay inside the area.
  for (const QPointF& corner : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
    QPolygonF diamond;
    diamond << corner + QPointF(0, -6) << corner + QPointF(6, 0) << corner + QPointF(0, 6) << corner + QPointF(-6, 0);
    p.drawPolygon(diamond);
  }
  p.restore();
}

void PaintGuildBanner(QPainter& p, const QRect& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The inset of 6 at top and bottom makes room for the rolled ends, which stand 4 units above and
  // below the sheet.
  const QRectF r = QRectF(area).adjusted(2, 6, -2, -6);
  const double curl = 16;
  // The scroll's rolled ends.
  for (bool left : {true, false}) {
    const double x = left ? r.left() : r.right() - curl;
    QLinearGradient roll(x, 0, x + curl, 0);
    roll.setColorAt(0, QColor(200, 176, 120));
    roll.setColorAt(0.5, QColor(240, 226, 186));
    roll.setColorAt(1, QColor(190, 164, 108));
    p.setPen(QPen(kGuildBrown, 1));
    p.setBrush(roll);
    p.drawRoundedRect(QRectF(x, r.top() - 4, curl, r.height() + 8), curl / 2, 6);
  }
  QLinearGradient sheet(r.topLeft(), r.bottomLeft());
  sheet.setColorAt(0, QColor(246, 236, 206));
  sheet.setColorAt(1, QColor(230, 214, 172));
  p.setBrush(sheet);
  p.setPen(QPen(kGuildBrown, 1));
  // The sheet stops one curl width short of either end, where the rolls begin, so the parts meet
  // without overlapping.
  p.drawRect(r.adjusted(curl, 0, -curl, 0));
  p.setPen(QColor(96, 60, 24));
  QFont title = Font(24, true, false, "DejaVu Serif");
  title.setLetterSpacing(QFont::PercentageSpacing, 130);
  p.setFont(title);
  p.drawText(QRectF(r.left(), r.top() + 4, r.width(), r.height() * 0.56), Qt::AlignCenter, "GKTS");
  p.setFont(Font(7.5, false, true, "DejaVu Serif"));
  p.drawText(QRectF(r.left() + curl, r.top() + r.height() * 0.58, r.width() - 2 * curl, r.height() * 0.3),
             Qt::AlignCenter, "Guild for the Kind Treatment of Semiconductors");
  // A transistor's symbol on each side of the name.
  for (double cx : {r.left() + curl + 30, r.right() - curl - 30}) {
    const QPointF c(cx, r.top() + r.height() * 0.32);
    p.setPen(QPen(QColor(96, 60, 24), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 12, 12);
    p.drawLine(c + QPointF(-4, -7), c + QPointF(-4, 7));
    p.drawLine(c + QPointF(-12, 0), c + QPointF(-4, 0));
    p.drawLine(c + QPointF(-4, -3), c + QPointF(6, -10));
    p.drawLine(c + QPointF(-4, 3), c + QPointF(6, 10));
    p.setBrush(QColor(96, 60, 24));
    // The head's tip is the outer end of the lower slanted line, (6, 10) from the centre, so the
    // two have to change together. Only the centre differs between the two symbols; they are not
    // mirrored.
    QPolygonF head;
    head << c + QPointF(6, 10) << c + QPointF(0.5, 9) << c + QPointF(3.5, 5);
    p.drawPolygon(head);
  }
  p.restore();
}

void PaintLifeCurve(QPainter& p, const QRect& area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor(170, 150, 100), 1));
  p.setBrush(QColor(252, 250, 238));
  p.drawRect(r);
  // The margins hold the axis names: 22 on the left for the turned "Failure rate" and 16 below for
  // "Time".
  const QRectF plot = r.adjusted(22, 10, -8, -16);
  // Turns a fraction of the plot's width into an x position. Shading, dividers and curve go
  // through it, which keeps them aligned.
  auto xAt = [&](double f) { return plot.left() + f * plot.width(); };
  // Region shading and dividers.
  const QColor shades[4] = {QColor(230, 120, 90, 60), QColor(240, 190, 90, 55), QColor(120, 180, 120, 45),
                            QColor(150, 130, 200, 50)};
  for (int i = 0; i < 4; ++i)
    p.fillRect(QRectF(xAt(kRegionBounds[i]), plot.top(), xAt(kRegionBounds[i + 1]) - xAt(kRegionBounds[i]),
                      plot.height()),
               shades[i]);
  p.setPen(QPen(QColor(120, 100, 60), 1, Qt::DashLine));
  // Only the three inner bounds get a divider; the outer two merely end the shading.
  for (int i = 1; i < 4; ++i) p.drawLine(QPointF(xAt(kRegionBounds[i]), plot.top()), QPointF(xAt(kRegionBounds[i]), plot.bottom()));
  // Axes.
  p.setPen(QPen(QColor(60, 40, 20), 1.4));
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.setFont(Font(7, false, true));
  p.drawText(QRectF(plot.left(), plot.bottom() + 1, plot.width(), 14), Qt::AlignRight | Qt::AlignVCenter, "Time");
  p.save();
  // After the shift and the quarter turn, the text's x axis runs up the page, so its box is as
  // wide as the plot is high and centred on the new origin. The restore brings back the upright
  // axes for the curve.
  p.translate(r.left() + 10, plot.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-plot.height() / 2, -7, plot.height(), 14), Qt::AlignCenter, "Failure rate");
  p.restore();
  // The life curve: overstress failures in front, falling infant mortality,
  // the low flat useful life and the rising wearout.
  QPainterPath curve;
  const int steps = 300;
  for (int i = 0; i <= steps; ++i) {
    // The bounds' difference is multiplied by i before the division, so the sum is done in double
    // and i / steps is not cut to zero.
    const double f = kRegionBounds[0] + (kRegionBounds[4] - kRegionBounds[0]) * i / steps;
    // The terms are fractions of the plot's height and add up. At the left end they give 0.18 +
    // 0.55 + 0.002, about 0.73; at f = 0.1 the overstress bump is at its peak and the sum is about
    // 0.58; at the right end wearout adds 0.54 for about 0.72.
    double level = 0.18;                                         // useful life
    level += 0.55 * std::exp(-(f - kRegionBounds[0]) / 0.12);    // early failures
    level += 0.12 * std::exp(-std::pow((f - 0.1) / 0.04, 2));    // overstress
    // Wearout sets in at 0.72, a little before the last region's bound at 0.74. Being a square, it
    // starts with no slope, so the curve shows no kink there.
    if (f > 0.72) level += 8.0 * std::pow(f - 0.72, 2);          // wearout
    // Keeps the line inside the plot if a term is raised; with the present numbers the highest
    // level is about 0.73.
    level = std::min(level, 0.95);
    const QPointF pt(xAt(f), plot.bottom() - level * plot.height());
    if (i == 0)
      curve.moveTo(pt);
    else
      curve.lineTo(pt);
  }
  p.setPen(QPen(QColor(150, 40, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  p.restore();
}

// The two outlines mirror each other about x 9, the middle of the 18-wide pixmap, so the arrows
// make a matching pair. Their points keep 2 units from the edges, which leaves room for the
// outline.
QPixmap GuildArrow(bool pointsRight) {
  QPixmap pixmap(18, 26);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF arrow;
  if (pointsRight)
    arrow << QPointF(2, 2) << QPointF(16, 13) << QPointF(2, 24);
  else
    arrow << QPointF(16, 2) << QPointF(2, 13) << QPointF(16, 24);
  QLinearGradient fill(0, 0, 0, 26);
  fill.setColorAt(0, QColor(232, 200, 120));
  fill.setColorAt(1, kGuildGold.darker(120));
  p.setPen(QPen(kGuildBrown, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPolygon(arrow);
  return pixmap;
}

}  // namespace rafton::shell

/*
 * Draws the list bar's pictures in code and hands them out as icons that paint themselves on
 * demand. ListBarIcon wraps a key in an icon engine; the first request to paint or fetch a pixmap
 * runs DrawKey, which prepares a transparent 64 x 64 pixmap and lets PaintKey choose the drawing
 * by comparing the key. The engine keeps the result in two sizes, so later requests skip the
 * drawing. Shapes are painted back to front, starting with the tile, and the helpers leave their
 * pen and brush set for whatever follows.
 */
#include "shell/ui_list_bar_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shell/ui_artwork.h"

namespace rafton::shell {

namespace {

// Drawn on a 64 x 64 grid and scaled, so the 32 x 32 icon stays crisp.
constexpr int kGrid = 64;

const QColor kInk(20, 36, 52);
const QColor kMetal(214, 160, 60);
const QColor kDielectric(120, 170, 120);

// The border pen is 2 wide and centred on a rectangle inset by 2, so its outer edge lies 1 unit
// inside the pixmap and is not cut off.
void Tile(QPainter& p, const QColor& color) {
  QLinearGradient g(0, 0, 0, kGrid);
  g.setColorAt(0, color.lighter(135));
  g.setColorAt(1, color);
  p.setPen(QPen(color.darker(150), 2));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, kGrid - 4, kGrid - 4), 10, 10);
}

// Leaves a different brush behind in each form: kInk after the bipolar one, because of its arrow
// head, and none after the FET. A caller that draws more shapes has to set its own.
void Transistor(QPainter& p, bool fet) {
  p.setPen(QPen(kInk, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(34, 32), 20, 20);
  if (fet) {
    p.drawLine(16, 36, 27, 36);   // gate
    p.drawLine(27, 22, 27, 42);
    p.drawLine(32, 20, 32, 44);   // channel
    p.drawLine(32, 24, 44, 24);
    p.drawLine(44, 24, 44, 12);
    p.drawLine(32, 40, 44, 40);
    p.drawLine(44, 40, 44, 52);
  } else {
    p.drawLine(14, 32, 28, 32);   // base
    p.drawLine(28, 20, 28, 44);
    p.drawLine(28, 26, 42, 16);   // collector
    p.drawLine(28, 38, 42, 48);   // emitter
    // The tip is the outer end of the emitter line at (42, 48), so the head has to move together
    // with that line.
    QPainterPath arrow;
    arrow.moveTo(42, 48);
    arrow.lineTo(34, 46);
    arrow.lineTo(38, 40);
    arrow.closeSubpath();
    p.setBrush(kInk);
    p.drawPath(arrow);
  }
}

void Diode(QPainter& p) {
  p.setPen(QPen(kInk, 3));
  p.drawLine(8, 32, 24, 32);
  p.drawLine(40, 32, 56, 32);
  QPainterPath tri;
  tri.moveTo(24, 20);
  tri.lineTo(24, 44);
  tri.lineTo(40, 32);
  tri.closeSubpath();
  p.setBrush(kInk);
  p.drawPath(tri);
  p.drawLine(40, 20, 40, 44);
}

// Here y is the plane's upper edge. The pen stays off afterwards, so the conductors that the
// mstrip, strip and cpw-gnd1 branches draw next have no outline.
void Ground(QPainter& p, double y) {
  p.setPen(Qt::NoPen);
  p.setBrush(kMetal.darker(120));
  p.drawRect(QRectF(8, y, 48, 4));
}

void Round(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(kMetal.darker(160), 1.5));
  p.setBrush(kMetal);
  p.drawEllipse(c, r, r);
}

// The comparisons are case-sensitive and run from the top, so the first match wins. A key that
// matches none of them gets the last branch's "R" tile, so an unknown key still shows a picture.
void PaintKey(QPainter& p, const QString& key) {
  const QColor activeTile(232, 200, 120), lineTile(170, 205, 230), signalTile(190, 220, 170),
      toolTile(210, 190, 230), infoTile(240, 240, 245), thermalTile(240, 170, 150);
  // The two lower-case keys are listed on their own because the "Bias" prefix test does not match
  // them.
  if (key.startsWith("Bias") || key == "vbias3" || key == "ibias3") {
    Tile(p, activeTile);
    Transistor(p, false);
    if (key != "vbias3" && key != "ibias3") {
      p.setFont(QFont("DejaVu Sans", 13, QFont::Bold));
      p.setPen(kInk);
      // The character after "Bias" labels the tile: a key such as Bias2 shows "2".
      p.drawText(QRectF(44, 40, 18, 20), Qt::AlignCenter, key.mid(4, 1));
    } else {
      p.setFont(QFont("DejaVu Sans", 12, QFont::Bold));
      p.setPen(kInk);
      p.drawText(QRectF(4, 4, 24, 18), Qt::AlignCenter, key == "vbias3" ? "V" : "I");
    }
  } else if (key == "fetbias") {
    Tile(p, activeTile);
    Transistor(p, true);
  } else if (key == "lgsig2" || key == "smsig2") {
    Tile(p, activeTile);
    Diode(p);
    p.setFont(QFont("DejaVu Sans", 11, QFont::Bold));
    p.setPen(kInk);
    p.drawText(QRectF(4, 44, 56, 16), Qt::AlignCenter, key == "lgsig2" ? "LARGE" : "small");
  } else if (key == "ampeff3") {
    Tile(p, activeTile);
    QPainterPath amp;
    amp.moveTo(18, 14);
    amp.lineTo(18, 50);
    amp.lineTo(48, 32);
    amp.closeSubpath();
    p.setPen(QPen(kInk, 3));
    p.setBrush(Qt::white);
    p.drawPath(amp);
    p.drawLine(6, 32, 18, 32);
    p.drawLine(48, 32, 58, 32);
    p.setFont(QFont("DejaVu Sans", 11, QFont::Bold));
    p.drawText(QRectF(18, 22, 22, 20), Qt::AlignCenter, "η");
  } else if (key == "mstrip" || key == "strip") {
    Tile(p, lineTile);
    p.setPen(Qt::NoPen);
    p.setBrush(kDielectric);
    // The dielectric ends at y 48 for both keys, where the lower plane begins: 16 + 32 for strip
    // and 30 + 18 for mstrip. For strip it starts right under the upper plane, which covers 12 to
    // 16.
    p.drawRect(QRectF(8, key == "strip" ? 16 : 30, 48, key == "strip" ? 32 : 18));
    Ground(p, 48);
    if (key == "strip") Ground(p, 12);
    p.setBrush(kMetal);
    // The conductor lies on top of the dielectric for mstrip, from 25 to 30, and inside it for
    // strip, from 30 to 35.
    p.drawRect(QRectF(24, key == "strip" ? 30 : 25, 16, 5));
  } else if (key == "cpw-gnd1") {
    Tile(p, lineTile);
    p.setPen(Qt::NoPen);
    p.setBrush(kDielectric);
    p.drawRect(QRectF(8, 32, 48, 16));
    Ground(p, 48);
    p.setBrush(kMetal);
    // The three conductors rest on the dielectric's top at 32 (27 + 5) and leave equal gaps of 3
    // units, from 24 to 27 and from 37 to 40.
    p.drawRect(QRectF(8, 27, 16, 5));
    p.drawRect(QRectF(27, 27, 10, 5));
    p.drawRect(QRectF(40, 27, 16, 5));
  } else if (key == "parallel") {
    Tile(p, lineTile);
    Round(p, QPointF(20, 32), 8);
    Round(p, QPointF(44, 32), 8);
  } else if (key == "wire-gnd") {
    Tile(p, lineTile);
    Round(p, QPointF(32, 24), 8);
    Ground(p, 46);
  } else if (key == "coax-rnd" || key == "coax-sqr") {
    Tile(p, lineTile);
    p.setPen(QPen(kMetal.darker(160), 1.5));
    p.setBrush(kMetal);
    if (key == "coax-rnd")
      p.drawEllipse(QPointF(32, 32), 22, 22);
    else
      p.drawRect(QRectF(10, 10, 44, 44));
    // The fills go from the outside in, each covering the middle of the one before. What stays
    // visible of the outer conductor is 5 units wide: 22 - 17 for the round form, 15 - 10 for the
    // square one.
    p.setBrush(kDielectric);
    if (key == "coax-rnd")
      p.drawEllipse(QPointF(32, 32), 17, 17);
    else
      p.drawRect(QRectF(15, 15, 34, 34));
    Round(p, QPointF(32, 32), 6);
  } else if (key == "trough") {
    Tile(p, lineTile);
    p.setPen(QPen(kMetal.darker(130), 5));
    p.setBrush(Qt::NoBrush);
    QPainterPath u;
    u.moveTo(14, 10);
    u.lineTo(14, 52);
    u.lineTo(50, 52);
    u.lineTo(50, 10);
    p.drawPath(u);
    Round(p, QPointF(32, 32), 7);
  } else if (key == "slab") {
    Tile(p, lineTile);
    Ground(p, 12);
    Ground(p, 48);
    Round(p, QPointF(32, 32), 8);
  } else if (key == "sparam" || key == "rho2") {
    Tile(p, key == "sparam" ? lineTile : signalTile);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    PaintSmithGrid(p, QPointF(32, 32), 24, QColor(30, 80, 140));
    if (key == "rho2") {
      p.setPen(QPen(QColor(200, 40, 40), 3));
      // The tip is 14 right of the centre and 12 above it, about 18.4 units away, so the dot of
      // radius 3 stays inside the chart's radius of 24.
      p.drawLine(QPointF(32, 32), QPointF(46, 20));
      p.setBrush(QColor(200, 40, 40));
      p.drawEllipse(QPointF(46, 20), 3, 3);
    }
  } else if (key == "balun") {
    Tile(p, lineTile);
    p.setPen(QPen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
      // QPainter counts arc angles in sixteenths of a degree, counterclockwise. Starting at the
      // top, a span of -180 degrees bulges right and +180 bulges left, so both windings face the
      // lines between them.
      p.drawArc(QRectF(14, 12 + i * 13, 12, 13), 90 * 16, -180 * 16);
      p.drawArc(QRectF(38, 12 + i * 13, 12, 13), 90 * 16, 180 * 16);
    }
    p.drawLine(31, 10, 31, 54);
    p.drawLine(34, 10, 34, 54);
  } else if (key == "cascade1") {
    Tile(p, signalTile);
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(Qt::white);
    // The boxes start at 6, 25 and 44 and are 14 wide, which leaves the gaps 20 to 25 and 39 to 44
    // that the two lines bridge.
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(6 + i * 19, 24, 14, 16));
    p.drawLine(20, 32, 25, 32);
    p.drawLine(39, 32, 44, 32);
  } else if (key == "SpurFind") {
    Tile(p, signalTile);
    p.setPen(Qt::NoPen);
    // The loop below depends on this table's length of 7 and on its order: index 4, the tallest
    // bar, is the red one.
    const int heights[] = {12, 34, 8, 20, 40, 10, 16};
    for (int i = 0; i < 7; ++i) {
      p.setBrush(i == 4 ? QColor(200, 40, 40) : kInk);
      p.drawRect(QRectF(9 + i * 7, 52 - heights[i], 4, heights[i]));
    }
    p.setPen(QPen(kInk, 2));
    p.drawLine(6, 52, 58, 52);
  } else if (key == "ip3") {
    Tile(p, signalTile);
    p.setPen(QPen(kInk, 2));
    p.drawLine(8, 56, 8, 8);
    p.drawLine(8, 56, 56, 56);
    p.setPen(QPen(QColor(30, 90, 200), 3));
    p.drawLine(10, 44, 54, 14);
    p.setPen(QPen(QColor(200, 40, 40), 3));
    p.drawLine(24, 56, 50, 10);
    p.setBrush(Qt::white);
    p.setPen(QPen(kInk, 2));
    // Drawn after both lines, so its white fill covers the point where they cross.
    p.drawEllipse(QPointF(45.5, 19.5), 3.5, 3.5);
  } else if (key == "thermo") {
    Tile(p, thermalTile);
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(27, 8, 10, 38), 5, 5);
    p.setBrush(QColor(210, 30, 30));
    p.drawEllipse(QPointF(32, 48), 9, 9);
    p.setPen(Qt::NoPen);
    // The column runs down to 46, past the bulb's top at 39, and has no outline, so the two red
    // shapes join without a seam.
    p.drawRect(QRectF(30, 22, 4, 24));
  } else if (key == "scroll") {
    Tile(p, thermalTile);
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(250, 244, 220));
    p.drawRect(QRectF(16, 12, 32, 40));
    p.drawEllipse(QRectF(12, 8, 40, 8));
    p.drawEllipse(QRectF(12, 48, 40, 8));
    for (int i = 0; i < 4; ++i) p.drawLine(22, 22 + i * 7, 42, 22 + i * 7);
  } else if (key == "std-val") {
    Tile(p, toolTile);
    p.setPen(QPen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath zig;
    zig.moveTo(6, 32);
    zig.lineTo(16, 32);
    // Even steps go up to 22 and odd ones down to 42, at x 19, 24 and so on to 44, between leads
    // that end at 16 and 48.
    for (int i = 0; i < 6; ++i) zig.lineTo(19 + i * 5, i % 2 ? 42 : 22);
    zig.lineTo(48, 32);
    zig.lineTo(58, 32);
    p.drawPath(zig);
  } else if (key == "const" || key == "complex1") {
    Tile(p, toolTile);
    p.setPen(kInk);
    p.setFont(QFont("DejaVu Serif", key == "const" ? 30 : 22, QFont::Bold));
    p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, key == "const" ? "π" : "a+jb");
  } else if (key == "prod3") {
    Tile(p, infoTile);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(40, 40, 48));
    p.drawRect(QRectF(18, 18, 28, 28));
    p.setPen(QPen(QColor(190, 190, 200), 3));
    for (int i = 0; i < 4; ++i) {
      // The pins sit at 22, 28.5, 35 and 41.5, within the body's 18 to 46. One offset serves the
      // four sides because the body is square and centred on the grid.
      const double o = 22 + i * 6.5;
      p.drawLine(QPointF(o, 10), QPointF(o, 18));
      p.drawLine(QPointF(o, 46), QPointF(o, 54));
      p.drawLine(QPointF(10, o), QPointF(18, o));
      p.drawLine(QPointF(46, o), QPointF(54, o));
    }
  } else {
    Tile(p, QColor(22, 86, 122));
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 30, QFont::Bold));
    p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, "R");
  }
}

}  // namespace

namespace {

QPixmap DrawKey(const QString& pictureKey) {
  QPixmap pixmap(kGrid, kGrid);
  // A new QPixmap has undefined content, and the tile leaves the corners uncovered, so the
  // clearing has to come before the painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  PaintKey(p, pictureKey);
  return pixmap;
}

// Draws its picture the first time it is shown: the list bar holds every
// item's picture from the start, but shows only the open group's.
class KeyIconEngine : public QIconEngine {
 public:
  explicit KeyIconEngine(const QString& pictureKey) : key_(pictureKey) {}
  // The copy takes drawn_ along, so a clone made after the first drawing does not draw again.
  QIconEngine* clone() const override { return new KeyIconEngine(*this); }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Drawn().pixmap(size, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // Answers without drawing the picture. Each dimension is capped at 64 on its own, so 100 x 20
  // becomes 64 x 20.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return size.boundedTo(QSize(kGrid, kGrid));
  }

 private:
  // A null drawn_ means that nothing has been drawn yet. Both sizes are added so that QIcon can
  // serve small requests from the smoothly scaled copy and larger ones from the full drawing.
  const QIcon& Drawn() {
    if (drawn_.isNull()) {
      const QPixmap pixmap = DrawKey(key_);
      drawn_.addPixmap(pixmap.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
      drawn_.addPixmap(pixmap);
    }
    return drawn_;
  }

  QString key_;
  QIcon drawn_;
};

}  // namespace

// The QIcon takes ownership of the engine and deletes it. Nothing is drawn here; only the key is
// stored.
QIcon ListBarIcon(const QString& pictureKey) { return QIcon(new KeyIconEngine(pictureKey)); }

}  // namespace rafton::shell

/*
 * Stores pictures under string keys beside a list that keeps the order in which the keys came, and
 * paints the status lamps that fill such a list. The lamps are drawn in code from a base colour;
 * as pixmaps they need a running QGuiApplication.
 */
#include "platform/image_list.h"

#include <QPainter>
#include <QRadialGradient>

namespace rafton::platform {

void ImageList::Add(const QString& key, const QPixmap& picture) {
  // A key added again gets the new picture but keeps its first place in the order, so this test
  // must come before the insert.
  if (!pictures_.contains(key)) keys_.append(key);
  pictures_.insert(key, picture);
}

namespace {

// A round lamp lit in its colour, with a highlight toward the top left.
QPixmap Lamp(const QColor& color, bool lit) {
  QPixmap pixmap(16, 16);
  // A new pixmap's pixels are undefined, so the corners outside the circle must be cleared before
  // painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(QPointF(6, 5.5), 8.5);
  glow.setColorAt(0.0, lit ? color.lighter(175) : QColor(250, 250, 250));
  glow.setColorAt(0.55, color);
  glow.setColorAt(1.0, color.darker(lit ? 170 : 130));
  p.setBrush(glow);
  p.setPen(QPen(QColor(40, 40, 40, 200), 1.0));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  return pixmap;
}

}  // namespace

ImageList MakeStatusLights() {
  ImageList lights;
  lights.Add("brn", Lamp(QColor(139, 69, 19), true));
  lights.Add("red", Lamp(QColor(220, 20, 20), true));
  lights.Add("orn", Lamp(QColor(255, 140, 0), true));
  lights.Add("yel", Lamp(QColor(245, 215, 0), true));
  lights.Add("grn", Lamp(QColor(20, 170, 40), true));
  lights.Add("blu", Lamp(QColor(30, 90, 230), true));
  lights.Add("vio", Lamp(QColor(140, 60, 200), true));
  lights.Add("gry", Lamp(QColor(140, 140, 140), true));
  lights.Add("wht", Lamp(QColor(235, 235, 235), true));
  lights.Add("blk", Lamp(QColor(25, 25, 25), true));
  lights.Add("lt", Lamp(QColor(205, 210, 215), false));
  return lights;
}

}  // namespace rafton::platform

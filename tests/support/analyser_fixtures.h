#pragma once

// Data and picture checks the analyser's chart tests share.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "library/shared_state.h"

// A stable transistor (K about 1.2) with noise data at 1 and 2 GHz: it has a
// curve or a circle on every chart.
inline const QByteArray kStableAmplifierS2p = "# GHz S MA R 50\n1 0.72 -116 2.60 76 0.03 57 0.73 -54\n"
                                              "2 0.65 -150 2.10 55 0.04 50 0.68 -80\n"
                                              "1 0.45 0.60 -170 0.20\n2 0.55 0.55 -45 0.25\n";

// A unilateral amplifier (S12 = 0) without noise data.
inline const QByteArray kUnilateralAmplifierS2p =
    "# GHz S MA R 50\n1 0.6 -60 3.0 90 0 0 0.5 -30\n2 0.55 -80 2.8 80 0 0 0.45 -40\n";

// An example file the program ships in its Database folder.
inline QString Database(const char* name) { return QString::fromStdString(rafton::AppPath) + "/Database/" + name; }

// Pixels within where that are near the colour (antialiased lines
// included): a line drawn in it shows as many of them.
inline int CountColour(const QImage& picture, const QColor& colour, const QRect& where) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = std::max(0, where.top()); y <= std::min(image.height() - 1, where.bottom()); ++y) {
    for (int x = std::max(0, where.left()); x <= std::min(image.width() - 1, where.right()); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
          std::abs(c.blue() - colour.blue()) < 40) {
        ++count;
      }
    }
  }
  return count;
}

#pragma once

// What the files that draw the Smith and polar chart share: how far a line
// reaches, where a plane point lies in pixels, and what counts as no text.

#include <QPointF>
#include <QString>
#include <algorithm>
#include <limits>

#include "platform/smith_geometry.h"

namespace rafton::platform::smith_parts {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// How far outside the rectangle it is drawn in a line or a dot can reach
// into it, pixels: the widest pen's half and its antialiased edge, with
// room to spare.
inline constexpr double kClipReach = 8.0;

// Nothing but white space (as trimming takes it away), found without a copy:
// a long sweep asks it of every point.
inline bool IsBlank(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// A point of the chart's plane in pixels, inline: every point of every
// curve takes it at each new view.
inline QPointF ToPixel(const PlaneMap& map, Cplx plane) {
  return {map.originX + map.scale * plane.real(), map.originY - map.scale * plane.imag()};
}

}  // namespace rafton::platform::smith_parts

#pragma once

#include <QRectF>
#include <vector>

namespace rafton::platform {

// Where the texts of a chart's annotations go. Each text's box (its ground,
// given where the text was written) moves up or down as little as keeps it
// off the boxes taken before any text (the markers and the legend) and off
// the texts placed before it, down first where both ways are as short, and
// only to a place inside `inside`; a text with no such place stays where it
// was written. A text stops where its top meets a taken box's bottom or its
// bottom a taken box's top. Returns each ground's vertical shift, in order.
//
// The boxes are kept in a grid, and each text looks only at those near its
// own column, farther out only while it finds no place, and leaps over the
// heights where its column is known to be full: placing n texts costs about
// n times as much as one, not n squared.
std::vector<double> NoteShifts(const std::vector<QRectF>& grounds, const std::vector<QRectF>& taken,
                               const QRectF& inside);

}  // namespace rafton::platform

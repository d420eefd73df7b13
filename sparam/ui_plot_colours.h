#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

#include "sparam/plot_colours.h"

// The Qt side of the plot colour scheme.
namespace rafton::sparam {

// The colour dialog's values: built at the first start of an analyser window
// and kept until the program ends, so that every analyser window of the run
// shares them.
PlotColorDialogValues& PlotColorDialog();

// A colour number as a QColor.
QColor ColorOfNumber(long number);

// A colour number as the Smith charts take it: read through the chart's own
// float colour path, which is what they have always drawn with.
QColor SmithColorOfNumber(long number);

// What a gradient-direction frame shows: its picture file at the given size,
// or, when it has none or the file cannot be read, a plain rectangle of its
// mark's colour. A missing picture never stops the window that shows it.
QPixmap GradientFramePicture(const GradientFrame& frame, const QSize& size);

}  // namespace rafton::sparam

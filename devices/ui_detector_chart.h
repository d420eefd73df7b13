#pragma once

#include "devices/detector_charts.h"

class QCustomPlot;

// Draws a detector chart record on a plot: place, frame, title, the one red
// series (broken where a row has no value) and both axes with their grids.
// Everything drawn before is replaced.
void DrawDetectorChart(QCustomPlot* plot, const rafton::devices::DetectorChart& chart);

#pragma once

#include <QRectF>

class QPainter;

// The pictures of the amplifier efficiency calculator, drawn to any size.
namespace rafton::devices {

// Where the amplifier drawing puts its parts, as fractions of its width and
// height, so that the window can set the power boxes beside the arrows.
struct AmplifierLayout {
  static constexpr double kSignalY = 0.42;      // the input and output arrows
  static constexpr double kInputLeft = 0.03;    // start of the input arrow
  static constexpr double kBodyLeft = 0.38;     // the triangle's input side
  static constexpr double kBodyRight = 0.62;    // its output point
  static constexpr double kOutputRight = 0.97;  // end of the output arrow
  static constexpr double kHalfHeight = 0.25;   // half the input side
  static constexpr double kResistorX = 0.45;    // the resistor to ground
};

// The amplifier: a triangle with the input arrow from the left, the output
// arrow to the right, the two supply terminals on top and a resistor to
// ground below.
void PaintAmplifier(QPainter& p, const QRectF& area);

// A curly brace opening to the right, joining a caption to the two boxes of
// one supply.
void PaintBrace(QPainter& p, const QRectF& area);

// The input signal: a pulse train with its level "Pi", the pulse width tau
// and the period T marked by arrows.
void PaintPulseTrain(QPainter& p, const QRectF& area);

}  // namespace rafton::devices

/*
 * Turns the plot scheme's colour numbers into Qt colours and paints the gradient frames, falling
 * back to a plain fill.
 */
#include "sparam/ui_plot_colours.h"

#include <QString>

#include "platform/form_parts.h"

namespace rafton::sparam {

PlotColorDialogValues& PlotColorDialog() {
  static PlotColorDialogValues values;
  return values;
}

QColor SmithColorOfNumber(long number) { return platform::ColorFromNumber(static_cast<float>(number)); }

QColor ColorOfNumber(long number) {
  // Red is the low byte, green the next, blue the third, and higher bits are ignored: 255 gives
  // pure red, 0xFF0000 pure blue.
  return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                static_cast<int>((number >> 16) & 0xFF));
}

QPixmap GradientFramePicture(const GradientFrame& frame, const QSize& size) {
  if (!frame.picturePath.empty()) {
    QPixmap picture(QString::fromStdString(frame.picturePath));
    if (!picture.isNull()) return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QPixmap plain(size);
  plain.fill(ColorOfNumber(FrameMarkColor(frame.mark)));
  return plain;
}

}  // namespace rafton::sparam

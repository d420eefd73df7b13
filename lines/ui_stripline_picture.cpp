/*
 * Draws the stripline picture from an SVG text held in the program, so no image file has to be
 * found at run time. PaintStripline renders it at the fixed size kStriplinePictureSize, which
 * equals the SVG's viewBox, so one drawing unit is one unit of the painter. The box rectangles in
 * the header rely on this, as they use the same coordinates.
 */
#include "lines/ui_stripline_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace rafton::lines {

namespace {

// Shapes are painted in the order written, so the upper plane comes after the dielectric and the
// marks come last. Edges along the line follow the step (60, -46), as from (292, 170) to (352,
// 124). The strip spans y 116 to 124, centred at 120 between the planes' inner faces at 70 and
// 170. A mark that moves needs its box in the header moved too.
constexpr char kStriplineSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="408" height="228" viewBox="0 0 408 228">
  <g stroke="#6b4a12" stroke-width="0.8">
    <polygon points="72,170 292,170 292,178 72,178" fill="#c99a3c"/>
    <polygon points="292,170 352,124 352,132 292,178" fill="#a8741f"/>
  </g>
  <polygon points="72,70 292,70 292,170 72,170" fill="#bddca5" stroke="#4d6b3a" stroke-width="1"/>
  <polygon points="292,70 352,24 352,124 292,170" fill="#9dc584" stroke="#4d6b3a" stroke-width="1"/>
  <g stroke="#7d8f6a" stroke-width="0.8" stroke-dasharray="3,3" fill="none">
    <line x1="152" y1="116" x2="176" y2="97.6"/>
    <line x1="212" y1="116" x2="236" y2="97.6"/>
  </g>
  <polygon points="152,116 212,116 212,124 152,124" fill="#c99a3c" stroke="#6b4a12" stroke-width="0.8"/>
  <g stroke="#6b4a12" stroke-width="0.8">
    <polygon points="72,62 292,62 352,16 132,16" fill="#ebc772"/>
    <polygon points="72,62 292,62 292,70 72,70" fill="#c99a3c"/>
    <polygon points="292,62 352,16 352,24 292,70" fill="#a8741f"/>
  </g>
  <g stroke="#1e2d46" stroke-width="1" fill="none">
    <line x1="152" y1="127" x2="152" y2="138"/>
    <line x1="212" y1="127" x2="212" y2="138"/>
    <line x1="155" y1="133" x2="209" y2="133"/>
    <line x1="215" y1="116" x2="236" y2="116"/>
    <line x1="215" y1="124" x2="236" y2="124"/>
    <line x1="229" y1="100" x2="229" y2="113"/>
    <line x1="229" y1="127" x2="229" y2="140"/>
    <line x1="69" y1="70" x2="52" y2="70"/>
    <line x1="69" y1="170" x2="52" y2="170"/>
    <line x1="60" y1="73" x2="60" y2="167"/>
    <line x1="294" y1="181" x2="308" y2="193"/>
    <line x1="354" y1="135" x2="368" y2="147"/>
    <line x1="304" y1="189.4" x2="363.8" y2="143.4"/>
  </g>
  <g fill="#1e2d46">
    <polygon points="152,133 158,130.5 158,135.5"/>
    <polygon points="212,133 206,130.5 206,135.5"/>
    <polygon points="229,116 226.5,110 231.5,110"/>
    <polygon points="229,124 226.5,130 231.5,130"/>
    <polygon points="60,70 57.5,76 62.5,76"/>
    <polygon points="60,170 57.5,164 62.5,164"/>
    <polygon points="304,189.4 310.3,187.7 307.3,183.7"/>
    <polygon points="363.8,143.4 360.5,149.1 357.5,145.1"/>
  </g>
  <g font-family="DejaVu Sans, sans-serif" font-weight="bold" font-size="14.5" fill="#1e2d46">
    <text x="141" y="156">W</text>
    <text x="236" y="107">T</text>
    <text x="40" y="112">H</text>
    <text x="322" y="191">L</text>
    <text x="90" y="100" font-weight="normal" font-style="italic" font-size="17">ε<tspan font-size="12" dy="3">r</tspan></text>
  </g>
</svg>)svg";

}  // namespace

void PaintStripline(QPainter& p, const QRectF& area) {
  // Being static, the renderer parses the text on the first call and is reused afterwards.
  static QSvgRenderer renderer{QByteArray(kStriplineSvg)};
  // Only the corner of area counts, not its size: with the corner at (10, 20) the picture reaches
  // to (418, 248).
  renderer.render(&p, QRectF(area.topLeft(), QSizeF(kStriplinePictureSize)));
}

}  // namespace rafton::lines

/*
 * Draws the coplanar waveguide from two embedded SVG texts: the line itself, which PaintCpw paints
 * into the picture, and the ground plate, a child widget that paints itself. Both use the line
 * drawing's coordinates at one unit per pixel, which makes the plate meet the substrate and the
 * boxes meet their marks. The renderers are shared by later paints, so a text is parsed once and
 * not at each repaint.
 */
#include "lines/ui_cpw_picture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace rafton::lines {

namespace {

// The line, without the ground plane.
constexpr char kCpwSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="408" height="228" viewBox="0 0 408 228">
  <polygon points="72,130 292,130 352,84 132,84" fill="#dcefcb" stroke="#4d6b3a" stroke-width="1"/>
  <polygon points="72,130 292,130 292,172 72,172" fill="#bddca5" stroke="#4d6b3a" stroke-width="1"/>
  <polygon points="292,130 352,84 352,126 292,172" fill="#9dc584" stroke="#4d6b3a" stroke-width="1"/>
  <g stroke="#6b4a12" stroke-width="0.8">
    <polygon points="137,124 197,78 197,84 137,130" fill="#a8741f"/>
    <polygon points="72,124 137,124 197,78 132,78" fill="#ebc772"/>
    <polygon points="72,124 137,124 137,130 72,130" fill="#c99a3c"/>
    <polygon points="217,124 277,78 277,84 217,130" fill="#a8741f"/>
    <polygon points="167,124 217,124 277,78 227,78" fill="#ebc772"/>
    <polygon points="167,124 217,124 217,130 167,130" fill="#c99a3c"/>
    <polygon points="292,124 352,78 352,84 292,130" fill="#a8741f"/>
    <polygon points="247,124 292,124 352,78 307,78" fill="#ebc772"/>
    <polygon points="247,124 292,124 292,130 247,130" fill="#c99a3c"/>
  </g>
  <g stroke="#1e2d46" stroke-width="1" fill="none">
    <line x1="197" y1="75" x2="197" y2="52"/>
    <line x1="227" y1="75" x2="227" y2="52"/>
    <line x1="277" y1="75" x2="277" y2="52"/>
    <line x1="200" y1="60" x2="224" y2="60"/>
    <line x1="230" y1="60" x2="274" y2="60"/>
    <line x1="355" y1="78" x2="374" y2="78"/>
    <line x1="355" y1="84" x2="374" y2="84"/>
    <line x1="366" y1="60" x2="366" y2="75"/>
    <line x1="366" y1="87" x2="366" y2="100"/>
    <line x1="69" y1="130" x2="52" y2="130"/>
    <line x1="69" y1="172" x2="52" y2="172"/>
    <line x1="60" y1="133" x2="60" y2="169"/>
    <line x1="294" y1="183" x2="308" y2="195"/>
    <line x1="354" y1="137" x2="368" y2="149"/>
    <line x1="304" y1="191.4" x2="363.8" y2="145.4"/>
  </g>
  <g fill="#1e2d46">
    <polygon points="197,60 203,57.5 203,62.5"/>
    <polygon points="227,60 221,57.5 221,62.5"/>
    <polygon points="227,60 233,57.5 233,62.5"/>
    <polygon points="277,60 271,57.5 271,62.5"/>
    <polygon points="366,78 363.5,72 368.5,72"/>
    <polygon points="366,84 363.5,90 368.5,90"/>
    <polygon points="60,130 57.5,136 62.5,136"/>
    <polygon points="60,172 57.5,166 62.5,166"/>
    <polygon points="304,191.4 310.3,189.7 307.3,185.7"/>
    <polygon points="363.8,145.4 360.5,151.1 357.5,147.1"/>
  </g>
  <g font-family="DejaVu Sans, sans-serif" font-weight="bold" font-size="14.5" fill="#1e2d46">
    <text x="207" y="56">G</text>
    <text x="246" y="56">W</text>
    <text x="373" y="99">T</text>
    <text x="40" y="137">H</text>
    <text x="322" y="193">L</text>
    <text x="90" y="160" font-weight="normal" font-style="italic" font-size="17">ε<tspan font-size="12" dy="3">r</tspan></text>
  </g>
</svg>)svg";

// The ground plate, in the line drawing's coordinates.
constexpr char kCpwGroundSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="281" height="55" viewBox="72 126 281 55">
  <polygon points="72,172 292,172 292,180 72,180" fill="#c99a3c" stroke="#6b4a12" stroke-width="0.8"/>
  <polygon points="292,172 352,126 352,134 292,180" fill="#a8741f" stroke="#6b4a12" stroke-width="0.8"/>
</svg>)svg";

// These are the numbers of the plate's viewBox, so one drawing unit stays one pixel; the two must
// change together. The plate's right edge is at 352 and the rectangle ends at 72 + 281 = 353,
// which leaves room for the outline.
constexpr QRect kPlateRect{72, 126, 281, 55};

// One renderer per drawing for the program's run.
QSvgRenderer& LineRenderer() {
  // A local static is built at the first call, not during program start-up, so the renderer does
  // not exist before something is painted.
  static QSvgRenderer renderer{QByteArray(kCpwSvg)};
  return renderer;
}

QSvgRenderer& PlateRenderer() {
  static QSvgRenderer renderer{QByteArray(kCpwGroundSvg)};
  return renderer;
}

class GroundPlate : public QWidget {
 public:
  explicit GroundPlate(QWidget* parent) : QWidget(parent) {
    setObjectName("imgCpwGnd");
    // The plate covers part of the picture; without this attribute it would take the mouse events
    // meant for what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(kPlateRect);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The widget already stands at kPlateRect, so it paints from its own origin. The viewBox takes
    // off the offset: the drawing's point (72, 172) lands at (0, 46) in the widget.
    PlateRenderer().render(&p, QRectF(QPointF(0, 0), QSizeF(kPlateRect.size())));
  }
};

}  // namespace

void PaintCpw(QPainter& p, const QRectF& area) {
  // Just the area's top left counts. The size is the drawing's own, so a larger or smaller area
  // does not scale the line away from its boxes.
  LineRenderer().render(&p, QRectF(area.topLeft(), QSizeF(kCpwPictureSize)));
}

// The picture owns the plate as its Qt parent. A plate made when the picture is already visible
// stays hidden until it is shown explicitly.
QWidget* MakeCpwGroundPlate(QWidget* picture) { return new GroundPlate(picture); }

}  // namespace rafton::lines

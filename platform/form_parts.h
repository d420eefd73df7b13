#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

// Small makers for the controls the calculator windows lay out at twips of
// their client area.
namespace rafton::platform {

// Twips of a window's client area as pixels.
QRect TwipsRect(int left, int top, int width, int height);

// A colour number red + 256 green + 65536 blue, held in a float, taken as
// the nearest whole colour.
QColor ColorFromNumber(float number);

// A caption label; a text with markup is shown as rich text.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// A result the calculation writes: plain, right-aligned, selectable.
QLabel* Readout(QWidget* parent, const QString& name, const QRect& rect);
// An input box in the box colour.
QLineEdit* InputBox(QWidget* parent, const QString& name, const QString& toolTip, const QRect& rect);
// The least room a button's caption keeps from the border inside the style's
// frame on either side, pixels, so that its letters never touch it.
inline constexpr int kButtonTextMargin = 2;
// Widens a button, where its caption with that margin needs more room than
// its design width gives it in the font in use, and returns by how many
// pixels it grew (0 where the caption fits). The button keeps its left edge.
int WidenToCaption(QPushButton* button);
// Widens a label, where its one line of text needs more room than it has in
// the font in use, keeping its left edge (Qt::AlignLeft) or its right edge
// (Qt::AlignRight) where it is; returns by how many pixels it grew.
int WidenToText(QLabel* label, Qt::AlignmentFlag keep = Qt::AlignLeft);
// A titled group, kept below the controls placed on the same parent.
QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, const QRect& rect);
// Draws a group as a plain line with its caption standing on the line, over
// the colour of what holds the group, and no panel of its own behind the
// options it holds. For windows whose style sheet draws no group itself.
void CaptionOnBorder(QGroupBox* group);

// How a window's style sheet draws its group frames.
struct GroupFrameStyle {
  QString border{};    // the frame's line colour
  QString back{};      // its fill; empty: none of its own
  QString titleInk{};  // bold titles in this colour; empty: plain titles
  int radius = 5;      // pixels, as are the rest
  int marginTop = 9;
  int titleLeft = 10;
  int titlePadding = 4;
};

// The style sheet of a calculator window's canvas: its background, its group
// frames and their titles, then the window's own rules.
QString CanvasStyleSheet(const QColor& canvas, const GroupFrameStyle& groups, const QString& ownRules);

// A drawing surface that paints itself at any size.
class PaintedPicture : public QWidget {
 public:
  PaintedPicture(const QString& name, QWidget* parent);
  std::function<void(QPainter&, const QRectF&)> paint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace rafton::platform

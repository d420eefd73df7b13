/*
 * Builds the small Qt widgets a form is laid out from and adjusts them afterwards. The factory
 * functions create a child of the given parent, which then owns it, and place it at a pixel
 * rectangle; the widening and styling functions work on a widget that already exists. Order
 * matters: widening measures the current text, font and size, and CaptionOnBorder reads the
 * group's name, font and children, so set those first.
 */
#include "platform/form_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <cmath>

#include "platform/flag_bad_input.h"
#include "platform/twips.h"

namespace rafton::platform {

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Red sits in the lowest byte, then green, then blue: 65280 is 0x00FF00 and gives pure green, 255
// gives pure red. A float holds every whole number up to 2^24 exactly, so no 24-bit colour is lost
// on the way.
QColor ColorFromNumber(float number) {
  const long value = std::lround(static_cast<double>(number));
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int WidenToCaption(QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  // The style's own frame and padding take part of the button, so the text is measured against
  // what is left inside them, not against the full width.
  const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  QString shown = button->text();
  // Drops the mnemonic marks, which take no width: "&Save" is measured as "Save", and "A && B" as
  // "A & B".
  shown.remove(QRegularExpression("&(?!&)"));
  const int grow = button->fontMetrics().horizontalAdvance(shown) + 2 * kButtonTextMargin - room.width();
  if (grow <= 0) return 0;
  button->resize(button->width() + grow, button->height());
  return grow;
}

int WidenToText(QLabel* label, Qt::AlignmentFlag keep) {
  const int grow = label->sizeHint().width() - label->width();
  if (grow <= 0) return 0;
  // Keeping the right edge means moving left by the growth: a label at x 100, 50 wide and needing
  // 62, ends up at x 88 and still ends at 150.
  const int left = keep == Qt::AlignRight ? label->x() - grow : label->x();
  label->setGeometry(left, label->y(), label->width() + grow, label->height());
  return grow;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text, const QRect& rect, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  // The format is chosen once, from this first text; tags in a text set later on a plain label
  // would show literally.
  label->setTextFormat(text.contains('<') ? Qt::RichText : Qt::PlainText);
  label->setAlignment(align);
  label->setGeometry(rect);
  return label;
}

QLabel* Readout(QWidget* parent, const QString& name, const QRect& rect) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setProperty("readout", true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setGeometry(rect);
  return label;
}

QLineEdit* InputBox(QWidget* parent, const QString& name, const QString& toolTip, const QRect& rect) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setToolTip(toolTip);
  box->setGeometry(rect);
  SetBoxBackColor(box, kBoxColor);
  return box;
}

QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, const QRect& rect) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  group->setGeometry(rect);
  // Puts the frame beneath its siblings, so controls that share its parent and were made earlier
  // are not covered.
  group->lower();
  return group;
}

QString CanvasStyleSheet(const QColor& canvas, const GroupFrameStyle& groups, const QString& ownRules) {
  QString sheet = QString("QWidget#canvas { background: rgb(%1, %2, %3); }\n")
                      .arg(canvas.red()).arg(canvas.green()).arg(canvas.blue());
  sheet += "QGroupBox { ";
  if (!groups.back.isEmpty()) sheet += QString("background: %1; ").arg(groups.back);
  sheet += QString("border: 1px solid %1; border-radius: %2px; margin-top: %3px;")
               .arg(groups.border).arg(groups.radius).arg(groups.marginTop);
  if (!groups.titleInk.isEmpty()) sheet += QString(" font-weight: bold; color: %1;").arg(groups.titleInk);
  sheet += " }\n";
  sheet += QString("QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: %1px; "
                   "padding: 0 %2px; }\n")
               .arg(groups.titleLeft).arg(groups.titlePadding);
  // The caller's rules come last because, between equally specific rules, the later one wins.
  return sheet + ownRules;
}

void CaptionOnBorder(QGroupBox* group) {
  // The line runs through the middle of the caption's height.
  const int half = group->fontMetrics().height() / 2;
  // Selecting by name keeps the frame off group boxes nested inside this one.
  const QString id = "QGroupBox#" + group->objectName();
  group->setStyleSheet(QString("%1 { border: 1px solid rgb(160, 160, 160); border-radius: 3px; margin-top: %2px;"
                               " background: transparent; }"
                               "%1::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
                               " padding: 0 3px; }")
                           .arg(id)
                           .arg(half));
  // Reaches only the direct children present now; one added later keeps its own fill setting.
  for (QWidget* child : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->setAutoFillBackground(false);
}

PaintedPicture::PaintedPicture(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

void PaintedPicture::paintEvent(QPaintEvent*) {
  if (!paint) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p, QRectF(rect()));
}

}  // namespace rafton::platform

/*
 * Marks input boxes through the base colour of their palette: a failed check turns one or two
 * boxes yellow and selects their text before the message is reported, and a later text change
 * turns them white again.
 */
#include "platform/flag_bad_input.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>

#include "library/validation.h"

namespace rafton::platform {

namespace {

void MarkBad(QLineEdit* box) {
  SetBoxBackColor(box, kBadInputColor);
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

}  // namespace

void SetBoxBackColor(QLineEdit* box, const QColor& color) {
  // The change is made on a copy of the palette, so the box's other colours stay as they are.
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, color);
  box->setPalette(palette);
}

QColor BoxBackColor(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

void FlagBadInput(QLineEdit* box, const std::string& message, QLineEdit* secondBox) {
  if (box) MarkBad(box);
  if (secondBox) MarkBad(secondBox);
  ReportBadInput(message);
}

void WhitenBoxes(QLineEdit* box, QLineEdit* partner) {
  // A null box is skipped.
  if (box) SetBoxBackColor(box, kBoxColor);
  if (partner) SetBoxBackColor(partner, kBoxColor);
}

void WhitenOnChange(QLineEdit* box, QLineEdit* partner) {
  // The partner may be destroyed before the box; a guarded pointer keeps the
  // handler from touching it then.
  QObject::connect(box, &QLineEdit::textChanged, box,
                   [box, guard = QPointer<QLineEdit>(partner)] { WhitenBoxes(box, guard.data()); });
}

}  // namespace rafton::platform

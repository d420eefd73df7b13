#include "platform/flag_bad_input.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>

#include "library/shared_state.h"
#include "library/validation.h"

namespace rafton::platform {

namespace {

std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }

void MarkBad(QLineEdit* box) {
  SetBoxBackColor(box, kBadInputColor);
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

bool FlagUnlessPassed(const FieldCheck& check, QLineEdit* box, QLineEdit* secondBox = nullptr) {
  if (check) return true;
  FlagBadInput(box, check.message, secondBox);
  return false;
}

}  // namespace

void SetBoxBackColor(QLineEdit* box, const QColor& color) {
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

bool ValidateInput(QLineEdit* box, bool blankAllowed) {
  return FlagUnlessPassed(rafton::ValidateInput(TextOf(box), blankAllowed, rafton::DecimalSep), box);
}

bool CheckRange(QLineEdit* box, double minimum, double maximum, bool zeroAllowed) {
  return FlagUnlessPassed(rafton::CheckRange(TextOf(box), minimum, maximum, zeroAllowed, rafton::DecimalSep), box);
}

bool CheckRatio(QLineEdit* box1, QLineEdit* box2, double minRatio, double maxRatio,
                bool unityAllowed, const std::optional<std::string>& name1,
                const std::optional<std::string>& name2) {
  return FlagUnlessPassed(rafton::CheckRatio(TextOf(box1), TextOf(box2), minRatio, maxRatio, unityAllowed,
                                             rafton::DecimalSep, name1, name2),
                          box1, box2);
}

double BoxValue(const QLineEdit* box) { return rafton::BoxValue(TextOf(box), rafton::DecimalSep); }

void WhitenBoxes(QLineEdit* box, QLineEdit* partner) {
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

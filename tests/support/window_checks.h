#pragma once

// Small checks the window tests of several files make on what a user sees.

#include <QAbstractButton>
#include <QCheckBox>
#include <QString>
#include <QStyleOptionButton>
#include <QWidget>
#include <QtTest>

#include "platform/flex_grid.h"

// Shown within its window (the window itself may be hidden behind another).
inline bool ShownInWindow(const QWidget* w) { return w->isVisibleTo(w->window()); }

// Shown to the user: in its window, and that window up on the screen.
inline bool ShownOnScreen(QWidget* form) {
  return form && form->isVisibleTo(form->window()) && form->window()->isVisible();
}

// A left click in the middle of the control, where a user clicks.
inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

// A click on an option's or a check box's mark, where a user clicks it: the
// control may be wider than its mark and caption, and a click beyond the
// caption does nothing.
inline void ClickMark(QAbstractButton* b, Qt::MouseButton button = Qt::LeftButton) {
  QStyleOptionButton option;
  option.initFrom(b);
  const auto mark = qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
  QTest::mouseClick(b, button, Qt::NoModifier, b->style()->subElementRect(mark, &option, b).center());
}

inline QString Cell(const rafton::platform::FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }

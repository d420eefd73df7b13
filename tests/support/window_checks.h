#pragma once

// Small checks the window tests of several files make on what a user sees.

#include <QString>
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

inline QString Cell(const rafton::platform::FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }

#pragma once

// A window test's reach into the one window it drives: the frame started as
// in every window test, the window opened from the list bar as a user opens
// it, and its boxes, labels and menu actions found by their control names.

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "support/frame_harness.h"

template <class Form>
class WindowHarness : public FrameHarness {
 protected:
  Form* form = nullptr;

  QLineEdit* box(const char* name) const { return form->template findChild<QLineEdit*>(name); }
  QLabel* label(const char* name) const { return form->template findChild<QLabel*>(name); }
  QAction* action(const char* name) const { return form->template findChild<QAction*>(name); }
};

#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>

#include "lines/ui_coax_family_form.h"
#include "support/frame_harness.h"

inline QString Text(const QLabel* label) { return label ? label->text() : QString("<missing>"); }

// The frame on its main menu page and what the coax-family window tests do to
// a window: find its controls, type, press keys as a user does.
class CoaxFamilyHarness : public FrameHarness {
 protected:
  // The window a list-bar item opens, given a moment to settle.
  template <class Form>
  Form* OpenSettled(const QString& key, const QString& formName) {
    Form* form = Open<Form>(key, formName);
    if (form) QTest::qWait(1);
    return form;
  }

  static QLineEdit* box(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(name); }
  static QLabel* label(QWidget* form, const char* name) { return form->findChild<QLabel*>(name); }
  static QAction* action(QWidget* form, const char* name) { return form->findChild<QAction*>(name); }
  static void type(QWidget* form, const char* name, const QString& text) { box(form, name)->setText(text); }
  // A key as the user presses it, into whichever control has the focus.
  static void press(CoaxFamilyForm* form, Qt::Key key) {
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, key);
  }
  int dings() const { return Dings(); }
  static bool bannerShown(CoaxFamilyForm* form) { return form->picWeb->isVisibleTo(form); }
};

#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <string>

#include "library/shared_state.h"
#include "library/ui_seams.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "shell/frm_raftonmain.h"

// The frame started up to its main menu page, with a recorder for boxes,
// sounds and help; a line window is opened from the list bar as a user does.
class PlanarWindowHarness {
 public:
  std::unique_ptr<rafton::UiRecorder> ui;
  std::unique_ptr<frmRaftonmain> frame;

  static void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  void Start() {
    ui = std::make_unique<rafton::UiRecorder>();
    frame = std::make_unique<frmRaftonmain>();
    frame->Load();
    frame->tmrSplash_Timer();
    frame->tmrLoading_Timer();
    frame->resize(1280, 860);
    Flush();
    // The numbers the tests type use the point, whatever the machine's locale.
    rafton::DecimalSep = std::string(1, '.');  // a literal here trips a GCC 12 false -Wrestrict
    ui->Clear();
  }

  void Stop() {
    frame.reset();
    Flush();
    ui.reset();
  }

  template <class Form>
  Form* Open(const char* key, const char* formName) {
    if (!frame->SSListBar1()->ClickItem(key)) return nullptr;
    Flush();
    return qobject_cast<Form*>(frame->FindForm(formName));
  }

  // The frame as the user sees it, saved for a look.
  void Shoot(const QString& name) {
    QCoreApplication::processEvents();
    QDir().mkpath("/tmp/shots-cpw");
    frame->grab().save("/tmp/shots-cpw/" + name + ".png");
  }

  int Dings() const {
    int n = 0;
    for (const std::string& w : ui->waves()) n += w == "ding.wav";
    return n;
  }
};

inline QString Text(const QWidget* form, const char* name) {
  if (auto* label = form->findChild<QLabel*>(name)) return label->text();
  if (auto* box = form->findChild<QLineEdit*>(name)) return box->text();
  return "<no " + QString(name) + ">";
}

inline bool Yellow(const QLineEdit* box) {
  return rafton::platform::BoxBackColor(box) == rafton::platform::kBadInputColor;
}

// Replaces a box's text as typing does (its change handler runs).
inline void Type(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClicks(box, text);
  if (text.isEmpty()) box->clear();
}

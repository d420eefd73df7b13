#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <string>

#include "library/shared_state.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"

// The frame at a fixed size, so that the planar drawings lay out alike on
// every machine, and reading numbers with the point.
class PlanarWindowHarness : public FrameHarness {
 public:
  void Start() {
    FrameHarness::Start(QSize(1280, 860));
    // The numbers the tests type use the point, whatever the machine's locale.
    rafton::DecimalSep = std::string(1, '.');  // a literal here trips a GCC 12 false -Wrestrict
  }

  // The frame as the user sees it, saved for a look when a screenshot folder
  // is set. Pending work runs either way, so that a run goes the same with
  // or without pictures.
  void Shoot(const QString& name) {
    QCoreApplication::processEvents();
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) frame->grab().save(dir + "/" + name + ".png");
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

// The harness and the window under test, with what every planar window test
// does to it.
template <class Form>
class PlanarWindowFixture {
 protected:
  PlanarWindowHarness h;
  Form* w = nullptr;

  QString T(const char* name) const { return Text(w, name); }
  bool BannerShown() const { return !w->picWeb->isHidden(); }
  void CustomEr(const QString& er) {
    w->cbofpDielectric->SetListIndex(0);  // the custom-Er row
    w->txtEr->setText(er);
  }
  void F4() { QTest::keyClick(w->txtWidth, Qt::Key_F4); }
};

#pragma once

// What the window tests share: the frame started up to its main menu page,
// a recorder in place of boxes, sounds, help and links, and windows opened
// from the list bar the way a user opens them.

#include <QLocale>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <algorithm>
#include <memory>
#include <string>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/box_lookup.h"
#include "platform/list_bar.h"
#include "shell/frm_raftonmain.h"

// Runs the event loop's pending work, deferred deletions included, so that a
// window closed a moment ago is really gone.
inline void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The first name of a calculator's box table that names no text box of the
// window, or empty when the window has every box the core may flag.
template <class Box, class Inputs>
QString MissingBox(const QWidget* window, std::span<const rafton::BoxRow<Box, Inputs>> rows) {
  for (const rafton::BoxRow<Box, Inputs>& row : rows)
    if (!rafton::platform::FindBox(window, row.name)) return QString::fromUtf8(row.name);
  return {};
}

class FrameHarness {
 public:
  std::unique_ptr<rafton::UiRecorder> ui;
  std::unique_ptr<frmRaftonmain> frame;

  // A new frame on its main menu page with nothing recorded yet; a valid size
  // is given to the frame before its layout settles.
  void Start(const QSize& size = QSize()) {
    sinceStart_.start();
    // The numbers the tests type use the point: pin the locale the frame's load
    // reads its decimal separator from, whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui = std::make_unique<rafton::UiRecorder>();
    frame = std::make_unique<frmRaftonmain>();
    ReachMainMenu(size);
    ui->Clear();
  }

  // Whether a window opened since Start() shows its banner before the frame's
  // timer could have brought it. Opening may itself outlast the timer's wait
  // (a sanitised build on a loaded machine), and then the banner is rightly up.
  bool BannerUpTooSoon(bool bannerShown) const { return bannerShown && !BannerWaitOver(); }
  bool BannerWaitOver() const { return sinceStart_.elapsed() >= static_cast<qint64>(rafton::WebBannerDelay); }

  // The frame's start-up as a user sees it: splash, loading, main menu.
  void ReachMainMenu(const QSize& size = QSize()) {
    frame->Load();
    frame->tmrSplash_Timer();
    frame->tmrLoading_Timer();
    if (size.isValid()) frame->resize(size);
    Flush();
  }

  // The frame started again, the way a user whose desktop uses `locale`
  // starts Rafton: its load reads the decimal separator from Qt's default
  // locale. Start() pins the test locale again.
  void RestartIn(const QLocale& locale) {
    Stop();
    QLocale::setDefault(locale);
    ui = std::make_unique<rafton::UiRecorder>();
    frame = std::make_unique<frmRaftonmain>();
    ReachMainMenu();
  }

  // The frame goes first: its windows may still play or show something as
  // they close, and the recorder must be there to take it.
  void Stop() {
    frame.reset();
    Flush();
    ui.reset();
  }

  // The window a list-bar item opens, or null when the bar has no such item
  // or the window did not come up.
  template <class Form>
  Form* Open(const QString& key, const QString& formName) {
    if (!frame->SSListBar1()->ClickItem(key)) return nullptr;
    Flush();
    return dynamic_cast<Form*>(frame->FindForm(formName));
  }

  int Dings() const { return static_cast<int>(std::count(ui->waves().begin(), ui->waves().end(), "ding.wav")); }

 private:
  QElapsedTimer sinceStart_;
};

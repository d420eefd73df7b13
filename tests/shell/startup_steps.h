#pragma once

// The frame's start-up as the user waits for it, and the floor it is held
// against, for the benchmarks (startup_bench, limits_bench). Each measured
// step is a function of its own whose name holds "UserWaits", so that
// callgrind can count those steps alone:
//   valgrind --tool=callgrind --toggle-collect='*UserWaits*' bin/startup_bench frame
// The user waits twice: from the start until the splash is painted, and from
// the end of the splash's fixed wait until the main menu page is painted.
// Work done during that fixed wait is not waited for, and not counted.
// The frame's two 2 s start-up timers are held as soon as they start and
// driven here instead: left running, they fire inside the counted steps
// whenever a slow run (valgrind) takes 2 s to get there, and each run would
// count different work.

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <memory>

#include "platform/twips.h"
#include "shell/frm_raftonmain.h"

namespace startup_steps {

// Lets every pending event run, paints included, until nothing is left.
inline void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// The frame's outer size as its load sets it.
inline QSize DefaultFrameSize() {
  const float heightTwips = 7.6f * 1440.0f * 0.95f;
  const float widthTwips = 1.4f * heightTwips;
  return {rafton::platform::TwipsToPixels(widthTwips), rafton::platform::TwipsToPixels(heightTwips)};
}

inline double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// Stops one of the frame's start-up timers; the step it would run is driven
// by the steps below.
inline void HoldTimer(const frmRaftonmain& frame, const char* name) {
  if (auto* timer = frame.findChild<QTimer*>(name)) timer->stop();
}

// Start to the painted splash.
__attribute__((noinline)) inline double UserWaitsForSplash(std::unique_ptr<frmRaftonmain>& frame) {
  QElapsedTimer timer;
  timer.start();
  frame = std::make_unique<frmRaftonmain>();
  frame->Load();
  HoldTimer(*frame, "tmrSplash");
  Settle();
  return Ms(timer);
}

// The splash's fixed wait, its timers driven directly: what runs here runs
// while the splash stands.
__attribute__((noinline)) inline void SplashWait(frmRaftonmain& frame) {
  frame.tmrSplash_Timer();
  HoldTimer(frame, "tmrLoading");
  Settle();
}

// The end of the wait to the painted main menu page.
__attribute__((noinline)) inline double UserWaitsForMainMenu(frmRaftonmain& frame) {
  QElapsedTimer timer;
  timer.start();
  frame.tmrLoading_Timer();
  Settle();
  frame.repaint();
  return Ms(timer);
}

// Both waits of one start-up, in milliseconds.
inline double RunFrame() {
  std::unique_ptr<frmRaftonmain> frame;
  double ms = UserWaitsForSplash(frame);
  SplashWait(*frame);
  ms += UserWaitsForMainMenu(*frame);
  frame.reset();
  Settle();
  return ms;
}

// The floor any frame pays: a main window of the frame's size with a menu
// bar, a status text and an empty multiple-document area, shown and painted.
// Its texts load the font list as the frame's do.
__attribute__((noinline)) inline double UserWaitsForFloor() {
  QElapsedTimer timer;
  timer.start();
  auto frame = std::make_unique<QMainWindow>();
  frame->setWindowTitle("Rafton");
  for (const char* menu : {"&File", "&Options", "&Help"}) frame->menuBar()->addMenu(menu);
  frame->statusBar()->showMessage("Ready");
  frame->setCentralWidget(new QMdiArea(frame.get()));
  frame->resize(DefaultFrameSize());
  frame->show();
  Settle();
  frame->repaint();
  const double ms = Ms(timer);
  frame.reset();
  Settle();
  return ms;
}

// A bare main window with an empty multiple-document area and no text: it
// never loads the font list, so it is no fair floor; kept for comparison.
__attribute__((noinline)) inline double UserWaitsForEmpty() {
  QElapsedTimer timer;
  timer.start();
  auto frame = std::make_unique<QMainWindow>();
  frame->setCentralWidget(new QMdiArea(frame.get()));
  frame->resize(DefaultFrameSize());
  frame->show();
  Settle();
  frame->repaint();
  const double ms = Ms(timer);
  frame.reset();
  Settle();
  return ms;
}

}  // namespace startup_steps

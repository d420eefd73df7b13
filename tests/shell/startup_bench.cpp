// Start-up benchmark of the frame (not run by ctest):
//   make startup_bench && QT_QPA_PLATFORM=offscreen bin/startup_bench [frame|empty|return] [repeats]
// "frame" starts the program up to its main menu page and paints it, driving
// the two start-up timers directly so the splash's fixed waits are left out;
// "empty" shows and paints a bare QMainWindow with a QMdiArea of the same
// size, the floor any frame pays; "return" opens the microstrip window from
// the list bar and measures F8 back to the main menu page with its repaint.
// Each mode prints its wall time. Instruction counts, which repeat exactly,
// come from running one mode under callgrind, which then counts only the
// measured steps:
//   valgrind --tool=callgrind --toggle-collect='*RunFrame*' bin/startup_bench frame
// Every mode runs in a fresh process, so each pays Qt's own first-use costs
// (fonts, style) the same way.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QTextStream>
#include <memory>

#include "library/seams.h"
#include "platform/list_bar.h"
#include "platform/twips.h"
#include "shell/app_start.h"
#include "shell/frm_raftonmain.h"

namespace {

// Lets every pending event run, paints included, until nothing is left.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// The frame's outer size as its load sets it.
QSize DefaultFrameSize() {
  const float heightTwips = 7.6f * 1440.0f * 0.95f;
  const float widthTwips = 1.4f * heightTwips;
  return {rafton::platform::TwipsToPixels(widthTwips), rafton::platform::TwipsToPixels(heightTwips)};
}

__attribute__((noinline)) double RunFrame() {
  QElapsedTimer timer;
  timer.start();
  auto frame = std::make_unique<frmRaftonmain>();
  frame->Load();
  frame->tmrSplash_Timer();
  frame->tmrLoading_Timer();
  Settle();
  frame->repaint();
  const double ms = timer.nsecsElapsed() / 1e6;
  frame.reset();
  Settle();
  return ms;
}

__attribute__((noinline)) double RunEmpty() {
  QElapsedTimer timer;
  timer.start();
  auto frame = std::make_unique<QMainWindow>();
  frame->setCentralWidget(new QMdiArea(frame.get()));
  frame->resize(DefaultFrameSize());
  frame->show();
  Settle();
  frame->repaint();
  const double ms = timer.nsecsElapsed() / 1e6;
  frame.reset();
  Settle();
  return ms;
}

// F8 on the calculator until the main menu page is painted again; a function
// of its own so that callgrind can count it alone (--toggle-collect=*PressF8*).
__attribute__((noinline)) double PressF8(frmRaftonmain& frame, QWidget* calc) {
  QElapsedTimer timer;
  timer.start();
  if (calc) {
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(calc, &f8);
  }
  Settle();
  frame.repaint();
  return timer.nsecsElapsed() / 1e6;
}

double RunReturn() {
  auto frame = std::make_unique<frmRaftonmain>();
  frame->Load();
  frame->tmrSplash_Timer();
  frame->tmrLoading_Timer();
  Settle();
  double ms = -1;
  if (frame->SSListBar1()->ClickItem("Passive-Microstrip")) {
    Settle();
    ms = PressF8(*frame, frame->FindForm("frmMicrostrip"));
  }
  frame.reset();
  Settle();
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  rafton::shell::StartProgram();
  // Boxes and sounds are recorded, not shown or played: the measure is the
  // frame's own work.
  rafton::UiRecorder recorder;
  const QString mode = argc > 1 ? QString(argv[1]) : QString("frame");
  const int repeats = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 1;
  QTextStream out(stdout);
  for (int i = 0; i < repeats; ++i) {
    double ms = 0;
    if (mode == "empty")
      ms = RunEmpty();
    else if (mode == "return")
      ms = RunReturn();
    else
      ms = RunFrame();
    out << mode << " run " << (i + 1) << ": " << QString::number(ms, 'f', 2) << " ms\n";
  }
  return 0;
}

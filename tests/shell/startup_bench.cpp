// Start-up benchmark of the frame (not run by ctest):
//   make startup_bench && QT_QPA_PLATFORM=offscreen bin/startup_bench [frame|floor|empty|return] [repeats]
// "frame" starts the program up to its main menu page and paints it, driving
// the two start-up timers directly: it counts what the user waits for, the
// way to the painted splash and the way from the end of the splash's fixed
// wait to the painted main menu page, and leaves out the wait itself
// (tests/shell/startup_steps.h). "floor" shows and paints a main window of
// the same size with a menu bar, a status text and an empty document area,
// the floor any frame with text pays; "empty" is that window without menu
// bar and text, which never loads the font list. "return" opens the
// microstrip window from the list bar and measures F8 back to the main menu
// page with its repaint. Each mode prints its wall time. Instruction counts,
// which repeat exactly, come from running one mode under callgrind, which
// then counts only the measured steps:
//   valgrind --tool=callgrind --toggle-collect='*UserWaits*' bin/startup_bench frame
//   valgrind --tool=callgrind --toggle-collect='*PressF8*' bin/startup_bench return
// Every mode runs in a fresh process, so each pays Qt's own first-use costs
// (fonts, style) the same way.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <memory>

#include "library/seams.h"
#include "platform/list_bar.h"
#include "shell/app_start.h"
#include "shell/frm_raftonmain.h"
#include "shell/startup_steps.h"

namespace {

using startup_steps::Settle;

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
  std::unique_ptr<frmRaftonmain> frame;
  startup_steps::UserWaitsForSplash(frame);
  startup_steps::SplashWait(*frame);
  startup_steps::UserWaitsForMainMenu(*frame);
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
      ms = startup_steps::UserWaitsForEmpty();
    else if (mode == "floor")
      ms = startup_steps::UserWaitsForFloor();
    else if (mode == "return")
      ms = RunReturn();
    else
      ms = startup_steps::RunFrame();
    out << mode << " run " << (i + 1) << ": " << QString::number(ms, 'f', 2) << " ms\n";
  }
  return 0;
}

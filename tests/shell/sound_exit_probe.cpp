// A program that ends during a sound, run by tst_sound_exit: it starts as
// Rafton does, plays the wave files it is given one after another and ends at
// once, while the last is still loading (with none, it ends as it would
// without a sound, for the time that takes):
//   sound_exit_probe return|exit|close [FILE...]
// "return" leaves main straight away, "exit" ends the event loop as the Exit
// items do, "close" closes the frame as a user does.
#include <QApplication>
#include <QTimer>
#include <string_view>

#include "library/seams.h"
#include "shell/app_start.h"
#include "shell/frm_raftonmain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  const std::string_view mode = argv[1];
  rafton::shell::StartProgram();
  frmRaftonmain frame;
  frame.show();
  for (int i = 2; i < argc; ++i) rafton::PlayWaveFile(argv[i]);
  if (mode == "return") return 0;
  if (mode == "exit")
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
  else if (mode == "close")
    QTimer::singleShot(0, &frame, [&frame] { frame.close(); });
  else
    return 2;
  return app.exec();
}

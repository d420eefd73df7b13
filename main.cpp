/*
 * Sets up Qt and the program, loads the main frame and runs the event loop.
 */
#include <QApplication>

#include "shell/app_start.h"
#include "shell/frm_raftonmain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Rafton");
  rafton::shell::StartProgram();
  frmRaftonmain frame;
  frame.Load();
  return app.exec();
}

/*
 * Prepares the program's services at start-up: fonts, the Qt backends for user interface, file and
 * colour dialogs, and then the shared state.
 */
#include <QCoreApplication>
#include <QLocale>

#include "library/shared_state.h"
#include "platform/color_dialog.h"
#include "platform/open_file_dialog.h"
#include "platform/program_fonts.h"
#include "platform/ui_backends.h"
#include "shell/app_start.h"

namespace rafton::shell {

std::string LocaleDecimalSep() { return QString(QLocale().decimalPoint()).toStdString(); }

void StartProgram() {
  platform::UseProgramFonts();
  platform::InstallQtUiBackends();
  platform::InstallQtOpenFileBackend();
  platform::InstallQtColorBackend();
  // The application object must already exist, since Qt works out the program's folder from it.
  InitSharedState(QCoreApplication::applicationDirPath().toStdString(), LocaleDecimalSep());
}

}  // namespace rafton::shell

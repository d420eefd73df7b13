#pragma once

#include <QMessageBox>
#include <memory>

#include "library/seams.h"

// Installs the Qt message box, the Qt Multimedia wave player, the desktop
// opener and the clipboard behind the library's MsgBox, PlayWave, ShellOpen
// and ClipboardSetText. Call once, after the QApplication exists.
namespace rafton::platform {

void InstallQtUiBackends();

// The message box the Qt backend shows for a request, not yet shown. It is
// never narrower than its title needs in the window's title bar (the title
// font's width of the title and room for the bar's picture and buttons), so
// a short message does not cut its title.
std::unique_ptr<QMessageBox> MakeQtMessageBox(const MsgBoxRequest& request, QWidget* parent = nullptr);

}  // namespace rafton::platform

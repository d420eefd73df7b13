#pragma once

// Installs the Qt message box, the Qt Multimedia wave player, the desktop
// opener and the clipboard behind the library's MsgBox, PlayWave, ShellOpen
// and ClipboardSetText. Call once, after the QApplication exists.
namespace rafton::platform {

void InstallQtUiBackends();

}  // namespace rafton::platform

#pragma once

// Installs the Qt message box, the Qt Multimedia wave player and the desktop
// opener behind the library's MsgBox, PlayWave and ShellOpen. Call once, after
// the QApplication exists.
namespace rafton::platform {

void InstallQtUiBackends();

}  // namespace rafton::platform

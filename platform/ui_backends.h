#pragma once

// Installs the Qt message box and the Qt Multimedia wave player behind the
// library's MsgBox and PlayWave. Call once, after the QApplication exists.
namespace rafton::platform {

void InstallQtUiBackends();

}  // namespace rafton::platform

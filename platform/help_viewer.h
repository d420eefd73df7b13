#pragma once

// The program's help: a window of its own that shows the help page of a
// window's context id from the help folder next to the program.
namespace rafton::platform {

// The Qt backend behind rafton::ShowHelp.
int ShowHelpWithQt(const char* helpFile, int contextId);

}  // namespace rafton::platform

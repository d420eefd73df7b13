#pragma once

#include <string>

// The desktop's "open" behind the library's ShellOpen.
namespace rafton::platform {

// Asks the desktop to open a web address (QDesktopServices) and answers in
// shell result codes: 42 when the desktop took the request, 31 when it has no
// program for it, 2 for a text that is not a valid http or https address.
int OpenWithDesktop(const std::string& target);

}  // namespace rafton::platform

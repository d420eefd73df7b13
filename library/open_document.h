#pragma once

#include <string>

// Opening the maker's web pages from the banners and the information pages.
namespace rafton {

// An address the program lets the desktop open: "http://" or "https://"
// (either case) followed by a host, and no blanks or control characters.
bool IsWebAddress(const std::string& target);

// Hands a web address to the desktop's "open" (ShellOpen), keeps the result
// code in ShellResult and returns true when the request was accepted (a code
// above 32). A refusal is explained in a "Browser Unavailable" box: code 31
// names the target as having no program associated with it, any other code is
// shown in digits. Anything but a web address (a file address, a bare path,
// "javascript:", an empty text) never reaches the desktop: it is refused as
// having no association, with code 31. The owner window and the show command
// of the original shell call have no counterpart on the Linux desktop; the
// box is owned by the active window.
bool OpenDocument(const std::string& target);

}  // namespace rafton

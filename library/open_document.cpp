/*
 * Screens a target as a web address, hands it to the desktop only if it passes, and turns the
 * outcome into a shared result code, a return value and, on refusal, a message box. A target that
 * fails the screening takes code 31 without a desktop call, so both kinds of refusal share one
 * reporting path.
 */
#include "library/open_document.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "library/shared_state.h"
#include "library/seams.h"

namespace rafton {

namespace {

constexpr int kNoAssociation = 31;
constexpr const char* kBrowserTitle = "Browser Unavailable";

// Only text is lowered, so prefix must be given in lower case: a capital in it would never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& target) {
  for (const char c : target) {
    const auto u = static_cast<unsigned char>(c);
    // Compared as unsigned, since bytes from 0x80 up could otherwise be negative and be refused as
    // control characters.
    if (u <= 0x20 || u == 0x7F) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(target, "http://")) {
    rest = std::string_view(target).substr(7);
  } else if (StartsWithNoCase(target, "https://")) {
    rest = std::string_view(target).substr(8);
  } else {
    return false;
  }
  // A host must follow: "http:///etc/passwd" has none.
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool OpenDocument(const std::string& target) {
  // Only web pages are opened: a file or script address handed to the
  // desktop's "open" would run whatever program the desktop associates with
  // it.
  const int code = IsWebAddress(target) ? ShellOpen(target) : kNoAssociation;
  // Stored on refusals too, before a box opens, so no earlier call's code lingers.
  ShellResult = static_cast<std::int16_t>(code);
  if (code > 32) return true;
  if (code == kNoAssociation) {
    MsgBox(std::string(kAppTitle) + " no file association for " + target + " found on your system.",
           MsgButtons::OK, MsgIcon::Exclamation, kBrowserTitle);
  } else {
    MsgBox(std::string(kAppTitle) + " encountered problem with your browser.(Error" +
               std::to_string(code) + ")",
           MsgButtons::OK, MsgIcon::Exclamation, kBrowserTitle);
  }
  return false;
}

}  // namespace rafton

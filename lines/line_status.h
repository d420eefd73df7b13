#pragma once

#include <string>

// What a line calculation puts on its status bar: a text with a status light
// of the frame's image list ("grn", "yel", "red"), and whether "ding.wav"
// sounds when it is shown.
namespace rafton::lines {

inline constexpr const char* kLightGreen = "grn";
inline constexpr const char* kLightYellow = "yel";
inline constexpr const char* kLightRed = "red";

inline constexpr const char* kStatusNormal = "Normal";
// A result that cannot be computed at the inputs given (an overflow at an
// extreme but accepted input) is shown blank, never as a stale or infinite
// number, and the status says so.
inline constexpr const char* kStatusResultOutOfRange =
    "Result out of range: values that cannot be computed are left blank";

struct StatusNote {
  std::string text;
  std::string light;
  bool ding = true;
  // false for a caution that must not hide a red warning shown before it
  bool hidesRed = true;
};

}  // namespace rafton::lines

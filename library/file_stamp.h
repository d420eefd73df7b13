#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

namespace rafton {

// What tells a file apart from a later state of itself: its size and the
// time it was last written.
struct FileStamp {
  std::uintmax_t Bytes = 0;
  std::filesystem::file_time_type Written{};
  bool operator==(const FileStamp&) const = default;
};

// The stamp of a file of this size last written at this time (as the system
// gives it, since the epoch), on the clock std::filesystem keeps file times
// in: a stamp taken from an open file and one taken by name agree.
FileStamp StampOf(std::uintmax_t bytes, const std::timespec& written);

// The stamp of a regular file at path (symbolic links followed); nothing for
// anything else, a path that does not exist included.
std::optional<FileStamp> StampOfRegularFile(const std::filesystem::path& path);

}  // namespace rafton

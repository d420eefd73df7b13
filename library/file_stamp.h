#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace rafton {

// What tells a file apart from a later state of itself, as far as the
// system keeps it: which file it is (its device and inode, so that a file
// saved as a new one under the same name is another), its size and the time
// it was last written, to the nanosecond the file system keeps. A rewrite in
// place at the same size within one tick of the file system's clock after
// the file's previous write leaves all of them as they were.
struct FileStamp {
  std::uintmax_t Bytes = 0;
  std::filesystem::file_time_type Written{};
  std::uintmax_t Device = 0;
  std::uintmax_t Inode = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a status describes, its time on the clock
// std::filesystem keeps file times in: a stamp taken from an open file and
// one taken by name agree.
FileStamp StampOf(const struct stat& st);

// The stamp of a regular file at path (symbolic links followed); nothing for
// anything else, a path that does not exist included.
std::optional<FileStamp> StampOfRegularFile(const std::filesystem::path& path);

}  // namespace rafton

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace rafton {

// What tells a file apart from a later state of itself: its size and the
// time it was last written.
struct FileStamp {
  std::uintmax_t Bytes = 0;
  std::filesystem::file_time_type Written{};
  bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file at path (symbolic links followed); nothing for
// anything else, a path that does not exist included.
inline std::optional<FileStamp> StampOfRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::status(path, ec))) return std::nullopt;
  FileStamp stamp;
  stamp.Bytes = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  stamp.Written = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return stamp;
}

}  // namespace rafton

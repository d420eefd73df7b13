#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "library/file_stamp.h"

namespace rafton {

// A file opened once for reading, and judged by what was opened rather than
// by what its name leads to later: a check by name followed by an open by
// name can be fooled by a path swapped in between (for a named pipe, the
// open would then wait for a writer that never comes).
class ReadOnlyFile {
 public:
  enum class Open { Opened, Missing, Folder, NotRegular, Unreadable };

  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens path without waiting for anything (a pipe without a writer, a
  // device), then keeps it only when it is a regular file. Missing: the path
  // or a folder on it does not exist; Folder: it is a folder; NotRegular: a
  // pipe, a device or a socket; Unreadable: any other failure.
  Open OpenRegular(const std::filesystem::path& path);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // The size and time of the opened file, as it was opened.
  const FileStamp& Stamp() const { return stamp_; }

  // Reads up to bytes into to, from where the last Read ended (Read) or from
  // offset (ReadAt); fewer only at the end of the file. Nothing when the
  // read fails.
  std::optional<std::size_t> Read(char* to, std::size_t bytes);
  std::optional<std::size_t> ReadAt(std::uintmax_t offset, char* to, std::size_t bytes);

 private:
  int fd_ = -1;
  std::uintmax_t next_ = 0;  // where Read goes on
  FileStamp stamp_;
};

}  // namespace rafton

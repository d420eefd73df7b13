#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

  // The stamp of the opened file, as it was opened.
  const FileStamp& Stamp() const { return stamp_; }

  // Reads up to bytes into to, from where the last Read ended (Read) or from
  // offset (ReadAt); fewer at the end of the file, and never past the
  // stamped size and the one byte more that tells a file grown since it was
  // opened. Nothing when the read fails, a read that would have to wait
  // included (a file of the system's that gives its bytes only as they come).
  std::optional<std::size_t> Read(char* to, std::size_t bytes);
  std::optional<std::size_t> ReadAt(std::uintmax_t offset, char* to, std::size_t bytes);

  // Whether the open file is still the one stamped: no read found more than
  // its stamped size, and its stamp now is the one it had when it was
  // opened. Checked after reading, it tells whether what was read is the
  // file as stamped, as far as a stamp can tell (see FileStamp).
  bool Unchanged() const;
  // Whether the file's stamp now is the one it had when it was opened,
  // whatever its reads found. After a read that found more or fewer bytes
  // than the stamped size, it tells a file whose stated size is not its
  // content (some of the system's state 0 or 4096 bytes) from one that grew
  // or shrank, which a write stamps anew.
  bool StampUnchanged() const;

 private:
  int fd_ = -1;
  std::uintmax_t next_ = 0;  // where Read goes on
  bool readBeyondStamp_ = false;
  FileStamp stamp_;
};

// Test seam: while alive, every read of an open file first calls run with
// the offset it reads from, so that a test can change a file in the middle
// of a read, where a writer's change lands only by chance. The previous one
// is back when it ends.
class FileReadSeam {
 public:
  explicit FileReadSeam(std::function<void(std::uintmax_t offset)> run);
  ~FileReadSeam();
  FileReadSeam(const FileReadSeam&) = delete;
  FileReadSeam& operator=(const FileReadSeam&) = delete;

 private:
  std::function<void(std::uintmax_t)> previous_;
};

}  // namespace rafton

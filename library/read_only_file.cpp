#include "library/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace rafton {

namespace {

std::function<void(std::uintmax_t)>& ReadSeam() {
  static std::function<void(std::uintmax_t)> seam;
  return seam;
}

// What a path that is not a regular file is, from its mode.
ReadOnlyFile::Open NotRegularKind(mode_t mode) {
  return S_ISDIR(mode) ? ReadOnlyFile::Open::Folder : ReadOnlyFile::Open::NotRegular;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() { Close(); }

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      next_(other.next_),
      readBeyondStamp_(other.readBeyondStamp_),
      stamp_(other.stamp_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    next_ = other.next_;
    readBeyondStamp_ = other.readBeyondStamp_;
    stamp_ = other.stamp_;
  }
  return *this;
}

void ReadOnlyFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  next_ = 0;
  readBeyondStamp_ = false;
  stamp_ = FileStamp();
}

ReadOnlyFile::Open ReadOnlyFile::OpenRegular(const std::filesystem::path& path) {
  Close();
  // What the path shows now spares opening a device at all (an open can
  // start a device's work); it decides nothing else, since the path may
  // lead elsewhere by the time it is opened.
  struct stat seen {};
  if (::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) return NotRegularKind(seen.st_mode);
  // Non-blocking, so that opening a pipe returns at once, and never taking
  // a terminal as the process's own; what was opened is then known from the
  // descriptor itself.
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Open::Missing : Open::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return Open::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return NotRegularKind(st.st_mode);
  }
  // The descriptor stays non-blocking: a regular file's reads never wait
  // for a writer, but a file of the system's that looks like one may (one
  // that gives its messages only as they come); its read then fails at once
  // instead of holding the program.
  fd_ = fd;
  stamp_ = StampOf(st);
  return Open::Opened;
}

std::optional<std::size_t> ReadOnlyFile::Read(char* to, std::size_t bytes) {
  const std::optional<std::size_t> got = ReadAt(next_, to, bytes);
  if (got) next_ += *got;
  return got;
}

std::optional<std::size_t> ReadOnlyFile::ReadAt(std::uintmax_t offset, char* to, std::size_t bytes) {
  if (fd_ < 0) return std::nullopt;
  // A file that grows faster than it is read would otherwise be read for
  // as long as its writer goes on; one byte past the stamp tells it grew.
  const std::uintmax_t limit = stamp_.Bytes + 1;
  if (offset >= limit) return 0;
  bytes = static_cast<std::size_t>(std::min<std::uintmax_t>(bytes, limit - offset));
  if (const auto& seam = ReadSeam()) seam(offset);
  std::size_t got = 0;
  while (got < bytes) {
    const ssize_t n = ::pread(fd_, to + got, bytes - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (offset + got > stamp_.Bytes) readBeyondStamp_ = true;
  return got;
}

bool ReadOnlyFile::Unchanged() const { return !readBeyondStamp_ && StampUnchanged(); }

bool ReadOnlyFile::StampUnchanged() const {
  if (fd_ < 0) return false;
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && StampOf(st) == stamp_;
}

FileReadSeam::FileReadSeam(std::function<void(std::uintmax_t offset)> run)
    : previous_(std::exchange(ReadSeam(), std::move(run))) {}

FileReadSeam::~FileReadSeam() { ReadSeam() = std::move(previous_); }

}  // namespace rafton

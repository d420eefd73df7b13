#include "library/file_stamp.h"

#include <sys/stat.h>

#include <chrono>

namespace rafton {

FileStamp StampOf(std::uintmax_t bytes, const std::timespec& written) {
  using namespace std::chrono;
  FileStamp stamp;
  stamp.Bytes = bytes;
  const sys_time<nanoseconds> sys{seconds{written.tv_sec} + nanoseconds{written.tv_nsec}};
  stamp.Written = time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(sys));
  return stamp;
}

std::optional<FileStamp> StampOfRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StampOf(static_cast<std::uintmax_t>(st.st_size), st.st_mtim);
}

}  // namespace rafton

/*
 * Turns a file's stat record into a stamp of its size, write time and identity.
 */
#include "library/file_stamp.h"

#include <chrono>

namespace rafton {

FileStamp StampOf(const struct stat& st) {
  using namespace std::chrono;
  FileStamp stamp;
  stamp.Bytes = static_cast<std::uintmax_t>(st.st_size);
  const sys_time<nanoseconds> sys{seconds{st.st_mtim.tv_sec} + nanoseconds{st.st_mtim.tv_nsec}};
  // The file clock may count from another epoch than st_mtim, so the time is converted before the
  // cast to its tick.
  stamp.Written = time_point_cast<std::filesystem::file_time_type::duration>(file_clock::from_sys(sys));
  stamp.Device = static_cast<std::uintmax_t>(st.st_dev);
  stamp.Inode = static_cast<std::uintmax_t>(st.st_ino);
  return stamp;
}

std::optional<FileStamp> StampOfRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file gives its target's stamp.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StampOf(st);
}

}  // namespace rafton

#pragma once

// The ways a file can change while a reader reads it, for tests that show a
// reader refusing such a file rather than loading a mixture of the two.

#include <chrono>
#include <filesystem>

enum class FileChange { Grow, Rewrite, CutShort };

struct FileChangeCase {
  const char* what;
  FileChange change;
};

inline constexpr FileChangeCase kFileChanges[] = {
    {"growing faster than it is read", FileChange::Grow},
    {"rewritten at its size", FileChange::Rewrite},
    {"cut short", FileChange::CutShort},
};

// Sets a file's write time back a day, so that a rewrite shows in its time
// whatever the resolution of the file system's clock.
inline void SetWriteTimeBackADay(const std::filesystem::path& file) {
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(24));
}

#pragma once

// The ways a file can change while a reader reads it, for tests that show a
// reader refusing such a file rather than loading a mixture of the two.

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>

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

// What a test does to the file for the change, one step each. A switch with
// no default over every kind: a new kind without its step does not compile
// (the warning is an error here whatever the build's flags), and a value
// outside the kinds fails the test rather than running as another kind.
struct FileChangeSteps {
  std::function<void()> grow;
  std::function<void()> rewrite;
  std::function<void()> cutShort;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
inline void ApplyFileChange(FileChange change, const FileChangeSteps& steps) {
  switch (change) {
    case FileChange::Grow: steps.grow(); return;
    case FileChange::Rewrite: steps.rewrite(); return;
    case FileChange::CutShort: steps.cutShort(); return;
  }
  throw std::logic_error("a file change of no known kind");
}
#pragma GCC diagnostic pop

// Sets a file's write time back a day, so that a rewrite shows in its time
// whatever the resolution of the file system's clock.
inline void SetWriteTimeBackADay(const std::filesystem::path& file) {
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(24));
}

#pragma once

// A path that keeps turning between a regular file and a named pipe, for
// showing that a reader judges the file it opened rather than what the path
// led to a moment before: a reader that checks by name and then opens by
// name sooner or later opens the pipe, and then waits for a writer.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

class PathSwappedForPipe {
 public:
  PathSwappedForPipe(const std::filesystem::path& folder, const std::string& name, std::string_view contents)
      : target_(folder / name), regular_(folder / (name + ".regular")), pipe_(folder / (name + ".pipe")) {
    {
      std::ofstream out(regular_, std::ios::binary | std::ios::trunc);
      out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }
    ::mkfifo(pipe_.c_str(), 0600);
    ::link(regular_.c_str(), target_.c_str());
    swapper_ = std::thread([this] {
      const std::filesystem::path next = target_.string() + ".next";
      // The path always exists: each state replaces the other at once. (A
      // rename onto a link of the same file would do nothing.)
      for (unsigned i = 1; !stop_; ++i) {
        ::unlink(next.c_str());
        ::link((i % 2 ? pipe_ : regular_).c_str(), next.c_str());
        ::rename(next.c_str(), target_.c_str());
      }
    });
  }
  ~PathSwappedForPipe() {
    stop_ = true;
    swapper_.join();
  }
  PathSwappedForPipe(const PathSwappedForPipe&) = delete;
  PathSwappedForPipe& operator=(const PathSwappedForPipe&) = delete;

  const std::filesystem::path& Target() const { return target_; }
  // The regular file's own name, which keeps its stamp.
  const std::filesystem::path& Regular() const { return regular_; }

  // Runs attempt count times on a thread of its own; false when an attempt
  // stood still for a second or more, and for fifty times as long as the
  // slowest before it took, so that a slow machine's pauses are not taken
  // for it (it was waiting on the pipe, and is let go by a writer that opens
  // and closes it; that wait never ends by itself).
  bool NoAttemptWaits(const std::function<void()>& attempt, int count) {
    std::atomic<int> done{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      for (int i = 0; i < count; ++i) {
        attempt();
        ++done;
      }
      finished = true;
    });
    bool waited = false;
    int seen = -1;
    auto since = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration slowest{};
    while (!finished) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const auto now = std::chrono::steady_clock::now();
      if (done != seen) {
        seen = done;
        slowest = std::max(slowest, now - since);
        since = now;
      } else if (waited || now - since > std::max<std::chrono::steady_clock::duration>(std::chrono::seconds(1), 50 * slowest)) {
        // Once one has waited the verdict stands, and the rest are let go
        // without a pause.
        waited = true;
        const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        since = now;
      }
    }
    worker.join();
    return !waited;
  }

 private:
  std::filesystem::path target_;
  std::filesystem::path regular_;
  std::filesystem::path pipe_;
  std::atomic<bool> stop_{false};
  std::thread swapper_;
};

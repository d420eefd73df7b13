#include "library/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rafton {
namespace {

std::size_t CpusAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  return static_cast<std::size_t>(CPU_COUNT(&set));
}

// Waits until done() holds, for a while at most (a helper that never comes
// fails the test instead of hanging it).
template <class Done>
bool WaitFor(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// The threads the parts of one call ran on.
class ThreadsSeen {
 public:
  void Saw() {
    std::lock_guard<std::mutex> lock(mutex_);
    ids_.insert(std::this_thread::get_id());
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ids_.size();
  }

 private:
  std::mutex mutex_;
  std::set<std::thread::id> ids_;
};

TEST(Parallel, EveryPartRunsOnceWithAnyNumberOfWorkers) {
  for (std::size_t workers : {0u, 1u, 3u, 40u}) {
    SetParallelWorkers(workers);
    EXPECT_EQ(ParallelWorkers(), workers > 0 ? workers : CpusAllowed());
    for (std::size_t count : {0u, 1u, 2u, 7u, 1000u}) {
      std::vector<std::atomic<int>> runs(count);
      ForEachInParallel(count, [&](std::size_t i) { ++runs[i]; });
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << "part " << i << " of " << count << ", " << workers << " workers";
    }
  }
  SetParallelWorkers(0);
}

TEST(Parallel, TheLowestFailureIsThrownAfterEveryPartRan) {
  // Two workers: while one waits in part 9, the other runs every other
  // part, so parts 40 and 63 fail before part 9 does, and the failure of
  // part 40 has been caught before part 63 starts.
  SetParallelWorkers(2);
  std::atomic<int> ran{0};
  std::atomic<bool> lastStarted{false};
  try {
    ForEachInParallel(64, [&](std::size_t i) {
      ++ran;
      if (i == 63) lastStarted = true;
      if (i == 9) {
        EXPECT_TRUE(WaitFor([&] { return lastStarted.load(); })) << "no helper ran the other parts";
      }
      if (i == 9 || i == 40 || i == 63) throw std::runtime_error("part " + std::to_string(i));
    });
    ADD_FAILURE() << "no failure was thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "part 9");
  }
  EXPECT_EQ(ran.load(), 64);
  SetParallelWorkers(0);
}

TEST(Parallel, WorkTooSmallForAThreadRunsOnTheCallingThread) {
  SetParallelWorkers(4);
  for (std::size_t points : {std::size_t{0}, kPointsWorthAThread - 1, kPointsWorthAThread}) {
    ThreadsSeen seen;
    std::atomic<bool> helped{false};
    ForEachInParallel(8, PointsOfWork{points}, [&](std::size_t i) {
      seen.Saw();
      // The first part waits for a helper where one is worth it; the
      // others are slow enough for any helper there is to take some.
      if (i == 0 && points >= kPointsWorthAThread) {
        EXPECT_TRUE(WaitFor([&] { return helped.load(); }));
      }
      if (i != 0) helped = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    if (points < kPointsWorthAThread)
      EXPECT_EQ(seen.Count(), 1u) << points << " points";
    else
      EXPECT_GT(seen.Count(), 1u) << points << " points";
  }
  SetParallelWorkers(0);
}

// The workers follow the CPUs the process may run on (as `taskset -c 0,1`
// or a container's CPU set narrows them), not the machine's: a thread
// narrowed to two CPUs, or one, asks for that many workers and its calls
// run on no more threads.
TEST(Parallel, WorkersFollowTheCpusAllowed) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) cpus.push_back(c);
  for (std::size_t allowed : {std::size_t{1}, std::size_t{2}}) {
    if (cpus.size() < allowed) continue;
    std::thread narrowed([&] {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (std::size_t k = 0; k < allowed; ++k) CPU_SET(cpus[k], &set);
      ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
      EXPECT_EQ(ParallelWorkers(), allowed);
      ThreadsSeen seen;
      ForEachInParallel(200, [&](std::size_t) {
        seen.Saw();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      });
      EXPECT_LE(seen.Count(), allowed);
    });
    narrowed.join();
  }
  EXPECT_EQ(ParallelWorkers(), cpus.size());
}

// The helpers are started once: after the first call, calls of any size,
// nested or beside other work start no thread.
TEST(Parallel, TheHelpersAreKeptForTheNextCalls) {
  SetParallelWorkers(4);
  std::atomic<int> runs{0};
  ForEachInParallel(16, [&](std::size_t) { ++runs; });
  const std::size_t started = parallel_testing::ThreadsStarted();
  ThreadsSeen seen;
  std::atomic<bool> helped{false};
  for (int call = 0; call < 50; ++call) {
    ForEachInParallel(16, [&](std::size_t i) {
      seen.Saw();
      ++runs;
      // Once, a part waits for a helper to take another.
      if (call == 0 && i == 0) {
        EXPECT_TRUE(WaitFor([&] { return helped.load(); }));
      }
      if (call == 0 && i != 0) helped = true;
      if (i % 4 == 0) ForEachInParallel(5, [&](std::size_t) { ++runs; });
    });
    ForEachInParallelBeside(3, [&](std::size_t) { ++runs; }, [&] { ++runs; });
  }
  EXPECT_EQ(runs.load(), 16 + 50 * (16 + 4 * 5 + 3 + 1));
  EXPECT_EQ(parallel_testing::ThreadsStarted(), started);
  EXPECT_GT(seen.Count(), 1u);
  SetParallelWorkers(0);
}

// A part that calls again gets its parts run, on the helpers free then or
// its own thread, however deep, with every helper busy: no call waits for
// a part nobody runs. Failures keep their order at every depth.
TEST(Parallel, NestedCallsRunEveryPartAndFinish) {
  for (std::size_t workers : {2u, 3u, 8u}) {
    SetParallelWorkers(workers);
    std::vector<std::atomic<int>> runs(6 * 7 * 8);
    ForEachInParallel(6, [&](std::size_t a) {
      ForEachInParallel(7, [&](std::size_t b) {
        ForEachInParallelBeside(
            8, [&](std::size_t c) { ++runs[(a * 7 + b) * 8 + c]; }, [] {});
      });
    });
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "part " << i << ", " << workers;
    try {
      ForEachInParallel(5, [&](std::size_t a) {
        ForEachInParallel(5, [&](std::size_t b) {
          if (a >= 2 && b >= 3) throw std::runtime_error(std::to_string(a) + "." + std::to_string(b));
        });
      });
      ADD_FAILURE() << "no failure was thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "2.3");
    }
  }
  SetParallelWorkers(0);
}

// A system that refuses to start a thread leaves the parts to the threads
// there are, the calling thread at least: every part still runs, once, and
// the failure thrown is still the lowest.
TEST(Parallel, ARefusedThreadLeavesItsShareToTheOthers) {
  parallel_testing::RefuseThreadStarts(true);
  const std::size_t started = parallel_testing::ThreadsStarted();
  SetParallelWorkers(started + 6);
  std::vector<std::atomic<int>> runs(300);
  std::atomic<int> besides{0};
  ForEachInParallelBeside(runs.size(), [&](std::size_t i) { ++runs[i]; }, [&] { ++besides; });
  EXPECT_EQ(besides.load(), 1);
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "part " << i;
  try {
    ForEachInParallel(40, [](std::size_t i) {
      if (i % 7 == 5) throw std::runtime_error("part " + std::to_string(i));
    });
    ADD_FAILURE() << "no failure was thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "part 5");
  }
  EXPECT_EQ(parallel_testing::ThreadsStarted(), started);
  parallel_testing::RefuseThreadStarts(false);
  SetParallelWorkers(0);
}

TEST(Parallel, BesidesRunsOnTheCallingThreadWhileThePartsRun) {
  for (std::size_t workers : {1u, 4u}) {
    SetParallelWorkers(workers);
    std::vector<std::atomic<int>> runs(50);
    std::thread::id besidesOn;
    ForEachInParallelBeside(50, [&](std::size_t i) { ++runs[i]; }, [&] { besidesOn = std::this_thread::get_id(); });
    EXPECT_EQ(besidesOn, std::this_thread::get_id());
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "part " << i;
    // Its failure comes first, after every part has run.
    std::atomic<int> ran{0};
    try {
      ForEachInParallelBeside(
          20,
          [&](std::size_t i) {
            ++ran;
            if (i == 3) throw std::runtime_error("part");
          },
          [] { throw std::runtime_error("besides"); });
      ADD_FAILURE() << "no failure was thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "besides");
    }
    EXPECT_EQ(ran.load(), 20);
  }
  SetParallelWorkers(0);
}

}  // namespace
}  // namespace rafton

#include "library/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rafton {
namespace {

TEST(Parallel, EveryPartRunsOnceWithAnyNumberOfWorkers) {
  for (std::size_t workers : {0u, 1u, 3u, 40u}) {
    SetParallelWorkers(workers);
    EXPECT_EQ(ParallelWorkers(), workers > 0 ? workers : std::max(1u, std::thread::hardware_concurrency()));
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
  std::atomic<int> ran{0};
  try {
    ForEachInParallel(64, [&](std::size_t i) {
      ++ran;
      if (i == 9 || i == 40 || i == 63) throw std::runtime_error("part " + std::to_string(i));
    });
    FAIL() << "no failure was thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "part 9");
  }
  EXPECT_EQ(ran.load(), 64);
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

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

}  // namespace
}  // namespace rafton

#include "library/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace rafton {

namespace {
std::atomic<std::size_t> parallelWorkersSet{0};
}  // namespace

std::size_t ParallelWorkers() {
  const std::size_t set = parallelWorkersSet.load();
  return set > 0 ? set : std::max(1u, std::thread::hardware_concurrency());
}

void SetParallelWorkers(std::size_t count) { parallelWorkersSet.store(count); }

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  ForEachInParallelBeside(count, work, {});
}

void ForEachInParallelBeside(std::size_t count, const std::function<void(std::size_t)>& work,
                             const std::function<void()>& besides) {
  const std::size_t workers = std::min(count + (besides ? 1 : 0), ParallelWorkers());
  std::vector<std::exception_ptr> failures(count);
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> threads;
  // A thread the system cannot start leaves its share to the others; with
  // one worker the calling thread does it all.
  try {
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(take);
  } catch (const std::system_error&) {
  }
  std::exception_ptr besidesFailure;
  if (besides) {
    try {
      besides();
    } catch (...) {
      besidesFailure = std::current_exception();
    }
  }
  take();
  for (std::thread& t : threads) t.join();
  if (besidesFailure) std::rethrow_exception(besidesFailure);
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace rafton

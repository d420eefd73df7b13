#include "library/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace rafton {

namespace {

std::atomic<std::size_t> parallelWorkersSet{0};
std::atomic<std::size_t> threadsStarted{0};
std::atomic<bool> refuseThreadStarts{false};

// The CPUs the calling thread may run on; the process's threads inherit
// the set they were started with, so this is the process's too.
std::size_t AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  // A machine of more CPUs than a cpu_set_t holds: what the library counts.
  return std::max(1u, std::thread::hardware_concurrency());
}

// One call's parts: the calling thread and the helpers that join it take
// the next part not yet taken until none is left.
struct Job {
  std::size_t count = 0;
  const std::function<void(std::size_t)>* work = nullptr;
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> failures;
  // Guarded by the pool's lock: helpers still wanted, and those in it.
  std::size_t wanted = 0;
  std::size_t helpers = 0;
  std::condition_variable left;

  void Take() {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        (*work)(i);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  }
};

// Helper threads kept for the program's life, asleep while no call wants
// them. A call puts its job up for as many helpers as it wants; a helper
// free then joins it. A part that calls again puts up a job of its own and
// takes its share: it waits only for parts being run, so no call can wait
// on a part nobody runs.
class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Runs job with up to `helpers` helpers beside the calling thread, which
  // runs besides() first.
  void Run(Job& job, std::size_t helpers, const std::function<void()>& besides, std::exception_ptr& besidesFailure) {
    std::size_t woken = 0;
    if (helpers > 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Grown only when a call wants more helpers than it has (a test asks
      // for more workers than cores). A thread the system cannot start
      // leaves its share to the others.
      try {
        while (threads_.size() < helpers) {
          if (refuseThreadStarts.load())
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
          threads_.emplace_back([this] { Help(); });
          ++threadsStarted;
        }
      } catch (const std::system_error&) {
      }
      job.wanted = std::min(helpers, threads_.size());
      if (job.wanted > 0) jobs_.push_back(&job);
      woken = job.wanted;
    }
    // Woken after the lock is let go, so that a helper does not wake only
    // to wait for it.
    for (std::size_t h = 0; h < woken; ++h) wake_.notify_one();
    if (besides) {
      try {
        besides();
      } catch (...) {
        besidesFailure = std::current_exception();
      }
    }
    job.Take();
    if (helpers > 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      // No helper joins it now; those in it finish the parts they took.
      if (job.wanted > 0) jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
      job.wanted = 0;
      job.left.wait(lock, [&] { return job.helpers == 0; });
    }
  }

 private:
  void Help() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      Job& job = *jobs_.front();
      ++job.helpers;
      if (--job.wanted == 0) jobs_.pop_front();
      lock.unlock();
      job.Take();
      lock.lock();
      if (--job.helpers == 0) job.left.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

std::size_t ParallelWorkers() {
  const std::size_t set = parallelWorkersSet.load();
  return set > 0 ? set : AllowedCpus();
}

void SetParallelWorkers(std::size_t count) { parallelWorkersSet.store(count); }

std::size_t ParallelWorkersFor(PointsOfWork amount) {
  return amount.points < kPointsWorthAThread ? 1 : ParallelWorkers();
}

void ForEachInParallel(std::size_t count, PointsOfWork amount, const std::function<void(std::size_t)>& work) {
  ForEachInParallelBeside(count, amount, work, {});
}

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  ForEachInParallelBeside(count, PointsOfWork{std::numeric_limits<std::size_t>::max()}, work, {});
}

void ForEachInParallelBeside(std::size_t count, const std::function<void(std::size_t)>& work,
                             const std::function<void()>& besides) {
  ForEachInParallelBeside(count, PointsOfWork{std::numeric_limits<std::size_t>::max()}, work, besides);
}

void ForEachInParallelBeside(std::size_t count, PointsOfWork amount, const std::function<void(std::size_t)>& work,
                             const std::function<void()>& besides) {
  // The calling thread is one worker; with besides() it is busy with that
  // first, so a part fewer is left to it.
  const std::size_t workers = std::min(count + (besides ? 1 : 0), ParallelWorkersFor(amount));
  Job job;
  job.count = count;
  job.work = &work;
  job.failures.resize(count);
  std::exception_ptr besidesFailure;
  ThePool().Run(job, workers > 1 ? workers - 1 : 0, besides, besidesFailure);
  if (besidesFailure) std::rethrow_exception(besidesFailure);
  for (const std::exception_ptr& failure : job.failures)
    if (failure) std::rethrow_exception(failure);
}

namespace parallel_testing {
std::size_t ThreadsStarted() { return threadsStarted.load(); }
void RefuseThreadStarts(bool refuse) { refuseThreadStarts.store(refuse); }
}  // namespace parallel_testing

}  // namespace rafton

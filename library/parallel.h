#pragma once

#include <cstddef>
#include <functional>

// Work that splits into parts sharing nothing they write (one data set's
// curves, one band of a picture's columns) runs on the machine's cores at
// once: a long sweep's displays are bound by such work, and a user waits
// for all of it. The threads that help are started once and kept for the
// program's life: a step after the first starts none.
//
// Three limits a caller must keep to; the program keeps to all three:
// - A child process forked while a call runs (on another thread, or from
//   one of the call's parts) must not call here: it has none of the
//   helpers, so it can wait for ever on a lock one of them held or for a
//   part one of them took. Fork while no call runs, or exec in the child
//   at once.
// - Every call returns before main does: the pool is one of the program's
//   statics and ends with them, and a call still running on another
//   thread would go on using it after its end.
// - A part running on a helper must not end the program (std::exit): the
//   pool's end then joins every helper, the one calling it too, which
//   cannot join itself, and the program aborts. A part reports a failure
//   by throwing, and the calling thread decides.
namespace rafton {

// How many parts run at once at most: the CPUs this process may run on
// (its affinity, which `taskset` or a container's CPU set narrows), at
// least 1, unless set otherwise.
std::size_t ParallelWorkers();
// Sets how many parts run at once at most (a program sharing the machine may
// leave cores free; a test may ask for more than there are); 0 restores the
// CPUs the process may run on.
void SetParallelWorkers(std::size_t count);

// How much a call's parts hold in all, in points: of a sweep worked out, of
// the strokes painted. Work of fewer points than kPointsWorthAThread runs on
// the calling thread alone: waking a helper costs more than it saves.
struct PointsOfWork {
  std::size_t points;
};
inline constexpr std::size_t kPointsWorthAThread = 20000;
// How many parts of work this big run at once at most: 1 below
// kPointsWorthAThread, else ParallelWorkers().
std::size_t ParallelWorkersFor(PointsOfWork amount);

// Runs work(i) for every i in [0, count) and returns when every call has
// returned, the calling thread taking its share. Each call may run on any
// thread, in any order; calls must not write anything another reads. A call
// that throws does not stop the others: when all have run, the exception of
// the lowest i that threw is thrown again, as a loop over i would have met
// it first. A part may call these again: its parts are shared by the
// helpers idle then, or run on its own thread.
void ForEachInParallel(std::size_t count, PointsOfWork amount, const std::function<void(std::size_t)>& work);
// The same, each part counted worth a thread of its own.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

// The same, with besides() run on the calling thread meanwhile (work that
// must stay on it, such as text measuring), before it takes its share of
// the parts. A failure of besides() is thrown again first, once every part
// has run.
void ForEachInParallelBeside(std::size_t count, PointsOfWork amount, const std::function<void(std::size_t)>& work,
                             const std::function<void()>& besides);
void ForEachInParallelBeside(std::size_t count, const std::function<void(std::size_t)>& work,
                             const std::function<void()>& besides);

namespace parallel_testing {
// Helper threads started since the program began, and whether the next
// ones the pool starts are refused as a system short of threads would.
std::size_t ThreadsStarted();
void RefuseThreadStarts(bool refuse);
}  // namespace parallel_testing

}  // namespace rafton

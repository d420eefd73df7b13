#pragma once

#include <cstddef>
#include <functional>

// Work that splits into parts sharing nothing they write (one data set's
// curves, one horizontal band of a picture) runs on the machine's cores at
// once: a long sweep's displays are bound by such work, and a user waits
// for all of it.
namespace rafton {

// How many parts run at once at most: the machine's cores, at least 1,
// unless set otherwise.
std::size_t ParallelWorkers();
// Sets how many parts run at once at most (a program sharing the machine may
// leave cores free; a test may ask for more than there are); 0 restores the
// machine's cores.
void SetParallelWorkers(std::size_t count);

// Runs work(i) for every i in [0, count) and returns when every call has
// returned, the calling thread taking its share. Each call may run on any
// thread, in any order; calls must not write anything another reads. A call
// that throws does not stop the others: when all have run, the exception of
// the lowest i that threw is thrown again, as a loop over i would have met
// it first.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

// The same, with besides() run on the calling thread meanwhile (work that
// must stay on it, such as text measuring), before it takes its share of
// the parts. A failure of besides() is thrown again first, once every part
// has run.
void ForEachInParallelBeside(std::size_t count, const std::function<void(std::size_t)>& work,
                             const std::function<void()>& besides);

}  // namespace rafton

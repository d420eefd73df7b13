#pragma once

#include <optional>
#include <type_traits>
#include <utility>

// Library work whose failure travels by value. A caller that strings several
// library routines together learns whether any of them reported a failure
// (whose box and sound that routine has already given) from what it gets
// back, not from the shared flag that other windows own.
namespace rafton {

// Open while a stretch of work runs: every failure report of the math and
// units modules marks each watch open on its thread, the enclosing ones too.
class FailureWatch {
 public:
  FailureWatch();
  ~FailureWatch();
  FailureWatch(const FailureWatch&) = delete;
  FailureWatch& operator=(const FailureWatch&) = delete;

  bool Failed() const { return failed_; }

  // Called by the library's failure reports.
  static void NoteFailure();

 private:
  FailureWatch* outer_;
  bool failed_ = false;
};

// The value of the work, or none when a library routine reported a failure
// while it ran.
template <class Work>
auto TryLibrary(Work&& work) -> std::optional<std::invoke_result_t<Work>> {
  const FailureWatch watch;
  auto value = std::forward<Work>(work)();
  if (watch.Failed()) return std::nullopt;
  return value;
}

// Whether work that returns nothing ran without a reported failure.
template <class Work>
bool RanWithoutFailure(Work&& work) {
  const FailureWatch watch;
  std::forward<Work>(work)();
  return !watch.Failed();
}

}  // namespace rafton

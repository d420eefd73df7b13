#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "library/panel_shown.h"

// Library work whose failure travels by value. A caller that strings several
// library routines together learns whether any of them reported a failure
// (whose box and sound that routine has already given) and the failure's
// text from what it gets back, not from the shared state that other windows
// own.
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
  // The text of the last failure reported with one while the watch was open
  // ("Sys Error M14-6  Overflow"); empty when none was. A failure reported
  // without a text leaves it as it was.
  const std::string& ErrorText() const { return errorText_; }

  // Called by the library's failure reports: the failure, and its text.
  static void NoteFailure();
  static void NoteErrorText(const std::string& text);

 private:
  FailureWatch* outer_;
  bool failed_ = false;
  std::string errorText_;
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

// A run's red panel, when it shows, ends with the text of the library's
// failures during the run, so that the run's record holds all the panel says.
void AppendFailureText(PanelShown& red, const FailureWatch& watch);

}  // namespace rafton

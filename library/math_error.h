#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "library/runtime_failure.h"

// The math error scheme shared by every numeric routine of the library: a
// failure sets MathErrorFlag, stores "prefix + number + two blanks +
// description" in LastErrorText, plays "ding.wav" and, unless QuietMathErrors
// is set, shows that text in a box titled "Unexpected math error.".
namespace rafton {

inline constexpr const char* kMathErrorTitle = "Unexpected math error.";

// Reports a failure with the routine's prefix ("Sys Error M14-") and number.
void ReportMathError(const std::string& prefix, int number);
// Reports a failure whose whole text is fixed by the routine.
void ReportMathErrorText(const std::string& text);
// The quiet form: flag and sound only, text and box untouched.
void FlagMathFailure();
// A failure's text: the shared LastErrorText and every open FailureWatch
// keep it.
void KeepMathErrorText(const std::string& text);

// A window's calculation or display begins: the shared LastErrorText starts
// empty, so that it tells of this calculation's failures alone. What the
// window shows comes from its run's record, not from the shared text.
void BeginCalculation();

// How many math failures have been reported since the program started (a
// caller that must know whether its own work failed uses TryLibrary).
std::uint64_t MathFailureCount();

// Runs one statement of a routine under the scheme: a RuntimeFailure is
// reported with the prefix and the routine goes on; the failed statement's
// assignment does not take place. Returns whether the statement completed.
template <class Statement>
bool MathStep(const char* prefix, Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
    return true;
  } catch (const RuntimeFailure& failure) {
    ReportMathError(prefix, failure.number());
    return false;
  }
}

}  // namespace rafton

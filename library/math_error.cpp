/*
 * Both reporting paths count the failure and notify FailureWatch before raising MathErrorFlag;
 * only the full one goes on to store text.
 */
#include "library/math_error.h"

#include "library/failure_watch.h"
#include "library/shared_state.h"
#include "library/seams.h"

namespace rafton {

namespace {
std::uint64_t g_failures = 0;
}

void FlagMathFailure() {
  ++g_failures;
  FailureWatch::NoteFailure();
  MathErrorFlag = true;
  PlayWave("ding.wav");
}

void KeepMathErrorText(const std::string& text) {
  LastErrorText = text;
  FailureWatch::NoteErrorText(text);
}

// MathErrorFlag and the failure count carry over from earlier calculations.
void BeginCalculation() { LastErrorText.clear(); }

void ReportMathErrorText(const std::string& text) {
  ++g_failures;
  FailureWatch::NoteFailure();
  MathErrorFlag = true;
  // Must precede the box, which displays LastErrorText rather than the argument.
  KeepMathErrorText(text);
  PlayWave("ding.wav");
  if (!QuietMathErrors) MsgBox(LastErrorText, MsgButtons::OK, MsgIcon::Exclamation, kMathErrorTitle);
}

void ReportMathError(const std::string& prefix, int number) {
  ReportMathErrorText(ErrorText(prefix, number));
}

std::uint64_t MathFailureCount() { return g_failures; }

}  // namespace rafton

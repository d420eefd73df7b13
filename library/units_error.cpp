/*
 * Words, counts and shows the failures of the units routines; both report functions meet in
 * ReportUnitsMessage, so a failure is counted once whichever of them is called.
 */
#include "library/units_error.h"

#include "library/failure_watch.h"
#include "library/runtime_failure.h"
#include "library/seams.h"

namespace rafton {

namespace {
std::uint64_t g_unitsFailures = 0;
}

std::string UnitsErrorText(int routine, int failureNumber) {
  return ErrorText("Error SV" + std::to_string(routine) + "-", failureNumber);
}

void ReportUnitsError(int routine, int failureNumber) {
  ReportUnitsMessage(UnitsErrorText(routine, failureNumber));
}

void ReportUnitsMessage(const std::string& text) {
  // Counted before the box, so an exception from MsgBox cannot lose it.
  ++g_unitsFailures;
  FailureWatch::NoteFailure();
  MsgBox(text, MsgButtons::OK, MsgIcon::None);
}

std::uint64_t UnitsFailureCount() { return g_unitsFailures; }

}  // namespace rafton

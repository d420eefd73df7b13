/*
 * Chains each thread's open watches through outer_, innermost first, so that one report reaches
 * them all.
 */
#include "library/failure_watch.h"

namespace rafton {

namespace {
thread_local FailureWatch* t_innermost = nullptr;
}

FailureWatch::FailureWatch() : outer_(t_innermost) { t_innermost = this; }

// Watches must close in reverse order of opening, on their own thread, or the chain keeps a dead
// one.
FailureWatch::~FailureWatch() { t_innermost = outer_; }

void FailureWatch::NoteFailure() {
  for (FailureWatch* w = t_innermost; w != nullptr; w = w->outer_) w->failed_ = true;
}

void FailureWatch::NoteErrorText(const std::string& text) {
  for (FailureWatch* w = t_innermost; w != nullptr; w = w->outer_) w->errorText_ = text;
}

void AppendFailureText(PanelShown& red, const FailureWatch& watch) {
  if (red.visible) red.text += watch.ErrorText();
}

}  // namespace rafton

/*
 * Sends message boxes, sounds, help topics, shell requests and clipboard texts to replaceable
 * functions, one process-wide slot for each kind. An empty slot is a normal state: the call then
 * does nothing or returns a fixed answer. The setters swap a slot's content and hand back the old
 * one, which lets UiRecorder take over all five slots in its constructor and put them back in its
 * destructor.
 */
#include "library/seams.h"

#include "library/shared_state.h"

namespace rafton {

namespace {

// The slot is built on the first call, so a backend can be installed even during static
// initialisation; the reference lets the setter replace it in place.
MsgBoxBackend& BoxBackend() {
  static MsgBoxBackend backend;
  return backend;
}

WaveBackend& SoundBackend() {
  static WaveBackend backend;
  return backend;
}

ShellOpenBackend& ShellBackend() {
  static ShellOpenBackend backend;
  return backend;
}

HelpBackend& HelpViewer() {
  static HelpBackend backend;
  return backend;
}

ClipboardBackend& Clipboard() {
  static ClipboardBackend backend;
  return backend;
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace {

// The buttons of a box, left to right.
std::vector<MsgResult> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return {MsgResult::OK};
    case MsgButtons::OKCancel: return {MsgResult::OK, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
  }
  // Reached only by a value that is none of the enumerators. It keeps the list from ever being
  // empty, which front() in DefaultAnswer relies on.
  return {MsgResult::OK};
}

}  // namespace

MsgResult DefaultAnswer(MsgButtons buttons, MsgDefault defaultButton) {
  const std::vector<MsgResult> shown = ButtonsOf(buttons);
  // The enumerators count from 0 and serve as positions: YesNoCancel with Second gives index 1,
  // No; YesNo with Third gives index 2, past its two buttons.
  const auto index = static_cast<std::size_t>(defaultButton);
  // A default the box does not have falls back on its first button.
  return index < shown.size() ? shown[index] : shown.front();
}

MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                 const std::string& title, MsgDefault defaultButton) {
  // The title is filled in before the backend is called, so a recorded box shows the same title as
  // a displayed one.
  MsgBoxRequest request{text, buttons, icon, title.empty() ? std::string(kAppTitle) : title, defaultButton};
  if (!BoxBackend()) return DefaultAnswer(buttons, defaultButton);
  return BoxBackend()(request);
}

void PlayWave(const std::string& fileName, bool force) {
  if (!(force || SoundOn)) return;
  // AppPath is read at each call and has no trailing slash, hence the separator; InitSharedState
  // must have set it before the first sound.
  PlayWaveFile(AppPath + "/" + fileName);
}

void PlayWaveFile(const std::string& fullPath) {
  if (!SoundBackend()) return;
  try {
    SoundBackend()(fullPath);
  } catch (...) {
    // A sound that cannot play is skipped silently.
  }
}

// Ignores SoundOn, so a sound started before the switch went off can still be stopped.
void StopWave() {
  if (!SoundBackend()) return;
  try {
    SoundBackend()(std::string());
  } catch (...) {
  }
}

int ShowHelp(const std::string& helpFile, int contextId) {
  if (!HelpViewer()) return 0;
  return HelpViewer()(helpFile, contextId);
}

// An empty backend is accepted and uninstalls the viewer, after which ShowHelp answers 0 again.
HelpBackend SetHelpBackend(HelpBackend backend) {
  HelpBackend previous = std::move(HelpViewer());
  HelpViewer() = std::move(backend);
  return previous;
}

void ClipboardSetText(const std::string& text) {
  if (Clipboard()) Clipboard()(text);
}

ClipboardBackend SetClipboardBackend(ClipboardBackend backend) {
  ClipboardBackend previous = std::move(Clipboard());
  Clipboard() = std::move(backend);
  return previous;
}

int ShellOpen(const std::string& target) {
  if (!ShellBackend()) return 0;
  return ShellBackend()(target);
}

MsgBoxBackend SetMsgBoxBackend(MsgBoxBackend backend) {
  MsgBoxBackend previous = std::move(BoxBackend());
  BoxBackend() = std::move(backend);
  return previous;
}

WaveBackend SetWaveBackend(WaveBackend backend) {
  WaveBackend previous = std::move(SoundBackend());
  SoundBackend() = std::move(backend);
  return previous;
}

ShellOpenBackend SetShellOpenBackend(ShellOpenBackend backend) {
  ShellOpenBackend previous = std::move(ShellBackend());
  ShellBackend() = std::move(backend);
  return previous;
}

// The backends capture this, so they may stay installed only while the recorder lives. Nested
// recorders must end in reverse order, as each puts back what it found.
UiRecorder::UiRecorder() {
  previousBox_ = SetMsgBoxBackend([this](const MsgBoxRequest& request) {
    boxes_.push_back(request);
    // Each queued answer serves one box, oldest first, and is not checked against the buttons that
    // box has.
    if (!answers_.empty()) {
      const MsgResult answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return DefaultAnswer(request.buttons, request.defaultButton);
  });
  previousWave_ = SetWaveBackend([this](const std::string& fullPath) {
    if (fullPath.empty()) return;  // a stop plays nothing
    // Both lists grow together, so the same index in wavePaths_ and waves_ means the same sound.
    wavePaths_.push_back(fullPath);
    waves_.push_back(FileNameOf(fullPath));
  });
  previousHelp_ = SetHelpBackend([this](const std::string&, int contextId) {
    helpTopics_.push_back(contextId);
    return 1;
  });
  previousShell_ = SetShellOpenBackend([this](const std::string& target) {
    opened_.push_back(target);
    // Read when the request comes, so SetShellCode also affects a recorder already installed.
    return shellCode_;
  });
  previousClipboard_ = SetClipboardBackend([this](const std::string& text) { clipboard_.push_back(text); });
}

UiRecorder::~UiRecorder() {
  SetMsgBoxBackend(std::move(previousBox_));
  SetWaveBackend(std::move(previousWave_));
  SetShellOpenBackend(std::move(previousShell_));
  SetHelpBackend(std::move(previousHelp_));
  SetClipboardBackend(std::move(previousClipboard_));
}

// Drops unused queued answers too, but keeps the shell code and the installed backends.
void UiRecorder::Clear() {
  boxes_.clear();
  waves_.clear();
  wavePaths_.clear();
  opened_.clear();
  helpTopics_.clear();
  clipboard_.clear();
  answers_.clear();
}

}  // namespace rafton

#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Every place where the program would block or reach outside its own memory
// (a modal message box, a sound) goes through one function here. The platform
// layer installs the real backends; tests install a UiRecorder, which answers
// and remembers, so no test ever opens a modal box or needs a sound device.
namespace rafton {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Which button of a box is the default one (the one Enter presses, and the
// answer when nobody is there to press one).
enum class MsgDefault { First, Second, Third };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The application title, carried by every box without a title of its own.
inline constexpr const char* kAppTitle = "Rafton";

struct MsgBoxRequest {
  std::string text;
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;
  std::string title;  // never empty: kAppTitle when the caller gave none
  MsgDefault defaultButton = MsgDefault::First;
};

using MsgBoxBackend = std::function<MsgResult(const MsgBoxRequest&)>;
// Plays the file at the given full path without waiting; stays silent on any
// failure (no device, no such file). An empty path stops what is playing.
using WaveBackend = std::function<void(const std::string& fullPath)>;
// Opens the help viewer at a topic of the help file; returns a result code
// (nonzero when a topic was shown).
using HelpBackend = std::function<int(const std::string& helpFile, int contextId)>;
// Hands a web address or document to the desktop's "open" and returns a shell
// result code: above 32 when the request was accepted, 31 when no program is
// associated with the target, another code for any other failure.
using ShellOpenBackend = std::function<int(const std::string& target)>;
// Replaces whatever the clipboard holds by the text, as plain text.
using ClipboardBackend = std::function<void(const std::string& text)>;

// Shows a modal message box and returns the button pressed. Without a backend
// (a program that never installed one) it answers as if the default button
// was pressed, so nothing can block.
MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const std::string& title = {},
                 MsgDefault defaultButton = MsgDefault::First);

// Plays a wave file of the program folder ("ding.wav", "laser.wav" ...) when
// force is true or sounds are on. Never reports anything; the caller cannot
// tell whether a sound played.
void PlayWave(const std::string& fileName, bool force = false);
// Plays a wave file by its full path whatever the sound switch says; for the
// controls that play their own sounds after their own checks.
void PlayWaveFile(const std::string& fullPath);

// Stops the sound that is playing, if any.
void StopWave();

// Shows the help topic with this context id; 0 when there is no viewer.
int ShowHelp(const std::string& helpFile, int contextId);

// Asks the desktop to open a target; without a backend it answers 0 (failed).
int ShellOpen(const std::string& target);

// Empties the clipboard, then puts the text on it as plain text; without a
// backend nothing happens.
void ClipboardSetText(const std::string& text);

// Installs a backend and returns the one it replaces.
MsgBoxBackend SetMsgBoxBackend(MsgBoxBackend backend);
WaveBackend SetWaveBackend(WaveBackend backend);
ShellOpenBackend SetShellOpenBackend(ShellOpenBackend backend);
HelpBackend SetHelpBackend(HelpBackend backend);
ClipboardBackend SetClipboardBackend(ClipboardBackend backend);

// The answer a box gets when nobody is there to press a button: its default
// button (the first unless the box names another one it has).
MsgResult DefaultAnswer(MsgButtons buttons, MsgDefault defaultButton = MsgDefault::First);

// Test seam: while alive, every message box, sound, help topic, shell
// request and clipboard text is recorded instead of shown, played, opened or
// copied. Boxes are answered from queued
// answers, then by the default button of the box; shell requests with the code
// set by SetShellCode (42, accepted, unless changed). Restores the previous
// backends when destroyed.
class UiRecorder {
 public:
  UiRecorder();
  ~UiRecorder();
  UiRecorder(const UiRecorder&) = delete;
  UiRecorder& operator=(const UiRecorder&) = delete;

  void QueueAnswer(MsgResult answer) { answers_.push_back(answer); }
  void SetShellCode(int code) { shellCode_ = code; }
  void Clear();

  const std::vector<MsgBoxRequest>& boxes() const { return boxes_; }
  // File names (not paths) of the sounds that would have played.
  const std::vector<std::string>& waves() const { return waves_; }
  // Full paths handed to the wave backend.
  const std::vector<std::string>& wavePaths() const { return wavePaths_; }
  // Targets handed to the desktop's "open".
  const std::vector<std::string>& opened() const { return opened_; }
  // Help context ids asked for, in order.
  const std::vector<int>& helpTopics() const { return helpTopics_; }
  // Texts put on the clipboard, in order.
  const std::vector<std::string>& clipboard() const { return clipboard_; }

 private:
  std::vector<MsgBoxRequest> boxes_;
  std::vector<std::string> waves_;
  std::vector<std::string> wavePaths_;
  std::vector<std::string> opened_;
  std::vector<int> helpTopics_;
  std::vector<std::string> clipboard_;
  std::deque<MsgResult> answers_;
  int shellCode_ = 42;
  MsgBoxBackend previousBox_;
  WaveBackend previousWave_;
  ShellOpenBackend previousShell_;
  HelpBackend previousHelp_;
  ClipboardBackend previousClipboard_;
};

}  // namespace rafton

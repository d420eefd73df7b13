#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file-open dialog behind one function with a test seam: the program
// installs the Qt dialog at start, tests install an OpenFileRecorder, which
// answers from queued paths and remembers what was asked. Without a backend
// the dialog answers as if cancelled, so nothing ever blocks.
namespace rafton::platform {

struct OpenFileRequest {
  std::string title;
  // "Description (*.a;*.b)|*.a;*.b": the description shown and the patterns,
  // matched without regard to case.
  std::string filter;
  std::string initialDir;
};

// The chosen file's full path, or nothing when the user cancelled.
using OpenFileBackend = std::function<std::optional<std::string>(const OpenFileRequest&)>;

std::optional<std::string> ShowOpenFile(const OpenFileRequest& request);

// Installs a backend and returns the one it replaces.
OpenFileBackend SetOpenFileBackend(OpenFileBackend backend);

// The Qt file dialog as the backend.
void InstallQtOpenFileBackend();

// The patterns of a filter ("*.s1p;*.s2p"), each made to match any case of
// its letters ("*.[sS]1[pP]"), as the Qt dialog takes them.
std::vector<std::string> CaseInsensitivePatterns(const std::string& filter);

// Test seam: while alive, every open dialog is answered from the queued
// answers (a path, or nothing for a cancel), then as cancelled.
class OpenFileRecorder {
 public:
  OpenFileRecorder();
  ~OpenFileRecorder();
  OpenFileRecorder(const OpenFileRecorder&) = delete;
  OpenFileRecorder& operator=(const OpenFileRecorder&) = delete;

  void QueueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
  const std::vector<OpenFileRequest>& requests() const { return requests_; }

 private:
  std::vector<OpenFileRequest> requests_;
  std::deque<std::optional<std::string>> answers_;
  OpenFileBackend previous_;
};

}  // namespace rafton::platform

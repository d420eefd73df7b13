#pragma once

#include <QColor>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The colour dialog behind one function with a test seam, like the file-open
// dialog: the program installs Qt's colour dialog at start, tests install a
// ColorDialogRecorder, which answers from queued colours and remembers what
// was asked. Without a backend the dialog answers as if cancelled.
namespace rafton::platform {

struct ColorRequest {
  std::string title;
  // Open with the custom-colour section showing.
  bool customColorsOpen = true;
};

// The chosen colour, or nothing when the user cancelled.
using ColorBackend = std::function<std::optional<QColor>(const ColorRequest&)>;

std::optional<QColor> ShowColorDialog(const ColorRequest& request);

// Installs a backend and returns the one it replaces.
ColorBackend SetColorBackend(ColorBackend backend);

// Qt's colour dialog as the backend.
void InstallQtColorBackend();

// Test seam: while alive, every colour dialog is answered from the queued
// answers (a colour, or nothing for a cancel), then as cancelled.
class ColorDialogRecorder {
 public:
  ColorDialogRecorder();
  ~ColorDialogRecorder();
  ColorDialogRecorder(const ColorDialogRecorder&) = delete;
  ColorDialogRecorder& operator=(const ColorDialogRecorder&) = delete;

  void QueueAnswer(std::optional<QColor> colour) { answers_.push_back(colour); }
  const std::vector<ColorRequest>& requests() const { return requests_; }

 private:
  std::vector<ColorRequest> requests_;
  std::deque<std::optional<QColor>> answers_;
  ColorBackend previous_;
};

}  // namespace rafton::platform

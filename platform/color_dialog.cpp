/*
 * Keeps one process-wide callable and passes colour requests to it. Installing a backend hands
 * back the old one, so that a temporary owner can restore it. QtColor runs the real dialog
 * modally, while the recorder's constructor installs a lambda over its own queues and its
 * destructor undoes that.
 */
#include "platform/color_dialog.h"

#include <QApplication>
#include <QColorDialog>

namespace rafton::platform {

namespace {

ColorBackend& ColorBackendSlot() {
  static ColorBackend backend;
  return backend;
}

std::optional<QColor> QtColor(const ColorRequest& request) {
  // Qt's dialog always shows its custom colours; the starting colour is left
  // at the dialog's own choice.
  QColorDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromStdString(request.title));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

}  // namespace

std::optional<QColor> ShowColorDialog(const ColorRequest& request) {
  if (!ColorBackendSlot()) return std::nullopt;
  return ColorBackendSlot()(request);
}

ColorBackend SetColorBackend(ColorBackend backend) {
  ColorBackend previous = std::move(ColorBackendSlot());
  ColorBackendSlot() = std::move(backend);
  return previous;
}

void InstallQtColorBackend() { SetColorBackend(QtColor); }

ColorDialogRecorder::ColorDialogRecorder() {
  // The lambda holds this, so nested recorders must end in reverse order: with A then B installed,
  // A ending first lets B put A's dead lambda back.
  previous_ = SetColorBackend([this](const ColorRequest& request) -> std::optional<QColor> {
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    std::optional<QColor> answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

ColorDialogRecorder::~ColorDialogRecorder() { SetColorBackend(std::move(previous_)); }

}  // namespace rafton::platform

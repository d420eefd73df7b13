/*
 * Hands a picture's data to the installed backend or, when none is set, to the application's
 * clipboard.
 */
#include "platform/picture_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace rafton::platform {

namespace {

PictureClipboardBackend& ClipboardBackendSlot() {
  static PictureClipboardBackend backend;
  return backend;
}

}  // namespace

PictureClipboardBackend SetPictureClipboardBackend(PictureClipboardBackend backend) {
  PictureClipboardBackend previous = std::move(ClipboardBackendSlot());
  ClipboardBackendSlot() = std::move(backend);
  return previous;
}

void PutPictureOnClipboard(std::unique_ptr<QMimeData> data) {
  if (ClipboardBackendSlot()) {
    ClipboardBackendSlot()(std::move(data));
    return;
  }
  // The clipboard takes ownership, hence release(); without a clipboard the data stays with the
  // unique_ptr and is freed on return.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(data.release());
}

}  // namespace rafton::platform

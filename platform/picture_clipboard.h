#pragma once

#include <QMimeData>
#include <functional>
#include <memory>

namespace rafton::platform {

// Puts a graph's picture on the clipboard (the object passes to the
// clipboard). Tests install a recorder in its place; the previous backend is
// returned.
using PictureClipboardBackend = std::function<void(std::unique_ptr<QMimeData> data)>;
PictureClipboardBackend SetPictureClipboardBackend(PictureClipboardBackend backend);
void PutPictureOnClipboard(std::unique_ptr<QMimeData> data);

}  // namespace rafton::platform

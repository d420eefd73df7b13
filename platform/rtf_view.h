#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/rtf_reader.h"

class QFont;
class QTextDocument;

// The Qt side of the RTF reader: a read document becomes a QTextDocument, and
// a file on disk is loaded with a numbered error when it cannot be.
namespace rafton::platform {

// Replaces the content of target with doc, in baseFont's family; sizes,
// weights, slants, underlines and alignments come from the document.
void FillTextDocument(const RtfDocument& doc, QTextDocument& target, const QFont& baseFont);

struct RtfLoadError {
  int number = 0;
  std::string description;
};

// Reads the RTF file at path into target. On failure target is left as it
// was and the error comes back: 53 "File not found", 75 "Path/File access
// error" (unreadable, or not a plain file), 321 "Invalid file format" (not
// RTF).
std::optional<RtfLoadError> LoadRtfFile(const QString& path, QTextDocument& target, const QFont& baseFont);

}  // namespace rafton::platform

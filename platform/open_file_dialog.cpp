/*
 * Sends every open-file request to one replaceable backend held in a function-local static.
 * ShowOpenFile only forwards to whatever the slot holds, and SetOpenFileBackend swaps it and hands
 * back the old one, which lets a recorder restore what it displaced. The Qt backend builds its
 * name filter from the request through CaseInsensitivePatterns.
 */
#include "platform/open_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <cctype>

namespace rafton::platform {

namespace {

OpenFileBackend& OpenFileBackendSlot() {
  static OpenFileBackend backend;
  return backend;
}

// The cast to unsigned char matters: std::isalpha is undefined for negative values, which bytes of
// non-ASCII text can be.
std::string CaseFree(const std::string& pattern) {
  std::string out;
  for (char c : pattern) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      out += '[';
      out += static_cast<char>(std::tolower(u));
      out += static_cast<char>(std::toupper(u));
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> QtOpenFile(const OpenFileRequest& request) {
  // Without a bar, substr takes the whole filter as the description, and CaseInsensitivePatterns
  // takes the whole of it as patterns.
  const std::string::size_type bar = request.filter.find('|');
  const QString description = QString::fromStdString(request.filter.substr(0, bar));
  QStringList patterns;
  for (const std::string& p : CaseInsensitivePatterns(request.filter)) patterns << QString::fromStdString(p);
  // The description already names the patterns; the case-free forms stay
  // out of sight.
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     QString::fromStdString(request.initialDir));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setOption(QFileDialog::ReadOnly, true);
  // Qt reads the patterns from the parentheses, separated by spaces, so the description's own are
  // cut off first: "Data (*.a;*.b)|*.a;*.b" becomes "Data (*.[aA] *.[bB])".
  dialog.setNameFilter(description.section('(', 0, 0).trimmed() + " (" + patterns.join(' ') + ")");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::vector<std::string> CaseInsensitivePatterns(const std::string& filter) {
  const std::string::size_type bar = filter.find('|');
  const std::string list = bar == std::string::npos ? filter : filter.substr(bar + 1);
  std::vector<std::string> patterns;
  std::string::size_type from = 0;
  // After a trailing semicolon `from` equals the size; that last pass finds an empty piece, drops
  // it and ends. "*.a;;*.b;" gives two patterns.
  while (from <= list.size()) {
    const std::string::size_type semi = list.find(';', from);
    const std::string one = list.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    if (!one.empty()) patterns.push_back(CaseFree(one));
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return patterns;
}

std::optional<std::string> ShowOpenFile(const OpenFileRequest& request) {
  if (!OpenFileBackendSlot()) return std::nullopt;
  return OpenFileBackendSlot()(request);
}

OpenFileBackend SetOpenFileBackend(OpenFileBackend backend) {
  OpenFileBackend previous = std::move(OpenFileBackendSlot());
  OpenFileBackendSlot() = std::move(backend);
  return previous;
}

void InstallQtOpenFileBackend() { SetOpenFileBackend(QtOpenFile); }

// The backend captures `this`, so it must not outlive the recorder. Nested recorders have to go in
// reverse order of their making, as each puts back the backend it found.
OpenFileRecorder::OpenFileRecorder() {
  previous_ = SetOpenFileBackend([this](const OpenFileRequest& request) -> std::optional<std::string> {
    requests_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  });
}

OpenFileRecorder::~OpenFileRecorder() { SetOpenFileBackend(std::move(previous_)); }

}  // namespace rafton::platform

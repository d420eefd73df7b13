#include "library/text_file_lines.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

namespace rafton {
namespace {

namespace fs = std::filesystem;

// The blocks of the indexing pass: large enough that a read costs little
// beside the search of its bytes, small beside any file worth a look.
constexpr std::size_t kScanBlock = 1024 * 1024;
// Lines in view are read in windows of at least this much, so that a page
// of ordinary lines costs one read.
constexpr std::size_t kMinWindow = 256 * 1024;

// The first line end (CR or LF) in [p, end), or end.
const char* FindLineEnd(const char* p, const char* end) {
  const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
  const char* const cr_end = lf ? lf : end;
  const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(cr_end - p)));
  if (cr) return cr;
  return lf ? lf : end;
}

}  // namespace

void TextFileLines::AddLineStart(std::uintmax_t offset) {
  if (lineCount_ % kMarkEvery == 0 || offset - marks_.back().Offset > bound_) {
    marks_.push_back({lineCount_, offset});
  }
  lastStart_ = offset;
  ++lineCount_;
}

TextFileLines::Open TextFileLines::Load(const fs::path& path, const FileStamp& expected, std::size_t lineBound) {
  *this = TextFileLines();
  const Open opened = OpenAndIndex(path, expected, lineBound);
  // A file that is not shown leaves nothing behind.
  if (opened != Open::Opened) *this = TextFileLines();
  return opened;
}

TextFileLines::Open TextFileLines::OpenAndIndex(const fs::path& path, const FileStamp& expected, std::size_t lineBound) {
  // A pipe would wait for a writer, a device might never end: neither is
  // read. The open itself never waits.
  switch (file_.OpenRegular(path)) {
    case ReadOnlyFile::Open::Opened: break;
    case ReadOnlyFile::Open::Missing: return Open::Gone;
    case ReadOnlyFile::Open::Folder:
    case ReadOnlyFile::Open::NotRegular: return Open::NotRegular;
    case ReadOnlyFile::Open::Unreadable: return Open::Unreadable;
  }
  if (!(file_.Stamp() == expected)) return Open::Changed;
  bound_ = std::max<std::size_t>(lineBound, 1);

  std::vector<char> block(kScanBlock);
  std::uintmax_t pos = 0;  // offset of the block in the file
  bool pendingCr = false;  // the last block ended with a CR
  AddLineStart(0);
  auto endLine = [&](std::uintmax_t endOffset) {
    longest_ = std::max<std::size_t>(
        longest_, static_cast<std::size_t>(std::min<std::uintmax_t>(endOffset - lastStart_, bound_ + 1)));
  };
  for (;;) {
    const std::optional<std::size_t> got = file_.Read(block.data(), block.size());
    if (!got) return Open::Unreadable;
    const std::size_t n = *got;
    if (n == 0) break;
    const char* const b = block.data();
    const char* const end = b + n;
    const char* p = b;
    if (pendingCr) {
      // A CR LF split between two blocks is one line end.
      pendingCr = false;
      if (*p == '\n') ++p;
      AddLineStart(pos + static_cast<std::uintmax_t>(p - b));
    }
    while (p < end) {
      const char* const e = FindLineEnd(p, end);
      if (e == end) break;
      endLine(pos + static_cast<std::uintmax_t>(e - b));
      const char* next = e + 1;
      if (*e == '\r') {
        if (next == end) {
          pendingCr = true;
          p = next;
          break;
        }
        if (*next == '\n') ++next;
      }
      AddLineStart(pos + static_cast<std::uintmax_t>(next - b));
      p = next;
    }
    pos += n;
  }
  if (pendingCr) AddLineStart(pos);
  endLine(pos);
  // Written to while it was read (cut short, grown, or rewritten at its
  // size): what the index says may not hold.
  if (pos != expected.Bytes || !file_.Unchanged()) return Open::Changed;
  return Open::Opened;
}

const char* TextFileLines::Window(std::uintmax_t offset, std::size_t bytes, std::size_t& available) {
  const bool atEnd = bufFilled_ < buf_.size();
  const std::uintmax_t bufEnd = bufOffset_ + bufFilled_;
  if (buf_.empty() || offset < bufOffset_ || offset > bufEnd || (offset + bytes > bufEnd && !atEnd)) {
    buf_.resize(std::max(kMinWindow, bytes));
    bufOffset_ = offset;
    // Only the bytes that were indexed are shown, however the file has
    // grown since. A failed read gives what a file cut short would: nothing
    // more.
    const std::uintmax_t indexed = file_.Stamp().Bytes;
    const std::size_t wanted =
        offset < indexed ? static_cast<std::size_t>(std::min<std::uintmax_t>(buf_.size(), indexed - offset)) : 0;
    bufFilled_ = file_.ReadAt(offset, buf_.data(), wanted).value_or(0);
  }
  const auto at = static_cast<std::size_t>(offset - bufOffset_);
  available = std::min(bytes, bufFilled_ - at);
  return buf_.data() + at;
}

std::vector<FileLine> TextFileLines::Lines(std::uintmax_t first, std::uintmax_t count, std::uintmax_t byteBudget) {
  std::vector<FileLine> out;
  if (!file_.IsOpen() || first >= lineCount_ || count == 0) return out;
  const std::uintmax_t last = first + std::min(count, lineCount_ - first);
  auto mark = std::upper_bound(marks_.begin(), marks_.end(), first,
                               [](std::uintmax_t line, const Mark& m) { return line < m.Line; });
  --mark;  // the mark of line 0 is always there
  std::uintmax_t line = mark->Line;
  std::uintmax_t offset = mark->Offset;
  out.reserve(static_cast<std::size_t>(std::min(last - first, byteBudget)));
  std::uintmax_t taken = 0;  // bytes of the lines given, one for each end
  while (line < last) {
    std::size_t available = 0;
    const char* const w = Window(offset, bound_ + 2, available);
    const std::size_t searched = std::min(available, bound_ + 1);
    const char* const e = FindLineEnd(w, w + searched);
    FileLine fl;
    std::uintmax_t next = 0;
    if (e < w + searched) {
      const auto length = static_cast<std::size_t>(e - w);
      if (line >= first) fl.Text.assign(w, length);
      next = offset + length + 1;
      if (*e == '\r' && length + 1 < available && e[1] == '\n') ++next;
    } else if (available <= bound_) {
      // The last line, which runs to the end of the file.
      if (line >= first) fl.Text.assign(w, available);
      if (line + 1 < last) break;  // the file is shorter than it was
    } else {
      if (line >= first) fl.Text.assign(w, bound_);
      fl.Cut = true;
      // A line beyond the bound is never read through: its successor's
      // start is marked.
      const auto successor = std::lower_bound(marks_.begin(), marks_.end(), line + 1,
                                              [](const Mark& m, std::uintmax_t l) { return m.Line < l; });
      if (line + 1 < last && (successor == marks_.end() || successor->Line != line + 1)) break;
      if (successor != marks_.end()) next = successor->Offset;
    }
    if (line >= first) {
      taken += fl.Text.size() + 1;
      out.push_back(std::move(fl));
      if (taken > byteBudget) break;
    }
    ++line;
    offset = next;
  }
  return out;
}

}  // namespace rafton

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "library/file_stamp.h"
#include "library/read_only_file.h"

// A text file shown a few lines at a time, however large it is: one pass
// over the file finds where its lines start and keeps a sparse index of
// them, and the lines in view are read from the file when they are asked
// for. What stays in memory is the index, a small fraction of the file.
namespace rafton {

// One line as read: its bytes without the line end, at most the line bound
// of them; Cut when the line is longer and the rest was left unread.
struct FileLine {
  std::string Text;
  bool Cut = false;
};

class TextFileLines {
 public:
  enum class Open { Opened, Gone, NotRegular, Changed, Unreadable };

  // Opens the file at path for viewing when it is still the regular file
  // stamped expected (what is checked and read is the file that was opened,
  // whatever the path leads to meanwhile), and indexes its lines: each of CR LF, LF and CR ends
  // a line, and the text after the last line end is a line too (empty when
  // the file ends with a line end), so an empty file has one empty line.
  // lineBound is the most bytes of a line that Lines reads. Changed: the
  // file is not the one stamped, or it changed while it was indexed (cut
  // short, grown or rewritten); no more of it is read than its stamped size
  // and a byte beyond.
  Open Load(const std::filesystem::path& path, const FileStamp& expected, std::size_t lineBound);

  std::uintmax_t LineCount() const { return lineCount_; }
  // The most bytes of any line, counting at most lineBound + 1 of a line.
  std::size_t LongestLineBytes() const { return longest_; }
  std::size_t LineBound() const { return bound_; }

  // Lines first ... first + count - 1, as far as the file has them (bytes
  // added since it was indexed are not read); fewer when the file has been
  // cut short since it was indexed, and fewer when
  // their bytes, each line's text and one for its end, pass byteBudget: the
  // line that passes it is the last one read.
  std::vector<FileLine> Lines(std::uintmax_t first, std::uintmax_t count,
                              std::uintmax_t byteBudget = UINTMAX_MAX);

 private:
  // The start of every kMarkEvery-th line, and of any line that starts more
  // than the line bound after the mark before it: from a mark to any line
  // up to the next one is never more than the bound, and a line beyond the
  // bound is stepped over by its successor's mark, never read through.
  struct Mark {
    std::uintmax_t Line = 0;
    std::uintmax_t Offset = 0;
  };
  static constexpr std::uintmax_t kMarkEvery = 64;

  Open OpenAndIndex(const std::filesystem::path& path, const FileStamp& expected, std::size_t lineBound);
  void AddLineStart(std::uintmax_t offset);
  // Makes [offset, offset + bytes) available in buf_ as far as the file
  // holds it; returns a pointer to offset and sets available.
  const char* Window(std::uintmax_t offset, std::size_t bytes, std::size_t& available);

  ReadOnlyFile file_;
  std::size_t bound_ = 0;
  std::uintmax_t lineCount_ = 0;
  std::uintmax_t lastStart_ = 0;
  std::size_t longest_ = 0;
  std::vector<Mark> marks_;
  std::vector<char> buf_;
  std::uintmax_t bufOffset_ = 0;
  std::size_t bufFilled_ = 0;
};

}  // namespace rafton

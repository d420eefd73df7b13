#include "library/text_file_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_changes.h"
#include "support/path_swapped_for_pipe.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using rafton::FileLine;
using rafton::StampOfRegularFile;
using rafton::TextFileLines;

std::vector<std::string> AllLines(TextFileLines& lines) {
  std::vector<std::string> out;
  for (const FileLine& l : lines.Lines(0, lines.LineCount())) out.push_back(l.Text);
  return out;
}

class TextFileLinesTest : public ::testing::Test {
 protected:
  // Writes bytes and opens them as the file they are now.
  TextFileLines::Open Open(TextFileLines& lines, const std::string& bytes, std::size_t bound = 1000) {
    const fs::path file = folder.Write("view.s2p", bytes);
    return lines.Load(file, *StampOfRegularFile(file), bound);
  }
  ScratchFolder folder;
};

// Each of CR LF, LF and CR ends a line; the text after the last end is a
// line too, as a text box shows it.
TEST_F(TextFileLinesTest, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } const cases[] = {
      {"empty file", "", {""}},
      {"LF", "a\nb\n", {"a", "b", ""}},
      {"CR LF", "a\r\nb\r\n", {"a", "b", ""}},
      {"CR", "a\rb", {"a", "b"}},
      {"CR at the end", "a\r", {"a", ""}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"blank lines and comments kept", "! c\n\n\n# MHz S RI R 50\n", {"! c", "", "", "# MHz S RI R 50", ""}},
  };
  for (const Case& c : cases) {
    TextFileLines lines;
    ASSERT_EQ(Open(lines, c.bytes), TextFileLines::Open::Opened) << c.what;
    EXPECT_EQ(lines.LineCount(), c.lines.size()) << c.what;
    EXPECT_EQ(AllLines(lines), c.lines) << c.what;
  }
}

// Any window of lines reads what a whole read would, far from the index
// marks and across the scan's blocks of 1 MiB, a CR LF split between two of
// them included.
TEST_F(TextFileLinesTest, AnyWindowOfManyLinesReadsBack) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < (1u << 20) - 40; ++i) {
    expected.push_back("line " + std::to_string(i) + (i % 7 == 0 ? "\t0.5 0" : ""));
    bytes += expected.back() + (i % 3 == 0 ? "\r\n" : "\n");
  }
  bytes.resize((1u << 20) - 1, 'x');  // the last line runs up to the block's last byte
  expected.push_back(bytes.substr(bytes.rfind('\n') + 1));
  bytes += "\r\nend";
  expected.push_back("end");
  TextFileLines lines;
  ASSERT_EQ(Open(lines, bytes), TextFileLines::Open::Opened);
  ASSERT_EQ(lines.LineCount(), expected.size());
  for (std::uintmax_t first : {std::uintmax_t{0}, std::uintmax_t{63}, std::uintmax_t{64}, std::uintmax_t{1000},
                               lines.LineCount() - 40}) {
    const std::vector<FileLine> got = lines.Lines(first, 40);
    ASSERT_EQ(got.size(), 40u);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].Text, expected[first + i]) << first + i;
  }
  EXPECT_EQ(lines.Lines(lines.LineCount() - 1, 10).size(), 1u);
  EXPECT_TRUE(lines.Lines(lines.LineCount(), 10).empty());
}

// A line beyond the bound is read up to it and marked cut; the lines after it
// are found without reading it through.
TEST_F(TextFileLinesTest, LineBeyondTheBoundIsCut) {
  const std::string longLine(100000, '7');
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += (i % 10 == 5 ? longLine : "short " + std::to_string(i)) + "\n";
  bytes += longLine;  // the last line, without an end
  TextFileLines lines;
  ASSERT_EQ(Open(lines, bytes, 64), TextFileLines::Open::Opened);
  EXPECT_EQ(lines.LongestLineBytes(), 65u);
  const std::vector<FileLine> got = lines.Lines(0, lines.LineCount());
  ASSERT_EQ(got.size(), 101u);
  for (int i = 0; i <= 100; ++i) {
    const bool isLong = i % 10 == 5 || i == 100;
    EXPECT_EQ(got[i].Cut, isLong) << i;
    EXPECT_EQ(got[i].Text, isLong ? std::string(64, '7') : "short " + std::to_string(i)) << i;
  }
  EXPECT_EQ(lines.Lines(6, 1).at(0).Text, "short 6");
}

// Only the regular file that was stamped is read: a file since grown,
// rewritten or replaced by something else is refused before it is indexed.
TEST_F(TextFileLinesTest, RefusesAFileThatIsNoLongerTheStampedOne) {
  const fs::path file = folder.Write("data.s1p", "# MHz S RI R 50\n1 0 0\n");
  const rafton::FileStamp stamp = *StampOfRegularFile(file);
  // The stamp keeps the file's time on the clock the library keeps it on.
  EXPECT_EQ(stamp.Written, fs::last_write_time(file));
  EXPECT_EQ(stamp.Bytes, fs::file_size(file));
  TextFileLines lines;
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::Opened);

  folder.Write("data.s1p", "# MHz S RI R 50\n1 0 0\n2 0 0\n");
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::Changed);
  EXPECT_EQ(lines.LineCount(), 0u);
  // The same size, written later.
  folder.Write("data.s1p", "# MHz S RI R 50\n9 0 0\n");
  fs::last_write_time(file, stamp.Written + std::chrono::seconds(2));
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::Changed);
  // Saved as a new file of the same size and time under the name, as an
  // editor saves.
  const fs::path saved = folder.Write("data.s1p.new", "# MHz S RI R 50\n8 0 0\n");
  fs::last_write_time(saved, stamp.Written);
  fs::rename(saved, file);
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::Changed);

  fs::remove(file);
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::Gone);
  fs::create_directory(file);
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::NotRegular);
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(lines.Load(file, stamp, 100), TextFileLines::Open::NotRegular);
  EXPECT_FALSE(StampOfRegularFile(file));
}

// What is checked is the file that was opened: a path that turns into a
// named pipe between a look at it and the open never holds the view waiting
// for a writer, and is refused as no regular file.
TEST_F(TextFileLinesTest, PathSwappedForAPipeNeverWaits) {
  PathSwappedForPipe path(folder.path(), "swapped.s1p", "# MHz S RI R 50\n1 0 0\n");
  const rafton::FileStamp stamp = *StampOfRegularFile(path.Regular());
  int opened = 0;
  int refused = 0;
  const bool neverWaited = path.NoAttemptWaits(
      [&] {
        TextFileLines lines;
        const TextFileLines::Open result = lines.Load(path.Target(), stamp, 100);
        opened += result == TextFileLines::Open::Opened;
        refused += result == TextFileLines::Open::NotRegular;
      },
      400);
  EXPECT_TRUE(neverWaited);
  EXPECT_EQ(opened + refused, 400);
}

// What is indexed is the file as it was stamped: one that grows, is
// rewritten at its size or is cut short while it is indexed is refused, and
// no read starts beyond its stamped size, however fast it grows.
TEST_F(TextFileLinesTest, FileChangedWhileItIsIndexedIsRefused) {
  const std::string text = "# MHz S RI R 50\n1 0.1 0\n2 0.1 0\n";
  for (const FileChangeCase& c : kFileChanges) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder.Write("changing.s1p", text);
    SetWriteTimeBackADay(file);
    const rafton::FileStamp stamp = *StampOfRegularFile(file);
    std::uintmax_t furthest = 0;
    int reads = 0;
    TextFileLines lines;
    TextFileLines::Open result = TextFileLines::Open::Opened;
    {
      const rafton::FileReadSeam seam([&](std::uintmax_t offset) {
        furthest = std::max(furthest, offset);
        if (++reads > 4) return;
        ApplyFileChange(c.change, {.grow =
                                       [&] {
                                         std::ofstream(file, std::ios::binary | std::ios::app)
                                             << std::string(2 << 20, '!');
                                       },
                                   .rewrite =
                                       [&] {
                                         if (reads == 1)
                                           folder.Write("changing.s1p", "# MHz S RI R 50\n1 0.2 0\n2 0.2 0\n");
                                       },
                                   .cutShort = [&] { if (reads == 1) fs::resize_file(file, 10); }});
      });
      result = lines.Load(file, stamp, 100);
    }
    EXPECT_EQ(result, TextFileLines::Open::Changed);
    EXPECT_EQ(lines.LineCount(), 0u);
    EXPECT_LE(furthest, text.size());
  }
}

// Bytes added to a file after it was indexed are not shown: the view shows
// the file it indexed.
TEST_F(TextFileLinesTest, BytesAddedAfterIndexingAreNotShown) {
  TextFileLines lines;
  ASSERT_EQ(Open(lines, "a\nlast"), TextFileLines::Open::Opened);
  std::ofstream(folder.path() / "view.s2p", std::ios::binary | std::ios::app) << "XYZ\nmore\n";
  EXPECT_EQ(AllLines(lines), (std::vector<std::string>{"a", "last"}));
}

// A reader that can hold only so much asks for lines up to a count of
// bytes: the lines stop with the one that passes it, each counted with one
// byte for its end.
TEST_F(TextFileLinesTest, LinesStopWithTheOneThatPassesTheBudget) {
  std::string bytes;
  // 100 lines of 10 bytes and a line end, and the empty line after the last.
  for (int i = 0; i < 100; ++i) bytes += "line " + std::to_string(i % 10) + "....\r\n";
  TextFileLines lines;
  ASSERT_EQ(Open(lines, bytes), TextFileLines::Open::Opened);
  struct Case {
    std::uintmax_t first, count, budget;
    std::size_t lines;
  } const cases[] = {
      {0, 100, 0, 1}, {0, 100, 10, 1}, {0, 100, 11, 2}, {0, 100, 12, 2},
      {5, 100, 32, 3}, {5, 100, 33, 4}, {90, 100, 1000, 11}, {0, 3, 1000, 3},
  };
  for (const Case& c : cases) {
    const std::vector<FileLine> got = lines.Lines(c.first, c.count, c.budget);
    EXPECT_EQ(got.size(), c.lines) << c.first << " " << c.budget;
    if (!got.empty()) {
      EXPECT_EQ(got.front().Text, "line " + std::to_string(c.first % 10) + "....");
    }
  }
}

// A file cut short after it was indexed gives the lines it still has.
TEST_F(TextFileLinesTest, FileCutShortAfterIndexingGivesWhatIsLeft) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "line " + std::to_string(i) + "\n";
  TextFileLines lines;
  ASSERT_EQ(Open(lines, bytes), TextFileLines::Open::Opened);
  fs::resize_file(folder.path() / "view.s2p", 60);
  EXPECT_TRUE(lines.Lines(500, 10).empty());
  const std::vector<FileLine> head = lines.Lines(0, 20);
  ASSERT_FALSE(head.empty());
  EXPECT_LT(head.size(), 20u);
  EXPECT_EQ(head[0].Text, "line 0");
}

}  // namespace

#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "library/text_file_lines.h"

namespace rafton::platform {

// A read-only view of a text file of any size: it reads and lays out only
// the lines in view, and of each only the columns in view, so opening and
// scrolling cost the same for ten lines as for ten million. Lines are shown
// in the widget's font, meant to be fixed-pitch (columns line up), with
// tabs at every eighth column. A line longer than the file's line bound is
// shown up to the bound and marked as cut; the rest is never read.
//
// Whole lines are selected with the mouse (a click, a drag, Shift with a
// click) or Ctrl+A, and Ctrl+C puts the selected lines, as shown, on the
// clipboard; a selection that would copy as more than kMaxCopyBytes (its
// tabs expanded) is not copied, and a box says so.
class TextFileView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // What stands after the shown part of a cut line.
  static constexpr const char* kCutMark = " ... [line cut: longer than %1 characters]";
  static constexpr int kTabColumns = 8;
  static constexpr std::size_t kMaxCopyBytes = 16 * 1024 * 1024;

  explicit TextFileView(QWidget* parent = nullptr);
  ~TextFileView() override;

  // Shows lines from their first line on; clear() shows nothing.
  void SetLines(std::unique_ptr<TextFileLines> lines);
  void clear();

  // 0 when nothing is shown.
  std::uintmax_t LineCount() const;
  // Line n as it is shown (tabs expanded, a cut line with its mark); empty
  // past the end.
  QString ShownLine(std::uintmax_t n);
  // The first line in view and the number of lines the view has room for.
  std::uintmax_t FirstVisibleLine() const;
  int VisibleRows() const;

  // The selected lines, first and last, while a selection is made.
  std::uintmax_t SelectionFirst() const { return std::min(anchor_, current_); }
  std::uintmax_t SelectionLast() const { return std::max(anchor_, current_); }
  void SelectAll();
  // Puts the selected lines on the clipboard, joined by line feeds.
  void Copy();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Reads and decodes lines first ... first + count - 1 unless they are
  // the ones held already.
  void Fetch(std::uintmax_t first, std::uintmax_t count);
  QString Shown(const FileLine& line) const;
  void UpdateScrollBars();
  int LineHeight() const;
  int CharWidth() const;
  // The line at a height in the viewport, within the file.
  std::uintmax_t LineAt(int y) const;

  std::unique_ptr<TextFileLines> lines_;
  std::uintmax_t fetchedFirst_ = 0;
  std::uintmax_t fetchedAsked_ = 0;  // lines asked for; the file may have fewer
  std::vector<QString> fetched_;
  int widestColumns_ = 0;
  bool selected_ = false;
  std::uintmax_t anchor_ = 0;
  std::uintmax_t current_ = 0;
};

}  // namespace rafton::platform

#include "platform/text_file_view.h"

#include "library/seams.h"
#include "library/utf8_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <utility>

namespace rafton::platform {
namespace {

// The room between the frame and the text, as a plain text box leaves it.
constexpr int kTextMargin = 4;

QString ExpandTabs(const QString& text) {
  if (!text.contains(QLatin1Char('\t'))) return text;
  QString out;
  out.reserve(text.size() + 16);
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) {
      out += QString(TextFileView::kTabColumns - out.size() % TextFileView::kTabColumns, QLatin1Char(' '));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TextFileView::TextFileView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);
  UpdateScrollBars();
}

TextFileView::~TextFileView() = default;

void TextFileView::SetLines(std::unique_ptr<TextFileLines> lines) {
  lines_ = std::move(lines);
  fetched_.clear();
  fetchedFirst_ = 0;
  fetchedAsked_ = 0;
  widestColumns_ = 0;
  selected_ = false;
  anchor_ = current_ = 0;
  if (lines_) {
    widestColumns_ = static_cast<int>(std::min<std::size_t>(lines_->LongestLineBytes(), INT_MAX / 2));
    if (lines_->LongestLineBytes() > lines_->LineBound()) {
      widestColumns_ = static_cast<int>(lines_->LineBound()) + static_cast<int>(QString(kCutMark).size()) + 8;
    }
  }
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
}

void TextFileView::clear() { SetLines(nullptr); }

std::uintmax_t TextFileView::LineCount() const { return lines_ ? lines_->LineCount() : 0; }

QString TextFileView::ShownLine(std::uintmax_t n) {
  if (!lines_) return {};
  if (n < fetchedFirst_ || n >= fetchedFirst_ + fetched_.size()) {
    const std::vector<FileLine> one = lines_->Lines(n, 1);
    return one.empty() ? QString() : Shown(one.front());
  }
  return fetched_[static_cast<std::size_t>(n - fetchedFirst_)];
}

std::uintmax_t TextFileView::FirstVisibleLine() const {
  return static_cast<std::uintmax_t>(verticalScrollBar()->value());
}

int TextFileView::VisibleRows() const { return std::max(1, viewport()->height() / LineHeight()); }

int TextFileView::LineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

int TextFileView::CharWidth() const {
  return std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')));
}

QString TextFileView::Shown(const FileLine& line) const {
  // The system's 8-bit text, as the file was written; bytes that form no
  // character show as U+FFFD.
  std::size_t bytes = line.Text.size();
  if (line.Cut) bytes = Utf8WholeLength(line.Text);
  QString text = ExpandTabs(QString::fromLocal8Bit(line.Text.data(), static_cast<qsizetype>(bytes)));
  if (line.Cut) text += QString(kCutMark).arg(lines_->LineBound());
  return text;
}

void TextFileView::Fetch(std::uintmax_t first, std::uintmax_t count) {
  if (!lines_ || (first == fetchedFirst_ && count == fetchedAsked_)) return;
  fetched_.clear();
  fetchedFirst_ = first;
  fetchedAsked_ = count;
  const int before = widestColumns_;
  for (const FileLine& line : lines_->Lines(first, count)) {
    fetched_.push_back(Shown(line));
    widestColumns_ = std::max(widestColumns_, static_cast<int>(fetched_.back().size()));
  }
  // Tabs can make a line wider than its bytes.
  if (widestColumns_ != before) UpdateScrollBars();
}

void TextFileView::UpdateScrollBars() {
  const std::uintmax_t count = LineCount();
  const int rows = VisibleRows();
  // The scroll bar counts in lines; the largest value leaves the last line at
  // the bottom of the view.
  const std::uintmax_t maxFirst = count > static_cast<std::uintmax_t>(rows) ? count - static_cast<std::uintmax_t>(rows) : 0;
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::uintmax_t>(maxFirst, INT_MAX)));
  verticalScrollBar()->setPageStep(rows);
  const long long textWidth = static_cast<long long>(widestColumns_) * CharWidth() + 2 * kTextMargin;
  const long long hiddenWidth = std::max(0LL, textWidth - viewport()->width());
  horizontalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(hiddenWidth, INT_MAX)));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(CharWidth());
}

void TextFileView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (!lines_) return;
  const int rows = VisibleRows() + 1;  // a part of a row shows at the bottom
  const std::uintmax_t first = FirstVisibleLine();
  Fetch(first, static_cast<std::uintmax_t>(rows));
  const QFontMetrics metrics(font());
  const int charWidth = CharWidth();
  const int shift = horizontalScrollBar()->value();
  // Only the columns in view are laid out, however long the line.
  const int firstColumn = std::max(0, (shift - kTextMargin) / charWidth);
  const int columns = viewport()->width() / charWidth + 2;
  const int x = kTextMargin + firstColumn * charWidth - shift;
  painter.setPen(palette().color(QPalette::Text));
  painter.setFont(font());
  for (std::size_t i = 0; i < fetched_.size(); ++i) {
    const QString& text = fetched_[i];
    const std::uintmax_t n = first + i;
    const int top = static_cast<int>(i) * LineHeight();
    const bool inSelection = selected_ && n >= SelectionFirst() && n <= SelectionLast();
    if (inSelection) {
      painter.fillRect(QRect(0, top, viewport()->width(), LineHeight()), palette().color(QPalette::Highlight));
      painter.setPen(palette().color(QPalette::HighlightedText));
    }
    if (text.size() > firstColumn) painter.drawText(QPoint(x, top + metrics.ascent()), text.mid(firstColumn, columns));
    if (inSelection) painter.setPen(palette().color(QPalette::Text));
  }
}

void TextFileView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TextFileView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateScrollBars();
}

std::uintmax_t TextFileView::LineAt(int y) const {
  const std::uintmax_t count = LineCount();
  if (count == 0) return 0;
  const std::uintmax_t first = FirstVisibleLine();
  if (y < 0) return first > 0 ? first - 1 : 0;
  return std::min(first + static_cast<std::uintmax_t>(y / LineHeight()), count - 1);
}

void TextFileView::SelectAll() {
  if (LineCount() == 0) return;
  selected_ = true;
  anchor_ = 0;
  current_ = LineCount() - 1;
  viewport()->update();
}

void TextFileView::Copy() {
  if (!selected_ || !lines_) return;
  const auto refuse = [] {
    MsgBox("The selected lines hold more than " + std::to_string(kMaxCopyBytes / (1024 * 1024)) +
               " MB of text, too much to copy: select fewer lines.",
           MsgButtons::OK, MsgIcon::Exclamation);
  };
  const std::uintmax_t first = SelectionFirst();
  const std::uintmax_t last = SelectionLast();
  // Each line but the last copies at least its line feed.
  if (last - first >= kMaxCopyBytes) return refuse();
  // The bound is on what is copied, tabs expanded. A line copies as at least
  // its bytes in the file (a tab as one to eight blanks, a byte that forms
  // no character as three), so the lines are read only as far as the room
  // left: what is read never passes the bound by more than a line. A piece
  // holds a few thousand lines at most, whatever their length.
  constexpr std::uintmax_t kPieceLines = 4096;
  std::string text;
  for (std::uintmax_t n = first; n <= last;) {
    const std::vector<FileLine> piece =
        lines_->Lines(n, std::min(kPieceLines, last - n + 1), kMaxCopyBytes - text.size());
    if (piece.empty()) break;
    for (const FileLine& line : piece) {
      if (n++ != first) text += '\n';
      text += Shown(line).toStdString();
      if (text.size() > kMaxCopyBytes) return refuse();
    }
  }
  ClipboardSetText(text);
}

void TextFileView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || LineCount() == 0) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const std::uintmax_t line = LineAt(event->position().toPoint().y());
  if (!(event->modifiers() & Qt::ShiftModifier) || !selected_) anchor_ = line;
  current_ = line;
  selected_ = true;
  viewport()->update();
}

void TextFileView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !selected_) return;
  const int y = event->position().toPoint().y();
  // Dragging past the top or the bottom scrolls a line at a time.
  if (y < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (y >= viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  current_ = LineAt(std::min(y, viewport()->height() - 1));
  viewport()->update();
}

void TextFileView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
    // With Ctrl to the first or the last line, without it to either end of
    // the lines.
    QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? verticalScrollBar() : horizontalScrollBar();
    bar->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                    : QAbstractSlider::SliderToMaximum);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace rafton::platform

/*
 * Draws a closed box, a read-only line edit with a drop button, and a popup tree that lists the
 * rows in columns. rows_ holds the cell texts and the tree one item per row in the same order, so
 * listIndex_ serves both, with -1 for no choice. Mouse and keys choose a row through SetListIndex,
 * which updates the tree and the box before it signals. Keys reach HandleKey from the closed box
 * directly and from the open list through the event filter. Moving the highlight in the open list
 * chooses nothing until Enter or a click.
 */
#include "platform/combo_list.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>

namespace rafton::platform {

namespace {

constexpr int kMaxVisibleRows = 14;

}  // namespace

ComboList::ComboList(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  display_ = new QLineEdit(this);
  display_->setObjectName("display");
  display_->setReadOnly(true);
  display_->setFocusPolicy(Qt::NoFocus);
  display_->installEventFilter(this);
  button_ = new QToolButton(this);
  button_->setObjectName("dropButton");
  button_->setArrowType(Qt::DownArrow);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setFixedWidth(18);
  button_->installEventFilter(this);
  row->addWidget(display_, 1);
  row->addWidget(button_);

  list_ = new QTreeWidget(this);
  list_->setObjectName("list");
  // The popup flag makes the list a window of its own, free of the box's bounds, while this widget
  // stays its parent and deletes it.
  list_->setWindowFlags(Qt::Popup);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionsClickable(false);
  list_->installEventFilter(this);
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const int index = list_->indexOfTopLevelItem(item);
    // A click on the row already chosen closes the list without raising RowChosen again.
    if (index != listIndex_) SetListIndex(index);
    CloseList();
  });
  SetColumnCount(1);
}

void ComboList::SetColumnCount(int count) {
  columnWidths_.clear();
  list_->setColumnCount(count);
  for (int i = 0; i < count; ++i) {
    // The entry must exist first, since SetColumnWidth ignores a column outside columnWidths_.
    columnWidths_.append(0);
    SetColumnWidth(i, 8);
  }
  list_->setHeaderHidden(headers_.isEmpty());
}

void ComboList::SetColumnWidth(int column, int characters) {
  if (column < 0 || column >= columnWidths_.size()) return;
  columnWidths_[column] = characters;
  // With an average character 7 pixels wide, 8 characters give 7 * 8 + 12 = 68 pixels.
  list_->setColumnWidth(column, fontMetrics().averageCharWidth() * characters + 12);
}

int ComboList::ColumnWidth(int column) const {
  return column >= 0 && column < columnWidths_.size() ? columnWidths_[column] : 0;
}

void ComboList::SetColumnHeaders(const QStringList& headers) {
  headers_ = headers;
  list_->setHeaderLabels(headers);
  list_->setHeaderHidden(headers.isEmpty());
}

void ComboList::AddRow(const QStringList& cells) {
  rows_.append(cells);
  auto* item = new QTreeWidgetItem(list_);
  // Cells past the column count get no place in the tree but stay in rows_, where CellText still
  // finds them.
  for (int c = 0; c < cells.size() && c < list_->columnCount(); ++c) item->setText(c, cells[c]);
}

void ComboList::AddItem(const QString& text) { AddRow(text.split(QLatin1Char('\t'))); }

void ComboList::Clear() {
  rows_.clear();
  list_->clear();
  listIndex_ = -1;
  display_->clear();
}

QString ComboList::CellText(int row, int column) const {
  if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size()) return QString();
  return rows_[row][column];
}

QString ComboList::ColumnText() const { return CellText(listIndex_, currentColumn_); }

// An index out of range is ignored, and -1 clears the choice and the box. RowChosen is raised even
// when index equals listIndex_, so callers that want silence compare first.
void ComboList::SetListIndex(int index) {
  if (index < -1 || index >= rows_.size()) return;
  listIndex_ = index;
  list_->setCurrentItem(index >= 0 ? list_->topLevelItem(index) : nullptr);
  ShowRowText();
  emit RowChosen();
}

void ComboList::ShowRowText() { display_->setText(CellText(listIndex_, 0)); }

QString ComboList::Text() const { return display_->text(); }
void ComboList::SetText(const QString& text) { display_->setText(text); }

bool ComboList::IsListOpen() const { return list_->isVisible(); }

int ComboList::HighlightedRow() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

void ComboList::OpenList() {
  if (IsListOpen()) return;
  // Raised before any measuring, so that rows a handler adds here count towards the size below.
  emit ListOpening();
  int width = 0;
  for (int c = 0; c < list_->columnCount(); ++c) width += list_->columnWidth(c);
  width = std::max(width + 24, this->width());
  list_->ensurePolished();
  const int rowHeight = std::max(16, list_->sizeHintForRow(0));
  // 40 rows give a list 14 rows high, and an empty one still gets the height of 1.
  const int rows = std::min(kMaxVisibleRows, std::max(1, static_cast<int>(rows_.size())));
  const int height = rows * rowHeight + 2 * list_->frameWidth() + 2 +
                     (list_->isHeaderHidden() ? 0 : list_->header()->sizeHint().height());
  QPoint below = mapToGlobal(QPoint(0, this->height()));
  if (const QScreen* screen = QApplication::screenAt(below)) {
    const QRect area = screen->availableGeometry();
    // A list 200 high opening at y = 1000 would pass a bottom of 1079, so it goes above the box,
    // ending at the box's top.
    if (below.y() + height > area.bottom()) below.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    // The left limit is applied last, so a list wider than the screen keeps its left edge in view.
    below.setX(std::max(area.left(), std::min(below.x(), area.right() - width)));
  }
  list_->setGeometry(QRect(below, QSize(width, height)));
  // Puts the highlight back on the chosen row, dropping any place the arrows left it without
  // Enter.
  list_->setCurrentItem(listIndex_ >= 0 ? list_->topLevelItem(listIndex_) : nullptr);
  if (listIndex_ >= 0) list_->scrollToItem(list_->topLevelItem(listIndex_), QAbstractItemView::PositionAtCenter);
  list_->show();
  list_->setFocus(Qt::PopupFocusReason);
}

void ComboList::CloseList() {
  if (!IsListOpen()) return;
  list_->hide();  // the Hide event raises ListClosed
}

void ComboList::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Returning from its own list is not a new focus.
  if (event->reason() != Qt::PopupFocusReason) emit GotFocus();
}

void ComboList::ChooseHighlighted() {
  const int row = HighlightedRow();
  if (row >= 0 && row != listIndex_) SetListIndex(row);
}

void ComboList::HandleKey(QKeyEvent* event, bool fromList) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Chosen before the signal, so that a handler of KeyPressed(13) already reads the new row.
      if (fromList) ChooseHighlighted();
      emit KeyPressed(13);
      break;
    case Qt::Key_Escape: emit KeyPressed(27); break;
    case Qt::Key_Up:
      if (listIndex_ > 0) SetListIndex(listIndex_ - 1);
      break;
    // From no choice, -1, Down goes to row 0; on the last row it does nothing.
    case Qt::Key_Down:
      if (event->modifiers() & Qt::AltModifier)
        OpenList();
      else if (listIndex_ + 1 < rows_.size())
        SetListIndex(listIndex_ + 1);
      break;
    default:
      if (!event->text().isEmpty()) emit KeyPressed(event->text().at(0).unicode());
      break;
  }
}

void ComboList::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (key >= Qt::Key_F1 && key <= Qt::Key_F35)) {
    event->ignore();  // the window's keys and focus movement pass through
    return;
  }
  if (key == Qt::Key_Space && !IsListOpen()) {
    OpenList();
    return;
  }
  HandleKey(event, false);
}

bool ComboList::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == display_ || watched == button_) && event->type() == QEvent::MouseButtonPress) {
    // Both children refuse focus, so the press gives it to the whole control, before the list
    // opens and takes it.
    setFocus(Qt::MouseFocusReason);
    IsListOpen() ? CloseList() : OpenList();
    return true;
  }
  if (watched == list_) {
    switch (event->type()) {
      // Catches every hiding, also when Qt closes the popup itself after a press outside and
      // CloseList is not called.
      case QEvent::Hide: emit ListClosed(); return false;
      case QEvent::MouseButtonPress: {
        // A press on the closed box of this list closes the list and is not
        // replayed to the box, which would open it again.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (rect().contains(mapFromGlobal(mouse->globalPosition().toPoint())))
          list_->setAttribute(Qt::WA_NoMouseReplay);
        return false;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
          case Qt::Key_Return:
          case Qt::Key_Enter:
          case Qt::Key_Escape: HandleKey(key, true); return true;
          default: return false;  // the arrows move the highlight only
        }
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace rafton::platform

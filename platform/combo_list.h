#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace rafton::platform {

// A drop-down whose list is a table: rows of several columns, with an optional
// header row. The closed box shows column 0 of the selected row (or a text the
// program sets). It raises the four events the windows work with:
// - RowChosen whenever the selected row changes: a click on a row of the open
//   list, Enter on the row highlighted in it, Up and Down on the closed box,
//   and every SetListIndex from the program (even to the row it already has);
// - ListClosed when the open list closes, whatever closed it;
// - KeyPressed with the character code of a key (Enter 13, Esc 27, the
//   character of a letter key); Enter in the open list first chooses the
//   highlighted row;
// - GotFocus when the box receives the focus (not when it gets it back from
//   its own list).
// Moving through the open list with the arrow keys only moves the highlight;
// nothing is chosen until Enter or a click, so a list closed by Esc or by a
// click elsewhere leaves the selection as it was. Function keys and Tab are
// left to the window.
class ComboList : public QWidget {
  Q_OBJECT

 public:
  explicit ComboList(QWidget* parent = nullptr);

  // Columns and their widths in average character widths.
  void SetColumnCount(int count);
  int ColumnCount() const { return static_cast<int>(columnWidths_.size()); }
  void SetColumnWidth(int column, int characters);
  int ColumnWidth(int column) const;
  void SetColumnHeaders(const QStringList& headers);

  // Adds a row; its cells are the columns from 0 on.
  void AddRow(const QStringList& cells);
  // Adds a row given as one text whose columns are separated by tabs.
  void AddItem(const QString& text);
  void Clear();
  int RowCount() const { return static_cast<int>(rows_.size()); }
  QString CellText(int row, int column) const;

  // The column whose text ColumnText() reads.
  int Col() const { return currentColumn_; }
  void SetCol(int column) { currentColumn_ = column; }
  // The current column's text in the selected row; empty with no selection.
  QString ColumnText() const;

  // The selected row, 0-based, -1 for none. Setting it always raises
  // RowChosen, even when the row does not change, and shows the row's text;
  // an index beyond the rows changes nothing.
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int index);

  // The text the closed box shows; choosing a row replaces it.
  QString Text() const;
  void SetText(const QString& text);

  bool IsListOpen() const;
  void OpenList();
  void CloseList();
  // The row highlighted in the open list, -1 for none.
  int HighlightedRow() const;

  QTreeWidget* ListWidget() const { return list_; }

 signals:
  void RowChosen();
  void ListClosed();
  void KeyPressed(int charCode);
  void GotFocus();
  // The list is about to drop open.
  void ListOpening();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void HandleKey(QKeyEvent* event, bool fromList);
  void ChooseHighlighted();
  void ShowRowText();

  QList<QStringList> rows_;
  QList<int> columnWidths_;
  QStringList headers_;
  int currentColumn_ = 0;
  int listIndex_ = -1;
  QLineEdit* display_ = nullptr;
  QToolButton* button_ = nullptr;
  QTreeWidget* list_ = nullptr;
};

}  // namespace rafton::platform

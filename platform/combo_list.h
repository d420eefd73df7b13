#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace rafton::platform {

// A drop-down whose list is a table: rows of several columns, of which the
// closed box shows one. It raises four events the windows work with: a row
// chosen (whenever the selected row changes, also when the program sets it),
// the list closed, a key with its character code (Enter 13, Esc 27 ...), and
// got focus. Moving through the open list with the arrow keys chooses rows.
class ComboList : public QWidget {
  Q_OBJECT

 public:
  explicit ComboList(QWidget* parent = nullptr);

  // Columns and their widths in characters.
  void SetColumnCount(int count);
  int ColumnCount() const { return columnWidths_.size(); }
  void SetColumnWidth(int column, int characters);
  void SetColumnHeaders(const QStringList& headers);

  // Adds a row; its cells are the columns from 0 on.
  void AddRow(const QStringList& cells);
  void Clear();
  int RowCount() const { return rows_.size(); }
  QString CellText(int row, int column) const;

  // The column whose text ColumnText() reads and the closed box shows.
  int Col() const { return currentColumn_; }
  void SetCol(int column) { currentColumn_ = column; }
  // The current column's text in the selected row; empty with no selection.
  QString ColumnText() const;

  // The selected row, 0-based, -1 for none. Setting it always raises
  // RowChosen, even when the row does not change, and shows the row's text.
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int index);

  // The text the closed box shows; a row change replaces it.
  QString Text() const;
  void SetText(const QString& text);

  bool IsListOpen() const;
  void OpenList();
  void CloseList();

  QTreeWidget* ListWidget() const { return list_; }

 signals:
  void RowChosen();
  void ListClosed();
  void KeyPressed(int charCode);
  void GotFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void HandleKey(QKeyEvent* event);
  void ShowRowText();

  QList<QStringList> rows_;
  QList<int> columnWidths_;
  QStringList headers_;
  int currentColumn_ = 0;
  int listIndex_ = -1;
  QLineEdit* display_ = nullptr;
  QToolButton* button_ = nullptr;
  QTreeWidget* list_ = nullptr;
  bool syncing_ = false;
};

}  // namespace rafton::platform

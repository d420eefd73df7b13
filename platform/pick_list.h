#pragma once

#include <QString>
#include <QTreeWidget>

namespace rafton::platform {

// A list that stays open in its window: rows of one text under a header, from
// which the user picks one. RowSelected(row) is raised for every pick: a click
// on a row (the current one too), a move with the arrow, Home, End and page
// keys, and every SetListIndex from the program, even to the row it already
// has.
class PickList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit PickList(QWidget* parent = nullptr);

  void SetColumnHeader(const QString& header);
  void AddItem(const QString& text);
  int RowCount() const { return topLevelItemCount(); }
  QString ItemText(int row) const;

  // The current row, 0-based, -1 for none. An index outside the rows changes
  // nothing.
  int ListIndex() const;
  void SetListIndex(int index);

 signals:
  void RowSelected(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTreeWidgetItem* currentBeforePress_ = nullptr;
};

}  // namespace rafton::platform

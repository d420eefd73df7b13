#include "platform/pick_list.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace rafton::platform {

PickList::PickList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(true);
  header()->setSectionsClickable(false);
  // Every change of the current row is a pick, by mouse or by key.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (!current) return;
    emit RowSelected(indexOfTopLevelItem(current));
  });
  // A click on the row that was current already changes nothing in the view,
  // yet the user picked it.
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item != currentBeforePress_) return;
    const int row = indexOfTopLevelItem(item);
    if (row >= 0) emit RowSelected(row);
  });
}

void PickList::SetColumnHeader(const QString& header) { setHeaderLabels({header}); }

void PickList::AddItem(const QString& text) { addTopLevelItem(new QTreeWidgetItem(QStringList{text})); }

QString PickList::ItemText(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(0) : QString();
}

int PickList::ListIndex() const { return currentItem() ? indexOfTopLevelItem(currentItem()) : -1; }

void PickList::SetListIndex(int index) {
  QTreeWidgetItem* item = topLevelItem(index);
  if (!item) return;
  if (item == currentItem()) {
    emit RowSelected(index);
    return;
  }
  setCurrentItem(item);  // raises the pick through the current-row change
}

void PickList::mousePressEvent(QMouseEvent* event) {
  currentBeforePress_ = currentItem();
  QTreeWidget::mousePressEvent(event);
}

}  // namespace rafton::platform

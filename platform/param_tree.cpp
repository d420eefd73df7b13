/*
 * Keeps a ParamNode beside each item of a Qt tree widget and caches the width its labels need.
 * Insert is the one place where nodes are made, and it enters them in the ordered list and in the
 * maps by key and by item. Clicks come in as items, are turned into nodes through the item map and
 * go out as Click. The cached widths live until ForgetWidths, which the overridden view handlers
 * and the linked signals call.
 */
#include "platform/param_tree.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "library/runtime_failure.h"

namespace rafton::platform {

namespace {

// A tab in a node text stands before the unit; the tree shows it as spacing.
QString Shown(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace('\t', "  ");
  return shown;
}

}  // namespace

// text_ keeps the tab as given, so Text() returns what was set, while the item holds the spaced
// form.
void ParamNode::SetText(const std::string& text) {
  text_ = text;
  item_->setText(0, Shown(text));
}

// Qt disables the children of a disabled item too, so this can be false for a node that was never
// disabled itself.
bool ParamNode::Enabled() const { return (item_->flags() & Qt::ItemIsEnabled) != 0; }

void ParamNode::SetEnabled(bool enabled) {
  Qt::ItemFlags flags = item_->flags();
  flags.setFlag(Qt::ItemIsEnabled, enabled);
  item_->setFlags(flags);
}

bool ParamNode::Expanded() const { return item_->isExpanded(); }
void ParamNode::SetExpanded(bool expanded) { item_->setExpanded(expanded); }

bool ParamNode::Bold() const { return item_->font(0).bold(); }

void ParamNode::SetBold(bool bold) {
  QFont font = item_->font(0);
  font.setBold(bold);
  item_->setFont(0, font);
}

// Only 2 shows a tick; other values are stored as given and show an empty box. Setting the check
// state is also what makes the box appear.
void ParamNode::SetCheckValue(int value) {
  check_ = value;
  item_->setCheckState(0, value == 2 ? Qt::Checked : Qt::Unchecked);
}

ParamTree::ParamTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setRootIsDecorated(true);
  setExpandsOnDoubleClick(true);
  setIndentation(14);
  // Long texts scroll sideways rather than lose their units.
  setTextElideMode(Qt::ElideNone);
  // The only column is also the last: stretched, it would follow the width of the view instead of
  // its contents, and long labels could not scroll.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (ParamNode* node = NodeOf(item)) {
      current_ = node;
      emit Click();
    }
  });
  // Measuring every label is dear and the window asks at every layout: any
  // change of what the tree shows forgets the width. Changed data, inserted
  // rows and a reset reach the view's own handlers below first; these are the
  // changes that have none.
  const auto forget = [this] { ForgetWidths(); };
  QAbstractItemModel* items = model();
  forgetLinks_ = {
      connect(items, &QAbstractItemModel::rowsRemoved, this, forget),
      connect(items, &QAbstractItemModel::rowsMoved, this, forget),
      connect(items, &QAbstractItemModel::layoutChanged, this, forget),
      connect(this, &QTreeWidget::itemExpanded, this, forget),
      connect(this, &QTreeWidget::itemCollapsed, this, forget),
  };
}

ParamTree::~ParamTree() {
  for (const QMetaObject::Connection& link : forgetLinks_) disconnect(link);
}

int ParamTree::WidthForLabels() const {
  // With contents of 180, a frame of 1 and a scroll bar of 16 this gives 180 + 2 + 16 + 4 = 202
  // pixels.
  if (labelWidth_ < 0)
    labelWidth_ = sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 4;
  return labelWidth_;
}

int ParamTree::sizeHintForColumn(int column) const {
  if (column != 0) return QTreeWidget::sizeHintForColumn(column);
  if (!contentWidth_) {
    // A pending layout of the items sizes the header on its way, through
    // this function: that measure is the one kept.
    const_cast<ParamTree*>(this)->executeDelayedItemsLayout();
    if (!contentWidth_) contentWidth_ = QTreeWidget::sizeHintForColumn(0);
  }
  return *contentWidth_;
}

// Both go together, because labelWidth_ is computed from contentWidth_.
void ParamTree::ForgetWidths() {
  labelWidth_ = -1;
  contentWidth_.reset();
}

void ParamTree::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ForgetWidths();
  QTreeWidget::changeEvent(event);
}

void ParamTree::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  ForgetWidths();
  QTreeWidget::dataChanged(topLeft, bottomRight, roles);
}

void ParamTree::rowsInserted(const QModelIndex& parent, int start, int end) {
  ForgetWidths();
  QTreeWidget::rowsInserted(parent, start, end);
}

// The rows are still present here, so a width measured during the base call would count them; the
// rowsRemoved link forgets it again once they are gone.
void ParamTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  ForgetWidths();
  QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

void ParamTree::reset() {
  ForgetWidths();
  QTreeWidget::reset();
}

ParamNode& ParamTree::Insert(const std::string& key, const std::string& text, ParamNode* parent) {
  // Checked before the item is made, so a repeated key leaves the tree as it was.
  if (byKey_.count(key)) throw RuntimeFailure(kKeyNotUnique);
  auto* item = parent ? new QTreeWidgetItem(parent->item_) : new QTreeWidgetItem(this);
  // Not user-checkable: a click reports itself and the owner decides the
  // tick.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // The tree widget owns the item and nodes_ owns the node. Holding nodes by pointer keeps their
  // addresses fixed as the vector grows, which the maps, the parent links and the returned
  // references rely on.
  nodes_.push_back(std::unique_ptr<ParamNode>(new ParamNode(key, parent, item)));
  ParamNode* node = nodes_.back().get();
  byKey_[key] = node;
  byItem_[item] = node;
  node->SetText(text);
  return *node;
}

ParamNode& ParamTree::AddRoot(const std::string& key, const std::string& text) { return Insert(key, text, nullptr); }

ParamNode& ParamTree::Add(const std::string& relativeKey, int relation, const std::string& key,
                          const std::string& text) {
  // Tested before the lookup, so a wrong relation fails as an invalid argument even when the
  // relative's key is also unknown.
  if (relation != kChild) throw RuntimeFailure(kInvalidArgument);
  ParamNode& relative = Find(relativeKey);
  return Insert(key, text, &relative);
}

ParamNode& ParamTree::Find(const std::string& key) const {
  ParamNode* node = TryFind(key);
  if (!node) throw RuntimeFailure(kElementNotFound);
  return *node;
}

ParamNode* ParamTree::TryFind(const std::string& key) const {
  const auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second;
}

ParamNode& ParamTree::At(int position) const {
  // Positions count from 1: position 1 is nodes_[0], while 0 and Count() + 1 both fail.
  if (position < 1 || position > Count()) throw RuntimeFailure(kSubscriptOutOfRange);
  return *nodes_[static_cast<std::size_t>(position - 1)];
}

void ParamTree::SetTopNode(ParamNode& node) { scrollToItem(node.Item(), QAbstractItemView::PositionAtTop); }

void ParamTree::ClickNode(ParamNode& node) {
  setCurrentItem(node.Item());
  // Set before the signal, so that handlers of Click already read this node from CurrentNode().
  // setCurrentItem does not raise itemClicked, so Click is emitted once.
  current_ = &node;
  emit Click();
}

ParamNode* ParamTree::NodeOf(QTreeWidgetItem* item) const {
  const auto it = byItem_.find(item);
  return it == byItem_.end() ? nullptr : it->second;
}

}  // namespace rafton::platform

#pragma once

#include <QTreeWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A three-level tree of keyed nodes with check boxes on the nodes that are
// given a check value: the analyser's parameter trees. Nodes are found by key
// or by position (1 ... Count, in the order they were added); a key the tree
// lacks is a run-time failure, as is adding a key twice. A check value (1
// unchecked, 2 checked) reads back as last set whatever the enabled state.
//
// A user's click makes the clicked node current and then raises Click; the
// tree changes no check value itself, and nothing code does raises Click.
namespace rafton::platform {

class ParamTree;

class ParamNode {
 public:
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // nullptr above the root.
  ParamNode* Parent() const { return parent_; }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Expanded() const;
  void SetExpanded(bool expanded);
  bool Bold() const;
  void SetBold(bool bold);
  // 1 until a value is set; the node shows a check box once one is.
  int CheckValue() const { return check_; }
  void SetCheckValue(int value);

  QTreeWidgetItem* Item() const { return item_; }

 private:
  friend class ParamTree;
  ParamNode(std::string key, ParamNode* parent, QTreeWidgetItem* item) : key_(std::move(key)), parent_(parent), item_(item) {}

  std::string key_;
  std::string text_;
  ParamNode* parent_;
  QTreeWidgetItem* item_;
  int check_ = 1;
};

class ParamTree : public QTreeWidget {
  Q_OBJECT

 public:
  // The relation of Add that makes the new node a child of the relative.
  static constexpr int kChild = 4;

  explicit ParamTree(QWidget* parent = nullptr);
  ~ParamTree() override;

  // The root: no relative. Every other node: relation kChild of the node
  // with relativeKey.
  ParamNode& AddRoot(const std::string& key, const std::string& text);
  ParamNode& Add(const std::string& relativeKey, int relation, const std::string& key, const std::string& text);

  ParamNode& Find(const std::string& key) const;
  // nullptr for a key the tree lacks.
  ParamNode* TryFind(const std::string& key) const;
  ParamNode& At(int position) const;
  int Count() const { return static_cast<int>(nodes_.size()); }

  // The node the user's last click made current; nullptr before one.
  ParamNode* CurrentNode() const { return current_; }
  // Scrolls so that the node shows at the top.
  void SetTopNode(ParamNode& node);
  // The width in pixels the tree needs to show every label of its expanded
  // nodes whole: the widest label with its indentation, the frame and a
  // vertical scroll bar. Measured once until the nodes, their texts, what is
  // expanded, the font or the style change.
  int WidthForLabels() const;
  // The widest label with its indentation, measured once between the same
  // changes. The header sizes its column to its contents and asks for this
  // at every layout; measuring every label each time was most of what
  // opening the analyser cost.
  int sizeHintForColumn(int column) const override;
  // These forget the measured widths before the view reacts, as do the
  // row changes below: the view's reaction may already size the header.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void reset() override;

  // What a user's click on the node does: it becomes current and Click is
  // raised.
  void ClickNode(ParamNode& node);

 signals:
  void Click();

 protected:
  void changeEvent(QEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  ParamNode& Insert(const std::string& key, const std::string& text, ParamNode* parent);
  ParamNode* NodeOf(QTreeWidgetItem* item) const;
  void ForgetWidths();

  std::vector<std::unique_ptr<ParamNode>> nodes_;
  std::map<std::string, ParamNode*> byKey_;
  std::map<QTreeWidgetItem*, ParamNode*> byItem_;
  ParamNode* current_ = nullptr;
  mutable int labelWidth_ = -1;  // -1: not measured since the last change
  mutable std::optional<int> contentWidth_;  // empty: not measured since the last change
  // The links that forget the width; cut before the tree's own members go,
  // because the base classes still change the items while they are destroyed.
  std::vector<QMetaObject::Connection> forgetLinks_;
};

}  // namespace rafton::platform

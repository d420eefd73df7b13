#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QToolButton;

namespace rafton::platform {

// A grouped menu along a window's edge: one group at a time is open and shows
// its items, each a 32 x 32 picture with its text beside it; the other groups
// show as headers above and below it. When the open group holds more than its
// room, arrow buttons at the right of the items scroll it by one item (each
// arrow shows only while there is more in its direction), as does the mouse
// wheel. Groups are numbered from 1 and items from position 1.
//
// Adding groups and items only records them: the bar lays itself out once the
// event loop runs, or when it is shown, resized or asked for a button, so
// building a bar of many items costs one layout, not one per item.
class ListBar : public QWidget {
  Q_OBJECT

 public:
  struct Item {
    QString key;
    QString text;
    QString pictureKey;
    bool enabled = true;
  };
  struct Group {
    QString key;
    QString caption;
    QList<Item> items;
  };

  explicit ListBar(QWidget* parent = nullptr);

  int GroupCount() const { return static_cast<int>(groups_.size()); }
  // Adds a group at a 1-based index (the end when index is past it).
  void AddGroup(int index, const QString& key, const QString& caption);
  const Group& GroupAt(int index) const { return groups_.at(index - 1); }
  void SetGroupCaption(int index, const QString& caption);
  void SetGroupKey(int index, const QString& key);
  // Adds an item to a group at a 1-based position.
  void AddItem(int groupIndex, int position, const QString& key, const QString& text);
  void SetItemPictureKey(int groupIndex, int position, const QString& pictureKey);
  void SetItemEnabled(const QString& key, bool enabled);
  bool IsItemEnabled(const QString& key) const;

  // The picture store: pictures by key.
  void AddPicture(const QString& key, const QIcon& icon);

  int CurrentGroup() const { return current_; }
  // Makes a group current and raises GroupChange, as a click on its header does.
  void SetCurrentGroup(int index);

  // Clicks the item with this key as a user would: raises ItemClick when the
  // item exists and is enabled. Returns whether it did.
  bool ClickItem(const QString& key);

  // Plays a wave file given its full path (the group-change sound).
  void PlayWave(const QString& path);

  // The button that shows an item of the open group (nullptr for an item of
  // another group), for tests and screenshots.
  QAbstractButton* ItemButton(const QString& key) const;
  // The open group's scroll arrows.
  QToolButton* ScrollUpButton() const;
  QToolButton* ScrollDownButton() const;
  // Scrolls the open group by whole items (negative: up), within its range.
  void ScrollItems(int count);
  // The index (from 0) of the open group's first item in view.
  int TopItem() const { return topItem_; }
  // The room of the open group's items, in the bar's coordinates.
  QRect ItemArea() const;
  // How many times the bar has laid itself out.
  int LayoutCount() const { return layoutCount_; }

 signals:
  void GroupChange();
  void ItemClick(const QString& key);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Headers and items are rebuilt only when what they show changed; the
  // positions are worked out on every layout.
  void HeadersChanged();
  void ItemsChanged();
  void PostLayout();
  void LayOutIfNeeded() const;
  void LayOut();
  void BuildHeaders();
  void BuildItems();
  void PlaceWidgets();

  QList<Group> groups_;
  QMap<QString, QIcon> pictures_;
  int current_ = 1;
  int topItem_ = 0;
  int maxTop_ = 0;
  int wheelSteps_ = 0;
  int layoutCount_ = 0;
  int builtWidth_ = -1;
  bool headersDirty_ = true;
  bool itemsDirty_ = true;
  bool geometryDirty_ = true;
  bool layoutPosted_ = false;

  QList<QAbstractButton*> headers_;
  QWidget* pane_ = nullptr;
  QList<QAbstractButton*> items_;  // the open group's, in order
  QMap<QString, QAbstractButton*> itemButtons_;
  QToolButton* scrollUp_ = nullptr;
  QToolButton* scrollDown_ = nullptr;
};

}  // namespace rafton::platform

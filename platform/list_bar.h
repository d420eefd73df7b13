#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QVBoxLayout;
class QToolButton;
class QScrollArea;

namespace rafton::platform {

// A grouped menu along a window's edge: one group at a time is open and shows
// its items as large icons with their texts; the other groups show as headers
// above and below it. Groups are numbered from 1 and items from position 1.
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
  void AddPicture(const QString& key, const QIcon& icon) { pictures_[key] = icon; }

  int CurrentGroup() const { return current_; }
  // Makes a group current and raises GroupChange, as a click on its header does.
  void SetCurrentGroup(int index);

  // Clicks the item with this key as a user would: raises ItemClick when the
  // item exists and is enabled. Returns whether it did.
  bool ClickItem(const QString& key);

  // Plays a wave file given its full path (the group-change sound).
  void PlayWave(const QString& path);

  // The button that shows an item, for tests and screenshots.
  QToolButton* ItemButton(const QString& key) const;

 signals:
  void GroupChange();
  void ItemClick(const QString& key);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rebuild();

  QList<Group> groups_;
  QMap<QString, QIcon> pictures_;
  int current_ = 1;
  int builtWidth_ = -1;
  QVBoxLayout* layout_ = nullptr;
  QMap<QString, QToolButton*> itemButtons_;
};

}  // namespace rafton::platform

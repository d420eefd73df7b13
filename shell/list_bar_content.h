#pragma once

#include <string>
#include <vector>

// What the frame's list bar offers: seven groups of items, each item with the
// key that chooses its window, its text and the key of its picture.
namespace rafton::shell {

// What clicking an item does to the frame.
enum class ItemRole {
  InfoPage,   // opens beside the list bar, which stays visible
  Tutorial,   // opens page 1 of the tutorial in place of the main menu page
  Calculator  // opens in place of the main menu page; the list bar hides
};

struct ListBarItemDef {
  std::string key;
  std::string text;
  std::string pictureKey;
  std::string formName;  // the window the item opens
  ItemRole role = ItemRole::Calculator;
};

struct ListBarGroupDef {
  std::string key;
  std::string caption;
  std::vector<ListBarItemDef> items;  // in their final order
};

// The seven groups in order, group 1 first.
const std::vector<ListBarGroupDef>& ListBarGroups();

// The item with this key, or nullptr.
const ListBarItemDef* FindListBarItem(const std::string& key);

// Whether a change of the current group plays the group sound: the first
// change after the start sounds only when it leaves group 1, every later one
// when the group really changed; and only while sounds are on.
bool GroupChangeSounds(bool firstChange, int currentGroup, int previousGroup, bool soundOn,
                       bool groupSoundOn);

}  // namespace rafton::shell

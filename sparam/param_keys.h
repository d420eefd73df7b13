#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The analyser's parameter trees as data: every parameter key with its text
// and unit, the groups of each of the six trees, the groups a tree opens again
// when it is shown, and the rule that enables or disables a leaf from the
// port count and noise data of the checked data sets.
//
// A parameter key is "1key " or "2key " and the parameter's name: a leading
// "1" means one-port data suffices, "2" that two-port data is needed, and an
// "n" as seventh character that every checked data set must carry noise data.
namespace rafton::sparam {

inline constexpr const char* kRootKey = "key Dummy Node";
inline constexpr const char* kRootText = "Select Parameters to Display:";

struct ParamLeaf {
  const char* key;
  const char* text;
  const char* unit;  // nullptr when the leaf has none
};

// The 68 leaf keys, file-view leaves included.
const std::vector<ParamLeaf>& ParameterLeaves();
// The leaf of a key, nullptr for a key no tree holds.
const ParamLeaf* FindParamLeaf(const std::string& key);
// The node text of a leaf: its text, a tab and its unit where it has one.
std::string LeafNodeText(const ParamLeaf& leaf);

struct ParamGroup {
  std::string key;
  std::string text;
  std::vector<std::string> leafKeys;
};

struct ParamTreeLayout {
  std::string name;  // "Tabular", "Rectangular", "Smith", "Polar", "SmithCircles", "Text"
  std::vector<ParamGroup> groups;
};

// Trees 0 ... 5; an index outside them is a subscript failure.
const ParamTreeLayout& TreeLayout(int tree);
// The tree of a name (exact, case-sensitive), -1 for any other name.
int TreeIndexOfName(const std::string& treeName);
// The group keys a tree expands every time it is shown, in order; the groups
// not listed stay as the user left them.
const std::vector<std::string>& GroupsOpenedOnShow(int tree);

bool NeedsTwoPort(const std::string& key);
bool NeedsNoise(const std::string& key);

enum class NodeEnable { Unchanged, Enable, Disable };
// What re-enabling the trees does to a node of trees 0 ... 4, given the
// window's flags (-1 true, 0 false): a node needing what the checked sets
// lack is disabled, one whose need they meet is enabled, a node needing
// nothing particular keeps its state.
NodeEnable EnableOutcome(const std::string& key, std::int16_t onePortChecked, std::int16_t allNoiseChecked);

// The data set 1 ... 6 of a file-view key "2key TData Set #n", 0 for any
// other key.
int FileViewDataSet(const std::string& key);

// The offset box applies only while "2key Cascade" is unticked.
bool OffsetBoxEnabled(int cascadeCheckValue);

}  // namespace rafton::sparam

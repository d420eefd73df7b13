#pragma once

#include <array>
#include <string>
#include <vector>

#include "sparam/analyser_views.h"
#include "sparam/param_keys.h"
#include "sparam/snp_data_set.h"

namespace rafton::platform {
class ParamTree;
class ParamNode;
}  // namespace rafton::platform

namespace rafton::sparam {

// The analyser's six parameter trees SSTree(0) ... SSTree(5) on our tree
// control. Each procedure traps its own failures (a key a tree lacks) under
// its code, stops at the failing step, and shows the text in a message box
// only in developer mode.
class ParamTreeSet : public ParameterTrees {
 public:
  // The trees belong to the window; dataSlots is read for the file view's
  // loaded sets.
  ParamTreeSet(std::array<platform::ParamTree*, kNumTrees> trees, const SnpSlots* dataSlots);

  // Fills an empty tree from a layout: the root, the groups (bold and
  // expanded), then each group's leaves unticked.
  void BuildTree(int tree, const ParamTreeLayout& layout);

  bool IsVisible(int tree) const override;
  void ShowParameterTree(const std::string& treeName) override;
  std::vector<std::string> SelectedKeys(int tree) const override;
  int CheckValue(int tree, const std::string& key) const override;
  // A key the tree lacks changes nothing.
  void SetCheckValue(int tree, const std::string& key, int value) override;
  void SetNodeText(int tree, const std::string& key, const std::string& text) override;
  void SetNodeEnabled(int tree, const std::string& key, bool enabled) override;
  void EnableParameterNodes(std::int16_t onePortChecked, std::int16_t allNoiseChecked) override;

  platform::ParamTree& Tree(int tree) const;

 private:
  platform::ParamNode* NodeOf(int tree, const std::string& key) const;

  std::array<platform::ParamTree*, kNumTrees> trees_;
  const SnpSlots* slots_;
};

// A node's depth: 1 the root, 2 a group, 3 a leaf, 0 for no node.
int NodeDepth(const platform::ParamNode* node);

}  // namespace rafton::sparam

/*
 * Fills the parameter trees from layouts of groups and leaves, shows one tree at a time, and reads
 * or changes ticks, texts and enabled states by node key. ParamTreeSet works through the plain
 * pointers it is given, so the trees and data slots must outlive its use. Building, showing and
 * enabling reach a tree through Tree, which throws if it is missing, and they report the failure
 * under their own codes. Calls on a single node go through NodeOf, where a missing tree gives null
 * and the call has no effect. A tree has to be built before it is shown, since showing looks up
 * its nodes by key.
 */
#include "sparam/ui_param_trees.h"

#include "library/runtime_failure.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/param_tree.h"

namespace rafton::sparam {

namespace {

void ReportFailure(const std::string& code, int number) {
  // Outside DevMode the failure is dropped without a message, and the caller carries on with
  // whatever was done before it.
  if (DevMode) MsgBox(ErrorText(code, number));
}

// "Error SP31 - " for the tabular tree's builder ... "Error SP36 - " for the
// file view's.
std::string BuilderCode(int tree) { return "Error SP" + std::to_string(31 + tree) + " - "; }

}  // namespace

ParamTreeSet::ParamTreeSet(std::array<platform::ParamTree*, kNumTrees> trees, const SnpSlots* dataSlots)
    : trees_(trees), slots_(dataSlots) {}

platform::ParamTree& ParamTreeSet::Tree(int tree) const {
  if (tree < 0 || tree >= kNumTrees || !trees_[static_cast<std::size_t>(tree)])
    throw RuntimeFailure(kSubscriptOutOfRange);
  return *trees_[static_cast<std::size_t>(tree)];
}

platform::ParamNode* ParamTreeSet::NodeOf(int tree, const std::string& key) const {
  if (tree < 0 || tree >= kNumTrees || !trees_[static_cast<std::size_t>(tree)]) return nullptr;
  return trees_[static_cast<std::size_t>(tree)]->TryFind(key);
}

void ParamTreeSet::BuildTree(int tree, const ParamTreeLayout& layout) {
  try {
    platform::ParamTree& t = Tree(tree);
    platform::ParamNode& root = t.AddRoot(kRootKey, kRootText);
    root.SetBold(true);
    root.SetExpanded(true);
    // All groups go in before any leaf, so each leaf's parent key exists by the time the second
    // pass names it.
    for (const ParamGroup& group : layout.groups) {
      platform::ParamNode& node = t.Add(kRootKey, platform::ParamTree::kChild, group.key, group.text);
      node.SetBold(true);
      node.SetExpanded(true);
    }
    for (const ParamGroup& group : layout.groups) {
      for (const std::string& key : group.leafKeys) {
        const ParamLeaf* leaf = FindParamLeaf(key);
        // An unknown leaf key ends the build: the groups and the leaves added before it stay in
        // the tree.
        if (!leaf) throw RuntimeFailure(kInvalidArgument);
        platform::ParamNode& node = t.Add(group.key, platform::ParamTree::kChild, key, LeafNodeText(*leaf));
        node.SetCheckValue(kUnchecked);
      }
    }
  } catch (const RuntimeFailure& f) {
    ReportFailure(BuilderCode(tree), f.number());
  }
}

// isHidden reads the tree's own flag, so the shown tree counts as visible even while its window is
// not on screen; isVisible would then say no.
bool ParamTreeSet::IsVisible(int tree) const {
  return tree >= 0 && tree < kNumTrees && trees_[static_cast<std::size_t>(tree)] &&
         !trees_[static_cast<std::size_t>(tree)]->isHidden();
}

void ParamTreeSet::ShowParameterTree(const std::string& treeName) {
  try {
    const int shown = TreeIndexOfName(treeName);
    // An unknown name leaves the present tree showing.
    if (shown < 0) return;
    platform::ParamTree& tree = Tree(shown);
    if (shown == kFileTree) {
      // Data sets count from 1. Without slots every file node is disabled; with them, only loaded
      // sets are enabled.
      for (int n = 1; n <= NumDataSets; ++n)
        tree.Find(FileViewKey(n)).SetEnabled(slots_ && slots_->DataSets[n].Loaded == kFlagTrue);
    }
    for (const std::string& group : GroupsOpenedOnShow(shown)) tree.Find(group).SetExpanded(true);
    tree.SetTopNode(tree.Find(kRootKey));
    // Every tree must exist here: a missing one throws, and those after it keep their old
    // visibility.
    for (int t = 0; t < kNumTrees; ++t) Tree(t).setVisible(t == shown);
  } catch (const RuntimeFailure& f) {
    ReportFailure("Error SP29 - ", f.number());
  }
}

std::vector<std::string> ParamTreeSet::SelectedKeys(int tree) const {
  std::vector<std::string> keys;
  if (tree < 0 || tree >= kNumTrees || !trees_[static_cast<std::size_t>(tree)]) return keys;
  const platform::ParamTree& t = *trees_[static_cast<std::size_t>(tree)];
  for (int p = 1; p <= t.Count(); ++p) {
    const platform::ParamNode& node = t.At(p);
    // A ticked node that is disabled does not count as selected. Keys come out in the tree's index
    // order.
    if (node.CheckValue() == kChecked && node.Enabled()) keys.push_back(node.Key());
  }
  return keys;
}

int ParamTreeSet::CheckValue(int tree, const std::string& key) const {
  const platform::ParamNode* node = NodeOf(tree, key);
  // A missing tree or key reads as 0, with no failure raised.
  return node ? node->CheckValue() : 0;
}

void ParamTreeSet::SetCheckValue(int tree, const std::string& key, int value) {
  if (platform::ParamNode* node = NodeOf(tree, key)) node->SetCheckValue(value);
}

void ParamTreeSet::SetNodeText(int tree, const std::string& key, const std::string& text) {
  if (platform::ParamNode* node = NodeOf(tree, key)) node->SetText(text);
}

void ParamTreeSet::SetNodeEnabled(int tree, const std::string& key, bool enabled) {
  if (platform::ParamNode* node = NodeOf(tree, key)) node->SetEnabled(enabled);
}

void ParamTreeSet::EnableParameterNodes(std::int16_t onePortChecked, std::int16_t allNoiseChecked) {
  try {
    // Stops short of the file tree, whose nodes are enabled by loaded data set in
    // ShowParameterTree.
    for (int t = 0; t < kFileTree; ++t) {
      platform::ParamTree& tree = Tree(t);
      const int count = tree.Count();
      for (int p = 1; p <= count; ++p) {
        platform::ParamNode& node = tree.At(p);
        switch (EnableOutcome(node.Key(), onePortChecked, allNoiseChecked)) {
          case NodeEnable::Disable: node.SetEnabled(false); break;
          case NodeEnable::Enable: node.SetEnabled(true); break;
          // The node keeps the state an earlier call gave it.
          case NodeEnable::Unchanged: break;
        }
      }
    }
  } catch (const RuntimeFailure& f) {
    ReportFailure("Error SP30 - ", f.number());
  }
}

// Counts the node and its ancestors: null gives 0, a root 1, a leaf under a group 3.
// ClearParameterLeaves picks out leaves by that 3, so another level in the trees would break it.
int NodeDepth(const platform::ParamNode* node) {
  int depth = 0;
  for (; node; node = node->Parent()) ++depth;
  return depth;
}

}  // namespace rafton::sparam

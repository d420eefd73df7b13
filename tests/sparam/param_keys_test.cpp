/*
 * Pins the fixed tables behind the parameter trees: tree names and layouts, the leaf keys and
 * their texts, and the rules that turn a key into an enabled state, an opened group or a data set
 * number. Keys are plain strings joining these tables, so most tests look a key from one table up
 * in another. The functions are called without any set-up, and no test depends on another having
 * run.
 */
#include "sparam/param_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "library/runtime_failure.h"
#include "sparam/analyser_views.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

// Starts at 1 for the root, then adds one for each group and one for each of its leaves. Text,
// with 8 nodes and 1 group, therefore holds 1 + 1 + 6 leaves.
int NodeCount(const ParamTreeLayout& tree) {
  int count = 1;
  for (const ParamGroup& g : tree.groups) count += 1 + static_cast<int>(g.leafKeys.size());
  return count;
}

TEST(ParamKeys, SixTreesHaveTheirNamesGroupsAndNodeCounts) {
  struct Row {
    const char* name;
    int nodes, groups;
  };
  // Row order matters: the position in this table is the tree index passed to TreeLayout and
  // expected back from TreeIndexOfName.
  const Row rows[kNumTrees] = {{"Tabular", 40, 6},      {"Rectangular", 43, 7},  {"Smith", 13, 4},
                               {"Polar", 13, 3},        {"SmithCircles", 9, 3},  {"Text", 8, 1}};
  for (int t = 0; t < kNumTrees; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(TreeLayout(t).name, rows[t].name);
    EXPECT_EQ(TreeIndexOfName(rows[t].name), t);
    EXPECT_EQ(NodeCount(TreeLayout(t)), rows[t].nodes);
    EXPECT_EQ(static_cast<int>(TreeLayout(t).groups.size()), rows[t].groups);
  }
  // Valid indices run from 0 to 5, so these two are the nearest misses on either side.
  EXPECT_THROW(TreeLayout(6), RuntimeFailure);
  EXPECT_THROW(TreeLayout(-1), RuntimeFailure);
}

TEST(ParamKeys, NamesOutsideTheSixFindNoTree) {
  // The match is exact: case, a trailing blank and a shortened name each give -1 rather than a
  // nearby tree.
  for (const char* name : {"smith", "Smith ", "", "SmithCircle", "File"}) EXPECT_EQ(TreeIndexOfName(name), -1) << name;
}

TEST(ParamKeys, EveryLeafOfEveryTreeIsOneOfThe68KeysAndEachKeyIsUsed) {
  std::set<std::string> all;
  // insert().second is false for a key already present, so a duplicate leaf fails here by name
  // before the count is compared.
  for (const ParamLeaf& leaf : ParameterLeaves()) EXPECT_TRUE(all.insert(leaf.key).second) << leaf.key;
  EXPECT_EQ(all.size(), 68u);

  std::set<std::string> used;
  for (int t = 0; t < kNumTrees; ++t) {
    // A fresh set for each tree lets trees share keys, while group and leaf keys within one tree
    // must all differ.
    std::set<std::string> inTree;
    for (const ParamGroup& g : TreeLayout(t).groups) {
      EXPECT_EQ(g.key.rfind("key ", 0), 0u) << g.key;
      EXPECT_TRUE(inTree.insert(g.key).second) << g.key;
      for (const std::string& key : g.leafKeys) {
        EXPECT_NE(FindParamLeaf(key), nullptr) << key;
        EXPECT_TRUE(inTree.insert(key).second) << "twice in tree " << t << ": " << key;
        used.insert(key);
      }
    }
  }
  // Set equality works both ways: a leaf that no tree uses fails just as an unknown key in a tree
  // does.
  EXPECT_EQ(used, all);
}

TEST(ParamKeys, LeafTextsCarryATabBeforeTheirUnit) {
  // The micro sign is split from its "1" because a hex escape takes in every hex digit after it,
  // so "\xB51" would be read as one oversized character.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2key Cascade", "Cascade S21\t(dB)"},
      {"2key Gt", "Gt  [S21]\t(dB)"},
      {"1key R11db", "|S11|\t(dB)"},
      {"2key R22db", "|S22|\t(dB)"},
      {"2key KMu1", "\xC2\xB5" "1"},
      {"2key K", "K"},
      {"2key SGamma ml", "Gamma Ml    (Mag, Ang)"},
      {"2key Onrn", "rn\t(ohms)"},
      {"2key PS21 Phase", "S21 Phase\t (\xC2\xB0)"},
      {"2key DGroup Delay 21", "S21 Group Delay\t (s)"},
      {"2key DGroup Delay 12", "S12 Group Delay\t(s)"},
      {"2key TData Set #6", "Data Set #6"},
  };
  for (const auto& [key, text] : cases) {
    const ParamLeaf* leaf = FindParamLeaf(key);
    // ASSERT rather than EXPECT, since the next check dereferences the pointer.
    ASSERT_NE(leaf, nullptr) << key;
    EXPECT_EQ(LeafNodeText(*leaf), text) << key;
  }
  EXPECT_EQ(FindParamLeaf("2key k"), nullptr);
}

TEST(ParamKeys, ExactlySixKeysNeedNoiseData) {
  std::set<std::string> noise;
  for (const ParamLeaf& leaf : ParameterLeaves())
    if (NeedsNoise(leaf.key)) noise.insert(leaf.key);
  // "2key Onrn" and "2key OnRn" differ only in the case of one letter and count as two keys.
  const std::set<std::string> expected = {"2key NnFopt", "2key NnF Zo",      "2key Onrn",
                                          "2key OnRn",   "2key SnGamma Opt", "2key CnNoise Circles"};
  EXPECT_EQ(noise, expected);
  EXPECT_FALSE(NeedsNoise("2key K"));  // shorter than seven characters
  EXPECT_FALSE(NeedsNoise("key Noise"));
  EXPECT_FALSE(NeedsTwoPort(kRootKey));
}

TEST(ParamKeys, EnableOutcomeFollowsPortsAndNoiseOfTheCheckedSets) {
  using E = NodeEnable;
  // The first flag passed to EnableOutcome is T when a one-port set is checked, the second T when
  // noise data is present.
  constexpr std::int16_t T = -1, F = 0;
  struct Row {
    const char* key;
    E twoPortNoise, twoPortNoNoise, onePort;
  };
  // With no box checked the flags are those of the first column.
  const Row rows[] = {
      {"1key S11", E::Unchanged, E::Unchanged, E::Unchanged},
      {"1key GMM Gain In", E::Unchanged, E::Unchanged, E::Unchanged},
      {"2key GMAG", E::Enable, E::Enable, E::Disable},
      {"2key K", E::Enable, E::Enable, E::Disable},
      {"2key GtDiff3", E::Enable, E::Enable, E::Disable},
      {"2key NnFopt", E::Enable, E::Disable, E::Disable},
      {"2key CnNoise Circles", E::Enable, E::Disable, E::Disable},
      {"key Noise", E::Unchanged, E::Unchanged, E::Unchanged},
      {"key Dummy Node", E::Unchanged, E::Unchanged, E::Unchanged},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(EnableOutcome(r.key, F, T), r.twoPortNoise);
    EXPECT_EQ(EnableOutcome(r.key, F, F), r.twoPortNoNoise);
    EXPECT_EQ(EnableOutcome(r.key, T, T), r.onePort);
    // One port outranks noise: "2key NnFopt" is disabled here whichever noise flag is passed.
    EXPECT_EQ(EnableOutcome(r.key, T, F), r.onePort);
  }
}

TEST(ParamKeys, GroupsOpenedOnShowAreGroupsOfTheirTree) {
  for (int t = 0; t < kNumTrees; ++t) {
    std::set<std::string> groups;
    for (const ParamGroup& g : TreeLayout(t).groups) groups.insert(g.key);
    for (const std::string& key : GroupsOpenedOnShow(t)) EXPECT_TRUE(groups.count(key)) << t << " " << key;
  }
  const auto& rect = GroupsOpenedOnShow(kRectangularTree);
  EXPECT_EQ(std::count(rect.begin(), rect.end(), "key Cascade"), 0);
  EXPECT_EQ(std::count(rect.begin(), rect.end(), "key Group Delay"), 0);
  const auto& smith = GroupsOpenedOnShow(kSmithTree);
  EXPECT_EQ(std::count(smith.begin(), smith.end(), "key Differential Port"), 0);
  // Six is also the Tabular group count in the first test.
  EXPECT_EQ(GroupsOpenedOnShow(kTabularTree).size(), 6u);
}

TEST(ParamKeys, FileViewKeysNameTheirDataSet) {
  // Round trip for sets 1 to 6; 0 is free to mean that a key names no data set.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(FileViewDataSet(FileViewKey(n)), n);
  for (const char* key : {"2key TData Set #0", "2key TData Set #7", "2key TData Set #", "2key Cascade", ""})
    EXPECT_EQ(FileViewDataSet(key), 0) << key;
}

TEST(ParamKeys, OffsetBoxAppliesWhileCascadeIsUnticked) {
  EXPECT_TRUE(OffsetBoxEnabled(kUnchecked));
  EXPECT_FALSE(OffsetBoxEnabled(kChecked));
}

}  // namespace

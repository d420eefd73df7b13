/*
 * Describes the parameter trees in constant tables and answers questions about a parameter key. A
 * tree's groups hold leaf keys alone; FindParamLeaf turns such a key into the entry whose text and
 * unit LeafNodeText joins, so a leaf shown in several trees is described once. Trees go by number,
 * which TreeIndexOfName finds from a name, and that number picks both the layout and the groups to
 * open. Whether a leaf is enabled depends on characters of its key, so the spelling of a key is
 * part of its behaviour.
 */
#include "sparam/param_keys.h"

#include <array>

#include "library/runtime_failure.h"
#include "sparam/analyser_views.h"

namespace rafton::sparam {

namespace {

// The UTF-8 bytes of the micro and degree signs. They are literals of their own because a hex
// escape takes in every hex digit after it: with the 1 of the first use in the same literal, the
// last escape would be read as \xB51.
#define MICRO "\xC2\xB5"
#define DEGREE "\xC2\xB0"

// FindParamLeaf stops at the first match, so a repeated key would hide its later entry. Texts may
// repeat: four leaves read S21 and differ in key and unit. A new key with an n right after the
// first letter of its name counts as a noise parameter, as in "2key Onrn".
const std::vector<ParamLeaf> kLeaves = {
    {"2key S2P-to-Differential Port", "S2P-to-Differential 1-Port", nullptr},
    {"2key Cascade", "Cascade S21", "(dB)"},
    {"2key GMAG", "MAG", "(dB)"},
    {"2key GMSG", "MSG", "(dB)"},
    {"2key Gt", "Gt  [S21]", "(dB)"},
    {"2key Gtu", "Gtumax", "(dB)"},
    {"2key GU", "U", "(dB)"},
    {"2key FGain Flatness", "Gt Gain Variation", "(dB)"},
    {"2key Isol", "Isolation  [S12]", "(dB)"},
    {"1key GMM Gain In", "MM Gain In", "(dB)"},
    {"2key GMM Gain Out", "MM Gain Out", "(dB)"},
    {"2key GtDiff1", "Gt [2] - Gt [1]", "(dB)"},
    {"2key GtDiff2", "Gt [3] - Gt [1]", "(dB)"},
    {"2key GtDiff3", "Gt [4] - Gt [1]", "(dB)"},
    {"2key GtDiff4", "Gt [5] - Gt [1]", "(dB)"},
    {"2key GtDiff5", "Gt [6] - Gt [1]", "(dB)"},
    {"2key CGain Circles In", "Gain Circles In", nullptr},
    {"2key CGain Circles Out", "Gain Circles Out", nullptr},
    {"1key R11db", "|S11|", "(dB)"},
    {"2key R22db", "|S22|", "(dB)"},
    {"1key RL In", "RL In", "(dB)"},
    {"2key RL Out", "RL Out", "(dB)"},
    {"1key VSWR In", "VSWR In", nullptr},
    {"2key VSWR Out", "VSWR Out", nullptr},
    {"2key SGamma ms", "Gamma Ms   (Mag, Ang)", nullptr},
    {"2key SGamma ml", "Gamma Ml    (Mag, Ang)", nullptr},
    {"1key S11*", "S11*", "(Mag, Ang)"},
    {"2key S22*", "S22*", "(Mag, Ang)"},
    {"2key KMu1", MICRO "1", nullptr},
    {"2key KMu2", MICRO "2", nullptr},
    {"2key K", "K", nullptr},
    {"2key KB1", "B1", nullptr},
    {"2key CStability Circle In", "Stability Circle In", nullptr},
    {"2key CStability Circle Out", "Stability Circle Out", nullptr},
    {"2key NnFopt", "NFopt", "(dB)"},
    {"2key NnF Zo", "NF Zo", "(dB)"},
    {"2key Onrn", "rn", "(ohms)"},
    {"2key OnRn", "Rn", "(ohms)"},
    {"2key SnGamma Opt", "Gamma Opt   (Mag, Ang)", nullptr},
    {"2key CnNoise Circles", "Noise Circles", nullptr},
    {"1key A11", "S11", "(Mag)"},
    {"1key R11", "S11", "(dB)"},
    {"1key P11", "S11", "(Ang)"},
    {"2key A12", "S12", "(Mag)"},
    {"2key R12", "S12", "(dB)"},
    {"2key P12", "S12", "(Ang)"},
    {"2key A21", "S21", "(Mag)"},
    {"2key R21", "S21", "(dB)"},
    {"2key P21", "S21", "(Ang)"},
    {"2key A22", "S22", "(Mag)"},
    {"2key R22", "S22", "(dB)"},
    {"2key P22", "S22", "(Ang)"},
    {"1key S11", "S11", "(Mag, Ang)"},
    {"2key S12", "S12", "(Mag, Ang)"},
    {"2key S21", "S21", "(Mag, Ang)"},
    {"2key S22", "S22", "(Mag, Ang)"},
    {"2key PS21 Phase", "S21 Phase", " (" DEGREE ")"},
    {"2key LS21 Phase Linearity", "S21 Phase Linearity", " (" DEGREE ")"},
    {"2key PS12 Phase", "S12 Phase", " (" DEGREE ")"},
    {"2key LS12 Phase Linearity", "S12 Phase Linearity", " (" DEGREE ")"},
    {"2key DGroup Delay 21", "S21 Group Delay", " (s)"},
    {"2key DGroup Delay 12", "S12 Group Delay", "(s)"},
    {"2key TData Set #1", "Data Set #1", nullptr},
    {"2key TData Set #2", "Data Set #2", nullptr},
    {"2key TData Set #3", "Data Set #3", nullptr},
    {"2key TData Set #4", "Data Set #4", nullptr},
    {"2key TData Set #5", "Data Set #5", nullptr},
    {"2key TData Set #6", "Data Set #6", nullptr},
};

#undef MICRO
#undef DEGREE

// A tree's position is its number and also selects its row in kOpenedOnShow, so the two tables
// must be reordered together. Leaf keys must be spelt as in kLeaves, or FindParamLeaf returns
// nullptr for them. A group key identifies a group only within its tree: "key Matching" reads
// "Matching" in tree 0 but "Match" in tree 1.
const std::array<ParamTreeLayout, kNumTrees> kTrees = {{
    {"Tabular",
     {
         {"key Differential Port", "Differential Port Conversion", {"2key S2P-to-Differential Port"}},
         {"key Gain",
          "Gain/Loss",
          {"2key GMAG", "2key GMSG", "2key Gt", "2key Gtu", "2key GU", "2key Isol", "1key GMM Gain In",
           "2key GMM Gain Out"}},
         {"key Matching", "Matching", {"1key RL In", "2key RL Out", "1key VSWR In", "2key VSWR Out"}},
         {"key Stability", "Stability", {"2key KMu1", "2key KMu2", "2key K", "2key KB1"}},
         {"key Noise", "Noise", {"2key NnFopt", "2key NnF Zo", "2key Onrn", "2key OnRn"}},
         {"key S Parameters",
          "S Parameters",
          {"1key A11", "1key R11", "1key P11", "2key A12", "2key R12", "2key P12", "2key A21", "2key R21",
           "2key P21", "2key A22", "2key R22", "2key P22"}},
     }},
    {"Rectangular",
     {
         {"key Cascade", "Cascade Analysis (2-Port)", {"2key Cascade"}},
         {"key Gain",
          "Gain/Loss (2-Port)",
          {"2key GMAG", "2key GMSG", "2key Gt", "2key Gtu", "2key GU", "2key FGain Flatness", "2key Isol",
           "1key GMM Gain In", "2key GMM Gain Out", "2key GtDiff1", "2key GtDiff2", "2key GtDiff3",
           "2key GtDiff4", "2key GtDiff5"}},
         {"key Matching",
          "Match",
          {"1key R11db", "2key R22db", "1key RL In", "2key RL Out", "1key VSWR In", "2key VSWR Out"}},
         {"key Stability", "Stability (2-Port)", {"2key KMu1", "2key KMu2", "2key K", "2key KB1"}},
         {"key Noise", "Noise (2-Port)", {"2key NnFopt", "2key NnF Zo", "2key Onrn", "2key OnRn"}},
         {"key Phase",
          "Phase",
          {"2key PS21 Phase", "2key LS21 Phase Linearity", "2key PS12 Phase", "2key LS12 Phase Linearity"}},
         {"key Group Delay", "Group Delay", {"2key DGroup Delay 21", "2key DGroup Delay 12"}},
     }},
    {"Smith",
     {
         {"key Differential Port", "Differential Port Conversion", {"2key S2P-to-Differential Port"}},
         {"key Matching", "Matching", {"2key SGamma ms", "2key SGamma ml", "1key S11*", "2key S22*"}},
         {"key Noise", "Noise", {"2key SnGamma Opt"}},
         {"key S Parameters", "S Parameters", {"1key S11", "2key S22"}},
     }},
    {"Polar",
     {
         {"key Matching", "Matching", {"2key SGamma ms", "2key SGamma ml", "1key S11*", "2key S22*"}},
         {"key Noise", "Noise", {"2key SnGamma Opt"}},
         {"key S Parameters", "S Parameters", {"1key S11", "2key S12", "2key S21", "2key S22"}},
     }},
    {"SmithCircles",
     {
         {"key Gain", "Gain", {"2key CGain Circles In", "2key CGain Circles Out"}},
         {"key Stability", "Stability", {"2key CStability Circle In", "2key CStability Circle Out"}},
         {"key Noise", "Noise", {"2key CnNoise Circles"}},
     }},
    {"Text",
     {
         {"key SnP Data Files",
          "View SnP Data Files",
          {"2key TData Set #1", "2key TData Set #2", "2key TData Set #3", "2key TData Set #4", "2key TData Set #5",
           "2key TData Set #6"}},
     }},
}};

// Row t names groups of kTrees[t] by key. A row may leave groups out: row 1 omits "key Cascade"
// and "key Group Delay", and row 2 omits "key Differential Port".
const std::array<std::vector<std::string>, kNumTrees> kOpenedOnShow = {{
    {"key Differential Port", "key S Parameters", "key Gain", "key Matching", "key Stability", "key Noise"},
    {"key Gain", "key Matching", "key Stability", "key Noise", "key Phase"},
    {"key S Parameters", "key Matching", "key Noise"},
    {"key S Parameters", "key Matching", "key Noise"},
    {"key Gain", "key Stability", "key Noise"},
    {"key SnP Data Files"},
}};

void CheckTreeIndex(int tree) {
  // Runs before the index is cast to an unsigned type, where -1 would become a huge subscript. The
  // -1 that TreeIndexOfName gives for an unknown name therefore ends in this failure if it is
  // passed on unchecked.
  if (tree < 0 || tree >= kNumTrees) throw RuntimeFailure(kSubscriptOutOfRange);
}

}  // namespace

const std::vector<ParamLeaf>& ParameterLeaves() { return kLeaves; }

// Compares whole keys by content, case included. The pointer leads into the constant table, so the
// caller must not free it.
const ParamLeaf* FindParamLeaf(const std::string& key) {
  for (const ParamLeaf& leaf : kLeaves)
    if (key == leaf.key) return &leaf;
  return nullptr;
}

std::string LeafNodeText(const ParamLeaf& leaf) {
  std::string text = leaf.text;
  // A null unit must not reach the string append. A unit's own leading space is kept, so "2key
  // PS21 Phase" has a tab and then a space before its bracket.
  if (leaf.unit) text += std::string("\t") + leaf.unit;
  return text;
}

const ParamTreeLayout& TreeLayout(int tree) {
  CheckTreeIndex(tree);
  return kTrees[static_cast<std::size_t>(tree)];
}

int TreeIndexOfName(const std::string& treeName) {
  for (int t = 0; t < kNumTrees; ++t)
    if (treeName == kTrees[static_cast<std::size_t>(t)].name) return t;
  return -1;
}

const std::vector<std::string>& GroupsOpenedOnShow(int tree) {
  CheckTreeIndex(tree);
  return kOpenedOnShow[static_cast<std::size_t>(tree)];
}

// Group keys start with "k", so they never count as needing two ports.
bool NeedsTwoPort(const std::string& key) { return !key.empty() && key[0] == '2'; }

// The length test comes first because a key can be shorter than seven characters: "2key K" has
// six. In "2key NnFopt" index 5 is N and index 6 is the n that is looked for.
bool NeedsNoise(const std::string& key) { return key.size() >= 7 && key[6] == 'n'; }

NodeEnable EnableOutcome(const std::string& key, std::int16_t onePortChecked, std::int16_t allNoiseChecked) {
  const bool twoPort = NeedsTwoPort(key);
  const bool noise = NeedsNoise(key);
  const bool onePort = onePortChecked != 0;
  const bool allNoise = allNoiseChecked != 0;
  // Must come before the enable test, since one unmet need outweighs a met one. With one-port data
  // that carry noise, "2key NnFopt" meets its noise need but not its port need; it is disabled
  // here, while the next test alone would enable it.
  if ((noise && !allNoise) || (twoPort && onePort)) return NodeEnable::Disable;
  // Reached only when no need is unmet, so having either need is enough to enable. "1key S11" has
  // neither and falls through to Unchanged.
  if ((noise && allNoise) || (twoPort && !onePort)) return NodeEnable::Enable;
  return NodeEnable::Unchanged;
}

int FileViewDataSet(const std::string& key) {
  // Compares with the complete key FileViewKey builds for each set instead of parsing the number,
  // so trailing characters or a number beyond NumDataSets give 0.
  for (int n = 1; n <= NumDataSets; ++n)
    if (key == FileViewKey(n)) return n;
  return 0;
}

// Every value other than kChecked enables the box, not just the unticked one.
bool OffsetBoxEnabled(int cascadeCheckValue) { return cascadeCheckValue != kChecked; }

}  // namespace rafton::sparam

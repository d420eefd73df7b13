/*
 * Holds the fixed table that fills the frame's list bar and answers questions about it. MakeGroups
 * writes out the groups and their items; ListBarGroups keeps one copy of them for the whole run,
 * and FindListBarItem searches that copy by key and hands out pointers into it. GroupChangeSounds
 * stands apart from the table: it decides from its arguments alone whether a change of group is
 * heard, counting groups from 1.
 */
#include "shell/list_bar_content.h"

namespace rafton::shell {

namespace {

using R = ItemRole;

// The rows are filled by position: an item is key, text, picture key, form name, role, so two
// swapped strings still compile. The form name has to equal a name given to RegisterForm, or
// FindFormEntry cannot find the window. An item's key does not tell its group: Circuit-Constants
// sits under Tools and Passive-Balun under Circuit.
std::vector<ListBarGroupDef> MakeGroups() {
  return {
      {"QV", "Orvex",
       {{"QV-Products", "Orvex RF Semiconductors", "prod3", "frmCarvellOstrand", R::InfoPage},
        {"QV-Rafton", "Rafton", "rafton6", "frmRaftoninfo", R::InfoPage}}},
      {"Circuit", "Circuit Design",
       {{"Circuit-Vadadurode V-Ivavudizid", "Vadadurode V-Ivavudizid", "sparam", "frmSparam", R::Calculator},
        {"Passive-Balun", "Balun", "balun", "frmBalun", R::Calculator}}},
      {"Active", "Active Circuits",
       {{"Active-Voltage Biased", "Voltage Biased RFIC Circuits", "vbias3", "frmVBias", R::Calculator},
        {"Active-Current Biased", "Current Biased RFIC Circuits", "ibias3", "frmIBias", R::Calculator},
        {"Active-Large Signal", "Large Signal Detector", "lgsig2", "frmLargeSigDet", R::Calculator},
        {"Active-Small Signal", "Small Signal Detector", "smsig2", "frmSmallSigDet", R::Calculator},
        {"Active-FETbias", "   FET Bias:   Source R", "fetbias", "frmFETbias", R::Calculator},
        {"Active-Bias1", "Bipolar Xstr:  Base Bias  ", "Bias1a", "frmBJTBias1", R::Calculator},
        {"Active-Bias2", "Bipolar Xstr: Collector FB", "Bias2", "frmBJTBias2", R::Calculator},
        {"Active-Bias3", "Bipolar Xstr: V-FB/I-Source", "Bias3", "frmBJTBias3", R::Calculator},
        {"Active-Bias4", "Bipolar Xstr: Voltage FB", "Bias4", "frmBJTBias4", R::Calculator},
        {"Active-Bias5", "Bipolar Xstr: Emitter FB", "Bias5a", "frmBJTBias5", R::Calculator},
        {"Active-Amplifier Efficiency", "Amplifier Efficiency", "ampeff3", "frmAmplifierEfficiency", R::Calculator}}},
      {"Passive", "Transmission Lines",
       {{"Passive-Microstrip", "Microstrip", "mstrip", "frmMicrostrip", R::Calculator},
        {"Passive-CPW", "Coplanar Waveguide", "cpw-gnd1", "frmCPW", R::Calculator},
        {"Passive-Stripline", "Stripline", "strip", "frmStripline", R::Calculator},
        {"Passive-Parallel Line", "Parallel Line", "parallel", "frmParallelWires", R::Calculator},
        {"Passive-Wire Over Groundplane", "Wire Over Groundplane", "wire-gnd", "frmWireOverGround", R::Calculator},
        {"Passive-Coax (Round)", "Coax  (Round)", "coax-rnd", "frmRndCoax", R::Calculator},
        {"Passive-Coax (Square)", "Coax  (Square)", "coax-sqr", "frmSqrCoax", R::Calculator},
        {"Passive-Trough Line", "Trough Line", "trough", "frmTroughLine", R::Calculator},
        {"Passive-Slab Line", "Slab Line", "slab", "frmSlabLine", R::Calculator}}},
      {"Signal", "Signals-Systems",
       {{"Signal-Reflectometer", "Reflection Calculator", "rho2", "frmReflectionCalc", R::Calculator},
        {"Signal-VuvezOver", "VuvezOver", "cascade1", "frmVuvezOver", R::Calculator},
        {"Signal-SpurCalc", "Mixer Spurs", "SpurFind", "frmMixerSpur", R::Calculator},
        {"Signal-Intermodulation", "Intercept Point", "ip3", "frmIP3", R::Calculator}}},
      {"Reliability", "Reliability",
       {{"Reliability-Device Thermal Calc", "Device Thermal Calculator", "thermo", "frmDeviceThermal", R::Calculator},
        {"Semiconductors-GKTS", "GKTS", "scroll", "frmGKTS1", R::Tutorial}}},
      {"Tools", "Engr Tools",
       {{"Circuit-Standard Component Values", "Component Values", "std-val", "frmStdValues", R::Calculator},
        {"Circuit-Constants", "Engineering Constants", "const", "frmConstants", R::Calculator},
        {"Circuit-Complex Math Calculator", "Complex Math RF Calculator", "complex1", "frmComplexMath", R::Calculator}}},
  };
}

}  // namespace

const std::vector<ListBarGroupDef>& ListBarGroups() {
  // Built on the first call and constant afterwards, so references and item pointers taken from it
  // stay valid until the program ends.
  static const std::vector<ListBarGroupDef> groups = MakeGroups();
  return groups;
}

const ListBarItemDef* FindListBarItem(const std::string& key) {
  // Keys are compared exactly, case included, and the first match in group order wins, so a key
  // used twice would hide its second item.
  for (const ListBarGroupDef& group : ListBarGroups())
    for (const ListBarItemDef& item : group.items)
      if (item.key == key) return &item;
  return nullptr;
}

bool GroupChangeSounds(bool firstChange, int currentGroup, int previousGroup, bool soundOn,
                       bool groupSoundOn) {
  // Either switch is enough to allow the sound; it takes both off to silence it.
  if (!(soundOn || groupSoundOn)) return false;
  // previousGroup is ignored for the first change: going to group 3 sounds, landing on group 1
  // does not. Later, 3 to 5 sounds and 3 to 3 stays silent.
  if (firstChange) return currentGroup != 1;
  return currentGroup != previousGroup;
}

}  // namespace rafton::shell

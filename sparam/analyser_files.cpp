#include "sparam/analyser_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "library/runtime_failure.h"

namespace rafton::sparam {

std::string FileViewText(int dataSet, const std::string& fileTitle) {
  return "File #" + std::to_string(dataSet) + ":  " + fileTitle;
}

std::string EmptyFileViewText(int dataSet) { return "Data Set #" + std::to_string(dataSet); }

void ApplyReadToTrees(const SnpSlots& slots, ParameterTrees& trees) {
  for (int m = 1; m <= NumDataSets; ++m) {
    const bool loaded = slots.DataSets[m].Loaded == kFlagTrue;
    trees.SetNodeText(kFileTree, FileViewKey(m),
                      loaded ? FileViewText(m, slots.DataSets[m].FileTitle) : EmptyFileViewText(m));
  }
  for (int m = 1; m <= NumDataSets; ++m) trees.SetCheckValue(kFileTree, FileViewKey(m), kUnchecked);
  for (int m = 1; m <= NumDataSets; ++m)
    trees.SetNodeEnabled(kFileTree, FileViewKey(m), slots.DataSets[m].Loaded == kFlagTrue);
  const bool first = slots.DataSets[1].Loaded == kFlagTrue;
  for (int n = 1; n <= NumDataSets - 1; ++n)
    trees.SetNodeEnabled(kRectangularTree, GainDiffKey(n), first && slots.DataSets[n + 1].Loaded == kFlagTrue);
}

CheckedSetFlags FlagsOfCheckedSets(const SnpSlots& slots, const std::array<bool, NumDataSets + 1>& checked) {
  CheckedSetFlags flags;
  for (int k = 1; k <= NumDataSets; ++k) {
    if (!checked[k] || !IsUsable(slots, k)) continue;
    if (slots.DataSets[k].NumPorts == 1) flags.OnePortChecked = kFlagTrue;
    if (slots.DataSets[k].HasNoise == kFlagFalse) flags.AllNoiseChecked = kFlagFalse;
  }
  return flags;
}

bool ReadFileViewText(const SnpSlots& slots, int dataSet, std::string& text, std::string& errorText) {
  if (dataSet < 1 || dataSet > NumDataSets) {
    errorText = ErrorText("Error SP12 - ", kSubscriptOutOfRange);
    return false;
  }
  const SnpDataSet& set = slots.DataSets[dataSet];
  namespace fs = std::filesystem;
  const fs::path path = fs::path(set.Folder) / set.FileTitle;
  std::error_code ec;
  if (set.FileTitle.empty() || !fs::is_regular_file(path, ec)) {
    errorText = "Error SP12 - 53  File not found";
    return false;
  }
  std::ifstream in(path, std::ios::in | std::ios::binary);
  std::ostringstream whole;
  if (in) whole << in.rdbuf();
  if (!in || in.bad()) {
    errorText = "Error SP12 - 75  Path/File access error";
    return false;
  }
  text = whole.str();
  return true;
}

DataSetRow DataSetRowAfterRead(bool loaded, const std::string& dialogFileTitle) {
  DataSetRow row;
  if (!loaded) {
    row.Label = kNoFileLoaded;
    return row;
  }
  row.BoxEnabled = true;
  row.BoxChecked = true;
  if (!dialogFileTitle.empty()) row.Label = dialogFileTitle;
  row.FrameCaption = kDataSetsLoadedCaption;
  return row;
}

}  // namespace rafton::sparam

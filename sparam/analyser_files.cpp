/*
 * Turns the state of the data-set slots into what the window shows, without changing a slot.
 * ApplyReadToTrees writes straight into the trees, while the row, the flags and the file view's
 * result go back to the caller to act on. OpenFileView leaves the comparison with the loaded file
 * to TextFileLines::Load and translates its answer into a result and a message.
 */
#include "sparam/analyser_files.h"

#include <filesystem>

#include "library/runtime_failure.h"
#include "library/utf8_text.h"
#include "sparam/touchstone_reader.h"

namespace rafton::sparam {
namespace {

constexpr const char* kFileViewNotFound = "Error SP12 - 53  File not found";

}  // namespace

std::string FileViewText(int dataSet, const std::string& fileTitle) {
  return "File #" + std::to_string(dataSet) + ":  " + fileTitle;
}

std::string EmptyFileViewText(int dataSet) { return "Data Set #" + std::to_string(dataSet); }

// Goes over all slots, not just the one that was read, so the leaves match the slots whatever was
// loaded before.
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
  // Leaf n pairs set 1 with set n + 1, so the loop ends one short of NumDataSets. With only sets 1
  // and 3 loaded, just n = 2 is enabled; without set 1, none is.
  for (int n = 1; n <= NumDataSets - 1; ++n)
    trees.SetNodeEnabled(kRectangularTree, GainDiffKey(n), first && slots.DataSets[n + 1].Loaded == kFlagTrue);
}

CheckedSetFlags FlagsOfCheckedSets(const SnpSlots& slots, const std::array<bool, NumDataSets + 1>& checked) {
  // The flags start at the answer for an empty selection, and a checked set can only move them
  // away from it: with nothing checked, AllNoiseChecked stays -1.
  CheckedSetFlags flags;
  for (int k = 1; k <= NumDataSets; ++k) {
    if (!checked[k] || !IsUsable(slots, k)) continue;
    if (slots.DataSets[k].NumPorts == 1) flags.OnePortChecked = kFlagTrue;
    if (slots.DataSets[k].HasNoise == kFlagFalse) flags.AllNoiseChecked = kFlagFalse;
  }
  return flags;
}

FileViewOpen OpenFileView(const SnpSlots& slots, int dataSet, TextFileLines& lines, std::string& message) {
  // Tested before dataSet is used as an index below.
  if (dataSet < 1 || dataSet > NumDataSets) {
    message = ErrorText("Error SP12 - ", kSubscriptOutOfRange);
    return FileViewOpen::Failed;
  }
  const SnpDataSet& set = slots.DataSets[dataSet];
  // With an empty title the joined path would name the folder itself, so this stops before Load.
  if (set.FileTitle.empty()) {
    message = kFileViewNotFound;
    return FileViewOpen::Failed;
  }
  const std::filesystem::path path = std::filesystem::path(set.Folder) / set.FileTitle;
  // A path is shown as it is, but for the characters that would reorder or
  // split the rest of the box's sentence.
  const std::string shownPath = Utf8WithDirectionControlsShown(path.string());
  // A slot without a stamp matches no file.
  switch (lines.Load(path, set.Stamp.value_or(FileStamp{}), kMaxSnpLineBytes)) {
    case TextFileLines::Open::Opened:
      return FileViewOpen::Opened;
    case TextFileLines::Open::Gone:
      message = kFileViewNotFound;
      return FileViewOpen::Failed;
    case TextFileLines::Open::Unreadable:
      message = "Error SP12 - 75  Path/File access error";
      return FileViewOpen::Failed;
    case TextFileLines::Open::Changed:
      message = "The file " + shownPath +
                " has changed since it was loaded (its size or time differ), so it is not shown. "
                "Load it again to view it.";
      return FileViewOpen::Refused;
    case TextFileLines::Open::NotRegular:
      message = "The file " + shownPath +
                " is no longer a regular file (it is a folder, a pipe, a device or a socket), so it is not read.";
      return FileViewOpen::Refused;
  }
  // Reached only when Load returns a value that no case names; message then stays as the caller
  // passed it.
  return FileViewOpen::Failed;
}

DataSetRow DataSetRowAfterRead(bool loaded, const std::string& dialogFileTitle) {
  DataSetRow row;
  if (!loaded) {
    // FrameCaption stays unset here, since one slot's result does not tell whether other sets are
    // still loaded.
    row.Label = kNoFileLoaded;
    return row;
  }
  row.BoxEnabled = true;
  row.BoxChecked = true;
  // Without a title, Label stays unset rather than becoming an empty text, so the caller can tell
  // the two apart.
  if (!dialogFileTitle.empty()) row.Label = dialogFileTitle;
  row.FrameCaption = kDataSetsLoadedCaption;
  return row;
}

}  // namespace rafton::sparam

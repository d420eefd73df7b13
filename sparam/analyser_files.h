#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "library/text_file_lines.h"
#include "sparam/analyser_views.h"
#include "sparam/snp_data_set.h"

// The analyser window's side of its data files: the open dialog's settings,
// the texts a load writes, what a read changes in the parameter trees, the
// data-set boxes' flags and the plain-text view of a loaded file.
namespace rafton::sparam {

inline constexpr const char* kOpenSnpTitle = "Open S1P or S2P files";
inline constexpr const char* kOpenSnpFilter = "S-Parameter Files (*.s1p;*.s2p)|*.s1p;*.s2p";
inline constexpr const char* kNoFileLoaded = "[no file loaded]";
inline constexpr const char* kDataSetsEmptyCaption = "[Load S-parameters from menu:  File Open]";
inline constexpr const char* kDataSetsLoadedCaption = "Select or Compare";

// The file-view leaf's text of a loaded set, "File #3:  amp.s2p", and of an
// empty one, "Data Set #3".
std::string FileViewText(int dataSet, const std::string& fileTitle);
std::string EmptyFileViewText(int dataSet);

// After every read, whether it loaded or failed: each file-view leaf shows
// its slot's file (or its empty text) and is enabled exactly when the slot is
// loaded, all six unticked; "2key GtDiff" n is enabled exactly when sets 1
// and n + 1 are both loaded.
void ApplyReadToTrees(const SnpSlots& slots, ParameterTrees& trees);

// What a read leaves in its data set's row: a loaded set's box is enabled
// and checked, shows the open dialog's file title (a caller that reads a file
// of its own writes the label itself) and the frame asks to select or
// compare; a failed read empties the row, so that it offers no file the slot
// no longer holds.
struct DataSetRow {
  bool BoxEnabled = false;
  bool BoxChecked = false;
  std::optional<std::string> Label;
  std::optional<std::string> FrameCaption;
};
DataSetRow DataSetRowAfterRead(bool loaded, const std::string& dialogFileTitle);

// The flags of the data-set boxes: OnePortChecked -1 when a checked set is a
// one-port file; AllNoiseChecked 0 when a checked set has no noise data, else
// -1. A box of a slot that is not loaded counts as unchecked.
struct CheckedSetFlags {
  std::int16_t OnePortChecked = kFlagFalse;
  std::int16_t AllNoiseChecked = kFlagTrue;
};
CheckedSetFlags FlagsOfCheckedSets(const SnpSlots& slots, const std::array<bool, NumDataSets + 1>& checked);

// Opens data set dataSet's file, by its full path, for the file view.
//   Opened: lines shows the file, bytes unchanged.
//   Failed: the file is gone or cannot be read; message is "Error SP12 - "
//     and the failure, for developer mode.
//   Refused: the file under the loaded name is no longer the one that was
//     loaded (its size or time differ) or no longer a regular file; it is not
//     read, and message is the box text every user is shown.
enum class FileViewOpen { Opened, Failed, Refused };
FileViewOpen OpenFileView(const SnpSlots& slots, int dataSet, TextFileLines& lines, std::string& message);

}  // namespace rafton::sparam

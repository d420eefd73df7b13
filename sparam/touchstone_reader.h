#pragma once

#include <cstddef>
#include <string>

#include "library/seams.h"
#include "sparam/snp_data_set.h"

// The Touchstone reader: one- and two-port ".s1p"/".s2p" files (option line,
// S data, noise data) into a data-set slot.
//
// The file is parsed into a new data set first; the slot is replaced only when
// the whole file has been read, so a failed read never leaves a half-written
// slot. A read that fails leaves the slot empty and marked as read
// (Loaded 0, ReadDone -1) and hands back the text of the box to show.
namespace rafton::sparam {

// The longest line the reader takes, in bytes; no line of a Touchstone file
// comes near it (a two-port line with noise columns is a few hundred).
inline constexpr std::size_t kMaxSnpLineBytes = 64 * 1024;

// Title of the box that reports a file the reader refused.
inline constexpr const char* kSnpErrorTitle = "SnP File Error";

// A whole file, parsed: the slot record and its S and noise arrays.
struct SnpFileData {
  SnpDataSet Set;
  SParamTable RawS;
  NoiseData RawNoise;
};

// Parses the text of a Touchstone file whose name without folder is fileTitle
// (the name's last two characters give the port count). On success fills
// data (Loaded and ReadDone -1, FileTitle set, Folder left empty) and returns
// true; otherwise returns false with the box text ("File load error" followed
// by the message, line numbers counted from 0) in boxText.
bool ParseSnpText(const std::string& fileTitle, const std::string& text, SnpFileData& data,
                  std::string& boxText);

// What a read hands back to the window.
struct SnpReadOutcome {
  bool Loaded = false;
  // The box to show when the read failed: this text, the title
  // kSnpErrorTitle, an exclamation icon and an OK button (ShowSnpFileError).
  std::string BoxText;
  // Set when the frequency boxes are to take the file's frequencies
  // (auto-set on and not a data-sheet file): the texts
  // for the start, stop and step boxes (MHz, at most seven significant
  // digits, with the reader's decimalSep, as the boxes read them) and the
  // points box. A file with a single point has no step: StepText is then empty and
  // the step box keeps its text (start = stop makes a single-frequency grid).
  bool SetFreqBoxes = false;
  std::string StartText;
  std::string StopText;
  std::string StepText;
  std::string PointsText;
};

// Reads the file at fileName (its full path; a relative path is taken from
// the current folder) into data set dataSet (1 ... NumDataSets).
// freqFromFile is the state of the window's "Auto-set Freqs From File" box;
// decimalSep is the locale's, for the frequency boxes' texts.
//
// Success: DataSets[k], RawS[k] and RawNoise[k] hold the file (PlotSlot kept,
// Stamp the file's size and time before it was read),
// DataFolder := the file's folder, NeedInterpolation := -1, and with the
// frequency boxes set FilePoints := the point count.
// Failure: the slot is empty with Loaded 0 and ReadDone -1 (PlotSlot kept),
// RawS[k] and RawNoise[k] are emptied, nothing else changes. A data-set
// number outside 1 ... NumDataSets changes nothing and is reported too.
//
// Whatever file a user picks, the read ends soon and holds little beyond
// the data: the path is opened once, without waiting, and what was opened is
// what is checked, stamped and read, so a path that is not a regular file (a
// named pipe, a device) is refused at once, the file is read in blocks, and a line longer
// than kMaxSnpLineBytes is refused as soon as the reader meets it, with its number.
// No more is read than the size stamped at opening and a byte beyond, and a
// read that would wait fails at once; a file that is then found longer or
// shorter than its stamp, or no longer as stamped (rewritten while it was
// read), is refused and nothing of it loaded.
// A refusal quotes at most 40 characters of a bad token, as shown.
SnpReadOutcome ReadSnpFile(SnpSlots& slots, int dataSet, const std::string& fileName,
                           bool freqFromFile, const std::string& decimalSep = ".");

// Shows the box of a failed read and returns its result; shows nothing and
// returns MsgResult::OK after a successful read.
MsgResult ShowSnpFileError(const SnpReadOutcome& outcome);

}  // namespace rafton::sparam

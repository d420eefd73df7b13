#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sparam/snp_data_set.h"

// The analyser window's status fields and what its three status panels show
// for them: green "Normal" with the web banner, yellow for a caution, orange
// for a warning, red for an error (with the library's error text after it).
namespace rafton::sparam {

inline constexpr const char* kStatusNormal = "Normal";

// Flags hold -1 for true and 0 for false.
struct AnalyserStatus {
  std::int16_t ErrorFlag = kFlagFalse;
  std::string ErrorText;
  std::int16_t ErrorFlag2 = kFlagFalse;
  std::int16_t SkipStatusUpdate = kFlagFalse;
  std::int16_t CautionFlag = kFlagFalse;
  std::string CautionText;
  std::int16_t WarningFlag = kFlagFalse;
  std::string WarningText;

  // Every flag 0 and every text empty, as each calculation and display
  // starts; the caller also empties its library error text.
  void Clear() { *this = AnalyserStatus(); }
};

// One panel shown: StatusPanel1, 2 or 3, its text and light key.
struct PanelWrite {
  int panel = 1;
  std::string text;
  std::string light;  // "grn", "yel", "orn", "red"
};

// What UpdateStatusPanels does, in order: the sounds, the panels made visible
// with their texts and lights, and the banner (shown only with "Normal",
// hidden by any light other than green). Panels not named are left as they
// are: nothing here hides a panel.
struct StatusPanelsRecord {
  std::vector<std::string> sounds;
  std::vector<PanelWrite> panels;
  std::optional<bool> bannerVisible;
};

// The four tests in their order, each on its own: all clear gives "Normal"
// (green, banner shown); a caution lights panel 1 yellow with "ding.wav"; a
// warning panel 2 orange with "ding.wav"; an error (either flag) panel 3 red
// with "laser.wav" and the text ErrorText + three blanks + lastErrorText.
// A flag counts as set only at -1; any other non-zero value lights nothing
// and shows no "Normal" either.
StatusPanelsRecord UpdateStatusPanels(const AnalyserStatus& status, const std::string& lastErrorText);

}  // namespace rafton::sparam

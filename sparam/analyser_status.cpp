/*
 * Turns the status flags and texts into a record of sounds, panel writes and banner state,
 * touching no window itself.
 */
#include "sparam/analyser_status.h"

namespace rafton::sparam {

StatusPanelsRecord UpdateStatusPanels(const AnalyserStatus& status, const std::string& lastErrorText) {
  // The banner starts with no value, which differs from hidden: it stays so when no test below
  // matches.
  StatusPanelsRecord r;
  if (status.ErrorFlag == 0 && status.ErrorFlag2 == 0 && status.CautionFlag == 0 && status.WarningFlag == 0) {
    r.panels.push_back({1, kStatusNormal, "grn"});
    r.bannerVisible = true;
  }
  if (status.CautionFlag == kFlagTrue) {
    r.sounds.push_back("ding.wav");
    r.panels.push_back({1, status.CautionText, "yel"});
    r.bannerVisible = false;
  }
  if (status.WarningFlag == kFlagTrue) {
    r.sounds.push_back("ding.wav");
    r.panels.push_back({2, status.WarningText, "orn"});
    r.bannerVisible = false;
  }
  // A caution together with an error gives "ding.wav" then "laser.wav", and writes panels 1 and 3.
  if (status.ErrorFlag == kFlagTrue || status.ErrorFlag2 == kFlagTrue) {
    r.sounds.push_back("laser.wav");
    r.panels.push_back({3, status.ErrorText + "   " + lastErrorText, "red"});
    r.bannerVisible = false;
  }
  return r;
}

}  // namespace rafton::sparam

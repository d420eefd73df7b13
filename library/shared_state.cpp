/*
 * Defines the shared globals and gives them their values in two steps. Static initialisation
 * leaves zeros, false and empty texts as placeholders; InitSharedState then sets the switch,
 * settings, error state and paths. Code that reads a setting before that call gets the
 * placeholder, such as SigFigs 0 instead of 3.
 */
#include "library/shared_state.h"

#include "library/common_services.h"

namespace rafton {

bool UseStdValues = false;
std::int16_t StdValueTolerance = 0;
std::int16_t BypassRatio = 0;
bool SoundOn = false;
bool GroupSoundOn = false;
bool IntelligentFormat = false;
std::int16_t SigFigs = 0;
double TjMaxTrip = 0.0;
std::string TjMaxTripText;

bool DevMode = false;
bool MathErrorFlag = false;
std::string LastErrorText;
bool QuietMathErrors = false;

std::string AppPath;
std::string AppDrive;
std::string AppPathNoDrive;
std::string HelpFile;
bool RepickBannerOnLoad = false;
float WebBannerDelay = 0.0f;
std::string WebBannerText;
float WebBannerForeColor = 0.0f;
float WebBannerBackColor = 0.0f;
std::string WebLinkUrl;
std::string WirelessHomeUrl;
std::string SupportPageUrl;
std::string DecimalSep;

// The reset functions below do not assign the values of this group.
std::int16_t ShellResult = 0;
double DbmvRefImpedance = 0.0;
std::int16_t MaxStages = 0;
std::int16_t NumberOfStages = 0;
float SensColorIntensity = 0.0f;
std::string PlotAreaImagePath;
std::int16_t GradientDirection = 0;

void ResetDevMode() { DevMode = false; }

void ResetSettingsAndErrors(const std::string& decimalSep) {
  MathErrorFlag = false;
  QuietMathErrors = false;
  LastErrorText.clear();
  StdValueTolerance = 5;
  UseStdValues = true;
  SoundOn = true;
  GroupSoundOn = false;
  IntelligentFormat = true;
  SigFigs = 3;
  // With a ratio of 200, a 50 ohm Z0 corresponds to an Xc of 0.25 ohm.
  BypassRatio = 200;
  TjMaxTrip = 150.0;
  // Cleared together with the number, since a text left from an earlier limit, say "162.5", would
  // not match 150.
  TjMaxTripText.clear();
  DecimalSep = decimalSep;
}

void InitSharedState(const std::string& appPath, const std::string& decimalSep) {
  ResetDevMode();
  ResetSettingsAndErrors(decimalSep);
  RepickBannerOnLoad = false;
  SetWebBanner();
  // The maker's pages live under the reserved example domain.
  WebLinkUrl = "https://www.example.com/rf/";
  WirelessHomeUrl = "https://www.example.com/wireless/";
  SupportPageUrl = "https://www.example.com/contact/";
  // Trailing slashes go before other paths are derived: "/opt/app//" becomes "/opt/app". The size
  // test keeps "/" whole and keeps back() off an empty string.
  AppPath = appPath;
  while (AppPath.size() > 1 && AppPath.back() == '/') AppPath.pop_back();
  // Linux paths carry no drive: the drive is empty and the path stays whole.
  AppDrive.clear();
  AppPathNoDrive = AppPath;
  HelpFile = AppPath + "/help/index.html";
}

}  // namespace rafton

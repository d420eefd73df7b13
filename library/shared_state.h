#pragma once

#include <cstdint>
#include <string>

// The process-wide values every window shares: user settings, the developer
// switch, the math error state, paths and the web banner. Nothing is saved
// between runs; InitSharedState gives them their start values at every start.
// Readers read them at the moment of use and keep no copy.
namespace rafton {

// User settings (edited by the preferences dialog).
extern bool UseStdValues;
extern std::int16_t StdValueTolerance;  // 0 (stands for 0.1 %), 1, 5, 10 or 20
extern std::int16_t BypassRatio;        // Z0 : Xc of bypass capacitors: 50, 200, 1000, 5000
extern bool SoundOn;
extern bool GroupSoundOn;  // lets the list bar's group sound play while SoundOn is off
extern bool IntelligentFormat;
extern std::int16_t SigFigs;  // 2 to 5
extern double TjMaxTrip;      // junction-temperature limit, degC
// The limit's text as the preferences accepted it ("162.5", "1.5E2"); the
// cautions name the limit by it while it reads as TjMaxTrip.
extern std::string TjMaxTripText;

// Developer switch and error state.
extern bool DevMode;
extern bool MathErrorFlag;
extern std::string LastErrorText;
extern bool QuietMathErrors;

// Paths, help and web banner.
extern std::string AppPath;         // program folder, without a trailing separator
extern std::string AppDrive;        // empty: Linux has no drive letters
extern std::string AppPathNoDrive;  // the program folder as a path without its drive
extern std::string HelpFile;
extern bool RepickBannerOnLoad;
extern float WebBannerDelay;  // milliseconds
extern std::string WebBannerText;
extern float WebBannerForeColor;  // colour number red + 256 green + 65536 blue, held in a float
extern float WebBannerBackColor;
extern std::string WebLinkUrl;
extern std::string WirelessHomeUrl;
extern std::string SupportPageUrl;
extern std::string DecimalSep;  // "." or ","

// Kept by one part of the program for itself.
extern std::int16_t ShellResult;
extern double DbmvRefImpedance;  // ohms
extern std::int16_t MaxStages;
extern std::int16_t NumberOfStages;
extern float SensColorIntensity;
extern std::string PlotAreaImagePath;
extern std::int16_t GradientDirection;  // 0 top to bottom, -1 left to right

// Gives every shared value its start value, in the order the frame's load
// uses: the developer switch first, then the error state, the settings, the
// locale's decimal separator, the banner, the web address and the paths.
// appPath is the program folder; decimalSep the user's locale separator.
void InitSharedState(const std::string& appPath, const std::string& decimalSep);

// The developer switch alone: the frame clears it before anything is shown.
void ResetDevMode();

// The settings, error state and separator, without the paths and the banner.
void ResetSettingsAndErrors(const std::string& decimalSep);

}  // namespace rafton

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lines/line_status.h"
#include "lines/line_values.h"

// What a line calculation shows besides its own results, for every line
// calculator: the line values' captions, and the status bar, the banner and
// the sounds. A caption left nullopt is not written by the calculation and
// keeps its text; an empty text blanks it.
namespace rafton::lines {

// The unit codes in force ("GHz", "mil", "deg" after loading).
struct LineUnits {
  std::string freq = "GHz";
  std::string length = "mil";
  std::string angle = "deg";
};

struct LineValueCaptions {
  std::optional<std::string> PropVel;
  std::optional<std::string> FractLambda;
  std::optional<std::string> ElectLength;
  std::optional<std::string> Wavelength;
  std::optional<std::string> WavelengthUnits;
  std::optional<std::string> AirLine;
  std::optional<std::string> AirLineUnits;
  std::optional<std::string> Delay;
  std::optional<std::string> DelayUnits;
};

struct LineStatusShown {
  bool statusVisible = false;
  int statusPanel = 1;      // StatusPanel1 or StatusPanel2; the other stays hidden and empty
  std::string statusText;
  std::string statusLight;  // "grn", "yel" or "red"
  bool bannerVisible = false;
  int dings = 0;            // how many times "ding.wav" plays
};

struct LineDisplay : LineValueCaptions, LineStatusShown {};

// The line values' captions: Vp, n, the electrical length (left alone for an
// angle code without a pattern), λ with the length unit, and where the window
// shows them the air line and the delay with its SI prefix, in numbers
// written with decimalSep.
void ShowLineValues(LineValueCaptions& out, const std::optional<double>& velocityFactor, const LineValues& values,
                    const std::string& lengthUnitCode, const std::string& angleUnitCode, bool airLineAndDelay,
                    const std::string& decimalSep);

// A text with its light on a panel.
void ShowLineStatus(LineStatusShown& out, int panel, const std::string& text, const char* light);

// A failure: the sound (unless told otherwise), the red text, the banner hidden.
void ShowLineFailure(LineStatusShown& out, int panel, const std::string& text, bool ding = true);

// The status ladder of every line calculator, on StatusPanel1: "Normal" with
// the banner, then each note in turn plays its sound and replaces the text
// before it (hiding the banner), so the last one stays; a note that must not
// hide a red warning leaves a red text standing.
void RunStatusLadder(LineStatusShown& out, const std::vector<StatusNote>& notes);

// The status of a calculation that failed in a way no check foresaw: the red
// text with the failure's own words, the sound, the banner hidden. Nothing
// else is written.
LineDisplay UnexpectedFailureDisplay(const std::string& what, int panel);

inline constexpr const char* kStatusUnexpectedFailure = "Unexpected error";

}  // namespace rafton::lines

#pragma once

#include <array>
#include <optional>
#include <string>

#include "sparam/param_line_types.h"

// The analyser window's display types and frequency frame as tables: which
// output control, parameter tree and frequency frame each display type shows,
// the captions of the two frequency modes, the line styles of the selected
// parameters and the circle settings' texts.
namespace rafton::sparam {

inline constexpr int kNumDisplayTypes = 7;  // optDisplay(0) ... optDisplay(6)
inline constexpr int kNopDisplay = 6;
inline constexpr int kSmithDisplay = 3;

struct DisplayType {
  const char* caption;
  const char* outputControl;  // objectName of the control shown, "" for none
  const char* treeName;       // for ShowParameterTree and SetFreqFrame, "" for none
  bool yAxisEnabled;
  bool offsetEnabled;
  bool readoutShown;          // txtSmithGamma, txtZNorm, txtYNorm
};

// Index 0 ... 6; index 6 ("nop") changes no control.
const DisplayType& DisplayTypeOf(int index);

// The six output controls inside picGraph, in the order the keys search the
// graphs first: peRectPlot, peSmith, peSmithCircles, pePolar, then
// rtbFileViewer and grdTabular.
inline constexpr std::array<const char*, 6> kOutputControls = {
    "peRectPlot", "peSmith", "peSmithCircles", "pePolar", "rtbFileViewer", "grdTabular"};

// The frequency frame of a tree name; none for "Text" and any other name.
struct FreqFrameState {
  const char* option1Caption;   // optFreq(1)
  bool option1Enabled;
  bool option2Enabled;          // optFreq(2), Center-BW
  bool stopStepEnabled;         // txtStop, txtStep and their labels
  const char* startCaption;     // lblStart
};
std::optional<FreqFrameState> FreqFrameFor(const std::string& treeName);

// The three captions of a frequency mode: 1 Start-Stop, 2 Center-BW.
struct FreqCaptions {
  const char* start;
  const char* stop;
  const char* step;
};
FreqCaptions FreqCaptionsOf(int option);

// ParamLineType: 0, 1, 3, 2, 4, 5, 6, 9 repeated for 0 ... 29, entry 30 = 0.
ParamLineTypes DefaultParamLineTypes();

// A circle count from its text: the text's leading number rounded to the
// nearest whole number, halves to even (0 when the text holds none).
int CircleCountOfText(const std::string& text, const std::string& decimalSep);
// A circle spacing from its text: its leading number in single precision.
float CircleStepOfText(const std::string& text, const std::string& decimalSep);

}  // namespace rafton::sparam

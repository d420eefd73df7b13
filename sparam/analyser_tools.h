#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The analyser's tool bar as data: its tools, what each tool ID does, the
// circle combos' text rules and the worked examples. The window builds the
// tool bar from these tables and acts on what ToolCommandOf returns.
namespace rafton::sparam {

enum class ToolAction {
  None,             // menu headers, labels, spacers, unknown IDs
  OpenDataFile,     // arg: data set 1 ... 6
  MainMenu,
  Exit,
  RectBitmapCopy,
  RectVectorCopy,
  SmithVectorCopy,
  Example,          // arg: example 0 ... 7
  HelpTopic,        // arg: help context id
  Points,
  Line,
  LinePoints,
  LinearFreq,
  LogFreq,
  LabelsOn,
  LabelsOff,
  WhiteBackground,
  BlackBackground,
  FullScreen,
  UndoZoom,
  Inert,            // tools that exist and have no action yet
};

struct ToolCommand {
  ToolAction action = ToolAction::None;
  int arg = 0;
};

// What a tool ID does; IDs compare exactly, case included.
ToolCommand ToolCommandOf(const std::string& id);

// One tool of the tool bar's menu band or of a menu. An empty id with the
// kind Separator is a menu separator.
enum class ToolKind { Menu, Item, Separator, Spacer, Label, Combo, Button };
struct ToolSpec {
  ToolKind kind = ToolKind::Item;
  std::string caption;
  std::string id;
  std::string tip;
  std::string text;               // a combo's starting text
  std::vector<std::string> list;  // a combo's list
  std::vector<ToolSpec> items;    // a menu's items
  // Where the window is too narrow for the whole band on one row, a second
  // row may start at this tool (the first tool of a group).
  bool rowMayStartHere = false;
};

// The menu band, left to right, menus with their items. A second row starts
// at the last tool that lets one start where the band is too wide for the
// window, and at an earlier one while the first row is still too wide: the
// plot options and help first, then the noise circles' group, then the gain
// circles'.
const std::vector<ToolSpec>& AnalyserMenuBand();
// The standard band's buttons (a Separator between).
const std::vector<ToolSpec>& AnalyserStandardBand();

// The combos' texts are read with the locale's separator (decimalSep), as
// every box is; their list entries are written with "." and shown through
// LocaleNumberText.
//
// A count combo's text after an edit: the integer part of the absolute
// value of its leading number, in plain digits.
std::string CircleCountToolText(const std::string& typed, const std::string& decimalSep);
// That text read back as a count; a value beyond 32767 is a run-time
// failure (overflow).
int CircleCountOfToolText(const std::string& digits);
// A spacing combo's value: the absolute value of its leading number.
float CircleStepOfToolText(const std::string& typed, const std::string& decimalSep);

// What an edit of a circle combo sets, by the combo's ID: the text the
// combo shows afterwards and the count or spacing it gives. A count is the
// integer part of the absolute value of the leading number, limited to the
// chart's 1 to 5 (no circles at all is not a setting), and the combo shows
// that count; a spacing is the absolute value, its text left as typed. A
// count beyond 32767, a spacing beyond the single range and any text whose
// number lies beyond the double range set nothing (overflow), and the combo
// goes back to the count or spacing in force (ApplyCircleEdit gives it). The
// texts are read with the locale's separator, decimalSep.
enum class CircleSetting { None, GainCount, GainStep, NoiseCount, NoiseStep };
struct CircleToolEdit {
  CircleSetting setting = CircleSetting::None;
  std::string text;
  int count = 0;
  float step = 0.0f;
  bool overflow = false;
};
CircleToolEdit EditCircleTool(const std::string& id, const std::string& typed, const std::string& decimalSep);

// The frame's menus and items, by name, in the order they are set: while the
// analyser is open its tool bar stands in for them, and on the way back to
// the main menu they come back.
std::vector<std::pair<std::string, bool>> FrameMenusWhileOpen();
std::vector<std::pair<std::string, bool>> FrameMenusAfterReturn();

// ---- worked examples

struct ExampleFile {
  std::string name;
  int dataSet = 1;
};
struct ExampleParam {
  int tree = 0;
  std::string key;
};
struct WorkedExample {
  std::string toolId;
  std::vector<ExampleFile> files;
  std::string start, stop, step;
  bool manualY = false;
  std::string yMax, yMin;      // manual scaling only
  std::string treeName;
  int displayIndex = 0;
  std::vector<ExampleParam> params;
  bool viewFile = false;       // shows data set 1's file instead of calculating
  std::string header;
  std::string body;            // line breaks as "\r\n"
};

inline constexpr int kNumExamples = 8;
inline constexpr const char* kExampleCaption = "Vadadurode V-Ivavudizid";
const WorkedExample& ExampleOf(int n);

}  // namespace rafton::sparam

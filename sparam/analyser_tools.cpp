/*
 * Holds the tool bar, its commands, the frame's menu states and the worked examples as tables, and
 * reads what is typed into the circle combos. A tool's ID is the link between the tables: the
 * bands give each tool its ID, ToolCommandOf looks that ID up, and for an example the command's
 * number is the index for ExampleOf. The larger tables are function statics, built on the first
 * call and handed out by const reference. EditCircleTool works apart from them: it turns a combo's
 * ID and text into an edit for ApplyCircleEdit, and reports a number that is too large as a mark
 * in the edit, not as a failure.
 */
#include "sparam/analyser_tools.h"

#include <cmath>
#include <map>

#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "sparam/analyser_calculate.h"
#include "sparam/smith_circles.h"

namespace rafton::sparam {

namespace {

// Built once, on the first lookup, by a lambda, so that the finished map can be const. An ID has
// to be spelled here exactly as in the bands, odd capitals and punctuation included, or its tool
// gives ToolAction::None.
const std::map<std::string, ToolCommand>& CommandTable() {
  static const std::map<std::string, ToolCommand> table = [] {
    std::map<std::string, ToolCommand> t;
    // The first file's ID begins with "id_" and the others with "ID_". Lookups are case-sensitive,
    // so it has its own line and the loop starts at 2.
    t["id_OpenDataFile1"] = {ToolAction::OpenDataFile, 1};
    for (int n = 2; n <= 6; ++n) t["ID_OpenDataFile" + std::to_string(n)] = {ToolAction::OpenDataFile, n};
    t["ID_MainMenu"] = {ToolAction::MainMenu, 0};
    t["ID_EXIT"] = {ToolAction::Exit, 0};
    t["ID_RectBitmapClipboard"] = {ToolAction::RectBitmapCopy, 0};
    t["ID_Export_Metafile"] = {ToolAction::RectVectorCopy, 0};
    t["ID_ExportSmithCharttoMetafile"] = {ToolAction::SmithVectorCopy, 0};
    // The example IDs come from the examples themselves, so ExampleOf builds its table while this
    // one is still being built. ExampleOf must therefore not look up a command, which would enter
    // this initialisation again.
    for (int n = 0; n < kNumExamples; ++n) t[ExampleOf(n).toolId] = {ToolAction::Example, n};
    t["ID_ParameterDefinitions"] = {ToolAction::HelpTopic, 14};
    t["ID_CommentaryonStability"] = {ToolAction::HelpTopic, 16};
    t["ID_S-ParameterFileFormat"] = {ToolAction::HelpTopic, 15};
    t["ID_HelpMenu"] = {ToolAction::HelpTopic, 10};
    t["ID_Points"] = {ToolAction::Points, 0};
    t["ID_Line"] = {ToolAction::Line, 0};
    t["ID_Line+Points"] = {ToolAction::LinePoints, 0};
    t["ID_LinearFreq(RectangularPlot)"] = {ToolAction::LinearFreq, 0};
    t["ID_LogFreq(RectangularPlot)"] = {ToolAction::LogFreq, 0};
    t["ID_LabelFrequency(Smith)"] = {ToolAction::LabelsOn, 0};
    t["ID_NoLabels"] = {ToolAction::LabelsOff, 0};
    t["ID_WhiteBackground"] = {ToolAction::WhiteBackground, 0};
    t["ID_BlackBackground"] = {ToolAction::BlackBackground, 0};
    t["ID_FullScreen[F9]"] = {ToolAction::FullScreen, 0};
    t["ID_UndoZoom"] = {ToolAction::UndoZoom, 0};
    // These IDs are entered although they do nothing, so that a lookup gives Inert for them and
    // keeps None for IDs the table does not know.
    for (const char* id : {"id_New", "id_Save", "ID_SAVE_AS", "id_Print", "id_OA", "ID_DesigningwithS-Parameters",
                           "ID_LightLine", "ID_MediumLine", "ID_HeavyLine", "ID_SmithBitmapClipboard"})
      t[id] = {ToolAction::Inert, 0};
    return t;
  }();
  return table;
}

// This and the helpers below fill ToolSpec by position: kind, caption, id, tip, text, list, items.
// Moving a member in the struct means changing them all. The last member, rowMayStartHere, is left
// out and keeps its default of false.
ToolSpec Item(const char* caption, const char* id, const char* tip = "") {
  return {ToolKind::Item, caption, id, tip, "", {}, {}};
}
ToolSpec Sep() { return {ToolKind::Separator, "", "", "", "", {}, {}}; }
// The items are taken by value and moved into the menu, so a caller's named vector is copied once
// and a temporary one is not copied.
ToolSpec Menu(const char* caption, const char* id, std::vector<ToolSpec> items) {
  return {ToolKind::Menu, caption, id, "", "", {}, std::move(items)};
}
ToolSpec Spacer(const char* id) { return {ToolKind::Spacer, "", id, "", "", {}, {}}; }
ToolSpec Label(const char* caption, const char* id) { return {ToolKind::Label, caption, id, "", "", {}, {}}; }
// The combo's name goes into the caption member, and text is what it shows at first, which need
// not be the first entry of its list.
ToolSpec Combo(const char* name, const char* id, const char* tip, const char* text, std::vector<std::string> list) {
  return {ToolKind::Combo, name, id, tip, text, std::move(list), {}};
}
// The tool, as one that a second row of the band may start at.
ToolSpec RowStart(ToolSpec tool) {
  // Marks its own copy and returns it, so it can wrap any of the helpers above inside the band's
  // list.
  tool.rowMayStartHere = true;
  return tool;
}

}  // namespace

// An unknown ID is no failure: it gives the default command, None with argument 0. That is also
// the answer for the menu headers, labels, spacers and combos, whose IDs are not in the table.
ToolCommand ToolCommandOf(const std::string& id) {
  const auto& table = CommandTable();
  const auto it = table.find(id);
  return it == table.end() ? ToolCommand{} : it->second;
}

// Built once on the first call; the reference stays good for the rest of the run. IDs are not
// unique within the band: several spacers share "ID_Spacer", and "ID_MainMenu" belongs to both a
// File menu item and the button at the end. Code that looks for one particular tool can't go by
// its ID alone.
const std::vector<ToolSpec>& AnalyserMenuBand() {
  static const std::vector<ToolSpec> band = [] {
    std::vector<ToolSpec> file{Item("New", "id_New"), Item("Open Data File #&1", "id_OpenDataFile1")};
    for (int n = 2; n <= 6; ++n) {
      // Item takes plain character pointers, so an empty one is made and the numbered strings are
      // put in afterwards. For n = 2 they are "Open Data File #&2" and "ID_OpenDataFile2"; the "&"
      // makes the digit the access key.
      ToolSpec open = Item("", "");
      open.caption = "Open Data File #&" + std::to_string(n);
      open.id = "ID_OpenDataFile" + std::to_string(n);
      file.push_back(open);
    }
    // The rest of the File menu follows the numbered files, so this loop has to come after the one
    // above to keep the items in order.
    for (ToolSpec s : {Item("&Save", "id_Save"), Item("Save As ...", "ID_SAVE_AS"), Sep(), Item("&Print", "id_Print"),
                       Sep(), Item("&Return to Main Menu", "ID_MainMenu"), Sep(), Item("E&xit Rafton", "ID_EXIT")})
      file.push_back(s);
    // Each ID here is written a second time as toolId in ExampleOf, and the command table is
    // filled from that one. Changing the ID in one place alone leaves the menu item without a
    // command.
    std::vector<ToolSpec> examples{Item("Example &0: Duplexer", "ID_Example0:Duplexer", "PCB Band 2 Duplexer"),
                                   Item("Example &1: E-pHEMT", "ID_LoadExample1:PHEMT"),
                                   Item("Example &2: GaAs RFIC Amplifier", "ID_LoadExample2"),
                                   Item("Example &3: Differential Z", "ID_LoadExample3"),
                                   Item("Example &4: Stability Analysis", "ID_Example4:StabilityAnalysis"),
                                   Item("Example &5: RFIC at three biases", "ID_Example5:RFICatthreebiases"),
                                   Item("Example &6: View SnP file contents", "ID_Example6:ViewSnPfilecontents"),
                                   Item("Example &7: Gain Differences", "ID_Example7:Gain Differences")};
    // Shared by the gain and noise count combos. The entries match the 1 to 5 that EditCircleTool
    // limits a typed count to, so picking from the list is not altered by the limit.
    const std::vector<std::string> counts{"1", "2", "3", "4", "5"};
    return std::vector<ToolSpec>{
        Menu("&File", "ID_FILE", file),
        Spacer("ID_Spacer_1"),
        Menu("E&xport", "ID_ExportGraph",
             {Item("Copy &Rectangular Graph to Clipboard as Vector", "ID_Export_Metafile",
                   "Export graph to clipboard (WMF)"),
              Item("Copy Rectangular Graph to Clipboard as &Bitmap", "ID_RectBitmapClipboard",
                   "Export bitmap of plot to clipboard"),
              Item("Copy &Smith Chart to Clipboard as Vector", "ID_ExportSmithCharttoMetafile",
                   "Copy Smith Chart to Clipboard"),
              Item("&Copy Smith Chart to Clipboard as Bitmap", "ID_SmithBitmapClipboard")}),
        Menu("&Application Examples", "ID_Examples", examples),
        Spacer("ID_Spacer"),
        RowStart(Label("Gain Circles:", "ID_GainCircle")),
        Combo("Number Gain Circles", "ID_NumberGainCircles", "Number of gain circles", "3", counts),
        Combo("Gain CircleSpacing", "ID_GainCircleSpacing", "Gain circle spacing", "1.0",
              {"0.1", "0.25", "0.5", "1.0", "1.5", "2.0", "3.0", "5.0"}),
        Label("dB", "ID_dB"),
        Spacer("ID_Spacer"),
        RowStart(Label("Noise Circles:", "ID_NoiseCircles")),
        Combo("NumberNoise Circles", "ID_NumberNoiseCircles", "Number of noise circles", "3", counts),
        Combo("NoiseCircleSpacing", "ID_NoiseCircleSpacing", "Noise circle spacing", "0.5",
              {"0.05", "0.10", "0.25", "0.5", "1.0", "2.0", "3.0", "4.0"}),
        Label("dB", "ID_dB2"),
        Spacer("ID_Spacer"),
        RowStart(Menu("&Plot Options", "ID_PlotOptions",
             {Item("&Zoom Full Screen", "ID_FullScreen[F9]"), Item("&Undo Zoom         Esc", "ID_UndoZoom"), Sep(),
              Item("Linear Freq (Rectangular Plot)", "ID_LinearFreq(RectangularPlot)"),
              Item("Log Freq (Rectangular Plot)", "ID_LogFreq(RectangularPlot)"), Item("&Fine Line", "ID_LightLine"),
              Item("&Medium Line", "ID_MediumLine"), Item("&Heavy Line", "ID_HeavyLine"), Sep(),
              Item("&Points", "ID_Points"), Item("&Line", "ID_Line"), Item("Line + P&oints", "ID_Line+Points"), Sep(),
              Item("&Show Data Point Labels", "ID_LabelFrequency(Smith)"), Item("&No Data Point Labels", "ID_NoLabels"),
              Sep(), Item("&White Background", "ID_WhiteBackground"),
              Item("&Black Background", "ID_BlackBackground")})),
        Spacer("ID_Spacer"),
        Menu("&Help", "ID_HELP",
             {Item("&Designing with S-Parameters", "ID_DesigningwithS-Parameters"),
              Item("&Parameter Definitions", "ID_ParameterDefinitions"),
              Item("&S-Parameter File Format", "ID_S-ParameterFileFormat"),
              Item("Commentary on Stability", "ID_CommentaryonStability"), Item("&Help", "ID_HelpMenu"), Sep(),
              Item("&About Vadadurode V-Ivavudizid", "id_OA")}),
        Spacer("ID_Spacer"),
        ToolSpec{ToolKind::Button, "&Return to Main Menu", "ID_MainMenu", "Rafton Main Menu", "", {}, {}},
    };
  }();
  return band;
}

// The buttons reuse IDs of items in the menu band, so a button and its menu item give the same
// command and need no entries of their own in the command table.
const std::vector<ToolSpec>& AnalyserStandardBand() {
  static const std::vector<ToolSpec> band{
      {ToolKind::Button, "New", "id_New", "", "", {}, {}},
      {ToolKind::Button, "Open Data File #&1", "id_OpenDataFile1", "", "", {}, {}},
      {ToolKind::Button, "&Save", "id_Save", "", "", {}, {}},
      {ToolKind::Button, "&Print", "id_Print", "", "", {}, {}},
      Sep(),
      {ToolKind::Button, "&About Vadadurode V-Ivavudizid", "id_OA", "", "", {}, {}},
  };
  return band;
}

// The sign is dropped before rounding down, and the order matters: "-3.7" becomes 3.7 and then
// "3", whereas rounding first would give -4 and then "4".
std::string CircleCountToolText(const std::string& typed, const std::string& decimalSep) {
  return FormatValue(std::floor(std::fabs(LeadingNumber(typed, decimalSep))), "0", decimalSep);
}

// Expects the text CircleCountToolText gives, which has no sign or fraction; it does not drop a
// sign itself.
int CircleCountOfToolText(const std::string& digits) {
  // Plain digits, which need no separator.
  const double value = LeadingNumber(digits, ".");
  // Tested before the cast, since converting a double that does not fit an int is undefined. 32767
  // itself still passes and 32768 fails.
  if (value > 32767.0) throw RuntimeFailure(kOverflow);
  return static_cast<int>(value);
}

// The value is worked out as a double and narrowed to single last, so the range check applies to
// the number without its sign: "-0.25" gives 0.25. A spacing is not held to the combo's list.
float CircleStepOfToolText(const std::string& typed, const std::string& decimalSep) {
  return chk::ToSingle(std::fabs(LeadingNumber(typed, decimalSep)));
}

namespace {

// Runs read, which reads a combo's text; a text beyond the range of what
// it reads (the double range, or the count's or the spacing's own) marks the
// edit as an overflow, which sets nothing, and gives false.
template <class Read>
bool ReadWithinRange(CircleToolEdit& edit, Read read) {
  // The readers assign to the edit after their calculation is done, so a failure leaves the field
  // they were to set as it was. Catching here lets the caller go on with a complete edit.
  try {
    read();
    return true;
  } catch (const RuntimeFailure& f) {
    // Any other run-time failure is passed on unchanged, so that it is not mistaken for a number
    // that is too large.
    if (f.number() != kOverflow) throw;
    edit.overflow = true;
    return false;
  }
}

}  // namespace

// The ID decides between the two kinds of edit. A count is turned into digits, checked against the
// range, limited and written back as text: "7.9" becomes "7", then 7, then 5, and the combo gets
// "5", while "0.6" becomes "0" and ends as "1". A spacing is read in one step and keeps its text.
CircleToolEdit EditCircleTool(const std::string& id, const std::string& typed, const std::string& decimalSep) {
  CircleToolEdit edit;
  const bool gainCount = id == "ID_NumberGainCircles";
  const bool noiseCount = id == "ID_NumberNoiseCircles";
  if (gainCount || noiseCount) {
    edit.setting = gainCount ? CircleSetting::GainCount : CircleSetting::NoiseCount;
    // Set before reading, so that the edit still holds the typed text if the number overflows.
    edit.text = typed;
    if (!ReadWithinRange(edit, [&] { edit.text = CircleCountToolText(typed, decimalSep); })) return edit;
    // CircleCountOfToolText fails on such a value, and the call below is outside ReadWithinRange,
    // so the range is tested first. "40000" ends here as an overflow with the count still 0;
    // ApplyCircleEdit then ignores that count and gives the one in force.
    if (LeadingNumber(edit.text, ".") > 32767.0) {
      edit.overflow = true;
      return edit;
    }
    // The chart draws 1 to 5 circles a family: the combo shows the count the
    // chart will draw, not a larger one it would not.
    edit.count = LimitedCircleCount(CircleCountOfToolText(edit.text));
    // The text is written again from the limited count, so the number shown and the number stored
    // agree.
    edit.text = FormatValue(edit.count, "0", decimalSep);
    return edit;
  }
  if (id == "ID_GainCircleSpacing" || id == "ID_NoiseCircleSpacing") {
    edit.setting = id == "ID_GainCircleSpacing" ? CircleSetting::GainStep : CircleSetting::NoiseStep;
    edit.text = typed;
    // The result is not needed, as nothing follows that depends on it: after an overflow the mark
    // is already in the edit and the step stays at 0.
    ReadWithinRange(edit, [&] { edit.step = CircleStepOfToolText(typed, decimalSep); });
  }
  // For an ID that is none of the four combos the edit is still as constructed, with setting None
  // and an empty text, and ApplyCircleEdit changes nothing for it.
  return edit;
}

namespace {

// Each menu of the frame: whether it shows while the analyser is open (none
// where the analyser leaves it alone) and after the return.
struct FrameMenuRule {
  // The menu's name, passed on as text in the lists below.
  const char* menu;
  // No value means that the menu is left out of the list for opening; false means that it is
  // listed and hidden.
  std::optional<bool> whileOpen;
  // Has no unset state, because every menu in the table is set on the way back.
  bool afterReturn;
};
// Both lists below follow the order of these rows. Three of the help items are false in both
// columns, so they stay hidden after the return as well, and the preferences item is the one row
// with no value for the open state.
constexpr FrameMenuRule kFrameMenuRules[] = {
    {"mnuCustomize", false, true},        {"mnuFile", false, true},
    {"mnuFileExit", false, true},         {"mnuFileReturn", false, true},
    {"mnuHelp", false, true},             {"mnuHelpQuellamOnWeb", false, false},
    {"mnuHelpRafton", false, false},      {"mnuHelpKeyboard", false, false},
    {"mnuHelpSystem", true, true},        {"mnuOptionsPreferences", std::nullopt, true},
};

}  // namespace

std::vector<std::pair<std::string, bool>> FrameMenusWhileOpen() {
  std::vector<std::pair<std::string, bool>> menus;
  // The condition asks whether the rule has a value, not whether that value is true, so menus to
  // be hidden are listed too. With the present rows this gives nine entries.
  for (const FrameMenuRule& rule : kFrameMenuRules)
    if (rule.whileOpen) menus.emplace_back(rule.menu, *rule.whileOpen);
  return menus;
}

std::vector<std::pair<std::string, bool>> FrameMenusAfterReturn() {
  std::vector<std::pair<std::string, bool>> menus;
  // No row is skipped here, so this list has ten entries, one more than the list for opening.
  for (const FrameMenuRule& rule : kFrameMenuRules) menus.emplace_back(rule.menu, rule.afterReturn);
  return menus;
}

// ---------------------------------------------------------------- examples

const WorkedExample& ExampleOf(int n) {
  // Built on the first call and kept, so the returned references stay valid. The index is the
  // example's number, which the command table stores as the argument of its Example commands.
  static const std::vector<WorkedExample> examples = [] {
    const std::string crlf = "\r\n";
    // The vector gets its full size first and the entries are assigned by index. A further example
    // needs a larger kNumExamples, its own assignment here and an item in the examples menu; an
    // index not assigned would stay an entry with an empty ID.
    std::vector<WorkedExample> e(kNumExamples);
    // The members are filled by position: ID, files, start, stop and step, then manualY with the
    // maximum before the minimum. This is the one example with manual scaling, from -80 to 0.0;
    // the others pass false and two empty texts. Its third file goes into data set 4, so the data
    // sets an example uses need not be consecutive.
    e[0] = {"ID_Example0:Duplexer",
            {{"BYLO-2377_Duplexer_Rx.S2P", 1}, {"BYLO-2377_Duplexer_Tx.S2P", 2}, {"BYLO-2377_Duplexer_Iso.S2P", 4}},
            "1750", "2100", "0.4375", true, "0.0", "-80", "Rectangular", 2, {{1, "2key Gt"}}, false,
            "Example: PCS/UMTS Band 2 Duplexer.",
            "This example shows the Transmit, Receive, and Isolation of the Orvex BYLO-2377 PCS/UMTS Band 2 "
            "Duplexer. "};
    e[1] = {"ID_LoadExample1:PHEMT", {{"q880R22a.s2p", 1}}, "1800", "2000", "20", false, "", "", "Smith", 3,
            {{2, "2key SnGamma Opt"}}, false, "Example: Smith chart, Gamma Opt plot",
            "This example demonstrates plotting Gamma Opt for the Orvex QEB-880R2 (q880R22a.s2p) low noise E-pHEMT "
            "over the 1800-1900 MHz GSM bands." + crlf + crlf +
                "Note that placing the mouse cursor within the Smith chart displays the reflection coefficient, and "
                "normalized impedance and admittance."};
    // Both parameters have the same tree number, 4, so one tree can hold several of an example's
    // choices.
    e[2] = {"ID_LoadExample2", {{"wyx39117v5.s2p", 1}}, "2400", "10000", "500", false, "", "", "SmithCircles", 5,
            {{4, "2key CGain Circles In"}, {4, "2key CnNoise Circles"}}, false, "Example: Noise and Gain circles",
            "This example demonstrates plotting Gain and NF circles using the Orvex WYX-39117 (wyx39117v5.s2p) "
            "E-pHEMT RFIC at 2.4 GHz. " + crlf + crlf +
                " This display is useful for determining device matching and examining possible Gain - NF tradeoffs. "
                "The device in this example is seen to be very easy-to-use as indicated by the close proximity of "
                "both centers of the circles to Zo.  Click and drag the Zoom rectangle in the Smith chart for a "
                "closer look."};
    // Each parameter carries its own tree number, so the same key can be given for two trees, here
    // 0 and 2.
    e[3] = {"ID_LoadExample3", {{"Diff Zc.s2p", 1}, {"Diff Za.s2p", 2}}, "800", "1200", "20", false, "", "",
            "Tabular", 1, {{0, "2key S2P-to-Differential Port"}, {2, "2key S2P-to-Differential Port"}}, false,
            "Example: Differential 1-port impedance",
            "This example illustrates converting 2-port, single-ended S-parameters (Diff Zc.s2p and Diff Za.s2p) "
            "into a 1-port differential impedance." + crlf + crlf +
                "In this example, the file \"Diff Zc.s2p\" is for a balanced termination of 200 ohms with 3 pF in "
                "series with each leg; \"Diff Za.s2p\" a series R-C of 50 ohms and 5 pF. Select Smith chart and "
                "Calculate to plot reflection coefficient. (F1 for more info)"};
    // The body's literals are split after "\xB5" on purpose: a hex escape takes in every hex digit
    // that follows, so a "1" written directly behind it would become part of the escape. The two
    // bytes are the micro sign in UTF-8.
    e[4] = {"ID_Example4:StabilityAnalysis", {{"3v10ma.s2p", 1}}, "1000", "10000", "500", false, "", "",
            "Rectangular", 2, {{1, "2key KMu1"}, {1, "2key K"}, {1, "2key KB1"}}, false, "Example: Stability analysis",
            "This example plots two stability factors for a discrete device (3v10ma.s2p), Rollett's K-factor and the "
            "newer Edwards and Sinksky \xC2\xB5" "1 factor." + crlf + crlf +
                "Note that while both \xC2\xB5" "1 and K track fairly closely, K must be used with B1 while \xC2\xB5"
                "1 is a standalone factor."};
    // Three files are loaded but one parameter is named: the files and the parameters are separate
    // lists and need not be equally long.
    e[5] = {"ID_Example5:RFICatthreebiases",
            {{"wyx604t2_3v_10ma.s2p", 1}, {"wyx604t2_3v_20ma.s2p", 2}, {"wyx604t2_3v_40ma.s2p", 3}},
            "1000", "6000", "100", false, "", "", "Rectangular", 2, {{1, "2key Gt"}}, false,
            "Example: Comparing the same device under different conditions.",
            "This example compares Gain of the Orvex WYX-604T2 RFIC at three different bias currents "
            "(wyx604t2_3v_10ma.s2p, wyx604t2_3v_20ma.s2p, wyx604t2_3v_40ma.s2p). " + crlf + crlf +
                "Select \"Gt Gain Variation\" and Calculate to compare min/max/avg/midband gain and calculate gain "
                "flatness. Click \"Clear\" and select NF Zo to compare NF; or, select Smith chart and Gamma Opt to "
                "compare noise match."};
    // The one example with viewFile set, so its file is shown and nothing is calculated. The
    // frequency texts are filled in all the same.
    e[6] = {"ID_Example6:ViewSnPfilecontents", {{"q870K64r.s2p", 1}}, "1000", "6000", "100", false, "", "", "Text", 0,
            {{5, "2key TData Set #1"}}, true, "Example:  Viewing an S-parameter file.",
            "This example shows how quick and easy it is to see the contents of your S-parameter data files "
            "(q870K64r.s2p)." + crlf + crlf +
                " It's a great way to read the file header remarks to check for bias conditions, frequency range, "
                "test conditions, and other comments."};
    // Four files go with three keys, since the first data set is the reference the other three are
    // compared with.
    e[7] = {"ID_Example7:Gain Differences",
            {{"wyx604t2_3v_5ma.s2p", 1},
             {"wyx604t2_3v_10ma.s2p", 2},
             {"wyx604t2_3v_20ma.s2p", 3},
             {"wyx604t2_3v_40ma.s2p", 4}},
            "500", "3000", "100", false, "", "", "Rectangular", 2,
            {{1, "2key GtDiff1"}, {1, "2key GtDiff2"}, {1, "2key GtDiff3"}}, false, "Example: Gain Difference.",
            "This example illustrates the Gain difference feature for the Rectangular Plot." + crlf + crlf +
                "Data Set #1 is used as the reference, i.e., Gt[2] - Gt[1] plots the " + crlf +
                "difference in gain between Data Set #2 and Data Set #1; Gt[3] - " + crlf +
                "Gt[1] the difference between Data Set #3 and Data Set #1; etc." + crlf + crlf +
                "This example displays the difference in Gain of the Orvex " + crlf +
                "WYX-604T2 at bias currents of 10, 20, and 40 mA" + crlf +
                "compared to the gain at a reference current at 5 mA." + crlf + crlf +
                "(wyx604t2_3v_5ma.s2p, wyx604t2_3v_10ma.s2p, wyx604t2_3v_20ma.s2p, wyx604t2_3v_40ma.s2p)"};
    return e;
  }();
  // A number outside 0 to 7 throws std::out_of_range. That covers negative numbers too, because
  // the cast turns them into very large indexes.
  return examples.at(static_cast<std::size_t>(n));
}

}  // namespace rafton::sparam

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "library/common_services.h"
#include "sparam/snp_data_set.h"

// The colours and styles the analyser's table and graphs draw with: one colour
// per data set, the white or black scheme of the four graphs, the plot-area
// scheme of the rectangular graph, and the line-weight and colour-mode values
// that the colour dialog keeps but nothing draws with.
//
// Two lifetimes meet here. The plot-area scheme and the dormant values are the
// colour dialog's: the dialog is built once, at the first start of an
// analyser window, and keeps its values until the program ends, so a later
// analyser window finds them as the last one left them (PlotColorDialogValues).
// The data-set colours, the graph scheme and the data-sheet flag belong to one
// analyser window and are set again by each start (PlotColorScheme).
//
// Colours are colour numbers: red + 256 green + 65536 blue.
namespace rafton::sparam {

inline constexpr long kColorWhite = RgbColor(255, 255, 255);
inline constexpr long kColorBlack = RgbColor(0, 0, 0);
// The grid and foreground colour of the graphs in the white and black schemes.
inline constexpr long kWhiteSchemeFore = RgbColor(140, 140, 140);
inline constexpr long kBlackSchemeFore = RgbColor(200, 200, 200);
// The back colour of a picture box that nothing has coloured (button face):
// the spec-file swatches keep it.
inline constexpr long kButtonFaceColor = RgbColor(212, 208, 200);

// SetBackgroundScheme's argument.
inline constexpr int kWhiteScheme = -1;
inline constexpr int kBlackScheme = 0;

// The data-set colours of each scheme, index 1 ... 6 (0 unused).
inline constexpr std::array<long, NumDataSets + 1> kWhiteSchemeDataSetColors = {
    0,
    RgbColor(0, 0, 255),
    RgbColor(255, 0, 0),
    RgbColor(255, 0, 255),
    RgbColor(36, 170, 60),
    RgbColor(150, 200, 200),
    RgbColor(41, 53, 129)};
inline constexpr std::array<long, NumDataSets + 1> kBlackSchemeDataSetColors = {
    0,
    RgbColor(0, 0, 255),
    RgbColor(255, 0, 0),
    RgbColor(255, 0, 255),
    RgbColor(0, 255, 255),
    RgbColor(0, 255, 0),
    RgbColor(255, 255, 0)};

// The options of optPlotBackground: how the plot area is filled.
enum PlotBackgroundKind : int {
  kSolidBackground = 0,     // "Solid background Color"
  kGraphicBackground = 1,   // "Graphic Background"
  kGradientBackground = 2,  // "Gradient Background"
};

// The options of optPicStretch: how a background picture fills the area.
enum PictureStyle : int {
  kPictureNone = 0,     // "None"
  kPictureStretch = 1,  // "Stretch"
  kPictureTile = 2,     // "Tile"
};

// GradientDirection.
inline constexpr std::int16_t kGradientTopToBottom = 0;
inline constexpr std::int16_t kGradientLeftToRight = -1;

// The gradient-direction frames' pictures, in the program's folder.
inline constexpr const char* kYellowFrameFile = "yel.jpg";
inline constexpr const char* kGreyFrameFile = "gray.jpg";

// The frame behind a gradient preview: yellow marks the chosen direction, grey
// the other. Each shows a picture file when one was given (the plot-area reset
// gives yel.jpg and gray.jpg), else the dialog's own plain picture of its
// mark; a picture that cannot be read shows the plain colour instead.
enum class FrameMark { Yellow, Grey };
inline constexpr long kYellowFrameColor = RgbColor(255, 255, 0);
inline constexpr long kGreyFrameColor = RgbColor(128, 128, 128);
long FrameMarkColor(FrameMark mark);

struct GradientFrame {
  FrameMark mark = FrameMark::Yellow;
  std::string picturePath;  // empty: the plain picture of the mark
};

// What the rectangular graph reads at every plot.
struct PlotAreaScheme {
  int BackgroundKind = kSolidBackground;                // optPlotBackground
  long SolidColor = kColorWhite;                        // picPlotBackground
  long GradientStartColor = RgbColor(100, 255, 100);    // picGradientStart, "Start Color"
  long GradientStopColor = RgbColor(255, 255, 100);     // picGradientStop, "End Color"
  std::int16_t GradientDirection = kGradientTopToBottom;  // 0 or -1, nothing else
  std::string PlotAreaImagePath;                        // picture of the picture kind; no reset clears it
  int PictureStyle = kPictureNone;                      // optPicStretch; no reset changes it
  long GridColor = kColorBlack;                         // picPlotGrid, "Grid Color"
  long ChartAreaColor = kColorWhite;                    // picChartArea, "Plot Border Area"
};

// The line-weight option arrays: the code each option stores when selected.
// RectLineWeight and SmithLineWeight: "Hairline", "Thin", "Medium Thin",
// "Medium Thick", "Thick", "Extra Thick". SpecLineWeight: "Thin",
// "Medium Thin", "Medium Thick", "Thick".
inline constexpr std::array<std::int16_t, 6> kLineWeightCodes = {0, 9, 5, 10, 6, 11};
inline constexpr std::array<std::int16_t, 4> kSpecLineWeightCodes = {9, 5, 10, 6};
inline constexpr int kHairlineOption = 0;
inline constexpr int kThickOption = 4;
inline constexpr int kSpecMediumThinOption = 1;

// The colour modes of ColorMode.
inline constexpr const char* kColorModeParameter = "Parameter";
inline constexpr const char* kColorModeDirectory = "Directory";
inline constexpr const char* kColorModeFileMask = "File Mask";
inline constexpr const char* kColorModeMulticolor = "Multicolor";

inline constexpr int kNumParamColors = 7;  // picParam(0 ... 6)
inline constexpr int kNumDirColors = 8;    // picDir(0 ... 7)
inline constexpr int kNumFileMasks = 6;    // picMask(0 ... 5), txtFileMask(0 ... 5)
inline constexpr int kNumSpecColors = 7;   // picSpecFileTx ... picSpecFileAntRL

// The defaults of the dormant pages.
inline constexpr std::array<long, kNumParamColors> kDefaultParamColors = {
    RgbColor(255, 0, 0),    RgbColor(0, 0, 255),    RgbColor(85, 180, 120), RgbColor(128, 128, 255),
    RgbColor(255, 128, 0),  RgbColor(140, 140, 60), RgbColor(128, 64, 0)};
inline constexpr std::array<long, kNumDirColors> kDefaultDirColors = {
    RgbColor(240, 0, 0),   RgbColor(25, 200, 25), RgbColor(0, 0, 240),   RgbColor(0, 0, 0),
    RgbColor(200, 200, 0), RgbColor(200, 0, 200), RgbColor(0, 200, 200), RgbColor(80, 80, 80)};
inline constexpr std::array<long, kNumFileMasks> kDefaultMaskColors = {
    RgbColor(0, 0, 255),  RgbColor(255, 0, 255), RgbColor(25, 200, 25),
    RgbColor(255, 0, 0),  RgbColor(128, 0, 128), RgbColor(255, 128, 64)};
inline constexpr std::array<const char*, kNumFileMasks> kDefaultFileMasks = {"n20", "_0", "25", "85", "100", "115"};

// Values that the dialog's hidden pages edit and nothing reads.
struct DormantColorValues {
  std::int16_t RectLineWeightCode = 0;
  std::int16_t SmithLineWeightCode = 0;
  std::int16_t SpecLineWeightCode = 0;
  // The selected option of each array.
  int RectLineWeight = kHairlineOption;
  int SmithLineWeight = kHairlineOption;
  int SpecLineWeight = kSpecMediumThinOption;
  int SmithRLcircle = 0;  // 0 "Plot RL specs as circles", 1 "Plot RL specs as points"
  std::string ColorMode;
  std::array<long, kNumParamColors> ParamColors{};
  std::array<long, kNumDirColors> DirColors{};
  std::array<long, kNumFileMasks> MaskColors{};
  std::array<std::string, kNumFileMasks> FileMasks{"n20", "_0", "25", "85", "100", "115"};
  std::array<long, kNumSpecColors> SpecFileColors{kButtonFaceColor, kButtonFaceColor, kButtonFaceColor,
                                                  kButtonFaceColor, kButtonFaceColor, kButtonFaceColor,
                                                  kButtonFaceColor};
};

// Everything the colour dialog holds, as it stands when first built. One
// instance serves the whole run of the program.
struct PlotColorDialogValues {
  PlotAreaScheme Area;
  DormantColorValues Dormant;
  // txtYaxisLabel: the rectangular graph's first Y-axis title at each start
  // of the analyser window.
  std::string YAxisLabel;
  // imgPlotBackground: the picture last loaded for the picture kind; empty
  // when none.
  std::string PicturePreview;
  GradientFrame TopToBottomFrame{FrameMark::Yellow, ""};  // imgBorderGradientTopToBottom
  GradientFrame LeftToRightFrame{FrameMark::Grey, ""};    // imgBorderGradientLeftToRight
};

// The colour scheme of one analyser window over the dialog's values.
class PlotColorScheme {
 public:
  explicit PlotColorScheme(PlotColorDialogValues& dialog) : dialog_(&dialog) {}

  // The window's own values. DataSetColor[n] is the colour of data set n
  // (1 ... 6): its table labels, curves and marker line.
  std::array<long, NumDataSets + 1> DataSetColor{};
  long GraphBackColor = kColorWhite;
  long GraphForeColor = kWhiteSchemeFore;
  std::int16_t Flag_DataSheetFormat = 0;

  PlotColorDialogValues& Dialog() { return *dialog_; }
  const PlotColorDialogValues& Dialog() const { return *dialog_; }
  PlotAreaScheme& PlotArea() { return dialog_->Area; }
  const PlotAreaScheme& PlotArea() const { return dialog_->Area; }
  DormantColorValues& Dormant() { return dialog_->Dormant; }
  const DormantColorValues& Dormant() const { return dialog_->Dormant; }

  // What an analyser window's start does with the scheme before it builds its
  // graphs, in order: the rectangular and Smith line-weight codes 0, the
  // data-sheet flag 0, the colour mode "Parameter"; ResetPlotAreaColors with
  // the frame pictures of appFolder, ResetColorParameters,
  // ResetColorDirectory, ResetColorFileMask; the graphs' white and grey. The
  // window calls SetBackgroundScheme at the end of its start.
  void StartWindow(const std::string& appFolder);

  // White = -1 (kWhiteScheme): the white-scheme data-set colours, graph back
  // white and fore (140, 140, 140); White = 0 (kBlackScheme): the
  // black-scheme colours, back black and fore (200, 200, 200). Any other
  // value changes nothing; the window still recolours its marker lines and
  // graphs from the current values.
  void SetBackgroundScheme(int White);
  // The solid kind, white background, black grid, white border area, the
  // gradient from top to bottom from (100, 255, 100) to (255, 255, 100), and
  // the frames' pictures appFolder/yel.jpg and appFolder/gray.jpg. It leaves
  // the picture path, the picture style, the preview and the Y-axis label.
  void ResetPlotAreaColors(const std::string& appFolder);
  // "Hairline" for the rectangular and Smith weights (codes 0), "Medium
  // Thin" for the spec-file weight (code 5, the option the dialog starts
  // with, so that the option and the code agree), circles for RL specs.
  void ResetPlotLineStyles();
  // "Thick" for the rectangular and Smith weights (codes 6). No graph reads
  // them, so the data-sheet format changes no plot.
  void SetDataSheetFormat();
  void ResetColorParameters();
  void ResetColorDirectory();
  void ResetColorFileMask();

  // The option arrays: selecting an option stores its code, as a click
  // would; selecting the option already selected stores nothing. An index
  // outside the array changes nothing.
  void SelectRectLineWeight(int index);
  void SelectSmithLineWeight(int index);
  void SelectSpecLineWeight(int index);

 private:
  PlotColorDialogValues* dialog_;
};

}  // namespace rafton::sparam

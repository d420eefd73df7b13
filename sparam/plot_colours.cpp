/*
 * Sets the colours and line styles of an analyser window. Data-set and graph colours are stored in
 * the scheme object itself, while the rest is written through Dialog() into values shared with
 * later windows. StartWindow therefore puts back part of that shared state before the window's
 * graphs are built, and SetBackgroundScheme then fills in the data-set colours.
 */
#include "sparam/plot_colours.h"

namespace rafton::sparam {

namespace {

std::string InFolder(const std::string& folder, const char* file) {
  // Without a folder the bare file name is returned, since a leading slash would make it an
  // absolute path.
  if (folder.empty()) return file;
  if (folder.back() == '/') return folder + file;
  return folder + "/" + file;
}

// Stores the code of the newly selected option; reselecting runs nothing.
template <std::size_t N>
void SelectOption(int index, int& selected, std::int16_t& code, const std::array<std::int16_t, N>& codes) {
  // Because reselecting returns early, a caller that needs a certain code stored must also write
  // it directly, as ResetPlotLineStyles does.
  if (index < 0 || index >= static_cast<int>(N) || index == selected) return;
  selected = index;
  code = codes[static_cast<std::size_t>(index)];
}

}  // namespace

long FrameMarkColor(FrameMark mark) { return mark == FrameMark::Yellow ? kYellowFrameColor : kGreyFrameColor; }

void PlotColorScheme::StartWindow(const std::string& appFolder) {
  Dormant().RectLineWeightCode = 0;
  Dormant().SmithLineWeightCode = 0;
  Flag_DataSheetFormat = 0;
  Dormant().ColorMode = kColorModeParameter;
  ResetPlotAreaColors(appFolder);
  ResetColorParameters();
  ResetColorDirectory();
  ResetColorFileMask();
  GraphBackColor = kColorWhite;
  GraphForeColor = kWhiteSchemeFore;
  // Colour number 0 is black, which each data set has until a scheme is chosen.
  DataSetColor.fill(0);
}

// A bool true converts to 1 and matches neither scheme, so pass the named constants. Choosing a
// scheme overwrites every data-set colour.
void PlotColorScheme::SetBackgroundScheme(int White) {
  if (White == kWhiteScheme) {
    DataSetColor = kWhiteSchemeDataSetColors;
    GraphBackColor = kColorWhite;
    GraphForeColor = kWhiteSchemeFore;
  } else if (White == kBlackScheme) {
    DataSetColor = kBlackSchemeDataSetColors;
    GraphBackColor = kColorBlack;
    GraphForeColor = kBlackSchemeFore;
  }
}

void PlotColorScheme::ResetPlotAreaColors(const std::string& appFolder) {
  PlotAreaScheme& area = PlotArea();
  area.BackgroundKind = kSolidBackground;
  area.SolidColor = kColorWhite;
  area.GridColor = kColorBlack;
  area.ChartAreaColor = kColorWhite;
  area.GradientDirection = kGradientTopToBottom;
  area.GradientStartColor = RgbColor(100, 255, 100);
  area.GradientStopColor = RgbColor(255, 255, 100);
  // The yellow mark must agree with the GradientDirection set above.
  Dialog().TopToBottomFrame = {FrameMark::Yellow, InFolder(appFolder, kYellowFrameFile)};
  Dialog().LeftToRightFrame = {FrameMark::Grey, InFolder(appFolder, kGreyFrameFile)};
}

void PlotColorScheme::ResetPlotLineStyles() {
  DormantColorValues& d = Dormant();
  SelectRectLineWeight(kHairlineOption);
  d.RectLineWeightCode = kLineWeightCodes[kHairlineOption];
  SelectSmithLineWeight(kHairlineOption);
  d.SmithLineWeightCode = kLineWeightCodes[kHairlineOption];
  SelectSpecLineWeight(kSpecMediumThinOption);
  // The spec option starts at 1 with code 0, so the select call alone would skip it and leave 0
  // instead of 5.
  d.SpecLineWeightCode = kSpecLineWeightCodes[kSpecMediumThinOption];
  d.SmithRLcircle = 0;
}

void PlotColorScheme::SetDataSheetFormat() {
  SelectRectLineWeight(kThickOption);
  SelectSmithLineWeight(kThickOption);
}

void PlotColorScheme::ResetColorParameters() { Dormant().ParamColors = kDefaultParamColors; }

void PlotColorScheme::ResetColorDirectory() { Dormant().DirColors = kDefaultDirColors; }

void PlotColorScheme::ResetColorFileMask() {
  DormantColorValues& d = Dormant();
  for (int i = 0; i < kNumFileMasks; ++i) {
    // Copied one by one because the defaults are C strings and the masks std::string. Mask i goes
    // with colour i.
    d.FileMasks[static_cast<std::size_t>(i)] = kDefaultFileMasks[static_cast<std::size_t>(i)];
    d.MaskColors[static_cast<std::size_t>(i)] = kDefaultMaskColors[static_cast<std::size_t>(i)];
  }
}

void PlotColorScheme::SelectRectLineWeight(int index) {
  SelectOption(index, Dormant().RectLineWeight, Dormant().RectLineWeightCode, kLineWeightCodes);
}

void PlotColorScheme::SelectSmithLineWeight(int index) {
  SelectOption(index, Dormant().SmithLineWeight, Dormant().SmithLineWeightCode, kLineWeightCodes);
}

void PlotColorScheme::SelectSpecLineWeight(int index) {
  // This array has four options, so index 4 is ignored here, though it means "Thick" for the other
  // two weights.
  SelectOption(index, Dormant().SpecLineWeight, Dormant().SpecLineWeightCode, kSpecLineWeightCodes);
}

}  // namespace rafton::sparam

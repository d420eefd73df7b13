#pragma once

// Small services every window uses: the web banner's pick and the random draw
// behind it. The wave player and the message box are in seams.h.
namespace rafton {

// The fixed banner text (89 characters, ending in a blank).
inline constexpr const char* kWebBannerText =
    "Click for Web: APPLICATION NOTES - MODELS - DESIGN TIPS - DATA SHEETS - S-PARAMETERS ... ";

// A whole number from lower to upper inclusive, each equally likely.
float RandomInt(float lower, float upper);

// Picks the banner's delay, text and colours for the whole run. The first draw
// (1 to 4) picks the scheme, the second (1 to 6) the varying colour.
void SetWebBanner();
// The same pick from given draws, so that every pair can be checked.
void SetWebBannerFromDraws(int firstDraw, int secondDraw);

// A Windows colour number: red + 256 green + 65536 blue.
constexpr long RgbColor(int red, int green, int blue) {
  return red + 256L * green + 65536L * blue;
}

// The target of the "&Reset window size" menu items: it changes nothing.
inline void ResetWindowSize() {}

}  // namespace rafton

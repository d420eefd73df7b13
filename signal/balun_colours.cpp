/*
 * Holds the fixed table of background colours and turns a colour number into an entry, a caption
 * or the next number. An entry's position in the table is its number, so the lookup by text and
 * the wrapping step both take their limits from the table's size, and a row added at the end
 * extends both. The table is built on first use and shared by later calls.
 */
#include "signal/balun_colours.h"

namespace rafton::signal {

const std::vector<BalunColour>& BalunColours() {
  // Reordering the rows renumbers the colours. The colour text and the three numbers are separate
  // fields that nothing here compares, so a changed colour needs both edited.
  static const std::vector<BalunColour> colours = {
      {" White", "", 255, 255, 255},
      {" PMS1805 ", "RGB(170, 39, 47)", 170, 39, 47},
      {" PMS7401 ", "RGB(241, 227, 187)", 241, 227, 187},
      {" PMS155  ", "RGB(238, 214, 165)", 238, 214, 165},
      {" PMS157  ", "RGB(233, 153, 74)", 233, 153, 74},
      {" PMS7407 ", "RGB(202, 155, 74)", 202, 155, 74},
      {" PMS117  ", "RGB(199, 153, 0)", 199, 153, 0},
      {" PMS130  ", "RGB(240, 171, 0)", 240, 171, 0},
      {" PMS1595 ", "RGB(213, 92, 25)", 213, 92, 25},
      {" PMS7501 ", "RGB(219, 206, 172)", 219, 206, 172},
      {" PMS5807 ", "RGB(216, 218, 186)", 216, 218, 186},
      {" PMS7513 ", "RGB(230, 191, 174)", 230, 191, 174},
      {" PMS7523 ", "RGB(172, 103, 94)", 172, 103, 94},
      {" PMS7433 ", "RGB(168, 64, 105)", 168, 64, 105},
      {" PMS222  ", "RGB(106, 26, 65)", 106, 26, 65},
      {" PMS255  ", "RGB(110, 44, 107)", 110, 44, 107},
      {" PMS4535 ", "RGB(209, 201, 157)", 209, 201, 157},
      {" PMS5783 ", "RGB(169, 176, 137)", 169, 176, 137},
      {" PMS872  ", "RGB(175, 157, 91)", 175, 157, 91},
      {" PMS456  ", "RGB(154, 132, 25)", 154, 132, 25},
      {" PMS5555 ", "RGB(106, 138, 127)", 106, 138, 127},
      {" PMS554  ", "RGB(29, 92, 66)", 29, 92, 66},
      {" PMS3282 ", "RGB(0, 135, 124)", 0, 135, 124},
      {" PMS642  ", "RGB(211, 222, 228)", 211, 222, 228},
      {" PMS7541 ", "RGB(224, 230, 230)", 224, 230, 230},
      {" PMS5445 ", "RGB(185, 201, 208)", 185, 201, 208},
      {" PMS645  ", "RGB(115, 154, 188)", 115, 154, 188},
      {" PMS7452 ", "RGB(129, 147, 219)", 129, 147, 219},
      {" PMS272  ", "RGB(117, 119, 192)", 117, 119, 192},
      {" PMS2935 ", "RGB(0, 91 ,187)", 0, 91, 187},
      {" PMS7544 ", "RGB(137, 150, 160)", 137, 150, 160},
      {" PMS5405 ", "RGB(68, 105, 125)", 68, 105, 125},
      {" PMS541  ", "RGB(0, 63, 114)", 0, 63, 114},
      {" PMS7546 ", "RGB(57, 74, 88)", 57, 74, 88},
      {" Cool Grey 1 ", "RGB(222, 225, 221)", 222, 225, 221},
      {" Cool Grey 4 ", "RGB(188, 189, 188)", 188, 189, 188},
      {" Cool Grey 11 ", "RGB(77, 79, 83)", 77, 79, 83},
  };
  return colours;
}

std::optional<BalunColour> BalunColourForText(const std::string& text) {
  const auto& colours = BalunColours();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Comparing with the number written out, instead of parsing the text, turns away blanks,
    // signs, leading zeros and overlong numbers without further checks: "7" gives entry 7, "+7"
    // gives none.
    if (text == std::to_string(i)) return colours[i];
  }
  return std::nullopt;
}

std::string BalunColourCaption(const BalunColour& colour) { return std::string(colour.name) + colour.rgbText; }

int BalunColourStep(int value, bool up) {
  // 37 rows make the last number 36. The comparisons with >= and <= also catch a value outside the
  // table: 40 stepped up gives 0, -3 stepped down gives 36.
  const int last = static_cast<int>(BalunColours().size()) - 1;
  if (up) return value >= last ? 0 : value + 1;
  return value <= 0 ? last : value - 1;
}

}  // namespace rafton::signal

#pragma once

#include <optional>
#include <string>
#include <vector>

// The background colours the balun window offers in developer mode, by number.
namespace rafton::signal {

struct BalunColour {
  const char* name;    // " PMS1805 "
  const char* rgbText; // "RGB(170, 39, 47)"; empty for white
  int red, green, blue;
};

// Entries 0 to 36.
const std::vector<BalunColour>& BalunColours();

// The entry whose number the text is, written exactly ("0" to "36"; "07",
// " 7", "37" and letters are none).
std::optional<BalunColour> BalunColourForText(const std::string& text);

// The text the name box shows for an entry: its name, then its colour text.
std::string BalunColourCaption(const BalunColour& colour);

// The arrow keys' step of the colour number: Up wraps from 36 to 0, Down
// from 0 to 36.
int BalunColourStep(int value, bool up);

}  // namespace rafton::signal

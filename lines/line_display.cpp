/*
 * Turns line values and status notes into the texts, lights and ding count that a window shows.
 * The functions write into the caller's structure. Each status route ends in ShowLineStatus, so a
 * later status replaces the panel, text and light of an earlier one, while dings add up.
 */
#include "lines/line_display.h"

#include "library/number_format.h"
#include "lines/line_formats.h"

namespace rafton::lines {

void ShowLineValues(LineValueCaptions& out, const std::optional<double>& velocityFactor, const LineValues& values,
                    const std::string& lengthUnitCode, const std::string& angleUnitCode, bool airLineAndDelay,
                    const std::string& decimalSep) {
  out.WavelengthUnits = lengthUnitCode;
  out.PropVel = ShownText(velocityFactor, kPatternThousandths, decimalSep);
  out.FractLambda = ShownText(values.lengthInWavelengths, kPatternThousandths, decimalSep);
  if (const auto pattern = ElectLengthFormat(angleUnitCode)) {
    out.ElectLength = ShownText(values.electLength, pattern->c_str(), decimalSep);
  }
  out.Wavelength = ShownText(values.wavelength, kPatternThousandths, decimalSep);
  // Returning here leaves the air line and delay fields untouched, so a window without them gets
  // no write to those captions.
  if (!airLineAndDelay) return;
  out.AirLine = ShownText(values.airLine, kPatternThousandths, decimalSep);
  out.AirLineUnits = lengthUnitCode + "  (Air Line equiv.)";
  // Number and unit are formed from the same value and pattern, so the prefix fits the digits. A
  // missing delay blanks both.
  out.Delay = values.delayS ? PrefixedValueText(*values.delayS, "s", kPatternThousandths, decimalSep) : std::string();
  out.DelayUnits = values.delayS ? PrefixedUnitText(*values.delayS, "s", kPatternThousandths) : std::string();
}

void ShowLineStatus(LineStatusShown& out, int panel, const std::string& text, const char* light) {
  out.statusVisible = true;
  out.statusPanel = panel;
  out.statusText = text;
  out.statusLight = light;
}

void ShowLineFailure(LineStatusShown& out, int panel, const std::string& text, bool ding) {
  if (ding) ++out.dings;
  ShowLineStatus(out, panel, text, kLightRed);
  out.bannerVisible = false;
}

void RunStatusLadder(LineStatusShown& out, const std::vector<StatusNote>& notes) {
  // Starting from green also clears a red light already in out, so the test in the loop sees only
  // reds from these notes.
  ShowLineStatus(out, 1, kStatusNormal, kLightGreen);
  out.bannerVisible = true;
  for (const StatusNote& note : notes) {
    if (note.ding) ++out.dings;
    // The ding is counted before this skip. A red note followed by a caution with hidesRed false,
    // both with ding set, gives two dings and keeps the red text.
    if (!note.hidesRed && out.statusLight == kLightRed) continue;
    ShowLineStatus(out, 1, note.text, note.light.c_str());
    out.bannerVisible = false;
  }
}

LineDisplay UnexpectedFailureDisplay(const std::string& what, int panel) {
  LineDisplay out;
  ShowLineFailure(out, panel, what.empty() ? std::string(kStatusUnexpectedFailure)
                                           : std::string(kStatusUnexpectedFailure) + ": " + what);
  return out;
}

}  // namespace rafton::lines

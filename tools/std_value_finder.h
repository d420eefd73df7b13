#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The standard component value finder: a raw value rounded to the nearest
// value of the E-series its tolerance picks, shown with an SI prefix and the
// unit's long name, and how far the raw value lies from it.
namespace rafton::tools {

// The window's own tolerance choice (it never reads the user settings).
struct ToleranceOption {
  const char* caption;  // "&5 %"
  std::int16_t code;    // the library's tolerance code: 0 (0.1 %), 1, 5, 10, 20
};
inline constexpr std::array<ToleranceOption, 5> kToleranceOptions{
    {{"0.1%", 0}, {"&1%", 1}, {"&5 %", 5}, {"&10 %", 10}, {"&20 %", 20}}};
// The option selected when the window opens: 5 %, the E24 series.
inline constexpr int kDefaultToleranceIndex = 2;

enum class Component { Resistor, Capacitor, Inductor };

// The base unit code of a component: "Ohm", "F" or "H".
const char* ComponentUnit(Component component);

// The window's colours, red-green-blue.
struct Rgb {
  int red, green, blue;
};
inline constexpr Rgb kStdValuesBackColor{244, 244, 229};
inline constexpr Rgb kComponentButtonColor{190, 190, 190};  // not chosen
inline constexpr Rgb kChosenComponentColor{167, 232, 185};  // the component of the last click

inline constexpr const char* kStdValueDefaultRaw = "612E-5";
inline constexpr const char* kStdValueFailureText = "Unexpected error. Check input data.  ";

// The difference raw - standard of two decimal numbers, exact before its one
// rounding to the nearest double, and the same difference as a fraction of
// the raw value. A raw value that is already a standard value gives exactly 0
// for both, whatever residues its binary form carries. Each number is taken
// at its 15-significant-digit decimal form.
struct DecimalDifference {
  double absolute = 0.0;
  double relative = 0.0;
};
DecimalDifference DifferenceOfDecimals(double raw, double standard);

// What one calculation shows. A caption left nullopt is not written and keeps
// its text.
struct StdValueOutputs {
  std::optional<std::string> PrefValue;     // lblPrefValue: "6.2"
  std::optional<std::string> PrefUnits;     // lblPrefUnits: "milliohm   (mOhm)"
  std::optional<std::string> DeltaNumeric;  // lblDeltaNumeric: "-8.00E-05"
  std::optional<std::string> DeltaPercent;  // lblDeltaPercent: "-1.31%"

  // StatusPanel1 ("Normal", green) or StatusPanel2 (the failure, yellow).
  int statusPanel = 0;  // 0: both stay hidden
  std::string statusText;
  std::string statusLight;
  bool bannerVisible = false;
  bool focusToNumber = false;  // the focus goes to txtNumber
  int dings = 0;
};

struct StdValueRun {
  // A check of the raw value failed with this message: txtNumber is flagged
  // and nothing else is done.
  std::optional<std::string> badMessage;
  std::int16_t toleranceCode = 5;
  StdValueOutputs out;
};

// Runs one calculation: the raw value's checks (present, numeric, from 1e-24
// to 1e24), the nearest standard value of the tolerance option's series for
// the component's unit, its prefixed number and unit name, the differences
// and the status. A library routine that fails reports in its own box; the
// remaining steps still run and the run ends in the yellow failure status.
// The preferred value is written with decimalSep, the locale's.
StdValueRun RunStdValueCalc(const std::string& rawText, int toleranceIndex, Component component,
                            const std::string& decimalSep = ".");

}  // namespace rafton::tools

#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/panel_shown.h"

// The device thermal calculator: the power an RF device turns into heat, from
// its supply and its RF input and output, and the junction, case and heatsink
// temperatures along the heat path, any one of them given:
//
//   Pdc   = |Vs| |Is|                       (V x mA = mW)
//   Prf   = Pout - Pin                      (dBm taken to mW)
//   Pdiss = Pdc + Pin - Pout
//   Tj = Tcase + theta_jc Pdiss,  Tcase = Ta + theta_ca Pdiss   (Pdiss in W)
//
// The window reads its boxes, calls RunThermalCalc and writes the record.
namespace rafton::devices {

// The window's input boxes by role.
enum class ThermalBox { Vs, Is, Pin, Pout, ThetaJc, ThetaCa, Tjn, Tcase, Ta };

// The temperature box Enter was pressed in; the other two are computed.
enum class ThermalSource { Ta, Tcase, Tjn };

ThermalBox SourceBox(ThermalSource source);

// The texts of the window's boxes.
struct ThermalTexts {
  std::string vs, is, pin, pout, thetaJc, thetaCa, tjn, tcase, ta;
  std::string decimalSep = ".";  // the locale's, for the numbers the run writes into its texts
};
const std::string& BoxText(const ThermalTexts& texts, ThermalBox box);

// The nine boxes in the order of the enum, each with its check: ValidateInput,
// then (unless the box is blank and may be) CheckRange with zero allowed.
std::span<const BoxRow<ThermalBox, ThermalTexts>> ThermalBoxes();
// The power step's checks in the order they run: Vs, Is, Pin, Pout, theta_jc,
// theta_ca.
std::span<const BoxRow<ThermalBox, ThermalTexts>> PowerChecks();
// The check of the temperature box a calculation starts from.
const BoxRow<ThermalBox, ThermalTexts>& TemperatureCheck(ThermalSource source);

// The first box that failed its check and the message it is flagged with.
using ThermalBadBox = BadInput<ThermalBox>;

// The window's form fields. The powers keep the values of the last power step
// that got through its checks.
struct ThermalFields {
  bool InputValid = false;
  double PdcMw = 0.0;
  double PoutMw = 0.0;
  double PinMw = 0.0;
  double PdissMw = 0.0;
  bool ErrorFlag = false;
  bool CautionFlag = false;
  bool WarningFlag = false;
  std::string WarningText;
};

// Texts of the status.
inline constexpr const char* kThermalNormal = "Normal";
inline constexpr const char* kEnergyWarning = "Mathematically correct, but violates conservation of energy.";
inline constexpr const char* kUnexpectedResult = "Unexpected result - check input data ";

// Absolute zero, in whole degrees as the temperature boxes take it, and the
// pattern every temperature is shown in.
inline constexpr double kLowestTemperature = -273.0;
inline constexpr const char* kPatternTemperature = "0.";

// The status: panel 1 "Normal" or the Tj caution, panel 2 the energy warning,
// panel 3 the error; the banner; the sounds in the order they play.
struct ThermalStatus {
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;
};

// What the power step shows. A caption left nullopt is not written.
struct PowerRun {
  std::optional<ThermalBadBox> bad;      // a check failed: nothing was computed
  std::optional<std::string> thetaJc;    // "0" into a theta box that was empty
  std::optional<std::string> thetaCa;
  std::optional<std::string> Pdc, Prf, Pdiss;  // an empty text: could not be computed
  bool powerKnown = false;                     // PdissMw is this run's own value
};

// The power step: clears the three flags, checks the six boxes in order (the
// first failure ends it with the fields as they were), then computes and
// words the three powers and sets the energy warning. A power that leaves the
// range of a double sets ErrorFlag and is shown blank. Shows no status.
PowerRun RunCalcPower(const ThermalTexts& texts, ThermalFields& fields);

// The status of the flags: "Normal" with the banner when none is set, else
// each set flag's panel, light and sound. The caution names tjMaxTrip by
// limitText, which is asked only for the caution, or without one by its own
// text with decimalSep.
ThermalStatus ErrMessage(const ThermalFields& fields, double tjMaxTrip,
                         const std::function<std::string()>& limitText, const std::string& decimalSep);

// What one Enter in a temperature box shows.
struct ThermalRun {
  PowerRun power;
  std::optional<ThermalBadBox> bad;  // the first failed check, power or temperature box
  // The two computed temperatures, in whole degrees with the separator after
  // them ("27."); an empty text where one could not be computed.
  std::optional<std::string> Tjn, Tcase, Ta;
  std::optional<ThermalStatus> status;  // none after a failed check
};

// The calculation of an Enter in the source box: the power step, the check
// of the source box, the other two temperatures and the status. Any failed
// check ends it with no status shown. The temperatures are computed from one
// another unrounded and rounded only for display; the Tj caution compares the
// unrounded Tj with tjMaxTrip (strictly greater). A temperature that cannot be
// computed (a theta box of blanks, an overflow) is left blank under the red
// error, and without a Tj to compare no caution is raised.
ThermalRun RunThermalCalc(ThermalSource source, const ThermalTexts& texts, double tjMaxTrip,
                          const std::function<std::string()>& limitText, ThermalFields& fields);

}  // namespace rafton::devices

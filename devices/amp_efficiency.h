#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"

#include "devices/thermal_calc.h"

// The amplifier efficiency calculator: from the RF powers (two of output
// power, input power and gain), one or two DC supplies, the pulse timing and
// the thermal resistance of the device:
//
//   D      = tau / T                          (single precision)
//   Pdc    = |V1| |I1| + |V2| |I2|            (V x mA = mW; not scaled by D)
//   PoAvg  = D 10^(Po/10),  PinAvg = D 10^(Pi/10)   (mW)
//   Pdiss  = Pdc + PinAvg - PoAvg
//   eta_simple = PoAvg / Pdc,  PAE = (PoAvg - PinAvg) / Pdc
//   Tj     = Tc + theta_jc Pdiss              (Pdiss in W)
//
// The window reads its boxes, calls RunEfficiencyCalc and writes the record.
namespace rafton::devices {

// The window's input boxes by role.
enum class EffBox { PulsePeriod, PulseWidth, V1, I1, V2, I2, Theta, Tcase, Pout, Pin, Gain };

// The calculation mode: the option that is on, and the box it computes.
enum class EffMode { PoPiCalcGain = 0, PoGainCalcPi = 1, PiGainCalcPo = 2 };
EffBox ComputedBox(EffMode mode);
// The mode of an option index; an index outside 0..2 is none.
std::optional<EffMode> EffModeAt(int index);

// The texts of the window's boxes.
struct EffTexts {
  std::string pulsePeriod, pulseWidth, v1, i1, v2, i2, theta, tcase, pout, pin, gain;
  std::string decimalSep = ".";  // the locale's, for the numbers the run writes into its texts
};

// The eleven boxes in the order they are checked, each with its check:
// ValidateInput, then (unless the box is blank and may be) CheckRange. The
// pulse width's upper bound is the period's value.
std::span<const BoxRow<EffBox, EffTexts>> EffBoxes();
// The checks a mode runs: every box but the power box it computes.
std::vector<BoxRow<EffBox, EffTexts>> EfficiencyChecks(EffMode mode);

// The time-unit list: its rows' texts and the codes they stand for.
struct TimeUnitRow {
  const char* name;
  const char* code;
};
const std::vector<TimeUnitRow>& TimeUnitRows();
// The code of a row; a row outside the list is none.
std::optional<std::string> TimeUnitCodeAt(int row);

// The window's form fields.
struct EffFields {
  bool CautionFlag = false;
  bool WarningFlag = false;
  std::string WarningText;  // keeps its last text between runs
};

inline constexpr const char* kEffNormal = "Normal";
inline constexpr const char* kEffEnergyWarning = "Mathematically correct, but violates conservation of energy.";
inline constexpr const char* kEffMathError = "Unexpected math error (015). ";

// The status: panel 1 "Normal" or the Tj caution, panel 2 the energy warning
// or the red math error; panel 3 is never shown. The sounds in the order
// they play.
struct EffStatus {
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;
};

// The first box that failed its check and the message it is flagged with.
using EffBadBox = BadInput<EffBox>;

// What one calculation shows. A text left nullopt is not written: after a
// failed check nothing is, and after a failed step the results from that step
// on keep their previous contents.
struct EffRun {
  std::optional<EffBadBox> bad;
  std::optional<std::string> DutyCycle;  // "0.000", percent
  EffBox computedBox = EffBox::Gain;
  std::optional<std::string> computed;   // the mode's box, plain number text
  std::optional<std::string> Pv1, Pv2, Pdc;  // plain number text, mW
  std::optional<std::string> Pdiss;          // "0.00", mW
  std::optional<std::string> SimpleEfficiency, PAE;  // "0.0%"
  std::optional<std::string> Tjn;                    // "0.", degC
  std::optional<EffStatus> status;  // none after a failed check
};

// The calculation: clears both flags, checks the boxes in order (the first
// failure ends it with nothing written and no status), computes in order and
// sets the status. A step whose arithmetic leaves the range of doubles (a dBm
// power too large to convert, a junction temperature beyond any number, a
// zero total DC power) ends the run under the red math error. The Tj caution
// compares the whole-degree Tj as shown with tjMaxTrip (strictly greater) and
// names that same limit, by limitText when one is given (the limit as the
// preferences show it) and by its own text form otherwise.
EffRun RunEfficiencyCalc(EffMode mode, const EffTexts& texts, double tjMaxTrip, EffFields& fields,
                         const std::string& limitText = {});

}  // namespace rafton::devices

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "library/box_table.h"
#include "library/panel_shown.h"

// The reflection calculator: how well a purely resistive load R matches a
// real system impedance Zs, stated eight ways, every one of them through the
// magnitude of the voltage reflection coefficient (Rho):
//
//   |G| = |R - Zs| / (R + Zs)          SWR = (1 + |G|) / (1 - |G|)
//   RL  = -20 log10 |G|                T   = 1 - |G|^2
//   Lmm = -10 log10 T                  T in dB = -10 log10 T
//
// (every dB figure a positive number), and the split of a power at the load:
// Pt = T Pi, Pr = (1 - T) Pi. The window reads its boxes, calls the runs below
// and writes what they return.

namespace rafton::signal {

// A conversion's argument or result: nothing (a conversion that failed), a
// number, or a text (a pole, or a box's text still to be read).
using ReflValue = std::variant<std::monostate, double, std::string>;

// The two pole texts, each with its leading blank.
inline constexpr const char* kInfinite = " Infinite";
inline constexpr const char* kUndefined = " Undefined";

// The window's form fields.
struct ReflectionFields {
  double SystemImpedance = 50.0;  // ohms, the Zs last accepted
  double CurrentRho = 0.0;        // |G| of the last reflection entry
  double PowerTransCoeff = 0.0;   // T = 1 - CurrentRho^2
  bool ErrorFlag = false;
  bool CautionFlag = false;
  std::string PowerUnitCode = "dBm";
  int SavedListIndex = 0;
  double IncidentPowerW = 0.0;
  double ReflectedPowerW = 0.0;
  double TransmittedPowerW = 0.0;
  // The separator box texts are read and results written with: the locale's,
  // which the window gives before each run.
  std::string DecimalSep = ".";
};

// The conversions. A failure of their arithmetic (a division by zero, an
// overflow, a root of a negative number, a text that does not read) sets
// ErrorFlag and gives the empty result. The pole tests are exact.
ReflValue RhoFromSWR(const ReflValue& swr, ReflectionFields& f);
ReflValue RhoFromReturnLoss(const ReflValue& returnLossDb, ReflectionFields& f);
ReflValue RhoFromMismatchLoss(const ReflValue& mismatchLossDb, ReflectionFields& f);
ReflValue RhoFromTransCoeffMag(const ReflValue& transCoeffRatio, ReflectionFields& f);
ReflValue RhoFromTransCoeffDB(const ReflValue& transCoeffDb, ReflectionFields& f);
// Loads on either side of sysZ0 give the same |G|; a conductance of 0 is an
// open circuit, |G| = 1.
ReflValue RhoFromLoadResistance(const ReflValue& loadOhms, const ReflValue& sysZ0, ReflectionFields& f);
ReflValue RhoFromLoadConductance(const ReflValue& loadMho, const ReflValue& sysZ0, ReflectionFields& f);
// 1 / LoadResistanceFromRho; 0 at |G| = 1.
ReflValue LoadConductanceFromRho(const ReflValue& rho, ReflectionFields& f);
// The root at or above Zs: (1 + |G|) Zs / (1 - |G|), with f.SystemImpedance.
ReflValue LoadResistanceFromRho(const ReflValue& rho, ReflectionFields& f);
ReflValue SWRfromRho(const ReflValue& rho, ReflectionFields& f);
ReflValue ReturnLossFromRho(const ReflValue& rho, ReflectionFields& f);
ReflValue MismatchLossFromRho(const ReflValue& rho, ReflectionFields& f);
ReflValue TransmissionCoeffMagFromRho(const ReflValue& rho, ReflectionFields& f);
// The same number as the mismatch loss; " Undefined" (not " Infinite") at 1.
ReflValue TransmissionCoeffdBFromRho(const ReflValue& rho, ReflectionFields& f);

// A result as a box shows it: a number in the pattern with decimalSep, a text
// unchanged, nothing as the empty text.
std::string ShownValue(const ReflValue& value, const std::string& pattern, const std::string& decimalSep);

// The status texts.
inline constexpr const char* kReflNormal = "Normal";
inline constexpr const char* kReflCaution = "Mathematically correct but extreme values or undefined results. ";
inline constexpr const char* kReflError = "Unexpected result - check input data ";

// One status shown: the sounds, both panels (hidden or shown with a text and
// a light) and the banner.
struct ReflStatus {
  std::vector<std::string> sounds;
  PanelShown panel1, panel2;
  bool bannerVisible = false;
};

// The status of the two flags, which it clears: the error in red on panel 2
// alone, else the caution in yellow or "Normal" in green on panel 1 alone.
ReflStatus ErrMessage(ReflectionFields& f);

// The window's boxes.
enum class ReflBox : std::uint8_t { Z0, Gamma, Zload, Yload, SWR, RL, Lmm, Tmag, TdB, Pinc, Prefl, Ptran };
inline constexpr std::size_t kReflBoxCount = 12;
// The window's texts, in the order of ReflBox. The runs reach a box's text
// through its row.
using ReflTexts = std::array<std::string, kReflBoxCount>;
bool IsReflectionBox(ReflBox box);  // the eight of the right-hand column
bool IsPowerBox(ReflBox box);

// The load defaults, and their texts with decimalSep.
inline constexpr double kDefaultGamma = 0.5;
inline constexpr double kDefaultZ0 = 50.0;
inline constexpr double kDefaultPinc = 0.0;
std::string DefaultGammaText(const std::string& decimalSep);
std::string DefaultZ0Text(const std::string& decimalSep);
std::string DefaultPincText(const std::string& decimalSep);
// The fields at load: Zs from its default, and |G| and T from the |G| the
// window shows, so a power split before any reflection entry uses the shown
// load rather than total reflection.
ReflectionFields FieldsAtLoad();

// The power units of the drop-down, in its order; the first three are dB.
std::span<const char* const> PowerUnitCodes();
std::optional<std::string> PowerUnitCodeAt(int position);
bool IsDbPowerUnit(const std::string& code);

// A box that failed its check, with the message it is flagged with.
using ReflBadBox = BadInput<ReflBox>;

// The twelve boxes in the order of the enum, each with the check its Enter
// (or, for Zs, losing the focus) runs and reaching its text; a power box in a
// dB unit is checked against the level limit instead.
std::span<const BoxRow<ReflBox, ReflTexts>> ReflBoxes();

struct ReflWrite {
  ReflBox box;
  std::string text;
};

// What one Enter shows: a failed check alone, or the texts written in their
// order and every status shown, in order.
struct ReflRun {
  std::optional<ReflBadBox> bad;
  std::vector<ReflWrite> writes;
  std::vector<ReflStatus> statuses;
};

// Enter in one of the eight reflection boxes: the check of that box, |G|
// from it, the seven other boxes and the status. A conversion into |G| that
// fails leaves every box, |G| and T as they were and shows the red status.
ReflRun RunReflectionEnter(ReflBox box, const ReflTexts& texts, ReflectionFields& f);

// The text a zero power shows in a dB unit, where it has no level.
inline constexpr const char* kNoPower = "None";
inline constexpr const char* kPowerUndefined = "Undefined";

// Enter in one of the three power boxes, with f.PowerTransCoeff and
// f.PowerUnitCode. A power that cannot be computed is left blank under the
// yellow caution.
ReflRun RunPowerEnter(ReflBox box, const ReflTexts& texts, ReflectionFields& f);

// The Zs box losing the focus: the check of that box, then SystemImpedance.
// Nothing is recalculated.
std::optional<ReflBadBox> RunZsLostFocus(const ReflTexts& texts, ReflectionFields& f);

}  // namespace rafton::signal

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bias/rfic_bias.h"

// FET self-bias: a depletion-mode FET with its gate at 0 V DC, a source
// resistor Rs that sets the drain current, and an optional drain resistor Rd
// that drops the supply Vdd to the wanted Vds.
//
// The device follows the square law Id = Idss (1 - Vgs / Vp)^2. The data
// sheet gives V'p, the gate voltage at which the drain current is a fraction
// r of Idss, so Vp = V'p / (1 - sqrt(r)). With Vgs = -Id Rs the self-bias
// current is the smaller root of Id = Idss (1 + Id Rs / Vp)^2.
//
// The design finds Rs (and Rd) for the typical device at the nominal case
// temperature, rounded to standard values when the settings ask for it; the
// analysis then runs the fitted resistors over 27 corners: three case
// temperatures x min/typ/max Idss x min/typ/max V'p.
//
// The window reads its boxes, calls RunFetBias and writes the record.
namespace rafton::bias {

// Indexes 0, 1, 2 stand for min, typ (nominal), max throughout.
enum class FetBox {
  Vdd,
  VdsTarget,
  Vp0,
  Vp1,
  Vp2,
  VpSpec,
  VpTempco,
  Idss0,
  Idss1,
  Idss2,
  IdssTempco,
  IdTarget,
  Theta,
  Tcase0,
  Tcase1,
  Tcase2,
};

// The texts of the window's boxes and its two switches.
struct FetBiasInputs {
  std::string idTarget, vdsTarget, vdd;
  std::array<std::string, 3> vp, idss, tcase;
  std::string vpSpec, vpTempco, idssTempco, theta;
  bool rdIncluded = true;
  // How vpSpec gives the data-sheet test point of V'p: false % of Idss, true mA.
  bool vpSpecMode = false;
};

// The boxes in the order they are checked; the nominal case temperature,
// which the window keeps fixed, is not among them.
std::span<const BoxRow<FetBox, FetBiasInputs>> FetBoxes();

struct FetBiasSettings {
  bool useStdValues = true;
  std::int16_t tolerance = 5;
  double tjMaxTrip = 150;  // degC
  std::string decimalSep = ".";  // of the user's locale, for the values shown as plain text
};

// The numbers the design works with, in volts, amperes, degC and fractions,
// each held in single precision as the boxes give it.
struct FetBiasData {
  float Vdd = 0, VdsTarget = 0, IdTarget = 0;
  std::array<float, 3> VpPrime{}, IdssNominal{}, CaseTemp{};
  float VpSpecPoint = 0;  // a fraction of Idss, or a current in A (VpSpecMode)
  float VpTempco = 0;     // V/degC
  float IdssTempco = 0;   // fraction of Idss per degC
  float ThetaJc = 0;      // degC/W
  bool RdIncluded = true;
  bool VpSpecMode = false;
  // The case temperatures as typed, for the head of the analysis table.
  std::array<std::string, 3> CaseTempTexts;
};

// The design values and the 27 corners, as the analysis used them.
struct FetBiasDesign {
  std::array<std::array<float, 3>, 3> IdssCase{};  // (i, j): device i at case temperature j, A
  std::array<std::array<float, 3>, 3> VpCase{};    // (k, j): V'p index k at case temperature j, V
  double IdCase[3][3][3] = {};                     // (j, i, k), A; (1, 1, 1) is the design point
  float VdsCase[3][3][3] = {};                     // (j, i, k), V
  float RsDesign = 0, RdDesign = 0, VgsDesign = 0, VdsDesign = 0;
  // The lowest Vds of all 27 corners.
  float WorstVds = 0;
};

// The status fields of the window as the run leaves them.
struct FetBiasFlags {
  bool ErrorFlag = false, ErrorFlag2 = false, CautionFlag = false, WarningFlag = false;
  bool SkipStatusUpdate = false;
  std::string ErrorText, CautionText, WarningText;
};

// Status texts.
inline constexpr const char* kFetNormal = "Normal";
inline constexpr const char* kFetMathError = "Unexpected math error (016) ";
inline constexpr const char* kRsNegative = "Error: Rs negative value - ";
inline constexpr const char* kVgsPositive = " Data error: Vgs > 0 ";
inline constexpr const char* kVdsLowNoRd = " Vds is zero or negative - Vdd too low ";
inline constexpr const char* kVddTooLowForVds = " Vdd too low to meet target Vds; setting Rd = 0 ";
inline constexpr const char* kVdsLowRdZero = " Vds is zero or negative - Vdd too low; setting Rd = 0 ";
inline constexpr const char* kRdNegative = "Error: Rd negative value - ";
inline constexpr const char* kWorstVdsNegative =
    "Error: Worst case Vds negative value - due to standard value resistor tolerance or input data ";

// The three panels: StatusPanel1 normal or caution, StatusPanel2 warning (and
// the math error), StatusPanel3 error.
struct FetBiasStatus {
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;  // in the order they play
};

// Every result caption of the window. After a failure all are empty.
struct FetBiasCaptions {
  std::string Rs, RsUnits, Rd;
  // The unit beside Rd; none leaves the label as it is (Rd out of the circuit).
  std::optional<std::string> RdUnits = std::string();
  std::string Vgs, VdsCalc, IdCalc;
  std::array<std::string, 3> VpCalc;
  // Analysis rows 0 to 3 (Tc, Id, Pd, Tj) of columns 1 to 3.
  std::array<std::array<std::string, 3>, 4> grid;
};

struct FetBiasRun {
  std::optional<BadBox<FetBox>> bad;  // a check failed
  FetBiasCaptions captions;
  // The Tj cells at or above the limit, outlined in red.
  std::array<bool, 3> tjOutlined{};
  FetBiasFlags flags;
  // None after a failed check: the panels stay hidden.
  std::optional<FetBiasStatus> status;
  FetBiasDesign design;  // the numbers behind the captions (zero after a failure)
  bool analysed = false;  // the 27 corners were run
};

// The self-bias current of R with pinch-off Vp and Idss: the smaller root of
// Id = Idss (1 + Id R / Vp)^2,
//   Id = (B - sqrt(1/Idss^2 + 4 R / (-Vp Idss))) Vp^2 / (2 R^2), B = 2 R / (-Vp) + 1 / Idss.
// Throws RuntimeFailure for R = 0, and for Vp >= 0 or Idss <= 0, where the
// square law of a depletion FET has no meaning.
double SelfBiasCurrent(double R, double Vp, double Idss);

// The status of the flags, the four checks in order: "Normal" with the banner,
// the caution, the warning, and the error followed by three blanks and the
// library's error text. A run words its status with the text of the last
// failure a library routine reported during the run.
FetBiasStatus UpdateStatusPanels(const FetBiasFlags& flags, const std::string& libraryErrorText = {});

// The design and the analysis of numbers that passed their checks. limitText
// gives the junction-temperature limit as the preferences show it.
FetBiasRun DesignFetBias(const FetBiasData& data, const FetBiasSettings& settings,
                         const std::function<std::string()>& limitText);

// The whole calculation: checks the boxes in order (the first failure ends the run with the results cleared), reads
// them and designs.
FetBiasRun RunFetBias(const FetBiasInputs& in, const FetBiasSettings& settings,
                      const std::function<std::string()>& limitText);

}  // namespace rafton::bias

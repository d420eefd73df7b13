#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bias/rfic_bias.h"

// The analysis the five bipolar-transistor bias networks share. A network
// designs its resistors for a target operating point (Vcc, Vce, Ic at typical
// hFE and 25 °C); the common run then shows them (whole ohms or the nearest
// standard values, which then replace the designed ones), and predicts the
// collector current over the hFE range and the case-temperature range with
// junction self-heating and the drifts of Icbo, Vbe and hFE:
//
//   Ic(T, hFE) = NetworkIc(hFE) + SIcbo·ΔIcbo + SVbe·ΔVbe + SHfe·ΔhFE
//
// The base-emitter junction is linearised at the design point as V0 in series
// with rb = 1 / (40·IbTyp), so that Vbe = V0 + IB·rb and IbTyp·rb = 25 mV.
//
// A network plugs in through BjtNetwork: its extra input checks, its resistor
// design, its closed-form collector current, its stability factors, its supply
// current and any further results. Everything else (the checks, the device
// model, the display rule for resistors, the temperature loop, both grids, the
// caution and the warning, the ratio, the status and the failure paths) is
// done here once.
namespace rafton::bias {

// The input boxes of the five windows, in no particular order.
enum class BjtBox {
  Vcc, Ic, Vce, HfeMin, HfeTyp, HfeMax, Icbo, Theta, TcaseMin, TcaseTyp, TcaseMax,
  VRB2Mult, IRB2Mult, Vbe, IcboFactor, VbeTempCo, HfeTempCo,
};

// The box texts as typed.
struct BjtBiasInputs {
  std::string vcc, ic, vce;
  std::array<std::string, 3> hfe;    // min, typ, max
  std::string icbo, theta;
  std::array<std::string, 3> tcase;  // min, typ (always 25), max
  std::string vbe, hfeTempCo, vbeTempCo, icboFactor;
  std::string vrb2Mult, irb2Mult;    // windows that have them
};

// Every box by its control's name and its text. The checks, their order and
// their bounds depend on the network and on other boxes, and are formed by
// the run.
std::span<const BoxRow<BjtBox, BjtBiasInputs>> BjtBoxes();

// The working values after the inputs were read, in SI units, with the device
// model of the design point.
struct BjtDesign {
  double Vcc = 0, Vce = 0, Vbe = 0;
  double Ic = 0;    // A
  double Icbo = 0;  // A
  std::array<double, 3> HfeValues{};  // min, typ, max
  std::array<double, 3> CaseTempK{};  // box value + 273
  double Theta = 0;       // °C/W
  double HfeTempCo = 0;   // %/°C
  double VbeTempCo = 0;   // mV/°C
  double IcboFactor = 0;  // per 10 °C
  double VRB2Mult = 0, IRB2Mult = 0;  // read only where the network checks them
  // IbTyp = (Ic − (h + 1)·Icbo) / h, RbDyn = 1 / (40·IbTyp), V0 = Vbe − IbTyp·RbDyn.
  double IbTyp = 0, RbDyn = 0, V0 = 0;

  double HfeTyp() const { return HfeValues[1]; }
};

// Partial derivatives of the network's Ic at typical hFE: ∂Ic/∂Icbo (no unit),
// ∂Ic/∂V0 (A/V) and ∂Ic/∂hFE (A).
struct StabilityFactors {
  double SIcbo = 0, SVbe = 0, SHfe = 0;
};

// What NetworkIc returns: the collector current in amperes, or the value the
// network falls back on after a failed step, with that failure's number.
struct NetworkIcResult {
  double amperes = 0;
  int failure = 0;  // 0: no failure
};

// A box the network checks besides the common ones, after the maximum case
// temperature: minimum <= value <= maximum.
struct ExtraCheck {
  BjtBox box;
  double minimum, maximum;
  bool zeroAllowed;
};

// The further results of networks with a divider, as the labels show them.
struct ExtraResults {
  std::string VRB2, IRB2;
};

// One bias network. The resistors travel as single-precision ohms in the
// order the network shows them. A step that fails throws RuntimeFailure
// (the checked operations of runtime_failure.h do); networkIc reports its
// own failures in its result instead, since the table goes on after them.
struct BjtNetwork {
  int number = 0;  // 1 to 5: the window's number in the error codes
  std::vector<ExtraCheck> extraChecks;
  std::vector<std::string> resistorNames;  // "RB", "RC" ..., in the order shown
  // The resistors, by name, that the design may make exactly 0 ohms: a wire
  // the analysis takes as it is. Any other resistor must be above 0 ohms.
  std::vector<std::string> wiresAllowed;
  std::function<std::vector<float>(const BjtDesign&)> design;
  std::function<StabilityFactors(const BjtDesign&, std::span<const float>)> stability;
  std::function<NetworkIcResult(const BjtDesign&, double hfe, std::span<const float>)> networkIc;
  // Icc in mA; typicalCellMa is grid cell (typ Tc, typ hFE) as shown.
  std::function<double(const BjtDesign&, std::span<const float>, double typicalCellMa)> supplyCurrentMa;
  // Optional: the divider results, written with decimalSep.
  std::function<ExtraResults(const BjtDesign&, std::span<const float>, const std::string& decimalSep)> extraResults;
};

struct BjtSettings {
  bool useStdValues = true;
  std::int16_t tolerance = 5;
  double tjMaxTrip = 150;  // °C
  std::string tjLimitText;  // the limit as the preferences show it; empty for its text form
  std::string decimalSep = ".";  // of the user's locale, for the values shown as plain text
};

// Texts of the status.
inline constexpr const char* kBjtMathError = "Unexpected math error (016) ";
inline constexpr const char* kOutOfRegulationIc = "Out of regulation condition, negative or zero Ic  ";
// Shown for the ratio when either current is not above zero.
inline constexpr const char* kNoRatio = "\u2013";
// The error code of the calculation ("Error B1/0-") and of NetworkIc ("Error B1/1-").
std::string CalcErrorCode(int network);
std::string NetworkIcErrorCode(int network);
// The red text of a design whose resistor is not above zero; of one that may
// be a wire, below zero.
std::string ResistorNotPositiveText(const std::string& name, double ohms, const std::string& decimalSep);
std::string ResistorNegativeText(const std::string& name, double ohms, const std::string& decimalSep);

// The window's status fields as the run leaves them.
struct BjtStatusFields {
  bool ErrorFlag = false;
  std::string ErrorText;
  bool SkipStatusUpdate = false;
  bool WarningFlag = false;
  std::string WarningText;
  bool CautionFlag = false;
  std::string CautionText;
};

// The status panels as the run leaves them: panel1 normal or caution, panel2
// warning (or the last-resort text), panel3 error.
struct BjtStatus {
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;  // in the order they play
};

struct ResistorShown {
  std::string value, units;
};

// Everything the window shows after a run that passed its checks. A run that
// failed in its arithmetic leaves every result empty, not a mix of new and old.
struct BjtBiasCaptions {
  std::vector<ResistorShown> resistors;    // in the network's order
  std::array<std::string, 3> hfeHeaders;   // grdIc row 0, columns 1 to 3
  std::array<std::string, 3> tcaseHeaders; // grdIc column 0, rows 1 to 3
  std::array<std::array<std::string, 3>, 3> icCells;  // [Tc][hFE], mA
  std::array<std::string, 3> stabilityFactors;  // grdStability column 1, rows 1 to 3
  std::array<std::string, 4> deltaIc;           // grdStability column 2, rows 1 to 4, mA
  std::string tjMax, icMaxMin, icc;
  ExtraResults extra;
};

// The working values, kept for the reader of a run.
struct BjtWorking {
  BjtDesign design;
  std::vector<float> resistors;  // after the standard-value replacement
  StabilityFactors factors;
  std::array<std::array<double, 3>, 3> IcTable{};  // A
  double TjMax = 0;  // °C
};

struct BjtBiasRun {
  std::optional<BadBox<BjtBox>> bad;  // a check failed: nothing else changes
  BjtBiasCaptions captions;
  BjtStatusFields fields;
  BjtStatus status;
  BjtWorking working;
};

// The whole calculation of one bias window: checks in order, device model,
// the network's design, the resistors shown, the stability factors, the table
// over case temperature and hFE, the caution, the ratio, the supply current
// and the status. A failed check returns at once with bad set (the window
// flags the box and keeps everything else). A resistor that comes out at or
// below zero ohms shows red, naming it, with no result. A failure of the
// arithmetic from the reading of the inputs on ends the run with every
// result empty and "Unexpected math error (016) " on panel 2.
BjtBiasRun RunBjtBias(const BjtBiasInputs& in, const BjtNetwork& network, const BjtSettings& settings);

}  // namespace rafton::bias

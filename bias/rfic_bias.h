#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/panel_shown.h"

// The two RFIC bias networks: coupling capacitors Cin and Cout in series with
// the Z0 lines, a bypass capacitor Cb sized from the Z0 : Xc ratio, and
//  - voltage-biased: an RF choke from the supply, every element sized to cost
//    the design-rule loss at F1; losses and gain in two bands and the
//    low-frequency -3 dB point;
//  - current-biased: a bias resistor Rbias (plus the user's choke) from the
//    supply; the loss of that branch, and the device current, dissipation and
//    junction temperature over the device voltage spread and case temperature.
//
// The windows read their boxes, call RunVoltageBias / RunCurrentBias and write
// the record they return. Every caption of the record is written as it stands
// (an empty text clears it).
namespace rafton::bias {

// The design-rule loss per element of each loss option, by option index:
// 0.1, 0.25, 0.5, 0.01 dB, held as singles.
const std::array<float, 4>& LossPerElementTable();

// The frequency units of the drop-down, by row.
const std::array<const char*, 4>& FreqUnitNames();

// Texts of the status.
inline constexpr const char* kNormal = "Normal ";
inline constexpr const char* kMathError = "Unexpected math error (015). ";
inline constexpr const char* kOutOfRegulation = "Out of regulation condition - zero Id ";

inline constexpr const char* kCbNoteTitle = "Note on Intermodulation Performance";
extern const char* const kCbNoteText;

struct BiasStatus {
  PanelShown panel1, panel2;
  bool bannerVisible = false;
  std::vector<std::string> sounds;  // in the order they play
};

// The first box that failed its check and the message it is flagged with.
template <class Box>
using BadBox = BadInput<Box>;

// ------------------------------------------------------------ voltage biased

enum class VBox { FreqLow, FreqHigh, Z0, StageGain };

struct VBiasInputs {
  std::string freqLow, freqHigh, z0, stageGain;
  int lossOption = 0;  // the selected loss option, -1 for none
  std::string freqUnitCode = "MHz";
  bool cinIncluded = true;
  bool coutIncluded = true;
};

// The four boxes in the order they are checked.
std::span<const BoxRow<VBox, VBiasInputs>> VBoxes();

// The settings the designs read.
struct BiasSettings {
  bool useStdValues = true;
  std::int16_t tolerance = 5;
  double bypassRatio = 200;
  std::string decimalSep = ".";  // of the user's locale, for the values shown as plain text
};

// Form fields kept between runs.
struct VBiasFields {
  float LossPerElement = 0.1f;
  double FreqLow = 0, FreqHigh = 0, FreqLowHz = 0, FreqHighHz = 0, Z0Value = 0;
  bool ErrorFlag = false;
};

// Every result caption of the voltage-biased window.
struct VBiasCaptions {
  std::string Cin, CinUnits, Cout, CoutUnits, RFC, RfcUnits, Cbypass, CbUnits;
  std::string F1CapLoss, F2CapLoss, F1rfcLoss, F2rfcLoss, F1TotalLoss, F2TotalLoss, F1OverallGain,
      F2OverallGain;
  std::string F3dB, F3dBUnits;
};

struct VBiasRun {
  std::optional<BadBox<VBox>> bad;  // a check failed: the window keeps its results
  VBiasCaptions captions;           // all empty after a failure (not shown after a failed check)
  BiasStatus status;                // after a failed check: both panels hidden
};

// Checks F1, F2 (not optional, F1 <= F2), Z0 and the gain, designs the
// elements at F1 and shows the two bands. A failure of the arithmetic or of a
// library routine takes the math-error path with the results cleared.
VBiasRun RunVoltageBias(const VBiasInputs& in, const BiasSettings& settings, VBiasFields& fields);

// ------------------------------------------------------------ current biased

enum class IBox { FreqLow, RFC, Theta, dVdT, VdTyp, Vs, VdMax, VdMin, TempLow, TempHigh, IdTyp25, Z0 };

struct IBiasInputs {
  std::string freqLow, z0, rfc, vs, vdMax, vdTyp, vdMin, dVdT, theta, tempLow, tempHigh, idTyp25;
  std::string temp25 = "25";  // the caption of the fixed middle temperature
  int lossOption = 0;
  std::string freqUnitCode = "MHz";
  std::string rfcUnitCode = "nH";  // the unit the RFC box is read in; never changed
  bool cinIncluded = true;
  bool coutIncluded = true;
};

// The twelve boxes in the order they are checked.
std::span<const BoxRow<IBox, IBiasInputs>> IBoxes();

struct IBiasFields {
  float LossPerElement = 0.1f;
  double FreqLow = 0, FreqLowHz = 0, Z0Value = 0;
  bool ErrorFlag = false;
  bool TjOverTripLow = false, TjOverTrip25 = false, TjOverTripHigh = false;
};

// The outline a cell of the analysis grid carries.
enum class CellOutline { None, Blue, Cyan, Red };

inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 5;

struct IBiasCaptions {
  // The RFC the design used (its standard value in standard-value mode),
  // shown beside the user's own entry, which stays as typed.
  std::string RfcUsed, RfcUsedUnits;
  std::string Rbias, RbiasUnits, Cin, CinUnits, Cout, CoutUnits, Cbypass, CbUnits, BiasLoss, PdRbias;
  // Rows 0 to 5 of columns 1 to 3 (index 0 to 2).
  std::array<std::array<std::string, 3>, kGridRows> grid;
};

struct IBiasRun {
  std::optional<BadBox<IBox>> bad;
  IBiasCaptions captions;  // all empty after a failure
  std::array<std::array<CellOutline, 3>, kGridRows> outlines{};
  bool regulationLine = false;  // the line along the top of row 3
  BiasStatus status;
};

// Checks the twelve boxes, designs Rbias, Cin/Cout and Cb, and tabulates the
// currents, dissipation and junction temperatures at T low, 25 °C and T high.
// A current below zero is shown as 0 under the out-of-regulation warning and
// counts as 0 in the dissipations. tjMaxTrip is compared with the Tj shown;
// limitText gives the limit as the preferences show it.
IBiasRun RunCurrentBias(const IBiasInputs& in, const BiasSettings& settings, double tjMaxTrip,
                        const std::function<std::string()>& limitText, IBiasFields& fields);

}  // namespace rafton::bias

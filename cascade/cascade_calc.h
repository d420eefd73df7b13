#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "library/common_services.h"
#include "library/panel_shown.h"

// The receiver cascade: a chain of stages, each with a noise figure, a gain,
// a third-order intercept point and two temperature coefficients, corrected to
// the analysis temperature and cascaded from the antenna to the last stage:
//
//   NFcorr = NF + dT dNF/dT (never below 0 dB),  Gcorr = G + dT dG/dT
//   F(i)   = F_i + T(i),  T(i) = ((F_(i+1) - 1) + T(i+1)) / G_i,  T(N) = 0
//            (Friis's F_1 + (F_2 - 1)/G_1 + ..., as excess noise behind each stage)
//   1/OIP3(i) = 1/(OIP3(i-1) G_i) + 1/OIP3_i                (mW, from the input end)
//   kT     = 10 log10(k Tsource 1000)                        (dBm/Hz)
//   MDS    = kT + 60 + NF + 10 log10(B / 1 MHz)
//   SFDR   = 2/3 (IIP3 - MDS)
//
// The sensitivity analysis raises one stage value at a time by 1 dB and
// records how far the system noise figure or output intercept point moves.
// The window reads its grid texts, calls RunCascade and writes the record.
namespace rafton::cascade {

// The decibel constant the chain's dB conversions use (10 log10 x is
// 10 x 0.4342945 x ln x): the published figures depend on these digits.
inline constexpr double kLogE = 0.4342945;

// One stage as typed (rows 3 to 7 of its grid column).
struct StageData {
  double nf = 0.0;          // dB
  double gain = 0.0;        // dB
  double ip3 = 0.0;         // dBm
  double nfTempco = 0.0;    // dB/degC
  double gainTempco = 0.0;  // dB/degC
};

// The system parameters (column 1 of the input grid, rows 0 to 5).
struct SystemParams {
  double inputPower = 0.0;    // dBm
  double analysisTemp = 0.0;  // degC
  double noiseBW = 1.0;       // MHz
  double refTemp = 0.0;       // degC
  double requiredSNR = 0.0;   // dB
  double sourceTemp = 290.0;  // K
};

// A value a step has computed; empty when its step failed (an overflow, a
// division by zero) or a value it needed was missing.
using Value = std::optional<double>;

// The chain as one calculation leaves it. Every per-stage vector has one
// element per stage (index 0 is stage 1).
struct CascadeState {
  // The stages the cascade used: ip3 is output-referred (an input-referred
  // entry plus the stage's typed gain).
  std::vector<StageData> stages;
  std::vector<Value> StageNFCorr, StageGainCorr, StageNoiseFactor, StageGainRatio;
  std::vector<Value> CascNoiseFactor, CascNF, CascGain, CascOIP3mW, CascOIP3;
  std::vector<Value> StageInPower, StageOutPower;
  Value KT;  // thermal noise density, dBm/Hz
  Value SystemOIP3, SystemIIP3, OutputIMLevel, SystemMDS, SystemNoiseTemp, SystemSFDR, SystemSNR;
  // The number of the last failure a step trapped, if any.
  std::optional<int> failure;
};

// The cascade of the stages at the system's analysis temperature. With
// ip3AtOutput false the typed intercept points are input-referred and are
// taken to the output with the typed (uncorrected) gain. A step that fails
// leaves its value and every value built on it empty, records its failure
// and the calculation goes on.
CascadeState CalcCascade(std::vector<StageData> stages, const SystemParams& sys, bool ip3AtOutput);

// The per-stage sensitivities: the change of the system noise figure when a
// stage's noise figure or gain is raised by 1 dB, and of the system output
// intercept point when a stage's intercept point is. The stages are those of
// CascadeState (output-referred). The first failure ends the analysis: the
// stages not reached keep empty values and failure holds its number.
struct SensitivityResult {
  std::vector<Value> dNFdNF, dNFdGain, dIP3dIP3;
  std::optional<int> failure;
};
SensitivityResult CalcSensitivity(const std::vector<StageData>& stages, const SystemParams& sys,
                                  const Value& baseNF, const Value& baseOIP3);

// A colour as its three components.
struct Rgb {
  int red = 255;
  int green = 255;
  int blue = 255;
  long Number() const { return RgbColor(red, green, blue); }
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kFlagYellow{255, 255, 0};
inline constexpr Rgb kSummaryYellow{255, 255, 200};

// The tint factor's colour value: round(c x 255) with c held in single
// precision, halves to even, limited to 0 to 255 (a factor that grows past 1
// fades back to white instead of overflowing).
int TintValue(double c);

// The shade of a sensitivity cell for its delta d at intensity k:
// c = |1 - |d| k|; blue RGB(v, v, 255) for the noise-figure row, green
// RGB(v, 255, v) for the gain row, red RGB(255, v, v) for the intercept row.
enum class TintHue { Blue, Green, Red };
Rgb SensitivityTint(double delta, float intensity, TintHue hue);

// The analysis-temperature cell's shade: c = |1 - 0.2 k |T - 25| / 25|,
// warm RGB(255, v, v) from 25 degC up, cool RGB(v, v, 255) below.
Rgb TemperatureTint(double analysisTemp, float intensity);

// ---------------------------------------------------------------- the run

// Rows of the stage grid and of the input grid, and the stage columns.
inline constexpr int kFirstStageCol = 2;
inline constexpr int kRowNF = 3, kRowGain = 4, kRowIP3 = 5, kRowNFTempco = 6, kRowGainTempco = 7;
inline constexpr int kRowNFCorr = 10, kRowGainCorr = 11, kRowInPower = 12, kRowOutPower = 13;
inline constexpr int kRowdNFdNF = 14, kRowdNFdGain = 15, kRowdIP3dIP3 = 16;
inline constexpr int kInputRows = 6;

// The texts the calculation reads: rows 3 to 7 of each stage column, and
// column 1 of the input grid, rows 0 to 5.
struct CascadeTexts {
  std::vector<std::array<std::string, 5>> stages;
  std::array<std::string, kInputRows> system;
  std::string decimalSep = ".";  // the locale's, as the cells are written and the results shown
};

enum class CascadeGrid { Stages, Input };

// A cell that failed its check: it turns flag yellow, becomes its grid's
// current cell and takes the focus, after "ding.wav" and the message.
struct BadCell {
  CascadeGrid grid = CascadeGrid::Stages;
  int row = 0;
  int col = 0;
  std::string message;
};

// The window's status fields, cleared by every run.
struct CascadeFields {
  bool ErrorFlag = false;
  bool ErrorFlag2 = false;
  bool CautionFlag = false;
  bool WarningFlag = false;
  std::string ErrorText, CautionText, WarningText;
  // The state of the last run that passed its checks.
  CascadeState state;
  SensitivityResult sensitivity;
};

// Texts of the run.
inline constexpr const char* kStageCountMessage =
    "Number of stages exceeds maximum allowable. Reset max number of stages from Options menu.";
inline constexpr const char* kNumericMessage = "Input must be numeric value";
inline constexpr const char* kCalcErrorCode = "Error NC1/0-";
inline constexpr const char* kSensitivityErrorCode = "Error NC2/0 - ";
inline constexpr const char* kNormal = "Normal";

// The range rule of an input-grid row and of a stage row (3 to 7).
struct RangeRule {
  double minimum;
  double maximum;
  const char* message;
};
const RangeRule& SystemRule(int row);
const RangeRule& StageRule(int row);

// One cell of a result row: its text (empty where its step failed or was not
// reached) and, for the sensitivity rows, its back colour.
struct StageResults {
  std::array<std::string, 4> rows10to13;  // NF corr, gain corr, input power, output power
  std::array<std::string, 3> sensitivity;  // rows 14, 15, 16
  std::array<Rgb, 3> sensitivityBack{kWhite, kWhite, kWhite};
};

// Everything one calculation shows.
struct CascadeDisplay {
  bool stageCountExceeded = false;  // the stage-count box shows first; the run goes on
  std::optional<BadCell> bad;       // a check failed: only the colour reset and the bad cell apply
  std::vector<StageResults> stageResults;
  // The value cells of the analysis grid: [row][0] column 1, [row][1] column 5.
  std::array<std::array<std::string, 2>, 7> analysis;
  std::optional<std::string> sensitivityErrorBox;  // "Error NC2/0 - ..." box
  Rgb analysisTempBack = kWhite;
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;  // after the boxes above, in order
  // The last failure the run trapped outside the sensitivity analysis, and
  // its red text ("Error NC1/0-" ...); empty when the run went through.
  std::optional<int> failure;
  std::string errorText;
};

// The whole calculation: the stage-count notice, the checks in order (system
// rows 0 to 5, then stage by stage rows 3 to 7), the cascade, the result
// texts in their formats, the sensitivity rows and their shades, the
// analysis-temperature shade and the status. The red text ends in three
// blanks and the text of the last failure a library routine reported during
// the run; the run neither reads nor clears the shared LastErrorText.
CascadeDisplay RunCascade(const CascadeTexts& texts, bool ip3AtOutput, int numberOfStages, int maxStages,
                          float intensity, CascadeFields& fields);

}  // namespace rafton::cascade

#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/panel_shown.h"

// The small-signal Schottky detector calculator: from the diode's parameters
// (saturation current at 25 degC, ideality, energy gap, series resistance,
// bias current, temperature), the source impedance Z0 and the load Rl, the
// saturation current and q/kT at the operating temperature, the video
// resistance, the zero-signal output Vo(0), and over a sweep of input power the
// detected output voltage and the voltage sensitivity at every point:
//
//   Is(T) = Iso (T/T0)^(2/n) e^(-EG 12000 (1/T - 1/T0)),  T0 = 298.15 K
//   Rv    = n 8.33e-5 T / (Io + Is(T))
//   Vout  = root of the detector balance (detector_equations.h), Rg = Z0
//   Sens  = Vout / (1000 P)      (V/mW, which reads as mV/uW)
//
// The window reads its boxes, calls RunDetectorCalc and writes the record.
namespace rafton::devices {

// The window's input boxes by role, in the order they are checked (Rm, the
// large-signal detector's matching resistor, only there).
enum class DetectorBox { TempC, Io, Iso, Rs, Eg, Ideality, Z0, Rm, Rl, PinStart, PinStop, PinStep };

// The texts of the window's boxes; the unit codes are the captions of the
// unit labels beside Io and Iso.
struct DetectorTexts {
  std::string tempC, io, iso, rs, eg, ideality, z0, rl, pinStart, pinStop, pinStep;
  std::string rm;  // large-signal detector only
  std::string ioUnit = "uA";
  std::string isoUnit = "uA";
  std::string decimalSep = ".";  // the locale's, for the numbers the run writes into its texts
};

// The first box that failed its check and the message it is flagged with.
using DetectorBadBox = BadInput<DetectorBox>;

// The twelve boxes in the order they are checked. The sweep's bounds come
// from its other boxes as each check comes up.
std::span<const BoxRow<DetectorBox, DetectorTexts>> DetectorBoxes();

// The boxes' checks in order, the first failure only: each box not empty,
// numeric and in its range (Rm, when checked, above 0); Pin Start from -100
// to Pin Stop, Pin Stop up to 40, Pin Step from 0.001 to the span; and no more
// sweep points than the list takes. The boxes that pass leave their numbers.
std::optional<DetectorBadBox> CheckDetectorBoxes(const DetectorTexts& texts, bool withMatchingResistor,
                                                 BoxNumbers<DetectorBox>& numbers);

// The window's form fields. A calculation replaces the model values and the
// sweep only when it ends without a math failure; the flags and texts are
// its own every time.
struct DetectorFields {
  bool WarningFlag = false;
  std::string WarningText;
  bool ErrorFlag = false;
  std::string ErrorText;
  bool CalcErrorFlag = false;
  bool ResultsValid = false;
  double Io = 0.0;
  double Rs = 0.0;
  double Ideality = 0.0;
  double Rl = 0.0;
  double IsatT = 0.0;
  double SourceR = 0.0;
  double QOverKT = 0.0;
  std::optional<double> Vout0;
  int SweepCount = 0;
  // One element per point, from the first. A point whose voltage could not
  // be solved has none (its row is flagged by the status).
  std::vector<double> SweepPin;  // W
  std::vector<std::optional<double>> SweepVout;  // V
  std::vector<std::optional<double>> SweepSens;  // mV/uW
};

// Texts of the status.
inline constexpr const char* kDetectorNormal = "Normal";
inline constexpr const char* kDetectorBusy = "Calculating ...  ";
inline constexpr const char* kDetectorMathError = "Unexpected math error (016) ";
// The most points the result list takes.
inline constexpr int kMostSweepPoints = 32767;
// "Too many points (140001): at most 32767 can be listed. Use a larger Pin Step."
std::string TooManyPointsText(long long points, const std::string& decimalSep);

// The solvers' intervals and tolerances.
inline constexpr double kZeroSignalLower = -10.0;
inline constexpr double kZeroSignalUpper = 10.0;
inline constexpr double kZeroSignalTol = 1e-10;
inline constexpr double kSweepLower = 0.0;
inline constexpr double kSweepUpper = 15.0;
inline constexpr double kSweepTol = 1e-6;

// The status: panel 1 "Normal", panel 2 the warning (or the math error),
// panel 3 the error; the banner; the sounds in the order they play.
struct DetectorStatus {
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;
};

// The status of the flags (the window's status procedure): "Normal" in green
// with the banner when none is set; a warning orange on panel 2 with
// "ding.wav"; an error (or the library's math error flag) red on panel 3 with
// ErrorText, three blanks and lastErrorText, and "laser.wav".
DetectorStatus UpdateStatusPanels(const DetectorFields& fields, bool mathErrorFlag, const std::string& lastErrorText);
// The same from the flags and texts themselves.
DetectorStatus DetectorStatusOf(bool warningFlag, const std::string& warningText, bool errorFlag,
                                const std::string& errorText, bool mathErrorFlag, const std::string& lastErrorText);

// The size of the result list for a number of points, in twips.
struct ListSize {
  int height = 0;
  int width = 0;
};
ListSize ResultListSize(int points);

// Number of sweep points from start to stop in steps: the whole steps that
// fit, a step that lands on stop within rounding counted (-0.7 to 0 in steps
// of 0.1 is 8 points), plus the first point.
long long SweepPointCount(double start, double stop, double step);

// What one calculation shows.
struct DetectorRun {
  std::optional<DetectorBadBox> bad;  // a check failed: nothing else changes
  bool shown = false;                 // the labels and the list below replace the old ones
  std::string lblLambda, lblIsat, lblVout0, lblRv;
  std::string lblRg;  // large-signal detector only
  // Each point's three cells: input power, output voltage, sensitivity.
  std::vector<std::array<std::string, 3>> rows;
  ListSize listSize;
  std::optional<DetectorStatus> status;  // none after a failed check
};

// ------------------------------------------- steps shared by both detector runs

// The warning and the error a calculation's solvers leave.
struct DetectorNotes {
  bool warningFlag = false;
  std::string warningText;
  bool errorFlag = false;
  std::string errorText;
};

// The detected-voltage search of a sweep: from kSweepLower up to sweepUpper,
// or, with upToCeiling, up to where the balance is sure to be met when that
// lies higher (the range text names sweepUpper either way).
struct DetectorSweepRule {
  double sweepUpper = kSweepUpper;
  bool upToCeiling = false;
};

// Everything one calculation works out, before the window's fields take it.
struct DetectorResults {
  double ideality = 0.0;
  double rl = 0.0;
  double rs = 0.0;
  double io = 0.0;       // A
  double isatT = 0.0;    // A
  double sourceR = 0.0;  // ohm
  double qOverKT = 0.0;  // 1/V
  double rv = 0.0;       // ohm
  std::vector<double> pinDbm;
  std::vector<double> pinW;
  DetectorNotes notes;
  std::optional<double> vout0;
  std::vector<std::optional<double>> vout;  // V
  std::vector<std::optional<double>> sens;  // mV/uW
};

// The model, Vo(0) and the sweep from the numbers of the boxes that passed
// their checks (the texts give the current units), with the source resistance
// the diode sees. A failure of the model's own
// arithmetic or of a unit conversion throws RuntimeFailure; a solver that
// finds no root leaves its note and the point empty.
DetectorResults WorkOutDetector(const DetectorTexts& texts, const BoxNumbers<DetectorBox>& numbers, double sourceR,
                                const DetectorSweepRule& rule);

// The labels, the list and its rows of worked-out results, the detected
// voltage in voutFormat (shown is set; no status, no Rg).
DetectorRun ShownDetectorRun(const DetectorResults& results, const char* voutFormat, const std::string& decimalSep);

// The status after a failure of the model's own arithmetic: the math error
// in red on panel 2 with "ding.wav".
DetectorStatus DetectorMathErrorStatus();

// The calculation: clears the flags and texts, checks the boxes in order
// (the first failure ends it), runs onChecksPassed (the busy status), works
// out the model, Vo(0) and the sweep, and words the labels, the rows and the
// status. A failure of the model's own arithmetic (a saturation current or a
// video resistance beyond the range of a double) keeps every earlier result
// and shows the math error in red instead; a failed unit conversion is such a
// failure. The red text ends in three blanks and the text of the last
// failure a library routine reported during the run; the run neither reads
// nor clears the shared MathErrorFlag and LastErrorText.
DetectorRun RunDetectorCalc(const DetectorTexts& texts, DetectorFields& fields,
                            const std::function<void()>& onChecksPassed = {});

}  // namespace rafton::devices

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devices/schottky_detector.h"

// The large-signal Schottky detector calculator: a source of impedance Z0
// with a shunt matching / DC-return resistor Rm drives a series diode into a
// video capacitor across the load Rl. From the diode's parameters and the
// circuit it gives the source resistance the diode sees, q/kT, the saturation
// current at the operating temperature, the video resistance and the
// zero-signal output Vo(0), and over a sweep of input power the detected
// output voltage and the voltage sensitivity at every point:
//
//   Rg    = Rm Z0 / (Rm + Z0)
//   Is(T) = Iso (T/T0)^(2/n) e^(-EG 12000 (1/T - 1/T0)),  T0 = 298.15 K
//   Rv    = n 8.33e-5 T / (Io + Is(T))
//   Vout  = root of the detector balance (detector_equations.h) with Rg
//   Sens  = Vout / (1000 P)      (V/mW, which reads as mV/uW)
//
// The window reads its boxes (DetectorTexts with rm), calls
// RunLargeSignalCalc and writes the record (DetectorRun with lblRg).
namespace rafton::devices {

// The window's form fields. A calculation replaces the model values and the
// sweep only when it ends without a math failure; the flags and texts are
// its own every time.
struct LargeSignalFields {
  bool ErrorFlag = false;
  std::string ErrorText;
  bool WarningFlag = false;
  std::string WarningText;
  // The sweep ended without error, warning or library math error: the
  // charts may draw it.
  bool DataReady = false;
  // The math-error status of the last calculation (no results shown).
  bool CalcErrorFlag = false;

  double BiasCurrent = 0.0;  // Io, A
  double SeriesR = 0.0;      // Rs, ohm
  double Ideality = 0.0;     // n
  double LoadR = 0.0;        // Rl, ohm
  double SatCurrent = 0.0;   // Is at T, A
  double SourceR = 0.0;      // Rg, ohm
  double Lambda = 0.0;       // q/kT, 1/V
  std::optional<double> Vout0;  // V; none when it could not be solved

  int NumPoints = 0;
  // One element per point, from the first. A point whose voltage could not
  // be solved has none (its row is flagged by the status).
  std::vector<double> PinW;                     // W
  std::vector<std::optional<double>> VoutV;     // rise above Vo(0), V
  std::vector<std::optional<double>> SensMvUw;  // mV/uW
};

// The searches: Vo(0) between -10 V and 10 V; the detected voltage from 0 V
// up to 14 V, or up to where the balance is sure to be met when that lies
// higher (a strongly driven diode gives well above 14 V).
inline constexpr double kLargeSweepUpper = 14.0;

// The calculation: clears the flags and texts, checks the boxes in order (the
// first failure ends it), runs onChecksPassed (the busy status), works out
// the model, Vo(0) and the sweep, and words the five labels, the rows and the
// status. A failure of the model's own arithmetic or of a unit conversion
// keeps every earlier result and shows the math error in red instead, without
// the busy text. As RunDetectorCalc, it leaves the library's error state to
// the window.
DetectorRun RunLargeSignalCalc(const DetectorTexts& texts, LargeSignalFields& fields,
                               const std::function<void()>& onChecksPassed = {});

// The status of the flags (the window's status procedure).
DetectorStatus UpdateStatusPanels(const LargeSignalFields& fields, bool mathErrorFlag,
                                  const std::string& lastErrorText);

}  // namespace rafton::devices

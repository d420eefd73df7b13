#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "library/common_services.h"
#include "sparam/network.h"
#include "sparam/two_port.h"

// The quantities the analyser derives from a network at one frequency: the S
// columns, gains, stability factors, port reflections and noise figures. Each
// function gives both what the table shows (the cell's text and back colour)
// and what a curve needs (the value, or an empty point); a curve takes the
// value alone from the function of the same name ending in Value, which the
// cell is built on, so that no text is made for a point no one reads. A
// two-port value is read from the terms its point shares with the other
// quantities (two_port::PointTerms), worked once a point. Every number is
// computed in double precision from S at that point alone; nothing carries
// over between points, and a quantity that cannot be computed at one point
// gives that cell a limit text and an empty point without stopping anything.
//
// Notation: S11 ... S22 the S-parameters (linear, normalised to Z0),
// Δ = S11·S22 − S12·S21, |z| a magnitude.
namespace rafton::sparam {

inline constexpr const char* kInfiniteText = "Infinite";
inline constexpr const char* kUndefinedText = "Undefined";
// MSG of a network without reverse transmission: |S21| in dB, marked.
inline constexpr const char* kUnilateralMarker = " *";

// Back colours of a data cell: white, or the pale yellow that marks a stability
// factor failing its criterion.
inline constexpr long kCellWhite = RgbColor(255, 255, 255);
inline constexpr long kCellHighlight = RgbColor(255, 255, 200);

// Why a cell shows a text instead of a number.
enum class CellLimit {
  None,       // the text is the number
  Infinite,   // "Infinite"
  Undefined,  // "Undefined"
  Above,      // "> 120", "> 1E6", "> 1000" ...
  Below,      // "< -120", "< 1E-6", "< -1E6" ...
};

struct DerivedCell {
  std::string text;
  long backColor = kCellWhite;
  CellLimit limit = CellLimit::None;
  // The curve's point in the quantity's unit (dB, ratio, degrees, ohms); empty
  // where the curve has an empty point. It may be present under a limit text
  // (a Gt of -140 dB lists "< -120" but is plotted).
  std::optional<double> value;
};

// Rollett's K as every display reads it: the table (K's text and colour,
// whether MAG has a value), the Smith chart's matches, the circle chart's
// choice between MAG and MSG, and the K curve. It is decided here alone, so
// that no two displays can take one network's K apart.
struct DisplayedK {
  // K itself, as two_port::RollettK gives it; empty where K is 0/0.
  std::optional<double> value;
  // K rounded to single precision; a K beyond the single range (S12·S21 of 0
  // or nearly 0 under a numerator that is not 0) is the infinity it tends
  // to, with its sign. Empty where K is 0/0; not a number where S is not.
  std::optional<float> single;
  // K > 1 as the displays test it: single above 1, or single exactly 1 while
  // the data's K exceeds 1 (two_port::KExceedsOne: a 0.001 dB pad, a line
  // with 1e-6 Np of loss, a ladder with 1e-9 of loss deep in its stopband),
  // so that such a network keeps its MAG.
  bool aboveOne = false;
};
DisplayedK KAsDisplayed(const SMatrix2& s);
DisplayedK KAsDisplayed(const two_port::PointTerms& t);

// Every cell function below writes its numbers with the decimalSep it is
// given.

// ---- S-parameter columns ----------------------------------------------------

// 20 log10 m, the logarithm formed as ln(m) / ln(10) as the library does.
double Db20(double m);
// The angle of z in degrees, in (-180, 180], as the library's polar form gives it.
double AngleDeg(Complex z);

enum class SElement { S11, S12, S21, S22 };

Complex ElementOf(const SMatrix2& s, SElement element);

// 20 log10 |Sij| from |Sij|, the value of the table's dB cells and of the
// rectangular plot's return-loss curves; only S12 and S21 add txILOffsetDb.
// Empty for |Sij| = 0.
std::optional<double> SMagnitudeDbValue(SElement element, double magnitude, double txILOffsetDb);

// The reflection coefficient, referred to Z0, of the floating port between the
// two port terminals: Zd = Z11 + Z22 − Z12 − Z21, computed from S as
// Γ = [(2S11 − S21)(1 − S22 − S12) + (1 − S11 − S21)(1 + S22 − 2S12)]
//   / [(2 − S21)(1 − S22 − S12) + (1 − S11 − S21)(1 + S22)].
// A lone series element (no path to ground) makes both sums vanish with the
// factor (1 − S11 − S21); its Γ is then taken from the symmetric form with that
// factor divided out. Empty where the denominator vanishes (Zd = −Z0).
std::optional<Complex> DifferentialPortGamma(const SMatrix2& s);
// "|Γ|  angle": "###0.000", two blanks, whole degrees "###0"; "Undefined" where
// Γ is empty. The value is |Γ|.
DerivedCell DifferentialPort(const SMatrix2& s, const std::string& decimalSep);

// ---- Gains (dB, "###0.00") --------------------------------------------------

// Maximum available gain |S21/S12|·(K − √(K² − 1)) (two_port::MaxAvailableGain,
// which equals the unilateral gain when S12 = 0). "Undefined"
// unless K > 1 (KAsDisplayed) and B1 > 0 (on its single-precision value) and
// S21 ≠ 0.
DerivedCell MaxAvailableGain(const SMatrix2& s, const std::string& decimalSep);
// Maximum stable gain |S21| / |S12| in dB (two_port::MaxStableGainDb); with
// S12 = 0, |S21| in dB followed by " *". "< -120" / "> 120" when |S21| is
// below 1e-6 / above 1e6 (the ratio itself is not limited); the curve has the
// value whenever S21 ≠ 0.
DerivedCell MaxStableGain(const SMatrix2& s, const std::string& decimalSep);
// Transducer gain between the reference terminations, 20 log10 |S21| plus
// txILOffsetDb; "< -120" / "> 120" on |S21| outside 1e-6 ... 1e6 (bounds
// shown as numbers), whatever the offset.
DerivedCell TransducerGain(const SMatrix2& s, double txILOffsetDb, const std::string& decimalSep);
// Maximum unilateral transducer gain |S21|² / ((1 − |S11|²)(1 − |S22|²));
// "Undefined" where it is not positive or where |S11| or |S22| is exactly 1.
DerivedCell MaxUnilateralGain(const SMatrix2& s, const std::string& decimalSep);
// Mason's unilateral power gain U (two_port::UnilateralPowerGain). "Undefined"
// where U is not positive or its denominator vanishes (K = cos(∠S21 − ∠S12)).
DerivedCell UnilateralPowerGain(const SMatrix2& s, const std::string& decimalSep);
// Isolation 20 log10 |S12| plus txILOffsetDb; "< -120" / "> 120" on |S12|
// outside 1e-6 ... 1e6 (bounds shown as numbers).
DerivedCell Isolation(const SMatrix2& s, double txILOffsetDb, const std::string& decimalSep);

// The values of the gain cells above, from the terms of their point.
std::optional<double> MaxAvailableGainValue(const two_port::PointTerms& t);
std::optional<double> MaxStableGainValue(const two_port::PointTerms& t);
std::optional<double> TransducerGainValue(const two_port::PointTerms& t, double txILOffsetDb);
std::optional<double> MaxUnilateralGainValue(const two_port::PointTerms& t);
std::optional<double> UnilateralPowerGainValue(const two_port::PointTerms& t);
std::optional<double> IsolationValue(const two_port::PointTerms& t, double txILOffsetDb);

// ---- Port reflection (from S11 at the input, S22 at the output) --------------

enum class PortSide { In, Out };

// Mismatch gain 10 log10(1 − |Γ|²), "###0.00"; "Undefined" for |Γ| ≥ 1.
DerivedCell MismatchGain(Complex gamma, const std::string& decimalSep);
// Return loss −20 log10 |Γ|: "###0.000" at the input, "###0.00" at the output;
// "> 120" below |Γ| = 1e-6, "< -120" above 1e6 (bounds shown as numbers). The
// curve has the value for every |Γ| > 0.
DerivedCell ReturnLoss(Complex gamma, PortSide side, const std::string& decimalSep);
// VSWR (1 + |Γ|) / (1 − |Γ|), "###0.00"; "> 1000" for |Γ| above 0.998. The
// curve has the value for |Γ| < 1.
DerivedCell Vswr(Complex gamma, const std::string& decimalSep);

// The same cells' values, from |Γ|.
std::optional<double> MismatchGainValue(double gammaMagnitude);
std::optional<double> ReturnLossValue(double gammaMagnitude);
std::optional<double> VswrValue(double gammaMagnitude);

// ---- Stability factors ("###0.00", highlighted unless the criterion holds) ---

// Rollett's K = (1 − |S11|² − |S22|² + |Δ|²) / (2|S12||S21|); "Infinite" (white,
// empty point) when S12 or S21 is 0. The text and the tests use K rounded to
// single precision (KAsDisplayed): "> 1E6" above 1,000,000; white when K > 1.
DerivedCell StabilityK(const SMatrix2& s, const std::string& decimalSep);
// B1 = 1 + |S11|² − |S22|² − |Δ|²; "> 1E6" / "< -1E6" beyond ±1,000,000 and
// white when B1 > 0, both tested in single precision; the number is the double.
DerivedCell StabilityB1(const SMatrix2& s, const std::string& decimalSep);
// μ1 = (1 − |S11|²) / (|S12·S21| + |S22 − conj(S11)·Δ|); white when μ1 > 1. A
// zero denominator gives "Infinite" (white) when 1 − |S11|² > 0, else
// "Undefined" (highlighted).
DerivedCell StabilityMu1(const SMatrix2& s, const std::string& decimalSep);
// μ2 = (1 − |S22|²) / (|S12·S21| + |S11 − conj(S22)·Δ|), as μ1.
DerivedCell StabilityMu2(const SMatrix2& s, const std::string& decimalSep);

// The values of the stability cells above, from the terms of their point:
// K's where it is finite and S12 and S21 are not 0.
std::optional<double> StabilityKValue(const two_port::PointTerms& t);
std::optional<double> StabilityB1Value(const two_port::PointTerms& t);
std::optional<double> StabilityMu1Value(const two_port::PointTerms& t);
std::optional<double> StabilityMu2Value(const two_port::PointTerms& t);

// ---- Noise parameters --------------------------------------------------------

// Noise figure with the source at Z0 (Γs = 0), dB, "###0.00":
// F = 10^(NFmin/10) + 4 rn |Γopt|² / |1 + Γopt|². At Γopt = −1 it is
// "Infinite" for rn > 0 (and NFmin for rn = 0).
DerivedCell NoiseFigureAtZ0(const NoisePoint& noise, const std::string& decimalSep);
// rn as the data give it (normalised), "###0.0".
DerivedCell NormNoiseResistance(const NoisePoint& noise, const std::string& decimalSep);
// Rn = rn × Z0 in ohms, formed in single precision like the data, "###0.0".
DerivedCell NoiseResistance(const NoisePoint& noise, double z0Ohm, const std::string& decimalSep);

// The values of the noise cells above, and NFmin as the data give it, dB
// (the table's cell of it is "###0.00").
std::optional<double> MinNoiseFigureValue(const NoisePoint& noise);
std::optional<double> NoiseFigureAtZ0Value(const NoisePoint& noise);
std::optional<double> NormNoiseResistanceValue(const NoisePoint& noise);
std::optional<double> NoiseResistanceValue(const NoisePoint& noise, double z0Ohm);

// ---- Table columns by parameter key -------------------------------------------

struct TabularColumn {
  const char* key;     // "2key GMAG"
  const char* header;  // "MAG (dB)"
  bool twoPort;        // needs S12, S21 and S22
  bool noise;          // needs noise data; a set without them gets no column
};

// The column of a key of the tabular tree; nullptr for any other key.
const TabularColumn* FindTabularColumn(const std::string& key);

// The cell of `key` at point p of net. Empty for a key of no column, a point
// outside the network, a two-port key on a one-port network, or a noise key on
// a network without noise data at p.
std::optional<DerivedCell> TabularCell(const std::string& key, const Network& net, std::size_t p,
                                       double txILOffsetDb, const std::string& decimalSep);
// The same for a column FindTabularColumn gave, without looking its key up
// again (a listing asks for thousands of cells of one column).
std::optional<DerivedCell> TabularCell(const TabularColumn& column, const Network& net, std::size_t p,
                                       double txILOffsetDb, const std::string& decimalSep);

// ---- Table cells before their text ---------------------------------------------

// What a table cell's text is made of, found without making it: a word (a
// limit such as "> 120", "Undefined", "Infinite"), or a number in its pattern
// followed by a marker, or, for the differential port, a second number two
// blanks after the first. A listing of tens of thousands of rows sizes its
// columns from these and makes only the texts it shows.
struct CellTextParts {
  const char* word = nullptr;  // the whole text, where it is not a number
  double number = 0.0;         // finite
  const char* pattern = nullptr;
  const char* marker = "";
  std::optional<double> second;  // in secondPattern
  const char* secondPattern = nullptr;
};

// The text the parts make.
std::string CellPartsText(const CellTextParts& parts, const std::string& decimalSep);

// The parts of TabularCell's text for the same column, network and point:
// empty exactly where TabularCell is, and CellPartsText of them is its text
// with every decimal separator.
std::optional<CellTextParts> TabularCellParts(const TabularColumn& column, const Network& net, std::size_t p,
                                              double txILOffsetDb);
// The parts of points 0 ... count - 1 in turn, given to each(p, parts); stops
// at the first point where TabularCell is empty and gives the number of
// points given.
std::size_t ForEachTabularCellParts(const TabularColumn& column, const Network& net, std::size_t count,
                                    double txILOffsetDb,
                                    const std::function<void(std::size_t, const CellTextParts&)>& each);

}  // namespace rafton::sparam

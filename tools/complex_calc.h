#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "library/box_table.h"
#include "library/cplx_num.h"

// The complex-number RF calculator: a reverse Polish stack of seven complex
// registers (x is register 0, y register 1), one level of undo, six memories,
// a real reference impedance Zo with its admittance Yo, and 34 operation keys
// computed with the library's complex routines. Every key turns into the
// display record the window writes; the numbers live here, the window's boxes
// only show them.
namespace rafton::tools {

inline constexpr int kRegisterCount = 7;
inline constexpr int kMemoryCount = 6;  // A to F
inline constexpr int kMaxDecimalPlaces = 9;
inline constexpr int kStartDecimalPlaces = 3;
inline constexpr double kStartZo = 50.0;
inline constexpr const char* kStartZoText = "50.0";
inline constexpr const char* kStartFreqText = "1000";

// The frequency units of the unit list, in list order; the list opens on "MHz".
inline constexpr std::array<const char*, 4> kFreqUnits{"GHz", "MHz", "kHz", "Hz"};
inline constexpr int kStartFreqUnitIndex = 1;

// A message box a key shows: exclamation icon or none, OK only; an empty
// title is the application's title.
struct CalcBox {
  std::string text;
  std::string title;
  bool exclamation = true;
};

// The circuits x can be shown as, and entered from (0 is none).
enum CircuitKind : int {
  kNoCircuit = 0, kResistorAlone = 1, kSeriesRL = 2, kSeriesRC = 3, kParallelRL = 4, kParallelRC = 5,
};

// The boxes a circuit command checks, in the order they are checked.
enum class CircuitBox { Resistor, Freq, Reactive };

// The circuit boxes as a table in that order: resistance, frequency, element
// value. Whether zero passes the resistance depends on the command (Enter Y
// refuses it) and the element value on the circuit (a series C or a
// parallel L refuses it); the rows hold the bounds, the run adds the zero
// rule. Each row reaches its text in the circuit area's inputs.
struct CircuitInputs;
std::span<const BoxRow<CircuitBox, CircuitInputs>> CircuitBoxes();

// The first box of a circuit command that failed its check: the window flags
// it with this message and nothing else changes.
using BadCircuitBox = BadInput<CircuitBox>;

// The circuit area as a command leaves it.
struct CircuitDisplay {
  int type = kNoCircuit;         // the picture drawn; kNoCircuit clears it
  bool showPicture = true;       // false: its visibility stays as it was
  std::string resistorCaption;   // "R =", or the message of an undefined circuit
  bool resistorBoxShown = true;  // txtResistor
  bool rUnitsShown = true;
  std::string rUnits;
  bool elementShown = false;  // lblReactive, txtReactive, lblXunits
  std::string elementCaption; // "L =" or "C ="
  std::string xUnits;
  // The value texts; nullopt keeps what the boxes hold (a selection).
  std::optional<std::string> resistorText;
  std::optional<std::string> reactiveText;
};

// x turned into a circuit: taken as Z or Y, shown as a series or parallel one.
enum class EquivCommand { SeriesZ, ParallelZ, ParallelY, SeriesY };

// What the entry from circuit values reads from the circuit area.
struct CircuitInputs {
  std::string resistor, rUnits;  // txtResistor, lblRunits
  std::string reactive, xUnits;  // txtReactive, lblXunits
  std::string freq;              // txtFreq, counted in FreqUnitCode()
};

// What one key or entry changes on the window. A text left nullopt is not
// written and the box keeps what it shows.
struct ComplexDisplay {
  std::array<std::optional<std::string>, kRegisterCount> re;  // txtRegisterRe(i)
  std::array<std::optional<std::string>, kRegisterCount> im;  // txtRegisterIm(i)
  std::optional<std::string> yo;                              // txtYo
  std::optional<std::string> decimals;                        // txtDecimalPlaces
  std::optional<CalcBox> box;
  std::optional<CircuitDisplay> circuit;
  std::optional<BadCircuitBox> bad;
  // Clear All: the resistor and reactance boxes are emptied and the circuit
  // area (picture and its value rows) is hidden.
  bool clearCircuit = false;
  // All seven registers were written: a focused x box gets its text selected,
  // so that the next number typed replaces what is shown.
  bool registersShown = false;
};

enum class ComplexOp {
  Add, Sub, Mult, Div, YtoX,
  Square, Inverse, Sqrt, Ln, InverseLn, Log,
  Sin, Asin, Cos, Acos, Tan, Atan, Cot, Acot,
  Sinh, Cosh, Tanh, Atanh, Coth,
  Mag, Conjg, RectToPolarDeg, PolarToRectDeg,
  NormalizeZ, UnNormalizeZn, NormalizeY, UnNormalizeYn, GammaToZ, ZtoGamma,
};

// A refusal: the key shows this and changes nothing.
struct Refusal {
  const char* text;
  const char* title;
};

// One operation key: its button, what it computes from x, y and Zo with the
// library's routines, and the guard that refuses its undefined points before
// anything is computed.
struct ComplexOpKey {
  ComplexOp op;
  const char* button;   // "cmdAdd"
  const char* caption;  // UTF-8: "÷", "Γ  --> Z"
  const char* toolTip;  // empty for most keys
  bool twoOperands;     // consumes y
  bool usesZo;
  bool takesUndo;  // Conjugate alone takes no undo copy
  CplxNum (*compute)(const CplxNum& x, const CplxNum& y, const CplxNum& zo);
  // The refusal at x (and y, Zo), or null when the key is defined there.
  const Refusal* (*guard)(const CplxNum& x, const CplxNum& y, const CplxNum& zo);
};

// The 34 keys in the order of the key table.
std::span<const ComplexOpKey> ComplexOpKeys();
const ComplexOpKey& KeyOf(ComplexOp op);

// The refusal of a Zo key while the Zo box holds no valid reference.
const Refusal& ZoRefusal(ComplexOp op);

// The text of one register part with the given decimals: fixed point,
// decimalSep, no grouping, so that what is shown reads back.
std::string RegisterText(double value, int decimals, const std::string& decimalSep);

// The number a box text reads as: an optional sign, digits with decimalSep
// or "." and an optional exponent, blanks around it.
bool ReadRegisterText(const std::string& text, const std::string& decimalSep, double& value);

// The reference impedance a Zo box text gives: the number at the start of the
// text (blanks skipped, reading stops at the first character that cannot
// continue it, so "75 ohm" gives 75; decimalSep or "." as the separator).
// Only a finite number other than 0 whose admittance is finite is a
// reference; anything else gives nullopt.
std::optional<double> ReadZoText(const std::string& text, const std::string& decimalSep);

class ComplexCalc {
 public:
  enum class Part { Re, Im };

  ComplexCalc();

  // The decimal separator of the user's settings ("." or ","), with which the
  // calculator reads the x and Zo boxes and writes its decimals; "." until
  // the window hands its settings over.
  void SetDecimalSeparator(std::string separator) { decimalSep_ = std::move(separator); }

  // The whole window as it opens: every register, Yo and the decimals.
  ComplexDisplay LoadDisplay() const;

  // Stack keys.
  ComplexDisplay Enter();  // also Page Up: lifts the stack
  ComplexDisplay Drop();   // also Page Down
  ComplexDisplay Swap();
  ComplexDisplay ClearX();
  ComplexDisplay ClearAll();
  ComplexDisplay Undo();
  ComplexDisplay Pi();
  ComplexDisplay ConstE();
  ComplexDisplay Store(int memory);
  ComplexDisplay Recall(int memory);
  ComplexDisplay RecallZo();
  ComplexDisplay RecallYo();

  // An operation key on the registers.
  ComplexDisplay Operate(ComplexOp op);

  // Typing into the x row: the part follows every text that reads as a number.
  void XChanged(Part part, const std::string& text);
  // Leaving an x box: an empty box is given "0" (newText), and a text that does
  // not read as a number is told about.
  struct XLeave {
    std::optional<std::string> newText;
    std::optional<CalcBox> box;
  };
  XLeave XLeft(Part part, const std::string& text) const;

  // The Zo box: every change that reads as a reference sets Zo and Yo; any
  // other text leaves them and makes the Zo keys refuse until it is mended.
  ComplexDisplay ZoChanged(const std::string& text);
  std::optional<CalcBox> ZoLeft(const std::string& text) const;

  // x shown as an equivalent circuit at the frequency in freqText; the
  // registers do not change.
  ComplexDisplay EquivalentCircuit(EquivCommand command, const std::string& freqText);
  // "Select Equivalent Circuit": the next of the five circuits, with the
  // value texts kept and the unit labels reset to "Ohm" and "nH" or "pF".
  ComplexDisplay SelectCircuit();
  // x = the impedance (or admittance) of the chosen circuit.
  ComplexDisplay EnterFromCircuit(bool admittance, const CircuitInputs& in);
  int CircuitType() const { return circuitType_; }
  float FreqHz() const { return freqHz_; }

  // The spin control of the decimals: 0 to 9.
  ComplexDisplay SetDecimalPlaces(int places);

  // The frequency unit list.
  void UnitListFocused(int selectedIndex) { savedListIndex_ = selectedIndex; }
  void UnitChosen(int index);
  int SavedListIndex() const { return savedListIndex_; }
  const std::string& FreqUnitCode() const { return freqUnitCode_; }

  CplxNum Register(int i) const { return reg_[static_cast<std::size_t>(i)]; }
  void SetRegister(int i, const CplxNum& value) { reg_[static_cast<std::size_t>(i)] = value; }
  CplxNum UndoRegister(int i) const { return undo_[static_cast<std::size_t>(i)]; }
  CplxNum Memory(int m) const { return memory_[static_cast<std::size_t>(m)]; }
  CplxNum Zo() const { return zo_; }
  CplxNum Yo() const { return yo_; }
  bool ZoValid() const { return zoValid_; }
  int DecimalPlaces() const { return decimals_; }

 private:
  void SaveUndo() { undo_ = reg_; }
  void LiftRegisters();
  ComplexDisplay ShowRegisters() const;
  ComplexDisplay LiftWith(const CplxNum& value, bool extraUndo);

  std::array<CplxNum, kRegisterCount> reg_{};
  std::array<CplxNum, kRegisterCount> undo_{};
  std::array<CplxNum, kMemoryCount> memory_{};
  CplxNum zo_{kStartZo, 0.0};
  CplxNum yo_{1.0 / kStartZo, 0.0};
  bool zoValid_ = true;
  int decimals_ = kStartDecimalPlaces;
  std::string freqUnitCode_ = kFreqUnits[kStartFreqUnitIndex];
  int savedListIndex_ = 0;
  std::string decimalSep_ = ".";
  int circuitType_ = kNoCircuit;
  float freqHz_ = 0.0f;
};

}  // namespace rafton::tools

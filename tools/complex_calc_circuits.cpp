#include "tools/complex_calc.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "library/box_table.h"
#include "library/complex.h"
#include "library/failure_watch.h"
#include "library/math_error.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/reactance.h"
#include "library/shared_state.h"
#include "library/units.h"
#include "tools/complex_calc_parts.h"

// The calculator's equivalent circuits: x shown as a series or parallel
// circuit at a frequency, and x entered from a circuit's values.
namespace rafton::tools {

namespace {

using calc_parts::IsFinite;
using calc_parts::IsZero;
using calc_parts::kOne;
using calc_parts::kOutOfRange;

constexpr const char* kShownPattern = "  0.00";
const char kZeroAdmittance[] = "Admittance of 0 \u00B1 j 0 not defined";
const char kZeroImpedance[] = "Circuit undefined for Y = 0 \u00B1 j 0";

using CircuitRow = BoxRow<CircuitBox, CircuitInputs>;

constexpr CircuitRow kCircuitRows[] = {
    {CircuitBox::Resistor, "txtResistor", {-1e12, 1e12, true}, BoxField<&CircuitInputs::resistor>},
    {CircuitBox::Freq, "txtFreq", {1e-6, 1e6, false}, BoxField<&CircuitInputs::freq>},
    {CircuitBox::Reactive, "txtReactive", {0.0, 1e24, true}, BoxField<&CircuitInputs::reactive>},
};
static_assert(kCircuitRows[1].box == CircuitBox::Freq);

// The equivalent-circuit commands check the frequency alone.
constexpr std::span<const CircuitRow> kFreqRow = std::span(kCircuitRows).subspan<1, 1>();

// A box's row with its zero rule set.
CircuitRow WithZero(CircuitBox box, bool zeroAllowed) {
  CircuitRow row = RowOf(CircuitBoxes(), box);
  row.check.zeroAllowed = zeroAllowed;
  return row;
}

ComplexDisplay Flagged(BadCircuitBox bad) {
  ComplexDisplay d;
  d.bad = std::move(bad);
  return d;
}

bool IsInductive(int type) { return type == kSeriesRL || type == kParallelRL; }

// The rows of a chosen circuit with the captions every circuit has.
CircuitDisplay CircuitRows(int type) {
  CircuitDisplay c;
  c.type = type;
  c.resistorCaption = "R =";
  c.elementShown = type != kResistorAlone;
  if (c.elementShown) c.elementCaption = IsInductive(type) ? "L =" : "C =";
  return c;
}

// A plain division where a quotient that cannot be formed counts as 0.
double SafeQuotient(double a, double b) {
  if (b == 0.0) return 0.0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}

// What a register box reads back after the value was written into it as a
// plain number text of at most 15 significant digits.
double AsWritten(double v) {
  double read = 0.0;
  return ReadGeneralText(GeneralText(v, "."), ".", read) ? read : 0.0;
}

}  // namespace

std::span<const BoxRow<CircuitBox, CircuitInputs>> CircuitBoxes() { return kCircuitRows; }

ComplexDisplay ComplexCalc::EquivalentCircuit(EquivCommand command, const std::string& freqText) {
  CircuitInputs in;
  in.freq = freqText;
  BoxNumbers<CircuitBox> numbers;
  if (auto bad = ReadBoxes(kFreqRow, in, numbers, decimalSep_)) return Flagged(std::move(*bad));
  const bool series = command == EquivCommand::SeriesZ || command == EquivCommand::SeriesY;
  const bool xIsZ = command == EquivCommand::SeriesZ || command == EquivCommand::ParallelZ;
  const CplxNum x = reg_[0];

  if (command != EquivCommand::SeriesZ && IsZero(x)) {
    CircuitDisplay c;
    c.type = kNoCircuit;
    c.showPicture = false;
    c.resistorCaption = command == EquivCommand::SeriesY ? kZeroImpedance : kZeroAdmittance;
    c.resistorBoxShown = false;
    c.rUnitsShown = false;
    circuitType_ = kNoCircuit;
    ComplexDisplay d;
    d.circuit = c;
    return d;
  }
  freqHz_ = static_cast<float>(ConvertUnit(numbers[CircuitBox::Freq], freqUnitCode_, -1));
  const double f = freqHz_;

  // The series rule works on an impedance, the parallel rule on an admittance.
  CplxNum operand = x;
  if (series != xIsZ) {
    const std::optional<CplxNum> reciprocal = TryLibrary([&] { return CplxDiv(kOne, x); });
    if (reciprocal) operand = *reciprocal;
    if (!reciprocal || !IsFinite(operand) || IsZero(operand)) {
      // The reciprocal could not be formed: the display stays as it was.
      ComplexDisplay d;
      if (QuietMathErrors) d.box = kOutOfRange;
      return d;
    }
  }

  int type = kResistorAlone;
  double r = 0.0, element = 0.0;
  bool infinite = false;
  if (series) {
    r = operand.Re;
    const double X = operand.Im;
    if (X > 0.0) {
      type = kSeriesRL;
      element = InductanceFromX(X, f);
    } else if (X < 0.0) {
      type = kSeriesRC;
      element = CapacitanceFromX(std::fabs(X), f);
    }
  } else {
    const double G = operand.Re, B = operand.Im;
    if (G == 0.0 && B == 0.0) return {};
    infinite = G == 0.0;
    if (!infinite) r = 1.0 / G;
    if (B < 0.0) {
      type = kParallelRL;
      element = InductanceFromB(std::fabs(B), f);
    } else if (B > 0.0) {
      type = kParallelRC;
      element = CapacitanceFromB(std::fabs(B), f);
    }
  }

  CircuitDisplay c = CircuitRows(type);
  if (infinite) {
    c.resistorText = "infinite";
  } else {
    c.resistorText = PrefixedValueText(r, "Ohm", kShownPattern, decimalSep_);
    c.rUnits = PrefixedUnitText(std::fabs(r), "Ohm", kShownPattern);
  }
  if (c.elementShown) {
    const std::string base = IsInductive(type) ? "H" : "F";
    c.reactiveText = PrefixedValueText(element, base, kShownPattern, decimalSep_);
    c.xUnits = PrefixedUnitText(std::fabs(element), base, kShownPattern);
  }
  circuitType_ = type;
  ComplexDisplay d;
  d.circuit = c;
  return d;
}

ComplexDisplay ComplexCalc::SelectCircuit() {
  circuitType_ = circuitType_ + 1 > kParallelRC ? kResistorAlone : circuitType_ + 1;
  CircuitDisplay c = CircuitRows(circuitType_);
  c.rUnits = "Ohm";
  if (c.elementShown) c.xUnits = IsInductive(circuitType_) ? "nH" : "pF";
  ComplexDisplay d;
  d.circuit = c;
  return d;
}

ComplexDisplay ComplexCalc::EnterFromCircuit(bool admittance, const CircuitInputs& in) {
  if (circuitType_ == kNoCircuit) {
    ComplexDisplay d;
    d.box = CalcBox{"Click 'Select equivalent circuit' button to choose desired circuit", "No circuit selected", true};
    return d;
  }
  // A resistance with no unit beside it counts in ohms.
  const std::string rUnits = in.rUnits.empty() ? "Ohm" : in.rUnits;
  const int type = circuitType_;
  // Enter Y divides by the resistance. A zero element drops out of the
  // circuit only as a series L (a wire) or a parallel C (an open); a zero
  // series C or parallel L has no finite value.
  const CircuitRow entryRows[] = {
      WithZero(CircuitBox::Resistor, !admittance),
      RowOf(CircuitBoxes(), CircuitBox::Freq),
      WithZero(CircuitBox::Reactive, type == kSeriesRL || type == kParallelRC),
  };
  // A circuit with an element checks its value after the frequency.
  const std::span<const CircuitRow> rows = std::span(entryRows).first(type == kResistorAlone ? 2 : 3);
  BoxNumbers<CircuitBox> numbers;
  const std::optional<BadCircuitBox> bad = ReadBoxes(rows, in, numbers, decimalSep_);
  // The frequency is taken once it passed, even when the element value after
  // it is refused.
  if (const std::optional<double> freq = numbers.Find(CircuitBox::Freq))
    freqHz_ = static_cast<float>(ConvertUnit(*freq, freqUnitCode_, -1));
  if (bad) return Flagged(*bad);
  const double f = freqHz_;
  const double r = ConvertUnit(numbers[CircuitBox::Resistor], rUnits, -1);
  const double element = type == kResistorAlone ? 0.0 : ConvertUnit(numbers[CircuitBox::Reactive], in.xUnits, -1);

  // The circuit's impedance z or admittance y, whichever it forms directly.
  CplxNum value;
  bool formsZ = true;
  switch (type) {
    case kResistorAlone: value = {r, 0.0}; break;
    case kSeriesRL: value = {r, ReactanceL(f, element)}; break;
    case kSeriesRC: value = {r, -ReactanceC(f, element)}; break;
    case kParallelRL:
      formsZ = false;
      value = {SafeQuotient(1.0, r), -SafeQuotient(1.0, ReactanceL(f, element))};
      break;
    default:  // parallel R-C
      formsZ = false;
      value = {SafeQuotient(1.0, r), ReactanceL(f, element)};
      break;
  }
  CplxNum result = value;
  if (formsZ == admittance) {
    if (type == kResistorAlone) {
      result = {SafeQuotient(1.0, r), 0.0};
    } else if (!formsZ && r == 0.0) {
      // A parallel circuit with no resistance is a short.
      result = {};
    } else {
      result = CplxDiv(kOne, value);
    }
  }
  reg_[0] = {AsWritten(result.Re), type == kResistorAlone ? 0.0 : AsWritten(result.Im)};
  return ShowRegisters();
}

}  // namespace rafton::tools

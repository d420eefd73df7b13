#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/cplx_num.h"

// The lumped-element 180 degree balun: a lattice of equal inductors and
// capacitors that feeds a balanced load from an unbalanced generator Rg with
// an impedance match at one frequency f. The load R + jX and a stray
// capacitance Cp across the balanced port are absorbed by one shunt element,
// so the lattice only matches Rg to the load's parallel resistance Rp:
//
//   Y = 1 / (R + jX) = G + jB,   Rp = 1 / G
//   Bres = B + 2 pi f Cp                       (resonated by a shunt L or C)
//   Zlat = sqrt(Rp Rg),  L = Zlat / (2 pi f),  C = 1 / (2 pi f Zlat)
//
// Solution 1 (6 elements): a C-L-C pi section as the -90 degree arm and a
// C-L-C T section as the +90 degree arm. Solution 2 (4 elements): series L,
// shunt C for -90 degrees and series C, shunt L for +90 degrees.
namespace rafton::signal {

// The window's input boxes by role.
enum class BalunBox { Rg, Freq, Rload, Xload, Cparasitic };

struct BalunTexts {
  std::string rg, freq, rload, xload, cparasitic;
  std::string decimalSep = ".";  // the locale's, for the copies the run writes back
};

// The five boxes in the order they are checked.
std::span<const BoxRow<BalunBox, BalunTexts>> BalunBoxes();

// The window's calculation fields; they keep their values between runs.
struct BalunFields {
  double Rg = 0.0;          // ohm
  double Rparallel = 0.0;   // ohm
  double Zlattice = 0.0;    // ohm
  double Llattice = 0.0;    // H
  double Clattice = 0.0;    // F
  double Freq = 0.0;        // MHz as read, Hz after conversion
  std::string Rload;        // as typed
  float Xload = 0.0f;       // ohm, single precision
  double Cparasitic = 0.0;  // pF as read, F after conversion
  float Bresonate = 0.0f;   // S, single precision
  CplxNum CplxOne;
  CplxNum Zload;
  CplxNum Yload;
  std::string CalcErrorText;
};

// The shunt element across the balanced port: none, a capacitor or an inductor.
enum class ShuntElement { None, Capacitor, Inductor };

// A shown element: which one, and its caption (nullopt when none is shown:
// the label keeps its old text).
struct ElementShown {
  ShuntElement element = ShuntElement::None;
  std::optional<std::string> caption;
};

// The first box that failed its check and its message.
using BalunBadBox = BadInput<BalunBox>;

// What one calculation shows. Solution 2 shows the same captions and element
// choices as solution 1. A caption left nullopt is not written.
struct BalunRun {
  std::optional<BalunBadBox> bad;  // nothing else is written then
  // The read-only copies of solution 2: Rg, R as typed, X in single
  // precision and Cp in pF.
  std::optional<std::string> rgCopy, rloadCopy, xloadCopy, cparasiticCopy;
  std::optional<std::string> Rparallel;  // value, CR LF, "Ohms" with prefix
  std::optional<ElementShown> load;      // by the sign of B
  std::optional<ElementShown> resonant;  // by the sign of Bresonate
  std::optional<std::string> L;          // every arm inductor: value, blank, "H" with prefix
  std::optional<std::string> C;          // every arm capacitor: value, blank, "F" with prefix
  // A failure that ended the run early: the text of its "Error" box.
  std::optional<std::string> errorBox;
  bool focusCalculate = false;  // the focus moves to the Calculate button
};

// The caption of a value: its engineering mantissa in "0.0", the separator,
// then the unit with its prefix. A value beyond the prefixes shows in
// scientific form beside the bare unit.
std::string ElementCaption(double value, const std::string& unit, const std::string& separator,
                           const std::string& decimalSep);

// The design: checks the five boxes in order (the first failure ends it with
// nothing written), then computes and words both solutions.
BalunRun RunBalunDesign(const BalunTexts& texts, BalunFields& fields);

}  // namespace rafton::signal

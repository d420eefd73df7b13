#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "library/validation.h"

// A calculator's input boxes as one table: each row names the box, the
// control the window shows it in, and the check its text must pass before the
// run reads it. The run checks the rows in order and stops at the first bad
// one; the window finds the bad box by its control name (platform/box_lookup.h).
namespace rafton {

// What a box's text must pass: ValidateInput (blank refused unless allowed),
// then CheckRange between the bounds. A blank box that is allowed passes
// without the range.
struct BoxCheck {
  double minimum = 0.0;
  double maximum = 0.0;
  bool zeroAllowed = true;
  bool blankAllowed = false;
};

// One box of a calculator: its core name, its control's objectName and its
// check.
template <class Box>
struct BoxRow {
  Box box;
  const char* name;
  BoxCheck check;
};

// The box whose check failed and the rule it broke, in the user's words.
template <class Box>
struct BadInput {
  Box box;
  std::string message;
};

// ValidateInput, then CheckRange unless the box may be and is blank; the text
// is read with decimalSep.
FieldCheck CheckBoxText(const std::string& text, const BoxCheck& check, const std::string& decimalSep);

// One box's check, as the bad box it makes when it fails.
template <class Box>
std::optional<BadInput<Box>> CheckOneBox(Box box, const std::string& text, const BoxCheck& check,
                                         const std::string& decimalSep) {
  FieldCheck verdict = CheckBoxText(text, check, decimalSep);
  if (!verdict) return BadInput<Box>{box, std::move(verdict.message)};
  return std::nullopt;
}

// The rows in order; the first that fails ends the check. textOf(box) gives a
// box's text; rangeOf(row) the check its range is tested with (a BoxCheck, or
// an optional one where none means no range test), formed only when the text
// has been found present and numeric, so a bound may be read from a box that
// passed earlier in the order. The texts are read with decimalSep.
template <class Box, class TextOf, class RangeOf>
std::optional<BadInput<Box>> FirstBadBox(std::span<const BoxRow<Box>> rows, TextOf&& textOf, RangeOf&& rangeOf,
                                         const std::string& decimalSep) {
  for (const BoxRow<Box>& row : rows) {
    const std::string& text = textOf(row.box);
    FieldCheck verdict = ValidateInput(text, row.check.blankAllowed, decimalSep);
    if (verdict && !(row.check.blankAllowed && IsBlankText(text))) {
      const std::optional<BoxCheck> range = rangeOf(row);
      if (range) verdict = CheckRange(text, range->minimum, range->maximum, range->zeroAllowed, decimalSep);
    }
    if (!verdict) return BadInput<Box>{row.box, std::move(verdict.message)};
  }
  return std::nullopt;
}

// A row's check with bounds read from other boxes; none when a bound could
// not be read (that box is reported by its own check).
inline std::optional<BoxCheck> Bounded(const BoxCheck& check, std::optional<double> minimum,
                                       std::optional<double> maximum) {
  if (!minimum || !maximum) return std::nullopt;
  BoxCheck bounded = check;
  bounded.minimum = *minimum;
  bounded.maximum = *maximum;
  return bounded;
}

// The rows in order, each with the range of its own row.
template <class Box, class TextOf>
std::optional<BadInput<Box>> FirstBadBox(std::span<const BoxRow<Box>> rows, TextOf&& textOf,
                                         const std::string& decimalSep) {
  return FirstBadBox(
      rows, textOf, [](const BoxRow<Box>& row) { return row.check; }, decimalSep);
}

// The control name of a box in its table; empty when the table has no row
// for it.
template <class Box>
const char* BoxName(std::span<const BoxRow<Box>> rows, Box box) {
  for (const BoxRow<Box>& row : rows)
    if (row.box == box) return row.name;
  return "";
}

}  // namespace rafton

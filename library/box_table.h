#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "library/runtime_failure.h"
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

// The inputs of a table whose rows do not reach their texts themselves.
struct NoBoxInputs {};

// Where a row finds its box's text in the calculator's inputs.
template <class Inputs>
using BoxTextOf = const std::string& (*)(const Inputs&);

template <class Member>
struct MemberOwner;
template <class Owner, class Value>
struct MemberOwner<Value Owner::*> {
  using type = Owner;
};

// A box text held as a member of the inputs (BoxField<&Inputs::vcc>), or as
// one element of an array member (BoxElement<&Inputs::hfe, 0>).
template <auto Member, class Inputs = typename MemberOwner<decltype(Member)>::type>
const std::string& BoxField(const Inputs& in) {
  return in.*Member;
}
template <auto Member, std::size_t Index, class Inputs = typename MemberOwner<decltype(Member)>::type>
const std::string& BoxElement(const Inputs& in) {
  return (in.*Member)[Index];
}

// One box of a calculator: its core name, its control's objectName, its
// check and, in a table that names its inputs, where its text is.
template <class Box, class Inputs = NoBoxInputs>
struct BoxRow {
  Box box;
  const char* name;
  BoxCheck check;
  BoxTextOf<Inputs> text = nullptr;
};

// The numbers of the boxes that passed their checks, each read once.
template <class Box>
class BoxNumbers {
 public:
  void Set(Box box, double value) {
    for (auto& [b, v] : values_)
      if (b == box) {
        v = value;
        return;
      }
    values_.emplace_back(box, value);
  }
  // None when the box was not checked or was an allowed blank.
  std::optional<double> Find(Box box) const {
    for (const auto& [b, v] : values_)
      if (b == box) return v;
    return std::nullopt;
  }
  // A box that held no number is a type mismatch, as it is for BoxValue.
  double operator[](Box box) const {
    const std::optional<double> v = Find(box);
    if (!v) throw RuntimeFailure(kTypeMismatch);
    return *v;
  }

 private:
  std::vector<std::pair<Box, double>> values_;
};

// The box whose check failed and the rule it broke, in the user's words.
template <class Box>
struct BadInput {
  Box box;
  std::string message;
};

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

// The rows in order, each text read once through its row: the first that
// fails ends the check, and the numbers of those that passed are kept in
// numbers. rangeOf(row) gives the check its range is tested with (a BoxCheck,
// or an optional one where none means no range test), formed only when the
// text has been found present and numeric, so a bound may be taken from the
// numbers of a box that passed earlier in the order.
template <class Box, class Inputs, class RangeOf>
std::optional<BadInput<Box>> ReadBoxes(std::span<const BoxRow<Box, Inputs>> rows, const Inputs& in,
                                       BoxNumbers<Box>& numbers, RangeOf&& rangeOf, const std::string& decimalSep) {
  for (const BoxRow<Box, Inputs>& row : rows) {
    std::optional<double> value;
    FieldCheck verdict = ValidateInput(row.text(in), row.check.blankAllowed, decimalSep, value);
    if (value) {
      const std::optional<BoxCheck> range = rangeOf(row);
      if (range) verdict = CheckRange(*value, range->minimum, range->maximum, range->zeroAllowed);
    }
    if (!verdict) return BadInput<Box>{row.box, std::move(verdict.message)};
    if (value) numbers.Set(row.box, *value);
  }
  return std::nullopt;
}

// The rows in order, each with the range of its own row.
template <class Box, class Inputs>
std::optional<BadInput<Box>> ReadBoxes(std::span<const BoxRow<Box, Inputs>> rows, const Inputs& in,
                                       BoxNumbers<Box>& numbers, const std::string& decimalSep) {
  return ReadBoxes(
      rows, in, numbers, [](const BoxRow<Box, Inputs>& row) { return row.check; }, decimalSep);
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
template <class Box, class Inputs>
const char* BoxName(std::span<const BoxRow<Box, Inputs>> rows, Box box) {
  for (const BoxRow<Box, Inputs>& row : rows)
    if (row.box == box) return row.name;
  return "";
}

// The row of a box in its table, which has one for every box the inputs hold.
template <class Box, class Inputs>
const BoxRow<Box, Inputs>& RowOf(std::span<const BoxRow<Box, Inputs>> rows, Box box) {
  for (const BoxRow<Box, Inputs>& row : rows)
    if (row.box == box) return row;
  throw RuntimeFailure(kInvalidArgument);
}

}  // namespace rafton

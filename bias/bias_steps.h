#pragma once

#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "library/box_table.h"
#include "library/validation.h"

// Small steps the bias calculators' runs share: reading a box's bounds and
// checking a box against them.
namespace rafton::bias {

// The number a bound box holds, times scale; none when it holds no number.
std::optional<double> Bound(const std::string& text, const std::string& decimalSep, double scale = 1.0);

// The end of a box's range that a bound rule sets.
enum class BoundEnd { Minimum, Maximum };

// One end of a box's range taken from another box, the source: its number
// times scale, plus offset.
template <class Box>
struct BoundRule {
  Box box;
  BoundEnd end;
  Box from;
  double scale = 1.0;
  double offset = 0.0;
};

// The bound a rule takes from its source: the source's number when it has one
// (a box checked before, or a number the run set), otherwise the number its
// text holds, read through its row. None when neither gives a number: the
// source is reported by its own check, or, having no row, goes unchecked.
template <class Box, class Inputs>
std::optional<double> RuleBound(const BoundRule<Box>& rule, std::span<const BoxRow<Box, Inputs>> rows,
                                const Inputs& in, const BoxNumbers<Box>& numbers, const std::string& decimalSep) {
  std::optional<double> bound = numbers.Find(rule.from);
  if (bound) {
    *bound *= rule.scale;
  } else {
    for (const BoxRow<Box, Inputs>& row : rows)
      if (row.box == rule.from) bound = Bound(row.text(in), decimalSep, rule.scale);
  }
  // A zero offset is not added, so a bound of -0 keeps its sign.
  if (bound && rule.offset != 0.0) *bound += rule.offset;
  return bound;
}

// A row's check with the ends its rules take from other boxes; none when one
// of them could not be read, which means no range test.
template <class Box, class Inputs>
std::optional<BoxCheck> RuleBounded(const BoxRow<Box, Inputs>& row,
                                    std::type_identity_t<std::span<const BoundRule<Box>>> rules,
                                    std::type_identity_t<std::span<const BoxRow<Box, Inputs>>> rows,
                                    const Inputs& in, const BoxNumbers<Box>& numbers,
                                    const std::string& decimalSep) {
  std::optional<double> minimum = row.check.minimum;
  std::optional<double> maximum = row.check.maximum;
  for (const BoundRule<Box>& rule : rules)
    if (rule.box == row.box)
      (rule.end == BoundEnd::Minimum ? minimum : maximum) = RuleBound(rule, rows, in, numbers, decimalSep);
  return Bounded(row.check, minimum, maximum);
}

}  // namespace rafton::bias

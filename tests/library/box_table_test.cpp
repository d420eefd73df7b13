/*
 * Checks the table-driven reading of input boxes, where rows are tested in table order and the
 * first failure ends the search. The same three boxes go through both forms of the table:
 * FirstBadBox gets its texts from a callable, while ReadBoxes takes them from a struct through an
 * accessor in each row and stores the numbers that pass. Both can take a range function, which
 * lets the limits of one box depend on an earlier one.
 */
#include "library/box_table.h"

#include <array>
#include <string>

#include "support/library_fixture.h"

using namespace rafton;

namespace {

class BoxTableTest : public LibraryTest {};

enum class Box { A, B, C };

constexpr BoxRow<Box> kRows[] = {
    {Box::A, "txtA", {1.0, 10.0, false}},
    {Box::B, "txtB", {0.0, 5.0, true, true}},  // may be left blank
    {Box::C, "txtC", {0.0, 1e300, false}},
};

struct Texts {
  std::array<std::string, 3> texts;
  // The enumerator is used as the index, so the texts must stand in the order A, B, C.
  const std::string& operator()(Box box) const { return texts[static_cast<std::size_t>(box)]; }
};

TEST_F(BoxTableTest, FirstBadBoxStopsAtTheFirstFailureInTableOrder) {
  struct Case {
    Texts texts;
    std::optional<Box> bad;
    const char* message;
  } const cases[] = {
      {{{"5", "2", "7"}}, std::nullopt, ""},
      {{{"5", "", "7"}}, std::nullopt, ""},    // blank allowed: no range test either
      {{{"5", "  ", "7"}}, std::nullopt, ""},
      {{{"", "x", ""}}, Box::A, "Input not optional"},  // A is first, though all three fail
      {{{"0", "2", "7"}}, Box::A, "Input cannot be zero"},
      {{{"5", "9", "0"}}, Box::B, "Input value too high.  Must be <  5"},
      {{{"5", "1x", "7"}}, Box::B, "Input must be numeric value"},
      {{{"5", "2", "-1"}}, Box::C, "Input value too low. Must be >  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.texts[0] + "|" + c.texts.texts[1] + "|" + c.texts.texts[2]);
    const auto bad = FirstBadBox<Box>(kRows, c.texts, ".");
    ASSERT_EQ(bad.has_value(), c.bad.has_value());
    // A case without a failure has no box or message to compare.
    if (!bad) continue;
    EXPECT_EQ(bad->box, *c.bad);
    EXPECT_EQ(bad->message, c.message);
  }
}

TEST_F(BoxTableTest, RangeFormedOnlyForATextThatPassedAndMayReadAnEarlierBox) {
  // C's minimum is A's value; a C that is not numeric never asks for its range.
  int asked = 0;
  const auto range = [&](const BoxRow<Box>& row) {
    ++asked;
    BoxCheck check = row.check;
    // The minimum is replaced in a copy, so the constant table keeps its own 0.
    if (row.box == Box::C) check.minimum = BoxValue("8", ".");
    return check;
  };
  EXPECT_EQ(FirstBadBox<Box>(kRows, Texts{{"5", "", "7"}}, range, ".")->message, "Input value too low. Must be >  8");
  EXPECT_EQ(asked, 2);  // A and C: the blank B takes no range
  asked = 0;
  EXPECT_EQ(FirstBadBox<Box>(kRows, Texts{{"5", "1", "q"}}, range, ".")->message, "Input must be numeric value");
  // Here the two are A and B: B holds "1" and gets its range test, while C stops at "q" before
  // asking.
  EXPECT_EQ(asked, 2);
}

struct Inputs {
  std::string a;
  std::array<std::string, 2> bc;
};

// The last entry of each row says where its text lives in Inputs: a plain field for A, an element
// of the array bc for B and C.
constexpr BoxRow<Box, Inputs> kBoxTableRows[] = {
    {Box::A, "txtA", {1.0, 10.0, false}, BoxField<&Inputs::a>},
    {Box::B, "txtB", {0.0, 5.0, true, true}, BoxElement<&Inputs::bc, 0>},
    {Box::C, "txtC", {0.0, 1e300, false}, BoxElement<&Inputs::bc, 1>},
};

TEST_F(BoxTableTest, ReadBoxesReadsEachRowsOwnTextAndKeepsTheNumbersThatPassed) {
  BoxNumbers<Box> numbers;
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template arguments.
  EXPECT_FALSE((ReadBoxes<Box, Inputs>(kBoxTableRows, Inputs{" 5", {"", "7e1"}}, numbers, ".")));
  EXPECT_EQ(numbers[Box::A], 5.0);
  EXPECT_FALSE(numbers.Find(Box::B));  // an allowed blank holds no number
  EXPECT_EQ(numbers[Box::C], 70.0);

  // A bound taken from an earlier box's number; the box that fails keeps none.
  BoxNumbers<Box> bounded;
  const auto range = [&bounded](const BoxRow<Box, Inputs>& row) {
    BoxCheck check = row.check;
    // ReadBoxes stores A before it reaches C, so the number can be read here: 5.5 + 1 = 6.5, and
    // C's 6 falls below it.
    if (row.box == Box::C) check.minimum = bounded[Box::A] + 1.0;
    return check;
  };
  const auto bad = ReadBoxes<Box, Inputs>(kBoxTableRows, Inputs{"5,5", {"2,5", "6"}}, bounded, range, ",");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->box, Box::C);
  EXPECT_EQ(bad->message, "Input value too low. Must be >  6.5");
  EXPECT_EQ(bounded[Box::B], 2.5);
  EXPECT_FALSE(bounded.Find(Box::C));
}

TEST_F(BoxTableTest, BoxNameFindsTheRowOrNothing) {
  EXPECT_STREQ(BoxName<Box>(kRows, Box::B), "txtB");
  // The shortened span holds only A's row. A box that is not found gives an empty string, not
  // null.
  EXPECT_STREQ(BoxName<Box>(std::span(kRows).first(1), Box::C), "");
}

}  // namespace

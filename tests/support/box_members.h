#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// Where each box's text is kept in a calculator's inputs, for the tests that
// type into one box: a table of the boxes and the members that hold them.
template <class Box, class Inputs>
struct BoxMember {
  Box box;
  std::string Inputs::*text;
};

// The inputs with text typed into box.
template <class Box, class Inputs, std::size_t N>
Inputs WithBoxText(Inputs inputs, const BoxMember<Box, Inputs> (&members)[N], Box box, const std::string& text) {
  for (const BoxMember<Box, Inputs>& m : members) {
    if (m.box == box) {
      inputs.*m.text = text;
      return inputs;
    }
  }
  ADD_FAILURE() << "no member for box " << static_cast<int>(box);
  return inputs;
}

// Every row of the calculator's table reads the text the members' table
// types into its box, so that a test writes the box it names.
template <class Box, class Inputs, std::size_t N, class Rows>
void ExpectMembersMatchRows(const BoxMember<Box, Inputs> (&members)[N], const Rows& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string mark = std::string("typed into ") + row.name;
    EXPECT_EQ(row.text(WithBoxText(Inputs{}, members, row.box, mark)), mark);
  }
}

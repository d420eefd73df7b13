#pragma once

#include <array>
#include <string>
#include <vector>

// A result row as a vector, so that a whole row compares in one EXPECT_EQ.
inline std::vector<std::string> Cells(const std::array<std::string, 3>& row) { return {row.begin(), row.end()}; }

#pragma once

#include <vector>

#include "lines/dielectric_table.h"

// The laminates and substrate materials of the planar line calculators
// (microstrip, stripline, coplanar waveguide).
namespace rafton::lines {

// 133 rows: row 0 the custom-Er row, rows 1 to 132 the materials in
// alphabetical order of name, ignoring case, each with its Er and supplier (a
// single blank where there is none). Trade names carry the registered sign ®
// or the trade mark sign ™ between the trade name and its grade. Duplicate
// names are separate rows. Built afresh at every call.
std::vector<DielectricRow> LaminateTable();

}  // namespace rafton::lines

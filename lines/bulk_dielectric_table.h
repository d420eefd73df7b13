#pragma once

#include <vector>

#include "lines/dielectric_table.h"

// The bulk dielectrics of the coax-family line calculators (round and square
// coax, slab and trough lines, parallel wires, wire over ground).
namespace rafton::lines {

// 37 rows: row 0 the custom-Er row, rows 1 to 36 the materials in alphabetical
// order, each with its Er. Every blank in a name is part of it; trade names
// carry the trade mark sign between the name and its grade. Built afresh at
// every call.
std::vector<DielectricRow> BasicDielectricTable();

}  // namespace rafton::lines

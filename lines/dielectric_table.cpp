/*
 * Builds the tab-separated text of a dielectric list item; a row without an Er ends after its
 * name, even if it has a supplier.
 */
#include "lines/dielectric_table.h"

#include "library/number_text.h"

namespace rafton::lines {

std::string ErText(float er, const std::string& decimalSep) { return SingleText(er, decimalSep); }

std::string DielectricItemText(const DielectricRow& row, const std::string& decimalSep) {
  if (!row.er) return row.name;
  std::string text = row.name + '\t' + ErText(*row.er, decimalSep);
  if (row.supplier) text += '\t' + *row.supplier;
  return text;
}

}  // namespace rafton::lines

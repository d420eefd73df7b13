/*
 * Pins the contents and order of the laminate table, the texts built from its rows, and the
 * mapping from list rows to unit codes. Several checks address rows by fixed index, so inserting
 * or removing a material shifts them and the expected size together.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "lines/dielectric_table.h"
#include "lines/laminate_table.h"
#include "lines/line_units.h"
#include "support/library_fixture.h"

using namespace rafton::lines;

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which the bytes
// of the trade signs can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Matches the whole name, trailing blanks included, and returns the first of several equal rows.
// The pointer refers into the caller's table and lives no longer than it.
const DielectricRow* Find(const std::vector<DielectricRow>& table, const std::string& name) {
  for (const DielectricRow& row : table)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace

TEST(LaminateTable, CustomRowThenTheMaterialsInOrder) {
  const std::vector<DielectricRow> table = LaminateTable();
  // One custom row and 132 materials. An assertion, since the fixed indices below rely on the
  // size.
  ASSERT_EQ(table.size(), 133u);
  EXPECT_EQ(table[0].name, "-> Enter custom Er value   ");
  EXPECT_FALSE(table[0].er || table[0].supplier);
  // Starts after the custom row, which stands first regardless of the alphabet. Equal neighbours
  // count as sorted, so duplicates pass.
  EXPECT_TRUE(std::is_sorted(table.begin() + 1, table.end(), [](const DielectricRow& a, const DielectricRow& b) {
    return Lower(a.name) < Lower(b.name);
  }));
  for (std::size_t i = 1; i < table.size(); ++i) {
    EXPECT_TRUE(table[i].er && table[i].supplier) << i;
    EXPECT_FALSE(table[i].supplier->empty()) << i;  // a single blank where there is none
  }
  // Trade names join the sign between name and grade.
  EXPECT_EQ(table[21].name, "CuClad   \u00AE   217LX ");
  EXPECT_EQ(table[33].name, "Epsilam 10  \u2122      ");
  // Duplicates stay separate rows.
  EXPECT_EQ(table[76].name, table[77].name);
  EXPECT_EQ(table[94].name, table[95].name);
  // Same name but different Er, so a name alone does not identify a material.
  EXPECT_NE(*table[94].er, *table[95].er);
}

TEST(LaminateTable, ErTextsAndItemTexts) {
  const std::vector<DielectricRow> table = LaminateTable();
  struct Case {
    const char* name;
    const char* point;
    const char* comma;
  };
  const Case cases[] = {
      {"Air   ", "1.001", "1,001"},
      {"AD 300   \u00AE", "3", "3"},
      {"Barium Titanate (BaTiO3)   ", "600", "600"},
      {"Water, distilled  ", "76.7", "76,7"},
      {"CuClad   \u00AE   217LX ", "2.2", "2,2"},
      {"Rubber, silicone  ", "3.13", "3,13"},
  };
  for (const Case& c : cases) {
    const DielectricRow* row = Find(table, c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(ErText(*row->er, "."), c.point);
    EXPECT_EQ(ErText(*row->er, ","), c.comma);
  }
  // With neither Er nor supplier the text is the bare name, without tabs.
  EXPECT_EQ(DielectricItemText(table[0], "."), "-> Enter custom Er value   ");
  // The blank supplier still counts as a value and keeps its tab and third column.
  EXPECT_EQ(DielectricItemText(table[37], "."), "FR-4  \t4.6\t ");
  EXPECT_EQ(DielectricItemText(table[1], "."), "25N   \u00AE\t3.25\t Arlon ");
  // A bulk table without suppliers has two columns.
  EXPECT_EQ(DielectricItemText({"Alumina", 9.8f, std::nullopt}, "."), "Alumina\t9.8");
}

TEST(LineUnits, RowsToCodes) {
  const std::vector<std::string> freq{"GHz", "MHz", "kHz", "Hz"};
  const std::vector<std::string> length{"mil", "in", "m", "cm", "mm", "um"};
  const std::vector<std::string> angle{"deg", "rad"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(UnitCodeAt(UnitList::Freq, i), freq[i]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(UnitCodeAt(UnitList::Length, i), length[i]);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(UnitCodeAt(UnitList::Angle, i), angle[i]);
  // Row 4 is the first past the four frequency units; it and negative rows give no code.
  for (int row : {-1, 4, 100}) EXPECT_FALSE(UnitCodeAt(UnitList::Freq, row));
  EXPECT_FALSE(UnitCodeAt(UnitList::Angle, 2));
  // The names shown differ from the codes: mils stands for mil, inches for in.
  EXPECT_STREQ(UnitChoices(UnitList::Length)[0].name, "mils");
  EXPECT_STREQ(UnitChoices(UnitList::Length)[1].name, "inches");
  EXPECT_STREQ(UnitChoices(UnitList::Angle)[1].name, "radians");
}

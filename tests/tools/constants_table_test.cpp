/*
 * Checks the table of engineering constants row by row, then the texts made from it for display,
 * and last whether the values agree with one another. The rows are addressed by number throughout,
 * so a row inserted or moved in the table shifts every number used here. The displayed text is
 * also read back with the library's own reader, which ties what the user sees and copies to the
 * value stored.
 */
#include "tools/constants_table.h"

#include <cmath>
#include <string>

#include "library/number_text.h"
#include "support/library_fixture.h"

using namespace rafton;
using rafton::tools::EngineeringConstants;
using rafton::tools::ShowSelectedConstant;

namespace {

class ConstantsTableTest : public LibraryTest {};

// The row is not checked, so it must lie between 0 and 22.
double ConstantValue(int row) { return EngineeringConstants()[static_cast<std::size_t>(row)].value; }

// Names and units are compared by position, so a swap of two rows fails even when both are right
// in themselves.
TEST_F(ConstantsTableTest, TwentyThreeRowsInListOrder) {
  const auto table = EngineeringConstants();
  ASSERT_EQ(table.size(), 23u);
  EXPECT_EQ(tools::kLastConstantIndex, 22);
  const char* names[] = {"Atomic mass constant", "Avogadro constant", "Bohr magneton", "Boltzmann's constant",
                         "Electron charge", "e", "Electron specific charge", "Electron mass rest",
                         "Faraday constant", "Gravitational constant (Newtonian)",
                         "Josephson frequency to voltage ratio", "Magnetic flux quantum", "Molar gas constant",
                         "Permability of free space", "Permittivity of free space", "Pi", "Planck constant",
                         "Rydberg constant", "Standard Pressure", "Standard Temperature",
                         "Standard volume of ideal gas", "Stefan-Boltzmann constant",
                         "Velocity of light in free space"};
  const char* units[] = {"kg",    "1/mol", "J/T",          "J/K", "C",   "",      "C/kg",  "kg",
                         "C/mol", "m^3/kg/s^2", "Hz/V",    "Wb",  "J/mol/deg K", "H/m", "F/m", "",
                         "J * s", "1/m",   "kPa",          "\u00B0K", "m^3/mol", "W * (K^-4) * m^-2", "m/s"};
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_STREQ(table[i].name, names[i]);
    EXPECT_STREQ(table[i].units, units[i]) << names[i];
    // Row 13 is the one row with a comment; its text is checked with the shown texts below.
    if (i != 13) {
      EXPECT_STREQ(table[i].comment, "") << names[i];
    }
  }
  const std::pair<int, const char*> symbols[] = {{0, "ma"}, {1, "Na"}, {6, "-e/me"}, {7, "me"},
                                                 {8, "F"},  {16, "h"}, {17, "Rinf"}, {21, "u"}};
  // The count catches a symbol on a row that should have none, which the list of pairs alone would
  // miss.
  int withSymbol = 0;
  for (const auto& c : table) withSymbol += *c.symbol != '\0';
  EXPECT_EQ(withSymbol, 8);
  for (const auto& [row, symbol] : symbols) EXPECT_STREQ(table[static_cast<std::size_t>(row)].symbol, symbol);
}

TEST_F(ConstantsTableTest, ShownTexts) {
  // Values are shown with up to fifteen significant digits. The fifteen-digit 483597848416984 is
  // still written out, while 6.02214076E+23 needs an exponent; small values such as
  // 0.0224139695450141 stay plain, and 5.67037441918443E-08 does not.
  const std::pair<int, const char*> shown[] = {
      {0, "1.6605390666E-27"},    {1, "6.02214076E+23"},       {2, "9.2740100783E-24"},
      {3, "1.380649E-23"},        {4, "1.602176634E-19"},      {5, "2.71828182845905"},
      {6, "-175882001076"},       {7, "9.1093837015E-31"},     {8, "96485.33212331"},
      {9, "6.6743E-11"},          {10, "483597848416984"},     {11, "2.06783384846193E-15"},
      {12, "8.31446261815324"},   {13, "1.25663706212E-06"},   {14, "8.8541878128E-12"},
      {15, "3.14159265358979"},   {16, "6.62607015E-34"},      {17, "10973731.56816"},
      {18, "101.325"},            {19, "273.15"},              {20, "0.0224139695450141"},
      {21, "5.67037441918443E-08"}, {22, "299792458"},
  };
  for (const auto& [row, text] : shown) {
    const auto c = ShowSelectedConstant(row, ".");
    EXPECT_EQ(c.value, text) << row;
    EXPECT_EQ(c.name, EngineeringConstants()[static_cast<std::size_t>(row)].name);
    EXPECT_TRUE(c.equalSignVisible);
    // The text reads back as the very value the table holds.
    double back = 0.0;
    ASSERT_TRUE(ReadGeneralText(c.value, ".", back)) << text;
    // The comparison is exact: a table value with more digits than its text shows would come back
    // slightly changed and fail here.
    EXPECT_EQ(back, ConstantValue(row)) << text;
  }
  const auto avogadro = ShowSelectedConstant(1, ".");
  EXPECT_EQ(avogadro.units, "1/mol");
  EXPECT_EQ(avogadro.comment, "");
  EXPECT_EQ(ShowSelectedConstant(13, ".").comment, "4 * Pi * 10-7 until 2019, now measured");
  EXPECT_EQ(ShowSelectedConstant(5, ".").units, "");
  EXPECT_EQ(ShowSelectedConstant(15, ".").units, "");
  EXPECT_EQ(ShowSelectedConstant(8, ",").value, "96485,33212331");
  EXPECT_EQ(ShowSelectedConstant(1, ",").value, "6,02214076E+23");
  // The two nearest rows outside the table, one below the first and one past the last. Both give
  // an empty value and hide the equal sign.
  for (int outside : {-1, 23}) {
    const auto none = ShowSelectedConstant(outside, ".");
    EXPECT_EQ(none.value, "");
    EXPECT_FALSE(none.equalSignVisible);
  }
}

// The derived constants agree with the defining ones they come from.
TEST_F(ConstantsTableTest, DerivedConstantsFollowTheDefiningOnes) {
  const double na = ConstantValue(1), k = ConstantValue(3), e = ConstantValue(4), h = ConstantValue(16), c = ConstantValue(22);
  // The difference is measured against the second argument, since these values run from about
  // 1e-34 to 1e24 and no fixed tolerance would suit them all.
  auto near = [](double a, double b, double rel) { return std::fabs(a - b) <= rel * std::fabs(b); };
  // Fifteen significant digits hold a value to half a unit of the last digit.
  constexpr double k15Digits = 5e-15;
  EXPECT_TRUE(near(ConstantValue(8), na * e, k15Digits));
  EXPECT_TRUE(near(ConstantValue(12), na * k, k15Digits));
  EXPECT_TRUE(near(ConstantValue(10), 2 * e / h, k15Digits));
  EXPECT_TRUE(near(ConstantValue(11), h / (2 * e), k15Digits));
  // The table gives the standard pressure as 101.325 kPa. The formula needs pascals, hence 101325.
  EXPECT_TRUE(near(ConstantValue(20), na * k * 273.15 / 101325.0, k15Digits));
  const double pi = 3.141592653589793;
  EXPECT_TRUE(near(ConstantValue(21), 2 * std::pow(pi, 5) * std::pow(k, 4) / (15 * std::pow(h, 3) * c * c), 1e-14));
  // Measured, yet consistent: 1 / (mu0 eps0) is c squared to the digits given.
  EXPECT_TRUE(near(1.0 / (ConstantValue(13) * ConstantValue(14)), c * c, 1e-10));
  // The table holds the specific charge as a negative number, so its sign is turned before it is
  // compared with the ratio of the two positive values.
  EXPECT_TRUE(near(-ConstantValue(6), e / ConstantValue(7), 1e-10));
  EXPECT_LT(ConstantValue(6), 0.0);
}

// Both conditions must hold: a constant has been picked, and the text is more than blanks. The
// text need not be a number, so a value the user has edited can still be copied.
TEST_F(ConstantsTableTest, CopyIsOfferedOnlyForAShownValue) {
  EXPECT_FALSE(tools::CanCopyConstant(false, ""));
  EXPECT_FALSE(tools::CanCopyConstant(false, "typed before any pick"));
  EXPECT_FALSE(tools::CanCopyConstant(true, ""));
  EXPECT_FALSE(tools::CanCopyConstant(true, "   "));
  EXPECT_TRUE(tools::CanCopyConstant(true, "6.02214076E+23"));
  EXPECT_TRUE(tools::CanCopyConstant(true, "edited"));
}

}  // namespace

/*
 * Checks the rounding of component values to the standard series. A tolerance code picks the
 * series, NearestStdValue finds the nearest entry in the value's own decade, and the StdPrefixed
 * calls give that result as a number, a unit and a text. An unknown code gives no value and no
 * box, whereas a result too large for a double gives no value and shows one. The last test closes
 * the circle by converting the shown pair back to the base unit.
 */
#include "library/std_values.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "library/number_format.h"
#include "library/shared_state.h"
#include "library/units.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class StdValuesTest : public LibraryTest {};

struct SeriesTolerance {
  int code;
  // Entries within one decade; the table that StdSeries returns has one more, the closing 10.
  std::size_t entries;
  double top;  // the last entry below 10
};

const SeriesTolerance kSeries[] = {{0, 192, 9.88}, {1, 96, 9.76}, {5, 24, 9.1}, {10, 12, 8.2}, {20, 6, 6.8}};

TEST_F(StdValuesTest, SeriesTablesAreThePublishedDecades) {
  for (const SeriesTolerance& s : kSeries) {
    const auto t = StdSeries(s.code);
    ASSERT_EQ(t.size(), s.entries + 1) << "code " << s.code;
    EXPECT_EQ(t.front(), 1.0);
    // For code 20 the six entries sit at 0 to 5, so index 5 holds 6.8 and index 6 the closing 10.
    EXPECT_EQ(t[s.entries - 1], s.top) << "code " << s.code;
    EXPECT_EQ(t.back(), 10.0);
    // Strictly rising order also rules out duplicates.
    for (std::size_t k = 1; k < t.size(); ++k) EXPECT_LT(t[k - 1], t[k]) << "code " << s.code << " at " << k;
  }
  // E12 and E6 are every other entry of the series above them, E96 every
  // other entry of E192.
  const std::pair<int, int> nested[] = {{0, 1}, {5, 10}, {10, 20}};
  for (const auto& [fine, coarse] : nested) {
    const auto f = StdSeries(fine), c = StdSeries(coarse);
    // The closing 10 takes part too: code 20 has it at index 6 and code 10 at index 12.
    for (std::size_t k = 0; k < c.size(); ++k) EXPECT_EQ(c[k], f[2 * k]) << coarse << " at " << k;
  }
  // The 1 % and 0.1 % series follow 10^(i/n) to three digits, except 9.20.
  for (const int code : {0, 1}) {
    const auto t = StdSeries(code);
    // Leaves out the closing 10, so that i / n covers exactly one decade.
    const std::size_t n = t.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
      const double formula = std::round(std::pow(10.0, static_cast<double>(i) / n) * 100.0) / 100.0;
      // 10^(185/192) is about 9.1948 and would round to 9.19, but the table holds 9.20.
      const double expected = (code == 0 && i == 185) ? 9.20 : formula;
      EXPECT_NEAR(t[i], expected, 1e-9) << "code " << code << " at " << i;
    }
  }
  EXPECT_NEAR(StdSeries(0)[185], 9.2, 1e-12);
}

TEST_F(StdValuesTest, EveryEntryIsItsOwnStandardValueInAnyDecade) {
  for (const SeriesTolerance& s : kSeries) {
    // The closing 10 is tried as well, so a value that is already the start of the next decade
    // must stay where it is.
    for (const double t : StdSeries(s.code)) {
      for (const int e : {-12, -3, 0, 3, 9}) {
        const double value = t * std::pow(10.0, e);
        const auto result = NearestStdValue(value, s.code);
        ASSERT_TRUE(result.has_value());
        // The tolerance is relative because scaling by a power of ten can change the last digits,
        // and the values span more than twenty decades.
        EXPECT_NEAR(*result, value, 1e-14 * value) << t << "e" << e << " code " << s.code;
      }
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
}

struct Nearest {
  double value;
  double code;
  double expected;
};

TEST_F(StdValuesTest, NearestStdValueBoundariesAndDecadeEdges) {
  // The boundary is the arithmetic mean of two neighbours: 4700 and 5100 meet at 4900. The closing
  // 10 counts as a neighbour, so with code 5 the boundary above 9100 is 9550, and 9540 still goes
  // down. For 415 pF, code 10 has 390 and 470 with the boundary at 430 and gives 390, while code
  // 20 has 330 and 470 with the boundary at 400 and gives 470.
  const Nearest cases[] = {
      {4700, 5, 4700},     {4800, 5, 4700},     {4900, 5, 5100},  // on the boundary: the larger entry
      {1049, 5, 1000},     {1050, 5, 1100},     {1700, 5, 1600},   // 1.6 + 1.8 halves just above 1.7
      {1700, 0, 1690},     {1250, 20, 1500},    {1249, 20, 1000},  {9540, 5, 9100},
      {9550, 5, 10000},    {9600, 5, 10000},    {9.95, 5, 10},     {8400, 20, 10000},
      {8399, 20, 6800},    {9100, 10, 10000},   {9099, 10, 8200},  {9200, 0, 9200},
      {9940, 0, 9880},     {9950, 0, 10000},    {9870, 1, 9760},   {9890, 1, 10000},
      {0.00995, 0, 0.01},  {1.04999, 5, 1},     {0.999, 5, 1},     {99999, 1, 100000},
      // 415 pF at each tolerance.
      {4.15e-10, 0, 4.17e-10}, {4.15e-10, 1, 4.12e-10}, {4.15e-10, 5, 4.3e-10},
      {4.15e-10, 10, 3.9e-10}, {4.15e-10, 20, 4.7e-10},
      {0.00465, 5, 0.0047},    {1.23e-10, 1, 1.24e-10}, {2.3e-30, 20, 2.2e-30},
      {1.7e300, 10, 1.8e300},  {4.6e-320, 5, 4.7e-320},
      // Negative values round their magnitude and keep their sign.
      {-4700, 5, -4700},   {-4900, 5, -5100},   {-9600, 5, -10000}, {-0.00465, 5, -0.0047},
      // Zero at every code, inside or outside the table.
      {0, 5, 0},           {0, 0, 0},           {0, 2, 0},        {-0.0, 7, 0},
  };
  for (const Nearest& c : cases) {
    const auto result = NearestStdValue(c.value, c.code);
    ASSERT_TRUE(result.has_value()) << c.value << " code " << c.code;
    // Doubles near 1e-320 keep only a few digits, so 1 % is allowed there. For an expected zero
    // the tolerance becomes 0 and the match must be exact.
    if (c.expected == 0 || std::abs(c.expected) < 1e-300) {
      EXPECT_NEAR(*result, c.expected, std::abs(c.expected) * 0.01) << c.value << " code " << c.code;
    } else {
      EXPECT_DOUBLE_EQ(*result, c.expected) << c.value << " code " << c.code;
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(StdValuesTest, ACodeOutsideTheTableGivesNoValueAndNoBox) {
  // 5.5 and 0.1 must not be cut down to the valid codes 5 and 0, and NaN equals no code.
  for (const double code : {2.0, 3.0, -1.0, 5.5, 0.1, 100.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(NearestStdValue(4700, code).has_value()) << code;
    EXPECT_FALSE(StdPrefixedValue(4700, "Ohm", code, false).has_value()) << code;
    EXPECT_EQ(StdPrefixedUnit(4700, "Ohm", code, false), "") << code;
    EXPECT_EQ(StdPrefixedValueText(4700, "Ohm", code, "  0.00", "."), "") << code;
    EXPECT_TRUE(StdSeries(code).empty()) << code;
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(StdValuesTest, AResultBeyondTheDoublesShowsTheSv6Box) {
  // The boundary between 1.6 and 1.8 is 1.7, so this rounds up to 1.8e308, just past the largest
  // double of about 1.797e308.
  EXPECT_FALSE(NearestStdValue(1.75e308, 5).has_value());
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error SV6-6  Overflow");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::None);
  EXPECT_EQ(ui.boxes()[0].title, "Rafton");
  // Rounding up into the next decade is fine as long as the result still fits.
  EXPECT_DOUBLE_EQ(*NearestStdValue(9.6e307, 5), 1e308);
}

struct Prefixed {
  double value;
  const char* unit;
  double code;
  double mantissa;
  const char* prefixed;
  const char* text;  // in "0.0"
};

TEST_F(StdValuesTest, PrefixedStandardValues) {
  // Farads skip the milli prefix: 0.00465 F rounds to 0.0047 F and shows as 4700 uF, not as 4.7
  // mF.
  const Prefixed cases[] = {
      {9600, "Ohm", 5, 10, "kOhm", "10.0"},        {27000, "Ohm", 10, 27, "kOhm", "27.0"},
      {0.00465, "F", 5, 4700, "uF", "4700.0"},     {1.23e-10, "F", 1, 124, "pF", "124.0"},
      {4.6e-6, "F", 5, 4.7, "uF", "4.7"},           {3.4e-9, "H", 10, 3.3, "nH", "3.3"},
  };
  for (const Prefixed& c : cases) {
    const auto mantissa = StdPrefixedValue(c.value, c.unit, c.code, false);
    ASSERT_TRUE(mantissa.has_value()) << c.value;
    EXPECT_NEAR(*mantissa, c.mantissa, 1e-12 * c.mantissa) << c.value;
    EXPECT_EQ(StdPrefixedUnit(c.value, c.unit, c.code, false), c.prefixed) << c.value;
    EXPECT_EQ(StdPrefixedValueText(c.value, c.unit, c.code, "0.0", "."), c.text) << c.value;
  }
  // The sign stays with the number, and the prefix follows the magnitude.
  EXPECT_EQ(*StdPrefixedValue(-4650, "Ohm", 5, false), -4.7);
  EXPECT_EQ(StdPrefixedUnit(-4650, "Ohm", 5, false), "kOhm");
  // Blanks in the format are kept in the text, and the last argument replaces the decimal point.
  EXPECT_EQ(StdPrefixedValueText(4650, "Ohm", 5, "  0.00", ","), "  4,70");
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(StdValuesTest, BeyondThePrefixesTheStandardValueShowsInScientificForm) {
  // With no prefix small enough, the number is the whole standard value and the unit stays bare,
  // so the pair still belongs together.
  EXPECT_DOUBLE_EQ(*StdPrefixedValue(1.23e-27, "F", 1, false), 1.24e-27);
  EXPECT_EQ(StdPrefixedUnit(1.23e-27, "F", 1, false), "F");
  // The scientific text drops the format, its leading blanks included.
  EXPECT_EQ(StdPrefixedValueText(1.23e-27, "F", 1, "  0.00", "."), "1.24E-27");
  // The three calls above show one box between them, not one each.
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error 201: Internal math over/underflow on Units");
}

TEST_F(StdValuesTest, NonFiniteValuesStayNonFiniteUntilTheDisplayReportsThem) {
  const double inf = std::numeric_limits<double>::infinity();
  // A returned value is therefore not proof of a finite one; callers that calculate on must check
  // for themselves.
  EXPECT_TRUE(std::isinf(*NearestStdValue(inf, 5)));
  EXPECT_TRUE(std::isnan(*NearestStdValue(std::numeric_limits<double>::quiet_NaN(), 5)));
  EXPECT_EQ(StdPrefixedUnit(-inf, "Ohm", 5, false), "Ohm");
  // Only the text call reports the infinity, with a single box and an empty text.
  EXPECT_EQ(StdPrefixedValueText(inf, "Ohm", 5, "0.00", "."), "");
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error SV0-6  Overflow");
}

// The bias windows read the shown pair back through the unit converter and go
// on with that value: it must be the standard value itself.
TEST_F(StdValuesTest, ShownPairReadsBackAsTheStandardValue) {
  for (const char* unit : {"Ohm", "F", "H"}) {
    // 4.65 rounds to 4.7 in each decade, so this runs from 4.7 with the prefix y to 470 with the
    // prefix Y, the whole span in which no box may appear.
    for (int e = -24; e <= 26; ++e) {
      const double value = 4.65 * std::pow(10.0, e);
      const double standard = *NearestStdValue(value, 5);
      const double shown = *StdPrefixedValue(value, unit, 5, false);
      const std::string prefixed = StdPrefixedUnit(value, unit, 5, false);
      // The flag -1 converts from the prefixed unit to the base unit.
      EXPECT_NEAR(ConvertUnit(shown, prefixed, -1), standard, 1e-14 * standard) << value << " " << unit;
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace

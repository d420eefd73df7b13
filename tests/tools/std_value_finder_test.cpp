/*
 * Checks the calculation that finds the standard component value nearest to a typed number.
 * RunStdValueCalc takes the text, the index of a tolerance option, the kind of component and, in
 * some tests, a decimal separator. It gives either a message that refuses the text or a set of
 * output texts with a status. The tests go from worked values through every decade to refused
 * texts, a failing step and the comma as separator.
 */
#include "tools/std_value_finder.h"

#include <string>

#include "library/number_text.h"
#include "library/shared_state.h"
#include "library/std_values.h"
#include "support/library_fixture.h"

using namespace rafton;
using rafton::tools::Component;
using rafton::tools::RunStdValueCalc;

namespace {

class StdValueFinderTest : public LibraryTest {};

// These are positions in the option list, not percentages: k10 is 3, and the calculation turns it
// into the series code 10.
constexpr int k01 = 0, k1 = 1, k5 = 2, k10 = 3, k20 = 4;  // option indexes

struct FinderCase {
  const char* raw;
  int option;
  Component component;
  const char* value;
  const char* units;
  const char* delta;
  const char* percent;
};

// The window's worked values: its start values, the series' midpoints, the
// decade ends, millifarads shown as microfarads and the two extreme series.
const FinderCase kCases[] = {
    {"612E-5", k5, Component::Resistor, "6.2", "milliohm   (mOhm)", "-8.00E-05", "-1.31%"},
    {"4700", k5, Component::Resistor, "4.7", "kilohm   (kOhm)", "0.00E+00", "0.00%"},
    {"47", k5, Component::Resistor, "47", "ohm   (Ohm)", "0.00E+00", "0.00%"},
    {"6.5", k5, Component::Resistor, "6.8", "ohm   (Ohm)", "-3.00E-01", "-4.62%"},  // on the midpoint: upper
    {"9.1", k10, Component::Resistor, "10", "ohm   (Ohm)", "-9.00E-01", "-9.89%"},
    {"9.55", k5, Component::Resistor, "10", "ohm   (Ohm)", "-4.50E-01", "-4.71%"},
    {"9.9", k5, Component::Resistor, "10", "ohm   (Ohm)", "-1.00E-01", "-1.01%"},
    {"1.04", k5, Component::Resistor, "1", "ohm   (Ohm)", "4.00E-02", "3.85%"},
    {"4.7e-3", k5, Component::Capacitor, "4700", "microfarad   (uF)", "0.00E+00", "0.00%"},
    {"100e-12", k5, Component::Capacitor, "100", "picofarad   (pF)", "0.00E+00", "0.00%"},
    {"1.2e-4", k5, Component::Inductor, "120", "microhenry   (uH)", "0.00E+00", "0.00%"},
    {"10e-9", k5, Component::Inductor, "10", "nanohenry   (nH)", "0.00E+00", "0.00%"},
    {"3.3", k01, Component::Resistor, "3.32", "ohm   (Ohm)", "-2.00E-02", "-0.61%"},
    {"3.3", k20, Component::Resistor, "3.3", "ohm   (Ohm)", "0.00E+00", "0.00%"},
    {"3.3", k1, Component::Resistor, "3.32", "ohm   (Ohm)", "-2.00E-02", "-0.61%"},
    {"1e-24", k5, Component::Resistor, "1", "yoctohm   (yOhm)", "0.00E+00", "0.00%"},
    {"1e24", k5, Component::Capacitor, "1", "yottafarad   (YF)", "0.00E+00", "0.00%"},
    {"41543.21", k5, Component::Resistor, "43", "kilohm   (kOhm)", "-1.46E+03", "-3.51%"},
    {" .00612 ", k10, Component::Resistor, "5.6", "milliohm   (mOhm)", "5.20E-04", "8.50%"},
};

// A tie goes to the upper neighbour: 9.55 lies midway between 9.1 and 10 and gives 10. In the 10 %
// series 6.12 lies below 6.2, the middle of 5.6 and 6.8, so it falls to 5.6 with a difference of
// +0.52 milliohm, or 8.50%.
TEST_F(StdValueFinderTest, WorkedValues) {
  for (const FinderCase& c : kCases) {
    SCOPED_TRACE(std::string(c.raw) + " option " + std::to_string(c.option));
    const auto run = RunStdValueCalc(c.raw, c.option, c.component);
    // The output fields have no values to compare once a text is refused, so the case ends here.
    ASSERT_FALSE(run.badMessage);
    EXPECT_EQ(run.out.PrefValue, c.value);
    EXPECT_EQ(run.out.PrefUnits, c.units);
    EXPECT_EQ(run.out.DeltaNumeric, c.delta);
    EXPECT_EQ(run.out.DeltaPercent, c.percent);
    EXPECT_EQ(run.out.statusPanel, 1);
    EXPECT_EQ(run.out.statusText, "Normal");
    EXPECT_EQ(run.out.statusLight, "grn");
    EXPECT_TRUE(run.out.bannerVisible);
    EXPECT_TRUE(run.out.focusToNumber);
    EXPECT_EQ(run.out.dings, 0);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(StdValueFinderTest, OptionsPickTheirSeriesCodes) {
  const std::int16_t codes[] = {0, 1, 5, 10, 20};
  // The code equals the percentage except for the first option, where 0.1% has the code 0.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RunStdValueCalc("1", i, Component::Resistor).toleranceCode, codes[i]);
  EXPECT_STREQ(tools::kToleranceOptions[0].caption, "0.1%");
  EXPECT_STREQ(tools::kToleranceOptions[2].caption, "&5 %");
  EXPECT_EQ(tools::kDefaultToleranceIndex, 2);
}

// Every value of every series, in every decade the box accepts and for every
// component, is its own standard value and lies exactly 0 from it: the
// difference is taken between the decimals, never between binary residues
// (4700 uF read back as farads is not 0.0047 in binary).
TEST_F(StdValueFinderTest, StandardValuesLieExactlyZeroFromThemselves) {
  for (double code : {0.0, 1.0, 5.0, 10.0, 20.0}) {
    const auto series = StdSeries(code);
    // The bound k + 1 < size() stops before the last entry of the series. It is written as a sum
    // because size() - 1 would wrap round for an empty one.
    for (std::size_t k = 0; k + 1 < series.size(); ++k) {
      for (int e = -24; e <= 23; ++e) {
        // Builds the number as a user would type it, such as 4.7E-3, so the run starts from
        // decimal text and not from a product already rounded in binary.
        const std::string raw = GeneralText(series[k], ".") + "E" + std::to_string(e);
        for (Component c : {Component::Resistor, Component::Capacitor, Component::Inductor}) {
          // Turns the series code back into the option index that the run expects, for instance 10
          // into 3.
          const int option = code == 0 ? 0 : code == 1 ? 1 : code == 5 ? 2 : code == 10 ? 3 : 4;
          const auto run = RunStdValueCalc(raw, option, c);
          // Assertions end the test at the first miss; expectations could print thousands of lines
          // from these nested loops.
          ASSERT_EQ(run.out.DeltaNumeric, "0.00E+00") << raw;
          ASSERT_EQ(run.out.DeltaPercent, "0.00%") << raw;
        }
      }
    }
  }
}

TEST_F(StdValueFinderTest, DifferenceOfDecimalsIsExact) {
  struct D {
    double raw, standard, absolute, relative;
  };
  // The pairs around 10 and 1 differ in the fifteenth significant digit, where plain subtraction
  // of doubles would leave a residue. 9.99999999999999 is 999999999999999 units of 1e-14, so one
  // unit of difference is the relative -1 / 999999999999999.
  const D cases[] = {
      {0.0047, 4700 * 1e-6, 0.0, 0.0},       // 4.7e-3 F against 4700 uF through a binary factor
      {0.00612, 0.0062, -8e-5, -8.0 / 612},  // the start values
      {9.99999999999999, 10.0, -1e-14, -1.0 / 999999999999999},
      {1.00000000000001, 1.0, 1e-14, 1.0 / 100000000000001},
      {5000, 5100, -100, -0.02},
  };
  for (const D& d : cases) {
    const auto diff = tools::DifferenceOfDecimals(d.raw, d.standard);
    // Compared with EXPECT_EQ and without a tolerance, since the result has to be the very double
    // nearest to the decimal answer.
    EXPECT_EQ(diff.absolute, d.absolute) << d.raw;
    EXPECT_EQ(diff.relative, d.relative) << d.raw;
  }
}

TEST_F(StdValueFinderTest, RefusedRawValues) {
  // A blank text is told apart from one that is no number, and both from a number out of range.
  // Zero and negative numbers get the message of the lower limit.
  const std::pair<const char*, const char*> refused[] = {
      {"", "Input not optional"},
      {"   ", "Input not optional"},
      {"abc", "Input must be numeric value"},
      {"1,5", "Input must be numeric value"},
      {"0", "Input value too low. Must be >  1E-24"},
      {"-5", "Input value too low. Must be >  1E-24"},
      {"9.99e-25", "Input value too low. Must be >  1E-24"},
      {"2e24", "Input value too high.  Must be <  1E+24"},
  };
  for (const auto& [text, message] : refused) {
    const auto run = RunStdValueCalc(text, k5, Component::Resistor);
    ASSERT_TRUE(run.badMessage) << '"' << text << '"';
    EXPECT_EQ(*run.badMessage, message);
    // Nothing is written and no status shows.
    EXPECT_FALSE(run.out.PrefValue || run.out.PrefUnits || run.out.DeltaNumeric || run.out.DeltaPercent);
    // Panel 0 means no status at all, unlike 1 for a normal run and 2 for a failed step.
    EXPECT_EQ(run.out.statusPanel, 0);
    EXPECT_EQ(run.out.dings, 0);
  }
}

TEST_F(StdValueFinderTest, AFailedStepEndsInTheYellowStatus) {
  // No option chosen: the tolerance cannot be set, the other steps still run.
  const auto run = RunStdValueCalc("612E-5", -1, Component::Resistor);
  // A failed step is not a refusal: badMessage stays empty and the trouble shows in the status
  // fields alone.
  ASSERT_FALSE(run.badMessage);
  EXPECT_EQ(run.out.statusPanel, 2);
  EXPECT_EQ(run.out.statusText, "Unexpected error. Check input data.  ");
  EXPECT_EQ(run.out.statusLight, "yel");
  EXPECT_FALSE(run.out.bannerVisible);
  EXPECT_FALSE(run.out.focusToNumber);
  EXPECT_EQ(run.out.dings, 1);
}

TEST_F(StdValueFinderTest, CommaLocale) {
  const auto run = RunStdValueCalc("6,5", k5, Component::Resistor, ",");
  ASSERT_FALSE(run.badMessage);
  EXPECT_EQ(run.out.PrefValue, "6,8");
  EXPECT_EQ(run.out.DeltaNumeric, "-3,00E-01");
  EXPECT_EQ(run.out.DeltaPercent, "-4,62%");
  // With the comma as separator the point no longer passes as one. The comparison holds just when
  // the optional contains this very text.
  EXPECT_EQ(RunStdValueCalc("4.7e-3", k5, Component::Capacitor, ",").badMessage, "Input must be numeric value");
}

TEST_F(StdValueFinderTest, EveryNumberTakesTheGivenSeparator) {
  // The setting says comma; the run reads and writes with the separator it is
  // given, its patterned figures included, and leaves the setting alone.
  DecimalSep = ",";
  // The argument and the shared DecimalSep disagree on purpose. If a step used the shared one,
  // "6.5" would be refused or a comma would appear in the output.
  const auto run = RunStdValueCalc("6.5", k5, Component::Resistor, ".");
  ASSERT_FALSE(run.badMessage);
  EXPECT_EQ(run.out.PrefValue, "6.8");
  EXPECT_EQ(run.out.DeltaNumeric, "-3.00E-01");
  EXPECT_EQ(DecimalSep, ",");
}

}  // namespace

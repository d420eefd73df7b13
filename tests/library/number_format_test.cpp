/*
 * Checks how numbers and units become display text: patterns under both decimal separators, SI
 * prefixes with their mantissas, long unit names and single-precision text. Most of the work is in
 * tables whose rows hold an input and the exact text expected. The value and the unit label come
 * from separate calls, so several tests check that the two agree after rounding and beyond the
 * range of the prefixes. Failures are judged by the recorded boxes, whose wording, icon and title
 * depend on which routine reports.
 */
#include "library/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "library/math_error.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "library/units_error.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class NumberFormatTest : public LibraryTest {
 protected:
  // Texts in the order shown, so that one comparison covers the number, order and wording of the
  // boxes.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const MsgBoxRequest& box : ui.boxes()) texts.push_back(box.text);
    return texts;
  }
};

// One value and pattern with the text expected under each separator. The two texts are written out
// separately, so a separator that is missed or changed in the wrong place shows up.
struct FormatCase {
  double value;
  const char* pattern;
  const char* dot;    // under a "." locale
  const char* comma;  // under a "," locale
};

// Every display pattern the windows pass, with rounding halves (after the
// 15-digit step), negatives, zero and the "#" positions.
const FormatCase kFormatCases[] = {
    {2.5, "0", "3", "3"},
    {-2.5, "0", "-3", "-3"},
    {0.4, "0", "0", "0"},
    {-0.4, "0", "0", "0"},  // shows only zeros: no sign
    {1234.5, "0", "1235", "1235"},
    {13.4, "0.", "13.", "13,"},
    {0, "0.", "0.", "0,"},
    {-13.5, "0.", "-14.", "-14,"},
    {3.14159, "0.0", "3.1", "3,1"},
    {1.005, "0.00", "1.01", "1,01"},  // 1.00499999999999989 is 1.005 to 15 digits
    {0.125, "0.00", "0.13", "0,13"},
    {-0.125, "0.00", "-0.13", "-0,13"},
    {2.675, "0.00", "2.68", "2,68"},
    {-0.004, "0.00", "0.00", "0,00"},
    {0.5, "0.000", "0.500", "0,500"},
    {9.99995, "0.0000", "10.0000", "10,0000"},
    {1e-5, "0.00000", "0.00001", "0,00001"},
    {0.0000005, "0.000000", "0.000001", "0,000001"},
    {0.00000049, "0.000000", "0.000000", "0,000000"},
    {123456789012345678.0, "0.0", "1.2E+17", "1,2E+17"},
    {3.14159, " 0.0", " 3.1", " 3,1"},
    {-3.14159, " 0.00", " -3.14", " -3,14"},
    {3.14159, "  0.00", "  3.14", "  3,14"},
    {-3.14159, "  0.00", "  -3.14", "  -3,14"},
    {0, "  0.000", "  0.000", "  0,000"},
    {99.95, "  0.0", "  100.0", "  100,0"},
    {1234.5, "##0.00", "1234.50", "1234,50"},
    {0.5, "##0.0", "0.5", "0,5"},
    {0.5, "###0", "1", "1"},
    {0.49, "###0", "0", "0"},
    {-1234.56, "###0.0", "-1234.6", "-1234,6"},
    {1.23456, "###0.000", "1.235", "1,235"},
    {0.00005, "###0.0000", "0.0001", "0,0001"},
    {0.5, "###.00", ".50", ",50"},
    {-0.5, "###.00", "-.50", "-,50"},
    {12.345, "###.00", "12.35", "12,35"},
    {0, "###.00", ".00", ",00"},
    {2.5, "#0.###", "2.5", "2,5"},
    {2, "#0.###", "2.", "2,"},
    {0, "#0.###", "0.", "0,"},
    {2.00049, "#0.###", "2.", "2,"},
    {2.0005, "#0.###", "2.001", "2,001"},
    {0.05, "#0.#", "0.1", "0,1"},
    {1.123456, "#0.#####", "1.12346", "1,12346"},
    {0.1234, "0.0%", "12.3%", "12,3%"},
    {0.1235, "0.0%", "12.4%", "12,4%"},
    {0.12355, "0.0%", "12.4%", "12,4%"},
    {-0.5, "0.0%", "-50.0%", "-50,0%"},
    {0.1234, "Percent", "12.34%", "12,34%"},
    {0.1234, "PERCENT", "12.34%", "12,34%"},
    {1234.5, "Scientific", "1.23E+03", "1,23E+03"},
    {0.000123, "scientific", "1.23E-04", "1,23E-04"},
    {-1234.5, "Scientific", "-1.23E+03", "-1,23E+03"},
    {9.995, "Scientific", "1.00E+01", "1,00E+01"},
    {0, "Scientific", "0.00E+00", "0,00E+00"},
    {1e300, "SCIENTIFIC", "1.00E+300", "1,00E+300"},
    {1.5e-300, "Scientific", "1.50E-300", "1,50E-300"},
    {0, ".", ".", ","},
    {1234.5, "#.#########################################E+", "1.2345E+3", "1,2345E+3"},
    {0.05, "#.#########################################E+", "5.E-2", "5,E-2"},
    {1.5, "#.#########################################E+", "1.5E+", "1,5E+"},
};

TEST_F(NumberFormatTest, FormatValueShowsEveryPatternInBothLocales) {
  for (const FormatCase& c : kFormatCases) {
    // The separator is passed in as an argument, so the shared locale setting plays no part and
    // need not be changed between the two calls.
    EXPECT_EQ(FormatValue(c.value, c.pattern, "."), c.dot) << c.value << " in \"" << c.pattern << "\"";
    EXPECT_EQ(FormatValue(c.value, c.pattern, ","), c.comma) << c.value << " in \"" << c.pattern << "\" (,)";
  }
  // A separator never learnt must not fuse the digits: 3.14 is not "314".
  EXPECT_EQ(FormatValue(3.14159, "0.00", ""), "3.14");
  EXPECT_TRUE(ui.boxes().empty());
}

// Far more patterns than are kept parsed at once, each asked for again after
// the others, and patterns differing only in letter case: every text is its
// own pattern's.
TEST_F(NumberFormatTest, ManyPatternsInTurnEachShowTheirOwnText) {
  // From the second round on, each pattern is asked for after all the others have been used, so a
  // text kept for the wrong pattern would show.
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < 150; ++n) {
      // Each n gives a different pattern: n % 50 leading spaces and n / 50 + 1 decimals. For n =
      // 73 that is 23 spaces before "0.00", and 1.5 must read as 23 spaces and "1.50".
      const std::string lead(static_cast<std::size_t>(n % 50), ' ');
      const std::string decimals(static_cast<std::size_t>(n / 50 + 1), '0');
      const std::string expected = lead + "1." + "5" + std::string(decimals.size() - 1, '0');
      ASSERT_EQ(FormatValue(1.5, lead + "0." + decimals, "."), expected) << round << " " << n;
    }
    // Named patterns match in any letter case but only as a whole word: one more letter turns
    // "Percents" into plain literal text, which is returned as it stands.
    EXPECT_EQ(FormatValue(0.25, "Percent", "."), "25.00%");
    EXPECT_EQ(FormatValue(0.25, "pERCENT", "."), "25.00%");
    EXPECT_EQ(FormatValue(0.25, "Percents", "."), "Percents");  // no digit position
    EXPECT_EQ(FormatValue(1234.5, "sCIENTIFIC", "."), "1.23E+03");
  }
}

TEST_F(NumberFormatTest, FormatValueNeverCutsIntegerDigits) {
  // These values have fifteen integer digits, the most that a fixed pattern still writes out in
  // full. The pattern asks for one integer digit at least, and sets no upper limit.
  EXPECT_EQ(FormatValue(123456789012345.0, "0.00", "."), "123456789012345.00");
  EXPECT_EQ(FormatValue(-123456789012345.0, "0", "."), "-123456789012345");
}

// A double carries 15 significant digits: a fixed-pattern text needing more
// integer digits turns scientific, with the pattern's decimals, literals and
// locale, and reads back to the value it shows.
TEST_F(NumberFormatTest, BeyondFifteenIntegerDigitsAFixedPatternTurnsScientific) {
  // About 1.797693e308. Rounding it up to 2E+308 or 1.798E+308 would give a text that no double
  // can hold, so the digits are cut instead.
  constexpr double kMax = std::numeric_limits<double>::max();
  const FormatCase cases[] = {
      {1e14, "0.000", "100000000000000.000", "100000000000000,000"},
      {-1e14, "0.000", "-100000000000000.000", "-100000000000000,000"},
      {1e15, "0.000", "1.000E+15", "1,000E+15"},
      {-1e15, "0.000", "-1.000E+15", "-1,000E+15"},
      {1e16, "0.000", "1.000E+16", "1,000E+16"},
      {1e300, "0.000", "1.000E+300", "1,000E+300"},
      {-1e300, "0.000", "-1.000E+300", "-1,000E+300"},
      {1.18e304, "  0.000", "  1.180E+304", "  1,180E+304"},
      {2.5e16, "###0.0", "2.5E+16", "2,5E+16"},
      {3e16, "0", "3E+16", "3E+16"},
      {1e16, ".00", "1.00E+16", "1,00E+16"},
      {1e14, "0.0%", "1.0E+16%", "1,0E+16%"},
      {1e12, "0.0%", "100000000000000.0%", "100000000000000,0%"},
      // The halves at the switch: the rounding decides the integer digits.
      {999999999999999.4, "0", "999999999999999", "999999999999999"},
      {999999999999999.5, "0", "1E+15", "1E+15"},
      {99999999999999.95, "0.0", "100000000000000.0", "100000000000000,0"},
      {999999999999999.5, "0.0", "1.0E+15", "1,0E+15"},  // 15 significant digits first
      // Never rounded past the largest double.
      {kMax, "0", "1E+308", "1E+308"},
      {-kMax, "0.000", "-1.797E+308", "-1,797E+308"},
      {kMax, "Scientific", "1.79E+308", "1,79E+308"},
  };
  // Each row is checked twice: the text must match exactly, and the number read back from it must
  // be close to the value shown.
  for (const FormatCase& c : cases) {
    for (const std::string sep : {".", ","}) {
      const std::string text = FormatValue(c.value, c.pattern, sep);
      EXPECT_EQ(text, sep == "." ? c.dot : c.comma) << c.value << " in \"" << c.pattern << "\"";
      std::string number = text;
      // ReadGeneralText is given the bare number, so the pattern's leading spaces and the percent
      // sign are removed first.
      number.erase(0, number.find_first_not_of(' '));
      if (!number.empty() && number.back() == '%') number.pop_back();
      double back = 0;
      ASSERT_TRUE(ReadGeneralText(number, sep, back)) << text;
      // A percent pattern shows a hundred times the value, so 1e14 in "0.0%" has to read back as
      // 1e16.
      const double shown = std::string(c.pattern).find('%') != std::string::npos ? c.value * 100 : c.value;
      // Within one unit of the last digit shown.
      const std::string mantissa = number.substr(0, number.find('E'));
      // Only the digits before the exponent count towards the precision: "1.000E+15" has four.
      const auto digits = std::count_if(mantissa.begin(), mantissa.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      // The allowed error is one unit of the last digit relative to the leading one: four digits
      // give 1e-3. The floor of 1e-15 is for long texts such as "100000000000000.000", whose 18
      // digits claim more than a double carries. A whole unit is allowed, not half, because the
      // largest double is cut: 1E+308 stands for 1.797E+308.
      const double unit = std::max(1e-15, std::pow(10.0, 1.0 - static_cast<double>(digits)));
      EXPECT_NEAR(back, shown, std::abs(shown) * unit) << text;
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// The prefix is chosen after rounding: the label and the text always agree.
TEST_F(NumberFormatTest, PrefixFollowsTheRoundedMantissa) {
  struct Case {
    double value;
    const char* unit;
    const char* pattern;
    const char* text;
    const char* label;
  };
  // 999.9996 ps would round to 1000.000 at three decimals, so it moves up to 1.000 ns, while
  // 999.9994 stays at 999.999 ps. The number of decimals decides: with "0", 999999.6 Hz rounds
  // from 999.9996 kHz to 1 MHz.
  const Case cases[] = {
      {999.9996e-12, "s", "0.000", "1.000", "ns"},
      {999.9994e-12, "s", "0.000", "999.999", "ps"},
      {-999.9996e-12, "s", "0.000", "-1.000", "ns"},
      {999999.6, "Hz", "0", "1", "MHz"},
      {999.96e-6, "F", "0.0", "1000.0", "uF"},       // millifarads show as microfarads
      {0.9999999996, "F", "0.000", "1.000", "F"},     // past the thousands of microfarads
      {0.0047, "F", "0.0", "4700.0", "uF"},
      {999.9996e24, "Ohm", "0.000", "1.00E+27", "Ohm"},  // past the largest prefix
      {4.7e-10, "F", "  0.00", "  470.00", "pF"},
      {2.5e-9, "s", "Scientific", "2.50E+00", "ns"},
  };
  for (const Case& c : cases) {
    // Text and label come from two calls that each work out the prefix. They agree only if both
    // get the same value, unit and pattern, since the rounding depends on the pattern.
    EXPECT_EQ(PrefixedValueText(c.value, c.unit, c.pattern, "."), c.text) << c.value << " " << c.unit;
    EXPECT_EQ(PrefixedUnitText(c.value, c.unit, c.pattern), c.label) << c.value << " " << c.unit;
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(NumberFormatTest, FormatValueOfANonNumberGivesTheSv0BoxAndNoText) {
  const double inf = std::numeric_limits<double>::infinity();
  // An infinity of either sign reports overflow and a NaN reports type mismatch, whatever the
  // pattern. The text is empty, so nothing that looks like a result is shown.
  EXPECT_EQ(FormatValue(inf, "0.00", "."), "");
  EXPECT_EQ(FormatValue(-inf, "Scientific", "."), "");
  EXPECT_EQ(FormatValue(std::numeric_limits<double>::quiet_NaN(), "0.0%", "."), "");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error SV0-6  Overflow", "Error SV0-6  Overflow",
                                                   "Error SV0-13  Type mismatch"}));
  // These boxes carry no icon and have their own title, unlike the exclamation boxes of the unit
  // routines.
  for (const MsgBoxRequest& box : ui.boxes()) {
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.title, "Rafton");
  }
}

// The two halves of one display, mantissa and prefixed unit, kept in one row because together they
// must stand for the value.
struct PrefixCase {
  double value;
  const char* unit;
  double mantissa;
  const char* prefixed;
};

TEST_F(NumberFormatTest, PrefixedValueAndUnitOverTheWholeRange) {
  // Farads have no milli step: 0.0047 F shows as 4700 uF, while 0.0047 H shows as 4.7 mH. The sign
  // stays with the mantissa, and zero takes the bare unit. The prefixes reach from y at 1e-24 to Y
  // at 1e24, whose mantissas run up to 999.
  const PrefixCase cases[] = {
      {4.7e-10, "F", 470, "pF"},     {2200, "Ohm", 2.2, "kOhm"},    {1e6, "Ohm", 1, "MOhm"},
      {5, "V", 5, "V"},              {0.0047, "F", 4700, "uF"},     {0.0047, "H", 4.7, "mH"},
      {-0.0033, "A", -3.3, "mA"},    {0, "Ohm", 0, "Ohm"},          {1e-24, "F", 1, "yF"},
      {3.3e-22, "F", 330, "yF"},     {1e-21, "H", 1, "zH"},         {1e-18, "A", 1, "aA"},
      {2.2e-15, "F", 2.2, "fF"},     {1e-9, "H", 1, "nH"},          {4.7e-6, "F", 4.7, "uF"},
      {0.001, "W", 1, "mW"},         {1e9, "Hz", 1, "GHz"},         {1e12, "Hz", 1, "THz"},
      {1e15, "Hz", 1, "PHz"},        {1e18, "Hz", 1, "EHz"},        {1e21, "Hz", 1, "ZHz"},
      {999e24, "Ohm", 999, "YOhm"},  {0.000999999999999999, "F", 1000, "uF"},
      {-4.7e-10, "F", -470, "pF"},
  };
  for (const PrefixCase& c : cases) {
    // The tolerance is relative to the mantissa, so for a value of 0 the result must be exactly 0.
    EXPECT_NEAR(PrefixedValue(c.value, c.unit, false), c.mantissa, 1e-12 * std::abs(c.mantissa))
        << c.value << " " << c.unit;
    EXPECT_EQ(PrefixedUnit(c.value, c.unit, false), c.prefixed) << c.value << " " << c.unit;
  }
  EXPECT_TRUE(ui.boxes().empty());
  // With the last argument true, watts are labelled dBm, where false gives mW for the same value.
  EXPECT_EQ(PrefixedUnit(0.001, "W", true), "dBm");
}

TEST_F(NumberFormatTest, BeyondThePrefixesTheValueShowsItselfInScientificForm) {
  // Not "1 F": the pair must read back as the value it shows.
  EXPECT_EQ(PrefixedValue(1e-27, "F", false), 1e-27);
  EXPECT_EQ(PrefixedUnit(1e-27, "F", false), "F");
  // With no prefix to use, the pattern is set aside, its leading spaces included, and the value
  // appears in scientific form with two decimals. The "0.0" calls below give two decimals for the
  // same reason.
  EXPECT_EQ(PrefixedValueText(1e-27, "F", "  0.00", "."), "1.00E-27");
  EXPECT_EQ(PrefixedValue(5e27, "Ohm", false), 5e27);
  EXPECT_EQ(PrefixedUnit(5e27, "Ohm", false), "Ohm");
  EXPECT_EQ(PrefixedValueText(-5e27, "Ohm", "0.0", "."), "-5.00E+27");
  ASSERT_EQ(ui.boxes().size(), 2u);  // one per PrefixedUnit, none from the texts
  for (const MsgBoxRequest& box : ui.boxes()) {
    EXPECT_EQ(box.text, "Error 201: Internal math over/underflow on Units");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.title, "Math error");
  }
  // Within the prefixes the text is the pattern's.
  EXPECT_EQ(PrefixedValueText(4.7e-10, "F", "  0.00", "."), "  470.00");
  EXPECT_EQ(PrefixedValueText(0.0047, "F", "0.0", "."), "4700.0");
  EXPECT_EQ(PrefixedValueText(1e-24, "F", "0.0", "."), "1.0");
  EXPECT_EQ(PrefixedValueText(1e-27, "F", "0.0", ","), "1,00E-27");
  // Still two: the last texts, one of them beyond the prefixes, added no box.
  EXPECT_EQ(ui.boxes().size(), 2u);
}

TEST_F(NumberFormatTest, NonFiniteValuesNeverShowAsANumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The value comes back unchanged, without any scaling, and the unit stays bare.
  EXPECT_TRUE(std::isinf(PrefixedValue(inf, "F", false)));
  EXPECT_TRUE(std::isnan(PrefixedValue(nan, "F", false)));
  EXPECT_EQ(PrefixedUnit(-inf, "Ohm", false), "Ohm");
  EXPECT_EQ(PrefixedValueText(inf, "F", "  0.00", "."), "");
  EXPECT_EQ(PrefixedValueText(nan, "F", "Scientific", "."), "");
  // The display reports, once per text; the splits are not run on them.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error SV0-6  Overflow", "Error SV0-13  Type mismatch"}));
  // The display's own report leaves the flag of the math routines alone.
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(NumberFormatTest, UnitLongNames) {
  struct Case {
    const char* prefixed;
    const char* base;
    const char* name;
  };
  // The prefix loses its last vowel in some names only: megohm, microhm, megampere, gigampere and
  // dekampere, but gigaohm, milliohm, kiloampere and milliampere. The rule differs by unit and
  // prefix, so a change for one must not reach the others. Letter case counts, since "mA" and "MA"
  // are different units.
  const Case cases[] = {
      {"kOhm", "Ohm", "kilohm"},     {"MOhm", "Ohm", "megohm"},       {"GOhm", "Ohm", "gigaohm"},
      {"mOhm", "Ohm", "milliohm"},   {"uOhm", "Ohm", "microhm"},      {"pOhm", "Ohm", "picohm"},
      {"MA", "A", "megampere"},      {"GA", "A", "gigampere"},        {"DA", "A", "dekampere"},
      {"mA", "A", "milliampere"},    {"kA", "A", "kiloampere"},       {"uF", "F", "microfarad"},
      {"pF", "F", "picofarad"},      {"nH", "H", "nanohenry"},        {"Ohm", "Ohm", "ohm"},
      {"YHz", "Hz", "yottahertz"},   {"yF", "F", "yoctofarad"},       {"hm", "m", "hectometer"},
      {"cm", "m", "centimeter"},     {"dm", "m", "decimeter"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnitLongName(c.prefixed, c.base, false), c.name) << c.prefixed;
  EXPECT_TRUE(ui.boxes().empty());

  // An unknown prefix falls back to the name of the base unit and gives one box.
  EXPECT_EQ(UnitLongName("xOhm", "Ohm", false), "ohm");
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error 201a: No match for Units");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes()[0].title, "Conversion error");
}

TEST_F(NumberFormatTest, SIUnitNames) {
  struct Case {
    const char* unit;
    const char* name;
  };
  // "nodim" and the empty unit are known units without a name, so they give an empty text and no
  // box.
  const Case cases[] = {
      {"nodim", ""},   {"", ""},         {"rad/s", "radian per second"}, {"Hz", "hertz"},
      {"Ohm", "ohm"},  {"S", "siemens"}, {"A", "ampere"},                {"V", "volt"},
      {"H", "henry"},  {"F", "farad"},   {"m", "meter"},                 {"degK", "degree kelvin"},
      {"rad", "radian"}, {"s", "second"}, {"W", "watt"},                 {"J", "joule"},
      {"kg", "kilogram"},
  };
  for (const Case& c : cases) EXPECT_EQ(SIUnitName(c.unit, false), c.name) << c.unit;
  EXPECT_TRUE(ui.boxes().empty());

  // Also an empty name, but each of these reports. The match is exact: a small first letter or a
  // trailing space is enough to miss.
  for (const char* unknown : {"dB", "ohm", "Hz "}) EXPECT_EQ(SIUnitName(unknown, false), "") << unknown;
  ASSERT_EQ(ui.boxes().size(), 3u);
  EXPECT_EQ(ui.boxes()[0].text, "Error 201b: No match for SI Units");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes()[0].title, "Conversion error");
  // A prefixed unit over an unknown base: the prefix alone, after that box.
  EXPECT_EQ(UnitLongName("kdB", "dB", false), "kilo");
}

TEST_F(NumberFormatTest, SingleTextShowsSevenSignificantDigits) {
  struct Case {
    float value;
    const char* dot;
    const char* comma;
  };
  // Seven digits are the limit: 1234567 is written in full, while 12345678 is rounded to
  // 1.234568E+07. Small values stay in plain form down to 0.0001, and 0.00001 turns into 1E-05.
  // Trailing zeros and a bare separator are dropped, so 600 shows as "600" under both locales.
  const Case cases[] = {
      {1.001f, "1.001", "1,001"},   {2.2f, "2.2", "2,2"},           {600.0f, "600", "600"},
      {3.0f, "3", "3"},             {76.7f, "76.7", "76,7"},        {9.8f, "9.8", "9,8"},
      {0.0f, "0", "0"},             {-2.5f, "-2.5", "-2,5"},        {1234567.0f, "1234567", "1234567"},
      {12345678.0f, "1.234568E+07", "1,234568E+07"},                {0.0001f, "0.0001", "0,0001"},
      {0.00001f, "1E-05", "1E-05"}, {0.1f, "0.1", "0,1"},           {3.4028235e38f, "3.402823E+38", "3,402823E+38"},
  };
  for (const Case& c : cases) {
    // The message names the row by its "." text in both checks, so the "," failures are found
    // under the same label.
    EXPECT_EQ(SingleText(c.value, "."), c.dot) << c.dot;
    EXPECT_EQ(SingleText(c.value, ","), c.comma) << c.dot;
  }
  // Never text that reads as a number.
  EXPECT_EQ(SingleText(std::numeric_limits<float>::quiet_NaN(), "."), "NaN");
  // The sign of an infinity is kept in the word, and no box is expected of this routine here.
  EXPECT_EQ(SingleText(-std::numeric_limits<float>::infinity(), "."), "-Infinity");
}

}  // namespace

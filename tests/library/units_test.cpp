/*
 * Checks conversion between a unit named by a code and its base unit, where the flag -1 goes to
 * the base and 0 comes from it. The codes live in one table, and each has a plain factor, a
 * formula or no value. ConvertUnit gives 0 on failure and reports it in one of two ways: the units
 * scheme shows a box and counts it, while the decibel logarithms and antilogarithms go through the
 * math error scheme with its own count. TryConvertUnit turns either kind of failure into an empty
 * result.
 */
#include "library/units.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/constants.h"
#include "library/math_error.h"
#include "library/shared_state.h"
#include "library/units_error.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

constexpr const char* kUnknown = "System Error 101 (Unit misspelled or out of range)";
// These three have the form ErrorText builds: prefix, failure number, two blanks and description.
constexpr const char* kSv9Overflow = "Error SV9-6  Overflow";
constexpr const char* kSv9DivZero = "Error SV9-11  Division by zero";
constexpr const char* kSv9Invalid = "Error SV9-5  Invalid procedure call or argument";

class UnitsTest : public LibraryTest {
 protected:
  // Keeps the order in which the boxes were shown, so one comparison checks texts, count and order
  // together.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const MsgBoxRequest& box : ui.boxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(UnitsTest, TableHoldsEveryCodeOnce) {
  const auto codes = UnitCodes();
  // Adding or removing a code means changing this count too.
  EXPECT_EQ(codes.size(), 189u);
  std::set<std::string_view> seen;
  for (const UnitCode& row : codes) {
    // The insertion reports false for a code that is already in the set.
    EXPECT_TRUE(seen.insert(row.code).second) << "twice: \"" << row.code << "\"";
    if (row.kind == UnitKind::Factor) {
      // A factor multiplies one way and divides the other, so zero or infinity would break one of
      // the directions.
      EXPECT_TRUE(std::isfinite(row.factor) && row.factor > 0) << row.code;
    }
    // Holds both ways: a formula row must name its formula, and no other row may name one.
    EXPECT_EQ(row.kind == UnitKind::Formula, row.formula != UnitFormula::None) << row.code;
  }
  // Codes match character by character. mS and ms are two codes, and the unbalanced parenthesis
  // belongs to its code; tidying the spelling would break the lookup.
  for (const char* code : {"mS", "ms", "nodim", "", "cir mil", "bev ??", "(Btu-ft)/hr-sq ft-degF)",
                           "(cal-cm)/(sec-sq cm-degC)", "degC/W", "rad/s", "Angstrom", "p", "d"})
    EXPECT_TRUE(IsUnitCode(code)) << code;
  // Neither a different case nor a stray blank is forgiven, and a prefix works only where the
  // table lists the combination.
  for (const char* code : {"MS", "ghz", " GHz", "GHz ", "kohm", "dm", "cOhm", "kS", "TA", "kg ", "N"})
    EXPECT_FALSE(IsUnitCode(code)) << code;
}

// What PrefixedUnit and StdPrefixedUnit give for resistors, capacitors and
// inductors is read back through ConvertUnit, so every one must be a code.
TEST_F(UnitsTest, EveryEngineeringPrefixOfOhmFaradHenryIsACode) {
  // The empty prefix stands for the bare unit, which makes 17 prefixes for each of three units, or
  // 51 codes.
  for (const std::string prefix : {"y", "z", "a", "f", "p", "n", "u", "m", "", "k", "M", "G", "T", "P",
                                   "E", "Z", "Y"})
    for (const std::string base : {"Ohm", "F", "H"}) EXPECT_TRUE(IsUnitCode(prefix + base)) << prefix + base;
}

struct WorkedConversion {
  double value;
  const char* unit;
  int toBase;
  double expected;
};

TEST_F(UnitsTest, WorkedConversions) {
  // The decibel rows tell the scales apart: 20 dB is a ratio of 10, so dB divides by 20, while 10
  // dBW is 10 W, so dBW divides by 10. 0 dBmV is 1 mV across 75 ohms, or 1e-6 / 75 W, and 60 dBmV
  // is a million times that power.
  const WorkedConversion cases[] = {
      {1, "GHz", -1, 1e9},
      {1e9, "GHz", 0, 1},
      {2500, "kOhm", 0, 2.5},
      {470, "pF", -1, 4.7e-10},
      {3.3, "mS", -1, 3.3e-3},
      {3.3, "ms", -1, 3.3e-3},
      {1, "mil", -1, 2.54e-5},
      {12, "mil", -1, 3.048e-4},
      {3.048e-4, "mil", 0, 12},
      {1, "in", -1, 0.0254},
      {1, "ft", -1, 0.3048},
      {1, "yard", -1, 0.9144},
      {1, "mi", -1, 1609.344},
      {1, "miUS", -1, 1609.34721869},
      {1, "nmi", -1, 1852},
      {1, "Angstrom", -1, 1e-10},
      {32, "degF", -1, 273.15},
      {212, "degF", -1, 373.15},
      {373.15, "degF", 0, 212},
      {0, "degC", -1, 273.15},
      {-273.15, "degC", -1, 0},
      {491.67, "degR", -1, 273.15},
      {90, "deg", -1, kPi / 2},
      {400, "grad", -1, kTwoPi},
      {1000, "cir mil", -1, kTwoPi},
      {kTwoPi, "rad/s", -1, 1},
      {1, "rad/s", 0, kTwoPi},
      {0, "dBm", -1, 0.001},
      {0.001, "dBm", 0, 0},
      {30, "dBm", -1, 1},
      {10, "dBW", -1, 10},
      {0, "dBmV", -1, 1e-6 / 75},
      {60, "dBmV", -1, 1.0 / 75},
      {1.0 / 75, "dBmV", 0, 60},
      {20, "dB", -1, 10},
      {10, "dB", 0, 20},
      {2, "B", -1, 10},
      {10, "B", 0, 2},
      {1, "Np", -1, 2.718281828459045},
      {4, "Ap", -1, 2},
      {2, "Ap", 0, 4},
      {1, "p", -1, 0.45359237112},
      {16, "oz", -1, 0.45359237112},
      {1, "grain", -1, 6.479891e-05},
      {1, "mo", -1, 2629743.831225},
      {12, "mo", -1, 31556925.9747},
      {2, "wk", -1, 1209600},
      {1, "hp", -1, 745.699871582},
      {1, "ug", -1, 1e-9},
      {1, "Btu", -1, 1055.05585262},
      {1, "cal", -1, 4.1868},
      {1, "eV", -1, 1.602176634e-19},
      {1, "bev ??", -1, 1.602176634e-10},
      {1, "(Btu-ft)/hr-sq ft-degF)", -1, 1.730734666371391},
      {1, "(cal-cm)/(sec-sq cm-degC)", -1, 418.68},
      {2, "amu", -1, 3.3210781332e-27},
  };
  for (const WorkedConversion& c : cases) {
    EXPECT_DOUBLE_EQ(ConvertUnit(c.value, c.unit, static_cast<std::int16_t>(c.toBase)), c.expected)
        << c.value << " \"" << c.unit << "\" toBase " << c.toBase;
  }
  // Rounding values that a 4-ulp comparison would hide or be too strict for.
  EXPECT_EQ(ConvertUnit(1, "W", 0), 1);
  // One watt is 30 dBm, but the result is pinned to the double just below 30. Reordering the
  // calculation can change this last digit and fail here.
  EXPECT_EQ(ConvertUnit(1, "dBm", 0), 29.999999999999996);
  // Subtracting 273.15 from 300 carries the rounding of the larger numbers into the smaller
  // result.
  EXPECT_NEAR(ConvertUnit(300, "degC", 0), 26.85, 1e-12);
  // The expected value is 0, where a comparison in units of the last place would allow practically
  // nothing.
  EXPECT_NEAR(ConvertUnit(1e-6 / 75, "dBmV", 0), 0, 1e-12);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_FALSE(MathErrorFlag);
}

// Angles follow the program's 15-digit pi, about 3.1e-15 below the double
// nearest to pi: 180 degrees is that constant, not the closer double.
TEST_F(UnitsTest, DegreesUseTheProgramsPi) {
  const double halfTurn = ConvertUnit(180, "deg", -1);
  // Doubles near pi lie about 4.4e-16 apart, so the two values of pi differ by about seven steps,
  // more than the four this comparison allows.
  EXPECT_DOUBLE_EQ(halfTurn, kPi);
  EXPECT_GT(std::fabs(halfTurn - 3.141592653589793), 2e-15);
  EXPECT_DOUBLE_EQ(ConvertUnit(kPi, "deg", 0), 180);
}

// Every code with a conversion gives the value back, both ways round.
TEST_F(UnitsTest, EveryCodeRoundTrips) {
  // The count runs on across calls, so only its change says anything about this test.
  const auto before = MathFailureCount();
  for (const UnitCode& row : UnitCodes()) {
    // These codes give 0 in both directions, so there is nothing to get back.
    if (row.kind == UnitKind::NoValue) continue;
    std::vector<double> values = {0.37, 1, 123.4};
    // Relies on the order of the enum: the formulas from DBm on are the logarithmic ones, and a
    // new formula must be placed on the proper side.
    const bool logarithmic = row.kind == UnitKind::Formula && row.formula >= UnitFormula::DBm;
    // Logarithmic units cannot take these: a negative number has no logarithm, 6.02e23 dB is far
    // beyond the doubles, and the antilogarithm of 4.7e-9 lies so close to 1 that its digits are
    // lost.
    if (!logarithmic) values.insert(values.end(), {-2.5, 4.7e-9, 6.02e23});
    // A temperature offset keeps the rounding of the offset itself (about 300).
    const bool offset = row.formula == UnitFormula::DegC || row.formula == UnitFormula::DegF;
    for (double v : values) {
      // For 0.37 degC this allows 3e-10, where the plain relative tolerance would be 3.7e-13.
      const double tolerance = 1e-12 * (offset ? std::max(std::fabs(v), 300.0) : std::fabs(v));
      const double viaBase = ConvertUnit(ConvertUnit(v, row.code, -1), row.code, 0);
      const double viaUnit = ConvertUnit(ConvertUnit(v, row.code, 0), row.code, -1);
      EXPECT_NEAR(viaBase, v, tolerance) << "\"" << row.code << "\" to base and back, " << v;
      EXPECT_NEAR(viaUnit, v, tolerance) << "\"" << row.code << "\" from base and back, " << v;
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(MathFailureCount(), before);
}

TEST_F(UnitsTest, OtherDirectionFlagsGiveZero) {
  // A known code with a flag other than -1 or 0 gives a silent 0, so passing 1 in the sense of
  // true converts nothing.
  for (const char* unit : {"GHz", "degC", "dBm", "mil", "Np"})
    for (std::int16_t toBase : {1, 5, -2}) EXPECT_EQ(ConvertUnit(20, unit, toBase), 0) << unit << " " << toBase;
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(UnitsTest, NoDimensionAndEmptyCodeGiveZeroSilently) {
  // Both are codes in the table, so they do not bring up the box for an unknown unit.
  for (const char* unit : {"nodim", ""})
    for (std::int16_t toBase : {-1, 0, 1}) EXPECT_EQ(ConvertUnit(5, unit, toBase), 0) << unit << " " << toBase;
  EXPECT_TRUE(ui.boxes().empty());
}

struct Failing {
  double value;
  const char* unit;
  int toBase;
  std::vector<std::string> boxes;
};

// A failed conversion shows its boxes in order, returns 0 (never an infinite
// or undefined number) and advances the units failure count once per box.
TEST_F(UnitsTest, FailuresShowTheirBoxesAndGiveZero) {
  // An unknown code does not end the conversion at once. From the base it goes on to a division
  // that fails too, which adds the second box: 5 gives division by zero and 0 gives overflow, just
  // as 5 / 0 and 0 / 0 do in checked division. Towards the base the unknown unit is the only box.
  // The code is looked up before the flag matters, so Mhz with flag 1 is reported as well.
  const Failing cases[] = {
      {2, "ghz", -1, {kUnknown}},
      {2, "KOHM", -1, {kUnknown}},
      {2, " GHz", -1, {kUnknown}},
      {2, "GHz ", -1, {kUnknown}},
      {2, "MS", -1, {kUnknown}},
      {2, "Mhz", 1, {kUnknown}},
      {5, "ghz", 0, {kUnknown, kSv9DivZero}},
      {-5, "kohm", 0, {kUnknown, kSv9DivZero}},
      {0, "ghz", 0, {kUnknown, kSv9Overflow}},
      {1e300, "YHz", -1, {kSv9Overflow}},
      {1e300, "yOhm", 0, {kSv9Overflow}},
      {1e308, "mi", -1, {kSv9Overflow}},
      {1e308, "degF", 0, {kSv9Overflow}},
      {1000, "Np", -1, {kSv9Overflow}},
      {0, "Np", 0, {kSv9Invalid}},
      {-1, "Np", 0, {kSv9Invalid}},
      {-4, "Ap", -1, {kSv9Invalid}},
      {1e200, "Ap", 0, {kSv9Overflow}},
      {-1, "dBmV", 0, {kSv9Invalid}},
      {4000, "dBmV", -1, {kSv9Overflow}},
  };
  for (const Failing& c : cases) {
    // Without this the boxes of earlier rows would be counted again for the present one.
    ui.Clear();
    const auto before = UnitsFailureCount();
    const double result = ConvertUnit(c.value, c.unit, static_cast<std::int16_t>(c.toBase));
    EXPECT_EQ(result, 0) << c.value << " \"" << c.unit << "\"";
    EXPECT_EQ(BoxTexts(), c.boxes) << c.value << " \"" << c.unit << "\"";
    EXPECT_EQ(UnitsFailureCount() - before, c.boxes.size()) << c.value << " \"" << c.unit << "\"";
  }
  // The list was cleared at each row, so these are the boxes of the last row only.
  for (const MsgBoxRequest& box : ui.boxes()) {
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.title, "Rafton");
  }
}

// The decibel steps report through the math error scheme, not SV9: the
// logarithm of 0 W or of a negative ratio and an antilogarithm out of range
// give 0.
TEST_F(UnitsTest, DecibelLogFailuresGiveZeroThroughTheMathScheme) {
  const auto units = UnitsFailureCount();
  auto math = MathFailureCount();
  EXPECT_EQ(ConvertUnit(0, "dBm", 0), 0);
  EXPECT_EQ(ConvertUnit(-1, "dB", 0), 0);
  EXPECT_EQ(ConvertUnit(0, "dBmV", 0), 0);
  // Each of the three failures counts once, although none of them shows a box.
  EXPECT_EQ(MathFailureCount() - math, 3u);
  EXPECT_TRUE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());  // a failed logarithm shows a box only in developer mode

  math = MathFailureCount();
  // 10000 dB means 10^500 and 8000 dBW means 10^800, both far above the largest double. Unlike the
  // failed logarithms, these show their box outside developer mode too.
  EXPECT_EQ(ConvertUnit(10000, "dB", -1), 0);
  EXPECT_EQ(ConvertUnit(8000, "dBW", -1), 0);
  EXPECT_EQ(MathFailureCount() - math, 2u);
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[0].text, "Sys Error M01-6  Overflow");
  EXPECT_EQ(ui.boxes()[0].title, kMathErrorTitle);
  // Compared with the count from the start of the test, so neither the logarithms nor the
  // antilogarithms may touch it.
  EXPECT_EQ(UnitsFailureCount(), units);
}

// A caller learns of its own conversion's failure from the result alone:
// no value after any box or quiet logarithm failure, the value otherwise.
TEST_F(UnitsTest, TryConvertUnitGivesNoValueExactlyWhenTheConversionFailed) {
  struct Case {
    double value;
    const char* unit;
    std::int16_t toBase;
    std::optional<double> expected;
  };
  // nodim and the flag 1 give a real 0, while a failed conversion gives an empty result.
  // ConvertUnit returns 0 in both cases, so its result alone cannot tell them apart.
  const Case cases[] = {
      {2, "GHz", -1, 2e9},          {30, "dBm", -1, 1.0},     {0, "nodim", -1, 0.0},
      {0, "degC", 0, -273.15},      {2, "ghz", -1, {}},       {5, "ghz", 0, {}},
      {1e300, "YHz", -1, {}},       {0, "dBm", 0, {}},        {-1, "dB", 0, {}},
      {10000, "dB", -1, {}},        {2, "GHz", 1, 0.0},
  };
  for (const Case& c : cases) {
    const std::optional<double> got = TryConvertUnit(c.value, c.unit, c.toBase);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.value << " \"" << c.unit << "\" " << c.toBase;
    if (got) {
      // An expected 0 makes the tolerance 0, so those rows must match exactly.
      EXPECT_NEAR(*got, *c.expected, 1e-12 * std::fabs(*c.expected)) << c.unit;
    }
  }
}

TEST_F(UnitsTest, DbmvIsReferredTo75OhmsAndLeavesTheSharedStateAlone) {
  // If the conversion read this setting, 0 dBmV would come out as 1e-6 / 50, or 2e-8 W, instead of
  // about 1.33e-8 W.
  DbmvRefImpedance = 50;
  EXPECT_DOUBLE_EQ(ConvertUnit(0, "dBmV", -1), 1e-6 / 75);
  EXPECT_DOUBLE_EQ(ConvertUnit(1.0 / 75, "dBmV", 0), 60);
  EXPECT_EQ(DbmvRefImpedance, 50);
}

}  // namespace

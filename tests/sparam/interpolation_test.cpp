#include "sparam/interpolation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>

#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

class BracketTest : public LibraryTest {};
class InterpolateLinearTest : public LibraryTest {};

// A table whose element 0 is a not-a-number: a search that read it would
// compare false everywhere and go astray.
CheckedArray<double> Table(std::initializer_list<double> elements) {
  CheckedArray<double> t;
  t.push_back(std::numeric_limits<double>::quiet_NaN());
  for (double e : elements) t.push_back(e);
  return t;
}

TEST_F(BracketTest, FindsTheIntervalFromColdAndWarmStarts) {
  const CheckedArray<double> up = Table({10, 20, 30, 40, 50});
  const CheckedArray<double> down = Table({50, 40, 30, 20, 10});
  const CheckedArray<double> one = Table({10});
  CheckedArray<double> hundred = Table({});
  for (int k = 1; k <= 100; ++k) hundred.push_back(k);

  struct Case {
    const char* name;
    const CheckedArray<double>* table;
    long guess;
    double x;
    long expected;
  };
  const Case cases[] = {
      {"inside", &up, 0, 25, 2},
      {"below", &up, 0, 5, 0},
      {"at the first", &up, 0, 10, 0},
      {"above", &up, 0, 60, 5},
      {"at the last, cold", &up, 0, 50, 4},
      {"at the last, hunting up onto it", &up, 4, 50, 5},
      {"at an element, hunt stops on it", &up, 3, 30, 3},
      {"at an element, cold", &up, 0, 30, 2},
      {"negative guess is cold", &up, -3, 25, 2},
      {"guess above N is cold", &up, 9, 25, 2},
      {"hunting down", &up, 5, 15, 1},
      {"hunting down past the first", &up, 5, 5, 0},
      {"descending", &down, 0, 25, 3},
      {"descending, warm", &down, 1, 25, 3},
      {"descending, above the first", &down, 2, 60, 0},
      {"descending, below the last", &down, 2, 5, 5},
      {"one element counts as descending: at it", &one, 0, 10, 1},
      {"one element: below it", &one, 1, 5, 1},
      {"one element: above it", &one, 1, 15, 0},
      {"long hunt up", &hundred, 3, 77.5, 77},
      {"long hunt down", &hundred, 90, 2.5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long jlo = c.guess;
    EXPECT_EQ(BracketValueX(*c.table, c.table->last(), c.x, jlo), 0);
    EXPECT_EQ(jlo, c.expected);
  }
}

TEST_F(BracketTest, EmptyRangeNeedsNoTable) {
  const CheckedArray<double> nothing;
  long jlo = 7;
  EXPECT_EQ(BracketValueX(nothing, 0, 123.0, jlo), 0);
  EXPECT_EQ(jlo, 0);
}

// The box follows the developer mode the caller passes, whatever the shared
// setting says.
TEST_F(BracketTest, IndexOutsideTheTableIsReportedAndKeepsTheGuess) {
  const CheckedArray<double> up = Table({10, 20, 30});
  long jlo = 2;
  DevMode = true;
  EXPECT_EQ(BracketValueX(up, 5, 25.0, jlo, false), kSubscriptOutOfRange);
  EXPECT_EQ(jlo, 2);
  EXPECT_TRUE(ui.boxes().empty()) << "only developers see the box";

  DevMode = false;
  EXPECT_EQ(BracketValueX(up, 5, 25.0, jlo, true), kSubscriptOutOfRange);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error SP09 - 9  Subscript out of range");
  EXPECT_EQ(ui.boxes()[0].title, kAppTitle);
}

TEST_F(InterpolateLinearTest, LineWithAndWithoutHoldingTheEnds) {
  struct Case {
    double x1;
    float y1;
    double x2;
    float y2;
    double x;
    bool extrapolate;
    float expected;
  };
  const Case cases[] = {
      {100, 1, 200, 2, 150, true, 1.5f},  {100, 1, 200, 2, 250, true, 2.5f},
      {100, 1, 200, 2, 50, true, 0.5f},   {100, 1, 200, 2, 250, false, 2.0f},
      {100, 1, 200, 2, 50, false, 1.0f},  {100, 1, 200, 2, 100, false, 1.0f},
      {200, 2, 100, 1, 250, false, 2.0f}, {200, 2, 100, 1, 50, false, 1.0f},
      {200, 2, 100, 1, 100, false, 1.0f}, {200, 2, 100, 1, 175, false, 1.75f},
      // Equal abscissae without extrapolation never divide.
      {100, 1, 100, 2, 100, false, 2.0f}, {100, 1, 100, 2, 150, false, 1.0f},
      // Frequencies 10 Hz apart stay apart in double precision.
      {1000, 0, 1000.00001, 1, 1000.000005, true, 0.5f},
  };
  for (const Case& c : cases) {
    int failure = -1;
    EXPECT_FLOAT_EQ(InterpolateLinear(c.x1, c.y1, c.x2, c.y2, c.x, c.extrapolate, &failure), c.expected)
        << c.x1 << " " << c.x2 << " at " << c.x << (c.extrapolate ? " extrapolating" : " holding");
    EXPECT_EQ(failure, 0);
  }
  EXPECT_EQ(InterpolateLinear(100, 0.1f, 200, 0.3f, 100, true), 0.1f) << "an end value stays single";
}

// As for the search, the box follows the caller's developer mode.
TEST_F(InterpolateLinearTest, FailureGivesZeroAndItsNumber) {
  struct Case {
    double x1, x2, x;
    float y2;
    int failure;
    const char* description;
  };
  const Case cases[] = {
      {100, 100, 150, 2.0f, kDivisionByZero, "Division by zero"},
      {100, 100, 100, 2.0f, kOverflow, "Overflow"},  // 0 / 0
      {0, 1, 10, 3e38f, kOverflow, "Overflow"},      // beyond single precision
      {std::numeric_limits<double>::quiet_NaN(), 1, 10, 2.0f, kTypeMismatch, "Type mismatch"},
      {0, std::numeric_limits<double>::infinity(), 10, 2.0f, kOverflow, "Overflow"},
      {-1e308, 1e308, 0, 2.0f, kOverflow, "Overflow"},    // the run leaves the double range
      {0, 1e-300, 1e300, 2.0f, kOverflow, "Overflow"},    // the rise over the run does
      {0, 1, 1e308, 3e38f, kOverflow, "Overflow"},        // the rise does
  };
  for (const Case& c : cases) {
    ui.Clear();
    DevMode = true;
    int failure = 0;
    EXPECT_EQ(InterpolateLinear(c.x1, 1.0f, c.x2, c.y2, c.x, true, &failure, false), 0.0f);
    EXPECT_EQ(failure, c.failure);
    EXPECT_TRUE(ui.boxes().empty());

    DevMode = false;
    EXPECT_EQ(InterpolateLinear(c.x1, 1.0f, c.x2, c.y2, c.x, true, nullptr, true), 0.0f);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, c.description);
    EXPECT_EQ(ui.boxes()[0].title, "Error:  SP10 " + std::to_string(c.failure));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  }
}

// A value the line gives is its checked sums' own, to the last bit, at
// magnitudes and signs across both ranges, on the line and beyond its ends:
// where nothing can fail the sums are taken without their checks.
TEST_F(InterpolateLinearTest, ValuesAreTheCheckedSumsToTheLastBit) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 38);
  const auto any = [&](int e) { return unit(random) * std::pow(10.0, e); };
  for (int i = 0; i < 200000; ++i) {
    const double x1 = any(exponent(random) / 4 + 9), x2 = x1 + any(exponent(random) / 4 + 8);
    const double x = x1 + (x2 - x1) * unit(random) * 2.0;
    const float y1 = static_cast<float>(any(exponent(random))), y2 = static_cast<float>(any(exponent(random)));
    float expected = 0.0f;
    try {
      expected = chk::ToSingle(chk::Add(y1, chk::Div(chk::Mul(chk::Sub(x, x1), chk::Sub(y2, y1)), chk::Sub(x2, x1))));
    } catch (const RuntimeFailure&) {
      continue;
    }
    int failure = -1;
    const float value = InterpolateLinear(x1, y1, x2, y2, x, true, &failure);
    ASSERT_EQ(failure, 0);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected))
        << x1 << " " << y1 << " " << x2 << " " << y2 << " at " << x;
  }
  // Signed zeros and the float range's ends.
  const float edges[] = {0.0f, -0.0f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min(), 1.0f};
  for (float y1 : edges)
    for (float y2 : edges) {
      const float expected = chk::ToSingle(chk::Add(y1, chk::Div(chk::Mul(chk::Sub(150.0, 100.0), chk::Sub(y2, y1)), 100.0)));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(InterpolateLinear(100.0, y1, 200.0, y2, 150.0, true)),
                std::bit_cast<std::uint32_t>(expected))
          << y1 << " to " << y2;
    }
}

}  // namespace

namespace {

// The plain walk over an ascending table answers as the search does, guess
// for guess, on tables with repeated elements and ties (values equal to an
// element, which the hunt and the halving bracket differently), with every
// kind of guess; and it refuses the tables the search counts as descending
// or that it cannot read whole.
TEST_F(BracketTest, AscendingWalkAnswersAsTheSearch) {
  std::mt19937_64 random(20261218);
  long walked = 0;
  for (int t = 0; t < 400; ++t) {
    const long n = 1 + static_cast<long>(random() % (t < 200 ? 9 : 200));
    CheckedArray<double> table;
    table.push_back(std::numeric_limits<double>::quiet_NaN());
    double v = static_cast<double>(random() % 50);
    for (long k = 1; k <= n; ++k) {
      // Mostly rising, with repeats; a few tables also fall somewhere.
      const long r = static_cast<long>(random() % 10);
      v += r == 0 ? 0.0 : (t % 7 == 0 && r == 1 ? -3.0 : static_cast<double>(r));
      table.push_back(v);
    }
    const AscendingBrackets walk(table, n);
    ASSERT_EQ(walk.usable(), n >= 1 && table[n] > table[1]);
    if (!walk.usable()) continue;
    long guess = 0;
    for (int q = 0; q < 300; ++q) {
      // Values on the elements, between them and beyond both ends.
      const long at = static_cast<long>(random() % static_cast<unsigned long>(n + 2));
      const double x = at == 0 ? table[1] - 1.0 : at > n ? table[n] + 1.0 : table[at] + (q % 3 == 0 ? 0.5 : 0.0);
      const long start = q % 11 == 0 ? static_cast<long>(random() % static_cast<unsigned long>(n + 4)) - 2 : guess;
      long expected = start;
      ASSERT_EQ(BracketValueX(table, n, x, expected), 0);
      ASSERT_EQ(walk.Next(x, start), expected) << "n " << n << " x " << x << " from " << start;
      guess = expected;
      ++walked;
    }
  }
  EXPECT_GT(walked, 50000);
  // Ends that are equal or falling, no element to search, and a count beyond
  // the table: the search's to answer.
  EXPECT_FALSE(AscendingBrackets(Table({5, 3, 5}), 3).usable());
  EXPECT_FALSE(AscendingBrackets(Table({5, 4, 3}), 3).usable());
  EXPECT_FALSE(AscendingBrackets(Table({5}), 1).usable());
  EXPECT_FALSE(AscendingBrackets(Table({1, 2}), 0).usable());
  EXPECT_FALSE(AscendingBrackets(Table({1, 2}), 2 + 1).usable());
  EXPECT_TRUE(AscendingBrackets(Table({1, 2}), 2).usable());
}

// The line at one abscissa gives InterpolateLinear's value to the last bit
// wherever it takes it, and leaves to InterpolateLinear every case that
// fails there.
TEST_F(InterpolateLinearTest, LineAtOneAbscissaIsTheLineToTheLastBit) {
  std::mt19937_64 random(1812);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 38);
  const auto any = [&](int e) { return unit(random) * std::pow(10.0, e); };
  int taken = 0;
  for (int i = 0; i < 100000; ++i) {
    const double x1 = any(exponent(random) / 4 + 9), x2 = x1 + any(exponent(random) / 4 + 8);
    const double x = x1 + (x2 - x1) * unit(random) * 2.0;
    const LineAtX line(x1, x2, x);
    for (int v = 0; v < 3; ++v) {
      const float y1 = static_cast<float>(any(exponent(random))), y2 = static_cast<float>(any(exponent(random)));
      int failure = -1;
      const float expected = InterpolateLinear(x1, y1, x2, y2, x, true, &failure);
      float value = 0.0f;
      if (line.At(y1, y2, value)) {
        ++taken;
        ASSERT_EQ(failure, 0);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected));
      }
    }
  }
  EXPECT_GT(taken, 250000);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const float finf = std::numeric_limits<float>::infinity(), fnan = std::numeric_limits<float>::quiet_NaN();
  struct Refused {
    double x1, x2, x;
    float y1, y2;
  };
  const Refused refused[] = {
      {100, 100, 150, 1.0f, 2.0f},  {0, 1, 10, 1.0f, 3e38f},     {nan, 1, 10, 1.0f, 2.0f},
      {0, inf, 10, 1.0f, 2.0f},     {-1e308, 1e308, 0, 1.0f, 2.0f}, {0, 1e-300, 1e300, 1.0f, 2.0f},
      {0, 1, 1e308, 1.0f, 3e38f},   {0, 1, 0.5, finf, 2.0f},     {0, 1, 0.5, 1.0f, fnan},
      {0, 1, 0.0, 1.0f, finf},
  };
  for (const Refused& r : refused) {
    float value = 0.0f;
    EXPECT_FALSE(LineAtX(r.x1, r.x2, r.x).At(r.y1, r.y2, value)) << r.x1 << " " << r.x2 << " " << r.x;
  }
}

}  // namespace

/*
 * Checks the conversion of doubles to text with at most 15 significant digits, and back.
 * PlainNumberText and GeneralText lay the digits out in two styles, and ReadGeneralText parses the
 * second one strictly. ToDigits15 and BeyondDoubleRange are also tested directly. The tests
 * combine fixed tables, a round trip through writer and reader with both separators, and a
 * comparison with printf over random values.
 */
#include "library/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace rafton;

namespace {

TEST(NumberTextTest, PlainNumberTextOfMessages) {
  // The sign column comes first, a space or a minus, and the zero before the point is dropped.
  // Size decides when an exponent appears: 123456789012345 has 15 digits and stays plain while
  // 1e15 would need 16, and .0001 stays plain while 2.54e-5 does not.
  const std::pair<double, const char*> cases[] = {
      {15, " 15"},       {0.001, " .001"},   {-273, "-273"},          {1e300, " 1E+300"},
      {0, " 0"},         {0.5, " .5"},       {-0.25, "-.25"},         {20, " 20"},
      {1.5e-7, " 1.5E-07"}, {1e15, " 1E+15"}, {123456789012345, " 123456789012345"},
      {1.0 / 3, " .333333333333333"},        {2.54e-5, " 2.54E-05"},  {0.0001, " .0001"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(PlainNumberText(x), text) << x;
}

TEST(NumberTextTest, GeneralTextFollowsTheLocaleSeparator) {
  EXPECT_EQ(GeneralText(-1.25, "."), "-1.25");
  EXPECT_EQ(GeneralText(-1.25, ","), "-1,25");
  EXPECT_EQ(GeneralText(0.001, ","), "0,001");
  EXPECT_EQ(GeneralText(1.5e-7, ","), "1,5E-07");
  EXPECT_EQ(GeneralText(2.9999999999999996, "."), "3");
  EXPECT_EQ(GeneralText(1.5e20, "."), "1.5E+20");
  EXPECT_EQ(GeneralText(100, "."), "100");
}

TEST(NumberTextTest, NonFiniteNeverLooksLikeANumber) {
  const double inf = std::numeric_limits<double>::infinity();
  double v = 0;
  for (const std::string& text : {GeneralText(inf, "."), GeneralText(-inf, "."),
                                  GeneralText(std::numeric_limits<double>::quiet_NaN(), ".")})
    EXPECT_FALSE(ReadGeneralText(text, ".", v)) << text;
}

// Every text of a finite number reads back, also at the ends of the double
// range, where rounding to 15 digits could step past the largest double.
TEST(NumberTextTest, EveryGeneralTextReadsBack) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // kMax is 1.7976931348623157E+308. Rounding it to nearest at 15 digits would give
  // 1.79769313486232E+308, which is above it and could not be read back, so the text expected
  // below ends in 231, cut toward zero.
  const double values[] = {kMax,
                           -kMax,
                           std::nextafter(kMax, 0.0),
                           1.797693134862315e308,
                           1.79769313486231e308,
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           1e-308,
                           9.999999999999999e307,
                           0.1,
                           123456789012345.6};
  for (const char* sep : {".", ","}) {
    for (double x : values) {
      const std::string text = GeneralText(x, sep);
      double back = 0;
      ASSERT_TRUE(ReadGeneralText(text, sep, back)) << x << " wrote \"" << text << "\"";
      // Fifteen digits lose less than 1e-14 of the value. For the smallest subnormal that product
      // underflows to zero, so the 1e-320 supplies the tolerance.
      EXPECT_NEAR(back, x, std::abs(x) * 1e-14 + 1e-320) << text;
    }
  }
  EXPECT_EQ(GeneralText(kMax, "."), "1.79769313486231E+308");
  EXPECT_EQ(PlainNumberText(-kMax), "-1.79769313486231E+308");
}

TEST(NumberTextTest, ReadGeneralTextIsStrict) {
  double v = 0;
  const std::pair<const char*, double> good[] = {
      {"12", 12}, {"-1.5", -1.5}, {"+2", 2}, {".5", 0.5}, {"5.", 5}, {"1E3", 1000}, {"2.5e-3", 0.0025},
  };
  for (const auto& [text, value] : good) {
    ASSERT_TRUE(ReadGeneralText(text, ".", v)) << text;
    EXPECT_DOUBLE_EQ(v, value) << text;
  }
  for (const char* bad : {"", " 1", "1 ", "nan", "inf", "0x10", "1,000", "1.2.3", "1e", "e5", ".", "-", "1e400"})
    EXPECT_FALSE(ReadGeneralText(bad, ".", v)) << '"' << bad << '"';
  EXPECT_FALSE(ReadGeneralText("1.5", ",", v));
  ASSERT_TRUE(ReadGeneralText("1,5", ",", v));
  EXPECT_DOUBLE_EQ(v, 1.5);
}

// Past the double range a text is refused when it is too large and reads as
// zero, with its sign, when it is too small, wherever its digits put the
// point and however long its exponent is.
TEST(NumberTextTest, BeyondTheDoubleRange) {
  double v = 1;
  for (const char* tiny : {"1e-400", "-1e-400", "123e-330", "0,0001e-99999999999999", "1e-99999999999999999999"}) {
    ASSERT_TRUE(ReadGeneralText(tiny, ",", v)) << tiny;
    EXPECT_EQ(v, 0.0) << tiny;
    // -0.0 equals 0.0 in the comparison above, so the sign needs its own check.
    EXPECT_EQ(std::signbit(v), tiny[0] == '-') << tiny;
  }
  // 1000e306 and 0,01e311 both come to 1e309, so neither the written exponent nor the digits alone
  // can decide.
  for (const char* huge : {"1e400", "-1e400", "1000e306", "0,01e311", "1e99999999999999999999"})
    EXPECT_FALSE(ReadGeneralText(huge, ",", v)) << huge;
  // The exponent as written is past 308, yet the value is 1e308 and fits.
  ASSERT_TRUE(ReadGeneralText("0,00001e313", ",", v));
  EXPECT_DOUBLE_EQ(v, 1e308);
  // The point goes after the first digit: 1.7976931348623159e308 is above the largest double,
  // while the same digits ending in 57 are not.
  EXPECT_TRUE(BeyondDoubleRange("17976931348623159", 308));
  EXPECT_FALSE(BeyondDoubleRange("17976931348623157", 308));
}

TEST(NumberTextTest, Digits15RoundsToFifteenSignificantDigits) {
  const Digits15 d = ToDigits15(-0.000999999999999999);
  EXPECT_TRUE(d.negative);
  EXPECT_EQ(d.digits, "999999999999999");
  EXPECT_EQ(d.exponent, -4);
  EXPECT_EQ(ToDigits15(1234.5).digits, "12345");
  // 0.1 + 0.2 is 0.30000000000000004, whose excess lies past the fifteenth digit.
  EXPECT_EQ(ToDigits15(0.1 + 0.2).digits, "3");
}

// The digits against printf's "%.14e" over the whole range, ties, the
// subnormals and the largest double included.
TEST(NumberTextTest, Digits15AgreeWithPrintfEverywhere) {
  std::vector<double> values = {0.5,    1.5,   2.5e-300, 0.125, 1e15,    999999999999999.5, 4.9406564584124654e-324,
                                2.2250738585072014e-308, 1.7976931348623157e308, 0.1,     123456789012345678.0,
                                9.9999999999999995e-5,   -7.0000000000000005,   1e-5,    1.0000000000000002};
  std::mt19937_64 random(55);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-320, 308);
  for (int i = 0; i < 20000; ++i) values.push_back((i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random)));
  for (double x : values) {
    // A mantissa above about 1.8 times 1e308 overflows to infinity, which has no digits to
    // compare.
    if (!std::isfinite(x) || x == 0.0) continue;
    char buf[40];
    // One digit before the point and 14 after it make 15: 1234.5 prints as 1.23450000000000e+03,
    // which gives the digits 12345 and the exponent 3 once the point and the trailing zeros are
    // dropped.
    std::snprintf(buf, sizeof buf, "%.14e", x);
    std::string digits;
    const char* p = buf + (x < 0);
    for (; *p != 'e'; ++p)
      if (*p != '.') digits += *p;
    int e = std::atoi(p + 1);
    if (BeyondDoubleRange(digits, e)) continue;  // cut toward zero, pinned above
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const Digits15 d = ToDigits15(x);
    ASSERT_EQ(d.digits, digits) << buf;
    ASSERT_EQ(d.exponent, e) << buf;
    ASSERT_EQ(d.negative, x < 0) << buf;
  }
}

}  // namespace

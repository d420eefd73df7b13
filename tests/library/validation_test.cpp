/*
 * Checks how the text of an input box is judged and how a refusal is shown. ValidateInput looks at
 * the text alone, CheckRange and CheckRatio compare the number read from it, and all three answer
 * with a FieldCheck whose message is empty on a pass. The decimal separator is handed in with each
 * call that reads text. Showing a refusal is a step of its own, ReportBadInput, whose message
 * boxes and sounds the tests read back through ui.
 */
#include "library/validation.h"

#include <clocale>
#include <limits>
#include <optional>
#include <string>

#include "library/runtime_failure.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class ValidationTest : public LibraryTest {};

// As a minimum, kTiny lets every ordinary positive number through while zero and negatives fail;
// kHuge does the same job at the top.
constexpr double kTiny = 1e-300, kHuge = 1e300;

TEST_F(ValidationTest, ValidateInputMessages) {
  struct Case {
    const char* text;
    bool blankAllowed;
    const char* message;  // empty: passes
  } const cases[] = {
      {"", false, "Input not optional"},
      {"   ", false, "Input not optional"},
      {"", true, ""},
      {"   ", true, ""},  // allowed blank is not tested for being numeric
      {"12a", false, "Input must be numeric value"},
      {"12a", true, "Input must be numeric value"},
      {" 12 ", false, ""},
      {"-1.5E-3", false, ""},
  };
  for (const Case& c : cases) {
    const FieldCheck check = ValidateInput(c.text, c.blankAllowed, ".");
    // The expected message doubles as the expected verdict: an empty one means the check must
    // pass.
    EXPECT_EQ(check.passed, c.message[0] == '\0') << '"' << c.text << '"';
    EXPECT_EQ(check.message, c.message) << '"' << c.text << '"';
  }
  // Deciding never shows anything: the window side does.
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty());
}

// The three entry points must agree on each bad text: ReadBoxNumber returns false, CheckNumeric
// fails and BoxValue throws.
TEST_F(ValidationTest, BoxReaderRefusesAllButPlainDecimalNumbers) {
  double v = 0;
  // A plain strtod would take "nan", "inf" and "0x1A" and would stop quietly after the 12 of
  // "12a". "1e400" is well formed but lies beyond the largest double, about 1.8e308. Spaces around
  // a number pass, as "  7  " shows below, but a tab or newline does not.
  for (const char* bad : {"nan", "NaN", "inf", "-Infinity", "0x1A", "&H10", "1,000", "1.000.5", "1e",
                          "1e400", "-1e400", "1d3", "12a", "$5", "5%", "- 5", "1 000", "\t5", "5\n",
                          "+-1", ".", "e3", "１２"}) {
    EXPECT_FALSE(ReadBoxNumber(bad, ".", v)) << '"' << bad << '"';
    EXPECT_FALSE(CheckNumeric(bad, ".")) << '"' << bad << '"';
    EXPECT_THROW(BoxValue(bad, "."), RuntimeFailure) << '"' << bad << '"';
  }
  const std::pair<const char*, double> good[] = {
      {"12", 12}, {"+2", 2}, {"-0.5", -0.5}, {".5", 0.5}, {"5.", 5}, {"1E3", 1000}, {"2.5e-3", 0.0025},
      {"  7  ", 7}, {"1E+300", 1e300},
  };
  for (const auto& [text, value] : good) {
    // ASSERT ends the test at a refused text, because v need not hold this row's number after a
    // refusal.
    ASSERT_TRUE(ReadBoxNumber(text, ".", v)) << text;
    EXPECT_DOUBLE_EQ(v, value) << text;
    EXPECT_DOUBLE_EQ(BoxValue(text, "."), value) << text;
  }
}

TEST_F(ValidationTest, BoxReaderFollowsTheLocaleSeparatorOnly) {
  double v = 0;
  ASSERT_TRUE(ReadBoxNumber("1,5", ",", v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  // The point is no fallback: with "," in force it is as wrong as a letter.
  EXPECT_FALSE(ReadBoxNumber("1.5", ",", v));
  EXPECT_EQ(ValidateInput("1.5", false, ",").message, "Input must be numeric value");
  EXPECT_TRUE(CheckRange("0,8", 0.5, 1, false, ","));
}

TEST_F(ValidationTest, BoxReaderDoesNotDependOnTheProcessLocale) {
  // The Qt application takes the C library's numeric locale from the user's
  // environment; the reader must not read "1.5" as 1 under a "," locale.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // The second locale is tried only when the first is missing. A failed setlocale changes nothing,
  // so the skip leaves the process as it was.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  double v = 0;
  const bool read = ReadBoxNumber("1.5", ".", v);
  // The locale goes back before anything is asserted, because a failing ASSERT returns at once and
  // would leave the decimal comma set for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(v, 1.5);
}

// The zero rule is tested before the bounds. Bounds print without a leading zero and with a place
// for the sign, so 0.5 gives ">  .5" with two blanks and -273 gives "> -273" with one.
TEST_F(ValidationTest, CheckRangeMessages) {
  struct Case {
    const char* text;
    double minimum, maximum;
    bool zeroAllowed;
    const char* message;  // empty: passes
  } const cases[] = {
      // Both bounds pass.
      {".5", 0.5, 10, false, ""},
      {"10", 0.5, 10, false, ""},
      {"0.4", 0.5, 10, false, "Input value too low. Must be >  .5"},
      {"10.5", 0.5, 10, false, "Input value too high.  Must be <  10"},
      // Zero rules come first, whatever the bounds.
      {"0", kTiny, kHuge, false, "Input cannot be zero"},
      {"-0", kTiny, kHuge, false, "Input cannot be zero"},
      {"0", -5, 5, false, "Input cannot be zero"},
      {"0", 0, kHuge, false, "Input cannot be zero"},
      {"-1", 0, kHuge, false, "Input value too low. Must be >  0"},
      {"-5", kTiny, kHuge, false, "Input value too low. Must be >  1E-300"},
      {"2E300", kTiny, kHuge, false, "Input value too high.  Must be <  1E+300"},
      // Zero allowed with a minimum of zero: "> or =".
      {"0", 0, kHuge, true, ""},
      {"-1", 0, kHuge, true, "Input value too low. Must be > or =  0"},
      // Zero allowed but below a positive minimum.
      {"0", 0.8, 5, true, "Input value too low. Must be >  .8"},
      // Negative bounds carry their minus sign.
      {"-300", -273, 100, true, "Input value too low. Must be > -273"},
      {"0.002", -1, 0.001, true, "Input value too high.  Must be <  .001"},
  };
  for (const Case& c : cases) {
    const FieldCheck check = CheckRange(c.text, c.minimum, c.maximum, c.zeroAllowed, ".");
    EXPECT_EQ(check.passed, c.message[0] == '\0') << c.text;
    EXPECT_EQ(check.message, c.message) << c.text;
  }
}

TEST_F(ValidationTest, CheckRangeOfUnreadableTextIsATypeMismatch) {
  // Caught by hand instead of with EXPECT_THROW so that the error number can be compared too.
  try {
    CheckRange("abc", 0, 1, true, ".");
    FAIL() << "no failure";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number(), kTypeMismatch);
  }
  // One unreadable box of the two is enough to throw.
  EXPECT_THROW(CheckRatio("1", "", 0, 1, true, "."), RuntimeFailure);
}

// Names appear in the message only when both are given; with one missing, the text speaks of the
// highlighted fields.
TEST_F(ValidationTest, CheckRatioMessages) {
  using Name = std::optional<std::string>;
  const Name W = "W", H = "H", none = std::nullopt;
  struct Case {
    const char* text1;
    const char* text2;
    bool unityAllowed;
    Name name1, name2;
    const char* message;  // empty: passes
  } const cases[] = {
      // Bounds .05 and 20; both pass.
      {"1", "20", true, W, H, ""},
      {"20", "1", true, W, H, ""},
      {"1", "1", true, W, H, ""},
      {"1", "21", true, W, H, "Ratio W / H must be >  .05"},
      {"21", "1", true, W, H, "Ratio W / H must be <  20"},
      {"1", "21", true, W, none, "Ratio of highlighted fields must be >  .05"},
      {"21", "1", true, none, H, "Ratio of highlighted fields must be <  20"},
      {"21", "1", true, none, none, "Ratio of highlighted fields must be <  20"},
      // Unity refused even though 1 lies between the bounds, and only exactly 1.
      {"2.5", "2.5", false, W, H, "Ratio W / H cannot be unity"},
      {"3", "3", false, none, none, "Ratio of highlighted fields cannot be unity"},
      {"1.000001", "1", false, W, H, ""},
      // A quotient that is not a finite number is out of range.
      {"0", "0", true, W, H, "Ratio W / H must be >  .05"},
      {"5", "0", true, W, H, "Ratio W / H must be <  20"},
      {"-5", "0", true, W, H, "Ratio W / H must be >  .05"},
      {"1E300", "1E-300", true, W, H, "Ratio W / H must be <  20"},
  };
  for (const Case& c : cases) {
    // 1 / 20 rounds to the same double as the literal 0.05, so that row meets the lower bound
    // exactly and passes, while 1 / 21, about 0.048, fails. 0 / 0 is NaN and is reported as too
    // low; 1E300 / 1E-300 overflows to infinity and is reported as too high.
    const FieldCheck check = CheckRatio(c.text1, c.text2, 0.05, 20, c.unityAllowed, ".", c.name1, c.name2);
    EXPECT_EQ(check.passed, c.message[0] == '\0') << c.text1 << " / " << c.text2;
    EXPECT_EQ(check.message, c.message) << c.text1 << " / " << c.text2;
  }
}

// Bounds that pass at equality cannot stop infinity when the maximum is infinity itself, so a
// quotient that is not finite has to be refused on its own account.
TEST_F(ValidationTest, ZeroOverZeroIsRefusedEvenWithUnboundedLimits) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(CheckRatio("0", "0", -inf, inf, true, "."));
  EXPECT_FALSE(CheckRatio("1", "0", -inf, inf, true, "."));
  EXPECT_TRUE(CheckRatio("1", "3", -inf, inf, true, "."));
}

TEST_F(ValidationTest, ReportBadInputDingsAndShowsTheRule) {
  ReportBadInput("Input cannot be zero");
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Input cannot be zero");
  EXPECT_EQ(ui.boxes()[0].title, "Oops... Invalid input.");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
  EXPECT_EQ(ui.waves(), std::vector<std::string>{"ding.wav"});
  // The checks leave the math error state alone.
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(LastErrorText.empty());

  // Muting stops the sound alone: the counts run on from the first report, so the boxes reach 2
  // while the waves stay at 1.
  SoundOn = false;
  ReportBadInput("Input not optional");
  EXPECT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.waves().size(), 1u);
}

TEST_F(ValidationTest, CheckWholeNumber) {
  for (double v : {0.0, 1.0, 11.0, -3.0, 500.0}) EXPECT_TRUE(CheckWholeNumber(v)) << v;
  // Infinity equals its own floor, so comparing a value with its rounded self would not be enough
  // to refuse it.
  for (double v : {10.5, 1.0000001, -0.5, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    const FieldCheck check = CheckWholeNumber(v);
    EXPECT_FALSE(check) << v;
    EXPECT_EQ(check.message, "Input must be a whole number");
  }
}

}  // namespace
